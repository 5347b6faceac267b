#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TMemo;
class TPageControl;
class TRadioGroup;

// Whose labels a design prints.
enum TCariStok { ftCari, ftStok, ftDemirbas };

// "Barkod Dizaynı": the label designs of one kind, each with its printer, label size and output template,
// and the fields that it prints.
class Tbarkoddiz : public TFormChild {
 public:
  explicit Tbarkoddiz(const FormOrigin& origin = {}, TCariStok kind = ftStok);

 protected:
  void DoShow() override;
  void Activate() override;

 private:
  void BuildScreen() override;
  Node HeaderPage();
  Node FieldsPage();
  void SetUpQueries();
  QString KindCondition() const;
  void CodeLeft();
  void HeaderShown();
  void BeforeHeaderPost();
  void LoadTemplate();
  void TemplateEdited();
  bool MayLeaveHeader();
  void PageChanged();
  void FieldShown();
  // With the kind chosen by the user, a stored field takes the new kind's starting values too.
  void FieldKindRules(bool kind_chosen = false);
  void ContentRules();
  void BeforeFieldPost();
  void ChooseCatalogueField();

  TCariStok FStokCari;
  bool CariStTipVar = true;
  QStringList AlanIcerikTip;  // "K" or "S" for each stock content
  QString LastDizayn;         // whose template the header shows decoded
  bool showing_ = false;

  TXQuery Qu_Barkodmas{this};
  TXQuery Qu_Barkodbil{this};
  TPageControl* pages_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TKavComboBox* printer_ = nullptr;
  TKavComboBox* port_ = nullptr;
  TCustomEdit* count_ = nullptr;
  TCustomEdit* row_gap_ = nullptr;
  TCustomEdit* part_gap_ = nullptr;
  TCustomEdit* part_height_ = nullptr;
  TCustomEdit* column_gap_ = nullptr;
  TRadioGroup* ribbon_ = nullptr;
  // Tab from the field before a part field that does not apply goes on past the part fields.
  bool tabbing_on_ = false;
  TMemo* output_ = nullptr;
  TKavLabel* status_ = nullptr;
  TRadioGroup* kind_ = nullptr;
  TKavCheckBox* barcode_ = nullptr;
  TKavComboBox* content_ = nullptr;
  TKavComboBox* symbology_ = nullptr;
  TKavCheckBox* check_digit_ = nullptr;
  TKavComboBox* angle_ = nullptr;
  TCustomEdit* text_ = nullptr;
  TCustomEdit* decimals_ = nullptr;
  TKavCheckBox* other_price_ = nullptr;
  TKavComboBox* rounding_ = nullptr;
  TCustomEdit* catalogue_ = nullptr;
};
