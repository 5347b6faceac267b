#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"
#include "stock/pricing/lists/branch_choice.h"
#include "stock/pricing/lists/price_list_data.h"
#include "stock/pricing/lists/price_list_manager.h"
#include "stock/pricing/lists/stock_choice.h"

// What the price-list definition screen does, without the screen: which list is meant and in what state,
// the header and the run parameters built from the options, the branch and stock choice, the rows, and
// saving them with their approvals, deciding on them in an approval, deleting and telling the users.

// The options page as the user filled it in.
struct PriceListOptions {
  QString FiyatListeKodu;  // detailed lists
  QString Aciklama;
  int FiyatTipi = -1;  // 0 purchase, 1 sale, 2 both; -1 none chosen
  TDateTime BasTar = 0;
  TDateTime BitTar = kNoPriceListDate;
  QString FiyatGrup;
  bool KaynakListedenGetir = false;
  int KaynakFiyatTipi = -1;  // 0 purchase, 1 sale
  QString KaynakFiyatListeKodu;
  TDateTime KaynakBasTar = 0, KaynakBitTar = 0;
  QString KaynakFiyatGrup;
  bool FiyatlarDegistirilsin = false;
  TFiyatHesaplamaTipi HesaplamaTipi = fhtYuzdeArttir;
  double HesaplamaDeger = 0;
  std::array<bool, 5> Birimler{true, false, false, false, false};
  std::vector<bool> Dovizler{true};  // position 0 is the local currency
  bool EsnekYapilandirma = false;
  QString FiyatKodu;  // of the stock page: a margin calculation takes this price code's margin
};

// Which option is missing for the next step.
enum class MissingOption { kNone, kCode, kUnit, kType, kCurrency };

// The outcome of the last save or delete, for the notices.
enum TCurrentState { doInsert, doEdit, doDelete, doNothing };

// A cell of the price grid by its column code; a price or ratio that changes marks the row changed.
QVariant PriceCell(const TStokData& row, int code);
void SetPriceCell(TStokData& row, int code, const QVariant& value);
bool IsPriceCode(int code);
bool IsRateCode(int code);

class PriceListEditor {
 public:
  // For a workflow approval: the side letter, the list and its start date.
  struct Workflow {
    QString AlisSatis;
    QString FiyatListeKodu;
    TDateTime BasTar = 0;
  };

  explicit PriceListEditor(std::optional<Workflow> workflow = std::nullopt);
  ~PriceListEditor();

  bool Detailed() const { return detailed_; }
  bool InWorkflow() const { return workflow_.has_value(); }
  const Workflow* WorkflowData() const { return workflow_ ? &*workflow_ : nullptr; }

  // The rights for purchase (280), sale (281) and both (336) lists, and the price types they offer as
  // (text, value) pairs.
  bool RightAlis() const { return right_alis_; }
  bool RightSatis() const { return right_satis_; }
  bool RightBoth() const { return right_both_; }
  std::vector<std::pair<QString, int>> PriceTypes() const;
  std::vector<std::pair<QString, int>> SourceTypes() const;
  // "0=TL" and the currencies of the company by number.
  const QStringList& Currencies() const { return currencies_; }

  PriceListOptions& Options() { return options_; }
  TListeFiyatDurumu Status() const { return status_; }

  // A short code becomes the next free code of its series and gives true; a full one loads the list and sets
  // the status (a list of another branch opens for browsing and says so).
  bool LoadByCode(const QString& code);
  // The older lists are named by type, dates and group.
  void LoadByHeader();
  // Back to an empty new list.
  void Reset();

  MissingOption CheckOptions() const;
  void BuildFiyatMas();
  // Writes the header's description, dates and group on the rows of a list being edited.
  void SaveHeader();
  void BuildParamData();
  TStokFiyatMas* Header() const { return header_.get(); }
  TStokFiyatFilterData& Filter() { return *filter_; }

  // Branches.
  void LoadSubeler();
  std::vector<std::unique_ptr<TSubeSecimData>>& SubeRows();
  // False with the message shown when a new list has no branch.
  bool CollectSubeSecim();
  // Forgets the branches and stocks read, and the choice among them.
  void ResetBranchChoice();
  void ResetStockChoice();

  // Stocks, by the restriction over STOKANATOPLAM, the price code and the supplier.
  struct StockFilter {
    QString where, order, price_code, supplier;
    bool priced_only = false;
  };
  void LoadStoklar(const StockFilter& filter);
  std::vector<std::unique_ptr<TStokSecimData>>& StokRows() { return stock_manager_->StokList(); }
  bool CollectStokSecim();
  // A price code's margin becomes the value of a margin calculation; false when there is no such code.
  bool TakePriceCodeMargin(const QString& code);

  // Rows.
  void LoadFiyatlar();
  void ImportFiyatlar();
  TStokFiyatDataManager& Rows() { return *price_manager_; }

  // The codes of the price grid's columns for the list, in their order (the numbers of kPriceGridColumns).
  std::vector<int> PriceGridCodes() const;

  // Copies the active row's prices to all the other rows, or to the chosen ones.
  void ReflectActiveRow(const TStokData& active, bool chosen_only);
  // Every row's approval decision.
  void SetAllDecisions(const QString& letter);

  // Saves the rows of the choice in one transaction; with the company's workplaces each row is sent for
  // approval. `cancelled` is asked between rows, and a cancel rolls back. False with LastError on a database
  // error; a refusal (rights, a code taken meanwhile) is raised.
  bool SaveFiyatlar(TFiyatKayitSecenek choice, const std::function<bool()>& cancelled = {});
  const QString& LastError() const { return last_error_; }
  // Records the approver's decisions; a decision that fails is shown and the others still go.
  void SaveWorkflowDecisions(TFiyatKayitSecenek choice);
  // Asks, deletes the list being edited and tells the users; the code then stands for a new list.
  bool DeleteList();
  TCurrentState CurrentState() const { return state_; }
  // Tells the users of the process kind of the last save or delete.
  void SendNotifications();

  // A list of the lists page: its code, or for the older lists its side, dates and group.
  struct ListKey {
    QString FiyatListeKodu;
    QString AlisSatis;
    TDateTime BasTar = 0;
    std::optional<TDateTime> BitTar;
    QString FiyatGrup;
  };
  // The lists of the lists page for the side (0, 1, else both): the master and its rows, of one list when it
  // is given.
  QString ListsSql(int side) const;
  QString ListRowsSql(int side, const std::optional<ListKey>& list = std::nullopt) const;

 private:
  void CreateObjects();
  void ClearOptions();
  QString ListCodeCondition(const QString& code) const;
  unsigned char Type() const;
  bool Takes(const TStokData& row, TFiyatKayitSecenek choice) const;
  void CheckRights() const;
  void WriteRow(TStokData& row, QChar side);
  int RegisterApproval(const QString& stock, bool insert, int number);
  std::array<double, 4> StoredPrices(const TStokData::Side& side) const;

  std::optional<Workflow> workflow_;
  bool detailed_ = false;
  bool right_alis_ = false, right_satis_ = false, right_both_ = false;
  QStringList currencies_;
  PriceListOptions options_;
  TListeFiyatDurumu status_ = lftDurumInactive;
  TCurrentState state_ = doNothing;
  bool branch_change_ = false;
  QString last_error_;
  // The loaded header row: its branch, description and users.
  struct Loaded {
    int IsletmeKodu = 0, SubeKodu = 0, KayitSubeKodu = 0, KayitKulId = 0, DegisiklikKulId = 0;
    TDateTime KayitTarih = 0, DegisikTarih = 0;
  };
  std::optional<Loaded> loaded_;

  std::unique_ptr<TStokFiyatMas> header_;
  std::vector<TSubeSecimData*> chosen_branches_;
  std::vector<TStokSecimData*> chosen_stocks_;
  QStringList chosen_keys_;
  std::unique_ptr<TSubeSecimParams> branch_params_;
  std::unique_ptr<TSubeDataManager> branch_manager_;
  std::unique_ptr<TStokSecimParams> stock_params_;
  std::unique_ptr<TStokDataManager> stock_manager_;
  std::unique_ptr<TStokFiyatFilterData> filter_;
  std::unique_ptr<TStokFiyatDataManager> price_manager_;
};
