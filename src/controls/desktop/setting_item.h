#pragma once

#include <QString>
#include <memory>

class TKavrelBaseDbConnection;

// A named text that the desktop keeps in the system database, for one user or for the machine. It has its own
// connection, so it takes no part in the caller's transaction.
class TDesktopSettingItem {
 public:
  // A setting that does not exist comes back empty.
  static TDesktopSettingItem GetSettingItem(const QString& name, bool for_user);
  static QString GetFullKeyString(const QString& name, bool for_user, bool internal_using = true);

  QString RegData;

  QString GetRegKey() const { return GetFullKeyString(name_, for_user_); }
  void SaveSettingItem();

 private:
  TDesktopSettingItem(const QString& name, bool for_user);

  std::shared_ptr<TKavrelBaseDbConnection> connection_;
  QString name_;
  bool for_user_;
  bool new_record_ = true;
};
