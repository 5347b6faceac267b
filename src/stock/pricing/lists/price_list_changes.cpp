/*
 * Changes many rows of a price list at once, in two ways. ReflectPriceCalculation computes new
 * prices for the selected rows from their earlier ones, and ImportFromExcel replaces the rows with
 * the lines of a workbook. For the import, LineClassOf describes the columns that suit the list's
 * side, Validation judges each line and may put the real stock code in it, and the accepted lines
 * become rows under a key. Both take the side from the current header and report through events
 * that may be unset.
 */
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "forms/import/excel_import.h"
#include "stock/pricing/lists/price_list_manager.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kCommon = 255;
// Leaves room for rounding: -1e-12 still passes as zero, while -0.01 is refused.
constexpr double kNegative = -1e-10;

namespace msg {
constexpr int kValid = 5289;
constexpr int kNoStock = 4115;
constexpr int kNoVariant = 4116;
constexpr int kPurchaseModule = 16;
}  // namespace msg

// A spreadsheet line of a price list; its price fields are those of the list's side.
struct TExcelStokData : TBaseExcel {
  QString StokKod, StokAdi, YapKod, YapAcik, FiyatKodu;
  int OlcuBirim = 0;
  QString OlcuBirimSt;
  int DovizTip = 0;
  QString DovizIsim;
  std::array<double, 4> AlisFiyat{}, SatisFiyat{};
};
// These add no fields: they give each side a row type of its own, and both price arrays are there
// in all three, whichever columns are shown.
struct TExcelAlisStokData : TExcelStokData {};
struct TExcelSatisStokData : TExcelStokData {};
struct TExcelAlisSatisStokData : TExcelStokData {};

template <typename Row>
ImportRowClass LineClass(const char* name, bool purchase, bool sales) {
  const auto title = [](int number, bool optional = false) {
    return TKavFieldProperties{.TitleDilKodu = number, .Optional = optional};
  };
  std::vector<ImportField> fields = {{"StokKod", &Row::StokKod, title(241)},
                                     {"StokAdi", &Row::StokAdi, title(5285, true)},
                                     {"YapKod", &Row::YapKod, title(2228)},
                                     {"YapAcik", &Row::YapAcik, title(2229)},
                                     {"FiyatKodu", &Row::FiyatKodu, title(6203, true)},
                                     {"OlcuBirim", &Row::OlcuBirim, title(6212)},
                                     {"OlcuBirimSt", &Row::OlcuBirimSt, title(1853)},
                                     {"DovizTip", &Row::DovizTip, title(193)},
                                     {"DovizIsim", &Row::DovizIsim, title(807)}};
  const auto price = [&](const char* stem, int n, int message, std::array<double, 4> TExcelStokData::* side) {
    ImportField field(QString(stem) + QString::number(n + 1), &Row::StokKod, title(message + n, true));
    field.kind = ImportKind::kNumber;
    field.read = [side, n](const TBaseExcel& row) {
      return QVariant((static_cast<const TExcelStokData&>(row).*side)[n]);
    };
    field.write = [side, n](TBaseExcel& row, const QVariant& value) {
      (static_cast<TExcelStokData&>(row).*side)[n] = VarToFloat(value);
    };
    fields.push_back(field);
  };
  for (int n = 0; n < 4 && purchase; ++n) price("AlisFiyat", n, 6204, &TExcelStokData::AlisFiyat);
  for (int n = 0; n < 4 && sales; ++n) price("SatisFiyat", n, 6208, &TExcelStokData::SatisFiyat);
  return MakeRowClass<Row>(name, std::move(fields));
}

ImportRowClass LineClassOf(unsigned char type) {
  if (type == lftAlis) return LineClass<TExcelAlisStokData>("TExcelAlisStokData", true, false);
  if (type == lftSatis) return LineClass<TExcelSatisStokData>("TExcelSatisStokData", false, true);
  return LineClass<TExcelAlisSatisStokData>("TExcelAlisSatisStokData", true, true);
}

// The stock code that a search finds, or nothing; a database error finds nothing.
std::optional<QString> StockOf(const QString& sql, const QString& code) {
  try {
    const TXQuery found(TXQuery::SQLWithNoLock(sql), code);
    if (found.Found()) return found.Field(0).AsString();
  } catch (const Exception&) {
  }
  return std::nullopt;
}

// The value found is the stock's name, but just its presence counts, so a stock with an empty name
// exists too. An empty code is refused without asking the database.
bool StockExists(const QString& code) {
  return !code.isEmpty() && StockOf("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", code).has_value();
}

}  // namespace

// With base 200 and value 10, the raise gives 220, the cut 180, the product 2000, the added amount
// 210, the subtracted one 190, the fixed price 10 and the margin 220. A kind not listed leaves the
// base as it is.
double PriceByCalculation(TFiyatHesaplamaTipi kind, double base, double value) {
  switch (kind) {
    case fhtYuzdeArttir:
      return base * (1 + value / 100);
    case fhtYuzdeAzalt:
      return base * (1 - value / 100);
    case fhtCarpim:
      return value * base;
    case fhtTutarArttir:
      return value + base;
    case fhtTutarAzalt:
      return base - value;
    case fhtSabit:
      return value;
    case fhtKarMarji:
      return base * (1 + value / 100);  // as the loading computes it
  }
  return base;
}

void TStokFiyatDataManager::ReflectPriceCalculation(const TStokFiyatYansitParamData& parameters) {
  // With nothing selected the completion event does not fire either.
  if (FStokFiyatSecimList.empty()) return;
  const unsigned char type = FStokFiyatFilterData.CurrStokFiyatMas->ListeFiyatTipi;
  for (TStokData* row : FStokFiyatSecimList) {
    const auto reflect = [row](TStokData::Side& side,
                               const std::array<TStokFiyatYansitParamData::Price, 4>& how) {
      bool any = false;
      for (int n = 1; n <= 4; ++n) {
        const auto& price = how[n - 1];
        if (!price.Yansit) continue;
        any = true;
        // The base is the previous price in EFiyat, not the one now in Fiyat.
        const double base = side.EFiyat[n - 1];
        // A previous price 2 to 4 that stands for a ratio stays that ratio under an amount, as the loading
        // keeps it.
        if (n > 1 && base < 0 && (price.HesapTip == fhtTutarArttir || price.HesapTip == fhtTutarAzalt)) {
          // A stored -0.5 is the ratio 0.5. Adding an amount of 5 to it would give a price of 4.5,
          // which has nothing to do with the ratio. Percentages and products are not caught here:
          // 10 percent more makes it -0.55, still negative.
          row->SetOran(side, n, -base);
          continue;
        }
        row->SetFiyat(side, n, PriceByCalculation(price.HesapTip, base, price.HesapDeger));
      }
      // A row counts as changed once one price was ticked, even if the result equals the old
      // price.
      if (any) row->MarkChanged();
    };
    if (type == lftAlis || type == lftAlisSatis) reflect(row->Alis, parameters.AFiyat);
    if (type == lftSatis || type == lftAlisSatis) reflect(row->Satis, parameters.SFiyat);
    if (OnReflectingPriceCalculation) OnReflectingPriceCalculation(*this, nullptr);
  }
  if (OnReflectPriceCalculationCompleted) OnReflectPriceCalculationCompleted(*this);
}

void TStokFiyatDataManager::Validation(TBaseExcel& base) const {
  // The cast is unchecked: the line must come from a class that LineClassOf made.
  auto& line = static_cast<TExcelStokData&>(base);
  const TStokFiyatParamData& p = *FStokFiyatFilterData.ParamData;
  // The line starts as valid, and a failure below overwrites this, so a line corrected since the
  // last check loses its old error.
  line.SetStatusWithMessage(dsSuccess, GetModulMessageText(msg::kValid, kCommon));
  const auto fail = [&line](const QString& message) { line.SetStatusWithMessage(dsFail, message); };
  // A code that is no stock code is tried as a barcode of the stock table, then as one in
  // STOKBARALL, then as a code in CARISTOKEKR, as far as the parameters allow; the first match
  // wins.
  if (!StockExists(line.StokKod)) {
    std::optional<QString> found;
    if (GetPrgParamBool("STOK", "FIYAT_LISTESI_BARKODDAN_OKUNSUN")) {
      found = StockOf(
          "SELECT STOK_KODU,BARKOD1,BARKOD2,BARKOD3 FROM STSABIT WHERE BARKOD1=$0 OR BARKOD2=$0 OR "
          "BARKOD3=$0",
          line.StokKod);
      if (!found) found = StockOf("SELECT STOK_KODU,BARKOD FROM STOKBARALL WHERE BARKOD=$0", line.StokKod);
    }
    if (!found && GetPrgParamBool("STOK", "FIYAT_LISTESI_MUSTERI_SATICI_KODUNDAN _OKUNSUN"))
      found =
          StockOf("SELECT STOK_KODU,CARISTOK_KODU FROM CARISTOKEKR WHERE CARISTOK_KODU = $0", line.StokKod);
    if (!found) return fail(GetModulMessageText(msg::kNoStock, msg::kPurchaseModule));
    // The line keeps the real code, so the variant check below, a repeated check and the import
    // itself all work with it.
    line.StokKod = *found;
  }
  if (p.DetayliFiyatListe && GV().EsnekYapVarMi && p.EsnekYapFiyatlandirilsin && !line.YapKod.isEmpty() &&
      StokYapilandirilirMi(line.StokKod) && !YapKodVarMi(true, line.YapKod, line.StokKod))
    return fail(GetModulMessageText(msg::kNoVariant, msg::kPurchaseModule));
  const unsigned char type = FStokFiyatFilterData.CurrStokFiyatMas->ListeFiyatTipi;
  // Stops at the first negative price and names it by side and number: the second purchase price
  // gives "A.Fiyat2 Hatalı".
  const auto check = [&](const std::array<double, 4>& prices, const char* letter) {
    for (int n = 0; n < 4; ++n)
      if (prices[n] < kNegative) {
        fail(QString(letter) + ".Fiyat" + QString::number(n + 1) + " Hatalı");
        return false;
      }
    return true;
  };
  // On a two-sided list a bad purchase price ends the check, so a sales error can't replace its
  // message.
  if ((type == lftAlis || type == lftAlisSatis) && !check(line.AlisFiyat, "A")) return;
  if (type == lftSatis || type == lftAlisSatis) check(line.SatisFiyat, "S");
}

void TStokFiyatDataManager::ImportFromExcel() {
  const TStokFiyatParamData& p = *FStokFiyatFilterData.ParamData;
  const unsigned char type = FStokFiyatFilterData.CurrStokFiyatMas->ListeFiyatTipi;
  ImportRowClass row_class = LineClassOf(type);
  const bool variants = p.DetayliFiyatListe && GV().EsnekYapVarMi && p.EsnekYapFiyatlandirilsin;
  // Without variants these columns are hidden and also optional, so a workbook that lacks them is
  // still accepted.
  for (const char* field : {"YapKod", "YapAcik"}) {
    row_class.Properties(field).Hidden = !variants;
    row_class.Properties(field).Optional = !variants;
  }
  for (const char* field : {"OlcuBirim", "OlcuBirimSt"})
    row_class.Properties(field).Hidden = !p.DetayliFiyatListe;
  // The name can be missing because the loop below looks it up by the currency number.
  row_class.Properties("DovizIsim").Optional = true;

  const auto check = [this](TBaseExcel& line) { Validation(line); };
  const std::optional<ImportRows> lines =
      ShowExcelImport({.row_class = row_class,
                       .OnExcelValidationRequired = check,
                       .OnExcelBeforePrintPreviewEvent = [check](ImportRows& rows) {
                         for (const auto& row : rows) check(*row);
                       }});
  // No result leaves the list untouched. An empty result keeps the rows too, but still fires the
  // completion event.
  if (!lines) return;
  if (!lines->empty()) {
    // The old rows go before the loop, so Find meets just the rows imported in this run.
    ClearRows();
    CreateIndexes();
  }
  for (const auto& imported : *lines) {
    auto& line = static_cast<TExcelStokData&>(*imported);
    auto row = std::make_unique<TStokData>();
    row->StokKodu = line.StokKod;
    row->StokAd = line.StokAdi;
    row->DovTip = line.DovizTip;
    // The entries read "number=name". Currency 1 matches "1=USD" and takes "USD"; the equals sign
    // in the prefix keeps it from matching "10=...". A name found here replaces the one in the
    // workbook.
    if (p.DovizBirimStrList)
      for (const QString& pair : *p.DovizBirimStrList)
        if (pair.startsWith(QString::number(line.DovizTip) + '='))
          line.DovizIsim = pair.mid(pair.indexOf('=') + 1);
    if (!line.DovizIsim.isEmpty()) row->DovIsim = line.DovizIsim;
    row->OlcuBr = line.OlcuBirim > 0 ? line.OlcuBirim : 1;
    if (p.DetayliFiyatListe && !line.OlcuBirimSt.isEmpty()) row->OlcuBrSt = line.OlcuBirimSt;
    row->MarkChanged();
    if (p.DetayliFiyatListe && !line.YapKod.isEmpty()) {
      row->YapKod = line.YapKod;
      row->YapAcik = line.YapAcik;
    }
    // Built after the currency name is settled, since the name is part of the key.
    const QString key =
        StokDegerAnahtari(line.StokKod, line.YapKod, line.DovizIsim, QString::number(line.OlcuBirim));
    const auto prices = [&row](TStokData::Side& side, const std::array<double, 4>& values) {
      // Price 1 is written directly and first; 2 to 4 go through SetFiyat, which counts from 1, so
      // values[1] is price 2.
      side.Fiyat[0] = values[0];
      for (int n = 2; n <= 4; ++n) row->SetFiyat(side, n, values[n - 1]);
    };
    if (type == lftAlis || type == lftAlisSatis) prices(row->Alis, line.AlisFiyat);
    if (type == lftSatis || type == lftAlisSatis) prices(row->Satis, line.SatisFiyat);
    // Of several lines with the same key the first one wins, and the rows of the later ones are
    // dropped.
    if (Find(key)) continue;
    row->Key = key;
    AddRow(std::move(row));
  }
  // The handler gets all the lines, including those dropped as duplicates.
  if (OnImportExcelCompleted) OnImportExcelCompleted(*lines);
}
