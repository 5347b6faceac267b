#pragma once

#include <QPointer>

#include "dashboards/engine/proje360_engine.h"
#include "forms/child_form.h"

class TDBDateTime;
class TKavComboBox;
class TKavLabel;
class TKavSpeedButton;
class TKavWebBrowser;

// A 360 dashboard window: the page of one kind's widgets, with the period, the branch and the choice of
// widgets above it. A main window looks at all subjects; a detail window, opened from it, at one.
class TfrmProje360 : public TFormChild {
 public:
  // The main window of a kind.
  TfrmProje360(const FormOrigin& origin, TFrm360Tip tip);
  // A detail window for one subject.
  TfrmProje360(const FormOrigin& origin, TFrm360Tip tip, const TKodBilgi_Rec& kod);
  ~TfrmProje360() override;

  TProje360Engine& Engine() { return *engine_; }
  TKavWebBrowser& Browser() { return *browser_; }
  // The widgets on the page, in its order, as the page says; empty before it has loaded.
  QString ReadPageWidgets();
  const TWidgetExportList& ExportDataList() const { return export_; }
  bool Filling() const { return filling_; }
  // The page has loaded and its widgets are in place.
  bool Ready() const { return loaded_ && !filling_; }
  bool Settled() const override { return Ready(); }

  // The tool buttons.
  void Rapor();
  void VeriSecimi();
  void GorunumuSifirla();
  void Secim();
  // A command of the page, as its navigation names it.
  void HandleCommand(const QString& command);

 private:
  void BuildScreen() override;
  void Activate() override;
  bool CloseQuery() override;
  void DoClose(TCloseAction& action) override;

  void FillBranches();
  void ApplyPeriod();
  void CreateEngine();
  void PageLoaded();
  // Brings the page from the current widgets to the new ones, or refreshes the current ones.
  void WidgetlariUygula(const QStringList* new_list, const QString& current, bool refresh);
  // False when the window went away meanwhile.
  bool Run(const QString& script);
  void KodDetayEkraniAc(const QString& code);

  TFrm360Tip tip_;
  bool detail_;
  TKodBilgi_Rec kod_;
  std::unique_ptr<TProje360Engine> engine_;
  TCustomGrafList indicators_;
  QStringList titles_;
  QStringList descriptions_;
  QStringList result_list_;
  QString ekran_data_;
  TWidgetExportList export_;
  QList<QPointer<TfrmProje360>> details_;
  bool loaded_ = false;
  bool filling_ = false;
  bool close_pending_ = false;

  TKavLabel* branch_label_ = nullptr;
  TKavComboBox* branch_ = nullptr;
  TKavComboBox* period_ = nullptr;
  TDBDateTime* start_ = nullptr;
  TDBDateTime* end_ = nullptr;
  TKavSpeedButton* selection_ = nullptr;
  TKavWebBrowser* browser_ = nullptr;
};

// Whether a row of the widget's table opens the detail window of its code.
bool GridSatiriDetayAcar(TFrm360Tip tip, int index);
