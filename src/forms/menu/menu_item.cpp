#include "forms/menu/menu_item.h"

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

// Values that equal the defaults are left out.
QJsonObject ToJson(const TMenuItem& item) {
  QJsonObject json{{"Name", item.Name}, {"Caption", item.Caption}};
  if (item.Tag != 0) json["Tag"] = item.Tag;
  if (!item.Hint.isEmpty()) json["Hint"] = item.Hint;
  if (item.ImageIndex != -1) json["ImageIndex"] = item.ImageIndex;
  if (!item.Visible) json["Visible"] = false;
  if (!item.Enabled) json["Enabled"] = false;
  if (item.OnClick) json["OnClick"] = item.Name + "Click";
  QJsonArray items;
  for (const TMenuItem& child : item.Items) items.append(ToJson(child));
  if (!items.isEmpty()) json["Items"] = items;
  return json;
}

TMenuItem FromJson(const QJsonObject& json) {
  TMenuItem item{json["Name"].toString(),     json["Caption"].toString(),   json["Tag"].toInt(),
                 json["Hint"].toString(),     json["ImageIndex"].toInt(-1), json["Visible"].toBool(true),
                 json["Enabled"].toBool(true)};
  for (const QJsonValue& child : json["Items"].toArray()) item.Add(FromJson(child.toObject()));
  return item;
}

}  // namespace

TMenuItem& TMenuItem::Add(TMenuItem item) { return Items.emplace_back(std::move(item)); }

void TMenuItem::Click() const {
  if (Enabled && OnClick) OnClick();
}

TMenuItem* TMenuItem::Find(const QString& name) {
  for (TMenuItem& item : Items) {
    if (item.Name.size() == name.size() && SameText(item.Name, name)) return &item;
    if (TMenuItem* found = item.Find(name)) return found;
  }
  return nullptr;
}

TMenuItem& TMenuItem::operator[](const QString& name) {
  TMenuItem* item = Find(name);
  if (!item) throw Exception("The menu has no item " + name);
  return *item;
}

void TMenuItem::ForEach(const std::function<void(TMenuItem&)>& visit) {
  for (TMenuItem& item : Items) {
    visit(item);
    item.ForEach(visit);
  }
}

ProgramNumbers ParseMenuItemName(const QString& name) {
  const QStringList parts = name.split("__");
  if (parts.size() < 3) return {};
  return {StrToInt(parts[1]), StrToInt(name.section('_', -1))};
}

QString ComponentToText(const TMenuItem& menu) {
  return QString::fromUtf8(QJsonDocument(ToJson(menu)).toJson(QJsonDocument::Compact));
}

TMenuItem TextToComponent(const QString& text) {
  return FromJson(QJsonDocument::fromJson(text.toUtf8()).object());
}
