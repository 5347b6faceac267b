#pragma once

#include <QString>

// The other programs that the card starts on a stock. Without a code, or the right to run the program,
// nothing happens.

void ShowBarcodeRecords(const QString& code);
void ShowMovementReport(const QString& code);
void ShowFreeCostReport(const QString& code);
void ShowMovementCheck(const QString& code);
void ShowCodeHistory(const QString& code);
void ShowSerialBalances(const QString& code);
void ShowProductProfile(const QString& code);
void EditForeignNames(const QString& code);
// These two run at once, in detail.
void RunMonthlySummary(const QString& code);
void RunMovementSummary(const QString& code);

// A customer's own stock library, which the switch STOK / VEDORIRUREDI names.
bool HasCustomerLibrary();
void RunCustomerLibrary(const QString& code);
