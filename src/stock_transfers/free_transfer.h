#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "platform/base/date_time.h"
#include "stock/serials/serial_list.h"

// One free transfer: a quantity that leaves one stock and enters another outside any trade document.
class TDataSet;

struct TGirisCikisPrm {
  QString VirmanNo;
  double Miktar = 0;
  TDateTime Tarih = 0;
  bool MahsupOlus = false;     // a journal voucher is wanted
  bool FiyatOncekiAy = false;  // the price is the previous period's cost
  double Fiyat = 0;
  QString GirisStokKodu, GirisYapKod;
  int GirisDepoKodu = 0;
  QString GirisProjeKodu, GirisReferansKodu, GirisHesapKodu;
  int GirisStharIncKeyNo = 0;
  QString GirisFisNo;
  QString CikisStokKodu, CikisYapKod;
  int CikisDepoKodu = 0;
  QString cikisProjeKodu, CikisReferansKodu, CikisHesapKodu;
  int CikisStharIncKeyNo = 0;
  QString CikisFisNo;
  QString YevmiyeFisNo;
  QString EnRefKey;
  QString GirisStokAd, CikisStokAd;
};

enum TFormTip { ftKayit, ftDuzelt, ftDetay, ftSil };

// The account that a transfer side posts for its stock: by the account type's index, a column of the stock's
// accounting detail code, or for products and semi-products the group's account.
QString VirmanHesapKoduBul(int account_type, const QString& stock, const QString& group,
                           const QString& material);

// The next transfer number of a series letter.
QString VirmanNoBul(QChar letter);

// Writes and cancels the two warehouse vouchers of a transfer, with their serials, and its journal voucher.
// Runs in the caller's transaction; a refusal raises.
class TVirmanAmbarObj {
 public:
  TVirmanAmbarObj();
  ~TVirmanAmbarObj();

  TGirisCikisPrm* Prm = nullptr;
  // Writes both vouchers and, with integration and when wanted, the journal voucher. Gives back the
  // journal voucher's number and key, and the keys of the two movement rows.
  void Kaydet(TFormTip kind, const QString& receipt_number, const QString& issue_number, QString& voucher,
              QString& key, int& receipt_row, int& issue_row);
  // Cancels both vouchers and the journal voucher.
  void Sil(TFormTip kind);
  // The voucher number of a movement row, and its stock.
  static QString BelgeNoBul(int movement_key, QString& stock);

  QString YevmiyeNo;

 private:
  std::unique_ptr<SerialList> receipt_serials_, issue_serials_;
};

// Writes the transfer's vouchers under the two new voucher numbers, a stored one's old vouchers first
// cancelled, inside the caller's transaction. The transfer then holds the new numbers, keys and journal
// voucher.
void WriteFreeTransferVouchers(TGirisCikisPrm& transfer, TFormTip kind, const QString& receipt_number,
                               const QString& issue_number);
// The transfer row's series: the number's first letter, or NULL.
QVariant TransferSeries(const QString& number);
// What the vouchers gave the transfer row: their numbers and movement keys, the journal voucher and its key.
void SetTransferVouchers(TDataSet& row, const TGirisCikisPrm& transfer);
// Saves the transfer in one transaction: its vouchers and its row.
void SaveFreeTransfer(TGirisCikisPrm& transfer, TFormTip kind, const QString& receipt_number,
                      const QString& issue_number, int issue_account_type, int receipt_account_type);
// Cancels the stored transfer in one transaction: both vouchers, its journal voucher and its row.
void CancelFreeTransfer(TGirisCikisPrm& transfer);
// Whether a warehouse voucher of that kind (8 receipt, 9 issue) holds the number for the counterpart stock.
bool TransferVoucherTaken(bool receipt, const QString& number, const QString& counterpart);

// A stored transfer of the session's branch, with both sides read back from its two movement rows; false
// when the number is not stored.
struct StoredTransfer {
  TGirisCikisPrm prm;
  int issue_account_type = 0;
  int receipt_account_type = 0;
  QString issue_name, receipt_name;
  bool issue_configurable = false, receipt_configurable = false;
};
bool LoadFreeTransfer(const QString& number, StoredTransfer& stored);
