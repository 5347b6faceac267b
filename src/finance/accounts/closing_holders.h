#pragma once

#include <QString>
#include <optional>

#include "platform/base/date_time.h"

// The rows of OZHESAP_TEMP that keep two users from closing one account at once: one holder an account.
struct ClosingHolder {
  int user = 0;
  TDateTime since = 0;
  QString user_name;
  QString full_name;
};

class ClosingHolders {
 public:
  // In modal use the switch OZHES/FLAGATILMASIN may turn them off.
  static bool Used(bool modal);

  void SetAccounts(const QString& first, const QString& second);
  // Writes the user's rows; a row that is taken stays as it is.
  void Take() const;
  // Takes the first account, or tells who holds it; the user's own row counts as taken.
  std::optional<ClosingHolder> TakeOrTellHolder() const;
  // The user's rows, or with `everybody` every row of the accounts.
  void Release(bool everybody) const;
  // Whether the user still holds one of the accounts.
  bool IsInUse() const;

 private:
  bool Insert(const QString& account, int kind) const;

  QString first_;
  QString second_;
};

// Who holds the account, as the form tells it.
QString FlagMesaji(const ClosingHolder& holder);
