/*
 * Provides three dialogs on accounting detail codes: copying one code to several others,
 * transferring it to other branches, and replacing an account in many codes at once. Each opens
 * either as an ordinary form or as a modal dialog for a code given by the caller; modal_ separates
 * the two. The grids are bound to lists inside manager_, so code that changes a list calls
 * ApplyChanges to show it. The final button gathers the user's choices and leaves the work to
 * manager_. A modal dialog then closes with mrOk, while an ordinary form is cleared for the next
 * entry.
 */
#include "stock/definitions/detail_code_dialogs.h"

#include <QLabel>
#include <QStyle>

#include "controls/edits/buttons.h"
#include "controls/edits/list_box.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "finance/accounting/account_names.h"
#include "forms/links/link_label.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"

namespace {

namespace msg {
constexpr int kCopyCaption = -92529;
constexpr int kTransferCaption = -92530;
constexpr int kChangeCaption = -92531;
constexpr int kChangePage = -92520;
constexpr int kSource = -92532;
constexpr int kTarget = -92533;
constexpr int kTargetName = -92534;
constexpr int kCopy = -92535;
constexpr int kChooseCodes = -92536;
constexpr int kNext = -92537;
constexpr int kOldValue = -92538;
constexpr int kNewValue = -92539;
constexpr int kFields = -92540;
constexpr int kChange = -92541;
constexpr int kChoice = -92528;
constexpr int kBusinessUnit = -92542;
constexpr int kBusinessUnitName = -92543;
constexpr int kBranch = -92544;
constexpr int kTitle = -92545;
constexpr int kAddTarget = -92546;
constexpr int kTickAll = -92522;
constexpr int kUntickAll = -92523;
constexpr int kAskDelete = -1398;
constexpr int kSomeBranchesHaveIt = 3402;
constexpr int kChanged = 1440;
constexpr int kCode = 496;
constexpr int kName = 1746;
constexpr int kDetailCode = -92551;
}  // namespace msg

// Handed to the edits as a function, so the session's branch condition is read when the lookup is
// asked for. The account lookup below depends on no session and can be a constant.
LookupRequest CodeLookup() {
  return LookupRequest{
      "STMUHDETAY",
      {{"MUH_DETAYKOD", msg::kCode}, {"S_YEDEK1", msg::kName}, {"ALIS_HESABI", 770}, {"SATIS_HESABI", 772}},
      1045,
      Session().WhereXValue()};
}

const LookupRequest kAccountLookup{"MUPLAN", {{"Hesap_Kodu", 1049}, {"Hs_Adi", 1048}}, 1047, "(AGM = 'M')"};

FormOrigin ModalOrigin(int program) { return FormOrigin{.modul = 4, .program = program}; }

// The code lookups are hinted as the code they choose.
void HintCodeLookups(QWidget& form) {
  // Buttons are found by name, so this must run after the content is built. A form without one of
  // them, such as the branch transfer with no target code, is simply skipped.
  for (const char* name : {"rbKaynakMuhDetKod", "rbHedefMuhDetKod"})
    if (auto* button = ::FindComponent<TRehberBtn>(form, name))
      button->setToolTip(GetMessageText(msg::kCode));
}

// Opened from the entry screen, each is a fixed dialog in the middle of the screen.
constexpr TForm::DialogStyle kModalStyle{.fixed_size = true, .screen_centre = true};

// Returns false for an empty or non-numeric text, and code is then 0, so callers must look at the
// result before using it.
bool ReadCode(TCustomEdit& edit, int& code) {
  bool number = false;
  code = edit.Text().trimmed().toInt(&number);
  return number;
}

}  // namespace

// Copy

TFrmMuhDetayKodKopyalama::TFrmMuhDetayKodKopyalama(const FormOrigin& origin)
    : TFormChild(origin), modal_(false) {
  Tag = msg::kCopyCaption;
}

// The modal form carries its source code in source_ and shows it in a locked edit. Copy reads it
// from source_, not from the edit.
TFrmMuhDetayKodKopyalama::TFrmMuhDetayKodKopyalama(int source)
    : TFormChild(ModalOrigin(367)), modal_(true), source_(source) {
  SetDialogStyle(kModalStyle);
  Tag = msg::kCopyCaption;
}

void TFrmMuhDetayKodKopyalama::BuildScreen() {
  SetContent(Column{
      Fields({
          {Label(msg::kSource).Name("neKaynakKod_L").Link(ActMuhDetayKod, "neKaynakKod"),
           Edit("neKaynakKod")
               .Width(10)
               .As(neKaynakKod)
               .Lookup(CodeLookup, "rbKaynakMuhDetKod")
               .OnExit([this] { SourceLeft(); })
               .Beside(Description("neKaynakAciklama").Width(35).As(neKaynakAciklama))},
          {Label(msg::kTarget).Name("neHedefKod_L").Link(ActMuhDetayKod, "neHedefKod"),
           Edit("neHedefKod").Width(10).As(neHedefKod).Lookup(CodeLookup, "rbHedefMuhDetKod").OnExit([this] {
             TargetLeft();
           })},
          {Label(msg::kTargetName).Name("neHedefAciklama_L"),
           Edit("neHedefAciklama").Width(35).As(neHedefAciklama)},
      }),
      ShadowEdit("golge_text_hedef").OnEnter([this] { SaveTarget(); }),
      Buttons{Button("btnHedefEkle", msg::kAddTarget).OnClick([this] { SaveTarget(); })},
      ListGrid({{"MuhDetayKod", msg::kTarget}, {"MuhDetayAciklama", msg::kTargetName}})
          .Name("cxHedefKodTableView")
          .As(targets_grid_)
          .OnDblClick([this] {
            // The selected row is an index into the list the grid is bound to; the bounds test
            // covers a double click with no row selected.
            const int row = targets_grid_->SelectedIndex();
            if (row >= 0 && row < static_cast<int>(manager_.MuhDetayList.size()))
              ShowTarget(&manager_.MuhDetayList[row]);
          })
          .Bind([this](TKavrelCxGrid& grid) {
            // The grid shows the manager's own list rather than one of its own, so row numbers and
            // list indexes are the same.
            grid.BindToList(manager_.MuhDetayList, {{"MuhDetayKod", &TMuhDetay::MuhDetayKod},
                                                    {"MuhDetayAciklama", &TMuhDetay::MuhDetayAciklama}});
          })
          .Stretch(),
      Buttons{Button("btnKopyala", msg::kCopy, kbtnOk).OnClick([this] { Copy(); })},
  });
  HintCodeLookups(*this);
  UseRecordCommands();
  if (modal_) {
    SetEnableDragDropExcelImport(false);
    // Setting the text from code does not leave the edit, so SourceLeft is called by hand to fetch
    // the name before the edit is locked.
    neKaynakKod->SetText(QString::number(source_));
    SourceLeft();
    neKaynakKod->setEnabled(false);
  }
  ShowTarget(nullptr);
}

// The modal dialog does without the navigator; as an ordinary form the base class decides.
bool TFrmMuhDetayKodKopyalama::UseFormNavigator() const { return !modal_ && TFormChild::UseFormNavigator(); }

// An empty source is allowed and just clears the name. An unreadable or unknown code takes the
// focus back, and Abort ends the exit there.
void TFrmMuhDetayKodKopyalama::SourceLeft() {
  neKaynakAciklama->Clear();
  if (neKaynakKod->IsEmpty()) return;
  int code = 0;
  QString name;
  if (!ReadCode(*neKaynakKod, code) || !DetailCodeName(code, name)) {
    SetFocus(neKaynakKod);
    Abort();
  }
  neKaynakAciklama->SetText(name);
}

// Decides what a typed target code means: already in the list, an existing detail code, or a new
// one. A target equal to the source is refused, since a code cannot be copied onto itself.
void TFrmMuhDetayKodKopyalama::TargetLeft() {
  if (neHedefKod->IsEmpty()) {
    neHedefAciklama->Clear();
    return;
  }
  int code = 0;
  int source = 0;
  if (!ReadCode(*neHedefKod, code) || (ReadCode(*neKaynakKod, source) && code == source)) {
    SetFocus(neHedefKod);
    Abort();
  }
  if (TMuhDetay* listed = manager_.FindMuhDetayData(code)) {
    ShowTarget(listed);
    // The list is contiguous, so the distance from its first element is the row: the third entry
    // gives 2.
    targets_grid_->SelectRow(static_cast<int>(listed - manager_.MuhDetayList.data()));
    return;
  }
  QString name;
  // An existing code is marked for update and keeps its name, which is locked. An unknown one is
  // marked for insert, and the user may type its name.
  status_ = DetailCodeName(code, name) ? mdstatusUpdate : mdstatusInsert;
  neHedefAciklama->SetText(name);
  neHedefAciklama->setEnabled(status_ == mdstatusInsert);
}

// Makes an entry of the list the current one and shows it, or starts an empty new one when given
// null. current_ points into the manager's list and becomes invalid when the list grows or loses
// entries, so code that does either must set it anew through this method or directly.
void TFrmMuhDetayKodKopyalama::ShowTarget(const TMuhDetay* target) {
  current_ = const_cast<TMuhDetay*>(target);
  neHedefKod->SetText(target ? QString::number(target->MuhDetayKod) : QString());
  neHedefAciklama->SetText(target ? target->MuhDetayAciklama : QString());
  status_ = target ? target->Status : mdstatusInsert;
  neHedefAciklama->setEnabled(status_ == mdstatusInsert);
  targets_grid_->ApplyChanges();
  // The shared buttons stay on for the list, whatever another form made of them.
  UseRecordCommands();
}

// Reached from the add button, from the shadow edit after the last field and from the post
// command. It ends with an empty entry and the focus on the code, so targets can be typed one
// after another.
void TFrmMuhDetayKodKopyalama::SaveTarget() {
  int code = 0;
  if (neHedefKod->IsEmpty() || !ReadCode(*neHedefKod, code)) {
    SetFocus(neHedefKod);
    return;
  }
  if (!current_) {
    manager_.AddMuhDetayData({.MuhDetayKod = code, .Status = status_});
    // Taking the last element relies on AddMuhDetayData appending. The pointer is needed only for
    // the assignments below, and ShowTarget(nullptr) then drops it.
    current_ = &manager_.MuhDetayList.back();
  }
  // Written for existing entries too, as the user may have changed the code of the entry being
  // shown.
  current_->MuhDetayKod = code;
  current_->MuhDetayAciklama = neHedefAciklama->Text();
  ShowTarget(nullptr);
  SetFocus(neHedefKod);
}

void TFrmMuhDetayKodKopyalama::RecordCommand(TKavDS command) {
  // A command acts only while its shared button is enabled, by whichever road it came.
  static constexpr std::array<RecordButton, 8> kButtonOf{
      RecordButton::kFirst,  RecordButton::kLast,   RecordButton::kNext, RecordButton::kPrior,
      RecordButton::kInsert, RecordButton::kCancel, RecordButton::kPost, RecordButton::kDelete};
  if (command < ndsFirst || command > ndsDelete || !IsButtonEnabled(kButtonOf[command])) return;
  auto& list = manager_.MuhDetayList;
  // Gives null for an index outside the list. First and last on an empty list therefore show an
  // empty entry instead of reading beyond it.
  const auto at = [&](int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
  };
  // With no entry shown the index is -1, so next goes to 0, the first entry, and prior to -2,
  // which does nothing.
  const int current = current_ ? static_cast<int>(current_ - list.data()) : -1;
  switch (command) {
    case ndsFirst:
      ShowTarget(at(0));
      break;
    case ndsLast:
      ShowTarget(at(static_cast<int>(list.size()) - 1));
      break;
    case ndsNext:
      if (at(current + 1)) ShowTarget(at(current + 1));
      break;
    case ndsPrior:
      if (at(current - 1)) ShowTarget(at(current - 1));
      break;
    case ndsInsert:
    case ndsCancel:
      // Cancel shows the current entry again and so drops what was typed over it. Without a
      // current entry it leaves an empty one, just as insert does.
      ShowTarget(command == ndsCancel ? current_ : nullptr);
      SetFocus(neHedefKod);
      break;
    case ndsPost:
      SaveTarget();
      break;
    case ndsDelete:
      if (current_ && AskYesNo(msg::kAskDelete)) manager_.DeleteMuhDetayData(current_->MuhDetayKod);
      // Deleting moves the entries behind it, so current_ must not be used afterwards. The entry
      // is also cleared when the question is answered with no.
      ShowTarget(nullptr);
      break;
  }
}

void TFrmMuhDetayKodKopyalama::Copy() {
  int source = 0;
  // An ordinary form needs a readable source code in the edit; the modal one already has it and
  // skips this test.
  if (!modal_ && (neKaynakKod->IsEmpty() || !ReadCode(*neKaynakKod, source))) {
    SetFocus(neKaynakKod);
    return;
  }
  if (modal_) source = source_;
  // Without targets there is nothing to copy, so the focus goes to the place where one is typed.
  if (manager_.MuhDetayList.empty()) {
    SetFocus(neHedefKod);
    return;
  }
  manager_.CopyMuhDetay(source);
  if (modal_) {
    SetModalResult(mrOk);
    return;
  }
  ShowTarget(nullptr);
  neKaynakKod->Clear();
  neKaynakAciklama->Clear();
  SetFocus(neKaynakKod);
}

// Branch transfer

TFrmMuhDetayKodSubeTransfer::TFrmMuhDetayKodSubeTransfer(const FormOrigin& origin)
    : TFormChild(origin), modal_(false) {
  Tag = msg::kTransferCaption;
}

// As in the copy dialog, the given code is kept in source_ and used directly by Transfer.
TFrmMuhDetayKodSubeTransfer::TFrmMuhDetayKodSubeTransfer(int source)
    : TFormChild(ModalOrigin(368)), modal_(true), source_(source) {
  SetDialogStyle(kModalStyle);
  Tag = msg::kTransferCaption;
}

void TFrmMuhDetayKodSubeTransfer::BuildScreen() {
  SetContent(Column{
      Fields({{Label(msg::kSource).Name("neKaynakKod_L").Link(ActMuhDetayKod, "neKaynakKod"),
               Edit("neKaynakKod")
                   .Width(10)
                   .As(neKaynakKod)
                   .Lookup(
                       CodeLookup, [this](const LookupChoice&) { SourceLeft(); }, "rbKaynakMuhDetKod")
                   .OnExit([this] { SourceLeft(); })
                   .Beside(Description("neKaynakAciklama").Width(35).As(neKaynakAciklama))}}),
      ListGrid({{.DataField = "Secim",
                 .Title = msg::kChoice,
                 .GridColumnType = CtypeBoolean,
                 .EnableEditing = true},
                {"IsletmeKodu", msg::kBusinessUnit},
                {"IsletmeAd", msg::kBusinessUnitName},
                {"SubeKodu", msg::kBranch},
                {"Unvan", msg::kTitle}})
          .Name("cxSubeTableView")
          .As(branches_grid_)
          .OnGetContentStyle([this](int record, int, CellStyle& style) {
            // A branch that cannot be chosen is drawn with a grey background. The test of the
            // index against the list keeps a record number without an entry from being read.
            if (record >= 0 && record < static_cast<int>(manager_.SubeList.size()) &&
                !manager_.SubeList[record].IsEditable)
              style.background = QColor(0x80, 0x80, 0x80);
          })
          .OnCellEdited([this](int record, int) {
            // The tick column is editable as a whole, so a change on a locked branch is undone
            // here by setting its tick again. Transfer leaves such branches out despite the tick.
            if (record >= 0 && record < static_cast<int>(manager_.SubeList.size()) &&
                !manager_.SubeList[record].IsEditable) {
              manager_.SubeList[record].Secim = true;
              branches_grid_->ApplyChanges();
            }
          })
          .Bind([this](TKavrelCxGrid& grid) {
            grid.BindToList(manager_.SubeList, {{"Secim", &TMuhSubeSecimData::Secim},
                                                {"IsletmeKodu", &TMuhSubeSecimData::IsletmeKodu},
                                                {"IsletmeAd", &TMuhSubeSecimData::IsletmeAd},
                                                {"SubeKodu", &TMuhSubeSecimData::SubeKodu},
                                                {"Unvan", &TMuhSubeSecimData::Unvan}});
          })
          .Stretch(),
      Row{Use(imgMuhSube = new QLabel).Name("imgMuhSube"), Label("").Name("lblMuhSube").As(lblMuhSube),
          Spacer()},
      Buttons{Button("btnKopyala", msg::kCopy, kbtnOk).OnClick([this] { Transfer(); })},
  });
  HintCodeLookups(*this);
  imgMuhSube->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  // The icon and its text stay hidden until SourceLeft finds a locked branch.
  imgMuhSube->hide();
  if (modal_) {
    neKaynakKod->SetText(QString::number(source_));
    SourceLeft();
    neKaynakKod->setEnabled(false);
  }
}

// Runs on leaving the edit and also right after a choice in the lookup, so the branch list follows
// the chosen code at once. A code that is not found stops here, before the list is refreshed for
// it.
void TFrmMuhDetayKodSubeTransfer::SourceLeft() {
  neKaynakAciklama->Clear();
  if (neKaynakKod->IsEmpty()) return;
  int code = 0;
  QString name;
  if (!ReadCode(*neKaynakKod, code) || !DetailCodeName(code, name)) {
    SetFocus(neKaynakKod);
    Abort();
  }
  neKaynakAciklama->SetText(name);
  // The list is rebuilt for the code and the current branch. The notice below is worked out from
  // the new list, so this has to come first.
  manager_.RefreshSubeList(code, GV().Kavrel_Sube());
  branches_grid_->ApplyChanges();
  const bool some_have_it = std::any_of(manager_.SubeList.begin(), manager_.SubeList.end(),
                                        [](const TMuhSubeSecimData& branch) { return !branch.IsEditable; });
  // One locked branch is enough for the notice; with none, the text is emptied so that an earlier
  // code's notice does not remain.
  lblMuhSube->SetCaption(some_have_it ? GetMessageText(msg::kSomeBranchesHaveIt) : QString());
  imgMuhSube->setVisible(some_have_it);
}

void TFrmMuhDetayKodSubeTransfer::Transfer() {
  int code = 0;
  if (!modal_ && (neKaynakKod->IsEmpty() || !ReadCode(*neKaynakKod, code))) {
    SetFocus(neKaynakKod);
    return;
  }
  if (modal_) code = source_;
  std::vector<int> branches;
  // The tick alone is not enough: locked branches carry one too, so only ticked branches that are
  // also editable are sent.
  for (const TMuhSubeSecimData& branch : manager_.SubeList)
    if (branch.Secim && branch.IsEditable) branches.push_back(branch.SubeKodu);
  const TMuhSubeOprResultData result = manager_.TransferMuhDetay(code, branches);
  // A refusal is shown with the manager's own text, and the form stays as it is so that the choice
  // can be corrected. Both the modal close and the clearing come only after this test.
  if (result.CheckResStatusType == msubeStop) {
    ShowError(result.Context);
    return;
  }
  if (modal_) {
    SetModalResult(mrOk);
    return;
  }
  branches_grid_->ApplyChanges();
  neKaynakKod->Clear();
  neKaynakAciklama->Clear();
  lblMuhSube->SetCaption({});
  imgMuhSube->hide();
  SetFocus(neKaynakKod);
}

// Quick change

TFrmMuhDetayKodHizliDegisiklik::TFrmMuhDetayKodHizliDegisiklik(const FormOrigin& origin)
    : TFormChild(origin), modal_(false) {
  Tag = msg::kChangeCaption;
}

// The given code is not shown in an edit here; BuildScreen ticks it in the list of codes and goes
// straight to the second page.
TFrmMuhDetayKodHizliDegisiklik::TFrmMuhDetayKodHizliDegisiklik(int code)
    : TFormChild(ModalOrigin(369)), modal_(true), code_(code) {
  SetDialogStyle(kModalStyle);
  Tag = msg::kChangeCaption;
}

void TFrmMuhDetayKodHizliDegisiklik::BuildScreen() {
  std::vector<Choice> fields;
  // The boxes are added in the order of the account kinds. Change turns a box's position back into
  // a kind, so this order must not be altered on its own.
  for (const int caption : kDetailAccountCaptions) fields.emplace_back(caption);
  GridColumns columns{
      {.DataField = "Secim", .Title = msg::kChoice, .GridColumnType = CtypeBoolean, .EnableEditing = true},
      {"MuhDetayKod", msg::kDetailCode},
      {"MuhDetayAciklama", 1403}};
  std::vector<ListProperty<TMuhDetayData>> properties{{"Secim", &TMuhDetayData::Secim},
                                                      {"MuhDetayKod", &TMuhDetayData::MuhDetayKod},
                                                      {"MuhDetayAciklama", &TMuhDetayData::MuhDetayAciklama}};
  // Adds one column per account kind after the three fixed ones. Column name, caption and the
  // accounts array share the same index. The function captures kind by value, so each column keeps
  // its own index after the loop has moved on.
  for (int kind = 0; kind < kDetailAccountCount; ++kind) {
    const QString column = DetailAccountColumns()[kind];
    columns.push_back({column, kDetailAccountCaptions[kind]});
    properties.push_back({column, [kind](const TMuhDetayData& data) { return data.accounts[kind]; }});
  }
  SetContent(Tabs{
      Page(msg::kChooseCodes,
           Column{ListGrid(columns)
                      .Name("cxMuhDetayKodTableView")
                      .As(codes_grid_)
                      .OnCellEdited([this](int, int) { EnableNext(); })
                      .Bind([this, properties](TKavrelCxGrid& grid) {
                        grid.BindToList(manager_.MuhDetayKodList, properties);
                      })
                      .Stretch(),
                  Buttons{Button("btnIleri", msg::kNext).As(btnIleri).OnClick([this] { Next(); })}})
          .Name("tsDetayKodSecim"),
      Page(
          msg::kChangePage,
          Column{Fields({
                     {Label(msg::kOldValue),
                      Edit("neEskiDeger")
                          .Width(20)
                          .As(neEskiDeger)
                          .Lookup(kAccountLookup, "rbEskiDeger")
                          .OnExit([this] { ValueLeft(*neEskiDeger, *neEskiDegerAciklama); })
                          .Beside(Description("neEskiDegerAciklama").Width(35).As(neEskiDegerAciklama))},
                     {Label(msg::kNewValue),
                      Edit("neYeniDeger")
                          .Width(20)
                          .As(neYeniDeger)
                          .Lookup(kAccountLookup, "rbYeniDeger")
                          .OnExit([this] { ValueLeft(*neYeniDeger, *neYeniDegerAciklama); })
                          .Beside(Description("neYeniDegerAciklama").Width(35).As(neYeniDegerAciklama))},
                 }),
                 Group(msg::kFields,
                       CheckList("cblistDegistirilecekSaha", fields).Columns(2).As(cblistDegistirilecekSaha)),
                 Buttons{Button("btnDegistir", msg::kChange, kbtnOk).OnClick([this] { Change(); })}})
          .Name("tsHizliDegisiklik"),
  }
                 .Name("pcMuhDetayHizliDegisiklik")
                 .As(pcMuhDetayHizliDegisiklik)
                 .OnChange([this] {
                   // Going back to the codes hides the page after them.
                   if (pcMuhDetayHizliDegisiklik->ActivePageIndex() == 0)
                     pcMuhDetayHizliDegisiklik->PageAt(1)->SetTabVisible(false);
                 }));
  // The page of the change can be reached only through Next, which requires a ticked code.
  pcMuhDetayHizliDegisiklik->PageAt(1)->SetTabVisible(false);
  auto* menu = new TPopupMenu(this, "pmMuhDetayKod");
  menu->Add("mTumunuSec", GetMessageText(msg::kTickAll), [this] { TickAll(true); });
  menu->Add("mTumunuKaldir", GetMessageText(msg::kUntickAll), [this] { TickAll(false); });
  codes_grid_->SetPopupMenu(*menu);
  Reload();
  // This must follow Reload, which fills the list being searched. If the code is not in it,
  // nothing is ticked for it.
  if (modal_) {
    if (TMuhDetayData* data = manager_.FindMuhDetayKodData(code_)) data->Secim = true;
    codes_grid_->ApplyChanges();
    EnableNext();
    Next();
  }
}

// The button is set last because it depends on the ticks in the list just read.
void TFrmMuhDetayKodHizliDegisiklik::Reload() {
  manager_.RefreshMuhDetayKodList();
  codes_grid_->ApplyChanges();
  EnableNext();
}

void TFrmMuhDetayKodHizliDegisiklik::EnableNext() { btnIleri->setEnabled(manager_.MuhDetayKodSecim()); }

void TFrmMuhDetayKodHizliDegisiklik::TickAll(bool ticked) {
  // The ticks are set in the list directly, not by editing cells, so the grid and the button are
  // updated by hand afterwards.
  for (TMuhDetayData& data : manager_.MuhDetayKodList) data.Secim = ticked;
  codes_grid_->ApplyChanges();
  EnableNext();
}

void TFrmMuhDetayKodHizliDegisiklik::Next() {
  // Tested again although the button is disabled without a tick, because BuildScreen also calls
  // this method directly.
  if (!manager_.MuhDetayKodSecim()) return;
  // The tab is made visible before it is activated, as it is hidden until now.
  pcMuhDetayHizliDegisiklik->PageAt(1)->SetTabVisible(true);
  pcMuhDetayHizliDegisiklik->SetActivePageIndex(1);
}

// Serves both the old and the new account. The name is cleared first, so an unknown account never
// stands beside the name of the previous one. An empty account is allowed here; Change is the one
// that insists on a new value.
void TFrmMuhDetayKodHizliDegisiklik::ValueLeft(TCustomEdit& edit, TCustomEdit& name) {
  name.Clear();
  QString code = edit.Text().trimmed();
  if (code.isEmpty()) return;
  QString found;
  if (!MuhHesapAdiGetir(code, found, nullptr, false)) {
    SetFocus(&edit);
    Abort();
  }
  // The code goes back into the edit without the blanks that may have surrounded it.
  edit.SetText(code);
  name.SetText(found);
}

// Needs at least one ticked field and a new account, and sends the focus to whichever is missing.
// The old account is passed on as typed, even when empty.
void TFrmMuhDetayKodHizliDegisiklik::Change() {
  TMuhDetaySahaTipSet kinds;
  // The position of a box is the number of its kind: ticking the third box, at position 2, adds
  // the TMuhDetaySahaTip with value 2.
  for (int kind = 0; kind < kDetailAccountCount; ++kind)
    if (cblistDegistirilecekSaha->Checked(kind)) kinds += static_cast<TMuhDetaySahaTip>(kind);
  if (kinds.Empty()) {
    SetFocus(cblistDegistirilecekSaha);
    return;
  }
  if (neYeniDeger->Text().trimmed().isEmpty()) {
    SetFocus(neYeniDeger);
    return;
  }
  std::vector<int> codes;
  // The codes are gathered from the ticks at this moment, so those set on the first page, singly
  // or through the menu, all count.
  for (const TMuhDetayData& data : manager_.MuhDetayKodList)
    if (data.Secim) codes.push_back(data.MuhDetayKod);
  manager_.ChangeMuhDetayKodList(neEskiDeger->Text().trimmed(), neYeniDeger->Text().trimmed(), kinds, codes);
  ShowInfo(msg::kChanged);
  if (modal_) {
    SetModalResult(mrOk);
    return;
  }
  // Only an ordinary form gets this far. Edits and boxes are emptied so that the next change does
  // not start with the accounts and fields of this one.
  for (TCustomEdit* edit : {neEskiDeger, neEskiDegerAciklama, neYeniDeger, neYeniDegerAciklama})
    edit->Clear();
  for (int kind = 0; kind < kDetailAccountCount; ++kind) cblistDegistirilecekSaha->SetChecked(kind, false);
  pcMuhDetayHizliDegisiklik->SetActivePageIndex(0);
  // The list is read again so that the grid shows the accounts as they are after the change.
  Reload();
}
