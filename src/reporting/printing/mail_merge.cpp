#include "reporting/printing/mail_merge.h"

#include <QTemporaryDir>

#include "core/baselib/shell.h"
#include "core/baselib/versions.h"
#include "core/support/module_numbers.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "reporting/printing/docx_merge.h"
#include "reporting/printing/print_log.h"

namespace {

constexpr int kNoRecordYet = -1429;
constexpr int kNoColumns = 1953;
constexpr int kNoTemplate = 1954;
constexpr int kNoRecords = 1955;
constexpr int kNotMerged = 1956;
constexpr int kNotCreated = 16815;
constexpr int kNoSuchColumn = 16816;
constexpr int kTemplateWithoutFolder = 16817;
constexpr int kNoSuchTemplate = 16818;
constexpr int kTooManyColumns = 16819;
constexpr int kMostColumns = 100;
constexpr int kLetterDesignType = 21;

[[noreturn]] void Refuse(int message) {
  throw EMailMergeError(GetModulMessageText(message, ModulNo(nmBanka)));
}

// In a private folder of its own, since an earlier result may still be open.
QString NewResultFile(const QString& template_file) {
  QTemporaryDir folder(GetTempDir() + "merge");
  if (!folder.isValid()) throw EMailMergeError(GetModulMessageText(kNotCreated, kStockModule, GetTempDir()));
  folder.setAutoRemove(false);
  return folder.filePath(ChangeFileExt(SafeFileName(template_file), ".docx"));
}

}  // namespace

void TMailMerge::Clear() {
  columns_.clear();
  records_.clear();
  template_file_.clear();
  one_copy_ = false;
}

void TMailMerge::SetColumns(const QString& names) {
  QStringList added = names.split(';');
  if (added.last().trimmed().isEmpty()) added.removeLast();
  for (const QString& name : std::as_const(added)) columns_ << name.trimmed();
  for (QStringList& record : records_) record.resize(columns_.size());
}

void TMailMerge::Append() {
  if (columns_.isEmpty()) Refuse(kNoColumns);
  records_.emplace_back(columns_.size());
}

void TMailMerge::RequireRecord() const {
  if (records_.empty()) throw EMailMergeError(GetMessageText(kNoRecordYet));
}

qsizetype TMailMerge::ColumnOf(const QString& column) const {
  const auto found = std::ranges::find_if(
      columns_, [&](const QString& name) { return SameText(name, column) || SameTurkish(name, column); });
  if (found == columns_.end())
    throw EMailMergeError(GetModulMessageText(kNoSuchColumn, kStockModule, column));
  return found - columns_.begin();
}

void TMailMerge::SetFieldValue(const QString& column, const QString& value) {
  RequireRecord();
  records_.back()[ColumnOf(column)] = value;
}

QString TMailMerge::GetFieldValue(const QString& column) const {
  RequireRecord();
  return records_.back()[ColumnOf(column)];
}

void TMailMerge::SetDocumentName(const QString& file_name) {
  const bool has_folder =
      file_name.mid(1, 1) == ":" || file_name.startsWith("\\\\") || file_name.startsWith('/');
  if (file_name.size() > 1 && !has_folder)
    throw EMailMergeError(GetModulMessageText(kTemplateWithoutFolder, kStockModule, file_name));
  if (!FileExists(file_name))
    throw EMailMergeError(GetModulMessageText(kNoSuchTemplate, kStockModule, file_name));
  template_file_ = file_name;
}

void TMailMerge::SetOnlyOneCopy(bool one_copy) {
  one_copy_ = one_copy && RecordCount() > 1 && FileExists(template_file_) && HasRecordRow(template_file_);
}

const QString& TMailMerge::WordDocument() const {
  if (result_file_.isEmpty()) Refuse(kNotMerged);
  return result_file_;
}

void TMailMerge::Merge() {
  try {
    InternalMerge();
  } catch (const Exception& error) {
    InternalMergeLog(error.Message());
    throw;
  }
  InternalMergeLog({});
}

void TMailMerge::InternalMerge() {
  result_file_.clear();
  if (template_file_.isEmpty()) Refuse(kNoTemplate);
  if (records_.empty()) Refuse(kNoRecords);
  if (ColumnCount() > kMostColumns)
    throw EMailMergeError(GetModulMessageText(kTooManyColumns, kStockModule, ColumnCount()));

  const QString file = NewResultFile(template_file_);
  MergeDocx(template_file_, file, one_copy_ ? MergeLayout::kRowPerRecord : MergeLayout::kLetterPerRecord,
            RecordCount(),
            [this](int record, const QString& column) { return records_[record][ColumnOf(column)]; });
  result_file_ = file;
  ShellOpen(file);
}

void TMailMerge::InternalMergeLog(const QString& error) const {
  if (LogTutulsun && !Key.isEmpty() && IsVersionAtLeast(3, 0, 6))
    BasimLogYaz(Key, Sablon, error, kLetterDesignType, 0, 0, 0);
}
