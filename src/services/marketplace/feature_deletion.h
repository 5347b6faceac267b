#pragma once

#include <QString>

// A variant feature, or a value of one, that has been sent to the marketplace is deleted there too. Each is
// called inside the transaction that deletes the row at home, and refuses, so that the transaction is rolled
// back, when the marketplace refuses the sign-in or the deletion. A row never sent there is left alone.
void DeleteFeatureAtMarketplace(const QString& feature);
void DeleteFeatureValueAtMarketplace(const QString& feature, const QString& value);
