#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "suite/tsql/engine.h"

// Keeps TBLSTOKPH equal to the sums of TBLSTHAR. The rows of a statement are netted in memory first, and what
// remains is added to the totals, so a posting costs the same whatever the stock's history.

namespace {

struct BranchStock {
  int branch = 0;
  QString code;
  friend bool operator<(const BranchStock& a, const BranchStock& b) {
    return std::tie(a.branch, a.code) < std::tie(b.branch, b.code);
  }
};

// Where a movement takes place, and the key of a row of totals. No variant is an empty text.
struct Place {
  BranchStock stock;
  int warehouse = 0;
  QString variant;
  friend bool operator<(const Place& a, const Place& b) {
    return std::tie(a.stock, a.warehouse, a.variant) < std::tie(b.stock, b.warehouse, b.variant);
  }
};

struct PricedReceipt {
  QVariant date;
  int key = 0;
  double net_price = 0;
  double gross_price = 0;

  bool IsAfter(const PricedReceipt& other) const {
    const QPartialOrdering order = QVariant::compare(date, other.date);
    return order == QPartialOrdering::Equivalent ? key > other.key : order == QPartialOrdering::Greater;
  }
};

// What a statement does to the totals of one place.
struct Change {
  double quantity_in = 0;
  double quantity_out = 0;
  double amount_in = 0;
  double amount_out = 0;
  std::optional<PricedReceipt> last_receipt;
  std::set<int> lost_receipts;
  bool loses_rows = false;
};

enum Column {
  kBranch,
  kStock,
  kWarehouse,
  kVariant,
  kKind,
  kDirection,
  kQuantity,
  kNet,
  kGross,
  kDate,
  kKey
};
constexpr const char* kColumns[] = {"SUBE_KODU",  "STOK_KODU",   "DEPO_KODU",   "YAPKOD",
                                    "STHAR_HTUR", "STHAR_GCKOD", "STHAR_GCMIK", "STHAR_NF",
                                    "STHAR_BF",   "STHAR_TARIH", "INCKEYNO"};
using Movement = std::array<QVariant, std::size(kColumns)>;

// Writing this column asks for the stock's totals to be summed anew.
constexpr const char* kRebuildColumn = "F_YEDEK5";

template <typename Cell>
Movement ReadMovement(Cell cell) {
  Movement row;
  for (size_t i = 0; i < row.size(); ++i) row[i] = cell(i);
  return row;
}

bool IsLetter(const QVariant& cell, char letter) {
  return cell.toString().startsWith(QLatin1Char(letter), Qt::CaseInsensitive);
}

BranchStock StockOf(const Movement& row) { return {row[kBranch].toInt(), row[kStock].toString()}; }

Place PlaceOf(const Movement& row) {
  const QString variant = row[kVariant].toString();
  return {StockOf(row), row[kWarehouse].toInt(), variant.trimmed().isEmpty() ? QString() : variant};
}

// Cost rows and returns say nothing of the purchase price. FindLastReceipt has the same rule in SQL.
bool IsPricedReceipt(const Movement& row) {
  return IsLetter(row[kDirection], 'G') && row[kNet].toDouble() != 0 && row[kGross].toDouble() != 0 &&
         std::ranges::none_of(std::string_view("ELM"), [&](char kind) { return IsLetter(row[kKind], kind); });
}

// Rounded as the totals are, so that taking a row away takes exactly what it brought.
double AmountOf(const Movement& row) {
  return std::round(row[kQuantity].toDouble() * row[kNet].toDouble() * 1e8) / 1e8;
}

// `sign` is 1 for a row that comes and -1 for one that goes.
void Count(Change& change, const Movement& row, int sign) {
  change.loses_rows |= sign < 0;
  if (IsLetter(row[kKind], 'E')) {
    // A cost row is an amount alone, and its sign says on which side.
    const double amount = row[kNet].toDouble();
    (amount > 0 ? change.amount_in : change.amount_out) += sign * std::abs(amount);
    return;
  }
  const bool receipt = IsLetter(row[kDirection], 'G');
  (receipt ? change.quantity_in : change.quantity_out) += sign * row[kQuantity].toDouble();
  (receipt ? change.amount_in : change.amount_out) += sign * AmountOf(row);

  if (!IsPricedReceipt(row)) return;
  const PricedReceipt priced{row[kDate], row[kKey].toInt(), row[kNet].toDouble(), row[kGross].toDouble()};
  if (sign < 0)
    change.lost_receipts.insert(priced.key);
  else if (!change.last_receipt || priced.IsAfter(*change.last_receipt))
    change.last_receipt = priced;
}

// The place's own row and the totals above it.
std::set<Place> RowsFedBy(const Place& place) {
  return {place, {place.stock, 0, place.variant}, {place.stock, place.warehouse, {}}, {place.stock, 0, {}}};
}

#define OF_STOCK " WHERE STOK_KODU = :stock AND SUBE_KODU = :branch"
#define OF_VARIANT " AND (YAPKOD IS NULL OR YAPKOD = :variant)"
#define FED_ROWS OF_STOCK " AND DEPO_KODU IN (0, :warehouse)" OF_VARIANT
// A stock without variants has a row for each warehouse, and they are read in turn: a list of warehouses that
// led the index would cost the engine a temporary table in each statement.
#define FED_PLAIN_ROWS OF_STOCK " AND DEPO_KODU + 0 IN (0, :warehouse)" OF_VARIANT
#define ONE_ROW OF_STOCK " AND DEPO_KODU = :warehouse AND ISNULL(YAPKOD, '') = :variant"

// The names of the parameters are literals: a statement of the totals goes with every movement.
DbParameters Parameters(const Place& place, DbParameters more = {}) {
  more.insert(more.end(),
              {{QStringLiteral("stock"), place.stock.code},
               {QStringLiteral("branch"), place.stock.branch},
               {QStringLiteral("warehouse"), place.warehouse},
               {QStringLiteral("variant"), place.variant.isNull() ? QString("") : place.variant}});
  return more;
}

DbParameters Figures(const Change& change) {
  return {{QStringLiteral("quantity_in"), change.quantity_in},
          {QStringLiteral("quantity_out"), change.quantity_out},
          {QStringLiteral("amount_in"), change.amount_in},
          {QStringLiteral("amount_out"), change.amount_out}};
}

// A row's last receipt gives way to one that is later, or as late and keyed after it.
#define IS_LATER_RECEIPT \
  "(SON_GIR_TARIH IS NULL OR SON_GIR_TARIH < :date OR (SON_GIR_TARIH = :date AND SON_GIR_INCKEYNO <= :key))"
#define OFFERED(column, value) column " = CASE WHEN " IS_LATER_RECEIPT " THEN " value " ELSE " column " END"
#define OFFER_RECEIPT                                                                             \
  OFFERED("SON_GIR_TARIH", ":date")                                                               \
  ", " OFFERED("SON_GIR_INCKEYNO", ":key") ", " OFFERED("SON_GIR_NET_FIAT", ":net") ", " OFFERED( \
      "SON_GIR_BR_FIAT", ":gross")

DbParameters Figures(const PricedReceipt& receipt) {
  return {{QStringLiteral("date"), receipt.date},
          {QStringLiteral("key"), receipt.key},
          {QStringLiteral("net"), receipt.net_price},
          {QStringLiteral("gross"), receipt.gross_price}};
}

// The totals that a movement of the place feeds.
QLatin1StringView FedRows(const Place& place) {
  return place.variant.isEmpty() ? QLatin1StringView(FED_PLAIN_ROWS) : QLatin1StringView(FED_ROWS);
}

// The four figures that a movement adds to its rows, each a bit of `FiguresOf`.
struct Figure {
  const char* column;
  QString parameter;
  double Change::* value;
};
const std::array<Figure, 4>& AddedFigures() {
  static const std::array<Figure, 4> figures = {{
      {"TOP_GIRIS_MIK", QStringLiteral("quantity_in"), &Change::quantity_in},
      {"TOP_CIKIS_MIK", QStringLiteral("quantity_out"), &Change::quantity_out},
      {"TOP_GIRIS_TUT", QStringLiteral("amount_in"), &Change::amount_in},
      {"TOP_CIKIS_TUT", QStringLiteral("amount_out"), &Change::amount_out},
  }};
  return figures;
}

// The figures that a change makes other than zero, which alone its UPDATE sets: a sale leaves the receipts'
// columns as they are. A change of none sets them all, as the statement must still count its rows.
unsigned FiguresOf(const Change& change) {
  unsigned figures = 0;
  for (std::size_t i = 0; i < AddedFigures().size(); ++i) {
    if (change.*AddedFigures()[i].value != 0) figures |= 1U << i;
  }
  return figures == 0 ? (1U << AddedFigures().size()) - 1 : figures;
}

// False when some of the rows do not exist. A receipt is offered to the rows as their last in the same
// statement.
// Answers how many of them there are.
std::int64_t AddToRows(tsql::Context& db, const Place& place, const Change& change,
                       const PricedReceipt* receipt) {
  constexpr std::size_t kFigureSets = 1U << 4;
  // The texts are made once, by figures, receipt and variant: one goes with every movement.
  static const std::array<QString, kFigureSets * 4> kTexts = [] {
    std::array<QString, kFigureSets * 4> texts;
    for (unsigned figures = 1; figures < kFigureSets; ++figures) {
      QStringList added;
      for (std::size_t i = 0; i < AddedFigures().size(); ++i) {
        if (!(figures & (1U << i))) continue;
        const QString column = AddedFigures()[i].column;
        added << column + " = " + column + " + :" + AddedFigures()[i].parameter;
      }
      const QString set = "UPDATE TBLSTOKPH SET " + added.join(", ");
      for (int offers = 0; offers < 2; ++offers) {
        const QString offer = offers ? QStringLiteral(", " OFFER_RECEIPT) : QString();
        texts[figures * 4 + offers * 2] = set + offer + FED_PLAIN_ROWS;
        texts[figures * 4 + offers * 2 + 1] = set + offer + FED_ROWS;
      }
    }
    return texts;
  }();
  const unsigned figures = FiguresOf(change);
  DbParameters parameters;
  parameters.reserve(12);
  for (std::size_t i = 0; i < AddedFigures().size(); ++i) {
    if (figures & (1U << i))
      parameters.push_back({AddedFigures()[i].parameter, change.*AddedFigures()[i].value});
  }
  if (receipt)
    for (DbParameter& parameter : Figures(*receipt)) parameters.push_back(std::move(parameter));
  return db.Execute(kTexts[figures * 4 + (receipt ? 2 : 0) + (place.variant.isEmpty() ? 0 : 1)],
                    Parameters(place, std::move(parameters)));
}

int RowsFed(const Place& place) { return (place.warehouse == 0 ? 1 : 2) * (place.variant.isEmpty() ? 1 : 2); }

// A place none of whose rows exists yet, as at a stock's first movement in a warehouse, gets them all in one
// statement, in the order in which they would be made one by one.
void InsertAllRows(tsql::Context& db, const Place& place, const Change& change) {
  static const QString kWarehouses[] = {"warehouse0", "warehouse1", "warehouse2", "warehouse3"};
  static const QString kVariants[] = {"variant0", "variant1", "variant2", "variant3"};
  static const std::array<QString, 3> kTexts = [] {
    std::array<QString, 3> texts;
    for (int size = 0; size < 3; ++size) {
      QString text =
          "INSERT INTO TBLSTOKPH (STOK_KODU, SUBE_KODU, DEPO_KODU, YAPKOD, TOP_GIRIS_MIK, TOP_CIKIS_MIK, "
          "TOP_GIRIS_TUT, TOP_CIKIS_TUT) VALUES ";
      for (int row = 0; row < (1 << size); ++row) {
        text += QString(row ? ", " : "") + "(:stock, :branch, :" + kWarehouses[row] +
                ", NULLIF(:" + kVariants[row] +
                ", ''), :quantity_in, :quantity_out, :amount_in, :amount_out)";
      }
      texts[size] = text;
    }
    return texts;
  }();
  const std::set<Place> rows = RowsFedBy(place);
  DbParameters parameters = Figures(change);
  parameters.push_back({QStringLiteral("stock"), place.stock.code});
  parameters.push_back({QStringLiteral("branch"), place.stock.branch});
  int row = 0;
  for (const Place& each : rows) {
    parameters.push_back({kWarehouses[row], each.warehouse});
    parameters.push_back({kVariants[row], each.variant.isNull() ? QString("") : each.variant});
    ++row;
  }
  db.Execute(kTexts[std::countr_zero(rows.size())], parameters);
}

void InsertMissingRows(tsql::Context& db, const Place& place, const Change& change) {
  for (const Place& row : RowsFedBy(place)) {
    db.Execute(
        "IF NOT EXISTS (SELECT 1 FROM TBLSTOKPH" ONE_ROW
        ") INSERT INTO TBLSTOKPH (STOK_KODU, SUBE_KODU, DEPO_KODU, YAPKOD, TOP_GIRIS_MIK, TOP_CIKIS_MIK, "
        "TOP_GIRIS_TUT, TOP_CIKIS_TUT) VALUES (:stock, :branch, :warehouse, NULLIF(:variant, ''), "
        ":quantity_in, "
        ":quantity_out, :amount_in, :amount_out)",
        Parameters(row, Figures(change)));
  }
}

#define SET_LAST_RECEIPT                                                                           \
  "UPDATE TBLSTOKPH SET SON_GIR_TARIH = :date, SON_GIR_INCKEYNO = :key, SON_GIR_NET_FIAT = :net, " \
  "SON_GIR_BR_FIAT = :gross"

void OfferLastReceipt(tsql::Context& db, const Place& place, const PricedReceipt& receipt) {
  db.Execute(QStringLiteral(SET_LAST_RECEIPT) + FedRows(place) + QLatin1StringView(" AND " IS_LATER_RECEIPT),
             Parameters(place, Figures(receipt)));
}

PricedReceipt FindLastReceipt(tsql::Context& db, const Place& row) {
  const auto found = db.Open(
      "SELECT TOP 1 STHAR_TARIH, INCKEYNO, STHAR_NF, STHAR_BF FROM TBLSTHAR" OF_STOCK
      " AND :warehouse IN (0, DEPO_KODU) AND (:variant = '' OR YAPKOD = :variant) AND STHAR_GCKOD = 'G'"
      " AND STHAR_NF <> 0 AND STHAR_BF <> 0 AND STHAR_HTUR NOT IN ('E', 'L', 'M')"
      " ORDER BY STHAR_TARIH DESC, INCKEYNO DESC",
      Parameters(row));
  if (!found->Next()) return {};
  return {found->Value(0), found->Value(1).toInt(), found->Real(2), found->Real(3)};
}

void ReplaceLostReceipts(tsql::Context& db, const Place& place, const std::set<int>& lost) {
  for (const Place& row : RowsFedBy(place)) {
    if (lost.contains(db.Scalar("SELECT SON_GIR_INCKEYNO FROM TBLSTOKPH" ONE_ROW, Parameters(row)).toInt()))
      db.Execute(SET_LAST_RECEIPT ONE_ROW, Parameters(row, Figures(FindLastReceipt(db, row))));
  }
}

// False when rows that the change takes something from are missing, so that the totals must be summed anew.
bool Apply(tsql::Context& db, const Place& place, const Change& change) {
  // A lost receipt must be replaced before a new one is offered.
  const PricedReceipt* offered =
      change.last_receipt && change.lost_receipts.empty() ? &*change.last_receipt : nullptr;
  if (const std::int64_t found = AddToRows(db, place, change, offered); found != RowsFed(place)) {
    if (change.loses_rows) return false;
    found == 0 ? InsertAllRows(db, place, change) : InsertMissingRows(db, place, change);
    offered = nullptr;
  }
  if (!change.lost_receipts.empty()) ReplaceLostReceipts(db, place, change.lost_receipts);
  if (change.last_receipt && !offered) OfferLastReceipt(db, place, *change.last_receipt);
  return true;
}

void Rebuild(tsql::Context& db, const BranchStock& stock) {
  const DbParameters of_stock = {{"stock", stock.code}, {"branch", stock.branch}};
  db.Execute(
      "DELETE FROM TBLSTOKPH" OF_STOCK
      " AND STOK_DAGITIM = 0 AND MUS_TOP_SIPARIS = 0 AND MUS_TOP_TESLIM = 0 AND SAT_TOP_SIPARIS = 0"
      " AND SAT_TOP_TESLIM = 0 AND YOLMIK = 0 "
      "UPDATE TBLSTOKPH SET TOP_GIRIS_MIK = 0, TOP_CIKIS_MIK = 0, TOP_GIRIS_TUT = 0, TOP_CIKIS_TUT = 0, "
      "SON_GIR_TARIH = NULL, SON_GIR_INCKEYNO = NULL, SON_GIR_NET_FIAT = 0, SON_GIR_BR_FIAT = 0" OF_STOCK,
      of_stock);

  const QString columns = QStringList(std::begin(kColumns), std::end(kColumns)).join(", ");
  std::map<Place, Change> sums;
  for (const auto rows = db.Open("SELECT " + columns + " FROM TBLSTHAR" OF_STOCK, of_stock); rows->Next();) {
    const Movement row = ReadMovement([&](size_t i) { return rows->Value(int(i)); });
    Count(sums[PlaceOf(row)], row, 1);
  }
  for (const auto& [place, sum] : sums) Apply(db, place, sum);
}

void KeepTotals(tsql::RowChange& rows) {
  const bool update = rows.HasOld() && rows.HasNew();
  // The columns that an update sets, the same for each of its rows: it leaves the others as they were.
  std::array<bool, std::size(kColumns)> sets{};
  if (update) std::ranges::transform(kColumns, sets.begin(), [&](auto* name) { return rows.Updated(name); });
  const bool rebuild = update && rows.Updated(kRebuildColumn);
  if (update && !rebuild && std::ranges::none_of(sets, std::identity())) return;

  std::map<Place, Change> changes;
  std::set<BranchStock> to_rebuild;
  do {
    const Movement is =
        rows.HasNew() ? ReadMovement([&](size_t i) { return rows.New(kColumns[i]); }) : Movement();
    const Movement was =
        rows.HasOld()
            ? ReadMovement([&](size_t i) { return update && !sets[i] ? is[i] : rows.Old(kColumns[i]); })
            : Movement();
    // A change of the stock's code may have renamed the totals already.
    if (rebuild || (update && was[kStock] != is[kStock])) {
      to_rebuild.insert({StockOf(was), StockOf(is)});
    } else if (was != is) {
      if (rows.HasOld()) Count(changes[PlaceOf(was)], was, -1);
      if (rows.HasNew()) Count(changes[PlaceOf(is)], is, 1);
    }
  } while (rows.Next());

  for (const auto& [place, change] : changes) {
    if (!Apply(rows, place, change)) to_rebuild.insert(place.stock);
  }
  for (const BranchStock& stock : to_rebuild) Rebuild(rows, stock);
}

// The stock's balance in front of a movement, in one branch ('E') or in all ('H').
void FindBalanceBefore(tsql::Call& call) {
  call.Execute(
      "SELECT ISNULL(SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END), 0) BAKIYE "
      "FROM TBLSTHAR WHERE STOK_KODU = @STOK_KODU AND (@TEK_SUBE = 'H' OR SUBE_KODU = @SUBE_KODU) "
      "AND STHAR_TARIH <= @TARIH AND (STHAR_TARIH < @TARIH OR INCKEYNO < @INCKEYNO)");
}

}  // namespace

void AddStockTotalsRoutines(tsql::Engine& engine) {
  std::vector<const char*> updates_of(std::begin(kColumns), std::end(kColumns));
  updates_of.push_back(kRebuildColumn);
  engine.Add(
      tsql::RowTrigger{"TBLSTHAR", KeepTotals, {std::begin(kColumns), std::end(kColumns)}, updates_of});
  engine.Add(tsql::Procedure{
      "STOKBAKIYEBUL",
      "@STOK_KODU STOCKCODE, @TARIH DATETIME, @INCKEYNO INT, @SUBE_KODU SMALLINT, @TEK_SUBE CHAR(1)",
      FindBalanceBefore});
}
