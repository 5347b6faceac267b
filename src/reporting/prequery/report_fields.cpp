/*
 * Builds the list of fields that a report's selection offers. ListQueryFields has to run first,
 * because it resets everything in the selection but the sort fields; AddMappedFields and
 * AddTagField then append to what it left. Captions for the columns of mapped tables come from the
 * URTYENIALAN records.
 */
#include "reporting/prequery/report_fields.h"

#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

namespace {

constexpr int kTags = -5015;

// By the field's name in upper case.
QHash<QString, QString> CaptionsOf(const TKulSahaItem& table) {
  // The suffix goes into the table name searched for and into each key. With Table T and Suffix X,
  // the rows of T_X are read, and the field abc is filed under ABC_X.
  const QString suffix = table.Suffix.isEmpty() ? QString() : '_' + table.Suffix;
  QHash<QString, QString> captions;
  for (const auto& row : TXQuery("SELECT YAT.ALANADI,YA.BASLIK,YAT.TABLOADI FROM URTYENIALANTABLO YAT "
                                 "INNER JOIN URTYENIALAN YA ON YA.TIP=YAT.TIP AND YA.ALANADI=YAT.ALANADI "
                                 "WHERE YAT.TABLOADI = $0",
                                 table.Table + suffix))
    captions[AsciiUpper(row["ALANADI"].AsString() + suffix)] = row["BASLIK"].AsString();
  return captions;
}

}  // namespace

void ListQueryFields(ReportSelection& selection, TXQuery& query, const QStringList& captions) {
  query.Open();
  // What the report can sort by is its own, whatever fields the query gives.
  QStringList orderable = std::move(selection.orderable);
  selection = {};
  selection.orderable = std::move(orderable);
  selection.view_name = query.TableName.trimmed();
  const QString prefix = selection.view_name.isEmpty() ? QString() : selection.view_name + '.';
  for (int index = 0; index < query.FieldCount(); ++index) {
    const TField& field = query.Field(index);
    // Captions go by position. Only an index past the end of the list falls back to the field's
    // name; an empty caption within it stays empty.
    selection.fields.push_back(
        {captions.value(index, field.FieldName()), prefix + field.FieldName(), field.DataType()});
  }
  query.Close();
}

void AddMappedFields(ReportSelection& selection, const std::vector<TKulSahaItem>& tables) {
  for (const TKulSahaItem& table : tables) {
    const QStringList keys = table.Fields.split(';', Qt::SkipEmptyParts);
    selection.mapping_tables.push_back({table.Table, keys});
    const QHash<QString, QString> captions = CaptionsOf(table);
    // The table stays in mapping_tables even when it offers no field.
    if (captions.isEmpty()) continue;

    const QString origin =
        tables.size() > 1 && !table.ProgramName.isEmpty() ? '(' + table.ProgramName + ')' : QString();
    // The condition matches no row, as only the names and types of the columns are wanted.
    const TXQuery columns("SELECT * FROM " + table.Table + " WHERE 1=2");
    for (int index = 0; index < columns.FieldCount(); ++index) {
      const TField& field = columns.Field(index);
      const QString caption = captions.value(AsciiUpper(field.FieldName()));
      // A column without a caption gives an empty string from the hash. Key fields are left out
      // even with one.
      if (caption.isEmpty() || IndexOfText(keys, field.FieldName()) >= 0) continue;
      selection.fields.push_back({caption + origin, table.Table + '.' + field.FieldName(), field.DataType(),
                                  fstFieldTableMatch, table.Table});
    }
  }
}

void AddTagField(ReportSelection& selection) {
  // The column is empty, so code that reads a field's column must test for that, as
  // TRaporThread::GroupsOf does.
  selection.fields.push_back({GetMessageText(kTags), {}, ftString, fstTag});
}
