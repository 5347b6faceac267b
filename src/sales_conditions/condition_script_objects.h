#pragma once

#include <QVariant>
#include <memory>
#include <vector>

#include "trade/engine/condition_records.h"

class TKosul;
struct TGnlKalem;

// What the condition script sees of a line's condition: the extra conditions' details ("KosulDetaylar"), the
// result that it may change ("SonucDetay"), and through a detail its ranges and free goods. The objects read
// and write the engine's records in place. A property is named as the script names it; an indexed one takes
// its index. A fault, such as an index out of its bounds or a write to a read-only detail, raises
// KosulException, which the script engine hands back to the script as the call's error.
enum class TKosulMemberKind { kNone, kValue, kIndexed, kObject, kIndexedObject };

class TKosulScriptObject {
 public:
  virtual ~TKosulScriptObject() = default;
  // What the name is, in any case: a value, one that takes an index, or an object.
  virtual TKosulMemberKind KindOf(const QString& name) const = 0;
  virtual QVariant Get(const QString& name, int index = 0) const = 0;
  virtual void Set(const QString& name, const QVariant& value, int index = 0) = 0;
  // A property whose value is an object: a new object over the same record each time.
  virtual std::shared_ptr<TKosulScriptObject> Object(const QString& name, int index = 0) const;
};

// The outcome of a call as the script receives it: a value, or the text of the error.
struct TKosulScriptResult {
  bool ok = true;
  QVariant value;
  QString error;
};
TKosulScriptResult KosulScriptGet(const TKosulScriptObject& object, const QString& name, int index = 0);
TKosulScriptResult KosulScriptSet(TKosulScriptObject& object, const QString& name, const QVariant& value,
                                  int index = 0);

class TKRangeIskontoCOM : public TKosulScriptObject {
 public:
  explicit TKRangeIskontoCOM(TRangeIskonto& data) : FData(data) {}
  TKosulMemberKind KindOf(const QString& name) const override;
  QVariant Get(const QString& name, int index) const override;
  void Set(const QString& name, const QVariant& value, int index) override;

 private:
  TRangeIskonto& FData;
};

class TKMalFazlasiCOM : public TKosulScriptObject {
 public:
  explicit TKMalFazlasiCOM(TMalFazlasi& data) : FData(data) {}
  TKosulMemberKind KindOf(const QString& name) const override;
  QVariant Get(const QString& name, int index) const override;
  void Set(const QString& name, const QVariant& value, int index) override;

 private:
  TMalFazlasi& FData;
};

class TKDetayCOM : public TKosulScriptObject {
 public:
  TKDetayCOM(const TGnlKalem* line, const TKosul& engine, TKosulDetay& data, bool read_only)
      : FData(data), FReadOnly(read_only), FKosul(engine), FKalem(line) {}
  TKosulMemberKind KindOf(const QString& name) const override;
  QVariant Get(const QString& name, int index) const override;
  void Set(const QString& name, const QVariant& value, int index) override;
  std::shared_ptr<TKosulScriptObject> Object(const QString& name, int index) const override;

 private:
  TKosulDetay& FData;
  bool FReadOnly;
  const TKosul& FKosul;
  const TGnlKalem* FKalem;
};

class TKDetaylarCOM : public TKosulScriptObject {
 public:
  TKDetaylarCOM(const TGnlKalem* line, const TKosul& engine, TKosulDetay& result,
                std::vector<TKosulDetay>& list)
      : FList(list), FKosul(engine), FResultDetay(result), FKalem(line) {}
  TKosulMemberKind KindOf(const QString& name) const override;
  QVariant Get(const QString& name, int index) const override;
  void Set(const QString& name, const QVariant& value, int index) override;
  std::shared_ptr<TKosulScriptObject> Object(const QString& name, int index) const override;

 private:
  std::vector<TKosulDetay>& FList;
  const TKosul& FKosul;
  TKosulDetay& FResultDetay;
  const TGnlKalem* FKalem;
};
