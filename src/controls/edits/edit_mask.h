#pragma once

#include <QString>

// The mask of a date in the user's short date format: "!90/90/0000;1;_" for day, month and year.
QString DateEditMask();

// A mask of the suite's notation in that of QLineEdit.
QString ToInputMask(const QString& edit_mask);

// What an unfilled place of a date shows.
inline constexpr QChar kMaskBlank = u'_';

// The user's date format in the letters of Qt's date formats.
QString QtDateFormat();

// A date with every place of its mask filled.
QString DateForMask(double date);

// The date with each blank taken from today. A year of which only the last two digits were typed is padded
// instead ("24" becomes "0024"), since today's digits behind them would make the year 2425.
QString CompleteDateText(QString masked_text, double today);
