#include "database/driver/query_params.h"

#include "platform/base/text.h"

TKavrelQueryParams& TKavrelQueryParams::Set(const QString& name, const QVariant& value, TFieldType type) {
  std::erase_if(params_, [&](const TKavrelQueryParam& param) { return SameText(param.Name, name); });
  return Add(name, value, type);
}

TKavrelQueryParams& TKavrelQueryParams::Add(const QString& name, const QVariant& value, TFieldType type) {
  params_.emplace_back(name, type, value);
  return *this;
}

TKavrelQueryParam& TKavrelQueryParams::CreateParameter(const QString& name, TFieldType type,
                                                       const QVariant& value, int size,
                                                       TParamType direction) {
  const TFieldType mapped = type == ftBlob ? ftMemo : type == ftWideString ? ftString : type;
  return params_.emplace_back(TKavrelQueryParam{name, mapped, value, size, direction});
}

const TKavrelQueryParam* TKavrelQueryParams::FindParam(const QString& name) const {
  const auto found =
      std::ranges::find_if(params_, [&](const auto& param) { return SameText(param.Name, name); });
  return found == params_.end() ? nullptr : &*found;
}
