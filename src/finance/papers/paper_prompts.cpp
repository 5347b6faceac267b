#include "finance/papers/paper_prompts.h"

#include <cmath>

#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_kinds.h"
#include "forms/kav_form.h"
#include "platform/base/format.h"
#include "platform/ui/guard.h"

namespace {

constexpr const char* kRateColumns[] = {"DOV_ALIS", "DOV_SATIS", "EFF_ALIS", "EFF_SATIS"};
constexpr int kRequired = 850;
constexpr int kUnknown = 851;

// The rate column of a conversion kind, 1 to 4; any other kind is the last.
const char* RateColumn(int kind) { return kind >= 1 && kind <= 3 ? kRateColumns[kind - 1] : kRateColumns[3]; }

int DateTextsModule(int kind) {
  return kind == kCustomerCheques || kind == kCustomerNotes || kind == kOwnCheques ? kind : kOwnNotes;
}

class TFrmGirisTarDeg : public TKavForm {
 public:
  TFrmGirisTarDeg(int kind, bool opening, TDateTime old_date)
      : TKavForm({.text_modul = opening ? kCustomerCheques : DateTextsModule(kind)}),
        kind_(kind),
        opening_(opening),
        old_date_(old_date) {}

  TDateTime NewDate() const { return new_->AsDate(); }

 private:
  void BuildScreen() override {
    SetCaption(
        GetModulMessageText(opening_ ? 1498 : 1421, opening_ ? kCustomerCheques : DateTextsModule(kind_)));
    SetContent(Column{
        Fields({
            {Label(opening_ ? 1499 : 1422), Edit("EskiTarih").ReadOnly().Value(DateTimeToStr(old_date_))},
            {Label(opening_ ? 1500 : 1423), Date("YeniTarih").As(new_)},
        }),
        Buttons{OkButton().OnClick([this] {
                  if (!TryStrToDate(new_->Text()) || new_->AsDate() <= 0) {
                    SetFocus(new_);
                    Abort();
                  }
                }),
                CancelButton()},
    });
  }

  const int kind_;
  const bool opening_;
  const TDateTime old_date_;
  TCustomEdit* new_ = nullptr;
};

class THarAcikForm : public TKavForm {
 public:
  explicit THarAcikForm(const QString& text) : TKavForm(FormOrigin{}), text_(text) {}
  QString Text() const { return description_->Text(); }

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(-97674));
    SetContent(Column{
        Edit("HAcik").As(description_).Width(50).Value(text_),
        ShadowEdit("Edit1").OnEnter([this] { SetModalResult(mrOk); }),
    });
  }
  void NotifyHostFormState(bool) override {}

  const QString text_;
  TCustomEdit* description_ = nullptr;
};

class TfrmTopluCSGir : public TKavForm {
 public:
  TfrmTopluCSGir(int module, int program)
      : TKavForm({.modul = module, .program = program, .text_modul = module}),
        module_(module),
        program_(program) {
    Session().SetKavrel_Modul(module_);
    Session().SetKavrel_Program(program_);
  }

  BulkEntry FAdet;

 private:
  void BuildScreen() override {
    SetCaption(GetModulMessageText(1096, module_));
    SetContent(Column{
        Fields({
            {Label(1097), Integer("neAdet").As(count_).Width(7).Value(0)},
            {Label(""), Radio("rgVadeTip", {1099, 1100}).As(kind_).Index(0)},
            {Label(1098), Integer("neGun").As(days_).Width(3).MaxLength(3).Value(0)},
        }),
        Buttons{OkButton().OnClick([this] { Confirm(); }), CancelButton()},
    });
  }

  void Activate() override {
    Session().SetKavrel_Modul(module_);
    Session().SetKavrel_Program(program_);
    TKavForm::Activate();
  }

  void Confirm() {
    const int count = StrToInt(count_->Text());
    if (count <= 0) {
      SetFocus(count_);
      Abort();
    }
    const int days = StrToInt(days_->Text());
    const int kind = kind_->ItemIndex();
    if (kind == 1 ? days < 1 || days > 31 : days < 0) {
      SetFocus(days_);
      Abort();
    }
    FAdet = {count, days, kind};
  }

  const int module_;
  const int program_;
  TCustomEdit* count_ = nullptr;
  TCustomEdit* days_ = nullptr;
  TRadioGroup* kind_ = nullptr;
};

class TfrmProjeKoduOku : public TKavForm {
 public:
  TfrmProjeKoduOku() : TKavForm({.text_modul = kCustomerCheques}) {}
  QString Code() const { return code_->Text().trimmed(); }

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(-97673));
    const LookupRequest projects{
        "PROJE", {{"PROJE_KODU", {9, 895}}, {"PROJE_ACIKLAMA", {9, 894}}}, {9, 893}, "Tur = 'M'"};
    SetContent(Column{
        Fields({{Label(895), Edit("ProjeKodu").As(code_).Width(15).Lookup(projects, "NRProjeKodu")}}),
        Buttons{OkButton().OnClick([this] {
                  if (!QueryExists(TXQuery::SQLWithNoLock("Select * From Proje") +
                                       " Where Proje_Kodu = $0 And Tur = 'M'",
                                   Code())) {
                    SetFocus(code_);
                    Abort();
                  }
                }),
                CancelButton()},
    });
  }

  TCustomEdit* code_ = nullptr;
};

class Tdovtip_oku : public TKavForm {
 public:
  explicit Tdovtip_oku(int currency) : TKavForm(FormOrigin{}), given_(currency) {}

  int dtip = 0;
  double dovkur = 0;
  int birim = 1;

 private:
  void BuildScreen() override {
    const LookupRequest currencies{"KUR", {{"SIRA", 611}, {"ISIM", 624}, {"BIRIM", 610}}, 560};
    SetContent(Column{
        Fields({
            {Label(-200),
             Integer("doviztip")
                 .As(type_)
                 .Width(6)
                 .Value(given_)
                 .Lookup(
                     currencies, [this](const LookupChoice& choice) { Chosen(choice); }, "DovizRehber")
                 .OnEnter([this] {
                   if (type_->Text().trimmed().isEmpty()) type_->SetText("0");
                 })
                 .OnExit([this] { TypeLeft(); })
                 .Beside(Description("doviztip_ad").As(name_).Width(16))},
            {Label(GetModulMessageText(21, 100)), Number("kur", kdstKur).As(rate_)},
        }),
        Buttons{OkButton().OnClick([this] { Confirm(); }), CancelButton().OnClick([this] {
                  dtip = 0;
                  dovkur = 0;
                })},
    });
  }

  void DoShow() override {
    TKavForm::DoShow();
    FillRate();
  }

  void FillRate() {
    const TXQuery rate("SELECT " + QString(RateColumn(GV().Doviz_Cevrim)) + " FROM " +
                           MapCurrencyTableName("DOVIZ") + " WHERE SIRA = #0 AND TARIH = $1",
                       type_->AsInteger(), SqlDate(std::trunc(Session().Ent_Kayit_Tar())));
    if (rate.Found()) rate_->SetAsFloat(rate.Field(0).AsFloat());
  }

  void Chosen(const LookupChoice& choice) {
    type_->SetText(QString::number(StrToIntSafe(choice[0])));
    name_->SetText(choice[1]);
    birim = StrToIntDef(choice[2], 1);
  }

  void TypeLeft() {
    bool number = false;
    const int type = type_->Text().trimmed().toInt(&number);
    if (!number) Abort();
    if (type <= 0) RaiseWarning(GetModulMessageText(kRequired, Session().Kavrel_Modul));
    const TXQuery currency("SELECT ISIM, BIRIM FROM KUR WHERE SIRA = #0", type);
    if (!currency.Found()) RaiseWarning(GetModulMessageText(kUnknown, Session().Kavrel_Modul));
    name_->SetText(currency["ISIM"].AsString());
    birim = currency["BIRIM"].AsInteger();
    FillRate();
  }

  void Confirm() {
    const int type = type_->AsInteger();
    const double rate = rate_->AsFloat();
    if (type <= 0 || rate <= 0) {
      ShowError(GetModulMessageText(kRequired, Session().Kavrel_Modul));
      SetFocus(type <= 0 ? type_ : rate_);
      Abort();
    }
    dtip = type;
    dovkur = rate;
  }

  const int given_;
  TCustomEdit* type_ = nullptr;
  TCustomEdit* name_ = nullptr;
  TCustomEdit* rate_ = nullptr;
};

}  // namespace

bool GirisTarihDegistir(int kind, TDateTime& new_date, bool opening_entry, TDateTime old_date) {
  TFrmGirisTarDeg dialog(kind, opening_entry, old_date);
  if (dialog.ShowModal() != mrOk) return false;
  new_date = dialog.NewDate();
  return true;
}

void HareketAciklamaOku(QString& description) {
  THarAcikForm dialog(description);
  dialog.ShowModal();
  description = dialog.Text();
}

bool TopluCSGir(int module, int program, BulkEntry& entry) {
  TfrmTopluCSGir dialog(module, program);
  if (dialog.ShowModal() != mrOk) return false;
  entry = dialog.FAdet;
  return true;
}

bool ProjeKoduOku(QString& project) {
  TfrmProjeKoduOku dialog;
  const bool confirmed = dialog.ShowModal() == mrOk;
  project = confirmed ? dialog.Code() : QString();
  return confirmed;
}

void KurFarkiHesapla(const QString& paper, int& currency, double& difference, double local_amount,
                     double currency_amount, const QString& table, bool write, bool ask, TDateTime rate_date,
                     int conversion_kind) {
  difference = 0;
  if (ask) {
    Tdovtip_oku dialog(currency);
    dialog.ShowModal();
    currency = dialog.dtip;
    const double unit = dialog.birim == 0 ? 1 : dialog.birim;
    difference = currency_amount * dialog.dovkur / unit - local_amount;
  } else {
    const int kind = conversion_kind <= 0 ? GV().Doviz_Cevrim : conversion_kind;
    double unit = QueryFloat("SELECT BIRIM FROM KUR WHERE SIRA = #0", currency);
    if (unit == 0) unit = 1;
    const TXQuery rate("SELECT " + QString(RateColumn(kind)) + " FROM " + MapCurrencyTableName("DOVIZ") +
                           " WHERE SIRA = #0 AND TARIH = $1",
                       currency, SqlDate(rate_date));
    if (rate.Found()) difference = currency_amount * rate.Field(0).AsFloat() / unit - local_amount;
  }
  if (write) {
    TXQuery update;
    update.SetLog(false);
    update.Execute(
        FormatSQL("UPDATE " + table + " SET UPDATE_KODU = 'X', KURFARKI = #0, DOVTIP = #1 WHERE SC_NO = $2",
                  difference, currency, paper));
  }
  if (std::abs(difference) <= 0.1) difference = 0;
}
