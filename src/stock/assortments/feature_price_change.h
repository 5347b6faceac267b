#pragma once

#include "platform/base/date_time.h"
#include "stock/pricing/screens/quick_change.h"
#include "stock/pricing/screens/quick_change_form.h"

// The key of feature prices: side, start, group, stock, feature and value; empty texts for none.
struct FeaturePriceKey {
  QChar side = u'S';
  TDateTime start = 0;
  QString group, stock, feature, value;
};

struct FeaturePriceChange {
  FeaturePriceKey old_key, new_key;
  TDateTime new_end = 0;  // none when 0
};

// The change fields FIYAT1 to FIYAT4 of the feature prices.
QuickChange FeaturePriceQuickChange();

// Copies the prices of the old key to the new one with the changed columns computed, except those whose new
// key already holds a price of their currency, and computes the prices already under the new key; one
// transaction. Nothing happens without a computed column. Raises on a database error.
void OzellikFiyatDegistir(const QuickChange& change, const FeaturePriceChange& request);

// "Özellik Fiyat Hızlı Değişiklik": the quick change of the feature prices, program 335.
class TfrmHizliFiyatDegisiklik : public THizliDegForm {
 public:
  explicit TfrmHizliFiyatDegisiklik(const FormOrigin& origin = {});
  void Apply() override;
  void ChangeLBDblClick() override;

 protected:
  std::vector<PageNode> FirstPages() override;
  void BuildScreen() override;

 private:
  struct KeyEdits {
    TCustomEdit *start = nullptr, *group = nullptr, *stock = nullptr, *feature = nullptr, *value = nullptr;
    TRadioGroup* side = nullptr;
  };
  Node KeyGroup(const QString& caption, const QString& prefix, KeyEdits& edits, bool with_end);
  bool NewKeyValid();
  bool StartsValid();
  FeaturePriceKey KeyOf(const KeyEdits& edits) const;

  KeyEdits old_, new_;
  TCustomEdit* bittar = nullptr;
};
