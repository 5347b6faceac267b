#pragma once

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "finance/accounting/velmor_provider.h"
#include "finance/accounting/voucher_rounding.h"

class TXQuery;

// What the print event of a posting receives: the posting, and the voucher's year, month and number.
using TOnPrintAfterSuccessSave =
    std::function<void(const QString& guid, int year, int month, const QString& voucher)>;

// Posts a document's lines straight into journal vouchers: headers in MUHMAS, lines in MUHFIS. A re-saved
// document's earlier posting is deleted or reversed first. Voucher numbers are 15 digits: the branch (or the
// head office) in five, then month and day when numbered by day, then the sequence.
class TOnlineARProvider : public TVelmorARProvider {
 public:
  TOnlineARProvider(const PackAccountData& settings, bool in_transaction, bool exact_search_for_key,
                    bool with_log, bool from_table, std::unique_ptr<Connect_Rec> connect_info = {});
  ~TOnlineARProvider() override;

  bool CanDoPrintInForm() const { return can_print_in_form_; }
  TOnPrintAfterSuccessSave OnPrintAfterSuccessSave;
  // What balancing each voucher's rounding left to report.
  const std::vector<TFisYuvRec>& FisyuvL() const { return rounding_; }

 protected:
  void DoReverseOld(const QString& integration_key) override;
  void DoDeleteOld(const QString& integration_key) override;
  void DoPostNew(const QString& branch) override;
  void DoProcessLog(const QString&, const QString&) override {}

 private:
  // The earlier posting's condition: its posting identifier, or its key.
  QString Cond(const QString& key) const;
  QString BranchOfNumbers() const;
  // The voucher of the day that a line joins; `bsira_` becomes the next line number.
  QString FindDayVoucher(const QString& kind, const QString& voucher, const QString& prefix,
                         const QString& description, const QString& operation_type, TDateTime date);
  QString FindEDefterVoucher(const QString& voucher, const QString& operation_type, TDateTime date);
  bool IsVoucherClosed(const QString& voucher, int month, int year);
  void CreateVoucherHeader(const QString& kind, const QString& key, int year, int day, int month);
  void NextVoucherNumber(int year, int month, int day);
  bool VoucherNumberTaken(int year, int month);
  void DeleteEmptyHeader(const QString& voucher, int year, int month);
  void GetKasaMuhKodu(const QString& code, int& currency, QString& account, const QString& branch);

  // The steps of a posting.
  void ProcessEarlierPosting();
  void PostLines();
  void OpenVoucherOfFirstLine(const Enteg_rec& line, int year, int month, int day);
  MuhFis_rec VoucherLine(const Enteg_rec& line, int year, int month);
  void EDefterColumns(MuhFis_rec& row, const Enteg_rec& line) const;
  void AddToTotals(const MuhFis_rec& row);
  void WriteBalancingLine(const QString& description);
  void UpdateVoucherRounding(int year, int month);
  void FinishPosting();

  std::unique_ptr<TXQuery> parameters_;  // the accounting parameters with the rounding accounts' names
  std::vector<TFisYuvRec> rounding_;
  std::vector<MuhFis_rec> old_list_;
  QString debit_rounding_name_, credit_rounding_name_;
  QString ar_guid_;
  QString bfisno_;
  QString old_islem_tipi_, islem_tipi_;
  int islemsira_ = 0;
  int bsira_ = 0;
  int old_kull_id_ = -10;
  int edefter_days_ = 0, edefter_count_ = 0;
  int bay_kodu_ = 0, bgun_kodu_ = 0, byil_kodu_ = 0;
  bool gun_bazinda_ = false;
  bool gun_fis_no_ = false;
  bool master_exist_ = false;
  bool gun_baz_kayit_ = false;
  bool kul_bazinda_ = false;
  bool islemtip_bazinda_ = false;
  bool edefter_fatura_bazinda_ = false;
  bool sube_bazinda_ = false;
  bool muh_fis_var_ = false;
  QStringList sil_enref_list_;
  QHash<QString, TDateTime> sil_enref_dates_;
  bool silinen_belge_sistemi_ = false;
  bool muh_mas_silindi_ = false;
  QJsonObject deleted_snapshot_;
  TDateTime fis_tarih_ = 0;
  QString mas_acik1_, fis_tip_;
  double sil_borc_top_ = 0, sil_alacak_top_ = 0;
  int deleted_year_ = 0, deleted_month_ = 0;
  QString deleted_voucher_;
  TDateTime guid_trh_ = kNoDate;
  int dongu_sayisi_ = 1;
  bool can_print_in_form_ = false;

  // The running values of one posting.
  int amount_decimals_ = 2, currency_decimals_ = 2;
  double debit_ = 0, credit_ = 0, currency_debit_ = 0, currency_credit_ = 0;
  QString cash_description_;
  Enteg_rec last_line_;
  bool has_last_line_ = false;
  int voucher_year_ = 0, voucher_month_ = 0;
};
