/*
 * Translates the grids' English texts through one table shared by the whole program. GridText
 * fills the table on first use and looks the English text up in it. LocalizeGridResourceStrings
 * empties and refills it, so it has to run again when the session or its language changes.
 * MenuCaption bypasses the table and asks for its message at each call.
 */
#include "controls/grids/grid_texts.h"

#include <QHash>

#include "core/baselib/messages.h"
#include "core/session/session.h"

namespace {

constexpr int kEnglish = 1;

// The built-in texts and their common messages.
constexpr std::pair<const char*, int> kTexts[] = {
    {"<No data to display>", 5431},
    {"Columns", 5434},
    {"Customization", 5435},
    {"Drag a column header here to group by that column", 5436},
    {"equals", 1230},
    {"does not equal", 4214},
    {"is less than", 1231},
    {"is less than or equal to", 1232},
    {"is greater than", 1233},
    {"is greater than or equal to", 1234},
    {"like", 4215},
    {"not like", 4216},
    {"is yesterday", 4121},
    {"is today", 4104},
    {"is tomorrow", 4120},
    {"is last week", 4123},
    {"is last month", 4125},
    {"is last year", 4127},
    {"is this week", 5453},
    {"is this month", 5454},
    {"is this year", 5455},
    {"is next week", 4122},
    {"is next month", 4124},
    {"is next year", 4126},
    {"and", 1216},
    {"or", 1217},
    {"is blank", 4193},
    {"is not blank", 5456},
    {"begins with", 4280},
    {"does not begin with", 5457},
    {"ends with", 5458},
    {"does not end with", 5459},
    {"contains", 5460},
    {"does not contain", 5461},
    {"(All)", 779},
    {"(Custom...)", 50},
    {"(Blanks)", 5462},
    {"Filter", 5466},
    {"Clear &All", 5470},
    {"Custom Filter", 5476},
    {"Invalid value", 5477},
    {"to represent any single character", 5479},
    {"to represent any series of characters", 5480},
    {"Show rows where:", 5481},
    {"Click here to define a filter", 7247},
    {"OK", 23},
    {"Cancel", 24},
    {"Data", 7036},
    {"Drop Filter Fields Here", 7037},
    {"Drop Data Fields Here", 7038},
    {"Drop Row Fields Here", 7039},
    {"Drop Column Fields Here", 7040},
    {"Grand Total", 7041},
    {"PivotGrid Field List", 7045},
    {"Row Area", 7047},
    {"Column Area", 7048},
    {"Filter Area", 7049},
    {"Data Area", 7050},
    {"%s Total", 7051},
    {"Hide", 7070},
    {"Move to Left", 7074},
    {"Move to Right", 7075},
    {"Expand All", 7078},
    {"Collapse All", 7079},
    {"Remove All Sorting", 7085},
    {"Find", 90101},
    {"Sort Ascending", 90102},
    {"Sort Descending", 90103},
    {"Group By This Field", 90104},
    {"Remove from grouping", 90105},
    {"Footer", 90106},
    {"Sum", 90107},
    {"Min", 90108},
    {"Max", 90109},
    {"Count", 90110},
    {"Average", 90111},
    {"None", 90112},
};

// No value means that no session was found yet, an empty table means English, and a filled one
// maps English texts to translations.
std::optional<QHash<QString, QString>> translations;

}  // namespace

void LocalizeGridResourceStrings() {
  translations.reset();
  if (!CurrentBasisClass) return;
  translations.emplace();
  // Leaves the empty table in place, so GridText does not load again at each call.
  if (CurrentBasisClass->Kavrel_Dil == kEnglish) return;
  try {
    // The numbers are negated here: "Find" with 90101 asks for -90101. If a call throws, the texts
    // read so far stay, and GridText does not retry the rest.
    for (const auto& [english, message] : kTexts) translations->insert(english, GetMessageText(-message));
  } catch (const std::exception&) {
    // The remaining texts stay English, which is better than no grid.
  }
}

// Without a session the table is still missing after loading, so the next call tries again. The
// match is exact, including capitals and &; an unlisted text or an empty translation gives the
// English back.
QString GridText(const char* english) {
  if (!translations) LocalizeGridResourceStrings();
  const QString text = translations ? translations->value(english) : QString();
  return text.isEmpty() ? QString(english) : text;
}

QString MenuCaption(int message, const QString& fallback, int module) {
  return CurrentBasisClass ? GetModulMessageText(message, module) : fallback;
}
