#pragma once

#include "tests/support/company.h"

// Warehouses and movements of branch 1, unless `cells` say otherwise:
//
//   AddWarehouse(company, 1, kStopsOnNegative);
//   AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 2.5}, {"STHAR_TARIH", "2025-03-31"}});
//   EXPECT_EQ(Balance(company, "A", 1), 10);

inline const Cells kStopsOnNegative = {{"EKSIBAKIYE", "E"}, {"C_YEDEK2", "E"}};

void AddWarehouse(Company& company, int warehouse, const Cells& cells = {});

// A miscellaneous movement of today, whose gross price is its net price. Both answer its INCKEYNO.
int AddReceipt(Company& company, const QString& stock, int warehouse, double quantity,
               const Cells& cells = {});
int AddIssue(Company& company, const QString& stock, int warehouse, double quantity, const Cells& cells = {});

// Turns on the stock parameters by which a negative balance stops issues, and changes of receipts.
void StopOnNegativeBalance(Company& company);

// As TBLSTOKPH has it, over all branches; warehouse 0 and no variant are the totals.
double Balance(const Company& company, const QString& stock, int warehouse = 0, const QString& variant = {});
