#include "core/session/hash_library.h"

#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/texts.h"

namespace {

constexpr int kPlainHash = 0;
constexpr int kPasswordHash = 1;
constexpr char kUserKeySeparator[] = "<-USER--KEY>";

[[noreturn]] void Fail(const QString& reason) {
  throw Exception(QString(kHashLibrary) + kLineBreak + reason);
}

}  // namespace

TKavrelHashObj& TKavrelHashObj::Instance() {
  static TKavrelHashObj instance;
  return instance;
}

QString TKavrelHashObj::HashValue(const QString& folder, const QString& input) {
  return Hash(folder, kPlainHash, input);
}

QString TKavrelHashObj::DBPassWord(const QString& folder, const QString& user_name, const QString& key) {
  return Hash(folder, kPasswordHash, user_name + kUserKeySeparator + key);
}

void TKavrelHashObj::CloseDLL() {
  const std::scoped_lock lock(mutex_);
  if (const auto library = std::exchange(library_, nullptr)) FreeManagedDll(*library);
}

QString TKavrelHashObj::Hash(const QString& folder, int mode, const QString& input) {
  QString output;
  return Load(folder)->Find(kDoKavrelHash)(mode, input, output) ? output : QString();
}

std::shared_ptr<const Library> TKavrelHashObj::Load(const QString& folder) {
  const std::scoped_lock lock(mutex_);
  if (library_) return library_;
  const auto library = OpenLibrary(IncludeBackslash(folder) + kHashLibrary);
  if (!library) Fail(qt_error_string(ENOENT));
  if (!library->Find(kDoKavrelHash)) Fail("Kavrel hash fonksiyonu bulunamadi");
  return library_ = library;
}
