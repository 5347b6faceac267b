#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/modules/integration_record.h"
#include "finance/accounting/enteg_tree.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/voucher/voucher.h"

class TKKEGManager;
class DocumentTotals;
struct TotalsDocument;

// Amounts and quantities under text keys, in the order in which the keys were first given.
class KeyedSums {
 public:
  struct Entry {
    QString key;
    double amount = 0;
    double quantity = 0;
    QString note;  // what the last line added to the entry left there
  };
  Entry& Add(const QString& key, double amount, double quantity);
  std::vector<Entry>& Entries() { return entries_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  QHash<QString, int> positions_;
};

// Joins and splits the parts of a key with the escape character.
QString JoinKey(const QStringList& parts);
QStringList SplitKey(const QString& key);

// Builds the accounting voucher of one document side, line group by line group. Each group fills the
// working line and adds it; the first group that fails stops the build.
class VoucherBuilder {
 public:
  VoucherBuilder(TGnlFat& fat, const VoucherInput& input);
  ~VoucherBuilder();

  bool Build();

 private:
  // The frame.
  bool Gated() const;
  void PrepareImportCopies();
  void ReadSpecialCode1Account();
  void ComputeCurrencyRate();
  bool SatirEkle(int kind);
  // Adds the working line and reports the outcome with the two message numbers, as every group does.
  bool AddLine(int kind, int ok_message, int failure_message);
  bool AddLine(int kind, int ok_message, int failure_message, const QString& prefix);
  // Notes the step's outcome with the one text that it shows, after `prefix`: the texts of the steps that
  // each line repeats are fetched once a voucher.
  bool Report(bool ok, const QString& prefix, int ok_message, int failure_message);
  const QString& Message(int number);
  void SatirAciklamasi(QChar letter);
  void EDefterBelgeBilgisiYaz();
  int KayitTipi() const;
  bool AccountExists(const QString& code);
  bool FisiIsle();
  bool BalanceCheckRuns() const;
  void Fail();

  // Goods lines and stock accounts.
  bool LinePass();
  double PostingPrice(int index, const TGnlKalem& line) const;
  double TaxPart(int index, const TGnlKalem& line, double value) const;
  bool IskontoEntegre() const;
  int DetayAnahtari(const TGnlKalem& line) const;
  // The key of a detail code on a line: with the line's warehouse where asked, then its VAT rate.
  int DetayAnahtariKodu(int code, const TGnlKalem& line, bool with_warehouse = true) const;
  // The code with the line's warehouse, where stock is posted per warehouse.
  int DepoluDetayKodu(int code, const TGnlKalem& line) const;
  bool ReadDetail(int key, TSDetay& detail, bool with_warehouse);
  bool StokHesapKodu(int key, int line_index, bool with_warehouse, QString& account);
  QString SpecialCode1SlotAccount(const TSDetay& detail, QString account, bool purchase_pairs) const;
  bool GoodsLines();
  bool ProjectLines();
  bool KkegLines();
  bool CommonAmountLine(const QString& account, int ok_message, int failure_message, bool with_quantity);
  double CommonGoodsAmount() const;
  bool AnalysisAccount(const QString& code);
  bool ModuleOtvInGoods() const;

  // Warehouse documents and transfers.
  bool WarehouseVoucher();
  bool WarehouseLinePass();
  bool WarehouseReceiptOrIssue();
  bool TransferVoucher();
  bool WarehouseProjectLines(int sign, bool slot3_always, int ok_message, int failure_message);
  QString WarehouseSlot(const TSDetay& detail) const;

  // Discounts, extra costs and recycling contributions.
  void LoadDiscountPairs();
  bool DiscountLines();
  bool PerItemDiscounts();
  bool FiveKindDiscountLines(const std::array<double, 5>& amounts);
  bool DiscountTypeLines();
  bool MalBazindaIskonto() const;
  QString IskontoHesapKodu(int pair) const;
  bool ExtraCostLines();
  bool GekapLines();
  QString EkMaliyetHesapKodu(int cost) const;

  // VAT.
  void ReconcileVat();
  void ItemVatGroups(int index, const TGnlKalem& line, bool kkeg_line);
  bool ItemVatLines();
  bool VatLines();
  bool SlotVatLines();
  QString KdvHesapKodu(int slot) const;
  bool ItemVatAccount(const QString& group_code, QString& account);
  // The account of the withholding code that special code 2 names on the document's date; the given one else.
  QString OzelKod2TevkifatHesabi(const QString& account) const;
  bool WithholdingModes() const;
  bool DeferralInvoice() const;

  // Counter party.
  bool ChooseCounterAccount();
  bool CurrentAccountLines();
  bool CariSatirlariOlustur(const QString& account, bool vat_part, double total);
  double CariYuvarlamaFarki(const KeyedSums& groups, double x) const;
  bool CustomerInDetail() const;

  // Withholding, special consumption tax, rounding and import costs.
  bool WithholdingLines();
  bool OtvLines();
  bool OtvWithholdingLine();
  bool RoundingLine();
  bool ImportLines();
  bool ExtraCost2IsWithholding() const;

  // The questions of the document that many groups ask.
  bool Return() const;  // ftIade or ftZIade
  bool Incoming() const { return direction_ == u'G'; }
  bool PurchaseKind() const;
  bool SalesKind() const;
  double Round(double value) const;
  int PaymentDays() const;
  void SetReference(const QString& account, const QString& reference);

  TGnlFat& fat_;
  TUstBilgiler ust_;            // a copy: the voucher's changes stay out of what the document saves
  std::vector<TGnlKalem> klm_;  // and copies of its lines
  const PARAM& prm_;
  const VoucherInput input_;
  QChar direction_;
  TBaseARProvider& provider_;
  std::unique_ptr<TXQuery> own_detail_query_;
  TXQuery* detail_query_;
  std::unique_ptr<TXQuery> check_query_;
  // What the chart said of each code already checked in this voucher.
  QHash<QString, bool> checked_accounts_;
  std::unique_ptr<TXQuery> description_row_;
  std::unique_ptr<TKKEGManager> kkeg_;
  std::unique_ptr<TotalsDocument> totals_document_;
  std::unique_ptr<DocumentTotals> totals_;

  Enteg_rec line_;
  std::vector<Enteg_rec> lines_;
  QString special_code1_account_;
  QString current_account_;
  std::array<std::pair<QString, QString>, 5> discount_pairs_;  // purchase side, sales side
  double rate_ = 0;
  int first_currency_ = 0;
  bool has_lines_ = false;
  bool cash_counter_ = false;  // the counter party is the cash box, and no current-account line is made

  // What the line pass gathers.
  TEntegTree amounts_, quantities_, vat_rates_, taxable_;
  KeyedSums projects_;
  QHash<int, QString> stock_codes_;
  double goods_total_ = 0;
  double project_total_ = 0;
  KeyedSums item_vat_, cigarette_vat_;
  bool cigarette_groups_ = false;
  double vat_difference_ = 0;  // of the slots against the VAT total, before they were reconciled
  bool single_group_ = false;
  QHash<QString, bool> analysis_accounts_;
  QHash<int, QString> texts_;
};
