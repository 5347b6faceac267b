#include "stock/maps/geo_service.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>

#include "core/baselib/switches.h"
#include "platform/base/exception.h"

namespace {

constexpr char kSoapNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr int kTimeoutMs = 60000;

QString Number(double value) { return QString::number(value, 'g', 17); }

void WriteExtent(QXmlStreamWriter& xml, const geravix_platform_webservices_Extent& extent) {
  xml.writeStartElement("extent");
  xml.writeTextElement("minLatitude", Number(extent.minLatitude));
  xml.writeTextElement("minLongitude", Number(extent.minLongitude));
  xml.writeTextElement("maxLatitude", Number(extent.maxLatitude));
  xml.writeTextElement("maxLongitude", Number(extent.maxLongitude));
  xml.writeEndElement();
}

void WriteStrings(QXmlStreamWriter& xml, const QString& name, const QStringList& texts) {
  xml.writeStartElement(name);
  for (const QString& text : texts) xml.writeTextElement("string", text);
  xml.writeEndElement();
}

}  // namespace

// An element of the answer with its children by name; repeated names keep their order.
struct TKavGeoCodeSoap::Element {
  QString text;
  std::multimap<QString, Element> children;

  const Element* Child(const QString& name) const {
    const auto found = children.find(name);
    return found == children.end() ? nullptr : &found->second;
  }
  QString Text(const QString& name) const {
    const Element* child = Child(name);
    return child ? child->text : QString();
  }
  double Double(const QString& name) const { return Text(name).toDouble(); }
  int Int(const QString& name) const { return Text(name).toInt(); }
};

GeoServiceSettings GeoServiceSettings::Read() {
  return {.endpoint = ReadPrgParam("GEO", "SERVISADRESI").trimmed(),
          .name_space = ReadPrgParam("GEO", "SERVISNAMESPACE").trimmed(),
          .customer_code = ReadPrgParam("GEO", "MUSTERIKODU").trimmed()};
}

TKavGeoCodeSoap::TKavGeoCodeSoap(GeoServiceSettings settings)
    : settings_(std::move(settings)), network_(std::make_unique<QNetworkAccessManager>()) {}

TKavGeoCodeSoap::~TKavGeoCodeSoap() = default;

TKavGeoCodeSoap::Element TKavGeoCodeSoap::Post(const QString& operation,
                                               const std::function<void(QXmlStreamWriter&)>& body) {
  if (settings_.endpoint.isEmpty()) throw Exception("No address is set for the geo-code service.");
  QByteArray envelope;
  QXmlStreamWriter writer(&envelope);
  writer.writeStartDocument();
  writer.writeNamespace(kSoapNamespace, "soap");
  writer.writeStartElement(kSoapNamespace, "Envelope");
  writer.writeStartElement(kSoapNamespace, "Body");
  writer.writeStartElement(operation);
  writer.writeDefaultNamespace(settings_.name_space);
  if (body) body(writer);
  writer.writeEndElement();
  writer.writeEndElement();
  writer.writeEndElement();
  writer.writeEndDocument();

  QNetworkRequest request{QUrl(settings_.endpoint)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
  request.setRawHeader("SOAPAction", '"' + (settings_.name_space + operation).toUtf8() + '"');
  request.setTransferTimeout(kTimeoutMs);
  const std::unique_ptr<QNetworkReply> reply(network_->post(request, envelope));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray content = reply->readAll();
  if (status == 0) throw Exception(operation + ": " + reply->errorString());

  // The answer's body as a tree; the fault's text when there is one.
  QXmlStreamReader xml(content);
  std::vector<Element> stack(1);
  std::vector<QString> names(1);
  QString fault;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      stack.emplace_back();
      names.push_back(xml.name().toString());
    } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
      stack.back().text += xml.text();
    } else if (token == QXmlStreamReader::EndElement && stack.size() > 1) {
      Element done = std::move(stack.back());
      const QString name = names.back();
      stack.pop_back();
      names.pop_back();
      if (name == "faultstring") fault = done.text;
      stack.back().children.emplace(name, std::move(done));
    }
  }
  if (!fault.isEmpty() || (status >= 400 && content.contains("Fault")))
    throw Exception(operation + ": " + (fault.isEmpty() ? QString("SOAP fault") : fault));
  if (status >= 400) throw Exception(QString("%1: HTTP %2").arg(operation).arg(status));
  if (xml.hasError()) throw Exception(operation + ": " + xml.errorString());
  const Element* envelope_element = stack.front().Child("Envelope");
  const Element* body_element = envelope_element ? envelope_element->Child("Body") : nullptr;
  const Element* response = body_element ? body_element->Child(operation + "Response") : nullptr;
  return response ? *response : Element{};
}

QString TKavGeoCodeSoap::Connect(const QString& CustomerCode) {
  return Post("Connect", [&](QXmlStreamWriter& xml) { xml.writeTextElement("CustomerCode", CustomerCode); })
      .Text("ConnectResult");
}

QString TKavGeoCodeSoap::GetLastKavrelError() {
  return Post("GetLastKavrelError", {}).Text("GetLastKavrelErrorResult");
}

void TKavGeoCodeSoap::Disconnect() { Post("Disconnect", {}); }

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
