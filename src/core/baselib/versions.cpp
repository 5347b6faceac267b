#include "core/baselib/versions.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QVersionNumber>

#include "core/baselib/host_library.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "platform/base/format.h"

bool IsVersionAtLeast(int major, int minor, int release, bool from_file) {
  const TOnayliVer wanted{major, minor, release};
  if (!from_file) return Session().OnayliVer >= wanted;
  const FileVersion own = GetFileVersionNumbers();
  return TOnayliVer{own.major, own.minor, own.release} >= wanted;
}

bool IsVersionAtLeast404() { return IsVersionAtLeast(4, 0, 4); }
bool IsVersionAtLeast502() { return IsVersionAtLeast(5, 0, 2); }
bool IsVersionAtLeast5010() { return IsVersionAtLeast(5, 0, 10); }

QString FormatVersion(int major, int minor, int release, int width) {
  const auto padded = [&](int number) { return PadLeft(QString::number(number), width, '0'); };
  return padded(major) + '.' + padded(minor) + '.' + padded(release);
}

FileVersion GetFileVersionNumbers(const QString& file_name) {
  if (file_name.isEmpty() || file_name == GetModuleFileNameStr()) {
    const auto own = QVersionNumber::fromString(QLatin1String(STOK_VERSION));
    return {own.segmentAt(0), own.segmentAt(1), own.segmentAt(2), own.segmentAt(3)};
  }
  const auto get_version = GuardedExport(OpenLibrary(file_name), kFileVersion);
  if (!get_version) return {};
  const auto [major, minor, release, build] = get_version();
  return {major, minor, release, build};
}

QString GetFileVersionStr(const QString& file_name) {
  const FileVersion version = GetFileVersionNumbers(file_name);
  return Format("%d.%d.%d.%d", version.major, version.minor, version.release, version.build);
}

QString GetModuleFileNameStr() {
  static const QString path = [] {
    static constexpr char kInThisLibrary = 0;
    Dl_info library{};
    dladdr(&kInThisLibrary, &library);
    return QFileInfo(QString::fromLocal8Bit(library.dli_fname)).absoluteFilePath();
  }();
  return path;
}

QString GetMainAppVersion() { return OrvelKavMainAppVersion(); }

bool IsSsoComVersionAtLeast(int kind, int number) {
  const FileVersion version = GetFileVersionNumbers(Session().RootProgDir + "SSO\\" + kSignOnLibrary);
  if (kind == 0) return version.major >= 2 && version.release >= 2 && version.build >= number;
  return kind == 1 && version.major > 8 && version.release >= number;
}
