#pragma once

#include <QString>

class TXQuery;

// Sets the query to the alternatives of a component of a product, most specific rule first within each
// priority: this product and operation, this product, this operation, any. Does not open it.
void AlternatifBilesenSQL(TXQuery& query, const QString& product, const QString& product_variant,
                          const QString& component, const QString& component_variant,
                          const QString& operation, int priority, bool by_priority);
// How many alternative recipes a manufactured product has.
int AlternatifReceteSayisi(const QString& product, const QString& variant);
inline bool AlternatifReceteVarMi(const QString& product, const QString& variant) {
  return AlternatifReceteSayisi(product, variant) != 0;
}
