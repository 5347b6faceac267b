/*
 * Matches the debit movements of a current account with its credit movements. The user sets an
 * account, an optional second one and filters on the first page; GoNext then puts a hold on the
 * accounts, loads both sides and shows the second page. Going back to the first page or closing
 * the form lets go of the hold. Opened modally for given movements, the form takes the account
 * from its caller, ticks those movements from the start and loads only the counterparts that its
 * rules allow. Selections are kept as row positions, so they are reset whenever the rows are.
 */
#include "finance/accounts/special_closing_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/support/cipher.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/special_closing_grid.h"
#include "finance/accounts/special_closing_matches.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "scripting/bridge/settings_registry.h"

namespace {

constexpr int kAccountsModule = 5;
constexpr int kClosingProgram = 14;
constexpr int kNotKeptByClosing = 687;
constexpr int kNoOwnMovements = 1520;
constexpr int kNoCounterparts = 1521;
constexpr int kAccountNeeded = -97367;
constexpr int kSameAccount = -97395;
constexpr int kNoSuchCurrency = -97396;
constexpr int kNoSuchProject = -96175;
constexpr int kNoSuchSalesperson = -94310;
// KisitYukle and KisitKaydet both use this key, so a change here leaves restrictions that users
// have already stored unread.
constexpr char kRestrictionKey[] = "KavrelOzelHesapKisit.4.0";

// The movement columns that a user may restrict and order by, with their captions: module and number.
struct RestrictionColumn {
  const char* column;
  int module;
  int caption;
};
// KisitYukle builds both its SELECT on CAHAR and the list of captions from this table in one pass,
// so each column here must exist in CAHAR.
constexpr RestrictionColumn kKisitKolonlari[] = {
    {"SUBE_KODU", 5, 1051},
    {"CARI_KOD", 5, 1014},
    {"TARIH", 5, 362},
    {"VADE_TARIHI", 5, 366},
    {"BELGE_NO", 5, 2319},
    {"ACIKLAMA", 5, 365},
    {"HKA", 5, 2320},
    {"BORC", 5, 367},
    {"ALACAK", 5, 368},
    {"DOVIZ_TURU", 5, 392},
    {"DOVIZ_TUTAR", 255, 1691},
    {"RAPOR_KODU", 5, 2321},
    {"HAREKET_TURU", 5, 394},
    {"MIKTAR", 5, 1886},
    {"KAPATILMIS_TUTAR", 5, 423},
    {"ODEME_GUNU", 5, 397},
    {"FIRMA_DOVIZ_TIPI", 5, 2617},
    {"FIRMA_DOVIZ_TUTARI", 5, 2618},
    {"PLASIYER_KODU", 5, 316},
    {"ENT_REF_KEY", 5, 2324},
    {"INC_KEY_NUMBER", 5, 401},
    {"RAPOR_KODU2", 5, 399},
    {"PROJE_KODU", 5, 1052},
};

QString Text5(int number) { return GetModulMessageText(number, kAccountsModule); }

// The condition is the one that ReadAccount checks, so the lookup does not offer accounts that
// would be refused on leaving the field.
LookupRequest ClosingAccounts() {
  return {"CASABIT", {{"CARI_KOD", {5, 306}}, {"CARI_ISIM", {5, 307}}}, {5, 305}, " HESAPTUTMASEKLI='K' "};
}
const LookupRequest kCurrencies{"KUR", {{"SIRA", -200}, {"ISIM", -201}}, -200};
const LookupRequest kProjects{"PROJE", {{"PROJE_KODU", -1851}, {"PROJE_ACIKLAMA", -201}}, -1851};
const LookupRequest kSalespeople{
    "CARIPLASIYER", {{"PLASIYER_KODU", -4257}, {"PLASIYER_ACIKLAMA", -201}}, -4257};

}  // namespace

TCOzelFormEx::TCOzelFormEx(const FormOrigin& origin) : TKavForm(origin) {
  TKDSVal decimals{};
  GetDecimalValues(Session().Kavrel_User, kAccountsModule, kClosingProgram, decimals);
  numbers_ = {decimals, GetDecimalType(Session().Kavrel_User, kAccountsModule, kClosingProgram)};
  currencies_.Load();
  // E limits modal counterparts to the currencies of the own movements, and also hides the parity
  // choice on the account page.
  currency_control_ = GetCachedQuery(PRM_CARI).Text("OZHES_DOVTIP") == "E";
}

// BuildScreen depends on both members, for the starting state choice and for which side is on top,
// so they have to be set before the screen is built.
TCOzelFormEx::TCOzelFormEx(const FormOrigin& origin, ModalClosing modal) : TCOzelFormEx(origin) {
  modal_ = true;
  modal_closing_ = std::move(modal);
}

TCOzelFormEx::~TCOzelFormEx() = default;

void TCOzelFormEx::BuildScreen() {
  SetCaption(GetModulMessageText(15014, 0));
  SetContent(Tabs{
      Page(-97949, AccountPage()).Name("CariTSheet").As(account_page_),
      Page(-97648, MovementsPage()).Name("BATSheet").As(movements_page_).Visible(false),
  }
                 .Name("OzelHesapPControl")
                 .As(pages_)
                 .OnChange([this] { PageChanged(); }));
  // The average due date edits exist only once SetContent has built the panels, and the same holds
  // for the restriction editor that KisitYukle fills.
  const bool option_days = OzelHesapOpsiyonKontrol();
  debit_panel_.average_due->setVisible(option_days);
  credit_panel_.average_due->setVisible(option_days);
  restriction_data_.clear();
  KisitYukle();
}

// The positions in two of the choices carry meaning. Filter and LoadModal cast the index of
// AcKapHepsi to ClosingState, so its texts must follow the order of that enum, and index 1 of
// VadeKayit_Tar switches the date range away from the due date. A modal closing starts with the
// first state, a plain one with the third.
Node TCOzelFormEx::AccountPage() {
  const bool currency_tracking = GV().Doviz_Takibi;
  return Column{
      Fields({
          {Label(Text5(1014)),
           Edit("CariKod_Edit1")
               .Width(15)
               .As(account_)
               .Lookup(
                   ClosingAccounts(), [this](const LookupChoice&) { SetFocus(account_); }, "CariRehberBtn")
               .OnExit([this] { AccountLeft(); })
               .Beside(Description("CariIsim_Edit1").As(account_name_).Width(40))},
          {Label(Text5(1014) + " 2"), Edit("Carikod_2")
                                          .Width(15)
                                          .As(second_)
                                          .Lookup(ClosingAccounts(), "SpeedButton1")
                                          .OnExit([this] { SecondAccountLeft(); })
                                          .Beside(Description("CariIsim_2").As(second_name_).Width(40))},
      }),
      Row{
          Group(Text5(484), Column{Combo("VadeKayit_Tar", {Text5(366), Text5(353)}).Index(0).As(date_kind_),
                                   Row{Date("Tar__1").As(from_), Label("–"), Date("Tar__2").As(to_)}})
              .Name("grpTarih"),
          Group("",
                Radio("AcKapHepsi", {Text5(594), Text5(741), Text5(595)}).Index(modal_ ? 0 : 2).As(state_)),
          Column{
              Check("CokKapat", -97647).As(multiple_),
              Fields({
                  {Label(GetMessageText(-1996)).Name("lblRKod2"),
                   Edit("edtRKod2").Width(15).As(report_code2_).Visible(GV().CRapKod)},
                  {Label(Text5(392)).Name("lblDov"),
                   Edit("edtDov")
                       .Width(15)
                       .As(currency_)
                       .Visible(currency_tracking)
                       .Lookup(kCurrencies.Where(""), "edtDovRehber")
                       .OnExit([this] { CheckFilter(currency_, "KUR", "SIRA", true, kNoSuchCurrency); })},
                  {Label(Text5(1052)).Name("lblProje"), Edit("edtProje")
                                                            .Width(15)
                                                            .As(project_)
                                                            .Visible(Session().Proje_Uygulamasi)
                                                            .Lookup(kProjects, "edtProjeRehber")
                                                            .OnExit([this] {
                                                              // PROJE is read under its plain name, while the
                                                              // currency table KUR goes through SQLTableName
                                                              // because it belongs to KAVREL; the fourth argument
                                                              // makes that difference.
                                                              CheckFilter(project_, "PROJE", "PROJE_KODU",
                                                                          false, kNoSuchProject);
                                                            })},
                  {Label(Text5(316)).Name("lblPlas"), Edit("edtPlas")
                                                          .Width(15)
                                                          .As(salesperson_)
                                                          .Visible(GV().Plasiyer_Var)
                                                          .Lookup(kSalespeople, "edtPlasRehber")
                                                          .OnExit([this] {
                                                            // As with the project, several salespeople may be
                                                            // given as a value list, and each of them is
                                                            // checked.
                                                            CheckFilter(salesperson_, "CARIPLASIYER",
                                                                        "PLASIYER_KODU", false,
                                                                        kNoSuchSalesperson);
                                                          })},
                  {Label(Text5(2883)).Name("lblParite"),
                   Combo("cmbParite", {GetMessageText(-6342), GetMessageText(-6343), GetMessageText(-6344)})
                       .Index(0)
                       .As(parity_)
                       .Visible(!currency_control_)},
              }),
          },
          Spacer(),
      },
      ViewKisit("ViewKisitSiralaKisit").As(restriction_).Stretch(),
      Row{
          Fields({
                     {Label(Text5(367)), Number("CM_BORCT", kdstTutar).ReadOnly().As(debit_sum_)},
                     {Label(Text5(368)), Number("CM_ALACT", kdstTutar).ReadOnly().As(credit_sum_)},
                     {Label(Text5(424)), Number("BakiyeEdit", kdstTutar).ReadOnly().As(balance_)},
                 })
              .Columns(3),
          Edit("CariKod_Edit2").ReadOnly().Width(15).As(account_again_),
          Edit("CariIsim_Edit2").ReadOnly().Width(40).As(account_name_again_),
          Spacer(),
          Button("btnIleri", -97646, kbtnNext).OnClick([this] { GoNext(); }),
      },
  };
}

// Both sides share this layout. The reference picks the side's own set of edits, and each handler
// captures the side, so the two panels never write to each other's controls. The amount is
// remembered on entering its field, so that CrossCurrencyAmountLeft can compare on leaving.
Node TCOzelFormEx::SidePanel(bool debit) {
  PanelEdits& panel = debit ? debit_panel_ : credit_panel_;
  const QString side = debit ? "Borc" : "Alacak";
  return Group(
      GetMessageText(debit ? -97934 : -97935),
      Row{Fields(
              {
                  {Label(Text5(401)), Edit(side + "No").ReadOnly().Width(10).As(panel.number)},
                  {Label(Text5(365)), Edit(side + "Aciklama").ReadOnly().Width(30).As(panel.description)},
                  {Label(Text5(424)), Number(side + "Bakiye", kdstTutar)
                                          .As(panel.amount)
                                          .OnEnter([this, debit] { amount_on_enter_ = Amount(debit); })
                                          .OnExit([this, debit] { CrossCurrencyAmountLeft(debit); })},
                  {Label(Text5(1052)), Edit(side + "Proje")
                                           .ReadOnly()
                                           .Width(15)
                                           .As(panel.project)
                                           .Visible(Session().Proje_Uygulamasi)},
                  {Label(Text5(2885)),
                   Edit(debit ? "edtOrtVBorc" : "edtOrtVAlacak").ReadOnly().Width(10).As(panel.average_due)},
                  {Label(Text5(392)), Edit(debit ? "edtBorcDovIsim" : "edtAlacakDovIsim")
                                          .ReadOnly()
                                          .Width(12)
                                          .As(panel.currency)},
              })
              .Columns(3)
              .Stretch(),
          Button(debit ? "SilBtnBorc" : "SilBtnAlacak", GetMessageText(debit ? -97938 : -97932), kbtnDelete)
              .OnClick([this, debit] { RemoveMatches(debit); })});
}

// Builds the grid for one side over that side's vector of rows. Record numbers in the click
// handlers are positions in that vector, which is why the rows may not be reordered behind the
// grid's back.
Node TCOzelFormEx::SideGrid(bool debit) {
  const GridColumns columns = {
      {.DataField = "Secim", .Title = -97628, .GridColumnType = CtypeBoolean},
      {.DataField = "VadeTarihi", .Title = -97604, .GridColumnType = CtypeDate},
      {.DataField = "BelgeNo",
       .Title = -97645,
       .OnCellClick = [this, debit](int record) { OpenDocument(debit, record); }},
      {.DataField = "BelgeTipi", .Title = debit ? GetMessageText(-97933) : GetMessageText(-97950)},
      {.DataField = debit ? "BorcGosterim" : "AlacakGosterim",
       .Title = GetMessageText(debit ? -97731 : -97730),
       .Alignment = Qt::AlignRight},
      {.DataField = "KapatilmisTutarGosterim",
       .Title = -97644,
       .Alignment = Qt::AlignRight,
       .OnCellClick = [this, debit](int record) { ShowClosed(debit, record); }},
      {.DataField = "IncKeyNo", .Title = -97643},
      {.DataField = "Aciklama", .Title = -97510},
      {.DataField = "BakiyeGosterim", .Title = -97951, .Alignment = Qt::AlignRight},
      {.DataField = "ProjeKodu", .Title = -97615, .ColVisible = GV().Proje_Uygulamasi},
      {.DataField = "DovIsim", .Title = -97607},
      {.DataField = "Tarih", .Title = -97592, .GridColumnType = CtypeDate},
      {.DataField = "RaporKodu2", .Title = -97939, .ColVisible = GV().CRapKod},
      {.DataField = "PlasiyerKodu", .Title = -97602, .ColVisible = GV().Plasiyer_Var},
      {.DataField = "VadeGunu", .Title = -97642},
      {.DataField = "SubeKodu", .Title = -97641},
  };
  return GridNode<TClosingGrid>(columns)
      .Name(debit ? "cx_Borc_Grid" : "cx_Alacak_Grid")
      .As(debit ? debit_grid_ : credit_grid_)
      .With([this, debit](TClosingGrid& grid) {
        grid.LayoutFromRegistry = false;
        grid.OnChoose = [this, debit, &grid] { ToggleRow(debit, grid.FocusedRecord()); };
        // The grid is tied to the vector itself, so code that changes the rows has to call
        // ShowRows afterwards.
        grid.BindToList(Side(debit), ClosingRowProperties());
        auto* menu = new TPopupMenu(this, debit ? "BorcGridPopupMenu" : "AlacakGridPopupMenu");
        QAction* closed = menu->Add("KapatlmHareketler1", GetMessageText(-97640), [this, debit] {
          // Selected gives a pointer into the side's vector, or null when no row is selected.
          // Subtracting the start of the vector turns it into a record number: a pointer to the
          // third row gives 2.
          if (TGridKayit* row = Selected(debit))
            ShowClosed(debit, static_cast<int>(row - Side(debit).data()));
        });
        QAction* detail = menu->Add("BelgeDetay1", GetMessageText(-97639), [this, debit] {
          if (TGridKayit* row = Selected(debit))
            OpenDocument(debit, static_cast<int>(row - Side(debit).data()));
        });
        menu->addSeparator();
        QAction* all = menu->Add("mnSe1", GetMessageText(-97517), [this, debit] { SelectAll(debit, true); });
        QAction* none =
            menu->Add("mnKaldr2", GetMessageText(-97516), [this, debit] { SelectAll(debit, false); });
        // The actions are captured by value, because these local pointers are gone once the grid
        // has been set up, while the handler runs each time the menu opens.
        menu->OnPopup = [=, this] {
          const TGridKayit* row = Selected(debit);
          // Only a ticked movement that has already been closed in part or in full has
          // counterparts to list.
          closed->setEnabled(row && row->Secim && row->KapatilmisTutar > 0);
          detail->setEnabled(row && row->Secim);
          // Selecting a whole side is offered only while the other side has at most one chosen
          // movement, so that this command cannot build a match of many against many.
          all->setEnabled(multiple_->Checked() && Items(!debit).size() < 2);
          none->setEnabled(multiple_->Checked());
        };
        grid.SetPopupMenu(*menu);
      });
}

Node TCOzelFormEx::MovementsPage() {
  const auto side = [this](bool debit) {
    return Group(GetMessageText(debit ? -97936 : -97937), Column{SideGrid(debit), SidePanel(debit)})
        .Name(debit ? "GroupBox3" : "GroupBox4");
  };
  // A modal closing puts the caller's own movements on top. When those are credits the two sides
  // change places; in every other case the debits come first.
  const bool credits_on_top = modal_ && !modal_closing_.debits;
  return Column{
      SplitColumn{side(!credits_on_top), side(credits_on_top)}.Stretch(),
      Buttons{
          Button("btnFIFO", -97638).As(fifo_).OnClick([this] { Fifo(); }),
          Button("KaydetBtn", -97931, kbtnOk).OnClick([this] { Save(); }),
      },
  };
}

void TCOzelFormEx::DoShow() {
  TKavForm::DoShow();
  ModalFormEnableAyarla();
  // In a modal closing the account edit has just been disabled, so it can't take the focus.
  if (!modal_) {
    pages_->SetActivePage(account_page_);
    SetFocus(account_);
  }
}

// The module and program are kept in the session, which other forms share, so they are set again
// on each activation and not just once.
void TCOzelFormEx::Activate() {
  TKavForm::Activate();
  Session().SetKavrel_Modul(kAccountsModule);
  Session().SetKavrel_Program(kClosingProgram);
}

// The caller has fixed the account and the movements, so the filters that would choose others are
// locked. The state choice, multiple closing and parity stay open to the user, since the modal way
// still uses them: LoadModal reads the state and GoNext the multiple setting.
void TCOzelFormEx::ModalFormEnableAyarla() {
  if (!modal_) return;
  for (QWidget* control :
       std::initializer_list<QWidget*>{account_, second_, date_kind_, from_, to_, currency_, project_,
                                       salesperson_, report_code2_, restriction_})
    control->setEnabled(false);
}

void TCOzelFormEx::DoClose(TCloseAction& action) {
  KisitKaydet();
  // After a refused GoNext the hold belongs to someone else, which dummy_ records. Releasing here
  // in that case would take it away from its holder.
  if (!dummy_ && ClosingHolders::Used(modal_)) holders_.Release(false);
  TKavForm::DoClose(action);
}

// The account page.

bool TCOzelFormEx::ReadAccount(const QString& code, bool first) {
  // Reads an account and shows its name and totals. It returns false, after telling the user, for
  // an account that is missing or not kept by closing; the name field has already been overwritten
  // by then.
  const TXQuery account(
      "SELECT CARI_ISIM,HESAPTUTMASEKLI,DOVIZ_TIPI,CM_BORCT,CM_ALACT,DOVIZLIMI FROM CASABIT WHERE CARI_KOD = "
      "$0",
      code);
  (first ? account_name_ : second_name_)->SetText(account["CARI_ISIM"].AsString());
  if (!account.Found() || account["HESAPTUTMASEKLI"].AsString() != "K") {
    ShowInfo(Text5(kNotKeptByClosing));
    return false;
  }
  const double debits = account["CM_BORCT"].AsFloat();
  const double credits = account["CM_ALACT"].AsFloat();
  // Only the first account decides the currency and whether this is a currency account.
  // SecondAccountLeft, Filter and the loading rely on those two values, so the second account must
  // not touch them.
  if (first) {
    account_currency_ = account["DOVIZ_TIPI"].AsInteger();
    currency_account_ = account["DOVIZLIMI"].AsString() == "E";
    debit_sum_->SetAsFloat(debits);
    credit_sum_->SetAsFloat(credits);
    account_again_->SetText(code);
    account_name_again_->SetText(account_name_->Text());
  } else {
    debit_sum_->SetAsFloat(debit_sum_->AsFloat() + debits);
    credit_sum_->SetAsFloat(credit_sum_->AsFloat() + credits);
  }
  balance_->SetAsFloat(debit_sum_->AsFloat() - credit_sum_->AsFloat());
  return true;
}

// A refused account keeps the focus and says why.
void TCOzelFormEx::AccountLeft() {
  // RaiseWarning throws, so the account is not read when the field is empty.
  if (account_->IsEmpty()) RaiseWarning(kAccountNeeded);
  // ReadAccount has already shown its message; Abort just stops the exit from the field without a
  // second one.
  if (!ReadAccount(account_->Text().trimmed(), true)) Abort();
}

void TCOzelFormEx::SecondAccountLeft() {
  // The second account is optional, so an empty field is accepted and only the name beside it is
  // cleared.
  if (second_->IsEmpty()) return second_name_->Clear();
  // Pooling an account with itself would bring in the same movements and totals twice.
  if (second_->Text().trimmed() == account_->Text().trimmed()) RaiseWarning(kSameAccount);
  // Only accounts kept in local money are pooled.
  if (account_currency_ != 0) return second_->Clear();
  // Reached only when the first account has currency 0; its message, too, has been shown by the
  // time Abort runs.
  if (!ReadAccount(second_->Text().trimmed(), false)) Abort();
}

// A value that is not found keeps the focus in the filter and says why.
void TCOzelFormEx::CheckFilter(TCustomEdit* edit, const QString& table, const QString& column,
                               bool system_table, int not_found) {
  // An empty filter means no restriction, so there is nothing to look up.
  if (edit->IsEmpty()) return;
  // A list is checked value by value, and the first one that is not found is named in the warning.
  // A single value is trimmed and treated as a list of one.
  const QStringList values =
      IsValueList(edit->Text()) ? ListValues(edit->Text()) : QStringList{edit->Text().trimmed()};
  const QString source = system_table ? SQLTableName("KAVREL", table) : table;
  // The warning raised inside the loop has to leave unchanged, and handlers are tried from top to
  // bottom, so the two that rethrow must stay ahead of the general one.
  try {
    for (const QString& value : values)
      if (!QueryExists(SQLWithNoLock("SELECT " + column + " FROM " + source + " WHERE " + column + "=$0"),
                       value))
        RaiseWarning(not_found, value);
  } catch (const EAbort&) {
    throw;
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const Exception&) {
    // Any other error, such as the database refusing a text for a numeric column, is reported as
    // not found, with the whole text as typed.
    RaiseWarning(not_found, edit->Text().trimmed());
  }
}

// Collects the first page into one value, so that LoadModeless reads both sides under the same
// conditions.
ClosingFilter TCOzelFormEx::Filter() const {
  ClosingFilter filter;
  filter.account = account_->Text().trimmed();
  filter.second_account = second_->Text().trimmed();
  filter.report_code2 = report_code2_->Text().trimmed();
  filter.currency = currency_->Text().trimmed();
  filter.project = project_->Text().trimmed();
  filter.salesperson = salesperson_->Text().trimmed();
  // Anything but the second choice counts as the due date, including no choice at all.
  filter.by_due_date = date_kind_->ItemIndex() != 1;
  filter.from = from_->AsDate();
  filter.to = to_->AsDate();
  // The cast relies on the radio texts standing in the order of the enum values.
  filter.state = static_cast<ClosingState>(state_->ItemIndex());
  filter.restriction = restriction_->SQLTxt();
  filter.order = restriction_->OrderTxt();
  filter.currency_account = currency_account_;
  return filter;
}

// The stored restriction keeps its three values; only the editor's own form of it is read back, and the
// editor writes the conditions anew from it.
void TCOzelFormEx::KisitYukle() {
  QStringList descriptions;
  QStringList columns;
  for (const RestrictionColumn& column : kKisitKolonlari) {
    columns << column.column;
    descriptions << GetModulMessageText(column.caption, column.module);
  }
  // The condition is never true, so no rows are read; the query only gives the editor the names
  // and types of the fields.
  TXQuery fields("SELECT " + columns.join(",") + " FROM CAHAR WHERE 1=2");
  restriction_->Activate(fields, descriptions, "CAHAR");
  KavrelRegistry registry;
  registry.OpenKey(kRestrictionKey);
  // Reverses the steps of KisitKaydet, which turns the text into UTF-8 before encoding it. Both
  // sides have to change together.
  const QString stored = QString::fromUtf8(DecodeString(registry.ReadString("FullXMLData")));
  // When nothing has been stored, the editor stays as Activate left it.
  if (!stored.isEmpty()) restriction_->SetFullData(stored);
}

void TCOzelFormEx::KisitKaydet() {
  // Closing a form whose editor was never set up must not overwrite the stored restriction with an
  // empty one.
  if (!restriction_ || !restriction_->Activated()) return;
  KavrelRegistry registry;
  registry.OpenKey(kRestrictionKey);
  registry.WriteString("FullXMLData", EncodeString(restriction_->FullData().toUtf8()));
  registry.WriteString("SQLData", EncodeString(restriction_->SQLTxt().toUtf8()));
  registry.WriteString("OrderData", EncodeString(restriction_->OrderTxt().toUtf8()));
}

// Moves from the account page to the movements. The order matters: the accounts are named to the
// holders first, then the hold is taken, and only then are the page shown and the rows loaded. A
// refusal leaves the user on the account page with nothing loaded.
void TCOzelFormEx::GoNext() {
  if (account_->IsEmpty()) return;
  holders_.SetAccounts(account_->Text().trimmed(), second_->Text().trimmed());
  if (modal_) {
    // A modal closing takes the hold without asking who has it, and only where ClosingHolders is
    // in use for modal forms.
    if (ClosingHolders::Used(true)) holders_.Take();
  } else if (const std::optional<ClosingHolder> holder = holders_.TakeOrTellHolder()) {
    const QString text = FlagMesaji(*holder);
    // TakeOrTellHolder came back with a holder, so the accounts are in use elsewhere. An ordinary
    // user is told so and stops here, while an administrator may take them over.
    if (!Session().AdminMi) {
      ShowInfo(text);
      dummy_ = true;
      SetFocus(account_name_);
      return;
    }
    if (!AskYesNo(text + "\n\n" + account_->Text() + " " + Text5(2884))) {
      dummy_ = true;
      SetFocus(account_name_);
      return;
    }
    // The other holder's entry has to go before the accounts can be taken for this form; the
    // argument true sets this apart from letting go of the form's own hold.
    holders_.Release(true);
    holders_.Take();
  }
  // From here on the hold is this form's own, so DoClose has to release it.
  dummy_ = false;
  movements_page_->SetTabVisible(true);
  pages_->SetActivePage(movements_page_);
  debit_grid_->SetMultiSelect(multiple_->Checked());
  // With multiple closing the amounts cannot be typed, so a part of an amount can be entered only
  // when a single pair is matched.
  debit_panel_.amount->SetReadOnly(multiple_->Checked());
  credit_panel_.amount->SetReadOnly(multiple_->Checked());
  // The running totals go back to zero before the load, because LoadModal already selects rows on
  // its way.
  debit_total_ = credit_total_ = debit_weighted_ = credit_weighted_ = 0;
  // This must come before the load, since LoadModal enables the button again once the own
  // movements are chosen.
  fifo_->setEnabled(false);
  HareketleriYukle();
  // saved_ is cleared only after loading because LoadModal reads it: following a save, an empty
  // side is to be expected and must neither bring up a message nor close the form.
  balance_left_ = saved_ = debit_fifo_ = credit_fifo_ = false;
}

void TCOzelFormEx::PageChanged() {
  // The handler also runs on the way to the movements, where there is nothing to undo.
  if (pages_->ActivePage() != account_page_) return;
  across_currencies_ = false;
  // Back on the account page the user may pick another account, so the hold on the current one is
  // given up.
  if (ClosingHolders::Used(modal_)) holders_.Release(false);
  selected_debit_ = selected_credit_ = -1;
  debit_items_.clear();
  credit_items_.clear();
  // The tab disappears so that the movements are reached through GoNext again, which takes a new
  // hold and loads the rows afresh.
  movements_page_->SetTabVisible(false);
  ModalFormEnableAyarla();
}

// Loading.

void TCOzelFormEx::GridleriTemizle() {
  // The selected positions and the chosen items refer to rows in these vectors, so they are
  // cleared along with them, and the grids are told last, when everything agrees again.
  debits_.clear();
  credits_.clear();
  selected_debit_ = selected_credit_ = -1;
  debit_items_.clear();
  credit_items_.clear();
  ShowRows();
}

void TCOzelFormEx::ShowRows() {
  debit_grid_->ApplyChanges();
  credit_grid_->ApplyChanges();
}

// Reloads both sides from nothing. When LoadModal gives up, AfterLoad is skipped.
void TCOzelFormEx::HareketleriYukle() {
  GridleriTemizle();
  if (modal_) {
    if (!LoadModal()) return;
  } else {
    LoadModeless();
  }
  AfterLoad();
}

void TCOzelFormEx::LoadModeless() {
  const ClosingFilter filter = Filter();
  // Each side has its own query and amount column, BORCTUT for debits and ALACAKTUT for credits,
  // but both go through the same filter.
  for (const bool debit : {true, false}) {
    TXQuery rows(ClosingMovementsSql(filter, debit));
    for (const auto& row : rows)
      Side(debit).push_back(ReadClosingRow(row, debit ? "BORCTUT" : "ALACAKTUT", debit, currency_account_,
                                           numbers_, currencies_));
  }
  ShowRows();
  debit_grid_->ApplyBestFit();
  credit_grid_->ApplyBestFit();
}

// After a plain load nothing is chosen yet, so both panels are cleared. LoadModal has already
// chosen the own movements and filled their panel, so there only a side without chosen items is
// cleared.
void TCOzelFormEx::AfterLoad() {
  for (const bool debit : {true, false})
    if (!modal_ || Items(debit).isEmpty()) BilgiTemizle(debit);
  debit_local_ = credit_local_ = debit_rate_ = credit_rate_ = 0;
}

// Loads the caller's movements first, since the projects, contract and currencies found in them
// decide which counterparts are read. It returns false when the closing cannot go on: the currency
// does not fit, or one of the sides is empty.
bool TCOzelFormEx::LoadModal() {
  const bool own_debit = modal_closing_.debits;
  const QString account = modal_closing_.account;
  const auto state = static_cast<ClosingState>(state_->ItemIndex());
  TXQuery own(OwnMovementsSql(account, own_debit, state, currency_account_, modal_closing_.keys));
  bool first = true;
  bool undetermined_project = false;
  QStringList projects;
  QList<int> currencies;
  for (const auto& row : own) {
    // The first own movement alone sets the currency and the contract for the whole closing.
    if (first) {
      own_currency_ = row["DOVIZ_TURU"].AsInteger();
      contract_ = row["BAGLANTI_NO"].AsInteger();
      // An account in currency 1 whose first movement is in currency 2 stops here, before any row
      // is added and without a message. An account currency of 0 accepts any movement.
      if (currency_account_ && account_currency_ != 0 && account_currency_ != own_currency_) return false;
      if (!currency_account_) own_currency_ = 0;
      first = false;
    }
    // The amount comes from BORCTUT even when the own movements are credits, and from ALACAKTUT
    // for the counterparts below, so both queries have to deliver it under these names.
    TGridKayit item = ReadClosingRow(row, "BORCTUT", own_debit, currency_account_, numbers_, currencies_);
    item.Secim = true;
    Side(own_debit).push_back(item);
    // One movement with this project code is enough to lift the project rule for all of them.
    if (item.ProjeKodu.trimmed() == "99999999") undetermined_project = true;
    if (!projects.contains(item.ProjeKodu.trimmed())) projects << item.ProjeKodu.trimmed();
    if (!currencies.contains(item.DovTip)) currencies << item.DovTip;
  }
  if (Side(own_debit).empty()) {
    // Right after a save the own movements may all be closed, so an empty list is worth a message
    // only when nothing has been saved.
    if (!saved_) {
      ShowInfo(Text5(kNoOwnMovements));
      closed_for_lack_of_rows_ = true;
      close();
    }
    return false;
  }
  // Runs the same selection step for each row. SecimDegisti is told only the side, so the record
  // has to be set as the selected one first. All rows are in the vector by now, so their positions
  // no longer move, and the last one stays selected.
  for (int record = 0; record < std::ssize(Side(own_debit)); ++record) {
    (own_debit ? selected_debit_ : selected_credit_) = record;
    SecimDegisti(own_debit);
  }
  fifo_->setEnabled(true);

  CounterpartRules rules;
  // Own movements in projects P1 and P2 allow counterparts from these two only. If a third one
  // carries 99999999, the list stays empty and projects are not restricted.
  if (project_control_ && !undetermined_project) rules.projects = projects;
  rules.contract = contract_;
  if (currency_control_) rules.currencies = currencies;
  TXQuery counterparts(CounterpartMovementsSql(account, own_debit, state, currency_account_, rules));
  for (const auto& row : counterparts) {
    TGridKayit item = ReadClosingRow(row, "ALACAKTUT", !own_debit, currency_account_, numbers_, currencies_);
    // Ticks the counterpart that belongs to the caller's document. Without the test for an empty
    // document, a caller that names none would tick every row that has no document number.
    item.Secim = !modal_closing_.document.isEmpty() && item.BelgeNo == modal_closing_.document;
    Side(!own_debit).push_back(item);
  }
  ShowRows();
  // The own side stays loaded and selected here; as above, the form closes with a message unless a
  // save has just used up the counterparts.
  if (Side(!own_debit).empty()) {
    if (!saved_) {
      ShowInfo(Text5(kNoCounterparts));
      closed_for_lack_of_rows_ = true;
      close();
    }
    return false;
  }
  return true;
}

// Returns whether the form was shown, not whether anything was closed in it.
bool OpenSpecialClosing(const ModalClosing& closing) {
  TCOzelFormEx form({.modul = kAccountsModule, .program = kClosingProgram, .text_modul = kAccountsModule},
                    closing);
  // The check runs in every case, because it stands first, but its refusal is overruled when the
  // caller has fixed the account.
  if (!form.ModalOnKontrol() && !closing.account_fixed) return false;
  form.RunModal();
  return true;
}
