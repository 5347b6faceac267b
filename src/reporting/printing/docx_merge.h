#pragma once

#include <QString>
#include <functional>

// The value of a merge field in a record; records count from 0.
using MergeValues = std::function<QString(int record, const QString& field)>;

enum class MergeLayout {
  kLetterPerRecord,
  // One letter of the first record, whose first table repeats its second row for each record.
  kRowPerRecord,
};

// Whether the template's first table has a second row.
bool HasRecordRow(const QString& template_file);

// Writes a docx file from a template with merge fields. Page headers and footers show the first record.
void MergeDocx(const QString& template_file, const QString& result_file, MergeLayout layout, int records,
               const MergeValues& values);
