/*
 * Supplies the choices that a label design offers, as lists whose positions are the values stored
 * in the design. The names of contents come from message numbers: Range spreads compact intervals
 * into single numbers, and Numbered puts the position before each text. Stock contents live in one
 * table that feeds both ContentNames and StockContentTypes, so the two lists stay in step. Since
 * stored designs refer to positions, a new entry belongs at the end of a list; one put in the
 * middle would change the meaning of the designs already saved.
 */
#include "stock/labels/label_lists.h"

#include <vector>

#include "core/baselib/messages.h"

namespace {

// The message that names a stock content, with its type: 'K' for a text, 'S' for a number.
struct Content {
  int message;
  char type;
};

// The order of insertion is the numbering. The first list fills positions 0 to 19, so the range
// 1113 to 1116 takes 20 to 23 and message 540 gets 24.
std::vector<Content> StockContents() {
  std::vector<Content> contents{{506, 'K'},  {507, 'K'}, {521, 'K'}, {522, 'K'}, {523, 'K'},
                                {1556, 'K'}, {580, 'K'}, {581, 'K'}, {583, 'S'}, {584, 'S'},
                                {582, 'K'},  {585, 'S'}, {586, 'S'}, {516, 'K'}, {533, 'S'},
                                {534, 'S'},  {535, 'S'}, {526, 'S'}, {536, 'S'}, {537, 'K'}};
  const auto range = [&](int first, int last, char type) {
    for (int message = first; message <= last; ++message) contents.push_back({message, type});
  };
  range(1113, 1116, 'S');
  contents.insert(contents.end(), {{540, 'S'}, {603, 'S'}, {937, 'S'}, {874, 'S'}});
  range(1621, 1623, 'K');
  contents.insert(contents.end(), {{519, 'K'}, {515, 'S'}});
  range(1885, 1888, 'S');
  range(1686, 1689, 'K');
  range(1682, 1685, 'S');
  contents.push_back({938, 'S'});
  range(1889, 1891, 'K');
  contents.push_back({1892, 'K'});
  range(1900, 1902, 'K');
  contents.insert(contents.end(),
                  {{2164, 'K'}, {2175, 'K'}, {2292, 'K'}, {2030, 'S'}, {2478, 'K'}, {2479, 'K'}});
  range(1690, 1693, 'K');
  range(1909, 1912, 'S');
  contents.push_back({553, 'K'});
  return contents;
}

// Both ends are included: {1014, 1019} gives six numbers, and a single message is written as a
// pair of equal ends.
std::vector<int> Range(std::vector<std::pair<int, int>> ranges) {
  std::vector<int> numbers;
  for (const auto& [first, last] : ranges)
    for (int number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

QStringList Numbered(const std::vector<int>& messages, int module) {
  QStringList texts;
  // The list's size before the text is added is the position of that text, so the first one starts
  // with "0-".
  for (const int message : messages)
    texts << QString::number(texts.size()) + "-" + GetModulMessageText(message, module);
  return texts;
}

}  // namespace

QStringList PrinterNames() {
  return {"Zebra",        "Tec B-482",     "Tec B-442",      "Eltron TLP2642/2742", "Intermec 301",
          "Tec B-472",    "Intermec 3400", "Sato CX200",     "Clever Code TDP-643", "Datamax Allegro2",
          "Argox X-2000", "Tec B-430",     "Zebra TLP 2844", "Datamax E CLASS",     "Zebra Z 4M",
          "TSC TTP 243-M"};
}

QString PrinterCode(int position) {
  // One hexadecimal digit holds 0 to 15, which matches the sixteen names of PrinterNames: 10 gives
  // "A". A seventeenth printer would not fit this code.
  if (position < 0 || position > 15) return {};
  return QString::number(position, 16).toUpper();
}

int PrinterPosition(const QString& code) {
  bool number = false;
  const int position = code.trimmed().toInt(&number, 16);
  // The length is checked as well, because "1F" is a valid hexadecimal number but no printer code.
  // Small letters are accepted: "a" gives 10.
  return number && code.trimmed().size() == 1 ? position : -1;
}

// label_library.cpp keeps the same names in the same order and finds a port's settings by this
// position, so both lists have to change together.
QStringList PortNames() { return {"LPT1", "LPT2", "COM1", "COM2", "TEXT", "WINDOWS"}; }

// The order is that of the type tables in label_output.cpp, which are indexed by the symbology's
// number.
QStringList SymbologyNames() { return {"EAN 13", "EAN   8", "CODE 128", "CODE 39"}; }

QStringList AngleNames() { return {"0°", "90°", "180°", "270°"}; }

QStringList RoundingNames() {
  QStringList texts;
  for (const int message : {1026, 2042, 2043, 2044}) texts << GetModulMessageText(message, 4);
  return texts;
}

QStringList ContentNames(TCariStok kind) {
  if (kind == ftCari)
    return Numbered(Range({{1014, 1019}, {1737, 1739}, {1296, 1296}, {1745, 1745}, {1051, 1051}, {1831, 1831},
                           {1020, 1024}, {1734, 1734}, {1025, 1043}, {1861, 1864}, {1044, 1047}, {1865, 1868},
                           {1048, 1050}, {1747, 1747}, {315, 315},   {313, 313},   {334, 334},   {1869, 1872},
                           {779, 779},   {1425, 1425}, {1494, 1494}, {1483, 1483}, {1486, 1486}, {1094, 1094},
                           {1544, 1544}, {319, 319},   {511, 511},   {1780, 1780}, {1743, 1744}, {933, 933},
                           {1652, 1652}, {1799, 1799}}),
                    5);
  // The position counts on across the pairs: here {29, 29} is content 0, {1116, 1116} is 1, and
  // {470, 471} covers 4 and 5.
  if (kind == ftDemirbas)
    return Numbered(Range({{29, 29},   {1116, 1116}, {175, 175}, {31, 31},     {470, 471}, {13, 13},
                           {16, 16},   {19, 19},     {22, 22},   {528, 528},   {780, 780}, {779, 779},
                           {39, 39},   {56, 56},     {71, 71},   {1134, 1136}, {44, 44},   {40, 40},
                           {482, 482}, {46, 46},     {42, 42},   {41, 41},     {72, 72},   {1072, 1072},
                           {52, 52},   {55, 55},     {51, 51},   {50, 50},     {47, 47},   {49, 49},
                           {65, 65},   {67, 67},     {500, 507}, {79, 83},     {214, 216}, {1117, 1118}}),
                    201);
  // Any kind other than the two above gets the stock contents.
  std::vector<int> messages;
  for (const Content& content : StockContents()) messages.push_back(content.message);
  return Numbered(messages, 4);
}

QStringList StockContentTypes() {
  QStringList types;
  for (const Content& content : StockContents()) types << QString(QChar(content.type));
  return types;
}

// Any field_kind other than 0 gets the caption of the text field, and any kind other than ftCari
// and ftDemirbas gets the stock captions.
QString FieldKindCaption(TCariStok kind, int field_kind) {
  switch (kind) {
    case ftCari:
      return GetModulMessageText(field_kind == 0 ? 1694 : 1310, 255);
    case ftDemirbas:
      return GetModulMessageText(field_kind == 0 ? 1119 : 1120, 201);
    default:
      return GetModulMessageText(field_kind == 0 ? 1306 : 1308, 4);
  }
}
