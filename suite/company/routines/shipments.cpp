#include "suite/tsql/engine.h"

namespace {

// What shipments (TIP 1) loaded of an order line and no waybill has taken yet: the quantity (1) or the free
// goods (2).
QVariant LoadedNotDelivered(tsql::Call& call) {
  const bool free_goods = call.Argument("HANGISI").toInt() == 2;
  auto loaded =
      call.Open(QString("SELECT ISNULL(SUM(%1), 0) FROM TBLSEVKTRA WHERE TIP = 1 AND SIPNO = :order "
                        "AND SIPKONT = :line AND ISNULL(IRSFLAG, 0) = 0")
                    .arg(free_goods ? "MALFISK" : "MIKTAR"),
                {{"order", call.Argument("SIPNO")}, {"line", call.Argument("SIPKONT")}});
  return loaded->Next() ? loaded->Real(0) : 0.0;
}

}  // namespace

void AddShipmentRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{"KSF_SEVKYUKKALMIKGETIR", "@SIPNO VARCHAR(15), @SIPKONT INT, @HANGISI INT",
                                  "DECIMAL(28,8)", LoadedNotDelivered});
}
