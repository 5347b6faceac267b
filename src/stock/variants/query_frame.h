#pragma once

#include "platform/ui/containers.h"
#include "platform/ui/messages.h"

class TCustomEdit;

// Restricts a report to some variants: by the values of their features, and by conditions of the user's own.
// It is kept in the report's drafts. The screen hides it where the company has no variants.
//
//   {VariantLabel(), Use(new TFrYapKodSorgula).Name("YapKodSorgula").As(variants_).Visible(...)}
//   if (const QString kisit = variants_->YapKodKisit(); EsnekYapAktifMi(kisit))
//     sql += " AND " + YapKodKisitYap(kisit, "STHAR.YAPKOD", false);
class TFrYapKodSorgula : public TPanel, public MessageTarget {
 public:
  // Without its own label where the screen puts one beside it.
  explicit TFrYapKodSorgula(bool own_label = true);

  // A condition on ESNYAPMASOTR; empty when nothing is restricted.
  QString YapKodKisit() const;
  bool YapKodEnabled() const { return isEnabled(); }
  void SetYapKodEnabled(bool enabled) { setEnabled(enabled); }

  void WndProc(TMessage& message) override;

 private:
  void ChooseValues();
  void EditConditions();
  QString State() const;
  void SetState(const QString& state);

  TCustomEdit* values_ = nullptr;
  QString by_values_;
  // In the stored form of a restriction.
  QString by_conditions_;
};
