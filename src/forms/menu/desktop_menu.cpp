#include "forms/menu/desktop_menu.h"

#include "controls/desktop/setting_item.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"

namespace {

using enum DesktopSetting;

bool IsPerUser(DesktopSetting kind) { return kind != kPlugin && kind != kInfo && kind != kMainPage; }

QString ModuleKey(DesktopSetting kind, int modul) {
  return DesktopSettingName(kind) + QString("%1_%2").arg(static_cast<int>(Session().KavrelPrg)).arg(modul);
}

}  // namespace

QString DesktopSettingName(DesktopSetting kind, DesktopStyle style) {
  const bool follows_switch = kind == kLayout || style == DesktopStyle::kCurrent;
  const bool web = follows_switch ? IsDesktopWebStyle() : style == DesktopStyle::kWeb;
  switch (kind) {
    case kLayout:
      return web ? "DESKTOP_LAYOUT_WEB" : "DESKTOP_LAYOUT";
    case kWidget:
      return "DESKTOP_WIDGET";
    case kPlugin:
      return "DESKTOP_COMPLUGIN";
    case kMenu:
      return "DESKTOP_MENU_";
    case kInfo:
      return web ? "DESKTOP_INFO_WEB" : "DESKTOP_INFO";
    case kUserInfo:
      return "DESKTOP_USERINFO";
    case kHash:
      return "DESKTOP_HASH_";
    case kMainPage:
      return web ? "DESKTOP_MAIN_WEB_" : "DESKTOP_MAIN_";
  }
  return {};
}

QString DesktopMenuKey(int modul) { return ModuleKey(kMenu, modul); }

QString DesktopHashKey(int modul) { return ModuleKey(kHash, modul); }

TDesktopSettingItem GetDesktopSettingItem(DesktopSetting kind, const QString& name) {
  return TDesktopSettingItem::GetSettingItem(name.isEmpty() ? DesktopSettingName(kind) : name,
                                             IsPerUser(kind));
}

bool SaveDesktopSetting(const QString& name, const QString& data, DesktopSetting kind) {
  if (data.isEmpty()) return false;
  TDesktopSettingItem item = GetDesktopSettingItem(kind, name);
  // The menu is stored at every start, and is rarely another.
  if (std::exchange(item.RegData, data) != data) item.SaveSettingItem();
  return true;
}

void SaveModuleMenu(const TMenuItem& menu, int modul) {
  if (SaveDesktopSetting(DesktopMenuKey(modul), ComponentToText(menu), kMenu)) SaveModuleMenuHash(modul);
}

void SaveModuleMenuHash(int modul) { SaveDesktopSetting(DesktopHashKey(modul), GetFileVersionStr(), kHash); }

TMenuItem LoadModuleMenu(int modul) {
  return TextToComponent(GetDesktopSettingItem(kMenu, DesktopMenuKey(modul)).RegData);
}
