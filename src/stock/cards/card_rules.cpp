/*
 * Fills, copies, completes and checks stock cards before they are stored or deleted.
 * ApplyNewCardDefaults and CopyCardValues prepare a card, CompleteCard brings dependent columns in
 * line and stamps it, and FindCardFault runs one of two ordered lists of checks and returns the
 * first fault. The checks only read the card and report a field with a message number, which
 * leaves the display to the caller. The deletion checks raise a warning instead of returning a
 * fault.
 */
#include "stock/cards/card_rules.h"

#include <QRegularExpression>
#include <QUuid>
#include <span>

#include "controls/user_fields/record_routines.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "stock/cards/barcodes.h"
#include "stock/cards/card_codes.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/excise.h"
#include "stock/cards/stock_card.h"
#include "stock/common/exit_codes.h"
#include "stock/costing/cost_settings.h"

namespace {

using Fault = std::optional<CardFault>;

constexpr int kCommonToBranches = -1;

// Passes at once when the price system is off or the card has no price code. Otherwise the code
// must exist and the user must belong to the group responsible for it.
Fault CheckPriceCode(const TDataSet& card) {
  const QString code = card["FIYATKODU"].AsString();
  if (!GV().Fiat_Sistemi || code.isEmpty()) return {};
  const TXQuery price_code(SQLWithNoLock("SELECT SORUMLUGRUP FROM STOKFIATKOD WHERE FIYATKODU = $0"), code);
  if (!price_code.Found()) return CardFault{"FIYATKODU", card_msg::kNoSuchPriceCode};
  const QString group = price_code["SORUMLUGRUP"].AsString();
  // A price code without a responsible group is open to all users, so membership is queried only
  // when there is one.
  if (group.isEmpty() ||
      QueryExists("SELECT KULLID FROM STOKSORUMGRUP WHERE KULLID = #0 AND SORUMLUGRUP = $1", GV().Kavrel_User,
                  group))
    return {};
  return CardFault{"FIYATKODU", card_msg::kNotResponsibleForPriceCode};
}

// Blanks count as empty. The missing stock code is reported without a message, the missing price
// unit with one.
Fault CheckRequiredFields(const TDataSet& card) {
  if (card["STOK_KODU"].AsString().trimmed().isEmpty()) return CardFault{"STOK_KODU"};
  if (card["FIAT_BIRIMI"].AsString().trimmed().isEmpty())
    return CardFault{"FIAT_BIRIMI", card_msg::kFieldNeeded};
  return {};
}

Fault CheckVatRates(const TDataSet& card) {
  // Zero is allowed and 100 is not: 0 and 99.9 pass, 100 and -1 are refused.
  for (const char* field : {"KDV_ORANI", "ALIS_KDV_KODU"})
    // A rate below zero would take tax off every line of the stock.
    if (const double rate = card[field].AsFloat(); rate < 0 || rate >= 100)
      return CardFault{field, card_msg::kVatOutOfRange};
  return {};
}

// Where costs are kept per branch, so are the cost groups, and not on the card.
Fault CheckCostGroup(const TDataSet& card) {
  if (!TakesCostGroup(card) || SubeBazindaMaliyetMi()) return {};
  const QString group = card["MGRUP"].AsString();
  if (group.isEmpty()) return CardFault{"MGRUP", card_msg::kCostGroupMissing};
  return CostGroupExists(group) ? Fault() : CardFault{"MGRUP", card_msg::kNoSuchCode, group};
}

Fault CheckVariantLink(const TDataSet& card) {
  if (!GV().EsnekYapVarMi) return {};
  const QString stock = card["BAGLISTOKKOD"].AsString();
  const QString variant = card["YAPKOD"].AsString();
  if (!stock.isEmpty() && !IsConfigurableStock(stock))
    return CardFault{"BAGLISTOKKOD", card_msg::kNotConfigured, stock};
  // The variant is also tested when no stock is linked; IsVariantOf then receives an empty stock
  // code.
  if (!variant.isEmpty() && !IsVariantOf(variant, stock))
    return CardFault{"YAPKOD", card_msg::kVariantInvalid};
  return {};
}

Fault CheckAccountingCode(const TDataSet& card) {
  const int code = card["MUH_DETAYKODU"].AsInteger();
  // Zero stands for no accounting code and passes without a lookup.
  return code == 0 || MuhDetayKoduVarMi(code)
             ? Fault()
             : CardFault{"MUH_DETAYKODU", card_msg::kNoSuchCode, QString::number(code)};
}

Fault CheckBarcodes(const TDataSet& card) {
  for (const char* field : kBarcodeFields) {
    const QString barcode = card[field].AsString();
    // Only a barcode changed in this edit is looked up, so a card can still be saved for other
    // reasons without its old barcodes being questioned.
    if (!barcode.isEmpty() && card[field].Modified() && IsCodeTaken(card, field, barcode))
      return CardFault{field, card_msg::kCodeInUse};
  }
  return {};
}

Fault CheckUnitRatios(const TDataSet& card) {
  // ApplyNewCardDefaults sets both to 1, so a new card passes unless one is changed to zero.
  for (const char* field : {"PAYDA_1", "PAYDA2"})
    if (card[field].AsFloat() == 0) return CardFault{field, card_msg::kRatioNotZero};
  return {};
}

Fault CheckWarehouseExit(const TDataSet& card) {
  const QString kind = card["AMBARCIKISYERI"].AsString();
  const QString code = card["AMBARMASRAF"].AsString();
  // The test for an empty kind must come first, because kind[0] needs at least one character. The
  // lookup needs both parts, so a card with only one of them passes.
  return kind.isEmpty() || code.isEmpty() || KodAciklamasiGetir(kind[0], code)
             ? Fault()
             : CardFault{"AMBARMASRAF", card_msg::kNoSuchCode, code};
}

Fault CheckGroupCodes(const TDataSet& card) {
  // Free codes are accepted unless the setting demands defined ones. Even then an empty code
  // passes, and only filled ones are looked up in their tables.
  if (!CodesMustBeDefined()) return {};
  for (const CodeTable& codes : kCodeTables) {
    const QString code = card[codes.field].AsString();
    if (!code.isEmpty() && !FindCodeName(codes.table, code))
      return CardFault{codes.field, card_msg::kNoSuchCode, code};
  }
  return {};
}

void StampAudit(TDataSet& card) {
  // The dataset's state decides between the creation and the change columns, so this has to run
  // while the card is still being inserted or edited, before it is posted.
  const bool is_new = card.State() == dsInsert;
  card[is_new ? "KAYITYAPANKUL" : "DUZELTMEYAPANKUL"] = GV().Kavrel_User_Name;
  card[is_new ? "KAYITTARIHI" : "DUZELTMETARIHI"].SetAsDateTime(Now());
}

}  // namespace

void ApplyNewCardDefaults(TDataSet& card) {
  // Ratios of 1 to 1 make the further units equal to the first until the user enters others, and
  // let the card pass CheckUnitRatios.
  for (const char* field : {"PAY_1", "PAYDA_1", "PAY2", "PAYDA2", "FORMUL_TOPLAMI"}) card[field] = 1;
  // With B_YEDEK1 at 0 ExciseApplies is false, so a new card starts without excise.
  for (const char* field : {"B_YEDEK1", "F_YEDEK1", "STOKMEVZUAT"}) card[field] = 0;
  for (const char* field : {"KILIT", "MAMULMU", "BILESENMI", "ESKI_RECETE"}) card[field] = "H";
  card["FIAT_BIRIMI"] = "1";
  card["SIP_POLITIKASI"] = "S";
  card["TUR"] = stock_type::kOther;
  card["ISLETME_KODU"] = GV().Isletme_Kodu;
  card["SUBE_KODU"] = GV().HoldingMi() ? kCommonToBranches : GV().Kavrel_Sube();

  // Leaves the function when serial tracking is off, so defaults that don't concern serials belong
  // above this line.
  if (!GV().Seri_Takibi) return;
  if (const ParameterRow serials = GetCachedQuery(PRM_SERI); serials.Found()) {
    card["SERI_GIR_OT"] = serials.Text("GIRIS_OTOMATIK");
    card["SERI_CIK_OT"] = serials.Text("CIKIS_OTOMATIK");
  }
}

void CopyCardValues(TDataSet& card, const TDataSet& source) {
  // Keys, approval and audit columns stay the card's own. Names are compared without their table
  // prefix, so STSABITEK.STOK_KODU is held back just as STOK_KODU is.
  static const QStringList own{"STOK_KODU",   "ONAYTIPI",         "ONAYNUM",       "KAYITYAPANKUL",
                               "KAYITTARIHI", "DUZELTMEYAPANKUL", "DUZELTMETARIHI"};
  for (const TField* field : source.Fields())
    if (!own.contains(field->FieldName().section(u'.', -1))) card[field->FieldName()] = *field;
  // These were copied by the loop above and are cleared afterwards, since barcodes and the links
  // to a previous or next code belong to one stock only.
  for (const char* field : {"BARKOD1", "BARKOD2", "BARKOD3", "ONCEKI_KOD", "SONRAKI_KOD"})
    card[field].Clear();
  for (const char* field : {"MAMULMU", "BILESENMI", "ESKI_RECETE"}) card[field] = "H";
}

bool TakesCostGroup(const TDataSet& card) {
  // The fallback type is kOther, so a card without a type takes no cost group.
  const QChar type = card["TUR"].AsChar(stock_type::kOther);
  return type == stock_type::kProduct || type == stock_type::kSemiFinished;
}

QString WithoutLineBreaks(const QString& name) {
  // The pair comes first in the pattern so that it is replaced as one: Bolt\r\nM8 becomes Bolt M8
  // with a single space, not two.
  static const QRegularExpression line_break("\r\n|\r|\n");
  return QString(name).replace(line_break, " ");
}

void CompleteCard(TDataSet& card) {
  card["STOK_ADI"] = WithoutLineBreaks(card["STOK_ADI"].AsString());
  // WriteExcise tests the same condition and then stores an empty Excise, which wipes a rate or
  // code left from before excise was switched off.
  if (!ExciseApplies(card)) WriteExcise(card, {});
  if (GV().EsnekYapVarMi && card["YAPILANDIR"].IsYes()) {
    card["SBOMVARMI"] = "H";
  } else if (GV().EsnekYapVarMi) {
    // A stock that is not configurable can't keep a link to a configured stock or variant. Where
    // the module is off, these columns are left as they are.
    card["BAGLISTOKKOD"].Clear();
    card["YAPKOD"].Clear();
  }
  if (card["KILIT"].AsString().isEmpty()) card["KILIT"] = "H";
  card["UPDATE_KODU"] = "X";
  // A fresh value on each completion is what makes the change visible to the programs that compare
  // stamps.
  card["S_YEDEK3"] = NewChangeStamp();
  StampAudit(card);
}

std::optional<CardFault> FindCardFault(const TDataSet& card, CardChecks checks) {
  using Check = Fault (*)(const TDataSet&);
  // The order decides which fault the user sees first: with an unknown price code and an empty
  // stock code, the price code is reported.
  static constexpr Check kUpToAccountingCode[] = {CheckPriceCode, CheckRequiredFields, CheckVatRates,
                                                  CheckCostGroup, CheckVariantLink,    CheckAccountingCode};
  static constexpr Check kFromBarcodes[] = {CheckBarcodes, CheckUnitRatios, CheckWarehouseExit,
                                            CheckGroupCodes};
  for (const Check check : checks == CardChecks::kUpToAccountingCode
                               ? std::span<const Check>(kUpToAccountingCode)
                               : std::span<const Check>(kFromBarcodes))
    if (Fault fault = check(card)) return fault;
  return {};
}

void CheckTodayIsOpen() {
  if (QString refusal; !TarihKilidiUygunMu(refusal, Today())) RaiseWarning(refusal);
}

void CheckCardCanBeDeleted(const QString& code) {
  const auto exists = [&](const char* sql) { return QueryExists(SQLWithNoLock(sql), code); };
  // The date window is tested before the queries on recipes and movements are run.
  CheckTodayIsOpen();
  // A stock counts as used if it is a component in ESNSTMAS or stands as the alternative in
  // STOKURMALT. Being the component that has alternatives is the next test, with its own message.
  if (exists("SELECT BILESENMI FROM ESNSTMAS WHERE STOKKODU = $0 AND BILESENMI = 'E'") ||
      exists("SELECT ALTKODU FROM STOKURMALT WHERE ALTKODU = $0"))
    RaiseWarning(card_msg::kUsedInRecipes);
  if (exists("SELECT BILESENKODU FROM STOKURMALT WHERE BILESENKODU = $0"))
    RaiseWarning(card_msg::kHasAlternatives, code);
  if (QueryInt(SQLWithNoLock("SELECT COUNT(*) FROM TBLSTHAR WHERE STOK_KODU = $0"), code) > 0)
    RaiseWarning(card_msg::kHasMovements, code);
}

// A random GUID, so two changes get different stamps without a counter; with its braces it takes
// 38 characters.
QString NewChangeStamp() { return QUuid::createUuid().toString(QUuid::WithBraces); }
