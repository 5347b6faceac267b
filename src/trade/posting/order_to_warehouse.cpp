/*
 * Converts the order held in the engine into a document of another kind for the quantities still
 * open, then posts it. The engine's own lines are reworked: finished ones are marked and removed
 * together, and the rest are reduced to what is open and given the new number, date and kind. The
 * header is prepared as a copy and replaces the engine's only after the account lookup has
 * succeeded. Totals and the pre-posting checks then run in that order, since posting leaves both
 * to its caller.
 */
#include "trade/posting/order_to_warehouse.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "stock/balance/stock_balance.h"
#include "trade/conversions/pre_posting_checks.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kShortage = 1728;
constexpr int kNothingOpen = 1479;
constexpr int kNothingOpenHint = 1480;
constexpr int kCodeNotFound = 3320;
constexpr int kAccountLength = 35;

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
bool Yes(QChar letter) { return letter == u'E'; }

class OrderToWarehouse {
 public:
  OrderToWarehouse(TGnlFat& fat, TAltFat kind, TDateTime date) : fat_(fat), kind_(kind), date_(date) {}

  bool Run(const QString& number, TFaturaDocNumber* controller, const QString& voucher_number,
           bool transaction) {
    TUstBilgiler header = fat_.Ust;
    fat_.Flagler = {fgSakla, fgYeni, fgSipIrsFat};
    header.Siparis_Numarasi = fat_.Ust.FatIrs_No;
    header.FtIrSip = kind_;
    header.Tarih = header.DovBazTar = header.Entegre_Trh = header.Siparis_Test = date_;
    header.FatIrs_No = number;
    header.Tipi = ftKapali;
    // HeaderState in the posting run clears this mark again, except for a transfer (afDepo) under
    // fgSakla whose DEP_TRANS_CARIYE setting is off.
    header.Update_Kodu = u'Y';
    if (Yes(fat_.Prm.AMBNO_TAKIBI) && (kind_ == afSIrs || kind_ == afAIrs)) header.AmbFisNo = voucher_number;

    TKalemListesi& lines = fat_.Kalemler().KlmList();
    for (int index = 0; index < std::ssize(lines); ++index) {
      TGnlKalem& line = *lines[index];
      if (Yes(fat_.Prm.SIPTE_STOK_KONT) && kind_ == afAmbarC) CutToBalance(line);
      const double open_quantity = (line.KoliStok ? line.STra_GCMIK2 : line.STra_GCMIK) - line.TesMik;
      // Both parts must be used up before a line goes: 10 ordered and 10 delivered with 2 free
      // goods still open keeps it. Drop only marks, so the indexes stay valid until KalemleriSil
      // removes the marked lines.
      if (open_quantity <= 0 && line.STra_MALFISK - line.TesMFMik <= 0) Drop(line);
    }
    fat_.Kalemler().KalemleriSil(kfSil);
    if (fat_.Kalemler().KalemAdedi() == 0) {
      fat_.FHata->Ekle(htAciklama, Text(kNothingOpen) + "\r\n" + Text(kNothingOpenHint));
      return false;
    }

    QString account_code;
    // A lookup that finds nothing is tolerated for CikisYeri 'F'. For 'M' a lookup that succeeds
    // with an empty code is still refused below.
    if (!KodAciklamasiGetir(header.CikisYeri, header.Cari.Kod, false, account_code) &&
        header.CikisYeri != u'F') {
      fat_.FHata->Ekle(htAciklama, Text(kCodeNotFound), true);
      return false;
    }
    if (account_code.isEmpty() && header.CikisYeri == u'M') {
      fat_.FHata->Ekle(htAciklama, GetMessageText(-97412), true);
      return false;
    }

    // Called once the dropped lines are gone and before the loop overwrites the numbers and
    // quantities taken from the order.
    fat_.Kalemler().KalemBackUp();
    const TAltFatInfo& info = AltFatInfo(kind_);
    int sequence = 0;
    for (const auto& line : lines) {
      line->Sira = ++sequence;
      // The order's number must be saved before the next statement puts the new document's number
      // in its place.
      line->STra_SIPNUM = line->STra_FATIRSNO;
      line->STra_FATIRSNO = header.FatIrs_No;
      line->STra_TAR = date_;
      line->STra_FTIRSIP = info.letter;
      line->STra_BGTIP = kind_ == afSFat || kind_ == afAFat ? u'F' : u'I';
      line->STra_HTUR = info.movement;
      line->MuhasebeKodu = account_code.left(kAccountLength);
      // Leaves the undelivered part. CutToBalance sets TesMik to 0 on a line it cuts, so nothing
      // comes off that line twice.
      line->STra_GCMIK -= line->TesMik;
      line->STra_MALFISK -= line->TesMFMik;
    }
    fat_.Ust = header;
    ToplamOlustur(fat_, true, false);
    if (!HesapOncesiKontroller(fat_, true, false, true, false, true, false)) return false;
    return HesaplaraIsle(fat_, controller, transaction);
  }

 private:
  // A warehouse issue gives no more than there is: the open quantity comes down to the balance.
  void CutToBalance(TGnlKalem& line) {
    const double balance = StokBakiyeVer({.StokKod = line.STra_KOD,
                                          .SubeKod = line.Stra_SubeKodu,
                                          .DepoKod = line.DEPO_KODU,
                                          .YapKod = line.Yapkod,
                                          .TarihselBakiye = Yes(fat_.Prm.TarihselBakiye),
                                          .Tarih = date_});
    // Such a line is compared with nothing: a negative balance simply comes off it, so a quantity
    // of 10 at a balance of -3 becomes 7.
    if (line.STra_SIP_TURU == u'S' && Yes(fat_.Prm.STOK_AYIR)) {
      if (balance < 0) line.STra_GCMIK += balance;
      return;
    }
    const double open_free = line.STra_MALFISK - line.TesMFMik;
    // With 10 ordered, 4 delivered, 2 free goods open and a balance of 5, open is 6 + 2 = 8. The
    // quantity becomes 5 - 2 = 3, which with the 2 free goods uses up the balance, and the
    // shortage told is 3.
    const double open = (line.STra_GCMIK - line.TesMik) + open_free;
    if (open <= balance) return;
    // What was delivered is left behind, so that the line issues its open free goods and the rest of the
    // balance, as the order's conversion to a waybill does.
    line.STra_GCMIK = balance - open_free;
    line.TesMik = 0;
    // The setting decides only whether the shortage is listed; the line has been cut either way.
    if (Yes(fat_.Prm.EKSI_BAKIYE_GOSTERIM))
      fat_.FHata->Ekle(htAciklama,
                       Text(kShortage) + QString(line.STra_KOD) + "\r\n" +
                           SayiFormatiOlustur(fat_.KDSVal[kdstMiktar], false, false, open - balance) +
                           " Eksi bakiye",
                       true);
    // A mixed parcel is not issued in part, so one short member removes the whole of it.
    if (GV().Karma_Koli_Uygulamasi && line.Koli_Inc > 0 && !line.KalemFlag.Has(kfSil)) Drop(line);
  }

  // A line leaves the document; a member of a mixed parcel takes its whole parcel along.
  void Drop(TGnlKalem& line) {
    const int parcel = line.Koli_Inc;
    line.KalemFlag += kfSil;
    if (!GV().Karma_Koli_Uygulamasi || parcel <= 0) return;
    // Matches the other members by their shared Koli_Inc, and also the line whose own IncKeyNo is
    // that number.
    for (const auto& other : fat_.Kalemler().KlmList())
      if (other->Koli_Inc == parcel || other->IncKeyNo == parcel) other->KalemFlag += kfSil;
  }

  TGnlFat& fat_;
  TAltFat kind_;
  TDateTime date_;
};

}  // namespace

bool Sip_Ambar(TGnlFat& fat, TAltFat new_kind, const QString& number, TFaturaDocNumber* controller,
               TDateTime date, const QString& voucher_number, bool transaction) {
  return OrderToWarehouse(fat, new_kind, date).Run(number, controller, voucher_number, transaction);
}
