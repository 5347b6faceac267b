#pragma once

#include <QString>

#include "core/baselib/number_kinds.h"

class TXQuery;

// What follows a completed bordro: its special print, and the notices to the account by e-mail and SMS.

// Prints the bordro through the bordro design library; entry bordros are `is_no` 2.
void BordroOzelBasim(const QString& table, const QString& bordro, int is_no);
// The e-mail when the company uses e-mail, then the SMS when SMS sending is on.
void BordroBildirimleri(TXQuery& papers, int is_no, int module, const TKDSVal& decimals, const QString& table,
                        const QString& bordro, bool by_mail);
void BordroEPostaGonder(TXQuery& papers, int is_no, int module, const TKDSVal& decimals, const QString& table,
                        const QString& bordro, bool by_mail);
void BordroSMSGonder(TXQuery& papers, int is_no, const TKDSVal& decimals);
// The summary page of the papers; `html` stays as it is when the first paper names no account.
void CekSenetBordroHtml(TXQuery& papers, int is_no, int module, QString& html);
