#include "forms/import/import_template.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "controls/grids/query_json.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

QString TImportTemplate::Serialize() const {
  QJsonArray rows;
  for (const TSettingsGridRow& row : SettingsGridRows)
    rows.append(QJsonObject{{"COLUMNNAME", row.ColumnName},
                            {"EXCELCOLUMNNAME", row.ExcelColumnName},
                            {"SELECTED", row.Selected},
                            {"DEFVALUE", row.DefValue}});
  return ToAsciiJson(QJsonObject{{"NAME", Name},
                                 {"SOURCE", Source},
                                 {"HASHEADER", HasHeader},
                                 {"SHEET", Sheet},
                                 {"INCORRECTRECORDSPOLICY", InCorrectRecordsPolicy},
                                 {"ONLYNEWRECORDS", OnlyNewRecords},
                                 {"CLASSNAME", ClassName},
                                 {"SETTINGSGRIDROWS", rows}});
}

std::optional<TImportTemplate> TImportTemplate::DeSerialize(const QString& json) {
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
  if (!document.isObject()) return {};
  TImportTemplate settings{.Name = document["NAME"].toString(),
                           .Source = document["SOURCE"].toInt() == isFastEntry ? isFastEntry : isExcel,
                           .HasHeader = document["HASHEADER"].toBool(),
                           .Sheet = document["SHEET"].toString(),
                           .InCorrectRecordsPolicy = document["INCORRECTRECORDSPOLICY"].toInt(),
                           .OnlyNewRecords = document["ONLYNEWRECORDS"].toBool(),
                           .ClassName = document["CLASSNAME"].toString()};
  for (const QJsonValue row : document["SETTINGSGRIDROWS"].toArray())
    settings.SettingsGridRows.push_back({row["COLUMNNAME"].toString(), row["EXCELCOLUMNNAME"].toString(),
                                         row["SELECTED"].toBool(), row["DEFVALUE"].toString()});
  return settings;
}

void TImportTemplate::TakeColumns(const ImportColumns& columns, const QStringList& headings) {
  for (const ImportColumn& column : columns)
    SettingsGridRows.push_back(
        {column.Title(), headings.value(column.sheet_column), column.selected, column.default_value});
}

void TImportTemplate::ApplyTo(ImportColumns& columns, const QStringList& headings) const {
  for (const TSettingsGridRow& row : SettingsGridRows) {
    const auto column = std::ranges::find_if(
        columns, [&](const ImportColumn& each) { return SameTurkish(each.Title(), row.ColumnName); });
    if (column == columns.end()) continue;
    if (Source == isExcel) {
      column->sheet_column = static_cast<int>(headings.indexOf(row.ExcelColumnName));
    } else {
      column->selected = row.Selected || !column->optional;
      column->default_value = row.DefValue;
    }
  }
}

void SaveImportTemplate(const TImportTemplate& settings) {
  TXQuery templates("SELECT * FROM IMPORTTEMPLATE WHERE 1=2");
  templates.RightChecking = false;
  templates.TableName = "IMPORTTEMPLATE";
  templates.OprTableName = "TBLIMPORTTEMPLATE";
  templates.AfterInsertOpr = aiNone;
  templates.Insert();
  templates["TITLE"] = settings.Name;
  templates["CLASSNAME"] = settings.ClassName;
  templates["IMPORTTYPE"] = static_cast<int>(settings.Source);
  templates["SETTINGS"] = settings.Serialize();
  templates.Post();
}

std::optional<TImportTemplate> LoadImportTemplate(int key) {
  const QByteArray stored =
      TXQuery("SELECT SETTINGS FROM IMPORTTEMPLATE WHERE INCKEYNO=#0", key).Field(0).AsBytes();
  // A binary column may hold the text as UTF-16.
  const QString wide =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(stored.constData()), stored.size() / 2);
  const auto settings = TImportTemplate::DeSerialize(wide);
  return settings ? settings : TImportTemplate::DeSerialize(FromCodePage(stored));
}

QString ImportTemplateCondition(const QString& class_name, TImportSource source) {
  return FormatSQL(" CLASSNAME=$0 AND IMPORTTYPE=#1", class_name, static_cast<int>(source));
}
