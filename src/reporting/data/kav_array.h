#pragma once

#include <QHash>
#include <QVariant>
#include <map>
#include <vector>

// A sparse array of whole numbers, Booleans, floats or texts, and its stored form. An index that was never
// written reads as the initial value.
class TKavVarArray {
 public:
  static constexpr int kValueArray = -1;

  // A text array names the size of its records, which hold one character less, in code page 1254.
  explicit TKavVarArray(const QVariant& initial, int text_size = kValueArray);

  // Whether a written value must have the initial value's type.
  bool DataTypeControl = true;

  QVariant GetValue(const QString& key) const;
  void SetValue(const QString& key, const QVariant& value);
  void Clear();

  // The entry count, then the key and the record of each entry that differs from the initial value.
  QByteArray GetAllData() const;
  // Takes the entries that are whole and of this array's type; the first of a key wins.
  void SetAllData(const QByteArray& block);

 private:
  QByteArray RecordOf(const QVariant& value) const;
  QVariant ValueOf(const QByteArray& record) const;

  QVariant initial_;
  int text_size_;
  QStringList keys_;  // in the order in which they were first written
  QHash<QString, QVariant> values_;
};

// Such arrays by id, with one to three indexes. Naming an id that was not added throws.
class TKavArray {
 public:
  void AddArray(int id, const QVariant& initial, int text_size = TKavVarArray::kValueArray);
  bool HasArray(int id) const { return arrays_.contains(id); }
  void SetDataTypeControl(int id, bool control) { Array(id).DataTypeControl = control; }

  QVariant GetVal1(int id, int index) const;
  QVariant GetVal2(int id, int index1, int index2) const;
  QVariant GetVal3(int id, int index1, int index2, int index3) const;
  void SetVal1(int id, int index, const QVariant& value);
  void SetVal2(int id, int index1, int index2, const QVariant& value);
  void SetVal3(int id, int index1, int index2, int index3, const QVariant& value);

  void ClearAll() { arrays_.clear(); }
  void ClearData();
  void ClearArray(int id) { Array(id).Clear(); }

  QByteArray GetArrayData(int id) const { return Array(id).GetAllData(); }
  void SetArrayData(int id, const QByteArray& block) { Array(id).SetAllData(block); }

  // Each index in decimal, followed by an escape character.
  static QString GetIndexKey(std::initializer_list<int> indexes);

 private:
  TKavVarArray& Array(int id);
  const TKavVarArray& Array(int id) const;

  std::map<int, TKavVarArray> arrays_;
};
