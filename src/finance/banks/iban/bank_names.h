#pragma once

#include <QHash>
#include <QString>

// The names of the banks in the central bank's list, by bank code; read once in a session.
class TBankaAdiEngine {
 public:
  TBankaAdiEngine();

  static TBankaAdiEngine& Instance();

  // kBankNameNotFound for a code that the list does not hold.
  QString FindIt(const QString& pBankaKodu) const;
  bool Knows(const QString& bank_code) const { return fDic.contains(bank_code); }

 private:
  QHash<QString, QString> fDic;
};

inline constexpr char kBankNameNotFound[] = "NotFound";
