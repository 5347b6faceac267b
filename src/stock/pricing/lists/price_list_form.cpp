// The price list screen: its pages put together, the steps of Next and the page tabs.
#include "stock/pricing/lists/price_list_form.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/grids/column_customization.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/background_worker.h"
#include "controls/shared/collapsible_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_list_form_support.h"

namespace {

namespace msg {
// Keys for GetMessageText; a changed number shows another text without any error at build time.
constexpr int kCaption = -93601;
constexpr int kCode = 2826;
constexpr int kPriceType = 2112;
constexpr int kDescription = 1746;
constexpr int kType = 2966;
constexpr int kStart = 953;
constexpr int kEnd = 954;
constexpr int kGroup = 1229;
constexpr int kNoRows = -1429;
constexpr int kNoLists = 2956;
constexpr int kNoListRows = 2957;
constexpr int kRecordCount = -6230;
constexpr int kPageNotReached = -97476;
constexpr int kListCodeHint = 2877;
}  // namespace msg

// The view commands of a grid of the lists page, each on that grid.
void AddViewActions(TKavrelCxGrid& grid) {
  TPopupMenu& menu = grid.PopupMenu();
  menu.addSeparator();
  // Adds a ticked menu entry. The starting state is set before the signal is connected, so
  // building the menu doesn't run apply. The handler copies apply, because it outlives this call,
  // and runs it inside Guarded.
  const auto toggle = [&menu](const QString& name, const QString& caption, bool checked,
                              std::function<void(bool)> apply) {
    QAction* item = menu.Add(name, caption, {});
    item->setCheckable(true);
    item->setChecked(checked);
    QObject::connect(item, &QAction::toggled, &menu, [apply](bool on) { Guarded([&] { apply(on); }); });
  };
  toggle("actGridLines", "Show Grid &Lines", grid.Table().showGrid(),
         [&grid](bool on) { grid.Table().setShowGrid(on); });
  toggle("actGroupBox", "Show &GroupBox", grid.GroupBoxShown(), [&grid](bool on) { grid.ShowGroupBox(on); });
  toggle("actHeader", "Show &Header", true,
         [&grid](bool on) { grid.Table().horizontalHeader()->setVisible(on); });
  // ColumnAutoWidth is a plain field, so ApplyChanges must follow it for the grid to take the new
  // value.
  toggle("actAutoWidth", "Column Auto Width", grid.ColumnAutoWidth, [&grid](bool on) {
    grid.ColumnAutoWidth = on;
    grid.ApplyChanges();
  });
  menu.Add("actFullExpand", "Full &Expand", [&grid] { grid.ExpandGroups(true); });
  menu.Add("actFullCollapse", "Full &Collapse", [&grid] { grid.ExpandGroups(false); });
  menu.Add("actBestFit", "Best Fit (all columns)", [&grid] { grid.ApplyBestFit(); });
  menu.Add("actCustomization", "RunTime &Column Customization", [&grid] { ShowColumnCustomization(grid); });
}

}  // namespace

namespace price_list_form {

// The message text goes in double quotes ahead of the number pattern: for a text of Records the
// result is "Records" : #,####.
QString CountFooter() { return '"' + GetMessageText(msg::kRecordCount) + "\" : #,####"; }

// The statement must end right where the value belongs, since the quoted value is simply appended:
// "... WHERE KOD = " with A1 asks for KOD = 'A1'. An empty value passes without a query; a value
// that finds no row ends in Abort.
void RequireRow(const QString& sql, const QString& value) {
  if (!value.isEmpty() && !QueryExists(TXQuery::SQLWithNoLock(sql + SQLQuotedStr(value)))) Abort();
}

}  // namespace price_list_form

TFrmStokFiyatYonetim::TFrmStokFiyatYonetim(const FormOrigin& origin)
    : TFormChild(origin), editor_(std::make_unique<PriceListEditor>()) {
  Tag = msg::kCaption;
}

// The Workflow given to the editor makes InWorkflow true, and BuildScreen then hides the tool bar,
// the options, the lists and Next.
TFrmStokFiyatYonetim::TFrmStokFiyatYonetim(const FormOrigin& origin, const QString& side, const QString& list,
                                           TDateTime start)
    : TFormChild(origin),
      editor_(std::make_unique<PriceListEditor>(PriceListEditor::Workflow{side, list, start})) {
  Tag = msg::kCaption;
  // The approver's window opens sizeable in the middle of the screen.
  SetDialogStyle({.screen_centre = true});
}

// The worker goes first, while the editor, the queries and the widgets still exist. Left to the
// members' own destruction, this would depend on worker_ staying the last one declared.
TFrmStokFiyatYonetim::~TFrmStokFiyatYonetim() { worker_.reset(); }

void TFrmStokFiyatYonetim::BuildScreen() {
  // The As calls fill the member pointers, which are null until then, so everything below that
  // touches a grid, page or button has to come after SetContent. The click handlers read their
  // members only when clicked, which is why the tool bar can name lists_menu_ before it is
  // created.
  SetContent(Column{
      ToolBar{
          ToolButton("tbListelerim", -97980).As(lists_button_).OnClick([this] {
            lists_menu_->PopupBelow(*lists_button_);
          }),
          ToolButton("tbYeni", -97981).OnClick([this] {
            if (MayStartAfresh(false)) ResetForm();
          }),
          ToolButton("tbFiyatSecenek", -97982).OnClick([this] { GoTo(options_page_); }),
          ToolButton("tbSubeSecim", -97983).Visible(editor_->Detailed()).OnClick([this] {
            GoTo(branch_page_);
          }),
          ToolButton("tbStokSecim", -97984).OnClick([this] { GoTo(stock_page_); }),
          ToolButton("tbFiyatGiris", -97985).OnClick([this] { GoTo(price_page_); }),
      }
          .Name("TBIslemler")
          .As(tools_)
          .Visible(!editor_->InWorkflow()),
      Tabs{
          Page(-97555, OptionsPage()).Name("tsFiyatSecenek").As(options_page_),
          Page(-97554, BranchPage()).Name("tsSubeSecim").As(branch_page_).Visible(false),
          Page(-97553, StockPage()).Name("tsStokSecim").As(stock_page_).Visible(false),
          Page(-97552, PricePage()).Name("tsFiyatGiris").As(price_page_).Visible(false),
          Page(-97500, ListsPage()).Name("tsFiyatListelerim").As(lists_page_),
      }
          .Name("pcStokFiyatYonetim")
          .As(pages_),
      Buttons{
          Check("chkEsnekYapilandirBazindaTanim", -97551).As(variants_).Visible(false),
          Spacer(),
          Button("btnIleri", -97550).As(next_).Default().OnClick([this] { Next(); }),
      }
          .Name("pnlAlt")
          .As(bottom_),
  });
  // Insert starts a new list, post saves the header of the list being edited, delete deletes it.
  UseRecordCommands({0, 0, 0, 0, 1, 0, 1, 1});
  resize(1000, 640);
  lists_menu_ = new TPopupMenu(this, "pmListelerim");
  lists_menu_->Add("mnListelerimAlis", GetMessageText(-97549), [this] { RefreshListelerim(lftAlis); });
  lists_menu_->Add("mnListelerimSatis", GetMessageText(-97548), [this] { RefreshListelerim(lftSatis); });
  lists_menu_->Add("mnListelerimHepsi", GetMessageText(-97547), [this] { RefreshListelerim(lftAlisSatis); });
  BuildMenus();
  // What the empty grids say.
  for (TKavrelCxGrid* grid : {branch_grid_, stock_grid_, price_grid_})
    grid->NoDataText = GetMessageText(msg::kNoRows);
  lists_grid_->NoDataText = GetMessageText(msg::kNoLists);
  list_rows_grid_->NoDataText = GetMessageText(msg::kNoListRows);
  AddViewActions(*lists_grid_);
  AddViewActions(*list_rows_grid_);
  // An open end date reaches the grid as kGridEmptyDate. The cell is compared by its formatted
  // text and shown blank.
  const auto open_date = [](QString& text) {
    if (text == DateToStr(price_list_form::kGridEmptyDate)) text.clear();
  };
  // The column is found by its field name rather than its position, so the rule holds wherever
  // BITTAR stands in the grid.
  lists_grid_->SetOnGetDisplayText([this, open_date](int, int column, QString& text) {
    if (lists_grid_->ColumnAt(column).DataField == "BITTAR") open_date(text);
  });
  // Chosen by its tab the first time, the lists page shows the lists of both sides.
  pages_->OnChange = [this] {
    if (pages_->ActivePage() == lists_page_ && !lists_shown_) RefreshListelerim(lftAlisSatis);
    UpdatePageTabs();
  };
  PrepareStokKisit();
  restriction_->OnNeedGuide = [](const Restriction::Field& field, QString& value) {
    // DISTINCT offers each value of the field once, however many stocks share it. When nothing is
    // chosen, the value already in the restriction stays.
    LookupRequest values{"STOKANATOPLAM", {{"DISTINCT " + field.name, field.description}}, field.description};
    if (const LookupChoice choice = OpenLookup(values)) value = choice.Key();
  };
  // The restriction folds away under its title, and opens as it was last left.
  restriction_panel_->SetCaption(GetMessageText(-97535));
  restriction_panel_->SetOwnedPanel(restriction_box_);
  // Only a branch that may be chosen takes a tick.
  branch_grid_->OnCanEdit = [this](int record, int column) {
    // The rows are asked for at each call, because the editor may have read the branches again.
    // Column 0 holds the tick, and the record is checked against the list before it is used as an
    // index.
    const auto& rows = editor_->SubeRows();
    return column == 0 && record >= 0 && record < int(rows.size()) && rows[record]->IsEditable;
  };
  // The lookup buttons are found by object name; one that is not on the screen is skipped.
  for (const char* button : {"rbFiyatListeKod", "rbKaynakFiyatListeKod"})
    if (auto* lookup = findChild<QWidget*>(button)) lookup->setToolTip(GetMessageText(msg::kListCodeHint));
  ShowOptions();
  if (editor_->InWorkflow()) {
    options_page_->SetTabVisible(false);
    lists_page_->SetTabVisible(false);
    next_->setVisible(false);
    // An approval takes no Next steps, so the last part of the stock step is repeated here in the
    // same order: columns, rows, then binding.
    BuildFiyatGrid();
    editor_->LoadFiyatlar();
    BindPrices();
    price_page_->SetTabVisible(true);
    pages_->SetActivePage(price_page_);
  }
  // On a normal opening the options page is active, so this leaves the later steps hidden and sets
  // the bottom bar for the first time.
  UpdatePageTabs();
}

void TFrmStokFiyatYonetim::Activate() {
  TFormChild::Activate();
  // Set at every activation, not just the first, because another window may have put its own
  // numbers in the session meanwhile.
  Session().SetKavrel_Modul(4);
  Session().SetKavrel_Program(354);
  // Only the first activation moves the focus; coming back later leaves it where the user was. A
  // detailed list is named by its code, an older one by its dates, hence the two fields.
  if (!activated_) {
    activated_ = true;
    KavFormFocus(editor_->Detailed() ? code_ : start_);
  }
}

void TFrmStokFiyatYonetim::ShowPage(TTabSheet* page) {
  // The tab is shown before it is made active, since the pages of later steps are still hidden
  // when Next reaches them.
  page->SetTabVisible(true);
  pages_->SetActivePage(page);
  if (page == stock_page_) restriction_panel_->LoadInfoFromRegistry();
}

// A step's page is reached by Next from the steps before it; until then its button says so.
void TFrmStokFiyatYonetim::GoTo(TTabSheet* page) {
  if (!page->TabVisible()) {
    ShowInfo(GetMessageText(msg::kPageNotReached, page->Caption().remove('&')));
    return;
  }
  pages_->SelectPage(page->PageIndex());
}

// Variants matter only on the stock page of a detailed list, and only for a company that uses
// them.
bool TFrmStokFiyatYonetim::VariantBoxShown() const {
  return GV().EsnekYapVarMi && editor_->Detailed() && pages_->ActivePage() == stock_page_;
}

// A page chosen by the user hides the tabs of the later steps, which must be taken again.
void TFrmStokFiyatYonetim::UpdatePageTabs() {
  TTabSheet* active = pages_->ActivePage();
  // The pages are walked in step order and those after the active one are hidden. With the branch
  // page active, options and branches stay while stocks and prices go. With the lists page active
  // no step matches, so nothing is hidden and the user can look at the lists and return. Next sets
  // from_forward_ to keep this from running while it moves the pages.
  if (!from_forward_) {
    bool later = false;
    for (TTabSheet* page : {options_page_, branch_page_, stock_page_, price_page_}) {
      if (later) page->SetTabVisible(false);
      later = later || page == active;
    }
  }
  variants_->setVisible(VariantBoxShown());
  // The price page is the last step, so it has no Next.
  next_->setVisible(active != price_page_ && !editor_->InWorkflow());
  bottom_->setVisible(active != price_page_);
}

void TFrmStokFiyatYonetim::Next() {
  from_forward_ = true;
  // Runs on every way out, including the early returns and an exception. Without it a refused step
  // would leave from_forward_ set, and later tab clicks would no longer hide the steps that
  // follow.
  const ScopeExit done([this] {
    from_forward_ = false;
    UpdatePageTabs();
  });
  // The checks and builders below work from the editor's options, not from the widgets, so the
  // screen is read first.
  ReadOptions();
  TTabSheet* page = pages_->ActivePage();
  if (page == options_page_) {
    // The first missing option gets the focus and the page stays; nothing has been built or saved
    // yet.
    switch (editor_->CheckOptions()) {
      case MissingOption::kNone:
        break;
      case MissingOption::kCode:
        return (void)SetFocus(code_);
      case MissingOption::kUnit:
        return (void)SetFocus(units_[0]);
      case MissingOption::kType:
        return (void)SetFocus(type_);
      case MissingOption::kCurrency:
        return (void)SetFocus(currencies_[0]);
    }
    // Next can be pressed before any list was looked up for what was typed. The status must be
    // settled first, since the later steps choose by lftDurumEdit and lftDurumInsert.
    if (editor_->Status() == lftDurumInactive)
      editor_->Detailed() ? LoadFiyatListesi() : PnlFiyatBilgiDetaysizExit();
    editor_->BuildFiyatMas();
    editor_->Rows();
    if (editor_->Detailed()) {
      editor_->LoadSubeler();
      BindBranches();
      branch_grid_->ApplyBestFit();
    } else {
      // Older lists have no branch step, so the stock columns are prepared here; a detailed list
      // gets them on leaving the branch page.
      PrepareStokSecimColumns();
    }
    editor_->SaveHeader();
    // What was typed into a list being edited is stored now.
    if (editor_->Status() == lftDurumEdit)
      for (QLineEdit* edit : options_page_->findChildren<QLineEdit*>()) edit->setModified(false);
    ShowStepInfo(editor_->Detailed() ? 0 : 1);
    ShowPage(editor_->Detailed() ? branch_page_ : stock_page_);
    return;
  }
  if (page == branch_page_) {
    if (!editor_->CollectSubeSecim()) return;
    PrepareStokSecimColumns();
    // A new list's stocks come at once only from a source list; the user fetches them otherwise.
    const PriceListOptions& o = editor_->Options();
    // A list that is not new always fetches its stocks. A new one does so only with the source
    // option ticked, a source code given and version 9.0.34 or later; with the code left empty the
    // grid waits for the user.
    if (editor_->Status() != lftDurumInsert ||
        (o.KaynakListedenGetir && !o.KaynakFiyatListeKodu.isEmpty() && IsVersionAtLeast(9, 0, 34)))
      FetchStocks();
    ShowStepInfo(1);
    ShowPage(stock_page_);
    return;
  }
  if (page == stock_page_) {
    if (!editor_->CollectStokSecim()) return;
    // The columns depend on the units, currencies and type of this list, so the grid is rebuilt at
    // each pass before the rows are read and bound.
    BuildFiyatGrid();
    editor_->LoadFiyatlar();
    BindPrices();
    ShowStepInfo(2);
    ShowPage(price_page_);
  }
}

// The line above a page that says which list it is.
void TFrmStokFiyatYonetim::ShowStepInfo(int step) {
  const PriceListOptions& o = editor_->Options();
  if (!isVisible() || o.FiyatListeKodu.isEmpty()) return;
  // No chosen type is -1, which a bare cast to unsigned char would turn into 255, so it is mapped
  // to kNoPriceType first.
  const QString type = TListeFiyatTypeHelper::GetFiyatTipiAciklama(
      o.FiyatTipi < 0 ? kNoPriceType : static_cast<unsigned char>(o.FiyatTipi));
  const auto part = [](int label, const QString& value) { return GetMessageText(label) + " : " + value; };
  QString text = editor_->Detailed()
                     ? part(msg::kCode, o.FiyatListeKodu) + "   " + part(msg::kPriceType, type)
                     : part(msg::kStart, DateToStr(o.BasTar)) + "   " +
                           part(msg::kEnd, o.BitTar == kNoPriceListDate ? QString() : DateToStr(o.BitTar)) +
                           "   " + part(msg::kGroup, o.FiyatGrup) + "   " + part(msg::kType, type);
  text += "\n   " + part(msg::kDescription, o.Aciklama.trimmed()) + "   ";
  info_[step]->setText(text);
  // A label does not paint its own background by default, so the white set below would not show
  // without this.
  info_[step]->setAutoFillBackground(true);
  QPalette white = info_[step]->palette();
  white.setColor(QPalette::Window, Qt::white);
  info_[step]->setPalette(white);
}
