#pragma once

#include "reporting/data/report_selection.h"

class TXQuery;

// A table of fields that the company has added to a record.
struct TKulSahaItem {
  QString Table;
  QString Fields;  // its key fields, between ";"
  QString Suffix = {};
  QString ProgramName = {};  // tells its fields from those of the other tables
};

// Makes the query's columns the selection's fields. One without a caption goes by its name.
void ListQueryFields(ReportSelection& selection, TXQuery& query, const QStringList& captions);
void AddMappedFields(ReportSelection& selection, const std::vector<TKulSahaItem>& tables);
void AddTagField(ReportSelection& selection);
