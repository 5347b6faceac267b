#include "controls/edits/edit_mask.h"
#include "tests/controls/edits/edit_test_form.h"
#include "tests/support/company_test.h"

#include <gmock/gmock.h>

#include <QClipboard>
#include <QScreen>
#include <QToolTip>

namespace {

TEST(TypedEdit, NumbersTakeOnlyTheirOwnKeysAndAreFormattedOnLeaving) {
  const struct {
    EditNode edit;
    const char* typed;
    const char* while_typing;
    const char* after_leaving;
  } cases[] = {
      {Number("X").Decimals(2), "12345,5", "12.345,5", "12.345,50"},
      {Number("X").Decimals(2), "1a2,3,45", "12,34", "12,34"},
      {Number("X").Decimals(2), "-0,05", "-0,05", "-0,05"},
      {Number("X").Decimals(2), "0012", "12", "12,00"},
      {Number("X").Decimals(2), "-0007,5", "-7,5", "-7,50"},
      {Number("X").Decimals(2), "1-2", "12", "12,00"},
      {Number("X"), "5+", "5.000", "5.000"},
      {Number("X"), "1234,56700", "1.234,56700", "1.234,567"},
      {Integer("X"), "1,5+23456789", "1523456", "1523456"},
      // The length counts the digits, not the separators that come by themselves.
      {Number("X").Decimals(0).MaxLength(5), "1234567", "12.345", "12.345"},
      {Edit("X").Upper().MaxLength(5), "çivi-12", "ÇİVİ-", "ÇİVİ-"},
      {Edit("X").Mask("!90:00;1;_"), "09a30", "09:30", "09:30"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.typed);
    EditTestForm form;
    auto screen = form.With(entry.edit);
    screen.Type(entry.typed);
    EXPECT_EQ(screen.Text("X"), entry.while_typing);
    screen.Press(Qt::Key_Tab);
    EXPECT_EQ(screen.Text("X"), entry.after_leaving);
  }
}

// The texts come from the company's messages.
using NumberKeys = CompanyTest;

// A key that the number does not take says so beside the edit, rather than let "1,5,5" become 1,55 unseen.
TEST_F(NumberKeys, AKeyThatTheNumberDoesNotTakeSaysSo) {
  const struct {
    const char* typed;
    const char* shown;
    QString said;  // empty for nothing
  } cases[] = {
      {"1,5,5", "1,55", R"(Bir sayının tek ondalık ayırıcısı olur; ikinci "," alınmadı.)"},
      {"1e308", "1.308", R"(Buraya yalnızca rakam yazılabilir; "e" alınmadı.)"},
      {"1.000", "1.000", {}},  // the thousands are grouped by themselves
      {"1,255", "1,25", {}},   // a decimal beyond the field's is not taken, as the field shows
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.typed);
    EditTestForm form;
    auto screen = form.With(Number("X").Decimals(2));
    QToolTip::showText(QPoint(), "-", &screen.Get<QWidget>("X"));
    screen.Type(entry.typed);
    EXPECT_EQ(screen.Text("X"), entry.shown);
    EXPECT_EQ(QToolTip::text(), entry.said.isEmpty() ? "-" : entry.said);
  }
}

TEST(TypedEdit, ANumberCanBeMendedInTheMiddleAndPasted) {
  EditTestForm form;
  auto screen = form.With(Number("X").Decimals(2));
  auto& edit = screen.Get<TCustomEdit>("X");
  screen.Type("1234,25");
  edit.setCursorPosition(2);
  screen.Press(Qt::Key_Backspace);
  screen.Type("98");
  EXPECT_EQ(screen.Text("X"), "98.234,25");

  QGuiApplication::clipboard()->setText("-2.000,9");
  edit.selectAll();
  screen.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.AsFloat(), -2000.9);
  EXPECT_EQ(edit.AsInteger(), -2000);

  screen.Press(Qt::Key_Delete);
  edit.selectAll();
  screen.Type("1");
  screen.Press(Qt::Key_Period, Qt::KeypadModifier);
  screen.Type("5");
  EXPECT_EQ(edit.AsFloat(), 1.5);
}

TEST(TypedEdit, AByteEditCannotBeLeftOutOfRange) {
  EditTestForm form;
  auto screen = form.With(Use(new TKavEdit(nullptr, taByte)).Name("X"));
  EXPECT_TRUE(screen.Fill("X", 12));
  EXPECT_FALSE(screen.Fill("X", 300));
  // A refused value is no last value: Ctrl+Right brings back the one that was left with.
  screen.Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(screen.Text("X"), "12");
  EXPECT_TRUE(screen.Fill("X", 255));
}

// Ctrl+Right in a read-only edit moves on and leaves its text, which the user may not change, as it is.
TEST(TypedEdit, AReadOnlyEditTakesNoLastValue) {
  EditTestForm form;
  auto screen = form.With(Column{Edit("X").ReadOnly(), Edit("Y")});
  screen.Get<TCustomEdit>("X").LastValue = "son";
  screen.Focus("X");
  screen.Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(screen.Text("X"), "");
  EXPECT_EQ(screen.Focused(), "Y");
}

TEST(TypedEdit, AWholeNumberPastedIntoAnIntegerEditLosesItsDecimals) {
  EditTestForm form;
  auto screen = form.With(Integer("X"));
  screen.Focus("X");
  QGuiApplication::clipboard()->setText("12,5");
  screen.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(screen.Text("X"), "12");
}

TEST(TypedEdit, EscAndCtrlRightBringTheLastValueBack) {
  EditTestForm form;
  int escapes = 0;
  form.OnKeyDown = [&](const QKeyEvent& key) { return IsKey(key, Qt::Key_Escape) && ++escapes; };
  auto screen = form.With(Edit("X"));
  screen.Fill("X", "AB");
  screen.Fill("X", "");

  screen.Type("other");
  screen.Press(Qt::Key_Escape);
  EXPECT_EQ(screen.Text("X"), "AB");
  EXPECT_EQ(escapes, 0);
  screen.Press(Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);

  screen.Type("other");
  screen.Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(screen.Text("X"), "AB");
  EXPECT_EQ(screen.Focused(), "Next");
}

// An edit shown anew repaints only the inside of its frame, unless the screen's code runs on the change.
TEST(TypedEdit, AnEditShownAnewLooksAsAWholePaintShowsItEvenWhereItsChangePaints) {
  EditTestForm form;
  bool paint = false;
  auto screen = form.With(Edit("X").OnChange([&] {
    if (paint) form.repaint();
  }));
  auto& edit = screen.Get<TCustomEdit>("X");
  const auto shows_it_whole = [&] {
    SettleEvents();
    const QImage shown =
        form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(QRect(edit.mapTo(&form, QPoint()), edit.size())) == whole;
  };
  for (const bool painting : {false, true}) {
    paint = painting;
    edit.SetText(painting ? "painted" : "quiet");
    EXPECT_TRUE(shows_it_whole()) << painting;
  }
}

TEST(DateMask, BlanksComeFromToday) {
  const TDateTime today = EncodeDate(2025, 3, 3);
  EXPECT_EQ(DateEditMask(), "!90/90/0000;1;_");
  for (const auto& [typed, completed] :
       {std::pair("15.__.____", "15.03.2025"), std::pair("15.07.20__", "15.07.2025"),
        std::pair("15.07.24__", "15.07.0024"), std::pair("__.__.____", "03.03.2025")})
    EXPECT_EQ(CompleteDateText(typed, today), completed);
}

// The label is found by the edit's name, less a numbered "__1" ending, with "_L".
TEST(TypedEdit, TheLabelNamedAfterAnEditGoesWithItsEnabledState) {
  const struct {
    const char* edit;
    const char* label;
    Node content;
  } cases[] = {
      {"Miktar__2", "Miktar_L", Column{Label("Miktar").Name("Miktar_L"), Number("Miktar__2")}},
      {"SubeAra__2", "SubeAra_L",
       Fields({{Label("Şube").Name("SubeAra_L"), FromTo(Edit("SubeAra__1"), Edit("SubeAra__2"))}})},
      {"Kod", "Kod_L", Fields({{Label("Kod"), Edit("Kod")}})},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.edit);
    EditTestForm form;
    auto screen = form.With(entry.content);
    QWidget& edit = screen.Get<QWidget>(entry.edit);
    edit.setEnabled(false);
    EXPECT_FALSE(screen.Get<QWidget>(entry.label).isEnabled());
    edit.setEnabled(true);
    EXPECT_TRUE(screen.Get<QWidget>(entry.label).isEnabled());
  }

  // Only the edit's own form is looked at, not another one shown in the same window.
  QWidget desktop;
  auto* other = new TForm;
  other->setParent(&desktop);
  other->SetContent(Label("Kod").Name("Kod_L"));
  auto* own = new TForm;
  own->setParent(&desktop);
  own->SetContent(Column{Label("Kod").Name("Kod_L"), Edit("Kod")});
  FindComponent<QWidget>(*own, "Kod")->setEnabled(false);
  EXPECT_FALSE(FindComponent<QWidget>(*own, "Kod_L")->isEnabled());
  EXPECT_TRUE(FindComponent<QWidget>(*other, "Kod_L")->isEnabled());
}

}  // namespace
