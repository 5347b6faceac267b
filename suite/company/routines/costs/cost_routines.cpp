/*
 * Registers the cost functions and procedures that SQL can call and turns their arguments into a
 * MovementChoice for ReadMovements, which hands back the movements of one stock or variant at a
 * time. The average functions pass them to AverageOfPeriod, QuantitylessValue sums them itself,
 * and LayerCosts sorts them and builds CostLayers from them. In its writing mode a CostWriter
 * gathers the changed costs during the reading and updates the table after it. The argument names
 * used in the code have to match the parameter lists given at registration.
 */
#include <cmath>

#include "database/dataset/select_text.h"
#include "platform/base/variant.h"
#include "suite/company/routines/costs/cost_layers.h"
#include "suite/company/routines/costs/movement_reader.h"
#include "suite/company/routines/costs/period_average.h"
#include "suite/tsql/engine.h"

// LIFOFIFO and AGIRLIKLIORTALAMA with their twins: they choose the movements, and the arithmetic is next
// door.

namespace {

bool IsYes(const tsql::Call& call, const char* argument) { return call.Argument(argument).toString() == "E"; }

TDateTime DayOf(const tsql::Call& call, const char* argument) {
  return DateOf(VarToDateTime(call.Argument(argument)));
}

// @TIP asks for the average (M), the same in the company's currency (I) or the balance (B).
QVariant WeightedAverage(tsql::Call& call, const QString& condition) {
  const MovementChoice choice{
      .table_letter = call.Argument("TABLO").toString(),
      .condition = condition,
      .last_day = DayOf(call, "BITTAR"),
      .branch = IsYes(call, "SUBELER") ? std::nullopt : std::optional(call.Argument("SUBE").toInt())};
  // Stays zero when no movement matches, since the callback then never runs. The choice leaves
  // by_variant off, so a stock's variants are averaged together.
  PeriodAverage average;
  ReadMovements(call, choice,
                [&](const QString&, const QString&, const std::vector<CostMovement>& movements) {
                  average = AverageOfPeriod(movements, DayOf(call, "BASTAR"));
                });
  const QString figure = call.Argument("TIP").toString();
  return figure == "B"   ? average.balance
         : figure == "I" ? average.unit_cost.currency
                         : average.unit_cost.local;
}

void AddAverageFunction(tsql::Engine& engine, const QString& suffix, const QString& more_parameters,
                        const QString& more_conditions) {
  // The lambda copies its strings, as more_conditions belongs to the registering function and is
  // gone when the call comes.
  engine.Add(tsql::ScalarFunction{"AGIRLIKLIORTALAMA" + suffix,
                                  "@TIP CHAR(1), @STOK VARCHAR(35), @BASTAR DATETIME, @BITTAR DATETIME, "
                                  "@LOKALDEPO CHAR(1), @SUBELER CHAR(1), @SUBE INT,"
                                  " @TABLO CHAR(1)" +
                                      more_parameters,
                                  "DECIMAL(28,8)", [=](tsql::Call& call) {
                                    return WeightedAverage(call, "STOK_KODU = @STOK" + more_conditions);
                                  }});
}

void ReturnLayers(tsql::Call& call, const QString& stock, const QString& variant, const CostLayers& layers) {
  // Quantity times price over the G rows plus the amount of the E row is the value of the stock.
  // The E row carries an amount, not a unit price, and quantity 0.
  for (const auto& [day, quantity, price] : layers.Layers())
    call.AddRow({"G", VarFromDateTime(day), quantity, price.local, price.currency, stock, variant});
  if (const Money extra = layers.ExtraValue(); extra.local != 0 || extra.currency != 0)
    call.AddRow(
        {"E", VarFromDateTime(layers.ExtraValueDay()), 0, extra.local, extra.currency, stock, variant});
}

// Collects the costs that differ from those stored, and writes them once all has been read.
class CostWriter {
 public:
  CostWriter(TDateTime first_day, bool with_currency)
      : first_day_(first_day), with_currency_(with_currency) {}

  void Collect(std::span<const CostMovement> movements, const CostLayers& layers) {
    // The index ties a movement to its cost, so the movements must be in the order from which the
    // layers were built.
    for (size_t index = 0; index < movements.size(); ++index) {
      const CostMovement& movement = movements[index];
      // Earlier movements shape the layers but keep their stored costs.
      if (movement.day < first_day_ || !TakesCost(movement)) continue;
      const Money cost = layers.UnitCost(index);
      // A row priced at cost is also written when only its price has drifted from the cost.
      if (Differs(cost, movement.cost) || (movement.priced_at_cost && Differs(cost, movement.price)))
        changes_.push_back({movement.key, cost, movement.priced_at_cost});
    }
  }

  void Write(tsql::Call& call) const {
    const QString currency = with_currency_ ? ", FIRMA_DOVMAL = :currency, FIRMA_DOVTIP = @DOVIZTIPI" : "";
    const QString price =
        ", STHAR_NF = :cost, STHAR_BF = :cost" + QString(with_currency_ ? ", FIRMA_DOVTUT = :currency" : "");
    const QString update = "UPDATE TBLSTHAR SET STHAR_IAF = :cost%1 WHERE INCKEYNO = :key";
    // %1 sits in the SET list before WHERE, so what goes in begins with a comma or is empty.
    const QString cost_only = update.arg(currency), with_price = update.arg(currency + price);
    call.Atomically([&] {
      for (const auto& [key, cost, priced] : changes_)
        call.ExecuteAside(priced ? with_price : cost_only,
                          {{"key", key}, {"cost", cost.local}, {"currency", cost.currency}});
    });
  }

 private:
  struct Change {
    int key;
    Money cost;
    bool priced;
  };

  // Issues, returns to a supplier among them, and transfers in both directions take a cost. A
  // received return does so only while it holds kCostWanted; HasCost is false for that value, so
  // CostLayers prices it from the last issue, if there is one. A written cost above the marker
  // counts as given in the next run.
  static bool TakesCost(const CostMovement& movement) {
    if (movement.role == CostMovement::kValue || movement.quantity < kNoQuantity) return false;
    if (!movement.receipt || movement.role == CostMovement::kInternal) return true;
    return movement.role == CostMovement::kReturn && movement.cost.local == CostMovement::kCostWanted;
  }

  // In the eight decimals that the columns hold.
  bool Differs(Money a, Money b) const {
    // A computed 3.3333333333 and a stored 3.33333333 both round to 333333333, so the row is left
    // alone.
    const auto differ = [](double x, double y) { return std::round(x * 1e8) != std::round(y * 1e8); };
    return differ(a.local, b.local) || (with_currency_ && differ(a.currency, b.currency));
  }

  TDateTime first_day_;
  bool with_currency_;
  std::vector<Change> changes_;
};

// @ISLEM asks for the remaining layers (X), the cost of issuing @MIKTAR (P), or to write the costs (U).
// @SECENEK means "over all branches" when writing. When reading it asks for the currency, which always comes.
void LayerCosts(tsql::Call& call, bool by_variant) {
  const QString mode = call.Argument("ISLEM").toString();
  if (mode != "X" && mode != "P" && mode != "U") call.Raise("LIFOFIFO: the mode must be X, P or U.");
  // Only writing can span the branches; X and P read the one in @SUBE whatever @SECENEK says.
  // Without @LOKALDEPO the warehouse is 0, which means all of them.
  const MovementChoice choice{.table_letter = call.Argument("TABLO").toString(),
                              .condition = call.Argument("KOSUL").toString(),
                              .last_day = DayOf(call, "BITTAR"),
                              .branch = mode == "U" && IsYes(call, "SECENEK")
                                            ? std::nullopt
                                            : std::optional(call.Argument("SUBE").toInt()),
                              .warehouse = IsYes(call, "LOKALDEPO") ? call.Argument("DEPO").toInt() : 0,
                              .by_variant = by_variant};
  // The condition becomes part of the SELECT that ReadMovements builds, so this comes before any
  // reading.
  RequireReadOnlySelect(choice.condition);

  const auto method = IsYes(call, "FIFO") ? CostLayers::kFifo : CostLayers::kLifo;
  const double quantity = call.Argument("MIKTAR").toDouble();
  const QString currency_accounting = call.Argument("DOVIZLI").toString();
  CostWriter writer(DayOf(call, "BASTAR"), currency_accounting == "F" || currency_accounting == "I");
  // P returns one row however many groups come: the last group's price stands, so the condition
  // has to choose a single stock. Without movements the row has price 0.
  Money price;
  ReadMovements(call, choice,
                [&](const QString& stock, const QString& variant, std::vector<CostMovement>& movements) {
                  // Reorders the vector in place, so the layers and the writer below see the same
                  // places.
                  CostLayers::Sort(movements);
                  const CostLayers layers(method, movements);
                  if (mode == "X") ReturnLayers(call, stock, variant, layers);
                  if (mode == "P") price = layers.CostOfIssuing(quantity);
                  if (mode == "U") writer.Collect(movements, layers);
                });
  if (mode == "P")
    call.AddRow({"P", VarFromDateTime(choice.last_day), quantity, price.local, price.currency, {}, {}});
  // The updates wait until ReadMovements has finished with its cursor on the movements.
  if (mode == "U") writer.Write(call);
}

// The value that rows without a quantity brought in the period and that no stock is left to carry: it stays
// out of an average, which divides by the balance. An empty @YAPKOD is the stock as a whole, a NULL one its
// movements without a variant.
QVariant QuantitylessValue(tsql::Call& call) {
  const QVariant variant = call.Argument("YAPKOD");
  const QString of_variant = variant.isNull()               ? " AND ISNULL(YAPKOD, '') = ''"
                             : variant.toString().isEmpty() ? QString()
                                                            : " AND YAPKOD = @YAPKOD";
  const MovementChoice choice{
      .table_letter = call.Argument("TABLO").toString(),
      .condition = "STOK_KODU = @STOK" + of_variant,
      .last_day = DayOf(call, "BITTAR"),
      .branch = IsYes(call, "SUBELER") ? std::nullopt : std::optional(call.Argument("SUBE").toInt())};
  const TDateTime first_day = DayOf(call, "BASTAR");
  double balance = 0;
  Money value;
  ReadMovements(call, choice,
                [&](const QString&, const QString&, const std::vector<CostMovement>& movements) {
                  for (const CostMovement& movement : movements) {
                    // The balance counts goods and returns from the first movement up to the last
                    // day, the value only amounts from first_day on. Transfers inside change
                    // neither.
                    if (movement.role == CostMovement::kValue) {
                      if (movement.day >= first_day)
                        value += movement.receipt ? movement.price : movement.price * -1;
                    } else if (movement.role != CostMovement::kInternal) {
                      balance += movement.receipt ? movement.quantity : -movement.quantity;
                    }
                  }
                });
  // Stock that remains, or is owed, makes the answer 0. With 10 in, 10 out and an amount of 50 in
  // the period it is 50; with only 8 out it is 0.
  if (std::abs(balance) > kNoQuantity) return 0.0;
  return call.Argument("TIP").toString() == "I" ? value.currency : value.local;
}

}  // namespace

void AddCostRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{"KSF_MIKTARSIZMALIYET",
                                  "@TIP CHAR(1), @STOK VARCHAR(35), @BASTAR DATETIME, @BITTAR DATETIME, "
                                  "@LOKALDEPO CHAR(1), @SUBELER CHAR(1), @SUBE INT, @TABLO CHAR(1), "
                                  "@YAPKOD VARCHAR(15)",
                                  "DECIMAL(28,8)", QuantitylessValue});
  // With an empty or NULL @YAPKOD the variant twins read the movements without a variant.
  const QString variant = ", @YAPKOD VARCHAR(15)",
                of_variant = " AND ISNULL(YAPKOD, '') = ISNULL(@YAPKOD, '')";
  // Each piece starts with its comma or AND, so the pieces can be joined in any combination, the
  // empty one included.
  const QString project = ", @PROJE VARCHAR(15)", of_project = " AND PROJE_KODU = @PROJE";
  AddAverageFunction(engine, "", "", "");
  AddAverageFunction(engine, "_YAPKOD", variant, of_variant);
  AddAverageFunction(engine, "_PROJE", project, of_project);
  AddAverageFunction(engine, "_YAPKOD_PROJE", variant + project, of_variant + of_project);

  const QString parameters =
      "@KOSUL VARCHAR(MAX), @BASTAR DATETIME, @BITTAR DATETIME, @ISLEM CHAR(1), @MIKTAR FLOAT, @FIFO "
      "CHAR(1), @DEPO INT,"
      " @SUBE INT, @SECENEK CHAR(1), @LOKALDEPO CHAR(1), @DOVIZLI CHAR(1), @DOVIZTIPI INT, @TABLO CHAR(1)";
  // In the order of the values given to AddRow: flag, day, quantity, local price, currency price,
  // stock, variant.
  const QString columns =
      "FLAG CHAR(1), TARIH DATETIME, MIKTAR DECIMAL(28,8), FIYAT DECIMAL(28,8), CURFIYAT DECIMAL(28,8), "
      "STOKKODU VARCHAR(35),"
      " YAPKOD VARCHAR(15)";
  engine.Add(
      tsql::Procedure{"LIFOFIFO", parameters, [](tsql::Call& call) { LayerCosts(call, false); }, columns});
  // Only this twin declares @YAPKODLU, so LIFOFIFO passes a plain false instead of asking for it.
  engine.Add(tsql::Procedure{"LIFOFIFO_YAPKOD", parameters + ", @YAPKODLU CHAR(1)",
                             [](tsql::Call& call) { LayerCosts(call, IsYes(call, "YAPKODLU")); }, columns});
}
