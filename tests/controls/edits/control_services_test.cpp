/*
 * Checks the services around the controls: marks in restriction texts, class names, button icons
 * and fonts, file dialogs, and access from outside through QAccessible. The tests share no
 * fixture, yet the command line switches are common to the whole program, so a test that depends
 * on one sets it before making its controls.
 */
#include <gmock/gmock.h>

#include <QAccessible>

#include "controls/edits/control_values.h"
#include "controls/edits/file_dialogs.h"
#include "controls/edits/restriction_text.h"
#include "core/baselib/switches.h"
#include "forms/services/form_theme.h"
#include "tests/controls/edits/edit_test_form.h"

namespace {

TEST(RestrictionText, OnlyAMarkedExpressionEscapesQuoting) {
  // One pair of marks, the outermost, is taken off and the inner pair stays. A text without marks
  // is left as it is.
  EXPECT_EQ(WrapLineParenText("\r(A\r(B)\r)\r"), "(A\r(B)\r)");
  EXPECT_EQ(WrapLineParenText("(A)"), "(A)");
  EXPECT_EQ(ConvertRestrictionText("\r(A+1)\r"), "\r(A+1)\r");
  EXPECT_FALSE(HasLineParenMarks("\r(A"));
}

TEST(ControlClasses, AreKnownByTheirAncestorsNames) {
  const TDBNumber number;
  for (const char* name : {"TDBNumber", "TCustomEdit", "TControl", "QWidget"})
    EXPECT_TRUE(ClassNameInChain(number, name)) << name;
  EXPECT_FALSE(ClassNameInChain(number, "tcustomedit"));
}

TEST(ButtonIcons, EveryKindHasOne) {
  // The loop needs the kinds to be consecutive, and a kind added after kbtnExportDoc would go
  // untested.
  for (int kind = kbtnOk; kind <= kbtnExportDoc; ++kind)
    EXPECT_FALSE(ButtonIcon(static_cast<TKavButtonType>(kind)).pixmap(16).isNull()) << kind;
}

// Under the desktop's own look a button of a kind keeps its font when the form's font changes.
TEST(ButtonIcons, UnderTheDesktopsOwnLookAKindsButtonKeepsItsFont) {
  QWidget form;
  const auto button = [&form](bool own_look) {
    SetCommandLineArguments(own_look ? QStringList{"NOTHEME"} : QStringList{});
    auto* made = new TKavBitButton("Tamam", &form);
    made->SetKavButtonType(kbtnOk);
    return made;
  };
  // The switch counts while the button is being made: it is gone again by the time ChangeUIFont
  // runs, and this button still keeps its font.
  const TKavBitButton* own = button(true);
  const TKavBitButton* styled = button(false);
  ChangeUIFont(form, "Tahoma");
  EXPECT_NE(own->font().family(), "Tahoma");
  EXPECT_EQ(styled->font().family(), "Tahoma");
}

TEST(FileDialogs, GiveTheChosenPathOrNothing) {
  TSaveDialog dialog({.filter = "Excel|*.xlsx"});
  ExpectFileDialog("/tmp/stok.xlsx");
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/tmp/stok.xlsx");
  ExpectFileDialog("");
  EXPECT_FALSE(dialog.Execute());
}

TEST(Automation, ReadsAndSetsControlsByComponentName) {
  SetCommandLineArguments({"/uiautomation"});
  EditTestForm form;
  auto screen = form.With(Column{Edit("Kod"), Combo("Tip", {"Bir", "İki"}), Check("Kilit", "Kilitli"),
                                 Button("OkBtn", "Tamam").With([](TControl& button) { button.Tag = 2; })});
  const auto view = [&](const char* name) {
    return QAccessible::queryAccessibleInterface(&screen.Get<QWidget>(name));
  };

  view("Kod")->setText(QAccessible::Value, "A1");
  view("Kilit")->setText(QAccessible::Value, "true");
  view("Tip")->setText(QAccessible::Value, "İki");
  // A text that is no choice of the combo leaves İki in place.
  view("Tip")->setText(QAccessible::Value, "Other");

  EXPECT_EQ(screen.Text("Kod"), "A1");
  EXPECT_EQ(view("Kilit")->text(QAccessible::Value), "True");
  EXPECT_EQ(view("Tip")->text(QAccessible::Value), "İki");
  EXPECT_EQ(view("Kilit")->text(QAccessible::Name), "Kilitli");
  // The button is named by its component name and its Tag, here 2, and its caption goes to the
  // description; the check is named by its caption.
  EXPECT_EQ(view("OkBtn")->text(QAccessible::Name), "OkBtn_2");
  EXPECT_EQ(view("OkBtn")->role(), QAccessible::Button);
  EXPECT_EQ(view("OkBtn")->text(QAccessible::Description), "Tamam");
  EXPECT_EQ(view("Kod")->text(QAccessible::Description), "A1");
}

}  // namespace
