#include "services/mail/mail_designs.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include "platform/base/exception.h"

namespace {

constexpr char kAttachmentElement[] = "EKOLARAKGONDERILSIN";

MailDesignEntry EntryOf(const QDomElement& module) {
  const auto text = [&](const char* name) { return module.firstChildElement(name).text(); };
  MailDesignEntry entry{text("EPOSTADIZAYN"), text("TIP"), text("DZNKOD"), text("SORULSUN"), std::nullopt};
  if (!module.firstChildElement(kAttachmentElement).isNull())
    entry.EKOLARAKGONDERILSIN = text(kAttachmentElement);
  return entry;
}

}  // namespace

std::vector<MailDesignEntry> LoadEPostaDizaynBilgileri(const QString& xml) {
  if (xml.trimmed().isEmpty()) return {};
  QDomDocument document;
  if (QString error; !document.setContent(xml, &error))
    throw Exception("Invalid mail design settings: " + error);

  std::vector<MailDesignEntry> entries;
  const QDomElement list = document.documentElement().firstChildElement("MODULBILGILERI");
  for (auto module = list.firstChildElement("MODUL"); !module.isNull();
       module = module.nextSiblingElement("MODUL"))
    entries.push_back(EntryOf(module));
  return entries;
}

QString SaveEPostaDizaynBilgileri(const std::vector<MailDesignEntry>& entries) {
  QString xml;
  QXmlStreamWriter writer(&xml);
  writer.writeStartElement("EPOSTADIZAYNBILGILERI");
  writer.writeStartElement("MODULBILGILERI");
  for (const MailDesignEntry& entry : entries) {
    writer.writeStartElement("MODUL");
    writer.writeTextElement("EPOSTADIZAYN", entry.EPOSTADIZAYN);
    writer.writeTextElement("TIP", entry.TIP);
    writer.writeTextElement("DZNKOD", entry.DZNKOD);
    writer.writeTextElement("SORULSUN", entry.SORULSUN);
    if (entry.EKOLARAKGONDERILSIN) writer.writeTextElement(kAttachmentElement, *entry.EKOLARAKGONDERILSIN);
    writer.writeEndElement();
  }
  writer.writeEndDocument();
  return xml.trimmed();
}

std::optional<MailDesignEntry> EPostaDizaynModulBul(TDisIslemTipi kind, const QString& xml) {
  for (const MailDesignEntry& entry : LoadEPostaDizaynBilgileri(xml))
    if (entry.TIP == DisIslemLetter(kind)) return entry;
  return std::nullopt;
}
