/*
 * Merges like movements of a stock into one row per week or month, working directly on the
 * movement table. The button handler checks the dates, packs the choices into Options and opens
 * the stock query, then MovementMerge runs over it in the same call. For each stock one grouping
 * query finds the groups of more than one row, and each group is then read, deleted and inserted
 * again as a single row in a transaction of its own. The grouping, the selection of the rows to
 * delete and the inserted values are all built from kAttributes, so they change together.
 */
#include "stock/reports/movement_merge.h"

#include <QStatusBar>

#include "controls/edits/combo_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kCarryOver = 721;
constexpr int kSundryInvoice = 731;
constexpr int kReturn = 732;
constexpr int kWeekly = 1863;
constexpr int kMonthly = 1864;
constexpr int kProgress = 815;
constexpr int kFinished = 816;
}  // namespace msg

// Indexed by the place chosen in Tip__1 and Tip__2, so it must keep the order of the choices in
// GeneralPage: place 1 gives 'K'.
constexpr char kKinds[] = {'A', 'K', 'L'};

// How a column takes part in the grouping: as stored, or with NULL read as 0 or as an empty text.
enum class Grouped { kNumber, kText, kZeroInteger, kZeroNumber, kEmptyText };

// Expression makes the column side of a comparison from an entry and Literal the value side, so
// both must follow the same reading of NULL.
struct Attribute {
  const char* column;
  Grouped grouped;
};

// The columns in which the movements of a group agree, in the order of the group query after its sums.
constexpr Attribute kAttributes[] = {
    {"STHAR_BF", Grouped::kNumber},
    {"STHAR_NF", Grouped::kNumber},
    {"STHAR_GCKOD", Grouped::kText},
    {"DEPO_KODU", Grouped::kZeroInteger},
    {"STHAR_KDV", Grouped::kZeroInteger},
    {"OLCUBR", Grouped::kZeroInteger},
    {"STHAR_SATISK", Grouped::kZeroNumber},
    {"STHAR_SATISK2", Grouped::kZeroNumber},
    {"LISTE_FIAT", Grouped::kZeroInteger},
    {"STHAR_DOVTIP", Grouped::kZeroInteger},
    {"STHAR_DOVFIAT", Grouped::kZeroNumber},
    {"STRA_SATISK3", Grouped::kZeroNumber},
    {"PLASIYER_KODU", Grouped::kEmptyText},
    {"REDMIK", Grouped::kZeroNumber},
    {"PROMASYON_KODU", Grouped::kZeroInteger},
    {"STHAR_ODEGUN", Grouped::kZeroInteger},
    {"STHAR_BGTIP", Grouped::kEmptyText},
    {"STHAR_IAF", Grouped::kZeroNumber},
    {"CEVRIM", Grouped::kZeroNumber},
    {"STHAR_HTUR", Grouped::kText},
    {"STHAR_FTIRSIP", Grouped::kEmptyText},
    {"FISNO", Grouped::kEmptyText},
    {"YAPKOD", Grouped::kEmptyText},  // only with variants
};
// The offset of the first attribute in a row of the group query. Fields 0 to 2 are the sums,
// attribute i is field 3 + i, and the period's number and year follow the last attribute.
constexpr int kSums = 3;

// The same text stands in the select list, in the Group By and in the condition of the delete.
// Reading NULL as 0 or as an empty text puts such rows in one group with the real zeros and lets a
// plain equality find them again.
QString Expression(const Attribute& attribute) {
  switch (attribute.grouped) {
    case Grouped::kZeroInteger:
      return SQLIsNull(attribute.column, ftInteger);
    case Grouped::kZeroNumber:
      return SQLIsNull(attribute.column, ftFloat);
    case Grouped::kEmptyText:
      return SQLIsNull(attribute.column, ftString);
    default:
      return attribute.column;
  }
}

// The SQL constant for a group's value, used both to find the rows and to write the merged one.
// STHAR_FTIRSIP is trimmed and cut to one character, so "8 " becomes '8'.
QString Literal(const Attribute& attribute, const TField& value) {
  switch (attribute.grouped) {
    case Grouped::kText:
    case Grouped::kEmptyText:
      return SQLQuotedStr(attribute.column == QString("STHAR_FTIRSIP") ? value.AsString().trimmed().left(1)
                                                                       : value.AsString());
    case Grouped::kZeroInteger:
      return QString::number(value.AsInteger());
    default:
      return FloatToSQLStr(value.AsFloat());
  }
}

struct Options {
  // Both dates belong to the range.
  TDateTime first = 0;
  TDateTime last = 0;
  // The kinds are a range of letters: 'A' to 'K' takes A and K but not L, and a first kind above
  // the last selects nothing.
  QChar first_kind = 'A';
  QChar last_kind = 'L';
  bool weekly = false;
  QString variants;
};

// The variant setting is read once, in the constructor, so that every stock of a run is grouped by
// the same columns.
class MovementMerge {
 public:
  MovementMerge(const Options& options, QStatusBar& status)
      : options_(options), status_(status), variants_(GV().EsnekYapVarMi) {}

  // On a terminal server the status bar is not redrawn for every stock.
  void Run(TXQuery& stocks) {
    const bool progress = !Session().IsTerminalServer;
    // The closing word stands also after a stop by an error.
    const ScopeExit finished([&] {
      if (progress) status_.showMessage(GetMessageText(msg::kFinished));
    });
    for (const auto& stock : stocks) {
      const QString code = stock["STOK_KODU"].AsString();
      if (progress) status_.showMessage(TimeToStr(Now()) + ' ' + GetMessageText(msg::kProgress) + code);
      MergeStock(code);
    }
  }

 private:
  std::vector<Attribute> Attributes() const {
    // The last entry is dropped without a look at its name, so YAPKOD must stay at the end of
    // kAttributes.
    std::vector<Attribute> attributes(std::begin(kAttributes), std::end(kAttributes));
    if (!variants_) attributes.pop_back();
    return attributes;
  }

  // The week or month of a date within its year. Weeks begin on Sunday, and the first holds 1 January; on
  // Oracle the Sunday on or before a day is the Monday of the ISO week of the day after it, less one.
  QString PeriodNumber(const QString& column) const {
    // On Oracle, 6 January 2024, a Saturday, gives (1 January - 1 January) / 7 + 1 = 1, and the
    // Sunday after it gives (8 January - 1 January) / 7 + 1 = 2.
    if (options_.weekly)
      return IsOracle()
                 ? "((TRUNC(" + column + " + 1,'IW') - TRUNC(TRUNC(" + column + ",'YYYY') + 1,'IW')) / 7 + 1)"
                 : "DatePart(WK," + column + ")";
    return IsOracle() ? "EXTRACT(MONTH FROM " + column + ")" : "Month(" + column + ")";
  }

  static QString YearOf(const QString& column) {
    return IsOracle() ? "EXTRACT(YEAR FROM " + column + ")" : "Year(" + column + ")";
  }

  // The number and the year go together, as a range over two years would otherwise put both
  // Januaries in one group.
  QString Period(const QString& column) const { return PeriodNumber(column) + "," + YearOf(column); }

  QString Shared(const QString& code) const {
    // The From and Where that the group query, the reading and the delete have in common. It
    // begins with a space and ends inside the Where, so callers put a verb before it and add
    // further conditions with And.
    QString sql = FormatSQL(
        " From Sthar Where Stok_Kodu = $0 And Sube_Kodu = #1 And ((Sthar_Htur In "
        "('A','L','K')) AND (STHAR_HTUR BETWEEN $2 AND $3)) And Sthar_Tarih >= $4 And "
        "Sthar_Tarih <= $5",
        code, GV().Kavrel_Sube(), QString(options_.first_kind), QString(options_.last_kind),
        SqlDate(options_.first), SqlDate(options_.last));
    if (EsnekYapAktifMi(options_.variants))
      sql += " AND " + YapKodKisitYap(options_.variants, "Sthar.YAPKOD", false);
    return sql;
  }

  void MergeStock(const QString& code) {
    const std::vector<Attribute> attributes = Attributes();
    QStringList columns;
    for (const Attribute& attribute : attributes) columns << Expression(attribute);
    const QString group = columns.join(',');
    const QString shared = Shared(code);
    // Having Count(*)>1 passes over movements that stand alone in their group, as there is nothing
    // to merge. MergeGroup reads the fields by position, so the select list must keep its order.
    TXQuery groups(SQLWithNoLock("Select Sum(Sthar_Gcmik),Sum(Sthar_Gcmik2),Sum(Sthar_Malfisk)," + group +
                                 "," + Period("STHAR_TARIH") + shared + " Group By " + Period("STHAR_TARIH") +
                                 "," + group + " Having Count(*)>1"));
    for (const auto& row : groups) {
      try {
        MergeGroup(code, shared, attributes, row);
      } catch (const std::exception&) {
        // A group that cannot be merged keeps its movements as they were.
      }
    }
  }

  // The period of a group: a month, or a week from Sunday to Saturday dated by its Monday.
  std::pair<TDateTime, TDateTime> PeriodOf(const TDataSet& row, int columns) const {
    // With variants there are 23 attributes, so the number is field 26 and the year field 27;
    // without them each is one lower.
    const int number = row.Field(kSums + columns).AsInteger();
    const int year = row.Field(kSums + columns + 1).AsInteger();
    if (!options_.weekly) {
      const QDate first(year, number, 1);
      return {FromQDate(first), FromQDate(first.addDays(first.daysInMonth() - 1))};
    }
    // Week 2 of 2024 starts from 1 January + 7 days = 8 January, a Monday: dayOfWeek is 1, so the
    // shift is -2 + 2 = 0. A Sunday shifts by -1 + 2 = 1, to the Monday after it.
    QDate day = QDate(year, 1, 1).addDays((number - 1) * 7);
    day = day.addDays(-(day.dayOfWeek() % 7 + 1) + 2);  // the Monday, counting Sunday as the week's first day
    // The pair runs from Monday to Saturday; MergeGroup takes one day off the start to bring in
    // the Sunday.
    return {FromQDate(day), FromQDate(day.addDays(5))};
  }

  // A week at the turn of a year is two groups, one in each year, and each merged movement stays in its own.
  static TDateTime WithinYear(TDateTime date, int year) {
    // Week 1 of 2025 has its Monday on 30 December 2024, so its merged movement is dated 1 January
    // 2025. The last week of 2023 is the single Sunday 31 December, whose Monday is already in
    // 2024, so it is dated 31 December 2023.
    const QDate day = ToQDate(date);
    if (day.year() < year) return FromQDate(QDate(year, 1, 1));
    if (day.year() > year) return FromQDate(QDate(year, 12, 31));
    return date;
  }

  // Replaces one group by one row. The first of the old rows supplies the texts that the sums and
  // attributes do not cover, so the rows are read before they are deleted.
  void MergeGroup(const QString& code, const QString& shared, const std::vector<Attribute>& attributes,
                  const TDataSet& row) {
    const int count = static_cast<int>(attributes.size());
    const auto [first, last] = PeriodOf(row, count);
    // The group's own week or month and year as well, so that exactly the rows that were summed go.
    const int year = row.Field(kSums + count + 1).AsInteger();
    // The condition from Shared still holds here, so where the range begins or ends within a
    // period, the days outside it are not touched.
    QString selection =
        shared +
        FormatSQL(" And Sthar_Tarih >= $0 And Sthar_Tarih <= $1",
                  SqlDate(options_.weekly ? first - 1 : first), SqlDate(last)) +
        FormatSQL(" And " + PeriodNumber("STHAR_TARIH") + " = #0 And " + YearOf("STHAR_TARIH") + " = #1",
                  row.Field(kSums + count).AsInteger(), year);
    for (int index = 0; index < count; ++index)
      selection += " And " + Expression(attributes[index]) + " = " +
                   Literal(attributes[index], row.Field(kSums + index));

    // The delete and the insert lie between this and the Commit, so an error in either leaves
    // before the commit, and MergeStock goes on with the next group.
    Transaction transaction;
    const TXQuery rows(SQLWithNoLock("Select * " + selection));
    // Without a row there are no texts to carry over, so nothing is deleted or inserted.
    if (!rows.Found()) return;
    ExecuteSQL("Delete " + selection);
    // Names and values are parallel lists: whatever is added to one must be added to the other at
    // the same place.
    QStringList names{"STOK_KODU", "STHAR_GCMIK", "STHAR_GCMIK2", "STHAR_MALFISK"};
    QStringList values{SQLQuotedStr(code), FloatToSQLStr(row.Field(0).AsFloat()),
                       FloatToSQLStr(row.Field(1).AsFloat()), FloatToSQLStr(row.Field(2).AsFloat())};
    for (int index = 0; index < count; ++index) {
      names << attributes[index].column;
      // The value is the one grouped by, so a DEPO_KODU that was NULL is stored as 0 in the merged
      // row.
      values << Literal(attributes[index], row.Field(kSums + index));
    }
    names << "STHAR_TARIH";
    values << SQLQuotedStr(DateToSQLStr(WithinYear(first, year)));
    // What the group does not agree in comes from its first row.
    for (const char* column : {"STHAR_ACIKLAMA", "STHAR_KOD1", "STHAR_KOD2", "EKALAN_NEDEN", "EKALAN",
                               "EKALAN1", "REDNEDEN", "S_YEDEK1"}) {
      names << column;
      // NULL is written as NULL, so that a missing text does not turn into an empty one.
      values << (rows[column].IsNull() ? QString("NULL") : SQLQuotedStr(rows[column].AsString()));
    }
    names << "SUBE_KODU";
    values << QString::number(GV().Kavrel_Sube());
    ExecuteSQL("INSERT INTO STHAR (" + names.join(',') + ") VALUES (" + values.join(',') + ")");
    transaction.Commit();
  }

  const Options options_;
  QStatusBar& status_;
  const bool variants_;
};

// With nothing chosen the index is -1 and the fallback stands, which the caller sets to the outer
// end of the kinds.
QChar KindAt(const TKavComboBox& list, QChar fallback) {
  const int index = list.ItemIndex();
  return index >= 0 && index < 3 ? QChar(kKinds[index]) : fallback;
}

}  // namespace

TStHarKumule::TStHarKumule(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) { OfferOnlyTheRun(); }

// The lists start on A and L, so untouched they take all three kinds. HareketTarihi starts without
// a choice, which RaporBtn1Click takes as monthly, since only place 0 means weeks.
Node TStHarKumule::GeneralPage() {
  const std::vector<Choice> kinds{{msg::kCarryOver, "A"}, {msg::kSundryInvoice, "K"}, {msg::kReturn, "L"}};
  return Column{
      Fields({
          {Label(-97855), FromTo(Date("Tarih__1").As(Tarih__1), Date("Tarih__2").As(Tarih__2))},
          {Label(-97854),
           FromTo(Combo("Tip__1", kinds).Index(0).As(Tip__1), Combo("Tip__2", kinds).Index(2).As(Tip__2))},
          {Label(-97921), Combo("HareketTarihi", {msg::kWeekly, msg::kMonthly}).Index(-1).As(HareketTarihi)},
      }),
      Spacer(),
  };
}

void TStHarKumule::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  RaporBtn1->setText(GetMessageText(-97898));  // "&Tamam"
}

void TStHarKumule::RaporBtn1Click() {
  const TDateTime first = Tarih__1->AsDate();
  const TDateTime last = Tarih__2->AsDate();
  // An empty date counts as 0 or less. Equal dates pass as a range of one day, and of two bad
  // dates the first gets the focus.
  for (const auto& [edit, bad] : {std::pair{Tarih__1, first <= 0}, {Tarih__2, last <= 0 || last < first}}) {
    if (!bad) continue;
    // The tab page that holds the field is brought to the front first, so that the focus lands
    // where the user can see it.
    for (QWidget* parent = edit->parentWidget(); parent; parent = parent->parentWidget())
      if (auto* page = dynamic_cast<TTabSheet*>(parent)) OnSorguPCont->SetActivePage(page);
    SetFocus(edit);
    return;
  }
  const Options options{.first = first,
                        .last = last,
                        .first_kind = KindAt(*Tip__1, 'A'),
                        .last_kind = KindAt(*Tip__2, 'L'),
                        .weekly = HareketTarihi->ItemIndex() == 0,
                        .variants = YapKodKisit()};
  TXQuery stocks;
  // Only the stock's row with Depo_Kodu 0 is taken, since MergeStock runs once for each row read
  // here.
  stocks.SetSQL("Select * From Stokana Where " + Session().WhereXValue() + " And Depo_Kodu = 0 ");
  SetWhereClause_NoSheet(stocks);
  stocks.ReportQuery = true;
  stocks.Open();
  StatusBarInfo->show();
  MovementMerge(options, *StatusBarInfo).Run(stocks);
}
