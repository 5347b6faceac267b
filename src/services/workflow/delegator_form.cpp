#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "services/workflow/object_process.h"

namespace {

namespace msg {
constexpr int kPleaseWait = -834;
// Of the workflow module.
constexpr int kPassingOn = 206;
constexpr int kConverting = 207;
}  // namespace msg

// Says what is going on, runs it once it is on the screen, and closes.
class TfrmDelegator : public TBasisKavForm {
 public:
  explicit TfrmDelegator(WfBLType kind) : kind_(kind) { Tag = msg::kPleaseWait; }

 private:
  void BuildScreen() override {
    const int text = kind_ == wfBLSystemUpgrade ? msg::kConverting : msg::kPassingOn;
    SetContent(Column{Label(GetModulMessageText(text, ModulNo(nmWorkFlow))).Name("msgMemo")});
  }

  void FormReady() override {
    TBasisKavForm::FormReady();
    repaint();
    try {
      if (kind_ == wfBLSystemUpgrade)
        WFObjProcess::UpgradeSystemForObjProcess();
      else
        WFObjProcess::DelegateExpiredWorks();
    } catch (const Exception& error) {
      ShowError(error.Message());
    }
    SetModalResult(mrOk);
  }

  WfBLType kind_;
};

}  // namespace

void WFObjProcess::DoStartWfBL(WfBLType kind) { TfrmDelegator(kind).ShowModal(); }
