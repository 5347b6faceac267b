#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <vector>

// An element of a document's XML or, without a name, a piece of text. Unlike QDom it keeps the texts that
// are only blanks, which a word processor shows.
struct XmlNode {
  // The first element of that name at any depth; null when there is none.
  const XmlNode* Find(const QString& wanted) const;
  XmlNode* Find(const QString& wanted);
  // The text of all elements of that name within this one.
  QString TextOf(const QString& wanted) const;

  QString name;  // with its prefix
  QXmlStreamAttributes attributes = {};
  std::vector<XmlNode> children = {};
  QString text = {};
};

// A file within a docx file.
struct DocxPart {
  XmlNode Read() const;
  void Write(const XmlNode& root);

  QString name;
  QByteArray bytes;
};

// These throw Exception with the reason.
std::vector<DocxPart> ReadDocx(const QString& path);
void WriteDocx(const QString& path, const std::vector<DocxPart>& parts);
