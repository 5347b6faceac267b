#pragma once

#include <QString>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "platform/data/field_type.h"

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// The value of a ":Name" in a statement. With ftUnknown the value's own type is used.
struct TKavrelQueryParam {
  QString Name;
  TFieldType DataType = ftUnknown;
  QVariant Value;
  int Size = 0;
  TParamType ParamType = ptInput;
  // In place of `Value`, one that the caller keeps until the statement has run.
  const QVariant* Lent = nullptr;

  const QVariant& Held() const { return Lent ? *Lent : Value; }
};

class TKavrelQueryParams {
 public:
  // Adds the parameter, or gives the one of that name a new value: Set("P1", key).Set("P2", bytes).
  // A value given as a temporary is moved into the parameter.
  TKavrelQueryParams& Set(const QString& name, const QVariant& value, TFieldType type = ftUnknown);
  TKavrelQueryParams& Set(const QString& name, QVariant&& value, TFieldType type = ftUnknown);
  // The same for a name that is known to be new.
  TKavrelQueryParams& Add(const QString& name, const QVariant& value, TFieldType type = ftUnknown);
  TKavrelQueryParams& Add(const QString& name, QVariant&& value, TFieldType type = ftUnknown);
  TKavrelQueryParam& CreateParameter(const QString& name, TFieldType type, const QVariant& value,
                                     int size = 0, TParamType direction = ptInput);
  TKavrelQueryParam& CreateParameter(const QString& name, TFieldType type, QVariant&& value, int size = 0,
                                     TParamType direction = ptInput);
  // Names ignore case; null when there is none.
  const TKavrelQueryParam* FindParam(const QString& name) const;

  void Reserve(std::size_t count) { params_.reserve(count); }
  // By position, for a caller that sends the same parameters again with other values.
  std::size_t Size() const { return params_.size(); }
  TKavrelQueryParam& operator[](std::size_t index) { return params_[index]; }
  void Truncate(std::size_t count) { params_.resize(std::min(count, params_.size())); }
  bool IsEmpty() const { return params_.empty(); }
  void Clear() { params_.clear(); }
  auto begin() const { return params_.begin(); }
  auto end() const { return params_.end(); }

 private:
  std::vector<TKavrelQueryParam> params_;
};
