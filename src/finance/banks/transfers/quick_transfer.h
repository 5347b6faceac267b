#pragma once

#include <QString>

// One incoming transfer of a customer, entered on the transfer screen as the quick collection asks for it:
// the account, project and salesperson codes come filled in. Returns the reference number of the transfer
// that was saved, empty when none was.
QString HizliHavaleAc(const QString& account, const QString& project, const QString& representative);
