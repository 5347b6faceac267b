#include "scripting/bridge/custom_parameters.h"

#include <algorithm>
#include <mutex>

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

QString FullKey(const QString& group, const QString& key) { return group + QChar(27) + key; }

// The same, for a lookup: written into a text that the thread keeps, so that asking for a switch, which the
// rules do many times a document, allocates nothing.
const QString& LookupKey(const QString& group, const QString& key) {
  thread_local QString text;
  text.resize(0);
  text.append(group).append(QChar(27)).append(key);
  return text;
}

void AppendName(QString& text, QUtf8StringView name) {
  const bool ascii = std::all_of(name.begin(), name.end(), [](char letter) { return uchar(letter) < 0x80; });
  if (ascii)
    text.append(QLatin1StringView(name.data(), name.size()));
  else
    text.append(QString::fromUtf8(name.data(), name.size()));
}

// Worker threads ask for internal objects too, and making one may ask for another.
std::recursive_mutex objects_mutex;

}  // namespace

void TCustomPrm::LoadPrgItems() {
  items_.clear();
  positions_.clear();
  {
    const std::lock_guard lock(objects_mutex);
    objects_.clear();
  }
  const QString sql =
      "SELECT  GRUPKOD, ANAHTAR, DEGER FROM " + KavrelTableName("PRGOZELPRM") + GetPaketParamWhere();
  try {
    for (const auto& row : TXQuery(sql))
      AddPrgItem(row["GRUPKOD"].AsString(), row["ANAHTAR"].AsString(), row["DEGER"].AsString());
  } catch (const Exception&) {
    // An installation need not have the table; it then has no switches.
  }
}

void TCustomPrm::AddPrgItem(const QString& group, const QString& key, const QString& value) {
  Add(FullKey(group, key), {group, key, value});
}

void TCustomPrm::Add(const QString& full_key, Item item) {
  if (positions_.contains(full_key)) return;
  positions_.insert(full_key, items_.size());
  items_.append(std::move(item));
}

bool TCustomPrm::FindGrpVal(const QString& group, const QString& key) const {
  return !items_.isEmpty() && positions_.contains(LookupKey(group, key));
}

bool TCustomPrm::FindSwitch(QUtf8StringView group, QUtf8StringView key) const {
  if (items_.isEmpty()) return false;
  thread_local QString text;
  // Names in plain ASCII, as the code spells them, are widened into the text in one pass.
  text.resize(group.size() + 1 + key.size());
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  bool ascii = true;
  const auto widen = [&](QUtf8StringView name) {
    for (const char letter : name) {
      ascii = ascii && uchar(letter) < 0x80;
      *out++ = uchar(letter);
    }
  };
  widen(group);
  *out++ = 27;
  widen(key);
  if (!ascii) {
    text.resize(0);
    AppendName(text, group);
    text.append(QChar(27));
    AppendName(text, key);
  }
  return positions_.contains(text);
}

QString TCustomPrm::Get_GrpStrValue(const QString& group, const QString& key) const {
  return Get_Value(LookupKey(group, key));
}

int TCustomPrm::Get_GrpIntVal(const QString& group, const QString& key) const {
  return StrToInt(Get_GrpStrValue(group, key));
}

double TCustomPrm::Get_GrpDblVal(const QString& group, const QString& key) const {
  const TFormatSettings& format = FormatSettings();
  return StrToFloat(Get_GrpStrValue(group, key).replace(format.ThousandSeparator, format.DecimalSeparator));
}

double TCustomPrm::Get_GrpDateVal(const QString& group, const QString& key) const {
  return StrToDate(Get_GrpStrValue(group, key));
}

QString TCustomPrm::Get_Value(const QString& full_key) const {
  const auto position = positions_.constFind(full_key);
  return position == positions_.cend() ? QString() : items_[*position].value;
}

void TCustomPrm::Set_Value(const QString& full_key, const QString& value) {
  Add(full_key, {});
  items_[positions_.value(full_key)].value = value;
}

void* TCustomPrm::FindOrMake(std::type_index type, std::shared_ptr<void> (*make)()) {
  const std::lock_guard lock(objects_mutex);
  std::shared_ptr<void>& object = objects_[type];
  if (!object) object = make();
  return object.get();
}
