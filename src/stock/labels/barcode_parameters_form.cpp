/*
 * Edits the row of barcode settings and keeps the fields for automatic generation in step with
 * their check box. BuildScreen hooks the check and the cache refresh onto params_ before opening
 * it, so each post goes through CheckAutomatic, whether the OK button, the ISBN box or the last
 * tab stop starts it. ApplyAutomatic opens or closes the fields and leaves their values alone.
 */
#include "stock/labels/barcode_parameters_form.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCaption = -94077;
constexpr int kRange = -94078;
constexpr int kTurkish1 = -94079;
constexpr int kTurkish2 = -94080;
constexpr int kIsbn = -94081;
constexpr int kTwelveDigits = -94082;
constexpr int kNoPriceWithoutWeight = -94083;
constexpr int kAutomatic = -94084;
constexpr int kFixedPart = -94085;
constexpr int kVariableCount = -94086;
constexpr int kGeneration = -94087;
constexpr int kFieldNeeded = -97991;
constexpr int kVariableNeeded = -97392;
}  // namespace msg

}  // namespace

void TBarparam_Form::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  params_.setObjectName("xqBarkodPrm");
  params_.SetTable("BARKODPRM", {"BASAMAK1"});
  params_.AfterOpenOpr = aoFirst;
  params_.BeforePost = [this] { CheckAutomatic(); };
  // Without this the cached settings would keep their values from before the post.
  params_.AfterPost = [] { RefreshCachedQuery(PRM_BARKOD); };
  const bool commercial = Session().KavrelPrg == npDazid;
  SetContent(Column{
      Fields(params_,
             {
                 {Label(msg::kRange),
                  FromTo(Integer("BASAMAK1").Width(6).As(first_), Integer("BASAMAK2").Width(6))},
                 {Check("TURKCE_1", msg::kTurkish1)},
                 {Check("TURKCE_2", msg::kTurkish2)},
                 {Check("ISBN", msg::kIsbn).OnExit([this] {
                   if (params_.State() == dsEdit) params_.Post();
                 })},
                 {Check("EAN13", msg::kTwelveDigits)},
                 {Check("YEDEK1", msg::kNoPriceWithoutWeight).Visible(commercial)},
                 {Check("YEDEK2", msg::kAutomatic).As(automatic_).OnClick([this] {
                   ApplyAutomatic(automatic_->Checked());
                 })},
             }),
      Group(msg::kGeneration,
            Fields(params_,
                   {
                       {Label(msg::kFixedPart), Edit("YEDEK5").As(fixed_).Width(20)},
                       {Label(msg::kVariableCount), Integer("YEDEK7").As(variable_).Width(6)},
                   }))
          .Name("gbOtomatik")
          .As(generation_),
      Buttons{Button("OkBtn", 896, kbtnOk).OnClick([this] {
                // With nothing being edited or inserted, the form just closes. Close comes after
                // Post, so a post that raises leaves the form open with its values.
                if (params_.State() == dsEdit || params_.State() == dsInsert) params_.Post();
                Close();
              }),
              // As closing the tab does, it asks before typed changes are thrown away.
              Button("CancelBtn", 2346, kbtnCancel).OnClick([this] {
                if (MayThrowAwayTypedChanges()) Close();
              })},
      // The last tab stop saves and goes round to the first field.
      ShadowEdit("golge").OnEnter([this] {
        params_.Post();
        SetFocus(first_);
      }),
      Spacer(),
  });
  params_.Open();
  // No click has happened yet, so the fields are set from the stored value. This has to follow
  // Open, which brings the row.
  ApplyAutomatic(params_["YEDEK2"].AsString() == "E");
}

void TBarparam_Form::Activate() {
  TFormChild::Activate();
  UseRecords(params_);
}

void TBarparam_Form::ApplyAutomatic(bool on) {
  // The edits are cast because a list in braces needs one pointer type for all its entries.
  for (QWidget* control : {generation_, static_cast<QWidget*>(fixed_), static_cast<QWidget*>(variable_)})
    control->setEnabled(on);
}

void TBarparam_Form::CheckAutomatic() {
  // With automatic generation off, the two fields may hold anything. With it on, a fixed part of
  // nothing but blanks is refused, and so is a variable count of 0 or less.
  if (params_["YEDEK2"].AsString() != "E") return;
  if (params_["YEDEK5"].AsString().trimmed().isEmpty()) RefuseAt(fixed_, msg::kFieldNeeded);
  if (params_["YEDEK7"].AsInteger() < 1) RefuseAt(variable_, msg::kVariableNeeded);
}
