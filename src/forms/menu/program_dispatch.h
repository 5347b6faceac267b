#pragma once

#include "forms/menu/menu_item.h"

// The first visible and enabled item of the program; null when there is none. Hidden submenus are searched.
TMenuItem* FindProgramMenuItem(TMenuItem& menu, int modul, int program);

// Opens the program. A missing item, and whatever its handler throws, is shown to the user.
void RunMenuProgram(const QString& owner_name, TMenuItem& menu, int modul, int program);

// Runs an event; an empty one, or an error in it, is shown to the user. False in those cases.
bool InvokeEventByName(const std::function<void()>& event, const QString& event_name);

// Enables the item and those below it by the user's program rights.
void ApplyMenuRights(TMenuItem& item);
