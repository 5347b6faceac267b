/*
 * Speaks SOAP 1.1 with the geo-code service and turns its answers into plain records. The public
 * operations go through one blocking round trip, which writes the envelope, waits in a local event
 * loop, parses the answer into a tree of elements and returns the operation's response node.
 * Callers then pick the child named after the operation plus "Result" and convert its text.
 * Connect supplies the session id that most later operations send as their first parameter.
 * Network errors, HTTP errors and SOAP faults surface as exceptions, while an absent result
 * element yields an empty value, record or list.
 */
#include "stock/maps/geo_service.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/baselib/switches.h"
#include "platform/base/exception.h"

namespace {

// The SOAP 1.1 envelope namespace, which belongs with the text/xml content type and the SOAPAction
// header that Post sends.
constexpr char kSoapNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
// Passed to Qt as the transfer timeout: the request is aborted when no data moves for 60 seconds,
// so a long answer that keeps arriving is not cut off.
constexpr int kTimeoutMs = 60000;

// Seventeen significant digits let a double survive the trip through text unchanged; 0.1 is
// written as 0.10000000000000001.
QString Number(double value) { return QString::number(value, 'g', 17); }

void WriteExtent(QXmlStreamWriter& xml, const geravix_platform_webservices_Extent& extent) {
  xml.writeStartElement("extent");
  xml.writeTextElement("minLatitude", Number(extent.minLatitude));
  xml.writeTextElement("minLongitude", Number(extent.minLongitude));
  xml.writeTextElement("maxLatitude", Number(extent.maxLatitude));
  xml.writeTextElement("maxLongitude", Number(extent.maxLongitude));
  xml.writeEndElement();
}

// An empty list still writes the enclosing element, with no "string" children in it.
void WriteStrings(QXmlStreamWriter& xml, const QString& name, const QStringList& texts) {
  xml.writeStartElement(name);
  for (const QString& text : texts) xml.writeTextElement("string", text);
  xml.writeEndElement();
}

// Ids stay integers all the way: passing them through Number would lose digits above
// 9007199254740992, the limit up to which a double holds every integer.
QString Id(qint64 value) { return QString::number(value); }

}  // namespace

// An element of the answer with its children by name; repeated names keep their order.
struct TKavGeoCodeSoap::Element {
  // Character data directly inside this element; the text of nested elements stays with those
  // elements.
  QString text;
  // Runs parallel to children: names[i] is the name of children[i], so both must be appended
  // together.
  std::vector<QString> names;
  std::vector<Element> children;

  // The first match wins when a name repeats. The pointer leads into children, so it is valid only
  // while this element lives and its children are not changed; callers keep the answer in a local
  // variable for that reason.
  const Element* Child(const QString& name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return &children[i];
    return nullptr;
  }
  // An absent child and an empty one both read as an empty string, and the numeric readers below
  // turn that into 0. Callers that must tell absence from zero have to test Child first.
  QString Text(const QString& name) const {
    const Element* child = Child(name);
    return child ? child->text : QString();
  }
  double Double(const QString& name) const { return Text(name).toDouble(); }
  qint64 Long(const QString& name) const { return Text(name).toLongLong(); }
  // The items of an array, whatever their element's name.
  std::vector<const Element*> Items() const {
    // Pointers rather than copies, so the list must not outlive this element.
    std::vector<const Element*> items;
    for (const Element& child : children) items.push_back(&child);
    return items;
  }
  // Reads the nested "extent" child, not this element itself; without one the corners are all
  // zero.
  geravix_platform_webservices_Extent Extent() const {
    const Element* extent = Child("extent");
    if (!extent) return {};
    return {extent->Double("minLatitude"), extent->Double("minLongitude"), extent->Double("maxLatitude"),
            extent->Double("maxLongitude")};
  }
  int Int(const QString& name) const { return Text(name).toInt(); }
};

// Surrounding blanks are cut because the values go unchanged into the request address, the XML
// namespace and the customer code. An empty endpoint is accepted here and is refused only when the
// first call is posted.
GeoServiceSettings GeoServiceSettings::Read() {
  return {.endpoint = ReadPrgParam("GEO", "SERVISADRESI").trimmed(),
          .name_space = ReadPrgParam("GEO", "SERVISNAMESPACE").trimmed(),
          .customer_code = ReadPrgParam("GEO", "MUSTERIKODU").trimmed()};
}

TKavGeoCodeSoap::TKavGeoCodeSoap(GeoServiceSettings settings)
    : settings_(std::move(settings)), network_(std::make_unique<QNetworkAccessManager>()) {}

// Defaulted here, where QNetworkAccessManager is a complete type, which the unique_ptr needs in
// order to delete it.
TKavGeoCodeSoap::~TKavGeoCodeSoap() = default;

// Sends one operation and blocks until it is answered. The body callback writes the parameters
// inside the operation element, and the return value is a copy of the "<operation>Response" node,
// so it stays usable after the parse stack is gone. The wait runs an event loop, so timers and
// other queued events can run during the call.
TKavGeoCodeSoap::Element TKavGeoCodeSoap::Post(const QString& operation,
                                               const std::function<void(QXmlStreamWriter&)>& body) {
  if (settings_.endpoint.isEmpty()) throw Exception("No address is set for the geo-code service.");
  QByteArray envelope;
  QXmlStreamWriter writer(&envelope);
  writer.writeStartDocument();
  // Declared before the first element is started, so the prefix lands on Envelope and also serves
  // Body.
  writer.writeNamespace(kSoapNamespace, "soap");
  writer.writeStartElement(kSoapNamespace, "Envelope");
  writer.writeStartElement(kSoapNamespace, "Body");
  writer.writeStartElement(operation);
  // Must follow the start of the operation element: the declaration attaches to that open tag and
  // covers the operation and its parameters, leaving Envelope and Body in the SOAP namespace.
  writer.writeDefaultNamespace(settings_.name_space);
  // Operations without parameters pass an empty function, and calling that would throw
  // std::bad_function_call.
  if (body) body(writer);
  writer.writeEndElement();
  writer.writeEndElement();
  writer.writeEndElement();
  writer.writeEndDocument();

  QNetworkRequest request{QUrl(settings_.endpoint)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
  // The name space and the operation are joined as they are, so any separator between them has to
  // be the last character of the configured name space. The quotes are part of the header value.
  request.setRawHeader("SOAPAction", '"' + (settings_.name_space + operation).toUtf8() + '"');
  request.setTransferTimeout(kTimeoutMs);
  const std::unique_ptr<QNetworkReply> reply(network_->post(request, envelope));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished will not signal again, and waiting for it would never end.
  // User input is held back meanwhile, so a click cannot start a second call inside this one.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray content = reply->readAll();
  // Status 0 means that no HTTP answer arrived, for example on a refused connection or a timeout.
  // Error statuses are not rejected yet, since their content may hold a fault with a better
  // message.
  if (status == 0) throw Exception(operation + ": " + reply->errorString());

  // The answer's body as a tree; the fault's text when there is one.
  QXmlStreamReader xml(content);
  // The open elements from the outside in, with names as a parallel stack. Entry 0 is a nameless
  // root that is never popped. For an element a holding b, the stack grows to 3; closing b
  // attaches it to a, and closing a attaches that to the root.
  std::vector<Element> stack(1);
  std::vector<QString> names(1);
  QString fault;
  // The reader also reports its end after a syntax error, so broken XML leaves the loop and is
  // dealt with by the checks below.
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      stack.emplace_back();
      // This is the local name without prefix, so lookups such as "Envelope" work whichever prefix
      // the service chooses.
      names.push_back(xml.name().toString());
    } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
      // Appended rather than assigned, because the text of one element can arrive in several
      // pieces. Pieces of pure whitespace, such as indentation, are dropped, so a value made only
      // of blanks reads as empty.
      stack.back().text += xml.text();
    } else if (token == QXmlStreamReader::EndElement && stack.size() > 1) {
      // Moved out before the pop destroys it; after the pop, the back of the stack is the parent
      // that receives it.
      Element done = std::move(stack.back());
      const QString name = names.back();
      stack.pop_back();
      names.pop_back();
      // Noted at any depth, so the fault is found without following its path through the envelope.
      if (name == "faultstring") fault = done.text;
      stack.back().names.push_back(name);
      stack.back().children.push_back(std::move(done));
    }
  }
  // The checks run from the most to the least telling. A fault text throws even with status 200;
  // an error status whose content mentions "Fault" without giving a text gets the generic message.
  // Only then do the bare HTTP status and the XML error count.
  if (!fault.isEmpty() || (status >= 400 && content.contains("Fault")))
    throw Exception(operation + ": " + (fault.isEmpty() ? QString("SOAP fault") : fault));
  if (status >= 400) throw Exception(QString("%1: HTTP %2").arg(operation).arg(status));
  if (xml.hasError()) throw Exception(operation + ": " + xml.errorString());
  // Each step tolerates a null parent, so an answer of another shape gives an empty element
  // instead of an exception, and callers see that as an absent result.
  const Element* envelope_element = stack.front().Child("Envelope");
  const Element* body_element = envelope_element ? envelope_element->Child("Body") : nullptr;
  const Element* response = body_element ? body_element->Child(operation + "Response") : nullptr;
  return response ? *response : Element{};
}

// Returns the session id for the later calls; it is empty when the answer has no ConnectResult.
QString TKavGeoCodeSoap::Connect(const QString& CustomerCode) {
  return Post("Connect", [&](QXmlStreamWriter& xml) { xml.writeTextElement("CustomerCode", CustomerCode); })
      .Text("ConnectResult");
}

// Sends no session id. Cookies set by earlier answers go along, because one network manager serves
// the object for its whole life; ask through the same object whose call failed.
QString TKavGeoCodeSoap::GetLastKavrelError() {
  return Post("GetLastKavrelError", {}).Text("GetLastKavrelErrorResult");
}

// The answer is ignored, but a failed call still throws, so callers that close during cleanup have
// to catch it.
void TKavGeoCodeSoap::Disconnect() { Post("Disconnect", {}); }

// Writes the table, the options, the recipe and the previous map, then reads the new map. DataMap
// is input only: its url and extent tell the service which map the click point refers to, and the
// result is a separate record.
geravix_platform_webservices_DataMap TKavGeoCodeSoap::GetDigitalMap(
    const QString& KavSessionId,
    const std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisColumnDefinition>&
        Input_Columns,
    const std::vector<geravix_platform_webservices_analysisdatamodel_DataAnalysisRow>& Input_Rows,
    const std::vector<geravix_platform_webservices_DataNameValue>& Options,
    const geravix_platform_webservices_analysisdatamodel_DataAnalysisRecipe& EkrOptions,
    const geravix_platform_webservices_DataMap& DataMap, int Ekr_Click_X, int Ekr_Click_Y) {
  const Element answer = Post("GetDigitalMap", [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", KavSessionId);
    xml.writeStartElement("Input_Columns");
    for (const auto& column : Input_Columns) {
      // Array items are named after their full type, unlike the plain string lists, whose items
      // are named "string".
      xml.writeStartElement("geravix_platform_webservices_analysisdatamodel_DataAnalysisColumnDefinition");
      xml.writeTextElement("name", column.name);
      xml.writeTextElement("type", column.type);
      xml.writeTextElement("desc", column.desc);
      xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("Input_Rows");
    for (const auto& row : Input_Rows) {
      xml.writeStartElement("geravix_platform_webservices_analysisdatamodel_DataAnalysisRow");
      // The cells carry no column names, so their order has to match Input_Columns.
      WriteStrings(xml, "cols", row.cols);
      xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("Options");
    for (const auto& option : Options) {
      xml.writeStartElement("geravix_platform_webservices_DataNameValue");
      xml.writeTextElement("name", option.name);
      xml.writeTextElement("value", option.value);
      xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("EkrOptions");
    xml.writeTextElement("rendererType", EkrOptions.rendererType);
    xml.writeTextElement("locType", EkrOptions.locType);
    WriteStrings(xml, "keyColumnNames", EkrOptions.keyColumnNames);
    WriteStrings(xml, "valueColumnNames", EkrOptions.valueColumnNames);
    xml.writeStartElement("ranges");
    for (const auto& range : EkrOptions.ranges) {
      xml.writeStartElement("geravix_platform_webservices_analysisdatamodel_DataAnalysisRange");
      xml.writeTextElement("description", range.description);
      xml.writeTextElement("color", range.color);
      xml.writeTextElement("minValue", Number(range.minValue));
      xml.writeTextElement("maxValue", Number(range.maxValue));
      xml.writeEndElement();
    }
    xml.writeEndElement();
    // The colour scheme is optional and its element is left out entirely when there is none,
    // whereas an empty range list still writes "ranges".
    if (const auto* scheme = EkrOptions.colorScheme.get()) {
      xml.writeStartElement("colorScheme");
      xml.writeTextElement("baseColor", scheme->baseColor);
      xml.writeTextElement("strokeColor", scheme->strokeColor);
      xml.writeTextElement("minValue", Number(scheme->minValue));
      xml.writeTextElement("maxValue", Number(scheme->maxValue));
      xml.writeTextElement("colorCount", QString::number(scheme->colorCount));
      xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("DataMap");
    xml.writeTextElement("overviewUrl", DataMap.overviewUrl);
    xml.writeTextElement("url", DataMap.url);
    WriteExtent(xml, DataMap.extent);
    xml.writeTextElement("width", QString::number(DataMap.width));
    xml.writeTextElement("height", QString::number(DataMap.height));
    xml.writeTextElement("scale", Number(DataMap.scale));
    xml.writeTextElement("resultCode", QString::number(DataMap.resultCode));
    xml.writeTextElement("resultDesc", DataMap.resultDesc);
    xml.writeEndElement();
    xml.writeTextElement("Ekr_Click_X", QString::number(Ekr_Click_X));
    xml.writeTextElement("Ekr_Click_Y", QString::number(Ekr_Click_Y));
  });
  geravix_platform_webservices_DataMap map;
  const Element* result = answer.Child("GetDigitalMapResult");
  // Without a result the record keeps its defaults; the empty url is what the geo layer takes as
  // "no map made".
  if (!result) return map;
  map.overviewUrl = result->Text("overviewUrl");
  map.url = result->Text("url");
  if (const Element* extent = result->Child("extent"))
    map.extent = {extent->Double("minLatitude"), extent->Double("minLongitude"),
                  extent->Double("maxLatitude"), extent->Double("maxLongitude")};
  map.width = result->Int("width");
  map.height = result->Int("height");
  map.scale = result->Double("scale");
  map.resultCode = result->Int("resultCode");
  map.resultDesc = result->Text("resultDesc");
  return map;
}

namespace {

// Converts each item of an array result with the given reader, in the order of the answer. A null
// result gives an empty list, so callers cannot tell an absent array from an empty one.
template <typename Row, typename Read>
std::vector<Row> ArrayOf(const TKavGeoCodeSoap::Element* result, Read read) {
  std::vector<Row> rows;
  if (result)
    for (const auto* item : result->Items()) rows.push_back(read(*item));
  return rows;
}

}  // namespace

ArrayOfGeravix_platform_webservices_DataUlke TKavGeoCodeSoap::GetUlkeler(const QString& KavSessionId) {
  const Element answer =
      Post("GetUlkeler", [&](QXmlStreamWriter& xml) { xml.writeTextElement("KavSessionId", KavSessionId); });
  // The initialisers are positional here and in the readers below, so their order must follow the
  // field order of the record; swapping two fields of the same type would still compile.
  return ArrayOf<geravix_platform_webservices_DataUlke>(
      answer.Child("GetUlkelerResult"), [](const Element& e) {
        return geravix_platform_webservices_DataUlke{e.Long("id"), e.Text("name"), e.Text("code"),
                                                     e.Extent()};
      });
}

ArrayOfGeravix_platform_webservices_DataIl TKavGeoCodeSoap::GetTRIller(const QString& KavSessionId) {
  const Element answer =
      Post("GetTRIller", [&](QXmlStreamWriter& xml) { xml.writeTextElement("KavSessionId", KavSessionId); });
  return ArrayOf<geravix_platform_webservices_DataIl>(answer.Child("GetTRIllerResult"), [](const Element& e) {
    return geravix_platform_webservices_DataIl{e.Long("id"), e.Text("name"), e.Double("latitude"),
                                               e.Double("longitude"), e.Extent()};
  });
}

ArrayOfGeravix_platform_webservices_DataIlce TKavGeoCodeSoap::GetIlceler(const QString& KavSessionId,
                                                                         qint64 IlKodu) {
  const Element answer = Post("GetIlceler", [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", KavSessionId);
    xml.writeTextElement("IlKodu", Id(IlKodu));
  });
  // The items point into answer, which therefore has to stay a named local until the list is
  // built.
  return ArrayOf<geravix_platform_webservices_DataIlce>(
      answer.Child("GetIlcelerResult"), [](const Element& e) {
        return geravix_platform_webservices_DataIlce{e.Long("id"),          e.Text("name"),
                                                     e.Long("ilId"),        e.Double("latitude"),
                                                     e.Double("longitude"), e.Extent()};
      });
}

ArrayOfGeravix_platform_webservices_DataMahalle TKavGeoCodeSoap::GetMahalle(const QString& KavSessionId,
                                                                            qint64 IlKodu, qint64 IlceKodu) {
  const Element answer = Post("GetMahalle", [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", KavSessionId);
    xml.writeTextElement("IlKodu", Id(IlKodu));
    xml.writeTextElement("IlceKodu", Id(IlceKodu));
  });
  // Unlike the district records, these are built without a latitude and longitude; the position
  // comes only from the extent.
  return ArrayOf<geravix_platform_webservices_DataMahalle>(
      answer.Child("GetMahalleResult"), [](const Element& e) {
        return geravix_platform_webservices_DataMahalle{e.Long("id"),     e.Text("name"),    e.Long("ilId"),
                                                        e.Long("ilceId"), e.Long("beldeId"), e.Extent()};
      });
}

// The road search takes the district by id but the neighbourhood by name, and returns address
// records that carry both road and door ids, the pair that GetYolPosition and the map calls ask
// for.
ArrayOfGeravix_platform_webservices_DataAddress TKavGeoCodeSoap::GetYol(const QString& KavSessionId,
                                                                        qint64 IlceKodu,
                                                                        const QString& MahalleAdi) {
  const Element answer = Post("GetYol", [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", KavSessionId);
    xml.writeTextElement("IlceKodu", Id(IlceKodu));
    xml.writeTextElement("MahalleAdi", MahalleAdi);
  });
  return ArrayOf<geravix_platform_webservices_DataAddress>(
      answer.Child("GetYolResult"), [](const Element& e) {
        return geravix_platform_webservices_DataAddress{
            e.Text("ulkeAdi"), e.Text("ilAdi"),    e.Text("ilceAdi"), e.Text("mahalleAdi"),
            e.Long("yolId"),   e.Text("yolAdi"),   e.Long("kapiId"),  e.Text("kapiNo"),
            e.Text("kapiAdi"), e.Text("postaKodu")};
      });
}

geravix_platform_webservices_DataPoint TKavGeoCodeSoap::GetYolPosition(const QString& KavSessionId,
                                                                       qint64 YolId, qint64 KapiId) {
  const Element answer = Post("GetYolPosition", [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", KavSessionId);
    xml.writeTextElement("YolId", Id(YolId));
    xml.writeTextElement("KapiId", Id(KapiId));
  });
  const Element* e = answer.Child("GetYolPositionResult");
  // An absent result gives an empty point, whose coordinates alone do not show that nothing was
  // found.
  if (!e) return {};
  return {e->Long("no"),          e->Long("pointId"),  e->Text("name"),       e->Int("type"),
          e->Text("address"),     e->Text("tel"),      e->Text("fax"),        e->Double("latitude"),
          e->Double("longitude"), e->Int("zoomLevel"), e->Double("tolerance")};
}

// Shared by the normal and the satellite map, which take the same parameters. The operation name
// selects both the request and the result: "GetSatMap" is read back from "GetSatMapResult".
geravix_platform_webservices_DataMap TKavGeoCodeSoap::MapCall(
    const QString& operation, const QString& session, qint64 road, qint64 door,
    const geravix_platform_webservices_Extent& extent, int width, int height,
    const ArrayOfGeravix_platform_webservices_DataNameValue& options) {
  const Element answer = Post(operation, [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", session);
    xml.writeTextElement("YolId", Id(road));
    xml.writeTextElement("KapiId", Id(door));
    // Written out by hand because the parameter is called "Ext" here, while WriteExtent uses the
    // fixed name "extent".
    xml.writeStartElement("Ext");
    xml.writeTextElement("minLatitude", Number(extent.minLatitude));
    xml.writeTextElement("minLongitude", Number(extent.minLongitude));
    xml.writeTextElement("maxLatitude", Number(extent.maxLatitude));
    xml.writeTextElement("maxLongitude", Number(extent.maxLongitude));
    xml.writeEndElement();
    xml.writeTextElement("MapWidth", QString::number(width));
    xml.writeTextElement("MapHeight", QString::number(height));
    xml.writeStartElement("Options");
    for (const auto& option : options) {
      xml.writeStartElement("geravix_platform_webservices_DataNameValue");
      xml.writeTextElement("name", option.name);
      xml.writeTextElement("value", option.value);
      xml.writeEndElement();
    }
    xml.writeEndElement();
  });
  geravix_platform_webservices_DataMap map;
  const Element* e = answer.Child(operation + "Result");
  // As with the digital map, the defaults are returned and no exception is thrown.
  if (!e) return map;
  map = {e->Text("overviewUrl"), e->Text("url"),     e->Extent(),          e->Int("width"),
         e->Int("height"),       e->Double("scale"), e->Int("resultCode"), e->Text("resultDesc")};
  return map;
}

geravix_platform_webservices_DataMap TKavGeoCodeSoap::GetNormMap(
    const QString& KavSessionId, qint64 YolId, qint64 KapiId, const geravix_platform_webservices_Extent& Ext,
    int MapWidth, int MapHeight, const ArrayOfGeravix_platform_webservices_DataNameValue& Options) {
  return MapCall("GetNormMap", KavSessionId, YolId, KapiId, Ext, MapWidth, MapHeight, Options);
}

geravix_platform_webservices_DataMap TKavGeoCodeSoap::GetSatMap(
    const QString& KavSessionId, qint64 YolId, qint64 KapiId, const geravix_platform_webservices_Extent& Ext,
    int MapWidth, int MapHeight, const ArrayOfGeravix_platform_webservices_DataNameValue& Options) {
  return MapCall("GetSatMap", KavSessionId, YolId, KapiId, Ext, MapWidth, MapHeight, Options);
}

// Lets the service split a free-form address into its parts; parts that it does not return stay
// empty, and absent ids become 0.
geravix_platform_webservices_DataAddressParsed TKavGeoCodeSoap::GetDetailAdrByFreeText(
    const QString& KavSessionId, const QString& FreeAddressText) {
  const Element answer = Post("GetDetailAdrByFreeText", [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", KavSessionId);
    xml.writeTextElement("FreeAddressText", FreeAddressText);
  });
  const Element* e = answer.Child("GetDetailAdrByFreeTextResult");
  if (!e) return {};
  geravix_platform_webservices_DataAddressParsed address;
  // Pairs each text field with its element name, so a new text field needs just one more entry.
  // The pointers lead into the local address, which outlives the loop.
  for (auto [field, name] : std::initializer_list<std::pair<QString*, const char*>>{
           {&address.ulkeAdi, "ulkeAdi"},     {&address.ilAdi, "ilAdi"},
           {&address.ilceAdi, "ilceAdi"},     {&address.beldeAdi, "beldeAdi"},
           {&address.kademeAdi, "kademeAdi"}, {&address.mahalleAdi, "mahalleAdi"},
           {&address.koyAdi, "koyAdi"},       {&address.semtAdi, "semtAdi"},
           {&address.caddeAdi, "caddeAdi"},   {&address.sokakAdi, "sokakAdi"},
           {&address.yolAdi, "yolAdi"},       {&address.site, "site"},
           {&address.blokNo, "blokNo"},       {&address.kapiNo, "kapiNo"},
           {&address.kapiAdi, "kapiAdi"},     {&address.daireNo, "daireNo"},
           {&address.katNo, "katNo"},         {&address.aciklama, "aciklama"},
           {&address.postaKodu, "postaKodu"}, {&address.mapUrl, "mapUrl"},
           {&address.satUrl, "satUrl"},       {&address.geocodeId, "geocodeId"}})
    *field = e->Text(name);
  // Ids and extent are not strings, so they are converted outside the table.
  address.yolId = e->Long("yolId");
  address.kapiId = e->Long("kapiId");
  address.extent = e->Extent();
  return address;
}

// Returns the service's text as it comes, without splitting it; an absent result is an empty
// string.
QString TKavGeoCodeSoap::GetAdrNodesIdByYolId(const QString& KavSessionId, qint64 YolId, qint64 KapiId) {
  return Post("GetAdrNodesIdByYolId",
              [&](QXmlStreamWriter& xml) {
                xml.writeTextElement("KavSessionId", KavSessionId);
                xml.writeTextElement("YolId", Id(YolId));
                xml.writeTextElement("KapiId", Id(KapiId));
              })
      .Text("GetAdrNodesIdByYolIdResult");
}

QString TKavGeoCodeSoap::GetAdrNodesDescByYolId(const QString& KavSessionId, qint64 YolId, qint64 KapiId) {
  return Post("GetAdrNodesDescByYolId",
              [&](QXmlStreamWriter& xml) {
                xml.writeTextElement("KavSessionId", KavSessionId);
                xml.writeTextElement("YolId", Id(YolId));
                xml.writeTextElement("KapiId", Id(KapiId));
              })
      .Text("GetAdrNodesDescByYolIdResult");
}

// Reports an operation kind to the service by name. Nothing is returned, yet a fault or network
// error still throws.
void TKavGeoCodeSoap::Do_Kontor_Insert(const QString& KavSessionId, TGeravixWebServisOprType OprType) {
  // Indexed by the numeric value of the enum, so the entries must keep the enum's order and the
  // value must lie between 0 and 12. A value of 3, for instance, sends "otGetIlceler". A new enum
  // value needs its name added at the same position.
  static const char* const kNames[] = {"otNone",
                                       "otGetUlkeler",
                                       "otGetTRIller",
                                       "otGetIlceler",
                                       "otGetMahalle",
                                       "otGetYol",
                                       "otGetYolPosition",
                                       "otGetNormMap",
                                       "otGetSatMap",
                                       "otGetDetailAdrByFreeText",
                                       "otGetAdrNodesIdByYolId",
                                       "otGetAdrNodesDescByYolId",
                                       "otGetDigitalMap"};
  Post("Do_Kontor_Insert", [&](QXmlStreamWriter& xml) {
    xml.writeTextElement("KavSessionId", KavSessionId);
    xml.writeTextElement("OprType", kNames[static_cast<int>(OprType)]);
  });
}
