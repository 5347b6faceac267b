#include "core/baselib/siblings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

#include "core/baselib/sibling_exports.h"
#include "core/baselib/trace.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/session/hash_library.h"
#include "core/session/session.h"

namespace {

using LibraryPointer = std::shared_ptr<const Library>;
using MessageExport = decltype(GetDllProc(lkMessages, QString(), kGetMessage));

struct LibraryTable {
  // The message library is called under it, and may call back.
  std::recursive_mutex mutex;
  std::array<LibraryPointer, lkNeverClosed + 1> by_kind;
  std::array<LibraryPointer, kModulNumbers.size()> languages;
  std::atomic<int> own_kind = lkThisLibrary;
  // The message library's export of texts, found at the first text and kept while that library stays in its
  // slot with the exports that it had then.
  MessageExport get_message;
  const Library* message_library = nullptr;
  int message_additions = 0;
};

LibraryTable& Table() {
  static LibraryTable table;
  return table;
}

LibraryPointer ThisLibrary() {
  static const LibraryPointer library = [] {
    auto own = std::make_shared<Library>(GetModuleFileNameStr());
    own->Add(Export<void(quint8)>{"SetCurrentGenelDLL"}, SetCurrentGenelDLL)
        .Add(kIsKavrelAppRTL, IsKavrelAppRTL)
        .Add(Export<double()>{"GetCallerIndetifier"}, GetCallerIndetifier);
    return own;
  }();
  return library;
}

// Empties the slot unless its library refuses.
bool Unload(LibraryPointer& slot) {
  if (FreeManagedDll(*slot)) slot.reset();
  return !slot;
}

}  // namespace

void HandleDllException(const std::exception& error, const Library& library) {
  if (dynamic_cast<const EAbort*>(&error)) Abort();
  const QString message = ExceptionText(error) + kLineBreak + kDllNameKey + '=' + library.FileName();
  if (dynamic_cast<const EKavrelWarning*>(&error)) RaiseWarning(message);
  throw ESiblingError(message);
}

LibraryPointer GetManagedDll(TLibraryKind kind, const QString& path) {
  if (kind == Table().own_kind) return ThisLibrary();
  const std::scoped_lock lock(Table().mutex);
  LibraryPointer& slot = Table().by_kind.at(kind);
  if (!slot) slot = OpenLibrary(path);
  if (!slot) RaiseWarning(path + " dosyası okunamadı ");
  return slot;
}

LibraryPointer LoadDLL(const QString& path) {
  const LibraryPointer library = OpenLibrary(path);
  if (!library) return nullptr;
  return {library.get(), [library](const Library*) {
            try {
              FreeManagedDll(*library);
            } catch (const std::exception& error) {
              DebugTrace("GenelDLL", ExceptionText(error));
            }
          }};
}

QString LibraryLoadError(const QString& path) {
  // A file that is there but holds no library of the suite cannot be run; a missing one is not found.
  return QString("Hata Kodu %1").arg(QFileInfo::exists(path) ? ENOEXEC : ENOENT);
}

bool FreeManagedDll(const Library& library) {
  if (const auto release_session = library.Find(kSeIDataGlobal)) release_session(CreateDataGlobal());
  const auto can_unload = library.Find(kKavrelDLLCanUnLoad);
  return !can_unload || can_unload();
}

void CloseGenelDLL(TLibraryKind kind) {
  const std::scoped_lock lock(Table().mutex);
  LibraryPointer& slot = Table().by_kind.at(kind);
  if (!slot) return;
  if (kind == lkMessages) Table().get_message = nullptr;
  DebugTrace("GenelDLL", "Kapaniyor.." + slot->FileName());
  const bool freed = Unload(slot);
  DebugTrace(Format("GenelDLL %d", kind), Format("Kapandi %d", freed));
}

void CloseAllGenelDLLs() {
  for (int kind = 0; kind < lkNeverClosed; ++kind) CloseGenelDLL(static_cast<TLibraryKind>(kind));
}

bool CloseLanguageDLLs() {
  const std::scoped_lock lock(Table().mutex);
  bool all_freed = true;
  for (size_t module = 0; module < Table().languages.size(); ++module) {
    if (!Table().languages[module]) continue;
    if (!Unload(Table().languages[module])) all_freed = false;
    DebugTrace(Format("DilDLL %d", module), Format("Kapandi %d", all_freed));
  }
  return all_freed;
}

void ForgetManagedDlls() {
  LibraryTable& table = Table();
  const std::scoped_lock lock(table.mutex);
  std::ranges::fill(table.by_kind, nullptr);
  std::ranges::fill(table.languages, nullptr);
  table.get_message = nullptr;
  table.message_library = nullptr;
  table.message_additions = 0;
}

void InitDllHandleUnit() {
  const auto host_is_rtl =
      GuardedExport(OpenLibrary(QCoreApplication::applicationFilePath()), kIsKavrelAppRTL);
  if (host_is_rtl && host_is_rtl()) TBasisClass::DoRightToLeft();
}

void FinalizeDllHandleUnit() {
  TKavrelHashObj::Instance().CloseDLL();
  CloseLanguageDLLs();
  CloseAllGenelDLLs();
  DebugTrace("Kavrel.Core.DllHandle", "Finally-sonu");
}

QString AciklamaGetMessage(int module, int language, int number) {
  LibraryTable& table = Table();
  const std::scoped_lock lock(table.mutex);
  const Library* loaded =
      lkMessages == table.own_kind ? ThisLibrary().get() : table.by_kind[lkMessages].get();
  if (!table.get_message || !loaded || loaded != table.message_library ||
      loaded->Additions() != table.message_additions) {
    const LibraryPointer library = GetManagedDll(lkMessages, Session().Ortak64ProgDir() + kMessageLibrary);
    table.get_message = GuardedExport(library, kGetMessage);
    table.message_library = library.get();
    table.message_additions = library ? library->Additions() : 0;
  }
  if (!table.get_message) return {};
  const TKavrelModul index = ModulIndexOf(module);
  return table.get_message(index, language, number, CreateDataGlobal(),
                           table.languages[static_cast<size_t>(index)]);
}

bool ShowsWaitCursor() { return !CurrentBasisClass || !CurrentBasisClass->IsTerminalServer; }

void SetCurrentGenelDLL(quint8 kind) { Table().own_kind = kind; }

bool IsKavrelAppRTL() { return QGuiApplication::isRightToLeft(); }

double GetCallerIndetifier() { return static_cast<double>(QCoreApplication::applicationPid()); }
