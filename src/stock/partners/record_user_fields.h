#pragma once

#include <functional>

#include "database/dataset/xquery.h"
#include "platform/ui/node.h"

class TForm;
class TPnlCRMKulAlan;

// The user-defined fields of a customer-stock or stock planning record. They are a row of a table of their
// own, keyed by the record's INCKEYNO in CARISTOK_ID, and drawn under the record's fixed user values.
class RecordUserFields {
 public:
  RecordUserFields(TForm& form, TXQuery& record, QString table);

  // The panel, followed by the edit that stores the row when the user tabs past the last field.
  Node Panel(const QString& name);
  // Draws the fields that the company defines for the table, and shows the panel when there is one.
  void Draw();
  bool InUse() const;

  // Reads the row of the record in hand; none while it has no key.
  void Load();
  // Before the record is written: the first required field left empty takes the focus, after `show_page` has
  // brought its page to the front, and the save is refused.
  void CheckRequired(const std::function<void()>& show_page);
  // When the record is about to be inserted: it is to read its new key.
  void FetchNewKey();
  // After the record was written, in the same transaction: stores the row under the record's key.
  void Save(bool record_was_new);

  // The first change of a field while the record is only shown: puts the record into edit, so that the
  // record's save stores the fields too.
  std::function<void()> OnFirstChange;

 private:
  int RecordKey() const;

  TForm& form_;
  TXQuery& record_;
  QString table_;
  TXQuery values_;
  TPnlCRMKulAlan* panel_ = nullptr;
  bool loading_ = false;
};
