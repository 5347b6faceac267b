/*
 * Sets up a restriction editor on the columns of ESNSTOKANA and later hands out its condition once
 * the database has accepted it. ActivateStockRestriction supplies the fields, their descriptions
 * and the lookup of values; CheckedStockRestriction reads the SQL text back and tries it in a
 * query.
 */
#include "stock/variants/stock_restriction.h"

#include <algorithm>
#include "controls/lookups/lookup.h"
#include "controls/restrictions/view_kisit.h"

#include "core/baselib/messages.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kValueTitle = 2257;

// The fixed descriptions of the stock attributes that a numbering or the wizard is restricted by.
constexpr std::pair<const char*, int> kDescriptions[] = {
    {"STOK_KODU", 1550},   {"STOK_ADI", 1552},   {"GRUP_KODU", 1553},  {"KOD_1", 1554},
    {"KOD_2", 1555},       {"KOD_3", 1749},      {"KOD_4", 1751},      {"KOD_5", 1753},
    {"YAPILANDIR", 1979},  {"GIRIS_SERI", 1638}, {"CIKIS_SERI", 1639}, {"OLCU_BR1", 1557},
    {"SATICI_KODU", 1556},
};

QStringList SecimListesiDoldur(const TDataSet& fields) {
  QStringList descriptions;
  for (const TField* field : fields.Fields()) {
    // The column name is looked up in kDescriptions: KOD_2 becomes "KOD_2=" and stock message
    // 1555. A column that is not listed is described by its own name, so a new column of the view
    // still appears.
    const auto known =
        std::ranges::find(kDescriptions, field->FieldName(), &std::pair<const char*, int>::first);
    descriptions << field->FieldName() + '=' +
                        (known == std::end(kDescriptions) ? field->FieldName()
                                                          : GetModulMessageText(known->second, kStockModule));
  }
  return descriptions;
}

}  // namespace

void ActivateStockRestriction(TViewKisit& editor) {
  TXQuery fields("SELECT * FROM ESNSTOKANA WHERE 1=2");
  fields.Open();
  editor.Activate(fields, SecimListesiDoldur(fields), "ESNSTOKANA");
  editor.SetShowOrderTab(false);
  // A value is chosen among those that the stocks hold.
  editor.OnNeedGuide = [](const Restriction::Field& field, QString& value) {
    const LookupChoice choice = OpenLookup(
        {"ESNSTOKANA", {{"DISTINCT " + field.name, {kCommonModule, kValueTitle}}}, field.description});
    if (choice) value = choice.Key();
  };
}

QString CheckedStockRestriction(TViewKisit& editor) {
  const QString condition = editor.SQLTxt().trimmed();
  if (condition.isEmpty()) return {};
  try {
    // The condition sits in a subquery on STOK_KODU under 1=2: the database must accept its syntax
    // and column names, yet no stock rows are returned.
    TXQuery test(
        "SELECT * FROM ESNSTOKANA WHERE 1=2\n AND ESNSTOKANA.STOK_KODU IN (SELECT STOK_KODU FROM "
        "ESNSTOKANA WHERE " +
        condition + ")");
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
    // Must come before Abort, which ends the operation here, so no refused condition is returned.
    SetFocus(&editor);
    Abort();
  }
  return condition;
}
