#pragma once

#include <QJsonArray>
#include <QString>
#include <vector>

#include "platform/data/field_type.h"

// What a report form knows of its columns.
struct ReportColumns {
  struct Field {
    QString caption;
    QString column_name;
    TFieldType type = ftUnknown;
  };
  struct Shown {
    QString caption;
    QString fallback_name;
    QString replacing_caption;
  };

  std::vector<Field> fields;
  std::vector<Shown> shown;
};

// Of the first field whose caption this is, with or without the letters İıŞşĞğÖö.
QString RaporAlaniKolonAdi(const ReportColumns& report, const QString& caption, const QString& fallback_name);
TFieldType RaporAlaniTipi(const ReportColumns& report, const QString& caption);

// Describes the shown columns to the web report navigator.
QJsonArray RaporKolonSemasi(const ReportColumns& report, bool detailed);
