/*
 * Decides whether a document may go on to posting, and offers single checks that point at a
 * failing line. The main function asks about the customer's risk first, and only if that is
 * settled runs a short-lived object over the header and lines. That object goes on after an
 * ordinary refusal, so that one pass gathers messages from several checks in the engine's list; a
 * zero price in bulk invoicing ends it at once. The stand-alone checks write no message and run
 * their lookups partly on the engine's own queries, replacing the results held there.
 */
#include "trade/conversions/pre_posting_checks.h"

#include <QHash>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "trade/agreements/agreement_checks.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_switches.h"
#include "trade/library/edocument_checks.h"
#include "trade/library/warehouse_checks.h"
#include "trade/lines/document_lines.h"
#include "trade/lines/warehouse_check.h"
#include "trade/posting/risk_check.h"

namespace {

constexpr int kTradeModule = 1;
// Tests against these two letters are not mirror images: a blank switch fails "== kYes" but passes
// "!= kNo", so changing one form into the other changes what blank means.
constexpr QChar kYes = u'E';
constexpr QChar kNo = u'H';

constexpr int kOfficialNumberNeeded = 19901;
constexpr int kNumberSeries = 19902;
constexpr int kOfficialNumberSeries = 19903;
constexpr int kSeriesOfExportWaybills = 19904;
constexpr int kSeriesOfEInvoiceAccounts = 19905;
constexpr int kNotForExportWaybills = 19906;
constexpr int kNotForEWaybills = 19907;
constexpr int kUnknownAssortmentWarehouse = 19908;
constexpr int kDocumentNumber = 19910;

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }

// A date counts as set from 1 January 1900 on.
bool DateSet(TDateTime date) { return date > 2.0; }

// Serves one run over one document. It refers to the engine's header rather than copying it, so
// SpecialTransport's change is seen outside, while the kind is fixed at construction.
class PrePostingChecks {
 public:
  PrePostingChecks(TGnlFat& fat, bool serials, bool group_conditions, bool group_discount_reflected)
      : fat_(fat),
        ust_(fat.Ust),
        prm_(fat.Prm),
        kind_(fat.Ust.FtIrSip),
        serials_(serials),
        group_conditions_(group_conditions),
        group_discount_reflected_(group_discount_reflected) {}

  // False when anything was refused; the refusals stand in the list.
  bool Run() {
    SpecialTransport();
    GroupConditions();
    OfficialNumber();
    WaybillDates();
    ECustomerSeries();
    OtherCustomerSeries();
    ExportWaybillSeries();
    EWaybillSeries();
    // A false answer skips the remaining checks; an ordinary refusal among the lines answers true
    // and is remembered in passed_.
    if (!Lines()) return false;
    Serials();
    QualityControl();
    OrderLinks();
    ProduceTags();
    return passed_;
  }

  bool Stopped() const { return stopped_; }

 private:
  // The one place that clears passed_, and nothing sets it again, so a later check that succeeds
  // cannot hide an earlier refusal.
  void Refuse(const QString& text, THataTip kind = htAciklama) {
    fat_.FHata->Ekle(kind, text);
    passed_ = false;
  }

  bool SalesInvoice() const { return kind_ == afSFat; }
  bool Invoice() const { return kind_ == afSFat || kind_ == afAFat; }

  // Refuses nothing but changes the header: with 50 in Fat_AltM[0], OzelNakTutar becomes 50 and
  // Fat_AltM[0] becomes 0. The move stays even when a later check refuses the document.
  void SpecialTransport() {
    if (!TGnlFat::OzelNakliyeVarmi(prm_, kind_)) return;
    ust_.OzelNakTutar = ust_.Fat_AltM[0];
    ust_.Fat_AltM[0] = 0;
  }

  void GroupConditions() {
    if (!group_conditions_) return;
    // Two separate questions must both be met. The GRPKOSMALFBAG switch can waive the first and a
    // discount already reflected the second; neither waives the other.
    const bool approved = FatKalemIliskisiYokMu(fat_, true) || prm_.GRPKOSMALFBAG != kYes;
    const bool any = FatKalemIliskisiYokMu(fat_, false) || group_discount_reflected_;
    if (!approved || !any) Refuse(Text(3042) + "\r\n" + Text(3043));
  }

  void OfficialNumber() {
    const bool electronic = ust_.EBelgeKont == 1 && KindIn(kind_, {afSIrs, afDepo, afLokalDepo, afAmbarC});
    const bool required = Invoice() || EFatIhracatIrsaliyesiMi(fat_) || electronic;
    // A number made of blanks counts as missing.
    if (required && QString(ust_.Gib_Fatirs_No).trimmed().isEmpty()) Refuse(Text(kOfficialNumberNeeded));
  }

  void WaybillDates() {
    if (!SalesInvoice() || ust_.Tipi == ftIhracat || ust_.Tipi == ftYurtDisi ||
        GetPrgParamBool("FATURA", "IRS2FATTARIHKONTROLYAPILMASIN"))
      return;
    // One message covers the document, however many lines are late. For an invoice of 10 May a
    // waybill of 11 May is refused and one of the same date passes; lines without a waybill number
    // or a set date are passed over.
    for (const auto& line : fat_.Kalemler().KlmList())
      if (!QString(line->Irsaliyeno).isEmpty() && DateSet(line->Irsaliyetar) &&
          line->Irsaliyetar > ust_.Tarih) {
        Refuse(Text(3819));
        return;
      }
  }

  // Sales invoices whose series the e-invoice rules govern.
  bool SeriesChecked() const {
    return SalesInvoice() && !EBelgeNumaraKontrolKapali() && fat_.EFaturaVar &&
           !GetPrgParamBool("EFATURA", "FATNOSERIDEGISKEN");
  }

  bool ExportFromWaybills(bool with_type_eight) const {
    // An exempt type makes this answer false, so the series is then checked. An ftIhrKurFarki
    // export from waybills, with EFATIHRACAT on, is therefore checked by ECustomerSeries, which
    // passes true, and skipped by OtherCustomerSeries, which passes false.
    const bool exempt_type =
        ust_.Exporttype == ftIhrKayit || (with_type_eight && ust_.Exporttype == ftIhrKurFarki);
    return fat_.Flagler.Has(fgIrsdenFata) && ust_.Tipi == ftIhracat && !exempt_type && prm_.EFATIHRACAT;
  }

  void ECustomerSeries() {
    if (!SeriesChecked() || !fat_.EFaturaCarisi() || ExportFromWaybills(true)) return;
    const QString unit = EFatBirimKodGetir(prm_);
    const QString number = ust_.FatIrs_No;
    const QString official = ust_.Gib_Fatirs_No;
    // The document number and the official number are judged separately, so each can bring its own
    // message.
    if (!EFaturaSeriKontrol(prm_, number, nullptr, false, false, false, false))
      Refuse(GetModulMessageText(kNumberSeries, kTradeModule, unit));
    if (!EFaturaSeriKontrol(prm_, official, nullptr, false, false, false, false))
      Refuse(GetModulMessageText(kOfficialNumberSeries, kTradeModule, unit));
    // Here the sense turns round: a number that does match the export waybill series is refused.
    if (prm_.EFATIHRACAT && !IhracatNumaraKontrolVarmi()) {
      const QString used = Text(kSeriesOfExportWaybills);
      if (EFaturaSeriKontrol(prm_, number, nullptr, false, false, true, false))
        Refuse("\t" + Text(kDocumentNumber) + number.left(14) + used);
      if (EFaturaSeriKontrol(prm_, official, nullptr, false, false, true, false))
        Refuse("\t" + Text(kDocumentNumber) + official.left(15) + used);
    }
  }

  void OtherCustomerSeries() {
    if (!SeriesChecked() || fat_.EFaturaCarisi() || ExportFromWaybills(false)) return;
    // The opposite of ECustomerSeries: for other customers, matching the e-invoice series is the
    // fault.
    if (EFaturaSeriKontrol(prm_, ust_.FatIrs_No, nullptr, false, false, false, false))
      Refuse(Text(kSeriesOfEInvoiceAccounts));
  }

  // Applies only while EBelgeKont is 0 and EWaybillSeries only when it is 1, so a document meets
  // at most one of the two.
  void ExportWaybillSeries() {
    if (!fat_.EFaturaVar || !EFatIhracatIrsaliyesiMi(fat_) || fat_.Flagler.Has(fgSProforma2Sirs) ||
        fat_.Flagler.Has(fgCekiList2Sirs) || ust_.EBelgeKont != 0)
      return;
    if (!EFaturaSeriKontrol(prm_, ust_.FatIrs_No, nullptr, false, false, true, false))
      Refuse(Text(kNotForExportWaybills));
  }

  void EWaybillSeries() {
    if (!prm_.EIRSALIYE || !KindIn(kind_, {afSIrs, afDepo, afLokalDepo, afAmbarC}) || ust_.EBelgeKont != 1)
      return;
    if (!EIrsaliyeSeriKontrol(ust_.FatIrs_No, nullptr)) Refuse(Text(kNotForEWaybills));
  }

  // False when bulk invoicing stops the whole check at a zero price.
  bool Lines() {
    // Zero prices matter only for the two invoice kinds; a waybill with price 0 passes here. Any
    // failure ends the loop, so at most one line is reported.
    const bool zero_refused =
        (kind_ == afSFat && prm_.SF_FIAT0 == kNo) || (kind_ == afAFat && prm_.aF_FIAT0 == kNo);
    const bool returns = (kind_ == afAFat || kind_ == afAIrs) &&
                         (ust_.Tipi == ftIade || ust_.Tipi == ftZIade) &&
                         !GetPrgParamBool("FATURA", "MALIYETSIFIRGECILSIN");
    const bool assortments =
        GV().EsnekYapVarMi && GetPrgParamBool("FATURA", "ASORTIGRID2") && !fat_.Flagler.Has(fgKavOpen);
    for (const auto& line : fat_.Kalemler().KlmList()) {
      if (zero_refused && line->STra_BF == 0) {
        // Bulk invoicing gets a message naming the waybill and stops the whole run. This path does
        // not go through Refuse, so stopped_ and the false answer carry the result.
        if (fat_.Flagler.Has(fgTopluFat) && !fat_.Flagler.Has(fgSipIrsFat)) {
          fat_.FHata->Ekle(htAciklama, GetModulMessageText(3353, kTradeModule, QString(line->Irsaliyeno)));
          stopped_ = true;
          return false;
        }
        Refuse(Text(1855));
        return true;
      }
      if (returns && line->STra_IAF == 0) {
        Refuse(Text(1710));
        return true;
      }
      if (GV().Local_Depo) {
        if (line->DEPO_KODU == 0) {
          Refuse(Text(3648), htHata);
          return true;
        }
        // The warehouse is looked up only for lines with an assortment code; it must be active in
        // the current branch.
        if (assortments && !QString(line->AsortiKod).isEmpty()) {
          TXQuery warehouse;
          if (!DepoKoduGecerlimi(warehouse, line->DEPO_KODU, GV().Kavrel_Sube(), {.only_active = true})) {
            Refuse(GetModulMessageText(kUnknownAssortmentWarehouse, kTradeModule,
                                       QString::number(line->DEPO_KODU)),
                   htHata);
            return true;
          }
        }
      }
    }
    return true;
  }

  void Serials() {
    int index = -1;
    // The index is set only when the check fails, and it is read only then, so the starting -1
    // never reaches at().
    if (serials_ && !HesapOncesiSeriKontrol(fat_, index))
      Refuse(Text(2107) + ":" + QString(fat_.Kalemler().KlmList().at(index)->STra_KOD));
  }

  void QualityControl() {
    if (kind_ != afAFat || !(fat_.Flagler.Has(fgIrsdenFata) || fat_.Flagler.Has(fgTopluFat)) ||
        fat_.Flagler.Has(fgSipIrsFat))
      return;
    // Bulk invoicing counts as not keeping the waybills, whatever IrsSaklansin says.
    const bool kept = prm_.IrsSaklansin == kYes && !fat_.Flagler.Has(fgTopluFat);
    // Unlike the price and warehouse checks, this goes through all lines and lists each one that
    // fails.
    for (const auto& line : fat_.Kalemler().KlmList())
      if (!KaliteKontrolOnayKontrol(*line, ust_.Tipi, kept))
        Refuse(QString(line->STra_KOD) + " " + Text(5289), htHata);
  }

  void OrderLinks() {
    if (!KindIn(kind_, {afSFat, afAFat, afSIrs, afAIrs}) || prm_.FAT_SIPARIS_TAKIBI != kYes ||
        prm_.irsfatengelle != kYes || KindTypeIn({ftMuhtelIf, ftIade, ftZIade}) ||
        (ust_.Tipi == ftKapali && GetPrgParamBool("FATURA", "SIPBAGKAPFAT")))
      return;
    const bool services = GetPrgParamBool("FATURA", "SIPBAGHIZFAT");
    for (const auto& line : fat_.Kalemler().KlmList()) {
      if (!QString(line->STra_SIPNUM).isEmpty()) continue;
      // Without the SIPBAGHIZFAT switch, service codes and lines of Tur F need no order. With it
      // service codes do, but lines of Tur F only from version 5.0.12 on.
      const bool goods = !HizmetKoduMu(line->STra_KOD) || services;
      const bool kind = line->Tur != u'F' || (services && IsVersionAtLeast(5, 0, 12));
      // Only a line whose two quantities do not add up to 0 needs an order; each such line gets
      // its own message.
      if (goods && kind && line->Stra_Exportmik + line->STra_GCMIK != 0) Refuse(Text(2067), htHata);
    }
  }

  // Looks at the header's Tipi, not at the document kind in kind_.
  bool KindTypeIn(std::initializer_list<TFatTip> types) const {
    for (const TFatTip type : types)
      if (ust_.Tipi == type) return true;
    return false;
  }

  void ProduceTags() {
    if (!prm_.HALFATURASI) return;
    // An invoice needs tags for any HalFaturasi value but ftHalBos, a sales waybill only for
    // ftEirsaliye. The first line without a tag ends the check.
    const bool tagged =
        (Invoice() && ust_.HalFaturasi != ftHalBos) || (kind_ == afSIrs && ust_.HalFaturasi == ftEirsaliye);
    if (!tagged) return;
    for (const auto& line : fat_.Kalemler().KlmList())
      if (QString(line->KalemDetay.KunyeNo).trimmed().isEmpty()) {
        Refuse(Text(5081), htHata);
        return;
      }
  }

  TGnlFat& fat_;
  TUstBilgiler& ust_;
  const PARAM& prm_;
  TAltFat kind_;
  bool serials_, group_conditions_, group_discount_reflected_;
  bool passed_ = true;
  // Kept apart from passed_ so that the caller can tell the bulk stop from ordinary refusals and
  // leave the list unshown.
  bool stopped_ = false;
};

// Remembers the answer per warehouse for the caller's cache: twenty lines on one warehouse cost
// one query. No branch is given, so a row of any branch can answer.
bool CellManaged(TGnlFat& fat, QHash<int, bool>& cache, int warehouse) {
  const auto found = cache.constFind(warehouse);
  if (found != cache.constEnd()) return *found;
  const bool managed = DinamikDepoMu(fat, warehouse, -1);
  cache.insert(warehouse, managed);
  return managed;
}

}  // namespace

bool HesapOncesiSeriKontrol(TGnlFat& fat, int& KalemInd) {
  const ProfileScope timing("TGnlFat.HesapOncesiSeriKontrol");
  // The check does not apply, and passes, when serial tracking is off, the kind or type is not
  // covered, the engine has no serial list, or the invoice comes from waybills that are kept.
  if (!GV().Seri_Takibi || !KKSeriParametreKontrol(fat.Ust.FtIrSip, fat.Ust.Tipi) || !fat.SeriListe() ||
      fat.Flagler.Has(fgSeriBakma) || (fat.Flagler.Has(fgIrsdenFata) && fat.Prm.IrsSaklansin == kYes))
    return true;
  const auto& lines = fat.Kalemler().KlmList();
  for (int index = 0; index < std::ssize(lines); ++index) {
    const TGnlKalem& line = *lines[index];
    // The three quantities are added: 0 + 5 + 0 is examined, while a sum of 0 or less needs no
    // serials.
    if (line.SeriTakibi != kYes || line.STra_MALFISK + line.STra_GCMIK + line.Stra_Exportmik <= 0) continue;
    if (!DepoSeriTakibiVarmi(line.DEPO_KODU, fat.Prm.SeriDDepoda != kNo)) continue;
    TXQuery serials(TXQuery::SQLWithNoLock("Select Seri_No From Seritra Where Stra_Inc = " +
                                           QString::number(line.IncKeyNo)));
    // One serial row is enough; the number of rows is not compared with the quantity. KalemInd
    // changes only on failure.
    if (serials.Eof()) {
      KalemInd = index;
      return false;
    }
  }
  return true;
}

bool HesapOncesiGiibBakiyeKontrol(TGnlFat& fat, int KalemInd, const QStringList* fDiibList,
                                  const QStringList& fOldDiibList, QString& HataliDiib, double fOldMiktar) {
  const TGnlKalem& line = *fat.Kalemler().KlmList().at(KalemInd);
  TXQuery permit;
  // Leaves the found permit open in `permit`, whose fields are read right after. A permit counts
  // only if it has the line's GTIP number and its period includes the document's date, both end
  // days included.
  const auto look_up = [&](const QString& number) {
    permit.RecSQL("SELECT * FROM IHRDIIBMAS " + NoLockHint() + " WHERE DIIB_NO =" + Quoted(number) +
                  "\n AND GTIP_NO = " + Quoted(QString(line.KalemDetay.STHAR_GTIP)) + "\n AND BAS_TAR <= " +
                  DateToSQLLiteral(fat.Ust.Tarih) + "\n AND BIT_TAR >= " + DateToSQLLiteral(fat.Ust.Tarih));
    return !permit.Eof();
  };
  if (fDiibList && !fDiibList->isEmpty()) {
    for (const QString& number : *fDiibList) {
      // Numbers the line had before, and those without a matching permit, are passed over.
      if (number.isEmpty() || fOldDiibList.contains(number) || !look_up(number)) continue;
      // With ADET 100 and F_YEDEK1 70, a quantity of 30 passes and 31 fails. The full quantity is
      // set against each new permit, and fOldMiktar is left out because these permits are new to
      // the line.
      if (permit["F_YEDEK1"].AsFloat() + line.STra_GCMIK > permit["ADET"].AsFloat()) {
        HataliDiib = number;
        return false;
      }
    }
    return true;
  }
  if (!look_up(QString(line.KalemDetay.DIIBNO))) return true;
  // The line's earlier quantity is taken off first: with ADET 100, F_YEDEK1 90 and a change from
  // 20 to 30, 90 + 10 just fits. HataliDiib is not set on this path.
  return permit["F_YEDEK1"].AsFloat() + (line.STra_GCMIK - fOldMiktar) <= permit["ADET"].AsFloat();
}

bool DinamikDepoMu(TGnlFat& fat, int DepoKod, int SubeKodu) {
  // Uses the engine's second query, so a result still being read there is lost. An unknown
  // warehouse counts as not managed by cells.
  TXQuery& query = *fat.FQuery2;
  QString sql = "SELECT C_YEDEK1 FROM STOKDP\nWHERE DEPO_KODU = " + QString::number(DepoKod);
  if (SubeKodu != -1) sql += "\nAND SUBE_KODU = " + QString::number(SubeKodu);
  query.RecSQL(TXQuery::SQLWithNoLock(sql));
  return !query.Eof() && query.Field(0).AsString().startsWith(kYes);
}

bool CheckDinamikDepoUstTip(const TGnlFat& fat) {
  return KindIn(fat.Ust.FtIrSip, {afSFat, afAFat, afSIrs, afAIrs, afLokalDepo, afAmbarG, afAmbarC});
}

bool HesapOncesiDinamikDepoKontrol(TGnlFat& fat, int& KalemInd) {
  const ProfileScope timing("TGnlFat.HesapOncesiDinamikDepoKontrol");
  if (!CheckDinamikDepoUstTip(fat)) return true;
  const TAltFat kind = fat.Ust.FtIrSip;
  const auto& lines = fat.Kalemler().KlmList();
  // On entry KalemInd may name a line; if that line of an invoice has a waybill number, the whole
  // document passes. An index out of range, such as -1, skips this test.
  if ((kind == afSFat || kind == afAFat) && KalemInd >= 0 && KalemInd < std::ssize(lines) &&
      !QString(lines[KalemInd]->Irsaliyeno).isEmpty())
    return true;
  QHash<int, bool> cache;
  const QChar direction = AltFatInfo(kind).direction;
  for (int index = 0; index < std::ssize(lines); ++index) {
    const TGnlKalem& line = *lines[index];
    if (!DinamikDepoOtomatikIslem(line.DEPO_KODU, line.Gir_Depo_Kodu)) continue;
    int key = line.IncKeyNo;
    if (kind == afLokalDepo) {
      const bool issuing = CellManaged(fat, cache, line.DEPO_KODU);
      // A transfer has two rows. The issuing row's key is used when the issuing warehouse is
      // managed by cells, even if both are; IncKeyNo2 serves only when the receiving one alone is.
      const bool receiving = CellManaged(fat, cache, line.Gir_Depo_Kodu);
      if (!issuing && !receiving) continue;
      if (receiving && !issuing) key = line.IncKeyNo2;
    } else {
      if (!CellManaged(fat, cache, line.DEPO_KODU)) continue;
      const bool examined = direction == u'G' ? KindIn(kind, {afAFat, afAIrs, afAmbarG})
                                              : KindIn(kind, {afSFat, afSIrs, afAmbarC});
      if (!examined) continue;
    }
    // Runs on a different query from DinamikDepoMu, and one movement row is enough for the line to
    // pass.
    fat.Query().RecSQL(
        TXQuery::SQLWithNoLock("SELECT INCKEY FROM DEPHAR WHERE STHARINC = " + QString::number(key)));
    if (fat.Query().Eof()) {
      KalemInd = index;
      return false;
    }
  }
  return true;
}

bool HesapOncesiKontroller(TGnlFat& fat, bool RiskBelgeTopDahilEt, bool ShowHataForm, bool SeriKontrol,
                           bool GrupKosulVar, bool GrpIskYansitildi, bool RiskKontroluYapma) {
  if (IsOfferKind(fat.Ust.FtIrSip)) return true;
  const ProfileScope timing("TGnlFat.HesapOncesiKontroller");
  bool passed =
      MusteriRiskKontrol(fat, RiskBelgeTopDahilEt, false, fat.Ust.Cari.Kod, ftBos, RiskKontroluYapma);
  // Approval is asked for only after the risk check has refused, and can overrule it. If it does
  // not, none of the other checks run.
  if (!passed && fat.RiskOnay()) passed = true;
  if (passed) {
    PrePostingChecks checks(fat, SeriKontrol, GrupKosulVar, GrpIskYansitildi);
    passed = checks.Run();
    // Returns before the list is shown, even with ShowHataForm; the message stays in the engine's
    // list for the caller.
    if (checks.Stopped()) return false;
  }
  if (!passed && ShowHataForm) fat.FHata->Kontrol();
  return passed;
}
