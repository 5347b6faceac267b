/*
 * Builds the SQL fragments, and runs the small queries, by which other code checks, describes,
 * filters and lists configuration codes. The fragments are joined to a caller's statement as text,
 * so column names and restrictions go in as they are, while codes and stocks are passed as values
 * or quoted. Where a code must belong to a stock, the condition opens a parenthesis that
 * StockEnd() closes. The join of YAPMASOTR and the condition for the joined case are a pair, since
 * the condition tests a column that the join provides.
 */
#include "stock/variants/variant_sql.h"

#include "controls/lookups/commercial_windows.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_definition.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "stock/variants/variant_code.h"

namespace {

constexpr int kLookupCaption = 1921;
constexpr int kCodeTitle = 1878;
constexpr int kDescriptionTitle = 201;
constexpr int kFirstDayTitle = 1919;
constexpr int kLastDayTitle = 1920;
constexpr int kShownTitle = 2387;
// The open type by which a code is described by what was typed for it.
constexpr QChar kTypedDescription = u'Y';

bool SharedCodesAllowed() { return GetPrgParamBool("ESNEKYAP", "ORTAK_YAPKOD"); }

// " OR YPLNDRSTOKKOD IS NULL)" where shared codes count, else ")".
QString StockEnd() { return SharedCodesAllowed() ? " OR YPLNDRSTOKKOD IS NULL)" : ")"; }

}  // namespace

// The query puts no condition on the value of YAPILANDIR; what counts is whether a row is found
// for the stock.
bool StokYapilandirilirMi(const QString& stock) {
  return QueryExists("SELECT YAPILANDIR FROM ESNYAPSTSABIT WHERE STOK_KODU = $0", stock);
}

bool YapKodVarMi(bool of_stock, const QString& code, const QString& stock) {
  QString sql = FormatSQL("SELECT YAPKOD FROM ESNYAPMAS WHERE YAPKOD = $0", code);
  // The parenthesis opened here is closed by StockEnd(). It keeps the OR for shared codes from
  // cancelling the condition on YAPKOD.
  if (of_stock) sql += FormatSQL("\nAND (YPLNDRSTOKKOD = $0", stock) + StockEnd();
  return QueryExists(SQLWithNoLock(sql));
}

// The blanks at both ends let the item stand directly after SELECT or before FROM. With the open
// type Y, the columns YAPKOD and YAPACIK and the alias CLC_YAPACIK, it calls KSF_YAPACIK on
// YAPKOD, Y and YAPACIK.
QString YapAcikFonksiyonYap(const QString& code_column, const QString& description_column,
                            const QString& alias) {
  return " " + SQLOwnerPrefix() + "KSF_YAPACIK(" + code_column + "," + SQLQuotedStr(GV().EsnekAcikTipi) +
         "," + description_column + ") " + alias + " ";
}

// A restriction given while EsnekYapVarMi is off counts as none.
bool EsnekYapAktifMi(const QString& restriction) { return GV().EsnekYapVarMi && !restriction.isEmpty(); }

// DISTINCT keeps a code that ESNYAPMASOTR holds several times with one description from
// multiplying the caller's rows. Rows whose code misses the restriction stay, with a null RYAPKOD.
QString YapKodAciklamaJoinYap(const QString& restriction, const QString& code_column) {
  return " LEFT OUTER JOIN (SELECT DISTINCT RYAPKOD, CLC_YAPACIK FROM ESNYAPMASOTR " +
         (restriction.isEmpty() ? QString() : " WHERE " + restriction) +
         ") YAPMASOTR ON (YAPMASOTR.RYAPKOD = " + code_column + ") ";
}

QString RowVariantCondition(const QString& code_column, bool by_variant, const QString& variant) {
  if (!by_variant) return {};
  // A movement without a variant may hold null or an empty text, so both are accepted.
  if (variant.isEmpty()) return " AND (" + code_column + " IS NULL OR " + code_column + " = '')";
  return " AND " + code_column + " = " + SQLQuotedStr(variant);
}

RowBalanceSql RowBalanceOfTotals(const QString& code_column, bool by_variant, const QString& variant) {
  const QString balance = "TOP_GIRIS_MIK - TOP_CIKIS_MIK";
  if (!by_variant) return {"SUM(" + balance + ")", " AND " + code_column + " IS NULL"};
  if (!variant.isEmpty())
    return {"SUM(" + balance + ")", " AND " + code_column + " = " + SQLQuotedStr(variant)};
  // The total less its variants.
  return {"SUM(CASE WHEN " + code_column + " IS NULL THEN " + balance +
              " ELSE TOP_CIKIS_MIK - TOP_GIRIS_MIK END)",
          {}};
}

QString YapKodKisitYap(const QString& restriction, const QString& code_column, bool joined) {
  // The join has already applied the restriction and left RYAPKOD null for the codes that miss it,
  // so this test alone drops them.
  if (joined) return " (RYAPKOD IS NOT NULL) ";
  return " " + code_column + " IN (SELECT RYAPKOD FROM ESNYAPMASOTR" +
         (restriction.isEmpty() ? QString() : " WHERE " + restriction) + ") ";
}

QString YapKodSqlYap(bool of_stock, const QString& code, const QString& stock) {
  QString sql = "SELECT " + YapAcikFonksiyonYap("YAPKOD", "YAPACIK", "YAPACIK") +
                "FROM ESNYAPMAS WHERE YAPKOD = " + SQLQuotedStr(code);
  if (of_stock) sql += "\nAND (YPLNDRSTOKKOD = " + SQLQuotedStr(stock) + "\n" + StockEnd();
  return sql;
}

// An unknown code gives nothing, while a known code with an empty description gives an empty text.
// YapKodAciklamaVer() no longer tells the two apart.
std::optional<QString> FindVariantDescription(bool of_stock, const QString& code, const QString& stock) {
  const TXQuery query(SQLWithNoLock(YapKodSqlYap(of_stock, code, stock)));
  if (!query.Found()) return std::nullopt;
  return query.Field(0).AsString();
}

QString YapKodAciklamaVer(const QString& code, const QString& stock) {
  return FindVariantDescription(true, code, stock).value_or(QString());
}

QString YapKodSecimListesi(const QString& restriction, const QString& stock, bool of_stock,
                           bool with_family_code) {
  // The conditions below start with AND, so there must be one before them, if only (1=1). A
  // restriction with an OR at its top level needs its own parentheses.
  QString condition = restriction.isEmpty() ? "(1=1)" : restriction;
  if (of_stock) condition += " AND (YPLNDRSTOKKOD=" + SQLQuotedStr(stock) + StockEnd();
  if (!with_family_code) condition += " AND YAPKOD <> " + SQLQuotedStr(kFamilyCode);

  TRehberType list;
  list.SQL = "SELECT YAPKOD, YAPACIK, " + YapAcikFonksiyonYap("YAPKOD", "YAPACIK", "CLC_YAPACIK") +
             ", GECBASTAR, GECBITTAR  FROM ESNYAPMAS WHERE " + condition;
  list.Numara = "ESNSTOK";
  list.KDSModulNo = 4;
  list.KDSProgNo = 16;
  list.VeriTabani.AktifVT = true;
  list.Kolonlar.GeriyeDonus = "YAPKOD";
  const auto title = [](int number) { return GetModulMessageText(number, kCommonModule); };
  list.Kolonlar.Kolon = {
      {.Adi = "YAPKOD", .Baslik = title(kCodeTitle), .SahaTipi = ftString},
      {.Adi = "YAPACIK", .Baslik = title(kDescriptionTitle), .SahaTipi = ftString},
      {.Adi = "GECBASTAR", .Baslik = title(kFirstDayTitle), .SahaTipi = ftDate},
      {.Adi = "GECBITTAR", .Baslik = title(kLastDayTitle), .SahaTipi = ftDate},
  };
  // The query selects CLC_YAPACIK in any case; the column is listed only where it can differ from
  // the typed text in YAPACIK.
  if (GV().EsnekAcikTipi != kTypedDescription)
    list.Kolonlar.Kolon.push_back(
        {.Adi = "CLC_YAPACIK", .Baslik = title(kShownTitle), .SahaTipi = ftString, .Arama = false});

  TKavrelRehberType definition{.Baslik = title(kLookupCaption), .Rehber = {list}};
  // A cancelled lookup answers nothing, and no earlier choice comes back in its place.
  const QString answer = OpenNewLookup(definition.Markup());
  // The answer may have several lines, and the code is the first; an empty answer gives an empty
  // code.
  const QString chosen = answer.split('\n').value(0).trimmed();
  LastLookupValue() = chosen;
  return chosen;
}

QString YapKodRehberiAc() { return DazidEsnekYapilandirmaRehberiAc(); }

QString AsortiSahaAdi() {
  static const char* const kColumns[] = {"EKALAN", "EKALAN1", "S_YEDEK1", "S_YEDEK2"};
  // A setting that is no number stops the caller with the conversion error.
  const QString setting = ReadPrgParam("FATURA", "ASORTISAHA").trimmed();
  const int choice = StrToInt(setting.isEmpty() ? QString("1") : setting);
  // An empty setting counts as 1 and gives EKALAN, 3 gives S_YEDEK1, and a number outside 1 to 4,
  // such as 7, falls back to EKALAN.
  return kColumns[choice >= 1 && choice <= 4 ? choice - 1 : 0];
}
