#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

qsizetype NameStart(const QString& path) {
  return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

QString SpellingOnDisk(const QString& folder, const QString& name) {
  if (QFileInfo::exists(folder + name)) return name;
  const QDir directory(folder.isEmpty() ? "." : folder);
  for (const QString& entry : directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    if (SameText(entry, name) || SameTurkish(entry, name)) return entry;
  return name;
}

[[noreturn]] void Fail(const QString& action, const QFileDevice& file) {
  throw Exception(QString("Cannot %1 \"%2\": %3").arg(action, file.fileName(), file.errorString()));
}

}  // namespace

QString NativePath(const QString& path) {
  const QString slashed = QString(path).replace(u'\\', u'/');
  if (QFileInfo::exists(slashed)) return slashed;

  QString result = slashed.startsWith(u'/') ? "/" : "";
  for (const QString& part : slashed.split(u'/', Qt::SkipEmptyParts))
    result += SpellingOnDisk(result, part) + u'/';
  if (!slashed.endsWith(u'/')) result.chop(1);
  return result;
}

QString ExtractFileName(const QString& path) { return path.mid(NameStart(path)); }

QString ExtractFilePath(const QString& path) { return path.left(NameStart(path)); }

QString ExtractFileExt(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  return dot >= NameStart(path) ? path.mid(dot) : QString();
}

QString ChangeFileExt(const QString& path, const QString& extension) {
  return path.chopped(ExtractFileExt(path).size()) + extension;
}

QString SafeFileName(const QString& name) {
  static const QRegularExpression kUnfit(R"([\x00-\x1F:*?"<>|]|^\.+)");
  const QString safe = ExtractFileName(name).trimmed().replace(kUnfit, "_");
  return safe.isEmpty() ? "_" : safe;
}

bool FileExists(const QString& path) { return QFileInfo(NativePath(path)).isFile(); }

bool DirectoryExists(const QString& path) { return QFileInfo(NativePath(path)).isDir(); }

void ForceDirectories(const QString& path) {
  if (!QDir().mkpath(NativePath(path))) throw Exception(QString("Cannot create the folder \"%1\"").arg(path));
}

QByteArray ReadFileBytes(const QString& path) {
  QFile file(NativePath(path));
  if (!file.open(QIODevice::ReadOnly)) Fail("open", file);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFile::NoError) Fail("read", file);
  return bytes;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(NativePath(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    Fail("write", file);
}

QString PrivateTempFolder() {
  static const QTemporaryDir folder(QDir::tempPath() + "/kavrel-XXXXXX");
  if (!folder.isValid()) throw Exception("Cannot create a temporary folder: " + folder.errorString());
  return folder.path();
}
