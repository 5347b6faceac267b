#pragma once

#include "stock/serials/serial_list.h"

// The movement or document line whose serial numbers are entered.
struct SerialLine {
  QString stock;
  QString variant;
  double quantity = 0;  // 0: whatever the serials add up to
  QChar direction;
  TDateTime date = kNoDate;
  int key = 0;  // INCKEYNO; 0 for a new line
  int warehouse = 0;
  QString cell;
  int linked_key = -1;  // a movement whose serials alone may be taken
  // For the lookup; see SerialLookupRequest.
  bool correcting = false;
  bool summing = false;
  int excluded_key = 0;  // a movement whose issues do not count against the balance
  QString scanned_serial;

  bool show = true;  // false only numbers the serials, or takes the scanned one
  bool view_only = false;
  QString caption;
};

// Lets the user enter the line's serials into the list, and answers the line's quantity: the serials' total
// where it was 0. Save the list with SeriListesiKaydet.
double SeriGirisFormuAc(const SerialLine& line, SerialList& serials);

void SeriGirisFormuAcKisa(const QString& stock, const QString& variant, double& quantity, QChar direction,
                          TDateTime date, int key, int warehouse, SerialList& serials, int excluded_key = 0,
                          const QString& scanned_serial = {}, const QString& caption = {});
