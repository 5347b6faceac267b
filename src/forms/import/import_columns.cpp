#include "forms/import/import_columns.h"

#include <QJsonArray>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"

namespace {

constexpr int kUnnamedColumn = -1447;
constexpr int kRequiredColumnUnassigned = 3932;
constexpr int kNothingToAssign = 3933;
constexpr char kRequiredMark[] = "(*)";

// The headings of a blank workbook carry the mark.
bool IsHeadingOf(const QString& title, QString heading) {
  return !title.isEmpty() &&
         DBCompareStr(TurkishLower(title), TurkishLower(heading.remove(kRequiredMark))) == 0;
}

}  // namespace

QString ImportColumn::Title() const { return optional ? title : title + kRequiredMark; }

ImportColumns OfferedColumns(const ImportRowClass& row_class, const QJsonObject& controls_document) {
  ImportColumns columns;
  for (int i = 0; i < std::ssize(row_class.fields); ++i) {
    const ImportField& field = row_class.fields[i];
    const TKavFieldProperties& properties = field.properties;
    if (properties.Hidden) continue;
    columns.push_back({.title = properties.Title.isEmpty() ? field.name : properties.Title,
                       .matching_name = properties.MatchingName,
                       .optional = properties.Optional,
                       .kind = field.kind,
                       .number_kind = properties.KDSType,
                       .with_time = properties.CalendarType == nfcdDateTime,
                       .field = i});
  }
  const QJsonArray controls = controls_document["Controls"].toArray();
  for (int i = 0; i < controls.size(); ++i) {
    const QJsonObject entry = controls[i].toObject();
    const QString title = entry["Title"].toString();
    columns.push_back({.title = title.isEmpty() ? entry["RefControlName"].toString() : title,
                       .optional = entry["Optional"].toBool(),
                       .kind = KindOfControlEntry(entry),
                       .control = i});
  }
  for (ImportColumn& column : columns) column.selected = !column.optional;
  return columns;
}

ImportSheet::ImportSheet(SheetRows cells, bool has_heading_row) : rows(std::move(cells)) {
  if (rows.empty()) return;
  for (const QVariant& cell : rows.front()) {
    const QString heading = has_heading_row ? VarToStr(cell).trimmed() : QString();
    headings << (heading.isEmpty()
                     ? GetMessageText(kUnnamedColumn) + ' ' + QString::number(headings.size() + 1)
                     : heading);
  }
  if (has_heading_row) rows.erase(rows.begin());
}

void MatchExcelFields(ImportColumns& columns, const QStringList& headings) {
  for (int position = 0; position < std::ssize(columns); ++position) {
    ImportColumn& column = columns[position];
    const auto named = std::ranges::find_if(headings, [&](const QString& heading) {
      return IsHeadingOf(column.title, heading) ||
             (column.optional && IsHeadingOf(column.matching_name, heading));
    });
    if (named != headings.end())
      column.sheet_column = static_cast<int>(named - headings.begin());
    else
      column.sheet_column = !column.optional && position < headings.size() ? position : -1;
  }
}

namespace {

bool IsUnfed(const ImportColumn& column) { return !column.optional && column.sheet_column < 0; }

}  // namespace

bool CheckColumnAssignments(const ImportColumns& columns) {
  return !columns.empty() && std::ranges::none_of(columns, IsUnfed);
}

void ValidateColumnAssignments(const ImportColumns& columns) {
  if (CheckColumnAssignments(columns)) return;
  const auto unfed = std::ranges::find_if(columns, IsUnfed);
  ShowError(columns.empty()
                ? GetModulMessageText(kNothingToAssign, ModulNo(nmUretim))
                : GetModulMessageText(kRequiredColumnUnassigned, ModulNo(nmUretim), unfed->Title()));
  Abort();
}
