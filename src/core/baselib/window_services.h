#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

// Enables or disables all that lies in the control, except the named ones and what lies in those.
void SetControlsEnabledExcept(QWidget& control, bool enabled, bool include_self, const QStringList& names);

// Adds "Paket Çalıştır" to a window's menu when packages of this movement kind exist; else returns null.
// The action's data is kRunPackageCommand.
inline constexpr int kRunPackageCommand = 1107;
QAction* AddRunPackageMenuItem(QMenu& window_menu, const QString& movement_kind);

// The square barcode last read on the form, when the company keeps it.
QString GetKareBarkodLabelValue(const QWidget& form, bool clear);

// The colour of progress bars.
QColor GetThemeColor();
