/*
 * Answers yes-or-no and state questions about the electronic side of a trade document with short
 * SQL lookups on the e-invoice, e-archive, answer and series tables. E-invoices and e-waybills
 * share EFATURA, where a YEDEK4 of 3 marks the waybill, so several lookups test that besides the
 * kind letter and number. BelgeTarihKilidiKontrol sits on top and joins the state of the records
 * with the user's right in a program. The functions keep no results between calls, so they need no
 * set order.
 */
#include "trade/library/edocument_checks.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "trade/engine/document.h"
#include "trade/totals/document_parameters.h"

namespace {

QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }
QString LetterOf(TAltFat kind) { return Quoted(KindLetter(kind)); }
QString SeriesOf(const QString& number) { return number.left(3); }

// Times a check under its key, however it ends.
auto Timed(const QString& key) {
  // The caller must hold the returned guard in a named variable; a discarded one would be
  // destroyed at once and stop the timing before the check has run.
  TKavProfiler::Instance().Start(key);
  return ScopeExit([key] { TKavProfiler::Instance().Stop(key); });
}

bool Found(const QString& sql) {
  TXQuery query;
  return query.RecSQL(SQLWithNoLock(sql));
}

// The null replacement matters: in SQL a bare NULL<>3 is not true, so rows without a YEDEK4 would
// drop out and their e-invoices go unfound.
QString NotWaybill() { return "AND (" + SQLIsNull("YEDEK4", ftInteger) + "<>3)"; }
QString Waybill() { return "AND (" + SQLIsNullFuncName().trimmed() + "(YEDEK4,0)=3)"; }

// The match is exact and minds case: ABC000123 passes when the list holds ABC. An empty list
// refuses every number, while callers take a null list to mean that the database is asked.
bool SeriesAllowed(const QString& number, const QStringList& series) {
  return series.contains(SeriesOf(number));
}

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

bool RightIn(int program, int operation) {
  return CheckDateLock(1, program, OperationOf(operation), {.show = false});
}

}  // namespace

bool IsEfaturaRecord(const QString& number, const QString& customer, TAltFat kind,
                     const QString& second_customer) {
  if (kind != afSFat && kind != afAFat && kind != afSIrs && kind != afSProforma) return false;
  const auto timer = Timed("Fatura.IsEfaturaRecord");
  const auto search = [&](const QString& account) {
    QString sql = "Select FATIRS_NO from EFatura \r\nwhere Ftirsip=" + LetterOf(kind) +
                  "\r\nand cari_kodu=" + SQLQuotedStr(account) + "\r\nand fatirs_no=" + SQLQuotedStr(number);
    // A sales waybill's letter is shared with e-waybill rows, which must not count as e-invoices
    // here.
    if (kind == afSIrs) sql += "\r\n" + NotWaybill();
    return Found(sql);
  };
  return search(customer) || (!second_customer.isEmpty() && search(second_customer));
}

bool IsEIrsaliyeRecord(const QString& number, const QString& customer, TAltFat kind,
                       const QString& other_customer, const QString& sub_type) {
  if (kind != afSIrs && kind != afAIrs && kind != afDepo && kind != afLokalDepo && kind != afAmbarG &&
      kind != afAmbarC)
    return false;
  const auto timer = Timed("Fatura.IsEIrsaliyeRecord");
  const QString letter = LetterOf(kind == afAmbarG ? afAIrs : kind);
  const bool other = kind == afLokalDepo || (kind == afAmbarC && sub_type != "F");
  const auto search = [&](const QString& account, bool waybill_mark) {
    QString sql = "Select FATIRS_NO from EFatura \r\nwhere Ftirsip=" + letter +
                  "\r\nand cari_kodu=" + SQLQuotedStr(account) + "\r\nand fatirs_no=" + SQLQuotedStr(number);
    if (waybill_mark) sql += "\r\n" + Waybill();
    return Found(sql);
  };
  // For afAIrs and afAmbarG the YEDEK4 mark is not asked for, so a row with the letter, account
  // and number is enough.
  const bool marked = kind != afAIrs && kind != afAmbarG;
  if (search(other ? other_customer : customer, marked)) return true;
  return !other_customer.isEmpty() && kind == afSIrs && search(other_customer, true);
}

bool IsEArsivRecord(const QString& number, TAltFat kind, bool only_without_paper) {
  if (kind != afSFat) return false;
  const auto timer = Timed("Fatura.IsEArsivRecord");
  TXQuery query;
  query.RecSQL(SQLWithNoLock("Select FATIRS_NO,TIP from EARSIV \r\nwhere Ftirsip=" + LetterOf(kind) +
                             "\r\nand fatirs_no=" + SQLQuotedStr(number)));
  const bool found = query.Found();
  if (!only_without_paper || !found) return found;
  // One row of type 1 is enough to refuse: rows of type 0 and 1 together give false here, but true
  // when only_without_paper is off.
  for (const auto& row : query)
    if (row["TIP"].AsString() == "1") return false;
  return true;
}

bool EFaturaSeriKontrol(const PARAM& parameters, const QString& number, const QStringList* series,
                        bool earchive, bool earchive_class, bool export_document, bool check_export_anyway) {
  if (EBelgeNumaraKontrolKapali()) return true;
  if (export_document && IhracatNumaraKontrolVarmi() && !check_export_anyway) return true;
  // A number with the unit's prefix passes; any other goes on to the registered series.
  if (earchive) {
    // A number of the e-archive class gets no credit for the prefix and has to be in a registered
    // series.
    if (!earchive_class && StartsWithText(parameters.EARSIVBIRIMKOD, number, true)) return true;
    if (series) return SeriesAllowed(number, *series);
    // A in C_YEDEK1 marks the e-archive series, and E in C_YEDEK2 sets the class apart: with
    // earchive_class the row must carry the E, without it the row must not.
    return Found("SELECT SERI FROM EFATSERI WHERE SERI=" + SQLQuotedStr(SeriesOf(number)) + " AND " +
                 SQLIsNull("C_YEDEK2", ftString) + (earchive_class ? "=" : "<>") + SQLQuotedStr("E") +
                 " AND " + SQLIsNull("C_YEDEK1", ftString) + "=" + SQLQuotedStr("A"));
  }
  if (!export_document && StartsWithText(parameters.EFATBIRIMKOD, number, true)) return true;
  if (series) return SeriesAllowed(number, *series);
  return Found("SELECT SERI FROM EFATSERI WHERE SERI=" + SQLQuotedStr(SeriesOf(number)) + " AND " +
               SQLIsNull("C_YEDEK1", ftString) + "<>" + SQLQuotedStr("A") + " AND " +
               SQLIsNull("C_YEDEK2", ftString) + (export_document ? "=" : "<>") + SQLQuotedStr("I"));
}

bool EIrsaliyeSeriKontrol(const QString& number, const QStringList* series) {
  if (series) return SeriesAllowed(number, *series);
  return Found("SELECT SERI FROM EIRSSERI WHERE SERI=" + SQLQuotedStr(SeriesOf(number)) + " AND " +
               SQLIsNull("C_YEDEK1", ftString) + "<>" + SQLQuotedStr("E"));
}

QString EFatBirimKodGetir(const PARAM& parameters) { return parameters.EFATBIRIMKOD; }

bool EBelgeNumaraKontrolKapali() {
  if (!GetPrgParamBool("EFATURA", "NUMARAKONTROLYAPMA")) return false;
  const QString database = IsOracle() ? Session().DB_UserName : Session().DataBaseName;
  // An entry has to equal the name exactly, as the pieces are not trimmed: a blank after the
  // semicolon would become part of the next name and stop it from matching.
  return ReadPrgParam("EFATURA", "NUMARAKONTROLYAPMA").split(u';').contains(database);
}

bool IhracatNumaraKontrolVarmi() { return GetPrgParamBool("EFATURA", "IHRACATNUMARAKONTROL"); }

bool EFaturaYanitDurumu(const QString& number, const QString& customer, TAltFat kind) {
  if (kind != afSFat && kind != afSIrs && kind != afSProforma) return false;
  // The inner query finds the e-invoice's UUID, to which the answer refers through REFZARFID. The
  // = allows it one row at most; with none the comparison is not true and the result is false.
  return TXQuery().RecSQL(
      "SELECT DURUM FROM EFATYANIT\r\nWHERE REFZARFID=(SELECT UUID FROM TBLEFATURA WHERE  FTIRSIP=" +
      LetterOf(kind) + "\r\n" + NotWaybill() + "\r\nAND CARI_KODU=" + SQLQuotedStr(customer) +
      "\r\nAND FATIRS_NO=" + SQLQuotedStr(number) + ")\r\nAND DURUM=1");
}

bool EBelgeZarfsizKayitVarmi(const QString& number, TAltFat kind) {
  return TXQuery().RecSQL("SELECT INCKEYNO FROM EFATURA WHERE (FTIRSIP=" + LetterOf(kind) +
                          ") AND DURUM=1 AND FATIRS_NO=" + SQLQuotedStr(number) + " AND " +
                          SQLIsNull("ZARFID", ftString) + " = " + SQLValueLiteral({}, ftString, true));
}

int EIrsaliyeDurumu(const QString& number, TAltFat kind) {
  TXQuery query;
  if (!query.RecSQL("SELECT ZARFID,DURUM FROM EFATURA\r\nWHERE FTIRSIP=" + LetterOf(kind) +
                    "\r\nAND FATIRS_NO=" + SQLQuotedStr(number) + "\r\nAND YEDEK4=" + SQLQuotedStr("3")))
    return 0;
  // A missing envelope is decided first, so such a record gives 1 whatever DURUM holds. With an
  // envelope, DURUM 2 gives 2 and another value gives 1.
  if (query["ZARFID"].AsString().isEmpty()) return 1;
  return query["DURUM"].AsString() == "2" ? 2 : 1;
}

bool EArsivBekleyenKayitVarmi(const QString& number, const QString& customer) {
  // The text has no blanks around the hints, so NoLockHint has to bring them on both sides. The
  // join leaves out e-archive records without an invoice in FATUIRS, and accepts the account as
  // either of the invoice's two customers.
  return TXQuery().RecSQL(
      "SELECT EARSIV.FATIRS_NO FROM EARSIV" + NoLockHint() + "INNER JOIN FATUIRS" + NoLockHint() +
      "ON (FATUIRS.FTIRSIP = EARSIV.FTIRSIP AND FATUIRS.FATIRS_NO = EARSIV.FATIRS_NO AND "
      "(FATUIRS.CARI_KODU = EARSIV.CARI_KODU OR FATUIRS.CARI_KOD2 = EARSIV.CARI_KODU))\r\n"
      "WHERE EARSIV.FTIRSIP = '1' AND EARSIV.CARI_KODU = " +
      SQLQuotedStr(customer) + " AND EARSIV.FATIRS_NO = " + SQLQuotedStr(number) +
      " AND EARSIV.DURUM IS NOT NULL AND EARSIV.EARSIVID IS NULL");
}

bool TarihKilitKontrolProgram145(int operation) { return RightIn(145, operation); }
bool TarihKilitKontrolProgram146(int operation) { return RightIn(146, operation); }
bool TarihKilitKontrolProgram147(int operation) { return RightIn(147, operation); }
bool TarihKilitKontrolProgram159(int operation) { return RightIn(159, operation); }

bool BelgeTarihKilidiKontrol(const TUstBilgiler& header, int operation, int mode) {
  const TAltFat kind = header.FtIrSip;
  switch (mode) {
    case 0:
      if (kind == afAFat) return false;
      // The record's state is tested before the right, so a record without an envelope blocks even
      // a user who holds the right.
      if (EBelgeZarfsizKayitVarmi(header.FatIrs_No, kind)) return false;
      return kind == afSIrs ? TarihKilitKontrolProgram159(operation) : TarihKilitKontrolProgram145(operation);
    case 1:
      return !EArsivBekleyenKayitVarmi(header.FatIrs_No, header.Cari.Kod) &&
             TarihKilitKontrolProgram146(operation);
    case 2:
      // An update needs the right alone: in state 1, operation 2 is refused here, but operation 1
      // goes on to program 147.
      if (operation != 1 && EIrsaliyeDurumu(header.FatIrs_No, kind) == 1) return false;
      return TarihKilitKontrolProgram147(operation);
    default:
      return false;
  }
}

bool EFatIhracatIrsaliyesiMi(const TUstBilgiler& header, const PARAM& parameters) {
  return header.FtIrSip == afSIrs && parameters.EFATIHRACAT && header.Tipi == ftIhracat &&
         header.Exporttype != ftIhrKayit && header.Exporttype != ftIhrKurFarki;
}

bool IstisnaGosterilir(const TUstBilgiler& header, const PARAM& parameters, bool edocuments) {
  // The start date itself counts: a document of that day already has an e-invoice customer, one of
  // the day before does not.
  const bool einvoice_customer = header.Cari.EFaturaCari && header.Tarih >= header.Cari.EFaturaTarih;
  const bool export_waybill = EFatIhracatIrsaliyesiMi(header, parameters);
  const TAltFat kind = header.FtIrSip;
  if (edocuments && einvoice_customer && (kind == afSFat || kind == afAFat || export_waybill) &&
      parameters.UBLVERSION == 1)
    return true;
  if (!einvoice_customer && parameters.EARSIVUYGULANSIN == u'E' && kind == afSFat) return true;
  if (parameters.GIBEArsiv == u'E' && kind == afSFat) return true;
  return export_waybill;
}

bool EFatIhracatIrsaliyesiMi(const TGnlFat& document) {
  return EFatIhracatIrsaliyesiMi(document.Ust, document.Prm);
}

bool IstisnaGosterilir(const TGnlFat& document) {
  return IstisnaGosterilir(document.Ust, document.Prm, document.EFaturaVar);
}
