/*
 * Copies a dataset row of STHAR into a plain value and classifies it by its one-letter codes. The
 * tests compare character codes, so they rely on the letters and digits of related kinds being
 * consecutive, and on an empty column having become the null character, which lies below them all.
 */
#include "stock/movements/movement.h"

#include "platform/data/dataset.h"

namespace {

constexpr int kFirstKindMessage = 721;

// Blanks around the letter are dropped, and a column that is empty or all blanks gives the null
// character, by which HasDocument knows a row without a document.
QChar LetterOf(const TField& field) {
  const QString text = field.AsString().trimmed();
  return text.isEmpty() ? QChar() : text.front();
}

}  // namespace

// The initialisers must stay in the order in which the struct declares its fields, as C++ demands,
// so a new field takes the same place in both.
TStharData TStharData::Of(const TDataSet& row) {
  // A screen reads its row into this at every check and every change of row: its fields are found by the
  // literals' addresses after the first time.
  return {.IncKeyNo = row.KnownField("INCKEYNO").AsInteger(),
          .SubeKodu = row.KnownField("SUBE_KODU").AsInteger(),
          .StokKod = row.KnownField("STOK_KODU").AsString(),
          .YapKod = row.KnownField("YAPKOD").AsString(),
          .DepoKodu = row.KnownField("DEPO_KODU").AsInteger(),
          .Tarih = row.KnownField("STHAR_TARIH").AsDateTime(),
          .HTur = LetterOf(row.KnownField("STHAR_HTUR")),
          .GCKod = LetterOf(row.KnownField("STHAR_GCKOD")),
          .Miktar = row.KnownField("STHAR_GCMIK").AsFloat(),
          .Fiyat = row.KnownField("STHAR_NF").AsFloat(),
          .FisNo = row.KnownField("FISNO").AsString(),
          .StharAcik = row.KnownField("STHAR_ACIKLAMA").AsString(),
          .pla_kod = row.KnownField("PLASIYER_KODU").AsString(),
          .Proje_Kodu = row.KnownField("PROJE_KODU").AsString(),
          .FTirsip = LetterOf(row.KnownField("STHAR_FTIRSIP")),
          .BgTip = LetterOf(row.KnownField("STHAR_BGTIP")),
          .CYedek6 = LetterOf(row.KnownField("C_YEDEK6")),
          .Sira = row.KnownField("SIRA").AsInteger(),
          .Exported = row.KnownField("EXPORTTYPE").AsInteger() == 1};
}

bool TStharData::OfInvoiceOrWaybill() const {
  // Covers 1 to 4; the warehouse documents 8 and 9, the letters and the null character fall
  // outside.
  return FTirsip >= DocumentKind::kSalesInvoice && FTirsip <= DocumentKind::kPurchaseWaybill;
}

bool TStharData::OfWarehouseDocument() const {
  return FTirsip == DocumentKind::kWarehouseIssue || FTirsip == DocumentKind::kWarehouseReceipt;
}

bool TStharData::OfGeneralVoucher() const {
  // The document letter alone does not decide: Z with a kind other than D or E is no general
  // voucher.
  return FTirsip == DocumentKind::kGeneralVoucher &&
         (HTur == MovementKind::kMiscellaneous || HTur == MovementKind::kCost);
}

bool IsEnterableKind(QChar kind) {
  return kind >= MovementKind::kOpening && kind <= MovementKind::kConsignment;
}

// The 0 beyond L also serves as an end mark: a caller can count up from A until it comes, and gets
// twelve kinds.
int MovementKindMessage(QChar kind) {
  if (kind < MovementKind::kOpening || kind > MovementKind::kReturn) return 0;
  // Kind D is three after A, which gives 721 + 3 = 724, so the messages must stay numbered in the
  // order of the letters.
  return kFirstKindMessage + kind.unicode() - MovementKind::kOpening.unicode();
}
