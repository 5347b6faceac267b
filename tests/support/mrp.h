#pragma once

#include <QString>

#include "tests/support/company.h"

struct TMRPProcessOptions;

// Rows of a plant for the MRP run. Dates are texts such as "2027-03-15".

// A manufactured (or bought) stock with its variant master and its own CARISTOK row.
void AddMrpStock(Company& company, const QString& code, bool manufactured, double lead_days = 0,
                 const Cells& planning = {});
// A recipe line: `quantity` of `component` for one `product`.
void AddRecipeLine(Company& company, const QString& product, const QString& component, double quantity,
                   const Cells& cells = {});
// A supplier of a stock, at `rate` percent.
void AddSupplier(Company& company, const QString& stock, const QString& supplier, double rate,
                 const Cells& cells = {});
void AddPlanRow(Company& company, const QString& product, double quantity, const QString& date,
                const Cells& cells = {});
// An open purchase order line of a supplier.
void AddPurchaseOrder(Company& company, const QString& stock, const QString& supplier, double quantity,
                      const QString& due);

// Configuration 1 of `product`, sold on line 1 of order `order`, which a plan row of 10 on 15 March 2027 has.
void AddPlannedConfiguration(Company& company, const QString& product, const QString& order);

// The two-level plant: MASA-01 = 4 AYAK + 1 TABLA, TABLA = 2 LEVHA, with stock, an order and a plan row.
void AddTablePlant(Company& company);
// The options of the run on that plant in March 2027.
void SetTablePlantOptions(TMRPProcessOptions& options);
