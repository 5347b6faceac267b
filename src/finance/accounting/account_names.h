#pragma once

#include <QString>

class TXQuery;

// Checks an account code against the levels of the chart of accounts. Where the levels have fixed widths,
// a code written without "-" comes back in level form ("12001001" over 3, 2, 3 becomes "120-01-001").
bool HesapKoduSeviyeDuzenle(QString& code);

// The name of a posting account (AGM "M") of that code, through `query` or a query of its own; false when
// the chart has none. The code is first checked against the chart's levels, and may come back in level
// form. With `check_open` an account that is not open for posting is refused with a message.
bool MuhHesapAdiGetir(QString& code, QString& name, TXQuery* query, bool check_open);

// The chart's own read: whether the code is a posting account as it stands, and its name.
bool PostingAccountName(const QString& code, QString& name, TXQuery* query = nullptr);

// Whether STOKHESDEG lists the account: its foreign-currency lines keep their own amounts.
bool StokHesDegVarMi(const QString& code, TXQuery* query = nullptr);

// A voucher number kept as text, as a number; a text that is no number raises.
qint64 ShortStrToInt64(const QString& text);
// The number as a voucher number: 15 digits, padded with "0" on the left.
QString PaddedInt64ShortStr(qint64 value);
