#pragma once

#include <functional>

#include "suite/host/user_session.h"

class QWidget;

// What the desktop shows while no form is open: the everyday programs among these, and the main keys.
QWidget* MakeStartPage(const QString& heading, const QString& subheading,
                       const std::vector<ProgramEntry>& programs, const std::function<void(int)>& open);
