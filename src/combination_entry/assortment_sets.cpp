/*
 * Holds the quantities and prices of one assortment while the user enters whole sets of it. A row
 * has one price and one count of sets; its cells are the variants, whose quantities follow from
 * that count. Load comes first, as it fills context_ and rows_, on which the other methods work.
 * The setters then change a row or the shared warehouse and price group, rereading balances or
 * prices that depend on them, and Lines turns the result into document lines.
 */
#include "combination_entry/assortment_sets.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "stock/common/variant_price.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

namespace msg {
constexpr int kShortOfBalance = -95423;
}  // namespace msg

// A number as the user reads it.
QString Plain(double value) { return QString::number(value, 'g', 15); }

}  // namespace

void AssortmentSets::Load(const Context& context, bool has_input, const InputValue& input) {
  context_ = context;
  TStokAsortiYapkod loaded(context.stock, context.assortment);
  rows_ = std::move(loaded.Rows());
  // The price group has to be known before the loop, since Price asks with it.
  if (context_.price_system && context_.document) ReadDocumentDefaults();
  for (TAozdeger& row : rows_) {
    if (context_.price_system && context_.document) {
      // The system's price goes in first, so that a price from the input can replace it below.
      Price(row, false);
      ReadBalance(row);
    }
    // The key is asked for even when has_input is false, so input has to be callable in either
    // case.
    for (TBozdeger& cell : row.fbozdegerArr) cell.inckeyno = input(1, cell.Yapkod, context_.assortment);
    int sets = 0;
    if (has_input) {
      for (size_t i = 0; i < row.fbozdegerArr.size(); ++i) {
        const QString& code = row.fbozdegerArr[i].Yapkod;
        if (const double price = input(2, code, context_.assortment); price != 0) {
          // Value 2 only tells that there is a price; when value 4 is not 0, the price taken is
          // value 3.
          row.ffiyat = input(4, code, context_.assortment) == 0 ? price : input(3, code, context_.assortment);
          // Marks the price as entered, so that Price leaves it alone unless told to set it
          // always.
          row.fFiyatGirilmis = true;
        }
        // The second array holds a cell's quantity in one set; a cell beyond its end counts as 0
        // and cannot give the number of sets.
        const double one_set = i < row.fbozdegerArrYedek.size() ? row.fbozdegerArrYedek[i].miktar : 0;
        if (one_set > 0) {
          // The first cell with a quantity per set decides for the row: 12 pieces at 4 a set are 3
          // sets, and 14 are also 3, the rest being dropped. The break also ends the search for
          // prices.
          sets = static_cast<int>(std::trunc(input(0, code, context_.assortment) / one_set));
          break;
        }
      }
    }
    // With no whole set the row keeps the count and quantities it was loaded with.
    if (sets != 0) {
      row.fSetmik = sets;
      row.UpdateMiktar();
    }
  }
}

// The line's price code or the customer's group, and the line's or the header's project.
void AssortmentSets::ReadDocumentDefaults() {
  // Needs a document; Load tests for one before the call.
  const TGnlFat& document = *context_.document;
  const TGnlKalem* line = nullptr;
  for (int index = 0; index < document.Kalemler().KalemAdedi(); ++index)
    if (document.Kalemler().Kalem(index)->Sira == context_.line) line = document.Kalemler().Kalem(index);
  // A group or project that is already set stays, so loading again does not undo SetPriceGroup.
  if (price_group_.isEmpty())
    price_group_ = line && !QString(line->KalemDetay.FIYATKODU).isEmpty()
                       ? QString(line->KalemDetay.FIYATKODU)
                       : document.Ust.Cari.FIYATGRUBU;
  if (project_.isEmpty() && context_.line >= 0)
    project_ = line && !QString(line->ProjeKodu).isEmpty() ? QString(line->ProjeKodu)
                                                           : QString(document.Ust.Proje_Kodu);
}

QChar AssortmentSets::DocumentDirection() const {
  return context_.document ? AltFatInfo(context_.document->Ust.FtIrSip).direction : u'G';
}

// The configuration price of the row's first cell, by the group, the header's currency and the customer's
// list.
void AssortmentSets::Price(TAozdeger& row, bool always) {
  // An entered price is kept unless `always` is set. A row without cells has no variant to ask a
  // price for.
  if (!context_.document || (row.fFiyatGirilmis && !always) || row.fbozdegerArr.empty()) return;
  const TUstBilgiler& header = context_.document->Ust;
  // Only lists 1 to 4 are passed on; 3 stays 3, while 7 becomes 0.
  const int list = header.Cari.LISTE_FIATI >= 1 && header.Cari.LISTE_FIATI <= 4 ? header.Cari.LISTE_FIATI : 0;
  // The first variant's price serves the whole row. The price date of the header goes before the
  // document's date when it is set.
  row.ffiyat = EsnekYapFiyatGetir({.stock_code = context_.stock,
                                   .variant = row.fbozdegerArr.front().Yapkod,
                                   .price_group = price_group_,
                                   .currency = header.DovizTip,
                                   .price_number = list,
                                   .side = DocumentDirection() == u'C' ? 'S' : 'A',
                                   .date = header.FiyatTarihi > 0 ? header.FiyatTarihi : header.Tarih});
}

void AssortmentSets::ReadBalance(TAozdeger& row) {
  // Asked with 0 sets, in the document's own direction; SetSets asks the same function with the
  // sets wanted.
  row.fDepoBakiye = AsortiBakiyeBul(context_.stock, QString(DocumentDirection()), context_.assortment, 0,
                                    row.AozdegerKod, context_.warehouse);
}

// The first row stands for the others; without rows there are no cells.
int AssortmentSets::CellCount() const { return rows_.empty() ? 0 : int(rows_.front().fbozdegerArr.size()); }

double AssortmentSets::RowTotal(int row) const {
  double total = 0;
  for (const TBozdeger& cell : rows_.at(row).fbozdegerArr) total += cell.miktar;
  return total;
}

// Outgoing documents but orders, requests and offers warn of a balance that the sets would take below 0.
bool AssortmentSets::WarnsOfNegativeBalance() const {
  if (!context_.document || context_.document->Prm.EKSI_BAKIYE_GOSTERIM != u'E') return false;
  const TAltFat kind = context_.document->Ust.FtIrSip;
  return DocumentDirection() == u'C' && kind != afSSip && kind != afSatTalep && kind != afSatTeklif;
}

// The warning does not stop the entry: the sets are taken over even when the balance would fall to
// -2, and the caller gets the text to show. An empty text means no warning.
QString AssortmentSets::SetSets(int index, int sets) {
  TAozdeger& row = rows_.at(index);
  QString warning;
  if (WarnsOfNegativeBalance()) {
    const double left =
        AsortiBakiyeBul(context_.stock, "C", context_.assortment, sets, row.AozdegerKod, context_.warehouse);
    if (left < 0)
      warning = GetMessageText(msg::kShortOfBalance, context_.assortment + " " + row.AozdegerKodAciklama,
                               Plain(left));
  }
  row.fSetmik = sets;
  // Has to follow any change of fSetmik, as in Load, to bring the cells' quantities in line.
  row.UpdateMiktar();
  return warning;
}

void AssortmentSets::SetPrice(int row, double price) {
  // Without PriceTyped() the new price is dropped silently.
  if (PriceTyped()) rows_.at(row).ffiyat = price;
}

void AssortmentSets::SetWarehouse(int warehouse) {
  context_.warehouse = warehouse;
  if (context_.document)
    for (TAozdeger& row : rows_) ReadBalance(row);
}

void AssortmentSets::SetPriceGroup(const QString& group) {
  price_group_ = group;
  if (!context_.document) return;
  // Only a new document takes the group's currency; a saved one keeps its own. This comes before
  // the loop because Price asks in the header's currency.
  if (!group.isEmpty() && context_.document->Yeni()) {
    const TXQuery currency("SELECT FIYATDOVIZTIPI FROM  ESNOZFIY WHERE  FIYATGRUBU=$0", group);
    if (currency.Found()) context_.document->Ust.DovizTip = currency.Field(0).AsInteger();
  }
  // Prices that were entered are replaced too.
  for (TAozdeger& row : rows_) Price(row, true);
}

std::vector<TKombinasyonKalemRec> AssortmentSets::Lines() const {
  std::vector<TKombinasyonKalemRec> lines;
  for (const TAozdeger& row : rows_)
    for (const TBozdeger& cell : row.fbozdegerArr) {
      // A cell without a variant code gives no line, but one with quantity 0 does. Two rows of
      // three cells, one of them without a code, give five lines.
      if (cell.Yapkod.isEmpty()) continue;
      lines.push_back({.Miktar = cell.miktar,
                       .Fiyat = row.ffiyat,
                       .HazirYapKod = cell.Yapkod,
                       .KeyValue = static_cast<int>(cell.inckeyno),
                       .Yapilandirmalar = {{.OzKod = cell.Bozdeger, .DegerKod = cell.BozdegerKod}},
                       .AsortiKod = context_.assortment,
                       .DepoKodu = context_.warehouse,
                       .FiyatKodu = price_group_,
                       .ProjeKodu = project_,
                       .DegerRenkKod = row.AozdegerKod});
    }
  return lines;
}
