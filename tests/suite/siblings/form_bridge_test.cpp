/*
 * Checks that a call through the form bridge opens a program's form and delivers its link, and
 * that a refused call opens nothing. Both test programs create a LinkTarget, which appends each
 * link it receives to the fixture's list.
 */
#include "core/baselib/suite_programs.h"
#include "forms/child_form.h"
#include "forms/window_messages.h"
#include "module/program_table.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kWindowProgram = 70;
constexpr int kDialogProgram = 100;

class LinkTarget : public TFormChild {
 public:
  LinkTarget(const FormOrigin& origin, QStringList* links) : TFormChild(origin), links_(*links) {}

  // Only the message that carries a link is taken here; the base class must still get the others
  // to work as a form.
  void WndProc(TMessage& message) override {
    if (message.Msg != form_message::kCopyData) return TFormChild::WndProc(message);
    links_ << std::any_cast<QString>(message.Data);
  }

 private:
  QStringList& links_;
};

class FormBridge : public CompanyTest {
 protected:
  FormBridge() {
    for (const int program : {kWindowProgram, kDialogProgram}) Programs().Add<LinkTarget>(program, &links);
  }

  QStringList links;
};

TEST_F(FormBridge, HandsTheLinkOnceToTheFormThatItOpened) {
  Open(kWindowProgram);
  CallFormBridge(kStock, kWindowProgram, "window");
  SettleEvents();

  ExpectDialog([this](ScreenDriver& dialog) {
    // The first link is already in the list, so a size of 2 means that the dialog has its own.
    // Closing it earlier could lose the link.
    dialog.WaitUntil([this] { return links.size() == 2; });
    dialog.Close();
  });
  CallFormBridge(kStock, kDialogProgram, "dialog");
  SettleEvents();

  EXPECT_THAT(links, ElementsAre("window", "dialog"));
}

TEST_F(FormBridge, OpensNothingThatTheUserMayNotOrThatIsNotInstalled) {
  company.User("CLERK", 2).SignIn("CLERK");

  CallFormBridge(kStock, kWindowProgram, "no right");
  CallFormBridge(1, kWindowProgram, "invoices");
  SettleEvents();

  EXPECT_THAT(OpenForms(), IsEmpty());
  EXPECT_EQ(messages.Texts().size(), 2);
}

}  // namespace
