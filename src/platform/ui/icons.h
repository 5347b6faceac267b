#pragma once

#include <QIcon>

// An icon of the desktop's theme by its standard name ("document-save"), else of the Breeze theme.
QIcon ThemeIcon(const QString& name);
