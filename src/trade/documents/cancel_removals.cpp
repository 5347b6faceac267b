/*
 * Takes apart what hangs on a document being cancelled. Each entry point builds a Removals object
 * that quotes the document's keys once and runs its statements on the engine's query. The main
 * removal goes from the receiving side of a transfer through back references, lines and their
 * details to account movements, cash, voucher, cards and side tables, because later steps need
 * rows or headers that earlier ones have read. Database errors are listed and raised; some
 * failures instead return false in bulk-delete mode and abort otherwise. Shipment lines must be
 * freed before the main removal, which deletes the rows that lead to them.
 */
#include "trade/documents/cancel_removals.h"

#include <QScopedValueRollback>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/current_account.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/modules/server_queries.h"
#include "core/support/profiler.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "platform/base/exception.h"
#include "production/utilities/production_routines.h"
#include "trade/documents/cancel_follow_ups.h"
#include "trade/documents/cash_postings.h"
#include "trade/documents/header_write.h"
#include "trade/documents/kept_waybills.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_links.h"
#include "trade/library/document_switches.h"
#include "trade/library/edocument_checks.h"
#include "trade/library/export_files.h"
#include "trade/library/line_query.h"
#include "trade/library/operation_rights.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/card_postings.h"
#include "trade/posting/document_lookups.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/detail_rows.h"
#include "trade/totals/document_guards.h"
#include "trade/totals/document_totals.h"

namespace {

constexpr int kTradeModule = 1;
// Keys are cut to the length used when the movements were posted; another length would miss the
// longer ones.
constexpr int kReferenceKeyLength = 50;
constexpr int kKeptSalesWaybillProgram = 3;
constexpr int kKeptPurchaseWaybillProgram = 4;

enum Message {
  kCounterpartDeleted = 1483,
  kCounterpartNotDeleted = 1484,
  kLinesDeleted = 1485,
  kLinesNotDeleted = 1486,
  kCounterpartLinesDeleted = 1487,
  kCounterpartLinesNotDeleted = 1488,
  kRowsDeleted = 1489,
  kRowsNotDeleted = 1490,
  kAccountRemoved = 1492,
  kAccountNotRemoved = 1493,
  kCashReversed = 1494,
  kCashNotReversed = 1495,
  kVoucherRemoved = 1496,
  kKeepWaybillsQuestion = 2082,
  kNoRightToCancelWaybills = 3482,
  kPriceDifferencesDeleted = 3522,
  kPriceDifferencesNotDeleted = 3523,
  kEWaybillKeepsWaybills = 5151,
  kExchangeInvoiceNotFreed = 5404,
  kExchangeMovementsNotDeleted = 5406,
};

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Letter(TAltFat kind) { return SQLQuotedStr(QString(KindLetter(kind))); }
bool Yes(QChar letter) { return letter == u'E'; }

bool IsInvoice(TAltFat kind) { return kind == afSFat || kind == afAFat; }
bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
// Depends on the request and offer kinds being neighbours in the enum, as does the range test for
// proformas in RemoveLines.
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }
bool IsExport(TFatTip type) { return type == ftIhracat || type == ftYurtDisi; }

// The steps of the removals, each on the engine's query.
class Removals {
 public:
  // Kind, number and customer are copied here in quoted form, so a later change of the header
  // would not reach the statements.
  explicit Removals(const CancelRun& run)
      : run_(run),
        fat_(run.fat),
        ust_(run.fat.Ust),
        kind_(run.fat.Ust.FtIrSip),
        letter_(Letter(run.fat.Ust.FtIrSip)),
        number_(Quoted(run.fat.Ust.FatIrs_No)),
        customer_(Quoted(run.fat.Ust.Cari.Kod)),
        branch_(BranchLine(run.fat)),
        marker_("\n" + GetWorkPlaceMarker()) {}

  // A waybill frees its lines without further test. A sales invoice does not when IrsSaklansin is
  // on and a waybill kept whole still names it.
  void FreeShipmentLines() {
    if (kind_ == afSIrs || kind_ == afAIrs) SevkiyatIrsFlagSifirla(fat_, Query());
    if (kind_ == afSFat && !(Yes(fat_.Prm.IrsSaklansin) && KeptWaybillExists(afSSIrs)))
      SevkiyatIrsFlagSifirla(fat_, Query());
  }

  // Two separate cases: an export waybill gives back the waybills merged into it, and an invoice
  // those it replaced. For an invoice, one kept whole ends the search, and partly kept ones are
  // looked for just when there is none.
  void GiveBackKeptWaybills() {
    if (kind_ == afSIrs && ust_.Tipi == ftIhracat && Yes(fat_.Prm.IrsSaklansin))
      BirlesikIrsaliyeleriGeriAl(fat_, Query());
    if (!IsInvoice(kind_) || !Yes(fat_.Prm.IrsSaklansin)) return;
    const bool sales = kind_ == afSFat;
    if (const QString kept = KeptWaybillNumber(sales ? afSSIrs : afSAIrs); !kept.isEmpty()) {
      SaklananIrsaliyeleriGeriAl(fat_, run_.DN, RestoreWholeKept(kept), false);
      return;
    }
    const QString partly = PartlyKeptWaybillNumber(sales ? afSPSIrs : afSPAIrs);
    if (partly.isEmpty()) return;
    SaklananIrsaliyeleriGeriAl(fat_, run_.DN, RestorePartlyKept(partly), true);
  }

  // RemoveCounterpart goes first because it loads the header that RemoveLines needs for the
  // receiving side. False comes back from bulk-delete mode, when a step could not be done;
  // elsewhere such a step aborts.
  bool RemoveDependentRecords() {
    if (!RemoveCounterpart()) return false;
    Query().SetMasterFields({});
    Query().TableName.clear();
    ReleaseBackReferences();
    {
      const ProfileScope timing("TGnlFat.FaturaSil.MakBakim");
      if (kind_ == afAmbarC || kind_ == afAlTalep)
        Step(0, 0, htBilgi,
             "UPDATE BKMSBISSTOKTRA SET \nBELGENO = " + Quoted("") +
                 "\n, DURUMU = 0\n, HAREKET_ID = 0\nWHERE BELGENO = " + number_,
             true);
    }
    RemoveLines();
    return RemoveAccountsAndCash();
  }

 private:
  // Static because the constructor calls it while the members are still being initialised. An
  // empty condition adds no line to the statement.
  static QString BranchLine(const TGnlFat& fat) {
    const QString condition = SubeKosulu(fat, true);
    return condition.isEmpty() ? QString() : "\n" + condition;
  }

  TXQuery& Query() const { return fat_.Query(); }

  // Runs a statement on the engine's query. Success lists `done`; failure lists the query's error (or, with
  // `bare`, an item without text) and `failed` as `failure_kind`, and raises.
  void Step(int done, int failed, THataTip failure_kind, const QString& sql, bool bare = false) const {
    // Message number 0 stands for no message, so callers pass 0, 0 for steps that stay silent when
    // they succeed.
    TXQuery& query = Query();
    query.SetMasterFields({});
    query.TableName.clear();
    try {
      query.Execute(sql);
    } catch (const Exception& error) {
      if (bare)
        fat_.HataForm()->Ekle(htHata, {});
      else if (failed > 0 && failure_kind == htHata)
        fat_.HataForm()->Ekle(htHata, Text(failed) + kLineBreak + error.Message());
      else
        fat_.HataForm()->EkleOK(false, query);
      if (failed > 0 && failure_kind != htHata) fat_.HataForm()->Ekle(failure_kind, Text(failed));
      throw;
    }
    if (done > 0) fat_.HataForm()->Ekle(htBilgi, Text(done));
  }

  bool KeptWaybillExists(TAltFat kept) const { return !KeptWaybillNumber(kept).isEmpty(); }

  // A waybill kept whole carries the invoice's number in the S_Yedek1 of its header. The first
  // match is returned, or an empty string, and the local query leaves the engine's untouched.
  QString KeptWaybillNumber(TAltFat kept) const {
    TXQuery query(SQLWithNoLock("Select FatIrs_No From FatuIrs Where S_Yedek1 = " + number_ +
                                "\nAnd Cari_Kodu = " + customer_ + "\nAnd FtIrSip = " + Letter(kept) +
                                marker_));
    return query.Found() ? query["FATIRS_NO"].AsString() : QString();
  }

  // Here the link sits on the lines: IRSALIYE_NO is the invoice and FISNO the waybill. Of several
  // waybills the first one found is returned.
  QString PartlyKeptWaybillNumber(TAltFat kept) const {
    TXQuery query("Select Distinct Fisno From Sthar Where Sthar_Ftirsip = " + Letter(kept) +
                  "\nAnd Sthar_Aciklama = " + customer_ + branch_ + "\nAnd Irsaliye_No = " + number_ +
                  marker_);
    return query.Found() ? query["FISNO"].AsString() : QString();
  }

  bool HasEWaybill(const QString& waybill) const {
    // The waybill is on the same side as the invoice. With EIRSALIYE off the sales side answers
    // false without a lookup; the purchase side is looked up regardless.
    const TAltFat kind = kind_ == afSFat ? afSIrs : afAIrs;
    if (kind == afSIrs && !fat_.Prm.EIRSALIYE) return false;
    return IsEIrsaliyeRecord(waybill, ust_.Cari.Kod, kind, ust_.TesCari.Kod, QString(ust_.CikisYeri));
  }

  void TellWaybillsAreKept() const {
    // A call that comes through the API gets no dialog.
    if (run_.kind != fiFromkavApi) ShowMesaj(Text(kEWaybillKeepsWaybills), mkError);
  }

  // Whether the waybills that were kept whole come back; false drops them.
  bool RestoreWholeKept(const QString& waybill) const {
    // An electronic waybill is tested first, so it comes back even in a delete-all run. After that
    // the way the cancel was started decides, and just the remaining cases reach the switches and
    // the question.
    if (HasEWaybill(waybill)) {
      TellWaybillsAreKept();
      return true;
    }
    if (run_.kind == fiFromkavApi) return true;
    if (run_.kind == fiDeleteAll) return false;
    const bool sales = kind_ == afSFat;
    bool ask = false;
    // The setting says who is asked: "H" both sides, "A" purchases, "S" sales. For a side it
    // leaves out the waybills are dropped without a question, so "S" on a purchase invoice returns
    // false. IRSFATSAKLA counts only if this switch is off, and with both off the question is
    // asked.
    if (GetPrgParamBool("FATURA", "IRFATSAKLASORGU")) {
      const QString who = ReadPrgParam("FATURA", "IRFATSAKLASORGU");
      ask = who == "H" || (who == "A" && !sales) || (who == "S" && sales);
      if (!ask) return false;
    } else if (GetPrgParamBool("FATURA", "IRSFATSAKLA")) {
      return true;
    } else {
      ask = true;
    }
    // Yes drops the waybills; any other answer brings them back.
    if (ShowMesaj(Text(kKeepWaybillsQuestion), mkCaution) != maYes) return true;
    const int program = sales ? kKeptSalesWaybillProgram : kKeptPurchaseWaybillProgram;
    // Dropping needs the user's right to cancel waybills of that side. Without it the whole cancel
    // is aborted, not just this part.
    if (!KullaniciIslemLogu(kTradeModule, program, biIptal, ust_.Tarih, nullptr)) {
      fat_.HataForm()->Ekle(htAciklama, Text(kNoRightToCancelWaybills), run_.form);
      Abort();
    }
    return false;
  }

  // Whether the waybill lines that were invoiced come back; false drops them.
  bool RestorePartlyKept(const QString& waybill) const {
    if (HasEWaybill(waybill)) {
      TellWaybillsAreKept();
      return true;
    }
    if (run_.kind == fiFromkavApi) return true;
    if (run_.kind == fiDeleteAll) return false;
    // Unlike the waybills kept whole, there is no setting here for who is asked and no check of
    // rights. Yes again means drop.
    if (GetPrgParamBool("FATURA", "IRSFATSAKLA")) return true;
    return !AskYesNo(Text(kKeepWaybillsQuestion));
  }

  // Deletes the receiving side of a transfer. False in bulk-delete mode when it could not.
  bool RemoveCounterpart() {
    const bool transfer = kind_ == afDepo || kind_ == afLokalDepo || fat_.Flagler.Has(fgTransIrs);
    if (!transfer) return true;
    // Loaded for a local transfer too, although its header is not deleted here: RemoveLines reads
    // it to delete the receiving lines.
    counterpart_ = fat_.KarsiUst();
    if (kind_ != afDepo && !fat_.Flagler.Has(fgTransIrs)) return true;
    const bool deleted = UstBilgileriSil(fat_, false, &counterpart_);
    fat_.HataForm()->EkleOK(deleted, Text(kCounterpartDeleted), Text(kCounterpartNotDeleted));
    if (deleted) return true;
    // Bulk deletion reports the failure to its caller and can go on with the next document; a
    // single cancel stops here.
    if (fat_.Flagler.Has(fgTopluFatSil)) return false;
    Abort();
  }

  void ReleaseBackReferences() {
    if (kind_ == afSFat && Yes(fat_.Prm.c_yedek8))
      Step(0, 0, htHata,
           "Update FatuIrs\nSet S_Yedek1 = " + Quoted("") + "\nWhere FtIrSip = " + Letter(afSIrs) +
               "\nAnd Cari_Kodu = " + customer_ + "\nAnd S_Yedek1 = " + number_ +
               "\nAnd Sube_kodu = " + QString::number(fat_.SubeKodu()) + marker_);
    if (kind_ == afASip) ReleaseSalesOrderLines();
    if (kind_ == afAIrs && ust_.Tipi == ftIhracat && ust_.Exporttype == TIhrIthTip(5))
      Step(0, 0, htHata,
           "Update TBLEFATURA\n SET fatirs_no=Null\n ,Cari_Kodu=null\n,Yedek2=null\n Where Fatirs_no=" +
               number_ + "\n And cari_kodu=" + customer_ + "\n And FTIRSIP = " + Quoted("2") +
               "\n And Yedek2=" + Quoted("4"));
    // Runs for every kind of document and removes the links in which this one is the target.
    Step(0, 0, htHata,
         "DELETE FROM TBLBELGEBAGLANTI WHERE HEDEF_BELGE_NO=" + number_ + " AND HEDEF_CARIKODU=" + customer_ +
             " AND HEDEF_BELGE_TIPI=" + letter_);
  }

  // The sales order lines that the purchase order was made from lose its mark: once per order, as the
  // statement names the order and not the line.
  void ReleaseSalesOrderLines() {
    // Takes out the 17th character and keeps 1 to 16 and 18 to 33, so what follows moves one place
    // to the left. Running it twice for an order would remove a further character, hence the list
    // of distinct orders.
    const QString cut = IsOracle() ? "SUBSTR(EKALAN,1,16) || SUBSTR(EKALAN,18,16)"
                                   : "SUBSTRING(EKALAN,1,16) + SUBSTRING(EKALAN,18,16)";
    QStringList orders;
    for (const auto& line : fat_.Kalemler().KlmList())
      if (!orders.contains(QString(line->STra_SIPNUM))) orders << QString(line->STra_SIPNUM);
    for (const QString& order : orders)
      Step(0, 0, htHata,
           "Update Sipatra\n Set EKALAN = " + cut + "\n Where FISNO=" + Quoted(order) + "\n And Sube_Kodu=" +
               QString::number(fat_.SubeKodu()) + "\n And STHAR_FTIRSIP=" + Quoted("6"));
  }

  // Used for deleting lines and for finding their details, so both reach the same rows. No branch
  // value means no branch filter.
  QString LineCondition(const TUstBilgiler& header, std::optional<int> branch) const {
    return KalemSorgusuOlustur({.kind = header.FtIrSip,
                                .mark = header.Yedek,
                                .customer = header.Cari.Kod,
                                .number = header.FatIrs_No,
                                .branch = branch,
                                .where_only = true,
                                .plain = true,
                                .all_branches_for_shared = header.SipIrsFatFlag == u'P'});
  }

  // Details go before the lines, since they are found through the lines' INCKEYNO. Once the lines
  // were deleted, the inner select would return nothing and the details would stay behind.
  void RemoveLines() {
    const ProfileScope timing("TGnlFat.FaturaSil.StokHareketKayitlari");
    const std::optional<int> branch =
        SubeFiltresizMi(ust_) ? std::nullopt : std::optional<int>(fat_.SubeKodu());
    if (kind_ == afDepo && Yes(fat_.Prm.FARKLISUBESIPSEVK))
      KalemDetaySevkBaglantisiTemizle(ust_.FatIrs_No, -1);
    // A purchase proforma removes its details by the key of each line the engine holds; other
    // kinds use the inner select.
    if (kind_ == afAProforma)
      for (const auto& line : fat_.Kalemler().KlmList())
        Step(0, 0, htHata,
             "DELETE FROM KALEMDETAY WHERE REFINCKEYNO=" + QString::number(line->IncKeyNo) +
                 " AND TABLOTIPI=" + QString::number(KindTabloTipi(kind_)));
    else
      RemoveLineDetails(ust_, branch);
    Step(kLinesDeleted, kLinesNotDeleted, htHata,
         QString("Delete From ") + AltFatInfo(kind_).lines + "\n" + LineCondition(ust_, branch));
    // The test must stay the same as in RemoveCounterpart, or this would delete by a header that
    // was never loaded. The receiving lines are filtered by their own branch.
    if (kind_ == afDepo || kind_ == afLokalDepo || fat_.Flagler.Has(fgTransIrs)) {
      RemoveLineDetails(counterpart_, counterpart_.Sube);
      Step(kCounterpartLinesDeleted, kCounterpartLinesNotDeleted, htHata,
           QString("Delete From ") + AltFatInfo(counterpart_.FtIrSip).lines + "\n" +
               LineCondition(counterpart_, counterpart_.Sube));
    }
    {
      const ProfileScope timing("TGnlFat.FaturaSil.IhracatEfaturaBilgiSil");
      IhracatDosyasiSil(fat_);
      EIrsaliyeEkBilgileriSil(fat_);
    }
    RemoveWeighingLinks();
    const bool notes_kind = kind_ <= afAIrs || IsOrder(kind_) || IsRequestOrOffer(kind_) ||
                            (kind_ >= afSProforma && kind_ <= afAKProforma);
    // FreeShipmentLines searches through these rows, so they must not go before it has run.
    if (notes_kind && Yes(fat_.Prm.c_yedek3))
      Step(kRowsDeleted, kRowsNotDeleted, htBilgi,
           "Delete From SSATIRAC\nWhere BGTip = " + letter_ + "\nAnd FatNo = " + number_ +
               "\nAnd CKod = " + customer_ + branch_ + marker_);
    // Done here because RemoveAccountsAndCash returns at once for requests and offers and so does
    // not get to the due rows.
    if (IsRequestOrOffer(kind_)) RemoveDueRows();
    if (FiyatFarkiVar(fat_, true))
      Step(kPriceDifferencesDeleted, kPriceDifferencesNotDeleted, htBilgi,
           "Delete From FiyFarkMas Where ftirsip = " + Quoted("2") + "\nAnd FARKFATNO = " + number_ +
               "\nAnd Cari_Kodu = " + customer_);
    if (IsExport(ust_.Tipi)) RemoveExportFiles();
  }

  // Every line wrote its detail row: they go with the lines, whether or not the engine holds the lines.
  void RemoveLineDetails(const TUstBilgiler& header, std::optional<int> branch) const {
    // Selects by key from the lines table, so it has to come before the statement that deletes
    // those lines.
    Step(0, 0, htHata,
         "DELETE FROM KALEMDETAY WHERE TABLOTIPI=" + QString::number(KindTabloTipi(header.FtIrSip)) +
             " AND REFINCKEYNO IN (SELECT INCKEYNO FROM " + AltFatInfo(header.FtIrSip).lines + "\n" +
             LineCondition(header, branch) + ")");
  }

  void RemoveWeighingLinks() {
    const bool waybill = kind_ == afSIrs || kind_ == afAIrs;
    const bool voucher =
        (kind_ == afAmbarG || kind_ == afAmbarC) && GetCachedQuery(PRM_KANTAR).Yes("C_YEDEK3");
    if (!waybill && !voucher) return;
    QString sql = "Update TARTIMBLG\nSet IRSALIYE_KESILDI = " + Quoted("H") +
                  "\n,IRSALIYE_NO=NULL\nWhere IRSALIYE_NO = " + number_;
    if (waybill) sql += "\nAND CARI_KODU=" + customer_;
    // Tells outgoing from incoming slips by their weights: ILK 8000 and SON 20000 match a sales
    // waybill or an afAmbarC voucher, the reverse the other kinds. Only waybills are also matched
    // by customer.
    sql += kind_ == afSIrs || kind_ == afAmbarC ? "\nAND SON>ILK" : "\nAND SON<=ILK";
    Step(0, 0, htHata, sql);
  }

  void RemoveDueRows() {
    Step(kRowsDeleted, kRowsNotDeleted, htBilgi,
         "Delete From FatuVade Where Fkod = " + letter_ + "\nAnd FatIrsNo = " + number_ +
             "\nAnd CKod = " + customer_ + branch_);
  }

  void RemoveExportFiles() {
    const bool export_file = kind_ == afSSip || kind_ == afSatTeklif;
    // Export types of other kinds, sales invoices among them, leave without touching these
    // records.
    if (!export_file && kind_ != afAFat && kind_ != afAIrs && kind_ != afAProforma && kind_ != afAKProforma)
      return;
    try {
      IhracatDosyaKayitlariSil(ust_.FatIrs_No, ust_.Cari.Kod, QString(KindLetter(kind_)), export_file);
    } catch (const Exception& error) {
      fat_.HataForm()->Ekle(htHata, error.Message());
      throw;
    }
  }

  // The stored document posted to the current account.
  bool PostedToAccount() const {
    // The type is taken from the stored header, as it was when the movements were written; the one
    // in the engine may have been changed since. The test for a settled invoice reads the current
    // header.
    const TUstBilgiler& old = fat_.EskiUst;
    const bool open_kind =
        old.Tipi == ftAcik || old.Tipi == ftIade || old.Tipi == ftZIade || old.Tipi == ftIhracat;
    const bool waybill = (kind_ == afSIrs || kind_ == afAIrs) && Yes(fat_.Prm.IRS_CARI) &&
                         !fat_.Flagler.Has(fgIrsdenFata) && IrsIhrCariIsleVarmi(old.Tipi, old.FtIrSip);
    const bool warehouse =
        fat_.GetDepoBelgesiMi() && Yes(fat_.Prm.DEP_TRANS_CARIYE) && !fat_.Flagler.Has(fgIrsdenFata);
    return (open_kind && IsInvoice(kind_)) || KapaliFaturaCariyeYaz(ust_, fat_.Prm) || waybill ||
           (IsOrder(kind_) && old.Yedek == u'S') || TGnlFat::OzelNakliyeVarmi(fat_.Prm, old.FtIrSip) ||
           warehouse;
  }

  // Has to come out exactly as it did at posting, since movements and voucher are looked up by it.
  // Order operations put an "S" after the module prefix.
  QString IntegrationKey() const {
    const QString prefix = ModulNoToPStr(kTradeModule) + (SiparisIslemMi(ust_) ? "S" : "");
    return (prefix + KindLetter(kind_) + ust_.FatIrs_No + ust_.Cari.Kod).left(kReferenceKeyLength);
  }
  // Same form as IntegrationKey, but with the order's own account, for the second set of movements
  // that an order operation has.
  QString OrderKey() const {
    return (ModulNoToPStr(kTradeModule) + "S" + KindLetter(kind_) + ust_.FatIrs_No + ust_.Siparis.ChKod)
        .left(kReferenceKeyLength);
  }

  // Removes the movements of a key; false in bulk-delete mode when they could not be.
  bool RemoveMovements(const QString& key, const QString& customer) {
    const bool removed = CariHareketDBOp(fat_.KSPCall(), key, customer);
    // The query's own error is listed ahead of the general message, so the list shows the cause
    // first.
    if (!removed) fat_.HataForm()->EkleOK(false, fat_.KSPCall().XQuery());
    fat_.HataForm()->EkleOK(removed, Text(kAccountRemoved), Text(kAccountNotRemoved));
    if (removed) return true;
    if (fat_.Flagler.Has(fgTopluFatSil)) return false;
    Abort();
  }

  bool RemoveAccountsAndCash() {
    const ProfileScope timing("TGnlFat.FaturaSil.CariVeKasaKayitlari");
    if (IsRequestOrOffer(kind_)) return true;
    const TUstBilgiler& old = fat_.EskiUst;
    const bool on_account = PostedToAccount();
    if (on_account) {
      // Puts the database name back on each way out of this block, be it the early return in bulk
      // mode or an exception.
      QScopedValueRollback database(Session().DataBaseName);
      if (ust_.Kod2 == u'X' && DocumentTotals::HostsuzCalisiyor()) Session().DataBaseName = "DENEME";
      const bool special_transport = TGnlFat::OzelNakliyeVarmi(fat_.Prm, old.FtIrSip);
      // Transport movements were posted to the TesCari account, so they are removed under that
      // code.
      if (!RemoveMovements(IntegrationKey(), special_transport ? ust_.TesCari.Kod : ust_.Cari.Kod))
        return false;
      if (SiparisIslemMi(ust_) && !RemoveMovements(OrderKey(), ust_.Cari.Kod)) return false;
    }
    const bool settled = old.Tipi == ftKapali || old.Tipi == ftMuhtelIf;
    // The cash entry is reversed for a settled invoice that did not go to the account, or that
    // went there through the settled-invoice rule. If it is on the account for another reason, the
    // cash is left alone.
    if (IsInvoice(kind_) && !fat_.Flagler.Has(fgKasayaIsleme) && settled &&
        !(on_account && !KapaliFaturaCariyeYaz(ust_, fat_.Prm))) {
      bool reversed = false;
      try {
        // Writes the stored total with its sign turned to the stored cash account: 250 is taken
        // back by -250.
        reversed = KasaHareketiYaz(fat_, old.KasaKodu, old.FatIrs_No, -old.GenelToplam);
      } catch (const EAbort&) {
        throw;
      } catch (const Exception& error) {
        fat_.HataForm()->Ekle(htHata, error.Message());
      }
      fat_.HataForm()->EkleOK(reversed, Text(kCashReversed), Text(kCashNotReversed));
      if (!reversed) {
        if (fat_.Flagler.Has(fgTopluFatSil)) return false;
        Abort();
      }
    }
    RemoveDueRowsOfDocument();
    if (fat_.Flagler.Has(fgKurFarkiFat)) FreeExchangeDifferenceInvoice();
    RemoveVoucher();
    CancelCards();
    RemoveSideRows();
    if (kind_ == afLokalDepo && (Yes(fat_.Prm.URET_RECETE) || Yes(fat_.Prm.DEP_SIPNO)))
      IsEmriRezervSil(ust_.FatIrs_No, 0, &Query());
    return true;
  }

  void RemoveDueRowsOfDocument() {
    RemoveDueRows();
    // An order operation has a second set of due rows, kept under the order's account.
    if (!SiparisIslemMi(ust_)) return;
    try {
      Query().Execute("Delete From FatuVade Where Fkod = " + letter_ + "\nAnd FatIrsNo = " + number_ +
                      "\nAnd CKod = " + Quoted(ust_.Siparis.ChKod) +
                      "\nAnd sube_kodu = " + QString::number(fat_.SubeKodu()));
    } catch (const Exception&) {
      fat_.HataForm()->EkleOK(false, Query());
      throw;
    }
  }

  void FreeExchangeDifferenceInvoice() {
    try {
      Query().Execute("UPDATE TBLKURFATURASI SET KURFARKIFATIRSNO=NULL\nWHERE KURFARKIFATIRSNO = " + number_);
    } catch (const Exception&) {
      fat_.HataForm()->EkleOK(false, Query(), {}, Text(kExchangeInvoiceNotFreed));
      throw;
    }
    try {
      Query().Execute("DELETE FROM TBLCAHAR\nWHERE HAREKET_TURU=" + Quoted("A") +
                      " AND BELGE_NO = " + number_);
    } catch (const Exception&) {
      fat_.HataForm()->EkleOK(false, Query(), {}, Text(kExchangeMovementsNotDeleted));
      throw;
    }
  }

  // The voucher of the document is taken back; where none was posted under the key, the cancel is logged.
  void RemoveVoucher() {
    // Without a provider there is nothing to take back and the cancel goes on.
    std::unique_ptr<TBaseARProvider> provider =
        TTicariProviderFactory::createARProvider(true, true, false, true);
    if (!provider) return;
    provider->CanDoPrint = false;
    if (kind_ == afDepo) provider->GetWithoutGuid = true;
    const bool order_on_account = SiparisIslemMi(ust_);
    const bool integration = GV().Mh_Hes_Ent;
    const QString branch = QString::number(GV().Kavrel_Sube());
    // Adds an entry that carries just the user and the key, then has the provider log the text for
    // the branch.
    const auto log = [&](const QString& key, const QString& text) {
      Enteg_rec line;
      line.Kull_Id = Session().Kavrel_User;
      line.EntegrefKey = key;
      provider->AddToAccList(line);
      provider->ProcessLogRecord(branch, text);
    };
    // One key is processed: the order's for an order operation, the document's otherwise. Found or
    // not found then decides whether a log line is written.
    if (integration && order_on_account) {
      provider->ProcessOldRecord(OrderKey());
      if (!provider->GetOldRecFound()) {
        const QString text =
            "T:" + QString(KindLetter(kind_)) + ust_.FatIrs_No + " CK:" + ust_.Siparis.ChKod + " SİP.SİLİNDİ";
        log(OrderKey(), text);
        if (!provider->GetLastError().isEmpty())
          fat_.HataForm()->Ekle(htHata, provider->GetLastError());
        else
          fat_.HataForm()->Ekle(htBilgi, text + kLineBreak + Text(kVoucherRemoved));
      }
    } else if (integration) {
      provider->ProcessOldRecord(IntegrationKey());
    }
    const TFatura_entegre& ent = GV().Ent_F;
    const QChar direction = AltFatInfo(kind_).direction;
    // The direction picks the setting: "G" needs the purchase invoice integration, "C" the sales
    // one.
    const bool invoice_side =
        (direction == u'G' && ent.alis_fatura_ent) || (direction == u'C' && ent.satis_fatura_ent);
    const bool logged_kind =
        (invoice_side && IsInvoice(kind_)) ||
        ((kind_ == afAmbarG || kind_ == afAmbarC) && ust_.CikisYeri == u'M' && ent.depo_trans_ent) ||
        ((kind_ == afDepo || kind_ == afLokalDepo) && ent.depo_trans_ent);
    if (!provider->GetOldRecFound() && logged_kind)
      log(IntegrationKey(), "T:" + QString(KindLetter(kind_)) + ust_.FatIrs_No + " CK:" + ust_.Cari.Kod +
                                (order_on_account ? " SİP.SİLİNDİ" : " FT.SİLİNDİ"));
    // Comes last, after the old record and the log lines. Order operations need the integration
    // switch for it; otherwise every kind but an order gets it.
    if (order_on_account ? integration : !IsOrder(kind_)) provider->ProcessNewRecord(branch);
  }

  void CancelCards() {
    QString error;
    // The calls share one error text, and the first failure lists it and aborts, in bulk-delete
    // mode as well, so the later card steps do not run.
    const auto check = [&](bool ok) {
      if (ok) return;
      fat_.HataForm()->Ekle(htBilgi, error);
      Abort();
    };
    check(KrediKayitlariIptal(fat_, error, true));
    check(FirmaKrediKayitlariIptal(fat_, error, true));
    if (kind_ == afSFat && (ust_.Tipi == ftIade || ust_.Tipi == ftZIade) && Yes(fat_.Prm.ALISIADEDET))
      check(IadeFirmaKrediKayitlariIptal(fat_, error));
  }

  void RemoveSideRows() {
    // The message is added after the statement has succeeded, even though its wording speaks of
    // work in progress.
    const auto run = [&](const QString& sql, const QString& done) {
      try {
        Query().Execute(sql);
      } catch (const Exception&) {
        fat_.HataForm()->EkleOK(false, Query());
        throw;
      }
      fat_.HataForm()->Ekle(htBilgi, done);
    };
    if (IsInvoice(kind_) && fat_.Prm.HALFATURASI && ust_.HalFaturasi != ftHalBos)
      run("Delete From TBLHALMASRAFEK Where FKOD = " + letter_ + "\nAnd FATIRSNO = " + number_ +
              "\nAnd CKOD = " + customer_,
          "Hal Masraf bilgileri siliniyor ");
    if (IsInvoice(kind_) && fat_.Prm.GEKAPUYGULAMASI) {
      // Sales invoices are stored as 2, export purchases as 0 and other purchases as 1; the delete
      // has to name the same type.
      const QString type = kind_ == afSFat ? " TIP=2 " : ust_.Tipi == ftIhracat ? " TIP=0 " : " TIP=1 ";
      run("Delete From GEKAPBELGELER Where " + type + "\nAnd BelgeNo = " + number_ +
              "\nAnd cari_kodu = " + customer_,
          "GEKAP bilgileri siliniyor ");
    }
    if (HasFatuIrsDovInfo() && (IsExport(ust_.Tipi) || kind_ == afAmbarG || kind_ == afAmbarC))
      run("Delete From FATUIRSDOVINFO Where FTIRSIP = " + letter_ + "\nAnd FATIRS_NO = " + number_ +
              "\nAnd CARI_KODU = " + customer_,
          "Döviz Bilgileri Siliniyor ");
  }

  // A reference, so the run must outlive the object; the entry points below keep it within a
  // single call.
  const CancelRun& run_;
  TGnlFat& fat_;
  const TUstBilgiler& ust_;
  const TAltFat kind_;
  const QString letter_, number_, customer_, branch_, marker_;
  // Has content only after RemoveCounterpart has found a transfer.
  TUstBilgiler counterpart_;
};

}  // namespace

// To be called before RemoveDependentRecords, whose deletion of SSATIRAC rows would leave no
// shipment line to be found.
void FreeShipmentLines(const CancelRun& run) { Removals(run).FreeShipmentLines(); }

void GiveBackKeptWaybills(const CancelRun& run) { Removals(run).GiveBackKeptWaybills(); }

// Builds an object of its own, so nothing from the two calls above is carried over; the
// counterpart is loaded again within this call.
bool RemoveDependentRecords(const CancelRun& run) { return Removals(run).RemoveDependentRecords(); }
