#pragma once

#include <QStringList>

#include "database/dataset/xquery.h"

// A call of one of the suite's stored procedures, with positional arguments. Results are not read.
//
//   TKSPCall("KSP_STHAR_IPTAL").Add(code).Add(quantity).Add(SqlDate(day)).Run();
class TKSPCall {
 public:
  explicit TKSPCall(const QString& procedure = {});

  // Appends an argument: a text is quoted, a number or date is not.
  TKSPCall& Add(const SqlParam& value);
  TKSPCall& AddNull();

  // Slots 0 to 65 hold a prefix and a value: "$" quotes it, "#" takes it as it is, "%" is NULL. The arguments
  // end at the first empty slot.
  QString GetParams(int index) const { return params_.value(index); }
  void SetParams(int index, const QString& prefixed_value);

  // Empties the slots, also when the call fails.
  void Run();
  QString BuildCallText() const;
  TXQuery& XQuery() { return query_; }

  QString StoredProcName;
  // True takes the settings below from the session at every run.
  bool DefaultDataBase = true;
  QString DatabaseName;
  TDataBaseType DataBaseType = dtMsSQL;
  QString UserName;
  QString PassWord;
  TKavrelProgram KavrelProgram{};

 private:
  void TakeSessionSettings();

  QStringList params_;
  TXQuery query_;
};
