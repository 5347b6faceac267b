#pragma once

#include <QString>
#include <map>

// The SMS parameters are kept per branch, the other group for all branches.
enum PrgIds { piSMS, piDev };

// The key-value parameters of one program group (TBLPRGPRM), as they were when the object was made.
class KavPrgParams {
 public:
  explicit KavPrgParams(PrgIds group);

  PrgIds PrgId() const { return group_; }
  // Empty when there is no such key.
  QString GetParam(const QString& key) const;
  void SaveParam(const QString& key, const QString& value);

 private:
  QString GroupCondition() const;

  PrgIds group_;
  std::map<QString, QString> values_;
};
