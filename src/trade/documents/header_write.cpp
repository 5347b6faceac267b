/*
 * Writes, corrects and deletes the header of a trade document through the engine's one shared
 * query, together with the rows that hang on it. A write first settles rights and type, then takes
 * a new number or reads the stored row, fills and posts that row, and only then stores last
 * numbers, extra notes and currency totals, because the number may have moved on the way. Guard
 * objects set the query's options and branch default for the write and take them back on leaving.
 * Inner steps list their message on the engine's error form and abort; the public write turns that
 * into a rollback and false.
 */
#include "trade/documents/header_write.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "core/modules/server_queries.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "database/driver/statement_text.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "platform/base/variant.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/engine/header_rows.h"
#include "trade/library/document_numbers.h"
#include "trade/library/document_switches.h"
#include "trade/library/edocument_checks.h"
#include "trade/library/official_numbers.h"
#include "trade/library/operation_rights.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/detail_rows.h"

namespace {

constexpr int kTradeModule = 1;

enum Message {
  kTypeMissing = 1994,
  kStoredHeaderMissing = 3199,
  kApprovalChanged = 3200,
  kNumberTaken = 3644,
  kOfficialNumberTaken = 4754,
};
// SonHataKodu after the approval state changed under the user.
constexpr int kApprovalChangedCode = 999;
// The programs of the kept waybills, whose rights their writes ask.
constexpr int kKeptSalesWaybillProgram = 3;
constexpr int kKeptPurchaseWaybillProgram = 4;

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
// The range test relies on the enumerators from afAlTalep to afSatTeklif staying together and
// holding only requests and offers; a new kind put between them would count as one.
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }
bool IsWarehouseKind(TAltFat kind) {
  return kind == afDepo || kind == afLokalDepo || kind == afAmbarG || kind == afAmbarC;
}
bool IsExport(TFatTip type) { return type == ftIhracat || type == ftYurtDisi; }

// A reserve code in the key: a printable one that is neither a local transfer's nor a sample's.
bool KeysByReserve(QChar code) { return code > u' ' && code != u'D' && code != u'M'; }

// The number alone keys a sales document; a purchase one is keyed with its supplier.
bool KeyedBySupplier(TAltFat kind) {
  return kind == afAFat || kind == afAIrs || kind == afSAIrs || kind == afSPAIrs;
}

// Puts the engine query back as the writer found it, however the write ends.
class QueryGuard {
 public:
  // The initializer list saves both after-post actions before the body switches them off, so the
  // destructor can hand back the caller's values rather than aiNone and auNone.
  explicit QueryGuard(TXQuery& query)
      : query_(query), after_insert_(query.AfterInsertOpr), after_update_(query.AfterUpdateOpr) {
    query.AfterInsertOpr = aiNone;
    query.AfterUpdateOpr = auNone;
    query.SetIsItWorkPlace(Session().WorkPlaceVarMi);
    SetDetailLog(query);
  }
  ~QueryGuard() {
    query_.Close();
    query_.TableName.clear();
    query_.SetMasterFields({});
    query_.SetIsItWorkPlace(false);
    query_.SetDirectLog(true);
    query_.AfterInsertOpr = after_insert_;
    query_.AfterUpdateOpr = after_update_;
  }

 private:
  // A reference, so the engine's query must outlive the guard; the writer holds the guard only
  // within one call.
  TXQuery& query_;
  TAfterInsertOpr after_insert_;
  TAfterUpdateOpr after_update_;
};

// The branch default of a row that another branch's engine writes, and that a central order takes from its
// header; gone after the post.
class BranchDefault {
 public:
  // An order opened centrally takes the header's branch. Otherwise the engine's branch is added
  // only if the session's branch differs and no default is present yet, so a default set by a
  // caller is not overridden. In the remaining cases value_ stays empty and nothing is added or
  // removed.
  BranchDefault(TGnlFat& fat, const TUstBilgiler& header) : query_(fat.Query()) {
    const bool central_order = fat.Yeni() && IsOrder(header.FtIrSip) && fat.Flagler.Has(fgKavOpen) &&
                               header.SipIrsFatFlag == u'P' && GV().MerkezMi;
    if (central_order) {
      value_ = "Sube_Kodu=" + QString::number(header.Sube);
    } else if (query_.DefaultDBValues.isEmpty() && GV().Kavrel_Sube() != fat.SubeKodu()) {
      value_ = "Sube_Kodu=" + QString::number(fat.SubeKodu());
    }
    if (!value_.isEmpty()) query_.DefaultDBValues.append(value_);
  }
  ~BranchDefault() {
    if (!value_.isEmpty()) query_.DefaultDBValues.removeAll(value_);
  }

 private:
  TXQuery& query_;
  QString value_;
};

// Failures of the post are listed with the query's state and go on as a warning; an abort passes
// through unlisted, since whoever aborted has dealt with its own message.
void PostRaising(TGnlFat& fat) {
  TXQuery& query = fat.Query();
  try {
    query.Post();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& error) {
    fat.HataForm()->EkleOK(false, query);
    throw EKavrelWarning(error.Message());
  }
}

// The right and the date lock of a stored document; the kept waybills ask those of their own programs.
bool MayWrite(TGnlFat& fat, const TUstBilgiler& header) {
  // The same operation code goes into whichever check the kind selects below, so a refusal depends
  // on whether the document counts as a correction or as a first save.
  const int operation = Onaylandimi(fat.Yeni(), header) ? biDuzeltme : biKayit;
  THataForm* errors = fat.HataForm();
  switch (header.FtIrSip) {
    case afSPSIrs:
      return KullaniciIslemLogu(kTradeModule, kKeptSalesWaybillProgram, operation, header.Tarih, errors);
    case afSPAIrs:
      return KullaniciIslemLogu(kTradeModule, kKeptPurchaseWaybillProgram, operation, header.Tarih, errors);
    case afSSip:
      // A copied order asks only its program's date lock here; one that is not being copied leaves
      // the switch for the general check at the end.
      if (fat.Flagler.Has(fgKopyalama)) return TarihKilitKontrolProgram119(operation, false, header.Tarih);
      break;
    case afASip:
      if (fat.Flagler.Has(fgKopyalama)) return TarihKilitKontrolProgram120(operation, false, header.Tarih);
      break;
    case afDepo:
    case afLokalDepo:
    case afAmbarG:
    case afAmbarC:
      // Warehouse slips written under fgSipIrsFat pass with no check of their own.
      if (fat.Flagler.Has(fgSipIrsFat)) return true;
      break;
    default:
      break;
  }
  return KullaniciIslemLogu(kCurrentModule, kCurrentModule, operation, header.Tarih, errors);
}

// The first comparison takes in each kind up to afAIrs by enumerator order, so moving an
// enumerator changes which documents must carry a type.
bool NeedsType(TAltFat kind) { return kind <= afAIrs || IsOrder(kind) || IsRequestOrOffer(kind); }

QString HeaderTable(TAltFat kind) { return AltFatInfo(kind).master_table; }

// The table types under which EVRAK keeps the attachments of a kind's headers and of its lines; 0 for kinds
// whose lines have none.
int HeaderAttachmentType(TAltFat kind) {
  if (IsOrder(kind)) return 12;
  return IsRequestOrOffer(kind) ? 13 : 11;
}

int LineAttachmentType(TAltFat kind) {
  switch (kind) {
    case afSFat:
    case afAFat:
      return 29;
    case afSIrs:
    case afAIrs:
      return 28;
    case afASip:
    case afSSip:
      return 27;
    case afAmbarG:
    case afAmbarC:
      return 30;
    case afSProforma:
    case afAProforma:
    case afAKProforma:
      return 34;
    default:
      // Requests and offers fall to the default branch because they are a range of kinds, not one
      // label. The 0 given to the rest makes the delete skip line attachments.
      return IsRequestOrOffer(kind) ? 26 : 0;
  }
}

// Leaves the query open on the stored row: the approval check reads it and the caller then puts it
// into edit. A missing row is listed and aborts, so nothing after it has to test for one.
void ReadStoredHeader(TGnlFat& fat, const TUstBilgiler& header) {
  TXQuery& query = fat.Query();
  const QString table = HeaderTable(header.FtIrSip);
  query.SetTable(table, {"FtIrSip", "FatIrs_No", "Cari_Kodu"});
  QString sql = "Select * From " + table + "\nWhere FtIrSip = " + Quoted(KindLetter(header.FtIrSip)) +
                "\nAnd FatIrs_No = " + SQLQuotedStr(header.FatIrs_No) +
                "\nAnd Cari_Kodu = " + SQLQuotedStr(header.Cari.Kod);
  // A reserve code of 'A' narrows the search to rows with 'A'; a blank, 'D' or 'M' adds no
  // condition.
  if (KeysByReserve(header.Yedek)) sql += "\nAnd Yedek = " + Quoted(header.Yedek);
  sql += "\nAnd Sube_Kodu = " + QString::number(header.Sube) + '\n' + GetWorkPlaceMarker();
  query.SetSQL(sql);
  query.Open();
  if (!query.Found()) {
    fat.HataForm()->Ekle(htHata, Text(kStoredHeaderMissing));
    Abort();
  }
}

// Someone approved or released the document while it was open.
void CheckApprovalState(TGnlFat& fat, const TUstBilgiler& header) {
  // The comparison matters only if the header was loaded with 'Y'. Local transfers of kind afDepo
  // and invoices made from waybills skip it.
  if (header.FtIrSip == afDepo || fat.Flagler.Has(fgIrsdenFata) || fat.Ust.Update_Kodu != u'Y') return;
  // An empty stored code is read as 'Z', which counts as changed unless the parameter below lets
  // the kind through.
  const QChar stored = FirstCharOr(fat.Query()["Update_Kodu"].AsString(), u'Z');
  bool passes = stored == u'Y';
  // With the parameter off only a stored 'Y' passes. With it on, an order passes with 'X' or 'Y',
  // and other kinds pass whatever is stored.
  if (GetPrgParamBool("FATURA", "RISKLISIPARISBASIM"))
    passes = IsOrder(header.FtIrSip) ? stored == u'X' || stored == u'Y' : true;
  if (passes) return;
  fat.HataForm()->Ekle(htHata, Text(kApprovalChanged));
  // The code stays on the engine after the abort, so a caller that gets only false can still tell
  // this case from other failures.
  fat.SonHataKodu = kApprovalChangedCode;
  Abort();
}

void CheckOfficialNumber(TGnlFat& fat, const TUstBilgiler& header) {
  const QString official = header.Gib_Fatirs_No;
  if (official.isEmpty()) return;
  // EBelgeKont chooses the test: 0 asks the general check, 1 asks the one for electronic
  // documents, and another value counts as not taken.
  const bool taken = header.EBelgeKont == 0
                         ? GibFatirsNoKontrol(header.FtIrSip, official, fat.Flagler.Has(fgDekIhrIth))
                         : header.EBelgeKont == 1 && GibFatirsNoEBelgedeVarmi(header.FtIrSip, official,
                                                                              fat.Flagler.Has(fgFatToIrs));
  if (!taken) return;
  fat.HataForm()->Ekle(htHata, official + Text(kOfficialNumberTaken));
  Abort();
}

// Makes the new header's number unique; a number that had to move is the header's from now on.
void TakeUniqueNumber(TGnlFat& fat, TUstBilgiler& header, TFaturaDocNumber* controller) {
  // A new header cannot be numbered without the controller. Corrections pass null for it, which
  // works because they read the stored row and do not come here.
  if (!controller) throw Exception("Invalid Doc number controller object references for GetUniqueNumber");
  controller->SetUstBilgiler(&header);
  const bool sales_invoice = header.FtIrSip == afSFat;
  // Set before the number is asked for, as the controller needs to know whether the sales invoice
  // is electronic: an e-invoice customer with e-invoicing on, or a point of sale invoice under
  // e-archive.
  controller->SetEfatura(sales_invoice && ((fat.EFaturaCarisi() && fat.EFaturaVar) ||
                                           (fat.Prm.EARSIVUYGULANSIN == u'E' && fat.Flagler.Has(fgPosFat))));
  // Cut to 15 characters before the comparison, so a longer answer is judged, and later stored, in
  // its shortened form.
  const QString number = controller->GetUniqueNumber().left(15);
  if (number == header.FatIrs_No) {
    CheckOfficialNumber(fat, header);
    return;
  }
  // A number that had to move is an error for sales proformas and wherever automatic renumbering
  // is off; the message names the number the user asked for.
  if (header.FtIrSip == afSProforma || !fat.FKayitliNoOtomatikGuncellensin) {
    fat.HataForm()->Ekle(htHata, header.FatIrs_No + ' ' + Text(kNumberTaken));
    Abort();
  }
  header.FatIrs_No = number;
  TUstBilgiler& ust = fat.Ust;
  // The header may be a separate object given by the caller, so the engine's own header has to
  // take the new number as well.
  ust.FatIrs_No = number;
  const TAltFat kind = ust.FtIrSip;
  // The official number follows the moved one. Electronic waybills, transfers and issue slips
  // build it from number and date; the others get it from the automatic numbering, except
  // e-archive documents, which keep theirs.
  if (ust.EBelgeKont == 1 && (kind == afSIrs || kind == afDepo || kind == afAmbarC))
    ust.Gib_Fatirs_No = GibFatirsNoSeridenOlustur(number, ust.Tarih);
  else if (!fat.Flagler.Has(fgEArsiv))
    ust.Gib_Fatirs_No =
        OtoAlisFatNoVer(kind, fat.Prm, ust.Cari.Kod, ust.Tarih, number, ust.Tipi, ust.Exporttype, false);
  // Copied back before the check, so the row written from this header carries the same official
  // number as the engine's header.
  header.Gib_Fatirs_No = ust.Gib_Fatirs_No;
  CheckOfficialNumber(fat, ust);
}

void PositionForInsert(TGnlFat& fat, const TUstBilgiler& header) {
  TXQuery& query = fat.Query();
  const QString table = HeaderTable(header.FtIrSip);
  QStringList keys{"FtIrSip", "FatIrs_No"};
  // Purchase kinds add the account to the key, since two suppliers may use the same number; the
  // condition below is given the account under the same test.
  if (KeyedBySupplier(header.FtIrSip)) keys.append("Cari_Kodu");
  query.SetTable(table, keys);
  query.SetSQL("Select * From " + table + '\n' +
               BelgeNoKosulu(header.FtIrSip, header.FatIrs_No, header.Yedek, query.WhereXValue(),
                             KeyedBySupplier(header.FtIrSip) ? QString(header.Cari.Kod) : QString()));
  query.Open();
  query.Append();
  // Marks export documents 'E' and the others 'X'; warehouse kinds leave the column alone.
  if (!IsWarehouseKind(header.FtIrSip)) query["C_Yedek6"] = IsExport(header.Tipi) ? "E" : "X";
}

// What the engine computes into the row beside the header's own fields: the approval state of orders and
// offers, and the closing of an order that has nothing left to deliver.
void WriteStateColumns(TGnlFat& fat, TUstBilgiler& header) {
  TXQuery& query = fat.Query();
  const TAltFat kind = header.FtIrSip;
  const bool order_or_offer = IsOrder(kind) || IsRequestOrOffer(kind);
  // Under this parameter, a correction made outside approval must not change the type of a stored
  // order, request or offer.
  const bool keeps_type = GetPrgParamBool("FATURA", "ONAYSIZBELGEDEGISMESIN") && !fat.SiparisOnay() &&
                          !fat.Yeni() && order_or_offer;
  int stored_type = 0;
  if (keeps_type) {
    // Has to be read before the header is written into the row, which may replace the value; a
    // stored 0 falls back to the type derived from the header.
    stored_type = query["TIPI"].AsInteger();
    if (stored_type == 0) stored_type = StoredFatTip(header.Tipi);
  }
  UstBilgileriSatiraYaz(query, header, fat.Flagler, fat.Kalemler().KalanKalemAdedi());
  // Put back after the row is filled. The assignments below come later still, so approval or
  // closing can override the kept type.
  if (keeps_type) query["TIPI"] = QString::number(stored_type);

  if (order_or_offer && (fat.SiparisOnay() || fat.Flagler.Has(fgYurticiYurtdisi))) {
    query["C_Yedek6"] = header.Tipi == ftYurtDisi ? "E" : "X";
    // Approval sets type 3, except for a purchase order whose approval by account is flagged
    // passive, which keeps the type written above.
    if (!(kind == afASip && fat.Flagler.Has(fgSiparisOnayCaridenPasif))) query["TIPI"] = "3";
  }
  if (IsOrder(kind) && !fat.Yeni()) {
    const auto& lines = fat.Kalemler().KlmList();
    // One line still marked 'H' keeps the order open. none_of is also true for an empty list, so a
    // stored order with no lines in memory gets type 1 too.
    if (std::ranges::none_of(lines, [](const auto& line) { return line->STra_HTUR == u'H'; }))
      query["TIPI"] = "1";
  }
  // Comes last on purpose of order: the active flag on a purchase order wins over the closing type
  // 1 set just before.
  if (kind == afASip && fat.Flagler.Has(fgSiparisOnayCaridenAktif)) query["TIPI"] = "3";
}

void StoreLastNumbers(TGnlFat& fat, const TUstBilgiler& header, bool correction) {
  // A correction moves the counters only if the engine is new and a printed last number is
  // present; Sonnoyazma stops it in either case.
  if (fat.Sonnoyazma || (correction && (!fat.Yeni() || fat.BasimSonNumara.isEmpty()))) return;
  const QString number = SonNumaraKontrol(fat.BasimSonNumara, header.FatIrs_No);
  const TAltFat kind = header.FtIrSip;
  const PARAM& prm = fat.Prm;
  const bool series = fat.Flagler.Has(fgIrsaliyeBirlesmis) || prm.FATURADA_SERI_VARMI == u'E';
  // The first character of the number is passed as its series, with '0' standing in when the
  // number is empty.
  SonFaturaNoKaydet(FirstCharOr(number, u'0'), series, kind, number);

  const bool einvoice_customer = fat.EFaturaCarisi();
  const bool electronic = (kind == afSFat && einvoice_customer && fat.EFaturaVar) ||
                          (kind == afSFat && !einvoice_customer && prm.EARSIVUYGULANSIN == u'E') ||
                          EFatIhracatIrsaliyesiMi(fat.Ust, prm) ||
                          ((kind == afSIrs || kind == afDepo || kind == afLokalDepo || kind == afAmbarC) &&
                           prm.EIRSALIYE && fat.Ust.EBelgeKont == 1);
  // Electronic documents also advance a counter kept by the first three characters: for
  // ABC000000000012 that is ABC.
  if (electronic) EFatuNoGuncelle(fat.Query(), number.left(3), kind, number);

  // The kind test is again a range of enumerators. The slip number is padded on the left to 15
  // characters, so 42 is stored as thirteen zeros followed by 42.
  if (prm.AMBNO_TAKIBI == u'E' && kind >= afSIrs && kind <= afLokalDepo)
    SonFaturaNoKaydet(u'0', false, afAmbarG, QString(header.AmbFisNo).rightJustified(15, u'0'));
}

void WriteExtraNotes(TGnlFat& fat, const TUstBilgiler& header, bool correction) {
  if (!fat.EkAciklamalar() || GetSiparisMerkez(fat.Yeni(), header)) return;
  TXQuery& query = fat.Query();
  try {
    // The shared query is reused here, so the header row must already be posted; closing it drops
    // that row.
    query.Close();
    query.SetTable("TblFatuEk", {"FKOD", "FATIRSNO", "CKOD"});
    query.SetSQL("Select * From TblFatuEK\nWhere FKod = " + Quoted(KindLetter(header.FtIrSip)) +
                 "\nAnd FatIrsNo = " + SQLQuotedStr(header.FatIrs_No) +
                 "\nAnd CKod = " + SQLQuotedStr(header.Cari.Kod) + "\nAnd " + query.WhereXValue());
    query.Open();
    // A correction edits the notes it finds and appends them if the document had none; a first
    // save appends without asking.
    if (!correction || !query.Found())
      query.Append();
    else
      query.Edit();
    FatEkYaz(query, fat.Ek, header);
    // Must stand before the post and live until after it, as the defaults are taken from the query
    // when the row is written.
    const BranchDefault branch(fat, header);
    query.Post();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception&) {
    fat.HataForm()->EkleOK(false, query);
    throw;
  }
}

// Both paths end with the query in a state that accepts field values, edit for a correction and
// append for a new header; WriteStateColumns relies on that.
void WriteHeaderRow(TGnlFat& fat, TUstBilgiler& header, bool correction, TFaturaDocNumber* controller) {
  TXQuery& query = fat.Query();
  query.Close();
  if (correction) {
    ReadStoredHeader(fat, header);
    CheckApprovalState(fat, header);
    query.Edit();
  } else {
    TakeUniqueNumber(fat, header, controller);
    PositionForInsert(fat, header);
  }
  WriteStateColumns(fat, header);
  // Declared after the row is filled but before the post, and removed when the function returns or
  // the post throws.
  const BranchDefault branch(fat, header);
  PostRaising(fat);
}

}  // namespace

bool UstBilgileriYaz(TGnlFat& fat, bool start_transaction, TUstBilgiler* given, bool correction,
                     TFaturaDocNumber* controller) {
  TUstBilgiler& header = given ? *given : fat.Ust;
  // Rights, date lock and the branch test concern stored documents; a new one goes straight to the
  // type check.
  if (!fat.Yeni()) {
    if (!MayWrite(fat, header)) return false;
    if (SubeFiltresizMi(header)) return false;
  }
  TXQuery& query = fat.Query();
  // Refused before the guard and the transaction exist, so this return has nothing to undo.
  if (NeedsType(header.FtIrSip) && header.Tipi == ftBos) {
    fat.HataForm()->EkleOK(false, query);
    fat.HataForm()->Ekle(htHata, Text(kTypeMissing));
    return false;
  }

  // Declared outside the try block, so its destructor runs after a rollback in the handlers, and
  // also when the transaction cannot be started.
  const QueryGuard guard(query);
  if (start_transaction && !IslemBaslat(query)) return false;
  try {
    // Goes first because it may change header.FatIrs_No; the counters, notes and currency row that
    // follow are all keyed by the final number.
    WriteHeaderRow(fat, header, correction, controller);
    StoreLastNumbers(fat, header, correction);
    WriteExtraNotes(fat, header, correction);
    if (HasFatuIrsDovInfo() &&
        (IsExport(fat.Ust.Tipi) || header.FtIrSip == afAmbarG || header.FtIrSip == afAmbarC))
      FatuIrsDovInfoYaz(fat, header);
    InsertEIrsaliyeEkBilgiler(fat);
    InsertHalMasrafEkBilgiler(fat);
    KulTanimSahaJsonYaz(fat, header);
    // A transaction started above is still open at this point; this function ends it only on
    // failure.
    return true;
  } catch (const EAbort&) {
    // An abort adds no message here, as the step that raised it has listed its own.
    if (start_transaction) DBRollBackTrans(query.DataBase());
    return false;
  } catch (const std::exception& error) {
    if (start_transaction) DBRollBackTrans(query.DataBase());
    fat.HataForm()->Ekle(htHata, ExceptionText(error));
    return false;
  }
}

bool UstBilgileriKaydet(TGnlFat& fat, bool start_transaction, TUstBilgiler* header,
                        TFaturaDocNumber* controller) {
  return UstBilgileriYaz(fat, start_transaction, header, false, controller);
}

bool UstBilgileriDuzelt(TGnlFat& fat, bool start_transaction, TUstBilgiler* header) {
  // No controller is passed, because a correction keeps the stored number.
  return UstBilgileriYaz(fat, start_transaction, header, true, nullptr);
}

bool UstBilgileriSil(TGnlFat& fat, bool transaction, const TUstBilgiler* given) {
  const TUstBilgiler& header = given ? *given : fat.Ust;
  TXQuery& query = fat.Query();
  if (transaction && !IslemBaslat(query)) return false;
  // Asked after the transaction has begun, so a refusal has to roll it back; new documents are not
  // asked.
  if (!fat.Yeni() &&
      !KullaniciIslemLogu(kCurrentModule, kCurrentModule, biIptal, header.Tarih, fat.HataForm())) {
    if (transaction) DBRollBackTrans(query.DataBase());
    return false;
  }
  const QString branch_value = "Sube_Kodu=" + QString::number(header.Sube);
  query.DefaultDBValues.append(branch_value);
  // Takes the branch default off the query on each way out from here, including a failed
  // statement.
  const ScopeExit clear([&query, &branch_value] { query.DefaultDBValues.removeAll(branch_value); });

  const TAltFat kind = header.FtIrSip;
  const QString letter = Quoted(KindLetter(kind));
  const QString number = SQLQuotedStr(header.FatIrs_No);
  const QString customer = SQLQuotedStr(header.Cari.Kod);
  // Letter, number and account are joined without a separator, in the same order in which the
  // attachments' keys are written.
  const QString document_key = QString(KindLetter(kind)) + header.FatIrs_No + header.Cari.Kod;
  try {
    QString sql = QString("Delete From ") + AltFatInfo(kind).master + "\nWhere FtIrSip = " + letter +
                  "\nAnd FatIrs_No = " + number + "\nAnd CARI_KODU = " + customer;
    if (header.Yedek > u' ') sql += "\nAnd Yedek = " + Quoted(header.Yedek);
    sql += "\nAnd " + query.WhereXValue() + '\n' + GetWorkPlaceMarker();
    query.Execute(sql);
    if (fat.EkAciklamalar()) {
      sql = "Delete From TBLFatuEk\nWhere FKod = " + letter + "\nAnd FATIRSNO = " + number +
            "\nAnd CKod = " + customer;
      if (!IsOrder(kind)) sql += "\nAnd " + query.WhereXValue();
      query.Execute(sql);
    }
    query.Execute("Delete From Evrak\nWhere Kod = " + SQLQuotedStr(document_key) +
                  "\nAND TABLOTIPI = " + QString::number(HeaderAttachmentType(kind)));
    // Line attachments carry the document key, an underscore and a further part, so one prefix
    // search removes those of all lines. The underscore keeps out documents whose key merely
    // begins with this one.
    if (const int line_type = LineAttachmentType(kind); line_type > 0)
      query.Execute("Delete From Evrak\nWhere Kod like " + SQLLikePrefix(document_key + '_') +
                    "\nAND TABLOTIPI = " + QString::number(line_type));
    query.Execute("Delete From FatuVade\nWhere FKod = " + letter + "\nAnd FATIRSNO = " + number +
                  "\nAnd CKod = " + customer + "\nAnd " + query.WhereXValue());
    return true;
  } catch (const Exception&) {
    // The failure is listed before the rollback, while the query still holds the state of the
    // failed statement.
    fat.HataForm()->EkleOK(false, query);
    if (transaction) DBRollBackTrans(query.DataBase());
    return false;
  }
}

void FatuIrsDovInfoYaz(TGnlFat& fat, TUstBilgiler& header) {
  try {
    // A query of its own, so the engine's query keeps its table, defaults and options; the rights
    // check is off for this companion row.
    TXQuery row;
    row.RightChecking = false;
    row.SetTable("FATUIRSDOVINFO", {"FATIRS_NO", "CARI_KODU", "FTIRSIP"});
    const QString letter(KindLetter(header.FtIrSip));
    row.SetSQL("SELECT * FROM FATUIRSDOVINFO WHERE FATIRS_NO = $0 AND CARI_KODU = $1 AND FTIRSIP = $2");
    // The values fill $0, $1 and $2 in this order: number, account, kind letter.
    row.RecParam({QString(header.FatIrs_No), QString(header.Cari.Kod), letter});

    const QString rate_customer =
        AltFatMetinSec(header.FtIrSip, QString(header.CikisYeri), header.Cari.Kod, header.Cari_Kod2);
    double rate = DovizKuruGetir(header.DovizTip, header.Tarih, rate_customer);
    // A sales proforma with this setting takes its rate from its own totals instead of the rate
    // table: 3000 local against 100 foreign gives 30. The test for a zero foreign total protects
    // the division.
    if (header.FtIrSip == afSProforma && header.DovizBrutToplam != 0 &&
        TXQuery(SQLWithNoLock("SELECT * FROM DISTICPARAM WHERE DIS_TIC_TIPI = 0"))["C_YEDEK2"].AsString() ==
            "E")
      rate = header.BrutTutar / header.DovizBrutToplam;

    const bool voucher = header.FtIrSip == afAmbarG || header.FtIrSip == afAmbarC;
    // The key, S_YEDEK1 and the voucher mark are set only on a new row; an existing one keeps them
    // and gets fresh amounts.
    if (row.Found()) {
      row.Edit();
    } else {
      row.Append();
      row["FATIRS_NO"] = QString(header.FatIrs_No);
      row["CARI_KODU"] = QString(header.Cari.Kod);
      row["FTIRSIP"] = letter;
      row["S_YEDEK1"] = QString(header.TempUzunKod);
      if (voucher) row["C_YEDEK1"] = "X";
    }
    static constexpr const char* kDiscounts[] = {"GEN_ISK1T", "GEN_ISK2T", "GEN_ISK3T"};
    for (int at = 0; at < 3; ++at) {
      // A reference into the header: a foreign discount worked out below also stays in the
      // caller's header, which is why it is not const.
      double& foreign = header.DovGen_Isk[at].T;
      const double local = header.Gen_Isk[at].T;
      if (local <= 0) {
        row[kDiscounts[at]] = 0;
        continue;
      }
      // A foreign amount already given is kept. Otherwise local 150 at rate 30 becomes 5, and a
      // rate of 0 yields 0 instead of a division by zero.
      if (foreign == 0) foreign = rate == 0 ? 0 : local / rate;
      row[kDiscounts[at]] = foreign;
    }
    double gross = 0;
    for (const auto& line : fat.Kalemler().KlmList()) {
      double price = line->STra_DOVFIAT;
      // Prices that include VAT are brought back to net: 120 at 20 percent becomes 100. A rate of
      // -100 would make the divisor zero, so the price is then left as it is.
      if (header.KDV_Dahilmi && 1 + line->STra_KDV / 100 != 0) price /= 1 + line->STra_KDV / 100;
      gross += TGnlKalemler::GCMFMik(*line) * price;
    }
    row["DOVIZTIP"] = header.DovizTip;
    // The gross is summed afresh from the lines' foreign prices and quantities, while the grand
    // total beside it is taken from the header.
    row["BRUTTUTAR"] = gross;
    row["GENELTOPLAM"] = header.DovizTut;
    row.Post();
  } catch (const EKavrelWarning&) {
    // Warnings pass unchanged and other engine exceptions become warnings, so the message text
    // survives while the caller has one type to expect.
    throw;
  } catch (const Exception& error) {
    throw EKavrelWarning(error.Message());
  }
}

// The answer is the reverse of the parameter: true when shared ledger records for collective
// invoices are switched off.
bool TopluFatOrtakMuhKayitYok() { return !GetPrgParamBool("FATURA", "TOPLUFATORTAKMUHKAYIT"); }
