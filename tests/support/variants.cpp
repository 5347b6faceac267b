/*
 * Inserts the rows that describe variants: features with their values, a stock's profile of
 * features, variant codes and their numbering. The rows refer to each other by code only, and the
 * helpers do not check that a code used in one exists in another.
 */
#include "tests/support/variants.h"

void TurnOnVariants(Company& company) { company.Set("TBLSTOKPARAM", {{"C_YEDEK5", "E"}, {"C_YEDEK8", "Y"}}); }

Company& AddFeature(Company& company, const QString& code, const QStringList& values, const Cells& cells) {
  company.Insert("TBLESNOZMAS", {{"OZKOD", code}, {"OZACIK", "Özellik " + code}, {"DEGERTIP", 1}}, cells);
  for (const QString& value : values)
    company.Insert("TBLESNOZTRA", {{"OZKOD", code}, {"DEGERKOD", value}, {"DEGERACIK", value + " value"}});
  return company;
}

Company& AddProfile(Company& company, const QString& stock, const QStringList& features,
                    const QString& column) {
  // The stock's card has to be there before this call, since an update flags only an existing row.
  company.Update("TBLSTSABIT", {{"YAPILANDIR", "E"}}, "STOK_KODU = '" + stock + "'");
  // SIRANO counts from 1, so RENK, BEDEN become 1 and 2. With `column` BEDEN the second row gets
  // "E" and the first "H"; a name outside the list leaves every row at "H".
  for (int i = 0; i < features.size(); ++i)
    company.Insert("TBLESNYAPPROF", {{"STOK_KODU", stock},
                                     {"SIRANO", i + 1},
                                     {"OZKOD", features[i]},
                                     {"C_YEDEK1", features[i] == column ? "E" : "H"}});
  return company;
}

Company& AddVariantCode(Company& company, const QString& code, const QString& stock,
                        const std::vector<std::pair<QString, QString>>& values) {
  // Without a stock, YPLNDRSTOKKOD gets an invalid QVariant rather than an empty text.
  company.Insert("TBLESNYAPMAS", {{"YAPKOD", code},
                                  {"YAPACIK", "Kod " + code},
                                  {"YPLNDRSTOKKOD", stock.isEmpty() ? QVariant() : QVariant(stock)},
                                  {"GECBASTAR", "2025-01-01"},
                                  {"GECBITTAR", "2025-01-01"}});
  for (const auto& [feature, value] : values)
    company.Insert("TBLESNYAPTRA", {{"YAPKOD", code}, {"OZKOD", feature}, {"DEGERKOD", value}});
  return company;
}

Company& AddVariantNumbering(Company& company, int length) {
  return company.Insert("TBLESNYAPNUM", {{"YAPNUMKOD", "N1"},
                                         {"SD", "S"},
                                         {"BASLANGICKAREKTER", "V"},
                                         {"SONNUMARA", 1},
                                         {"UZUNLUK", length},
                                         {"C_YEDEK2", "0"}});
}
