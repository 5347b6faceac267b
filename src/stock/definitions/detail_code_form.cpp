/*
 * Runs the entry screen for a branch's detail codes, each of which ties a code number to a name
 * and a set of accounts. One dataset, stmuhdetay_InQ, feeds the fields and the grid; its events
 * check a record before posting, keep a copy of it in posted_, and use that copy afterwards to
 * notify subscribers. Leaving the code box finds the typed code or starts a new record, and
 * leaving an account box validates it and shows its name. A second page, shown from a certain
 * program version on, lists stock cards held by FMuhStokDetayManager and assigns the current code
 * to the ticked ones. The toolbar opens modal dialogs that work on the same code.
 */
#include "stock/definitions/detail_code_form.h"

#include <QScopedValueRollback>

#include "controls/edits/label.h"
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "finance/accounting/account_names.h"
#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "forms/links/link_label.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"
#include "stock/definitions/detail_code_dialogs.h"

namespace {

namespace msg {
constexpr int kCode = 769;
constexpr int kName = 1403;
constexpr int kBranch = 2027;
constexpr int kGeneralPage = -92515;
constexpr int kStockPage = -92516;
constexpr int kNextNumber = -92517;
constexpr int kCopy = -92518;
constexpr int kBranchTransfer = -92519;
constexpr int kQuickChange = -92520;
constexpr int kLoad = -92521;
constexpr int kTickAll = -92522;
constexpr int kUntickAll = -92523;
constexpr int kSaveChanges = -92524;
constexpr int kCancelChanges = -92525;
constexpr int kAll = -92526;
constexpr int kOnlyMapped = -92527;
constexpr int kChoice = -92528;
constexpr int kNextNumberFailed = 3410;
constexpr int kTransferUnavailable = 3419;
constexpr int kSaved = 1440;
constexpr int kNotAPostingAccount = 3406;
constexpr int kTooLarge = -97374;
constexpr int kFieldNeeded = -97991;
constexpr int kCodeBelowZero = -97432;
constexpr int kNoSuchCode = -98943;
constexpr int kAccountLookup = 1047;
constexpr int kAccountName = 1048;
constexpr int kAccountCode = 1049;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
}  // namespace msg

// Names of the description boxes beside the accounts, in the same order as DetailAccountColumns(),
// kDetailAccountCaptions, accounts_ and names_. One index, kind, addresses them all: 0 is
// ALIS_HESABI_ISIM and 11 is SATIS_DIGER8_ISIM, so an entry moved here alone would put a name
// beside the wrong account.
const std::array<const char*, kDetailAccountCount> kNameEdits{
    "ALIS_HESABI_ISIM",  "ALIS_IADE_ISIM",    "SATIS_HESABI_ISIM", "SATIS_IADE_ISIM",
    "SATIS_DIGER1_ISIM", "SATIS_DIGER2_ISIM", "SATIS_DIGER3_ISIM", "SATIS_DIGER4_ISIM",
    "SATIS_DIGER5_ISIM", "SATIS_DIGER6_ISIM", "SATIS_DIGER7_ISIM", "SATIS_DIGER8_ISIM"};

// The closing condition narrows the list to rows whose AGM is 'M'. It covers picking from the
// list; a typed account goes through the check in AccountLeft.
const LookupRequest kAccountLookup{"MUPLAN",
                                   {{"Hesap_Kodu", msg::kAccountCode}, {"Hs_Adi", msg::kAccountName}},
                                   msg::kAccountLookup,
                                   "(AGM = 'M')"};

// Describes one filter box of the stock page. The table and field are where FilterLeft looks up a
// typed value, while the lookup is what the button beside the box opens.
struct Filter {
  const char* edit;
  const char* table;
  const char* field;
  int caption;
  TKavLinkAction link;
  const char* button;
  LookupRequest lookup;
};
// The order is a contract with LoadStocks, which reads filters_ by position: 0 is the stock code,
// 1 the group code and 2 to 6 are Kod1 to Kod5. Reordering the rows without changing LoadStocks
// would filter on the wrong column.
const std::array<Filter, 7> kFilters{{
    {"neStokKodu", "STSABIT", "STOK_KODU", 506, ActStsabit, "Stok_Kodu_Reh",
     LookupRequest{"STSABIT", {{"STOK_KODU", "STOK KODU"}}, 498}},
    {"neGrupKodu", "STGRUP", "GRUP_KOD", 521, ActStokGrupKod, "grup_kodu_reh",
     LookupRequest{"stgrup", {{"Grup_kod", -1563}, {"grup_isim", -1536}}, 341}},
    {"neKod1", "STOKKOD1", "GRUP_KOD", 522, ActStokKod1, "Kod1Reh",
     LookupRequest{"stokkod1", {{"Grup_kod", -1813}, {"GRUP_ISIM", -1814}}, -1815}},
    {"neKod2", "STOKKOD2", "GRUP_KOD", 523, ActStokKod2, "Kod2Reh",
     LookupRequest{"stokkod2", {{"Grup_kod", -1816}, {"grup_isim", -1817}}, -1818}},
    {"neKod3", "STOKKOD3", "GRUP_KOD", 1749, ActStokKod3, "Kod3Reh",
     LookupRequest{"stokkod3", {{"Grup_kod", -1954}, {"grup_isim", -1955}}, -1953}},
    {"neKod4", "STOKKOD4", "GRUP_KOD", 1751, ActStokKod4, "Kod4Reh",
     LookupRequest{"stokkod4", {{"Grup_kod", -1957}, {"grup_isim", -1958}}, -1956}},
    {"neKod5", "STOKKOD5", "GRUP_KOD", 1753, ActStokKod5, "Kod5Reh",
     LookupRequest{"stokkod5", {{"Grup_kod", -1960}, {"grup_isim", -1961}}, -1959}},
}};

// Selects the recipient list and also travels with the notification, so both places must use the
// same number.
constexpr int kDetailCodeProcess = 53;

// Tells the users set up for detail codes of a code that was added or changed.
void TellSubscribers(bool inserted, const QString& code, const QString& name, const QStringList& accounts) {
  // The list carries separate recipients for each channel, and the channels are independent: a
  // blank user list skips the notification yet still allows text message and mail.
  const TMailList list = KullaniciMailListesiDoldur(kDetailCodeProcess);
  const QString title = GetMessageText(inserted ? 3150 : 3151);
  const QString event = GetMessageText(inserted ? 3152 : 3153);
  if (!list.SSOUserID.trimmed().isEmpty()) {
    const TKavFormLink link = TKavFormlinkFactory::GetKavLink(ActMuhDetayKod, {code});
    BildirimYollaListe(title, code + " - " + name + " " + event, kDetailCodeProcess, kEventNotice, &link);
  }
  // Needs recipients as well as the session's SMS switch; with either one absent the mail below is
  // still tried.
  if (!list.PhoneNumber.trimmed().isEmpty() && Session().KavrelSMSAcik)
    SMSYolla({.numbers = list.PhoneNumber,
              .text = title + ". " + code + " - " + name + " " + event,
              .first_reference = code,
              .user_name = Session().Kavrel_User_Name});
  // Mail comes last, so this early return skips nothing but the page and its sending.
  if (list.ToAdr.trimmed().isEmpty() || !Session().EPosta_Uygulamasi) return;
  THTML page;
  page.InitPage(GetMessageText(3154));
  page.Field(GetMessageText(msg::kCode), code);
  page.Field(GetMessageText(3155), name);
  // Relies on accounts having been collected in column order by CheckBeforePost.
  // QStringList::value gives an empty text for an index past the end, so a short list leaves blank
  // rows instead of failing.
  for (int kind = 0; kind < kDetailAccountCount; ++kind)
    page.Field(GetMessageText(kDetailAccountCaptions[kind]), accounts.value(kind));
  page.DonePage();
  page.SendIt(list.ToAdr, list.CCAdr, GetMessageText(inserted ? 3156 : 3157));
}

// One gate for the stock page, the three toolbar buttons and the Excel import, so they appear
// together.
bool ShowsStockPage() { return IsVersionAtLeast(9, 0, 44); }

// Asked while the toolbar is being built: 367 for copying, 368 for the branch transfer, 369 for
// the quick change. The buttons keep that answer until the form is built again.
bool MayRun(int program) {
  return CheckDateLock(4, program, LockOperation::kInsert, {.date = 2, .show = false});
}

}  // namespace

TStokMuhDetayForm::TStokMuhDetayForm(const FormOrigin& origin) : TFormChild(origin), stmuhdetay_InQ(this) {}

// The order matters. The handlers are in place before the dataset opens, and SetContent comes
// before the menu, the opening and the first focus because it fills the control pointers that they
// and the handlers use.
void TStokMuhDetayForm::BuildScreen() {
  // The branch is written into the statement here, so the records shown stay those of the branch
  // that was current when the screen was built.
  stmuhdetay_InQ.SetSQL("SELECT * FROM STMUHDETAY WHERE SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) +
                        " ORDER BY  MUH_DETAYKOD");
  // The key order, branch and then code, is the order in which CodeLeft passes its values to
  // FindKey.
  stmuhdetay_InQ.SetTable("STMUHDETAY", {"SUBE_KODU", "MUH_DETAYKOD"});
  stmuhdetay_InQ.AfterOpenOpr = aoInsert;
  stmuhdetay_InQ.AfterInsertOpr = aiInsert;
  stmuhdetay_InQ.AfterDeleteOpr = adInsert;
  stmuhdetay_InQ.AfterUpdateOpr = auNext;
  stmuhdetay_InQ.BeforePost = [this] { CheckBeforePost(); };
  // A new record starts at its code, unless the code itself started it.
  stmuhdetay_InQ.BeforeInsert = [this] {
    // The other two tests leave the focus alone while the form is hidden or the code box has not
    // been created yet.
    if (!from_code_ && isVisible() && MUH_DETAYKOD) SetFocus(MUH_DETAYKOD);
  };
  // A change that names a single field is ignored, which saves a query for every edited field.
  // Code that sets one account must therefore set its name too, as AccountLeft does.
  stmuhdetay_InQ.Source().OnDataChange = [this](const TField* field) {
    if (!field) ShowAccountNames();
  };
  for (TDataSet::Event* after : {&stmuhdetay_InQ.AfterCancel, &stmuhdetay_InQ.AfterDelete})
    *after = [this] { SetFocus(MUH_DETAYKOD); };
  // Works from posted_ and not from the dataset, because once the record is written its state no
  // longer tells an insert from an edit. Emptying the copy at the end keeps one post from being
  // announced twice.
  stmuhdetay_InQ.AfterPost = [this] {
    SetFocus(MUH_DETAYKOD);
    if (posted_.code.isEmpty()) return;
    TellSubscribers(posted_.inserted, posted_.code, posted_.name, posted_.accounts);
    posted_ = {};
  };
  SetContent(Tabs{
      Page(msg::kGeneralPage, GeneralPage()).Name("tsGenel"),
      Page(msg::kStockPage, StockPage()).Name("tsStokDetay").Visible(ShowsStockPage()),
  }
                 .Name("pcMuhDetayKod")
                 .As(pcMuhDetayKod)
                 .OnChange([this] { PageChanged(); }));
  auto* menu = new TPopupMenu(this, "pmMuhDetay");
  menu->Add("mMuhDetaySiradaNoGetir", GetMessageText(msg::kNextNumber), [this] { NextNumber(); });
  menu->AttachTo(*MUH_DETAYKOD);
  UseRecords(stmuhdetay_InQ);
  SetEnableDragDropExcelImport(ShowsStockPage());
  stmuhdetay_InQ.Open();
  SetFocus(MUH_DETAYKOD);
}

Node TStokMuhDetayForm::GeneralPage() {
  std::vector<FieldEntry> fields{
      {Label(msg::kCode).Name("MUH_DETAYKOD_L").Link(ActMuhDetayKod, "MUH_DETAYKOD"),
       Edit("MUH_DETAYKOD")
           .Width(10)
           .As(MUH_DETAYKOD)
           .Lookup(
               [] {
                 // Built inside a function, so the branch in the condition is the one in force
                 // when the list is requested.
                 return LookupRequest{"STMUHDETAY",
                                      {{"MUH_DETAYKOD", 496},
                                       {"ALIS_HESABI", 770},
                                       {"ALISTAN_IADE", 1435},
                                       {"SATIS_HESABI", 772},
                                       {"SATISTAN_IADE", 1436}},
                                      520,
                                      "SUBE_KODU=" + QString::number(GV().Kavrel_Sube())};
               },
               [this](const LookupChoice&) { CodeLeft(); }, "RehberBtn8")
           .OnExit([this] { CodeLeft(); })},
      {Label(msg::kName).Name("DetIsim_L"), Edit("S_YEDEK1").Name("DetIsim").Width(40).As(DetIsim)},
  };
  // Adds one row per account. The handlers capture kind by value, since the loop variable is gone
  // by the time they run.
  for (int kind = 0; kind < kDetailAccountCount; ++kind) {
    // The column name doubles as the name of the edit, and with "_L" added it names the label,
    // which AccountCaption later searches for.
    const QString column = DetailAccountColumns()[kind];
    fields.push_back(
        {Label(kDetailAccountCaptions[kind]).Name(column + "_L").Link(ActMuplan, QStringList{column}),
         Edit(column)
             .Width(20)
             .MaxLength(35)
             .As(accounts_[kind])
             .Lookup(
                 kAccountLookup, [this, kind](const LookupChoice&) { AccountLeft(kind); }, column + "Reh")
             .OnExit([this, kind] { AccountLeft(kind); })
             .Beside(Description(kNameEdits[kind]).Unbound().Width(35).As(names_[kind]))});
  }
  return Column{
      ToolBar{
          ToolButton("tbtnKodKopyalama", msg::kCopy)
              .Visible(ShowsStockPage())
              .Enabled(MayRun(367))
              .OnClick([this] { OpenCopy(); }),
          ToolButton("tbtnSubeTransfer", msg::kBranchTransfer)
              .Visible(ShowsStockPage())
              .Enabled(MayRun(368))
              .OnClick([this] { OpenBranchTransfer(); }),
          ToolButton("tbtnHizliDegisiklik", msg::kQuickChange)
              .Visible(ShowsStockPage())
              .Enabled(MayRun(369))
              .OnClick([this] { OpenQuickChange(); }),
      }
          .Name("tbMuhDetayIslemler"),
      Fields(stmuhdetay_InQ, fields),
      ShadowEdit("golge_text").OnEnter([this] {
        // Moving the focus into this box saves the record when auto_post_ is on. The state test
        // limits that to a record being entered or changed, so merely passing through while
        // browsing posts nothing.
        if (auto_post_ && (stmuhdetay_InQ.State() == dsInsert || stmuhdetay_InQ.State() == dsEdit))
          stmuhdetay_InQ.Post();
      }),
      Grid(stmuhdetay_InQ, {{"MUH_DETAYKOD", msg::kCode},
                            {"S_YEDEK1", msg::kName},
                            {"SUBE_KODU", msg::kBranch},
                            {"ALIS_HESABI", 770},
                            {"SATISTAN_IADE", 771},
                            {"SATIS_HESABI", 772},
                            {"ALISTAN_IADE", 773},
                            {"SATIS_DIGER_1", 774},
                            {"SATIS_DIGER_2", 775},
                            {"SATIS_DIGER_3", 776},
                            {"SATIS_DIGER_4", 1821},
                            {"SATIS_DIGER_5", 1822},
                            {"SATIS_DIGER_6", 1823},
                            {"SATIS_DIGER_7", 1824},
                            {"SATIS_DIGER_8", 1825}})
          .Name("stmuhdetay_kavgrid")
          .As(stmuhdetay_kavgrid)
          .Stretch(),
  };
}

Node TStokMuhDetayForm::StockPage() {
  std::vector<FieldEntry> fields;
  // The position is captured instead of the control, because filters_[index] is filled when the
  // page is built and is read when the box is left.
  for (std::size_t index = 0; index < kFilters.size(); ++index) {
    const Filter& filter = kFilters[index];
    fields.push_back({Label(filter.caption).Link(filter.link, filter.edit),
                      Edit(filter.edit)
                          .Unbound()
                          .Width(20)
                          .As(filters_[index])
                          .Lookup(filter.lookup, filter.button)
                          .OnExit([this, index] {
                            FilterLeft(*filters_[index], kFilters[index].table, kFilters[index].field);
                          })});
  }
  return Column{
      Row{Fields(fields),
          Radio("rgDetayKodKisit", {msg::kAll, msg::kOnlyMapped}).Index(1).As(rgDetayKodKisit)},
      ToolBar{
          ToolButton("tbtnKayitlariGetir", msg::kLoad).OnClick([this] { LoadStocks(); }),
          ToolButton("tbtnTumunuSec", msg::kTickAll).OnClick([this] { TickAll(true); }),
          ToolButton("tbtnTumunuKaldir", msg::kUntickAll).OnClick([this] { TickAll(false); }),
          ToolButton("tbtnKaydet", msg::kSaveChanges).OnClick([this] { SaveStocks(); }),
          ToolButton("tbtnIptal", msg::kCancelChanges).OnClick([this] {
            // Undoes unsaved ticks by reading the cards again with the filters as they stand now.
            // Before a first load there is nothing to undo, so the button does nothing.
            if (FMuhStokDetayLoaded) LoadStocks();
          }),
      }
          .Name("tbMuhStokDetayIslemler"),
      ListGrid({{.DataField = "Secim",
                 .Title = msg::kChoice,
                 .GridColumnType = CtypeBoolean,
                 .EnableEditing = true},
                {"StokKodu", msg::kStockCode},
                {"StokAd", msg::kStockName},
                {"MuhDetayKod", msg::kCode}})
          .Name("cxMuhStokDetayTableView")
          .As(stocks_grid_)
          .Bind([this](TKavrelCxGrid& grid) {
            // The grid shows the manager's own list, not a copy, so code that changes the list
            // calls ApplyChanges afterwards to bring the grid in line.
            grid.BindToList(FMuhStokDetayManager.MuhStokDetayList,
                            {{"Secim", &TMuhStokDetay::Secim},
                             {"StokKodu", &TMuhStokDetay::StokKodu},
                             {"StokAd", &TMuhStokDetay::StokAd},
                             {"MuhDetayKod", &TMuhStokDetay::MuhDetayKod}});
            // A card that has the code already keeps its tick.
            grid.OnCanEdit = [this](int record, int column) {
              // Column 0 is the tick. The record number indexes straight into the manager's list,
              // so the grid and the list must hold the same cards.
              return column != 0 || FMuhStokDetayManager.MuhStokDetayList[record].CanChange();
            };
          })
          .Stretch(),
  };
}

// Prefers the caption that the label on the screen carries at the moment, and falls back on the
// message text when no such label is found.
QString TStokMuhDetayForm::AccountCaption(int kind) const {
  const auto* label = ::FindComponent<TKavLabel>(*this, DetailAccountColumns()[kind] + "_L");
  return label ? label->Caption() : GetMessageText(kDetailAccountCaptions[kind]);
}

QStringList TStokMuhDetayForm::GetLogKeyData() { return {MUH_DETAYKOD->Text().trimmed()}; }

// An empty or unreadable text gives 0, because toInt returns 0 on failure. The dialogs and the
// stock list receive that 0 as their code.
int TStokMuhDetayForm::CurrentCode() const { return MUH_DETAYKOD->Text().trimmed().toInt(); }

// Decides what a typed code means: a record already being entered, an existing record to move to,
// or a new one to start. It serves both leaving the box and choosing from the lookup.
void TStokMuhDetayForm::CodeLeft() {
  const QString text = MUH_DETAYKOD->Text().trimmed();
  if (text.isEmpty()) {
    // Without a code the grid of codes is not entered; the other fields are.
    QWidget* going_to = FocusDestination(this);
    // Aborting here stops the move into the grid, including into a child widget of it.
    if (going_to && (going_to == stmuhdetay_kavgrid || stmuhdetay_kavgrid->isAncestorOf(going_to))) Abort();
    return;
  }
  bool number = false;
  // For example, 2147483647 still converts, while 2147483648 does not fit an int and ends in the
  // warning below.
  const int code = text.toInt(&number);
  // The edit takes digits only: what is no number is too large for one.
  if (!number) RaiseWarning(msg::kTooLarge, GetMessageText(msg::kCode));
  // Evaluated from left to right, so the search that would move the dataset is skipped when the
  // typed record is kept.
  if (KeepsTypedRecord(*MUH_DETAYKOD, stmuhdetay_InQ, 1) ||
      stmuhdetay_InQ.FindKey({GV().Kavrel_Sube(), code}))
    return;
  {
    // Tells the BeforeInsert handler that the code box started this record, so it does not pull
    // the focus back there. The rollback restores the flag even when Insert throws.
    const QScopedValueRollback from_code(from_code_, true);
    stmuhdetay_InQ.Insert();
  }
  stmuhdetay_InQ["MUH_DETAYKOD"] = code;
  MUH_DETAYKOD->SetText(text);
  // Postponed because this runs while the focus is still leaving the code box; setting it at once
  // could be overridden by the move in progress.
  CallLater([this] { SetFocus(DetIsim); });
}

// Fills in a number worked out from the text in the code box, and leaves the focus there so that
// the user can still change it.
void TStokMuhDetayForm::NextNumber() {
  try {
    // Fetched before the dataset is touched, so a failure here shows the error without having
    // started a record.
    const int next = NextDetailCode(MUH_DETAYKOD->Text().trimmed());
    // A record already being entered is kept along with its other values; a new one is started
    // just when the dataset is in neither state.
    if (stmuhdetay_InQ.State() != dsInsert && stmuhdetay_InQ.State() != dsEdit) stmuhdetay_InQ.Insert();
    stmuhdetay_InQ["MUH_DETAYKOD"] = next;
    MUH_DETAYKOD->SetText(QString::number(next));
  } catch (const std::exception& error) {
    ShowError(GetMessageText(msg::kNextNumberFailed) + "\n" + ExceptionText(error));
  }
  SetFocus(MUH_DETAYKOD);
}

// Checks one account and shows its name. The sales account has a further effect: it is offered as
// the value for the eight other sales accounts that are still empty.
void TStokMuhDetayForm::AccountLeft(int kind) {
  TCustomEdit& edit = *accounts_[kind];
  QString code = edit.Text().trimmed();
  if (!code.isEmpty()) {
    QString name;
    // An account that is not accepted is removed together with its name, and the focus returns to
    // the box before the warning, so the user can type again at once.
    if (!MuhHesapAdiGetir(code, name, nullptr, false)) {
      names_[kind]->Clear();
      edit.Clear();
      SetFocus(&edit);
      RaiseWarning(msg::kNotAPostingAccount);
    }
    // The text can differ from the box, at least by trimmed blanks: " 600" becomes "600". Box and
    // field are then both set, so the stored value matches what was checked.
    if (code != edit.Text()) {
      edit.SetText(code);
      stmuhdetay_InQ[DetailAccountColumns()[kind]] = code;
    }
    names_[kind]->SetText(name);
  }
  if (kind != mdsahaSatis || code.isEmpty()) return;
  // With "600" as the sales account, "601" already in the first of these and the rest empty, the
  // first keeps "601" and the other seven receive "600". Accounts the user has filled are not
  // overwritten.
  for (int other = mdsahaSatisDigerHesKod1; other <= mdsahaSatisDigerHesKod8; ++other) {
    if (!accounts_[other]->IsEmpty() || accounts_[other]->Text() == code) continue;
    // The dataset has to be in an editing state before a field is assigned. Starting it inside the
    // loop means a record with nothing to fill is not put into edit by this step.
    if (stmuhdetay_InQ.State() != dsInsert && stmuhdetay_InQ.State() != dsEdit) stmuhdetay_InQ.Edit();
    stmuhdetay_InQ[DetailAccountColumns()[other]] = code;
    accounts_[other]->SetText(code);
    names_[other]->SetText(names_[kind]->Text());
  }
}

// Finds the names of all the accounts with one query instead of one per box. An account used in
// several boxes comes back as a single row, so the row is compared with every box and fills each
// match.
void TStokMuhDetayForm::ShowAccountNames() {
  // Cleared first, so an account that the query does not find shows no name instead of the
  // previous record's.
  for (TCustomEdit* name : names_) name->Clear();
  QStringList codes;
  // Quoting each text keeps an apostrophe in an account from ending the literal early.
  for (TCustomEdit* edit : accounts_) codes.append(SQLQuotedStr(edit->Text()));
  TXQuery names;
  for (const auto& row :
       TXQuery("SELECT HESAP_KODU,HS_ADI FROM MUPLAN WHERE HESAP_KODU IN (" + codes.join(',') + ")"))
    for (int kind = 0; kind < kDetailAccountCount; ++kind)
      if (accounts_[kind]->Text() == row.Field(0).AsString()) names_[kind]->SetText(row.Field(1).AsString());
}

// Last check before writing, and the place where the copy for AfterPost is taken. The focus is set
// before a warning is raised, so the user lands on the field in question.
void TStokMuhDetayForm::CheckBeforePost() {
  if (stmuhdetay_InQ["MUH_DETAYKOD"].AsInteger() < 0) {
    SetFocus(MUH_DETAYKOD);
    RaiseWarning(msg::kCodeBelowZero);
  }
  // Every account is required, including the other sales accounts; the first empty one in column
  // order is reported. Blanks alone count as empty.
  for (int kind = 0; kind < kDetailAccountCount; ++kind)
    if (stmuhdetay_InQ[DetailAccountColumns()[kind]].AsString().trimmed().isEmpty()) {
      SetFocus(accounts_[kind]);
      RaiseWarning(msg::kFieldNeeded);
    }
  // Branch and business code come from the session and not from the user, and are set on edits as
  // well as on inserts.
  stmuhdetay_InQ["SUBE_KODU"] = GV().Kavrel_Sube();
  stmuhdetay_InQ["ISLETME_KODU"] = GV().Isletme_Kodu;
  // Assigning a whole new value also empties the account list, so accounts from a post that failed
  // earlier do not pile up in front of those appended below.
  posted_ = {.inserted = stmuhdetay_InQ.State() == dsInsert,
             .code = stmuhdetay_InQ["MUH_DETAYKOD"].AsString(),
             .name = stmuhdetay_InQ["S_YEDEK1"].AsString()};
  for (const QString& column : DetailAccountColumns())
    posted_.accounts.append(stmuhdetay_InQ[column].AsString());
}

// Returning to the stock page with the same code keeps the loaded cards, ticks and filters.
// Another code discards them, since they belong to the code they were loaded for.
void TStokMuhDetayForm::PageChanged() {
  // The stock page leaves the code as it is: the record buttons may only look meanwhile.
  const bool stocks = pcMuhDetayKod->ActivePageIndex() == 1;
  UseRecords(stmuhdetay_InQ, stocks ? RecordMode::kViewOnly : RecordMode::kFull);
  if (!stocks) return;
  const QString code = MUH_DETAYKOD->Text().trimmed();
  if (code == FCurrentMuhDetayKod) return;
  FCurrentMuhDetayKod = code;
  // Cleared together with the list, so the cancel button does not load cards for the new code
  // before the user asks for them.
  FMuhStokDetayLoaded = false;
  FMuhStokDetayManager.ClearStokDetayList();
  stocks_grid_->ApplyChanges();
  for (TCustomEdit* filter : filters_) filter->Clear();
  // Back to the choice the page starts with, which LoadStocks reads as mapped cards only.
  rgDetayKodKisit->SetItemIndex(1);
}

// An empty filter is accepted as it is; a filled one must exist in its table, or the focus goes
// back to it with a warning that shows the value.
void TStokMuhDetayForm::FilterLeft(TCustomEdit& edit, const QString& table, const QString& field) {
  if (edit.IsEmpty()) return;
  if (!DegerVarMi(table, field, edit.Text())) {
    SetFocus(&edit);
    RaiseWarning(msg::kNoSuchCode, edit.Text());
  }
}

void TStokMuhDetayForm::LoadStocks() {
  // Takes the filters from the boxes by their position in kFilters. Radio position 1 asks for
  // mapped cards and any other position for all cards.
  TMuhStokDetayParams filters{
      .MuhDetayKod = CurrentCode(),
      .StokKodu = filters_[0]->Text().trimmed(),
      .GrupKodu = filters_[1]->Text().trimmed(),
      .Kod1 = filters_[2]->Text().trimmed(),
      .Kod2 = filters_[3]->Text().trimmed(),
      .Kod3 = filters_[4]->Text().trimmed(),
      .Kod4 = filters_[5]->Text().trimmed(),
      .Kod5 = filters_[6]->Text().trimmed(),
      .Durum = rgDetayKodKisit->ItemIndex() == 1 ? muhstdetcondOnlyMapped : muhstdetcondAll};
  // The manager receives the address of a local variable, which ends with this function, so the
  // pointer is reset after the refresh has used it.
  FMuhStokDetayManager.MuhStokDetayParams = &filters;
  FMuhStokDetayManager.RefreshMuhStokDetayList(CurrentCode());
  FMuhStokDetayManager.MuhStokDetayParams = nullptr;
  FMuhStokDetayLoaded = true;
  stocks_grid_->ApplyChanges();
}

// Cards that may not change are passed over, so unticking all leaves their ticks in place. The
// change stays in memory until SaveStocks.
void TStokMuhDetayForm::TickAll(bool ticked) {
  for (TMuhStokDetay& card : FMuhStokDetayManager.MuhStokDetayList)
    if (card.CanChange()) card.Secim = ticked;
  stocks_grid_->ApplyChanges();
}

// Collects the cards that are to receive the code. Of one card that cannot change, one ticked and
// one unticked, just the ticked one is sent; the first has its tick put back and is left out.
void TStokMuhDetayForm::SaveStocks() {
  QStringList stocks;
  for (TMuhStokDetay& card : FMuhStokDetayManager.MuhStokDetayList) {
    if (!card.CanChange())
      card.Secim = true;
    else if (card.Secim)
      stocks.append(card.StokKodu);
  }
  FMuhStokDetayManager.SaveMuhStokDetayList(CurrentCode(), stocks);
  ShowInfo(msg::kSaved);
}

// The grid is read again only when the dialog reports mrOk, so closing it otherwise leaves the
// current record alone.
void TStokMuhDetayForm::OpenCopy() {
  TFrmMuhDetayKodKopyalama dialog(CurrentCode());
  if (dialog.ShowModal() == mrOk) stmuhdetay_InQ.ReFresh();
}

void TStokMuhDetayForm::OpenBranchTransfer() {
  try {
    TFrmMuhDetayKodSubeTransfer dialog(CurrentCode());
    dialog.ShowModal();
  } catch (const EAbort&) {
    // Passed on so that a deliberate abort stays silent; the handler after it would turn it into
    // an error message.
    throw;
  } catch (const std::exception&) {
    // Any other failure, whether in creating the dialog or in running it, is shown as one general
    // message without its own text.
    ShowError(msg::kTransferUnavailable);
  }
}

// Receives the code in the box as its starting point, and rereads the records after mrOk because
// accounts of the codes on this screen may have been replaced.
void TStokMuhDetayForm::OpenQuickChange() {
  TFrmMuhDetayKodHizliDegisiklik dialog(CurrentCode());
  if (dialog.ShowModal() == mrOk) stmuhdetay_InQ.ReFresh();
}
