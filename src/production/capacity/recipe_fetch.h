#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/date_time.h"
#include "production/capacity/capacity_model.h"
#include "production/mrp/memory_index.h"

class QTreeWidget;
class TCapacityEngine;
class TConfigReceteGetirEngine;
class TStringRecordEngine;
class TXQuery;
struct TCapacityOptions;

// The table a recipe line came from: a work order's recipe, the standard recipe, an alternative recipe.
enum TInckeynoSource { isIsEmriRec, isStokUrm, isAltRec };

// One line of a fetched recipe: a component (OprBil B), an operation (O) or a by-product (Y), with its own
// quantity, waste, times and policies. Only the cost share and the level path come down from the parent.
struct TCapacityReceteKalem {
  int IncKeyNo = 0;
  QString Mamul_Kodu, MamYapKod, MamAdi, MamYapAcik;
  QString Ham_Kodu, HamYapKod, HamAdi, HamYapAcik;
  double Miktar = 0;
  QChar OprBil = u'B';
  double MamulFormulToplami = 0;
  bool MiktarSabitle = false;
  QString OpNo;
  QString MAM_OLCUBR1, HAM_OLCUBR1;
  bool MamulMu = false;
  QString GEC_SON_SETNO;
  int GecTar = 0;  // whole day
  QChar GEC_SON_DURUM = u'E';
  double FireMik = 0;
  double SabitFireMik = 0;
  QChar ALTERNATIF_POLITIKASI_MRP = u'H';
  double PLANLAMA_ORANI = 0;
  int ONCELIK = 0;
  int AltRecNo = 0;
  int BILESEN_ALTERNATIF_KODU = 0;
  bool OtoRec = false;
  int UstReceteId = 0;
  QString RevNo;
  QChar StokMaliyet = u'S';
  TInckeynoSource InckeynoSource = isIsEmriRec;
  double MALIYET_YUZDESI = 0;  // a share of 1, multiplied down the levels
  double PARENT_MALIYET_YUZDESI = 0;
  QString ReceteSeviyesi;  // "1.2.1": the line's place in the tree
  double Opmik = 0, Setupsure = 0, Uretsure = 0, Gecissure = 0;
  QString Istkodu;
  double IscilikMal = 0, DigerMal = 0, GenelMal = 0;
  double OverlapMik = 0;
  QString Aciklama;
  QString GecSonBilYapkod, Gec_Son_Bilesen;
  double Gec_Son_Miktar = 0;
  QString Opkodu;
  QChar DATPolitika = u'H', ACFPolitika = u'H', USKPolitika = u'H';
  TDateTime Kayit_Tarihi = 0;
  QString SarfMamul_Kodu;
  QString Operasyon_Uak, Son_Operasyon;
  bool OnemliStok = true;
  double Istasyon_Kapasite = 0;
};
// Lines as the fetch hands them out; a null entry stands for a product read without lines.
using TPointerArray = std::vector<TCapacityReceteKalem*>;

// Explodes the recipes of a set of products into memory, one level of the product tree a query, and then
// hands out any of their lines without asking the database again. Each Initialize... call is one planning
// mode: it chooses which products start the tree and which kinds of recipe (standard, alternative, work
// order) are read.
class TCapacityReceteGetirEngine {
 public:
  TCapacityReceteGetirEngine(TCapacityOptions& options, TCapacityEngine* capacity_engine,
                             TStringRecordEngine& strings);
  ~TCapacityReceteGetirEngine();
  TCapacityReceteGetirEngine(const TCapacityReceteGetirEngine&) = delete;

  void InitializeEngine();
  void InitializeEngineForMrp();
  void InitializeEngineForMrpRecete();
  void InitializeEngineForIsEmriRec();
  void InitializeEngineForIsEmriParcalama();
  void InitializeEngineForIUP();
  void InitializeEngineForTest();
  // Each entry is a product key: stock "|#|" variant.
  void InitializeEngineForDDMRP(const QStringList& stocks);
  void InitializeEngineForMps(const QStringList& stocks);
  // Each entry is stock, variant, work order and alternative number joined by "|#|".
  void InitializeEngineForKarsilastirmaRaporu(const QStringList& entries);

  // Appends the lines of the recipe asked for, and of its sub-recipes where the mode asks for them; leaves
  // the list as it was when the recipe is unknown.
  void ReceteGetir(TPointerArray& result, const QString& stock, const QString& variant, int alternative,
                   const QString& work_order, int parent_recipe, const QString& revision);
  // How many products the loads met.
  int MamSayisi() const { return int(products_.size()); }
  void ClearCapacityRequirementItemList();
  void clearForTest();

  TConfigReceteGetirEngine* ConfigEngine() const { return config_.get(); }

  // A product's route: its steps in order, each with the operations of the machines that can run it.
  using TStep = std::vector<std::unique_ptr<TCapacityRotaOperation>>;
  using TRoute = std::vector<TStep>;
  // The route of a product, a work order's or an alternative one falling back to the standard; with routes
  // from the recipes, one that is not held yet is read now. Null when none is known.
  const TRoute* RotaGetir(const QString& stock, const QString& variant, const QString& work_order,
                          const QString& revision, int alternative);
  void RotaGetirEkr(const QString& stock, const QString& variant, QTreeWidget& view);

  // Writing a standard recipe back, on the caller's transaction: a product's current recipe deleted line by
  // line with the flexible stock master's flags kept true to what remains, its header, and the lines of an
  // alternative recipe copied into it.
  static void ReceteSil(const QString& product, const QString& variant, bool super_recipe,
                        TXQuery& transaction);
  static void ReceteKalemSil(const TCapacityReceteKalem& line, TXQuery& transaction);
  static void KaydetUstBilgiler(const QString& product, const QString& variant, double total,
                                const QString& automatic, const QString& unit, TXQuery& transaction);
  static void ReceteKalemleriKaydet(const QString& product, const QString& variant,
                                    const TPointerArray& lines, TXQuery& transaction);
  static void BileseniKaydet(const TCapacityReceteKalem& line, TXQuery& transaction);
  static void OperasyonuKaydet(const TCapacityReceteKalem& line, TXQuery& transaction);

  double RecetegetirInitilalizeTime = 0;
  double RecetegetirInitilalizeMilisec = 0;
  double RotaGetirInitializeTime = 0;
  double RotaGetirInitializeMilisec = 0;
  std::vector<TCapacityRequirementItem*> FCapacityRequirementItemList;  // the capacity engine's
  bool FFillFromEkr = true;

 private:
  // Which recipe rows a level load reads: driven by the work table, alternative recipes, the production plan
  // screen's list, work-order recipes.
  struct Load {
    bool temp = false, alt = false, iup = false, wo = false;
  };
  // A product waiting for the next level, with what its lines inherit.
  struct Queued {
    QStringList key;  // the recipe key
    QString stock, variant, work_order, revision, path;
    int alternative = 0, parent = 0;
    double share = 0;
  };
  struct Deferred {
    QString stock, variant, revision;
  };

  void LevelLoad(Load load);
  std::unique_ptr<TCapacityReceteKalem> ReadLine(TXQuery& row, bool has_share, bool has_parent_share) const;
  void Enqueue(Queued entry);
  bool Queues(const QStringList& key) const { return queued_keys_.contains(key.join('\x1f')); }
  bool Holds(const QStringList& key) { return lines_.ContainsKey(QStringList(key)); }
  void WriteQueue();
  void PrepareWorkTable();
  void FillFromList(const QStringList& stocks);
  void FillFromComparisonList(const QStringList& entries);
  void FillFromRequirements();
  void QueueRequirements();
  void ReadRestrictionCounts();
  void RunBlock(const QStringList& inserts);
  void MakeConfigEngine();
  void Timed(const std::function<void()>& loads);
  void PrepareRoutesForCapacity();
  void LoadRoutes(bool for_mrp, const QString& stock, const QString& variant, const QString& work_order,
                  const QString& revision, int alternative);
  std::unique_ptr<TCapacityRotaOperation> MakeOperation(TXQuery& row, bool for_mrp, int machines, int copy);
  void FetchInto(TPointerArray& result, const QString& stock, const QString& variant, int alternative,
                 const QString& work_order, int parent_recipe, const QString& revision, QSet<QString>& path);

  TCapacityOptions& options_;
  TCapacityEngine* capacity_engine_;
  TStringRecordEngine& strings_;
  std::unique_ptr<TXQuery> batch_;
  std::unique_ptr<TXQuery> query_;
  QSet<QString> products_;  // product keys
  TMemoryIndex<QString, TCapacityReceteKalem> lines_{6, true};
  std::unique_ptr<QSet<QString>> seen_;  // recipe key, component, its variant and operation number
  std::vector<Queued> queue_;
  QSet<QString> queued_keys_;
  std::vector<Deferred> deferred_;
  QSet<QString> deferred_keys_;
  QString branch_count_ = "0", depot_count_ = "0";
  QString plant_ = "00000";
  std::unique_ptr<TConfigReceteGetirEngine> config_;
  std::unordered_map<QString, TRoute> routes_;      // by route key
  QHash<QString, TOpKoduRecord*> operation_codes_;  // operation code # number
  std::vector<std::unique_ptr<TOpKoduRecord>> operation_code_records_;
};
