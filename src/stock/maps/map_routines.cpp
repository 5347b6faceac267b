/*
 * Small helpers for the digital stock map: one builds the geo layer from the settings, one hands a
 * page to the browser, and the others turn "NAME=value" options into the caption numbers of the
 * map form.
 */
#include "stock/maps/map_routines.h"

#include "controls/web/kav_web_browser.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/base/format.h"
#include "stock/maps/geo_layer.h"

namespace {

namespace msg {
constexpr int kUnreadable = 16685;
}  // namespace msg

constexpr char kMapLibrary[] = "KavGEO.DLL";

}  // namespace

std::shared_ptr<const GeoLayer> GeoDllYukle() {
  GeoServiceSettings settings = GeoServiceSettings::Read();
  if (settings.endpoint.isEmpty())
    RaiseWarning(GetMessageText(msg::kUnreadable, Session().OrtakProgDir() + kMapLibrary));
  return std::make_shared<const GeoLayer>(std::move(settings));
}

void HaritaHtmlYaz(TKavWebBrowser& browser, const QString& html) { browser.LoadFromString(html); }

// The equals sign is part of the prefix, so "ANALIZTIPI" does not match a line "ANALIZTIPI2=1".
// Case matters, and the first matching line wins.
QString ParametreDegeriVer(const QStringList* options, const QString& name) {
  if (!options) return {};
  const QString prefix = name + '=';
  for (const QString& option : *options)
    if (option.startsWith(prefix)) return option.mid(prefix.size());
  return {};
}

// The option's numbers differ from the caption's: 0 becomes 3, by region, while 1 and 2 stay as
// they are.
int AnalizKonumTipiVer(const QStringList& options) {
  switch (StrToInt(ParametreDegeriVer(&options, "ANALIZKONUMTIPI"))) {
    case 0:
      return 3;
    case 1:
      return 1;
    case 2:
      return 2;
    default:
      return 0;
  }
}

// Shifts the option by one, so 0 gives 1 and 1 gives 2, which leaves 0 free for no caption.
int AnalizTipiVer(const QStringList& options) {
  switch (StrToInt(ParametreDegeriVer(&options, "ANALIZTIPI"))) {
    case 0:
      return 1;
    case 1:
      return 2;
    default:
      return 0;
  }
}
