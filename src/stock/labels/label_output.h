#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "stock/labels/label_design.h"

class QPagedPaintDevice;

// One label's texts, one for each field of its design in the design's order.
using LabelTexts = std::vector<QString>;

// What goes to the printer: the labels in their order, laid `across` to a row.
struct LabelSheet {
  const LabelDesign& design;
  std::vector<LabelTexts> labels;
};

// The printer languages of the models that the layer speaks itself.
enum class PrinterLanguage { kNone, kZpl, kEpl, kTspl };
PrinterLanguage LanguageOf(int printer);

// Paints a row of labels on each page: size, gaps, angle and barcodes as the design says. Several sheets
// follow one another in one document, each page the size of its sheet's design.
void PaintLabels(QPagedPaintDevice& device, const LabelSheet& sheet);
void PaintLabels(QPagedPaintDevice& device, const std::vector<LabelSheet>& sheets);
// The job in the printer's language, or with the design's template as the body of each label; raises for a
// model without a language when the design has no template.
QString PrinterJob(const LabelSheet& sheet);
// The labels as plain text, each field on a line in the order of its place, or the template's bodies.
QString TextJob(const LabelSheet& sheet);
// The template with its placeholders filled: {F1} onward the fields' texts, {CODE} the record.
QString FillTemplate(const QString& body, const LabelTexts& texts, const QString& code);
