#include "reporting/printing/docx_package.h"

#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <array>
#include <memory>

#include "platform/base/exception.h"
#include "platform/system/paths.h"

namespace {

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

constexpr int kDeepestElement = 200;

Archive OpenArchive(const QString& path, int flags) {
  Archive archive(zip_open(QFile::encodeName(NativePath(path)), flags, nullptr), zip_discard);
  if (!archive) throw Exception(path + " cannot be opened as a docx file");
  return archive;
}

[[noreturn]] void Fail(const QString& path, const Archive& archive) {
  throw Exception(path + ": " + QString::fromUtf8(zip_strerror(archive.get())));
}

XmlNode ReadElement(QXmlStreamReader& xml, int depth) {
  XmlNode element{xml.qualifiedName().toString()};
  for (const QXmlStreamAttribute& attribute : xml.attributes())
    element.attributes.append(attribute.qualifiedName().toString(), attribute.value().toString());
  if (depth > kDeepestElement) xml.raiseError("nested too deeply");
  while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::EndElement) {
    if (xml.isStartElement())
      element.children.push_back(ReadElement(xml, depth + 1));
    else if (xml.isCharacters())
      element.children.push_back({.name = {}, .text = xml.text().toString()});
  }
  return element;
}

void WriteNode(QXmlStreamWriter& xml, const XmlNode& node) {
  if (node.name.isEmpty()) return xml.writeCharacters(node.text);
  xml.writeStartElement(node.name);
  for (const QXmlStreamAttribute& attribute : node.attributes)
    xml.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
  for (const XmlNode& child : node.children) WriteNode(xml, child);
  xml.writeEndElement();
}

}  // namespace

const XmlNode* XmlNode::Find(const QString& wanted) const {
  for (const XmlNode& child : children)
    if (const XmlNode* found = child.name == wanted ? &child : child.Find(wanted)) return found;
  return nullptr;
}

XmlNode* XmlNode::Find(const QString& wanted) {
  return const_cast<XmlNode*>(std::as_const(*this).Find(wanted));
}

QString XmlNode::TextOf(const QString& wanted) const {
  QString all;
  for (const XmlNode& child : children) all += name == wanted ? child.text : child.TextOf(wanted);
  return all;
}

XmlNode DocxPart::Read() const {
  QXmlStreamReader xml(bytes);
  xml.setNamespaceProcessing(false);
  xml.readNextStartElement();
  XmlNode root = ReadElement(xml, 0);
  if (xml.hasError()) throw Exception(name + ": " + xml.errorString());
  return root;
}

void DocxPart::Write(const XmlNode& root) {
  bytes.clear();
  QXmlStreamWriter xml(&bytes);
  xml.writeStartDocument("1.0", true);
  WriteNode(xml, root);
  xml.writeEndDocument();
}

std::vector<DocxPart> ReadDocx(const QString& path) {
  const Archive archive = OpenArchive(path, ZIP_RDONLY);
  std::vector<DocxPart> parts;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive.get(), index, 0),
                                                                 zip_fclose);
    if (!file) Fail(path, archive);
    DocxPart part{QString::fromUtf8(zip_get_name(archive.get(), index, 0)), {}};
    std::array<char, 16384> buffer;
    while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size())) {
      if (count < 0) throw Exception(path + " is damaged");
      part.bytes.append(buffer.data(), count);
    }
    if (!part.name.endsWith('/')) parts.push_back(std::move(part));
  }
  return parts;
}

void WriteDocx(const QString& path, const std::vector<DocxPart>& parts) {
  Archive archive = OpenArchive(path, ZIP_CREATE | ZIP_TRUNCATE);
  for (const DocxPart& part : parts) {
    zip_source_t* source = zip_source_buffer(archive.get(), part.bytes.constData(), part.bytes.size(), 0);
    if (zip_file_add(archive.get(), part.name.toUtf8(), source, ZIP_FL_ENC_UTF_8) >= 0) continue;
    zip_source_free(source);
    Fail(path, archive);
  }
  if (zip_close(archive.get()) < 0) Fail(path, archive);
  archive.release();  // closing has freed it
}
