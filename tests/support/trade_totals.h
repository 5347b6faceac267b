#pragma once

#include <QStringList>
#include <deque>
#include <memory>
#include <tuple>
#include <vector>

#include "trade/totals/document_totals.h"

// A document in memory, with what its engine would lend the totals.
struct MemoryDocument {
  TUstBilgiler ust;
  PARAM prm{};
  TKDSVal kds{};
  std::deque<TGnlKalem> lines;
  std::deque<TGnlKalem> backups;
  TVadeTop vade;
  TKdvTop kdv;
  TTevkifatTop tevkifat;
  TTevkifatTop tevkifat_yedek;
  TTevkifatKdvTop tevkifat_kdv;
  std::unique_ptr<TTevkifatManager> codes;
  TGnlFatEk ek;
  bool yeni = true;
  bool caride_bolunsun = false;
  QStringList trace;

  MemoryDocument();

  TGnlKalem& Line(const QString& stock, double quantity, double price, double vat);
  // What an engine lends the totals, over these members.
  TotalsDocument Lend();
  void Compute(bool ilk_atama = true);
  // The VAT rows: rate, base to four decimals, and VAT.
  std::vector<std::tuple<double, double, double>> VatRows() const;
  // The net amounts of the lines added up, to six decimals.
  double NetLines() const;
};
