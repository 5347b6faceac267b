#pragma once

#include <QString>
#include <vector>

#include "platform/base/date_time.h"
#include "production/mrp/memory_index.h"

class TStringRecordEngine;

// A change of a configured product's recipe: a component that another replaces, or (ESK_HAM empty) an extra
// part with its quantity.
struct TConfigReceteRecord {
  QString MAMUL_KODU, MAMYAPKOD;
  QString ESK_HAM, ESK_HAMYAPKOD;
  QString YEN_HAM, YEN_HAMYAPKOD;
  int CONFIGMAS_ID = 0;
  double YeniMiktar = 0;
};

// The recipe changes and extra parts of every configuration that the period's plan rows and open work orders
// use, read once when the engine is made.
class TConfigReceteGetirEngine {
 public:
  TConfigReceteGetirEngine(TStringRecordEngine& strings, TDateTime start, TDateTime end,
                           const QString& plant);

  // The change of the component in the product of the configuration; null when there is none. The codes are
  // looked up as they are given, so callers pass them cleaned.
  const TConfigReceteRecord* getChangeRecord(const QString& product, const QString& product_variant,
                                             const QString& component, const QString& component_variant,
                                             int config_id);
  // The extra parts of the product in the configuration, in the order they were read.
  std::vector<TConfigReceteRecord*> getEkParcaList(const QString& product, const QString& variant,
                                                   int config_id);

 private:
  QString ConfigurationsSQL() const;
  void LoadChanges(const QString& configurations);
  void LoadExtraParts(const QString& configurations);

  TStringRecordEngine& strings_;
  TDateTime start_, end_;
  QString plant_;
  TMemoryIndex<QString, TConfigReceteRecord> changes_{5, true};
  TMemoryIndex<QString, TConfigReceteRecord> extra_parts_{3, true};
};
