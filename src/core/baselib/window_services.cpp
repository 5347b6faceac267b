#include "core/baselib/window_services.h"

#include <QLabel>
#include <QMenu>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/base/string_list.h"
#include "platform/ui/components.h"

namespace {

bool IsNamed(const QWidget& control, const QStringList& names) {
  return IndexOfText(names, control.objectName()) >= 0;
}

bool HoldsNamed(const QWidget& control, const QStringList& names) {
  return std::ranges::any_of(control.findChildren<QWidget*>(),
                             [&](const QWidget* child) { return IsNamed(*child, names); });
}

// A disabled container would disable the named controls in it, so it stays enabled.
void SetEnabledAround(QWidget& control, bool enabled, const QStringList& names) {
  if (enabled || !HoldsNamed(control, names)) control.setEnabled(enabled);
}

}  // namespace

void SetControlsEnabledExcept(QWidget& control, bool enabled, bool include_self, const QStringList& names) {
  if (include_self && !IsNamed(control, names)) SetEnabledAround(control, enabled, names);
  for (QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!IsNamed(*child, names) && !child->isWindow()) SetControlsEnabledExcept(*child, enabled, true, names);
}

QAction* AddRunPackageMenuItem(QMenu& window_menu, const QString& movement_kind) {
  if (!QueryExists("SELECT HAREKET_TIPI FROM SABLONMAS WHERE HAREKET_TIPI = $0", movement_kind))
    return nullptr;
  window_menu.addSeparator();
  QAction* action = window_menu.addAction(GetModulMessageText(16828, kStockModule));
  action->setData(kRunPackageCommand);
  return action;
}

QString GetKareBarkodLabelValue(const QWidget& form, bool clear) {
  if (!GetPrgParamBool("STOK", "KAREBARCODEDEGERSAKLA")) return {};
  auto* label = FindComponent<QLabel>(form, "KareBarkodLabel_9999");
  if (!label) return {};
  if (clear) label->clear();
  return label->text();
}

QColor GetThemeColor() { return {0x7C, 0x35, 0x32}; }
