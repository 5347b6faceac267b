#include "forms/links/form_link.h"

#include <QUuid>

#include "controls/grids/query_json.h"
#include "core/baselib/messages.h"
#include "core/baselib/program_names.h"
#include "core/baselib/shell.h"
#include "core/baselib/suite_programs.h"
#include "core/baselib/texts.h"
#include "platform/base/exception.h"
#include "platform/system/paths.h"

namespace {

constexpr char kDeepLinkScheme[] = "kavrelapp://";
constexpr int kPlainHint = -5416;

QJsonObject ControlsObject(const TKavFormLink& link) {
  QJsonArray controls;
  for (const TKavFormLinkControl& control : link.Controls)
    controls.append(QJsonObject{{"Name", control.CtrlName},
                                {"Value", control.CtrlValue.isEmpty() ? " " : control.CtrlValue},
                                {"PropName", control.CtrlPropName}});
  return {{"Controls", controls}};
}

bool HasValue(const TKavFormLinkControl& control) { return !control.CtrlValue.trimmed().isEmpty(); }

}  // namespace

bool TKavFormLink::isInitialLink() const { return EmptyLink() || std::ranges::none_of(Controls, HasValue); }

bool TKavFormLink::isValid() const {
  return ModulNo >= 1 && ProgramNo >= 1 && !Controls.isEmpty() && HasValue(Controls.first());
}

QString TKavFormLink::HashID() const {
  QString text = QString::number(ModulNo) + QString::number(ProgramNo);
  for (const TKavFormLinkControl& control : Controls) text += control.CtrlValue + control.CtrlName;
  return TextCRC32(text);
}

void TKavFormLink::LinkExecute() const {
  TKavFormLink link = *this;
  if (OnLinkBeforeExecute) OnLinkBeforeExecute(link);
  if (link.EmptyLink()) return;
  if (link.SelfExecute)
    link.SelfExecute(link);
  else
    CallFormBridge(link.ModulNo, link.ProgramNo, link.ToJson());
}

void TKavFormLink::InitRaporHint(bool detail) {
  if (!detail) {
    RaporHint = GetMessageText(kPlainHint);
    return;
  }
  RaporHint = GetModulAdi(ModulNo) + kLineBreak + GetProgramAdi(ModulNo, ProgramNo) + kLineBreak;
  for (const TKavFormLinkControl& control : Controls)
    RaporHint += "[ " + control.CtrlValue + " ]" + kLineBreak;
}

QString TKavFormLink::ToString() const {
  QString text;
  for (const TKavFormLinkControl& control : Controls)
    text += control.CtrlName + "=" + control.CtrlValue + kLineBreak;
  return text;
}

QString TKavFormLink::ToJson() const { return ToAsciiJson(ControlsObject(*this)); }

QString TKavFormLink::ToJsonFull() const {
  QJsonObject json = ControlsObject(*this);
  json["Modul"] = ModulNo;
  json["Program"] = ProgramNo;
  json["Description"] = Description;
  json["RaporHint"] = RaporHint;
  return ToAsciiJson(json);
}

std::optional<TKavFormLink> TKavFormLink::Deserilize(const QString& text) {
  const std::optional<QJsonObject> json = TJsonUtilGenerics::Parse(text);
  if (!json) return {};
  TKavFormLink link{.ModulNo = json->value("Modul").toInt(),
                    .ProgramNo = json->value("Program").toInt(),
                    .Description = json->value("Description").toString(),
                    .RaporHint = json->value("RaporHint").toString()};
  for (const QJsonValue& control : json->value("Controls").toArray())
    link.Controls.append({control["Name"].toString(), control["Value"].toString()});
  return link;
}

QString TKavFormLink::ToDeepLink() const { return kDeepLinkScheme + ToJsonFull().toLatin1().toBase64(); }

std::optional<TKavFormLink> TKavFormLink::FromDeepLink(QString text) {
  if (!text.contains(kDeepLinkScheme, Qt::CaseInsensitive)) return {};
  text.remove(kDeepLinkScheme, Qt::CaseInsensitive);
  return Deserilize(QString::fromLatin1(QByteArray::fromBase64(text.toLatin1())));
}

QString TKavFormLink::Savetofile() const {
  try {
    const QString path = GetTempDir() + QUuid::createUuid().toString().toUpper() + ".kavrelLnk";
    WriteFileBytes(path, (ToJsonFull() + kLineBreak).toLatin1());
    return path;
  } catch (const Exception&) {
    return {};
  }
}
