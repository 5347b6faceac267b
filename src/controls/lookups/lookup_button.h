#pragma once

#include <QPointer>

#include "controls/edits/buttons.h"
#include "controls/lookups/lookup.h"

class TCustomEdit;

// The button that opens a lookup of one table and writes the chosen key into its edit. OnClick runs after the
// lookup, also a cancelled one; without a table that is all the button does.
class TRehberBtn : public TKavSpeedButton {
 public:
  explicit TRehberBtn(QWidget* parent = nullptr);

  const LookupRequest& Request() const { return request_; }
  void SetRequest(const LookupRequest& request);
  void SetRestriction(const QString& restriction) { request_.restriction = restriction; }

  // Asked at each click for the request, when it depends on the screen. It may throw to refuse.
  std::function<LookupRequest()> OnGetRequest;
  // Runs after the edit has its value, and only when a row was chosen.
  std::function<void(const LookupChoice&)> OnChosen;

  QPointer<QWidget> LUCustomEdit;
  // What the last click chose.
  QString ResultStr;

  QString GetLookupCallerId() const;
  void Click() override;

 protected:
  bool event(QEvent* event) override;

 private:
  // The switch REHBER / STANDART makes every button a single choice.
  bool ChoosesSeveral() const;

  LookupRequest request_;
};

// The forms of a screen's .Lookup(...). The button is named after the edit, "DEPO_KODURehber", unless a name
// is given.
//
//   Edit("DEPO_KODU").Lookup(kWarehouseLookup)
//   Edit("DEPO_KODU").Lookup([] { return kWarehouseLookup.Where(Session().WhereXValue()); }, "DepoRehberBtn")
//   Edit("CARI_KOD").Lookup(kAccountLookup, [this](const LookupChoice& choice) { name_->SetText(choice[1]);
//   })
struct LookupSource {
  LookupSource(const LookupRequest& request) : fixed(request) {}
  template <std::invocable Function>
    requires std::same_as<std::invoke_result_t<Function>, LookupRequest>
  LookupSource(Function function) : changing(std::move(function)) {}

  LookupRequest fixed;
  std::function<LookupRequest()> changing;
};

TRehberBtn& AttachLookup(TCustomEdit& edit, const LookupSource& source, const QString& name = {});
TRehberBtn& AttachLookup(TCustomEdit& edit, const LookupSource& source,
                         std::function<void(const LookupChoice&)> on_chosen, const QString& name = {});

// Puts a lookup button of any class into the edit, named as above.
void PlaceLookupButton(TCustomEdit& edit, TKavSpeedButton* button, const QString& name);
