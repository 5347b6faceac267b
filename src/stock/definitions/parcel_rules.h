#pragma once

#include <QString>

// A mixed parcel: a card sold as one, made of other stocks. Its variant counts only where the company uses
// variants and the card is configurable.
struct Parcel {
  QString code;
  QString variant;
  bool by_variant = false;

  // " AND KOLIYAPKOD = '...'" or nothing.
  QString VariantCondition() const;
};

struct ParcelTotals {
  int count = 0;
  double quantity = 0;
  double value = 0;  // quantity times price; free goods do not count
  double ratio = 0;
};

ParcelTotals ToplamlariHesapla(const Parcel& parcel);

// Gives each component its share of the parcel's value, the last one what is left of 100. A parcel whose
// components are worth nothing keeps its ratios.
void OranHesapla(const Parcel& parcel, bool components_by_variant);

// Whether a movement or an order line holds the parcel, so that its quantities are fixed.
bool KoliKullaniliyorMu(const Parcel& parcel);

// Marks every component of the parcel as for information only, or not.
void BilgiAmacliYaz(const Parcel& parcel, bool informative);

// Deletes the parcel's components; the card is then no parcel any more.
void KoliIptal(const Parcel& parcel);

// How the ratios display: "#,##0.#########".
QString RatioText(double value);
