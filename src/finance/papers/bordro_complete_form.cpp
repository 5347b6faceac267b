/*
 * Shows the modal dialog in which a user completes a bordro, runs the completion and then prints
 * and sends notices. BordroTamamlamaFormuAc builds a Tbortam on a copy of the caller's request,
 * DoShow fills the fields from the stored papers and parameters, and Rules keeps the check boxes
 * consistent with each other. Confirm turns the request into par_ and, for a completion with
 * postings, first opens bul_ on the bordro's counter-accounts. The outcome goes back to the caller
 * through dogru_, not through the modal result.
 */
#include "finance/papers/bordro_complete_form.h"

#include <memory>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "finance/accounting/form_integration.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "finance/papers/bordro_complete.h"
#include "finance/papers/bordro_notices.h"
#include "finance/papers/bordro_print_form.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/part_rows.h"
#include "forms/form_data.h"
#include "forms/kav_form.h"

namespace {

constexpr int kPaperTexts = 100;
constexpr int kNotesTotal = 392;
constexpr int kChequesTotal = 397;
constexpr int kNoNotes = 416;
constexpr int kNoCheques = 417;
// The same number as kEntryDesign, but used apart from it: this one filters DIZAYNMOD rows by
// MODULID, while kEntryDesign and kExitDesign are what BasimListesi hands out.
constexpr int kPrintDesignKind = 16;
constexpr int kEntryDesign = 16;
constexpr int kExitDesign = 19;

// Picks the wording only: a kind that is neither of the two note kinds gets the cheque texts.
bool Notes(int kind) { return kind == kCustomerNotes || kind == kOwnNotes; }

// The completion form of a bordro: the dates, the postings, the split, the report codes and the print.
class Tbortam : public TKavForm, public IIntegration {
 public:
  explicit Tbortam(const BordroTamamlama& bordro)
      : TKavForm({.modul = bordro.mdl, .program = Session().Kavrel_Program, .text_modul = kPaperTexts}),
        in_(bordro),
        provider_(TTicariProviderFactory::createARProvider(true, true, true, false)) {}

  bool Dogru() const { return dogru_; }

 private:
  bool Entry() const { return in_.isno == kEntryBordro; }
  // The paper column that holds this bordro's number. It filters the papers in DoShow and also
  // becomes FParcalamaKisitSaha, so both follow the same entry or exit choice.
  QString BordroColumn() const { return Entry() ? "SC_ALB_NO" : "SC_VERB_NO"; }

  void BuildScreen() override {
    SetCaption(GetMessageText(-97561));
    SetContent(Column{
        Fields({
            {Label(-97591), Date("adatt").As(base_date_)},
            {Label(-97590), Date("EntTar").As(posting_date_)},
            {Label(GetModulMessageText(Notes(in_.mdl) ? kNotesTotal : kChequesTotal, kPaperTexts))
                 .Name("Label3"),
             Number("toptut", kdstTutar).As(total_).ReadOnly()},
        }),
        Check("carimuh", -97589).As(post_).Checked().OnClick([this] { Rules(); }),
        Check("ParcalaCB", -97588).As(split_),
        Check("bordrobas", -97587).As(print_).OnClick([this] { Rules(); }),
        Check("aciklamabas", -97586).As(descriptions_),
        Check("OzelBasim", -97585).As(special_).OnClick([this] { Rules(); }),
        Fields({
            {Label("R.K.").Name("Label4"), Edit("Rapor_kodu").As(report_code_).Width(1).MaxLength(1)},
            {Label(-97584).Name("Label5"), Edit("Rap_Kod").As(account_report_code_).Width(15).MaxLength(15)},
        }),
        Buttons{Button("tamam", -97583, kbtnOk).OnClick([this] { Confirm(); }),
                Button("iptal", -97582, kbtnCancel).OnClick([this] {
                  dogru_ = false;
                  SetModalResult(mrCancel);
                })},
    });
  }

  void DoShow() override {
    TKavForm::DoShow();
    total_->SetText(FloatToStrDec(2, false, in_.total));
    dogru_ = false;
    TXQuery papers;
    try {
      // The order by SC_NO settles which paper supplies the two proposed dates when the papers of
      // a bordro differ.
      papers.RecSQL("SELECT * FROM " + in_.tnm + " WHERE " + BordroColumn() + " = $0 AND " +
                        Session().WhereXValue() + GetWorkPlaceMarker() + " ORDER BY SC_NO",
                    {in_.belgeno});
    } catch (const std::exception&) {
      // The dates stay empty.
    }
    // The base date follows where the paper stands, the posting date follows the direction of the
    // bordro. For an entry bordro whose paper has an SC_YERI other than P, the base date comes
    // from SC_CIKTRH and the posting date from SC_GIRTRH.
    const bool portfolio = papers["SC_YERI"].AsString() == "P";
    base_date_->SetText(
        DateToStr(portfolio ? papers["SC_GIRTRH"].AsDateTime() : papers["SC_CIKTRH"].AsDateTime()));
    posting_date_->SetText(
        DateToStr(Entry() ? papers["SC_GIRTRH"].AsDateTime() : papers["SC_CIKTRH"].AsDateTime()));
    // The same switch decides in DatesAllowed whether the posting date is checked against the
    // locks, so a date the user cannot edit does not block the completion.
    posting_date_->setEnabled(GV().Mh_Hes_Ent);
    const TXQuery parameters("SELECT * FROM " + in_.tnm + "PAR");
    // Without a parameter row the box starts clear; with one, anything but E in BORD_SAT, an empty
    // value included, ticks it. Rules below may still clear it.
    descriptions_->SetChecked(parameters.Found() && parameters["BORD_SAT"].AsString() != "E");
    serial_ = parameters.Found() && parameters["YEDEK2"].AsString() == "E";
    special_exists_ = QueryExists("SELECT DIZAYNADI FROM DIZAYNMOD WHERE MODULID = #0", kPrintDesignKind);
    // Parts already stored for the bordro tick the split from the start.
    split_->SetChecked(ParcaKayitVarMi(in_.mdl, in_.isno, in_.belgeno));
    // With a movement for each paper (carid E) the two report codes cannot be typed.
    for (QWidget* control :
         {static_cast<QWidget*>(report_code_), static_cast<QWidget*>(account_report_code_)})
      control->setEnabled(in_.carid != u'E');
    print_->SetChecked(GetPrgParamBool("CEKSENET", "BORDROBASIMI"));
    // Has to come last, because it derives the enabled states from the boxes set above.
    Rules();
  }

  // Brings the dependent boxes in line after a click. Printing off clears and disables both print
  // options; a special print excludes the descriptions; a completion without postings cannot
  // split.
  void Rules() {
    if (print_->Checked()) {
      special_->setEnabled(true);
      // The special print is proposed once each time printing is switched on. With a design
      // present it starts ticked; if the user then clears it, the flag keeps later calls from
      // ticking it again until printing is switched off.
      if (!special_touched_) special_->SetChecked(special_exists_);
      special_touched_ = true;
      descriptions_->setEnabled(!special_->Checked());
      if (special_->Checked()) descriptions_->SetChecked(false);
    } else {
      descriptions_->SetChecked(false);
      special_->SetChecked(false);
      descriptions_->setEnabled(false);
      special_->setEnabled(false);
      special_touched_ = false;
    }
    if (!post_->Checked()) split_->SetChecked(false);
    split_->setEnabled(post_->Checked());
  }

  // Starts from a fresh structure at each confirmation, so totals, lists and the warning text of
  // an earlier attempt do not leak into the next one. Fields not set here keep their declared
  // defaults.
  TBordroParametreleri BordroParametreleriDoldur() const {
    TBordroParametreleri par;
    par.tnm = in_.tnm;
    par.belgeno = in_.belgeno;
    par.mdl = in_.mdl;
    par.isno = in_.isno;
    par.sade_TL = in_.sade_tl;
    par.carid = in_.carid;
    par.kayitTar = in_.kayittar;
    par.Proje = in_.prj;
    par.Banka = in_.banka;
    par.taht = in_.taht;
    par.muhd = in_.muhd;
    par.HarAcikList = in_.descriptions;
    par.FParcalamaKisitSaha = BordroColumn();
    par.FCekSeriYaz = serial_;
    par.FDoWarn = in_.do_warn;
    par.BagNo = in_.bag_no;
    // These defaults must be in place before GetDecimalValues, which works on the same structure.
    par.FKDSVal = {0, 2, 2, 2, 2, 2, 2, 4, 2};
    GetDecimalValues(Session().Kavrel_User, in_.mdl, Session().Kavrel_Program, par.FKDSVal);
    return par;
  }

  // Checks the dates under the module of the paper kind, which it sets in the session for that
  // time. Both ways out put the previous module back; a refusal also moves the focus to the date
  // concerned.
  bool DatesAllowed() {
    const int module = Session().Kavrel_Modul;
    Session().SetKavrel_Modul(in_.mdl);
    const auto refuse = [&](TCustomEdit* date) {
      Session().SetKavrel_Modul(module);
      SetFocus(date);
      dogru_ = false;
      return false;
    };
    const int program = Session().Kavrel_Program;
    if (!CheckDateLock(in_.mdl, program, LockOperation::kInsert, {.date = base_date_->AsDate()}))
      return refuse(base_date_);
    if (GV().Mh_Hes_Ent &&
        !CheckDateLock(in_.mdl, program, LockOperation::kInsert, {.date = posting_date_->AsDate()}))
      return refuse(posting_date_);
    Session().SetKavrel_Modul(module);
    return true;
  }

  void Confirm() {
    // Cleared before anything can leave early, so a refused date or integration check reports no
    // completion to the caller.
    dogru_ = false;
    par_ = BordroParametreleriDoldur();
    QString failure;
    bool print_parts = false;
    if (post_->Checked()) {
      if (!DatesAllowed()) Abort();
      // DISTINCT folds papers that agree in all selected columns into one row: three papers with
      // the same giver and the same other values give one. The giver or receiver must stay the
      // first column, since the run and GetIntegrationKey take it by position.
      const QString sql =
          Entry() ? "SELECT DISTINCT SC_VERENK, SC_VERYCM, SC_ALB_NO, PLASIYER_KODU, SC_SONDUR FROM " +
                        in_.tnm + " WHERE SC_ALB_NO = $0 AND " + Session().WhereXValue()
                  : "SELECT DISTINCT SC_VERILENK, SC_VERYCM, SC_YERI, SC_VERB_NO, PLASIYER_KODU, SC_SONDUR "
                    "FROM " +
                        in_.tnm + " WHERE SC_VERB_NO = $0 AND " + Session().WhereXValue();
      bul_.RecSQL(sql + GetWorkPlaceMarker(), {in_.belgeno});
      if (bul_.IsEmpty()) {
        ShowError(GetModulMessageText(Notes(in_.mdl) ? kNoNotes : kNoCheques, kPaperTexts));
        dogru_ = false;
        SetModalResult(mrCancel);
        return;
      }
      // Comes after the query because GetIntegrationKey reads the account from bul_; before that
      // the key would carry an empty account.
      if (in_.do_warn && !CheckFormIntegrationEntry(this, true)) Abort();
      const QString report = report_code_->Text().trimmed();
      BordroTamamlaIsle(bul_, report.isEmpty() ? QChar(u' ') : report.at(0), account_report_code_->Text(),
                        base_date_->AsDate(), posting_date_->AsDate(), split_->Checked(), true, print_parts,
                        *provider_, par_, in_.from_quick_collection, failure);
    } else {
      BordroTamamlaKayitsiz(bul_, base_date_->AsDate(), posting_date_->AsDate(), par_, failure);
    }
    // The text and the result are judged separately: a special closing that fails after the commit
    // leaves a message although the completion stands, and the print and notices must still
    // follow.
    if (!failure.isEmpty()) ShowError(failure);
    dogru_ = par_.dogru;
    if (dogru_) AfterCompletion();
    SetModalResult(mrOk);
  }

  // The print and the notices follow only a completion that was committed.
  void AfterCompletion() {
    Session().SetKavrel_Modul(in_.mdl);
    if (print_->Checked()) {
      if (special_->Checked())
        BordroOzelBasim(in_.tnm, in_.belgeno, in_.isno);
      else
        BordroBasimFormuAc(in_.belgeno, in_.tnm, in_.isno, descriptions_->Checked() ? 1 : 0,
                           IsDesktopWebStyle() ? in_.after_activate : std::function<void()>{});
    }
    // The notices run under the text module rather than the kind's; BordroTamamlamaFormuAc sets
    // the kind again once the form is gone.
    Session().SetKavrel_Modul(kPaperTexts);
    // The run with postings has reopened bul_ on the papers themselves, so the notices read paper
    // rows here, not counter-accounts.
    BordroBildirimleri(bul_, in_.isno, in_.mdl, par_.FKDSVal, in_.tnm, in_.belgeno, true);
  }

  // Returns false for a bordro without a number and leaves both arguments untouched.
  bool BasimListesi(QString& design_kind, QString& design_key) override {
    if (in_.belgeno.isEmpty()) return false;
    design_kind = QString::number(Entry() ? kEntryDesign : kExitDesign);
    design_key = "<NO>" + in_.belgeno + "</NO>";
    return true;
  }

  void SetIntegrationLocked(bool) override {}
  void GetIntegrationKey(QString& key) override {
    const QString account = bul_.Active() ? bul_.Field(0).AsString() : QString();
    key = BordroEntegRefKey(in_.mdl, Entry(), in_.belgeno, account);
  }
  bool CanPrintVoucher() override { return true; }
  bool PrintsVoucherItself() override { return false; }

  const BordroTamamlama in_;
  std::unique_ptr<TBaseARProvider> provider_;
  // Kept as a member because the decimals in it are needed again for the notices.
  TBordroParametreleri par_;
  TXQuery bul_;
  bool dogru_ = false;
  bool serial_ = false;
  bool special_exists_ = false;
  bool special_touched_ = false;
  // The control pointers are null until BuildScreen binds them.
  TCustomEdit* base_date_ = nullptr;
  TCustomEdit* posting_date_ = nullptr;
  TCustomEdit* total_ = nullptr;
  TCustomEdit* report_code_ = nullptr;
  TCustomEdit* account_report_code_ = nullptr;
  TKavCheckBox* post_ = nullptr;
  TKavCheckBox* split_ = nullptr;
  TKavCheckBox* print_ = nullptr;
  TKavCheckBox* descriptions_ = nullptr;
  TKavCheckBox* special_ = nullptr;
};

}  // namespace

bool BordroTamamlamaFormuAc(const BordroTamamlama& bordro) {
  bool completed = false;
  {
    // The inner scope destroys the form before the session's module is set, so nothing done during
    // its lifetime can override that value.
    Tbortam form(bordro);
    form.FormData.SetData(form_value::kOrtakIslemTipi, bordro.operation_kind);
    form.ShowModal();
    completed = form.Dogru();
  }
  Session().SetKavrel_Modul(bordro.mdl);
  return completed;
}
