#pragma once

#include <QString>
#include <optional>

// What the rest of the module asks about configuration codes. A restriction is a condition on ESNYAPMASOTR,
// as TFrYapKodSorgula gives it. With `of_stock` a code must be the stock's own, or a shared one where the
// switch ESNEKYAP / ORTAK_YAPKOD allows those.

bool StokYapilandirilirMi(const QString& stock);
bool YapKodVarMi(bool of_stock, const QString& code, const QString& stock);

// The query of a code's description, and its answer: nothing for an unknown code.
QString YapKodSqlYap(bool of_stock, const QString& code, const QString& stock);
std::optional<QString> FindVariantDescription(bool of_stock, const QString& code, const QString& stock);
// Of one of the stock's codes; empty for any other.
QString YapKodAciklamaVer(const QString& code, const QString& stock);

// A select item that describes a code the way the company wants it.
QString YapAcikFonksiyonYap(const QString& code_column, const QString& description_column,
                            const QString& alias);

// Whether there is a restriction to apply.
bool EsnekYapAktifMi(const QString& restriction);
// Joins YAPMASOTR, which offers CLC_YAPACIK of the codes that meet the restriction.
QString YapKodAciklamaJoinYap(const QString& restriction, const QString& code_column);
// The condition on the column, to follow an AND; `joined` says that the join above was made.
QString YapKodKisitYap(const QString& restriction, const QString& code_column, bool joined);
// " AND …" on a movement's code column that takes the movements of a row of STOKANAESNEK, `by_variant` when
// the rows are read from it: those of the row's variant, or, for its row without one, those without a
// variant, which are all that row holds. Empty otherwise.
QString RowVariantCondition(const QString& code_column, bool by_variant, const QString& variant);
// The balance of such a row read from STOKPH, whose row without a variant is the total of the variants and of
// what has none: `sum` to select and `condition` to follow the stock's. Without `by_variant` that total row.
struct RowBalanceSql {
  QString sum;
  QString condition;
};
RowBalanceSql RowBalanceOfTotals(const QString& code_column, bool by_variant, const QString& variant);

// The lookup of the codes; the restriction here is on ESNYAPMAS. Empty when the user cancelled.
QString YapKodSecimListesi(const QString& restriction = {}, const QString& stock = {}, bool of_stock = false,
                           bool with_family_code = false);
// The lookup by features: a text to show, the escape character, and a restriction. Empty when cancelled.
QString YapKodRehberiAc();

// The column of a movement or a document line that holds its assortment code.
QString AsortiSahaAdi();
