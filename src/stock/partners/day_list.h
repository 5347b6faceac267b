#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The several loading or delivery days of a customer-stock record: kind "C" days of the month 1 to 31, kind
// "X" weekdays 0 to 6 (their position in the list of weekday names), each with a time "hh:mm". Stored as
// <EKBILGILER><YUKLEMEGUNLERI><GUNLUK><GUN DEGER="3"
// SAAT="09:30"/>...</GUNLUK></YUKLEMEGUNLERI></EKBILGILER>.
struct DayListRow {
  QString day;  // as shown: the number for "C", the weekday's name for "X"
  QString time;
};

// The weekday names, Sunday first.
QStringList WeekdayNames();

// The rows of a stored list, in document order; an empty or broken text gives none.
std::vector<DayListRow> ReadDayList(QChar kind, const QString& xml);
// The text to store; rows whose day or time is not valid are left out.
QString WriteDayList(QChar kind, const std::vector<DayListRow>& rows);
// Whether a text is a time of day "hh:mm".
bool IsTimeOfDay(const QString& text);

// Edits a list in a modal dialog; with `delivery` it speaks of delivery days. Returns the list to store.
QString CokluYuklemeGunuGirisi(QChar kind, const QString& xml, bool delivery);
