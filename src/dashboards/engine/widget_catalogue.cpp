/*
 * Holds the fixed widgets of the dashboards and writes the script text that ends a widget's
 * AddWidget call. A builder per screen makes its list with the small helpers at the top,
 * CatalogueOf builds the lists once and hands out references, and CatalogueTail turns one entry
 * into text through ColumnText and UnitOnPage. Saved and default choices name a widget by its
 * position in its list, so inserting or moving an entry changes what they mean. The lists store
 * message numbers, and captions are looked up when a tail is written.
 */
#include "dashboards/engine/widget_catalogue.h"

#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "platform/web/script_text.h"

namespace {

using Column = CatalogueColumn;

// Both numbers belong to the common module. ColumnText looks them up itself, which is why variant
// and warehouse columns carry no number of their own.
constexpr int kVariantCode = 98910;
constexpr int kWarehouseCode = 97728;
using Widget = CatalogueWidget;

// Keeps the message's numbers rather than its text, because the lists are built once and outlive
// the call that first needs them.
Column Message(int module, int number, int width, bool key = false) {
  return {.kind = Column::kMessage, .module = module, .number = number, .width = width, .key = key};
}
// A caption of the texts common to all modules.
Column Text(int number, int width, bool key = false) { return Message(kCommonModule, number, width, key); }
// ColumnText writes variant and warehouse columns with a fixed width of 60 and a key of false, so
// the width and key stored in the column are not read for them.
Column Variant() { return {.kind = Column::kVariant}; }
Column Warehouse() { return {.kind = Column::kWarehouse}; }

// The tail stays kClosed, so CatalogueTail writes just the bracket and leaves out the unit. The
// unit is still in the entry for code that reads it directly.
Widget Closed(int module, int number, int type, const char* unit = "") {
  return {.module = module, .number = number, .type = type, .unit = QString::fromUtf8(unit)};
}
// Unlike Closed, this sends the unit into the tail as well: "['TL']" ends the call with
// ,'',['TL']).
Widget WithUnit(int module, int number, int type, const char* unit) {
  return {.module = module,
          .number = number,
          .type = type,
          .unit = QString::fromUtf8(unit),
          .tail = Widget::kUnit};
}
// Sets type 5 and a tail made of the columns. A unit passed here is kept in the entry, but the
// column tail does not write it.
Widget Table(int module, int number, std::vector<Column> columns, const char* unit = "") {
  return {.module = module,
          .number = number,
          .type = 5,
          .unit = QString::fromUtf8(unit),
          .tail = Widget::kColumns,
          .columns = std::move(columns)};
}

// Positions run from 0 to 7 in the order written. The default "0,1,2,5" therefore means titles
// 2999, 3000, 3001 and 3003, and moving a line would make the same text name other widgets.
std::vector<Widget> StockMain() {
  const std::vector<Column> zero_balance{Text(241, 100, true), Text(242, 100),  Variant(),
                                         Text(5096, 60),       Text(98901, 60), Text(98902, 90),
                                         Text(98903, 60)};
  const std::vector<Column> safety{Text(241, 100, true), Text(242, 100),  Variant(),      Text(5096, 60),
                                   Text(98904, 90),      Text(98902, 90), Text(98903, 60)};
  return {WithUnit(4, 2999, 9, "['TL','Birim']"),
          WithUnit(4, 3000, 2, "['TL']"),
          Table(4, 3001, zero_balance),
          Closed(4, 3021, 1),
          Closed(4, 3022, 1),
          WithUnit(4, 3003, 3, "['TL']"),
          WithUnit(4, 3004, 3, "['TL']"),
          Table(4, 3005, safety)};
}

// The last widget, at position 6, has to stay last: Proje360WidgetListesiDoldur cuts the list to
// six where stock is not kept by warehouse, which hides this one without moving the others.
std::vector<Widget> StockDetail() {
  std::vector<Column> movements;
  for (const int caption : {139, 97637, 7315, 1713, 5543, 97635, 618}) movements.push_back(Text(caption, 60));
  // The warehouse column is eighth and the variant column tenth. They are written even when their
  // setting is off, so the table has ten columns either way.
  movements.push_back(Warehouse());
  movements.push_back(Text(783, 60));
  movements.push_back(Variant());
  return {Closed(4, 3006, 6),
          Closed(4, 3008, 6),
          Closed(4, 3010, 6),
          WithUnit(4, 3012, 8, "['Birim']"),
          WithUnit(4, 3013, 4, "['Birim']"),
          Table(4, 3017, movements),
          WithUnit(4, 3027, 1, "['Birim']")};
}

// The argument picks between eleven and nine columns: four common ones, then five or three, then
// two. Caption 98905 is at position 5 in both forms, the same position as the cell that
// Proje360DetayTikla reads from a clicked row. The table is widget 4, the index that function
// tests for, so keep both places when changing the lists.
std::vector<Widget> AccountMain(bool names) {
  std::vector<Column> papers{Text(97637, 100, true), Text(5096, 60), Text(97933, 90), Text(619, 60)};
  if (names) {
    for (const int caption : {97634, 98905, 98906, 98907, 98908}) papers.push_back(Text(caption, 90));
  } else {
    for (const int caption : {5947, 98905, 98907}) papers.push_back(Text(caption, 90));
  }
  papers.push_back(Text(1690, 60));
  papers.push_back(Text(1827, 60));
  return {WithUnit(5, 2898, 2, "['TL']"), WithUnit(5, 2899, 2, "['TL']"), WithUnit(5, 2900, 1, "['TL']"),
          WithUnit(5, 2901, 1, "['TL']"), Table(5, 2906, papers)};
}

std::vector<Widget> AccountDetail() {
  std::vector<Column> items{Message(5, 362, 90), Message(5, 364, 90), Message(5, 365, 90),
                            Message(5, 366, 90), Message(5, 422, 60), Message(5, 453, 60),
                            Message(5, 454, 60)};
  // The last column is written with three parts, while the six before it get a fourth. Both tables
  // below copy the list, so the mark has to be set before they are built.
  items.back().short_form = true;
  return {Table(5, 2908, items),
          Table(5, 2955, items),
          Closed(5, 2909, 6),
          Closed(5, 2958, 6),
          Closed(5, 2910, 11, "['TL']"),
          WithUnit(5, 2919, 4, "['TL']"),
          WithUnit(5, 2924, 4, "['Birim']"),
          WithUnit(5, 2920, 4, "['TL']"),
          WithUnit(5, 2925, 4, "['Birim']"),
          Closed(5, 2923, 6),
          Closed(5, 2926, 6),
          Closed(5, 2927, 6),
          Closed(5, 2928, 6),
          Closed(5, 333, 6),
          Closed(5, 2964, 6)};
}

// The tables at positions 4 and 5 share one set of columns, so a change to it reaches both.
std::vector<Widget> ProjectMain() {
  const std::vector<Column> projects{
      Message(12, 1222, 100, true), Message(12, 1223, 60), Message(12, 1229, 90), Message(12, 1994, 90),
      Message(12, 1995, 60),        Message(12, 1992, 60), Message(12, 539, 60)};
  return {WithUnit(12, 2897, 2, "['TL']"),
          WithUnit(12, 2898, 2, "['TL']"),
          WithUnit(12, 2899, 4, "['TL']"),
          WithUnit(12, 2900, 4, "['TL']"),
          Table(12, 2025, projects),
          Table(12, 2901, projects),
          Closed(12, 2902, 6)};
}

// Proje360WidgetListesiDoldur offers the first seven, which leaves the table at position 7 in the
// catalogue but out of the title list. A widget added after it would be left out too, unless the
// count there is raised.
std::vector<Widget> ProjectDetail() {
  std::vector<Column> papers{Text(97637, 100, true), Text(5096, 60), Text(5947, 90), Text(98905, 90),
                             Text(193, 60),          Text(1690, 60), Text(619, 60)};
  return {WithUnit(12, 2905, 2, "['TL']"),
          WithUnit(12, 2906, 3, "['TL']"),
          WithUnit(12, 2907, 3, "['TL']"),
          WithUnit(12, 2908, 1, "['TL']"),
          WithUnit(12, 2909, 2, "['TL']"),
          Closed(12, 2910, 4),
          Closed(12, 2920, 4),
          Table(12, 2911, papers)};
}

// Makes twenty widgets: fifteen written out, four from the loop at positions 15 to 18, and one
// more at 19. Column set b serves the tables at positions 6 and 8.
std::vector<Widget> ProductionMain() {
  const std::vector<Column> a{Message(16, 150, 100), Message(16, 65, 60), Message(16, 508, 90),
                              Message(16, 153, 90)};
  const std::vector<Column> b{Message(16, 150, 100), Message(16, 65, 60),  Message(16, 508, 90),
                              Message(16, 151, 90),  Message(16, 153, 90), Message(16, 140, 60)};
  const std::vector<Column> c{Message(16, 65, 60), Message(16, 5331, 60), Message(16, 5332, 90)};
  const std::vector<Column> d{Message(16, 150, 100), Message(16, 65, 60),  Variant(),
                              Message(16, 508, 90),  Message(16, 151, 90), Message(16, 153, 60),
                              Message(16, 353, 60),  Message(16, 5346, 60)};
  std::vector<Widget> widgets{Closed(16, 5298, 2), Closed(16, 5299, 2), Closed(16, 5300, 1),
                              Table(16, 5301, a),  Closed(16, 5302, 4), Closed(16, 5303, 11),
                              Table(16, 5292, b),  Table(16, 5304, c),  Table(16, 5291, b),
                              Table(16, 5305, d),  Closed(16, 5306, 2), Closed(16, 5307, 1),
                              Closed(16, 5308, 4), Closed(16, 2065, 6), Closed(16, 5293, 1)};
  for (int number = 5310; number <= 5313; ++number) {
    // Closed gives the base entry, then the tail is changed to kNull. The entry has no unit of its
    // own, so the one in the script text comes from tail_unit.
    Widget levels = Closed(16, number, 13);
    levels.tail = Widget::kNull;
    levels.tail_unit = "['Adet']";
    widgets.push_back(levels);
  }
  widgets.push_back(Closed(16, 5314, 1));
  return widgets;
}

// A message can title a widget on both production screens at different positions: 5291 is 8 on the
// main screen and 1 here. A position therefore has a meaning just together with its kind and
// screen.
std::vector<Widget> ProductionDetail() {
  const std::vector<Column> e{Message(16, 150, 100), Message(16, 508, 60), Message(16, 151, 90),
                              Message(16, 153, 90), Message(16, 140, 60)};
  return {Closed(16, 5290, 3),  Table(16, 5291, e),  Table(16, 5292, e),  Closed(16, 2065, 6),
          Closed(16, 4991, 10), Closed(16, 5293, 1), Closed(16, 5294, 1), Closed(16, 5295, 6),
          Closed(16, 5296, 6),  Closed(16, 5297, 8)};
}

// Builds 33 widgets, positions 0 to 32, from rules keyed by position: the titles, type_of, unit_of
// and the columns map. SustainabilityDescriptions has 33 numbers in the same order. A widget
// inserted in the middle shifts the positions after it, so these five have to be changed together.
std::vector<Widget> Sustainability() {
  std::vector<std::pair<int, int>> titles;
  // The five titles of module 4 take positions 0 to 4. Module 22 fills the rest: 1954 is at 5,
  // 1938 to 1945 at 6 to 13, 1951 at 14, 1953 at 15, 1971 to 1974 at 16 to 19, 1977 to 1980 at 20
  // to 23, and 2467 to 2475 at 24 to 32.
  for (int n = 3295; n <= 3299; ++n) titles.push_back({4, n});
  titles.push_back({22, 1954});
  for (int n = 1938; n <= 1945; ++n) titles.push_back({22, n});
  titles.push_back({22, 1951});
  titles.push_back({22, 1953});
  for (int n = 1971; n <= 1974; ++n) titles.push_back({22, n});
  for (int n = 1977; n <= 1980; ++n) titles.push_back({22, n});
  for (int n = 2467; n <= 2475; ++n) titles.push_back({22, n});
  // Positions that no list names fall through to type 5: 7, 8, 11, 17, 19, 21, 23, 31 and 32.
  // These are exactly the keys of the columns map below, so a table added there has to stay out of
  // the lists here.
  const auto type_of = [](int i) {
    for (int one : {0, 5, 16, 18, 20, 22, 24, 25, 26, 27})
      if (i == one) return 1;
    for (int eleven : {1, 4, 9, 10, 13})
      if (i == eleven) return 11;
    if (i == 2) return 9;
    if (i == 3 || i == 6) return 4;
    if (i == 12) return 10;
    for (int two : {14, 15, 28, 29, 30})
      if (i == two) return 2;
    return 5;
  };
  // Position 2 gives 'TL' and 25 gives 'Adet', while 0 and 30 match no test and get 'Miktar'.
  const auto unit_of = [](int i) -> const char* {
    if (i >= 1 && i <= 3) return "['TL']";
    if (i == 10) return "['TL']";
    if (i == 12) return "['%']";
    if (i >= 24 && i <= 27) return "['Adet']";
    return "['Miktar']";
  };
  std::vector<Column> audits{Message(22, 2384, 110), Message(22, 2465, 120), Message(22, 2466, 160),
                             Message(22, 814, 80),   Message(22, 2385, 70),  Message(22, 2386, 70)};
  // The extra column goes into a copy, so the table at position 31 keeps six columns and the one
  // at 32 has seven.
  std::vector<Column> audits_status = audits;
  audits_status.push_back(Message(22, 2489, 60));
  const std::map<int, std::vector<Column>> columns{
      {7, {Message(36, 256, 200), Message(42, 1, 100), Text(98909, 120)}},
      {8, {Text(557, 200), Text(98909, 120)}},
      {11,
       {Message(5, 655, 100, true), Message(5, 657, 120), Message(255, 5543, 120), Message(201, 75, 120),
        Message(14, 3975, 120), Message(5, 1633, 120)}},
      {17, {Message(4, 3389, 200), Message(4, 526, 120)}},
      {19, {Message(4, 506, 200), Message(4, 526, 120)}},
      {21, {Message(4, 521, 100), Message(255, 3749, 200), Message(4, 526, 100)}},
      {23,
       {Message(4, 506, 150), Message(4, 507, 200), Message(4, 521, 100), Message(255, 3749, 200),
        Message(255, 5167, 120)}},
      {31, audits},
      {32, audits_status},
  };
  std::vector<Widget> widgets;
  for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
    Widget widget = Closed(titles[i].first, titles[i].second, type_of(i), unit_of(i));
    // A match changes the tail from closed to columns; type and unit stay as the rules above gave
    // them.
    if (const auto found = columns.find(i); found != columns.end()) {
      widget.tail = Widget::kColumns;
      widget.columns = found->second;
    }
    widgets.push_back(widget);
  }
  return widgets;
}

std::vector<Widget> Expense() {
  std::vector<Widget> widgets;
  for (int i = 0; i < 18; ++i) {
    // Position 0 has a title apart from the run that follows it: 1 gives 1911 and 17 gives 1927.
    const int number = i == 0 ? 1903 : 1910 + i;
    // The type for positions 0 to 6, which none of the tests below names.
    int type = 6;
    if (i == 7 || i == 13)
      type = 3;
    else if (i == 8)
      type = 13;
    else if (i == 9)
      type = 8;
    else if (i == 10 || i == 11 || i == 17)
      type = 5;
    else if (i == 12 || i == 16)
      type = 1;
    else if (i == 14)
      type = 4;
    else if (i == 15)
      type = 2;
    bool tl = false;
    for (int with_tl : {1, 3, 5, 6, 7, 8, 9, 12, 14})
      if (i == with_tl) tl = true;
    widgets.push_back(Closed(22, number, type, tl ? "['TL']" : ""));
  }
  // The unit of position 8 is "['TL']", but its tail writes another one: tail_unit is not an empty
  // text, so CatalogueTail takes it before the unit.
  widgets[8].tail = Widget::kNull;
  widgets[8].tail_unit = "['']";
  const std::vector<Column> people{Message(22, 1832, 100), Message(22, 82, 60), Message(22, 1833, 90),
                                   Message(255, 5201, 60), Message(22, 1117, 90)};
  // Positions 10, 11 and 17 were given type 5 in the loop and get their columns here, so the two
  // places have to agree.
  for (int i : {10, 11}) {
    widgets[i].tail = Widget::kColumns;
    widgets[i].columns = people;
  }
  widgets[17].tail = Widget::kColumns;
  widgets[17].columns = {Message(22, 1875, 100), Message(22, 1878, 120), Message(22, 1928, 60)};
  return widgets;
}

// Nine widgets, of which the default "0,1,2,3,4" takes the two tables and the three entries after
// them.
std::vector<Widget> ScrapMain() {
  const std::vector<Column> stocks{Message(16, 65, 100, true), Message(16, 363, 150), Message(16, 4935, 90)};
  return {Table(16, 5348, stocks, "['Birim']"), Table(16, 5349, stocks, "['Birim']"),
          Closed(16, 5350, 2, "['%']"),         Closed(16, 5351, 2, "['%']"),
          Closed(16, 5302, 4, "['Birim']"),     Closed(16, 5352, 8, "['%']"),
          Closed(16, 5353, 2, "['%']"),         Closed(16, 5354, 2, "['%']"),
          Closed(16, 5355, 2, "['%']")};
}

std::vector<Widget> ScrapDetail() {
  return {Closed(16, 5290, 2, "['']"),  Closed(16, 5356, 10, "['%']"), Closed(16, 5353, 3, "['%']"),
          Closed(16, 5354, 3, "['%']"), Closed(16, 5355, 3, "['%']"),  Closed(16, 5357, 8, "['%']")};
}

// Writes one column as a script list of caption, width, key and whether it is shown. Text(5096,
// 60) becomes [caption,60,false,true], and short_form leaves out the last part. A variant or
// warehouse column that is switched off is still written, with false at the end, because dropping
// it would move the columns after it one place.
QString ColumnText(const Column& column) {
  switch (column.kind) {
    case Column::kVariant:
      return QString("[%1,60,false,%2]")
          .arg(ScriptString(GetModulMessageText(kVariantCode, kCommonModule)),
               GV().EsnekYapVarMi ? "true" : "false");
    case Column::kWarehouse:
      return QString("[%1,60,false,%2]")
          .arg(ScriptString(GetModulMessageText(kWarehouseCode, kCommonModule)),
               GV().Local_Depo ? "true" : "false");
    default:
      break;
  }
  const QString caption =
      column.kind == Column::kMessage ? GetModulMessageText(column.number, column.module) : column.caption;
  QString text = "[" + ScriptString(caption) + "," + QString::number(column.width) + "," +
                 (column.key ? "true" : "false");
  if (!column.short_form) text += ",true";
  return text + "]";
}

}  // namespace

// The first call builds the lists of all kinds, and they live until the program ends, so the
// returned reference stays valid. Sustainability and expense have no detail screen and give the
// empty list, as does a kind outside the switch.
const std::vector<CatalogueWidget>& CatalogueOf(TFrm360Tip tip, bool detay) {
  static const std::vector<Widget> kNone;
  // The account main screen's columns depend on the approved version, which a session may change.
  static const std::vector<Widget> kAccountMainNamed = AccountMain(true), kAccountMain = AccountMain(false);
  static const std::vector<Widget> kStockMain = StockMain(), kStockDetail = StockDetail();
  static const std::vector<Widget> kProjectMain = ProjectMain(), kProjectDetail = ProjectDetail();
  static const std::vector<Widget> kAccountDetail = AccountDetail();
  static const std::vector<Widget> kProductionMain = ProductionMain(), kProductionDetail = ProductionDetail();
  static const std::vector<Widget> kSustainability = Sustainability(), kExpense = Expense();
  static const std::vector<Widget> kScrapMain = ScrapMain(), kScrapDetail = ScrapDetail();
  switch (tip) {
    case ftStok360:
      return detay ? kStockDetail : kStockMain;
    case ftCari360:
      if (detay) return kAccountDetail;
      // Both lists have the same five widgets in the same order and differ just in the table's
      // columns, so a saved choice means the same with either.
      return IsVersionAtLeast(9, 0, 36) ? kAccountMainNamed : kAccountMain;
    case ftProje360:
      return detay ? kProjectDetail : kProjectMain;
    case ftUretim360:
      return detay ? kProductionDetail : kProductionMain;
    case ftSurdurebilirlik360:
      return detay ? kNone : kSustainability;
    case ftMasraf360:
      return detay ? kNone : kExpense;
    case ftFire360:
      return detay ? kScrapDetail : kScrapMain;
  }
  return kNone;
}

// The quotes are part of the searched text, so a whole entry is replaced and not a part of a
// longer word. In ['TL','Birim'] the first entry stays and the second becomes message 202 of the
// common module.
QString UnitOnPage(QString unit) {
  // The catalogue's captions; a currency or a sign reads the same in every language.
  for (const auto& [caption, number] : {std::pair{"'Birim'", 202}, {"'Adet'", 713}, {"'Miktar'", 320}})
    unit.replace(QLatin1String(caption), ScriptString(GetModulMessageText(number, kCommonModule)));
  return unit;
}

// The closing bracket of the call is part of each form, so the caller adds none. A tail_unit that
// holds text wins over unit. Title 3000 of module 4 ends with ,'',['TL']), and title 5310 of
// module 16 with ,null, followed by the translated 'Adet' in its list and the bracket.
QString CatalogueTail(const CatalogueWidget& widget) {
  const QString unit = UnitOnPage(widget.tail_unit.isEmpty() ? widget.unit : widget.tail_unit);
  switch (widget.tail) {
    case Widget::kClosed:
      return ")";
    case Widget::kUnit:
      return ",''," + unit + ")";
    case Widget::kNull:
      return ",null," + unit + ")";
    case Widget::kColumns: {
      QStringList columns;
      for (const Column& column : widget.columns) columns << ColumnText(column);
      return ", [" + columns.join(",") + "])";
    }
  }
  return ")";
}

// The pair is module first and message second, the order in which Proje360WidgetSecimi unpacks it.
// For sustainability and expense detay makes no difference.
std::pair<int, int> ChoiceCaption(TFrm360Tip tip, bool detay) {
  switch (tip) {
    case ftStok360:
      return detay ? std::pair{4, 3026} : std::pair{4, 2998};
    case ftCari360:
      return detay ? std::pair{5, 2947} : std::pair{5, 2948};
    case ftProje360:
      return detay ? std::pair{12, 2919} : std::pair{12, 2918};
    case ftUretim360:
      return detay ? std::pair{16, 5315} : std::pair{16, 5316};
    case ftSurdurebilirlik360:
      return {4, 3301};
    case ftMasraf360:
      return {22, 1929};
    case ftFire360:
      return detay ? std::pair{16, 5358} : std::pair{16, 5359};
  }
  return {0, 0};
}
