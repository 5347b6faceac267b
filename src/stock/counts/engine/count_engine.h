#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "database/driver/query_params.h"
#include "platform/base/date_time.h"
#include "stock/counts/engine/count_cost.h"
#include "stock/counts/engine/count_preview.h"

class TBaseARProvider;
class TField;
class TXQuery;

// Turns counted quantities into stock movements of kind "A": it walks the count lines of one count (a date
// in the older system, a count code in the detailed one), groups those of one stock, warehouse, project and
// variant, compares each group's total with the book balance, and writes the difference valued at a cost
// type. It writes the serial rows and accounting lines of the differences too, and in the detailed system
// links what it wrote to the processing run, so that the run can be cancelled. In preview mode it writes
// nothing and lists the movements instead.
//
//   auto engine = TSayimFactory::GetSayimObj(0);
//   engine->HareketTarihi = ...;
//   engine->DoSayim();
//
// The engine opens no transaction for its stock movements: the caller holds one.

enum TObjTip { DepoSayim, StokSayim };

// What the differences of one warehouse, accounting detail code, reference and project add up to.
struct TSayimEnt {
  int MuhDetaykod = 0;
  int DepoKod = 0;
  QString RefKod;
  double TLTutar = 0;
  double DovTutar = 0;
  double Mik = 0;
  QString ProjeKodu;
  QString BelgeNo;
};

// The sums of one side, in the order in which they were made.
class CountSums {
 public:
  void Add(const QString& key, const TSayimEnt& sum);
  const std::vector<TSayimEnt>& InOrder() const { return sums_; }
  bool Empty() const { return sums_.empty(); }

 private:
  std::vector<TSayimEnt> sums_;
  QHash<QString, int> index_;
};

class TSayimMain {
 public:
  virtual ~TSayimMain();
  TSayimMain(const TSayimMain&) = delete;
  TSayimMain& operator=(const TSayimMain&) = delete;

  // One run. Raises on failure; what was written before stays for the caller's transaction to undo.
  void DoSayim();

  TDateTime SayimTarihi = 0;      // older system: the count date
  TDateTime StokSinirTarihi = 0;  // book balances count the movements up to this day
  TDateTime MaliyetSinirTar = 0;
  TDateTime HareketTarihi = 0;      // of every row written
  int MaliyetTipi = 0;              // 1 to 21
  int Ondalik = 0;                  // decimals of the difference
  bool EksileriIsle = false;        // surpluses are received
  int PassedSurpluses = 0;          // lines whose surplus was passed over, EksileriIsle being off
  QStringList PassedSurplusStocks;  // their stocks, each once
  QString Aciklama;
  bool MahsupYap = false;
  bool StokIsle = true;
  bool ProjeKirilimiYapilsin = false;
  bool GiristeSeriTakibiYap = false;
  bool CikistaSeriTakibiYap = false;
  QString FAZLABORCMKOD, FAZLABORCDKOD, FAZLAALACMKOD, FAZLAALACDKOD;
  QString ESKIBORCMKOD, ESKIBORCDKOD, ESKIALACMKOD, ESKIALACDKOD;
  bool DetayliSayimSistemi = false;
  QString SayimKodu;
  int SayimIslemId = 0;
  bool ForPreview = false;
  SayimPreviewList PreviewList;
  // Restrictions of the detailed system; empty restricts nothing.
  QString Kst_StokKodu, Kst_DepoKodu, Kst_HucreKodu, Kst_HucreGrupKodu, Kst_ProjeKodu, Kst_UrunGrubu,
      Kst_GrupKodu, Kst_Kod1, Kst_Kod2, Kst_Kod3, Kst_Kod4, Kst_Kod5;

  virtual QString GetSayimTableName() const = 0;
  virtual QString GetSayimSeriTableName() const = 0;
  virtual QString GetSayimMiktarFieldName() const = 0;
  virtual QString GetProjeKoduFieldName() const = 0;
  virtual TObjTip GetObjTip() const = 0;

  // The accounting sums that the run collected, surpluses and shortages.
  const CountSums& Surpluses() const { return muhlar_g_; }
  const CountSums& Shortages() const { return muhlar_c_; }

 protected:
  TSayimMain();

  virtual void SetSayimFields() = 0;
  virtual void DoBeforeStharSayim() = 0;
  virtual void PrepareSayimQ() = 0;
  virtual void DoForCurrentRecord() = 0;
  virtual void DoBeforeOpen() = 0;
  virtual void PrepareSayimSeriQ() = 0;
  // Whether the row that the count query stands on belongs to the run; one that does not is passed over.
  virtual bool TakesCurrentRecord() { return true; }

  // Whether the stock, as a count line spells it, has a card that the user may see; the cards of the counted
  // stocks are known once the run has read them.
  bool VisibleCard(const QString& stock);

  // The group that has just ended is compared with its book balance and written.
  void DoSayimFarki();

  // The product-group join on a table alias.
  QString UrunGrubuJoin(const QString& alias) const;
  // " AND X = 'value'" lines of the given restrictions; the warehouse as a number.
  QString RestrictionLines(const QString& stock, const QString& warehouse, const QString& cell,
                           const QString& cell_group, const QString& project) const;
  bool StockCardRestricted() const;
  // A warehouse restriction parsed as a number; raises for one that is none.
  int RestrictedWarehouse() const;
  void AddIslemBag(int key, int kind);
  void AddDepharId(const QString& stock, const QString& variant, int key, int direction, int warehouse);

  TXQuery& SayimQ() { return *sayim_q_; }
  TXQuery& SeriQ() { return *seri_q_; }

  // The current group.
  QString FCurStokKod, FCurStokAd, FCurProje, FCurFisNo, FCurYapKod, FCurRef;
  int FCurDepo = 0;
  double FCurCv = 0;
  double FToplamMiktar = 0;
  double FCurSayimMiktari = 0;
  double FFiat = 0;
  double FDovFiat = 0;
  QString FFiatStokKod;  // whose price FFiat is
  int FLastFarkStharId = 0;
  int FLastSymFarkStharId = 0;
  int FLastSayimFarkPreview = -1;  // index into PreviewList
  int last_insert_key_ = 0;
  QStringList FDepoFisnoList;

 private:
  void PrepareSayim();
  void DeleteIslemBaglari();
  void DoStharSayim();
  void DoSonGrup();
  void OpenStSabitQ();
  QChar GetGirisCikis(double fark) const;
  double GetFarkFiyati(QChar direction, double& currency, double raw_difference);
  // Inserts one movement of the current group; answers its key.
  int InsertMovement(QChar kind, QChar direction, double quantity, double price, double currency_price,
                     bool with_correction_date);
  // FloatToSQLStr of the value.
  QString NumberLiteral(double value);
  void InsertSayimFarki(QChar direction, double currency_price, double price, double quantity);
  void InsertBakiyeTers(double price, double currency_price);
  void InsertSayimGiris(double currency_price, double price);
  void LinkCellRows(int stock_key, int direction);
  void AddPreview(double balance, QChar direction, double quantity);
  void UpdateSonIslenmeIslemId();
  void UpdateSayimIslem();
  [[noreturn]] void DoSayimHata(const QString& message);

  // Serial rows of the differences.
  void DoSayimSerileri();
  void DoBakiyeSerileri();
  QString GetSeriBelgeNo(const TXQuery& serial) const;
  QString GetBakiyeSeriBelgeNo() const;
  int FindPreview(QChar direction, const QString& cell) const;

  // Accounting lines of the differences.
  void AddMuhTutar(QChar direction, double currency_price, double price, double quantity);
  void DoMahsup();
  void DoMahsupSide(const CountSums& sums, bool surplus);

  // The cards and book balances of every counted stock, read once for the run.
  void PrefetchBooks();
  void ReadCards(const QString& counted);
  void ReadBalances(const QString& counted);
  void FlushLinks();
  struct BookPart {
    int warehouse = 0;
    QString variant;
    QString project;
    double amount = 0;
  };
  // What a group asks of its stock card.
  struct GroupCard {
    CostCard cost;
    QString entry_serials, exit_serials;  // GIRIS_SERI, CIKIS_SERI
    int accounting_detail = 0;            // MUH_DETAYKODU
  };

  std::unique_ptr<TXQuery> sayim_q_, stsabit_q_, seri_q_, insert_q_;
  // Texts that every movement and link of a run writes alike, made at its first.
  struct RunLiterals {
    QString branch, description, movement_date;
  } run_literals_;
  std::array<std::pair<double, QString>, 2> numbers_;
  std::size_t next_number_ = 0;
  std::pair<TDateTime, QString> today_{-1, {}};
  QHash<unsigned, QString> movement_texts_;  // by the columns that a movement writes, made once a run
  TKavrelQueryParams movement_params_;
  QString link_recorder_, link_run_, link_stamp_;  // link_stamp_: the recorder, the moment and the row's end
  qint64 link_second_ = -1;
  GroupCard card_;                      // the current group's
  QHash<QString, GroupCard> cards_;     // by stock
  QHash<QString, bool> visible_cards_;  // by the stock code of the count lines
  std::pair<QString, bool> last_visible_;
  QHash<QString, std::vector<BookPart>> book_;  // by stock
  static constexpr int kLinksAtOnce = 500;
  QString pending_links_;  // the insert of the links that wait
  int pending_link_count_ = 0;
  std::unique_ptr<TBaseARProvider> arp_;
  CountSums muhlar_g_, muhlar_c_;
  // DEPHAR keys of the cell rows, by stock, variant, warehouse and direction.
  std::map<QString, std::vector<int>> dephar_ids_;
  double stok_bakiye_ = 0;  // STHARBAKIYE of the current group
  bool serial_handling_ = false;
};

// The stock count, over SAYIM and SAYIMSERI.
class TStokSayim : public TSayimMain {
 public:
  TStokSayim() = default;

  QString CariKodu;  // older system: only the lines of this current account
  int AltDepoKodu = 0;
  int UstDepoKodu = 0;
  std::function<void(const QString& message)> OnSayimSatir;

  QString GetSayimTableName() const override { return "SAYIM"; }
  QString GetSayimSeriTableName() const override { return "SAYIMSERI"; }
  QString GetSayimMiktarFieldName() const override { return "MIKTAR"; }
  QString GetProjeKoduFieldName() const override { return "S_YEDEK1"; }
  TObjTip GetObjTip() const override { return StokSayim; }

 protected:
  void SetSayimFields() override;
  void DoBeforeStharSayim() override {}
  void PrepareSayimQ() override;
  void DoForCurrentRecord() override;
  void DoBeforeOpen() override;
  void PrepareSayimSeriQ() override;
  bool TakesCurrentRecord() override;

 private:
  bool IsYeniGrup() const;

  // The count row's fields, found once the rows are read.
  struct Fields {
    TField *stock, *name, *warehouse, *project, *receipt_no, *quantity, *variant, *reference;
  };
  std::optional<Fields> fields_;
  bool new_group_ = false;     // whether the current row starts a group
  bool checks_cards_ = false;  // whether the rows were read without their cards, which are checked here
  QString row_stock_;          // the stock code of the row that the count query stands on
};

// The warehouse-cell count, over DEPSAYIM and DEPSAYIMSERI: it zeroes the cells of every counted stock,
// enters the counted cell quantities, and then rebuilds the stock balance of each warehouse.
class TDepoSayim : public TSayimMain {
 public:
  TDepoSayim() = default;

  QString AltHucreKodu, UstHucreKodu;  // older system: the cells
  QString AltGrupKodu, UstGrupKodu;    // older system: the cell groups
  QString DepoFisNo;

  QString GetSayimTableName() const override { return "DEPSAYIM"; }
  QString GetSayimSeriTableName() const override { return "DEPSAYIMSERI"; }
  QString GetSayimMiktarFieldName() const override { return "NETMIKTAR"; }
  QString GetProjeKoduFieldName() const override { return "PROJE_KODU"; }
  TObjTip GetObjTip() const override { return DepoSayim; }

 protected:
  void SetSayimFields() override;
  void DoBeforeStharSayim() override;
  void PrepareSayimQ() override;
  void DoForCurrentRecord() override;
  void DoBeforeOpen() override;
  void PrepareSayimSeriQ() override;

 private:
  bool IsYeniGrup() const;
  void DoHucreSifirla();
  void DoHucreSayim();
  void WriteCell(const QString& stock, const QString& variant, const QString& cell, int warehouse,
                 QChar direction, double net, double gross, int link_direction);
  static QString BalanceKey(const QString& cell, const QString& stock, const QString& variant);
  QHash<QString, double> hucre_bakiye_;
};

struct TSayimFactory {
  // The stock count in the stock module, the cell count elsewhere.
  static std::unique_ptr<TSayimMain> GetSayimObj();
  // 0 the stock count, 1 the cell count; anything else is refused.
  static std::unique_ptr<TSayimMain> GetSayimObj(int kind);
};
