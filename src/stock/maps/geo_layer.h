#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "stock/maps/geo_service.h"

class IDataGlobal;

// The geo layer between the digital map and the geo-code service: it opens a session with the company's
// customer code, turns address rows and map options into a thematic map, and closes the session again.

// The figures of one address: the account, its road and door, and up to two values.
struct HaritaAdresVerisi {
  QString KOD;
  qint64 KAPIID = 0;
  qint64 YOLID = 0;
  double Deger1 = 0;
  double Deger2 = 0;
};

using TKavrelDataMap = geravix_platform_webservices_DataMap;

struct GeoConnection;
using GeoHandle = std::shared_ptr<GeoConnection>;

class GeoLayer {
 public:
  explicit GeoLayer(GeoServiceSettings settings) : settings_(std::move(settings)) {}

  GeoHandle OpenAddressWebService(const IDataGlobal& data_global) const;
  // True when the map was made: the record then carries the picture's address and the area shown. The
  // options are "NAME=value" lines.
  bool GetDigitalMap(const GeoHandle& handle, const std::vector<HaritaAdresVerisi>& rows,
                     const QStringList& options, TKavrelDataMap& map, QString& error) const;
  void CloseAddressWebService(const GeoHandle& handle) const;

 private:
  GeoServiceSettings settings_;
};
