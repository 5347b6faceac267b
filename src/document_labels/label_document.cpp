/*
 * Copies a loaded document into plain label data: its number, and one entry for each line with
 * stock, variant, quantity and catalogue fields. The document is only read, and its lines keep
 * their order.
 */
#include "document_labels/label_document.h"

#include "platform/base/date_time.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

// The fields of a document and its line, from the print-design catalogue.
void AddDocumentValues(LabelValues& values, const TGnlFat& document, const TGnlKalem& line) {
  // The header's values are repeated in every line's fields, so each line carries a full set for
  // its labels.
  const TUstBilgiler& header = document.Ust;
  values[catalogue::kDocumentNumber] = QString(header.FatIrs_No);
  values[catalogue::kDocumentDate] = FormatDateTime("dd.mm.yyyy", header.Tarih);
  values[catalogue::kDocumentAccount] = header.Cari.Kod;
  values[catalogue::kDocumentNote] = QString(header.Aciklama);
  values[catalogue::kDocumentProject] = QString(header.Proje_Kodu);
  values[catalogue::kLineStock] = QString(line.STra_KOD);
  values[catalogue::kLineQuantity] = line.STra_GCMIK;
  values[catalogue::kLinePrice] = line.STra_NF;
  values[catalogue::kLineNote] = QString(line.Ekalan);
  values[catalogue::kLineOrder] = static_cast<double>(line.Sira);
  values[catalogue::kAccountName] = header.Cari.Isim;
  values[catalogue::kAccountCity] = header.Cari.Il;
  values[catalogue::kAccountDistrict] = header.Cari.Ilce;
  values[catalogue::kAccountPhone] = header.Cari.Tel;
}

}  // namespace

LabelDocument ReadLabelDocument(const TGnlFat& document) {
  LabelDocument read{.number = QString(document.Ust.FatIrs_No)};
  // A document without lines gives a result that has the number and an empty list.
  for (int index = 0; index < document.Kalemler().KalemAdedi(); ++index) {
    const TGnlKalem& line = *document.Kalemler().Kalem(index);
    // The reference to the new entry is used only within this pass, because appending the next
    // line may move the entries.
    LabelDocumentLine& label = read.lines.emplace_back(
        LabelDocumentLine{.stock = line.STra_KOD, .variant = line.Yapkod, .quantity = line.STra_GCMIK});
    AddDocumentValues(label.fields, document, line);
  }
  return read;
}
