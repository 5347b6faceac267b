#pragma once

#include "stock/counts/entry/entry_engine.h"
#include "tests/support/company.h"

// Lines of detailed counts and their processings, of branch 1:
//
//   AddCountLine(company, "000000000000001", "A", 1, 30, {{"PERSONEL_ID", 101}});
//   const int run = AddProcessing(company, "000000000000001", {{"MALIYET_TIPI", 7}});

// A line of warehouse `warehouse` counted on 31.12.2026.
int AddCountLine(Company& company, const QString& code, const QString& stock, int warehouse, double quantity,
                 const Cells& cells = {});
// A line of a cell.
int AddCellCountLine(Company& company, const QString& code, const QString& stock, const QString& cell,
                     double quantity, const Cells& cells = {});
// A processing of the code dated 31.12.2026 in all its dates, numbered after the code.
int AddProcessing(Company& company, const QString& code, const Cells& cells = {});
// A counter of KAYNAK_TIPI P; answers its INCKEYNO.
int AddCounter(Company& company, const QString& registration, const QString& name = {});
// A cell of a warehouse.
void AddCell(Company& company, const QString& cell, int warehouse);
// A line of the entry screen, not saved yet: counter 101 counted the quantity of the stock in warehouse 1 on
// 31.12.2026.
TSayimGirisEkr CountEntryLine(const QString& code, const QString& stock, double quantity);
