#pragma once

#include <QString>
#include <functional>

class Desktop;

// Shows the desktop, opens what `open` opens if it is given, and saves a PNG of what the user would see.
// Throws, and writes nothing, when the program fails to open.
void SaveScreenshot(Desktop& desktop, const std::function<void()>& open, const QString& path);
