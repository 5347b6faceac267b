#pragma once

class QWidget;
class TCustomEdit;

// Gives a date edit a button that drops down a calendar, under which one button takes today and another
// empties the edit. Choosing a day is as if the user had typed it.
void AttachCalendar(TCustomEdit& edit);

// The calendar that is open over the edit; null when there is none.
QWidget* OpenCalendar(const TCustomEdit& edit);
