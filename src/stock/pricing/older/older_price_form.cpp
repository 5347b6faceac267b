/*
 * Runs the price entry window: a restriction page, an options page and a grid of prices, or the
 * grid alone when an approver decides on prices in a workflow. The form owns the widgets and the
 * order of events, while OlderPriceScreen keeps options and columns, fills rows and saves,
 * reaching the grid's texts through StringGridCells. Opening the price page passes through
 * PageChanging, PageChanged and ReloadPrices, which starts a TStokFiyatDok thread. That thread
 * works through the form's listing steps, from BeginListing to EndListing. It refers to the form,
 * so it is stopped before columns change, a page is left or the window closes.
 */
#include "stock/pricing/older/older_price_form.h"

#include <QProgressBar>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/stock_code_search.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "stock/reports/stock_pre_query.h"

namespace {

namespace msg {
constexpr int kStart = 953;
constexpr int kEnd = 954;
constexpr int kGroup = 1229;
constexpr int kPriceCode = 1202;
constexpr int kVendor = 587;
constexpr int kRate = 1227;
constexpr int kStockCode = 506;
constexpr int kStatus = 2472;
constexpr int kFromPurchase = 540, kFromSales = 543;
constexpr int kList = 1235, kCompute = 1386;
constexpr int kLeaveEdited = 2113;
constexpr int kDecisionsTitle = 2475;
constexpr int kLeave = -1401;
constexpr int kGoOn = -603;
constexpr int kSaveDecisions = -95200;
constexpr int kAllStatuses = -95201;
constexpr int kRounding = -95203;
}  // namespace msg

const LookupRequest kGroupLookup{"FIATGRUP", {{"FGRUP", 1474}, {"GACIKLAMA", 1473}}, 1472};
const LookupRequest kPriceCodeLookup{"STOKFIATKOD", {{"FIYATKODU", 1202}, {"ACIKLAMA", 592}}, 1212};
const LookupRequest kVendorLookup{"Casabit", {{"Cari_Kod", 587}, {"Cari_Isim", 1044}}, 1882};
const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};

constexpr int kRepaintMs = 100;

// Written with a dot whatever the user's locale; ReadOptions parses them with invariant settings
// to match.
const char* const kSteps[] = {"0.01", "0.1", "1", "10", "100", "1000", "10000"};

// A field check keeps the focus where it is and says nothing.
void StayUnless(bool valid) {
  // Callers count on Abort not returning: the price code handler and StockLeft read fields of the
  // record right after this check.
  if (!valid) Abort();
}

// The grid's texts, with the title row and the stock-code column.
class StringGridCells : public PriceCells {
 public:
  explicit StringGridCells(TStrGrid& grid) : grid_(grid) {}
  // The stock code's line break is kept out of the indicator, which shows a single line.
  QString Cell(int col, int row) const override {
    const QString text = grid_.GetKavCells(col, row);
    return col == 0 && !text.isEmpty() ? text + u'\n' : text;
  }
  void SetCell(int col, int row, const QString& text) override {
    // Undoes the line break that Cell adds to the stock code. A code read as "A1" plus a break is
    // stored as "A1" again, so copying cells back and forth does not lengthen it.
    grid_.SetKavCells(col, row, col == 0 && text.endsWith(u'\n') ? text.chopped(1) : text);
  }
  int RowCount() const override { return grid_.RowCount(); }
  void SetRowCount(int count) override { grid_.SetRowCount(count); }

 private:
  TStrGrid& grid_;
};

}  // namespace

TfrmStokFiy::TfrmStokFiy(const FormOrigin& origin, TFormTipi type)
    : TFormChild(origin), screen_(std::make_unique<OlderPriceScreen>(type)) {
  Tag = OlderPriceCaption(type);
}

TfrmStokFiy::TfrmStokFiy(const FormOrigin& origin, const QString& side, TDateTime start)
    : TFormChild(origin),
      screen_(std::make_unique<OlderPriceScreen>(ftAlisSatis, OlderPriceScreen::Workflow{side, start})) {
  Tag = OlderPriceCaption(screen_->Type());
  // The approver's window opens sizeable in the middle of the screen.
  SetDialogStyle({.screen_centre = true});
}

// The listing works on this form, its screen and its cells, so it goes first, while those members
// still exist.
TfrmStokFiy::~TfrmStokFiy() { listing_.reset(); }

void TfrmStokFiy::BuildScreen() {
  SetContent(Column{
      Tabs{
          Page(-97819, RestrictionPage()).Name("tsOnSorgu").As(restriction_page_),
          Page(-97555, OptionsPage()).Name("tsFiySec").As(options_page_),
          Page(-97552, PricePage()).Name("tsFiyatGir").As(price_page_),
      }
          .Name("pcStokFiyat")
          .As(pages_)
          .Stretch(),
      Editors(),
  });
  resize(1000, 640);
  // Possible only after SetContent, which has set grid_ through PricePage.
  cells_ = std::make_unique<StringGridCells>(*grid_);
  // Returns no rows. Only the field definitions are wanted, to tell the restriction page which
  // fields can be used.
  TXQuery fields("SELECT * FROM STOKANATOPLAM WHERE 1=2");
  restriction_->Activate(fields, StockTotalsFieldCaptions(fields), "STOKANATOPLAM");
  restriction_->SetShowOrderTab(true);
  // Offers the distinct values that the field has in the totals table. Leaving the lookup without
  // a choice keeps the value as it was.
  restriction_->OnNeedGuide = [](const Restriction::Field& field, QString& value) {
    LookupRequest values{"STOKANATOPLAM", {{"DISTINCT " + field.name, field.description}}, field.description};
    if (const LookupChoice choice = OpenLookup(values)) value = choice.Key();
  };
  pages_->OnChanging = [this] { return PageChanging(); };
  pages_->OnChange = [this] { PageChanged(); };
  grid_->OnFindControl = [this](int col) { return EditorOf(col); };
  grid_->OnGetDataValue = [this](int col, int, const QString& text) { LoadEditor(col, text); };
  grid_->OnSetDataValue = [this](int col, int row, QString& text) { StoreEditor(col, row, text); };
  grid_->OnFocusRowChanged = [this] { screen_->MarkCurrentRow(*cells_, grid_->Row()); };
  grid_->OnGetContentStyle = [this](int record, int column, CellStyle& style) {
    // Here record and column count from 0 without the title row and the stock code column, which
    // Row(), Col() and the screen count as 0. Record 0 is therefore grid row 1, and column 0 is
    // grid column 1 but columns_[0].
    if (column < int(columns_.size()) && (columns_[column].old_value || !columns_[column].visible))
      style.background = palette().color(QPalette::Button);
    // The current row is written in red, all but its current cell.
    if (record + 1 == grid_->Row() && column + 1 != grid_->Col()) style.text = Qt::red;
  };
  // A changed row's stock code stands out.
  grid_->OnGetRowLabelColor = [this](int record) {
    return screen_->RowChanged(*cells_, record + 1) ? QColor(166, 202, 240) : QColor();
  };
  grid_->SetOnGetDisplayText([this](int, int column, QString& text) {
    // The cell keeps its plain text; only the display changes. Any text other than "1" shows as an
    // empty box.
    if (screen_->Columns().IsTick(column + 1)) text = text == "1" ? QStringLiteral("☑") : QStringLiteral("☐");
  });
  QStringList currencies, values;
  // Texts and values are filled side by side, as an entry's text and its stored value must have
  // the same index.
  for (const auto& [value, text] : screen_->Currencies()) values << value, currencies << text;
  currency_editor_->SetItems(currencies, values);
  QStringList statuses, letters;
  for (const auto& [letter, text] : OlderPriceScreen::StatusChoices()) letters << letter, statuses << text;
  status_editor_->SetItems(statuses, letters);
  all_statuses_->SetItems(statuses, letters);
  // Starts without a choice, so merely passing through the field does not offer to change all
  // rows.
  all_statuses_->SetItemIndex(-1);
  ApplyColumns(screen_->BuildGridColumns());
  // Ordinary entry starts at the restriction and has no use for the status panel. A workflow has
  // its side and start date already, so below it loses the first two pages and the buttons for
  // saving all and copying a row.
  if (!screen_->InWorkflow()) {
    statuses_->setVisible(false);
    pages_->SetActivePage(restriction_page_);
    return;
  }
  restriction_page_->SetTabVisible(false);
  options_page_->SetTabVisible(false);
  save_all_->setVisible(false);
  copy_row_->setVisible(false);
  save_changed_->setProperty("text", GetMessageText(msg::kDecisionsTitle));
  // PageChanged sends the user back to the options page when this is false, and in a workflow that
  // page is hidden.
  may_list_ = true;
  pages_->SetActivePage(price_page_);
  // The page change above may already have started the listing through PageChanged. Starting again
  // would throw its rows away.
  if (!Listing()) ReloadPrices();
}

Node TfrmStokFiy::RestrictionPage() { return Column{ViewKisit("vKisit").As(restriction_).Stretch()}; }

// Rate and base are enabled only for types with a sales side, and ReadOptions takes a disabled
// rate as 0. Entering the hidden field golge_text after the last option opens the price page, so
// tabbing through the options leads to the prices.
Node TfrmStokFiy::OptionsPage() {
  const bool sales = HasSalesSide(screen_->Type());
  std::vector<Choice> steps(std::begin(kSteps), std::end(kSteps));
  return Column{
      Fields({
                 {Label(msg::kStart), Date("BasTar").DateValue(Today()).As(start_).OnExit([this] {
                    StayUnless(TryStrToDate(start_->Text().trimmed()).has_value());
                  })},
                 {Label(msg::kEnd), Date("BitTar").As(end_)},
                 {Label(msg::kGroup),
                  Edit("FiyatGrup").As(group_).Lookup(kGroupLookup, "FiyatGrupRhb").OnExit([this] {
                    // An empty group is allowed and needs no query; otherwise it must exist in
                    // FIATGRUP.
                    StayUnless(group_->IsEmpty() || TXQuery("SELECT FGRUP FROM FIATGRUP WHERE FGRUP = $0",
                                                            group_->Text().trimmed())
                                                        .Found());
                  })},
                 {Label(msg::kPriceCode),
                  Edit("FiyatKodu").As(price_code_).Lookup(kPriceCodeLookup, "FiyatKoduRhb").OnExit([this] {
                    // Cleared first, so that the rate of an earlier code does not survive when the
                    // field is emptied or the new code is unknown.
                    rate_->SetText("0");
                    if (price_code_->IsEmpty()) return;
                    const TXQuery code("SELECT KARMARJI FROM STOKFIATKOD WHERE FIYATKODU = $0",
                                       price_code_->Text().trimmed());
                    StayUnless(code.Found());
                    if (rate_->isEnabled()) rate_->SetAsFloat(code["KARMARJI"].AsFloat());
                  })},
                 {Label(msg::kVendor),
                  Edit("SatKod").As(vendor_).Lookup(kVendorLookup, "SatKodRhb").OnExit([this] {
                    StayUnless(
                        vendor_->IsEmpty() ||
                        TXQuery("SELECT CARI_KOD FROM CASABIT WHERE CARI_KOD = $0", vendor_->Text().trimmed())
                            .Found());
                  })},
                 {Label(msg::kRate), Number("FiyArtOran", kdstOran).Value("0").As(rate_).Enabled(sales)},
                 {Label(""),
                  Combo("ArtTip", {msg::kFromPurchase, msg::kFromSales}).Index(0).As(base_).Enabled(sales)},
                 {Check("YuvYap", msg::kRounding).As(rounding_).OnClick([this] {
                   step_->setEnabled(rounding_->Checked());
                 })},
                 {Label(""), Combo("YuvSek", steps).Index(0).As(step_).Enabled(false)},
                 {Label(""), Radio("gbListeTip", {msg::kList, msg::kCompute}).Columns(2).Index(0).As(mode_)},
             })
          .Columns(2),
      ShadowEdit("golge_text").OnEnter([this] { pages_->SelectPage(pages_->indexOf(price_page_)); }),
      Spacer(),
  };
}

Node TfrmStokFiy::PricePage() {
  // A function and not a fixed request, so that the lookup follows the restriction as it stands
  // when asked, rather than as it was when the page was built.
  const auto stock_lookup = [this] {
    const QString where = restriction_->SQLTxt().trimmed();
    return where.isEmpty()
               ? kStockLookup
               : kStockLookup.Where("STSABIT.STOK_KODU IN (SELECT STOK_KODU FROM STOKANATOPLAM WHERE " +
                                    where + ")");
  };
  std::vector<Choice> statuses;
  for (const auto& [letter, text] : OlderPriceScreen::StatusChoices()) statuses.emplace_back(text, letter);
  return Column{
      Row{
          Fields(
              {{Label(msg::kStockCode), Edit("StokKodu")
                                            .As(stock_)
                                            .Lookup(LookupSource(stock_lookup), "StokKoduRhb")
                                            .OnExit([this] { StockLeft(); })
                                            .Beside(Description("StokKoduAck").As(stock_name_).Width(40))}})
              .Stretch(),
          Label("...").Name("Animasyon").As(busy_).Visible(false),
          Row{Label(msg::kStatus), Combo("HepsiDurumu", statuses).As(all_statuses_).OnExit([this] {
                if (all_statuses_->Value().isEmpty()) return;
                if (!AskYesNo(GetMessageText(msg::kAllStatuses) + GetMessageText(msg::kGoOn))) return;
                screen_->SetAllStatuses(*cells_, all_statuses_->Value());
              })}
              .Name("pnlDurumu")
              .As(statuses_),
      },
      ToolBar{
          ToolButton("tbTumKaydet", -97818).As(save_all_).OnClick([this] { Save(u'T'); }),
          ToolButton("tbDegKaydet", -97817).As(save_changed_).OnClick([this] { Save(u'D'); }),
          ToolButton("tbYansit", -97816).As(copy_row_).OnClick([this] {
            // The cell editor is let go first, so that the row is copied with no edit still open
            // in it.
            grid_->ClearActiveControl();
            screen_->CopyRow(*cells_, grid_->Row(), [this](int at, int count) { Progress(at, count); });
            // Sets the bar back to empty: Progress turns a count of 0 into the range 0 to 1.
            Progress(0, 0);
          }),
      }
          .Name("tbMenu")
          .As(tools_),
      CompGrid({}, {}).Name("cgFiyatGiris").As(grid_).Stretch(),
      Use(new QProgressBar).Name("pbDurum").As(progress_),
  };
}

// One editor of each kind serves all columns of that kind. They sit in a hidden row until the grid
// asks for one through OnFindControl, which EditorOf answers.
Node TfrmStokFiy::Editors() {
  QStringList codes;
  return Row{
      Date("Tarih").As(date_editor_),     Number("Fiyat", kdstFiyat).As(price_editor_),
      Check("cbTO").As(tick_editor_),     Combo("cbDovTip").As(currency_editor_),
      Combo("Durumu").As(status_editor_), Edit("Aciklama").As(text_editor_),
  }
      .Visible(false);
}

// Copies the widgets into the screen's options. It runs at each reload outside a workflow, so
// later changes on the options page have no effect until the next one.
void TfrmStokFiy::ReadOptions() {
  OlderPriceOptions& o = screen_->Options();
  o.start = TryStrToDate(start_->Text().trimmed());
  // The end date may be left empty; text that is not a date also counts as no end.
  o.end = TryStrToDate(end_->Text().trimmed());
  o.group = group_->Text().trimmed();
  o.price_code = price_code_->Text().trimmed();
  o.vendor = vendor_->Text().trimmed();
  o.rate = rate_->isEnabled() ? rate_->AsFloat() : 0;
  // Index 0 is kFromPurchase, the first entry given to the ArtTip combo.
  o.from_purchase = base_->ItemIndex() == 0;
  o.rounding = rounding_->Checked();
  // Parsed with a dot as the decimal sign, as kSteps writes it. Text that is no number falls back
  // to 0.01.
  o.step = StrToFloatDef(step_->Text(), 0.01, TFormatSettings::Invariant());
  o.compute = mode_->ItemIndex() == 1;
  o.where = restriction_->SQLTxt().trimmed();
  o.order = restriction_->OrderTxt().trimmed();
}

// Runs after a successful save. The two dates and the restriction stay as they are, so another
// batch can follow for the same period.
void TfrmStokFiy::ResetOptions() {
  group_->Clear();
  price_code_->Clear();
  vendor_->Clear();
  rate_->SetText("0");
  base_->SetItemIndex(0);
  rounding_->SetChecked(false);
  step_->setEnabled(false);
  mode_->SetItemIndex(0);
  pages_->SetActivePage(restriction_page_);
}

// Runs while ActivePage() is still the page being left; returning false keeps the user there.
bool TfrmStokFiy::PageChanging() {
  StopListing();
  // Worked out before the new page appears, because PageChanged reads it to decide whether prices
  // may be listed for this price code.
  may_list_ = screen_->Rights().Allowed(price_code_->Text());
  TTabSheet* page = pages_->ActivePage();
  if (page == restriction_page_) {
    // With 1=2 no rows come back. The query only has the database check the user's condition, so
    // that a faulty one is reported on the page where it can be corrected.
    QString test = "SELECT * FROM STOKANATOPLAM WHERE 1=2";
    if (const QString where = restriction_->SQLTxt().trimmed(); !where.isEmpty())
      test += " AND STOKANATOPLAM.STOK_KODU IN (SELECT STOK_KODU FROM STOKANATOPLAM WHERE " + where + ")";
    try {
      TXQuery(SQLWithNoLock(test));
    } catch (const Exception& error) {
      ShowInfo(error.Message());
      return false;
    }
  }
  // Edited prices would be lost at the next reload, so leaving the grid needs consent.
  if (page == price_page_ && screen_->Changed() && !AskYesNo(msg::kLeaveEdited)) return false;
  return true;
}

void TfrmStokFiy::PageChanged() {
  // A workflow got its start date in the constructor and hides the options page, so the field is
  // not checked there.
  if (!screen_->InWorkflow() && !TryStrToDate(start_->Text().trimmed()))
    throw EConvertError("'" + start_->Text() + "' is not a valid date");
  if (pages_->ActivePage() != price_page_) return;
  // No right to list this price code: back to the options instead of showing the grid.
  if (!may_list_) {
    pages_->SetActivePage(options_page_);
    SetFocus(start_);
    return;
  }
  const TFormTipi type = screen_->Type();
  // StockLeft passes this on when it resolves a typed barcode. One side that reads barcodes from
  // the file is enough.
  barcode_file_ =
      (HasPurchaseSide(type) && IsBarcodeFromFile(false)) || (HasSalesSide(type) && IsBarcodeFromFile(true));
  ReloadPrices();
  SetFocus(stock_);
}

void TfrmStokFiy::ReloadPrices() {
  // In a workflow the options page is hidden and its fields are not the user's, so the screen's
  // options are left alone.
  if (!screen_->InWorkflow()) ReadOptions();
  ApplyColumns(screen_->BuildGridColumns());
  StartListing();
}

void TfrmStokFiy::ApplyColumns(const std::vector<OlderPriceColumn>& columns) {
  // A running listing would go on writing rows laid out for the old columns.
  StopListing();
  grid_->ClearActiveControl();
  // EditorOf and the style handler look columns up here by grid position, so this list must match
  // the columns declared to the grid one for one.
  columns_ = columns;
  GridColumns declared;
  for (const OlderPriceColumn& column : columns) {
    GridColumn each{.Title = column.title == 0 ? QString() : GetMessageText(column.title)};
    each.ColVisible = column.visible;
    // A hidden column has no width but keeps its place, so the positions of the columns after it
    // do not shift.
    each.Width = column.visible ? column.width : 0;
    if (column.centred) each.Alignment = Qt::AlignCenter;
    declared.push_back(each);
  }
  grid_->ClearAllLines();
  grid_->SetColumns(declared);
  grid_->SetFixedColWidth(QString(45, u'0'));
}

void TfrmStokFiy::StartListing() {
  StopListing();
  // The thread gets a reference to this form, not a copy, so the form must outlive it.
  listing_ = std::make_unique<TStokFiyatDok>(static_cast<OlderPriceListingSteps&>(*this));
  // Not an idle thread, which on Linux runs only while no other wants a core.
  listing_->start(QThread::LowestPriority);
}

void TfrmStokFiy::StopListing() {
  if (!listing_) return;
  // Emptied before waiting, so that a call arriving during WaitFor finds nothing to stop and
  // returns, instead of ending the same thread twice.
  std::unique_ptr<TStokFiyatDok> listing = std::move(listing_);
  listing->Terminate();
  listing->WaitFor();
}

bool TfrmStokFiy::BeginListing() {
  busy_->setVisible(true);
  // Saving and copying stay out of reach until EndListing, while the grid holds only part of the
  // rows.
  tools_->setVisible(false);
  return screen_->OpenList();
}

// Fills from row up to, but not including, limit and leaves row at the next one to fill. From 1
// with limit 51 it makes at most 50 calls; if FillRow(30) reports no more, row ends at 31 and the
// result is false. The result is true while rows may remain.
bool TfrmStokFiy::FillListingRows(int& row, int limit) {
  bool more = true;
  while (more && row < limit) more = screen_->FillRow(row++);
  return more;
}

void TfrmStokFiy::GrowListing(int row_count) {
  screen_->Grow(*cells_, row_count);
  // The grid is painted again some times a second while it grows, not after every step.
  const bool show = !shown_.isValid() || shown_.elapsed() >= kRepaintMs;
  // With a step every 30 ms, the first one paints, those at 30, 60 and 90 ms do not, and the one
  // at 120 ms does.
  grid_->setUpdatesEnabled(show);
  if (show) shown_.restart();
}

void TfrmStokFiy::EndListing() {
  screen_->CloseList();
  // The last growth step may have left painting off, which would hide the final rows.
  grid_->setUpdatesEnabled(true);
  // Lets the first step of the next listing paint at once.
  shown_.invalidate();
  screen_->MarkCurrentRow(*cells_, grid_->Row());
  tools_->setVisible(true);
  busy_->setVisible(false);
  // StopListing waits for the thread, which cannot finish before this last step returns. The call
  // is therefore posted to run later.
  PostCall(this, [this] { StopListing(); });
}

QWidget* TfrmStokFiy::EditorOf(int col) const {
  // Column 0 is the stock code, which has no editor; grid column 1 is columns_[0].
  if (col < 1 || col > int(columns_.size())) return nullptr;
  switch (columns_[col - 1].editor) {
    case OlderPriceEditor::kDate:
      return date_editor_;
    case OlderPriceEditor::kPrice:
      return price_editor_;
    case OlderPriceEditor::kTick:
      return tick_editor_;
    case OlderPriceEditor::kCurrency:
      return currency_editor_;
    case OlderPriceEditor::kStatus:
      return status_editor_;
    case OlderPriceEditor::kText:
      return text_editor_;
    default:
      return nullptr;
  }
}

// Needs a column that has an editor. Tick, combo and price editors are handled by their own types
// first, which leaves the date and text editors for the common cast at the end.
void TfrmStokFiy::LoadEditor(int col, const QString& text) {
  QWidget* editor = EditorOf(col);
  if (editor == tick_editor_) return tick_editor_->SetChecked(text == "1");
  if (editor == currency_editor_ || editor == status_editor_)
    return static_cast<TKavComboBox*>(editor)->SetValue(text);
  if (editor == price_editor_) return price_editor_->SetText(text);
  static_cast<TCustomEdit*>(editor)->SetText(text);
}

void TfrmStokFiy::StoreEditor(int col, int row, QString& text) {
  QWidget* editor = EditorOf(col);
  QString value;
  if (editor == tick_editor_)
    value = tick_editor_->Checked() ? "1" : "0";
  else if (editor == currency_editor_ || editor == status_editor_)
    value = static_cast<TKavComboBox*>(editor)->Value();
  else if (editor)
    value = static_cast<TCustomEdit*>(editor)->Text();
  screen_->StoreEdit(*cells_, col, row, value);
  // Read back from the cells, so that the grid shows what the screen stored, which need not be
  // what was typed.
  text = cells_->Cell(col, row);
}

void TfrmStokFiy::StockLeft() {
  if (stock_->IsEmpty()) return;
  QString code = stock_->Text().trimmed();
  // The typed text may be a barcode. If it resolves to nothing, it is taken as a stock code.
  if (const auto found = StokKoduCoz(code, {.barcode_table = barcode_file_})) code = found->stock_code;
  QString sql = "SELECT * FROM STSABIT ";
  const QString where = restriction_->SQLTxt().trimmed();
  // Under a restriction the code must also meet it, so a card outside the restriction is refused
  // just like an unknown one.
  sql += where.isEmpty() ? "WHERE STOK_KODU = " + SQLQuotedStr(code)
                         : "WHERE STSABIT.STOK_KODU IN (SELECT STOK_KODU FROM STOKANATOPLAM WHERE (" + where +
                               ") AND (STOK_KODU = " + SQLQuotedStr(code) + "))";
  const TXQuery card(SQLWithNoLock(sql));
  StayUnless(card.Found());
  stock_name_->SetText(card["STOK_ADI"].AsString());
  // Row 0 is the title row, so only a result above 0 is a stock. A card that is not in the grid
  // still shows its name, but the current row stays.
  if (const int row = OlderPriceScreen::FindStock(*cells_, card["STOK_KODU"].AsString()); row > 0)
    grid_->SetRow(row);
}

void TfrmStokFiy::Progress(int position, int count) {
  // A count of 0 would give the range 0 to 0, which QProgressBar shows as a busy animation.
  progress_->setRange(0, std::max(count, 1));
  progress_->setValue(position);
}

void TfrmStokFiy::Save(QChar kind) {
  // Ends the edit in progress before the cells are read for saving.
  grid_->ClearActiveControl();
  const auto progress = [this](int at, int count) { Progress(at, count); };
  if (!screen_->InWorkflow()) {
    // If SavePrices returns false, the page, its rows and the options stay for another try.
    if (screen_->SavePrices(*cells_, kind, progress)) ResetOptions();
    return;
  }
  // 'T' belongs to the button for saving all, which a workflow hides; decisions are saved with 'D'
  // only.
  if (kind == u'T') return;
  if (!AskYesNo(GetMessageText(msg::kSaveDecisions) + GetMessageText(msg::kGoOn))) return;
  // When the decisions are not applied, the list is read anew and the window stays open.
  if (!screen_->ApplyStatuses(*cells_, progress)) return ReloadPrices();
  Close();
}

bool TfrmStokFiy::CloseQuery() {
  if (!TFormChild::CloseQuery()) return false;
  // A closing message from the screen is only shown; it takes the place of the question whether to
  // leave.
  if (!screen_->ClosingMessage().isEmpty()) {
    ShowInfo(screen_->ClosingMessage());
  } else if (!AskYesNo(msg::kLeave)) {
    return false;
  }
  // Stopped only once closing is settled, so that answering no leaves a running listing
  // undisturbed.
  StopListing();
  return true;
}
