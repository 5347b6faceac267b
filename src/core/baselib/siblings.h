#pragma once

#include <QString>
#include <exception>
#include <memory>

#include "core/session/data_global.h"
#include "platform/base/exception.h"
#include "platform/system/library.h"

// Calling the suite's other libraries:
//
//   if (const auto show = GetDllProc(lkHost, OrvelDllPath(), kKayitDetayGoster)) show(CreateDataGlobal(),
//   key);
//
// What such a function throws comes out with a last line "DLLName=" and the library's file name.

inline constexpr char kDllNameKey[] = "DLLName";

// A fault inside a sibling library. Its warnings stay warnings and its aborts stay silent.
class ESiblingError : public Exception {
 public:
  using Exception::Exception;
};

// Throws the caught exception again under that rule.
[[noreturn]] void HandleDllException(const std::exception& error, const Library& library);

// The library's export inside that guard; empty when the library, or the export, is missing.
template <typename Result, typename... Args>
std::function<Result(Args...)> GuardedExport(std::shared_ptr<const Library> library,
                                             Export<Result(Args...)> entry) {
  auto function = library ? library->Find(entry) : nullptr;
  if (!function) return nullptr;
  return [library, function](Args... args) -> Result {
    try {
      return function(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
      HandleDllException(error, *library);
    }
  };
}

// The libraries that stay loaded. A kind, 0 to 19, keeps the file that was loaded first.
enum TLibraryKind : int {
  lkMessages = 0,    // Aciklama.DLL
  lkHost = 2,        // OrvelDLL.DLL
  lkLookup = 3,      // TorvanDB.DLL
  lkCommercial = 5,  // DazidDB.DLL
  lkDatabase = 8,    // KavDBXC.DLL
  lkScript = 9,      // KavScript.DLL
  lkThisLibrary = 17,
  lkRuntime = 18,  // RerudEzev.dll
  lkNeverClosed = 19,
};

// Loads the library on first use; a missing one is a warning.
std::shared_ptr<const Library> GetManagedDll(TLibraryKind kind, const QString& path);

template <typename Signature>
std::function<Signature> GetDllProc(TLibraryKind kind, const QString& path, Export<Signature> entry) {
  return GuardedExport(GetManagedDll(kind, path), entry);
}

// Loads a library for as long as the pointer lives, for use with GuardedExport; null when it is absent.
std::shared_ptr<const Library> LoadDLL(const QString& path);

// What the system says when a library cannot be loaded: "Hata Kodu " and its error code.
QString LibraryLoadError(const QString& path);

// Lets the library release the session; false when it refuses to be unloaded.
bool FreeManagedDll(const Library& library);
void CloseGenelDLL(TLibraryKind kind);
void CloseAllGenelDLLs();
bool CloseLanguageDLLs();
// Empties every slot without asking its library, as a process that starts again finds them: the libraries
// may be gone already.
void ForgetManagedDlls();

// The start and the end of the module's life in the host's process.
void InitDllHandleUnit();
void FinalizeDllHandleUnit();

// A text from Aciklama.DLL; empty when that has no such export.
QString AciklamaGetMessage(int module, int language, int number);

// Whether long calls show the busy cursor, as they do except on a terminal server:
//   const WaitCursor cursor(ShowsWaitCursor());
bool ShowsWaitCursor();

// What this library exports to the host and to other modules.
extern "C" {
// Names the kind under which this library finds its own exports.
void SetCurrentGenelDLL(quint8 kind);
bool IsKavrelAppRTL();
// The same number for every library of one process.
double GetCallerIndetifier();
}
