#pragma once

#include <QString>

class TGnlFat;

// Whether a branch may ship the sales orders of another (FARKLISUBESIPSEVK of the sales parameters).
bool FarkliSubeSipSevkVarmi();
// Tells those whom TBLSIPSEVKYETKI names for the shipping warehouse of each pending line of a sales order:
// by a mail that lists the order and the line, by a notification, or both.
void SiparisSevkBildirimi(const TGnlFat& document);
