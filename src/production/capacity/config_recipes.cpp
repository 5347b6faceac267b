/*
 * Reads the recipe changes and extra parts of the configurations in use while the engine is being
 * made, and keeps them in two indexes in memory. ConfigurationsSQL selects those configurations,
 * and its text is joined as a subquery into both loading queries, so both work on the same
 * selection. Codes are cleaned on loading and the keys are built from the cleaned form. The two
 * getters run no SQL, so a configuration changed in the database later is not seen until a new
 * engine is made.
 */
#include "production/capacity/config_recipes.h"

#include <QStringList>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "production/capacity/recipe_query.h"
#include "production/utilities/plants.h"
#include "production/utilities/production_routines.h"

namespace {

using Keys = std::span<const QString>;
Keys Span(const QStringList& keys) { return Keys(keys.constData(), size_t(keys.size())); }

// The keys hold codes in this form, so a code has to go through the same steps before it is looked
// up: blanks at the ends, tabs and line breaks are gone, and DBUpperCase has set the case.
QString Clean(const QString& text) {
  QString cleaned = text.trimmed();
  cleaned.remove('\t').remove('\n').remove('\r');
  return DBUpperCase(cleaned);
}

QString Date(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// The column when it holds a code, else the fallback.
QString Either(const QString& column, const QString& fallback) {
  // A null and an empty code both lead to the fallback.
  return "CASE WHEN " + SQLIsNull(column, ftString) + " <> " + BosKodSQLDegeri(QString()) + " THEN " +
         column + " ELSE " + fallback + " END";
}

}  // namespace

TConfigReceteGetirEngine::TConfigReceteGetirEngine(TStringRecordEngine& strings, TDateTime start,
                                                   TDateTime end, const QString& plant)
    : strings_(strings), start_(start), end_(end), plant_(plant) {
  const QString configurations = ConfigurationsSQL();
  LoadChanges(configurations);
  LoadExtraParts(configurations);
}

QString TConfigReceteGetirEngine::ConfigurationsSQL() const {
  const QString nl = NoLockHint();
  QStringList sql{
      "SELECT DISTINCT BL.CONFIGMAS_ID FROM MRPPLAN" + nl + " LEFT JOIN CONFIGBELGELIST BL " + nl +
      " ON (BL.BELGE_NO = MRPPLAN.SIPNO AND BL.BELGE_KONT = MRPPLAN.SIPKONT AND BL.BELGE_TIPI = '6') "
      " WHERE (MRPPLAN.MIKTAR > 0) "};
  // A zero date leaves that side open. The end date limits the plan rows alone; work orders are
  // bounded in time by the start date only.
  if (start_ != 0) sql << " and (MRPPLAN.TARIH >= " + Date(start_) + " ) ";
  if (end_ != 0) sql << " and (MRPPLAN.TARIH <= " + Date(end_) + " ) ";
  if (IsPlantFilterActive(plant_)) sql << " AND MRPPLAN.FABRIKA_KODU = " + SQLQuotedStr(plant_);
  // UNION also removes duplicates, so a configuration used by a plan row and by a work order is
  // joined once. The null that the outer join of the first half can yield finds no partner in the
  // inner joins of the loading queries.
  sql << " UNION SELECT DISTINCT BL.CONFIGMAS_ID FROM ISEMRI " + nl + " LEFT JOIN CONFIGBELGELIST BL " + nl +
             " ON (BL.BELGE_NO = ISEMRI.TEPESIPNO AND BL.BELGE_KONT = ISEMRI.TEPESIPKONT AND BL.BELGE_TIPI = "
             "'6') WHERE BL.CONFIGMAS_ID IS NOT NULL AND KAPALI <> 'E' ";
  if (start_ != 0) sql << " AND (ISEMRI.TESLIM_TARIHI >= " + Date(start_) + ")";
  sql << WorkOrderRestrictionSQL(ReadPlantRestriction(plant_), "ISEMRI.SUBE_KODU", "ISEMRI.DEPO_KODU");
  return sql.join('\n');
}

void TConfigReceteGetirEngine::LoadChanges(const QString& configurations) {
  const QString nl = NoLockHint();
  const QString old_component = Either("CTRA.ESKI_HAM_KODU", "CTRA.HAM_KODU");
  // The variant follows the choice made for the component, not its own column: when ESKI_HAM_KODU
  // is filled, ESKI_HAMYAPKOD is taken even if it is empty. Using Either on the variant column
  // could pair the old component with the variant of the other one. The new pair below works the
  // same way.
  const QString old_variant = "CASE WHEN " + SQLIsNull("CTRA.ESKI_HAM_KODU", ftString) + " <> " +
                              BosKodSQLDegeri(QString()) +
                              " THEN CTRA.ESKI_HAMYAPKOD ELSE CTRA.HAMYAPKOD END";
  const QString new_component = Either("CTRA.YENI_HAM_KODU", "CTRA.HAM_KODU");
  const QString new_variant = "CASE WHEN " + SQLIsNull("CTRA.YENI_HAM_KODU", ftString) + " <> " +
                              BosKodSQLDegeri(QString()) +
                              " THEN CTRA.YENI_HAMYAPKOD ELSE CTRA.HAMYAPKOD END";
  // Only rows for which the rule function answers 'E' come through. The GROUP BY folds equal
  // changes into one row and repeats the full expressions, because SQL Server does not accept
  // select aliases there.
  const QString sql =
      "SELECT CTRA.MAMUL_KODU, CTRA.MAMYAPKOD, " + old_component + " ESK_HAM, " + old_variant +
      " ESK_HAMYAPKOD, " + new_component + " YEN_HAM, " + new_variant +
      " YEN_HAMYAPKOD, CID.CONFIGMAS_ID FROM CONFIGTRA CTRA " + nl + " LEFT JOIN CONFIGMAS MS " + nl +
      " ON (MS.INCKEYNO = CTRA.CONFIGMAS_ID) LEFT JOIN CONFIGURUNGRUPMAMULBAGLANTI MMBG " + nl +
      " ON (MMBG.STOKKODU = MS.BAZ_MAMUL_KODU AND " + SQLIsNull("MMBG.STOKYAPKOD", ftString) + " = " +
      SQLIsNull("MS.BAZ_MAMYAPKOD", ftString) + ") LEFT JOIN CONFIGURUNGRUP UGRP " + nl +
      " ON (MMBG.URUNGRUBU_ID = UGRP.INCKEYNO) INNER JOIN (" + configurations +
      ") CID ON (CID.CONFIGMAS_ID = CTRA.CONFIGMAS_ID) WHERE " + SQLOwnerPrefix() +
      "KSF_KONFIGKURALDEGERGETIR(MS.BAZ_MAMUL_KODU, " + old_component +
      ", UGRP.GRUP_KODU, CTRA.ALTERNATIFGRUP_KODU, 0, MS.BAZ_MAMYAPKOD, CASE WHEN " +
      SQLIsNull("CTRA.TIP", ftString) + " <> 'OPR' THEN " + old_variant + " ELSE '$^+OPR' END) = 'E' " +
      "GROUP BY CTRA.MAMUL_KODU, CTRA.MAMYAPKOD, " + old_component + ", " + old_variant + ", " +
      new_component + ", " + new_variant + ", CID.CONFIGMAS_ID";
  for (auto& row : TXQuery(sql)) {
    // Held by a unique_ptr until the index takes it, so that a read that throws leaves no record
    // behind.
    auto change = std::make_unique<TConfigReceteRecord>();
    change->MAMUL_KODU = strings_.getStringRecord(Clean(row["MAMUL_KODU"].AsString()));
    change->MAMYAPKOD = strings_.getStringRecord(Clean(row["MAMYAPKOD"].AsString()));
    change->ESK_HAM = strings_.getStringRecord(Clean(row["ESK_HAM"].AsString()));
    change->ESK_HAMYAPKOD = strings_.getStringRecord(Clean(row["ESK_HAMYAPKOD"].AsString()));
    change->YEN_HAM = strings_.getStringRecord(Clean(row["YEN_HAM"].AsString()));
    change->YEN_HAMYAPKOD = strings_.getStringRecord(Clean(row["YEN_HAMYAPKOD"].AsString()));
    change->CONFIGMAS_ID = row["CONFIGMAS_ID"].AsInteger();
    // Made from the record's cleaned codes while change still holds it; release() leaves the
    // pointer empty.
    const QStringList key{change->MAMUL_KODU, change->MAMYAPKOD, change->ESK_HAM, change->ESK_HAMYAPKOD,
                          QString::number(change->CONFIGMAS_ID)};
    changes_.Add(Span(key), change.release());
  }
}

void TConfigReceteGetirEngine::LoadExtraParts(const QString& configurations) {
  // Takes the 'EKP' rows that hang under no other recipe line and name a new component.
  const QString sql =
      "\tSELECT TRA.MAMUL_KODU,TRA.MAMYAPKOD,YENI_HAM_KODU,YENI_MIKTAR,CID.CONFIGMAS_ID  FROM CONFIGTRA "
      "TRA " +
      NoLockHint() + " LEFT JOIN CONFIGMAS MAS " + NoLockHint() +
      " ON (MAS.INCKEYNO = TRA.CONFIGMAS_ID) INNER JOIN (" + configurations +
      ") CID ON (CID.CONFIGMAS_ID = TRA.CONFIGMAS_ID) WHERE TRA.UST_RECETE_ID = 0   AND TRA.TIP = "
      "'EKP'  AND TRA.YENI_HAM_KODU IS NOT NULL ";
  for (auto& row : TXQuery(sql)) {
    auto part = std::make_unique<TConfigReceteRecord>();
    part->MAMUL_KODU = strings_.getStringRecord(Clean(row["MAMUL_KODU"].AsString()));
    part->MAMYAPKOD = strings_.getStringRecord(Clean(row["MAMYAPKOD"].AsString()));
    part->YEN_HAM = strings_.getStringRecord(Clean(row["YENI_HAM_KODU"].AsString()));
    // The fraction is cut off, not rounded: 2.7 is kept as 2 and 0.5 as 0.
    part->YeniMiktar = std::trunc(row["YENI_MIKTAR"].AsFloat());
    part->CONFIGMAS_ID = row["CONFIGMAS_ID"].AsInteger();
    // The component is no part of this key, so that one lookup can return several parts of the
    // same product.
    const QStringList key{part->MAMUL_KODU, part->MAMYAPKOD, QString::number(part->CONFIGMAS_ID)};
    extra_parts_.Add(Span(key), part.release());
  }
}

// When several changes share the key, the first match is returned. The record stays in the index,
// so the pointer must not be used after the engine is gone.
const TConfigReceteRecord* TConfigReceteGetirEngine::getChangeRecord(const QString& product,
                                                                     const QString& product_variant,
                                                                     const QString& component,
                                                                     const QString& component_variant,
                                                                     int config_id) {
  const QStringList key{product, product_variant, component, component_variant, QString::number(config_id)};
  if (!changes_.TryGetValue(Span(key)) || changes_.ResultArray.empty()) return nullptr;
  const TConfigReceteRecord* change = changes_.ResultArray.front();
  changes_.ResultArray.clear();
  return change;
}

std::vector<TConfigReceteRecord*> TConfigReceteGetirEngine::getEkParcaList(const QString& product,
                                                                           const QString& variant,
                                                                           int config_id) {
  const QStringList key{product, variant, QString::number(config_id)};
  if (!extra_parts_.TryGetValue(Span(key))) return {};
  // Moving leaves the source vector valid but with unspecified contents, hence the clear() after
  // it.
  std::vector<TConfigReceteRecord*> parts = std::move(extra_parts_.ResultArray);
  extra_parts_.ResultArray.clear();
  return parts;
}
