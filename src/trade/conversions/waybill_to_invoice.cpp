/*
 * Converts the waybill loaded in an engine into a posted invoice, on one of two paths that
 * KeepMode picks. Keep stores a copy under the new header, loads it into a second engine, prices
 * and posts it there and re-marks the waybill's own rows; InPlace rewrites the stored waybill and
 * posts it on the caller's engine. Either path gives up by Abort or an exception, which Irs_Fat
 * turns into a restored engine and the answer false. The waybill's header is copied at the start,
 * so keys and filters built late still name the waybill after the engine's header has changed.
 */
#include "trade/conversions/waybill_to_invoice.h"

#include <cmath>
#include <memory>
#include <optional>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/current_account.h"
#include "core/business/due_dates.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/banks/quick/quick_collection.h"
#include "platform/base/exception.h"
#include "trade/conversions/conversion_conditions.h"
#include "trade/conversions/conversion_support.h"
#include "trade/conversions/import_spread.h"
#include "trade/conversions/kept_waybill_records.h"
#include "trade/conversions/pre_posting_checks.h"
#include "trade/documents/document_copy.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_links.h"
#include "trade/library/document_switches.h"
#include "trade/library/export_files.h"
#include "trade/library/operation_rights.h"
#include "trade/library/payment_plans.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/detail_rows.h"
#include "trade/totals/due_rows.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kLockedAccount = 1369;  // of module 255
constexpr int kNumberTaken = 3198;
constexpr int kStatementDone = 1478;
constexpr int kMovementsRemoved = 1549;
constexpr int kMovementsNotRemoved = 1550;
// Parameters are tested against one letter or the other, and the two tests differ for a value that
// is neither: compared with kYes it counts as no, compared with kNo, as in LineDue, it counts as
// yes.
constexpr QChar kYes = u'E';
constexpr QChar kNo = u'H';

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

bool ExportSwitch() { return GetPrgParamBool("FATURA", "IRS_IHR_CARI_ISLE"); }

TBelgeBaglantiTaraf Side(const TUstBilgiler& header) {
  return {.BelgeNo = header.FatIrs_No,
          .CariKodu = header.Cari.Kod,
          .BelgeTipi = QString(KindLetter(header.FtIrSip)),
          .Tarih = header.Tarih};
}

// One object serves one conversion. It must be built while the engine still holds the waybill,
// because waybill_ is copied from fat.Ust in the constructor. Convert fills header_ for both paths
// and first_movement_ for the kept one; invoice_ stays null in place, and also when the copy fails
// before the second engine is made.
class WaybillToInvoice {
 public:
  WaybillToInvoice(TGnlFat& fat, const QString& number, TAltFat kind, TFaturaDocNumber* controller,
                   TDateTime date, TDateTime accounting_date, int rate_kind)
      : fat_(fat),
        number_(number),
        kind_(kind),
        controller_(controller),
        date_(date),
        accounting_date_(accounting_date),
        rate_kind_(rate_kind),
        waybill_(fat.Ust) {}

  // False, with the reason listed, when the customer is locked for the invoice or for the waybill.
  bool CustomerLocked() const {
    // The invoice's kind is asked first, then the waybill's, and the first lock found ends the
    // search, so one reason is listed even when both kinds are locked.
    for (const TAltFat kind : {kind_, waybill_.FtIrSip})
      if (BelgeCariKilitKontrol(waybill_.Cari.Kod, 0, 0, kind)) {
        fat_.FHata->Ekle(htAciklama, QString(waybill_.Cari.Kod) + " " + GetMessageText(-kLockedAccount),
                         !fat_.Flagler.Has(fgKavOpen));
        // True means locked: Irs_Fat then returns false before it has opened a transaction or
        // touched the engine.
        return true;
      }
    return false;
  }

  void Convert() {
    // For afSFat the number is looked up without a customer; for other kinds the waybill's
    // customer goes with it, so the same number may be judged differently from one customer to the
    // next.
    const bool sales_number = kind_ == afSFat;
    if (IlgiliBelgeVarmi(kind_, number_, sales_number ? QString() : QString(waybill_.Cari.Kod), false)) {
      fat_.FHata->Ekle(htHata, Text(kNumberTaken));
      // Abort carries no text and Irs_Fat swallows it silently, so the reason has to be in the
      // error list before this call.
      Abort();
    }
    // RemarkKeptWaybill finds the waybill's serial rows by this movement letter. It stays null for
    // a waybill without lines, where the loop that uses it has nothing to run over.
    first_movement_ =
        fat_.Kalemler().KalemAdedi() > 0 ? fat_.Kalemler().KlmList().front()->STra_HTUR : QChar();
    header_ = NewHeader();
    fat_.Kalemler().KalemBackUp();
    if (KeepMode())
      Keep();
    else
      InPlace();
  }

 private:
  // Starts from the waybill's header, so whatever is not set below carries over to the invoice.
  // The stored documents are not touched here; the chosen path hands the result to
  // FaturaUstBilgiKopyala.
  TUstBilgiler NewHeader() {
    TUstBilgiler header = fat_.Ust;
    header.FatIrs_No = number_;
    header.FtIrSip = kind_;
    header.Tarih = header.DovBazTar = date_;
    header.Entegre_Trh = header.Siparis_Test = accounting_date_;
    if (fat_.Flagler.Has(fgBedelsizFat)) header.AmbFisNo = "999";
    if (fat_.Prm.ISKONTO5_HESAPLANSI == kYes) header.Gen_Isk[2].O = waybill_.Bolge_Farki_Isk;
    InvoiceDueDate(header, waybill_, fat_.Prm, date_);
    const bool returned = waybill_.Tipi == ftIade || waybill_.Tipi == ftZIade;
    // This is a reference into the session, so the code set here outlasts the conversion, and a
    // waybill that is neither afSIrs nor afAIrs leaves the earlier value standing. A returned
    // sales waybill gives AI, a plain one SF.
    QString& reference = Session().EntegRefKodu;
    if (waybill_.FtIrSip == afSIrs) reference = returned ? "AI" : "SF";
    if (waybill_.FtIrSip == afAIrs) reference = returned ? "SI" : "AF";
    if (header.HalFaturasi == ftEirsaliye) header.HalFaturasi = ftSatici;
    return header;
  }

  // Imports are rewritten in place whatever the parameter says. An export waybill is kept only
  // with the export switch on and a sales kind: one of kind afAIrs goes in place even then, while
  // a waybill of another type needs just IrsSaklansin.
  bool KeepMode() const {
    if (fat_.Prm.IrsSaklansin != kYes || fat_.Flagler.Has(fgIthalat)) return false;
    if (waybill_.Tipi != ftIhracat) return true;
    return ExportSwitch() && KindIn(waybill_.FtIrSip, {afSFat, afSIrs, afSBirIrs});
  }

  bool Conditions() const { return fat_.Prm.Kosul_Uygula == kYes; }

  // The posting of the invoice deletes the detail rows of its lines and writes them again, so the copy holds
  // its own back, and the invoice's lines are read with them from there. Whatever no posting reached, as when
  // the conversion stops before it, is written as the copy would have.
  void Keep() {
    fat_.HoldDetails = true;
    try {
      KeepHoldingDetails();
    } catch (...) {
      // The held rows are written on the failing way out too, and the exception then goes on to
      // Irs_Fat. If the transaction belongs to the caller, it is the caller who decides what
      // becomes of them.
      WriteHeldDetails();
      throw;
    }
    WriteHeldDetails();
  }

  void WriteHeldDetails() {
    fat_.HoldDetails = false;
    // Rows that the second engine still holds come back to the first one, so a single write covers
    // both. There is no second engine when the copy itself was refused.
    if (invoice_) fat_.HeldDetails.merge(invoice_->HeldDetails);
    WriteHeldKalemDetaylari(fat_);
  }

  void KeepHoldingDetails() {
    {
      // The module is switched for the copy alone; the braces end the switch before the invoice is
      // loaded.
      const ModuleSwitch module(kind_);
      if (!FaturaUstBilgiKopyala(fat_.FHata, controller_, fat_, header_, &fat_.Ek, false, kAllParts, kCopy))
        Abort();
    }
    fat_.HoldDetails = false;
    invoice_ = std::make_unique<TGnlFat>(fat_.FHata, fat_.Prm, kind_, false, nullptr, fat_.SubeKodu());
    TGnlFat& invoice = *invoice_;
    // From here the held rows live in the second engine, which needs them before KalemleriGetir
    // reads the lines. A failure after this point still finds them, because WriteHeldDetails
    // merges them back.
    invoice.HeldDetails.swap(fat_.HeldDetails);
    if (!BulVeGetir(invoice, kind_, number_, waybill_.Cari.Kod)) Abort();
    TUstBilgiler& ust = invoice.Ust;
    // The instalment fields loaded with the copy give way to those of the waybill's header as it
    // stood in memory. ExchangeDueRows may replace them again, so it has to run later.
    ust.Bolor = waybill_.Bolor;
    ust.Gunler = waybill_.Gunler;
    ust.RaporKodu = waybill_.RaporKodu;
    ust.VProjeKodu = waybill_.VProjeKodu;
    if (fat_.Prm.IrsaliyeVadeDegis == kYes) ust.OdemeGunu = waybill_.OdemeGunu;
    if (QString(ust.Gib_Fatirs_No).isEmpty()) ust.Gib_Fatirs_No = QString(ust.FatIrs_No);
    invoice.Flagler += fgIrsdenFata;
    invoice.KalemleriGetir(false);
    // ExchangeDueRows hands this header to the payment plan, so the totals are computed before it.
    // They are computed once more after the lines, whose prices may change in between.
    ToplamOlustur(invoice, true, false);
    ExchangeDueRows(invoice);

    invoice.CarideBolunsun = fat_.CarideBolunsun;
    ust.Update_Kodu = u'Y';
    ust.AlisIrsKarsiKod = waybill_.AlisIrsKarsiKod;
    if (ExportSwitch()) ust.CaMuhAcik = waybill_.CaMuhAcik;
    // This replaces the whole flag set instead of adding to it: the caller's flags, among them the
    // fgYeni that Irs_Fat set, reach the posting, and flags that loading left on the second engine
    // are dropped.
    invoice.Flagler = fat_.Flagler + fgIrsdenFata;

    std::optional<ConversionConditions> conditions;
    if (Conditions()) {
      conditions.emplace(invoice, fat_);
      // The header goes before the lines here, because LineConditions reads the due days and the
      // price date that this call may change.
      HeaderConditions(*conditions, ust);
    }
    auto& lines = invoice.Kalemler().KlmList();
    auto& backups = invoice.Kalemler().YedKlmList();
    const auto& waybill_lines = fat_.Kalemler().KlmList();
    // Lines are matched by position alone, so the copy must come back in the waybill's order. The
    // shorter list sets the end; surplus lines are neither repriced nor given due dates.
    for (size_t at = 0; at < lines.size() && at < waybill_lines.size(); ++at) {
      TGnlKalem& line = *lines[at];
      if (fat_.Flagler.Has(fgKalemDetay)) {
        KalemDetayKopyala(line.KalemDetay, waybill_lines[at]->KalemDetay);
        // The copied detail still refers to the waybill's line, so it is pointed at the key of the
        // invoice's line. The backup of the line gets the same key.
        line.KalemDetay.REFINCKEYNO = line.IncKeyNo;
        if (at < backups.size()) {
          KalemDetayKopyala(backups[at]->KalemDetay, waybill_lines[at]->KalemDetay);
          backups[at]->KalemDetay.REFINCKEYNO = line.IncKeyNo;
        }
      }
      // The order decides who wins: the header's due date and the rate come first, and the
      // conditions may then overwrite both the price and the due date.
      LineDue(line, ust);
      Reprice(line, ust.Cari.Kod);
      if (conditions) LineConditions(*conditions, line, ust, true, ust.Entegre_Trh);
    }
    invoice.Kalemler().KalemBackUp();
    ToplamOlustur(invoice, true, false);
    if (TevKdvKodDegisimi(invoice)) TevkifatOlustur(invoice, false);

    bool export_rows = false;
    if (fat_.Prm.IRS_CARI == kYes) {
      if (ExportSwitch() && fat_.Flagler.Has(fgDekIhrIth)) export_rows = RemoveExportMovements(ust);
      RemoveMovements(BelgeEntegrefkey(waybill_));
    }
    // The re-marking needs the keys of the invoice's lines. They exist since the copy was stored
    // and loaded, so this can run ahead of the posting.
    RemarkKeptWaybill(invoice, export_rows);
    Post(invoice, true);
    // The second engine goes away with this object, so what the caller reads afterwards is carried
    // over. The caller's engine then has the invoice's header, while its line list is still the
    // waybill's.
    fat_.FMuhFisAyKod = invoice.FMuhFisAyKod;
    fat_.FMuhFisNo = invoice.FMuhFisNo;
    fat_.FMuhFisYilKod = invoice.FMuhFisYilKod;
    fat_.FCanPrintMuhFis = invoice.FCanPrintMuhFis;
    if (invoice.CariIncKeyList() && fat_.CariIncKeyList()) *fat_.CariIncKeyList() = *invoice.CariIncKeyList();
    fat_.Ust = invoice.Ust;
  }

  // The invoice's plan gives the due rows; the waybill's rows take its days and amounts.
  void ExchangeDueRows(TGnlFat& invoice) {
    TUstBilgiler& ust = invoice.Ust;
    if (!QString(ust.OdeKod).trimmed().isEmpty()) {
      QList<QPair<QString, double>> items;
      for (const TOdemePlaniVade& row : OdemePlaniVadeListesi(ust, invoice.Prm, invoice.KDSVal))
        items.append({row.VadeTarihi, row.Tutar});
      VadeTopAktar(invoice.VadeTop, ust, items);
    }
    if (invoice.VadeTop.IsEmpty()) return;
    // Only rows present on both sides are exchanged. With three waybill rows and five invoice
    // rows, the first three are, and the header's later slots keep the waybill's values. The
    // header arrays end at kInstalmentCount, but the rows themselves go on being exchanged beyond
    // it.
    const int count = std::min(fat_.VadeTop.Count(), invoice.VadeTop.Count());
    for (int at = 0; at < count; ++at) {
      const TVadeProje& due = invoice.VadeTop.Node(at).Data;
      if (at < kInstalmentCount) {
        ust.Gunler[at] = due.VadeGunu;
        ust.Bolor[at] = due.Tutar;
        // The header has room for one character of the report code, so the first is taken, or a
        // null character when the code is empty.
        ust.RaporKodu[at] = due.RaporKodu.isEmpty() ? QChar() : due.RaporKodu.front();
        ust.VProjeKodu[at] = QString(due.ProjeKodu);
      }
      TVadeProje& own = fat_.VadeTop.Node(at).Data;
      own.VadeGunu = due.VadeGunu;
      own.Tutar = due.Tutar;
    }
    fat_.Ust.Bolor = ust.Bolor;
    fat_.Ust.Gunler = ust.Gunler;
    fat_.Ust.RaporKodu = ust.RaporKodu;
    fat_.Ust.VProjeKodu = ust.VProjeKodu;
  }

  // Reuses the stored document and its line keys. The stored header is rewritten first and the
  // engine's header follows, so a refused rewrite stops before the lines are changed.
  void InPlace() {
    std::optional<ConversionConditions> conditions;
    if (Conditions()) conditions.emplace(fat_, fat_);
    if (fat_.Prm.IRS_CARI == kYes && ExportSwitch()) RemoveMovements(BelgeEntegrefkey(waybill_));
    {
      const ModuleSwitch module(kind_);
      if (!FaturaUstBilgiKopyala(fat_.FHata, nullptr, fat_, header_, &fat_.Ek, false, kAllParts, kRewrite))
        Abort();
    }
    fat_.Ust = header_;
    TUstBilgiler& ust = fat_.Ust;
    if (QString(ust.Gib_Fatirs_No).isEmpty()) ust.Gib_Fatirs_No = number_;
    const TAltFatInfo& info = AltFatInfo(kind_);
    for (const auto& line : fat_.Kalemler().KlmList()) {
      line->KalemFlag += kfSirali;
      // Each line repeats number, date, kind, movement and class of its document, so all of them
      // have to follow the new header.
      line->STra_FATIRSNO = number_;
      line->STra_TAR = date_;
      line->STra_FTIRSIP = info.letter;
      line->STra_HTUR = ust.Yedek == u'M' ? QChar(u'E') : info.movement;
      line->STra_BGTIP = info.kind_class;
      // Takes the waybill's price, so it must stay ahead of Reprice, which may change STra_BF.
      if (ust.Tipi == ftIhracat) line->Firmadovmal = line->STra_BF;
      LineDue(*line, ust);
      Reprice(*line, ust.Cari.Kod);
      const QString key = "_" + QString::number(line->IncKeyNo);
      Statement("UPDATE EVRAK SET KOD=" + Quoted(info.letter + number_ + QString(ust.Cari.Kod) + key) +
                ", TABLOTIPI = 29 WHERE KOD=" +
                Quoted(KindLetter(fat_.EskiUst.FtIrSip) + QString(fat_.EskiUst.FatIrs_No) +
                       QString(fat_.EskiUst.Cari.Kod) + key));
      if (conditions) LineConditions(*conditions, *line, ust, false, accounting_date_);
    }
    // The lines have been through LineConditions by now, so they worked with the due days and
    // price date that NewHeader left in the header. Moving this call up would change their input.
    if (conditions) HeaderConditions(*conditions, ust);
    fat_.Kalemler().KalemBackUp();
    // An import spreads its costs instead of computing totals. With fgDekIhrIth set and an export
    // type other than ftIhrKayit neither branch runs, and the totals stay as they are.
    if (fat_.Flagler.Has(fgIthalat))
      Ithalat_Dagit(fat_);
    else if (!fat_.Flagler.Has(fgDekIhrIth) || ust.Exporttype == ftIhrKayit)
      ToplamOlustur(fat_, true, false);
    if (TevKdvKodDegisimi(fat_)) TevkifatOlustur(fat_, false);
    // The header mirrors the due rows up to kInstalmentCount. Slots past the last row keep what
    // the waybill had in them.
    int at = 0;
    for (const auto& node : fat_.VadeTop) {
      if (at >= kInstalmentCount) break;
      ust.Gunler[at] = node.Data.VadeGunu;
      ust.Bolor[at] = node.Data.Tutar;
      ust.RaporKodu[at] = node.Data.RaporKodu.isEmpty() ? QChar() : node.Data.RaporKodu.front();
      ust.VProjeKodu[at] = QString(node.Data.ProjeKodu);
      ++at;
    }
    Post(fat_, false);
  }

  // The due days are taken from the conditions in any case; the price date and the general
  // discounts change only when the conditions master asks for renewed prices.
  void HeaderConditions(const ConversionConditions& conditions, TUstBilgiler& ust) const {
    ust.OdemeGunu = conditions.FixedDueDays(ust.Tarih, ust.OdemeGunu);
    if (!conditions.Master().IrsFiyatGuncellensin) return;
    ust.FiyatTarihi = ust.Tarih;
    conditions.TakeGeneralDiscounts(ust, fat_.Prm);
  }

  void LineConditions(const ConversionConditions& conditions, TGnlKalem& line, const TUstBilgiler& ust,
                      bool keep, TDateTime rate_date) const {
    const TKosulDetay detail =
        conditions.Detail(line, ust.OdemeGunu, CustomerListNumber(ust), ust.FiyatTarihi, ust.KosulTarihi);
    const bool renew = conditions.Master().IrsFiyatGuncellensin;
    if (renew) {
      // On the kept path the price unit does not matter; in place, only lines with price unit 1
      // take the condition's price. A condition price of zero or less leaves the line's price
      // alone.
      if ((keep || line.Stra_FiyatBirimi == 1) && detail.KalemBrutFiyat > 0) {
        line.STra_BF = detail.KalemBrutFiyat;
        // Both sides must carry a currency, otherwise the condition's price is used as it stands.
        // With a rate of 30, a condition price of 5 and a line price of 4 in currency, the result
        // is 150 when the switch is off and 120 when it is on, because the line then keeps its 4.
        if (line.STra_DOVTIP != 0 && detail.KalemDovTip != 0) {
          line.STra_DOVTIP = detail.KalemDovTip;
          if (!GetPrgParamBool("FATURA", "DOVFIYATGUNCELLEME")) line.STra_DOVFIAT = detail.KalemBrutFiyat;
          line.STra_BF = Rate(fat_.Prm.DOVIZ_TAKIP_HANGISI, line.STra_DOVTIP, rate_date, ust.Cari.Kod) *
                         line.STra_DOVFIAT;
        }
        line.Yed_Bf = line.STra_BF;
      }
      conditions.TakeLineDiscounts(line, detail, fat_.Prm);
    }
    // A fixed due date applies even without renewed prices: the 10th against an invoice of the 1st
    // gives 9 days. Otherwise renewal takes the condition's days, with 0 falling back to the
    // customer's own, and without renewal the line's due date stays.
    if (DateSet(detail.SabitVadeTar)) {
      line.Vadetar = detail.SabitVadeTar;
      line.STra_ODEGUN = static_cast<int>(std::trunc(detail.SabitVadeTar - ust.Tarih));
    } else if (renew) {
      line.STra_ODEGUN = detail.Vade != 0 ? detail.Vade : ust.Cari.VADE_GUNU;
      line.Vadetar = ust.Tarih + line.STra_ODEGUN;
    }
  }

  static double Rate(int kind, int currency, TDateTime date, const QString& customer) {
    return CariyeGoreKurGetir(kind, currency, date, customer, false);
  }

  // Brings a line that has payment days to the header's due date. With the header due on 31 March
  // and the invoice dated 1 March the line gets 30 days, whatever it had before; a line with 0
  // days is left alone.
  void LineDue(TGnlKalem& line, const TUstBilgiler& ust) const {
    if (fat_.Prm.IrsaliyeVadeDegis != kNo || line.STra_ODEGUN <= 0) return;
    line.STra_ODEGUN = static_cast<int>(std::round(ust.OdemeTarihi - date_));
    line.Vadetar = line.STra_ODEGUN + date_;
  }

  // Local-currency lines and a rate kind of 0 leave the price untouched. Otherwise a currency
  // price of 10 at a rate of 32.5 gives 325, rounded to the price decimals, and Yed_Bf is kept
  // equal to it.
  void Reprice(TGnlKalem& line, const QString& customer) const {
    if (rate_kind_ == 0 || line.STra_DOVTIP == 0) return;
    line.STra_BF = RoundDecimal(fat_.KDSVal[kdstFiyat],
                                Rate(rate_kind_, line.STra_DOVTIP, date_, customer) * line.STra_DOVFIAT);
    line.Yed_Bf = line.STra_BF;
  }

  void RemoveMovements(const QString& key) {
    const bool removed = CariHareketDBOp(fat_.KSPCall(), key, waybill_.Cari.Kod);
    fat_.FHata->EkleOK(removed, Text(kMovementsRemoved), Text(kMovementsNotRemoved));
    // Stops the conversion, so nothing after this runs while the waybill's movements are still on
    // the account.
    if (!removed) Abort();
  }

  // The current-account movements of the sales waybills merged into the export; whether there were any.
  bool RemoveExportMovements(const TUstBilgiler& invoice) {
    TXQuery rows("SELECT * FROM FATUIRS WHERE EXPORTREFNO=" + Quoted(QString(invoice.Exportrefno)) +
                 " AND FTIRSIP=" + Quoted(KindLetter(afSBirIrs)) +
                 " AND SUBE_KODU=" + QString::number(fat_.SubeKodu()));
    bool found = false;
    for (const auto& row : rows) {
      found = true;
      // The key is built from this waybill's header with the number of the merged one put in, and
      // the customer passed on is this waybill's for every row.
      RemoveMovements(BelgeEntegrefkey(waybill_, row["FATIRS_NO"].AsString()));
    }
    return found;
  }

  // Success is listed as well as failure. On failure the query's error goes to the list first and
  // the exception travels on, which ends the whole conversion.
  void Statement(const QString& sql) {
    TXQuery query;
    try {
      query.Execute(sql);
    } catch (const Exception&) {
      fat_.FHata->EkleOK(false, query);
      throw;
    }
    fat_.FHata->Ekle(htBilgi, Text(kStatementDone));
  }

  void RemarkKeptWaybill(TGnlFat& invoice, bool export_rows) {
    // The marking letter depends on the invoice's kind, while the filters below use the waybill's
    // old letter. Each table is therefore found by its old key and left under the new one.
    const QChar kept = KindLetter(kind_ == afSFat ? afSSIrs : afSAIrs);
    const StoredWaybill waybill{KindLetter(waybill_.FtIrSip), waybill_.FatIrs_No, waybill_.Cari.Kod,
                                fat_.SubeKodu()};
    const QString customer = Quoted(waybill.customer);
    const QString number = Quoted(waybill.number);
    const QString branch = QString::number(waybill.branch);
    RemarkWaybillRecords(fat_.FHata, waybill, kept, number_, false, AttachmentType(waybill_.FtIrSip));
    Statement(KeptRowUpdate(kept, number_, true,
                            "STHAR_FTIRSIP=" + Quoted(waybill.letter) + " AND FISNO=" + number +
                                " AND STHAR_ACIKLAMA=" + customer + " AND SUBE_KODU=" + branch));
    if (fat_.EkAciklamalar())
      Statement("UPDATE FATUEK SET FKOD=" + Quoted(kept) + " WHERE FKOD=" + Quoted(waybill.letter) +
                " AND CKOD=" + customer + " AND FATIRSNO=" + number + " AND SUBE_KODU=" + branch);
    if (fat_.Prm.c_yedek3 == kYes)
      Statement("UPDATE SSATIRAC SET BGTIP=" + Quoted(kept) + " WHERE BGTIP=" + Quoted(waybill.letter) +
                " AND FATNO=" + number + " AND CKOD=" + customer + " AND SUBE_KODU=" + branch);
    const auto& lines = invoice.Kalemler().KlmList();
    const auto& waybill_lines = fat_.Kalemler().KlmList();
    const QChar invoice_movement = HareketTuruGetir(kind_, invoice.Ust.Tipi, invoice.Ust.AmbHarTur);
    // Cell movements are asked for once: a waybill without any needs no statement a line.
    const bool cells = TXQuery(TXQuery::SQLWithNoLock("SELECT COUNT(*) FROM DEPHAR WHERE DEPOHARFISNO = $0"),
                               QString(waybill.number))
                           .Field(0)
                           .AsInteger() > 0;
    for (size_t at = 0; at < lines.size() && at < waybill_lines.size(); ++at) {
      const QString new_key = QString::number(lines[at]->IncKeyNo);
      const QString old_key = QString::number(waybill_lines[at]->IncKeyNo);
      if (GV().Seri_Takibi) {
        QString set = "BELGETIP=" + Quoted(invoice_movement) + ", BELGENO=" + Quoted(number_) +
                      ", HARACIK=" + Quoted(QString(invoice.Ust.Cari.Kod));
        if (fat_.Prm.IRS_TARIHI_KALSIN != kYes) set += ", TARIH=" + DateToSQLLiteral(invoice.Ust.Tarih);
        // SQL reads the right-hand sides from the row as it was, so YEDEK4 receives the old line
        // key although the same statement gives STRA_INC the new one. It is left out when merged
        // export waybills were found.
        if (!export_rows) set += ", YEDEK4=STRA_INC";
        Statement("UPDATE SERITRA SET " + set + ", STRA_INC=" + new_key + " WHERE SUBE_KODU=" + branch +
                  " AND BELGETIP=" + Quoted(first_movement_) + " AND BELGENO=" + number +
                  " AND HARACIK=" + customer + " AND KAYIT_TIPI='A' AND STRA_INC=" + old_key +
                  " AND GCKOD=" + Quoted(AltFatInfo(waybill_.FtIrSip).direction));
      }
      if (cells)
        Statement("UPDATE DEPHAR SET DEPOHARFISNO=" + Quoted(number_) + ", STHARINC=" + new_key +
                  " WHERE DEPOHARFISNO=" + number + " AND STHARINC=" + old_key);
    }
  }

  // The invoice's amount taken on the quick collection; nothing when the user gave it up.
  static std::optional<std::vector<TTahsilatList>> Collect(TGnlFat& invoice) {
    const TUstBilgiler& ust = invoice.Ust;
    TTahsilatFormInput input;
    input.CariKod = ust.Cari.Kod;
    input.TopTutar = ust.GenelToplam;
    input.Entegrefkey = BelgeEntegrefkey(ust);
    input.DovTip = ust.DovizTip;
    input.BelgeNo = ust.FatIrs_No;
    input.ProjeKodu = ust.Proje_Kodu;
    input.PlasiyerKodu = ust.Pla_Kodu;
    const auto& lines = invoice.Kalemler().KlmList();
    if (!lines.empty()) input.ReferansKodu = lines.front()->ReferansKodu;
    input.KsKodu = ust.KasaKodu;
    input.KsTarihi = ust.Tarih;
    input.AcikFaturaTah = ust.AcikFaturaTahsilat;
    auto collection = HizliTahsilatAc(input, true);
    if (!collection) return std::nullopt;
    // The form writes its answers back into the input, so these are read only after it has closed
    // with a collection.
    invoice.KKYeniBelgeMi = input.YeniBelgeMi;
    invoice.TahsilatBasim = input.Basim;
    invoice.TahsilatCekSenNo = input.CekSenNo;
    return collection;
  }

  // Collection, link, checks and the posting run on the engine that holds the invoice.
  void Post(TGnlFat& invoice, bool keep) {
    std::optional<std::vector<TTahsilatList>> collection;
    if (!invoice.Flagler.Has(fgKavOpen) && KrediKartiVar(invoice.Ust, invoice.Prm)) {
      // A collection given up leaves no lines: the posting run then refuses the invoice and says why, but for
      // a return that may go without one.
      collection = Collect(invoice);
    }
    // Both documents are already stored on the kept path, so their link is made ahead of the run;
    // in place it waits until the posting has succeeded.
    if (keep) BelgeBaglantisiEkle(Side(waybill_), Side(invoice.Ust));
    bool posted;
    {
      // The posting does not start when the checks refuse. It gets a pointer into the local
      // collection, which outlives the call; no collection needed and a collection given up both
      // arrive as null.
      const ModuleSwitch module(kind_);
      posted =
          HesapOncesiKontroller(invoice, true, false, true, false, true, false) &&
          HesaplaraIsle(invoice, controller_, false, {.collections = collection ? &*collection : nullptr});
    }
    if (!posted) {
      if (keep) invoice.FHata->EkleOK(false, invoice.Query());
      Abort();
    }
    if (!keep) BelgeBaglantisiEkle(Side(waybill_), Side(invoice.Ust));
  }

  TGnlFat& fat_;
  QString number_;
  TAltFat kind_;
  TFaturaDocNumber* controller_;
  TDateTime date_, accounting_date_;
  int rate_kind_;
  const TUstBilgiler waybill_;
  TUstBilgiler header_;
  QChar first_movement_;
  std::unique_ptr<TGnlFat> invoice_;
};

}  // namespace

bool Irs_Fat(TGnlFat& fat, const QString& YeniNo, TAltFat YeniAltFat, TFaturaDocNumber* DN,
             TDateTime YeniTarih, TDateTime YeniEntTarih, bool InTransaction, int YeniKurTip) {
  const ProfileScope timing("TGnlFat.IrsFat");
  WaybillToInvoice conversion(fat, YeniNo, YeniAltFat, DN, YeniTarih, YeniEntTarih, YeniKurTip);
  if (conversion.CustomerLocked()) return false;
  // Taken before the two flags are added, so a failed conversion goes back to the state from
  // before them.
  const EngineState before(fat);
  std::optional<Transaction> transaction;
  // With a transaction of the caller's, nothing is committed or undone here; the caller has to act
  // on the answer false.
  if (!InTransaction) transaction.emplace(fat.Query());
  fat.Flagler += fgIrsdenFata;
  fat.Flagler += fgYeni;
  bool done = false;
  try {
    conversion.Convert();
    if (transaction) transaction->Commit();
    // Set only after the commit, so a commit that throws counts as a failure and the engine is
    // restored.
    done = true;
  } catch (const EAbort&) {
  } catch (const Exception& error) {
    fat.FHata->Ekle(htHata, error.Message());
  }
  if (!done) {
    // The transaction ends before the engine is put back, so the memory state is restored after
    // the database work is over.
    transaction.reset();
    before.Restore(fat);
  }
  fat.Flagler -= fgIrsdenFata;
  fat.Flagler -= fgYeni;
  return done;
}
