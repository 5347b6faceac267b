/*
 * Lets the user enter the collections of one document as rows of TAHSILAT and keeps fields, totals
 * and header in step with them. The header yields the integration key, the key opens the lines,
 * and each post runs through a check, a guarded write and a refresh of the totals. The header
 * record input_ is the shared state: it feeds the defaults of a new line, takes back the values of
 * the last checked line and is what the caller reads afterwards. Closing is decided from the
 * displayed total and from whether lines changed or OK was pressed.
 */
#include "finance/banks/quick/quick_collection_form.h"

#include <QScopeGuard>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/business/exchange_rates.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/currency_rate_dialog.h"
#include "finance/banks/transfers/quick_transfer.h"
#include "finance/papers/dishonoured_payment_form.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_lookup.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "reporting/printing/collection_print.h"

namespace {

constexpr int kCashModule = 6;
constexpr int kQuickCollection = 15;
constexpr int kBankTexts = 37;
constexpr int kInvoiceTexts = 1;
constexpr int kDocumentTotal = 3663;
constexpr int kCashBox = 2078;
constexpr int kDate = 2079;
constexpr int kAccountCode = 290;
constexpr int kDocumentNo = 2060;
constexpr int kOk = 106;
constexpr int kCancel = 107;
constexpr int kLockedAccount = -1369;
constexpr int kSubCode = 2020;
constexpr int kCaption = -94300;
constexpr int kBalance = -94301;
constexpr int kRate = -94302;
constexpr int kCardNumber = -94303;
constexpr int kTotal = -94304;
constexpr int kAccountNeeded = -97367;
constexpr int kNoSuchAccount = -98923;
constexpr int kNoSuchContract = -94305;
constexpr int kNoSuchPaper = -94306;
constexpr int kNoSuchCurrency = -94307;
constexpr int kNoSuchPlan = -94308;
constexpr int kBadCardNumber = -94309;
constexpr int kNoSuchProject = -96175;
constexpr int kNoSuchRepresentative = -94310;
constexpr int kNoSuchReference = -94311;
constexpr int kReferenceNeeded = -94312;
constexpr int kNoPlans = -94315;
constexpr int kOtherCurrency = -94316;
constexpr int kContractNeeded = -94317;
constexpr int kCashHasNoInstalments = -94318;
constexpr int kCashHasNoCard = -94319;
constexpr int kAmountNeeded = -94320;
constexpr int kCurrencyAmountNeeded = -94321;
constexpr int kRepresentativeNeeded = -94322;
constexpr int kProjectNeeded = -97363;

constexpr int kSettledText = -94313;
constexpr int kSettledDelete = -94314;

QString BankText(int number) { return GetModulMessageText(number, kBankTexts); }

const LookupRequest kAccounts{"CASABIT", {{"CARI_KOD", {5, 306}}, {"CARI_ISIM", {5, 307}}}, {5, 305}};
const LookupRequest kCurrencies{"KUR",   {{"SIRA", {4, 499}}, {"ISIM", {4, 1046}}}, {4, 590}, {}, false, {},
                                "KAVREL"};
// The lookup carries the same TUR = 'M' condition as ProjectExists, so a project picked from the
// list also passes the check on leaving the field. A change to one belongs in the other.
const LookupRequest kProjects{
    "PROJE", {{"PROJE_KODU", -1851}, {"PROJE_ACIKLAMA", -201}}, -1851, "(TUR = 'M')"};
const LookupRequest kRepresentatives{
    "CARIPLASIYER", {{"PLASIYER_KODU", -4257}, {"PLASIYER_ACIKLAMA", -201}}, -4257};
const LookupRequest kReferences{"MUHAREF", {{"GRUP_KOD", {37, 292}}, {"GRUP_ISIM", {37, 85}}}, {37, 292}};

bool CurrencyExists(int currency) {
  return QueryExists(
      SQLWithNoLock(" SELECT SIRA,ISIM FROM " + SQLTableName("Kavrel", "KUR") + " WHERE SIRA = #0"),
      currency);
}

bool ProjectExists(const QString& code) {
  return QueryExists(SQLWithNoLock(" SELECT * FROM PROJE WHERE TUR = 'M' AND PROJE_KODU = $0"), code);
}

bool RepresentativeExists(const QString& code) {
  return QueryExists(SQLWithNoLock(" SELECT * FROM CARIPLASIYER WHERE  PLASIYER_KODU = $0"), code);
}

bool ReferenceExists(const QString& code) {
  return QueryExists(SQLWithNoLock(" SELECT * FROM MUHAREF WHERE GRUP_KOD = $0"), code);
}

}  // namespace

// Opened without a document, the window starts from an empty header, shows the date field and
// hides the remaining amount.
TfrmHizliTahsilat::TfrmHizliTahsilat(const FormOrigin& origin)
    : TfrmHizliTahsilat(origin, {}, {.update_date = true, .amount_control = true, .show_remaining = false}) {}

TfrmHizliTahsilat::TfrmHizliTahsilat(const FormOrigin& origin, const TTahsilatFormInput& input,
                                     const Options& options)
    : TKavForm(origin), input_(input), options_(options) {
  // The date has to be settled before the contract restriction is built from it. The header is
  // open for typing only when no positive total came in; with a total of 250 it starts closed, and
  // the key has to come with the input.
  if (input_.KsTarihi == 0) input_.KsTarihi = Today();
  contract_restriction_ = ContractDateRestriction(input_.KsTarihi);
  header_enabled_ = input_.TopTutar <= 0;
  GetDecimalValues(Session().Kavrel_User, kCashModule, kQuickCollection, decimals_);
  decimal_mode_ = GetDecimalType(Session().Kavrel_User, kCashModule, kQuickCollection);
}

TfrmHizliTahsilat::~TfrmHizliTahsilat() = default;

// Before the screen is built there is no date field, so the date of the input answers.
TDateTime TfrmHizliTahsilat::OperationDate() const { return date_ ? date_->AsDate() : input_.KsTarihi; }

void TfrmHizliTahsilat::BuildScreen() {
  SetCaption(GetMessageText(kCaption));
  // The dataset gets its table and events before the grid and fields are bound to it.
  SetUpDataSet();
  GridColumns columns{{"SOZKODU", BankText(2001)},         {"TAKSITSAY", BankText(2012)},
                      {"DOVTIP", BankText(182)},           {"DOVTUTAR", BankText(183), kdstDovTutar},
                      {"TUTAR", BankText(259), kdstTutar}, {"CRAPKOD1", BankText(2019)},
                      {"CRAPKOD2", BankText(2020)},        {"PROJE_KODU", BankText(261)},
                      {"PLASIYER_KODU", BankText(260)},    {"REFERANS_KODU", BankText(292)}};
  if (GetPrgParamBool("KASA", "HIZLIKASAACIK")) columns.push_back({"ACIKLAMA", BankText(85)});
  if (GetPrgParamBool("KASA", "CARIDOVIZ")) {
    columns.push_back({"CARIDOVTIP", BankText(2421)});
    columns.push_back({"CARIDOVTUTAR", BankText(2422), kdstDovTutar});
  }
  SetContent(Column{
      Header(),
      Label("").Name("lblBilgi").As(info_).Bold(),
      Bound(lines_, LineFields()),
      Grid(lines_, columns).Name("xgTahsilat").Stretch(),
      Totals(),
      BottomButtons(),
  });
  auto& menu = *new TPopupMenu(this, "pmTahsilat");
  menu.Add("basim", GetMessageText(-97652), [this] { PrintReceipt(); });
  QAction* dishonoured =
      menu.Add("KarlkszekSenetdemesi1", GetMessageText(-97651), [this] { PayDishonoured(); });
  dishonoured->setVisible(IsVersionAtLeast(9, 0, 29));
  // A line still being inserted has no stored INCKEYNO, which PayDishonoured passes on as the
  // sequence, so the entry is disabled until the line is posted.
  menu.OnPopup = [this, dishonoured] { dishonoured->setEnabled(lines_.State() != dsInsert); };
  FindComponent<TKavrelGrid2>(*this, "xgTahsilat")->SetPopupMenu(menu);
  UseRecords(lines_);

  if (input_.TopTutar > 0)
    info_->SetCaption(GetModulMessageText(kDocumentTotal, kInvoiceTexts) + FloatToStr(input_.TopTutar));
  else
    info_->hide();
  info_panels_[3]->setVisible(options_.show_remaining);
  description_panel_->setVisible(GetPrgParamBool("KASA", "HIZLIKASAACIK"));
  EnableHeader(header_enabled_);
}

Node TfrmHizliTahsilat::Header() {
  // The column order matters: DocumentChosen reads the date from the second column and the account
  // from the third.
  const LookupRequest documents{"CAHAR",
                                {{"DISTINCT BELGE_NO", BankText(kDocumentNo)},
                                 {"TARIH", BankText(251)},
                                 {"CARI_KOD", BankText(kAccountCode)}},
                                BankText(kDocumentNo)};
  return Fields({
                    {Label(BankText(kDocumentNo)).Name("lblBelgeNo"),
                     Edit("BelgeNo").As(document_).Width(15).MaxLength(15).Lookup(
                         [this, documents] {
                           // In LIKE the underscore stands for any one character, so the word
                           // matches whether its fifth letter is written with a dotted or a
                           // dotless capital I.
                           QString restriction = " HAREKET_TURU='D' AND ACIKLAMA LIKE '%TAHS_LAT%'";
                           if (!account_->IsEmpty())
                             restriction += " AND CARI_KOD = " + SQLQuotedStr(account_->Text().trimmed());
                           return documents.Where(restriction);
                         },
                         [this](const LookupChoice& choice) { DocumentChosen(choice); }, "BelgeNoRhb")},
                    {Label(BankText(kAccountCode)).Name("lblCariKodu"),
                     Edit("CariKodu")
                         .As(account_)
                         .Width(15)
                         .MaxLength(15)
                         .Lookup(
                             kAccounts, [this](const LookupChoice&) { AccountLeft(); }, "CariKoduRhb")
                         .OnExit([this] { AccountLeft(); })
                         .Beside(Description("CariKoduAck").As(account_name_).Width(35))},
                    {Label(BankText(355)).Name("lblIsTarih").Visible(options_.update_date),
                     Date("IsTarih").As(date_).Visible(options_.update_date)},
                    {Label(GetMessageText(kBalance)).Name("lblBakiye"),
                     Number("hesap_bakiyesi", kdstTutar).As(balance_).ReadOnly()},
                })
      .Columns(2)
      .Unbound()
      .Name("pnlUst")
      .As(header_);
}

// Lays out the fields of one line. Most are bound to the dataset by field name; the card number is
// not, because the table holds it converted and the screen shows a mask. CheckLine is what moves
// it into KARTNO.
Node TfrmHizliTahsilat::LineFields() {
  return Column{
      Fields(
          {
              {Radio("TAHTIP", {})
                   .Name("RGTahTip")
                   .As(kind_)
                   .Index(0)
                   .OnChange([this] { KindChanged(); })
                   .OnClick([this] { KindClicked(); })},
              {Label(-97940).Name("lblTahsilatTipi").As(code_label_),
               Row{Edit("SOZKODU")
                       .Name("TahsilatTipi")
                       .As(code_)
                       .Width(20)
                       .Lookup([this] { return CodeLookup(); },
                               [this](const LookupChoice& choice) { CodeChosen(choice); }, "TahsilatTipiRhb")
                       .OnChange([this] { CodeChanged(); })
                       .OnExit([this] { CodeLeft(); }),
                   Edit("KASA_KOD")
                       .Name("neKasaKod")
                       .As(cash_box_)
                       .Width(8)
                       .Lookup(
                           [] {
                             return LookupRequest{"Kasamas",
                                                  {{"ksmas_kod", {6, 173}}, {"ksmas_isim", {6, 319}}},
                                                  {6, 318},
                                                  Session().WhereXValue()};
                           },
                           [this](const LookupChoice&) { CashBoxLeft(); }, "neKasaKodRhb")
                       .OnExit([this] { CashBoxLeft(); }),
                   Description("TahsilatTipiAck").As(code_name_).Width(30),
                   Button("btnCekSen", -97650).As(new_paper_).OnClick([this] { NewPaper(); })}},
              {Label(BankText(2012)).Name("lblTaksit"),
               Integer("TAKSITSAY").Name("TaksitSayisi").As(instalments_).OnExit([this] {
                 InstalmentsLeft();
               })},
              {Label(BankText(182)).Name("lblDovizTipi"),
               Integer("DOVTIP")
                   .Name("DovizTipi")
                   .As(currency_)
                   .Lookup(
                       kCurrencies, [this](const LookupChoice&) { CurrencyLeft(); }, "DovizTipiRhb")
                   .OnExit([this] { CurrencyLeft(); })},
              {Label(BankText(183)).Name("lblDovizTutari"),
               Number("DOVTUTAR", kdstDovTutar).Name("DovizTutari").As(currency_amount_)},
              {Label(GetMessageText(kRate)).Name("lblKur"),
               Number("KUR", kdstKur).Name("Kur").As(rate_).OnEnter([this] { RateEntered(); })},
              {Label(BankText(259)).Name("lblTutar"),
               Number("TUTAR", kdstTutar).Name("Tutar").As(amount_).OnEnter([this] { AmountEntered(); })},
              {Label(GetMessageText(kCardNumber)).Name("lblKartNo"),
               Edit("KartNo").Unbound().As(card_number_).MaxLength(19).OnExit([this] { CardNumberLeft(); })},
              {Label(BankText(2019)).Name("lblCRapKod1"),
               Edit("CRAPKOD1").Name("CRapKod1").As(report_code1_)},
              {Label(BankText(2020)).Name("lblCRapKod2"),
               Edit("CRAPKOD2").Name("CRapKod2").As(report_code2_)},
              {Label(BankText(261)).Name("lblProjeKodu"), Edit("PROJE_KODU")
                                                              .Name("ProjeKodu")
                                                              .As(project_)
                                                              .Lookup(kProjects, "ProjeKoduRhb")
                                                              .OnExit([this] { ProjectLeft(); })},
              {Label(BankText(260)).Name("lblPlasiyerKodu"), Edit("PLASIYER_KODU")
                                                                 .Name("PlasiyerKodu")
                                                                 .As(representative_)
                                                                 .Lookup(kRepresentatives, "PlasiyerKoduRhb")
                                                                 .OnExit([this] { RepresentativeLeft(); })},
              {Label(BankText(292)).Name("lblReferansKodu"), Edit("REFERANS_KODU")
                                                                 .Name("ReferansKodu")
                                                                 .As(reference_)
                                                                 .Lookup(kReferences, "ReferansKoduRhb")
                                                                 .OnExit([this] { ReferenceLeft(); })},
          })
          .Columns(2),
      Fields({{Label(BankText(85)), Edit("ACIKLAMA").Name("neaciklama").Width(60)}})
          .Name("pnlAciklama")
          .As(description_panel_),
      ShadowEdit("golge_text").OnEnter([this] {
        if (lines_.State() == dsInsert || lines_.State() == dsEdit) lines_.Post();
        SetFocus(kind_);
      }),
  }
      .Name("pnlSatir")
      .As(line_panel_);
}

Node TfrmHizliTahsilat::Totals() {
  // Each panel is stored in its array slot, and ShowTotals and CloseQuery address the slots by
  // number: 0 cash, 1 card, 2 total and 3 remaining. Reordering the captions means reordering
  // those uses as well.
  const auto panel = [](const QString& name, const QString& caption, TCustomEdit*& member) {
    return FieldEntry{Label(caption), Number(name, kdstTutar).As(member).ReadOnly()};
  };
  return Column{
      Fields({panel("sbInfo1", BankText(2015), info_panels_[0]),
              panel("sbInfo2", BankText(2937), info_panels_[1]),
              panel("sbInfo3", GetMessageText(kTotal), info_panels_[2]),
              panel("sbInfo4", GetMessageText(-97951), info_panels_[3])})
          .Columns(4)
          .Unbound()
          .Name("sbInfo"),
      Fields({panel("sbCekSenet1", BankText(2938), paper_panels_[0]),
              panel("sbCekSenet2", BankText(2939), paper_panels_[1]),
              panel("sbCekSenet3", GetMessageText(-99106), paper_panels_[2])})
          .Columns(3)
          .Unbound()
          .Name("sbCekSenet")
          .As(paper_totals_),
  };
}

Node TfrmHizliTahsilat::BottomButtons() {
  return Row{
      Check("chkBasim", -97649).Unbound().As(print_),
      Spacer(),
      Button("btnTamam", BankText(kOk), kbtnOk).As(ok_).Result(mrOk).OnClick([this] { OkClicked(); }),
      Button("btnIptal", BankText(kCancel), kbtnCancel).Result(mrCancel).OnClick([this] {
        if (!IsModal()) Close();
      }),
  }
      .Name("pnlAlt")
      .As(buttons_);
}

void TfrmHizliTahsilat::SetUpDataSet() {
  lines_.setObjectName("xqTahsilat");
  lines_.TableName = "TAHSILAT";
  lines_.OprTableName = "TBLTAHSILAT";
  lines_.AfterUpdateOpr = auInsert;
  lines_.AfterInsert = [this] { LineInserted(); };
  // A new line given up starts again empty.
  lines_.AfterCancel = [this] {
    if (lines_.State() != dsInsert) return;
    LineInserted();
    KindChanged();
  };
  // A post passes CheckLine, which completes and validates the fields, then StoreLine, which
  // writes inside a transaction, and last AfterPost. A refusal in either of the first two leaves
  // lines_changed_ and the totals as they were.
  lines_.BeforePost = [this] { CheckLine(); };
  lines_.AroundPost = [this](const auto& write) { StoreLine(write); };
  lines_.AfterPost = [this] {
    lines_changed_ = true;
    AfterChange();
  };
  lines_.BeforeDelete = [this] { CheckDelete(); };
  lines_.AroundDelete = [this](const auto& write) { DeleteLine(write); };
  lines_.AfterDelete = [this] {
    lines_changed_ = true;
    AfterChange();
  };
  // A change without a field means that another record is shown; edits of single fields are left
  // out, so typing does not reload the contract name or the card mask.
  lines_.Source().OnDataChange = [this](const TField* field) {
    if (!field) LineShown();
  };
}

// Fills the header from the input, then opens the lines and sets up the kinds. The order counts:
// SetUpKinds writes defaults into the current line, so the dataset has to be open, and the flags
// that CloseQuery reads are reset before the user can act.
void TfrmHizliTahsilat::DoShow() {
  TKavForm::DoShow();
  SetCaption(Caption() + " { " + BankText(kCashBox) + " " + input_.KsKodu + " - " + BankText(kDate) + " " +
             DateToStr(input_.KsTarihi) + " } ");
  multi_currency_account_ = GetPrgParamBool("FATURA", "COKLUDOVIZLICARI");
  account_->SetText(input_.CariKod);
  // The balance that came with the input is shown as it is; it is read from the database only when
  // the account field is left.
  if (!input_.CariKod.isEmpty()) ShowBalance(input_.HesapBak);
  // With numbered receipts the user cannot type a number: one is drawn only if the input has none,
  // and a number that came in is kept.
  if (GetPrgParamBool("KASA", "HIZLITAHSILATFISNO")) {
    if (input_.BelgeNo.isEmpty()) input_.BelgeNo = KKBelgeNoAl();
    document_->setEnabled(false);
  }
  document_->SetText(input_.BelgeNo);
  date_->SetAsDate(input_.KsTarihi);
  last_card_number_.clear();
  lines_changed_ = false;
  ok_pressed_ = false;
  OpenLines();
  SetUpKinds();
  SetUpCurrencyFields();
  // The document counts as new when no line under its key is waiting to be posted.
  input_.YeniBelgeMi = !CollectionPending(input_.Entegrefkey);
  // A document that came with its key may be posted already, or settled by the bank.
  if (!input_.Entegrefkey.isEmpty()) {
    RefreshFormIntegrationLock(this);
    RunSettledCheck();
  }
  if (!SetFocus(document_)) SetFocus(kind_);
}

// Another window may have changed the session's module and program meanwhile, and the two are set
// again before the base class handles the activation.
void TfrmHizliTahsilat::Activate() {
  Session().SetKavrel_Modul(kCashModule);
  Session().SetKavrel_Program(kQuickCollection);
  TKavForm::Activate();
}

void TfrmHizliTahsilat::SetIntegrationLocked(bool locked) {
  // Lifting the integration lock does not reopen a collection that the bank has settled; settled_
  // is not set back once it is true.
  line_panel_->setEnabled(!locked && !settled_);
  buttons_->setEnabled(!locked && !settled_);
}

// The header ends where the focus leaves it for the lines.
void TfrmHizliTahsilat::FocusChanged(QWidget* from, QWidget* to) {
  TKavForm::FocusChanged(from, to);
  // Acts only when the focus moves from inside the header to a widget outside it. A null widget,
  // as when the focus leaves the application, and moves between header fields are ignored, and so
  // is a header already closed.
  if (!header_enabled_ || !from || !to || !header_->isAncestorOf(from) || header_->isAncestorOf(to)) return;
  Guarded([this] { HeaderLeft(); });
}

void TfrmHizliTahsilat::EnableHeader(bool enabled) {
  header_enabled_ = enabled;
  header_->setEnabled(enabled);
}

void TfrmHizliTahsilat::HeaderLeft() {
  // The key is built from the receipt number, so an empty one sends the focus back before anything
  // is taken over.
  if (document_->IsEmpty()) {
    KavFormFocus(document_);
    return;
  }
  // Closing the header first keeps a further focus change from running this method again, since
  // FocusChanged stops on header_enabled_.
  EnableHeader(false);
  input_.CariKod = account_->Text().trimmed();
  input_.BelgeNo = document_->Text().trimmed();
  input_.KsTarihi = date_->AsDate();
  contract_restriction_ = ContractDateRestriction(input_.KsTarihi);
  // The key needs the box, date, receipt and account as they were just taken from the fields, and
  // OpenLines reads the key. Moving either step up would show the lines of the previous header.
  input_.Entegrefkey = CollectionKey(input_.KsKodu, input_.KsTarihi, input_.BelgeNo, input_.CariKod);
  input_.PlasiyerKodu = representative_->Text();
  input_.BagNo = agreement_.BaglantiNo;
  OpenLines();
  last_card_number_.clear();
  AfterChange();
  RefreshFormIntegrationLock(this);
  RunSettledCheck();
}

void TfrmHizliTahsilat::RunSettledCheck() {
  // One settled bank movement under the key is enough to close both the line fields and the
  // buttons. The flag stays behind for SetIntegrationLocked and CheckDelete.
  if (!CollectionSettled(input_.Entegrefkey)) return;
  settled_ = true;
  line_panel_->setEnabled(false);
  buttons_->setEnabled(false);
  ShowMesaj(GetMessageText(kSettledText), mkError);
}

void TfrmHizliTahsilat::DocumentChosen(const LookupChoice& choice) {
  // The lookup key can carry all three values, as in "A12;05.03.2024;120": receipt, date and
  // account. Parts that are missing are skipped, and the date and account from the chosen row's
  // own columns win over those of the key when they are not empty.
  const QStringList parts = choice.Key().split(';');
  document_->SetText(parts.value(0).trimmed());
  if (parts.size() > 1) date_->SetText(parts.value(1).trimmed());
  if (parts.size() > 2) account_->SetText(parts.value(2).trimmed());
  if (!choice[1].isEmpty()) date_->SetText(choice[1].trimmed());
  if (!choice[2].isEmpty()) account_->SetText(choice[2].trimmed());
}

// Accepts an account that exists, is not locked and is not a sub code, showing the reason for any
// refusal itself. A sales agreement may then exchange it for another account, and on success the
// name and representative shown belong to the final one.
bool TfrmHizliTahsilat::CheckAccount() {
  const QString code = account_->Text().trimmed();
  if (code.isEmpty()) {
    ShowMesaj(GetMessageText(kAccountNeeded), mkError);
    return false;
  }
  TXQuery account(SQLWithNoLock(" SELECT * FROM CASABIT WHERE CARI_KOD = $0"), code);
  if (!account.Found()) {
    account_name_->Clear();
    if (GV().Plasiyer_Var) representative_->Clear();
    ShowMesaj(GetMessageText(kNoSuchAccount, code), mkError);
    return false;
  }
  if (IsCariKilitli(code, kCashModule, kQuickCollection, false)) {
    ShowMesaj(code + GetMessageText(kLockedAccount), mkError);
    return false;
  }
  TXQuery sub_code;
  if (CariAltKoddanCariBul(sub_code, code)) {
    ShowMesaj(GetModulMessageText(kSubCode, kInvoiceTexts), mkError);
    return false;
  }
  // The agreement's account replaces the typed one, so the lock is checked a second time and the
  // record is read again; without that the lines below would show the name and representative of
  // the account first typed.
  if (SalesAgreementChoice()(code, false, agreement_) && agreement_.CariKod.trimmed() != code) {
    account_->SetText(agreement_.CariKod.trimmed());
    if (IsCariKilitli(agreement_.CariKod.trimmed(), kCashModule, kQuickCollection, false)) {
      ShowMesaj(agreement_.CariKod.trimmed() + GetMessageText(kLockedAccount), mkError);
      return false;
    }
    account.RecSQL(SQLWithNoLock(" SELECT * FROM CASABIT WHERE CARI_KOD = $0"),
                   {agreement_.CariKod.trimmed()});
  }
  account_name_->SetText(account["CARI_ISIM"].AsString());
  // The representative goes into the line only when representatives are in use and the lines are
  // open.
  if (GV().Plasiyer_Var && lines_.Active()) lines_["PLASIYER_KODU"] = account["PLASIYER_KODU"].AsString();
  return true;
}

void TfrmHizliTahsilat::AccountLeft() {
  // Abort ends the event silently, as CheckAccount has already shown its message. The balance is
  // debit less credit: debits of 500 and credits of 200 show 300.
  if (!CheckAccount()) Abort();
  ShowBalance(QueryFloat("SELECT (SUM(BORC) - SUM(ALACAK)) FROM CAHAR WHERE CARI_KOD = $0",
                         account_->Text().trimmed()));
}

void TfrmHizliTahsilat::ShowBalance(double balance) { balance_->SetText(FloatToStr(balance)); }

void TfrmHizliTahsilat::OpenLines() {
  // Closed and opened again because the key sits in the statement as a literal; whoever changes
  // Entegrefkey has to call this for the grid and the totals to follow.
  lines_.Close();
  lines_.SetSQL("SELECT * FROM TAHSILAT\nWHERE ENTEGREFKEY = " + SQLQuotedStr(input_.Entegrefkey));
  lines_.SetTable("TAHSILAT", {"INCKEYNO"});
  lines_.Open();
  ShowTotals();
}

// Enables the code fields by the features in use and builds the kind choice. The list in kinds_
// and the radio buttons share one index, which SelectedKind relies on, so both are filled here
// from the same loop and have to be rebuilt together.
void TfrmHizliTahsilat::SetUpKinds() {
  const struct {
    const char* field;
    bool enabled;
  } codes[] = {{"CRapKod1", GV().CRapKod},
               {"CRapKod2", GV().CRapKod},
               {"ProjeKodu", Session().Proje_Uygulamasi},
               {"PlasiyerKodu", GV().Plasiyer_Var},
               {"ReferansKodu", GV().RefKullanim}};
  for (const auto& code : codes) FindComponent<QWidget>(*this, code.field)->setEnabled(code.enabled);

  bool papers = false;
  kinds_ = CollectionKinds({input_.TopTutar, input_.AcikFaturaTah, input_.CariKod}, papers);
  QStringList texts, values;
  for (const CollectionKind& kind : kinds_) {
    texts.append(kind.text);
    values.append(QString::number(kind.kind));
  }
  // Cash is chosen first.
  if (lines_.State() == dsInsert) SetDefault("TAHTIP", kTahNakit);
  kind_->SetItems(texts, values);
  for (size_t at = 0; at < kinds_.size(); ++at)
    kind_->ButtonAt(static_cast<int>(at))->setEnabled(kinds_[at].enabled);
  paper_totals_->setVisible(papers);
  if (papers && lines_.State() == dsInsert) {
    SetDefault("KASA_KOD", input_.KsKodu);
    CashBoxLeft();
  }
  // Brings the captions and fields in line with the kind now selected, since the buttons were just
  // replaced.
  KindChanged();
}

void TfrmHizliTahsilat::SetUpCurrencyFields() {
  const bool tracking = GV().Doviz_Takibi;
  // With currency tracking and a document currency the fields stay as they are. Otherwise the
  // currency amount and rate are closed, and the type stays open only for accounts that may hold
  // several currencies, where CurrencyLeft can open the other two.
  if (tracking && input_.DovTip != 0) return;
  const bool type_only = tracking && multi_currency_account_;
  currency_->setEnabled(type_only);
  currency_amount_->setEnabled(false);
  rate_->setEnabled(false);
}

// The amounts come from the stored rows, so a line still being typed is not counted until it is
// posted. The remaining amount is taken from the total as displayed: a document of 100 with 60
// collected shows 40.
void TfrmHizliTahsilat::ShowTotals() {
  const CollectionTotals totals = ReadCollectionTotals(input_.Entegrefkey);
  const int decimals = decimals_[kdstTutar];
  // In this decimal mode the formatter is told to trim; the number of decimals is the one set for
  // amounts.
  const bool trim = decimal_mode_ == notSifirGosterme;
  const auto show = [&](TCustomEdit* panel, double amount) {
    panel->SetText(FloatToStrDec(decimals, trim, amount));
  };
  show(info_panels_[0], totals.cash);
  show(info_panels_[1], totals.card);
  show(info_panels_[2], totals.Total());
  show(paper_panels_[0], totals.cheque);
  show(paper_panels_[1], totals.note);
  show(paper_panels_[2], totals.transfer);
  if (options_.show_remaining) show(info_panels_[3], input_.TopTutar - info_panels_[2]->AsFloat());
}

TahsilatTipi TfrmHizliTahsilat::SelectedKind() const {
  const int index = kind_->ItemIndex();
  // With nothing selected, or before the kinds are built, the line counts as cash.
  if (index < 0 || index >= static_cast<int>(kinds_.size())) return kTahNakit;
  return kinds_[index].kind;
}

// Shows the fields that belong to the selected kind: the cash box for cash, a code for the others,
// and card number and instalments for a card. It runs on a user's choice and again after every
// stored or deleted line.
void TfrmHizliTahsilat::KindChanged() {
  if (kind_->ItemIndex() < 0 || !lines_.Active()) return;
  const TahsilatTipi kind = SelectedKind();
  // While a stored line is merely looked at, only the screen may change. Writing defaults then
  // would alter the record being browsed, so each SetDefault below depends on this.
  const bool browsing = lines_.State() == dsBrowse;
  code_label_->SetCaption(kinds_[kind_->ItemIndex()].code_caption);
  const bool cash = kind == kTahNakit;
  cash_box_->setVisible(cash);
  code_->setVisible(!cash);
  if (cash) {
    if (!browsing) {
      SetDefault("KASA_KOD", input_.KsKodu);
      SetDefault("TAHTIP", kTahNakit);
      SetDefault("TAKSITSAY", 0);
    }
    cash_box_->setEnabled(GV().Birden_Fazla_Kasa);
  } else {
    if (!browsing) {
      SetDefault("TAHTIP", kind);
      // A code belongs to its kind, and one left from the kind before would name a contract or
      // paper of another sort.
      SetDefault("SOZKODU", QString());
    }
    code_->setEnabled(true);
  }
  const bool paper = kind == kTahCek || kind == kTahSenet || kind == kTahHavale;
  new_paper_->setVisible(paper);
  code_name_->setVisible(!paper);
  if (paper) code_name_->Clear();
  const bool card = kind == kTahKrediKarti;
  card_number_->setEnabled(card);
  instalments_->setEnabled(card);
  // Instalments and a card number make sense only for a card; CheckLine refuses a cash line that
  // has either, so they are emptied when the kind changes.
  if (!card) {
    card_number_->Clear();
    if (!browsing) SetDefault("TAKSITSAY", 0);
  } else if (lines_.State() == dsInsert && card_number_->IsEmpty()) {
    // A new card line offers the number of the last one.
    card_number_->SetText(last_card_number_);
  }
}

// A cash line goes on to its amount, any other to its code.
void TfrmHizliTahsilat::KindClicked() {
  QWidget* next = SelectedKind() != kTahNakit ? code_ : cash_box_->isEnabled() ? cash_box_ : amount_;
  KavFormFocus(next);
}

void TfrmHizliTahsilat::CodeChanged() {
  // A card line gets its card number and amount opened again, since a paper chosen earlier may
  // have closed the amount. For the other kinds the card number and the old code's description no
  // longer apply.
  if (SelectedKind() == kTahKrediKarti) {
    card_number_->setEnabled(true);
    SetUpCurrencyFields();
    amount_->setEnabled(true);
    return;
  }
  card_number_->Clear();
  card_number_->setEnabled(false);
  code_name_->Clear();
}

void TfrmHizliTahsilat::CodeLeft() {
  // Going to the grid or the bottom buttons skips the check, so that a wrong code cannot hold the
  // user in a line that is about to be given up. CheckLine still tests the code if the line is
  // posted.
  const QWidget* going = FocusDestination(this);
  if (going && (going->objectName() == "xgTahsilat" || buttons_->isAncestorOf(going))) return;
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) return;
  const TahsilatTipi kind = SelectedKind();
  if (kind == kTahKrediKarti) {
    TXQuery contract(
        SQLWithNoLock(" SELECT * FROM KRTSOZMAS WHERE  SOZKODU = $0 AND ") + contract_restriction_, code);
    // The contract is read right after, which relies on KeepFocusUnless not returning when the
    // condition fails. The same holds for the paper found below.
    KeepFocusUnless(contract.Found(), kNoSuchContract, code);
    code_name_->SetText(contract["ACIKLAMA"].AsString());
    return;
  }
  if (kind == kTahNakit) return;
  // The line's own number is passed along, so a stored line may be left again with the cheque it
  // already names.
  const auto found = FindCollectable(kind, code, input_.CariKod, lines_["INCKEYNO"].AsInteger());
  KeepFocusUnless(found.has_value(), kNoSuchPaper, code);
  lines_["DOVTIP"] = found->currency;
  lines_["DOVTUTAR"] = found->currency_amount;
  lines_["TUTAR"] = found->amount;
  lines_["PROJE_KODU"] = found->project;
  lines_["PLASIYER_KODU"] = found->representative;
  // A cheque, note or transfer is collected whole: its amounts come from its own record and are
  // closed against typing.
  currency_amount_->setEnabled(false);
  rate_->setEnabled(false);
  amount_->setEnabled(false);
  input_.CekSenNo = code;
  KavFormFocus(report_code1_);
}

// Gives the lookup for the selected kind. Contracts are limited to those valid on the collection's
// day by the same restriction that CodeLeft and CheckLine use, so date and lookup cannot disagree.
LookupRequest TfrmHizliTahsilat::CodeLookup() {
  switch (SelectedKind()) {
    case kTahKrediKarti:
      return {"KRTSOZMAS",
              {{"SOZKODU", BankText(1995)},
               {"ACIKLAMA", BankText(85)},
               {"BANKAKAVHESKODU", BankText(332)},
               {"BASTAR", BankText(2076)},
               {"BITTAR", BankText(210)}},
              BankText(1994),
              contract_restriction_};
    case kTahCek:
    case kTahSenet: {
      const bool cheques = SelectedKind() == kTahCek;
      const auto papers = CekSenetRehberIstegi(
          {cheques ? "mcek" : "msen", cheques ? 9 : 7, u' ', u'B', input_.CariKod.trimmed(), -999});
      // Without a request there is nothing to look up, and the click ends without a message.
      if (!papers) Abort();
      return *papers;
    }
    case kTahHavale:
      return {"BnkLogTra",
              {{"ReferansNo", BankText(372)},
               {"BnkOpTarih", BankText(355)},
               {"DekontNo", BankText(307)},
               {"Aciklama", BankText(217)},
               {"TersKayit", BankText(317)}},
              BankText(354),
              Session().WhereXValue() + " And IslemTipi=0 And KarsiHesKod=" + SQLQuotedStr(input_.CariKod) +
                  " And TersKayit<>'E'"};
    default:
      return {
          "Kasamas", {{"ksmas_kod", {6, 173}}, {"ksmas_isim", {6, 319}}}, {6, 318}, Session().WhereXValue()};
  }
}

void TfrmHizliTahsilat::CodeChosen(const LookupChoice&) {
  code_->SetText(code_->Text().trimmed());
  // The focus goes back to the code so that leaving it runs CodeLeft, which fills in the rest of
  // the line.
  SetFocus(code_);
}

void TfrmHizliTahsilat::CashBoxLeft() {
  // Only cash lines have a box. A call for another kind, or with the lines closed, must not
  // overwrite the code.
  if (SelectedKind() != kTahNakit || !lines_.Active()) return;
  if (lines_.State() != dsBrowse) SetDefault("SOZKODU", kCashCode);
  code_name_->Clear();
  TXQuery box(SQLWithNoLock("SELECT KSMAS_ISIM,DOVIZLI,DOVIZTIPI FROM KASAMAS WHERE KSMAS_KOD=$0 AND ") +
                  Session().WhereXValue(),
              cash_box_->Text().trimmed());
  if (!box.Found()) return;
  code_name_->SetText(box["KSMAS_ISIM"].AsString());
  if (lines_.State() != dsBrowse) SetDefault("DOVTIP", box["DOVIZTIPI"].AsInteger());
  // The currency amount and rate open only if currencies are tracked, the box is marked as a
  // currency box and it names a currency. The type itself is copied to the line in any case, 0
  // included.
  EnableCurrency(GV().Doviz_Takibi && box["DOVIZLI"].AsString() == "E" && box["DOVIZTIPI"].AsInteger() != 0);
  amount_->setEnabled(true);
}

void TfrmHizliTahsilat::EnableCurrency(bool amount_and_rate) {
  currency_amount_->setEnabled(amount_and_rate);
  rate_->setEnabled(amount_and_rate);
}

void TfrmHizliTahsilat::LineInserted() {
  // A new line takes project, representative, reference and currency from input_, which CheckLine
  // updates with each line it accepts. A second line therefore starts with the values of the
  // first.
  SetDefault("TAHTIP", kTahNakit);
  SetDefault("PROJE_KODU", input_.ProjeKodu);
  SetDefault("PLASIYER_KODU", input_.PlasiyerKodu);
  SetDefault("REFERANS_KODU", input_.ReferansKodu);
  SetDefault("DOVTIP", input_.DovTip);
  SetDefault("KASA_KOD", input_.KsKodu);
  card_number_->Clear();
  // An empty mask tells CardNumber that whatever stands in the field was typed.
  masked_card_number_.clear();
  amount_->setEnabled(true);
  SetUpCurrencyFields();
}

// What a new line starts with: it is stored with the line, but leaving the line unchanged stores nothing.
void TfrmHizliTahsilat::SetDefault(const char* field, const QVariant& value) {
  lines_.EnabledInternalEdit();
  // The guard ends the internal edit even if the assignment throws; left on, later typing would
  // pass as defaults too.
  const auto done = qScopeGuard([this] { lines_.DisableInternalEdit(); });
  lines_[field] = value;
}

void TfrmHizliTahsilat::LineShown() {
  TXQuery contract(SQLWithNoLock(" SELECT * FROM KRTSOZMAS WHERE SOZKODU = $0 AND ") + contract_restriction_,
                   lines_["SOZKODU"].AsString());
  code_name_->SetText(contract.Found() ? contract["ACIKLAMA"].AsString() : QString());
  // A line in insert or edit keeps what the user typed in the card field; the mask is put there
  // only while browsing.
  if (lines_.State() != dsBrowse) return;
  // A stored card number is shown only by its last digits.
  masked_card_number_ = MaskedCardNumber(lines_["KARTNO"].AsString());
  card_number_->SetText(masked_card_number_);
}

void TfrmHizliTahsilat::RateEntered() {
  // A rate already entered is kept, except for accounts with several currencies, where entering
  // the field fetches the day's rate each time. A line without a currency has no rate to fetch.
  if (!multi_currency_account_ && rate_->AsFloat() != 0) return;
  const int currency = lines_["DOVTIP"].AsInteger();
  if (currency <= 0) return;
  rate_->SetText(FloatToStrDec(decimals_[kdstKur], false, DovizKuruGetir(currency, OperationDate())));
}

void TfrmHizliTahsilat::AmountEntered() {
  // For a currency line the amount is worked out anew each time the field is entered: 100 at a
  // rate of 32.5 gives 3250. Without a currency the typed amount is left alone.
  if (lines_["DOVTIP"].AsInteger() <= 0) return;
  amount_->SetText(
      FloatToStrDec(decimals_[kdstTutar], false, lines_["KUR"].AsFloat() * lines_["DOVTUTAR"].AsFloat()));
}

void TfrmHizliTahsilat::CurrencyLeft() {
  const QString type = currency_->Text().trimmed();
  // Empty and 0 both mean no foreign currency, so there is nothing to look up and the amount and
  // rate close.
  if (type.isEmpty() || type == "0") {
    EnableCurrency(false);
    return;
  }
  EnableCurrency(true);
  KeepFocusUnless(CurrencyExists(currency_->AsInteger()), kNoSuchCurrency, type);
}

void TfrmHizliTahsilat::InstalmentsLeft() {
  const std::vector<CardPlan> plans = CardPlans(code_->Text().trimmed(), contract_restriction_);
  // A contract without plans is let through here, because the code may still be missing; CheckLine
  // refuses a card line without plans when it is posted.
  KeepFocusUnless(plans.empty() || PlanFor(plans, instalments_->AsInteger()).has_value(), kNoSuchPlan,
                  instalments_->AsInteger());
}

void TfrmHizliTahsilat::CardNumberLeft() {
  const QString number = CardNumber();
  // An empty number may be left, so that the user can move about the line. For a card line
  // CheckLine tests the number again, empty or not.
  KeepFocusUnless(number.isEmpty() || CheckCardNumber(number), kBadCardNumber);
}

// What the card number field stands for: the stored number while it shows its mask.
QString TfrmHizliTahsilat::CardNumber() const {
  const QString shown = card_number_->Text().trimmed();
  // While the field still shows the mask, the user has not touched it, and the number is taken
  // from the record. Otherwise the stars would be checked and stored as the card number when a
  // line is changed for some other reason.
  if (!masked_card_number_.isEmpty() && shown == masked_card_number_)
    return KartNoCevir(lines_["KARTNO"].AsString(), false);
  return shown;
}

void TfrmHizliTahsilat::ProjectLeft() {
  KeepFocusUnless(project_->IsEmpty() || ProjectExists(project_->Text().trimmed()), kNoSuchProject,
                  project_->Text().trimmed());
}

void TfrmHizliTahsilat::RepresentativeLeft() {
  KeepFocusUnless(representative_->IsEmpty() || RepresentativeExists(representative_->Text().trimmed()),
                  kNoSuchRepresentative, representative_->Text().trimmed());
}

void TfrmHizliTahsilat::ReferenceLeft() {
  if (reference_->IsEmpty()) {
    // An empty reference is held back only where references are in use. CheckLine tests a
    // reference that is given but does not insist on one.
    KeepFocusUnless(!GV().RefKullanim, kReferenceNeeded);
    return;
  }
  KeepFocusUnless(ReferenceExists(reference_->Text().trimmed()), kNoSuchReference,
                  reference_->Text().trimmed());
}

void TfrmHizliTahsilat::AfterChange() {
  KindChanged();
  code_name_->Clear();
  ShowTotals();
  // Once lines exist under the key, its parts may not change, so the header closes. OK pressed
  // before the change no longer counts, as the total it confirmed may be different now.
  EnableHeader(false);
  balance_->setEnabled(false);
  ok_pressed_ = false;
}

// Tests the whole line before it is stored and fills in what the user does not type. The field
// checks on exit can be passed by, with the mouse or the grid, so they are repeated here. A
// refusal points to the field concerned.
void TfrmHizliTahsilat::CheckLine() {
  if (!CheckDateLock(kCashModule, kQuickCollection, LockOperation::kView, {.date = OperationDate()})) Abort();
  // The defaults were written under the internal edit. Assigning each value to itself outside that
  // edit makes it an ordinary change, so that it is stored with the line.
  for (const char* field : {"TAHTIP", "SOZKODU", "KASA_KOD", "TAKSITSAY", "DOVTIP", "PROJE_KODU",
                            "PLASIYER_KODU", "REFERANS_KODU"})
    lines_[field] = lines_[field].Value();
  const TahsilatTipi kind = static_cast<TahsilatTipi>(lines_["TAHTIP"].AsInteger());
  const QString code = lines_["SOZKODU"].AsString().trimmed();
  const QString card_number = CardNumber();
  const bool paper = kind == kTahCek || kind == kTahSenet || kind == kTahHavale;
  if (paper) {
    // A line of a cheque, a note or a transfer names one that may be collected.
    if (!FindCollectable(kind, code, input_.CariKod, lines_["INCKEYNO"].AsInteger()))
      RefuseAt(code_, kNoSuchPaper, code);
  } else if (!code.isEmpty() && code != kCashCode && kind != kTahNakit) {
    const std::vector<CardPlan> plans = CardPlans(code, contract_restriction_);
    // Each refusal has to leave the method: the next lines read the front of the list and the plan
    // without testing them again. The newest plan sets the currency that the line must have, and
    // the instalment count picks the plan whose keys are stored.
    if (plans.empty()) RefuseAt(code_, kNoPlans, code);
    if (plans.front().currency != lines_["DOVTIP"].AsInteger()) RefuseAt(code_, kOtherCurrency);
    const auto plan = PlanFor(plans, lines_["TAKSITSAY"].AsInteger());
    if (!plan) RefuseAt(instalments_, kNoSuchPlan, lines_["TAKSITSAY"].AsInteger());
    lines_["KRTSOZMASINCKEYNO"] = plan->contract_key;
    lines_["KRTSOZTRAINCKEYNO"] = plan->plan_key;
    if (!CheckCardNumber(card_number)) RefuseAt(card_number_, kBadCardNumber);
  } else {
    // Without a contract a line is one of cash, whatever kind is chosen.
    const int why = kind == kTahKrediKarti && code.isEmpty() ? kContractNeeded : 0;
    if (lines_["TAKSITSAY"].AsInteger() > 0) RefuseAt(instalments_, why ? why : kCashHasNoInstalments);
    if (!card_number.isEmpty()) RefuseAt(card_number_, why ? why : kCashHasNoCard);
  }
  const int currency = lines_["DOVTIP"].AsInteger();
  if (currency > 0 && !CurrencyExists(currency)) RefuseAt(currency_, kNoSuchCurrency, currency);
  if (lines_["TUTAR"].AsFloat() == 0) RefuseAt(amount_, kAmountNeeded);
  // The local amount is needed on every line, the currency amount only with a currency: type 0
  // passes with a currency amount of 0.
  if (currency > 0 && lines_["DOVTUTAR"].AsFloat() == 0) RefuseAt(currency_amount_, kCurrencyAmountNeeded);
  const QString project = lines_["PROJE_KODU"].AsString().trimmed();
  if (project.isEmpty() && Session().Proje_Uygulamasi) RefuseAt(project_, kProjectNeeded);
  if (!project.isEmpty() && !ProjectExists(project)) RefuseAt(project_, kNoSuchProject, project);
  const QString representative = lines_["PLASIYER_KODU"].AsString().trimmed();
  if (representative.isEmpty() && GV().Plasiyer_Var) RefuseAt(representative_, kRepresentativeNeeded);
  if (!representative.isEmpty() && !RepresentativeExists(representative))
    RefuseAt(representative_, kNoSuchRepresentative, representative);
  const QString reference = lines_["REFERANS_KODU"].AsString().trimmed();
  if (!reference.isEmpty() && !ReferenceExists(reference)) RefuseAt(reference_, kNoSuchReference, reference);

  // Set after the checks above, which tell a missing code from a given one by the value read
  // earlier.
  if (code.isEmpty()) lines_["SOZKODU"] = kCashCode;
  lines_["ENTEGREFKEY"] = input_.Entegrefkey;
  if (lines_.State() == dsInsert) lines_["SUBE_KODU"] = GV().Kavrel_Sube();
  if (card_number.isEmpty()) {
    lines_["KARTNO"] = QString();
  } else {
    // The plain number is remembered to be offered on the next card line, and the record gets the
    // converted one. CardNumber and MaskedCardNumber convert it back with the flag reversed.
    last_card_number_ = card_number;
    lines_["KARTNO"] = KartNoCevir(card_number, true);
  }
  // These become the defaults of the next line and, once the window is confirmed, part of the
  // header handed to the caller.
  input_.ProjeKodu = lines_["PROJE_KODU"].AsString();
  input_.PlasiyerKodu = lines_["PLASIYER_KODU"].AsString();
  input_.ReferansKodu = lines_["REFERANS_KODU"].AsString();
  input_.DovTip = currency;

  if (!GetPrgParamBool("KASA", "CARIDOVIZ")) return;
  TXQuery account(SQLWithNoLock(" SELECT DOVIZ_TIPI FROM CASABIT WHERE CARI_KOD = $0"), input_.CariKod);
  int account_currency = 0;
  if (account.Found()) {
    account_currency = account["DOVIZ_TIPI"].AsInteger();
    double rate = 0;
    DovizKuruSor(account_currency, rate, true, Today(), kCashModule, -99);
    // The line's amount in the account's currency: 650 at a rate of 32.5 is 20. A rate of 0 gives
    // 0 instead of a division by zero.
    input_.CariDovizTutar = rate == 0 ? 0 : lines_["TUTAR"].AsFloat() / rate;
  }
  lines_["CARIDOVTUTAR"] = input_.CariDovizTutar;
  lines_["CARIDOVTIP"] = account_currency;
}

// A cheque, note or transfer is checked again as the line is written, so that two windows cannot both take
// it.
void TfrmHizliTahsilat::StoreLine(const TDataSet::Event& write) {
  // The check stands inside the transaction, and the commit is reached only after the write; a
  // refusal leaves with nothing written.
  Transaction transaction;
  const auto kind = static_cast<TahsilatTipi>(lines_["TAHTIP"].AsInteger());
  if ((kind == kTahCek || kind == kTahSenet || kind == kTahHavale) &&
      !FindCollectable(kind, lines_["SOZKODU"].AsString(), input_.CariKod, lines_["INCKEYNO"].AsInteger()))
    RefuseAt(code_, kNoSuchPaper, lines_["SOZKODU"].AsString().trimmed());
  write();
  transaction.Commit();
}

void TfrmHizliTahsilat::CheckDelete() {
  if (!CheckDateLock(kCashModule, kQuickCollection, LockOperation::kView, {.date = OperationDate()})) Abort();
  // A settled collection keeps its lines even if the delete does not come from the closed line
  // panel, for instance from the grid.
  if (!settled_) return;
  ShowMesaj(GetMessageText(kSettledDelete), mkError);
  Abort();
}

// The line goes with the bank rows that it brought, or not at all.
void TfrmHizliTahsilat::DeleteLine(const TDataSet::Event& write) {
  // Read before the delete, because afterwards the dataset stands on another line or on none.
  const int line = lines_["INCKEYNO"].AsInteger();
  Transaction transaction;
  write();
  RemoveLineBankRecords(line, input_.Entegrefkey);
  transaction.Commit();
}

bool TfrmHizliTahsilat::CloseQuery() {
  if (!TKavForm::CloseQuery()) return false;
  // The collected amount is read from the displayed total, which is refreshed after each post and
  // delete. Whether OK has the focus only affects which message is shown, not whether the window
  // may close.
  const int refusal = CloseRefusal({.ok_pressed = ok_pressed_,
                                    .lines_changed = lines_changed_,
                                    .amount_control = options_.amount_control,
                                    .document_total = input_.TopTutar,
                                    .collected = info_panels_[2]->AsFloat(),
                                    .decimals = decimals_[kdstTutar],
                                    .ok_focused = ActiveControl() == ok_});
  if (refusal == 0) return true;
  ShowMesaj(BankText(refusal), mkInformation);
  return false;
}

void TfrmHizliTahsilat::OkClicked() {
  // The post has to come before the flag: AfterPost runs AfterChange, which clears ok_pressed_. If
  // the line is refused, the flag stays false and the window does not count as confirmed.
  if (HasTypedChanges()) lines_.Post();
  ok_pressed_ = true;
  input_.Basim = print_->Checked();
  if (!IsModal()) Close();
}

// Enters a new cheque, note or transfer without leaving the line and takes its number as the
// line's code. The session is moved to the module of that entry for the time being, and the guard
// puts it back on each way out, including Abort.
void TfrmHizliTahsilat::NewPaper() {
  struct Target {
    int module, program;
  };
  const TahsilatTipi kind = SelectedKind();
  const Target target = kind == kTahCek ? Target{9, 3} : kind == kTahSenet ? Target{7, 3} : Target{37, 13};
  const int module = Session().Kavrel_Modul;
  const int program = Session().Kavrel_Program;
  const auto restore = qScopeGuard([&] {
    Session().SetKavrel_Modul(module);
    Session().SetKavrel_Program(program);
  });
  Session().SetKavrel_Modul(target.module);
  Session().SetKavrel_Program(target.program);
  // The date must be open for inserting in the target module too, not just for the collection; the
  // message names the selected kind.
  if (!CheckDateLock(target.module, target.program, LockOperation::kInsert, {.date = OperationDate()})) {
    ShowMesaj(GetMessageText(-98927, kinds_[kind_->ItemIndex()].text), mkError);
    Abort();
  }
  const QString number = kind == kTahHavale
                             ? HizliHavaleAc(input_.CariKod, input_.ProjeKodu, input_.PlasiyerKodu)
                             : TahsilCekSenetGirisi(target.module, input_.CariKod, input_.ProjeKodu,
                                                    input_.PlasiyerKodu, GetMainForm());
  // No number means that nothing was entered, and the line stays as it was.
  if (number.isEmpty()) return;
  lines_["SOZKODU"] = number;
  SetFocus(code_);
  // Called directly so that the new paper's amounts, project and representative are in the line at
  // once, not only when the user leaves the code.
  CodeLeft();
}

void TfrmHizliTahsilat::PrintReceipt() {
  TTahsilatBasimObj receipt(false, icitKasaIptal);
  receipt.NushaSayisi = 1;
  // The receipt is identified by the key in input_, so it covers the stored lines of this
  // document; the document and account are taken from the header fields as shown.
  receipt.SetParams(document_->Text(), account_->Text(), input_.Entegrefkey, OperationDate());
  receipt.DizaynBasim();
}

void TfrmHizliTahsilat::PayDishonoured() {
  TFrmKarsiliksizOdeme payment({.kind = 4,
                                .number = document_->Text(),
                                .sequence = lines_["INCKEYNO"].AsInteger(),
                                .amount = lines_["TUTAR"].AsFloat(),
                                .date = OperationDate(),
                                .currency = lines_["DOVTIP"].AsInteger(),
                                .currency_amount = lines_["DOVTUTAR"].AsFloat()});
  payment.ShowModal();
}
