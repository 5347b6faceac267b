#pragma once

#include <QChar>
#include <QString>
#include <optional>

#include "controls/lookups/lookup_request.h"

// Looking up one cheque or note: a filter form narrows the papers down, then the lookup lists them.

// What the filter form was told.
struct PaperFilter {
  // The table or view to list: MCEK, MSEN, MCEKCARIREHBER, MSENCARIREHBER.
  QString table;
  int module = 0;
  // Preselected place (P, C, T, E, I; any other is all) and status (B, O, P, I; any other is all).
  QChar place = u' ';
  QChar status = u'B';
  QString giver;
  // -999: the session's branch condition.
  int branch = -999;
};

// Shows the filter form; the lookup it leads to, or nothing when the user cancelled it.
std::optional<LookupRequest> CekSenetRehberIstegi(const PaperFilter& filter);

// The filter form, then the lookup; the chosen number is in LastLookupValue().
void CekSenetRehberiAc(const QString& table, int module, QChar place, QChar status, const QString& giver,
                       int branch);
