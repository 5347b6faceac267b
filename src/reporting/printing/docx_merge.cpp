#include "reporting/printing/docx_merge.h"

#include <QRegularExpression>
#include <optional>

#include "platform/base/exception.h"
#include "reporting/printing/docx_package.h"

namespace {

using Nodes = std::vector<XmlNode>;
using FieldValue = std::function<QString(const QString& field)>;

constexpr char kMainPart[] = "word/document.xml";

DocxPart& MainPart(std::vector<DocxPart>& parts) {
  const auto found = std::ranges::find(parts, kMainPart, &DocxPart::name);
  if (found == parts.end()) throw Exception("The template is not a docx document");
  return *found;
}

std::optional<QString> MergeFieldName(const QString& instruction) {
  static const QRegularExpression kMergeField(R"re(^\s*MERGEFIELD\s+(?|"([^"]*)"|(\S+)))re",
                                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = kMergeField.match(instruction);
  return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

// A run with the text, in the first font that the model holds.
XmlNode TextRun(QString text, const XmlNode& model, const QString& text_element = "w:t") {
  static const QRegularExpression kLineBreak("\n\r|\r\n|\n|\r");
  static const QRegularExpression kNotInXml(R"([\x00-\x08\x0B\x0C\x0E-\x1F])");
  XmlNode run{"w:r"};
  if (const XmlNode* font = model.Find("w:rPr")) run.children.push_back(*font);
  for (const QString& line : text.remove(kNotInXml).split(kLineBreak)) {
    XmlNode element{.name = text_element, .children = {{.name = {}, .text = line}}};
    element.attributes.append("xml:space", "preserve");
    run.children.push_back(element);
    run.children.push_back({"w:br"});
  }
  run.children.pop_back();
  return run;
}

// A field is one w:fldSimple, or the runs from a "begin" mark over its instruction and a "separate" mark to
// its shown text and an "end" mark. Those may nest.
void FillFields(XmlNode& parent, const FieldValue& value) {
  struct OpenField {
    size_t first_run;
    QString instruction = {};
    bool in_instruction = true;
  };
  std::vector<OpenField> open;
  Nodes filled;
  for (XmlNode& node : parent.children) {
    const auto simple_field = node.name == "w:fldSimple"
                                  ? MergeFieldName(node.attributes.value("w:instr").toString())
                                  : std::nullopt;
    if (simple_field) {
      filled.push_back(TextRun(value(*simple_field), node));
      continue;
    }
    FillFields(node, value);
    const XmlNode* mark = node.name == "w:r" ? node.Find("w:fldChar") : nullptr;
    const QString mark_type = mark ? mark->attributes.value("w:fldCharType").toString() : QString();
    if (mark_type == "begin") open.push_back({filled.size()});
    filled.push_back(std::move(node));
    if (open.empty()) continue;

    open.back().instruction += filled.back().TextOf("w:instrText");
    if (mark_type == "separate") open.back().in_instruction = false;
    if (mark_type != "end") continue;
    const OpenField field = open.back();
    open.pop_back();
    if (const auto name = MergeFieldName(field.instruction)) {
      const bool in_outer_instruction = !open.empty() && open.back().in_instruction;
      XmlNode run =
          TextRun(value(*name), filled[field.first_run], in_outer_instruction ? "w:instrText" : "w:t");
      filled.resize(field.first_run);
      filled.push_back(std::move(run));
    }
  }
  parent.children = std::move(filled);
}

// Fills each «name» that was typed as plain text.
void FillMarkers(XmlNode& node, const FieldValue& value) {
  static const QRegularExpression kMarker("«([^«»]*)»");
  if (node.name != "w:p") {
    for (XmlNode& child : node.children) FillMarkers(child, value);
    return;
  }
  const QString text = node.TextOf("w:t");
  if (node.Find("w:fldChar") || node.Find("w:fldSimple") || !text.contains(kMarker)) return;
  QString filled;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& match : kMarker.globalMatch(text)) {
    filled += text.mid(done, match.capturedStart() - done) + value(match.captured(1).trimmed());
    done = match.capturedEnd();
  }
  const XmlNode* first_run = node.Find("w:r");
  XmlNode run = TextRun(filled + text.mid(done), first_run ? *first_run : node);
  std::erase_if(node.children, [](const XmlNode& child) { return child.name != "w:pPr"; });
  node.children.push_back(std::move(run));
}

// The place of the second row among the table's children.
std::optional<size_t> RecordRowOf(const XmlNode* table) {
  int rows = 0;
  for (size_t index = 0; table && index < table->children.size(); ++index)
    if (table->children[index].name == "w:tr" && ++rows == 2) return index;
  return {};
}

FieldValue RecordOf(const MergeValues& values, int record) {
  return [&values, record](const QString& field) { return values(record, field); };
}

void RepeatRow(XmlNode& body, int records, const MergeValues& values) {
  XmlNode* table = body.Find("w:tbl");
  if (const auto place = RecordRowOf(table)) {
    Nodes rows(records, table->children[*place]);
    for (int record = 0; record < records; ++record) {
      FillMarkers(rows[record], RecordOf(values, record));
      FillFields(rows[record], RecordOf(values, record));
    }
    const auto after = table->children.erase(table->children.begin() + *place);
    table->children.insert(after, rows.begin(), rows.end());
  }
  FillFields(body, RecordOf(values, 0));
}

void RepeatLetter(XmlNode& body, int records, const MergeValues& values) {
  XmlNode letter = std::exchange(body, {"w:body"});
  XmlNode section{"w:sectPr"};
  if (const auto own = std::ranges::find(letter.children, section.name, &XmlNode::name);
      own != letter.children.end()) {
    section = *own;
    letter.children.erase(own);
  }
  for (int record = 0; record < records; ++record) {
    // A paragraph that holds the page settings ends a section, and so the page.
    if (record > 0)
      body.children.push_back({.name = "w:p", .children = {{.name = "w:pPr", .children = {section}}}});
    XmlNode copy = letter;
    FillFields(copy, RecordOf(values, record));
    std::ranges::move(copy.children, std::back_inserter(body.children));
  }
  body.children.push_back(section);
}

void FillOtherPart(DocxPart& part, const MergeValues& values) {
  static const QRegularExpression kPageMargin(R"(^word/(header|footer)\d*\.xml$)");
  if (part.name.contains(kPageMargin)) {
    XmlNode root = part.Read();
    FillFields(root, RecordOf(values, 0));
    part.Write(root);
  } else if (part.name == "word/settings.xml") {
    // The result must not ask for the template's data source.
    XmlNode root = part.Read();
    std::erase_if(root.children, [](const XmlNode& setting) { return setting.name == "w:mailMerge"; });
    part.Write(root);
  } else if (part.name == "[Content_Types].xml") {
    part.bytes.replace("wordprocessingml.template.main", "wordprocessingml.document.main");
  }
}

}  // namespace

bool HasRecordRow(const QString& template_file) {
  std::vector<DocxPart> parts = ReadDocx(template_file);
  return RecordRowOf(MainPart(parts).Read().Find("w:tbl")).has_value();
}

void MergeDocx(const QString& template_file, const QString& result_file, MergeLayout layout, int records,
               const MergeValues& values) {
  std::vector<DocxPart> parts = ReadDocx(template_file);
  XmlNode document = MainPart(parts).Read();
  XmlNode* body = document.Find("w:body");
  if (!body) throw Exception("The template has no text");
  (layout == MergeLayout::kRowPerRecord ? RepeatRow : RepeatLetter)(*body, records, values);
  MainPart(parts).Write(document);
  for (DocxPart& part : parts) FillOtherPart(part, values);
  WriteDocx(result_file, parts);
}
