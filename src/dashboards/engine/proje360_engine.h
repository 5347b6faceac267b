#pragma once

#include <QMap>
#include <QString>
#include <memory>
#include <vector>

#include "dashboards/engine/widget_records.h"
#include "dashboards/widgets/widget_run.h"
#include "platform/base/date_time.h"

// The sustainability dashboard's indicators, in the order of their widgets (33 and up).
using TCustomGrafList = std::vector<std::unique_ptr<TCustomGrafInfo>>;

// What a 360 dashboard window shows: its kind and screen, the period, the branch (-1 all) and the subject
// of a detail screen. The window may change the period and the branch before each refresh.
struct TProje360EngineParam {
  TProje360EngineParam(TDateTime start, TDateTime end, int sube_kodu, const TKodBilgi_Rec* kod,
                       TFrm360Tip tip, bool detay);

  TFrm360Tip FFrmTip;
  bool fDetayEkran;
  TDateTime FStartDate;
  TDateTime FEndDate;
  int FSubeKodu;
  QString FKod;
  QString fKodAciklama;
  QString FYapKod;
  // The window's indicators; it keeps them.
  const TCustomGrafList* FCustomGrafList = nullptr;
  // An extra SQL condition that some queries add.
  QString FIleriKisitStr;
};

// The engine of one 360 dashboard window: the catalogue of its widgets, their data from the widget queries,
// and the page with its script calls.
class TProje360Engine {
 public:
  explicit TProje360Engine(std::unique_ptr<TProje360EngineParam> param);
  ~TProje360Engine();

  TProje360EngineParam& Param() { return *fProje360EngineParam; }
  const TProje360EngineParam& Param() const { return *fProje360EngineParam; }
  const WidgetNumbers& Numbers() const { return numbers_; }

  // Set by the current account's average-days widgets; two of its titles follow it.
  bool fGecikme = false;
  // By DictKeyHazirla.
  QMap<QString, TGrafikBilgi_Rec> GrafikBilgiDict;

  void GrafikBilgiDictDoldur(TFrm360Tip tip, bool detay);
  // "1_1_0": the kind's ordinal plus one, 1 main or 2 detail, and the widget.
  static QString DictKeyHazirla(TFrm360Tip tip, bool detay, int index);
  QString GrafikBaslikGetir(TFrm360Tip tip, bool detay, int index) const;
  int GrafikTipGetir(TFrm360Tip tip, bool detay, int index) const;
  QString GrafikBirimGetir(TFrm360Tip tip, bool detay, int index) const;
  // The indicator of a widget from 33 on; null when there is none.
  const TCustomGrafInfo* CustomGrafInfoGetir(int index) const;

  // The widget's chart data; its table goes into export_list.
  QString WidgetSqlHazirla(TFrm360Tip tip, bool detay, int index, TWidgetExportList& export_list);
  // "-" for no variant.
  static QString EsnekYapKodGetir(const QString& yap_kod);

  // Writes the page into the temporary folder and returns its path.
  QString GetDashboardHtml() const;
  // Empty for a widget without an entry.
  QString InitWidgetStr(TFrm360Tip tip, bool detay, int index) const;
  // AddWidget, or with refresh RefreshWidget, after running the widget's query.
  QString AddWidgetStr(TFrm360Tip tip, bool detay, int index, TWidgetExportList& export_list, bool refresh);

  // The rows behind a point of a chart; empty where a widget has none.
  QString GetDataContentDetailSQL(TFrm360Tip tip, bool detay, int index, const QString& kod) const;
  void ShowDataContentDetail(TFrm360Tip tip, bool detay, int index, const QString& kod) const;

  // Tests hand the statements to this instead of the database.
  std::function<void(const QString&)> recorder;

 private:
  WidgetRequest Request(TFrm360Tip tip, bool detay, int index) const;

  std::unique_ptr<TProje360EngineParam> fProje360EngineParam;
  WidgetNumbers numbers_;
};

// The page's text, with the resources under the program's folder.
QString Proje360PageHtml();
