#pragma once

#include <QString>

// The languages that the suite has texts for, as the session's Kavrel_Dil numbers them.
enum class Language { kTurkish = 0, kEnglish = 1 };

// The language of the suite's own windows, of Qt's, and of numbers and dates.
Language UiLanguage();
void SetUiLanguage(Language language);

// One of the suite's own texts, which have no message number.
QString Localized(const char* turkish, const char* english);
