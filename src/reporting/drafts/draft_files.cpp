/*
 * Maps drafts to files and back to names: it remembers the folder in the registry, builds file
 * dialog filters, collects draft files and writes a draft's pre-query contents to a path. File
 * types are compared in lower case, so the lists passed in must be in lower case too.
 */
#include "reporting/drafts/draft_files.h"

#include <QDir>
#include <QDirIterator>

#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "reporting/drafts/draft.h"

namespace {

constexpr char kFolderValue[] = "RaporDizini";

TRegistry FamilyKey() { return TRegistry(Session().KavrelKey); }

}  // namespace

QString GetRaporDizini() {
  // Falls back on the program's folder until one has been stored.
  return IsDesktopWebStyle() ? QString() : FamilyKey().ReadString(kFolderValue, Session().Prog_Dir);
}

void SetRaporDizini(const QString& file_name) {
  if (!IsDesktopWebStyle()) FamilyKey().WriteString(kFolderValue, ExtractFilePath(file_name));
}

QString GetDialogFilter(const QStringList& types, const FileTypeDescription& describe) {
  QString filter;
  for (const QString& type : types) filter += GetDialogFilterItem(type, types, describe);
  return filter;
}

// For ".ABC" described as "&Lists" the result is "Lists|*.abc|". The closing bar lets
// GetDialogFilter string the items together.
QString GetDialogFilterItem(const QString& type, const QStringList& types,
                            const FileTypeDescription& describe) {
  const QString lowered = AsciiLower(type);
  if (!types.contains(lowered)) return {};
  return (describe ? describe(lowered).remove('&') : lowered) + "|*" + lowered + '|';
}

QStringList DraftFilesIn(const QString& folder, const QStringList& types) {
  QStringList files;
  for (QDirIterator entries(NativePath(folder), QDir::Files, QDirIterator::Subdirectories);
       entries.hasNext();)
    if (const QString file = entries.next(); types.contains(AsciiLower(ExtractFileExt(file))))
      files.append(file);
  // The iterator promises no order, so the sorting gives callers a stable one.
  files.sort();
  return files;
}

QString FolderFileDescription(const QString& folder, const QString& file) {
  return ChangeFileExt(QDir(NativePath(folder)).relativeFilePath(NativePath(file)), "").replace('/', '_');
}

// No dot is put between the description and the id, so the id has to bring its own.
QString DraftFileName(const TRaporTaslakBilgi& draft) {
  return SafeFileName(
      ReplaceInvalidFileChars(draft.RapForDataAciklama + AsciiLower(draft.RapForDataRapno), "_"));
}

void ExportDraftFile(const TRaporTaslakBilgi& draft, const QString& path) {
  // The file must be written before the host is told to download it.
  WriteFileBytes(path, draft.RapForDataOnSorgu());
  if (IsDesktopWebStyle())
    SendWebActionToMainForm({.WebActionType = webActionDownload, .LocalFileName = path});
}

int ReportModuleNo() {
  switch (Session().KavrelPrg) {
    case npDemirbas:
      return ModulNo(nDemirRap);
    case npPersonel:
      return ModulNo(nPerRap);
    case npIsletme:
      return ModulNo(nIsleRap);
    case npKWI:
      return ModulNo(kwiRapor);
    default:
      return ModulNo(nmRapor);
  }
}
