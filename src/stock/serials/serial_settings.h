#pragma once

#include <QString>

#include "platform/base/date_time.h"

// The bits of SERIPARAM.OPSIYONEL_SAHALAR: the fields that a company may add to its serials.
enum class SerialField {
  kAlways = 0,
  kQuantity2 = 1,
  kExpiry = 2,
  kSerial3 = 4,
  kSerial4 = 8,
  kDescription3 = 16,
  kDescription4 = 32,
  kBarcode = 64,
};

bool UsesSerialField(SerialField field);
// A yes/no column of SERIPARAM.
bool SerialSwitch(const QString& column);

// The variant, if serials are kept apart by variant; otherwise empty.
QString TrackedVariant(const QString& variant);

// The company's own condition on the serials that are offered, as " AND (...)"; empty when it has none.
QString OfferedSerialsCondition();

// What a stock card says about its serials; all off for an unknown stock.
struct SerialCard {
  static SerialCard Read(const QString& stock);

  // When goods received on that day expire; kNoExpiry without a shelf life.
  TDateTime RiskDate(TDateTime received) const;

  bool found = false;
  QString name;
  bool on_receipt = false;
  bool checks_balance = false;
  bool one_unit_each = false;
  bool numbers_receipts = false;
  bool numbers_issues = false;
  bool series_editable = false;
  bool needs_barcode = false;
  QString series;
  int shelf_life = 0;
  QString shelf_life_unit;
};
