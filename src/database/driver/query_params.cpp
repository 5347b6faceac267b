/*
 * Holds a statement's parameters in a list that keeps the order of adding. Set drops the entries
 * of that name and appends the new one through Add, while CreateParameter appends without looking
 * for duplicates. Names are compared without regard to case.
 */
#include "database/driver/query_params.h"

#include "platform/base/text.h"

namespace {

// A blob goes as a text, and a wide text as a text.
TFieldType MappedType(TFieldType type) {
  return type == ftBlob ? ftMemo : type == ftWideString ? ftString : type;
}

}  // namespace

TKavrelQueryParams& TKavrelQueryParams::Set(const QString& name, const QVariant& value, TFieldType type) {
  return Set(name, QVariant(value), type);
}

TKavrelQueryParams& TKavrelQueryParams::Set(const QString& name, QVariant&& value, TFieldType type) {
  // A name set again moves to the end: with P1 and P2 present, setting p1 leaves P2, p1, so
  // positions noted before may no longer hold.
  std::erase_if(params_, [&](const TKavrelQueryParam& param) { return SameText(param.Name, name); });
  return Add(name, std::move(value), type);
}

TKavrelQueryParams& TKavrelQueryParams::Add(const QString& name, const QVariant& value, TFieldType type) {
  params_.emplace_back(name, type, value);
  return *this;
}

TKavrelQueryParams& TKavrelQueryParams::Add(const QString& name, QVariant&& value, TFieldType type) {
  params_.emplace_back(name, type, std::move(value));
  return *this;
}

TKavrelQueryParam& TKavrelQueryParams::CreateParameter(const QString& name, TFieldType type,
                                                       const QVariant& value, int size,
                                                       TParamType direction) {
  // Only CreateParameter maps the type; Set and Add store it as given. The returned reference can
  // dangle once another parameter is added.
  return params_.emplace_back(TKavrelQueryParam{name, MappedType(type), value, size, direction});
}

TKavrelQueryParam& TKavrelQueryParams::CreateParameter(const QString& name, TFieldType type, QVariant&& value,
                                                       int size, TParamType direction) {
  return params_.emplace_back(TKavrelQueryParam{name, MappedType(type), std::move(value), size, direction});
}

const TKavrelQueryParam* TKavrelQueryParams::FindParam(const QString& name) const {
  const auto found =
      std::ranges::find_if(params_, [&](const auto& param) { return SameText(param.Name, name); });
  // Points into the list, so it too lasts only until the list changes.
  return found == params_.end() ? nullptr : &*found;
}
