/*
 * Turns one entered line into several, and deletes such groups again. AsortiKalemIsle spreads a
 * line over the variants that have a quantity. Both KarmaKoliIsle overloads run a ParcelExpansion:
 * Run sets up the row buffer and the transaction, Expand prepares the parcel and a copy of it, and
 * Component makes or updates each component from that copy. Components carry the parcel's key in
 * Koli_Inc, by which later edits, the rounding step and KarmaKoliSil find them. The screen's state
 * is held by reference and changes during the run.
 */
#include "trade/conversions/assortment_lines.h"

#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "stock/common/variant_price.h"
#include "stock/pricing/price_lookup.h"
#include "stock/variants/assortment_records.h"
#include "trade/conversions/conversion_conditions.h"
#include "trade/conversions/culture_rules.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_line_lookup.h"
#include "trade/lines/document_lines.h"
#include "trade/lines/line_rows.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kNoAssortmentOfTheStock = 19909;
constexpr int kComponentMissing = 3273;
constexpr int kKeyMissing = 3340;
// Parcels of a document in memory without fgMemObje share this one key, so it cannot tell two of
// them apart. KarmaKoliSil therefore also goes by position in memory.
constexpr int kMemoryKey = 99999;
constexpr QChar kYes = u'E';

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
// Only the first character decides, so an empty text counts as no.
bool Yes(const QString& text) { return text.startsWith(kYes); }

// A kind that is not listed is priced as a purchase in PriceOwn.
bool SalesSide(TAltFat kind) {
  return KindIn(kind, {afSFat, afSIrs, afDepo, afLokalDepo, afSSip, afSatTalep, afSatTeklif});
}

// The pointers lead into the given line and are valid only while it lives. Their order is the
// number of the discount, and the copying in TakeParcelValues and Conditions relies on it.
std::array<double*, 6> Discounts(TGnlKalem& line) {
  return {&line.STra_SatIsk,  &line.STra_SatIsk2, &line.STra_SatIsk3,
          &line.STra_SatIsk4, &line.STra_SatIsk5, &line.STra_SatIsk6};
}

// Expands a parcel line into one line per component row of its card: quantities by the parcels, prices by
// the components' shares or their own, and what the parcel line says of depots, discounts and dates.
class ParcelExpansion {
 public:
  // The object keeps references to the document, the parcel and the screen, so it must not outlive
  // them.
  ParcelExpansion(TGnlFat& fat, TGnlKalem& parcel, bool new_parcel, TAltFat order_kind,
                  TKarmaKoliEkran& screen)
      : fat_(fat),
        lines_(fat.Kalemler()),
        parcel_(parcel),
        new_parcel_(new_parcel),
        order_kind_(order_kind),
        in_memory_(fat.Flagler.Has(fgInMemory)),
        screen_(screen) {}

  void Run() {
    const ProfileScope timing("TGnlFat.KarmaKoli");
    // Taken before anything is added, so that a failed run can cut the list back to this length.
    const int lines_at_start = lines_.KalemAdedi();
    // The screen's own handlers leave the lines and the transaction to the engine meanwhile.
    screen_.FKalemEditeGirme = screen_.FTranBaslatma = true;
    // Both flags go back to false on every way out, exceptions included, and not to the values
    // they had before.
    const ScopeExit done([this] { screen_.FKalemEditeGirme = screen_.FTranBaslatma = false; });
    rows_ = in_memory_ ? nullptr : screen_.EkrQ;
    if (!rows_) {
      // A document in memory, or one without a screen, has a row buffer of the line table of its own.
      own_rows_ = std::make_unique<TXQuery>();
      // The impossible condition fetches no rows but still brings the columns of the line table,
      // so the row inserted next has its fields.
      own_rows_->RecSQL("SELECT * FROM " + QString(AltFatInfo(fat_.Ust.FtIrSip).lines_table) +
                        " WHERE 1 = 2");
      rows_ = own_rows_.get();
      rows_->Insert();
      StHarKalemOku(*rows_, parcel_, fat_.Prm);
    }
    // A document in memory gets no transaction. For the others, Commit is reached only when Expand
    // returns normally.
    std::optional<Transaction> transaction;
    if (!in_memory_) transaction.emplace(*rows_);
    try {
      Expand();
      if (transaction) transaction->Commit();
    } catch (...) {
      // Lines are removed from the end, so the indexes below stay valid: with 5 lines at the start
      // and 8 at the failure, 7, 6 and 5 go. For a parcel that was being edited, no line is
      // removed.
      if (new_parcel_)
        while (lines_.KalemAdedi() > lines_at_start) lines_.KalemSil(lines_.KalemAdedi() - 1);
      if (!in_memory_) fat_.FHata->Kontrol();
      throw;
    }
  }

 private:
  void Expand() {
    // The parcel itself carries -1 here; a key in this member marks a component.
    parcel_.Koli_Inc = -1;
    parcel_.KoliStok = true;
    // The free parcels join the total: 10 parcels and 2 free ones make total_ 12 and free_ 2.
    parcel_.STra_GCMIK2 += parcel_.KKMalF;
    total_ = parcel_.STra_GCMIK2;
    free_ = parcel_.KKMalF;
    if (in_memory_ && !fat_.Flagler.Has(fgMemObje)) parcel_.IncKeyNo = kMemoryKey;
    parcel_.Yed_Bf = parcel_.STra_BF;
    // OrderLink finds the components of an order by the parcel key in L_YEDEK9; the parcel's own
    // row gets -1, as Koli_Inc does.
    SetRow("L_YEDEK9", -1);
    SetRow("STHAR_GCMIK2", total_);
    if (in_memory_) SetRow("INCKEYNO", parcel_.IncKeyNo);
    // A screen takes the parcel's row first, as it takes each component's.
    if (!in_memory_ && lines_.OnKalemEkleDuzeltEditEnter) {
      screen_.FAktifKalem = &parcel_;
      lines_.OnKalemEkleDuzeltEditEnter(nullptr);
    }
    if (new_parcel_ && in_memory_) {
      // The parcel may already be in the list, so its own number is passed over. It goes behind
      // the last other line, or becomes 1 when there is none.
      const auto& all = lines_.KlmList();
      int last = 0;
      for (const auto& line : all)
        if (line.get() != &parcel_) last = line->Sira;
      parcel_.Sira = last + 1;
    }
    // Components take the parcel's values from this copy, so it is made after the fields above are
    // set. ParcelKey reads it too and has to come after it.
    copy_ = parcel_;
    key_ = ParcelKey();

    const QString stock = parcel_.STra_KOD;
    QString sql = "Select * From StokKoli Where KoliStok_Kodu = " + Quoted(stock);
    // A configured parcel has a card for each variant, so the variant narrows the rows; for others
    // the stock alone selects them.
    if (GV().EsnekYapVarMi && parcel_.Yapilandir == kYes)
      sql += "\nAND KOLIYAPKOD = " + Quoted(QString(parcel_.Yapkod));
    TXQuery rows(sql);
    // An informational row makes no line and is not counted.
    std::vector<int> counted;
    for (const auto& row : rows)
      if (!Yes(row["BILGIAMACLI"].AsString())) counted.push_back(rows.CurrentRow());
    // The count must be known before the first component, because Component treats the last one
    // differently. Four rows with one informational row among them give the calls 1, 2 and 3 of 3.
    int index = 0;
    for (const int at : counted) {
      rows.GotoRow(at);
      Component(rows, ++index, static_cast<int>(counted.size()));
    }
  }

  // The key has three sources: the fixed number in memory, the parcel's own key on an edit, and
  // for a new parcel a lookup by the document and Sira. Sira must therefore be set beforehand. A
  // negative result ends the whole run.
  int ParcelKey() {
    if (in_memory_ && !fat_.Flagler.Has(fgMemObje)) return kMemoryKey;
    if (!new_parcel_) return copy_.IncKeyNo;
    const int key = fat_.IncKeyNoAl(*fat_.FQuery2, fat_.Ust.FtIrSip, fat_.Ust.FatIrs_No, fat_.Ust.Cari.Kod,
                                    fat_.Ust.Yedek, parcel_.Sira);
    if (key < 0) {
      fat_.FHata->EkleOK(false, *fat_.FQuery2, {}, Text(kKeyMissing));
      Abort();
    }
    return key;
  }

  // The order of the steps decides which value stays. Pricing comes first, the parcel's values are
  // laid over it, then the conditions, and then the project and discount of the card row. With
  // TakeParcelValues after the project step, the parcel's project would overwrite that of the card
  // row.
  void Component(TXQuery& row, int index, int count) {
    const QString code = row["BILESENSTOK_KODU"].AsString();
    TXQuery& q2 = *fat_.FQuery2;
    // Tested before the component touches any line: a card that names a stock missing from StSabit
    // stops the expansion.
    q2.RecSQL("SElect Stok_KOdu From StSabit where Stok_Kodu = " + Quoted(code));
    if (q2.Eof()) {
      fat_.FHata->EkleOK(false, q2, {}, Text(kComponentMissing));
      Abort();
    }
    TGnlKalem fresh;
    // Points to the record being worked on: fresh for a new component in memory, the list's own
    // line for an edit in memory, and otherwise the screen's work record.
    TGnlKalem* line = &fresh;
    TGnlKalem* existing = nullptr;
    if (new_parcel_) {
      // On a screen the component is typed into its work record, in a new row of its line dataset.
      if (!in_memory_) line = &(screen_.FGnlKalem = TGnlKalem());
      rows_->Insert();
      line->STra_KOD = code;
      KalemBulVeGetir(fat_, code, 1, true, *line);
      // KarmaKoliSil takes a line with KoliStok set for a parcel, so a component must not carry
      // it.
      line->KoliStok = false;
      if (GV().EsnekYapVarMi) line->Yapkod = row["BILESENYAPKOD"].AsString();
    } else {
      existing = Existing(code, row["BILESENYAPKOD"].AsString());
      // On an edit, a card row without a line in the document is skipped, not added.
      if (!existing) return;
      line = existing;
      if (!in_memory_) {
        // The screen's row of the component is brought up and edited through the work record.
        rows_->Locate("INCKEYNO", {existing->IncKeyNo});
        // Both records start equal and only FGnlKalem is changed afterwards, so FEskiKalem keeps
        // the line as it was before the edit.
        screen_.FGnlKalem = screen_.FEskiKalem = *existing;
        StHarKalemGetir(*rows_, screen_.FGnlKalem, false);
        line = &screen_.FGnlKalem;
      }
    }
    screen_.FAktifKalem = line;
    TGnlKalem& component = *line;
    OrderLink(component);
    // An export or foreign document takes the VAT off the component, unless its export type is one
    // of the two named or UkraynaIhracatFaturasiMi holds. A card row with KOLIKDV set still gives
    // it the parcel's rate later, in TakeParcelValues.
    if (fat_.Ust.Exporttype != ftIhrKayit && fat_.Ust.Exporttype != ftIhrKurFarki &&
        (fat_.Ust.Tipi == ftIhracat || fat_.Ust.Tipi == ftYurtDisi) && !UkraynaIhracatFaturasiMi(fat_))
      component.STra_KDV = 0;
    component.Koli_Inc = key_;
    const double per_parcel = row["MIKTAR"].AsFloat();
    const double free_per_parcel = row["MALFAZLASI"].AsFloat();
    // With 12 parcels, 2 of them free, and 3 pieces in each, 3 * 2 = 6 pieces are free and 3 * 10
    // = 30 are not. If the card row names 1 free piece of its own, that applies to all 12 parcels:
    // 12 are free, and still 30 are not.
    component.STra_MALFISK = free_per_parcel != 0 ? free_per_parcel * total_ : per_parcel * free_;
    component.STra_GCMIK = per_parcel * (total_ - free_);
    if (fat_.Prm.FARKLI_BIRIMDEN_GIRI == kYes) component.Olcubr = copy_.Olcubr;
    // With KOLIMALFISK on, a component whose quantity is 0 or less takes its own price, as
    // PriceByShare divides by that quantity.
    const bool quantity_ok = !(per_parcel <= 0 && GetPrgParamBool("FATURA", "KOLIMALFISK"));
    const bool share = Yes(row["BILESENOZELFIYAT"].AsString()) && quantity_ok;
    if (share)
      PriceByShare(component, row["ORAN"].AsFloat(), per_parcel);
    else
      PriceOwn(component);
    TakeParcelValues(component, Yes(row["KOLIKDV"].AsString()));
    // The switch alone also keeps Remainder from running below, whether or not a condition code is
    // present.
    const bool conditions = GetPrgParamBool("FATURA", "BILESENKOSULUYGULA");
    if (conditions && fat_.Prm.Kosul_Uygula == kYes &&
        (!QString(fat_.Ust.KosulKodu).isEmpty() || !QString(component.Stra_KosulK).isEmpty()))
      Conditions(component);
    const QString project = row["PROJE_KODU"].AsString();
    if (!project.isEmpty()) component.ProjeKodu = project;
    // The parcel's discounts have just been copied in, so an exempt component has to have them
    // cleared here.
    const bool exempt = Yes(row["BILESENISKONTO"].AsString());
    component.IskontoMuaf = exempt ? u'1' : u'0';
    if (exempt)
      for (double* rate : Discounts(component)) *rate = 0;
    // This follows the exemption, so a card row with an ISKORAN other than 0 sets the first rate
    // even for an exempt component.
    if (GetPrgParamBool("KARMAKOLI", "ISKORAN") && row["ISKORAN"].AsFloat() != 0)
      component.STra_SatIsk = row["ISKORAN"].AsFloat();
    if (index == count && !in_memory_ && share && !conditions) Remainder(component, existing);
    StHarKalemOku(*rows_, component, fat_.Prm);
    HandOver(component, existing);
  }

  // A screen takes the row through its edit-enter event; otherwise the line goes to the list with its row.
  void HandOver(TGnlKalem& component, TGnlKalem* existing) {
    component.Yed_Bf = component.STra_BF;
    // The event gets no line as its argument; the component is set beforehand as the screen's
    // active line.
    if (!in_memory_ && lines_.OnKalemEkleDuzeltEditEnter) return lines_.OnKalemEkleDuzeltEditEnter(nullptr);
    TGnlKalem& listed = existing ? *existing : component;
    // Needed when the edit went through the screen's work record but no edit-enter handler is set:
    // the values go back into the list's line before it is saved. When the component already is
    // that line, there is nothing to copy.
    if (existing && &component != existing) *existing = component;
    if (!lines_.KalemEkleDuzelt(listed, rows_, new_parcel_)) Abort();
  }

  // A field that the row does not have is passed over silently. A dataset that is only browsing
  // must be put into edit state before a value can be set.
  void SetRow(const char* field, const QVariant& value) {
    if (TField* column = rows_->FindField(field)) {
      if (rows_->State() == dsBrowse) rows_->Edit();
      column->SetValue(value);
    }
  }

  // Needs key_, so it can only be called after ParcelKey. The line found stays owned by the list,
  // and null means that the parcel has no such component.
  TGnlKalem* Existing(const QString& code, const QString& variant) {
    for (const auto& line : lines_.KlmList())
      if (QString(line->STra_KOD) == code && line->Koli_Inc == key_ &&
          (!GV().EsnekYapVarMi || QString(line->Yapkod) == variant))
        return line.get();
    return nullptr;
  }

  // Links a component to its own order line instead of the parcel's. The inner query finds the key
  // of the parcel's line in the order; the outer one takes the line of the component's stock whose
  // L_Yedek9 holds that key. Without an order number or a match, the component is left as it is.
  void OrderLink(TGnlKalem& component) {
    const QString order = copy_.STra_SIPNUM;
    if (order.isEmpty()) return;
    const QString letter = Quoted(QString(KindLetter(order_kind_)));
    QString inner = "Select IncKeyno From Sipatra Where Fisno = " + Quoted(order) +
                    "\nAnd Stok_Kodu = " + Quoted(QString(copy_.STra_KOD));
    if (GV().EsnekYapVarMi) inner += "\nAnd YAPKOD = " + Quoted(QString(copy_.Yapkod));
    inner +=
        "\nAnd Sthar_Ftirsip = " + letter + "\nAnd Stra_SipKont = " + QString::number(copy_.STra_SIPKONT);
    TXQuery& q2 = *fat_.FQuery2;
    q2.RecSQL(TXQuery::SQLWithNoLock(
        "Select Inckeyno,Stra_SipKont,StHar_Sip_Turu From Sipatra Where Fisno = " + Quoted(order) +
        "\nAnd Sthar_Ftirsip = " + letter + "\nAnd Stok_Kodu = " + Quoted(QString(component.STra_KOD)) +
        "\nAnd L_Yedek9 In (" + inner + ")"));
    if (q2.Eof()) return;
    // The query object belongs to the document and is shared, so its values are copied out before
    // the next call into the line list.
    const int order_key = q2["Inckeyno"].AsInteger();
    const int order_line = q2["Stra_SipKont"].AsInteger();
    const QString order_kind = q2["StHar_Sip_Turu"].AsString();
    TXQuery read;
    TGnlKalem order_record;
    if (!lines_.KalemBilgi(read, true, order_key, order_record)) return;
    component.STra_SIPKONT = order_line;
    component.STra_SIPNUM = order;
    component.STra_SIP_TURU = order_kind.isEmpty() ? QChar() : order_kind.front();
  }

  // The share is a percentage of the price of one parcel, and dividing by the pieces in it gives
  // the price of a piece: a parcel at 200, a share of 30 and 4 pieces give 200 * 30 / 100 / 4 =
  // 15. The pieces must not be 0.
  void PriceByShare(TGnlKalem& component, double share, double per_parcel) {
    const int amount_places = fat_.KDSVal[kdstTutar];
    // Rounds the amount of the line and not the price of a piece. With 3 pieces at 3.3333 and two
    // places, 9.9999 becomes 10.00 and the price 10.00 / 3, so quantity times price comes out
    // even. With a quantity of 0 the price stays as it is.
    const auto to_amount = [&](double price, int places) {
      return component.STra_GCMIK != 0
                 ? RoundDecimal(places, price * component.STra_GCMIK) / component.STra_GCMIK
                 : price;
    };
    if (copy_.STra_DOVTIP != 0) {
      component.STra_DOVTIP = copy_.STra_DOVTIP;
      // The parcel's two prices give the exchange rate, so the component follows the parcel's rate
      // and not that of the day: 300 local for 10 in currency is a rate of 30, and a component at
      // 2 in currency costs 60.
      component.STra_DOVFIAT = copy_.STra_DOVFIAT * share / 100 / per_parcel;
      component.STra_BF =
          copy_.STra_DOVFIAT != 0 ? copy_.STra_BF / copy_.STra_DOVFIAT * component.STra_DOVFIAT : 0;
      component.STra_BF = to_amount(component.STra_BF, amount_places);
      component.STra_DOVFIAT = to_amount(component.STra_DOVFIAT, fat_.KDSVal[kdstDovTutar]);
      component.KoliFiyatHesapla = true;
    } else if (copy_.STra_BF > 0) {
      // Reached only with a parcel price above 0; otherwise the component keeps the price that it
      // came with.
      component.STra_BF = copy_.STra_BF * share / 100 / per_parcel;
      if (copy_.STra_IAF > 0) component.STra_IAF = copy_.STra_IAF * share / 100 / per_parcel;
      component.STra_BF = to_amount(component.STra_BF, amount_places);
      component.KoliFiyatHesapla = true;
    }
  }

  void PriceOwn(TGnlKalem& component) {
    bool sales = SalesSide(fat_.Ust.FtIrSip);
    // A return changes the side, so a sales invoice of the return type takes purchase prices.
    if (fat_.Ust.Tipi == ftIade) sales = !sales;
    const int list = fat_.Ust.Cari.LISTE_FIATI;
    // Price list 3 reads Fiyatlar[2]; a number outside 1 to 4 falls back to the first price.
    const int slot = list >= 1 && list <= 4 ? list - 1 : 0;
    component.STra_BF = component.Fiyatlar[slot];
    int currency = component.DOVTIP;
    const bool currencies = fat_.Prm.DOVIZ_TAKIP == kYes;
    // When the detailed price system is on but DetayliFiyatGetir finds nothing, the card's price
    // and currency set above stay in force.
    if (!GV().Fiat_Sistemi) {
      // The card's currency prices follow its four local prices: purchase, then sales.
      if (currencies && currency != 0) component.STra_BF = component.Fiyatlar[sales ? 5 : 4];
    } else if (const auto price = DetayliFiyatGetir({.side = sales ? PriceSide::kSale : PriceSide::kPurchase,
                                                     .stock = component.STra_KOD,
                                                     .account = fat_.Ust.Cari.Kod,
                                                     .date = fat_.Ust.Tarih,
                                                     .price_number = list >= 1 && list <= 4 ? list : 1})) {
      component.STra_BF = price->Fiyat;
      currency = price->DovTip;
    }
    component.STra_DOVTIP = currency;
    if (currencies && currency != 0) {
      // Up to here STra_BF holds a price in the currency. It has to be saved as the currency price
      // before the local price overwrites it: 10 at a rate of 30 becomes 300.
      component.STra_DOVFIAT = component.STra_BF;
      component.STra_BF = component.STra_DOVFIAT * DovizKuruGetir(currency, fat_.Ust.Tarih);
    }
    // The price in Yed_Bf is the last resort, for an unconfigured component without a currency
    // whose price is still 0.
    if (currency == 0 && component.STra_BF == 0 && fat_.Prm.FiyatlarListeden == u'H' &&
        component.Yapilandir != kYes)
      component.STra_BF = component.Yed_Bf;
  }

  void TakeParcelValues(TGnlKalem& component, bool parcel_vat) {
    component.DEPO_KODU = copy_.DEPO_KODU;
    component.Gir_Depo_Kodu = copy_.Gir_Depo_Kodu;
    const auto from = Discounts(copy_);
    const auto to = Discounts(component);
    for (size_t k = 0; k < to.size(); ++k) *to[k] = *from[k];
    component.Ekalan = copy_.Ekalan;
    component.Ekalan1 = copy_.Ekalan1;
    component.MuhasebeKodu = copy_.MuhasebeKodu;
    component.ProjeKodu = copy_.ProjeKodu;
    component.Plasiyer_Kodu = copy_.Plasiyer_Kodu;
    component.Stra_KosulK = copy_.Stra_KosulK;
    component.ReferansKodu = copy_.ReferansKodu;
    component.Stra_KosTar = copy_.Stra_KosTar;
    component.Stra_FiyatTar = copy_.Stra_FiyatTar;
    component.C_Yedek6 = copy_.C_Yedek6;
    component.STra_testar = copy_.STra_testar;
    component.Stra_SubeKodu = copy_.Stra_SubeKodu;
    component.STra_ODEGUN = copy_.STra_ODEGUN;
    component.Stra_FiiliTar = copy_.Stra_FiiliTar;
    component.STra_TAR = copy_.STra_TAR;
    component.STra_SIP_TURU = copy_.STra_SIP_TURU;
    if (parcel_vat) component.STra_KDV = copy_.STra_KDV;
    // The parcel's price goes to each component undivided and replaces what PriceByShare or
    // PriceOwn worked out. Whether the currency price follows depends on the currency of the
    // component's card, not on the parcel's.
    if (GetPrgParamBool("FATURA", "KOLIBILESENFIYAT")) {
      component.STra_BF = component.Yed_Bf = copy_.STra_BF;
      if (component.DOVTIP != 0) {
        component.STra_DOVTIP = copy_.STra_DOVTIP;
        component.STra_DOVFIAT = copy_.STra_DOVFIAT;
      }
    }
  }

  void Conditions(TGnlKalem& component) {
    // Made for the first component that needs it and kept for the rest of the run.
    if (!conditions_) conditions_ = std::make_unique<ConversionConditions>(fat_, fat_);
    TKosulDetay detail;
    {
      const ProfileScope timing("TGnlFat.KarmaKoli.KosulDetay");
      detail = conditions_->Detail(component, fat_.Ust.OdemeGunu, CustomerListNumber(fat_.Ust),
                                   fat_.Ust.FiyatTarihi, fat_.Ust.KosulTarihi);
    }
    component.STra_BF = detail.KalemBrutFiyat;
    // With a currency on both sides, the condition's price is taken as a currency price and the
    // local price is left at 0.
    if (component.STra_DOVTIP != 0 && detail.KalemDovTip != 0) {
      component.STra_DOVTIP = detail.KalemDovTip;
      component.STra_DOVFIAT = detail.KalemBrutFiyat;
      component.STra_BF = 0;
    }
    component.Yed_Bf = component.STra_BF;
    if (fat_.Prm.MAL_BAZI_ISKONTOSU == kYes) {
      const auto rates = Discounts(component);
      for (int k = 0; k < 6; ++k) {
        // The first rate is always taken and KADEMELI limits the others. With 3, rates one to
        // three come from the condition and four to six keep the parcel's values; with 0, only the
        // first is replaced.
        if (k > 0 && k + 1 > fat_.Prm.KADEMELI) break;
        *rates[k] = detail.IskOranlari[k];
        component.Sat_IskTipleri[k] = conditions_->General().SatirIskTipleri[k];
      }
    }
    // A fixed due date before the document's date is ignored, so the payment days cannot become
    // negative. One that lies 10 days after it gives 10.
    if (detail.SabitVadeTar > kEmptyConditionDate && detail.SabitVadeTar >= fat_.Ust.Tarih) {
      component.Vadetar = detail.SabitVadeTar;
      component.STra_ODEGUN = static_cast<int>(detail.SabitVadeTar - fat_.Ust.Tarih);
    }
  }

  // The last component takes what rounding left, so that the components add up to the parcel.
  // The component is counted once, with its new values: not again as the line of the list that a screen's
  // work record stands for.
  void Remainder(TGnlKalem& component, const TGnlKalem* existing) {
    double amount = 0, currency = 0;
    const auto& all = lines_.KlmList();
    for (const auto& line : all)
      if (line->Koli_Inc == key_ && line.get() != &component && line.get() != existing) {
        // Free goods enter the sums at the full price, as they do for the component itself below.
        amount += (line->STra_GCMIK + line->STra_MALFISK) * line->STra_BF;
        currency += (line->STra_GCMIK + line->STra_MALFISK) * line->STra_DOVFIAT;
      }
    const double quantity = component.STra_GCMIK + component.STra_MALFISK;
    // Without pieces there is no price that could take up the difference, and the division below
    // would fail.
    if (quantity == 0) return;
    amount += quantity * component.STra_BF;
    currency += quantity * component.STra_DOVFIAT;
    const double parcels = copy_.STra_GCMIK2 + copy_.KKMalF;
    // The difference is spread over the pieces of this component: 0.01 missing over 4 pieces
    // raises the price by 0.0025. It can also be negative and lower the price.
    component.STra_BF += (parcels * copy_.STra_BF - amount) / quantity;
    component.STra_DOVFIAT += (parcels * copy_.STra_DOVFIAT - currency) / quantity;
  }

  TGnlFat& fat_;
  TGnlKalemler& lines_;
  TGnlKalem& parcel_;
  TGnlKalem copy_;
  bool new_parcel_;
  TAltFat order_kind_;
  bool in_memory_;
  TKarmaKoliEkran& screen_;
  // Points to the screen's query or to own_rows_, and is set at the start of Run before anything
  // uses it.
  TXQuery* rows_ = nullptr;
  std::unique_ptr<TXQuery> own_rows_;
  // The total includes the free parcels.
  double total_ = 0, free_ = 0;
  int key_ = 0;
  std::unique_ptr<ConversionConditions> conditions_;
};

}  // namespace

// Without a line, or with variants or the ASORTISAHA switch off, nothing happens. The given line
// becomes the first variant with a quantity and new lines take the others: quantities of 2, 0 and
// 3 put 2 into the given line and 3 into one new line.
void AsortiKalemIsle(TGnlFat& fat, TGnlKalem* fklm, const QString& AsortiKod, const QString& AozdegerKod,
                     int SetMiktar, double Fiyat) {
  if (!fklm || !GV().EsnekYapVarMi || !GetPrgParamBool("FATURA", "ASORTISAHA")) return;
  // The helper stays with the document, so later calls use the same one.
  if (!fat.FAsortiHelper) fat.FAsortiHelper = std::make_unique<TAsortiHelperClass>();
  TStokAsortiYapkod assortment(fklm->STra_KOD, AsortiKod, fat.FAsortiHelper.get(), true);
  // Thrown before the given line is changed.
  if (assortment.Rows().empty()) throw Exception(Text(kNoAssortmentOfTheStock));
  TGnlKalem& given = *fklm;
  given.AsortiKod = AsortiKod;
  const QString price_group = fat.Ust.Cari.FIYATGRUBU;
  if (!price_group.isEmpty()) given.KalemDetay.FIYATKODU = price_group;
  const char side = AltFatInfo(fat.Ust.FtIrSip).direction == u'C' ? 'S' : 'A';
  // A list number outside 1 to 4 becomes 0 here, while PriceOwn falls back to the first list.
  const int list =
      fat.Ust.Cari.LISTE_FIATI >= 1 && fat.Ust.Cari.LISTE_FIATI <= 4 ? fat.Ust.Cari.LISTE_FIATI : 0;
  TGnlKalemler& lines = fat.Kalemler();
  bool first = true;
  for (TAozdeger& value : assortment.Rows()) {
    // The set quantity must be in place before UpdateMiktar, and the cells' quantities are read
    // only after it.
    value.fSetmik = SetMiktar;
    value.UpdateMiktar();
    if (!AozdegerKod.isEmpty() && value.AozdegerKod != AozdegerKod) continue;
    for (const TBozdeger& cell : value.fbozdegerArr) {
      if (cell.miktar <= 0) continue;
      double price = Fiyat;
      // Only a negative price asks for a lookup for each variant; 0 is a given price and is kept.
      if (price < 0)
        price = EsnekYapFiyatGetir({.stock_code = given.STra_KOD,
                                    .variant = cell.Yapkod,
                                    .price_group = price_group,
                                    .currency = fat.Ust.DovizTip,
                                    .price_number = list,
                                    .side = side,
                                    .date = fat.Ust.FiyatTarihi});
      given.Yed_Bf = price;
      if (first) {
        first = false;
        given.STra_GCMIK = cell.miktar;
        given.Yapkod = cell.Yapkod;
        if (!lines.KalemEkleDuzelt(given, nullptr, false)) Abort();
        continue;
      }
      // Copied from the given line, so the new line starts with the values shared by the
      // assortment and the price just set for this cell.
      TGnlKalem line = given;
      line.Sira = lines.KalemAdedi() + 1;
      line.STra_GCMIK = cell.miktar;
      line.Yapkod = cell.Yapkod;
      line.KalemSatirAc.Aciklamalar = given.KalemSatirAc.Aciklamalar;
      if (!lines.KalemEkleDuzelt(line, nullptr, true)) Abort();
    }
  }
}

// For callers without a screen: local variables take the place of the screen's state and live
// until the call returns. The null query makes Run create a row buffer of its own.
void KarmaKoliIsle(TGnlFat& fat, TGnlKalem& KKKlm, bool YeniKayitMi, TAltFat SipAltFat) {
  bool editing = false, in_transaction = false;
  TGnlKalem work, old;
  TGnlKalem* active = nullptr;
  KarmaKoliIsle(fat, KKKlm, YeniKayitMi, SipAltFat, {editing, in_transaction, work, old, active, nullptr});
}

void KarmaKoliIsle(TGnlFat& fat, TGnlKalem& KKKlm, bool YeniKayitMi, TAltFat SipAltFat,
                   TKarmaKoliEkran screen) {
  ParcelExpansion(fat, KKKlm, YeniKayitMi, SipAltFat, screen).Run();
}

void AsortiKalemSil(TGnlFat& fat, int Index) {
  TGnlKalemler& lines = fat.Kalemler();
  if (Index < 0 || Index >= lines.KalemAdedi()) return;
  const TGnlKalem& chosen = *lines.Kalem(Index);
  // The codes are copied out because the chosen line is itself deleted below, after which the
  // reference to it is no longer valid.
  const QString stock = chosen.STra_KOD;
  const QString group = AsortiKoduGetir(chosen);
  // The group is collected first and deleted afterwards, because each deletion shifts the indexes.
  // The index of a line is looked up again just before it goes, and a line that has already left
  // the list is passed over.
  std::vector<const TGnlKalem*> group_lines;
  for (const auto& line : lines.KlmList())
    if (QString(line->STra_KOD) == stock && AsortiKoduGetir(*line) == group)
      group_lines.push_back(line.get());
  for (const TGnlKalem* line : group_lines) {
    const int at = lines.KalemIndex(line);
    if (at < 0) continue;
    lines.KalemSil(at);
    if (fat.FHata->Kontrol()) Abort();
    if (lines.OnKalemIlerle) lines.OnKalemIlerle(at, 0);
  }
}

void KarmaKoliSil(TGnlFat& fat, int Index) {
  TGnlKalemler& lines = fat.Kalemler();
  if (Index < 0 || Index >= lines.KalemAdedi() || !lines.Kalem(Index)->KoliStok) return;
  // Read before the parcel is removed, since its components are found by this key.
  const int key = lines.Kalem(Index)->IncKeyNo;
  const auto remove = [&](int at) {
    lines.KalemSil(at);
    if (fat.FHata->Kontrol()) Abort();
    if (lines.OnKalemIlerle) lines.OnKalemIlerle(at, 0);
  };
  remove(Index);
  const bool in_memory = fat.Flagler.Has(fgInMemory);
  for (;;) {
    int found = -1;
    // The search starts anew after each removal because the indexes shift. In memory the
    // components are expected right behind the parcel, so it begins where the parcel stood and
    // stops at the next parcel, which may have the same key. With a parcel at 2 and components at
    // 3 and 4, index 2 is removed three times. Otherwise the key is unique enough to search the
    // whole list.
    for (int at = in_memory ? Index : 0; at < lines.KalemAdedi(); ++at) {
      const TGnlKalem& line = *lines.Kalem(at);
      if (in_memory && line.KoliStok) break;
      if (line.Koli_Inc == key) {
        found = at;
        break;
      }
    }
    if (found < 0) return;
    remove(found);
  }
}
