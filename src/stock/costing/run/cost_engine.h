#pragma once

#include <functional>
#include <memory>

#include "stock/costing/run/cost_run_settings.h"

class TXQuery;
struct BreakdownRecipes;

// Who runs the engine: the module's own form, or another caller.
enum TOrtam { otInternal, otExternal };

// Works out the costs of a period again and writes them into the cards, the cost table and the movements. A
// run is not one transaction: a failed one is mended by running it again.
//
// While an engine lives the session keeps no change logs, unless the switch STOK / MALIYET_LOG_TUTULSUN is
// on.
class TKavXStokMaliyet {
 public:
  explicit TKavXStokMaliyet(TOrtam ortam);
  ~TKavXStokMaliyet();

  void Calistir();

  // With IadeControl, finds the stocks that have returns in the period but nothing to average, and has
  // BeforeIadeControl price them. The run leaves their returns alone.
  void KontrolIadeler();

  CostRunSettings Settings = CostRunSettings::Defaults();
  bool ShowMessageAfterExecute;
  // Progress; an empty text at the end.
  std::function<void(const QString& text)> OnInfoYaz;
  std::function<void(const QStringList& stocks)> BeforeIadeControl;

 private:
  void Run();
  void MamulParcalamaMaliyetleri() const;
  std::unique_ptr<BreakdownRecipes> ReceteMotoruHazirla(TXQuery& products) const;
  QList<int> Branches() const;
  bool SubeAtlanacakMi(int branch) const;
  void SubeMaliyetHesapla(int branch, const QString& stocks) const;
  void LifoFifoHesapla(int branch, const QString& stocks) const;
  void SubelerArasiTransferDuzenle(int branch, const QString& stocks) const;
  void InfoYaz(const QString& text) const;

  const TOrtam ortam_;
  const bool session_kept_logs_;
  QStringList priced_returns_;
};

// The branch that cost accounting has made the cost centre; empty when it has none.
QString FixedCostCentre();
