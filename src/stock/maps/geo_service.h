#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QXmlStreamWriter;

// The client of the geo-code web service: SOAP over HTTP in document style, UTF-8, each action the target
// namespace followed by the operation's name. The digital map reaches it through the geo layer (geo_layer.h).

struct geravix_platform_webservices_Extent {
  double minLatitude = 0, minLongitude = 0, maxLatitude = 0, maxLongitude = 0;
};

// A map picture: its address and the area it shows.
struct geravix_platform_webservices_DataMap {
  QString overviewUrl, url;
  geravix_platform_webservices_Extent extent;
  int width = 0, height = 0;
  double scale = 0;
  int resultCode = 0;
  QString resultDesc;
};

struct geravix_platform_webservices_DataNameValue {
  QString name, value;
};

struct geravix_platform_webservices_analysisdatamodel_DataAnalysisColumnDefinition {
  QString name, type, desc;
};

struct geravix_platform_webservices_analysisdatamodel_DataAnalysisRow {
  QStringList cols;
};

struct geravix_platform_webservices_analysisdatamodel_DataAnalysisRange {
  QString description, color;
  double minValue = 0, maxValue = 0;
};

struct geravix_platform_webservices_analysisdatamodel_DataAnalysisColorScheme {
  QString baseColor, strokeColor;
  double minValue = 0, maxValue = 0;
  int colorCount = 0;
};

struct geravix_platform_webservices_analysisdatamodel_DataAnalysisRecipe {
  QString rendererType, locType;
  QStringList keyColumnNames, valueColumnNames;
  std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisRange> ranges;
  std::unique_ptr<geravix_platform_webservices_analysisdatamodel_DataAnalysisColorScheme> colorScheme;
};

// Where the service is, and who the company is to it: program switches of the "GEO" section.
struct GeoServiceSettings {
  QString endpoint;       // SERVISADRESI
  QString name_space;     // SERVISNAMESPACE
  QString customer_code;  // MUSTERIKODU

  static GeoServiceSettings Read();
};

class TKavGeoCodeSoap {
 public:
  explicit TKavGeoCodeSoap(GeoServiceSettings settings);
  ~TKavGeoCodeSoap();

  // A session id. These throw on a fault or when the service cannot be reached.
  QString Connect(const QString& CustomerCode);
  geravix_platform_webservices_DataMap GetDigitalMap(
      const QString& KavSessionId,
      const std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisColumnDefinition>&
          Input_Columns,
      const std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisRow>& Input_Rows,
      const std::vector<geravix_platform_webservices_DataNameValue>& Options,
      const geravix_platform_webservices_analysisdatamodel_DataAnalysisRecipe& EkrOptions,
      const geravix_platform_webservices_DataMap& DataMap, int Ekr_Click_X, int Ekr_Click_Y);
  QString GetLastKavrelError();
  void Disconnect();

  const GeoServiceSettings& Settings() const { return settings_; }

 private:
  struct Element;
  Element Post(const QString& operation, const std::function<void(QXmlStreamWriter&)>& body);

  GeoServiceSettings settings_;
  std::unique_ptr<QNetworkAccessManager> network_;
};
