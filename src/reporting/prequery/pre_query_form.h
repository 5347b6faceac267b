#pragma once

#include <QPointer>
#include <optional>

#include "controls/edits/screen.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "forms/screen_roles.h"
#include "forms/unattended_report.h"
#include "reporting/data/kav_array.h"
#include "reporting/prequery/report_fields.h"
#include "reporting/prequery/report_thread.h"

class HistoryPage;
class OrderPage;
class PrintPage;
class QStatusBar;
class RestrictionPage;
class ScaleGrid;
struct TRaporSonuc;

// The screen on which a report is set up: restrictions, order, scales and output, after the report's own
// pages. docs/reports.md shows how a report derives from it.
class TOnSorguForm : public TBasisKavForm, public IKavrelScheduleTask, public IUnattendedReport {
 public:
  explicit TOnSorguForm(const FormOrigin& origin = {});
  ~TOnSorguForm() override;

  // The report button.
  virtual void RaporBtn1Click() {}

  const QString& GetReportUnqId() const { return Origin().report_id; }
  // The number of the loaded draft; -1 without one.
  int GetReportIncKeyNo() const { return draft_number_; }
  ReportSelection Data;

  QVariant GetData(int key) override;
  void SetData(int key, const QVariant& value) override;
  QString GetSenderName(QObject& sender) override;
  void AfterLinkExecute(const QMap<QString, QString>& values) override;
  void WndProc(TMessage& message) override;

  bool TaslakIDForRaporCalistir(int draft_id) override;
  void StartReport() override;
  TBasisKavForm* ActiveRaporForm() override;
  bool WaitForReport(int milliseconds) override;
  void WriteBook(const QString& path, BookFileType type) override;
  QString ExportNavigatorData(int draft_id) override;

 protected:
  // The table or view whose columns the user can restrict and sort by, and their captions. Call it in the
  // constructor; for some of a table's columns, set the text of stquery afterwards.
  void SetFieldSource(const QString& table, const QStringList& captions);
  // The report's own controls, on the first page. A draft keeps those that have a name.
  virtual Node GeneralPage() { return {}; }
  // The caption of that page, "Genel" unless the report names its own.
  virtual int GeneralPageCaption() const;
  // The pages between that one and the common ones.
  virtual std::vector<PageNode> OwnPages() { return {}; }

  // The table of user-defined fields that join the list; for several, add each in the constructor.
  virtual TKulSahaItem GetMappingTable() const { return {}; }
  void AddMappingTableAndFields(const TKulSahaItem& table);
  virtual bool HasTagField() const;
  virtual bool AllowWebLayout() const { return true; }
  // The restrictions that the form's own edits stand for.
  virtual std::vector<RestrictionEntry> KolayKisitlar() const { return {}; }
  // The title of this run's pages.
  virtual QString ReportTitle() const;
  // Before each run the user starts: refuses, by a warning that says why, a choice that the report cannot
  // run.
  virtual void CheckChoices() const;

  // Opens a report form with the user's choices, and starts Thread(form, args...) on it. The restrictions and
  // the order are cleared for the next run.
  template <typename Thread, typename... Args>
  void RunReport(Args&&... args) {
    StartThread(
        [&](TRaporForm& form) { return std::make_unique<Thread>(form, std::forward<Args>(args)...); });
  }

  // The report button only runs: the other ways of running the report are not offered beside it.
  void OfferOnlyTheRun() { only_the_run_ = true; }

  // For a screen that works on the chosen rows without a report form.
  ReportSelection CurrentSelection() const;
  void SetWhereClause_NoSheet(TXQuery& query) const;
  void SetOrderByClause_NoSheet(TXQuery& query) const;
  void ClearRestrictions();
  // To be called after changing the fields in Data.
  void ShowFields();

  virtual void UpdateControls();
  void DoCreate() override;
  void BuildScreen() override;
  void FormReady() override;
  bool KeyDown(const QKeyEvent& key) override;
  bool UseFormNavigator() const override { return false; }

  TXQuery stquery;
  // These exist from AfterCreateHook on.
  TPageControl* OnSorguPCont = nullptr;
  TTabSheet* KisitTabSheet = nullptr;
  TTabSheet* SiralamaTabSheet = nullptr;
  TTabSheet* tsOlcek = nullptr;
  TTabSheet* PrintTabSheet = nullptr;
  TTabSheet* tsGecmis = nullptr;
  PrintPage* Printing = nullptr;
  TKavBitButton* RaporBtn1 = nullptr;
  QStatusBar* StatusBarInfo = nullptr;  // hidden until a screen needs it

 private:
  using ThreadFactory = std::function<std::unique_ptr<TRaporThread>(TRaporForm&)>;

  // The screen.
  Node ButtonPanel();
  void BuildReportMenu();
  void LoadFields();
  void ShowSelection();
  QList<QWidget*> OwnPageWidgets() const;
  void OpenAgain();

  // Drafts.
  QString ReportNumber() const;
  QString ControlStateText();
  void SetControlStateText(const QString& text);
  void SaveDraft();
  bool ReadDraft();
  bool TakeDraft(const std::function<bool()>& read);
  void EditDraftInfo();
  void AddScheduledTask();

  // Runs.
  bool OffersClassicBook() const;
  // Presses the report button; without a choice the book is of the usual kind.
  void RunWithBook(std::optional<bool> classic);
  void StartThread(const ThreadFactory& make, const std::function<void(TRaporForm&)>& load = {});
  void MoveRaporYapi(TRaporForm& form) const;
  void OpenResult(const TRaporSonuc& result);
  TRaporForm& RequireReportForm() const;

  RestrictionPage* restrictions_ = nullptr;
  OrderPage* order_ = nullptr;
  ScaleGrid* scales_ = nullptr;
  HistoryPage* history_ = nullptr;
  QWidget* buttons_ = nullptr;
  QWidget* report_menu_button_ = nullptr;
  bool only_the_run_ = false;
  QWidget* save_ = nullptr;
  QWidget* read_ = nullptr;
  QWidget* draft_info_ = nullptr;
  TPopupMenu* report_menu_ = nullptr;

  QStringList field_captions_;
  std::vector<TKulSahaItem> mapping_tables_;

  int draft_number_ = -1;
  int draft_to_load_ = 0;
  bool reading_default_ = false;
  // The blocks that the layout library has handed in during its call.
  std::optional<TKavArray> loaded_blocks_;

  QPointer<TBasisKavForm> report_form_;
  std::shared_ptr<const ReportOutcome> outcome_;
};
