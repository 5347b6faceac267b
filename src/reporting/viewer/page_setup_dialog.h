#pragma once

#include <array>

#include "forms/base_form.h"
#include "reporting/book/cell_format.h"

class IRaporBook;
class QAbstractButton;
class QStackedWidget;
class QTableWidget;
class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TRadioGroup;

// The page set-up of the classic book: margins, scale, header and footer, titles and page order.
class TPrinterForm : public TBasisKavForm {
 public:
  TPrinterForm(IRaporBook& book, const QString& report_id, const QString& title);

  // The layout library keeps the header and footer of each report by these.
  QVariant GetData(int key) override;
  void SetData(int key, const QVariant& value) override;

 private:
  // Four lines of a left, a centre and a right section.
  struct Band {
    QTableWidget* grid = nullptr;
    std::array<BookFont, 3> fonts;
    QString shown;  // its coded text when the dialog opened
  };
  // What a cell can hold: its name in the grid, and its code in the header.
  struct Option {
    QString name;
    QString code;
  };

  void BuildScreen() override;
  void DoShow() override;
  bool UseFormNavigator() const override { return false; }
  Node MarginsPage();
  Node HeaderPage();
  Node OptionEditor();
  Node ReportPage();
  Node Flag(const QString& name, int caption, bool& value, TNotifyEvent changed = {});
  static QStackedWidget* Pictures(std::initializer_list<QWidget*> pictures);
  // The picture of the centring, and that of the page order.
  void ShowPlacement();
  void ShowOrder();
  Node Margin(const QString& name, double& inches);

  Band& ChosenBand();
  void ShowChosenBand();
  void SetCurrentCell(const QString& text);
  void ShowEditor(bool open);
  void TakeNewOption();
  void ChooseFont();
  QString CodeOfToken(const QString& token) const;
  QString CodeOf(QString text) const;
  QString CodedText(const Band& band) const;
  void Apply();
  void StoreLayout();

  IRaporBook& book_;
  const QString report_id_;
  const QString title_;
  std::vector<Option> options_;
  Band header_;
  Band footer_;
  bool first_row_ = false;
  bool first_column_ = false;
  // The controls, and the settings that they go to.
  std::vector<std::pair<TKavCheckBox*, bool*>> flags_;
  std::vector<std::pair<TCustomEdit*, double*>> margins_;
  TCustomEdit* scale_ = nullptr;
  TCustomEdit* new_option_ = nullptr;
  TKavComboBox* option_box_ = nullptr;
  TRadioGroup* band_choice_ = nullptr;
  TRadioGroup* page_order_ = nullptr;
  QStackedWidget* placement_ = nullptr;
  QStackedWidget* order_ = nullptr;
  QAbstractButton* new_button_ = nullptr;
  QWidget* bands_ = nullptr;
  QWidget* editor_ = nullptr;
  TKavLabel* editor_label_ = nullptr;
  QWidget* buttons_ = nullptr;
};
