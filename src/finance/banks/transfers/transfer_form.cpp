/*
 * Runs the form for bank transfers, from the choice of an own account to viewing and entering its
 * rows in BNKLOGTRA. BuildScreen prepares the data sets and builds the tabs, the first of which
 * picks the account and the direction. Leaving that tab goes through LeavingAccountPage, which
 * reads the account into account_ and opens log_ for it; PageChanged then starts a row if the log
 * is empty, and closes the log on the way back. The restriction on the log rests on mode_,
 * account_, direction_ and time_deposit_, so the log has to be reopened after any of them changes.
 */
#include "finance/banks/transfers/transfer_form.h"

#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "finance/accounts/bank_data.h"
#include "finance/banks/iban/iban_edit.h"
#include "forms/links/link_label.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/guard.h"
#include "reporting/printing/print_log.h"

namespace {

// The negative numbers in this group are passed to GetMessageText and the positive one to
// BankText; the sign has to match the function that reads it.
constexpr int kLockedAccount = -1372;
constexpr int kFixedRateAccount = -859;
constexpr int kAskBeforeUse = -861;
constexpr int kActive = -97371;
constexpr int kPassive = -97372;
constexpr int kTimeDepositViewOnly = 2982;

// What differs in text between the kinds of transfer: one row for each value of mode_.
struct ModeTexts {
  const char* operation;
  int caption;
  int page_caption;
};
// Indexed directly by mode_, so the order of the rows must follow the order of the program
// numbers, and the constructor keeps the index within 0 to 2.
constexpr ModeTexts kModes[] = {{"ME", 29, 324}, {"BE", 31, 324}, {"BV", 33, 325}};

// These requests are shared: the reference codes and projects serve the transfer fields as well as
// both groups of the charge page. A change here reaches all of those fields.
const LookupRequest kReferenceCodes{"MUHAREF", {{"GRUP_KOD", 356}, {"GRUP_ISIM", 217}}, 356};
const LookupRequest kProjects{"PROJE", {{"PROJE_KODU", 261}, {"PROJE_ACIKLAMA", 217}}, 261, "Tur='M'"};
const LookupRequest kRepresentatives{
    "CARIPLASIYER", {{"PLASIYER_KODU", 260}, {"PLASIYER_ACIKLAMA", 217}}, 260};
const LookupRequest kExpenseAccounts{"MUPLAN", {{"HESAP_KODU", -4390}, {"HS_ADI", 217}}, -4390, "AGM='M'"};

QString Bank(int number) { return BankText(number); }

}  // namespace

TFrmBnkHavale::TFrmBnkHavale(const FormOrigin& origin) : TFormChild(origin) {
  // The mode is the distance from the first transfer program. The clamp keeps it a valid row of
  // kModes for any program number: one below the first gives 0, and one five above it gives 2
  // instead of reading past the table.
  mode_ = std::clamp(origin.program - kCustomerTransfers, 0, 2);
  Session().SetKavrel_Program(TransferProgram(mode_));
  // Uses the program of the clamped mode, as the session does, and not the raw number from origin.
  GetDecimalValues(Session().Kavrel_User, kBankModule, TransferProgram(mode_), decimals_);
}

// Delegates to the ordinary constructor, so the mode and decimals are set the same way. The codes
// are only stored here; DoShow and PageChanged apply them once the screen exists.
TFrmBnkHavale::TFrmBnkHavale(const FormOrigin& origin, const QuickTransferCodes& quick)
    : TFrmBnkHavale(origin) {
  quick_ = true;
  quick_codes_ = quick;
}

TFrmBnkHavale::~TFrmBnkHavale() = default;

// Reads the parameters and sets up the data sets before the pages are made, because the pages bind
// to log_ and accounts_. The page pointers are filled through As, so whatever touches a page has
// to come after SetContent.
void TFrmBnkHavale::BuildScreen() {
  const ModeTexts& texts = kModes[mode_];
  SetCaption(BankText(texts.caption));
  const ParameterRow branch = GetCachedQuery(PRM_BANKA_SUBE);
  card_charges_from_sales_ = branch.Found() && branch.Yes("KRTMSRFENT");
  // A yes in YEDEK2 overrides the number in YEDEK5: with YEDEK2 set and YEDEK5 at 3, rate_kind_ is
  // -99 and the 3 is ignored.
  rate_kind_ = branch.Yes("YEDEK2") ? -99 : branch.Integer("YEDEK5");
  reference_in_use_ = GetCachedQuery(PRM_MUHASEBE).Yes("REF");
  SetUpDataSet();
  SetContent(Tabs{
      Page(-97601, AccountPage()).Name("TSOnSorgu").As(account_page_),
      Page(BankText(texts.page_caption), TransferPage()).Name("TSHavale").As(transfer_page_),
      Page(-97664, ChargePage()).Name("TSMasraf").As(charge_page_),
      Page(-97663, MultipleChargePage()).Name("TSCokluMasraf").As(multiple_charge_page_),
  }
                 .Name("PCBnkHavale")
                 .As(pages_)
                 .OnChanging([this] {
                   // Returning false keeps the current page. Moving from the accounts needs a
                   // valid account; moving among the other pages is free.
                   if (pages_->ActivePage() == account_page_) return LeavingAccountPage();
                   // The accounts' page closes the transfers, with one that is being typed.
                   return pages_->ChangingTo() != account_page_->PageIndex() || MayDropTypedTransfer();
                 })
                 .OnChange([this] { PageChanged(); }));
  MakeMenu();
  SetEnableDragDropExcelImport(IsVersionAtLeast(9, 0, 31));
  // Both charge tabs start hidden. LeavingAccountPage shows the first one for an outgoing
  // transfer.
  charge_page_->SetTabVisible(false);
  multiple_charge_page_->SetTabVisible(false);
}

Node TFrmBnkHavale::AccountPage() {
  // The types are joined by Or, so the brackets are part of the text. They keep the list one
  // condition if another is added with And.
  const QString types = "(HesapTipi=0 Or HesapTipi=14 Or HesapTipi=1 Or HesapTipi=7)";
  accounts_.SetSQL("Select * From BnkHesSabitOtr Where " + types + " Order By Durum, KavHesKodu");
  return Column{
      Group("", Radio("RGTip", {Bank(326), Bank(327)}).Index(1).Columns(2).As(direction_)).Name("GBTip"),
      Fields({{Label(Bank(332)), Edit("KavHesKodu")
                                     .Width(15)
                                     .As(account_edit_)
                                     .Button("NRKavHesKodu",
                                             [this] {
                                               // The choice is written into the edit and not into
                                               // account_, which is read again from the edit when
                                               // the page is left. A typed code and a chosen one
                                               // thus pass the same checks.
                                               if (const LookupChoice choice =
                                                       BankaHesapRehberi(UsableAccountTypes(), 0))
                                                 account_edit_->SetText(choice.Key());
                                             })}})
          .Unbound(),
      Grid(accounts_, {{"KAVHESKODU", Bank(332)},
                       {"KAVBANKAISMI", Bank(131)},
                       {"KAVSUBEISMI", Bank(161)},
                       {"BANKAHESNO", Bank(198)},
                       {"IBANNO", GetMessageText(-4390)},
                       {"ACIKLAMA", Bank(217)},
                       {"DOVIZISMI", Bank(185)},
                       {"HESBAKIYE", Bank(352), kdstTutar},
                       {"HESBAKIYEDOV", Bank(353), kdstDovTutar},
                       {"DURUMACIK", Bank(137)}})
          .Name("GrdHesap")
          .As(account_grid_)
          .OnFocusRowChanged([this] {
            // The row can change while the list is closed or empty, and then there is no code to
            // copy. Any other move replaces what was typed in the account edit, which
            // RefreshAfterSave has to allow for.
            if (accounts_.Active() && !accounts_.IsEmpty())
              account_edit_->SetText(accounts_["KAVHESKODU"].AsString());
          })
          .Stretch(),
      Row{Spacer(), Button("BtnDigerSayfa", -97662).OnClick([this] { pages_->SelectPage(1); })},
  };
}

// Builds the entry fields above the list of the account's transfers, both bound to log_. The
// handlers for leaving a field do the checking as the user moves through the form.
Node TFrmBnkHavale::TransferPage() {
  const bool customer = mode_ == dtCariHvl;
  // Each KCF_ column must stand directly after the code it names, because GridName takes the
  // column to its left as the code. KCF_BANKAISMI, for instance, gets its text from KARSIBANKAKODU
  // beside it; moved elsewhere, it would stay without a name.
  GridColumns columns{{"REFERANSNO", Bank(354)},
                      {"BNKOPTARIH", Bank(355)},
                      {"DEKONTNO", Bank(307)},
                      {"BA", Bank(361)},
                      {"TUTAR", Bank(259), kdstTutar},
                      {"DOVIZTIPI", Bank(362)},
                      {"DOVIZTUTAR", Bank(258), kdstDovTutar},
                      {"ACIKLAMA", Bank(217)},
                      {"MUHREFKOD", Bank(356)},
                      {"PROJEKODU", Bank(261)},
                      {"PLASIYERKODU", Bank(293)},
                      {"KARSIHESKOD", customer ? Bank(290) : Bank(332)},
                      {"KCF_KARSIISIM", customer ? Bank(297) : Bank(457)},
                      {"KARSIBANKAKODU", Bank(358)},
                      {"KCF_BANKAISMI", Bank(363)},
                      {"KARSISUBEKODU", Bank(359)},
                      {"KCF_SUBEISMI", Bank(364)},
                      {"KARSIBANKAHESNO", Bank(198)},
                      {"KARSIIBANNO", GetMessageText(-4390)},
                      {"GELGIDTUTAR", Bank(365), kdstTutar},
                      {"GELGIDDOVIZTUTAR", Bank(366), kdstDovTutar},
                      {"VERGITUTAR1", Bank(367), kdstTutar},
                      {"VERGIDOVIZTUTAR1", Bank(368), kdstDovTutar},
                      {"TERSKAYIT", Bank(317)}};
  // Makes the exit handler for a code field. The check runs on the value in the record when the
  // field is left, and CodeFieldLeft decides what follows from its result. The name and the check
  // are copied, since the handler outlives this method.
  const auto code_exit = [this](const char* name, std::function<bool(int, const QString&)> check) {
    return [this, name, check] { CodeFieldLeft(name, check(0, log_[name].AsString())); };
  };
  return Column{
      Row{Description("StatusBar1").As(status_).Stretch(), Description("StatusBar2").As(status2_).Stretch()},
      Fields(log_,
             {
                 {Label(Bank(354)), Edit("REFERANSNO")
                                        .Name("ReferansNo")
                                        .MaxLength(15)
                                        .As(reference_)
                                        .Lookup(
                                            [this] {
                                              // The request is built when the lookup opens and not
                                              // with the page, because its restriction depends on
                                              // the account and direction, which are chosen later
                                              // and can change.
                                              return LookupRequest{"BNKLOGTRA",
                                                                   {{"REFERANSNO", Bank(354)},
                                                                    {"BNKOPTARIH", Bank(355)},
                                                                    {"DEKONTNO", Bank(307)},
                                                                    {"ACIKLAMA", Bank(217)},
                                                                    {"TERSKAYIT", Bank(317)}},
                                                                   Bank(372),
                                                                   LookupRestriction()};
                                            },
                                            [this](const LookupChoice&) { ReferenceLeft(); }, "NRReferansNo")
                                        .OnEnter([this] { reference_on_enter_ = reference_->Text(); })
                                        .OnExit([this] { ReferenceLeft(); })},
                 {Label(Bank(355)), Date("BNKOPTARIH").Name("BnkOpTarih").OnExit([this] { DateLeft(); })},
                 {Label(-97661), Date("EFFEKTIFTARIH").Name("EffektifTarih")},
                 {Label(Bank(307)), Edit("DEKONTNO").Name("DekontNo").OnExit([this] { ReceiptLeft(); })},
                 {Label(-97571), Edit("YEDEK1").Name("yedek1").Visible(customer)},
                 {Label(Bank(356)), Edit("MUHREFKOD")
                                        .Name("MuhRefKod")
                                        .Lookup(kReferenceCodes)
                                        .OnExit(code_exit("MUHREFKOD", RefKodKontrol))},
                 {Label(Bank(261)), Edit("PROJEKODU")
                                        .Name("ProjeKodu")
                                        .Lookup(kProjects)
                                        .OnExit(code_exit("PROJEKODU", ProjeKodKontrol))},
                 {Label(Bank(260)), Edit("PLASIYERKODU")
                                        .Name("PlasiyerKodu")
                                        .Lookup(kRepresentatives)
                                        .OnExit(code_exit("PLASIYERKODU", PlasiyerKodKontrol))},
             })
          .Columns(2),
      CounterFields(),
      Fields(
          log_,
          {
              {Label(Bank(259)), Number("TUTAR", kdstTutar).Name("Tutar").OnExit([this] { AmountLeft(); })},
              {Label(Bank(258)), Number("DOVIZTUTAR", kdstDovTutar).Name("DovizTutar").OnExit([this] {
                 CurrencyAmountLeft();
               })},
              {Label(-97660), Radio("Degissin", {GetModulMessageText(577, 11), GetMessageText(-199),
                                                 GetModulMessageText(520, 11)})
                                  .Unbound()
                                  .Columns(3)
                                  .Index(QueryCurrencyChangedField(Session().Kavrel_User, kBankModule,
                                                                   TransferProgram(mode_)))
                                  .As(rate_choice_)},
              {Label(Bank(217)), Edit("ACIKLAMA").Name("Aciklama")},
              {Label(Bank(331)).Name("KarsiAciklama_L"), Edit("KARSIACIKLAMA").Name("KarsiAciklama")},
              {Label(-97659), Edit("YEVACIKLAMA").Name("YevAciklama")},
          })
          .Columns(2),
      ShadowEdit("golge").OnEnter([this] { LastFieldEntered(); }),
      Grid(log_, columns)
          .Name("GrdHavale")
          .As(log_grid_)
          .With([this](TKavrelGrid2& grid) {
            // Lets GridName supply the text of the name columns, which have no field in the log to
            // show.
            grid.SetOnGetDisplayText(
                [this](int record, int column, QString& text) { GridName(record, column, text); });
          })
          .OnGetContentStyle([this](int record, int column, CellStyle& style) {
            // Built once and kept, because this handler runs for cell after cell while the grid is
            // painted.
            static const QStringList amounts{
                "TUTAR", "DOVIZTUTAR", "GELGIDTUTAR", "GELGIDDOVIZTUTAR", "VERGITUTAR1", "VERGIDOVIZTUTAR1"};
            if (column < 0 || !log_grid_) return;
            if (!amounts.contains(log_grid_->ColumnAt(column).DataField)) return;
            // The side is found by field name, so the BA column may stand anywhere in the grid.
            // The scan runs for amount cells only, as the other columns have returned by now.
            int side_column = -1;
            for (int index = 0; index < log_grid_->ColumnCount(); ++index)
              if (log_grid_->ColumnAt(index).DataField == "BA") side_column = index;
            const QString side = side_column < 0 ? QString() : log_grid_->CellText(record, side_column);
            style.bold = true;
            // Side "B" is red and any other value green, so an empty side, or a grid without the
            // BA column, also gives green.
            style.text = side == "B" ? QColor(255, 0, 0) : QColor(0, 128, 0);
          })
          .Stretch(),
  };
}

// Builds the group for the other side of the transfer. A customer transfer labels the code as a
// customer's and shows the balance; the other modes label it as a bank account and hide the
// balance.
Node TFrmBnkHavale::CounterFields() {
  const bool customer = mode_ == dtCariHvl;
  return Group(
             Bank(330),
             Column{
                 Radio("RGRehber", {Bank(328), Bank(329)})
                     .Unbound()
                     .Columns(2)
                     .Index(customer ? 0 : 1)
                     .As(lookup_choice_),
                 Fields(log_,
                        {
                            {Label(customer ? Bank(290) : Bank(332)).Name("KarsiHesKod_L"),
                             Edit("KARSIHESKOD")
                                 .Name("KarsiHesKod")
                                 .As(counter_)
                                 .Button("NRKarsiHesKod", [this] { CounterLookup(); })
                                 .OnExit([this] { CounterLeft(); })
                                 .Beside(Description("KarsiHesKodIsim").As(counter_name_).Width(40))},
                            {Label(Bank(358)),
                             Edit("KARSIBANKAKODU")
                                 .Name("KarsiBankaKodu")
                                 .Button("NRKarsiBankaKodu", [this] { CounterBankLookup(); })
                                 .OnExit([this] { ShowBankNames(); })
                                 .Beside(Description("KarsiBankaIsmi").As(bank_name_).Width(30))},
                            {Label(Bank(359)),
                             Edit("KARSISUBEKODU")
                                 .Name("KarsiSubeKodu")
                                 .Button("NRKarsiSubeKodu", [this] { CounterBranchLookup(); })
                                 .OnExit([this] { ShowBankNames(); })
                                 .Beside(Description("KarsiSubeIsmi").As(branch_name_).Width(30))},
                            {Label(Bank(198)), Edit("KARSIBANKAHESNO").Name("KarsiBankaHesNo")},
                            {Label(GetMessageText(-4390)),
                             IBANEdit("KARSIIBANNO")
                                 .Name("IBANNo")
                                 .Button("NRIBANNo", [this] { IbanLookup(); })
                                 .OnExit([this] { IBANNoExit(); })
                                 .With([this](TCustomEdit& edit) {
                                   // The hooks for the two parts belong to the IBAN edit and not
                                   // to TCustomEdit, hence the cast. It is a cast to a reference,
                                   // so it throws if the node ever creates another kind of edit.
                                   auto& iban = dynamic_cast<TDBIBANEdit&>(edit);
                                   iban.SetOnBankPart(
                                       [this](QObject*, const QString& part) { IBANNoBankPart(part); });
                                   iban.SetOnAccountPart(
                                       [this](QObject*, const QString& part) { IBANNoAccountPart(part); });
                                 })
                                 .Beside(Description("KarsiIBANAcik").As(iban_description_).Width(40))},
                            {Label(Bank(152)), Description("hesap_bakiyesi").As(balance_).Visible(customer)},
                        })
                     .Columns(2),
             })
      .Name("GBGonderen")
      .As(sender_group_);
}

// Builds the charge group and the tax group under it. They repeat the same pattern of account,
// reference code, project and amounts on separate fields of the same record, so a rule changed in
// one usually has its twin in the other.
Node TFrmBnkHavale::ChargePage() {
  const auto code_exit = [this](const char* field, std::function<bool(int, const QString&)> check) {
    return [this, field, check] {
      // A record that is only being viewed is not checked, so the user can move through old rows
      // whatever codes they hold. While a row is entered or edited, a refused code brings this
      // page back and Abort stops the move away from it.
      if (log_.State() == dsBrowse || check(0, log_[field].AsString())) return;
      pages_->SetActivePage(charge_page_);
      Abort();
    };
  };
  return Column{
      Group(-97658,
            Fields(log_,
                   {
                       {Label(Bank(332)), Edit("GELGIDKAVHESKODU")
                                              .Name("GelGidKavHesKodu")
                                              .Button("NRGelGidKavHesKodu",
                                                      [this] {
                                                        // The account for the charge has to be at the same
                                                        // bank and branch as the account of the transfer.
                                                        // The text is put together at the click, so it uses
                                                        // the account_ of that moment.
                                                        const LookupChoice choice = BankaHesapRehberi(
                                                            UsableAccountTypes() + " And TcmbBankaKodu=" +
                                                                SQLQuotedStr(account_.tcmb_bank) +
                                                                " And TcmbSubeKodu=" +
                                                                SQLQuotedStr(account_.tcmb_branch),
                                                            0);
                                                        if (choice) log_["GELGIDKAVHESKODU"] = choice.Key();
                                                      })
                                              .OnExit([this] { ChargeAccountLeft(); })},
                       {Label(-97657), Edit("GELGIDMUHKODU")
                                           .Name("GelGidMuhKodu")
                                           .Lookup(kExpenseAccounts)
                                           .OnExit([this] {
                                             // One handler serves both expense accounts. It is
                                             // given the account field, the description that shows
                                             // its name, the flag for its reference code and the
                                             // field of that code; all four must belong to the
                                             // same group.
                                             ExpenseAccountLeft("GELGIDMUHKODU", "GelGidMuhIsim",
                                                                charge_reference_, "GELGIDMUHREFKOD");
                                           })
                                           .Beside(Description("GelGidMuhIsim").Width(30))},
                       {Label(Bank(356)), Edit("GELGIDMUHREFKOD")
                                              .Name("GelGidMuhRefKod")
                                              .Lookup(kReferenceCodes)
                                              .OnExit(code_exit("GELGIDMUHREFKOD", RefKodKontrol))},
                       {Label(Bank(261)), Edit("GELGIDPROJEKODU")
                                              .Name("GelGidProjeKodu")
                                              .Lookup(kProjects)
                                              .OnExit(code_exit("GELGIDPROJEKODU", ProjeKodKontrol))},
                       {Label(Bank(366)),
                        Number("GELGIDDOVIZTUTAR", kdstDovTutar).Name("GelGidDovizTutar").OnExit([this] {
                          ChargeCurrencyAmountLeft();
                        })},
                       {Label(Bank(365)), Number("GELGIDTUTAR", kdstTutar).Name("GelGidTutar").OnExit([this] {
                          ChargeAmountLeft();
                        })},
                   })
                .Columns(2))
          .Name("GBMasraf"),
      Group("BSMV",
            Fields(log_,
                   {
                       {Label(-97657), Edit("VERGIMUHKODU1")
                                           .Name("VergiMuhKodu1")
                                           .Lookup(kExpenseAccounts)
                                           .OnExit([this] {
                                             ExpenseAccountLeft("VERGIMUHKODU1", "VergiMuhIsim1",
                                                                tax_reference_, "VERGIMUHREFKOD1");
                                           })
                                           .Beside(Description("VergiMuhIsim1").Width(30))},
                       {Label(Bank(356)), Edit("VERGIMUHREFKOD1")
                                              .Name("VergiMuhRefKod1")
                                              .Lookup(kReferenceCodes)
                                              .OnExit(code_exit("VERGIMUHREFKOD1", RefKodKontrol))},
                       {Label(Bank(261)), Edit("VERGIPROJEKODU1")
                                              .Name("VergiProjeKodu1")
                                              .Lookup(kProjects)
                                              .OnExit(code_exit("VERGIPROJEKODU1", ProjeKodKontrol))},
                       {Label(Bank(368)),
                        Number("VERGIDOVIZTUTAR1", kdstDovTutar).Name("VergiDovizTutar1").OnExit([this] {
                          TaxCurrencyAmountLeft();
                        })},
                       {Label(Bank(367)), Number("VERGITUTAR1", kdstTutar).Name("VergiTutar1")},
                   })
                .Columns(2))
          .Name("GBBsmv"),
      ShadowEdit("golge2").OnEnter([this] { LastFieldEntered(); }),
      Spacer(),
  };
}

Node TFrmBnkHavale::MultipleChargePage() {
  // Unlike the fields on the other pages, this grid is not bound to log_. Only its columns are set
  // here, and its rows are reached through charges_grid_.
  return Column{
      SqlGrid({{"MUHKODU", -97657},
               {"HS_ADI", -97928},
               {"KSTKODU", -97929},
               {"KSTORANI", -97930, kdstKur},
               {"TUTAR", Bank(259), kdstTutar},
               {"DOVIZTIPI", Bank(362)},
               {"DOVIZTUTARI", Bank(258), kdstDovTutar},
               {"PROJEKODU", Bank(261)}})
          .Name("xgCokluMasraf")
          .As(charges_grid_)
          .Stretch(),
  };
}

// Wires the log's events to the methods of the form. A save passes through CheckBeforePost, then
// Store, then Saved.
void TFrmBnkHavale::SetUpDataSet() {
  log_.setObjectName("QBnkLogTra");
  log_.SetTable("BNKLOGTRA", {"REFERANSNO"});
  log_.OprTableName = "TBLBNKLOGTRA";
  log_.LockDateFields = "BNKOPTARIH";
  log_.AfterOpenOpr = aoFirst;
  log_.AfterInsert = [this] { NewRecord(); };
  log_.AfterCancel = [this] { Cancelled(); };
  log_.BeforePost = [this] { CheckBeforePost(); };
  // Store receives the write itself as a callable, so it decides when the row is written and what
  // is done around it.
  log_.AroundPost = [this](const auto& write) { Store(write); };
  log_.AfterPost = [this] { Saved(); };
  // Abort in this event cancels the deletion, so a transfer cannot be deleted through this data
  // set even if a button or key asks for it.
  log_.BeforeDelete = [] { Abort(); };
  log_.Source().OnDataChange = [this](const TField* field) {
    // A change without a field means that the whole record changed, for example on a move to
    // another row. Edits of a single field, rows being entered and moves made during a key search
    // are passed over, so RecordShown runs for a record that has come to rest.
    if (!field && !from_find_key_ && log_.State() == dsBrowse) RecordShown();
  };
  accounts_.AfterOpenOpr = aoFirst;
  // The account list is there to choose from; both a save and a deletion are cancelled.
  accounts_.BeforePost = [] { Abort(); };
  accounts_.BeforeDelete = [] { Abort(); };
}

// Opens the account list and offers the first account. An empty list leaves the account edit
// untouched and ends the method early.
void TFrmBnkHavale::DoShow() {
  TFormChild::DoShow();
  charge_page_->SetTabVisible(false);
  pages_->SetActivePage(account_page_);
  accounts_.Open();
  // The clerk starts by naming the account.
  SetFocus(account_edit_);
  if (accounts_.IsEmpty()) return;
  account_edit_->SetText(accounts_["KAVHESKODU"].AsString());
  if (quick_) {
    // Item 0 is the incoming direction. A quick transfer is fixed to it, and the disabled choice
    // keeps the user from changing it.
    direction_->SetItemIndex(0);
    direction_->setEnabled(false);
  }
}

void TFrmBnkHavale::Activate() {
  // The module and program are kept in the session and not in the form, so they are set again each
  // time the form becomes active; another form may have put its own there meanwhile.
  Session().SetKavrel_Modul(kBankModule);
  Session().SetKavrel_Program(TransferProgram(mode_));
  TFormChild::Activate();
  SetButtons();
}

void TFrmBnkHavale::AfterLinkExecute(const QMap<QString, QString>& values) {
  TFormChild::AfterLinkExecute(values);
  // Only "0" selects the incoming direction. A missing or different value selects the outgoing
  // one.
  direction_->SetItemIndex(values.value("RGTip") == "0" ? 0 : 1);
  if (const QString account = values.value("KavHesKodu").trimmed(); !account.isEmpty())
    account_edit_->SetText(account);
  // The move to the transfers can be refused, for instance when the account is not found. The
  // reference is then left alone, as there is no log open for it.
  if (!pages_->SelectPage(1)) return;
  if (const QString reference = values.value("ReferansNo").trimmed(); !reference.isEmpty()) {
    reference_->SetText(reference);
    // Setting the text does not pass through the exit of the field, so the handler is called here
    // to find the record.
    Guarded([this] { ReferenceLeft(); });
  }
}

// The names beside the codes of the grid are no columns of the log: each code is read once.
void TFrmBnkHavale::GridName(int record, int column, QString& text) {
  // The test for column 0 also protects the look at the column to the left below.
  if (!log_grid_ || column <= 0 || !log_grid_->ColumnAt(column).DataField.startsWith("KCF_")) return;
  // Finds a cell of the same row by field name. A field that is not in the grid gives an empty
  // text.
  const auto cell = [&](const char* field) {
    for (int index = 0; index < log_grid_->ColumnCount(); ++index)
      if (log_grid_->ColumnAt(index).DataField == field) return log_grid_->CellText(record, index);
    return QString();
  };
  const QString before = log_grid_->ColumnAt(column - 1).DataField;
  QString key;
  std::function<QString()> read;
  if (before == "KARSIHESKOD") {
    const QString code = cell("KARSIHESKOD");
    // The prefix keeps the kinds of code apart in the one cache: customer 100 is stored as
    // "C||100" and bank account 100 as "B||100".
    key = (mode_ == dtCariHvl ? "C||" : "B||") + code;
    read = [this, code] {
      return mode_ == dtCariHvl
                 ? QueryString("Select cari_isim From casabit Where cari_kod=$0", code)
                 : QueryString("Select Aciklama From BnkHesSabitOtrAll Where KavHesKodu=$0", code);
    };
  } else if (before == "KARSIBANKAKODU" || before == "KARSISUBEKODU") {
    const QString bank = cell("KARSIBANKAKODU");
    const QString branch = cell("KARSISUBEKODU");
    const bool bank_name = before == "KARSIBANKAKODU";
    // A branch code means something only within its bank, so the key holds both. Bank 10 with
    // branch 5 gives "TB||10||5" for the bank's name and "TS||10||5" for the branch's.
    key = (bank_name ? "TB||" : "TS||") + bank + "||" + branch;
    read = [bank, branch, bank_name] {
      QString names[2];
      // The call fills both names, but each column keeps the one it shows, under its own key.
      TCMBSubeBul(bank, branch, names[0], names[1]);
      return names[bank_name ? 0 : 1];
    };
  }
  if (key.isEmpty()) return;
  auto found = names_.find(key);
  if (found == names_.end()) {
    // The database is read only when the key is not in the cache yet. A name that was read is
    // stored even when it is empty, so an unknown code is not asked for again at every repaint. A
    // failed read stores nothing and is tried again the next time the cell is drawn.
    try {
      found = names_.insert(key, read());
    } catch (const std::exception&) {
      return;  // a name is only shown
    }
  }
  text = *found;
}

// Reads the account named in the edit and decides whether it may be used here. account_ is
// replaced even when the answer is false, while time_deposit_ changes only on success, so callers
// must not go on with either after a refusal.
bool TFrmBnkHavale::HesapKontrol() {
  account_ = ReadOwnAccount(account_edit_->Text());
  if (!account_.found) return false;
  if (account_.locked) {
    ShowError(account_.code + GetMessageText(kLockedAccount));
    return false;
  }
  // A fixed-rate account is accepted only as a time deposit. Later code needs just time_deposit_
  // to tell the two cases apart.
  if (account_.type != dtVadeli && account_.fixed_rate) {
    ShowError(account_.code + GetMessageText(kFixedRateAccount));
    return false;
  }
  time_deposit_ = account_.type == dtVadeli;
  return true;
}

// The gate between the accounts and the other pages: false keeps the user on the accounts. After
// the checks it adapts the captions and tabs to the direction and mode, and opens the log.
bool TFrmBnkHavale::LeavingAccountPage() {
  if (!HesapKontrol()) {
    SetFocus(account_edit_);
    return false;
  }
  // State 1 is the one ShowStatus displays as passive. Such an account can still be used, but only
  // after a yes.
  if (account_.state == 1 && !AskYesNo(account_.code + kLineBreak + GetMessageText(kAskBeforeUse).trimmed()))
    return false;
  const bool outgoing = direction_->ItemIndex() == 1;
  // Charges can be entered for outgoing transfers only. The tab is set on each pass, as the user
  // may have come back to change the direction.
  charge_page_->SetTabVisible(outgoing);
  if (auto* group = dynamic_cast<TGroupBox*>(sender_group_)) group->setTitle(BankText(outgoing ? 327 : 330));
  const bool customer = mode_ == dtCariHvl;
  lookup_choice_->SetItemIndex(customer ? 0 : 1);
  if (auto* label = FindComponent<TKavLabel>(*this, "KarsiHesKod_L"))
    label->SetCaption(BankText(customer ? 290 : 332));
  if (auto* label = FindComponent<TKavLabel>(*this, "KarsiAciklama_L"))
    label->SetCaption(customer ? BankText(331) : BankText(outgoing ? 327 : 330) + " " + BankText(217));
  // The check works on this local record, and reference_required is read from it after the call.
  // It tells whether the account's own accounting code asks for a reference code.
  AccountingCode code{account_.accounting_code};
  MuhKoduKontrol(0, code, reference_in_use_);
  bank_reference_ = code.reference_required;
  series_.clear();
  // Comes last because the restriction uses the account, the direction and time_deposit_, all of
  // which are settled by now.
  OpenLog();
  return true;
}

// Builds the condition for the rows that belong to the chosen account, direction and mode. OpenLog
// and the reference lookup both use it, so the lookup cannot offer a row that the log would not
// hold.
QString TFrmBnkHavale::LookupRestriction() const {
  const bool incoming = direction_->ItemIndex() == 0;
  // Kinds 12 and 13 are added for some modes and accounts. They are joined by Or, so the brackets
  // added below are needed: And binds tighter, and without them rows of other accounts would
  // match.
  QString kinds = "IslemTipi=" + QString::number(mode_);
  if (mode_ == dtVirman) kinds += " Or IslemTipi=12";
  if (time_deposit_) kinds += " Or IslemTipi=13";
  // A reverse entry is booked on the opposite side but belongs to the direction of the transfer it
  // cancels. For incoming transfers the list therefore takes ordinary rows with side B and
  // reversals with side A.
  const QString ordinary = incoming ? "B" : "A";
  const QString reversal = incoming ? "A" : "B";
  return Session().WhereXValue() + " And (" + kinds + ") And KavHesKodu=" + SQLQuotedStr(account_.code) +
         " And ((TersKayit<>'E' And BA=" + SQLQuotedStr(ordinary) +
         ") Or (TersKayit='E' And BA=" + SQLQuotedStr(reversal) + "))";
}

void TFrmBnkHavale::OpenLog() {
  // Closed before its SQL is replaced, so the rows of the previous account do not remain.
  log_.Close();
  log_.SetSQL("SELECT * FROM BNKLOGTRA WHERE " + LookupRestriction() + " ORDER BY REFERANSNO");
  log_.Open();
}

// Runs after the change of page. Back on the accounts it closes the log and hides the charge tabs;
// on the transfers it refreshes the status and may start a new row. The charge pages need only the
// buttons.
void TFrmBnkHavale::PageChanged() {
  if (pages_->ActivePage() == account_page_) {
    log_.Close();
    charge_page_->SetTabVisible(false);
    multiple_charge_page_->SetTabVisible(false);
    SetButtons();
    return;
  }
  if (pages_->ActivePage() == transfer_page_) {
    ShowStatus();
    if (quick_) SetCaption(GetModulMessageText(107, 7));
    // A time deposit's page only shows its rows, so no new one is started on it.
    if (log_.Active() && log_.State() == dsBrowse && log_.IsEmpty() && !time_deposit_) log_.Insert();
    // The codes are filled in while the counter account is still empty. Once it has a value, a
    // return to this page leaves the user's changes alone.
    if (log_.State() == dsInsert && quick_ && log_["KARSIHESKOD"].AsString().isEmpty()) {
      log_["KARSIHESKOD"] = quick_codes_.account;
      log_["PLASIYERKODU"] = quick_codes_.representative;
      log_["PROJEKODU"] = quick_codes_.project;
      // The code was set by the program and no field was left, so the check that normally follows
      // has to be called here.
      Guarded([this] { KarsiHesapKontrol(1); });
    }
  }
  SetButtons();
}

void TFrmBnkHavale::ShowStatus() {
  status_->SetText(QStringList{account_.code, account_.bank_name, account_.branch_name,
                               account_.account_number, account_.iban, account_.description}
                       .join("  "));
  // The account is read again for the second line, because its balances may have changed since it
  // was chosen. The first line shows the details kept in account_.
  const OwnAccount fresh = ReadOwnAccount(account_.code);
  status2_->SetText(QStringList{fresh.currency_name, BankText(152), FloatToStrDec(2, false, fresh.balance),
                                BankText(369), FloatToStrDec(2, false, fresh.currency_balance),
                                GetMessageText(fresh.state == 1 ? kPassive : kActive)}
                        .join("  "));
}

// Connects the record buttons to the log while a page other than the accounts is shown and the log
// is open, and releases them otherwise. The test of pages_ covers a call made before the screen is
// built.
void TFrmBnkHavale::SetButtons() {
  if (!pages_ || pages_->ActivePage() == account_page_ || !log_.Active()) {
    ReleaseRecords();
    return;
  }
  // A time deposit allows no changes at all. Other accounts allow new rows and edits but no
  // deletion, which agrees with the Abort in BeforeDelete.
  UseRecords(log_, time_deposit_ ? RecordMode::kViewOnly : RecordMode::kNoDelete);
}

// A time deposit's page is view-only: a save or a new record on it says why nothing happens.
void TFrmBnkHavale::RecordCommand(TKavDS command) {
  // The base class gets the command first, and the message follows it. Commands such as moving to
  // another record give no message.
  TFormChild::RecordCommand(command);
  if (time_deposit_ && pages_->ActivePage() != account_page_ && (command == ndsPost || command == ndsInsert))
    ShowMesaj(account_.code + BankText(kTimeDepositViewOnly), mkError);
}

void TFrmBnkHavale::GoToTransferPage() {
  if (pages_->ActivePage() != transfer_page_) pages_->SetActivePage(transfer_page_);
}

// Brings the account list and the status up to date after a save, since a transfer changes the
// balance. The account is checked anew, and if it can no longer be used the form returns to the
// accounts.
void TFrmBnkHavale::RefreshAfterSave() {
  // Kept aside because refreshing the list can move its focused row, and that handler writes the
  // row's code into the edit. Without the copy, the check below could read another account.
  const QString current = account_.code;
  accounts_.ReFresh();
  account_edit_->SetText(current);
  if (!HesapKontrol()) {
    pages_->SetActivePage(account_page_);
    SetFocus(account_edit_);
    return;
  }
  ShowStatus();
}

// Gives an empty key while the log is closed or a new row is being typed, as there is no stored
// transfer to refer to yet.
QString TFrmBnkHavale::EntegRefKeyVer() const {
  if (!log_.Active() || log_.State() == dsInsert) return {};
  return TransferIntegrationKey(mode_, log_["REFERANSNO"].AsString());
}

// Names the design kind and the record for printing. False means that no log is open, and the two
// outputs are then left as they came.
bool TFrmBnkHavale::BasimListesi(QString& design_kind, QString& design_key) {
  if (!log_.Active()) return false;
  design_kind = "21";
  design_key = XmlElemanYaz(1, log_["REFERANSNO"].AsString());
  return true;
}

// Uses the same record key as the ordinary print and replaces only the kind, so "21" becomes
// "1000".
bool TFrmBnkHavale::MergeBasimListesi(QString& design_kind, QString& design_key) {
  if (!BasimListesi(design_kind, design_key)) return false;
  design_kind = "1000";
  return true;
}

// Unlocking enables the sender group again but does not call AlanlariAc, so fields closed by a
// lock are not reopened here.
void TFrmBnkHavale::SetIntegrationLocked(bool locked) {
  sender_group_->setEnabled(!locked);
  if (locked) AlanlariAc(false);
}

// Shows the form as a modal window for customer transfers and returns when it is closed. The
// reference number is taken from the form while it still exists, as it is destroyed on return.
QString ShowQuickTransfer(const QuickTransferCodes& codes) {
  TFrmBnkHavale form({.modul = kBankModule, .program = kCustomerTransfers}, codes);
  form.ShowModal();
  return form.TahRefNo();
}
