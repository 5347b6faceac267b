#pragma once

#include <QString>
#include <vector>

#include "forms/kav_form.h"

// What one serial number of a stock has received and issued.
struct SerialBalance {
  QString serial;
  double received = 0;
  double issued = 0;
  double balance() const { return received - issued; }
};

// The serial numbers of the stock in the session's branch, in their order, less those whose receipts and
// issues cancel out. Quantities are rounded to the quantity decimals, as they are shown.
std::vector<SerialBalance> SerialBalances(const QString& stock_code);

// Lists each serial number of a stock with what it received, issued and has.
class TSeriBakForm : public TKavForm {
 public:
  TSeriBakForm(const QString& stock_code);

 private:
  void BuildScreen() override;

  const QString FKod;
};

void SeriBakiyeGoster(const QString& stock_code);
