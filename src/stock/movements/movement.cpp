#include "stock/movements/movement.h"

#include "platform/data/dataset.h"

namespace {

constexpr int kFirstKindMessage = 721;

QChar LetterOf(const TField& field) {
  const QString text = field.AsString().trimmed();
  return text.isEmpty() ? QChar() : text.front();
}

}  // namespace

TStharData TStharData::Of(const TDataSet& row) {
  return {.IncKeyNo = row["INCKEYNO"].AsInteger(),
          .SubeKodu = row["SUBE_KODU"].AsInteger(),
          .StokKod = row["STOK_KODU"].AsString(),
          .YapKod = row["YAPKOD"].AsString(),
          .DepoKodu = row["DEPO_KODU"].AsInteger(),
          .Tarih = row["STHAR_TARIH"].AsDateTime(),
          .HTur = LetterOf(row["STHAR_HTUR"]),
          .GCKod = LetterOf(row["STHAR_GCKOD"]),
          .Miktar = row["STHAR_GCMIK"].AsFloat(),
          .Fiyat = row["STHAR_NF"].AsFloat(),
          .FisNo = row["FISNO"].AsString(),
          .StharAcik = row["STHAR_ACIKLAMA"].AsString(),
          .pla_kod = row["PLASIYER_KODU"].AsString(),
          .Proje_Kodu = row["PROJE_KODU"].AsString(),
          .FTirsip = LetterOf(row["STHAR_FTIRSIP"]),
          .BgTip = LetterOf(row["STHAR_BGTIP"]),
          .CYedek6 = LetterOf(row["C_YEDEK6"]),
          .Sira = row["SIRA"].AsInteger(),
          .Exported = row["EXPORTTYPE"].AsInteger() == 1};
}

bool TStharData::OfInvoiceOrWaybill() const {
  return FTirsip >= DocumentKind::kSalesInvoice && FTirsip <= DocumentKind::kPurchaseWaybill;
}

bool TStharData::OfWarehouseDocument() const {
  return FTirsip == DocumentKind::kWarehouseIssue || FTirsip == DocumentKind::kWarehouseReceipt;
}

bool TStharData::OfGeneralVoucher() const {
  return FTirsip == DocumentKind::kGeneralVoucher &&
         (HTur == MovementKind::kMiscellaneous || HTur == MovementKind::kCost);
}

bool IsEnterableKind(QChar kind) {
  return kind >= MovementKind::kOpening && kind <= MovementKind::kConsignment;
}

int MovementKindMessage(QChar kind) {
  if (kind < MovementKind::kOpening || kind > MovementKind::kReturn) return 0;
  return kFirstKindMessage + kind.unicode() - MovementKind::kOpening.unicode();
}
