/*
 * Asks for search criteria on a modal form and turns them into a lookup request over a table of
 * cheques or notes. CekSenetRehberiAc starts the path: CekSenetRehberIstegi shows the form,
 * Confirm writes the SQL condition and the choices into the form's public fields, and these then
 * decide the condition and columns of the list that is opened. A form left without a completed
 * Confirm yields no request, and no list opens.
 */
#include "finance/papers/paper_lookup.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounts/bank_data.h"
#include "finance/papers/paper_kinds.h"
#include "forms/kav_form.h"
#include "platform/base/date_time.h"

namespace {

constexpr int kTexts = 100;
// The order is that of the first five choices of yer_kodu, as the radio index is used directly as
// an index here; the sixth choice means no place filter.
constexpr char kPlaces[] = {'P', 'C', 'T', 'E', 'I'};
// In the order of the durum_kodu choices. The last letter is offered only when ReturnedStatus is
// true.
constexpr char kStatuses[] = {'B', 'O', 'P', 'I'};
// The currency choices.
constexpr int kForeign = 0;
// Choice 1, between these two, looks for papers with DovTip 0.
constexpr int kAll = 2;

// Moves the "no status filter" choice from index 3 to index 4, so BuildScreen, StatusIndex and
// Confirm all have to take it into account.
bool ReturnedStatus() { return GetPrgParamBool("CEKSENET", "DURUMIADE"); }

// Stands for "no lower limit" in the due date range.
TDateTime FirstDay() { return EncodeDate(1900, 1, 1); }

// A currency type that KUR knows, or 0; nothing for a text that is no number or an unknown type.
std::optional<int> CurrencyType(const QString& text) {
  bool number = false;
  const int type = text.trimmed().toInt(&number);
  if (!number) return std::nullopt;
  // Type 0 passes without a query; an empty text has already failed as no number.
  if (type >= 1 && !QueryExists(TXQuery::SQLWithNoLock("Select Isim From Kur") + " Where Sira=#0", type))
    return std::nullopt;
  return type;
}

// The search form. Its public fields are its result, to be read after ShowModal and only when ipt
// is false.
class Tsc_rehber : public TKavForm {
 public:
  explicit Tsc_rehber(const PaperFilter& filter)
      : TKavForm(
            {.modul = Session().Kavrel_Modul, .program = Session().Kavrel_Program, .text_modul = kTexts}),
        filter_(filter) {}

  // Stays true until Confirm reaches its end, so a cancelled or closed form counts as no request.
  bool ipt = true;
  // The condition without the word WHERE; it begins with the branch condition.
  QString kosul;
  // E when the bank box is ticked, which for cheques selects a column set that shows the bank.
  QChar bank = u'H';
  int currency_choice = kAll;
  // For own cheques, the bank is searched and shown in sc_verenk instead of yeri. Set in DoShow
  // and read again after the form has closed.
  bool FBankaGir = false;

 private:
  bool Cheques() const { return IsChequeKind(filter_.module); }

  void BuildScreen() override {
    const CaptionModuleScope texts(kTexts);
    const int mdl = filter_.module;
    const bool cheques = Cheques();
    std::vector<Choice> statuses{344, 346, 348};
    // Inserted before the last choice, so that "no status filter" stays last: four choices without
    // it, five with it.
    if (ReturnedStatus()) statuses.emplace_back(1077);
    statuses.emplace_back(350);
    // The As calls fill the field pointers that the other methods use. Fields that do not suit the
    // kind of paper are hidden, and Confirm tests the kind again before it uses them.
    SetContent(Column{
        Group(330,
              Radio("yer_kodu", {332, 334, 336, 338, 1077, 350}).Columns(6).As(place_).Index(PlaceIndex())),
        Group(342, Radio("durum_kodu", statuses).Columns(4).As(status_).Index(StatusIndex())),
        Fields({
            {Label(321), FromTo(Date("min_Tarih").As(from_), Date("max_tarih").As(to_))},
            {Label(325), FromTo(Number("mintutar", kdstTutar).As(min_amount_).Width(18),
                                Number("maxtutar", kdstTutar).As(max_amount_).Width(18))},
            {Label(323), Edit("verenk")
                             .As(giver_)
                             .Value(filter_.giver)
                             .Button("verenk_rehber", [this] { GiverLookup(); })},
            {Label(324),
             Edit("verilenk").As(given_to_).Button("verilen_rehber", [this] { GivenToLookup(); })},
            {Label(328).Visible(!cheques), Edit("yeri").As(place_text_).Visible(!cheques)},
            {Label(326).Visible(cheques), Edit("banka").As(bank_).Visible(cheques)},
            {Label(327).Visible(cheques), Edit("numara").As(number_).Visible(cheques)},
            {Label(471).Visible(cheques), Edit("cekseri").As(series_).Visible(cheques)},
            {Label(384).Visible(mdl == kCustomerCheques),
             Edit("hesapno").As(account_no_).Visible(mdl == kCustomerCheques)},
            {Label(""), Check("banka_bas", 329).As(bank_flag_).Visible(cheques)},
            {Label(""), Radio("rgDoviz", {cheques ? 1072 : 1147, cheques ? 1073 : 1148, 1074})
                            .Columns(2)
                            .As(currency_)
                            .Index(kAll)
                            .OnClick([this] { CurrencyChoiceChanged(); })},
            {Label(1075).As(currency_label_), Integer("DovizTipi")
                                                  .As(currency_type_)
                                                  .Width(7)
                                                  .Value(0)
                                                  .Button("NRDovizTipi", [this] { CurrencyLookup(); })
                                                  .OnExit([this] {
                                                    // Holds the user in the field while the type is
                                                    // unknown; Confirm makes the same check once more.
                                                    if (!CurrencyType(currency_type_->Text())) Abort();
                                                  })},
        }),
        Buttons{OkButton("tamam").OnClick([this] { Confirm(); }), CancelButton("iptal")},
    });
  }

  void DoShow() override {
    TKavForm::DoShow();
    // Needs all three: own cheques, bank integration off and the BANKA_KOD parameter on.
    FBankaGir =
        filter_.module == kOwnCheques && !GV().BankaEntegre && GetCachedQuery(PRM_BORCCEKI).Yes("BANKA_KOD");
    SetCaption(GetModulMessageText(
        filter_.module == kCustomerNotes || filter_.module == kOwnNotes ? 317 : 319, kTexts));
    FillDueRange();
    // A lower limit of 0 adds no condition in Confirm, whereas the upper default does add one.
    min_amount_->SetText("0");
    max_amount_->SetText("999999999999999");
    // Called by hand so that the currency type starts disabled, to match the initial choice kAll.
    CurrencyChoiceChanged();
  }

  int PlaceIndex() const {
    // The letter T gives 2; a letter not in kPlaces gives 5, no place filter.
    for (int index = 0; index < 5; ++index)
      if (filter_.place == QLatin1Char(kPlaces[index])) return index;
    return 5;
  }

  int StatusIndex() const {
    const QChar status = filter_.status;
    for (int index = 0; index < 3; ++index)
      if (status == QLatin1Char(kStatuses[index])) return index;
    return status == u'I' && ReturnedStatus() ? 3 : ReturnedStatus() ? 4 : 3;
  }

  void FillDueRange() {
    const QString table = filter_.table;
    const QString branch = Session().WhereXValue();
    // Both forms return a single row with the lowest due date in field 0 and the highest in field
    // 1, hence the reading by position. Over no papers the aggregates are null, but the row is
    // still there.
    const TXQuery range(IsMsSQL() ? "SELECT \r\n(SELECT  min(vadetrh) FROM " + table + " where " + branch +
                                        ") A,\r\n" + "(SELECT  max(vadetrh) FROM " + table + " where " +
                                        branch + ") B"
                                  : "select min(vadetrh), max(vadetrh) from " + table + " where " + branch);
    const TDateTime lowest = range.Field(0).AsDateTime();
    const TDateTime highest = range.Field(1).AsDateTime();
    // With no usable dates the range runs from the first day of 1900 to today.
    from_->SetText(DateToStr(lowest > 0 ? lowest : FirstDay()));
    to_->SetText(DateToStr(highest > 0 ? highest : Today()));
  }

  void CurrencyChoiceChanged() {
    const bool foreign = currency_->ItemIndex() == kForeign;
    currency_label_->setEnabled(foreign);
    currency_type_->setEnabled(foreign);
    // The lookup button has no pointer of its own and is found by the name given in BuildScreen,
    // so the two names must stay the same.
    if (auto* button = findChild<QWidget*>("NRDovizTipi")) button->setEnabled(foreign);
  }

  void GiverLookup() {
    // With bank integration on, the giver of an own cheque is picked from the bank accounts,
    // otherwise from the customer accounts.
    const LookupChoice choice =
        filter_.module == kOwnCheques && GV().BankaEntegre
            ? BankaHesapRehberi(GV().WhereXValue(), 0)
            : OpenLookup(
                  {"CASABIT", {{"CARI_KOD", 440}, {"CARI_ISIM", 507}}, GetModulMessageText(323, kTexts)});
    // A cancelled lookup leaves the typed text as it is.
    if (choice) giver_->SetText(choice.Key());
  }

  void GivenToLookup() {
    // This lookup answers only yes or no; the picked code is taken from the shared last lookup
    // value.
    if (CariMuhasebeRehberAc()) given_to_->SetText(LastLookupValue().trimmed());
  }

  void CurrencyLookup() {
    const LookupChoice choice =
        OpenLookup({"KUR", {{"Sira", {255, 203}}, {"Birim", {255, 202}}, {"Isim", {255, 201}}}, {255, 200}});
    if (choice) currency_type_->SetText(choice.Key());
    // The focus goes back to the type even after a cancelled lookup, so the check on leaving the
    // field still applies.
    SetFocus(currency_type_);
  }

  // Builds " and yeri = 'ABC'" from yeri and ABC. The leading "and" relies on a condition already
  // standing before it, and the quoting keeps an apostrophe in the text from ending the literal.
  static QString Condition(const QString& column, const QString& text) {
    return " and " + column + " = " + SQLQuotedStr(text);
  }

  // Checks the currency first, then adds one condition per filled criterion and publishes the
  // result last.
  void Confirm() {
    const int choice = currency_->ItemIndex();
    int type = 0;
    if (choice == kForeign) {
      const auto known = CurrencyType(currency_type_->Text());
      if (!known) {
        SetFocus(currency_type_);
        // Has to leave the method, because *known is read right after this block.
        Abort();
      }
      type = *known;
    }
    const int mdl = filter_.module;
    // The branch -999 stands for the session's own branch condition; another number limits the
    // search to that branch. This part is always present, so each later one can begin with "and".
    QString where =
        filter_.branch == -999 ? Session().WhereXValue() : "Sube_kodu=" + QString::number(filter_.branch);
    const double lowest = StrToFloatSafe(min_amount_->Text());
    const double highest = StrToFloatSafe(max_amount_->Text());
    // A limit of zero or less adds nothing: 100 and 0 give only " and tutar >= 100".
    if (lowest > 0) where += " and tutar >= " + FloatToSQLStr(lowest);
    if (highest > 0) where += " and  tutar <= " + FloatToSQLStr(highest);
    if (place_->ItemIndex() < 5)
      where += " and sc_yeri = " + SQLQuotedStr(QString(kPlaces[place_->ItemIndex()]));
    const int status = status_->ItemIndex();
    // The bound is the index of "no status filter", 4 or 3, so that choice never reads kStatuses.
    if (status < (ReturnedStatus() ? 4 : 3))
      where += " and sc_sondur = " + SQLQuotedStr(QString(kStatuses[status]));
    const QString giver = giver_->Text();
    if (!giver.isEmpty()) where += Condition("sc_verenk", giver);
    if (!given_to_->Text().isEmpty()) where += Condition("sc_verilenk", given_to_->Text());
    if (!Cheques() && !place_text_->Text().isEmpty()) where += Condition("yeri", place_text_->Text());
    // Left empty for notes, which search yeri through place_text_ instead.
    const QString bank_text = Cheques() ? bank_->Text() : QString();
    if (!bank_text.isEmpty()) {
      // Own cheques match the beginning of yeri, so "ABC" also finds "ABC 12"; customer cheques
      // need the whole text. With FBankaGir the bank is compared with the giver's code.
      if (mdl == kOwnCheques && !FBankaGir)
        where += " and (yeri  like " + SQLQuotedStr(bank_text + "%") + ")";
      else if (mdl == kCustomerCheques)
        where += Condition("yeri", bank_text);
      else
        where += Condition("sc_verenk", bank_text);
    }
    if (Cheques() && !number_->Text().isEmpty()) where += Condition("c_numara", number_->Text());
    const TDateTime from = StrToDate(from_->Text());
    const TDateTime to = StrToDate(to_->Text());
    // A lower date on the first day of 1900 adds no condition, while an upper date on that day
    // still does.
    if (from > FirstDay()) where += " and vadetrh >= " + SQLQuotedStr(DateToSQLStr(from));
    if (to >= FirstDay()) where += " and vadetrh <= " + SQLQuotedStr(DateToSQLStr(to));
    // Matches the beginning of the series: "AB" finds "AB" and "ABC".
    if (Cheques() && !series_->Text().trimmed().isEmpty())
      where += " and (cekseri like " + SQLQuotedStr(series_->Text().trimmed() + "%") + ")";
    if (mdl == kCustomerCheques && !account_no_->Text().trimmed().isEmpty())
      where += Condition("c_numara", account_no_->Text().trimmed());
    // The middle choice leaves type at 0 and gives DovTip=0; the foreign choice gives the type
    // entered, as DovTip=1 for type 1.
    if (choice != kAll) where += " and DovTip=" + QString::number(type);
    // Set only after all the checks, so an abort further up leaves the form counted as cancelled.
    ipt = false;
    kosul = where;
    bank = bank_flag_->isChecked() ? u'E' : u'H';
    currency_choice = choice;
  }

  const PaperFilter filter_;
  // The controls below are null until BuildScreen has run.
  TRadioGroup* place_ = nullptr;
  TRadioGroup* status_ = nullptr;
  TRadioGroup* currency_ = nullptr;
  TCustomEdit* from_ = nullptr;
  TCustomEdit* to_ = nullptr;
  TCustomEdit* min_amount_ = nullptr;
  TCustomEdit* max_amount_ = nullptr;
  TCustomEdit* giver_ = nullptr;
  TCustomEdit* given_to_ = nullptr;
  TCustomEdit* place_text_ = nullptr;
  TCustomEdit* bank_ = nullptr;
  TCustomEdit* number_ = nullptr;
  TCustomEdit* series_ = nullptr;
  TCustomEdit* account_no_ = nullptr;
  TCustomEdit* currency_type_ = nullptr;
  QWidget* currency_label_ = nullptr;
  TKavCheckBox* bank_flag_ = nullptr;
};

}  // namespace

std::optional<LookupRequest> CekSenetRehberIstegi(const PaperFilter& filter) {
  // The form lives on until the request is built, since its result fields are read below after it
  // has closed.
  Tsc_rehber form(filter);
  form.ShowModal();
  if (form.ipt) return std::nullopt;
  const int mdl = filter.module;
  // A search by foreign currency lists the amount in that currency, DovTut, instead of Tutar.
  const LookupColumn amount = form.currency_choice == kForeign ? LookupColumn{"DovTut", {kTexts, 445}}
                                                               : LookupColumn{"Tutar", {kTexts, 251}};
  std::vector<LookupColumn> columns{{"Sc_no", {kTexts, 249}}};
  // Own cheques with the bank box ticked list the bank in place of the giver, from the same column
  // that Confirm searched for the bank.
  if (mdl == kOwnCheques && form.bank == u'E') {
    columns.insert(columns.end(), {{"Tutar", {kTexts, 251}},
                                   {"Vadetrh", {kTexts, 359}},
                                   {form.FBankaGir ? "sc_verenk" : "yeri", {kTexts, 362}},
                                   {"Sc_verilenk", {kTexts, 358}}});
  } else {
    // For customer cheques the ticked box puts the bank, YERI, where the receiver would stand; the
    // giver stays.
    if (mdl == kCustomerCheques && form.bank == u'E')
      columns.insert(
          columns.end(),
          {amount, {"Vadetrh", {kTexts, 359}}, {"YERI", {kTexts, 362}}, {"Sc_verenk", {kTexts, 357}}});
    else
      columns.insert(
          columns.end(),
          {amount, {"Vadetrh", {kTexts, 359}}, {"Sc_verilenk", {kTexts, 358}}, {"Sc_verenk", {kTexts, 357}}});
    // Compared in capitals, so the caller may write the table name in any case.
    const QString table = filter.table.toUpper();
    // Only these two tables get the account name column, and only from version 9.0.39 on; asking
    // another for it could name a column it does not have.
    if ((table == "MCEKCARIREHBER" || table == "MSENCARIREHBER") && IsVersionAtLeast(9, 0, 39))
      columns.push_back({"CARI_ISIM", {kCustomerCheques, 605}});
  }
  return LookupRequest{filter.table, columns, {kTexts, 250}, form.kosul};
}

void CekSenetRehberiAc(const QString& table, int module, QChar place, QChar status, const QString& giver,
                       int branch) {
  // Cleared first, so that the pick of an earlier lookup does not remain when the form is
  // cancelled at once.
  LastLookupValue().clear();
  if (const auto request = CekSenetRehberIstegi({table, module, place, status, giver, branch}))
    OpenLookup(*request);
}
