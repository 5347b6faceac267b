#pragma once

#include "forms/menu/menu_item.h"

// The rows that the desktop keeps in the settings table, and the module's menu among them.

class TDesktopSettingItem;

enum class DesktopSetting { kLayout, kWidget, kPlugin, kMenu, kInfo, kUserInfo, kHash, kMainPage };
enum class DesktopStyle { kCurrent, kPlain, kWeb };

// The row's name; for kMenu, kHash and kMainPage its beginning.
QString DesktopSettingName(DesktopSetting kind, DesktopStyle style = DesktopStyle::kCurrent);
QString DesktopMenuKey(int modul);
QString DesktopHashKey(int modul);

// An empty name stands for the kind's own.
TDesktopSettingItem GetDesktopSettingItem(DesktopSetting kind, const QString& name = {});
// Empty data is not saved, and answers false.
bool SaveDesktopSetting(const QString& name, const QString& data, DesktopSetting kind);

// Stores the menu for the current user, and the version of the library that wrote it.
void SaveModuleMenu(const TMenuItem& menu, int modul);
void SaveModuleMenuHash(int modul);

// What SaveModuleMenu stored; a menu without items when there is none.
TMenuItem LoadModuleMenu(int modul);
