#pragma once

#include <QPointer>

#include "platform/data/dataset.h"

// A dataset's field as scripts see it. Using it after the dataset has gone throws.
class TKavField {
 public:
  explicit TKavField(TField& field) : dataset_(field.DataSet()), field_(&field) {}

  QString Get_FieldName() const { return Field().FieldName(); }
  int Get_DataType() const { return Field().DataType(); }
  QString Get_DisplayText() const { return Field().DisplayText(); }
  QString Get_AsString() const { return Field().AsString(); }
  void Set_AsString(const QString& value) { Field().SetAsString(value); }
  int Get_AsInteger() const { return Field().AsInteger(); }
  void Set_AsInteger(int value) { Field().SetAsInteger(value); }
  TDateTime Get_AsDateTime() const { return Field().AsDateTime(); }
  void Set_AsDateTime(TDateTime value) { Field().SetAsDateTime(value); }
  QVariant Get_AsVariant() const { return Field().Value(); }
  void Set_AsVariant(const QVariant& value) { Field().SetValue(value); }
  double Get_AsFloat() const { return Field().AsFloat(); }
  void Set_AsFloat(double value) { Field().SetAsFloat(value); }

 private:
  TField& Field() const;

  QPointer<QObject> dataset_;
  TField* field_;
};

// The definitions that a dataset's fields had when this was made. An index outside them reads as empty.
class TKavFieldDefs {
 public:
  explicit TKavFieldDefs(const TDataSet& dataset);

  int Get_Count() const { return static_cast<int>(defs_.size()); }
  // Counted from 1.
  int Get_FieldNo(int index) const { return Has(index) ? index + 1 : 0; }
  QString Get_Name(int index) const { return At(index).Name; }
  int Get_DataType(int index) const { return At(index).DataType; }
  int Get_Size(int index) const { return At(index).Size; }
  bool Get_InternalCalcField(int index) const { return At(index).FieldKind == fkInternalCalc; }
  // A TXQuery defines every column as required, and none with a precision: decimals are floating point.
  bool Get_Required(int index) const { return Has(index) && At(index).FieldKind == fkData; }
  int Get_Precision(int) const { return 0; }

 private:
  bool Has(int index) const { return index >= 0 && index < Get_Count(); }
  TFieldDef At(int index) const { return Has(index) ? defs_[index] : TFieldDef{{}, ftUnknown}; }

  std::vector<TFieldDef> defs_;
};
