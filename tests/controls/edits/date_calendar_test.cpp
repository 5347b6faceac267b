/*
 * Opens the calendar of a date edit by its button and checks that a picked day, today's button and
 * the clearing button reach the edit. OpenCalendar gives the popup open for the edit, or null, and
 * events have to settle after a choice before the edit is read.
 */
#include "controls/edits/date_calendar.h"

#include <QCalendarWidget>
#include <QPushButton>

#include "tests/controls/edits/edit_test_form.h"

namespace {

TEST(DateCalendar, ADayTodayOrNothingIsTakenAsIfTyped) {
  EditTestForm form;
  auto screen = form.With(Date("X").Calendar());
  auto& edit = screen.Get<TCustomEdit>("X");
  const auto open = [&] {
    screen.Click("X_Takvim");
    QWidget* popup = OpenCalendar(edit);
    EXPECT_TRUE(popup && popup->isVisible());
    return popup;
  };

  screen.Fill("X", "15.03.2027");
  QWidget* popup = open();
  // The lines below go through the pointer, so the test has to stop here if no popup came up.
  ASSERT_TRUE(popup);
  auto* calendar = popup->findChild<QCalendarWidget*>("Calendar");
  EXPECT_EQ(calendar->selectedDate(), QDate(2027, 3, 15));
  emit calendar->clicked(QDate(2027, 3, 20));
  SettleEvents();
  EXPECT_EQ(OpenCalendar(edit), nullptr);
  EXPECT_EQ(edit.AsDate(), EncodeDate(2027, 3, 20));

  popup = open();
  ASSERT_TRUE(popup);
  popup->findChild<QPushButton*>("btnToday")->click();
  SettleEvents();
  EXPECT_EQ(edit.AsDate(), Today());

  popup = open();
  ASSERT_TRUE(popup);
  popup->findChild<QPushButton*>("btnClear")->click();
  SettleEvents();
  EXPECT_TRUE(edit.IsEmpty());
}

}  // namespace
