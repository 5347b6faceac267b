#pragma once

#include <QStringList>
#include <vector>

#include "core/baselib/warning.h"

class EMailMergeError : public EKavrelWarning {
 public:
  using EKavrelWarning::EKavrelWarning;
};

// Fills the merge fields of a docx template with records, and shows the result in the user's word processor.
//
//   merge.SetColumns("isim;tutar");
//   merge.Append();
//   merge.SetFieldValue("isim", name);
//   merge.SetDocumentName(template_file);
//   merge.Merge();
class TMailMerge {
 public:
  void Clear();

  // Names have ";" between them. Setting adds to those that there are.
  QString Columns() const { return columns_.join(';'); }
  void SetColumns(const QString& names);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }

  // Starts an empty record, which the next two act on.
  void Append();
  void SetFieldValue(const QString& column, const QString& value);
  QString GetFieldValue(const QString& column) const;
  int RecordCount() const { return static_cast<int>(records_.size()); }

  // The template, with its folder.
  const QString& DocumentName() const { return template_file_; }
  void SetDocumentName(const QString& file_name);

  // One letter that lists the records in its first table. It stays off unless there are several records by
  // now, and the table has a second row.
  bool OnlyOneCopy() const { return one_copy_; }
  void SetOnlyOneCopy(bool one_copy);

  void Merge();
  // The file that the last merge wrote.
  const QString& WordDocument() const;

  // With a key, each merge is noted in the print log under the text of Sablon.
  bool LogTutulsun = false;
  QString Key;
  QString Sablon;

 private:
  void RequireRecord() const;
  qsizetype ColumnOf(const QString& column) const;
  void InternalMerge();
  void InternalMergeLog(const QString& error) const;

  QStringList columns_;
  std::vector<QStringList> records_;
  QString template_file_;
  QString result_file_;
  bool one_copy_ = false;
};
