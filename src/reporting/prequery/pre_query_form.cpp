/*
 * Lays out the tabbed screen on which a report is set up, keeps its buttons in step with the
 * choices, and turns those choices into a report form with a thread working on it. A report names
 * its field source in its constructor; DoCreate lists the fields later and hands them to the
 * pages. The report button goes through RunWithBook, which checks the choices, to RaporBtn1Click,
 * from which a report reaches StartThread by RunReport. There MoveRaporYapi copies the choices
 * into the new form before the thread starts, and the restrictions are cleared after it. Data is
 * the state that the pages and the runs share.
 */
#include "reporting/prequery/pre_query_form.h"

#include <QFile>
#include <QScopedValueRollback>
#include <QStatusBar>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "forms/links/link_factory.h"
#include "forms/main_menu_module.h"
#include "forms/records/record_services.h"
#include "forms/window_messages.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "reporting/archive/result_archive.h"
#include "reporting/data/layout_library.h"
#include "reporting/data/report_clauses.h"
#include "reporting/drafts/draft_engine.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/history_page.h"
#include "reporting/prequery/order_page.h"
#include "reporting/prequery/page_header.h"
#include "reporting/prequery/print_page.h"
#include "reporting/prequery/restriction_page.h"
#include "reporting/prequery/scale_grid.h"
#include "services/scheduler/scheduler_task.h"

// The screen of the pre-query form, and its runs. Its drafts are in pre_query_drafts.cpp.

namespace {

namespace msg {
constexpr int kGeneral = -90353;
constexpr int kRestrictions = -1224;
constexpr int kOrder = -1225;
constexpr int kScaling = -90322;
constexpr int kPrinting = -1243;
constexpr int kHistory = -90323;
constexpr int kReport = -90324;
constexpr int kSave = -90325;
constexpr int kRead = -90326;
constexpr int kPreparingReport = -90360;
constexpr int kDraftDetails = -90327;
constexpr int kStartOver = -90328;
constexpr int kScheduledTask = -90329;
constexpr int kOtherRuns = -90362;
constexpr int kReportF1 = -99104;
constexpr int kReportDevX = -99105;
constexpr int kClose = -90380;
constexpr int kInvalidRestrictions = -90301;
constexpr int kDatesReversed = -733;
constexpr int kRangeReversed = -97463;
}  // namespace msg

// The scale rows of a report form, in the order in which the grid lists them.
constexpr TKDSType kScaledKinds[] = {kdstMiktar,   kdstFiyat,    kdstTutar,       kdstKur,
                                     kdstDovTutar, kdstDovFiyat, kdstFirmaDovTut, kdstOran};

// The second item of the LandScape radio group, counted from 0; it must follow the order in which
// PrintPage lists the two.
constexpr int kLandscape = 1;

}  // namespace

TOnSorguForm::TOnSorguForm(const FormOrigin& origin) : TBasisKavForm(origin) {}

TOnSorguForm::~TOnSorguForm() = default;

void TOnSorguForm::SetFieldSource(const QString& table, const QStringList& captions) {
  // The condition is never true, so the query yields the columns of the table and no rows.
  // LoadFields needs nothing more.
  stquery.SetSQL("SELECT * FROM " + table + " WHERE 1=2");
  stquery.TableName = table;
  field_captions_ = captions;
}

void TOnSorguForm::AddMappingTableAndFields(const TKulSahaItem& table) {
  // An entry with the same table and suffix gives way to the new one, so adding a table twice
  // lists its fields once, and the later call wins.
  std::erase_if(mapping_tables_, [&](const TKulSahaItem& item) {
    return SameText(item.Table + item.Suffix, table.Table + table.Suffix);
  });
  mapping_tables_.push_back(table);
}

bool TOnSorguForm::HasTagField() const { return Session().KavrelPrg != npPersonel; }

QString TOnSorguForm::ReportTitle() const { return Printing->Baslik->Text(); }

void TOnSorguForm::DoCreate() {
  TBasisKavForm::DoCreate();
  SetEnableDbNavigationMenu(false);
  // LoadFields ends by showing the fields on the restriction and order pages, and the lines after
  // it use Printing, so the screen must have been built by the base call above.
  LoadFields();
  if (IsDesktopWebStyle() && AllowWebLayout()) {
    Printing->ApplyWebLayout();
    // OffersClassicBook reads the same setting, so the menu does not offer the classic book where
    // it is switched off here.
    if (!GetPrgParamBool("FENRA", "FORMULAONE")) UseFormulaOneReport() = false;
  }
}

int TOnSorguForm::GeneralPageCaption() const { return msg::kGeneral; }

void TOnSorguForm::BuildScreen() {
  std::vector<PageNode> pages;
  // A report that does not override GeneralPage gives an empty node, and its screen then starts
  // with its own pages or the restrictions.
  if (const Node general = GeneralPage(); !general.IsEmpty())
    pages.push_back(Page(GeneralPageCaption(), general));
  for (PageNode& page : OwnPages()) pages.push_back(std::move(page));
  pages.push_back(Page(msg::kRestrictions, Use(new RestrictionPage(Data)).As(restrictions_))
                      .Name("KisitTabSheet")
                      .As(KisitTabSheet));
  pages.push_back(
      Page(msg::kOrder, Use(new OrderPage(Data)).As(order_)).Name("SiralamaTabSheet").As(SiralamaTabSheet));
  // Where the tab is invisible the grid is still made: ClearRestrictions and MoveRaporYapi use
  // scales_ without testing it.
  pages.push_back(Page(msg::kScaling, Use(new ScaleGrid).Name("ncOlcek").As(scales_))
                      .Name("tsOlcek")
                      .As(tsOlcek)
                      .Visible(Session().Ver302()));
  pages.push_back(
      Page(msg::kPrinting, Use(new PrintPage).As(Printing)).Name("PrintTabSheet").As(PrintTabSheet));
  // OnShow reads draft_number_ each time the page comes up, so the results listed are those of the
  // draft loaded at that moment.
  pages.push_back(Page(msg::kHistory, Use(new HistoryPage).As(history_))
                      .Name("tsGecmis")
                      .As(tsGecmis)
                      .Visible(Session().KavrelPrg == npDazid && TRaporSonucEng::IsOn())
                      .OnShow([this] { history_->ShowResults(draft_number_); }));

  // OnChanging ties the tabs to the button panel: while a restriction or an order entry is being
  // edited, UpdateControls has the panel disabled, and the user stays on the page until the edit
  // is finished.
  SetContent(Column{
      Tabs(std::move(pages))
          .Name("OnSorguPCont")
          .As(OnSorguPCont)
          .OnChanging([this] { return buttons_->isEnabled(); })
          .OnChange([this] { UpdateControls(); }),
      ButtonPanel(),
  });
  StatusBarInfo = new QStatusBar(this);
  StatusBarInfo->setObjectName("StatusBarInfo");
  StatusBarInfo->hide();
  AddBottomBar(StatusBarInfo);

  restrictions_->OnChange = [this] { UpdateControls(); };
  order_->OnChange = [this] { UpdateControls(); };
  history_->OnOpen = [this](const TRaporSonuc& result) { OpenResult(result); };
  BuildReportMenu();
}

Node TOnSorguForm::ButtonPanel() {
  // One panel holds the buttons so that UpdateControls can block them together, Close included.
  return Buttons{
      Button("btnRefresh", msg::kStartOver, kbtnRefresh).OnClick([this] { OpenAgain(); }),
      Button("HelpBtn1", msg::kDraftDetails, kbtnQuestion).As(draft_info_).OnClick([this] {
        EditDraftInfo();
      }),
      Button("btnSakla", msg::kSave, kbtnSaveRap).As(save_).OnClick([this] { SaveDraft(); }),
      Button("btnOku", msg::kRead, kbtnOpenFile).As(read_).OnClick([this] { ReadDraft(); }),
      Spacer(),
      Button("RaporBtn1", msg::kReport, kbtnReport).As(RaporBtn1).Default().OnClick([this] {
        // Without a choice RunWithBook leaves the switch for the kind of book as it stands.
        RunWithBook(std::nullopt);
      }),
      // Tab reaches the other ways of running the report after the report button; Enter or Space opens them.
      ToolButton("RaporMenuBtn", msg::kOtherRuns, kbtnDown)
          .IconOnly()
          .With([](TKavSpeedButton& button) { button.setFocusPolicy(Qt::TabFocus); })
          .As(report_menu_button_)
          .OnClick([this] { report_menu_->PopupBelow(*RaporBtn1); }),
      Button("CancelBtn1", msg::kClose, kbtnClose).Result(mrClose),
  }
      .Name("Button_Panel")
      .As(buttons_);
}

void TOnSorguForm::BuildReportMenu() {
  report_menu_ = new TPopupMenu(this, "pmReportStyle");
  report_menu_->Add("FormulaOne1", GetMessageText(msg::kReportF1), [this] { RunWithBook(true); });
  report_menu_->Add("SpreadSheet1", GetMessageText(msg::kReportDevX), [this] { RunWithBook(false); });
  report_menu_->Add("mniZamanlanmisGorevEkle", GetMessageText(msg::kScheduledTask),
                    [this] { AddScheduledTask(); });
  // The actions are found by their position, so the indexes below must follow the order of the Add
  // calls above.
  const QList<QAction*> items = report_menu_->actions();
  items[0]->setVisible(OffersClassicBook());
  items[1]->setVisible(OffersClassicBook());
  items[2]->setVisible(isSchedulerForm(*this) &&
                       !TVedavaRiectionList::IsInExectionList(KavMdlNo(), KavPrgNo()));
  // only_the_run_ is read here and not again, so a report has to call OfferOnlyTheRun before the
  // screen is built, as in its constructor.
  report_menu_button_->setVisible(!only_the_run_ && Session().KavrelPrg == npDazid);
}

bool TOnSorguForm::OffersClassicBook() const {
  return !IsDesktopWebStyle() || GetPrgParamBool("FENRA", "FORMULAONE");
}

void TOnSorguForm::FormReady() {
  TBasisKavForm::FormReady();
  // Title and folder are filled in before the default draft is read, so that they cannot overwrite
  // what the draft brings.
  Printing->Baslik->SetText(Caption().trimmed());
  Printing->SetReportFolder(UserReportFolder());
  UpdateControls();
  // The user's default draft.
  if (IsFromRaporCalistir() || GetReportUnqId().isEmpty() || !TRaporTaslakEngine::FindDefault(ReportNumber()))
    return;
  // The flag is true for this one ReadDraft and falls back when the function is left, by an
  // exception too.
  const QScopedValueRollback reading(reading_default_, true);
  ReadDraft();
}

void TOnSorguForm::LoadFields() {
  // A report without a field source ends here, with no fields listed and the pages not refreshed.
  if (stquery.SQL().isEmpty()) return;
  ListQueryFields(Data, stquery, field_captions_);
  std::vector<TKulSahaItem> tables = mapping_tables_;
  // GetMappingTable counts only when no table was added: one call of AddMappingTableAndFields is
  // enough to have it ignored.
  if (tables.empty() && !GetMappingTable().Table.isEmpty()) tables.push_back(GetMappingTable());
  AddMappedFields(Data, tables);
  if (HasTagField()) AddTagField(Data);
  ShowFields();
}

void TOnSorguForm::ShowFields() {
  restrictions_->ShowFields();
  order_->ShowFields();
  ShowSelection();
}

void TOnSorguForm::ShowSelection() {
  // A layout stored before may order by a field that the report no longer sorts by.
  std::erase_if(Data.order, [this](const OrderEntry& entry) { return !Data.Orderable(entry.field); });
  restrictions_->ShowRestrictions();
  order_->ShowOrder();
  UpdateControls();
}

void TOnSorguForm::ClearRestrictions() {
  Data.ClearRestrictions();
  scales_->ResetScales();
  ShowSelection();
}

void TOnSorguForm::UpdateControls() {
  // buttons_ is null until the button panel exists, and a call before that has nothing to update.
  if (!buttons_) return;
  const bool editing = restrictions_->IsEditing() || order_->IsEditing();
  // The panel comes first because isEnabled() of a Qt widget is false while its parent is
  // disabled. The lines below read the state back from RaporBtn1 and read_, and would get a stale
  // answer if the panel were enabled after them.
  buttons_->setEnabled(!editing);
  const bool valid = Data.RestrictionsAreValid();
  // The history page opens finished results, so no new run starts from it. This is why a change of
  // tab has to call UpdateControls.
  const bool in_history = OnSorguPCont->ActivePage() == tsGecmis;
  RaporBtn1->setEnabled(!editing && valid && !in_history);
  report_menu_button_->setEnabled(RaporBtn1->isEnabled());
  read_->setEnabled(!GetReportUnqId().isEmpty() && !editing);
  save_->setEnabled(read_->isEnabled() && valid);
  draft_info_->setEnabled(draft_number_ > 0);
  Printing->cbSakTas->setVisible(read_->isEnabled());
}

QList<QWidget*> TOnSorguForm::OwnPageWidgets() const {
  QList<QWidget*> pages;
  // What is not one of the five common pages counts as the report's own, the general page
  // included. A further common page must be added to this test, or it would be taken for one of
  // the report's.
  for (int index = 0; index < OnSorguPCont->count(); ++index)
    if (TTabSheet* page = OnSorguPCont->PageAt(index); page != KisitTabSheet && page != SiralamaTabSheet &&
                                                       page != tsOlcek && page != PrintTabSheet &&
                                                       page != tsGecmis)
      pages.append(page);
  return pages;
}

bool TOnSorguForm::KeyDown(const QKeyEvent& key) {
  // Only Shift and Ctrl are tested, so Alt+F2 is handled like F2. Without a main form the key goes
  // on to the base class.
  if (key.key() == Qt::Key_F2 && !(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
    if (TBasGFrmDM* module = GetMainForm()) {
      module->DoOnF2rehber();
      return true;
    }
  return TBasisKavForm::KeyDown(key);
}

void TOnSorguForm::OpenAgain() {
  // Starting over resets nothing: it opens the same program anew through its link and closes this
  // form, which closes even when no link is found.
  if (const auto link = TKavFormlinkFactory::GetKavCustomLink(KavMdlNo(), KavPrgNo(), {}))
    link->LinkExecute();
  Close();
}

// A range of the report's own fields that ends before it starts would give an empty report without a word;
// the focus goes to its start, which the message names.
void TOnSorguForm::CheckChoices() const {
  for (const auto& [from, to] : RangesIn(*this)) {
    // A disabled or empty end leaves the range open, so there is nothing to compare.
    if (!from->isEnabled() || !to->isEnabled() || from->IsEmpty() || to->IsEmpty()) continue;
    if (from->IsDateEdit() && to->IsDateEdit()) {
      // A date of 0 or less counts as not entered, and the pair passes.
      const TDateTime first = from->AsDate(), last = to->AsDate();
      if (first > 0 && last > 0 && first > last) RefuseAt(from, msg::kDatesReversed);
    } else if (from->IsNumeric() && to->IsNumeric() && from->AsFloat() > to->AsFloat()) {
      // From 10 to 5 is refused unless the field wraps. From 10 to 0 also passes where the field
      // is kOpenAtZero, since a 0 there stands for no upper end.
      const ReversedRange allowed = ReversedRangeOf(*from);
      if (allowed == ReversedRange::kWraps || (allowed == ReversedRange::kOpenAtZero && to->AsFloat() == 0))
        continue;
      RefuseAt(from, msg::kRangeReversed);
    }
  }
}

void TOnSorguForm::RunWithBook(std::optional<bool> classic) {
  if (!Data.RestrictionsAreValid()) RaiseWarning(msg::kInvalidRestrictions);
  // CheckChoices returns nothing, so only an exception thrown in it can keep the run from
  // starting.
  CheckChoices();
  if (!classic) return RaporBtn1Click();
  UseFormulaOneReport() = *classic;
  const ScopeExit restore([] { UseFormulaOneReport() = true; });
  RaporBtn1Click();
}

ReportSelection TOnSorguForm::CurrentSelection() const {
  // Works on a copy: the restrictions from the form's own edits are read afresh at each call and
  // never get into Data.
  ReportSelection selection = Data;
  selection.quick_restrictions = KolayKisitlar();
  return selection;
}

void TOnSorguForm::SetWhereClause_NoSheet(TXQuery& query) const {
  SetWhereClausePrm(query, CurrentSelection());
}

void TOnSorguForm::SetOrderByClause_NoSheet(TXQuery& query) const {
  SetOrderByClausePrm(query, CurrentSelection());
}

void TOnSorguForm::StartThread(const ThreadFactory& make, const std::function<void(TRaporForm&)>& load) {
  auto owned = std::make_unique<TRaporForm>(FormOrigin{
      .modul = KavMdlNo(), .program = KavPrgNo(), .owner = GetMainForm(), .report_id = GetReportUnqId()});
  TRaporForm& form = *owned;
  // MoveRaporYapi writes to the form's book and a load function may fill it, so the form is
  // created before either. load comes second, so what it sets stands.
  form.EnsureCreated();
  MoveRaporYapi(form);
  if (load) load(form);
  // A QPointer turns null when the form is destroyed, so RequireReportForm can tell that the
  // report was closed. A further run replaces it.
  report_form_ = &form;
  // The desktop takes the pre-query for the window at work.
  CallDesktopEvent(DesktopEvent::kActivated);
  if (IsDesktopWebStyle()) form.ShowWaitingDialog({}, GetMessageText(msg::kPreparingReport));
  ShowModeless(std::move(owned));
  if (form.Yazici() || form.isDownload()) form.showMinimized();
  // ShowModeless has taken over the ownership, and the thread works on the form's own copy of the
  // selection. Clearing Data afterwards therefore does not touch the running report.
  outcome_ = TRaporThread::Start(make(form));
  ClearRestrictions();
}

void TOnSorguForm::MoveRaporYapi(TRaporForm& form) const {
  form.ReportUnqId = GetReportUnqId();
  form.Data = CurrentSelection();
  form.SetRapForDataSiraNo(draft_number_);
  form.DosyaAck = ReportTitle();
  form.SetCaption(Caption().trimmed());

  const PrintPage& print = *Printing;
  // An unattended run writes the file that it was asked for: it prints nothing and asks for no printer, and
  // its report stays open until the file is written.
  form.YaziciIslemi =
      IsFromRaporCalistir() ? yiYazMa : static_cast<TYaziciIslemi>(print.EkranYazici->ItemIndex());
  form.YaziciAyar = print.YaziciAyar->Checked();
  form.Taslak = print.TaslakCB->Checked();
  // The box sits on the printing page, which need not be in front when the report starts.
  form.SaklanmisTaslak = !print.cbSakTas->isHidden() && print.cbSakTas->isEnabled() &&
                         print.cbSakTas->Checked() && print.TaslakCB->Checked();
  form.Perfore = print.Perfore->AsInteger();
  // No copies print nothing; a count that cannot be read prints one.
  form.KopyaSayisi = TryStrToInt(print.Kopya->Text().trimmed()).value_or(1);
  form.SignFiles = print.cbSignFiles->isEnabled() && print.cbSignFiles->Checked();

  IRaporBook& book = *form.RaporBook;
  book.PrintGridLines = false;
  book.PrintLeftMargin = 0.5;
  book.PrintScaleFitToPage = true;
  // One page wide and up to 30000 high: in practice the width alone decides the scale, and a long
  // report runs on over more pages.
  book.PrintScaleFitHPages = 1;
  book.PrintScaleFitVPages = 30000;
  // Row 1 is repeated as the heading of the printed pages; IV is column 256 (9 * 26 + 22).
  book.PrintTitles = "A1:IV1";
  book.PrintLandscape = print.LandScape->ItemIndex() == kLandscape;
  book.SetShowZeroValues(!print.SifirBasma->Checked());
  SetPageHeader(form, print, form.DosyaAck);

  form.ExcelFileName = print.FileNameOf(*print.ExcelDosya);
  form.TextFileName = print.FileNameOf(*print.TextDosya);
  form.HTMLFileName = print.FileNameOf(*print.HTMLDosya);
  form.PdfFileName = print.FileNameOf(*print.PdfDosya);
  form.PdfPassWord = print.PdfPassWordEdit->Text();
  form.Kumule = order_->KumDokCB->Checked();
  form.KirKaySay = order_->KirKaySay->Checked();
  for (const TKDSType kind : kScaledKinds) form.SetKDSOlcek(kind, scales_->ScaleOf(kind));
  if (IsDesktopWebStyle()) form.DownloadReportFileName = form.DosyaAck;
}

TRaporForm& TOnSorguForm::RequireReportForm() const {
  // The warning has to leave by an exception, because the next line dereferences the pointer.
  if (!report_form_) RaiseWarning(GetModulMessageText(16830, kStockModule));
  return static_cast<TRaporForm&>(*report_form_);
}

void TOnSorguForm::OpenResult(const TRaporSonuc& result) {
  const QString file = TRaporSonucEng::FileOf(result);
  // Tested before anything on the screen changes, so a result whose file is gone leaves the user's
  // choices alone.
  if (!QFile::exists(NativePath(file))) return ShowInfo(-6366);
  if (result.TASLAKID > 0) {
    // The result's draft is read back first, so that StartThread copies the choices it was made
    // with. Without a draft number or the library's entry the file opens with the choices now on
    // the screen.
    if (const auto fill = LayoutLibraryEntry(kOnSorguDoldur))
      TakeDraft([&] {
        fill(CreateDataGlobal(), *this, result.TASLAKID);
        return true;
      });
  }
  // Leaves the history page, on which the report button stays disabled.
  OnSorguPCont->SetActivePage(KisitTabSheet);
  UseFormulaOneReport() = result.RAPOR_TIPI == 0;
  const ScopeExit restore([] { UseFormulaOneReport() = true; });
  // Both lambdas capture by reference, which holds because StartThread calls them before it
  // returns.
  StartThread([](TRaporForm& form) { return std::make_unique<TLoadReportThread>(form); },
              [&](TRaporForm& form) {
                form.ReportFileLoading = true;
                form.RaporBook->LoadFromFile(file);
              });
}

// The scheduler runs the draft, so the report must have one first.
void TOnSorguForm::AddScheduledTask() {
  if (draft_number_ <= 0) SaveDraft();
  // Still no number means that nothing was saved, and there is no draft to schedule.
  if (draft_number_ <= 0) return;
  TSchedulerTask task = TSchedulerTask::RunReport(draft_number_, Caption().trimmed());
  GenerateSchedulerTask(*this, task);
}
