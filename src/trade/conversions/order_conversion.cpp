/*
 * Turns a loaded order into a waybill, an invoice or a warehouse transfer, working on the lines of
 * the caller's document in place. OrderConversion holds what the two conversions share, and each
 * of them runs two passes: the first cuts or flags lines, the second renumbers the survivors and
 * takes off what was delivered. Flagged lines are removed between the passes, so the numbering has
 * no gaps. OrderToDocument also renews prices and due dates and writes through
 * FaturaUstBilgiKopyala, while OrderToTransfer checks and posts through HesaplaraIsle. After a
 * false answer the document may already be changed and no longer stands for the order.
 */
#include "trade/conversions/order_conversion.h"

#include <cmath>
#include <optional>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "production/utilities/stock_balance.h"
#include "stock/balance/stock_balance.h"
#include "stock/pricing/price_lookup.h"
#include "trade/conversions/conversion_conditions.h"
#include "trade/conversions/pre_posting_checks.h"
#include "trade/documents/document_copy.h"
#include "trade/engine/document.h"
#include "trade/library/document_links.h"
#include "trade/library/document_switches.h"
#include "trade/library/export_files.h"
#include "trade/library/operation_rights.h"
#include "trade/library/payment_plans.h"
#include "trade/library/warehouse_checks.h"
#include "trade/lines/document_line_lookup.h"
#include "trade/lines/document_lines.h"
#include "trade/lines/line_rows.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kLockedAccount = 1369;  // of module 255
constexpr int kShortage = 1728;
constexpr int kNothingOpen = 1479;
constexpr int kNothingOpenHint = 1480;
constexpr QChar kYes = u'E';
constexpr QChar kNo = u'H';

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
bool Switch(const char* key) { return GetPrgParamBool("FATURA", key); }

TBelgeBaglantiTaraf Side(QChar letter, const QString& number, const QString& customer, TDateTime date) {
  return {.BelgeNo = number, .CariKodu = customer, .BelgeTipi = QString(letter), .Tarih = date};
}

// What the two order conversions share: the header they make, and how an order line is cut to what is
// open and to the stock on hand.
class OrderConversion {
 public:
  // The order's header is copied here, before anything is changed, so order_ keeps the old number,
  // date and kind after fat_.Ust has become the new document's.
  OrderConversion(TGnlFat& fat, TAltFat kind, const QString& number, TDateTime date)
      : fat_(fat), prm_(fat.Prm), kind_(kind), number_(number), date_(date), order_(fat.Ust) {}

 protected:
  void FillHeader(TUstBilgiler& header, const QString& voucher_number) const {
    header.FatIrs_No = number_;
    header.Siparis_Numarasi = order_.FatIrs_No;
    header.FtIrSip = kind_;
    header.Tarih = header.DovBazTar = header.Entegre_Trh = header.Siparis_Test = date_;
    header.Update_Kodu = u'Y';
    header.Tipi = order_.Tipi == ftYurtDisi ? ftIhracat : ftAcik;
    if (prm_.AMBNO_TAKIBI == kYes && (kind_ == afSIrs || kind_ == afAIrs)) header.AmbFisNo = voucher_number;
  }

  // Whether the balance of the line's warehouse is watched (DepoEksiBakiyeIzinli answers that, whatever its
  // name says).
  bool WarehouseChecked(const TGnlKalem& line) const {
    return DepoEksiBakiyeIzinli(line.DEPO_KODU, line.Stra_SubeKodu);
  }

  double Balance(const TGnlKalem& line, bool separation) const {
    return StokBakiyeVer({.StokKod = line.STra_KOD,
                          .SubeKod = line.Stra_SubeKodu,
                          .DepoKod = line.DEPO_KODU,
                          .YapKod = line.Yapkod,
                          .StokAyirma = separation,
                          .TarihselBakiye = prm_.TarihselBakiye == kYes,
                          .Tarih = date_});
  }

  // Undelivered paid and free goods together: 10 ordered with 4 delivered, and 2 free with none
  // delivered, leave 8.
  static double Open(const TGnlKalem& line) {
    return (line.STra_GCMIK - line.TesMik) + (line.STra_MALFISK - line.TesMFMik);
  }

  // What the earlier lines of the same stock and warehouse take of the balance; an earlier line on the
  // separated stock starts the sum again.
  double Earlier(int index) const {
    // A line that was cut has its delivered amounts at 0, so Open counts what it was cut to. With
    // open amounts of 5, then 3 on separated stock, then 4, a fourth line finds 4.
    const auto& lines = fat_.Kalemler().KlmList();
    const TGnlKalem& line = *lines[index];
    double sum = 0;
    for (int at = 0; at < index; ++at) {
      const TGnlKalem& other = *lines[at];
      if (QString(other.STra_KOD) != QString(line.STra_KOD) || other.DEPO_KODU != line.DEPO_KODU) continue;
      if (GV().EsnekYapVarMi && QString(other.Yapkod) != QString(line.Yapkod)) continue;
      if (other.STra_SIP_TURU == u'S')
        sum = 0;
      else
        sum += Open(other);
    }
    return sum;
  }

  // Cuts the line to what the balance leaves after the earlier lines: the paid quantity first, then the
  // free goods.
  void CutToBalance(int index, double balance) {
    TGnlKalem& line = *fat_.Kalemler().KlmList()[index];
    const double earlier = Earlier(index);
    const double open = Open(line);
    // A line that fits keeps its delivered amounts, which the second pass takes off.
    if (open <= balance - earlier) return;
    if (prm_.EKSI_BAKIYE_GOSTERIM == kYes)
      fat_.FHata->Ekle(
          htAciklama,
          Text(kShortage) + QString(line.STra_KOD) + "\r\n" +
              SayiFormatiOlustur(fat_.KDSVal[kdstMiktar], false, true, open - (balance - earlier)) +
              " Eksi bakiye",
          true);
    // With a balance of 20 and 12 taken earlier, 8 remain. A line of 10 paid and 2 free, with
    // nothing delivered, becomes 8 paid and no free; one of 6 and 6 becomes 6 paid and 2 free.
    const double available = balance - earlier;
    if (available <= 0) {
      line.STra_GCMIK = 0;
      line.STra_MALFISK = 0;
    } else {
      line.STra_MALFISK = available <= line.STra_GCMIK ? 0 : available - line.STra_GCMIK;
      line.STra_GCMIK = available - line.STra_MALFISK;
    }
    // The cut quantities are what is open already: nothing delivered before, paid or free, comes off them.
    line.TesMik = 0;
    line.TesMFMik = 0;
    DropParcel(line);
  }

  // A line of a mixed parcel goes with the whole parcel.
  void DropParcel(TGnlKalem& line) {
    if (!fat_.KarmaKoli() || line.Koli_Inc <= 0 || line.KalemFlag.Has(kfSil)) return;
    // Koli_Inc holds the key of the parcel's head line: for 40, the lines with Koli_Inc 40 and the
    // one whose IncKeyNo is 40 are flagged. Flagging leaves the list's length alone, so the index
    // of the running pass stays right.
    for (const auto& other : fat_.Kalemler().KlmList())
      if (other->Koli_Inc == line.Koli_Inc || other->IncKeyNo == line.Koli_Inc) other->KalemFlag += kfSil;
  }

  void Drop(TGnlKalem& line) {
    // The parcel comes first: DropParcel turns back at a line that is already flagged, and the
    // rest of the parcel would stay.
    DropParcel(line);
    line.KalemFlag += kfSil;
  }

  // False, with the reason listed, when no line is left.
  bool RemoveDropped() {
    fat_.Kalemler().KalemleriSil(kfSil);
    if (fat_.Kalemler().KalemAdedi() > 0) return true;
    fat_.FHata->Ekle(htAciklama, Text(kNothingOpen) + "\r\n" + Text(kNothingOpenHint));
    return false;
  }

  // The line's number, date and kind become the new document's; it remembers its order.
  void Relink(TGnlKalem& line, int sequence) const {
    const TAltFatInfo& info = AltFatInfo(kind_);
    line.Sira = sequence;
    // The order's number must be saved before the next statement overwrites it. AddTransport reads
    // it from here and so has to run after Relink.
    line.STra_SIPNUM = line.STra_FATIRSNO;
    line.STra_FATIRSNO = number_;
    line.STra_TAR = date_;
    line.STra_FTIRSIP = info.letter;
    line.STra_BGTIP = info.kind_class;
    line.STra_HTUR = info.movement;
  }

  void RefreshVat(TGnlKalem& line, bool export_document) {
    if (line.STra_KDV == 0 || export_document || prm_.GECICI_KDV_SIFIRLAMA == kYes || prm_.KDVDEGIS == kYes)
      return;
    TGnlKalem card;
    if (KalemBulVeGetir(fat_, line.STra_KOD, 1, false, card)) line.STra_KDV = card.STra_KDV;
  }

  TGnlFat& fat_;
  const PARAM& prm_;
  TAltFat kind_;
  QString number_;
  TDateTime date_;
  const TUstBilgiler order_;
};

// Makes an invoice or a waybill. The new header is built apart from fat_.Ust, which stays the
// order's until the document is written, since ListPrice still reads the customer from it.
class OrderToDocument : public OrderConversion {
 public:
  using OrderConversion::OrderConversion;

  bool Run(TFaturaDocNumber* controller, const QString& voucher_number, TXQuery& query,
           bool own_transaction) {
    const ProfileScope timing("TGnlFat.Sip_IrsFat");
    // Totals are made before the header is copied, so that the copy carries them.
    ToplamOlustur(fat_, true, false);
    TUstBilgiler header = fat_.Ust;
    for (const TAltFat kind : {kind_, order_.FtIrSip})
      if (BelgeCariKilitKontrol(order_.Cari.Kod, 0, 0, kind)) {
        fat_.FHata->Ekle(htAciklama, QString(order_.Cari.Kod) + " " + GetMessageText(-kLockedAccount),
                         !fat_.Flagler.Has(fgKavOpen));
        return false;
      }
    FillHeader(header, voucher_number);
    header.FiiliTarih = date_;
    if (prm_.ISKONTO5_HESAPLANSI == kYes) header.Gen_Isk[2].O = header.Bolge_Farki_Isk;
    // AddTransport builds Fat_AltM[0] again line by line, so the order's own amount must not stay
    // in it.
    if (Switch("NAKLIYEDESTEGI") && order_.FtIrSip == afSSip) header.Fat_AltM[0] = header.Fat_AltM[1] = 0;
    if (header.Tipi == ftIhracat) IhracatDosyasiAktar(fat_, header);

    if (!FirstPass(query)) return false;
    if (!RemoveDropped()) return false;

    int shift = 0;
    std::optional<ConversionConditions> conditions;
    const bool conditional = prm_.Kosul_Uygula == kYes;
    // SiparisVadeDegis decides whether the due days follow the new date: H shifts them, K shifts
    // them unless conditions apply and set KosulSiparisVadeDegis, and other values leave them.
    if (prm_.SiparisVadeDegis == kNo) shift = ShiftDue(header);
    if (conditional) {
      conditions.emplace(fat_, fat_);
      if (prm_.SiparisVadeDegis == u'K' && !conditions->General().KosulSiparisVadeDegis)
        shift = ShiftDue(header);
      if (conditions->Master().SipFiyatGuncellensin) {
        header.FiyatTarihi = Switch("SIPKOSULTARIHTASI") ? order_.FiyatTarihi : date_;
        conditions->TakeGeneralDiscounts(header, prm_);
      }
      header.OdemeGunu = conditions->FixedDueDays(date_, header.OdemeGunu);
    } else if (prm_.SiparisVadeDegis == u'K') {
      shift = ShiftDue(header);
    }
    const bool averaged = Switch("SIP2IRS_ORTALAMA_GEN_ISK");
    // AddDiscountShares adds to these amounts, so they must start from 0; rates taken from the
    // conditions above go as well.
    if (averaged)
      for (TGenIsk& discount : header.Gen_Isk) discount.O = discount.T = 0;

    SecondPass(header, shift, conditions ? &*conditions : nullptr, averaged);
    if (averaged) AverageDiscounts(header);

    if (!FaturaUstBilgiKopyala(fat_.FHata, controller, fat_, header, &fat_.Ek, own_transaction, kAllParts,
                               kCopy))
      return false;
    // Comes after the copy, so that a failed one leaves no link behind.
    BelgeBaglantisiEkle(Side(KindLetter(order_.FtIrSip), order_.FatIrs_No, order_.Cari.Kod, order_.Tarih),
                        Side(KindLetter(kind_), number_, header.Cari.Kod, date_));
    fat_.Ust = header;
    return true;
  }

 private:
  // Measures the lines against stock, reservation and what is open, in list order, since a later
  // line counts what the earlier ones take. False is answered for an exceeded reservation alone;
  // an empty list passes and is reported by RemoveDropped.
  bool FirstPass(TXQuery& query) {
    auto& lines = fat_.Kalemler().KlmList();
    const QString first_order = lines.empty() ? QString() : QString(lines.front()->STra_FATIRSNO);
    const bool checked_kind = kind_ == afSFat || kind_ == afSIrs;
    for (int index = 0; index < std::ssize(lines); ++index) {
      TGnlKalem& line = *lines[index];
      line.KalemFlag += kfSipIrsFat;
      // Read while the lines still carry their order numbers; SecondPass chooses the due date rule
      // by it.
      if (QString(line.STra_FATIRSNO) != first_order) several_orders_ = true;
      if (prm_.SIPTE_STOK_KONT == kYes && checked_kind && WarehouseChecked(line)) {
        const double balance = Balance(line, line.STra_SIP_TURU == u'S' && prm_.STOK_AYIR == kYes);
        if (balance < 0 && balance < line.STra_GCMIK) line.STra_GCMIK += balance;
        if (prm_.MRP_REZERVASYON_SISTEMI && prm_.REZERVASYON_BAKIYE_TAKIP &&
            ReservationFollowed(line, query) && ReservationExceeded(index)) {
          fat_.FHata->Ekle(htAciklama,
                           GetMessageText(-98957) + QString(line.STra_KOD) + "\r\n" + GetMessageText(-98958),
                           true);
          return false;
        }
        CutToBalance(index, balance);
      }
      const bool parcel_stock = line.KoliStok;
      // The remainder is counted in the columns that hold the line's quantity, STra_GCMIK2 and
      // KKMalF for parcel stock. A line cut to 8 has TesMik 0 by now and stays 8; with an old
      // TesMik of 4 it would count as 4.
      const double quantity = (parcel_stock ? line.STra_GCMIK2 : line.STra_GCMIK) - line.TesMik;
      const double free_goods = (parcel_stock ? line.KKMalF : line.STra_MALFISK) - line.TesMFMik;
      if (quantity <= 0 && free_goods <= 0) Drop(line);
      if (line.Kilit == kYes ||
          (GV().EsnekYapVarMi && !QString(line.Yapkod).isEmpty() && line.YapKodKilit == kYes))
        line.KalemFlag += kfSil;
      // Must follow the test above: a line whose quantity has moved to Stra_Exportmik has
      // STra_GCMIK 0 and would be dropped there as delivered.
      if (Session().Kavrel_Modul == 48 && kind_ == afAIrs && ImportKeepsQuantity()) {
        line.Stra_Exportmik = line.STra_GCMIK;
        line.STra_GCMIK = 0;
      }
    }
    return true;
  }

  // Whether this line and the earlier ones of its stock, variant and warehouse want more than its order line
  // has reserved.
  bool ReservationExceeded(int index) const {
    const auto& lines = fat_.Kalemler().KlmList();
    const TGnlKalem& line = *lines[index];
    const auto open = [](const TGnlKalem& of) {
      return of.STra_GCMIK + of.STra_MALFISK - of.TesMik - of.TesMFMik;
    };
    // Unlike in Earlier, a line on separated stock does not restart this sum. Open amounts of 6
    // here and 5 before want 11 and exceed a reservation of 10; wanting exactly 10 passes.
    double wanted = open(line);
    for (int at = 0; at < index; ++at) {
      const TGnlKalem& other = *lines[at];
      if (QString(other.STra_KOD) == QString(line.STra_KOD) &&
          QString(other.Yapkod) == QString(line.Yapkod) && other.DEPO_KODU == line.DEPO_KODU)
        wanted += open(other);
    }
    // The lines are not yet relinked, so an order line can have its number in STra_FATIRSNO and
    // STra_SIPNUM empty.
    const QString order =
        QString(line.STra_SIPNUM).isEmpty() ? QString(line.STra_FATIRSNO) : QString(line.STra_SIPNUM);
    return wanted >
           MusSipRezerveMamulBakiye(line.STra_KOD, line.Yapkod, order, line.STra_SIPKONT, line.DEPO_KODU);
  }

  // The import parameters' C_YEDEK1, empty taken as "H".
  static bool ImportKeepsQuantity() {
    const QString value = GetCachedQuery(PRM_DISTICARET_ITH).Text("C_YEDEK1");
    return value.isEmpty() || value == "H";
  }

  static bool ReservationFollowed(const TGnlKalem& line, TXQuery& query) {
    query.RecSQL("SELECT REZERV_BAK_TAKIP FROM CARISTOK WHERE STOK_KODU = " + SQLQuotedStr(line.STra_KOD) +
                 "  AND " + SQLIsNull("YAPKOD", ftString) + " = " +
                 SQLValueLiteral(QString(line.Yapkod), ftString, true) + " AND " +
                 SQLIsNull("CARI_KOD", ftString) + " = " + SQLValueLiteral({}, ftString, true));
    return !query.Eof() && query.Field(0).AsString() == "E";
  }

  // The header's due date moves with the document's date; answers the days it moved by.
  int ShiftDue(TUstBilgiler& header) const {
    // An order loaded for itself carries its date as the document's date.
    const TDateTime ordered = order_.Siparis_Tar > 2 ? order_.Siparis_Tar : order_.Tarih;
    header.OdemeTarihi = header.Tarih;
    // An order of day 100 turned into a document of day 107 shifts by 7, and 30 due days become
    // 23; counted from either date they end on day 130. Rounding lets a difference of 6.9 count as
    // 7. A document dated before its order gives a negative shift and more days.
    const int shift = static_cast<int>(std::round(header.OdemeTarihi - ordered));
    header.OdemeTarihi = ordered + shift;
    header.OdemeGunu -= shift;
    return shift;
  }

  // Later steps overwrite the price that earlier ones set: conditions, then the exchange rate,
  // then the price list, which is left out where the conditions have a master. Their order decides
  // which price stands.
  void SecondPass(TUstBilgiler& header, int shift, const ConversionConditions* conditions, bool averaged) {
    const bool export_document = header.Tipi == ftIhracat;
    // The same choice by which Run called ShiftDue, and in addition the lines must come from one
    // order, since one shift cannot fit orders of different dates.
    const bool one_order_due =
        !several_orders_ && prm_.SiparisVadeDegis != kYes &&
        !(prm_.SiparisVadeDegis == u'K' && conditions && conditions->General().KosulSiparisVadeDegis);
    const bool redate = prm_.SIP_IRS_MUDAHALE_ETM == kYes || Switch("NOTVADEGUNCELLE");
    int sequence = 0;
    for (const auto& pointer : fat_.Kalemler().KlmList()) {
      TGnlKalem& line = *pointer;
      RefreshVat(line, export_document);
      if (export_document) {
        TXQuery detail;
        KalemDetayGetir(detail, line.KalemDetay, line);
      }
      // Taken before the delivered quantity comes off, because AverageDiscounts measures the
      // shares against the order's own total.
      if (averaged) AddDiscountShares(header, line);
      // Relink overwrites the line's date, from which the due days are counted when there are
      // several orders.
      const TDateTime old_date = line.STra_TAR;
      Relink(line, ++sequence);
      if (Switch("NAKLIYEDESTEGI") && order_.FtIrSip == afSSip) AddTransport(header, line);
      line.Stra_FiiliTar = date_;
      line.STra_MALFISK -= line.TesMFMik;
      line.Stra_IrsKont = line.Sira;
      // An export document where Ihrexportmik is H carries the open quantity in Stra_Exportmik and
      // none in STra_GCMIK: 10 ordered with 4 delivered gives 6 and 0.
      if (export_document && prm_.Ihrexportmik == kNo) {
        line.Stra_Exportmik = line.STra_GCMIK - line.TesMik;
        line.STra_GCMIK = 0;
        line.C_Yedek6 = u'I';
      } else if (line.KoliStok) {
        line.STra_GCMIK2 -= line.TesMik;
        line.KKMalF -= line.TesMFMik;
      } else {
        line.STra_GCMIK -= line.TesMik;
      }
      if (one_order_due && line.STra_ODEGUN > 0) {
        line.STra_ODEGUN -= shift;
        line.Vadetar += shift;
      } else if (several_orders_ && redate) {
        // Here a line counts from its own order's date: 30 days from day 100 become 23 on day 107.
        line.STra_ODEGUN -= static_cast<int>(std::trunc(date_ - old_date));
      }
      if (conditions && conditions->HasMaster()) LineConditions(*conditions, header, line, redate);
      // The new rate gives the local price from the line's foreign one, 10 at a rate of 30 making
      // 300. Parcel lines keep their price when the document has the order's own date.
      if (prm_.SipKurGuncelle == kYes && line.STra_DOVTIP != 0 &&
          (fat_.FaturaMi() || kind_ == afSIrs || kind_ == afAIrs) &&
          !(fat_.KarmaKoli() && line.Koli_Inc > 0 && date_ == order_.Tarih)) {
        line.STra_BF =
            CariyeGoreKurGetir(prm_.DOVIZ_TAKIP_HANGISI, line.STra_DOVTIP, date_, QString(), false) *
            line.STra_DOVFIAT;
        if (prm_.Tl_Yuvarlansin == kYes) line.STra_BF = RoundDecimal(fat_.KDSVal[kdstFiyat], line.STra_BF);
        line.Yed_Bf = line.STra_BF;
      }
      if (Switch("SIP2IRSFATFIYAT") && !(conditions && conditions->HasMaster())) ListPrice(line);
      line.Firmadovtut = line.Firmadovmal = 0;
    }
  }

  void LineConditions(const ConversionConditions& conditions, const TUstBilgiler& header, TGnlKalem& line,
                      bool redate) const {
    const TKosulDetay detail = conditions.Detail(line, header.OdemeGunu, CustomerListNumber(header),
                                                 header.FiyatTarihi, header.KosulTarihi);
    if (conditions.Master().SipFiyatGuncellensin) {
      line.STra_BF = detail.KalemBrutFiyat;
      // Both currencies must be set. The condition's price then counts as foreign: 12 at a rate of
      // 30 gives 360. Under DOVFIYATGUNCELLEME the line's own foreign price stays, so 10 gives
      // 300.
      if (line.STra_DOVTIP != 0 && detail.KalemDovTip != 0) {
        line.STra_DOVTIP = detail.KalemDovTip;
        if (!Switch("DOVFIYATGUNCELLEME")) line.STra_DOVFIAT = line.STra_BF;
        line.STra_BF = CariyeGoreKurGetir(prm_.DOVIZ_TAKIP_HANGISI, line.STra_DOVTIP, order_.Entegre_Trh,
                                          header.Cari.Kod, false) *
                       line.STra_DOVFIAT;
      }
      line.Yed_Bf = line.STra_BF;
      conditions.TakeLineDiscounts(line, detail, prm_);
    }
    // A fixed due date goes before the day counts below. One that lies before the document's date
    // is taken under redate alone and then gives negative days: day 100 on a document of day 107
    // gives -7.
    if (detail.SabitVadeTar > kEmptyConditionDate) {
      if (detail.SabitVadeTar >= date_ || redate) {
        line.Vadetar = detail.SabitVadeTar;
        line.STra_ODEGUN = static_cast<int>(std::trunc(detail.SabitVadeTar - date_));
      }
    } else if (prm_.SIP_IRS_MUDAHALE_ETM == kNo) {
      // The condition's days come first, then the customer's. Under NOTVADEGUNCELLE the line's
      // days stay, but the date is still counted anew from the document's date.
      if (!Switch("NOTVADEGUNCELLE"))
        line.STra_ODEGUN = detail.Vade != 0 ? detail.Vade : header.Cari.VADE_GUNU;
      line.Vadetar = line.STra_ODEGUN + date_;
    }
  }

  void AddDiscountShares(TUstBilgiler& header, const TGnlKalem& line) const {
    const double gross = line.STra_GCMIK * line.STra_BF;
    // The discounts follow one another: on 1000 with rates of 10 and 5, the first is 100 and the
    // second is 5 percent of 900, which is 45.
    const double first = gross * line.KalemGenIskOran[0] / 100;
    const double second = (gross - first) * line.KalemGenIskOran[1] / 100;
    const double third = (gross - first - second) * line.KalemGenIskOran[2] / 100;
    header.Gen_Isk[0].T += first;
    header.Gen_Isk[1].T += second;
    header.Gen_Isk[2].T += third;
  }

  void AverageDiscounts(TUstBilgiler& header) const {
    const double base = order_.BrutTutar - order_.Sat_IskT;
    const double first = header.Gen_Isk[0].T, second = header.Gen_Isk[1].T, third = header.Gen_Isk[2].T;
    // An order whose line discounts took all of it has no base: its rates stay 0.
    const auto rate = [](double amount, double of) { return of > 0 ? amount / of * 100 : 0.0; };
    // Reverses the steps of AddDiscountShares: amounts of 100 and 45 on a base of 1000 give back
    // 10 and, on the remaining 900, 5.
    header.Gen_Isk[0].O = rate(first, base);
    header.Gen_Isk[1].O = rate(second, base - first);
    header.Gen_Isk[2].O = rate(third, base - first - second);
  }

  void AddTransport(TUstBilgiler& header, const TGnlKalem& line) const {
    if (QString(line.STra_SIPNUM).isEmpty()) return;
    const TXQuery order(
        "Select Fat_AltM1,Fat_AltM2,Toplam_Mik From Sipamas Where Ftirsip = $0\nAnd Cari_Kodu = $1\n"
        "And Fatirs_No = $2\nAnd sube_kodu = #3",
        QString(KindLetter(afSSip)), QString(order_.Cari.Kod), QString(line.STra_SIPNUM), fat_.SubeKodu());
    if (order.Eof()) return;
    const double total = order["Toplam_Mik"].AsFloat();
    // A line with STra_SatIsk 100 takes no share unless Isk_Flag is itTutar. The share goes by
    // quantity times ST_BRAGIR over the order's total: of 500 on a total of 100, a quantity of 20
    // at 2 takes 200.
    const bool discounted = line.STra_SatIsk != 100 || line.Isk_Flag == itTutar;
    if (discounted && total > 0 && line.ST_NAKT != 0)
      header.Fat_AltM[0] += order["Fat_AltM1"].AsFloat() * line.ST_BRAGIR * line.STra_GCMIK / total;
  }

  void ListPrice(TGnlKalem& line) const {
    bool sales = kind_ == afSFat || kind_ == afSIrs;
    // A return swaps the sides, so a returned sale is priced as a purchase and the other way
    // round.
    if (order_.Tipi == ftIade) sales = !sales;
    int list = fat_.Ust.Cari.LISTE_FIATI;
    // The number becomes an index into Fiyatlar less 1, so one outside 1 to 4 falls back to the
    // first list.
    if (list < 1 || list > 4) list = 1;
    int currency = line.DOVTIP;
    if (line.Fiyatlar[list - 1] > 0) line.STra_BF = line.Fiyatlar[list - 1];
    if (GV().Fiat_Sistemi) {
      const std::optional<TFiyatObje> price =
          DetayliFiyatGetir({.side = sales ? PriceSide::kSale : PriceSide::kPurchase,
                             .stock = line.STra_KOD,
                             .account = fat_.Ust.Cari.Kod,
                             .date = date_,
                             .price_number = list});
      if (price && price->Fiyat > 0) {
        line.STra_BF = price->Fiyat;
        currency = price->DovTip;
      }
    }
    line.STra_DOVTIP = currency;
    if (currency != 0) {
      line.STra_DOVFIAT = line.STra_BF;
      line.STra_BF = DovizKuruGetir(currency, date_) * line.STra_DOVFIAT;
    }
    line.Yed_Bf = line.STra_BF;
  }

  bool several_orders_ = false;
};

// Makes a warehouse transfer through the full posting run instead of a header copy. Conditions,
// reservations and new prices play no part, while VAT is still refreshed from the stock card.
class OrderToTransfer : public OrderConversion {
 public:
  using OrderConversion::OrderConversion;

  bool Run(TFaturaDocNumber* controller, const QString& voucher_number, bool own_transaction) {
    TUstBilgiler header = fat_.Ust;
    FillHeader(header, voucher_number);
    header.AmbHarTur = u'B';
    if (header.Sube == -1) header.Sube = GV().Kavrel_Sube();
    if ((kind_ == afDepo && prm_.DEP_TRANS_ONAYLI == kYes) ||
        (kind_ == afLokalDepo && prm_.LokalDepoOnay == kYes))
      header.Exporttype = ftFob;
    // Replaces the whole flag set, so flags that the order was loaded with do not reach the
    // posting run.
    fat_.Flagler = {fgSakla, fgYeni, fgSipIrsFat};

    auto& lines = fat_.Kalemler().KlmList();
    for (int index = 0; index < std::ssize(lines); ++index) {
      TGnlKalem& line = *lines[index];
      if (prm_.SIPTE_STOK_KONT == kYes && WarehouseChecked(line)) {
        const double balance = Balance(line, false);
        // A line on separated stock gives up a negative balance alone and is not measured against
        // earlier lines: 10 at a balance of -3 becomes 7.
        if (line.STra_SIP_TURU != u'S' || prm_.STOK_AYIR != kYes)
          CutToBalance(index, balance);
        else if (balance < 0)
          line.STra_GCMIK += balance;
      }
      const double quantity = (line.KoliStok ? line.STra_GCMIK2 : line.STra_GCMIK) - line.TesMik;
      if (quantity <= 0 && line.STra_MALFISK - line.TesMFMik <= 0) Drop(line);
    }
    if (!RemoveDropped()) return false;

    // Taken after the removal and before the second pass, so the backup holds the surviving lines
    // with the order's number still on them.
    fat_.Kalemler().KalemBackUp();
    const bool export_document = header.Tipi == ftIhracat;
    int sequence = 0;
    for (const auto& pointer : lines) {
      TGnlKalem& line = *pointer;
      RefreshVat(line, export_document);
      Relink(line, ++sequence);
      if (export_document && prm_.Ihrexportmik == kNo) {
        line.Stra_Exportmik = line.STra_GCMIK - line.TesMik;
        line.STra_GCMIK = 0;
      } else if (line.KoliStok) {
        line.STra_GCMIK2 -= line.TesMik;
        line.KKMalF -= line.TesMFMik;
      } else {
        line.STra_GCMIK -= line.TesMik;
        line.STra_MALFISK -= line.TesMFMik;
      }
    }
    // The header goes in before the totals, which have to be those of the new document; the checks
    // and the posting then work on them.
    fat_.Ust = header;
    ToplamOlustur(fat_, true, false);
    if (!HesapOncesiKontroller(fat_, true, false, true, false, true, false)) return false;
    return HesaplaraIsle(fat_, controller, own_transaction);
  }
};

}  // namespace

bool Sip_IrsFat(TGnlFat& fat, TAltFat YeniAltFat, const QString& YeniNo, TFaturaDocNumber* DN,
                TDateTime YeniTarih, const QString& AmbarfisNo, TXQuery& Query, bool AutoTransaction) {
  return OrderToDocument(fat, YeniAltFat, YeniNo, YeniTarih).Run(DN, AmbarfisNo, Query, AutoTransaction);
}

bool Sip_DepTrans(TGnlFat& fat, TAltFat YeniAltFat, const QString& YeniNo, TFaturaDocNumber* DN,
                  TDateTime YeniTarih, const QString& AmbarfisNo, bool AutoTransaction) {
  return OrderToTransfer(fat, YeniAltFat, YeniNo, YeniTarih).Run(DN, AmbarfisNo, AutoTransaction);
}
