#pragma once

#include "tests/support/company.h"

// Stored trade documents of branch 1, for the conversions and the cancel:
//
//   AddSalesWaybill(company, "IRS0001", "C001", "2026-03-01");
//   const int key = AddWaybillLine(company, "IRS0001", "C001", 1, "DEN-001", 24, 0, {{"STHAR_BF", 10}});

// A header of the kind letter ("3" a sales waybill) with the account and date.
void AddDocumentHeader(Company& company, const QString& letter, const QString& number, const QString& account,
                       const QString& date, const Cells& cells = {});
inline void AddSalesWaybill(Company& company, const QString& number, const QString& account,
                            const QString& date, const Cells& cells = {}) {
  AddDocumentHeader(company, "3", number, account, date, cells);
}
// A line of a sales waybill in warehouse 1: the quantity includes the free goods, as stored. Answers its key.
int AddWaybillLine(Company& company, const QString& number, const QString& account, int place,
                   const QString& stock, double quantity, double free_goods, const Cells& cells = {});

// A sales order (letter "6") and its line in warehouse 1, of which `delivered` went out already.
void AddSalesOrder(Company& company, const QString& number, const QString& account, const QString& date);
int AddOrderLine(Company& company, const QString& number, const QString& account, int place,
                 const QString& stock, double quantity, double delivered, const Cells& cells = {});
