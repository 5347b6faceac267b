#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"

class TBakiyeEngine;
class TCapacityReceteGetirEngine;
class TMrpAlterNative;
struct TCapacityOptions;
struct TCapacityReceteKalem;
class TStokCariEngine;
class TStringRecordEngine;
class TXQuery;
class TMRPSipProcessData;

// One prepared recipe line: the component, its quantity and waste, its dated change and policies.
struct THamMadde {
  QString Kod;
  QString StokOlcuBr1;
  QString YapKod;
  QString MamKod;
  QString MamYapKod;
  int GecTar = 0;  // whole day; 0 none
  double Miktar = 0;
  QChar MiktarSab = u'H';  // E: not multiplied by the parent quantity
  QString GecSonSetNo;
  QChar GecSonDurum;  // K: takes part from GecTar on, I: ends there
  QString OpNo;
  double PLOran = 0;
  double SabitFire = 0;
  double FireMik = 0;  // below 1 a share of the consumption, else a quantity per parent unit
  double SarfMiktari = 0;
  QChar MrpAltPol = u'H';  // H none, B by balance, Y single source, O by ratio
  QChar MrpPol = u'H';
  QChar UskPol = u'H';
  int Oncelik = 0;
  int UstReceteId = 0;
  int IncKeyno = 0;
  int ReceteId = 0;
  bool RevizyonHammaddesi = false;
  bool OtoRec = false;
  int AltRecNo = 0;
  QChar OprBil = u'B';  // B component, O operation
};
using THamMaddeList = std::vector<std::unique_ptr<THamMadde>>;

enum TPlanRevizyonTip { prtTum, prtSadeceMamul };

// Gives a product's recipe level, cached for the run by product, variant, revision and position, and the
// component lines to plan for one recipe line once its dated change, its revision and its alternatives are
// applied.
class TStokUrmBaseEngine {
 public:
  TStokUrmBaseEngine(TBakiyeEngine* balances, bool family_support, TStringRecordEngine& strings,
                     TDateTime start, TDateTime end, const QString& plant, bool for_work_order_recipes,
                     bool for_alternatives, bool revision_check, bool old_recipes, bool by_products,
                     bool documents_before_start);
  virtual ~TStokUrmBaseEngine();

  // True when the product has a recipe; CurrentReceteList is then its lines.
  bool FindIt(const QString& product, const QString& variant, int parent_recipe, const QString& revision,
              const QString& work_order, int config_id, int alternative);
  bool FindItFromKey(const QString& key);
  QString GetKey(const QString& purpose, const QString& product, const QString& variant, int parent_recipe,
                 const QString& revision, const QString& work_order, int config_id, int alternative);
  const std::vector<std::unique_ptr<THamMadde>>* CurrentReceteList() const { return current_; }
  const QString& CurrentKey() const { return current_key_; }

  // The component lines that the recipe line gives for the parent quantity at the need date; the caller owns
  // them.
  THamMaddeList GetPreparedReceteItems(const THamMadde& line, const QString& revision, double parent_quantity,
                                       TDateTime need, const QString& top_product, const QString& top_variant,
                                       bool plan_balance_check, const TMRPSipProcessData* process_data,
                                       TStokCariEngine* stocks);
  TMrpAlterNative& AlternativeManager();
  virtual void Clear();

 protected:
  // For the alternatives manager, which uses only the revision routine.
  struct Empty {};
  TStokUrmBaseEngine(Empty, TStringRecordEngine& strings);

  virtual bool AcceptRow(TXQuery& row) = 0;
  const std::vector<std::unique_ptr<THamMadde>>* LoadRecipe(const QString& key, const QString& product,
                                                            const QString& variant, int parent_recipe,
                                                            const QString& revision,
                                                            const QString& work_order, int config_id,
                                                            int alternative);
  virtual void OpenRecipeQuery(const QString& product, const QString& variant, int parent_recipe,
                               const QString& revision, const QString& work_order, int config_id,
                               int alternative);
  bool OpenWorkOrderRecipe(const QString& product, const QString& variant, const QString& work_order);

  // The component as it stands for the revision and the need date; null when it takes no part.
  std::unique_ptr<THamMadde> PrepareHammadde(const QString& revision, const THamMadde& line,
                                             double parent_quantity, TDateTime need,
                                             const QString& top_product, const QString& top_variant,
                                             bool mark);
  std::unique_ptr<THamMadde> CopyHammadde(const THamMadde& line, double parent_quantity);

  void FindRevisionPurpose(const QString& revision);
  QString purpose_;  // R, P, X or what the table holds
  TPlanRevizyonTip plan_revision_ = prtTum;

  TStringRecordEngine& strings_;
  bool family_support_ = false;

 private:
  std::unique_ptr<THamMadde> ApplyValidityChange(const THamMadde& line, const QString& revision,
                                                 double parent_quantity, TDateTime need, bool mark);
  std::unique_ptr<THamMadde> ApplyRevisionChange(const THamMadde& line, const QString& revision,
                                                 double parent_quantity, TDateTime need,
                                                 const QString& top_product, const QString& top_variant);
  // The change row of the line, looked up from the most specific to the most general; false when none.
  bool FindChangeRow(TXQuery& query, const THamMadde& r, const QString& revision);
  void ApplyChange(THamMadde& r, TXQuery& change, double parent_quantity, bool with_policies, bool mark);
  // The fetched lines as the run plans them, with the configuration's changes and extra parts; the list is
  // cached under the key, and `made` tells whether it holds a line.
  const THamMaddeList* PrepareCurrentList(bool& made, const std::vector<TCapacityReceteKalem*>& rows,
                                          int config_id, const QString& key, const QString& product,
                                          const QString& variant);

  std::unique_ptr<TXQuery> query_;
  std::unique_ptr<TXQuery> revision_query_;
  QHash<QString, std::shared_ptr<THamMaddeList>> cache_;  // an empty entry: no recipe
  const THamMaddeList* current_ = nullptr;
  std::unique_ptr<TMrpAlterNative> alternatives_;
  TBakiyeEngine* balances_ = nullptr;
  QHash<QString, QString> revisions_;  // purpose ; kind letter
  QString current_key_;
  bool from_work_order_ = false;
  bool new_recipes_ = false;
  std::unique_ptr<TCapacityOptions> capacity_options_;
  std::unique_ptr<TCapacityReceteGetirEngine> recipes_;  // the recipe fetch of the new kind of recipes
};

// The engine that the run uses: it takes every recipe row.
class TStokUrmEngine : public TStokUrmBaseEngine {
 public:
  using TStokUrmBaseEngine::TStokUrmBaseEngine;

 protected:
  bool AcceptRow(TXQuery&) override { return true; }
};
