/*
 * Runs the file chooser and keeps its result, telling a host window, if there is one, when the
 * dialog opens and closes.
 */
#include "controls/edits/file_dialogs.h"

#include "core/baselib/shell.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/guard.h"

TFileDialog::TFileDialog(FileRequest request, FileRequest::Kind kind) : request_(std::move(request)) {
  request_.kind = kind;
}

bool TFileDialog::Execute() {
  const bool hosted = CurrentBasisClass && CurrentBasisClass->MainFormHandle;
  if (hosted) NotifyHostWindowState(true);
  // Runs even if choosing throws. The captured flag keeps both notices paired.
  const ScopeExit closed([hosted] {
    if (hosted) Guarded([] { NotifyHostWindowState(false); });
  });
  files_ = ChooseFiles(request_);
  return !files_.isEmpty();
}
