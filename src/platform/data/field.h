#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/base/date_time.h"
#include "platform/data/field_type.h"

class TDataSet;
enum class CellKind : quint8;

// A calculated field is filled by the dataset's OnCalcFields, an internal one by the dataset itself.
enum TFieldKind { fkData, fkCalculated, fkInternalCalc };

struct TFieldDef {
  QString Name;
  TFieldType DataType = ftString;
  // The most characters that a string field takes; 0 for no limit.
  int Size = 0;
  TFieldKind FieldKind = fkData;
  // Set when the type alone does not tell: a blob field over a text column.
  bool HoldsText = false;
};

// One column of a dataset's current row. A field lives as long as its dataset, and keeps its settings and
// events when the dataset is opened again with a column of the same name.
//
// Readers convert between types and raise EConvertError for a text that is no number or date. Writing puts
// a browsing dataset into editing.
class TField {
 public:
  TField(const TField&) = delete;

  TDataSet* DataSet() const { return dataset_; }
  const TFieldDef& Definition() const { return def_; }
  const QString& FieldName() const { return def_.Name; }
  TFieldType DataType() const { return def_.DataType; }
  TFieldKind FieldKind() const { return def_.FieldKind; }
  int Size() const { return def_.Size; }
  // The place among the dataset's fields; -1 while the dataset has no such column.
  int Index() const { return index_; }
  bool IsBlob() const { return IsBlobType(def_.DataType); }

  bool IsNull() const;
  QString AsString() const;
  int AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  TDateTime AsDateTime() const;
  // A number other than 0, or a text that begins with E (evet), T or Y.
  bool AsBoolean() const;
  QByteArray AsBytes() const;
  // The first character; the fallback for an empty text.
  QChar AsChar(QChar fallback = u'H') const;
  // Whether the field reads as this text; a text field's own is compared where it lies.
  bool HoldsText(const QString& text) const;
  // Whether the text begins with "E", the suite's letter for yes.
  bool IsYes() const { return AsChar() == u'E'; }
  QVariant Value() const;
  // The value before the current edit.
  QVariant OldValue() const;
  // Whether the field was written during the current edit.
  bool Modified() const { return modified_; }

  // A string field cuts the text to its size. A number given to a date field is a TDateTime.
  void SetValue(const QVariant& value);
  // The value is taken over: no copy of a text is made on its way into the field.
  void SetValue(QVariant&& value);
  void SetAsString(const QString& value);
  void SetAsString(QString&& value);
  void SetAsInteger(int value);
  void SetAsFloat(double value);
  void SetAsDateTime(TDateTime value);
  void SetAsBoolean(bool value) { SetValue(value); }
  void SetAsBytes(const QByteArray& value) { SetValue(value); }
  void Clear() { SetValue({}); }

  // query["DEPO_KODU"] = 1;
  TField& operator=(const QVariant& value);
  TField& operator=(QVariant&& value);
  TField& operator=(const QString& value) {
    SetAsString(value);
    return *this;
  }
  TField& operator=(QString&& value) {
    SetAsString(std::move(value));
    return *this;
  }
  TField& operator=(const char* value) { return *this = QVariant(QString::fromUtf8(value)); }
  TField& operator=(char letter) { return *this = QVariant(QString(QLatin1Char(letter))); }
  TField& operator=(int value) {
    SetAsInteger(value);
    return *this;
  }
  TField& operator=(qint64 value) { return *this = QVariant(value); }
  TField& operator=(double value) {
    SetAsFloat(value);
    return *this;
  }
  // Copies the other field's value.
  TField& operator=(const TField& other);

  // What a control shows: through OnGetText and DisplayFormat.
  QString DisplayText() const;
  // The display text of the field in any row of the dataset; OnGetText is not asked.
  QString DisplayTextAt(int row) const;
  // What a control offers for editing, and takes back. SetText raises EDatabaseError, naming the field, for
  // a text that is no value of its type.
  QString Text() const;
  void SetText(const QString& text);
  // Whether the character may be typed into the field.
  bool IsValidChar(QChar typed) const;
  // Whether a control may change the field; code may always.
  bool CanModify() const;
  // Gives the focus to the first control bound to the field.
  void FocusControl();

  QString DisplayLabel;
  // A FormatFloat or FormatDateTime pattern.
  QString DisplayFormat;
  QString EditMask;
  int DisplayWidth = 10;
  int Tag = 0;
  bool ReadOnly = false;
  bool Visible = true;

  // Sees the new value in the field and refuses it by raising; the former value then returns.
  std::function<void(TField&)> OnValidate;
  std::function<void(TField&)> OnChange;
  std::function<void(const TField&, QString& text, bool for_display)> OnGetText;
  std::function<void(TField&, const QString& text)> OnSetText;

 private:
  friend class TDataSet;

  explicit TField(TDataSet& dataset) : dataset_(&dataset) {}
  void Define(const TFieldDef& def, int index);
  bool ReadsStore() const;
  QVariant RawValue() const;
  QVariant ValueToRead(QVariant value) const;
  QVariant Coerced(QVariant value) const;
  QString PlainText(const QVariant& value) const;
  QString FormattedText(const QVariant& value) const;

  TDataSet* dataset_;
  TFieldDef def_;
  int index_ = -1;
  CellKind kind_{};
  // The field holds `value_` in place of the store's cell: it was written, calculated or loaded.
  bool has_own_value_ = false;
  bool has_old_value_ = false;
  bool modified_ = false;
  QVariant value_;
  QVariant old_value_;
};
