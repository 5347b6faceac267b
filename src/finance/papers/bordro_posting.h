#pragma once

#include <QChar>
#include <QString>

#include "platform/base/date_time.h"

class TBaseARProvider;
class TXQuery;
struct TBordroParametreleri;

// The postings of a bordro's completion, each inside the completion's transaction. `papers` holds the
// bordro's papers.

// The counter-party's current-account movements: one a paper (or a part), or one a bordro (a project). The
// earlier movements of the bordro go first. False, with the reason in UyariNo when there is one, when a
// movement is refused.
bool BordroCariKayitlari(TXQuery& papers, QChar report_code, const QString& account_report_code,
                         TDateTime base_date, TDateTime posting_date, TBordroParametreleri& parameters);
// The standard movement text of a number from 1 to 8 (notes in, out, as a bordro in, out; then cheques);
// another number gives `text` back.
QString CekSenetStandartAciklama(int number, const QString& text = {});

// The bank movements of customers' papers sent to a bank, and of own cheques; raises on a refusal.
void BordroBankaKayitlari(TXQuery& papers, TDateTime base_date, TDateTime posting_date,
                          TBordroParametreleri& parameters);

// Hands the voucher's portfolio and counter lines to the provider. False, with the reason in UyariNo when
// there is one, when an account is missing.
bool BordroMuhasebeKayitlari(TXQuery& papers, TBaseARProvider& provider, TDateTime base_date,
                             TDateTime posting_date, TBordroParametreleri& parameters);

// The exchange differences of customers' papers in a currency that leave on an exit bordro: each paper keeps
// its difference, and the provider gets its two lines. False on any failure.
bool BordroKurFarkiKayitlari(TXQuery& papers, TDateTime posting_date, TBordroParametreleri& parameters,
                             TBaseARProvider& provider);
