#include "dashboards/designed/form_visuals_window.h"

#include <QTimer>

#include "controls/edits/screen.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/messages.h"
#include "dashboards/engine/widget_choice.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/ui/containers.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/web/script_text.h"
#include "platform/web/web_view.h"

namespace {

constexpr int kCaption = -6514;
constexpr int kNoBrowser = -94809;
constexpr int kPageSettleMs = 500;
constexpr int kCommandRetryMs = 50;
constexpr int kMinimumBrowserWidth = 450;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 680;

// The visual id of an "Export_15" or "ImageExport_15" command.
int VisualOf(const QString& command) { return command.section(u'_', 1).toInt(); }

void Settle(int ms) {
  bool passed = false;
  QTimer::singleShot(ms, [&passed] { passed = true; });
  ProcessMessagesUntil([&passed] { return passed; });
}

}  // namespace

void FormBazindaGorselGoster(QWidget* owner, const TFilterDic& gorsel_dic) {
  if (!WebEngineAvailable()) return ShowError(kNoBrowser);
  TfrmFormBazindaGorsel::FormYarat(owner, gorsel_dic)->ShowModal();
}

TCustomDataThread::TCustomDataThread(int th_code, TfrmFormBazindaGorsel& ekran, const TDWEngine& engine,
                                     int sekme_id, const QStringList& yeni, bool refresh)
    : FThreadCode(th_code),
      FEkran(ekran),
      FEngine(engine),
      FThYeni(yeni),
      FThRefresh(refresh),
      FSekmeId(sekme_id) {}

TCustomDataThread::~TCustomDataThread() {
  Terminate();
  WaitFor();
}

bool TCustomDataThread::Synchronize(std::function<void()> method) {
  FMethod = std::move(method);
  return SendMessage(&FEkran, kDataThreadMessage, 0, 0, this) == 0;
}

void TCustomDataThread::InternalIPSExecute() {
  FGraphId = FThYeni.value(FThreadCode).trimmed().toInt();
  FstrInitWidget = FEngine.InitWidgetStr(FSekmeId, FGraphId);
  Synchronize([this] { StartStep(); });
  if (!Terminated()) {
    try {
      FstrAddWidget = FEngine.AddWidgetStr(FSekmeId, FGraphId, FExportDataList, FThRefresh);
      if (!FstrAddWidget.isEmpty() && !Terminated())
        Synchronize([this] { FEkran.RunScript(FSekmeId, FstrAddWidget); });
    } catch (...) {
      // The widget stays without data; the others go on.
      const std::exception_ptr error = std::current_exception();
      Synchronize([error] {
        try {
          std::rethrow_exception(error);
        } catch (...) {
          HandleCurrentException();
        }
      });
    }
  }
  Synchronize([this] { EndStep(); });
}

void TCustomDataThread::StartStep() {
  FEkran.StoreExport(TDWEngine::ExportKey(FSekmeId, FGraphId), std::nullopt);
}

void TCustomDataThread::EndStep() {
  const QString key = TDWEngine::ExportKey(FSekmeId, FGraphId);
  if (FExportDataList.contains(key)) FEkran.StoreExport(key, FExportDataList.value(key));
  FEkran.ThreadEnded();
  PostMessage(&FEkran, kDataThreadMessage, 1);
}

std::unique_ptr<TfrmFormBazindaGorsel> TfrmFormBazindaGorsel::FormYarat(QWidget* owner,
                                                                        const TFilterDic& gorsel_dic) {
  return std::unique_ptr<TfrmFormBazindaGorsel>(new TfrmFormBazindaGorsel(owner, gorsel_dic));
}

TfrmFormBazindaGorsel::TfrmFormBazindaGorsel(QWidget* owner, const TFilterDic& gorsel_dic)
    : TKavForm({.caption = GetMessageText(kCaption)}), FFilterDic(gorsel_dic) {
  if (owner) setParent(owner, windowFlags());
  resize(kWindowWidth, kWindowHeight);
  engine_ = std::make_unique<TDWEngine>(FFilterDic);
}

TfrmFormBazindaGorsel::~TfrmFormBazindaGorsel() {
  // No thread may outlive the engine that it reads, nor the window that it reports to.
  for (const auto& thread : threads_) thread->Terminate();
  for (const auto& thread : threads_) thread->WaitFor();
  threads_.clear();
}

void TfrmFormBazindaGorsel::BuildScreen() {
  std::vector<PageNode> pages;
  for (const auto& sekme : engine_->SekmeList) {
    const int index = static_cast<int>(FWBList.size());
    auto* browser = new TKavWebBrowser(nullptr, WebProfile::kDashboard);
    browser->setMinimumWidth(kMinimumBrowserWidth);
    browser->setFocusPolicy(Qt::NoFocus);
    browser->setToolTip(QString::number(sekme->INCKEYNO));
    browser->SetDocumentComplete([this, index](const QString&) { DocumentComplete(index); });
    browser->SetBeforeNavigate2(
        [this, index](const QString& url, bool& cancel) { BeforeNavigate(index, url, cancel); });
    FWBList.push_back(browser);
    tab_ids_.push_back(sekme->INCKEYNO);
    pages.push_back(
        Page(sekme->BASLIK, Use(browser).Stretch()).Name("tsSekme" + QString::number(sekme->INCKEYNO)));
  }
  SetContent(Tabs(std::move(pages)).Name("pgMain").As(pgMain).OnChange([this] { TabChanged(); }));
  for (int i = 0; i < static_cast<int>(tab_ids_.size()); ++i)
    if (TTabSheet* page = pgMain->PageAt(i)) page->setToolTip(QString::number(tab_ids_[i]));
}

void TfrmFormBazindaGorsel::FormReady() {
  TKavForm::FormReady();
  if (FWBList.empty()) return;
  if (FDashboardGrafikData.isEmpty()) FDashboardGrafikData = engine_->PrepareDefaultGraphList();
  ParseGraphList();
  pgMain->SetActivePageIndex(0);
  // The first tab's page, once: a second load would drop the calls that wait for the first.
  if (!FDashboardGrafikData.isEmpty() && !FLoadHTMLList.contains(tab_ids_[0])) LoadTab(0);
}

void TfrmFormBazindaGorsel::ParseGraphList() {
  for (const QString& part : FDashboardGrafikData.split(u'#', Qt::SkipEmptyParts)) {
    const int sekme = part.section(u'_', 0, 0).trimmed().toInt();
    if (FSekmeGrafikList.contains(sekme)) continue;
    FSekmeGrafikList.insert(sekme, part.section(u'_', 1).split(u',', Qt::SkipEmptyParts));
  }
}

void TfrmFormBazindaGorsel::LoadTab(int index) {
  const int sekme = tab_ids_[index];
  FLoadHTMLList.insert(sekme);
  FGrafikResultList = FSekmeGrafikList.value(sekme);
  FWBList[index]->Load(engine_->GetCustomDataHtml());
}

void TfrmFormBazindaGorsel::TabChanged() {
  const int index = pgMain->ActivePageIndex();
  if (FSekmeGrafikList.isEmpty()) return;
  if (index < 0 || index >= static_cast<int>(tab_ids_.size()) || FLoadHTMLList.contains(tab_ids_[index]))
    return;
  LoadTab(index);
}

void TfrmFormBazindaGorsel::DocumentComplete(int index) {
  if (index != pgMain->ActivePageIndex() || FGrafikResultList.isEmpty()) return;
  const int sekme = tab_ids_[index];
  const QStringList visuals = FGrafikResultList;
  FGrafikResultList.clear();
  Settle(kPageSettleMs);
  for (const QString& id : visuals) {
    const QString call = engine_->InitWidgetStr(sekme, id.toInt());
    if (!call.isEmpty()) RunScript(sekme, call);
    ProcessMessages();
  }
  std::vector<TCustomDataThread*> started;
  for (int code = 0; code < visuals.size(); ++code) {
    threads_.push_back(std::make_unique<TCustomDataThread>(code, *this, *engine_, sekme, visuals));
    started.push_back(threads_.back().get());
    ++running_;
  }
  pgMain->setEnabled(running_ == 0);
  // The lowest priority that still gets its turn: on Linux an idle thread runs only while no other wants a
  // core, so that on a busy machine the visuals would never come.
  for (TCustomDataThread* thread : started) thread->start(QThread::LowestPriority);
}

void TfrmFormBazindaGorsel::ThreadEnded() {
  --running_;
  // The tabs wait for the last thread of the tab.
  pgMain->setEnabled(running_ == 0);
}

TGridData_Rec TfrmFormBazindaGorsel::ExportRecord(const QString& key) const {
  const QMutexLocker lock(&export_lock_);
  return export_list_.value(key);
}

void TfrmFormBazindaGorsel::StoreExport(const QString& key, const std::optional<TGridData_Rec>& record) {
  const QMutexLocker lock(&export_lock_);
  if (record)
    export_list_.insert(key, *record);
  else
    export_list_.remove(key);
}

void TfrmFormBazindaGorsel::RunScript(int sekme_id, const QString& script) {
  pending_scripts_.push_back({sekme_id, script});
  if (running_script_) return;
  running_script_ = true;
  const ScopeExit done([this] { running_script_ = false; });
  while (!pending_scripts_.empty()) {
    const auto [sekme, call] = pending_scripts_.front();
    pending_scripts_.pop_front();
    if (TKavWebBrowser* browser = BrowserOfTab(sekme)) browser->ExecScript(call);
  }
}

TKavWebBrowser* TfrmFormBazindaGorsel::GetCurrentBrowser() const {
  const int index = pgMain ? pgMain->ActivePageIndex() : -1;
  return index >= 0 && index < static_cast<int>(FWBList.size()) ? FWBList[index] : nullptr;
}

TKavWebBrowser* TfrmFormBazindaGorsel::BrowserOfTab(int sekme_id) const {
  for (size_t i = 0; i < tab_ids_.size(); ++i)
    if (tab_ids_[i] == sekme_id) return FWBList[i];
  return nullptr;
}

bool TfrmFormBazindaGorsel::CloseQuery() { return running_ == 0 && TKavForm::CloseQuery(); }

void TfrmFormBazindaGorsel::WndProc(TMessage& message) {
  if (message.Msg != kDataThreadMessage) return TKavForm::WndProc(message);
  if (message.WParam == 1) {
    // A thread has ended: its object can go.
    std::erase_if(threads_, [](const auto& thread) { return thread->isFinished(); });
    return;
  }
  auto* thread = std::any_cast<TCustomDataThread*>(message.Data);
  message.Result = Guarded([thread] { thread->RunMethod(); }) ? 0 : 1;
}

void TfrmFormBazindaGorsel::BeforeNavigate(int index, const QString& url, bool& cancel) {
  const QString lower = AsciiLower(url);
  if (lower.endsWith(".html") || lower.endsWith(".html#")) return;
  cancel = true;
  // Handled once the browser has settled the navigation, since it may open a window.
  QTimer::singleShot(0, this,
                     [this, index, command = NavigationCommand(url)] { HandleCommand(index, command); });
}

void TfrmFormBazindaGorsel::HandleCommand(int index, const QString& command) {
  // Not inside a call that the page is still answering.
  if (running_script_) {
    QTimer::singleShot(kCommandRetryMs, this, [this, index, command] { HandleCommand(index, command); });
    return;
  }
  Guarded([&] {
    const QString upper = AsciiUpper(command);
    if (upper.startsWith("EXPORT_"))
      Proje360VeriTablosuGoster(ExportRecord(TDWEngine::ExportKey(tab_ids_[index], VisualOf(command))));
    else if (upper.startsWith("IMAGEEXPORT_"))
      SaveChartImage(*FWBList[index], command.section(u'_', 1));
  });
}

void TfrmFormBazindaGorsel::SaveChartImage(TKavWebBrowser& browser, const QString& id) {
  browser.ExecScript("ExportChartImage(" + ScriptString(id) + ")");
  Proje360ResimKaydet(browser.ElementValue("INPUT", "imageExport"));
}
