#pragma once

#include <QMutex>
#include <QSet>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/session/core_thread.h"
#include "dashboards/designed/designed_engine.h"
#include "forms/kav_form.h"

class TKavWebBrowser;
class TPageControl;
class TfrmFormBazindaGorsel;

// Carries work from a data thread to the visuals window.
inline constexpr int kDataThreadMessage = 3113;

// Shows the visuals of a program form on tabs of four, each tab a page in the browser, and modally. Says so
// and opens nothing when the browser is missing.
void FormBazindaGorselGoster(QWidget* owner, const TFilterDic& gorsel_dic);

// Fills one widget: refreshes its visual's data under the form's restrictions on a thread of its own and
// hands the widget's call to the page.
class TCustomDataThread : public TCoreThread {
 public:
  TCustomDataThread(int th_code, TfrmFormBazindaGorsel& ekran, const TDWEngine& engine, int sekme_id,
                    const QStringList& yeni, bool refresh = false);
  ~TCustomDataThread() override;

  // Runs the method on the user-interface thread through the window's message; false when the window
  // refused it.
  bool Synchronize(std::function<void()> method);
  // What the window runs for it.
  void RunMethod() { FMethod(); }

 protected:
  void InternalIPSExecute() override;

 private:
  void StartStep();
  void EndStep();

  int FThreadCode;
  TfrmFormBazindaGorsel& FEkran;
  const TDWEngine& FEngine;
  std::function<void()> FMethod;
  QStringList FThYeni;
  bool FThRefresh;
  int FSekmeId;
  int FGraphId = 0;
  QString FstrInitWidget, FstrAddWidget;
  TExportDataList FExportDataList;
};

class TfrmFormBazindaGorsel : public TKavForm {
 public:
  // Loads the visuals of the dictionary; a database error raises and no window opens.
  static std::unique_ptr<TfrmFormBazindaGorsel> FormYarat(QWidget* owner, const TFilterDic& gorsel_dic);
  ~TfrmFormBazindaGorsel() override;

  // The browser on the active tab.
  TKavWebBrowser* GetCurrentBrowser() const;
  TKavWebBrowser* BrowserOfTab(int sekme_id) const;
  const TDWEngine& Engine() const { return *engine_; }

  // The tables of the widgets shown, by ExportKey; the data threads change it on the user-interface thread.
  TGridData_Rec ExportRecord(const QString& key) const;
  void StoreExport(const QString& key, const std::optional<TGridData_Rec>& record);
  // Runs the call in the tab's page. A page's call waits while the message queue runs, so calls that come
  // meanwhile wait their turn instead of running inside it.
  void RunScript(int sekme_id, const QString& script);
  // A data thread has begun or ended its work.
  void ThreadEnded();
  int RunningThreads() const { return running_; }
  // Whether the tab's page has been written.
  bool TabLoaded(int sekme_id) const { return FLoadHTMLList.contains(sekme_id); }

  void WndProc(TMessage& message) override;

 protected:
  bool CloseQuery() override;

 private:
  TfrmFormBazindaGorsel(QWidget* owner, const TFilterDic& gorsel_dic);
  void BuildScreen() override;
  void FormReady() override;
  bool UseFormNavigator() const override { return false; }
  void ParseGraphList();
  void LoadTab(int index);
  void TabChanged();
  void DocumentComplete(int index);
  void BeforeNavigate(int index, const QString& url, bool& cancel);
  void HandleCommand(int index, const QString& command);
  void SaveChartImage(TKavWebBrowser& browser, const QString& id);

  TFilterDic FFilterDic;
  std::unique_ptr<TDWEngine> engine_;
  TPageControl* pgMain = nullptr;
  std::vector<TKavWebBrowser*> FWBList;
  std::vector<int> tab_ids_;
  QString FDashboardGrafikData;
  QSet<int> FLoadHTMLList;
  QStringList FGrafikResultList;
  QMap<int, QStringList> FSekmeGrafikList;
  TExportDataList export_list_;
  mutable QMutex export_lock_;
  // Counted from the moment a thread is made until its end step.
  int running_ = 0;
  std::deque<std::pair<int, QString>> pending_scripts_;
  bool running_script_ = false;
  std::vector<std::unique_ptr<TCustomDataThread>> threads_;
};
