#pragma once

#include <QString>
#include <optional>

#include "platform/base/date_time.h"

class TDataSet;
class THTML;
class TXQuery;

// The notices of bank transactions: the counter account's SMS when a transfer with it is saved, and the
// e-mail, SMS and notification of the users set up for reverse entries and cancellations. A missing record
// and an empty recipient list send nothing.

// What the notices tell of a transaction log record.
struct BankNoticeRecord {
  QString reference, reverse_reference;
  int kind = 0;  // IslemTipi
  QString side;  // BA: A outgoing, B incoming
  QString own_account, counter_account;
  QString counter_bank, counter_branch, counter_account_no, counter_iban;
  TDateTime effective_date = 0, due_date = 0;
  QString receipt, description;
  int currency = 0;
  double currency_amount = 0, amount = 0, interest_rate = 0;
};

// The record by its reference number, on the caller's query or on one of its own.
std::optional<BankNoticeRecord> ReadBankNoticeRecord(const QString& reference, TXQuery* query = nullptr);
BankNoticeRecord BankNoticeRecordOf(const TDataSet& log);

void TersIslemEPostaGonder(const QString& reference, const QString& title, const QString& own_account,
                           const QString& own_description, TXQuery* query = nullptr);
void IptalEPostaGonder(const QString& reference, const QString& title, const QString& own_account,
                       const QString& own_description, TXQuery* query = nullptr);
void TersIslemSMSGonder(const QString& reference, const QString& own_account, const QString& own_description,
                        TXQuery* query = nullptr);
void TersIslemBildirimGonder(const QString& reference, const QString& own_account,
                             const QString& own_description, TXQuery* query, const QString& title);
void IptalBildirimGonder(const QString& reference, const QString& title, const QString& own_account,
                         const QString& own_description, TXQuery* query = nullptr);

// A cancellation removes the record first: its notices are sent from what was read before.
void IptalEPostaGonder(const BankNoticeRecord& record, const QString& title, const QString& own_account,
                       const QString& own_description);
void IptalBildirimGonder(const BankNoticeRecord& record, const QString& title, const QString& own_account,
                         const QString& own_description);

// After a transfer with a current account is saved: the account's transfer contact gets an SMS.
void HavaleSMSGonder(const TDataSet& log, TXQuery* query = nullptr);

// One row of a detail table: the caption in a header cell, the value beside it.
void HtmlSatirYaz(THTML& page, const QString& caption, const QString& value);
