#pragma once

#include <QStringList>
#include <memory>

#include "dashboards/designed/definitions.h"

class QWidget;

// One stored visual alone, for trying it in the designer of a form's visuals: its data set's fields for the
// restrictions, and the visual under the restrictions just entered.
class TDWEngineForTest {
 public:
  explicit TDWEngineForTest(int gorsel_id);
  // A visual that the caller has read, with the data set of that id.
  TDWEngineForTest(std::unique_ptr<TGorsel> gorsel, int veri_seti_id);
  ~TDWEngineForTest();

  TYerlesim Yerlesim;
  // Filled by the caller before ShowTestForm.
  TFilterDic FilterDic;

  // Refreshes the data set without restrictions; a web page has none.
  QStringList GetFields();
  // Shows the visual under FilterDic in a window of its own, modally.
  void ShowTestForm(QWidget* owner);
};

// The window that shows one visual; the dashboards' module fills it in at start-up.
using CustomGrafikGosterFn = void (*)(QWidget* owner, TYerlesim& yerlesim, const TFilterDic* filter_dic);
void SetCustomGrafikGoster(CustomGrafikGosterFn show);
