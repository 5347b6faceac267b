/*
 * Finds a report's fields by caption and describes the shown columns as a JSON array. The schema
 * uses the same two lookups that callers can use alone, so its column names and types agree with
 * what those return. Nothing is kept between calls; the answers come from the ReportColumns passed
 * in.
 */
#include "controls/shared/report_column_schema.h"

#include <QJsonObject>
#include <ranges>

#include "platform/base/text.h"

namespace {

constexpr int kMostFields = 500;

// The two strings must match in length and order, since a letter is replaced by the one at its
// index: "Şube Adı" becomes "Sube Adi".
QString Folded(QString caption) {
  const QString turkish = "İıŞşĞğÖö";
  const QString plain = "IiSsGgOo";
  for (int index = 0; index < turkish.size(); ++index) caption.replace(turkish[index], plain[index]);
  return caption;
}

// The caption asked for is not folded itself: a field "Şube Adı" is found by "Sube Adi" but not by
// the half-folded "Şube Adi". Fields after the first kMostFields are not searched.
const ReportColumns::Field* FindField(const ReportColumns& report, const QString& caption) {
  for (const ReportColumns::Field& field : report.fields | std::views::take(kMostFields))
    if (field.caption == caption || Folded(field.caption) == caption) return &field;
  return nullptr;
}

// The detailed and the short name of the type.
std::pair<const char*, const char*> TypeNames(TFieldType type) {
  if (type == ftSmallint || type == ftInteger || type == ftWord) return {"System.Int32", "Integer"};
  if (type == ftFloat || type == ftCurrency) return {"System.Double", "Double"};
  if (type == ftDateTime) return {"System.DateTime", "DateTime"};
  return {"System.String", "Text"};
}

}  // namespace

QString RaporAlaniKolonAdi(const ReportColumns& report, const QString& caption,
                           const QString& fallback_name) {
  const ReportColumns::Field* field = FindField(report, caption);
  return AsciiUpper(field ? field->column_name : fallback_name);
}

TFieldType RaporAlaniTipi(const ReportColumns& report, const QString& caption) {
  const ReportColumns::Field* field = FindField(report, caption);
  return field ? field->type : ftUnknown;
}

QJsonArray RaporKolonSemasi(const ReportColumns& report, bool detailed) {
  QJsonArray columns;
  for (const ReportColumns::Shown& column : report.shown) {
    const QString caption = column.replacing_caption.isEmpty() ? column.caption : column.replacing_caption;
    // Looked up by the original caption, since a replacing one need not belong to a field. A
    // column without a field gets ftUnknown and is described as text.
    const auto [long_type, short_type] = TypeNames(RaporAlaniTipi(report, column.caption));
    if (!detailed) {
      columns.append(QJsonObject{{"name", caption}, {"type", short_type}});
      continue;
    }
    // Index is the size before this append, hence 0 for the first column.
    columns.append(
        QJsonObject{{"Caption", caption},
                    {"Index", columns.size()},
                    {"FieldType", long_type},
                    {"FieldName", RaporAlaniKolonAdi(report, column.caption, column.fallback_name)}});
  }
  return columns;
}
