#include "core/support/report_list.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include "platform/base/exception.h"
#include "platform/base/format.h"

namespace {

std::optional<QString> TextOf(const QDomElement& report, const QString& attribute) {
  return report.hasAttribute(attribute) ? std::optional(report.attribute(attribute)) : std::nullopt;
}

std::optional<int> NumberOf(const QDomElement& report, const QString& attribute) {
  const auto text = TextOf(report, attribute);
  return text ? std::optional(StrToInt(*text)) : std::nullopt;
}

}  // namespace

QString TReportList::XMLData() const {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.writeStartElement("RaporListesi");
  if (!Items.empty()) xml.writeStartElement("Raporlar");
  for (const TRaporType& report : Items) {
    xml.writeEmptyElement("Rapor");
    if (report.Tip) xml.writeAttribute("Tip", QString::number(*report.Tip));
    if (report.Modul) xml.writeAttribute("Modul", QString::number(*report.Modul));
    if (report.Grup) xml.writeAttribute("Grup", *report.Grup);
    if (report.Baslik) xml.writeAttribute("Baslik", *report.Baslik);
    if (report.DosyaAdi) xml.writeAttribute("DosyaAdi", *report.DosyaAdi);
  }
  xml.writeEndDocument();
  return text.trimmed();
}

void TReportList::SetXMLData(const QString& xml) {
  QDomDocument document;
  if (QString error; !document.setContent(xml, &error))
    throw Exception("The report list cannot be read: " + error);
  std::vector<TRaporType> reports;
  for (QDomElement report =
           document.documentElement().firstChildElement("Raporlar").firstChildElement("Rapor");
       !report.isNull(); report = report.nextSiblingElement("Rapor"))
    reports.push_back({NumberOf(report, "Tip"), NumberOf(report, "Modul"), TextOf(report, "Grup"),
                       TextOf(report, "Baslik"), TextOf(report, "DosyaAdi")});
  Items = std::move(reports);
}
