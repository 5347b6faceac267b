/*
 * Declares the client of the geo-code service and the plain records its calls take and return. A
 * caller reads GeoServiceSettings, builds a TKavGeoCodeSoap on them, gets a session id from
 * Connect and passes it to the address, map and counting operations. The address lookups narrow
 * step by step, from countries and provinces through districts and quarters to roads and doors,
 * and each step takes codes, names or ids of the steps before it. The records hold their own data,
 * and their numbers start at zero.
 */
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
  // There is no flag for an extent that was not filled in: it is the single point 0, 0, so code
  // that needs an area has to test for minimum and maximum being equal.
  double minLatitude = 0, minLongitude = 0, maxLatitude = 0, maxLongitude = 0;
};

// A map picture: its address and the area it shows.
struct geravix_platform_webservices_DataMap {
  QString overviewUrl, url;
  geravix_platform_webservices_Extent extent;
  int width = 0, height = 0;
  double scale = 0;
  // The picture carries a result of its own besides the exceptions of the call, so a call that
  // returns normally can still bring a code and a text that concern the picture.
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
  // The cells are bare strings without column names, so a cell belongs to a column only by its
  // position in the list.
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
  // Columns are named here by text and not by index, so renaming a column definition means
  // changing these lists too.
  QStringList keyColumnNames, valueColumnNames;
  std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisRange> ranges;
  // May be null, which leaves the recipe without a colour scheme. The pointer also makes the
  // recipe movable but not copyable, which is why GetDigitalMap takes it by const reference.
  std::unique_ptr<geravix_platform_webservices_analysisdatamodel_DataAnalysisColorScheme> colorScheme;
};

struct geravix_platform_webservices_DataUlke {
  qint64 id = 0;
  QString name, code;
  geravix_platform_webservices_Extent extent;
};

struct geravix_platform_webservices_DataIl {
  qint64 id = 0;
  QString name;
  double latitude = 0, longitude = 0;
  geravix_platform_webservices_Extent extent;
};

struct geravix_platform_webservices_DataIlce {
  qint64 id = 0;
  QString name;
  // A district points to its province by id only; the province's name has to come from the DataIl
  // record with that id.
  qint64 ilId = 0;
  double latitude = 0, longitude = 0;
  geravix_platform_webservices_Extent extent;
};

struct geravix_platform_webservices_DataMahalle {
  qint64 id = 0;
  QString name;
  qint64 ilId = 0, ilceId = 0, beldeId = 0;
  geravix_platform_webservices_Extent extent;
};

struct geravix_platform_webservices_DataAddress {
  QString ulkeAdi, ilAdi, ilceAdi, mahalleAdi;
  // The road and the door have an id beside their text. The ids are what GetYolPosition and the
  // map calls ask for, while yolAdi and kapiNo are for reading; 0 stands for an id that was not
  // filled in.
  qint64 yolId = 0;
  QString yolAdi;
  qint64 kapiId = 0;
  QString kapiNo, kapiAdi, postaKodu;
};

struct geravix_platform_webservices_DataAddressParsed {
  QString ulkeAdi, ilAdi, ilceAdi, beldeAdi, kademeAdi, mahalleAdi, koyAdi, semtAdi, caddeAdi, sokakAdi,
      yolAdi;
  qint64 yolId = 0;
  QString site, blokNo, kapiNo, kapiAdi, daireNo, katNo;
  qint64 kapiId = 0;
  QString aciklama, postaKodu, mapUrl, satUrl, geocodeId;
  geravix_platform_webservices_Extent extent;
};

struct geravix_platform_webservices_DataPoint {
  qint64 no = 0, pointId = 0;
  QString name;
  int type = 0;
  QString address, tel, fax;
  double latitude = 0, longitude = 0;
  int zoomLevel = 0;
  double tolerance = 0;
};

using ArrayOfGeravix_platform_webservices_DataUlke = std::vector<geravix_platform_webservices_DataUlke>;
using ArrayOfGeravix_platform_webservices_DataIl = std::vector<geravix_platform_webservices_DataIl>;
using ArrayOfGeravix_platform_webservices_DataIlce = std::vector<geravix_platform_webservices_DataIlce>;
using ArrayOfGeravix_platform_webservices_DataMahalle = std::vector<geravix_platform_webservices_DataMahalle>;
using ArrayOfGeravix_platform_webservices_DataAddress = std::vector<geravix_platform_webservices_DataAddress>;

// What a use of the service is counted as.
enum class TGeravixWebServisOprType {
  // The values number from 0 for otNone to 12 for otGetDigitalMap in this order, so a value put in
  // the middle renumbers those after it.
  otNone,
  otGetUlkeler,
  otGetTRIller,
  otGetIlceler,
  otGetMahalle,
  otGetYol,
  otGetYolPosition,
  otGetNormMap,
  otGetSatMap,
  otGetDetailAdrByFreeText,
  otGetAdrNodesIdByYolId,
  otGetAdrNodesDescByYolId,
  otGetDigitalMap
};

using ArrayOfGeravix_platform_webservices_DataNameValue =
    std::vector<geravix_platform_webservices_DataNameValue>;

// Where the service is, and who the company is to it: program switches of the "GEO" section.
struct GeoServiceSettings {
  QString endpoint;       // SERVISADRESI
  QString name_space;     // SERVISNAMESPACE
  QString customer_code;  // MUSTERIKODU

  // Fills the three settings from the program switches. GeoDllYukle takes an empty endpoint to
  // mean that no service is set.
  static GeoServiceSettings Read();
};

class TKavGeoCodeSoap {
 public:
  explicit TKavGeoCodeSoap(GeoServiceSettings settings);
  // Defined out of line because QNetworkAccessManager is only declared in this header, and the
  // unique_ptr that owns it can delete it only where the full type is known.
  ~TKavGeoCodeSoap();

  // A session id. These throw on a fault or when the service cannot be reached.
  QString Connect(const QString& CustomerCode);
  // A DataMap goes in as well as coming back, so the caller can hand over the picture it has
  // together with the point that was clicked on it.
  geravix_platform_webservices_DataMap GetDigitalMap(
      const QString& KavSessionId,
      const std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisColumnDefinition>&
          Input_Columns,
      const std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisRow>& Input_Rows,
      const std::vector<geravix_platform_webservices_DataNameValue>& Options,
      const geravix_platform_webservices_analysisdatamodel_DataAnalysisRecipe& EkrOptions,
      const geravix_platform_webservices_DataMap& DataMap, int Ekr_Click_X, int Ekr_Click_Y);
  ArrayOfGeravix_platform_webservices_DataUlke GetUlkeler(const QString& KavSessionId);
  ArrayOfGeravix_platform_webservices_DataIl GetTRIller(const QString& KavSessionId);
  ArrayOfGeravix_platform_webservices_DataIlce GetIlceler(const QString& KavSessionId, qint64 IlKodu);
  ArrayOfGeravix_platform_webservices_DataMahalle GetMahalle(const QString& KavSessionId, qint64 IlKodu,
                                                             qint64 IlceKodu);
  // Unlike the lookups before it, this one takes the quarter by name and not by id, within the
  // district given by its code.
  ArrayOfGeravix_platform_webservices_DataAddress GetYol(const QString& KavSessionId, qint64 IlceKodu,
                                                         const QString& MahalleAdi);
  geravix_platform_webservices_DataPoint GetYolPosition(const QString& KavSessionId, qint64 YolId,
                                                        qint64 KapiId);
  geravix_platform_webservices_DataMap GetNormMap(
      const QString& KavSessionId, qint64 YolId, qint64 KapiId,
      const geravix_platform_webservices_Extent& Ext, int MapWidth, int MapHeight,
      const ArrayOfGeravix_platform_webservices_DataNameValue& Options);
  geravix_platform_webservices_DataMap GetSatMap(
      const QString& KavSessionId, qint64 YolId, qint64 KapiId,
      const geravix_platform_webservices_Extent& Ext, int MapWidth, int MapHeight,
      const ArrayOfGeravix_platform_webservices_DataNameValue& Options);
  geravix_platform_webservices_DataAddressParsed GetDetailAdrByFreeText(const QString& KavSessionId,
                                                                        const QString& FreeAddressText);
  QString GetAdrNodesIdByYolId(const QString& KavSessionId, qint64 YolId, qint64 KapiId);
  QString GetAdrNodesDescByYolId(const QString& KavSessionId, qint64 YolId, qint64 KapiId);
  // Counting a use is a call of its own: no other operation takes an operation type.
  void Do_Kontor_Insert(const QString& KavSessionId, TGeravixWebServisOprType OprType);
  QString GetLastKavrelError();
  void Disconnect();

  // The reference points into this object, so it must not be kept longer than the client lives.
  const GeoServiceSettings& Settings() const { return settings_; }

  // The answer of an operation as a tree of elements.
  struct Element;

 private:
  // Takes the parameters that GetNormMap and GetSatMap have in common, with the operation's name
  // in front to tell the two apart.
  geravix_platform_webservices_DataMap MapCall(
      const QString& operation, const QString& session, qint64 road, qint64 door,
      const geravix_platform_webservices_Extent& extent, int width, int height,
      const ArrayOfGeravix_platform_webservices_DataNameValue& options);
  // The body callback receives the XML writer, so an operation supplies only its own content and
  // the rest of the request has one place.
  Element Post(const QString& operation, const std::function<void(QXmlStreamWriter&)>& body);

  GeoServiceSettings settings_;
  // Owned by this client alone, which also rules out copying a TKavGeoCodeSoap.
  std::unique_ptr<QNetworkAccessManager> network_;
};
