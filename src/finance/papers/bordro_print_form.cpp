/*
 * Gathers the choices for printing one bordro, a list of bordros or a range of them, and passes
 * them on as one options record. The mode given at construction decides where they come from: the
 * listing reads the pre-query page, the other modes use the bordro number they were opened with.
 * OwnPages binds the controls to members, FormReady then fills them and hides the pages the mode
 * does not need, and RaporBtn1Click reads them back. From there control goes either to the design
 * library or to TBordroThread.
 */
#include "finance/papers/bordro_print_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_kinds.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/print_page.h"

namespace {

constexpr int kCompanyHeaderItem = 2;

// The module is settled first because the text module and the report id are derived from it.
// Listing mode replaces a program that was passed in, while the other modes take the session's
// program just where none was given.
FormOrigin PrintOrigin(FormOrigin origin, int mode, int is_no) {
  if (origin.modul < 0) origin.modul = Session().Kavrel_Modul;
  if (mode == kListBordros) origin.program = kBordroListProgram;
  if (origin.program < 0) origin.program = Session().Kavrel_Program;
  if (origin.text_modul < 0) origin.text_modul = origin.modul;
  if (origin.report_id.isEmpty()) origin.report_id = BordroReportId(origin.modul, is_no);
  return origin;
}

}  // namespace

// The base class and two members each complete the origin anew, because the base is built before
// any member exists. The module must be initialised before the table name, which is looked up by
// it when none is passed.
Tbordro_form::Tbordro_form(const FormOrigin& origin, const QString& bordro, const QString& table, int is_no,
                           int mode, const QString& branch)
    : TOnSorguForm(PrintOrigin(origin, mode, is_no)),
      mcs_(PrintOrigin(origin, mode, is_no).modul),
      mb_(PrintOrigin(origin, mode, is_no).program),
      tnm_(table.isEmpty() ? BordroPaperTable(mcs_) : table),
      bordro_no_(bordro),
      is_no_(is_no),
      prm_(mode),
      branch_(branch) {
  parameters_ = ReadBordroPrintParameters(tnm_);
  SetFieldSource(tnm_, {});
}

// A list of bordros is no one number to be equal to.
std::vector<RestrictionEntry> Tbordro_form::KolayKisitlar() const {
  const int field = Data.FindField("SC_ALB_NO");
  // In kPrintBordroList the number field holds a comma-separated list, so an equality test on it
  // would match no paper.
  if (bordro_no_.isEmpty() || prm_ == kListBordros || prm_ == kPrintBordroList || field < 0) return {};
  return {{.field = field, .kind = RestrictionKind::kEqual, .value = SQLQuotedStr(bordro_no_)}};
}

Tbordro_form& BordroBasimFormuAc(const QString& bordro, const QString& table, int is_no, int mode,
                                 std::function<void()> after_activate) {
  auto& form = OpenForm<Tbordro_form>(FormOrigin{}, bordro, table, is_no, mode);
  form.SetOnAfterActivate(std::move(after_activate));
  return form;
}

// All pages are built in every mode, so the member pointers bound here can be used later even when
// FormReady hides the page they stand on.
std::vector<PageNode> Tbordro_form::OwnPages() {
  std::vector<PageNode> pages;
  pages.push_back(Page(-97601, PreQueryPage()).As(pre_query_).Name("tsOnSorgu"));
  pages.push_back(Page(-97600, Fields({
                                   {Label(-97599), Edit("aciklama1").As(descriptions_[0]).MaxLength(100)},
                                   {Label(-97598), Edit("aciklama2").As(descriptions_[1]).MaxLength(100)},
                                   {Label(-97597), Edit("aciklama3").As(descriptions_[2]).MaxLength(100)},
                                   {Check("cbKurFDahil", -97596).As(rate_difference_)},
                                   {Check("cbVerenAdiBas", -97595).Checked().As(giver_name_)},
                               }))
                      .As(general_)
                      .Name("tsGenelKisit"));
  return pages;
}

Node Tbordro_form::PreQueryPage() {
  // The edit does not exist yet when this handler is made, so it keeps a reference to the member
  // pointer and reads it when the edit is left.
  const auto normalise = [module = mcs_](TCustomEdit*& edit) {
    return [&edit, module] { edit->SetText(GetCekSenetSeri(edit->Text(), module)); };
  };
  // ChosenKind goes by the position of the two items, not by their values: the first is the entry
  // bordro, the second the exit bordro.
  return Fields({
      {Label(-97594),
       Combo("BordrotipCB").Items({Text(927), Text(928)}, {"2", "3"}).Index(0).As(kind_).OnChange([this] {
         ShowHeading();
       })},
      {Label(-97593), Row{Edit("bordrono__1")
                              .Upper()
                              .MaxLength(kPaperNumberLength)
                              .As(first_)
                              .Lookup(LookupSource([this] { return BordroLookup(); }), "BordroNoRehBtn1")
                              .OnExit(normalise(first_)),
                          Edit("bordrono__2")
                              .Upper()
                              .MaxLength(kPaperNumberLength)
                              .As(last_)
                              .Lookup(LookupSource([this] { return BordroLookup(); }), "BordroNoRehBtn2")
                              .OnExit(normalise(last_))}},
      {Label(-97592), Row{Date("tarih__1").As(first_date_), Date("tarih__2").As(last_date_)}},
      {Check("OzelBasimCB", -97585).As(special_).OnClick([this] { SpecialPrintClicked(); })},
  });
}

// Outside the listing the kind is fixed. In the listing it follows the combo box, and counts as
// entry while that box does not exist yet.
int Tbordro_form::ChosenKind() const {
  if (prm_ != kListBordros) return is_no_;
  return kind_ && kind_->ItemIndex() == 1 ? kExitBordro : kEntryBordro;
}

LookupRequest Tbordro_form::BordroLookup() const {
  const QString branch = Session().WhereXValue();
  // An exit bordro is looked up by its exit number and date, leaving out papers whose SC_YERI is
  // P. In SQL the same test also drops rows where SC_YERI is NULL.
  if (ChosenKind() == kExitBordro)
    return {tnm_,
            {{"DISTINCT SC_VERB_NO", {mcs_, 717}}, {"SC_CIKTRH", {mcs_, 542}, ftDate}},
            {mcs_, 533},
            branch + " AND SC_YERI <> " + SQLQuotedStr("P")};
  return {
      tnm_, {{"DISTINCT SC_ALB_NO", {mcs_, 716}}, {"SC_GIRTRH", {mcs_, 534}, ftDate}}, {mcs_, 532}, branch};
}

void Tbordro_form::FormReady() {
  TOnSorguForm::FormReady();
  for (TTabSheet* page : {KisitTabSheet, SiralamaTabSheet, tsOlcek})
    if (page) page->SetTabVisible(false);
  // The descriptions of the bordro that is printed.
  if (!bordro_no_.isEmpty()) {
    try {
      const TXQuery master(SQLWithNoLock("SELECT * FROM BORDROMAS") +
                               " WHERE BORDROTIP = #0 AND BORDRONO = $1 AND " + Session().WhereXValue() +
                               " AND MODULNO = #2",
                           is_no_, bordro_no_, mcs_);
      if (master.Found())
        for (int index = 0; index < 3; ++index)
          descriptions_[index]->SetText(master[QString("ACIKLAMA%1").arg(index + 1)].AsString());
    } catch (const std::exception&) {
      // The descriptions stay empty.
    }
  }
  SetCaption(Text(prm_ == kListBordros ? 148 : is_no_ == kEntryBordro ? 782 : 810));
  Printing->Baslik->SetText(Caption());
  // The standard text fills the first description when the bordro has none stored or its record
  // could not be read.
  if (descriptions_[0]->Text().isEmpty()) descriptions_[0]->SetText(Text(719));
  if (prm_ == kListBordros) {
    special_->SetChecked(QueryExists("SELECT * FROM DIZAYNMOD WHERE MODULID=16"));
    // Called directly so that the pages and descriptions match the box even if setting it from
    // code raises no click.
    SpecialPrintClicked();
    OnSorguPCont->SetActivePage(pre_query_);
  } else {
    pre_query_->SetTabVisible(false);
    // The descriptions can be edited in kPrintWithTexts alone among these modes, and
    // RaporBtn1Click stores them just when they are enabled.
    EnableDescriptions(prm_ == kPrintWithTexts);
    PrintTabSheet->SetTabVisible(true);
    OnSorguPCont->SetActivePage(prm_ == kPrintWithTexts ? general_ : PrintTabSheet);
  }
  Printing->EkranYazici->SetItemIndex(yiYaz);
  Printing->SirketAdi->SetItemIndex(kCompanyHeaderItem);
  // A page length of zero, as when the parameters have no row, leaves the control at its own
  // value.
  if (parameters_.page_length > 0) Printing->Perfore->SetText(QString::number(parameters_.page_length));
  ShowHeading();
}

void Tbordro_form::Activate() {
  // Module and program are session-wide and another form may have changed them, so they are set
  // again before the base class activates.
  Session().SetKavrel_Modul(mcs_);
  Session().SetKavrel_Program(mb_);
  TOnSorguForm::Activate();
  if (prm_ == kListBordros) ShowHeading();
  // The handler is taken out of the member before it is called, so an activation it causes itself
  // does not run it a second time.
  if (after_activate_) std::exchange(after_activate_, nullptr)();
}

QString Tbordro_form::Text(int number) const { return GetModulMessageText(number, mcs_); }

void Tbordro_form::ShowHeading() {
  if (Printing && prm_ == kListBordros)
    Printing->Baslik->SetText(Text(ChosenKind() == kEntryBordro ? 782 : 810));
}

void Tbordro_form::EnableDescriptions(bool enabled) {
  for (TCustomEdit* description : descriptions_) description->setEnabled(enabled);
}

// In the listing, a print by design needs neither descriptions nor print options.
void Tbordro_form::SpecialPrintClicked() {
  if (prm_ != kListBordros) return;
  const bool special = special_->Checked();
  // With special printing off, the descriptions open if BORD_SAT is E or the parameter table was
  // not read. A table that was read with BORD_SAT H keeps them closed, and so they are not stored
  // either.
  EnableDescriptions(!special && (parameters_.bord_sat == u'E' || !parameters_.opened));
  PrintTabSheet->SetTabVisible(!special);
}

void Tbordro_form::RaporBtn1Click() {
  // The enabled state is the sign to save. Storing comes before the report starts, and a failure
  // there does not stop the print.
  if (descriptions_[0]->isEnabled()) {
    try {
      BordroMasYaz({.BordroTip = ChosenKind(),
                    .BordroNo = bordro_no_,
                    .Aciklama1 = descriptions_[0]->Text(),
                    .Aciklama2 = descriptions_[1]->Text(),
                    .Aciklama3 = descriptions_[2]->Text(),
                    .ModulNo = mcs_,
                    .AciklamaYaz = true});
    } catch (const std::exception&) {
      // The print goes on without them.
    }
  }
  BordroPrintOptions options{
      .module = mcs_, .table = tnm_, .parameters = parameters_, .is_no = ChosenKind(), .mode = prm_};
  if (prm_ == kListBordros) {
    // A date that cannot be read becomes 0, which PapersSql takes as no limit on that side.
    options.first_date = TryStrToDate(first_date_->Text()).value_or(0);
    options.last_date = TryStrToDate(last_date_->Text()).value_or(0);
    // The numbers are normalised here as well, in case the button is triggered without the edit's
    // exit handler having run.
    options.first = GetCekSenetSeri(first_->Text(), mcs_);
    options.last = GetCekSenetSeri(last_->Text(), mcs_);
  } else {
    // The bordro's own order, whatever a draft brought.
    Data.order.clear();
    options.first = bordro_no_;
    // One bordro is a range whose two ends are equal. For a list, the first field carries all the
    // numbers and the last stays empty.
    options.last = prm_ == kPrintBordroList ? QString() : bordro_no_;
    RaporBtn1->setEnabled(false);
  }
  if (prm_ == kListBordros && special_->Checked()) {
    // The design library gets just the table, kind and ranges; the report options below do not
    // apply, and the form stays open.
    TopluBordroOzelBasim(tnm_, options.is_no, options.first, options.last, options.first_date,
                         options.last_date);
    return;
  }
  options.branch = branch_.trimmed().isEmpty() ? GV().Kavrel_Sube() : branch_.toInt();
  for (int index = 0; index < 3; ++index) options.descriptions[index] = descriptions_[index]->Text();
  options.draft = Printing->TaslakCB->Checked();
  const bool landscape = Printing->LandScape->ItemIndex() == 1;
  options.drawer = mcs_ == kCustomerCheques && landscape;
  options.rate_difference = rate_difference_->Checked();
  options.giver_name = giver_name_->Checked();
  options.bank_integration = GV().BankaEntegre;
  options.new_lira = Session().YTLSirket();
  options.language = Session().Kavrel_Dil;
  options.currency_name = Session().TamSayiParaBr;
  options.integration_date = Session().Ent_Kayit_Tar();
  options.arial = mcs_ == kCustomerCheques && !options.draft && !landscape;
  // The small font depends on the Arial choice, so it is off for drafts, landscape prints and
  // modules other than customers' cheques.
  options.small_font = options.arial && Printing->EkranYazici->ItemIndex() != yiYazMa;
  RunReport<TBordroThread>(options);
  // The listing stays open for another range; a print of given bordros is finished with its form.
  if (prm_ != kListBordros) Close();
}
