#pragma once

#include <QString>

struct TCapacityOptions;

// The branch and warehouse restrictions of a plant, as its URMSUBEDEPO rows count them.
struct TPlantRestriction {
  QString plant = "00000";
  int branches = 0;
  int depots = 0;
};

// Reads the plant's restriction counts; the options' plant, or "00000" when they give none.
TPlantRestriction ReadPlantRestriction(const QString& plant);

// The condition that keeps the work orders of the plant's branches and warehouses, on the given columns.
QString WorkOrderRestrictionSQL(const TPlantRestriction& plant, const QString& branch_column,
                                const QString& depot_column);

// The session's key table: temporary on SQL Server, a table of the schema on Oracle.
QString WorkTableName();

// Which rows one level of a recipe load reads.
struct TRecipeLoadKind {
  bool temp = false;  // the products in the key table
  bool alt = false;   // alternative recipes
  bool iup = false;   // the production plan screen's list
  bool wo = false;    // work orders' recipes
};

// The query of one level of recipes: every line of the products that drive it, with the component's master
// and names, in product and operation order.
QString CapacityRecipeQuery(TRecipeLoadKind load, const TCapacityOptions& options,
                            const TPlantRestriction& plant, bool fill_from_requirements);
