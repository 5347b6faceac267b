/*
 * Converts lookup definitions to XML and back. The Describe functions name each element and
 * attribute once, and a Writer or a Reader passed to them decides the direction, so both stay in
 * step. Nested elements are handled by Child and repeated ones by List, which call back into the
 * description of the inner part. OpenLookup sends the resulting markup to the library and records
 * the first chosen value.
 */
#include "controls/lookups/lookup_definition.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include "controls/lookups/lookup.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

// Matters only when reading; the Writer ignores it. The Writer's text overload takes no Presence,
// so a text attribute cannot be marked as required without extending it.
enum Presence { kOptional, kRequired };

// Each element is described once; a Writer or a Reader walks the description.

template <typename Io, typename Column>
void DescribeColumn(Io& io, Column& column) {
  io.Attribute("Adi", column.Adi);
  io.Attribute("Baslik", column.Baslik);
  io.Attribute("SahaTipi", column.SahaTipi, kRequired);
  io.Attribute("Arama", column.Arama, kRequired);
  io.Attribute("KDSTipi", column.KDSTipi);
  io.Attribute("Filter", column.Filter);
  io.Attribute("ColWidth", column.ColWidth);
}

template <typename Io, typename Database>
void DescribeDatabase(Io& io, Database& database) {
  // Must come first: when reading, its value decides whether the next two may be absent. With
  // AktifVT="false" a missing VTTip throws; with "true" it stays 0.
  io.Attribute("AktifVT", database.AktifVT, kRequired);
  const Presence of_another = database.AktifVT ? kOptional : kRequired;
  io.Attribute("KavrelPrg", database.KavrelPrg, of_another);
  io.Attribute("VTTip", database.VTTip, of_another);
  io.Attribute("VTSunucuAdi", database.VTSunucuAdi);
  io.Attribute("VTAdi", database.VTAdi);
  io.Attribute("VTKullanici", database.VTKullanici);
  io.Attribute("VTSifre", database.VTSifre);
}

template <typename Io, typename Action>
void DescribeAction(Io& io, Action& action) {
  io.Attribute("ID", action.ID, kRequired);
  io.Attribute("Caption", action.Caption);
  io.Attribute("AktifSatir", action.AktifSatir);
  io.Child("params", [&](Io& params) {
    params.List("param", action.params, [](Io& item, auto& param) {
      item.Attribute("DataField", param.DataField);
      item.Attribute("DefaultValue", param.DefaultValue);
    });
  });
}

template <typename Io, typename List>
void DescribeList(Io& io, List& list) {
  // All attributes have to precede the children, because QXmlStreamWriter accepts attributes only
  // directly after a start element.
  io.Attribute("SQL", list.SQL);
  io.Attribute("Numara", list.Numara);
  io.Attribute("OtoDegistir", list.OtoDegistir);
  io.Attribute("KDSModulNo", list.KDSModulNo);
  io.Attribute("KDSProgNo", list.KDSProgNo);
  io.Attribute("Baslik", list.Baslik);
  io.Attribute("Caption", list.Caption);
  io.Attribute("Versiyon", list.Versiyon);
  io.Attribute("type", list.type);
  io.Attribute("ViewName", list.ViewName);
  io.Attribute("GridYukle", list.GridYukle);
  io.Attribute("Customized", list.Customized);
  io.Attribute("CustomizationId", list.CustomizationId);
  io.Attribute("Restriction", list.Restriction);
  io.Child("VeriTabani", [&](Io& database) { DescribeDatabase(database, list.VeriTabani); });
  io.Child("Kolonlar", [&](Io& columns) {
    columns.Attribute("GeriyeDonus", list.Kolonlar.GeriyeDonus);
    columns.Attribute("IlkSiralama", list.Kolonlar.IlkSiralama);
    columns.Attribute("IlkSiralamaType", list.Kolonlar.IlkSiralamaType);
    columns.List("Kolon", list.Kolonlar.Kolon, [](Io& item, auto& column) { DescribeColumn(item, column); });
  });
  io.Child("Aksiyonlar", [&](Io& actions) {
    actions.List("Aksiyon", list.Aksiyonlar, [](Io& item, auto& action) { DescribeAction(item, action); });
  });
}

template <typename Io, typename Definition>
void DescribeDocument(Io& document, Definition& definition) {
  // The root is described as a child of the document, so a Reader has to start at the document
  // node and not at the root element.
  document.Child("KavrelRehber", [&](Io& io) {
    io.Attribute("Baslik", definition.Baslik);
    io.List("Rehber", definition.Rehber, [](Io& item, auto& list) { DescribeList(item, list); });
  });
}

struct Writer {
  void Attribute(const char* name, const QString& text) {
    // Empty text is left out, and reading gives it back as the empty default. Flags and numbers
    // are written even when they equal their defaults.
    if (!text.isEmpty()) xml.writeAttribute(name, text);
  }
  void Attribute(const char* name, bool flag, Presence = kOptional) {
    xml.writeAttribute(name, flag ? "true" : "false");
  }
  // An unscoped enum lands here and not in the bool overload, since integral promotion ranks above
  // conversion to bool; it is written as its number.
  void Attribute(const char* name, int number, Presence = kOptional) {
    xml.writeAttribute(name, QString::number(number));
  }

  template <typename Describe>
  void Child(const char* tag, Describe describe) {
    xml.writeStartElement(tag);
    // The stream itself tracks the nesting, so the same Writer goes on inside the element. An
    // element without content is still written.
    describe(*this);
    xml.writeEndElement();
  }

  template <typename Item, typename Describe>
  void List(const char* tag, const std::vector<Item>& items, Describe describe) {
    // Items become sibling elements directly under the current one; an empty vector writes
    // nothing.
    for (const Item& item : items) Child(tag, [&](Writer& io) { describe(io, item); });
  }

  QXmlStreamWriter& xml;
};

// What is absent keeps the value that it has, which is its default.
struct Reader {
  template <typename Value>
  void Attribute(const char* name, Value& value, Presence presence = kOptional) {
    const QDomElement element = node.toElement();
    if (!element.hasAttribute(name)) {
      if (presence == kRequired)
        throw EConvertError(QString("%1 lacks its attribute %2").arg(element.tagName(), name));
      return;
    }
    const QString text = element.attribute(name);
    if constexpr (std::is_same_v<Value, QString>)
      value = text;
    else if constexpr (std::is_same_v<Value, bool>)
      value = SameText(text, "true");
    else
      value = static_cast<Value>(presence == kRequired ? StrToInt(text) : StrToIntDef(text, value));
  }

  template <typename Describe>
  void Child(const char* tag, Describe describe) {
    // A missing element is skipped, so the structure behind it keeps its defaults and its required
    // attributes are not asked for.
    if (Reader child{node.firstChildElement(tag)}; !child.node.isNull()) describe(child);
  }

  template <typename Item, typename Describe>
  void List(const char* tag, std::vector<Item>& items, Describe describe) {
    // Visits direct children only, in document order, and appends, so the vector has to start
    // empty. The reference from emplace_back is used only until the next item is added.
    for (Reader child{node.firstChildElement(tag)}; !child.node.isNull();
         child.node = child.node.nextSiblingElement(tag))
      describe(child, items.emplace_back());
  }

  QDomNode node;
};

}  // namespace

QString TKavrelRehberType::Markup() const {
  QString markup;
  QXmlStreamWriter xml(&markup);
  Writer writer{xml};
  DescribeDocument(writer, *this);
  return markup;
}

TKavrelRehberType TKavrelRehberType::FromMarkup(const QString& markup) {
  QDomDocument document;
  // The markup may hold a password, so the error does not quote it.
  if (!document.setContent(markup) || document.documentElement().tagName() != "KavrelRehber")
    throw EConvertError("The text is no lookup definition");
  TKavrelRehberType definition;
  Reader reader{document};
  DescribeDocument(reader, definition);
  return definition;
}

QString OpenLookup(const TKavrelRehberType& definition) {
  // Only the first line counts. value(0) gives empty text for an empty list, so a cancelled window
  // also clears the thread's last value.
  return LastLookupValue() = SplitLines(OpenNewLookup(definition.Markup()).trimmed()).value(0);
}
