// What the pre-query form hands to the layout library, which keeps its drafts, and how a draft runs without
// a user.

#include <QJsonDocument>

#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/guard.h"
#include "reporting/data/layout_library.h"
#include "reporting/data/selection_blocks.h"
#include "reporting/drafts/draft_dialogs.h"
#include "reporting/drafts/draft_engine.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/control_state.h"
#include "reporting/prequery/dynamic_date_inputs.h"
#include "reporting/prequery/pre_query_form.h"
#include "reporting/prequery/print_page.h"
#include "reporting/prequery/scale_grid.h"

namespace {

namespace key = pre_query_key;

constexpr int kReadButtonMessage = 1084;
constexpr int kReadButtonParam = 1085;

}  // namespace

QString TOnSorguForm::ReportNumber() const { return "3.0_" + GetReportUnqId(); }

QVariant TOnSorguForm::GetData(int key) {
  if (key == key::kReportNumber) return ReportNumber();
  // The blocks are converted from Data at each call, so they show the selection as it is at that
  // moment.
  if (key >= key::kFirstBlock && key <= key::kLastBlock)
    return SelectionToArrays(Data).GetArrayData(ArrayOfBlockKey(key));
  if (key == key::kScales) return scales_->ScaleLines();
  if (key == key::kDraftNumber) return draft_number_;
  if (key == key::kCaption) return Caption().trimmed();
  if (key == key::kReadingDefault) return reading_default_ ? 1 : 0;
  if (key == key::kDraftToLoad) return draft_to_load_;
  if (key == key::kControls) return ControlStateText();
  return TBasisKavForm::GetData(key);
}

void TOnSorguForm::SetData(int key, const QVariant& value) {
  if (key >= key::kFirstBlock && key <= key::kLastBlock) {
    // Blocks arrive one key at a time and are gathered here, while Data stays untouched until
    // TakeDraft() converts them. They start from an empty selection, so a block that does not
    // arrive is empty and does not keep the form's present content.
    if (!loaded_blocks_) loaded_blocks_ = SelectionToArrays({});
    loaded_blocks_->SetArrayData(ArrayOfBlockKey(key), value.toByteArray());
  } else if (key == key::kScales) {
    scales_->SetScaleLines(value.toString());
  } else if (key == key::kDraftNumber) {
    draft_number_ = value.toInt();
  } else if (key == key::kDraftToLoad) {
    draft_to_load_ = value.toInt();
  } else if (key == key::kControls) {
    SetControlStateText(value.toString());
  } else {
    TBasisKavForm::SetData(key, value);
  }
}

// The own pages, and of the printing page what is not the user's alone.
QString TOnSorguForm::ControlStateText() {
  // All pages write into one object, so control names have to differ across them; of two equal
  // names the later value wins.
  QJsonObject state;
  for (QWidget* page : OwnPageWidgets()) SaveControlState(*page, state);
  SaveControlState(*Printing, state, Printing->FileGroup);
  return QString(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

void TOnSorguForm::SetControlStateText(const QString& text) {
  // Text that is not a JSON object gives an empty one, and then no control is changed.
  const QJsonObject state = QJsonDocument::fromJson(text.toUtf8()).object();
  for (QWidget* page : OwnPageWidgets()) LoadControlState(*page, state);
  LoadControlState(*Printing, state, Printing->FileGroup);
}

QString TOnSorguForm::GetSenderName(QObject& sender) {
  const QString name = TBasisKavForm::GetSenderName(sender);
  // The report's id is added for the form itself, so that reports which share this form class can
  // be told apart by name.
  return &sender == this ? name + '_' + GetReportUnqId() : name;
}

void TOnSorguForm::SaveDraft() {
  if (const auto save = LayoutLibraryEntry(kOnSorguSakla)) save(CreateDataGlobal(), *this);
  UpdateControls();
}

bool TOnSorguForm::ReadDraft() {
  const auto read = LayoutLibraryEntry(kOnSorguOku);
  // False when the library has no such entry or when it finds no draft.
  return read && TakeDraft([&] { return read(CreateDataGlobal(), *this); });
}

// The blocks take effect together, and only when they fit the report's fields.
bool TOnSorguForm::TakeDraft(const std::function<bool()>& read) {
  loaded_blocks_.reset();
  // Runs on an exception too, so half a set of blocks cannot linger after a failed read.
  const ScopeExit forget([this] { loaded_blocks_.reset(); });
  const bool found = read();
  // The order matters. The rules for dates point at restrictions by index, so the draft's
  // selection must be in Data before they are applied, and ShowSelection() comes last to show the
  // moved dates.
  if (loaded_blocks_) ArraysToSelection(*loaded_blocks_, Data);
  // The number is looked at after read(), which may have set it through SetData().
  if (found && draft_number_ > 0)
    if (const auto draft = RaporTaslagiOku(draft_number_).RaporTaslakBilgi; draft && draft->DinamikTarih)
      UpdateDinamikTarihFields(*draft->DinamikTarih, Today(), OwnPageWidgets(), Data);
  ShowSelection();
  return found;
}

void TOnSorguForm::EditDraftInfo() {
  // Names this form as the active one while the draft is edited; the former value returns on
  // leaving, also by an exception.
  const QScopedValueRollback<QObject*> active(ActiveOnSorguForm(), this);
  std::optional<TRaporTaslakBilgi> draft = RaporTaslagiOku(draft_number_).RaporTaslakBilgi;
  if (draft) EditRaporTaslagi(*draft);
}

void TOnSorguForm::AfterLinkExecute(const QMap<QString, QString>& values) {
  TBasisKavForm::AfterLinkExecute(values);
  if (!values.contains("XHizliErisimTaslakID")) return;
  draft_to_load_ = values.value("XHizliErisimTaslakID").toInt();
  // The library can ask for this number through GetData(). It goes back to 0 even if the read
  // throws, so a later read by the user is not tied to the link's draft.
  const ScopeExit reset([this] { draft_to_load_ = 0; });
  ReadDraft();
}

void TOnSorguForm::WndProc(TMessage& message) {
  if (message.Msg == WM_GETONSORGUKISITINFO) {
    auto** draft = std::any_cast<TRaporTaslakBilgi*>(&message.Data);
    // The sender passes a pointer to its own draft, which is filled in place. A draft that already
    // has rules keeps them, since a new list would come without their policies.
    if (!draft || !*draft || (*draft)->DinamikTarih) return;
    try {
      (*draft)->DinamikTarih = ListDateInputs(OwnPageWidgets(), Data);
    } catch (const Exception& error) {
      RaiseWarning("TOnSorguForm.WMGETONSORGUKISITINFO " + error.Message());
    }
    return;
  }
  if (message.Msg == kReadButtonMessage && message.WParam == kReadButtonParam) {
    ReadDraft();
    return;
  }
  TBasisKavForm::WndProc(message);
}

// First step of a run without a user: this reads the draft, StartReport() starts the report,
// WaitForReport() waits for its end, and then WriteBook() or ExportNavigatorData() takes the
// result.
bool TOnSorguForm::TaslakIDForRaporCalistir(int draft_id) {
  // Only the modern book can be written to a file.
  UseFormulaOneReport() = false;
  draft_to_load_ = draft_id;
  return ReadDraft();
}

// Takes the same path as the user's button.
void TOnSorguForm::StartReport() { RaporBtn1Click(); }

TBasisKavForm* TOnSorguForm::ActiveRaporForm() { return report_form_.data(); }

bool TOnSorguForm::WaitForReport(int milliseconds) {
  // True means that there is nothing to wait for, either because no run has an outcome here or
  // because it has finished. False means that the time ran out, and the call can be repeated.
  if (!outcome_) return true;
  // Messages are processed during the wait, so the form stays responsive where a plain sleep would
  // block it.
  if (!outcome_->finished) ProcessMessagesUntil([this] { return outcome_->finished; }, milliseconds);
  if (!outcome_->finished) return false;
  // A failure of the run is kept in the outcome and reaches the caller here.
  if (outcome_->failure) std::rethrow_exception(outcome_->failure);
  return true;
}

void TOnSorguForm::WriteBook(const QString& path, BookFileType type) {
  TRaporForm& form = RequireReportForm();
  // The password has to be in the book before Write() is called.
  form.RaporBook->PdfPassWord = form.PdfPassWord;
  form.RaporBook->Write(path, type);
}

QString TOnSorguForm::ExportNavigatorData(int draft_id) {
  const QString text = RequireReportForm().RaporBook->ExportToWebNavigatorData();
  QJsonParseError error;
  const QJsonDocument data = QJsonDocument::fromJson(text.toUtf8(), &error);
  // Thrown before the draft is looked up, so unreadable data cannot replace the figures of its web
  // report.
  if (error.error != QJsonParseError::NoError) throw Exception(error.errorString());
  const std::optional<TRaporTaslakBilgi> draft = TRaporTaslakEngine::FindRaporTaslakBilgi(draft_id);
  // An unknown draft gives an empty text, even though the export itself has worked.
  if (!draft) return {};
  // The draft's web report shows the figures of this run too.
  draft->UpdateNavigatorReport(data.object());
  return text;
}
