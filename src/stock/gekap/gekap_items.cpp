/*
 * Loads a stock's GEKAP data and units from the database and computes the fee of a line or
 * packaging row. The constructor fills an item from the stock card, its matching and its
 * definition; quantity and unit follow, and GekapTutarHesapla then derives the fee from them. Unit
 * conversions go through the main unit, since each factor relates one unit to that one. The
 * remaining functions map stored numbers to message texts and check deposit codes.
 */
#include "stock/gekap/gekap_items.h"

#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "stock/gekap/gekap_messages.h"

namespace {

// The fee of a definition in kuruş, a hundredth of a lira.
const QString kKurus = "KR";

// The texts of the legal bases 1 to 11 follow this one.
constexpr int kFirstLegalBasis = 16709;

// The legislation types of STSABIT.STOKMEVZUAT that owe the fee.
constexpr int kGekapGoods = 5;
constexpr int kGekapPackaging = 6;

// Unit 4 and 5 count only while the card names their row; older views call the first I_YEDEK1_1.
bool HasFourthUnit(const TXQuery& row) {
  // FindField gives null where the view has no such column, and the other name is read instead. A
  // zero denominator also rules the unit out.
  const TField* named = row.FindField("I_YEDEK1_1");
  return (named ? *named : row["I_YEDEK1"]).AsInteger() != 0 && row["IBR_PAYDA"].AsFloat() != 0;
}

bool HasFifthUnit(const TXQuery& row) {
  return row["L_YEDEK1"].AsInteger() != 0 && row["LBR_PAYDA"].AsFloat() != 0;
}

}  // namespace

int GekapDurumMessage(TGekapDurum state) {
  switch (state) {
    case gdBey:
      return gekap_msg::kExempt;
    case gdHesBey:
      return gekap_msg::kCharged;
    case gdYok:
      return gekap_msg::kNotSubject;
  }
  return 0;
}

int KalemTipMessage(TKalemTip kind) {
  return kind == ktHarici ? gekap_msg::kExtraLine : gekap_msg::kInvoiceLine;
}

int BelgeTipMessage(TBelgeTip kind) {
  switch (kind) {
    case btIthalat:
      return gekap_msg::kImport;
    case btAlis:
      return gekap_msg::kPurchase;
    case btSatis:
      return gekap_msg::kSale;
    case btHepsi:
      return gekap_msg::kAllTypes;
  }
  return 0;
}

// Basis 3 gives message 16709 + 3 - 1 = 16711.
QString DayanakText(int basis) {
  if (basis < 1 || basis > kLegalBasisCount) return {};
  return GetMessageText(kFirstLegalBasis + basis - 1);
}

// The length is tested first because the loops index up to 6. "ABC0012" passes; "ABC0000" fails at
// the last test.
bool IsValidDepositCode(const QString& code) {
  if (code.size() != 7) return false;
  for (int i = 0; i < 3; ++i)
    if (code[i].isDigit()) return false;
  for (int i = 3; i < 7; ++i)
    if (!code[i].isDigit()) return false;
  return code.mid(3).toInt() != 0;
}

// Units 2 and 3 are added even when their factor is 0, so the conversions below must cope with
// that. An unknown stock gives an empty list.
std::vector<GekapUnit> ReadGekapUnits(const QString& stock_code) {
  std::vector<GekapUnit> units;
  if (stock_code.isEmpty()) return units;
  const TXQuery row("SELECT * FROM FATURASTSABIT WHERE STOK_KODU = $0", stock_code);
  if (!row.Found()) return units;
  units.push_back({1, row["OLCU_BR1"].AsString(), 1, 1});
  units.push_back({2, row["OLCU_BR2"].AsString(), row["PAY_1"].AsFloat(), row["PAYDA_1"].AsFloat()});
  units.push_back({3, row["OLCU_BR3"].AsString(), row["PAY2"].AsFloat(), row["PAYDA2"].AsFloat()});
  if (HasFourthUnit(row))
    units.push_back(
        {4, row["IBR_OLCUBIRIMI"].AsString(), row["IBR_PAY"].AsFloat(), row["IBR_PAYDA"].AsFloat()});
  if (HasFifthUnit(row))
    units.push_back(
        {5, row["LBR_OLCUBIRIMI"].AsString(), row["LBR_PAY"].AsFloat(), row["LBR_PAYDA"].AsFloat()});
  return units;
}

std::optional<GekapUnit> FindUnit(const std::vector<GekapUnit>& units, int number) {
  for (const GekapUnit& unit : units)
    if (unit.number == number) return unit;
  return std::nullopt;
}

// With pay 1 and payda 12, 5 of unit 2 are 5 / 1 * 12 = 60 of the main unit, and FromMainUnit
// turns 60 back into 5. Unit 1, a number not in the list and a zero factor return the quantity
// unchanged.
double ToMainUnit(const std::vector<GekapUnit>& units, int number, double quantity) {
  const std::optional<GekapUnit> unit = number > 1 ? FindUnit(units, number) : std::nullopt;
  if (!unit || unit->pay == 0 || unit->payda == 0) return quantity;
  return quantity / unit->pay * unit->payda;
}

double FromMainUnit(const std::vector<GekapUnit>& units, int number, double quantity) {
  const std::optional<GekapUnit> unit = number > 1 ? FindUnit(units, number) : std::nullopt;
  if (!unit || unit->pay == 0 || unit->payda == 0) return quantity;
  return quantity * unit->pay / unit->payda;
}

TGekapItem::TGekapItem(const QString& stock_code) {
  // The outer joins keep the row of a stock that has no matching or definition, so its name, state
  // and units are still loaded.
  const TXQuery row(
      "SELECT GU.*, GS.DEPOZITO DEPOZITOKODU, GS.OLCUBR, S.STOK_ADI, S.STOKMEVZUAT FROM STSABIT S "
      "LEFT OUTER JOIN GEKAPSTOK GS ON S.STOK_KODU = GS.STOK_KODU "
      "LEFT OUTER JOIN GEKAPURUNLER GU ON GU.KOD = GS.KOD WHERE S.STOK_KODU = $0",
      stock_code);
  if (!row.Found()) return;
  StokKodu = stock_code;
  GEKAPKODU = row["KOD"].AsString();
  GEKAPADI = row["AD"].AsString();
  StokAdi = row["STOK_ADI"].AsString();
  Grup = row["GRUP"].AsString();
  Depozito = row["DEPOZITO"].AsFloat();
  Carpan = row["CARPAN"].AsFloat();
  ParaBirimi = row["FIYATBIRIM"].AsString();
  GekapTutar = row["TUTAR"].AsFloat();
  // Amount and currency change together: 50 KR become 0.5 TL.
  if (ParaBirimi == kKurus) {
    GekapTutar /= 100;
    ParaBirimi = "TL";
  }
  GekapOlcuBr = row["OLCUBIRIM"].AsString();
  DepozitoKodu = row["DEPOZITOKODU"].AsString();
  const int legislation = row["STOKMEVZUAT"].AsInteger();
  // The starting state comes from the card's legislation type alone, whether or not a definition
  // was found.
  GekapDurumu = legislation == kGekapGoods || legislation == kGekapPackaging ? gdHesBey : gdYok;
  OlcuBrEsles = row["OLCUBR"].AsInteger();
  olcubirimlerinigetir(StokKodu, OlcuBrList);
  for (int basis = 1; basis <= kLegalBasisCount; ++basis)
    if (row[QString("DAYANAK%1").arg(basis)].AsInteger() == 1) Dayanaklar.push_back(basis);
  // Must follow the loading of OlcuBrList, where the unit's name is looked up.
  SetOlcuBr(1);
}

void TGekapItem::olcubirimlerinigetir(const QString& stock_code, std::vector<GekapUnit>& list) {
  if (stock_code.isEmpty()) return;
  list = ReadGekapUnits(stock_code);
}

// The number is kept even when the list has no such unit; just the name becomes empty.
void TGekapItem::SetOlcuBr(int unit) {
  OlcuBr = unit;
  const std::optional<GekapUnit> found = FindUnit(OlcuBrList, unit);
  OlcuBrStr = found ? found->name : QString();
}

// Miktar, OlcuBr and the state must be set before the call. For 24 of unit 1, a matched unit 2
// with pay 1 and payda 12, and a fee of 0.5, the quantity becomes 2 and Tutar 1.
void TGekapItem::GekapTutarHesapla() {
  Tutar = 0;
  if (OlcuBrEsles < 1 || OlcuBrEsles > 5) return;
  double quantity = Miktar;
  if (OlcuBrEsles != OlcuBr) {
    const std::vector<GekapUnit> units = ReadGekapUnits(StokKodu);
    quantity = FromMainUnit(units, OlcuBrEsles, ToMainUnit(units, OlcuBr, quantity));
  }
  Tutar = quantity * GekapTutar;
  if (packaging_ && GekapDurumu == gdBey) Tutar = 0;
  // A stock under a deposit system owes no fee.
  if (!DepozitoKodu.isEmpty()) Tutar = 0;
}

// Expects an item already constructed for the same stock: StokKodu and the matching, which the fee
// needs, are not set here.
void TBelgeKalem::YeniKalemOlustur(const QString& stock_code, int movement_key, int document_key) {
  StokAdi = QueryString("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", stock_code);
  Miktar = 0;
  Tip = movement_key < 1 ? ktHarici : ktBelge;
  if (Tip == ktHarici) {
    Sira = QueryInt("SELECT MAX(SIRA) FROM GEKAPKALEMLER WHERE BELGEID = #0 AND TIP = 1", document_key) + 1;
  } else {
    const TXQuery movement("SELECT STHAR_GCMIK, OLCUBR, SIRA FROM STHAR WHERE INCKEYNO = #0", movement_key);
    Miktar = movement["STHAR_GCMIK"].AsFloat();
    OlcuBr = movement["OLCUBR"].AsInteger() == 0 ? 1 : movement["OLCUBR"].AsInteger();
    STHARINCKEYNO = movement_key;
    Sira = movement["SIRA"].AsInteger();
    // The movement's quantity is taken as being in the main unit and converted to the unit the
    // line shows.
    if (OlcuBr > 1) Miktar = FromMainUnit(ReadGekapUnits(stock_code), OlcuBr, Miktar);
    GekapTutarHesapla();
  }
  // OlcuBr was assigned directly above, so OlcuBrStr still names unit 1 until this call.
  if (!OlcuBrList.empty() && OlcuBr != 0) SetOlcuBr(OlcuBr);
}
