#pragma once

#include "tests/support/company.h"

struct SerialQuantity {
  QString serial;
  double quantity = 1;
  QString expiry;  // "2025-12-31", or none
};

// A movement of branch 1 on that day with its serials, as a saved movement has them. Answers its INCKEYNO.
int AddSerialMovement(Company& company, const char* direction, const QString& stock, int warehouse,
                      const QString& day, const std::vector<SerialQuantity>& serials);

// "SERI_NO|GCKOD|MIKTAR" of the movement's serials, in the order of the serial numbers.
QStringList SerialsOf(const Company& company, int movement);
