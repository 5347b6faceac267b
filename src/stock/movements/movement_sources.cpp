/*
 * Traces a stock movement back to the document that wrote it and on to its journal entries. The
 * link side sorts a row by movement kind, document type and mark, and answers with a module, a
 * program and the key fields to fill in there. The journal side builds candidate integration keys
 * and keeps the first one that MUHFIS holds for the row's year and month. Nothing is kept between
 * calls.
 */
#include "stock/movements/movement_sources.h"

#include "core/baselib/periods.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

constexpr int kInvoiceModule = 1;
constexpr int kVoucherModule = 11;
constexpr int kProductionModule = 16;
constexpr int kProducerModule = 21;
constexpr char kStockTransferProgram[] = "356";

// STHAR_BGTIP of the cost rows of a producer receipt.
constexpr QChar kOfProducerReceipt = u'M';

bool KnowsProductionTypes() { return IsVersionAtLeast(9, 0, 20); }

// A general voucher's rows are numbered "series/number".
QString SeriesOf(const TStharData& row) { return row.FisNo.section('/', 0, 0); }
// Takes all that follows the first slash: "A/12" gives "12". Without a slash it is empty, and
// SeriesOf returns the whole text.
QString NumberOf(const TStharData& row) { return row.FisNo.section('/', 1); }

QChar ProductionTypeOf(const TStharData& row) {
  if (!KnowsProductionTypes()) return {};
  const QString type = QueryString(
      "SELECT BELGE_TIPI FROM TBLSTOKURS#0 INNER JOIN TBLSTHAR#0 ON TBLSTHAR.FISNO = "
      "TBLSTOKURS.URETSON_FISNO "
      "WHERE URETSON_FISNO = $1 AND TBLSTHAR.STOK_KODU = $2",
      NoLockHint(), row.FisNo, row.StokKod);
  return FirstCharOr(type, {});
}

// A row needs both the kind and the type letter of a target: production with type G opens program
// 37, while H counts only for an opening row. Without production types the letter can't be read,
// so production rows all go to program 2.
TKavFormLink ProductionLink(const TStharData& row) {
  struct Target {
    QChar kind;
    QStringView types;
    int program;
  };
  static constexpr Target kTargets[] = {{MovementKind::kOpening, u"H", 92},
                                        {MovementKind::kProduction, u"BD", 15},
                                        {MovementKind::kProduction, u"G", 37},
                                        {MovementKind::kProduction, u"ACEF", 2}};
  const auto link = [&](int program) {
    return TKavFormLink{kProductionModule, program, {{"rapor_no", row.FisNo}}};
  };
  if (!KnowsProductionTypes()) return row.HTur == MovementKind::kProduction ? link(2) : TKavFormLink();

  const QChar type = ProductionTypeOf(row);
  for (const Target& target : kTargets)
    if (target.kind == row.HTur && target.types.contains(type)) return link(target.program);
  return {};
}

// The document type's digit doubles as the program number, so type '3' opens program 3. Warehouse
// documents replace it with 11, 75 or 12.
TKavFormLink TradeDocumentLink(const TStharData& row) {
  TKavFormLink link{kInvoiceModule, row.FTirsip.digitValue(), {{"Numara", row.FisNo}}};
  if (row.OfWarehouseDocument())
    link.ProgramNo = row.CYedek6 != kStockTransferMark              ? 11
                     : row.FTirsip == DocumentKind::kWarehouseIssue ? 75
                                                                    : 12;
  // Suppliers number their documents themselves.
  if (row.FTirsip == DocumentKind::kPurchaseInvoice || row.FTirsip == DocumentKind::kPurchaseWaybill)
    link.Controls.append({"CariKod", row.StharAcik});
  return link;
}

bool HasJournalEntry(const TStharData& row, const QString& key) {
  return !key.isEmpty() &&
         QueryExists(
             SQLWithNoLock(
                 "SELECT ENTEGREFKEY FROM MUHFIS WHERE YIL_KODU = #0 AND AY_KODU = #1 AND ENTEGREFKEY = $2"),
             GetYear(row.Tarih), GetMonth(row.Tarih), key);
}

// With type '1', number F0001 and account C01 the key is "011F0001C01".
QString OwnKeyOf(const TStharData& row) { return QString("01") + row.FTirsip + row.FisNo + row.StharAcik; }

// The voucher number is compared as an integer, so a row whose number part doesn't parse gets an
// empty key without a query.
QString VoucherKeyOf(const TStharData& row) {
  const std::optional<int> number = TryStrToInt(NumberOf(row));
  if (!number) return {};
  return QueryString("SELECT ENTEGREFKEY FROM DEKOTRA WHERE SERI_NO = $0 AND DEKONT_NO = #1 AND SIRA_NO = #2",
                     SeriesOf(row), *number, row.Sira);
}

// Module 1 and branch 3 give "01", "356", "00003" and then the transfer number.
QString StockTransferKeyOf(const TStharData& row) {
  if (!row.OfWarehouseDocument() || row.CYedek6 != kStockTransferMark) return {};
  const QString number = QueryString("SELECT VIRMANNO FROM STOKVIRMAN WHERE #0 = $1",
                                     row.IsIssue() ? "AMBARCIKIS_FIS_NO" : "AMBARGIRIS_FIS_NO", row.FisNo);
  if (number.isEmpty()) return {};
  return PadLeft(QString::number(Session().Kavrel_Modul), 2, '0') + kStockTransferProgram +
         PadLeft(QString::number(row.SubeKodu), 5, '0') + number;
}

QStringList ExportKeysOf(const TStharData& row) {
  const QString reference = QueryString(
      SQLWithNoLock(
          "SELECT EXPORTREFNO FROM FATUIRS WHERE FTIRSIP = $0 AND FATIRS_NO = $1 AND CARI_KODU = $2"),
      row.FTirsip, row.FisNo, row.StharAcik);
  if (reference.isEmpty()) return {};
  return QueryStrings("SELECT ENTEGREFKEY FROM DEKOTRA WHERE EXEXPENSETYPE = 0 AND EXPORTREFNO = $0",
                      reference);
}

}  // namespace

TKavFormLink SourceDocumentLink(const TStharData& row) {
  using namespace MovementKind;
  if (row.FisNo.isEmpty() || row.StokKod.isEmpty()) return {};
  // This comes before the trade documents, so an opening row without a production type gets no
  // link whatever else it carries.
  if (row.HTur == kOpening && ProductionTypeOf(row).isNull()) return {};

  if (row.OfInvoiceOrWaybill() || row.OfWarehouseDocument()) return TradeDocumentLink(row);
  if (row.HTur == kOpening || row.HTur == kProduction) return ProductionLink(row);
  if (row.HTur == kMiscellaneous || row.OfGeneralVoucher())
    return {kVoucherModule, 2, {{"Seri", SeriesOf(row)}, {"DekontNo", NumberOf(row)}}};
  if (row.HTur == kCost && !row.HasDocument() && row.BgTip.isNull())
    return {kInvoiceModule, 64, {{"NakliyeNo", row.FisNo}}};
  if (row.HTur == kProducerReceipt || (row.HTur == kCost && row.BgTip == kOfProducerReceipt))
    return {kProducerModule, 1, {{"FisNo", row.FisNo}}};
  return {};
}

// The candidates run in order and stop at the first key with a journal entry, so later lookups are
// skipped. An empty key means that a candidate doesn't apply. Export keys are added in any case,
// without the check against MUHFIS.
QStringList JournalKeysOf(const TStharData& row) {
  QStringList keys;
  for (const auto key_of : {OwnKeyOf, VoucherKeyOf, StockTransferKeyOf}) {
    if (const QString key = key_of(row); HasJournalEntry(row, key)) {
      keys << key;
      break;
    }
  }
  if (row.Exported) keys << ExportKeysOf(row);
  return keys;
}
