#pragma once

#include <QString>
#include <optional>

#include "forms/menu/menu_item.h"

class Desktop;

// Shows the desktop, opens the program if one is given, and saves a PNG of what the user would see.
// Throws, and writes nothing, when the program fails to open.
void SaveScreenshot(Desktop& desktop, std::optional<ProgramNumbers> program, const QString& path);
