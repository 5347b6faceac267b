/*
 * Supplies report forms with a warehouse range, from its default values to the codes read back.
 * WarehouseRange fills two edits from BranchWarehouseRange; later the form reads each with
 * WarehouseCodeOf, which tolerates bad text, or RequiredWarehouseCode, which refuses it.
 */
#include "stock/local/warehouse_range.h"

#include "controls/lookups/lookup_button.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/warehouses/warehouse_lookup.h"

namespace {

namespace msg {
constexpr int kWarehouseRange = 16562;
constexpr int kNoNumber = -93602;
}  // namespace msg

}  // namespace

std::pair<int, int> BranchWarehouseRange() {
  // MIN and MAX without GROUP BY return one row even for a branch without warehouses, so reading
  // the fields needs no check for an empty result.
  const TXQuery range(
      SQLWithNoLock("SELECT MIN(DEPO_KODU), MAX(DEPO_KODU) FROM STOKDP WHERE " + Session().WhereXValue()));
  return {range.Field(0).AsInteger(), range.Field(1).AsInteger()};
}

FieldEntry WarehouseRange(const QString& first, const QString& second, TCustomEdit*& from, TCustomEdit*& to,
                          bool enabled) {
  const auto [lowest, highest] = BranchWarehouseRange();
  return {Label(msg::kWarehouseRange).Name("depo_L").Enabled(enabled),
          FromTo(Integer(first).Width(6).Value(lowest).As(from).Enabled(enabled).Lookup(BranchWarehouseLookup,
                                                                                        "deporeh1"),
                 Integer(second).Width(6).Value(highest).As(to).Enabled(enabled).Lookup(BranchWarehouseLookup,
                                                                                        "deporeh2"))};
}

int WarehouseCodeOf(const TCustomEdit& edit) {
  bool ok = false;
  const int warehouse = edit.Text().trimmed().toInt(&ok);
  return ok ? warehouse : 0;
}

int RequiredWarehouseCode(TCustomEdit& edit) {
  bool ok = false;
  const QString text = edit.Text().trimmed();
  // Empty text, "12a" and a number too large for an int all fail here; blanks around the number do
  // not.
  const int warehouse = text.toInt(&ok);
  if (ok) return warehouse;
  SetFocus(&edit);
  RaiseWarning(msg::kNoNumber, text);
}
