#include "forms/services/form_layout.h"

#include <QScreen>

#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "forms/form_internals.h"
#include "forms/services/host_window.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/system/registry.h"

namespace {

enum StoredState { kNormal, kMinimized, kMaximized };

void WriteValues(const TRegistry& key, const QMap<QString, QString>& values) {
  try {
    for (const auto& [name, value] : values.asKeyValueRange())
      if (!key.ValueExists(name) || key.ReadString(name) != value) key.WriteString(name, value);
  } catch (const Exception& error) {
    DebugTrace("WriteFormInfoValues", error.Message());
  }
}

void LoadBounds(TBasisKavForm& form, const TRegistry& key) {
  if (StrToIntDef(key.ReadString("Ws"), kNormal) == kMaximized)
    return form.setWindowState(Qt::WindowMaximized);
  const auto left = TryStrToInt(key.ReadString("Left"));
  const auto top = TryStrToInt(key.ReadString("Top"));
  const auto width = TryStrToInt(key.ReadString("Width"));
  const auto height = TryStrToInt(key.ReadString("Height"));
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return;

  QRect bounds(*left, *top, *width, *height);
  // A dialog whose content has grown since, by a switch or in another language, is not cut off.
  if (form.IsModal())
    bounds.setSize(bounds.size().expandedTo(form.sizeHint()).boundedTo(form.screen()->availableSize()));
  if (!bounds.intersects(form.screen()->virtualGeometry()))
    bounds.moveCenter(form.screen()->availableGeometry().center());
  form.resize(bounds.size());
  form.move(bounds.topLeft());
}

// A value that is no number is noted, and the bar stays as the form shows it.
void ReadBarShown(TBasisKavForm& form, const TRegistry& key) {
  FormInternals& internals = form.Internals();
  const QString bar = internals.navigator ? key.ReadString("DbNavMenu") : "0";
  const auto unreadable = [](const QString& value) { return !TryStrToInt(value); };
  if (const QStringList values{key.ReadString("Ws"), bar}; std::ranges::any_of(values, unreadable)) {
    const QString value = *std::ranges::find_if(values, unreadable);
    DebugTrace("LoadFormLayout  Read Registry Error", Format("'%s' is not a valid integer value", value));
  } else {
    internals.navigator_hidden_by_user = StrToInt(bar) == 0;
  }
  UpdateNavigatorVisibility(form);
}

}  // namespace

QString FormLayoutKey(const TBasisKavForm& form) {
  if (!CurrentBasisClass) return {};
  return Format("%s\\%d.%d_%s_FormLayout", Session().FormInfoKey, form.KavMdlNo(), form.KavPrgNo(),
                form.Internals().class_name);
}

void SaveFormLayout(const TBasisKavForm& form) {
  const FormInternals& internals = form.Internals();
  if (!form.CanDoSaveFormLayout || !internals.was_shown || internals.layout_key.isEmpty()) return;
  ProfilerMark("TBasisKavForm.SaveFormLayout");
  const StoredState state = form.isMaximized() ? kMaximized : form.isMinimized() ? kMinimized : kNormal;
  const bool has_navigator = internals.navigator && !internals.navigator_hidden_by_user;
  WriteValues(TRegistry(internals.layout_key), {{"Top", QString::number(form.y())},
                                                {"Left", QString::number(form.x())},
                                                {"Height", QString::number(form.height())},
                                                {"Width", QString::number(form.width())},
                                                {"Ws", QString::number(state)},
                                                {"DbNavMenu", has_navigator ? "1" : "0"},
                                                {"ModulVer", GetFileVersionStr()}});
}

void LoadFormLayout(TBasisKavForm& form) {
  FormInternals& internals = form.Internals();
  if (!form.CanDoSaveFormLayout || internals.layout_key.isEmpty()) return;
  // In the web style the desktop places its forms; one without a border places itself.
  if (IsDesktopWebStyle() && !form.windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) return;
  ProfilerMark("TBasisKavForm.LoadFormLayout");
  const TRegistry key(internals.layout_key);
  if (key.ReadString("ModulVer") != GetFileVersionStr()) return;

  ReadBarShown(form, key);
  if (IsOwnWindow(form)) LoadBounds(form, key);
}

void WriteFormInfoValues(const QString& sub_key, const QMap<QString, QString>& values) {
  WriteValues(TRegistry(Session().FormInfoKey).SubKey(sub_key), values);
}
