/*
 * Describes how a spreadsheet row maps to the stock card and decides whether the row may be
 * imported. One table ties each column name to a row member and to the card control that takes its
 * value, and a second step titles the columns and hides those that the version, the settings or
 * the screen rule out. The row check then works in two stages that report through the row's
 * status: the first may record several faults, and the second, made mostly of database lookups,
 * runs only on a row that has not failed and stops at its first fault. The database is only read
 * here; the row itself gets its status and an upper-case type letter.
 */
#include "stock/cards/card_import.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "platform/base/text.h"
#include "stock/cards/barcodes.h"
#include "stock/cards/card_codes.h"

namespace {

namespace msg {
constexpr int kNumerator1 = 16686;
constexpr int kNumerator2 = 16687;
constexpr int kDenominator1 = 16688;
constexpr int kDenominator2 = 16689;
constexpr int kPurchasePrice1 = 16690;
constexpr int kPurchasePrice2 = 16691;
constexpr int kPurchasePrice3 = 16692;
constexpr int kPurchasePrice4 = 16693;
constexpr int kSalesPrice1 = 16694;
constexpr int kSalesPrice2 = 16695;
constexpr int kSalesPrice3 = 16696;
constexpr int kSalesPrice4 = 16697;
constexpr int kPriceUnit = 16698;
}  // namespace msg

using Row = TStokExcelData;

// Messages 3002 and 3003 are looked up under this module number, while Text() takes its numbers
// without a module, so the two ways of fetching a message are not interchangeable.
constexpr int kAccountsModule = 5;

// The ÖTV lists that the tax office knows.
const QStringList kExciseLists{"0071", "0073", "0074", "0075", "0076", "0077", "9077"};
// Each letter is one accepted value of FTur. The caption of "ftur" in DescribeStockImportField
// spells out the same nine letters, so a new type has to be added in both places.
const QString kStockTypes = "ABDFIMRTY";
// The caption of "fcikisyeri" repeats this list, and WarehouseExitCodeExists needs a branch for
// each entry, since a kind it does not know makes every code invalid.
const QStringList kWarehouseExits{"M", "S", "A", "G", "F"};

// The type of the member pointer selects the overload. Only this one, for text, can make a column
// required; number columns are always optional.
ImportField Field(const QString& name, QString Row::* member, const char* control, bool required = false) {
  return {name, member, {.Optional = !required, .RefControlName = control}};
}
ImportField Field(const QString& name, int Row::* member, const char* control) {
  return {name, member, {.Optional = true, .RefControlName = control}};
}
ImportField Field(const QString& name, double Row::* member, const char* control) {
  return {name, member, {.Optional = true, .RefControlName = control}};
}

// The comparison is exact, so "e" is refused, unlike a type letter, which is converted to upper
// case first. Empty text is also refused, which is why callers test for it before asking.
bool IsYesNo(const QString& text) { return text == "E" || text == "H"; }

QString Text(int number) { return GetMessageText(number); }

// "Name (H/E)" and its like.
QString With(int number, const char* choices) { return Text(number) + choices; }

// The kind decides which table the code must be in: "M" with code "100" searches MASRAF, "S" with
// the same code searches STSABIT. Kind "F" has no table, so any code passes with it.
bool WarehouseExitCodeExists(const QString& kind, const QString& code) {
  if (kind == "A") return QueryExists("SELECT ANAKOD, ANAISMI FROM MALIANAG WHERE ANAKOD = $0", code);
  if (kind == "G") return QueryExists("SELECT GRUPKOD, ISIM FROM MALIGRUP WHERE GRUPKOD = $0", code);
  if (kind == "M") return QueryExists("SELECT MKOD, MUHKOD, ACIKLAMA FROM MASRAF WHERE MKOD = $0", code);
  if (kind == "S") return QueryExists("SELECT STOK_KODU, STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", code);
  return kind == "F";
}

// The first of a row's faults that ends its check, as a message; empty when there is none.
QString LaterFault(const Row& row) {
  // Asked once, because the unit choices and the two neighbouring codes further down all depend on
  // whether the card is already stored.
  const bool card_exists =
      QueryExists(SQLWithNoLock("SELECT STOK_KODU FROM STSABIT WHERE STOK_KODU = $0"), row.FStok_Kodu);
  // Holds pointers to the row's members, so one loop checks both unit choices, each with the
  // number of its own message.
  const std::pair<const QString*, std::pair<int, int>> selectable[] = {{&row.fBirimSecimi1, {2078, 0}},
                                                                       {&row.fBirimSecimi2, {2079, 0}}};
  for (const auto& [unit, message] : selectable) {
    if (unit->isEmpty()) continue;
    // A unit is chosen among those stored for the card in STBIRIM, so a new card has none to
    // choose from and gets this message instead of a failed lookup.
    if (!card_exists) return Text(3303);
    if (!QueryExists(SQLWithNoLock("SELECT ACIKLAMA, INCKEYNO FROM STBIRIM WHERE TIP = 'S' AND KOD = $0 "
                                   "AND OLCUBIRIMI = $1"),
                     row.FStok_Kodu, *unit))
      return Text(message.first) + " " + Text(3302);
  }
  // These two codes are accepted only for a card that is already stored; on a new card either one
  // fails the row.
  if (!card_exists && !row.FOnceki_kod.isEmpty()) return Text(3304);
  if (!card_exists && !row.FSonraki_kod.isEmpty()) return Text(3305);
  if (!row.FMensei.isEmpty() && !UlkeAdiBul(row.FMensei)) return Text(3414);
  if (!row.fFiyatKodu.isEmpty() &&
      !QueryExists("SELECT SORUMLUGRUP FROM STOKFIATKOD WHERE (STOKFIATKOD.FIYATKODU = $0)", row.fFiyatKodu))
    return Text(2695);

  // Index 0 allows neither an amount nor a rate/amount choice above 0: fOtvIndex 0 with FOtvTut 5
  // gives message 3307. Both indexes and the amount start at 0 in the row, so a row that sets none
  // of them passes.
  if (row.fOtvIndex < 0 || row.fOtvIndex > 2) return Text(3306);
  if (row.fOtvIndex == 0 && row.FOtvTut > 0) return Text(3307);
  if (row.fOtvIndex == 0 && row.fOtvOranTutarInd > 0) return Text(3308);
  if (row.fOtvOranTutarInd < 0 || row.fOtvOranTutarInd > 2) return Text(3306);
  // Choice 2 means that the excise is given by a code in FOtvTut2, and the number in FOtvTut must
  // then stay 0. Choices 0 and 1 are the reverse: any text in FOtvTut2 is a fault. So choice 2
  // with FOtvTut 18 gives 3331, and choice 1 with a code gives 3333.
  if (row.fOtvOranTutarInd == 2) {
    if (row.FOtvTut > 0) return Text(3331);
    if (!QueryExists("SELECT OTVKOD FROM STOKOTVKODMAS WHERE OTVKOD = $0", row.FOtvTut2)) return Text(3332);
  } else if (!row.FOtvTut2.isEmpty()) {
    return Text(3333);
  }
  if (!row.Fcbotvlist.isEmpty() && !kExciseLists.contains(row.Fcbotvlist)) return Text(3309);
  if (!row.FOtvTevkifat.isEmpty() && !IsYesNo(row.FOtvTevkifat)) return Text(3310);

  // The order of these three checks matters: the kind is known to be valid, and to be present when
  // there is a code, before WarehouseExitCodeExists picks a table by it. A kind without a code is
  // accepted.
  if (!row.FCikisYeri.isEmpty() && !kWarehouseExits.contains(row.FCikisYeri)) return Text(3317);
  if (!row.FMasrafMerkezi.isEmpty() && row.FCikisYeri.isEmpty()) return Text(3318);
  if (!row.FMasrafMerkezi.isEmpty() && !WarehouseExitCodeExists(row.FCikisYeri, row.FMasrafMerkezi))
    return Text(3319);
  // Exactly one digit from 0 to 6 is accepted. "7" fails by its value and "10" by its length.
  if (!row.FStokMevzuat.isEmpty() &&
      (row.FStokMevzuat.size() != 1 || row.FStokMevzuat[0] < u'0' || row.FStokMevzuat[0] > u'6'))
    return Text(3327);
  // Compared only when both numbers are above 0, so a row that gives just one of them passes. With
  // FBirimPuan 10, an FPuanDegeri of 5 fails and one of 10 is accepted.
  if (row.FPuanDegeri > 0 && row.FBirimPuan > 0 && row.FPuanDegeri < row.FBirimPuan) return Text(3328);
  if (!row.FTarti.isEmpty() && !IsYesNo(row.FTarti)) return Text(1362) + " " + Text(3302);
  if (!row.FFiktifMamul.isEmpty() && !IsYesNo(row.FFiktifMamul)) return Text(1839) + " " + Text(3302);
  if (!row.fBagliStok.isEmpty() &&
      !QueryExists("SELECT STOK_KODU FROM ESNYAPSTSABIT WHERE STOK_KODU = $0" + GetWorkPlaceMarker(),
                   row.fBagliStok))
    return Text(1981) + " " + Text(3302);
  // A configuration code has meaning only together with its linked stock, so the stock must be
  // given, and the lookup asks for the pair. A code that exists under another stock fails.
  if (!row.fYapilandirmaKodu.isEmpty()) {
    if (row.fBagliStok.isEmpty()) return Text(1981) + " " + Text(3302);
    if (!QueryExists("SELECT YAPKOD FROM ESNYAPMASEKR WHERE YAPKOD = $0 AND YPLNDRSTOKKOD = $1",
                     row.fYapilandirmaKodu, row.fBagliStok))
      return Text(1982) + " " + Text(3302);
  }
  return {};
}

// Branch -1 has rows of its own in TBLSUBELER and is looked up without the session's business
// unit; every other branch must be active within one particular unit. `with_business_unit` tells
// whether the row's unit may be used at all, and it counts only when HoldingMi() is true.
bool BranchExists(const Row& row, bool with_business_unit) {
  const bool holding = GV().HoldingMi() && with_business_unit;
  if (row.FSubeKodu == -1 && holding && row.FIsletmeKodu == -1)
    return QueryExists("SELECT * FROM TBLSUBELER WHERE SUBE_KODU = -1 AND ISLETME_KODU = -1 AND AKTIF = $0",
                       QString("E"));
  if (row.FSubeKodu == -1)
    return QueryExists("SELECT * FROM TBLSUBELER WHERE SUBE_KODU = -1 AND AKTIF = $0", QString("E"));
  // With HoldingMi() true and the unit usable, branch 3 of a row with unit 2 is looked up in unit
  // 2. Otherwise the row's unit is ignored and branch 3 must belong to the session's own unit.
  const int unit = holding ? row.FIsletmeKodu : GV().Isletme_Kodu;
  return QueryExists(
      "SELECT * FROM TBLSUBELER WHERE SUBE_KODU = #0 AND ISLETME_KODU = #1 AND SUBE_KODU <> -1 AND AKTIF = "
      "'E'",
      row.FSubeKodu, unit);
}

}  // namespace

// A number member holds 0 both when the cell says 0 and when there was no column, so callers ask
// here before they use such a value. A row without a row class, or a name that the class does not
// know, counts as not carried.
bool TStokExcelData::Carries(const QString& field) const {
  if (!RowClass) return false;
  for (const ImportField& known : RowClass->fields)
    if (SameText(known.name, field)) return known.properties.InculededField;
  return false;
}

// The column names are keys that other code repeats: DescribeStockImportField compares them in
// lower case, and Carries is called with them. The control names must match the object names on
// the card's pages. Only the stock code is required. FOtvTut2 and fBilgiMemo reach their controls
// through ImportData, which sets them itself.
ImportRowClass StockImportRowClass() {
  std::vector<ImportField> fields{
      Field("FStok_Kodu", &Row::FStok_Kodu, "STOK_KODUDB", true),
      Field("FStok_Adi", &Row::FStok_Adi, "STOK_ADI"),
      Field("FIngIsim", &Row::FIngIsim, "INGISIM"),
      Field("FSatisKDV", &Row::FSatisKDV, "KDV_ORANI"),
      Field("FAlisKDV", &Row::FAlisKDV, "ALIS_KDV_KODU"),
      Field("FRiskSuresi", &Row::FRiskSuresi, "RISK_SURESI"),
      Field("FZamanBirimi", &Row::FZamanBirimi, "ZAMAN_BIRIMI"),
      Field("FMuhDetayKod", &Row::FMuhDetayKod, "MUH_DETAYKODU"),
      Field("FDepoKodu", &Row::FDepoKodu, "DEPO_KODU"),
      Field("FOlcu_Br1", &Row::FOlcu_Br1, "OLCU_BR1"),
      Field("FOlcu_Br2", &Row::FOlcu_Br2, "OLCU_BR2"),
      Field("FOlcu_Br3", &Row::FOlcu_Br3, "OLCU_BR3"),
      Field("fPay_1", &Row::fPay_1, "PAY_1"),
      Field("fPayda_1", &Row::fPayda_1, "PAYDA_1"),
      Field("fPay_2", &Row::fPay_2, "PAY_2"),
      Field("fPayda_2", &Row::fPayda_2, "PAYDA_2"),
      Field("fBirimSecimi1", &Row::fBirimSecimi1, "neOlcuBr1"),
      Field("fBirimSecimi2", &Row::fBirimSecimi2, "neOlcuBr2"),
      Field("FFiyatBrim", &Row::FFiyatBrim, "FIAT_BIRIMI"),
      Field("FBirim_Agirlik", &Row::FBirim_Agirlik, "BIRIM_AGIRLIK"),
      Field("FNakliye_Tut", &Row::FNakliye_Tut, "NAKLIYE_TUT"),
      Field("FOnceki_kod", &Row::FOnceki_kod, "ONCEKI_KOD"),
      Field("FSonraki_kod", &Row::FSonraki_kod, "SONRAKI_KOD"),
      Field("FSaticiKodu", &Row::FSaticiKodu, "SATICI_KODU"),
      Field("FUreticiKodu", &Row::FUreticiKodu, "URETICI_KODU"),
      Field("FGrupKodu", &Row::FGrupKodu, "GRUP_KODU"),
      Field("FKod1", &Row::FKod1, "KOD_1"),
      Field("FKod2", &Row::FKod2, "KOD_2"),
      Field("FKod3", &Row::FKod3, "KOD_3"),
      Field("FKod4", &Row::FKod4, "KOD_4"),
      Field("FKod5", &Row::FKod5, "KOD_5"),
      Field("FBarkod1", &Row::FBarkod1, "BARKOD1"),
      Field("FBarkod2", &Row::FBarkod2, "BARKOD2"),
      Field("FBarkod3", &Row::FBarkod3, "BARKOD3"),
      Field("FEn", &Row::FEn, "StEN"),
      Field("FBoy", &Row::FBoy, "stBOY"),
      Field("FGenislik", &Row::FGenislik, "GENISLIK"),
      Field("fAFiyat1", &Row::fAFiyat1, "ALIS_FIAT1"),
      Field("fAFiyat2", &Row::fAFiyat2, "ALIS_FIAT2"),
      Field("fAFiyat3", &Row::fAFiyat3, "ALIS_FIAT3"),
      Field("fAFiyat4", &Row::fAFiyat4, "ALIS_FIAT4"),
      Field("fSFiyat1", &Row::fSFiyat1, "SATIS_FIAT1"),
      Field("fSFiyat2", &Row::fSFiyat2, "SATIS_FIAT2"),
      Field("fSFiyat3", &Row::fSFiyat3, "SATIS_FIAT3"),
      Field("fSFiyat4", &Row::fSFiyat4, "SATIS_FIAT4"),
      Field("fFiyatKodu", &Row::fFiyatKodu, "fiyatkodu"),
      Field("fFiyatSirasi", &Row::fFiyatSirasi, "fiyatsirasi"),
      Field("fDovizAlisTip", &Row::fDovizAlisTip, "ALIS_DOV_TIP"),
      Field("fDovizAlisFiyat", &Row::fDovizAlisFiyat, "DOV_ALIS_FIAT"),
      Field("fDovizMalFiyat", &Row::fDovizMalFiyat, "DOV_MAL_FIAT"),
      Field("fDovizSatisTip", &Row::fDovizSatisTip, "SAT_DOV_TIP"),
      Field("fDovizSatisFiyat", &Row::fDovizSatisFiyat, "DOV_SATIS_FIAT"),
      Field("FSubeKodu", &Row::FSubeKodu, "SubeKodu"),
      Field("FIsletmeKodu", &Row::FIsletmeKodu, "IsletmeKodu"),
      Field("fOtvIndex", &Row::fOtvIndex, "Otv"),
      Field("fOtvOranTutarInd", &Row::fOtvOranTutarInd, "rgOtvOranTutar"),
      Field("FOtvTut", &Row::FOtvTut, "OtvTut"),
      Field("FOtvTut2", &Row::FOtvTut2, ""),
      Field("Fcbotvlist", &Row::Fcbotvlist, "cbotvlist"),
      Field("FOtvTevkifat", &Row::FOtvTevkifat, "OtvTevkifat"),
      Field("FTur", &Row::FTur, "TUR"),
      Field("FMGRUP", &Row::FMGRUP, "MGRUP"),
      Field("FCikisYeri", &Row::FCikisYeri, "cmbCikisYeri"),
      Field("FMasrafMerkezi", &Row::FMasrafMerkezi, "dbedtMsrfMrk"),
      Field("FStokMevzuat", &Row::FStokMevzuat, "cmbMevzuat"),
      Field("fGumrukTarifeKodu", &Row::fGumrukTarifeKodu, "GUMRUKTARIFEKODU"),
      Field("FDagiticiKodu", &Row::FDagiticiKodu, "DagKod"),
      Field("FMensei", &Row::FMensei, "neMensei"),
      Field("FBirimPuan", &Row::FBirimPuan, "BirimPuan"),
      Field("FPuanDegeri", &Row::FPuanDegeri, "ToplamPuan"),
      Field("FHacimKodu", &Row::FHacimKodu, "dbHacimKodu"),
      Field("FTarti", &Row::FTarti, "agirlik"),
      Field("FFiktifMamul", &Row::FFiktifMamul, "dbcbFIKTIFMAM"),
      Field("fEsnekYapilandir", &Row::fEsnekYapilandir, "cbYapilandir"),
      Field("fSuperRecete", &Row::fSuperRecete, "cbSBOMVarMi"),
      Field("fBagliStok", &Row::fBagliStok, "dbBagliStokKod"),
      Field("fYapilandirmaKodu", &Row::fYapilandirmaKodu, "dbYapKod"),
      Field("fBilgiMemo", &Row::fBilgiMemo, ""),
      Field("fGirisSeriTakibi", &Row::fGirisSeriTakibi, "Giris_Seri"),
      Field("fCikisSeriTakibi", &Row::fCikisSeriTakibi, "Cikis_Seri"),
      Field("fBakiyeKontrol", &Row::fBakiyeKontrol, "Seri_Bak"),
      Field("fMiktarKadarSeriSor", &Row::fMiktarKadarSeriSor, "Seri_Mik"),
      Field("fSeriGirisOtoHesap", &Row::fSeriGirisOtoHesap, "Seri_Gir_Ot"),
      Field("fSeriCikisOtoHesap", &Row::fSeriCikisOtoHesap, "Seri_Cik_Ot"),
      Field("fFarkliSeri", &Row::fFarkliSeri, "FarkliSeri"),
      Field("fSeri_Baslangic", &Row::fSeri_Baslangic, "Seri_Baslangic"),
      Field("fSeriBarkod", &Row::fSeriBarkod, "chkSeriBarkod"),
  };
  // Position i in both arrays must hold the member numbered i + 1, because the loop below builds
  // the names from the index alone.
  QString Row::* const texts[] = {&Row::fkull1s, &Row::fkull2s, &Row::fkull3s, &Row::fkull4s,
                                  &Row::fkull5s, &Row::fkull6s, &Row::fkull7s, &Row::fkull8s};
  double Row::* const numbers[] = {&Row::fkull1n, &Row::fkull2n, &Row::fkull3n, &Row::fkull4n,
                                   &Row::fkull5n, &Row::fkull6n, &Row::fkull7n, &Row::fkull8n};
  // Adds a text and a number column in each pass: i = 0 gives "fkull1s" for control "kull1s" and
  // "fkull1n" for control "kull1n", and i = 7 ends with the pair numbered 8.
  for (int i = 0; i < 8; ++i) {
    const QString number = QString::number(i + 1);
    fields.push_back(
        {"fkull" + number + "s", texts[i], {.Optional = true, .RefControlName = "kull" + number + "s"}});
    fields.push_back(
        {"fkull" + number + "n", numbers[i], {.Optional = true, .RefControlName = "kull" + number + "n"}});
  }
  return MakeRowClass<Row>("TStokExcelData", std::move(fields));
}

// A column passes through every test in turn, so one name can match several of them. A later
// caption replaces an earlier one, while the reasons to hide add up.
void DescribeStockImportField(const QString& field, TKavFieldProperties& properties,
                              const std::function<bool(const QString& control)>& enabled) {
  // Every name below is written in lower case to match this; a key with a capital letter would
  // never be found.
  const QString name = field.toLower();
  const bool current = IsVersionAtLeast(9, 0, 37);
  const auto caption = [&](const QString& text) { properties.Title = text; };
  // Sets Hidden but never clears it, so one reason is enough and a later test cannot bring a
  // column back. "fseri_baslangic", for example, is in two lists and needs both serial tracking
  // and version 9.0.37.
  const auto hide_if = [&](bool hidden) {
    if (hidden) properties.Hidden = true;
  };

  // Static, and therefore built once, so it keeps message numbers rather than texts; the text is
  // fetched anew for each column.
  static const QHash<QString, int> kFixedCaptions{
      {"fpay_1", msg::kNumerator1},       {"fpay_2", msg::kNumerator2},
      {"fpayda_1", msg::kDenominator1},   {"fpayda_2", msg::kDenominator2},
      {"fafiyat1", msg::kPurchasePrice1}, {"fafiyat2", msg::kPurchasePrice2},
      {"fafiyat3", msg::kPurchasePrice3}, {"fafiyat4", msg::kPurchasePrice4},
      {"fsfiyat1", msg::kSalesPrice1},    {"fsfiyat2", msg::kSalesPrice2},
      {"fsfiyat3", msg::kSalesPrice3},    {"fsfiyat4", msg::kSalesPrice4},
      {"ffiyatbrim", msg::kPriceUnit}};
  if (const auto fixed = kFixedCaptions.constFind(name); fixed != kFixedCaptions.constEnd())
    caption(Text(*fixed));
  // The last digit of the name selects the message: "fbarkod2" gives 1324 + 2 = 1326.
  if (name.startsWith("fbarkod")) caption(Text(1324 + name.right(1).toInt()));
  if (name == "fgumruktarifekodu") caption(Text(1367));

  if (name == "fesnekyapilandir") {
    caption(With(1979, "(H/E)"));
    hide_if(!GV().EsnekYapVarMi);
  }
  static const QStringList kSerialFields{"fmiktarkadarserisor", "fserigirisotohesap", "fsericikisotohesap",
                                         "fgirisseritakibi",    "fcikisseritakibi",   "fbakiyekontrol",
                                         "ffarkliseri",         "fseri_baslangic",    "fseribarkod"};
  if (kSerialFields.contains(name)) hide_if(!GV().Seri_Takibi);
  // The lower-case column name has to be turned back into the control's exact name before
  // `enabled` is asked. If that control cannot take a value, the column is not offered.
  if (name == "fsubekodu" || name == "fisletmekodu") {
    caption(Text(name == "fsubekodu" ? 1588 : 1907));
    properties.Optional = true;
    hide_if(!enabled(name == "fsubekodu" ? "SubeKodu" : "IsletmeKodu"));
  }
  static const QStringList kNewerFields{"fbirimsecimi1",
                                        "fbirimsecimi2",
                                        "fbirim_agirlik",
                                        "fnakliye_tut",
                                        "fonceki_kod",
                                        "fsonraki_kod",
                                        "fen",
                                        "fboy",
                                        "fgenislik",
                                        "fdovizmalfiyat",
                                        "fmgrup",
                                        "fmasrafmerkezi",
                                        "fdagiticikodu",
                                        "fmensei",
                                        "fbirimpuan",
                                        "fpuandegeri",
                                        "fhacimkodu",
                                        "ffarkliseri",
                                        "fseri_baslangic",
                                        "fseribarkod"};
  if (kNewerFields.contains(name)) hide_if(!current);

  // The captions add the accepted values to the message texts, so they must follow the lists that
  // LaterFault checks against. Not static, unlike the table above, because it holds finished
  // texts.
  const QHash<QString, QString> newer_captions{
      {"fotvindex", Text(1516) + "(" + Text(1518) + "," + Text(1519) + "," + Text(1520) + ")"},
      {"fcbotvlist", With(2795, "(0071,0073,0074,0075,0076,0077,9077)")},
      {"fotvtevkifat", With(2993, "(H/E)")},
      {"fcikisyeri", With(2404, "(M, S, A, G, F)")},
      {"fstokmevzuat", With(2983, "(0,1,2,3,4,5,6)")},
      {"ftarti", With(1362, "(H/E)")},
      {"ffiktifmamul", With(1839, "(H/E)")},
      {"fotvorantutarind", Text(3330)},
      {"fotvtut2", Text(3063)},
      {"fotvtut", Text(1517)},
      {"fbilgimemo", Text(1186)}};
  // A name found here gets its caption and the version condition together, so these columns need
  // no entry in kNewerFields.
  if (const auto found = newer_captions.constFind(name); found != newer_captions.constEnd()) {
    caption(*found);
    hide_if(!current);
  }
  if (name == "ffiyatkodu" || name == "ffiyatsirasi") hide_if(!current || !GV().Fiat_Sistemi);
  if (name == "ftur") caption(With(551, "(M,Y,A,I,B,T,D,F,R)"));
  if (name == "fsuperrecete") caption(With(1980, "(H/E)"));
  if (name == "fsuperrecete" || name == "fbaglistok" || name == "fyapilandirmakodu")
    hide_if(!current || !GV().EsnekYapVarMi);
  // Dropping the leading "f" gives the control's name: "fkull3n" asks about "kull3n". A company
  // field that is disabled or absent on the screen is thereby hidden.
  if (name.startsWith("fkull")) hide_if(!current || !enabled(name.mid(1)));
}

// Leaves its result in the row's status: dsInitial when nothing was found, dsFail otherwise. The
// checks of the first stage do not stop at a fault, so `fail` can be called more than once for a
// row.
void CheckStockImportRow(TStokExcelData& row, const StockImportScreen& screen) {
  const auto fail = [&row](const QString& message) { row.SetStatusWithMessage(dsFail, message); };

  // Has to come before all other checks, because it resets the status: a row that failed earlier
  // and was corrected starts afresh, and a reset further down would wipe out faults just found.
  if (row.FFiyatBrim > 5 || row.FZamanBirimi.size() > 3)
    row.SetStatus(dsFail);
  else
    row.SetStatusWithMessage(dsInitial);

  if (!row.FTur.isEmpty()) {
    const QString type = row.FTur.toUpper();
    // The length is tested as well because contains() also finds longer pieces of the list: "AB"
    // occurs in it but is not a type. A valid "m" is stored back as "M".
    if (type.size() > 1 || !kStockTypes.contains(type))
      fail(Text(2984));
    else
      row.FTur = type;
  }

  // A barcode must differ from the row's stock code, its producer code and its other two barcodes,
  // and must not lead to another card. Equal values in FBarkod1 and FBarkod3 are found twice, once
  // from each side.
  const QString barcodes[] = {row.FBarkod1, row.FBarkod2, row.FBarkod3};
  for (int i = 0; i < 3; ++i) {
    const QString& barcode = barcodes[i];
    if (barcode.isEmpty()) continue;
    bool repeated =
        DBCompareStr(barcode, row.FStok_Kodu) == 0 || DBCompareStr(barcode, row.FUreticiKodu) == 0;
    for (int other = 0; other < 3; ++other)
      repeated = repeated || (other != i && DBCompareStr(barcode, barcodes[other]) == 0);
    // Finds the card that the barcode already leads to. If that is the row's own card there is no
    // fault, so a stored card can be imported again with its barcodes unchanged.
    const QString owner = BuildStokKoduBulSQL(barcode, {.barcode_table = BarkodDosyadanMi()}).toUpper();
    if (repeated || (!owner.isEmpty() && DBCompareStr(owner, row.FStok_Kodu) != 0)) fail(Text(1354));
  }

  // Unit -1 is exempt from both tests. Without a branch column the unit must be the session's own:
  // in unit 1, a row with unit 2 gets message 3002. With a branch column, any active unit in
  // TBLISLETMELER will do.
  if (row.Carries("FIsletmeKodu") && screen.business_unit_enabled) {
    const bool with_branch = row.Carries("FSubeKodu");
    if (!with_branch && row.FIsletmeKodu != -1 && row.FIsletmeKodu != GV().Isletme_Kodu)
      fail(GetModulMessageText(3002, kAccountsModule));
    if (with_branch && row.FIsletmeKodu != -1 &&
        !QueryExists(
            "SELECT * FROM TBLISLETMELER WHERE ISLETME_KODU = #0 AND ISLETME_KODU <> -1 AND AKTIF = 'E'",
            row.FIsletmeKodu))
      fail(GetModulMessageText(3003, kAccountsModule));
  }
  // The row's unit takes part in the branch lookup only if the sheet has that column and the
  // screen accepts it; otherwise BranchExists uses the session's unit.
  if (row.Carries("FSubeKodu") && screen.branch_enabled &&
      !BranchExists(row, row.Carries("FIsletmeKodu") && screen.business_unit_enabled))
    fail(GetModulMessageText(3003, kAccountsModule));
  // Spares a failed row the many lookups of LaterFault, and keeps a later fault from being
  // reported over the one already found.
  if (row.Status() == dsFail) return;

  if (const QString fault = LaterFault(row); !fault.isEmpty()) fail(fault);
}

// For BeforeDataImportProgress: the message of a row that is skipped because its card exists.
QString ExistingCardMessage() { return GetModulMessageText(6831, kCommonModule); }
