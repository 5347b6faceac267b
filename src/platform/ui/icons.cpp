#include "platform/ui/icons.h"

#include <QStandardPaths>

namespace {

// Without a desktop environment Qt knows neither a theme nor where themes lie.
bool PrepareThemes() {
  QStringList paths = QIcon::themeSearchPaths();
  paths += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                     QStandardPaths::LocateDirectory);
  paths.removeDuplicates();
  QIcon::setThemeSearchPaths(paths);
  QIcon::setFallbackThemeName("breeze");
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") QIcon::setThemeName("breeze");
  return true;
}

}  // namespace

QIcon ThemeIcon(const QString& name) {
  [[maybe_unused]] static const bool prepared = PrepareThemes();
  return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}
