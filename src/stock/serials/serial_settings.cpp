/*
 * Answers questions about serial settings from the cached company parameters, the program
 * parameters and the stock card. The simple switches are read at each call, while SerialCard::Read
 * copies the card into a plain struct from which RiskDate then works without the database.
 */
#include "stock/serials/serial_settings.h"

#include "stock/serials/serial_list.h"

#include "core/baselib/switches.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"

namespace {

// The units of STSABIT.ZAMAN_BIRIMI; anything else counts days.
constexpr char kWeeks[] = "HF";
constexpr char kMonths[] = "AY";

// Only the first letter counts and it must be a capital E; an empty field means no.
bool FirstIsYes(const TXQuery& card, const char* field) { return card[field].AsString().startsWith(u'E'); }

}  // namespace

bool UsesSerialField(SerialField field) {
  if (field == SerialField::kAlways) return true;
  // With a mask of 66, which is 64 + 2, kBarcode and kExpiry are in use and kSerial3 (4) is not.
  return (GetCachedQuery(PRM_SERI).Integer("OPSIYONEL_SAHALAR") & static_cast<int>(field)) != 0;
}

bool SerialSwitch(const QString& column) { return GetCachedQuery(PRM_SERI).Yes(column); }

QString TrackedVariant(const QString& variant) { return SerialSwitch("YAPKODSERI") ? variant : QString(); }

QString OfferedSerialsCondition() {
  if (!GetPrgParamBool("FATURA", "SERIKISIT")) return {};
  const QString condition = ReadPrgParam("FATURA", "SERIKISIT").trimmed();
  if (condition.isEmpty()) return {};
  // Checked before the text becomes part of a query; the parentheses below keep an OR inside it
  // from loosening the caller's other conditions.
  RequireReadOnlySelect(condition);
  return " AND (" + condition + ")";
}

SerialCard SerialCard::Read(const QString& stock) {
  SerialCard card;
  const TXQuery row(SQLWithNoLock("SELECT * FROM STSABIT WHERE STOK_KODU = $0"), stock);
  if (!row.Found()) return card;
  card.found = true;
  card.name = row["STOK_ADI"].AsString();
  card.on_receipt = FirstIsYes(row, "GIRIS_SERI");
  card.checks_balance = FirstIsYes(row, "SERI_BAK");
  card.one_unit_each = FirstIsYes(row, "SERI_MIK");
  card.numbers_receipts = FirstIsYes(row, "SERI_GIR_OT");
  card.numbers_issues = FirstIsYes(row, "SERI_CIK_OT");
  card.series_editable = FirstIsYes(row, "C_YEDEK5");
  card.needs_barcode = FirstIsYes(row, "SERIBARKOD");
  card.series = row["SERI_BASLANGIC"].AsString();
  card.shelf_life = row["RISK_SURESI"].AsInteger();
  card.shelf_life_unit = row["ZAMAN_BIRIMI"].AsString().trimmed().toUpper();
  return card;
}

// A shelf life of 2 gives 14 days with "HF", two calendar months with "AY", and 2 days with any
// other unit.
TDateTime SerialCard::RiskDate(TDateTime received) const {
  if (shelf_life <= 0 || IsNoDate(received)) return kNoExpiry;
  TDateTime date = received + shelf_life;
  if (shelf_life_unit == kWeeks) date = received + 7.0 * shelf_life;
  if (shelf_life_unit == kMonths) date = IncMonth(received, shelf_life);
  return date > kNoExpiry ? date : kNoExpiry;
}
