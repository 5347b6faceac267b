/*
 * Fills four read-only pages of a stock card with rows queried by the card's code. Three of them
 * run a query straight in a grid through ShowRows; the currency page reads its totals into a
 * vector and adds the grid lines itself. Each class builds its controls in Content, which also
 * stores the pointers that the other methods use, and Load fills them for the present card.
 * Details follow the focused row: a warehouse opens its cells, a currency fills the edits beside
 * the grid. The functions at the end hand the classes out as CardPagePtr.
 */
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "platform/base/format.h"
#include "stock/cards/card_figures.h"
#include "stock/cards/pages/card_page.h"
#include "stock/cards/stock_card.h"

// The pages that only list: warehouse balances, price lists, variants and currencies.

namespace {

constexpr int kWarehousesProgram = 70;
constexpr int kCellsModule = 33;

constexpr int kSales = 509;
constexpr int kPurchase = 510;
constexpr int kAllWarehouses = 16150;

// Background binding is switched off before the query is set, because Warehouses::Load reads the
// record count and record 0 as soon as this returns.
void ShowRows(TKavrelGrid2& grid, const QString& sql) {
  grid.AsyncBinding = false;
  grid.SetSQL(sql);
  grid.Refresh();
}

class Warehouses : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    GridColumns columns{{"DEPO_KODU", 556},
                        {"DEPO_ISMI", 646},
                        {"GIRIS", 793, kdstMiktar},
                        {"CIKIS", 794, kdstMiktar},
                        {"BAKIYE", 559, kdstMiktar}};
    // Two columns in front move the others along: DEPO_ISMI stands at index 1 without them and at
    // 3 with them. That is why cells are written through ColumnIndex and not by a fixed number.
    if (GV().EsnekYapVarMi) columns.insert(columns.begin(), {{"YAPKOD", 2359}, {"YAPACIK", 2360}});
    return SplitRow{
        SqlGrid(columns).Name("Depo_Grid").As(warehouses_).Stretch(2).OnDblClick([this] {
          HucreBakiyeleriAc(warehouses_->FocusedRecord());
        }),
        SqlGrid({{"HUCREKODU", Msg(kCellsModule, 2)}, {"NETBAKIYE", Msg(kCellsModule, 117), kdstMiktar}})
            .Name("Hucre_Grid")
            .As(cells_)
            .Stretch(1),
    };
  }

  bool Prepare() override {
    // Runs for each record that the grid writes. A row with DEPO_KODU 0 gets the text for all
    // warehouses as its name; toInt also gives 0 for an empty value, so such a row is named the
    // same way.
    warehouses_->OnWriteData = [this](int record) {
      if (warehouses_->Value(record, "DEPO_KODU").toInt() == 0)
        warehouses_->SetValue(record, warehouses_->ColumnIndex("DEPO_ISMI"), GetMessageText(kAllWarehouses));
    };
    return CheckDateLock(kStockModule, kWarehousesProgram, LockOperation::kView, {.show = false});
  }

  void Load() override {
    ShowRows(*warehouses_, WarehouseBalancesSql(Code()));
    // The warehouses must be bound by now, since the cells are opened for the first of them
    // without waiting for a double click.
    HucreBakiyeleriAc(0);
  }

 private:
  void HucreBakiyeleriAc(int record) {
    // An empty warehouse grid has record count 0, so even record 0 from Load is turned away and
    // the cell grid is closed instead of keeping the previous card's cells. With three warehouses,
    // records 0 to 2 pass. A negative focused record is turned away too.
    if (record < 0 || record >= warehouses_->RecordCount()) return cells_->SetActive(false);
    ShowRows(*cells_, CellBalancesSql(Code(), warehouses_->Value(record, "DEPO_KODU").toInt()));
  }

  TKavrelGrid2* warehouses_ = nullptr;
  TKavrelGrid2* cells_ = nullptr;
};

class PriceList : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    // YAPKOD starts hidden; Load shows or hides it to suit the check box.
    GridColumns columns{{"A_S", 16151},
                        {"FIYATGRUBU", 16152},
                        {.DataField = "YAPKOD", .Title = 2359, .ColVisible = false},
                        {"FIYAT1", 16153, kdstFiyat},
                        {"FIYAT2", 16154, kdstFiyat},
                        {"FIYAT3", 16155, kdstFiyat},
                        {"FIYAT4", 16156, kdstFiyat},
                        {"BASTAR", 1985},
                        {"BITTAR", 1986},
                        {"FIYATDOVIZTIPI", 2240}};
    // The unit columns exist only with this setting, so code that touches them has to ask for
    // their index first, as Spell does.
    if (GV().Detay_Fiyat_Listesi)
      columns.insert(
          columns.end(),
          {{"FIYATLISTEKODU", 16157}, {"FIYATLISTEACIK", 592}, {"OLCUBR", 16158}, {"CLC_OLCUBR", 2072}});
    return Column{
        Check("cbYapFiatGoster", 16159).Unbound().As(of_variants_).OnClick([this] { Load(); }),
        SqlGrid(columns).Name("fiatGrid").As(prices_),
    };
  }

  bool Prepare() override {
    prices_->OnWriteData = [this](int record) { Spell(record); };
    return true;
  }

  void CardChanged() override {
    // The tick belongs to one card: without this the next card would open with the variant prices
    // of the last one, perhaps with the box itself hidden.
    of_variants_->SetChecked(false);
    of_variants_->setVisible(GV().EsnekYapVarMi && IsVersionAtLeast(9, 0, 17) && card_["YAPILANDIR"].IsYes());
  }

  void Load() override {
    // The column and the query take the same flag and have to change together. The column is set
    // first, so that the refresh in ShowRows already finds it.
    prices_->EditColumn("YAPKOD").ColVisible = of_variants_->Checked();
    ShowRows(*prices_, CurrentPricesSql(Code(), of_variants_->Checked()));
  }

 private:
  // Puts words in place of the side's letter, and names the card's fixed units.
  void Spell(int record) {
    // The letter is read before the cell is overwritten with words. A value that starts with A is
    // a purchase price; whatever else stands there, an empty value included, is shown as a sale.
    const bool purchase = prices_->Value(record, "A_S").toString().startsWith(u'A');
    prices_->SetValue(record, prices_->ColumnIndex("A_S"), GetMessageText(purchase ? kPurchase : kSales));
    if (prices_->ColumnIndex("OLCUBR") < 0) return;
    // OLCUBR counts the fixed units from 1 while the array counts from 0: 2 takes units[1]. Values
    // outside 1 to 3 would read past the array, so their CLC_OLCUBR cell is left as it is.
    if (const int unit = prices_->Value(record, "OLCUBR").toInt(); unit >= 1 && unit <= 3)
      prices_->SetValue(record, prices_->ColumnIndex("CLC_OLCUBR"),
                        ReadStockCard(card_).units[unit - 1].name);
  }

  TKavCheckBox* of_variants_ = nullptr;
  TKavrelGrid2* prices_ = nullptr;
};

class Variants : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    return SqlGrid({{"YAPKOD", 2359},
                    {"YAPACIK", 2360},
                    {"MAMULMU", 1188},
                    {"BILESENMI", 16160},
                    {"XFORMUL_TOPLAMI", 16161, kdstMiktar},
                    {"OTOREC", 16162}})
        .Name("YapKodGrid")
        .As(variants_);
  }

  void Load() override { ShowRows(*variants_, VariantsSql(Code())); }

 private:
  TKavrelGrid2* variants_ = nullptr;
};

class Currencies : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    // The place is the edit's index in chosen_, and ShowChosen writes its texts by the same index,
    // so the two orders must stay alike.
    const auto shown = [this](const char* name, int place) {
      return Edit(name).Unbound().ReadOnly().Width(16).As(chosen_[place]);
    };
    return Row{
        StringGrid({{.Title = 2240},
                    {.Title = 1046},
                    {.Title = 2241, .Alignment = Qt::AlignRight},
                    {.Title = 2244, .Alignment = Qt::AlignRight}})
            .Name("DovBil_Grd")
            .As(grid_)
            .OnDblClick([this] { ShowChosen(); }),
        Fields({
            {Label(2240), shown("dovtip", 0)},
            {Label(1046), shown("dovisim", 1)},
            {Label(2241), shown("alact", 2)},
            {Label(2244), shown("borct", 3)},
            {Label(559), shown("bak", 4)},
        }),
    };
  }

  void Load() override { Set_DovHar_Grid(); }

 private:
  // One order serves both the four grid columns and the first four edits; a change here has to be
  // made in both of those places.
  static QStringList TextsOf(const CurrencyTotals& totals) {
    return {QString::number(totals.currency), totals.name, FloatToGrouped(totals.received, 2),
            FloatToGrouped(totals.issued, 2)};
  }

  void Set_DovHar_Grid() {
    for (TCustomEdit* edit : chosen_) edit->Clear();
    // Lines are added in the order of totals_, so a record number of the grid is also an index
    // into the vector. Sorting or filtering one without the other would make ShowChosen pick the
    // wrong currency.
    totals_ = ReadCurrencyTotals(Code());
    grid_->ClearAllLines();
    for (const CurrencyTotals& totals : totals_) grid_->AddLine(TextsOf(totals));
  }

  void ShowChosen() {
    const int record = grid_->FocusedRecord();
    // std::ssize is signed, so the comparison with an int record stays signed as well. No focused
    // row, or an empty list, leaves the edits as they are.
    if (record < 0 || record >= std::ssize(totals_)) return;
    const CurrencyTotals& totals = totals_[record];
    // The fifth text is the balance without its sign: 100 received and 250.5 issued give 150.5,
    // shown to three places where the amounts have two. The texts now number five, which is the
    // size of chosen_; one more would write past its end.
    const QStringList texts = TextsOf(totals) << FloatToGrouped(std::abs(totals.received - totals.issued), 3);
    for (int place = 0; place < texts.size(); ++place) chosen_[place]->SetText(texts[place]);
  }

  TStrGrid* grid_ = nullptr;
  std::array<TCustomEdit*, 5> chosen_{};
  std::vector<CurrencyTotals> totals_;
};

}  // namespace

CardPagePtr WarehousesPage(TBasisKavForm& form, TXQuery& card) {
  return std::make_unique<Warehouses>(form, card);
}

CardPagePtr PriceListPage(TBasisKavForm& form, TXQuery& card) {
  return std::make_unique<PriceList>(form, card);
}

CardPagePtr VariantsPage(TBasisKavForm& form, TXQuery& card) {
  return std::make_unique<Variants>(form, card);
}

CardPagePtr CurrenciesPage(TBasisKavForm& form, TXQuery& card) {
  return std::make_unique<Currencies>(form, card);
}
