#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "production/mrp/recipe_engine.h"

class TBakiyeEngine;
class TStokCariEngine;
class TXQuery;
class TMRPSipProcessData;

// Plans one recipe line over the component and its alternatives, by their balances, by ratio or by a single
// source, and brings a component change forward while the old component's stock lasts. It remembers for the
// run how much of each candidate's balance it has promised.
class TMrpAlterNative : public TStokUrmBaseEngine {
 public:
  TMrpAlterNative(TBakiyeEngine* balances, TStringRecordEngine& strings);
  ~TMrpAlterNative() override;

  // True when the line was planned here; false when the component has no alternatives.
  bool GetAlternatives(const THamMadde& component, THamMaddeList& result, double parent_quantity,
                       TDateTime need, bool plan_balance_check, const QString& revision,
                       const QString& top_product, const QString& top_variant, bool revision_passed);
  // True when a revision policy planned the line.
  bool GetRevision(const THamMadde& component, THamMaddeList& result, double parent_quantity, TDateTime need,
                   const QString& revision, const QString& top_product, const QString& top_variant);
  void BakiyeBilgileriniSifirla() { remembered_.clear(); }
  void SetParentMRPSipProcessData(const TMRPSipProcessData* data) { parent_data_ = data; }
  void SetStokEngine(TStokCariEngine* stocks) { stocks_ = stocks; }

 protected:
  bool AcceptRow(TXQuery&) override { return true; }

 private:
  struct Candidate {
    std::unique_ptr<THamMadde> owned;  // while it is not in the result
    THamMadde* record = nullptr;
    bool alternative = true;
    bool in_result = false;
    QString name;
  };

  bool OpenAlternatives(const THamMadde& component);
  double AlternativeQuantityFor(double need) const;
  double ComponentNeed() const;
  double AvailableBalance(const QString& name, const QString& code, const QString& variant);
  void RecordConsumption(const QString& name, double used, double balance);
  static QString Name(const QString& code, const QString& variant) {
    return code.toUpper() + "&" + variant.toUpper();
  }
  std::unique_ptr<THamMadde> CopyCurrentComponent() const;
  std::unique_ptr<THamMadde> FromRow() const;
  THamMadde* Append(std::unique_ptr<THamMadde> record);
  void Consider(bool component, THamMadde* taken);

  void TakeComponentWithBalance();
  void TakeAlternativeWithBalance();
  bool TakeComponentIfCovers();
  bool TakeAlternativeIfCovers();
  void SplitByBalance();
  void SingleSource();
  void SplitByRatio();
  void PutRemainderOnCandidate();
  void RevisionByBalance(const THamMadde& revised);
  void RevisionSingleSource(const THamMadde& revised);
  void TakeRevisionComponent(bool whole);

  std::unique_ptr<TXQuery> alternatives_query_;
  THamMadde current_;  // the component being planned
  THamMaddeList* result_ = nullptr;
  TBakiyeEngine* balances_;
  double quantity_ = 0;
  TDateTime need_date_ = 0;
  double need_ = 0;
  QHash<QString, double> remembered_;  // by stock & variant, without regard to case
  bool plan_balance_check_ = false;
  const TMRPSipProcessData* parent_data_ = nullptr;
  TStokCariEngine* stocks_ = nullptr;
  std::unique_ptr<Candidate> candidate_;
};
