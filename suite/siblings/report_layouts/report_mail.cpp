#include "suite/siblings/report_layouts/report_mail.h"

#include <QTemporaryDir>

#include "controls/edits/screen.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "forms/base_form.h"
#include "platform/system/paths.h"
#include "reporting/data/layout_library.h"
#include "services/mail/mail_sending.h"

namespace {

namespace msg {
constexpr int kNoRecipient = -9665;
constexpr int kNotSent = -9666;
constexpr int kSent = -9667;
}  // namespace msg

constexpr int kCaptionKey = 12;

class ReportMailDialog : public TBasisKavForm {
 public:
  explicit ReportMailDialog(IKavrelDataBridge& report)
      : report_(report), title_(report.GetData(kCaptionKey).toString()) {
    Tag = -9659;
  }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Fields({
            {Label(-9660), Edit("Kime").As(to_).Width(50)},
            {Label(-9661), Edit("Konu").As(subject_).Width(50).Value(title_)},
            {Label(-9662),
             Combo("DosyaTuru", {{"PDF", QString(".pdf")}, {"Excel", QString(".xlsx")}}).As(extension_)},
            {Label(-9663), Memo("Ileti").As(body_).Lines(6)},
        }),
        Buttons{Button("Gonder", -9664, kbtnEMail).Result(mrOk).OnClick([this] { Send(); }), CancelButton()},
    });
  }

  void Send() {
    if (to_->IsEmpty()) RaiseWarning(msg::kNoRecipient);
    const QTemporaryDir folder(NativePath(PrivateTempFolder()) + "/mail");
    if (!folder.isValid()) throw Exception(folder.errorString());
    // A ";" would end the path in the list of attachments.
    const QString name = ReplaceInvalidFileChars(title_, "_").replace(';', '_');
    const QString file = folder.filePath(SafeFileName(name + extension_->Value()));
    report_.SetData(layout_key::kWriteFile, file);
    if (!EPostaYolla(
            {.to = to_->Text(), .subject = subject_->Text(), .attachments = file, .body = body_->Text()}))
      RaiseWarning(msg::kNotSent);
  }

  IKavrelDataBridge& report_;
  const QString title_;
  TCustomEdit* to_ = nullptr;
  TCustomEdit* subject_ = nullptr;
  TKavComboBox* extension_ = nullptr;
  TMemo* body_ = nullptr;
};

}  // namespace

void MailReport(IKavrelDataBridge& report) {
  if (ReportMailDialog(report).ShowModal() == mrOk) ShowInfo(msg::kSent);
}
