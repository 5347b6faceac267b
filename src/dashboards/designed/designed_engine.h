#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "dashboards/designed/definitions.h"
#include "dashboards/designed/widget_records.h"

// Turns the dashboards that users design into the page that shows them and into the page's script calls,
// one widget for each visual. InitWidgetStr and AddWidgetStr may run on several threads at once, each for
// a visual of its own.
class TDWEngine {
 public:
  // Every tab of the signed-on user, with its visuals.
  explicit TDWEngine(int sso_user_id);
  // One placement that the caller keeps; the engine has no tabs.
  TDWEngine(int sso_user_id, TYerlesim& yerlesim);
  // Tabs of four for the visuals of the dictionary, titled "Sekme-1", "Sekme-2" ...; their filter lines
  // narrow the data. The dictionary must outlive the engine.
  explicit TDWEngine(const TFilterDic& filter_dic);
  ~TDWEngine();
  TDWEngine(const TDWEngine&) = delete;

  // By the visual's id as decimal text.
  QMap<QString, TGrafikBilgi_Rec> GrafikBilgiDict;
  std::vector<std::unique_ptr<TSekme>> SekmeList;
  // In the order they were loaded.
  std::vector<TYerlesim*> YerlesimList;
  // The first placement's visual where one is placed twice.
  QHash<QString, TGorsel*> FGorselDict;
  const TFilterDic* fFilterDic = nullptr;

  // "1_10,11#2_12": each tab's id, "_" and its visuals' ids.
  QString PrepareDefaultGraphList() const;
  // Adds "id=title" for every stored visual and loads those not yet known.
  void PrepareGorselList(QStringList& list);
  // Writes the page into the temporary folder and returns its path.
  QString GetCustomDataHtml() const;

  // The call that makes the visual's widget; empty for a visual not loaded.
  QString InitWidgetStr(int sekme_id, int graph_id) const;
  // The call that fills (or, with refresh, refills) the widget, after refreshing the visual's data under
  // its filter lines; the widget's table goes into export_list under ExportKey.
  QString AddWidgetStr(int sekme_id, int graph_id, TExportDataList& export_list, bool refresh) const;
  // The data part of that call.
  QString PrepareWidgetData(int sekme_id, int graph_id, TExportDataList& export_list) const;

  static QString ExportKey(int sekme_id, int graph_id);
  // The page's chart type for the visual.
  static int ChartType(const TGorsel& gorsel);
  // The page file's text.
  static QString PageHtml();

 private:
  TYerlesim& AddPlacement(TSekme* sekme, int sira_no, int gorsel_id);
  void Register(TGorsel& gorsel);
  void LoadVisuals();

  std::vector<std::unique_ptr<TYerlesim>> own_placements_;
  // Those that PrepareGorselList adds, which stand on no tab.
  std::vector<std::unique_ptr<TGorsel>> listed_visuals_;
};
