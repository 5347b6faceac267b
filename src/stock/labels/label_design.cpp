/*
 * Gathers a label design from three tables into the one struct that printing works from: BARKODMAS
 * gives the header, BARKODBIL the fields and BARKODPRM the check digit setting. Columns become
 * plain values on the way, so flags turn into booleans, positions into angles, and the stored
 * template is decoded. A missing header raises, while a design without fields comes back with an
 * empty list.
 */
#include "stock/labels/label_design.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/support/cipher.h"
#include "database/dataset/xquery.h"
#include "stock/labels/label_lists.h"

namespace {

constexpr int kDesignMissing = -95400;

// A design stored by an older program may hold its printer as the one-character code.
int PrinterOf(const QString& stored) {
  // Text that reads as a number is taken as the position itself, so " 7 " gives 7. Other text,
  // such as "B", goes to PrinterPosition, and a negative answer becomes 0, the first printer.
  bool number = false;
  const int position = stored.trimmed().toInt(&number);
  if (number) return position;
  return std::max(0, PrinterPosition(stored));
}

}  // namespace

LabelDesign ReadLabelDesign(const QString& code) {
  const TXQuery header(FormatSQL("SELECT * FROM BARKODMAS" + NoLockHint() + "WHERE DIZAYN_KODU = $0", code));
  if (!header.Found()) RaiseWarning(kDesignMissing, code);
  // A stored label count of 0 or less is read as one label across.
  LabelDesign design{.code = code,
                     .name = header["DIZAYN_ADI"].AsString(),
                     .printer = PrinterOf(header["PRINTER_TIPI"].AsString()),
                     .header = header["BASLIK_BILGISI"].AsString(),
                     .trailer = header["BITIS_BILGISI"].AsString(),
                     .width = header["ETIKET_EN"].AsFloat(),
                     .height = header["ETIKET_BOY"].AsFloat(),
                     .across = std::max(1, header["ETIKET_SAYISI"].AsInteger()),
                     .row_gap = header["SATIR_BOSLUK"].AsFloat(),
                     .column_gap = header["SUTUN_BOSLUK"].AsFloat(),
                     .part_gap = header["PARCA_ET_BOS"].AsFloat(),
                     .part_height = header["PARCA_ET_BOY"].AsFloat(),
                     .port = header["PORT"].AsInteger()};
  // The form encodes the template's UTF-8 bytes, so the decoded bytes are read back as UTF-8. An
  // empty column is not decoded.
  if (const QString stored = header["OUTPUT"].AsString(); !stored.isEmpty())
    design.output = QString::fromUtf8(DecodeString(stored));
  for (const auto& row :
       TXQuery(FormatSQL("SELECT * FROM BARKODBIL WHERE DIZAYN_KODU = $0 ORDER BY INCKEYNO", code))) {
    bool number = false;
    const int symbology = row["BARKOD_TIP"].AsString().trimmed().toInt(&number);
    // ROTASYON is clamped to 0 to 3 and multiplied by 90: "2" gives 180, "7" gives 270, and text
    // that is no number gives 0.
    design.fields.push_back({.text_field = row["TEXT_PROG"].AsString() == "1",
                             .barcode = row["BARKOD"].AsString() == "E",
                             .content = row["BASILACAK_ALAN"].AsInteger(),
                             .symbology = number ? symbology : -1,
                             .check_digit = row["CHECK_DIGIT"].AsString() == "E",
                             .x = row["X_KOORDINAT"].AsFloat(),
                             .y = row["Y_KOORDINAT"].AsFloat(),
                             .angle = 90 * std::clamp(row["ROTASYON"].AsString().toInt(), 0, 3),
                             .size = row["BUYUKLUK"].AsInteger(),
                             .width = row["GENISLIK"].AsInteger(),
                             .font = row["FONT"].AsString(),
                             .text = row["TEXT"].AsString(),
                             .decimals = row["ONDALIK"].AsInteger(),
                             .other_price = row["YENITL"].AsString() == "E",
                             .rounding = row["FIYATYUVTIPI"].AsInteger(),
                             .order = row["SIRA_NO"].AsInteger(),
                             .length = row["UZUNLUK"].AsInteger()});
  }
  design.twelve_digits = TXQuery("SELECT EAN13 FROM BARKODPRM").Field(0).AsString() == "E";
  return design;
}
