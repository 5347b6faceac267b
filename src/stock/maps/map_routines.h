#pragma once

#include <QStringList>
#include <memory>

class GeoLayer;
class TKavWebBrowser;

// What the digital stock map needs: its library, its page, and the display options of the map form, which
// are "NAME=value" lines.

// The geo layer on the geo-code service of the company's settings; warns when no service is set.
std::shared_ptr<const GeoLayer> GeoDllYukle();

// Shows the page in the map form's browser.
void HaritaHtmlYaz(TKavWebBrowser& browser, const QString& html);

// Empty without a list, or without that option.
QString ParametreDegeriVer(const QStringList* options, const QString& name);

// Which captions the map form shows for its options: of the location kind 0 none, 1 by province, 2 by
// district, 3 by region; of the analysis kind 0 none, 1 pie slices, 2 own distribution. Both raise for an
// option that is no number.
int AnalizKonumTipiVer(const QStringList& options);
int AnalizTipiVer(const QStringList& options);
