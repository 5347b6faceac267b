#pragma once

#include <memory>
#include <vector>

#include "forms/data_bridge.h"
#include "forms/form_data.h"
#include "forms/record_commands.h"
#include "platform/ui/form.h"

class QMenu;
class TCustomEdit;
class TBasGFrmDM;
class TBaseExcel;
class TKavFieldProperties;
class TKavrelFormNavigator;
class TPopupMenu;
class TXQuery;
enum class DesktopEvent;
struct FormInternals;

// Whom a form belongs to. The menu fills it in; a dialog leaves it empty and takes the current program.
struct FormOrigin {
  int modul = -1;
  int program = -1;
  TBasGFrmDM* owner = nullptr;  // null: the thread's data module
  int text_modul = -1;          // the module of the form's Tag; -1: the current one
  bool designable = false;      // the form keeps the form designer's settings
  QString caption = {};
  QString report_id = {};  // ReportUnqId
};

enum class EditAction { kCut, kCopy, kPaste, kUndo };

enum TDataImportPolicyFlag { fgNone = 1, fgOnlyNewRecord = 2 };
using TDataImportPolicyFlags = QFlags<TDataImportPolicyFlag>;
using ImportRows = std::vector<std::shared_ptr<TBaseExcel>>;
// Called with a row's position each time its status changes.
using ImportProgress = std::function<void(int row)>;

// The root of the module's forms. A screen derives from TFormChild (forms/child_form.h) or TKavForm, and
// overrides BuildScreen and the few hooks that it needs.
class TBasisKavForm : public TForm, public IKavrelDataBridge {
 public:
  explicit TBasisKavForm(const FormOrigin& origin = {});
  ~TBasisKavForm() override;

  // Whether the user has typed into the record being edited without saving it; a screen without a record
  // being edited says what it holds that a close would lose.
  virtual bool HasTypedChanges() const;
  // Before the user closes the form: true unless he has typed something and will not lose it.
  bool MayThrowAwayTypedChanges() const;
  // The same for a control other than the key that the user leaves, before the screen loads the record of
  // another key in place of the one typed into; an import is not asked.
  bool HasTypedChangesBeside(const QWidget* key) const;
  bool MayLoadInPlaceOfTypedChanges(const QWidget& key) const;
  // For the key's exit, before it loads another record in place of the one typed into: true when it must not,
  // because the key names the record shown again or the user keeps what he typed; the key then shows that
  // record's key again. False without typed changes and in an import.
  bool KeepsTypedRecord(TCustomEdit& key, const QString& shown) const;
  // The same for a key edit that finds the form's records by their key: a stored record being changed and a
  // new one being typed are kept, and `key_field` is the edit's place among the records' key fields.
  bool KeepsTypedRecord(TCustomEdit& key, const TXQuery& records, int key_field = 0) const;

  // The message number of the caption, for a form that no menu item names. Set it in the constructor.
  int Tag = 0;
  bool CanDoSaveFormLayout = true;
  bool CanDoFontChange = true;
  // Whether the host is told of the form's life.
  bool CreateDesktopTaskBarButton = true;
  // The form takes neither the suite's icon nor the host's size limits.
  bool ByPassCreateParams = false;
  // Marks the form that acts as the desktop's main form.
  bool KavrelMainForm = false;
  // Set once a link's values have been applied.
  bool isOnAfterLinkExecute = false;
  TKavFormData FormData;
  QStringList FormKeyControls;

  TNotifyEvent OnKavScrSys_FormAcilis;   // created
  TNotifyEvent OnKavScrSys_FormKapanis;  // being destroyed
  TNotifyEvent OnKavFormIsReady;
  std::function<void(QWidget* from, QWidget* to)> OnChangedFocus;

  int KavMdlNo() const { return origin_.modul; }
  int KavPrgNo() const { return origin_.program; }
  int KavrelModul() const { return origin_.text_modul; }
  const FormOrigin& Origin() const { return origin_; }
  void SetKavrelModul(int modul) { origin_.text_modul = modul; }
  // -1 takes the session's current number.
  void SetModAndPrgNo(int modul, int program);
  void SetLocalMPNoToGlobal() const;
  bool IsLocalMdlPrgNo() const;

  // The module's main-menu data module; null outside a module session.
  TBasGFrmDM* GetMainForm() const;
  bool IsFromRaporCalistir() const;
  bool KavFormIsReady() const;

  // Names the dataset that the record buttons and keys act on whenever this form is active; they follow its
  // state by themselves. Call it again to change the dataset or the mode.
  void UseRecords(TXQuery& query, RecordMode mode = RecordMode::kFull);
  // The form carries the commands out itself, in RecordCommand.
  void UseRecordCommands(const ButtonStates& states = kAllButtonsOn);
  void ReleaseRecords();
  bool IsButtonEnabled(RecordButton button) const;
  // Tells this form, or with false the active one, of a record command.
  void KavDSMes(TKavDS command, bool is_self = true);

  // The bar of record buttons; null when the form has none.
  TKavrelFormNavigator* FormNavigator() const;
  bool EnableDbNavigationMenu() const;
  void SetEnableDbNavigationMenu(bool enable);

  // Focuses the control, or runs the call, once the running handler has returned. The module keeps one
  // pending call: a second one replaces it.
  void KavFormFocus(QWidget* control);
  void CallLater(TNotifyEvent call);

  // The enabled state that a control must get: the form designer's, where it has stored one.
  bool SetKavrelVCLEnabled(const QObject& control, bool active) const;

  // The form's own commands, which Alt+Space and the desktop offer. A screen may add to it.
  TPopupMenu& SystemMenu();
  void CallDesktopEvent(DesktopEvent event);

  // Finds "Control" or "Panel.Control".
  QObject* GetComponentByNameEx(const QString& path);
  // Every component of the form, each followed by those it holds, ordered by class name.
  QList<QObject*> GetComponents() const;

  // The key values of the current record, for the change log, tags, links and locks.
  virtual QStringList GetLogKeyData();
  virtual bool ValidateLogKeyData();
  virtual int GetLogModulNo();
  virtual int GetLogProgramNo();
  // Pairs of table and view name.
  virtual QList<std::pair<QString, QString>> GetTagMasterTableData();
  // Whether the user may change the current record's lock; marks the caption of a locked record.
  virtual bool CheckLockBtnEnable();
  // True, with the design's kind and key, when the record has a print history.
  virtual bool BasimListesi(QString& design_kind, QString& design_key);

  // Types the values of a link or an import row into the controls.
  virtual void SetControlValues(const QString& json, bool stop_at_empty);
  // A link's values, by control name, have been applied.
  virtual void AfterLinkExecute(const QMap<QString, QString>& values);

  // The form is being filled by an import, and cannot be closed.
  bool ImportDataFlag() const;
  void SetImportDataFlag(bool importing);
  bool EnableDragDropExcelImport() const;
  void SetEnableDragDropExcelImport(bool enable);
  virtual void DataImportWizardShow(const QString& file_name);
  virtual void BeforeDataImportProgress(ImportRows& rows, const ImportProgress& progress,
                                        TDataImportPolicyFlags policy);
  virtual void ImportData(ImportRows& rows, const ImportProgress& progress);
  virtual void LocateImportControl(const QString& field_name, TKavFieldProperties& field);
  virtual void ResetImportRowStatus(TBaseExcel& row);

  QObject* GetFormObject() override;
  QVariant GetData(int key) override;
  void SetData(int key, const QVariant& value) override;
  QString GetSenderName(QObject& sender) override;
  QString GetComponentTitle(QObject& component) override;
  QObject* FindComponentByName(const QString& name) override;
  QVariant GetComponentDispatch(const QString& name) override;
  void BuildCustomMenu(bool detached, const QString& lines) override;
  void RemoveCustomMenu() override;
  bool AllowsBridgeCall(const QVariant& call) override;
  bool ComponentIsOfClassName(QObject& component, const QString& class_name) override;
  QVariant GetObjectDispatch(QObject& object) override;

  // Hides TForm's, to refuse where no user could answer a dialog.
  int ShowModal();
  void WndProc(TMessage& message) override;

  // For the framework's own files.
  FormInternals& Internals() const { return *internals_; }

 protected:
  // After BuildScreen.
  virtual void AfterCreateHook() {}
  // The form is on the screen. An override calls this one first.
  virtual void FormReady();
  // A record button or key was used; the bound dataset, if there is one, has already acted.
  virtual void RecordCommand(TKavDS command);
  virtual bool UseFormNavigator() const;
  virtual bool UseScriptEngine() const;
  virtual void EditCommand(EditAction action);
  virtual void AppActivated(bool active);
  virtual void NotifyHostFormState(bool modal);
  virtual void DoRightToLeft();

  void DoCreate() override;
  void DoShow() override;
  void Activate() override;
  bool CloseQuery() override;
  void DoClose(TCloseAction& action) override;
  bool KeyDown(const QKeyEvent& key) override;
  bool EnterMovesFocus() const override;
  void FocusChanged(QWidget* from, QWidget* to) override;
  void ModalStateChanged(bool modal) override;
  bool event(QEvent* event) override;

 private:
  void ApplyFormTheme();

  FormOrigin origin_;
  std::unique_ptr<FormInternals> internals_;
};

// Shows the form without waiting for it. It lives until it is closed or its data module ends.
TBasisKavForm& ShowModeless(std::unique_ptr<TBasisKavForm> form);

template <typename Form, typename... Args>
Form& OpenForm(Args&&... args) {
  return static_cast<Form&>(ShowModeless(std::make_unique<Form>(std::forward<Args>(args)...)));
}

// The form that the user works in, when it is one of these; else null.
TBasisKavForm* ActiveKavForm();
