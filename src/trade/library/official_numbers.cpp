/*
 * Forms the official numbers of e-documents, checks whether one is already taken, stores the last
 * number of a series and links an e-invoice row to a document. OtoAlisFatNoVer picks one of two
 * builders from the parameters and from the dates that EFaturaCariTarihKontrol compares; both
 * builders put together prefix, year and tail with the same helpers. The checks only read.
 * EFatuNoGuncelle writes through the caller's query, whereas EFaturaNoBagla opens a transaction of
 * its own.
 */
#include "trade/library/official_numbers.h"

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "trade/engine/document.h"
#include "trade/totals/document_parameters.h"

namespace {

constexpr char kDefaultPrefix[] = "GIB";
constexpr char kIntegratorPrefix[] = "FYS";

QString LetterOf(TAltFat kind) { return SQLQuotedStr(QString(KindLetter(kind))); }

// Four digits, so that prefix, year and a nine-character tail add up to sixteen.
QString YearOf(TDateTime date) { return QString::number(ToQDate(date).year()).rightJustified(4, u'0'); }

// For ABC123456789012 the switch gives 456789012, and without it the tail is 056789012: eight
// characters behind a fixed zero. A number shorter than that is taken whole and not padded, so the
// official number then comes out shorter.
QString Tail(const QString& number) {
  if (GetPrgParamBool("FATURA", "GIBFATIRSNOYILSONKAR")) return number.right(9);
  return "0" + number.right(8);
}

// The series itself when the number starts with it, else the number's own series when EFATSERI registers it
// (as an e-archive series or not), else none.
QString ResolvedPrefix(const QString& prefix, const QString& number, bool earchive) {
  const QString own = number.left(3);
  // The comparison ignores case, and the result is the series in the caller's spelling, without a
  // query.
  if (own.compare(prefix, Qt::CaseInsensitive) == 0) return prefix;
  // The letter A in C_YEDEK1 separates the two sorts of series: with earchive only rows that carry
  // it match, otherwise only the rest.
  const QString condition = SQLIsNull("C_YEDEK1", ftString) + (earchive ? "=" : "<>") + SQLQuotedStr("A");
  return QueryExists("SELECT SERI FROM EFATSERI WHERE SERI=" + SQLQuotedStr(own) + " AND " + condition)
             ? own
             : QString();
}

// A code other than the three writing ones is checked as viewing.
LockOperation OperationOf(int operation) {
  switch (operation) {
    case 0:
      return LockOperation::kInsert;
    case 1:
      return LockOperation::kUpdate;
    case 2:
      return LockOperation::kDelete;
    default:
      return LockOperation::kView;
  }
}

bool HeaderProgram(int program, int operation, bool show, TDateTime date) {
  // In any other program family the answer is false straight away, and CheckDateLock is not asked.
  if (Session().KavrelPrg != npDazid) return false;
  return CheckDateLock(1, program, OperationOf(operation), {.date = date, .show = show});
}

}  // namespace

// ABC000000000123 in 2024 with series ABC, convert on and integrator off becomes ABC2024000000123,
// provided FATNOSERIDEGISKEN is off or, as here, the number begins with its series anyway.
QString GibFatirsNoOlustur(const QString& number, const QString& series, bool convert, TDateTime date,
                           bool integrator) {
  if (!convert) return AsciiUpper(number);
  QString prefix = series;
  // With integrator the series passed in is not used: FYS stays if the number starts with it, a
  // registered series of the number comes next, and an empty result falls through to the default.
  if (integrator) prefix = ResolvedPrefix(kIntegratorPrefix, number, false);
  if (prefix.isEmpty()) prefix = kDefaultPrefix;
  // Stands last because it overrides all the choices above, the default included.
  if (GetPrgParamBool("EFATURA", "FATNOSERIDEGISKEN")) prefix = number.left(3);
  return AsciiUpper(prefix + YearOf(date) + Tail(number));
}

// The series is kept only when the number begins with it. Otherwise the number's own series is
// used if it is registered for e-archive, and failing that the default. Unlike its e-invoice
// counterpart it does not read FATNOSERIDEGISKEN.
QString GibEArsivNoOlustur(const QString& number, const QString& series, bool convert, TDateTime date) {
  if (!convert) return AsciiUpper(number);
  QString prefix = ResolvedPrefix(series, number, true);
  if (prefix.isEmpty()) prefix = kDefaultPrefix;
  return AsciiUpper(prefix + YearOf(date) + Tail(number));
}

QString GibFatirsNoSeridenOlustur(const QString& number, TDateTime date) {
  return number.left(3) + YearOf(date) + Tail(number);
}

// Kinds that take no official number leave early with an empty result. For the rest the order of
// tests matters: first whether e-invoices are in use at all, then whether the customer is
// registered on that date, and only then the e-archive.
QString OtoAlisFatNoVer(TAltFat kind, const PARAM& parameters, const QString& customer, TDateTime date,
                        const QString& number, TFatTip type, TIhrIthTip export_type, bool keep_number) {
  const bool exported_einvoice = type == ftIhracat && export_type != ftIhrKayit &&
                                 export_type != ftIhrKurFarki && parameters.EFATIHRACAT;
  // Sales waybills and proformas go on only for an export that is to be sent as an e-invoice.
  if (kind == afSIrs || kind == afSProforma) {
    if (!exported_einvoice) return {};
  } else if (kind != afSFat && kind != afAFat) {
    return {};
  }
  const QString series = number.left(3);
  QString result = number;
  // With e-invoices off, an e-archive number is the only conversion left; without that the
  // document number is returned unchanged.
  if (parameters.EFATUYGULANSIN == u'H') {
    if (parameters.EARSIVUYGULANSIN == u'E') result = GibEArsivNoOlustur(number, series, true, date);
    return result;
  }
  // For a registered customer a purchase invoice gets a number only under OTOALISFATNO, and then
  // with its own series; the other kinds use the integrator rule.
  if (EFaturaCariTarihKontrol(customer, date)) {
    if (kind == afAFat)
      return GetPrgParamBool("FATURA", "OTOALISFATNO") ? GibFatirsNoOlustur(number, series, true, date, false)
                                                       : QString();
    return GibFatirsNoOlustur(number, series, true, date, true);
  }
  // The customer is not registered by that date. This step and the next one cover different kinds,
  // so the second never overwrites the first; a sales invoice without e-archive keeps its plain
  // number.
  if (kind == afSIrs || kind == afSProforma || (kind == afAFat && !keep_number))
    result = GibFatirsNoOlustur(number, series, true, date, true);
  if (parameters.EARSIVUYGULANSIN == u'E' && kind == afSFat)
    result = GibEArsivNoOlustur(number, series, true, date);
  return result;
}

bool EFaturaCariTarihKontrol(const QString& customer, TDateTime date) {
  const TXQuery registered("Select KAVCARI,EFATTARIH From EFATCARIEKR Where KAVCARI=$0", customer);
  if (!registered.Found()) return false;
  TDateTime limit = registered["EFATTARIH"].AsDateTime();
  const QString tax_number =
      IsOracle() ? "NVL(EFATCARIEKR.EFATVERGI,'') = NVL(TBLSUBELER.VNO,TBLSUBELER.TCNO)"
                 : "(TBLSUBELER.VNO = EFATCARIEKR.EFATVERGI OR TBLSUBELER.TCNO = EFATCARIEKR.EFATVERGI)";
  // The later of the two start dates counts. With the customer from 1 March and the branch from 1
  // May, 15 April gives false and 1 May gives true. The branch finds its own row by tax number,
  // not by a customer code.
  const TDateTime own =
      QueryDate("SELECT MAX(EFATTARIH) EFATTARIH FROM EFATCARIEKR INNER JOIN TBLSUBELER ON (" + tax_number +
                    " AND TBLSUBELER.SUBE_KODU=#0 AND TBLSUBELER.ISLETME_KODU=#1)",
                GV().Kavrel_Sube(), GV().Isletme_Kodu);
  if (own > limit) limit = own;
  return date >= limit;
}

bool GibFatirsNoKontrol(TAltFat kind, const QString& official_number, bool export_posting) {
  if (kind != afSFat && kind != afSIrs && kind != afSProforma) return false;
  // This parameter turns the check off when it is set.
  if (GetPrgParamBool("FATURA", "GIBFATIRSNOKONTROL")) return false;
  if (GetPrgParamBool("FATURA", "IRS_IHR_CARI_ISLE") && export_posting) return false;
  if (official_number.isEmpty()) return false;
  // A proforma is compared with proformas only, an invoice or waybill with both tables. Neither
  // query leaves out the document being checked, so a row already stored with the number counts
  // too.
  if (kind != afSProforma &&
      QueryExists("SELECT GIB_FATIRS_NO FROM TBLFATUIRS WHERE GIB_FATIRS_NO=$0 AND FTIRSIP in (" +
                      LetterOf(afSFat) + "," + LetterOf(afSIrs) + ")",
                  official_number))
    return true;
  return QueryExists("SELECT GIB_FATIRS_NO FROM TBLPROFORMAMAS WHERE GIB_FATIRS_NO=$0", official_number);
}

bool GibFatirsNoEBelgedeVarmi(TAltFat kind, const QString& official_number, bool skip) {
  if (skip || official_number.isEmpty()) return false;
  if (kind != afSIrs && kind != afDepo && kind != afLokalDepo && kind != afAmbarC) return false;
  // Looks among the document headers marked EBELGE first, then in EFATURA under the two listed
  // kinds; either match is enough.
  if (QueryExists("SELECT GIB_FATIRS_NO FROM TBLFATUIRS WHERE EBELGE=1 AND GIB_FATIRS_NO=$0",
                  official_number))
    return true;
  return QueryExists(
      "SELECT GIB_FATIRS_NO FROM EFATURA WHERE (FTIRSIP = '3' OR FTIRSIP='8')  AND GIB_FATIRS_NO=$0",
      official_number);
}

// One parameter serves twice: read as a switch it says whether the numbers are shared, read as
// text it holds the branch they are shared under.
int EFatNoSubeKodu() {
  if (!GetPrgParamBool("EFATURA", "EFATNOSUBELERDEORTAK")) return kOwnBranch;
  return StrToIntSafe(ReadPrgParam("EFATURA", "EFATNOSUBELERDEORTAK").trimmed());
}

bool EFatuNoGuncelle(TXQuery& query, const QString& series, TAltFat kind, const QString& number) {
  try {
    int branch = EFatNoSubeKodu();
    if (branch == kOwnBranch) branch = GV().Kavrel_Sube();
    // At most fifteen characters of the number are stored, whichever source it comes from.
    QString stored = number.left(15);
    if (GetPrgParamBool("EFATURA", "SONNUMARAKULLAN")) {
      // MAX compares text, so it finds the highest number only as long as the numbers of a series
      // have equal length: A9 sorts above A10. Without a match the number passed in stays.
      const QString highest =
          QueryString("SELECT  MAX(FATIRS_NO) FATIRS_NO FROM FATUIRS" + NoLockHint() +
                          "\r\nWHERE  FTIRSIP =" + LetterOf(kind) + "\r\nAND FATIRS_NO LIKE " +
                          SQLLikePrefix(series) + "\r\nAnd SUBE_KODU=#0",
                      branch);
      if (!highest.isEmpty()) stored = highest.left(15);
    }
    // The query is the caller's and may still carry a table and master fields, which are cleared
    // before it runs these statements. They are not put back.
    query.SetMasterFields({});
    query.TableName.clear();
    const QString where = "\r\nWhere Seri = " + SQLQuotedStr(series) +
                          "\r\nAnd SUBE_KODU=" + QString::number(branch) + "\r\nAnd Tip = " + LetterOf(kind);
    const QString update = "Update TBLEFatuNo Set Numara = " + SQLQuotedStr(stored) + where;
    const QString insert = "Insert InTo TBLEFatuNo (Sube_kodu, Tip, Numara,Seri) Values(" +
                           QString::number(branch) + "," + LetterOf(kind) + "," + SQLQuotedStr(stored) + "," +
                           SQLQuotedStr(series) + ")";
    query.Execute(update);
    if (query.RowsAffected() > 0) return true;
    // The insert runs only when no row was updated. If it fails, another session may have added
    // the row in the meantime, so the update is tried once more before giving up.
    try {
      query.Execute(insert);
      return true;
    } catch (const Exception&) {
      query.Execute(update);
      return query.RowsAffected() > 0;
    }
  } catch (const Exception&) {
    return false;
  }
}

void EFaturaNoBagla(const TUstBilgiler& header, int linked_key) {
  // A key of 0 or less means no link, and nothing is touched.
  if (linked_key <= 0) return;
  const TAltFat kind = header.FtIrSip;
  // The e-invoice table keeps these two kinds under the letter of afAIrs, while TBLFATUIRS below
  // is searched under the document's own letter.
  const QString letter = LetterOf(kind == afAmbarG || kind == afSAIrs ? afAIrs : kind);
  const QString customer = SQLQuotedStr(header.Cari.Kod);
  const QString number = SQLQuotedStr(header.FatIrs_No);
  const QString key = QString::number(linked_key);
  Transaction transaction;
  TXQuery query;
  // Releases whichever row held this document's number before. It has to run before the next
  // update, or it would clear the link just made.
  query.Execute("Update TBLEFATURA Set Fatirs_no=NULL Where FTirsip=" + letter +
                " And Cari_kodu=" + customer + " And  Fatirs_no=" + number);
  query.Execute("Update TBLEFATURA Set Fatirs_no=" + number + ", FTirsip=" + letter +
                ", Cari_kodu=" + customer + (kind == afAIrs || kind == afAmbarG ? ", YEDEK4=3" : "") +
                " where Inckeyno=" + key);
  // The header takes its official number from the linked row, not from the caller.
  query.Execute("Update TBLFATUIRS Set GIB_FATIRS_NO=(SELECT GIB_FATIRS_NO FROM TBLEFATURA" + NoLockHint() +
                "WHERE INCKEYNO=" + key + ") Where FTirsip=" + LetterOf(kind) +
                " AND  Cari_kodu=" + customer + " AND FATIRS_NO=" + number);
  // An envelope is identified by its id together with its branch, so both are read from the linked
  // row.
  const TXQuery envelope(SQLWithNoLock("SELECT ZARFID,SUBE_KODU FROM TBLEFATURA WHERE INCKEYNO=#0"),
                         linked_key);
  query.Execute("Update TBLEFATZARF Set CARI_KODU= $0 where ZARFID=$1 and SUBE_KODU=#2",
                {QString(header.Cari.Kod), envelope["ZARFID"].AsString(), envelope["SUBE_KODU"].AsInteger()});
  // Reached only when every statement went through; an exception leaves the function without a
  // commit.
  transaction.Commit();
}

void EFaturaNoBagla(const TGnlFat& document) { EFaturaNoBagla(document.Ust, document.fFatnoLinkedEfatnoId); }

bool TarihKilitKontrolProgram119(int operation, bool show, TDateTime date) {
  return HeaderProgram(119, operation, show, date);
}

bool TarihKilitKontrolProgram120(int operation, bool show, TDateTime date) {
  return HeaderProgram(120, operation, show, date);
}
