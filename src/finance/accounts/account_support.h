#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "platform/system/library.h"

class IDataGlobal;
class QObject;
class TXQuery;

// The suite's own closing library, which the switch OZELHES / KLASIKFORM chooses in place of the form.
inline constexpr char kSpecialClosingLibrary[] = "OzelHes.DLL";
inline constexpr Export<bool(const IDataGlobal&, const QString& account, bool debits, int key,
                             const QStringList* keys)>
    kOzelHesapKapatmaEx{"OzelHesapKapatmaEx"};

// Opens the special closing of an account for one movement or for a list of them (-1 and null for none).
// True when it was opened or done.
bool CariOzelHesapKapatmaAc(const QString& account, bool debits, int key, const QStringList* keys,
                            QObject* owner = nullptr, bool account_fixed = false, int unused = 0);

// The accounting code that stands for a current account, by its kind and the integration settings; the
// contract's accounts in the note and cheque modules.
void CariMuhasebeKoduBul(const QString& account, int contract, QString& code);

// Whether the account is kept in a foreign currency ("E"), and which.
bool CariDovizBilgisiGetir(const QString& account, QString& foreign, int& currency);
// The account's kind, buyers as A and suppliers as S, and its currency.
bool CariTipDovizGetir(QChar& kind, int& currency, const QString& account);

// The last print template chosen in a program, for one document or for a batch.
void SablonAdiOku(int module, int program, bool batch, QString& name);
void SablonAdiYaz(int module, int program, const QString& name, bool batch);

// The rounded magnitude of an amount.
double YuvarlaIsaretli(int decimals, double amount);

// Whether the sub-code belongs to a current account; the query then holds its Cari_Kod.
bool CariAltKoddanCariBul(TXQuery& query, const QString& sub_code);
