#pragma once

#include <QColor>
#include <QIcon>

class QLabel;

// Gives the application the desktop's style, colours and icon. Only the desktop's own bars have style sheets:
// one on a parent of the forms would slow every control down.
void ApplyDesktopTheme();

namespace theme {
inline const QColor kAccent(0x25, 0x63, 0xc4);
inline const QColor kMutedText(0x64, 0x6e, 0x7e);
inline const QColor kSideBar(0x1e, 0x28, 0x38);
inline const QColor kSideBarText(0xdf, 0xe5, 0xee);
inline const QColor kSideBarMutedText(0x7d, 0x8a, 0x9f);
}  // namespace theme

// A theme icon drawn in one colour.
QIcon TintedIcon(const QString& name, const QColor& color, int size = 16);

// Plain text in a colour, and in a multiple of the usual size.
QLabel* StyledLabel(const QString& text, const QColor& color, double scale = 1, bool bold = false);

// The suite's mark and name, for a dark background.
QWidget* BrandBanner();
