/*
 * Collects the terms of a price list comparison and shows the matching lists side by side.
 * TFiyatKarsilastir turns its fields into a restriction, writes the selected stocks to the filter
 * and opens TFiyatListCompare as a modal window. There the user ticks offered lists, and Refresh
 * passes the ticks to a PriceListComparison, which holds the rows. The grid reads and writes those
 * rows through CompareSource, and saving, copying and importing go through the same comparison.
 * Its columns are rebuilt whenever the set of lists may have changed.
 */
#include "stock/pricing/lists/price_compare_form.h"

#include "controls/edits/file_dialogs.h"
#include "controls/grids/grid_export.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "forms/kav_form.h"
#include "platform/office/workbook_reader.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_list_comparison.h"
#include "stock/reports/report_controls.h"
#include "stock/variants/query_frame.h"

namespace {

// A tool button of the bar under the lists, framed as the refresh button beside it is: a caption with a
// glyph alone would pass for a heading.
ToolButtonNode BarButton(const QString& name, int caption, TKavButtonType kind) {
  return ToolButton(name, caption, kind).With([](TKavSpeedButton& button) { button.setAutoRaise(false); });
}

namespace msg {
constexpr int kPrice = 511;  // to 514
constexpr int kNoSide = -97967;
constexpr int kPurchasePrice = 540;
constexpr int kSalePrice = 543;
constexpr int kBoth = 2840;
constexpr int kDates = 2364;
constexpr int kGroup = 1472;
constexpr int kGroupName = 1473;
constexpr int kGroupLookup = 1474;
constexpr int kCurrency = 603;
constexpr int kCurrencyNumber = 590;
constexpr int kCurrencyName = 1046;
constexpr int kCurrencyLookup = 499;
constexpr int kCode = 2826;
constexpr int kDescription = 2830;
constexpr int kSide = 2831;
constexpr int kListGroup = 1229;
constexpr int kStart = 2721;
constexpr int kPriceNumber = -92806;
constexpr int kSide2 = -92807;
constexpr int kGroups = -92808;
constexpr int kFeatures = -92809;
constexpr int kOpenFailed = -1482;
constexpr int kNoExportRight = -7032;
}  // namespace msg

constexpr int kPricesProgram = 18;
// Both the name of the exported file and the sheet that Import looks for; with another value,
// Import refuses workbooks whose sheet has the old name.
constexpr char kSheet[] = "FIYAT_LISTESI";

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroup}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroupLookup};
const LookupRequest kCurrencyLookup{
    "KUR", {{"SIRA", msg::kCurrencyNumber}, {"ISIM", msg::kCurrencyName}}, msg::kCurrencyLookup};

// The rows of the comparison in the grid; a price column takes what is typed.
class CompareSource : public GridSource {
 public:
  explicit CompareSource(PriceListComparison& comparison) : comparison_(comparison) {}
  int RecordCount() const override { return int(comparison_.Rows().size()); }
  // Column numbers pass through unchanged, so Rebind must lay out the grid's columns in the order
  // the comparison numbers them.
  QVariant Value(int record, int column) const override { return comparison_.Value(record, column); }
  void SetValue(int record, int column, const QVariant& value) override {
    comparison_.SetValue(record, column, value);
  }

 private:
  // Not owned. The source holds no copy of the rows, so a typed price goes straight into the
  // comparison.
  PriceListComparison& comparison_;
};

// An offered list in the list view.
struct OfferRow {
  // Refresh copies this to the comparison's offer of the same index and back again.
  bool checked = false;
  QString code, description, side, group;
  QDate start;
  int currency = 0;
};

class TFiyatListCompare : public TKavForm {
 public:
  TFiyatListCompare(const QString& restriction, int price_number, const QString& side, int currency,
                    bool features)
      : TKavForm({.caption = GetMessageText(9349)}),
        comparison_(restriction, price_number, side, currency, features),
        features_(features) {
    GetDecimalValues(Session().Kavrel_User, 4, kPricesProgram, decimals_);
    // One row for each offer, in the same order and with nothing ticked. Refresh pairs the two by
    // index, so neither may be sorted or filtered alone.
    for (const auto& offer : comparison_.Offers()) {
      const TFiyatList& list = *offer.list;
      offers_.push_back({false, list.GetListeKodu(), list.GetListKodAciklama(), list.fA_STip, list.fFiyatGrup,
                         ToQDate(list.fBastar), list.fDovizTipi});
    }
  }

 private:
  void BuildScreen() override {
    SetContent(Column{
        ListGrid({{.DataField = "Secim", .EnableEditing = true},
                  {"Kod", msg::kCode},
                  {"Aciklama", msg::kDescription},
                  {"Tip", msg::kSide},
                  {"Grup", msg::kListGroup},
                  {"Tarih", msg::kStart},
                  {"DovizTipi", msg::kCurrency}})
            .Name("lvFiyatListeleri")
            .As(offers_grid_)
            .Bind([this](TKavrelCxGrid& grid) {
              // The grid is bound to offers_ itself, which gets no new rows after the constructor;
              // later just the ticks change, and ApplyChanges shows them.
              grid.BindToList(offers_, {{"Secim", &OfferRow::checked},
                                        {"Kod", &OfferRow::code},
                                        {"Aciklama", &OfferRow::description},
                                        {"Tip", &OfferRow::side},
                                        {"Grup", &OfferRow::group},
                                        {"Tarih", &OfferRow::start},
                                        {"DovizTipi", &OfferRow::currency}});
            }),
        ToolBar{
            Button("btnYenile", -97944, kbtnRefresh).OnClick([this] { Refresh(); }),
            BarButton("tbKaydet", -97815, kbtnSaveRap).OnClick([this] { SaveAll(); }),
            BarButton("tbKopyala", -97945, kbtnCopy).OnClick([this] { Copy(); }),
            BarButton("tbExcel", -97814, kbtnExportXls).OnClick([this] { Export(); }),
            BarButton("tbExcelOku", -97946, kbtnOpenFile).OnClick([this] { Import(); }),
        },
        ListGrid({}).Name("cxGrdFiyatList").As(grid_).Stretch(),
    });
    resize(1000, 620);
    TPopupMenu& menu = grid_->PopupMenu();
    QAction* copy = menu.Add("mnKopyala", GetMessageText(-97947), [this] { Copy(); });
    QAction* save = menu.Add("mnKaydet", GetMessageText(-97813), [this] { SaveFocused(); });
    // The focus moves between uses of the menu, so the items are enabled each time it opens, and
    // just when a list's price column is focused.
    menu.OnPopup = [this, copy, save] {
      copy->setEnabled(FocusedList() >= 0);
      save->setEnabled(FocusedList() >= 0);
    };
  }

  // The list under the focused column, or -1. If the fixed columns are 2, column 3 is list 1,
  // while column 1 gives -1, as does a column past the last list.
  int FocusedList() const {
    const int list = grid_->FocusedColumn() - comparison_.FixedColumns();
    return list >= 0 && list < comparison_.ListCount() ? list : -1;
  }

  GridColumn PriceColumn(const TFiyatList& list) const {
    const int decimals = decimals_[kdstFiyat];
    return {.Title = list.GetUniqName(),
            .KDSType = kdstFiyat,
            .EnableEditing = true,
            .Alignment = Qt::AlignRight,
            .Decimals = decimals,
            .Sortable = false};
  }

  void Refresh(bool after_import = false) {
    for (size_t i = 0; i < offers_.size(); ++i) comparison_.Offers()[i].checked = offers_[i].checked;
    comparison_.Refresh(after_import);
    // The ticks are read back because the comparison may have changed them while refreshing, for
    // instance after an import.
    for (size_t i = 0; i < offers_.size(); ++i) offers_[i].checked = comparison_.Offers()[i].checked;
    offers_grid_->ApplyChanges();
    Rebind();
  }

  // Lays out the fixed columns, six with features and two without, and then one column for each
  // list. Their number must agree with FixedColumns(), on which FocusedList counts. The two hidden
  // columns keep their places so that the ones after them are not shifted.
  void Rebind() {
    GridColumns columns;
    if (features_)
      columns = {{.Title = -97632},
                 {.Title = -97631},
                 {.Title = "Özellik Kodh", .ColVisible = false},
                 {.Title = -97812},
                 {.Title = "Özellik Değerh", .ColVisible = false},
                 {.Title = -97811}};
    else
      columns = {{.Title = -97632}, {.Title = -97631}};
    for (int i = 0; i < comparison_.ListCount(); ++i) {
      GridColumn column = PriceColumn(comparison_.ListAt(i));
      // A list that is not visible still gets a column; leaving it out would shift the later ones
      // and make FocusedList name the wrong list.
      column.ColVisible = comparison_.Visible(i);
      columns.push_back(column);
    }
    grid_->SetColumns(columns);
    grid_->SetSource(std::make_unique<CompareSource>(comparison_));
  }

  void SaveAll() {
    // A true result is the one that brings up the error message; the grid is redrawn in either
    // case.
    if (comparison_.SaveAll()) ShowMesaj(GetMessageText(-98944), mkError);
    grid_->ApplyChanges();
  }

  void SaveFocused() {
    if (const int list = FocusedList(); list >= 0) comparison_.Save(list);
    grid_->ApplyChanges();
  }

  void Copy() {
    const int list = FocusedList();
    // The toolbar button stays enabled whatever is focused, so the test of the menu is not enough
    // here.
    if (list < 0) return;
    comparison_.Copy(list, FiyatUstBilgileriSor());
    // Each list has a column of its own, so redrawing the cells would not show a new one; the
    // columns have to be built again.
    Rebind();
  }

  void Export() {
    // The right is tested before a file is written, so a refused export leaves nothing behind.
    if (!grid_->CheckExportRight()) return ShowError(msg::kNoExportRight);
    // The name is fixed, so each export goes to the same path in the temporary folder.
    const QString path = GetTempDir() + kSheet + ".xlsx";
    ExportGridToXlsx(*grid_, path);
    if (!ShellOpen(path)) ShowError(msg::kOpenFailed);
  }

  void Import() {
    TOpenDialog dialog({.filter = "Excel File|*.xlsx;*.xls"});
    if (!dialog.Execute()) return;
    try {
      const auto workbook = WorkbookReader::Open(dialog.FileName());
      const int sheet = int(workbook->SheetNames().indexOf(kSheet));
      // This is caught a few lines down and reaches the user as a warning, like a workbook that
      // can't be read.
      if (sheet < 0) throw Exception(QString("Sheet ") + kSheet + " is missing");
      // The question for the header data is handed over as a function, so it is asked just when
      // the import calls for it.
      comparison_.Import(workbook->ReadSheet(sheet), [] { return FiyatUstBilgileriSor(); });
    } catch (const EAbort&) {
      // This handler stands before the one for Exception so that an abort passes on silently and
      // does not turn into a warning.
      throw;
    } catch (const Exception& error) {
      throw EKavrelWarning(error.Message());
    }
    // Reached just when the import went through; the flag tells the comparison that an import came
    // before.
    Refresh(true);
  }

  PriceListComparison comparison_;
  const bool features_;
  TKDSVal decimals_{};
  std::vector<OfferRow> offers_;
  TKavrelCxGrid* offers_grid_ = nullptr;
  TKavrelCxGrid* grid_ = nullptr;
};

}  // namespace

void ShowPriceListCompare(const QString& restriction, int price_number, const QString& side, int currency,
                          bool features) {
  TFiyatListCompare form(restriction, price_number, side, currency, features);
  form.ShowModal();
}

TFiyatKarsilastir::TFiyatKarsilastir(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

// The price number starts at the first choice and the currency at 0, but the side starts with
// nothing chosen, so the user has to decide; RaporBtn1Click refuses to go on without it.
Node TFiyatKarsilastir::GeneralPage() {
  return Column{
      Fields({
          {Label(msg::kPriceNumber),
           Radio("RgFiyatTip", {msg::kPrice, msg::kPrice + 1, msg::kPrice + 2, msg::kPrice + 3})
               .Columns(4)
               .Index(0)
               .As(RgFiyatTip)},
          {Label(msg::kSide2), Combo("Tip_1", {{"A- " + GetMessageText(msg::kPurchasePrice), "A"},
                                               {"S- " + GetMessageText(msg::kSalePrice), "S"},
                                               {"H- " + GetMessageText(msg::kBoth), "H"}})
                                   .Index(-1)
                                   .As(Tip_1)},
          DateRange(msg::kDates, "tarih__1", "tarih__2", tarih__1, tarih__2),
          {Label(msg::kGroups), FromTo(Edit("FiyGrup1").Lookup(kGroupLookup, "FiyGrup1Reh").As(FiyGrup1),
                                       Edit("FiyGrup2").Lookup(kGroupLookup, "FiyGrup2Reh").As(FiyGrup2))},
          {Label(msg::kCurrency),
           Integer("Dovtip").Width(6).Value(0).Lookup(kCurrencyLookup, "DovtipReh").As(Dovtip)},
          {Check("ChkOzellikFiyat", msg::kFeatures).As(ChkOzellikFiyat)},
      }),
      Spacer(),
  };
}

// The lists are compared as they are: no order, scales or printing, and no variants.
void TFiyatKarsilastir::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  // Pages and controls are tested for null before use, so a form that lacks one of them still
  // opens.
  for (TTabSheet* page : {SiralamaTabSheet, tsOlcek, PrintTabSheet})
    if (page) page->SetTabVisible(false);
  if (cbSadeceEsnekStok) cbSadeceEsnekStok->setVisible(false);
  if (FrYapKod) FrYapKod->setVisible(false);
  if (GenelKisit_TSheet) OnSorguPCont->SetActivePage(GenelKisit_TSheet);
}

QString TFiyatKarsilastir::Restriction() const {
  // A condition that is true for each row lets the others follow with " and", whichever of them
  // are present.
  QString restriction = "1=1";
  // The groups limit the lists just when both ends are filled; a single end is ignored. Groups A
  // to C give FIYATGRUBU >= 'A' and FIYATGRUBU <= 'C', both ends included.
  if (!FiyGrup1->Text().trimmed().isEmpty() && !FiyGrup2->Text().trimmed().isEmpty())
    restriction += " and (FIYATGRUBU >= " + SQLQuotedStr(FiyGrup1->Text().trimmed()) + ")" +
                   " and (FIYATGRUBU <= " + SQLQuotedStr(FiyGrup2->Text().trimmed()) + ")";
  // The dates are part of the condition in each case, and they limit the day a list starts, both
  // days included.
  restriction += " and (BASTAR >= " + SQLQuotedStr(DateToSQLStr(tarih__1->AsDate())) + ")" +
                 " and (BASTAR <= " + SQLQuotedStr(DateToSQLStr(tarih__2->AsDate())) + ")";
  return restriction;
}

void TFiyatKarsilastir::RaporBtn1Click() {
  // Without a side no list would match: the comparison would open empty without a word.
  if (Tip_1->Value().isEmpty()) {
    // Climbs from the field to the tab page that holds it and brings that page to the front, so
    // the field is in view when it is pointed out.
    for (QWidget* up = Tip_1->parentWidget(); up; up = up->parentWidget())
      if (auto* page = dynamic_cast<TTabSheet*>(up)) {
        OnSorguPCont->SetActivePage(page);
        break;
      }
    RefuseAt(Tip_1, msg::kNoSide);
  }
  // This query is not opened here: it gathers the stock conditions of the form, and its text is
  // what fills the filter.
  TXQuery stocks;
  stocks.SetSQL("SELECT STOK_KODU FROM STOKANA ");
  SetWhereClause_NoSheet(stocks);
  // The filter has to be filled before the window opens, since the comparison works on the stocks
  // in it.
  FillPriceListFilter(stocks.SQL());
  // The radio counts from 0 and price numbers from 1, so the fourth button gives price 4.
  ShowPriceListCompare(Restriction(), RgFiyatTip->ItemIndex() + 1, Tip_1->Value(), Dovtip->AsInteger(),
                       ChkOzellikFiyat->Checked());
}
