/*
 * Times the capacity module's recipe fetch over a generated product tree, against one joined
 * SELECT that SQLite reads from a copy of the same company. The company is filled first, and
 * neither the filling nor the copying falls inside a timed part. Each side is followed by a check
 * of what it read, so a run that found too little throws instead of passing as a fast one.
 */
#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/baselib/texts.h"
#include "platform/base/exception.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/recipe_fetch.h"

namespace {

// Products in four levels of 500, ten lines each: a product's components are products of the next level, and
// the last level's are bought items; the plan asks for the first level.
constexpr int kLevelSize = 500;
constexpr int kLevels = 4;
constexpr int kLines = 10;
constexpr int kBought = 1000;

// Pads to five digits, so 12 becomes "URN-00012" and the codes sort as text in the order of their
// numbers.
QString Code(const char* prefix, int number) {
  return prefix + QString::number(number).rightJustified(5, '0');
}

void InsertRows(Company& company, const QString& head, const QStringList& rows) {
  constexpr int kRowsAStatement = 400;
  // `mid` cuts the last slice short by itself, and an empty list runs no statement.
  for (int i = 0; i < rows.size(); i += kRowsAStatement)
    company.Execute(head + " VALUES " + rows.mid(i, kRowsAStatement).join(", "));
}

void FillRecipes(Company& company, int level_size) {
  QStringList cards, masters, lines, plans;
  for (int i = 0; i < level_size * kLevels; ++i) {
    const QString code = Code("URN-", i);
    const int level = i / level_size;
    cards << "('" + code + "', 'Ürün', 'AD', 1)";
    masters << "('" + code + "', 'E')";
    for (int j = 0; j < kLines; ++j) {
      const QString component = level + 1 < kLevels
                                    ? Code("URN-", (level + 1) * level_size + (i * 7 + j * 13) % level_size)
                                    : Code("HAM-", (i * 7 + j * 13) % kBought);
      // The operation number runs from '0000' to '0090'; the padding lets the floor's ORDER BY
      // sort it correctly as text.
      lines << "('" + code + "', '" + component + "', " + QString::number(j + 1) + ", '" +
                   QString::number(j * 10).rightJustified(4, '0') + "')";
    }
    if (level == 0) plans << "('" + code + "', 10, '2027-03-15')";
  }
  for (int i = 0; i < kBought; ++i) {
    cards << "('" + Code("HAM-", i) + "', 'Hammadde', 'AD', 1)";
    masters << "('" + Code("HAM-", i) + "', 'H')";
  }
  InsertRows(company, "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, OLCU_BR1, ISLETME_KODU)", cards);
  InsertRows(company, "INSERT INTO TBLESNSTMAS (STOKKODU, MAMULMU)", masters);
  InsertRows(company, "INSERT INTO TBLSTOKURM (MAMUL_KODU, HAM_KODU, MIKTAR, OPNO)", lines);
  InsertRows(company, "INSERT INTO TBLMRPPLAN (MAMUL_KODU, MIKTAR, TARIH)", plans);
}

}  // namespace

BENCH_CASE(RecipeFetch, "recipe-fetch") {
  const int level_size = Scaled(kLevelSize);
  const auto company = std::make_unique<Company>(QString("recipes-%1").arg(level_size),
                                                 [=](Company& c) { FillRecipes(c, level_size); });
  int products = 0;
  const double ours = Seconds([&] {
    TCapacityOptions options;
    options.ReceteyeHammaddeGetir = true;
    TStringRecordEngine strings;
    TCapacityReceteGetirEngine recipes(options, nullptr, strings);
    recipes.InitializeEngineForMrpRecete();
    products = recipes.MamSayisi();
  });
  // At 500 a level this asks for 2000 products, of which the plan names only the first 500: the
  // rest must have been reached through the recipes.
  if (products < level_size * kLevels) throw Exception("The recipe fetch missed products.");
  SqliteCopy floor(*company);
  const double sqlite = Seconds([&] {
    const int rows = floor.ReadAll(
        "SELECT R.*, MS.XFORMUL_TOPLAMI, HS.MAMULMU, HS.OTOREC, SM.STOK_ADI, SM.OLCU_BR1, SH.STOK_ADI, "
        "SH.OLCU_BR1 FROM TBLSTOKURM R JOIN TBLESNSTMAS MS ON MS.STOKKODU = R.MAMUL_KODU "
        "LEFT JOIN TBLESNSTMAS HS ON HS.STOKKODU = R.HAM_KODU LEFT JOIN TBLSTSABIT SM ON SM.STOK_KODU = "
        "R.MAMUL_KODU LEFT JOIN TBLSTSABIT SH ON SH.STOK_KODU = R.HAM_KODU ORDER BY R.MAMUL_KODU, R.OPNO");
    // An exact count, 20,000 at full size, catches a join that drops recipe lines as well as one
    // that repeats them.
    if (rows != level_size * kLevels * kLines) throw Exception("The floor read other rows.");
  });
  return {ours, sqlite};
}
