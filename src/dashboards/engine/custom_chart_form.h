#pragma once

#include <memory>

#include "dashboards/designed/definitions.h"
#include "dashboards/designed/widget_records.h"
#include "forms/kav_form.h"

class TDWEngine;
class TKavWebBrowser;

// One visual of a user-designed dashboard in a window of its own, with its table and its picture.
class TFrmCustomGrafik : public TKavForm {
 public:
  TFrmCustomGrafik(TYerlesim& yerlesim, const TFilterDic* filter_dic);
  ~TFrmCustomGrafik() override;

  TKavWebBrowser& Browser() { return *browser_; }
  const TExportDataList& ExportDataList() const { return export_; }
  bool Ready() const { return loaded_; }
  bool Settled() const override { return Ready(); }
  int GorselId() const { return gorsel_id_; }
  void HandleCommand(const QString& command);

 private:
  void BuildScreen() override;
  void GrafikleriYukle(const QStringList& ids);
  QString GrafikResmiAl(const QString& chart_id);

  TYerlesim& yerlesim_;
  const TFilterDic* filter_dic_;
  std::unique_ptr<TDWEngine> engine_;
  QStringList grafik_list_;
  TExportDataList export_;
  int gorsel_id_ = 0;
  bool loaded_ = false;
  TKavWebBrowser* browser_ = nullptr;
};

// Shows the placement's visual modally, under the filter lines when given.
void CustomGrafikGoster(QWidget* owner, TYerlesim& yerlesim, const TFilterDic* filter_dic);
