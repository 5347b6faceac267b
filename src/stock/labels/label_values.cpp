/*
 * Reads the values that a stock label can print and turns each of them into a field's text.
 * StockLabelValues loads the card, copies its columns by content position and adds the list
 * prices, today's date and the job's own texts; FieldText later looks a position up and formats
 * what it finds. Numbers stay numbers in between, so currency conversion, rounding and decimals
 * work on the value and not on a text.
 */
#include "stock/labels/label_values.h"

#include <cmath>

#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"

namespace {

constexpr int kStockMissing = -95401;

// The stock card's column that each content position prints; the list prices, the system date and the
// job's texts are filled apart.
const std::map<int, const char*>& CardColumns() {
  static const std::map<int, const char*> columns{
      {0, "STOK_KODU"},     {1, "STOK_ADI"},        {2, "GRUP_KODU"},      {3, "KOD_1"},
      {4, "KOD_2"},         {5, "SATICI_KODU"},     {6, "OLCU_BR1"},       {7, "OLCU_BR2"},
      {8, "PAY_1"},         {9, "PAYDA_1"},         {10, "OLCU_BR3"},      {11, "PAY2"},
      {12, "PAYDA2"},       {13, "FIAT_BIRIMI"},    {14, "AZAMI_STOK"},    {15, "ASGARI_STOK"},
      {16, "TEMIN_SURESI"}, {17, "KUL_MIK"},        {18, "RISK_SURESI"},   {19, "ZAMAN_BIRIMI"},
      {20, "SATIS_FIAT1"},  {21, "SATIS_FIAT2"},    {22, "SATIS_FIAT3"},   {23, "SATIS_FIAT4"},
      {24, "ALIS_FIAT1"},   {25, "SAT_DOV_TIP"},    {26, "DOV_ALIS_FIAT"}, {27, "DOV_MAL_FIAT"},
      {28, "BARKOD1"},      {29, "BARKOD2"},        {30, "BARKOD3"},       {31, "URETICI_KODU"},
      {32, "KDV_ORANI"},    {37, "KULL1S"},         {38, "KULL2S"},        {39, "KULL3S"},
      {40, "KULL4S"},       {41, "KULL1N"},         {42, "KULL2N"},        {43, "KULL3N"},
      {44, "KULL4N"},       {45, "DOV_SATIS_FIAT"}, {46, "KOD_3"},         {47, "KOD_4"},
      {48, "KOD_5"},        {56, "ALIS_DOV_TIP"},   {59, "KULL5S"},        {60, "KULL6S"},
      {61, "KULL7S"},       {62, "KULL8S"},         {63, "KULL5N"},        {64, "KULL6N"},
      {65, "KULL7N"},       {66, "KULL8N"},         {67, "INGISIM"}};
  return columns;
}

constexpr int kFirstListPrice = 33;
constexpr int kSystemDate = 49;
// The extra fields 1 to 8 print the job's free texts.
constexpr int kExtraFields[] = {50, 51, 52, 53, 54, 55, 57, 58};

// The type stored here decides the formatting in FieldText: a double goes through the number mask,
// while a string is cut by the field's order and length.
QVariant ValueOf(const TField& field) {
  if (IsNumericType(field.DataType())) return field.AsFloat();
  return field.AsString();
}

// Takes the first row of a query sorted by the latest start, so the newest matching list wins. All
// four positions from 33 to 36 are filled in any case, with 0 when no row is found.
void AddListPrices(LabelValues& values, const TBarkodYazParam& param) {
  const QString side = param.Alis_Satis == u'A' ? "A" : "S";
  // The whole part of a TDateTime is the day. A start of 45000.75 is cut to 45000, because a time
  // of day would make the BASTAR = $2 comparison miss; 0 stands for today.
  const TDateTime day = param.Bastar > 0 ? std::floor(param.Bastar) : Today();
  QString sql =
      "SELECT FIYAT1, FIYAT2, FIYAT3, FIYAT4 FROM STOKFIAT WHERE STOKKODU = $0 AND A_S = $1 AND " +
      QString(param.HangiFiat == 1 ? "BASTAR = $2" : "BASTAR <= $2 AND (BITTAR IS NULL OR BITTAR >= $2)") +
      (param.Fiyatgrup.isEmpty() ? " AND FIYATGRUBU IS NULL" : " AND FIYATGRUBU = $3") +
      (param.YapilandirmaKodu.isEmpty() ? " AND YAPKOD IS NULL" : " AND (YAPKOD = $4 OR YAPKOD IS NULL)") +
      " ORDER BY BASTAR DESC, YAPKOD DESC";
  const TXQuery prices(sql, param.Kod, side, SqlDate(day), param.Fiyatgrup, param.YapilandirmaKodu);
  for (int slot = 0; slot < 4; ++slot)
    values[kFirstListPrice + slot] = prices.Found() ? prices.Field(slot).AsFloat() : 0.0;
}

double Rounded(double value, int decimals, int kind) {
  // The 1e-9 absorbs binary noise before rounding up or down. 1.1 * 100 comes out slightly above
  // 110, and without the allowance two decimals rounded up would give 1.11 in place of 1.1.
  const double scale = std::pow(10.0, std::max(0, decimals));
  switch (kind) {
    case 1:
      return std::ceil(value * scale - 1e-9) / scale;
    case 2:
      return std::floor(value * scale + 1e-9) / scale;
    case 3:
      return std::round(value * scale) / scale;
    default:
      return value;
  }
}

}  // namespace

LabelValues StockLabelValues(const TBarkodYazParam& param) {
  const TXQuery card(
      "SELECT S.*, E.INGISIM FROM STOKSABITOTR S LEFT OUTER JOIN TBLSTSABITEK E ON (E.STOK_KODU = "
      "S.STOK_KODU) WHERE S.STOK_KODU = $0",
      param.Kod);
  // Must come before the columns are read, since the values below need a card row.
  if (!card.Found()) RaiseWarning(kStockMissing, param.Kod);
  LabelValues values;
  for (const auto& [position, column] : CardColumns()) values[position] = ValueOf(card[column]);
  AddListPrices(values, param);
  values[kSystemDate] = FormatDateTime("dd.mm.yyyy", Today());
  // T[6] and T[7] go to 57 and 58, because 56 belongs to ALIS_DOV_TIP. T[8] and T[9] are not
  // copied here.
  for (int slot = 0; slot < 8; ++slot) values[kExtraFields[slot]] = param.T[slot];
  values[catalogue::kVariantCode] = param.YapilandirmaKodu;
  values[catalogue::kVariantName] = param.YapKodAck;
  values[catalogue::kPriceGroup] = param.Fiyatgrup;
  return values;
}

// A content position without a value prints as an empty text and is not an error.
QString FieldText(const LabelField& field, const LabelValues& values) {
  if (field.text_field) return field.text;
  const auto found = values.find(field.content);
  if (found == values.end()) return {};
  if (found->second.typeId() == QMetaType::Double) {
    double value = found->second.toDouble();
    // The other price is that of the currency before or after the six zeros were struck off.
    if (field.other_price) value = Session().YTLSirket() ? value * 1e6 : value / 1e6;
    // Only a converted price is rounded by the design's kind. Kind 0 leaves other numbers as they
    // are, and the mask alone sets their decimals.
    value = Rounded(value, field.decimals, field.other_price ? field.rounding : 0);
    const QString mask = field.decimals > 0 ? "#,##0." + QString(field.decimals, '0') : QString("#,##0");
    return FormatFloat(mask, value);
  }
  QString text = found->second.toString();
  // The order counts from 1: "ABCDEF" with order 3 and length 2 gives "CD". Order 0 or 1 starts at
  // the front, and length 0 keeps the rest.
  if (field.order > 1) text = text.mid(field.order - 1);
  if (field.length > 0) text = text.left(field.length);
  return text;
}
