#pragma once

#include <QString>

#include "core/baselib/number_kinds.h"

class TDataSet;
class THTML;
class TXQuery;
struct TMailList;

// The kinds of paper table a bordro page shows.
enum BordroTableKind {
  kNotesIn = 1,
  kNotesOut = 2,
  kChequesIn = 3,
  kChequesOut = 4,
  kOwnNotesTable = 5,
  kOwnChequesTable = 6,
  kCancelledEntry = 7,
};

// Writes the papers of the dataset as a table into the page, with a heading for a bordro and a summary
// sentence of the total plus `added`; every value is escaped. `text` is cleared.
void BordroHtmlTablosu(TXQuery& papers, THTML& page, int kind, double added, QString& text);
// "Bordro A..., ... average due date ..." of the papers of the dataset; for bordros whose amounts are above
// 0.
QString OrtalamaVadeMetni(TXQuery& papers, const QString& bordro, const TKDSVal& decimals);

// Whether the table exists; raises a warning naming it otherwise.
bool TabloVarMi(const QString& table);
// Whether the kind's base table holds exactly one paper of the bordro: direction 6 entry, 7 exit.
bool BordroTekKayitMi(const QString& kind, int direction, const QString& bordro);

bool CekBordroBilgisiKullanilsin();
bool SenetBordroBilgisiKullanilsin();
bool CekVadeTarihiKullanilsin();
bool CekVadeTarihiKullanilmasin();

// Whether the sales representative exists, with its description.
bool PlasiyerAciklamaGetir(const QString& code, QString& description);
// The description of a bank account; empty when there is none.
QString BankaHesapAciklamaGetir(const QString& account);
// What kind of account a letter names: C current account, M ledger account, B bank account (only with bank
// integration); another letter leaves the outputs as they are.
void HesapTipiBilgisi(QChar letter, int& module, int& kind, QString& column);

// The SMS notice of a cancelled bordro to the list's telephones.
void BordroIptalSMSYolla(bool received, const QString& bordro, int paper_kind, const TMailList& list);
QString BordroIptalMetni(bool received, const QString& bordro, int paper_kind);
