#pragma once

#include <QStringList>
#include <vector>

#include "database/dataset/xquery.h"
#include "database/driver/query_params.h"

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

  // Appends an argument that goes to the server bound instead of written into the text: a text, a number,
  // a date, or an invalid variant for NULL. RunBound sends the arguments bound so: the call's text is then
  // the same at every call, and the server reads it once. It empties them, also when the call fails.
  TKSPCall& Bind(QVariant value);
  void RunBound();
  // "EXEC KSP_X :A1,:A2" or its Oracle block, for so many bound arguments.
  QString BoundCallText(int count) const;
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
  void ChooseConnection();

  QStringList params_;
  // The bound arguments of the call, their names kept from one call to the next.
  TKavrelQueryParams bound_;
  std::size_t bound_count_ = 0;
  QString bound_text_;
  int bound_text_count_ = -1;
  TDataBaseType bound_text_type_ = dtMsSQL;
  TXQuery query_;
};
