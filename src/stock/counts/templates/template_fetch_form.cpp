/*
 * Collects the settings of a template fetch in a dialog and hands them back through the caller's
 * parameter object. The two code inputs are checked against the database when they are left, and
 * their descriptions are shown beside them. Confirm copies the inputs into the parameters and
 * closes with mrOk; the form itself writes nothing to the database, so the caller has to run the
 * fetch.
 */
#include "stock/counts/templates/template_fetch_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/counts/entry/count_lookups.h"

namespace {

namespace msg {
// Numbers of message texts, used for captions, labels and warnings.
constexpr int kCaption = -93283;
constexpr int kTemplate = -93284;
constexpr int kCounter = 3107;
constexpr int kDate = -93210;
constexpr int kLeaveOut = -93285;
constexpr int kWarehouses = -93286;
constexpr int kCells = -93287;
constexpr int kStocks = -93288;
constexpr int kVariants = -93289;
constexpr int kProjects = -93290;
constexpr int kExisting = -93291;
constexpr int kOk = -97451;  // "&OK", in either language
constexpr int kNoSuchTemplate = -97452;
constexpr int kNoSuchCounter = -96172;
constexpr int kNotEmpty = -97991;
}  // namespace msg

const LookupRequest kTemplateLookup{"STOKSAYIMSABLON", {{"SABLON_KODU", -93284}, {"ACIKLAMA", 592}}, -4511};
// The last member is a filter: just MRPISCI rows with KAYNAK_TIPI 'P' are offered.
const LookupRequest kCounterLookup{"MRPISCI", {{"SICILNO", 3107}, {"ISIM", 592}}, 3107, "KAYNAK_TIPI='P'"};

}  // namespace

// The form keeps a reference, so the parameter object must outlive it.
TSayimSablondanGetirFrm::TSayimSablondanGetirFrm(QWidget* owner, TSayimSablondanGetirParam& parameters)
    : TKavForm({.caption = GetMessageText(msg::kCaption)}), parameters_(parameters) {
  // Passing the flags keeps the form a window of its own; Qt's setParent without them would turn
  // it into a plain child widget.
  setParent(owner, windowFlags());
}

void TSayimSablondanGetirFrm::BuildScreen() {
  // Boxes for a feature that is switched off are disabled and start unticked, so Confirm passes
  // false for them. The others start ticked, which leaves out codes without movements unless the
  // user decides otherwise.
  const bool warehouses = GV().Local_Depo;
  SetContent(Column{
      Fields({
          {Label(msg::kTemplate), Edit("txtSablonKodu")
                                      .MaxLength(15)
                                      .As(template_)
                                      .Lookup(kTemplateLookup, "rhbSablonKodu")
                                      .OnExit([this] { TemplateLeft(); })
                                      .Beside(Description("txtSablonKoduAcik").As(template_name_).Width(40))},
          {Label(msg::kCounter), Edit("txtSayimPer")
                                     .Width(15)
                                     .As(counter_)
                                     .Lookup(kCounterLookup, "rhbSayimPer")
                                     .OnExit([this] { CounterLeft(); })
                                     .Beside(Description("txtSayimPerAcik").As(counter_name_).Width(30))},
          {Label(msg::kDate), Date("dtpSayimTarih").DateValue(Today()).As(date_)},
      }),
      Group(msg::kLeaveOut,
            Column{
                Check("chkDepoKodlari", msg::kWarehouses)
                    .As(warehouses_)
                    .Enabled(warehouses)
                    .Checked(warehouses),
                Check("chkHucreKodlari", msg::kCells).As(cells_).Enabled(warehouses).Checked(warehouses),
                Check("chkStokKodlari", msg::kStocks).As(stocks_).Checked(true),
                Check("chkYapKodlari", msg::kVariants)
                    .As(variants_)
                    .Enabled(GV().EsnekYapVarMi)
                    .Checked(GV().EsnekYapVarMi),
                Check("chkProjeKodlari", msg::kProjects)
                    .As(projects_)
                    .Enabled(Session().Proje_Uygulamasi)
                    .Checked(Session().Proje_Uygulamasi),
            }),
      Check("chkMevcutSayimlaEslesenleriGetirme", msg::kExisting).As(existing_),
      Buttons{Button("btnKaydet", msg::kOk, kbtnOk).Default().OnClick([this] { Confirm(); }), CancelButton()},
  });
}

void TSayimSablondanGetirFrm::TemplateLeft() {
  QString code = template_->Text().trimmed();
  // An empty code may be left here, so that the user can move on; Confirm is what refuses it.
  if (code.isEmpty()) return;
  // Codes are stored with 15 characters, so "12" must become "000000000000012" before it can be
  // found. The padded form is also put back into the input, where Confirm reads it.
  code = PadLeft(code, 15, u'0');
  const TXQuery found("SELECT SABLON_KODU,ACIKLAMA FROM STOKSAYIMSABLON WHERE SABLON_KODU=$0", code);
  if (!found.Found()) RaiseWarning(msg::kNoSuchTemplate, code);
  template_->SetText(code);
  template_name_->SetText(found["ACIKLAMA"].AsString());
}

void TSayimSablondanGetirFrm::CounterLeft() {
  // The name stays empty for an empty counter, which clears the description of an earlier one.
  QString name;
  if (!counter_->IsEmpty() && !PersonelIsimBul(counter_->Text().trimmed(), name))
    RaiseWarning(msg::kNoSuchCounter, counter_->Text().trimmed());
  counter_name_->SetText(name);
}

// Only what the dialog asks for is written. The count code, its description and
// SadeceKendiKaydiUzerindeIslemYapsin have no input here and keep the values the caller gave them.
void TSayimSablondanGetirFrm::Confirm() {
  if (template_->IsEmpty()) {
    SetFocus(template_);
    RaiseWarning(msg::kNotEmpty);
  }
  parameters_.SablonKodu = template_->Text().trimmed();
  // An input left empty does not clear a number that the caller had already set.
  if (!counter_->IsEmpty()) parameters_.SayimPersonelSicilNo = counter_->Text().trimmed();
  parameters_.SayimTarihi = date_->AsDate();
  parameters_.HareketsizDepolariHaricTut = warehouses_->Checked();
  parameters_.HareketsizHucreleriHaricTut = cells_->Checked();
  parameters_.HareketsizStokKodlariniHaricTut = stocks_->Checked();
  parameters_.HareketsizYapKodlariHaricTut = variants_->Checked();
  parameters_.HareketsizProjeKodlariniHaricTut = projects_->Checked();
  parameters_.MevcutSayimlaEslesenleriGetirme = existing_->Checked();
  // Set last, when all parameters are filled.
  SetModalResult(mrOk);
}
