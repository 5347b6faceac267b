#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "stock/labels/label_parameters.h"
#include "stock/labels/label_values.h"

class TGnlFat;

// The label layer: reads the job's design (BARKODMAS, BARKODBIL), fills each field from the record, and by
// the design's port paints the labels on a desktop printer, sends them in the printer's language to a
// queue or device, or writes them to a text file. docs/labels.md tells its settings and templates.

// The labels of one record. Raises on an error.
void BarkodYaz(const TBarkodYazParam& param);
// A trade document as its labels read it: its number, and for each line the stock, the variant, the quantity
// and the catalogue fields of the document and of the line. The document engine sits above stock: the labels
// of documents (document_labels/) read it, and module/start_up.cpp fills this in.
struct LabelDocumentLine {
  QString stock, variant;
  double quantity = 0;
  LabelValues fields;
};
struct LabelDocument {
  QString number;
  std::vector<LabelDocumentLine> lines;
};
std::function<LabelDocument(const TGnlFat&)>& LabelDocumentReader();

// The labels of a document's lines with the design: `per_line` of each line, -1 for as many as its
// quantity. `group` is the catalogue group that the caller's fields come from (22 for trade documents);
// `param`, when given, adds its texts and price choices. With `pdf` the labels go to a PDF file in place of
// the printer. Raises on an error.
void StokSatirBarkodYaz(TGnlFat& document, int per_line, int group, const QString& design,
                        const TBarkodYazParam* param, bool pdf);
// The PDF file of the last document labels printed with `pdf`.
void GetBarkodPdfOutput(QString& output);

// The document path as the programs call it: an error passes on with the layer's name.
void StokSatirBarkodYazdir(TGnlFat& document, int per_line, const QString& design,
                           const TBarkodYazParam* param, bool pdf);

// The design last printed with, for the operating system's user.
void LastBarcodeDesignYaz(const QString& design);
QString LastBarcodeDesignOku();

// A program's print run. While one lasts, the labels that go to a PDF file in place of the printer are
// gathered, and each file is written once with all of them when the run ends: a printer that takes one label
// a call gets as many calls as labels, and each would otherwise replace the file. Runs may nest; the
// outermost writes.
class LabelRun {
 public:
  LabelRun();
  ~LabelRun();
  LabelRun(const LabelRun&) = delete;
  LabelRun& operator=(const LabelRun&) = delete;

 private:
  // Raises when a file cannot be written; the destructor shows the error.
  static void Finish();
};

// Sees each record's job before it is printed; for tests that count the calls.
void SetLabelJobObserver(std::function<void(const TBarkodYazParam&)> observer);
