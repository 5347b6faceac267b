// Saving the prices in the background, the record keys (a new list, the header, the delete), and what asks
// before typed work is lost.
#include <QLineEdit>

#include "controls/edits/custom_edit.h"
#include "controls/grids/list_grid.h"
#include "controls/shared/background_worker.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "platform/ui/containers.h"
#include "platform/ui/guard.h"
#include "stock/pricing/lists/price_list_form.h"

namespace {

namespace msg {
constexpr int kSaved = 2132;
constexpr int kAskDecisions = 2963;
constexpr int kDecisionsSaved = 2474;
constexpr int kSaveRunning = 2951;
constexpr int kDropPrices = 2113;
constexpr int kDropOptions = -96506;
constexpr int kHeaderSaved = -97475;
constexpr int kLeave = -1401;
}  // namespace msg

}  // namespace

void TFrmStokFiyatYonetim::Save(TFiyatKayitSecenek choice) {
  if (worker_ && worker_->IsWorking()) return;
  choice_ = choice;
  if (editor_->InWorkflow() && AskYesNo(GetMessageText(msg::kAskDecisions) + GetMessageText(-603))) {
    editor_->SaveWorkflowDecisions(choice);
    // The approver's work is done: the window closes, and says so.
    closing_message_ = GetMessageText(msg::kDecisionsSaved);
    Close();
    return;
  }
  worker_ = std::make_unique<TKavBackgroundWorker>("FiyatKaydet");
  saved_ = false;
  pages_->setEnabled(false);
  tools_->setEnabled(false);
  worker_->OnWork = [this] {
    TKavBackgroundWorker* worker = worker_.get();
    saved_ = editor_->SaveFiyatlar(choice_, [worker] { return worker->CancellationPending(); });
    if (worker->CancellationPending()) worker->AcceptCancellation();
  };
  worker_->OnWorkComplete = [this](bool cancelled) { SaveFinished(cancelled); };
  worker_->Execute();
}

void TFrmStokFiyatYonetim::SaveFinished(bool cancelled) {
  pages_->setEnabled(true);
  tools_->setEnabled(true);
  price_grid_->ApplyChanges();
  if (!saved_) {
    if (!editor_->LastError().isEmpty()) ShowError(editor_->LastError());
    return;
  }
  if (cancelled) return;
  ShowInfo(msg::kSaved);
  Guarded([this] { editor_->SendNotifications(); });
  ResetForm();
}

void TFrmStokFiyatYonetim::ResetForm() {
  // The grids go over the new, empty lists: the old ones are gone, also when the next list's code cannot be
  // had, which is said once the form stands on its options again.
  std::exception_ptr failure;
  try {
    editor_->Reset();
  } catch (...) {
    failure = std::current_exception();
  }
  BindBranches();
  BindStocks();
  BindPrices();
  supplier_->SetText({});
  ShowOptions();
  branch_page_->SetTabVisible(false);
  stock_page_->SetTabVisible(false);
  price_page_->SetTabVisible(false);
  pages_->SetActivePage(options_page_);
  KavFormFocus(editor_->Detailed() ? code_ : start_);
  if (failure) std::rethrow_exception(failure);
}

void TFrmStokFiyatYonetim::DeleteList() {
  ReadOptions();
  editor_->BuildFiyatMas();
  if (!editor_->DeleteList()) return;
  supplier_->SetText({});
  ShowOptions();
  pages_->SetActivePage(options_page_);
}

// Prices typed into the grid are not thrown away without a word.
bool TFrmStokFiyatYonetim::MayStartAfresh(bool header_saved) const {
  if (PricesTyped()) return AskYesNo(msg::kDropPrices);
  const bool stored = header_saved && editor_->Status() == lftDurumEdit;
  return stored || !OptionsTyped() || AskYesNo(msg::kDropOptions);
}

bool TFrmStokFiyatYonetim::PricesTyped() const {
  return std::ranges::any_of(editor_->Rows().StokFiyatList(),
                             [](const auto& row) { return row->DegistiSt == u'1'; });
}

bool TFrmStokFiyatYonetim::OptionsTyped() const {
  if (editor_->Status() == lftDurumBrowse) return false;
  const auto edits = options_page_->findChildren<QLineEdit*>();
  return std::ranges::any_of(edits,
                             [](const QLineEdit* edit) { return edit->isModified() && !edit->isReadOnly(); });
}

void TFrmStokFiyatYonetim::RecordCommand(TKavDS command) {
  // The save key saves the prices typed into the grid, as "Değişenleri Kaydet" does, with the list's header.
  if (command == ndsPost && PricesTyped() && !editor_->InWorkflow()) {
    if (worker_ && worker_->IsWorking()) return;
    ReadOptions();
    editor_->BuildFiyatMas();
    editor_->SaveHeader();
    return Save(fksDegisen);
  }
  if ((command == ndsInsert || command == ndsPost) && !MayStartAfresh(command == ndsPost)) return;
  switch (command) {
    case ndsInsert:
      return ResetForm();
    case ndsPost:
      ReadOptions();
      editor_->BuildFiyatMas();
      editor_->SaveHeader();
      // The header of a stored list lives on its price rows; the form then stands on a new list.
      if (editor_->Status() == lftDurumEdit) ShowInfo(msg::kHeaderSaved);
      return ResetForm();
    case ndsDelete:
      return DeleteList();
    default:
      return;
  }
}

// While the prices are being saved the user is asked before the save is cancelled; the approver's window
// closes with the word that his decisions are recorded.
bool TFrmStokFiyatYonetim::CloseQuery() {
  if (!TFormChild::CloseQuery()) return false;
  if (!closing_message_.isEmpty()) {
    ShowInfo(closing_message_);
  } else if (worker_ && worker_->IsWorking()) {
    if (!AskYesNo(editor_->InWorkflow() ? msg::kLeave : msg::kSaveRunning)) return false;
  }
  if (worker_ && worker_->IsWorking()) {
    worker_->Cancel();
    worker_->WaitFor();
  }
  return true;
}

bool TFrmStokFiyatYonetim::HasTypedChanges() const {
  return (editor_->Status() != lftDurumBrowse && PricesTyped()) || OptionsTyped();
}
