/*
 * Opens a session, sends address rows and map options as one table request, and closes the
 * session, through the soap client that the handle owns. A std::exception thrown while opening is
 * kept in the handle and reported by the next map call, so a non-null handle does not prove that a
 * session exists. Closing comes after the last map call on the handle.
 */
#include "stock/maps/geo_layer.h"

#include "stock/maps/map_routines.h"

struct GeoConnection {
  explicit GeoConnection(const GeoServiceSettings& settings) : soap(settings) {}

  TKavGeoCodeSoap soap;
  QString session;
  QString error;  // why the session did not open
};

GeoHandle GeoLayer::OpenAddressWebService(const IDataGlobal&) const {
  auto connection = std::make_shared<GeoConnection>(settings_);
  try {
    connection->session = connection->soap.Connect(settings_.customer_code);
  } catch (const std::exception& error) {
    connection->error = QString::fromUtf8(error.what());
  }
  return connection;
}

bool GeoLayer::GetDigitalMap(const GeoHandle& handle, const std::vector<HaritaAdresVerisi>& rows,
                             const QStringList& options, TKavrelDataMap& map, QString& error) const {
  if (!handle) return false;
  if (!handle->error.isEmpty()) {
    error = handle->error;
    return false;
  }
  // Type 1 carries two figures, so DEGER2 must appear in the columns, the cells and the value
  // names alike.
  const bool two = AnalizTipiVer(options) == 1;
  // SELSAHA joins the captions with a backslash: "A\B" labels DEGER1 as A and DEGER2 as B.
  std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisColumnDefinition> columns{
      {"KOD", "string", "Cari Kodu"},
      {"YOLID", "long", "Yol"},
      {"KAPIID", "long", "Kapı"},
      {"DEGER1", "double", ParametreDegeriVer(&options, "SELSAHA").section('\\', 0, 0)}};
  if (two)
    columns.push_back({"DEGER2", "double", ParametreDegeriVer(&options, "SELSAHA").section('\\', 1, 1)});
  std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisRow> input;
  for (const HaritaAdresVerisi& row : rows) {
    // Cells are matched by position, so they follow the column order, road before door; 1234.56 is
    // sent as "1235".
    QStringList cols{row.KOD, QString::number(row.YOLID), QString::number(row.KAPIID),
                     QString::number(row.Deger1, 'f', 0)};
    if (two) cols << QString::number(row.Deger2, 'f', 0);
    input.push_back({cols});
  }
  std::vector<geravix_platform_webservices_DataNameValue> pairs;
  // Only the first equals sign splits: "A=b=c" becomes name A with value "b=c".
  for (const QString& option : options) pairs.push_back({option.section('=', 0, 0), option.section('=', 1)});
  geravix_platform_webservices_analysisdatamodel_DataAnalysisRecipe recipe;
  recipe.rendererType = QString::number(AnalizTipiVer(options));
  recipe.locType = QString::number(AnalizKonumTipiVer(options));
  recipe.keyColumnNames = {"KOD", "YOLID", "KAPIID"};
  recipe.valueColumnNames = two ? QStringList{"DEGER1", "DEGER2"} : QStringList{"DEGER1"};
  try {
    // The result goes into a separate record, so the caller's map, which is also an input, stays
    // unchanged on failure.
    TKavrelDataMap made = handle->soap.GetDigitalMap(handle->session, columns, input, pairs, recipe, map,
                                                     ParametreDegeriVer(&options, "POINT_X").toInt(),
                                                     ParametreDegeriVer(&options, "POINT_Y").toInt());
    if (made.url.isEmpty()) {
      error = handle->soap.GetLastKavrelError();
      return false;
    }
    map = std::move(made);
    return true;
  } catch (const std::exception& failure) {
    error = QString::fromUtf8(failure.what());
    return false;
  }
}

void GeoLayer::CloseAddressWebService(const GeoHandle& handle) const {
  if (!handle || handle->session.isEmpty()) return;
  try {
    handle->soap.Disconnect();
  } catch (const std::exception&) {
    // The session ends with the service's own timeout.
  }
}
