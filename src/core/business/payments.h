#pragma once

#include <QString>

// Sixteen digits with a right check digit. Throws EConvertError for a character that is no digit.
bool IsValidCardNumber(const QString& number);
// The same, unless the switch BANKA / KREDIKARTIKONTROLETME turns the check off.
bool CheckCardNumber(const QString& number);

// Whether a current account is locked for a program. The lock "B" counts only with `b_also`.
bool IsCariKilitli(const QString& account, int module, int program, bool b_also);
// The same through the caller's query, for a caller that asks of many movements in turn.
class TXQuery;
bool IsCariKilitli(TXQuery& query, const QString& account, int module, int program, bool b_also);

// A cheque's or note's number at its full fifteen characters. The module tells which series letter may lead
// it; without one the number is only padded.
QString GetCekSenetSeri(const QString& number, int module);
