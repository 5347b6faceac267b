// The fields of a paper, of its bank and its descriptions, the bordro's totals, and their lookups.
#include <QRegularExpressionValidator>

#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "finance/banks/iban/iban_edit.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_kinds.h"

namespace {

constexpr int kChequesTexts = 9;
// Number of the text that labels the place V, which PaperFields offers on newer versions.
constexpr int kPlaceV = 1463;

// PaperFields stores choice[1] of this request as the debtor, so the name must stay the second
// column. The code comes first and is followed by the name in the list.
const LookupRequest kAccounts{"CASABIT", {{"CARI_KOD", {5, 306}}, {"CARI_ISIM", {5, 307}}}, {5, 305}};
const LookupRequest kRepresentatives{
    "CARIPLASIYER", {{"PLASIYER_KODU", -4257}, {"PLASIYER_ACIKLAMA", -201}}, -4257};
// BankChosen reads these columns by position: 0 and 1 make the bank, 2 and 3 the branch, and 5 is
// the city. Position 4 is shown but not copied to the paper. A column added or moved here must be
// followed there, since nothing checks the positions.
const LookupRequest kBankBranches{"TCMBSUBESABITOTR",
                                  {{"BANKAKODU", -5091},
                                   {"BANKAADI", {37, 131}},
                                   {"SUBEKODU", -783},
                                   {"SUBEADI", {37, 161}},
                                   {"DURUMACIK", -2597},
                                   {"SEHIRADI", -99101}},
                                  -97581};
const LookupRequest kReferences{"MUHAREF", {{"GRUP_KOD", {37, 292}}, {"GRUP_ISIM", {37, 85}}}, {37, 292}};
// The condition narrows the list to projects whose TUR is M. It governs the lookup alone; a code
// typed by hand goes through ProjectLeft when the field is left.
const LookupRequest kProjects{
    "PROJE", {{"PROJE_KODU", -1851}, {"PROJE_ACIKLAMA", -201}}, -1851, "(TUR = 'M')"};

// Identity and tax numbers take digits only, unless the company lets them hold anything.
void DigitsOnly(TCustomEdit& edit) {
  // With the parameter set, the edit gets no validator at all and takes letters too.
  if (GetPrgParamBool("CARI", "VERGITCKIMLIKNOKONTROLETME")) return;
  // The validator matches the whole text, so "123" passes, "12a" is refused and an empty field is
  // allowed. The edit is its parent and deletes it.
  edit.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &edit));
}

}  // namespace

// Builds the paper's grid. The first string of an edit is its column in papers_, Name is what
// FindComponent looks for, and As hands the control to a member of the form. SetEditable finds
// several of these controls by name and silently passes over one it cannot find, so a control
// renamed here would no longer be locked with the others.
Node TMusGiris::PaperFields() {
  // Customer notes have a parameter row of their own; the other kinds read the cheques' row.
  const ParameterRow parameters = GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK);
  // The three currency fields need both conditions: currency tracking switched on and the kind not
  // limited by SADECE_TL. They are read-only in either case.
  const bool currency_shown = GV().Doviz_Takibi && !parameters.Yes("SADECE_TL");
  // The letter is the value kept in SC_YERI, the text just its caption. P has a meaning elsewhere
  // in the form: NewPaper writes it, and OldPaper and the pop-up menu allow changes only while the
  // paper still has it.
  std::vector<Choice> places{
      {Text(548), 'C'}, {Text(550), 'T'}, {Text(552), 'E'}, {Text(554), 'P'}, {Text(556), 'I'}};
  // From version 9.0.29 there are six places instead of five. The radio group below counts them:
  // six are laid out in three columns, which makes two rows, while five stand in one row of five.
  if (IsVersionAtLeast(9, 0, 29)) places.push_back({GetModulMessageText(kPlaceV, kChequesTexts), 'V'});
  // Choosing from the bordro or giver lookup runs the same handler as leaving the field, so a
  // picked code and a typed one end in the same check. Those handlers get true here and false from
  // CheckPaper, which runs them again before a save. The representative has no Name and is found
  // under its column, PLASIYER_KODU. The reference code starts disabled, and CheckPaper passes
  // over disabled controls, so it is demanded only while it has been enabled.
  return Fields(
             {
                 {Label(Text(531)),
                  Edit("SC_NO").Name("sc_no").Upper().As(number_).Width(15).OnExit([this] { NumberLeft(); })},
                 {Label(Text(606)), Edit("SC_ALB_NO")
                                        .Name("sc_alb_no")
                                        .Upper()
                                        .Lookup([this] { return BordroLookup(); },
                                                [this](const LookupChoice&) { BordroLeft(true); })
                                        .As(bordro_)
                                        .Width(19)
                                        .OnEnter([this] { BordroEntered(); })
                                        .OnExit([this] { BordroLeft(true); })},
                 {Label(Text(564)), Date("SC_GIRTRH")
                                        .Name("sc_giristrh")
                                        .As(entry_date_)
                                        .OnEnter([this] { EntryDateEntered(); })
                                        .OnExit([this] { EntryDateLeft(); })},
                 {Label(Text(565)), Edit("SC_VERENK")
                                        .Name("sc_verenk")
                                        .As(giver_)
                                        .Width(15)
                                        .Lookup(kAccounts, [this](const LookupChoice&) { GiverLeft(true); })
                                        .OnExit([this] { GiverLeft(true); })
                                        .Beside(Description("sc_verenk_ad").As(giver_name_).Width(40))},
                 {Label(Text(566)), Radio("AS_C", {{-97577, 'A'}, {-97576, 'C'}})
                                        .Name("as_c")
                                        .As(as_c_)
                                        .Columns(2)
                                        .OnClick([this] { AsCClicked(); })},
                 {Label(-97575), Description("ciro_eden").As(endorser_).Width(40)},
                 {Label(Text(536)),
                  Edit("SC_ABORCLU")
                      .Name("sc_aborclu")
                      .As(debtor_)
                      .Width(40)
                      .Lookup(kAccounts,
                              [this](const LookupChoice& choice) { papers_["SC_ABORCLU"] = choice[1]; })
                      .OnExit([this] { DebtorLeft(); })},
                 {Label(-97574), Edit("ASILBORCLUVERGI_NUMARASI")
                                     .Name("ABorcluVERGI_DNo")
                                     .Width(15)
                                     .With([](TCustomEdit& edit) { DigitsOnly(edit); })
                                     .OnExit([this] { DebtorLeft(); })},
                 {Label(-97573), Edit("ASILBORCLUTCKIMLIKNO")
                                     .Name("ABorcluTCKIMLIK1")
                                     .Width(11)
                                     .With([](TCustomEdit& edit) { DigitsOnly(edit); })
                                     .OnExit([this] { DebtorLeft(); })},
                 {Label(Text(568)), Date("VADETRH")
                                        .Name("vadetrh")
                                        .As(due_)
                                        .OnEnter([this] { DueDateEntered(); })
                                        .OnExit([this] { DueDateLeft(); })},
                 {Label(Text(569)), Date("SC_ODETRH").Name("sc_odetrh").As(payment_date_).OnExit([this] {
                    PaymentDateLeft();
                  })},
                 {Label(Text(516)),
                  Radio("SC_YERI", places).Name("sc_yeri").As(place_).Columns(places.size() > 5 ? 3 : 5)},
                 {Label(Text(544)), Number("TUTAR", kdstTutar)
                                        .Name("tutar")
                                        .As(amount_)
                                        .OnEnter([this] { ReadCurrency(); })
                                        .OnExit([this] { AmountLeft(); })},
                 {Label(Text(219)), Integer("DOVTIP").Name("dovtip").ReadOnly().Visible(currency_shown)},
                 {Label(Text(220)),
                  Number("DOVTUT", kdstDovTutar).Name("Dovtut").ReadOnly().Visible(currency_shown)},
                 {Label(-97572),
                  Number("KURFARKI", kdstTutar).Name("kurfarki").ReadOnly().Visible(currency_shown)},
                 {Label(-4257), Edit("PLASIYER_KODU")
                                    .Width(8)
                                    .Lookup(kRepresentatives)
                                    .Enabled(GV().Plasiyer_Var)
                                    .OnEnter([this] { RepresentativeEntered(); })
                                    .OnExit([this] { RepresentativeLeft(); })
                                    .Beside(Description("scr_plasiyer_kodu").As(representative_).Width(20))},
                 {Label(-1851), Edit("PROJE_KODU")
                                    .Name("proje_kodu")
                                    .Width(15)
                                    .Lookup(kProjects)
                                    .Enabled(Session().Proje_Uygulamasi)
                                    .OnExit([this] { ProjectLeft(); })},
                 {Label(-97571),
                  Edit("RAP_KOD").Name("rap_kod").Width(8).Enabled(!parameters.Yes("SC_CARIDETAY"))},
                 {Label(-97570), Edit("RAPOR_KODU").Name("rapor_kodu").Width(8)},
                 {Label(-97569), Edit("REFKOD")
                                     .Name("ref_kodu")
                                     .As(reference_)
                                     .Width(15)
                                     .Lookup(kReferences)
                                     .Enabled(false)
                                     .OnExit([this] { ReferenceCodeLeft(); })},
                 {Label(-97568), Row{Description("edtSonIslem").As(last_operation_).Width(30),
                                     Description("edtsonIslemTrh").As(last_operation_date_).Width(10)}},
             })
      .Columns(2);
}

// Both kinds share this panel. The account number, serial and IBAN are built for notes as well but
// stay hidden, so code that looks these controls up by name still finds them. The bank and branch
// lookups both end in BankChosen, and the flag tells it which of the two was used.
Node TMusGiris::BankFields() {
  // Decides the caption of the bank field and whether the three cheque fields are visible.
  const bool cheques = kind_ == kCustomerCheques;
  return Fields({
                    {Label(Text(cheques ? 539 : 540)),
                     Edit("YERI").Name("Yeri").Width(30).Lookup(
                         kBankBranches, [this](const LookupChoice& choice) { BankChosen(choice, true); },
                         "BankaRehber")},
                    {Label(-97567),
                     Edit("CEK_SUBE")
                         .Name("cekSube")
                         .Width(30)
                         .Lookup([this] { return BranchLookup(); },
                                 [this](const LookupChoice& choice) { BankChosen(choice, false); },
                                 "SubeRehber")},
                    {Label(-97566), Edit("CEK_IL").Name("cekIl").Width(20)},
                    {Label(-97565), Edit("CEK_ILCE").Name("cekIlce").Width(20)},
                    {Label(Text(213)), Edit("C_NUMARA").Name("c_numara").Width(20).Visible(cheques)},
                    {Label(Text(214)), Edit("CEKSERI").Name("cekseri").Width(20).Visible(cheques).OnExit(
                                           [this] { SerialLeft(); })},
                    {Label("IBAN"), IBANEdit("IBANNO").Name("nedtIBAN").Width(34).Visible(cheques)},
                })
      .Columns(2)
      .Name("pnlBanka");
}

// Shown only where the kind's parameters ask for them.
Node TMusGiris::Descriptions() {
  // The parameter is read once, while the form is built. A change of it shows when the form is
  // built again, not on one already open.
  const bool shown = GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("YEDEK4");
  return Fields({
                    {Label(-97564), Edit("ACIKLAMA1").Name("aciklama1").Width(30)},
                    {Label(-97563), Edit("ACIKLAMA2").Name("aciklama2").Width(30)},
                    {Label(-97562), Edit("ACIKLAMA3").Name("aciklama3").Width(30)},
                })
      .Name("pnlAciklama")
      .Visible(shown);
}

// None of these fields belongs to papers_; the strings are mere names, and the values are put in
// as text. ShowTotals fills the count, the amounts, the averages and the currency, whereas the
// balance comes from ShowGiver, because it belongs to the account and not to the bordro. The menu
// reads the count back as a number, so its text must remain a plain integer. The button passes
// true to FinishBordro, while a change of giver and a collection pass false.
Node TMusGiris::Totals() {
  return Row{
      Fields(
          {
              {Label(GetModulMessageText(603, kChequesTexts)), Integer("Panel1").ReadOnly().As(count_)},
              {Label(GetModulMessageText(604, kChequesTexts)),
               Number("Panel3", kdstTutar).ReadOnly().As(total_)},
              {Label(GetModulMessageText(1205, kChequesTexts)),
               Integer("Panel5").ReadOnly().As(average_days_)},
              {Label(GetModulMessageText(1206, kChequesTexts)), Edit("Panel7").ReadOnly().As(average_due_)},
              {Label(GetModulMessageText(1120, kChequesTexts)),
               Number("Panel9", kdstTutar).ReadOnly().As(balance_)},
              {Label(GetModulMessageText(1439, kChequesTexts)), Integer("Panel2_1").ReadOnly().As(currency_)},
              {Label(GetModulMessageText(1440, kChequesTexts)),
               Number("Panel2_3", kdstDovTutar).ReadOnly().As(currency_total_)},
          })
          .Columns(4)
          .Unbound(),
      Spacer(),
      Button("BordroTamamla", -97561).OnClick([this] { FinishBordro(true); }).As(finish_),
  };
}

// Built each time the lookup asks for it, as the source depends on the form's table and the filter
// on the current branch.
LookupRequest TMusGiris::BordroLookup() const {
  // The source is the form's table name with EKRBORDRO added, so each table has its own. With
  // branch 3 the condition reads SUBE_KODU = 3, and bordros of other branches are not offered.
  return {table_ + "EKRBORDRO",
          {{"SC_ALB_NO", Text(606)},
           {"CLC_SC_VERENISIM", Text(605)},
           {"SC_VERENK", Text(565)},
           {"SC_GIRTRH", Text(564)}},
          Text(606),
          "SUBE_KODU = " + QString::number(GV().Kavrel_Sube())};
}

// Offers the branches of the bank already entered, or those of all banks while there is none.
LookupRequest TMusGiris::BranchLookup() const {
  // The bank is kept as code and name joined by a slash: "0010/Bank" gives "0010". A text without
  // a slash is taken whole, so a code typed alone works too.
  const QString bank = papers_["YERI"].AsString().section('/', 0, 0).trimmed();
  // The narrowed request keeps the columns of kBankBranches, which is why BankChosen can read a
  // choice from either lookup. The code is quoted because the user may have typed it.
  return bank.isEmpty() ? kBankBranches : kBankBranches.Where("BANKAKODU = " + SQLQuotedStr(bank));
}

// A bank's branch fills the bank, the branch and its city.
void TMusGiris::BankChosen(const LookupChoice& choice, bool bank) {
  // A choice made in the bank field replaces the bank. One made in the branch field fills it only
  // when it is blank, so a bank text typed by the clerk survives. The codes 0010 and 123 with the
  // names Bank and Centre give "0010/Bank" here and "123/Centre" as the branch. BranchLookup
  // depends on this form when it cuts the code off again.
  if (bank || papers_["YERI"].AsString().trimmed().isEmpty()) papers_["YERI"] = choice[0] + "/" + choice[1];
  // The branch is replaced from both fields, since a row of the list is a branch even when it was
  // picked in the bank field.
  papers_["CEK_SUBE"] = choice[2] + "/" + choice[3];
  // A choice in the branch field fills the city on any version, one in the bank field from 9.0.17
  // on. Before that the city stays as it was.
  if (IsVersionAtLeast(9, 0, 17) || !bank) papers_["CEK_IL"] = choice[5];
}
