/*
 * Turns a bank and branch request into a SOAP envelope, and the reply back into structures.
 * Writing is one straight pass over a QXmlStreamWriter. Reading is a recursive descent in which
 * the Reader methods share one QXmlStreamReader: each starts with the stream on its element's
 * start tag and leaves it on the matching end tag, which is what lets them nest. ParseSoapAnswer
 * walks through the wrapper elements to the answer, hands it to ReadCevap, and judges errors and
 * faults once the walk is over.
 */
#include "finance/banks/central/branch_list_messages.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

#include "platform/base/exception.h"

namespace {

constexpr char kSoapEnvelope[] = "http://schemas.xmlsoap.org/soap/envelope/";

void Element(QXmlStreamWriter& xml, const QString& name, const QString& value) {
  xml.writeTextElement(name, value);
}

// Only nullopt leaves the element out; an optional that holds an empty string still writes an
// empty element.
void Element(QXmlStreamWriter& xml, const QString& name, const std::optional<QString>& value) {
  if (value) xml.writeTextElement(name, *value);
}

// The parsing side: reads one element at a time by its local name, whatever its prefix.
class Reader {
 public:
  explicit Reader(QXmlStreamReader& xml) : xml_(xml) {}

  // Calls child(name) for each child element of the current one; child must read it to its end.
  template <typename Child>
  void Children(Child child) {
    while (xml_.readNextStartElement()) child(xml_.name().toString());
  }

  // Text inside nested elements is joined in rather than raised as a stream error. The call also
  // moves the stream to the end tag, as Children requires of its callback.
  QString Text() { return xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(); }
  void Skip() { xml_.skipCurrentElement(); }

  // The attributes belong to the start tag the stream stands on, so they must be read before
  // Children or Text moves it on. A missing attribute gives nullopt, an empty one an empty string.
  std::optional<QString> Attribute(const char* name) const {
    for (const auto& attribute : xml_.attributes())
      if (attribute.name() == QLatin1String(name)) return attribute.value().toString();
    return std::nullopt;
  }

  Banka ReadBanka() {
    // The braces fill Banka in the order of its declaration: two attributes, then four texts that
    // stay empty if their elements are absent. Reordering the struct's members would silently
    // shift the values.
    Banka banka{Attribute("sonIslemTuru"), Attribute("sonIslemZamani"), {}, {}, {}, {}};
    Children([&](const QString& name) {
      if (name == "bKd")
        banka.bKd = Text();
      else if (name == "bAd")
        banka.bAd = Text();
      else if (name == "bIlAd")
        banka.bIlAd = Text();
      else if (name == "adr")
        banka.adr = Text();
      else
        Skip();
    });
    return banka;
  }

  Sube ReadSube() {
    Sube sube;
    sube.sonIslemTuru = Attribute("sonIslemTuru");
    sube.sonIslemZamani = Attribute("sonIslemZamani");
    // Maps element names to the optional members of the local sube, so one loop can fill them. A
    // member whose element is missing stays nullopt, while an empty element gives an empty string.
    const std::pair<const char*, std::optional<QString>*> optional[] = {
        {"sIlAd", &sube.sIlAd}, {"sIlcKd", &sube.sIlcKd}, {"sIlcAd", &sube.sIlcAd}, {"adr", &sube.adr},
        {"tlf", &sube.tlf},     {"fks", &sube.fks},       {"epst", &sube.epst}};
    Children([&](const QString& name) {
      if (name == "bKd") return void(sube.bKd = Text());
      if (name == "sKd") return void(sube.sKd = Text());
      if (name == "sAd") return void(sube.sAd = Text());
      if (name == "sIlKd") return void(sube.sIlKd = Text());
      for (const auto& [member, value] : optional)
        if (name == QLatin1String(member)) return void(*value = Text());
      Skip();
    });
    return sube;
  }

  // A list element whose items are named item.
  template <typename Item, typename Read>
  std::vector<Item> List(const char* item, Read read) {
    // With no matching item the result is an empty vector, not nullopt. In ReadCevap an empty
    // blsCvp element therefore still sets answer.blsCvp, which tells it apart from an absent one.
    std::vector<Item> items;
    Children([&](const QString& name) {
      if (name == QLatin1String(item))
        items.push_back((this->*read)());
      else
        Skip();
    });
    return items;
  }

  BankaSubeleri ReadBankaSubeleri() {
    BankaSubeleri bank{
        Attribute("bKd").value_or(QString()), Attribute("sAdt").value_or("0").toDouble(), {}, {}};
    Children([&](const QString& name) {
      if (name == "banka") {
        bank.banka = ReadBanka();
      } else if (name == "sube") {
        // The vector is created with the first sube, so a bank without branches keeps nullopt
        // here, unlike the lists made by List.
        if (!bank.sube) bank.sube.emplace();
        bank.sube->push_back(ReadSube());
      } else {
        Skip();
      }
    });
    return bank;
  }

  bankaSubeOkuCevap ReadCevap() {
    bankaSubeOkuCevap answer;
    // Members are filled independently, in whatever order they arrive, and hata may stand beside
    // them. A repeated element replaces the earlier result; an unknown one is skipped so that
    // additions to the message do not break the reading.
    Children([&](const QString& name) {
      if (name == "blsCvp")
        answer.blsCvp = List<Banka>("banka", &Reader::ReadBanka);
      else if (name == "bsbCvp")
        answer.bsbCvp = List<Sube>("sube", &Reader::ReadSube);
      else if (name == "tumCvp")
        answer.tumCvp = List<BankaSubeleri>("bankaSubeleri", &Reader::ReadBankaSubeleri);
      else if (name == "bnkCvp")
        answer.bnkCvp = BNKCvp{Single<Banka>("banka", &Reader::ReadBanka)};
      else if (name == "subCvp")
        answer.subCvp = SUBCvp{Single<Sube>("sube", &Reader::ReadSube)};
      else if (name == "sgbCvp")
        answer.sgbCvp = ReadSgb();
      else if (name == "sgsCvp")
        answer.sgsCvp = ReadSgs();
      else if (name == "hata")
        answer.hata = ReadHata();
      else
        Skip();
    });
    return answer;
  }

 private:
  template <typename Item, typename Read>
  Item Single(const char* item, Read read) {
    // If the item is absent, the caller gets an empty one instead of an error; if it is repeated,
    // the last one stays.
    Item found{};
    Children([&](const QString& name) {
      if (name == QLatin1String(item))
        found = (this->*read)();
      else
        Skip();
    });
    return found;
  }

  SGBCvp ReadSgb() {
    SGBCvp answer;
    Children([&](const QString& name) {
      if (name == "banka") {
        if (!answer.banka) answer.banka.emplace();
        answer.banka->push_back(ReadBanka());
      } else if (name == "SGBYok") {
        answer.SGBYok = Text();
      } else {
        Skip();
      }
    });
    return answer;
  }

  SGSCvp ReadSgs() {
    SGSCvp answer;
    Children([&](const QString& name) {
      if (name == "sube") {
        if (!answer.sube) answer.sube.emplace();
        answer.sube->push_back(ReadSube());
      } else if (name == "SGSYok") {
        answer.SGSYok = Text();
      } else {
        Skip();
      }
    });
    return answer;
  }

  HataSonuc ReadHata() {
    HataSonuc hata;
    Children([&](const QString& name) {
      if (name == "sonucKodu")
        hata.sonucKodu = Text();
      else if (name == "aciklama")
        hata.aciklama = Text();
      else
        Skip();
    });
    return hata;
  }

  // Borrowed from the caller, who must keep it alive and who reads the stream's error state from
  // it afterwards.
  QXmlStreamReader& xml_;
};

}  // namespace

QByteArray SoapRequest(const bankaSubeOkuIstem& request, const QString& name_space) {
  QByteArray body;
  QXmlStreamWriter xml(&body);
  xml.writeStartDocument();
  // The writer holds this declaration for the next start element, so the soap prefix is declared
  // on Envelope and reused by Body.
  xml.writeNamespace(kSoapEnvelope, "soap");
  xml.writeStartElement(kSoapEnvelope, "Envelope");
  xml.writeStartElement(kSoapEnvelope, "Body");
  // The request's own namespace is the default one, so that its members are qualified without a prefix.
  xml.writeStartElement("bankaSubeOkuIstem");
  // Attributes can be written only while the start tag is open, so this must come before the first
  // member.
  xml.writeAttribute("xmlns", name_space);
  Element(xml, "blgTur", request.blgTur);
  Element(xml, "bKd", request.bKd);
  Element(xml, "sKd", request.sKd);
  // Closes the three elements that are still open: the request, Body and Envelope.
  xml.writeEndDocument();
  return body;
}

bankaSubeOkuCevap ParseSoapAnswer(const QByteArray& text) {
  QXmlStreamReader xml(text);
  Reader reader(xml);
  QString fault;
  std::optional<bankaSubeOkuCevap> answer;
  // The answer may stand in an envelope's body or alone; a fault names its reason.
  const std::function<void(const QString&)> visit = [&](const QString& name) {
    if (name == "bankaSubeOkuCevap") return void(answer = reader.ReadCevap());
    if (name == "faultstring") return void(fault = reader.Text());
    // Any other element is treated as a wrapper and searched at any depth, as in Envelope, Body,
    // bankaSubeOkuCevap. The lambda calls itself here, which is why it is held in a std::function
    // with a named type.
    reader.Children(visit);
  };
  if (xml.readNextStartElement()) visit(xml.name().toString());
  // Stream errors are judged first, since a reply cut off halfway may already have filled answer
  // with partial data. A fault comes next, because it explains why the answer is missing.
  if (xml.hasError()) throw Exception("bankaSubeOku: " + xml.errorString());
  if (!fault.isEmpty()) throw Exception("bankaSubeOku: " + fault);
  if (!answer) throw Exception("bankaSubeOku: the reply holds no answer");
  return *answer;
}
