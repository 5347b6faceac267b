#pragma once

#include <QWidget>

#include "forms/record_commands.h"

class QToolButton;
class TBasisKavForm;

// Where the form works, as the record bar tells it.
struct TNavSirketInfo {
  QString DbType;
  QString DataBaseName;
  QString CompanyName;
  QString KavrelGetValue;  // the branch

  // The fields hold 6, 20, 55 and 20 characters; a company name longer than 50 is cut to 50 and " ..." added.
  static TNavSirketInfo Of(const QString& db_type, const QString& database, const QString& company,
                           const QString& branch);
  static TNavSirketInfo OfSession();
};

// The bar of record buttons at the top of a screen. A click goes to the module's data module.
class TKavrelFormNavigator : public QWidget {
 public:
  // Adds a hidden bar to the form.
  static TKavrelFormNavigator* CreateInstance(TBasisKavForm& form);

  void SetButtonEnable(RecordButton button, bool enable);
  void SetButtonVisible(RecordButton button, bool visible);

 private:
  explicit TKavrelFormNavigator(TBasisKavForm& form);

  std::array<QToolButton*, kRecordButtonCount> buttons_{};
};
