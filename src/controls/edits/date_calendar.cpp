/*
 * Puts a button on an edit that drops a calendar popup below it, and turns a choice in the popup
 * into the edit's new date. AttachCalendar wires the button to Open, which creates a CalendarPopup
 * as a child of the edit. Days and buttons alike end in Choose. No pointer to the popup is kept:
 * OpenCalendar finds it again among the edit's children by its object name.
 */
#include "controls/edits/date_calendar.h"

#include <QCalendar>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/edits/buttons.h"
#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

namespace {

constexpr int kToday = -4104;
constexpr int kClear = -4428;
constexpr char kPopupName[] = "DateCalendar";

// The common messages of the buttons; their English texts without a session.
QString ButtonText(int message, const char* english) {
  return CurrentBasisClass ? GetMessageText(message) : QString(english);
}

class CalendarPopup : public QFrame {
 public:
  explicit CalendarPopup(TCustomEdit& edit) : QFrame(&edit, Qt::Popup), edit_(edit) {
    setObjectName(kPopupName);
    // Without this, closed popups would pile up as children of the edit, and OpenCalendar would go
    // on finding them.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* calendar = new QCalendarWidget(this);
    calendar->setObjectName("Calendar");
    if (IsIranCulture()) calendar->setCalendar(QCalendar(QCalendar::System::Jalali));
    calendar->setGridVisible(true);
    try {
      if (!edit.IsEmpty()) calendar->setSelectedDate(ToQDate(edit.AsDate()));
    } catch (const std::exception&) {
      // A text that is no date opens the calendar on today.
    }
    auto* today = new QPushButton(ButtonText(kToday, "Today"), this);
    today->setObjectName("btnToday");
    auto* clear = new QPushButton(ButtonText(kClear, "Clear"), this);
    clear->setObjectName("btnClear");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(today);
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(calendar);
    layout->addLayout(buttons);

    Connect(calendar, &QCalendarWidget::clicked, this, [this](QDate day) { Choose(FromQDate(day)); });
    // clicked reports the mouse; activated also reports the Return key.
    Connect(calendar, &QCalendarWidget::activated, this, [this](QDate day) { Choose(FromQDate(day)); });
    Connect(today, &QPushButton::clicked, this, [this] { Choose(Today()); });
    // Day 0 stands for no date.
    Connect(clear, &QPushButton::clicked, this, [this] { Choose(0); });
  }

 private:
  // close() merely schedules the deletion, so edit_ can still be used after it.
  void Choose(TDateTime day) {
    close();
    SetFocus(&edit_);
    edit_.SetAsDate(day);
  }

  TCustomEdit& edit_;
};

void Open(TCustomEdit& edit) {
  // A choice would change the value, so a read-only or disabled edit gets no popup.
  if (edit.ReadOnly() || !edit.isEnabled()) return;
  auto* popup = new CalendarPopup(edit);
  popup->adjustSize();
  // A popup is a window of its own, so the edit's lower left corner has to be given in screen
  // coordinates.
  popup->move(edit.mapToGlobal(QPoint(0, edit.height())));
  popup->show();
}

}  // namespace

void AttachCalendar(TCustomEdit& edit) {
  auto* button = new TKavSpeedButton(&edit, kbtnCustom);
  button->setObjectName(edit.objectName() + "_Takvim");
  button->setIcon(ThemeIcon("view-calendar"));
  button->OnClick = [&edit] { Open(edit); };
  edit.AddButton(button);
}

QWidget* OpenCalendar(const TCustomEdit& edit) {
  return edit.findChild<QWidget*>(kPopupName, Qt::FindDirectChildrenOnly);
}
