#pragma once

#include "tests/support/company.h"

// GEKAP fees and their documents:
//
//   AddStock(company, "A", {{"STOKMEVZUAT", 5}});
//   AddGekapFee(company, "G1", 2.5);
//   MatchToGekap(company, "G1", "A");
//   const int line = AddInvoiceLine(company, "F1", "C1", "A", 10);

// A definition of the user's own with this fee per unit; `cells` are further columns of GEKAPURUNLER.
Company& AddGekapFee(Company& company, const QString& code, double fee, const Cells& cells = {});
// Counts the stock's fee in unit 1 unless `cells` say otherwise.
Company& MatchToGekap(Company& company, const QString& code, const QString& stock, const Cells& cells = {});

// A purchase invoice ("2") of today in branch 1, unless `cells` say otherwise.
Company& AddInvoice(Company& company, const QString& number, const QString& account, const Cells& cells = {});
// A receipt of the purchase invoice with its next line number; answers its INCKEYNO.
int AddInvoiceLine(Company& company, const QString& number, const QString& account, const QString& stock,
                   double quantity, const Cells& cells = {});
