#pragma once

#include "forms/menu/menu_item.h"

// The menu that every module starts from. Its captions are still to be set.
TMenuItem BaseMenu();

// Gives each item that has a Tag that message as its caption, and takes the "&" out of all captions.
void SetCaptionsByTag(TMenuItem& menu, int modul);

// The user-designed screens of the session that the user may open.
void AddKwiPrograms(TMenuItem& menu, int modul);

// The report drafts that were added to the module's menu, in a submenu at the top of the reports.
void AddUserReports(TMenuItem& menu, int modul);
