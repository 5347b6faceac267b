#pragma once

#include <QString>
#include <functional>

// Where the delivery reset tells how far it has come.
using ResetProgress = std::function<void(const QString& text)>;

// Recomputes, for the stocks from the first code to the last (empty ends are open), what movements, orders,
// offers and shipments feed: the delivered quantities of order lines, the stock totals and the running
// totals. The tables may carry a prefix, such as another database's. Call it inside a transaction.
void SiparisDepoTeslimDuzelt(const QString& first_code, const QString& last_code, const QString& prefix = {},
                             const ResetProgress& progress = {});

// While one lives, the warehouse locks of this connection let the movements be written.
class [[nodiscard]] WarehouseLocksOmitted {
 public:
  WarehouseLocksOmitted();
  ~WarehouseLocksOmitted();
  WarehouseLocksOmitted(const WarehouseLocksOmitted&) = delete;
  WarehouseLocksOmitted& operator=(const WarehouseLocksOmitted&) = delete;
};
