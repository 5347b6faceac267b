#pragma once

#include <QString>

// The kinds of a bank transaction log row (ISLEMTIPI), in their stored order.
enum TBnkLogTraOpType {
  dtCariHvl,
  dtBankaHvl,
  dtVirman,
  dtMuhHesGelGid,
  dtIskIstira,
  dtVadeliHesAc,
  dtSpotHesAc,
  dtFaizIsletme,
  dtUzunVadeliHesAc,
  dtTaksitliKrediHesAc,
  dtFaizTahakkuk,
  dtVadeliParaCekme,
  dtArbitraj,
  dtVadeliParaYatirma,
  dtFonAlimSatim,
};

// Where a transfer's counter account lives (YERTIPI).
enum TBnkLogTraYerType { dtCari, dtBanka, dtMuhasebe };

// The kinds of a bank account (HESAPTIPI), in their stored order.
enum TBnkAccType {
  dtVadesiz,
  dtVadeli,
  dtRepo,
  dtTemCek,
  dtTemSen,
  dtTahCek,
  dtTahSen,
  dtRotatif,
  dtSpot,
  dtIstira,
  dtTemMek,
  dtHarGar,
  dtIthalat,
  dtAval,
  dtKrediKart,
  dtTaksitli,
  dtUzunVadeli,
  dtBCek,
  dtBSenet,
  dtFirmaKrediKart,
  dtFon,
};

// A currency and its rate for one unit; currency 0 is the local one.
struct TDovizKur {
  int DovTip = 0;
  double Kur = 0;
};

inline constexpr int kBankModule = 37;
inline constexpr int kCustomerTransfers = 13;
inline constexpr int kAccountTransfers = 14;
inline constexpr int kInternalTransfers = 15;

// The program of a mode: 13, 14 or 15.
inline int TransferProgram(int mode) { return kCustomerTransfers + mode; }
// The key of every posting of a transfer: module, program and reference.
QString TransferIntegrationKey(int mode, const QString& reference);

inline constexpr QChar kIncoming = u'B';
inline constexpr QChar kOutgoing = u'A';
inline constexpr char kReversal[] = "E";
inline constexpr char kOrdinary[] = "H";

// The accounts that a transfer, its counter side and its charge may use: demand deposits, credit cards and
// revolving credits.
QString UsableAccountTypes(const QString& column = "HesapTipi");

// The bank module's texts.
QString BankText(int number);
