#pragma once

#include <QPointer>

#include "platform/ui/layout.h"
#include "stock/variants/variant_core.h"

class TCustomEdit;
class TKavSpeedButton;

// Is told whether the user confirmed the window.
using TEsnekYapAfterEvent = std::function<void(bool done)>;

// A configuration code with its description, lookup, wizard and details. It follows a stock code's edit,
// is enabled only for a configurable stock, and is hidden where the company has no variants.
class VariantCodeFrame : public TPanel {
 public:
  // Call it once that edit has its own handlers.
  void SetStokKoduCtrl(TCustomEdit* stock);
  QString StokKodu() const;
  // Whether that stock is configurable.
  virtual bool StokKoduYapMi() const;

  // Empty while the frame is hidden or disabled.
  QString YapKod() const;
  void SetYapKod(const QString& code);
  QString YapAcik() const;
  void SetYapKodEnabled(bool enabled);
  // A condition that the column holds the code, or that it is empty as the frame is.
  QString DBYapKod(const QString& column = "YAPKOD") const;

  // Whether the entered code is stored, and whether it is no refused family code.
  bool CheckYapKod() const;
  bool CheckFamilyKod() const;

  TCustomEdit& CodeEdit() const { return *code_; }
  TEsnekCoreObj& EsnekCoreObj() { return core_; }

  bool StokKoduKisitli = true;  // the code must be one of the stock's
  bool AcceptFamilyKod = true;
  QString RehberKisit;  // narrows the lookup
  TNotifyEvent OnBeforeWizard;
  TEsnekYapAfterEvent OnAfterWizard;

 protected:
  VariantCodeFrame();

  // The code, its description and the buttons, with one more button before the last. With a field the edit
  // is bound to it.
  Node CodeControls(const QString& edit_name, const Node& button = {}, const QString& field = {});
  void FollowStock() { SetYapKodEnabled(StokKoduYapMi()); }
  virtual void StockEntered() = 0;
  // Asked after OnBeforeWizard.
  virtual int WizardWarehouse() const { return 0; }
  virtual void RunWizard();
  // False for a code that is not stored.
  bool ShowDescription();

  TCustomEdit* code_ = nullptr;
  TCustomEdit* description_ = nullptr;
  TEsnekCoreObj core_;

 private:
  void CodeLeft();
  void ChooseCode();

  QPointer<TCustomEdit> stock_;
  TKavSpeedButton* details_ = nullptr;
};

// The frame of a screen that keeps the code itself.
//
//   Fields({..., {VariantLabel(), Use(new TEsnekYap).Name("EsnekYap").As(variant_)}})
//   variant_->SetStokKoduCtrl(stock_);
class TEsnekYap : public VariantCodeFrame {
 public:
  TEsnekYap();

  void Clear();
  void SetYapKodAcikVisible(bool visible);

 private:
  void StockEntered() override { SetYapKodEnabled(true); }
};

// The label of any of the variant frames in a screen's Fields.
Node VariantLabel();
