/*
 * Reads a product's recipe lines, through the capacity planner's recipe fetch or the database's
 * recipe procedures, and turns one such line into the component lines to plan. FindIt comes first:
 * it settles the purpose of the revision, builds the cache key and leaves the cached list in
 * current_. GetPreparedReceteItems then takes one line of that list, works on a copy with the
 * consumed quantity, applies the dated or revision change, and hands the result to the
 * alternatives manager. The purpose and kind found for the revision are shared state between the
 * two steps, so lines should be prepared under the revision that was last looked up.
 */
#include "production/mrp/recipe_engine.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/config_recipes.h"
#include "production/capacity/recipe_fetch.h"
#include "production/mrp/alternatives.h"
#include "production/mrp/process_data.h"
#include "production/utilities/alternatives_sql.h"

namespace {

// PrepareHammadde sends this value down the dated path, just like an empty revision. The two still
// differ there: with this value ApplyValidityChange does not look up a replacement row, with an
// empty one it does.
constexpr char kNoRevision[] = "00000000";

// Trims first, so a padded column such as " E " gives E, and a blank or null one gives the
// fallback instead of a space that matches no letter.
QChar First(const QString& text, QChar fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed[0];
}

// LoadRecipe and ApplyChange both pass codes through here, so off Oracle a difference in case
// alone does not look like a changed component when GetPreparedReceteItems compares the codes
// exactly.
QString Code(const QString& text) { return IsOracle() ? text : text.toUpper(); }

QString Q(const QString& text) { return SQLQuotedStr(text); }

// The lines that the recipe procedures leave in their work table on Oracle, with their stocks' and variants'
// data. A database before 5.0.2 has no policy, ids or alternative of a line there.
QString RecipeWorkTableSQL(bool work_order) {
  // OPR_BIL tells what HAM_KODU points at: for B the name comes from the stock card, otherwise
  // from the operations catalogue.
  QString sql =
      "SELECT MAMUL_KODU, HAM_KODU, TMP.MIKTAR AS MIKTAR, MIKTARSABITLE, OPNO, STOK_MALIYET, "
      "TMP.F_YEDEK1 AS FIREMIK, AE.OTOREC AS H_OTOMATIK_URETIM, AE.MAMULMU AS H_MAMULMU, "
      "A.ALIS_FIAT1 AS H_ALIS_FIAT1, CASE WHEN OPR_BIL = 'B' THEN A.STOK_ADI ELSE OK.OPISIM END AS "
      "H_STOK_ADI, "
      "A.OLCU_BR1 AS H_OLCU_BR1, A.KILIT AS H_KILIT, B.STOK_ADI AS M_STOK_ADI, "
      "BE.FORMUL_TOPLAMI AS M_FORMUL_TOPLAMI, B.OLCU_BR1 AS M_OLCU_BR1, ALTERNATIF_POLITIKASI_USK, "
      "TMP.C_YEDEK1, "
      "PLANLAMA_ORANI, " +
      QString(work_order ? "TMP.ONCELIK" : "ONCELIK") +
      ", B.FIKTIF_MAM AS FIKTIFMI, SARFEDILEN_MAMUL, TMP.F_YEDEK2 AS SABITFIREMIK, GECERLILIK_TARIHI, "
      "GEC_SON_BILESEN, GEC_SON_SETNO, GEC_SON_DURUM, ALTERNATIF_POLITIKASI_DAT, ALTERNATIF_POLITIKASI_ACF, "
      "TMP.MAMYAPKOD, TMP.HAMYAPKOD, KSF_YAPACIK(AYAP.YAPKOD,STOKPARAM.C_YEDEK8,AYAP.YAPACIK) AS "
      "H_YAPKOD_ADI, "
      "KSF_YAPACIK(BYAP.YAPKOD,STOKPARAM.C_YEDEK8,BYAP.YAPACIK) AS M_YAPKOD_ADI, TMP.SETUPSURE, TMP.OPMIK, "
      "URETSURE, TMP.ISTKODU, AE.DEPO_KODU, AE.CIKIS_SERI, AE.GIRIS_SERI, AE.SERI_GIR_OT";
  if (work_order) sql += ", CS.URET_CIKIS_DEPO, CS.URET_GIRIS_DEPO";
  // LoadRecipe reads these columns through Optional, so on an older database they fall back to
  // defaults there: 0 for the ids, B for OPR_BIL, H for the policy.
  if (IsVersionAtLeast502()) {
    sql += ",\nALTERNATIF_POLITIKASI_MRP, TMP.C_YEDEK2, ";
    // The zeros keep the column names for plain recipes, so the same reading code serves both
    // kinds and the ids come out as 0.
    sql += work_order ? "TMP.RECETE_ID, TMP.UST_RECETE_ID, TMP.INCKEYNO"
                      : "0 RECETE_ID, 0 UST_RECETE_ID, 0 INCKEYNO";
    sql += ", TMP.OPR_BIL, TMP.ISEMRIREC";
    if (work_order) sql += ", TMP.ISEMRIREC_DEPO_KODU, TMP.SERINO";
    sql += ", TMP.BILESEN_ALTERNATIF_KODU";
  }
  // Outer joins keep a recipe line whose card is missing. The variants are compared through
  // SQLIsNull because two nulls are not equal in SQL, and a line without a variant must still find
  // the card without one.
  sql +=
      "\nFROM STOKURMTMP TMP LEFT OUTER JOIN STSABIT A ON (A.STOK_KODU = HAM_KODU AND OPR_BIL = 'B') "
      "LEFT OUTER JOIN OPERATIONS_KATALOG OK ON (OK.OPKODU = HAM_KODU AND OPR_BIL = 'O') "
      "LEFT OUTER JOIN ESNSTMAS AE ON (AE.STOKKODU = HAM_KODU AND " +
      SQLIsNull("AE.YAPKOD", ftString) + " = " + SQLIsNull("TMP.HAMYAPKOD", ftString) +
      " AND OPR_BIL = 'B') LEFT OUTER JOIN STSABIT B ON (B.STOK_KODU = MAMUL_KODU AND OPR_BIL = 'B') ";
  if (work_order) sql += "LEFT OUTER JOIN CARISTOK CS ON (CS.STOK_KODU = HAM_KODU AND CS.CARI_KOD IS NULL) ";
  // The cross join relies on STOKPARAM holding exactly one row: with none no line would come back,
  // with two each line would come twice.
  sql += "LEFT OUTER JOIN ESNSTMAS BE ON (BE.STOKKODU = MAMUL_KODU AND " + SQLIsNull("BE.YAPKOD", ftString) +
         " = " + SQLIsNull("TMP.MAMYAPKOD", ftString) +
         " AND OPR_BIL = 'B') LEFT OUTER JOIN ESNYAPMAS AYAP ON (AYAP.YAPKOD = TMP.HAMYAPKOD) "
         "LEFT OUTER JOIN ESNYAPMAS BYAP ON (BYAP.YAPKOD = TMP.MAMYAPKOD) CROSS JOIN STOKPARAM "
         "ORDER BY MAMUL_KODU, HAM_KODU";
  return sql;
}

// A column that an old work table lacks reads as empty.
QString Optional(const TXQuery& row, const char* name) {
  const TField* field = row.FindField(name);
  return field ? field->AsString() : QString();
}

}  // namespace

// With old recipes the constructor stops early and recipes_ stays null, so new_recipes_ has to be
// checked before the fetch is used, as FindIt does. The options are filled in before the fetch
// engine is built from them.
TStokUrmBaseEngine::TStokUrmBaseEngine(TBakiyeEngine* balances, bool family_support,
                                       TStringRecordEngine& strings, TDateTime start, TDateTime end,
                                       const QString& plant, bool for_work_order_recipes,
                                       bool for_alternatives, bool revision_check, bool old_recipes,
                                       bool by_products, bool documents_before_start)
    : strings_(strings),
      family_support_(family_support),
      query_(std::make_unique<TXQuery>()),
      balances_(balances) {
  // Either the program parameter or the argument is enough to switch to the old recipes.
  new_recipes_ = !(GetPrgParamBool("MRP", "RECETE_ESKI") || old_recipes);
  if (!new_recipes_) return;
  // Recipes of the new kind are read at once for the whole plan by the capacity planner's recipe fetch.
  capacity_options_ = std::make_unique<TCapacityOptions>();
  TCapacityOptions& o = *capacity_options_;
  o.UseMPSData = false;
  o.ReceteyeHammaddeGetir = true;
  o.StartDate = start;
  o.EndDate = end;
  o.FABRIKA_KODU = plant;
  o.ForIsemriRec = for_work_order_recipes;
  o.ForAltRec = for_alternatives;
  o.RevizyonKontrol = revision_check;
  o.BaslangicTarihiOncesiBelgelerDahilEdilsin = documents_before_start;
  if (by_products) o.ReceteEngineOprBilType = obtBilesenAndYanUrun;
  recipes_ = std::make_unique<TCapacityReceteGetirEngine>(o, nullptr, strings_);
  recipes_->InitializeEngineForMrpRecete();
}

// Leaves query_ null and new_recipes_ false, so an engine built this way cannot look up recipes.
// It can still prepare lines, since revision_query_ is made when first needed.
TStokUrmBaseEngine::TStokUrmBaseEngine(Empty, TStringRecordEngine& strings) : strings_(strings) {}

// Defined here because the header only declares the types that the unique pointers hold, and
// deleting them needs the full types.
TStokUrmBaseEngine::~TStokUrmBaseEngine() = default;

// current_ points into a list that the cache owns, so both must go together. The purposes in
// revisions_ are kept and are not read again.
void TStokUrmBaseEngine::Clear() {
  cache_.clear();
  current_ = nullptr;
}

// Made on first request and then reused. Because one object serves many lines,
// GetPreparedReceteItems sets its process data and stocks again before each use.
TMrpAlterNative& TStokUrmBaseEngine::AlternativeManager() {
  if (!alternatives_) alternatives_ = std::make_unique<TMrpAlterNative>(balances_, strings_);
  return *alternatives_;
}

// Sets purpose_ and plan_revision_ as a side effect, and GetKey's caller and ApplyRevisionChange
// depend on them. A caller that only wants to look at another revision must save and restore both,
// as ApplyValidityChange does.
void TStokUrmBaseEngine::FindRevisionPurpose(const QString& revision) {
  const auto kind = [](QChar letter) { return letter == u'M' ? prtSadeceMamul : prtTum; };
  if (const auto known = revisions_.constFind(revision); known != revisions_.cend()) {
    // An entry "P;M" gives purpose P and kind prtSadeceMamul; any letter other than M gives
    // prtTum.
    purpose_ = known->section(';', 0, 0);
    plan_revision_ = kind(First(known->section(';', 1), u'T'));
    return;
  }
  // X remains for an empty revision, for kNoRevision and for a number that the table does not
  // hold. The result is stored below in these cases too, so a missing number is queried once.
  purpose_ = "X";
  if (!revision.isEmpty() && revision != kNoRevision) {
    TXQuery row(TXQuery::SQLWithNoLock("SELECT KULAMAC,YEDEK1 FROM TBlREVYANSNO WHERE REVNO=" + Q(revision)));
    if (row.Found()) {
      purpose_ = row["KULAMAC"].AsString();
      plan_revision_ = kind(First(row["YEDEK1"].AsString(), u'T'));
    }
  }
  revisions_.insert(revision, purpose_ + ";" + (plan_revision_ == prtSadeceMamul ? "M" : "T"));
}

// The separator keeps neighbouring parts apart: without it product AB with variant C and product A
// with variant BC would share a key. Under purpose R the revision and the alternative identify the
// recipe, and the parent recipe and work order play no part.
QString TStokUrmBaseEngine::GetKey(const QString& purpose, const QString& product, const QString& variant,
                                   int parent_recipe, const QString& revision, const QString& work_order,
                                   int config_id, int alternative) {
  const QString head = product + '\x1f' + variant + '\x1f';
  if (purpose == "R") return head + revision.toUpper() + '\x1f' + QString::number(alternative);
  if (revision == kNoRevision)
    return head + revision + '\x1f' + QString::number(parent_recipe) + '\x1f' + work_order.toUpper() +
           '\x1f' + QString::number(alternative);
  return head + '\x1f' + QString::number(parent_recipe) + '\x1f' + work_order.toUpper() + '\x1f' +
         QString::number(config_id) + '\x1f' + QString::number(alternative);
}

bool TStokUrmBaseEngine::FindIt(const QString& product, const QString& variant, int parent_recipe,
                                const QString& revision, const QString& work_order, int config_id,
                                int alternative) {
  // Must run before GetKey, which builds a different key for purpose R.
  FindRevisionPurpose(revision);
  const QString key =
      GetKey(purpose_, product, variant, parent_recipe, revision, work_order, config_id, alternative);
  // A cached null is a hit as well: it means the product was looked up before and has no recipe,
  // so nothing is queried again.
  if (const auto known = cache_.constFind(key); known != cache_.cend()) {
    current_ = known->get();
  } else if (new_recipes_) {
    std::vector<TCapacityReceteKalem*> rows;
    recipes_->ReceteGetir(rows, product, variant, alternative, {}, 0, revision);
    // Stays false both when the fetch returns no rows and when the prepared list ends up empty. In
    // either case the procedure is tried next, and its result replaces the entry stored under the
    // same key.
    bool made = false;
    current_ = rows.empty() ? nullptr : PrepareCurrentList(made, rows, config_id, key, product, variant);
    if (!made)
      current_ = LoadRecipe(key, product, variant, parent_recipe, revision, {}, config_id, alternative);
  } else {
    current_ = LoadRecipe(key, product, variant, parent_recipe, revision, {}, config_id, alternative);
  }
  current_key_ = strings_.getStringRecord(key);
  return current_ != nullptr;
}

// True means that the key was looked up before, not that a recipe exists. For an entry without a
// recipe current_ becomes null, so the list still has to be checked.
bool TStokUrmBaseEngine::FindItFromKey(const QString& key) {
  const auto known = cache_.constFind(key);
  if (known == cache_.cend()) return false;
  current_ = known->get();
  return true;
}

// Runs the recipe procedure and caches what it gives. If rows exist but AcceptRow refuses them
// all, the result is an empty list rather than null.
const THamMaddeList* TStokUrmBaseEngine::LoadRecipe(const QString& key, const QString& product,
                                                    const QString& variant, int parent_recipe,
                                                    const QString& revision, const QString& work_order,
                                                    int config_id, int alternative) {
  OpenRecipeQuery(product, variant, parent_recipe, revision, work_order, config_id, alternative);
  if (query_->Eof() && !query_->Found()) {
    // Remembers the absence, so a component without a recipe costs one query however often it
    // turns up.
    cache_.insert(key, nullptr);
    return nullptr;
  }
  // QHash copies its values and a vector of unique pointers cannot be copied, hence the shared
  // pointer. It also keeps the address in current_ valid when the hash grows.
  auto list = std::make_shared<THamMaddeList>();
  for (query_->First(); !query_->Eof(); query_->Next()) {
    TXQuery& row = *query_;
    if (!AcceptRow(row)) continue;
    auto h = std::make_unique<THamMadde>();
    h->MamKod = strings_.getStringRecord(Code(row["MAMUL_KODU"].AsString()));
    h->MamYapKod = strings_.getStringRecord(Code(row["MAMYAPKOD"].AsString()));
    h->Kod = strings_.getStringRecord(Code(row["HAM_KODU"].AsString()));
    h->StokOlcuBr1 = row["H_OLCU_BR1"].AsString().left(2);
    h->YapKod = strings_.getStringRecord(Code(row["HAMYAPKOD"].AsString()));
    h->OpNo = strings_.getStringRecord(row["OPNO"].AsString());
    h->GecSonSetNo = strings_.getStringRecord(row["GEC_SON_SETNO"].AsString());
    // The cut to int drops the time of day: 45000.75 becomes 45000, so a change counts from the
    // start of its day. A null date becomes 0, which the dated path treats as no date.
    h->GecTar = row["GECERLILIK_TARIHI"].IsNull() ? 0 : int(row["GECERLILIK_TARIHI"].AsDateTime());
    h->Miktar = row["MIKTAR"].AsFloat();
    // A blank flag reads as H, so the quantity is multiplied by the parent quantity.
    h->MiktarSab = First(row["MIKTARSABITLE"].AsString(), u'H');
    // The default E is neither K nor I, so such a line is not dropped on account of its state.
    h->GecSonDurum = First(row["GEC_SON_DURUM"].AsString(), u'E');
    h->SabitFire = row["SabitFireMik"].AsFloat();
    h->MrpAltPol = First(Optional(row, "ALTERNATIF_POLITIKASI_MRP"), u'H');
    h->PLOran = row["PLANLAMA_ORANI"].AsFloat();
    h->Oncelik = row["ONCELIK"].AsInteger();
    h->IncKeyno = Optional(row, "INCKEYNO").toInt();
    h->UstReceteId = Optional(row, "UST_RECETE_ID").toInt();
    h->ReceteId = Optional(row, "RECETE_ID").toInt();
    h->AltRecNo = Optional(row, "BILESEN_ALTERNATIF_KODU").toInt();
    h->OprBil = First(Optional(row, "OPR_BIL"), u'B');
    list->push_back(std::move(h));
  }
  cache_.insert(key, list);
  return list.get();
}

// Copies the fetched rows into lines of its own, then applies the configuration: replaced codes
// first, extra parts after them.
const THamMaddeList* TStokUrmBaseEngine::PrepareCurrentList(bool& made,
                                                            const std::vector<TCapacityReceteKalem*>& rows,
                                                            int config_id, const QString& key,
                                                            const QString& product, const QString& variant) {
  auto list = std::make_shared<THamMaddeList>();
  qint16 last_operation = 0;
  for (const TCapacityReceteKalem* row : rows) {
    if (!row) continue;
    auto h = std::make_unique<THamMadde>();
    h->MamKod = row->Mamul_Kodu;
    h->MamYapKod = row->MamYapKod;
    h->Kod = row->Ham_Kodu;
    h->StokOlcuBr1 = row->HAM_OLCUBR1.left(2);
    h->YapKod = row->HamYapKod;
    h->OpNo = row->OpNo;
    h->GecSonSetNo = row->GEC_SON_SETNO;
    h->GecTar = row->GecTar;
    h->Miktar = row->Miktar;
    h->MiktarSab = row->MiktarSabitle ? u'E' : u'H';
    h->GecSonDurum = row->GEC_SON_DURUM;
    h->SabitFire = row->SabitFireMik;
    h->FireMik = row->FireMik;
    h->MrpAltPol = row->ALTERNATIF_POLITIKASI_MRP;
    h->PLOran = row->PLANLAMA_ORANI;
    h->Oncelik = row->ONCELIK;
    // A fetched row has one id, which serves as both the line's key and its recipe id.
    h->IncKeyno = h->ReceteId = row->IncKeyNo;
    h->UstReceteId = row->UstReceteId;
    h->OtoRec = row->OtoRec;
    h->RevizyonHammaddesi = false;
    h->AltRecNo = row->BILESEN_ALTERNATIF_KODU;
    h->OprBil = row->OprBil;
    if (config_id > 0 && recipes_->ConfigEngine()) {
      // A change record swaps the component and its variant only; quantity, waste and policy
      // remain those of the fetched row.
      if (const TConfigReceteRecord* change = recipes_->ConfigEngine()->getChangeRecord(
              row->Mamul_Kodu, row->MamYapKod, row->Ham_Kodu, row->HamYapKod, config_id)) {
        h->Kod = change->YEN_HAM;
        h->YapKod = change->YEN_HAMYAPKOD;
      }
      // Keeps the highest operation number so that the extra parts can be numbered after it. An
      // operation that is not a number counts as 0.
      last_operation = std::max<qint16>(last_operation, qint16(row->OpNo.toInt()));
    }
    list->push_back(std::move(h));
  }
  if (config_id > 0 && recipes_->ConfigEngine()) {
    // Extra parts belong to the configuration and not to a fetched row, so they carry no set
    // number, and ApplyValidityChange returns them without looking for a dated change.
    for (const TConfigReceteRecord* part :
         recipes_->ConfigEngine()->getEkParcaList(product, variant, config_id)) {
      auto h = std::make_unique<THamMadde>();
      h->MamKod = part->MAMUL_KODU;
      h->MamYapKod = part->MAMYAPKOD;
      h->Kod = part->YEN_HAM;
      h->YapKod = part->YEN_HAMYAPKOD;
      h->Miktar = part->YeniMiktar;
      // With operations 0010 and 0030 in the recipe, the first extra part gets 0031 and the next
      // 0032. The padding to four digits keeps them in order when compared as text.
      h->OpNo = strings_.getStringRecord(QString::number(++last_operation).rightJustified(4, '0'));
      h->MiktarSab = u'H';
      h->MrpAltPol = u'H';
      list->push_back(std::move(h));
    }
  }
  // An empty list is cached too, but FindIt sees made as false and overwrites it with the
  // procedure's result.
  made = !list->empty();
  cache_.insert(key, list);
  return list.get();
}

// Returns false for a blank work order or when no lines come back, which lets OpenRecipeQuery go
// on to the ordinary recipe. On true the rows are left open in query_.
bool TStokUrmBaseEngine::OpenWorkOrderRecipe(const QString& product, const QString& variant,
                                             const QString& work_order) {
  if (work_order.trimmed().isEmpty()) return false;
  const QString arguments =
      Q(work_order) + "," + Q(product) + "," + Q(variant) + ",1,0,'B','E'" + (IsOracle() ? ",0,0" : ",1,0,0");
  if (IsOracle()) {
    // On Oracle the procedure only fills the work table, so it must run before the select that
    // reads the lines.
    query_->Execute("BEGIN KSP_CALLISEMRIRECETEGETIR (" + arguments + "); END;");
    return query_->RecSQL(RecipeWorkTableSQL(true));
  }
  query_->SetIsItWorkPlace(true);
  return query_->RecSQL("--Select\nExec KSP_ISEMRIRECETEGETIR " + arguments);
}

// Leaves the rows in query_ for LoadRecipe. A work order's own recipe goes first, but only at the
// top level, where parent_recipe is 0; if it has lines, the ordinary recipe is not asked for.
void TStokUrmBaseEngine::OpenRecipeQuery(const QString& product, const QString& variant, int parent_recipe,
                                         const QString& revision, const QString& work_order, int config_id,
                                         int alternative) {
  from_work_order_ =
      !work_order.isEmpty() && parent_recipe == 0 && OpenWorkOrderRecipe(product, variant, work_order);
  if (from_work_order_) return;
  // The part that all databases take. AS400 is called with this alone, while the others also get
  // the tail, the configuration and the alternative.
  const QString head = Q(product) + "," + Q(variant) + ",1,0," + Q(revision) + ",'B','X','E'";
  const QString arguments = head + GetRecipeProcArgsTail() + "," + QString::number(config_id) + ",'H',1," +
                            QString::number(alternative);
  if (Session().DataBaseType == dtAS400) {
    query_->RecSQL("call RECETEGETIR (" + head + ")");
    return;
  }
  if (IsOracle()) {
    query_->Execute("BEGIN CALLRECETEGETIR (" + arguments + "); END;");
    query_->RecSQL(RecipeWorkTableSQL(false));
    return;
  }
  query_->RecSQL("--Select\nExec RECETEGETIR " + arguments);
}

// Works on a copy because the line belongs to the cache and is used again for other parents. For
// parent quantity 10 and Miktar 2 the consumption is 20; with MiktarSab E it stays 2.
std::unique_ptr<THamMadde> TStokUrmBaseEngine::CopyHammadde(const THamMadde& line, double parent_quantity) {
  auto r = std::make_unique<THamMadde>(line);
  r->SarfMiktari = line.MiktarSab == u'E' ? line.Miktar : parent_quantity * line.Miktar;
  if (GetPrgParamBool("MRP", "FIREORANI_DIKKATE_ALINSIN")) {
    const double waste = line.FireMik;
    // Continuing with a consumption of 20 from 10 times 2: a FireMik of 0.05 adds 1 and gives 21,
    // while a FireMik of 3 adds 3 for each of the 10 parents and gives 50. A value of exactly 1
    // counts as a quantity. The zero check avoids a division by zero.
    if (waste < 1)
      r->SarfMiktari += waste * r->SarfMiktari;
    else if (line.Miktar != 0)
      r->SarfMiktari += waste * (r->SarfMiktari / line.Miktar);
  }
  // Fixed waste is added once, whatever the parent quantity, and also when the waste parameter is
  // off.
  r->SarfMiktari += line.SabitFire;
  r->MrpPol = u'H';
  r->UskPol = u'H';
  r->RevizyonHammaddesi = false;
  return r;
}

// A real revision decides by its own change rows and ignores the need date and mark; otherwise the
// line's validity date decides.
std::unique_ptr<THamMadde> TStokUrmBaseEngine::PrepareHammadde(const QString& revision, const THamMadde& line,
                                                               double parent_quantity, TDateTime need,
                                                               const QString& top_product,
                                                               const QString& top_variant, bool mark) {
  if (!revision.isEmpty() && revision != kNoRevision)
    return ApplyRevisionChange(line, revision, parent_quantity, need, top_product, top_variant);
  return ApplyValidityChange(line, revision, parent_quantity, need, mark);
}

// Returns null when the line takes no part at the need date. With GecTar 45000, a need of 45000 or
// later finds the change in force, and a need of 44999 finds it still to come.
std::unique_ptr<THamMadde> TStokUrmBaseEngine::ApplyValidityChange(const THamMadde& line,
                                                                   const QString& revision,
                                                                   double parent_quantity, TDateTime need,
                                                                   bool mark) {
  auto r = CopyHammadde(line, parent_quantity);
  if (r->GecSonSetNo.isEmpty()) return r;
  if (GetPrgParamBool("MRP", "BOSREVNORECETEDENGETIR")) {
    // FindRevisionPurpose overwrites both members, and they must still describe the planned
    // revision when the next line is prepared, so they are put back at once.
    const QString saved_purpose = purpose_;
    const TPlanRevizyonTip saved_kind = plan_revision_;
    FindRevisionPurpose(r->GecSonSetNo);
    const QString set_purpose = purpose_;
    purpose_ = saved_purpose;
    plan_revision_ = saved_kind;
    // When the set is not of purpose R its dates are not applied: a part that the change would
    // bring in is left out, and any other line stays as it is.
    if (set_purpose != "R") return r->GecSonDurum == u'K' ? nullptr : std::move(r);
  }
  // With mark set, a change also applies before its date, and ApplyChange then flags the line
  // through RevizyonHammaddesi.
  if (revision != kNoRevision && r->GecTar > 0 && (r->GecTar <= need || mark)) {
    if (r->GecSonDurum == u'I') return nullptr;
    if (!revision_query_) revision_query_ = std::make_unique<TXQuery>();
    // If no change row is found, the line is planned as it stands.
    if (FindChangeRow(*revision_query_, *r, {}))
      ApplyChange(*r, *revision_query_, parent_quantity, true, mark);
    return r;
  }
  // The date lies after the need, so a part that only comes in with the change is not used yet.
  if (r->GecTar > 0 && r->GecTar > need && r->GecSonDurum == u'K') return nullptr;
  return r;
}

// Reads purpose_ and plan_revision_ without looking them up, so FindRevisionPurpose must have run
// for this revision. Purposes other than P leave the line unchanged.
std::unique_ptr<THamMadde> TStokUrmBaseEngine::ApplyRevisionChange(const THamMadde& line,
                                                                   const QString& revision,
                                                                   double parent_quantity, TDateTime,
                                                                   const QString& top_product,
                                                                   const QString& top_variant) {
  auto r = CopyHammadde(line, parent_quantity);
  if (purpose_ != "P") return r;
  // prtSadeceMamul limits the change to lines directly under the planned product. If T is planned
  // and the line belongs to its subassembly S, the change does not apply.
  const bool applies = plan_revision_ == prtTum || (CompareText(top_product, r->MamKod) == 0 &&
                                                    CompareText(top_variant, r->MamYapKod) == 0);
  // A K line exists only through a change, so it drops out when the change does not apply here or,
  // below, has no row.
  if (!applies) return r->GecSonDurum == u'K' ? nullptr : std::move(r);
  if (!revision_query_) revision_query_ = std::make_unique<TXQuery>();
  if (!FindChangeRow(*revision_query_, *r, revision)) return r->GecSonDurum == u'K' ? nullptr : std::move(r);
  if ((*revision_query_)["YENIDURUM"].AsChar(u'Y') == u'I') return nullptr;
  // The policies are left out because the search by revision reads bildeg alone; the policy
  // columns come from the SETNOTAR join of the dated search.
  ApplyChange(*r, *revision_query_, parent_quantity, false, false);
  return r;
}

// With an empty revision it searches the revisions whose yansitmano is the line's set number,
// otherwise just the given one. The matching row stays open in the query, and ApplyChange reads it
// from there.
bool TStokUrmBaseEngine::FindChangeRow(TXQuery& query, const THamMadde& r, const QString& revision) {
  const QString component = " AND ESKIBIL = " + Q(r.Kod) + " AND " + SQLIsNull("ESKIBILYAPKOD", ftString) +
                            " = " + SQLValueLiteral(r.YapKod, ftString);
  const QString parent =
      " AND " + SQLIsNull("MAMYAPKOD", ftString) + " = " + SQLValueLiteral(r.MamYapKod, ftString);
  const QString operation = " AND OPNO = " + Q(r.OpNo);
  if (revision.isEmpty()) {
    const QString head =
        "Select ST.REVIZYON_POLITIKASI_MRP,ST.REVIZYON_POLITIKASI_USK,bildeg.* from bildeg " + NoLockHint() +
        " left outer join SETNOTAR ST " + NoLockHint() + " on ST.REVNO = BILDEG.REVNO where 1=1" + component +
        " and BILDEG.RevNo In (Select revno from revyansno where yansitmano=" + Q(r.GecSonSetNo) + ")";
    const QString own = " AND BILDEG.MAMUL_KODU = " + Q(r.MamKod) + parent;
    // The order sets the priority: own parent and operation, own parent without an operation, any
    // parent with the operation, then any parent without one. The first hit ends the search, so a
    // general row cannot override a specific one.
    for (const QString& condition :
         {own + operation, own + " AND Opno is null", " AND mamul_kodu is null" + operation,
          QString(" AND mamul_kodu is null AND Opno is null")})
      if (query.RecSQL(head + condition)) return true;
    return false;
  }
  const QString by_revision = " and RevNo = " + Q(revision);
  const QString own =
      "Select * from bildeg where mamul_kodu = " + Q(r.MamKod) + parent + component + by_revision;
  const QString any = "Select * from bildeg where mamul_kodu is null and EskiBil = " + Q(r.Kod) + " AND " +
                      SQLIsNull("ESKIBILYAPKOD", ftString) + " = " + SQLValueLiteral(r.YapKod, ftString) +
                      by_revision;
  for (const QString& sql :
       {own + operation, own + " AND Opno is null", any + operation, any + " AND Opno is null"})
    if (query.RecSQL(TXQuery::SQLWithNoLock(sql))) return true;
  return false;
}

// Expects the query to stand on the row that FindChangeRow found. The component code is replaced
// in every case, the quantity and planning values only when YENIDURUM is Y.
void TStokUrmBaseEngine::ApplyChange(THamMadde& r, TXQuery& change, double parent_quantity,
                                     bool with_policies, bool mark) {
  r.Kod = strings_.getStringRecord(Code(change["YENIBIL"].AsString()));
  // With family support the line keeps the variant it already has.
  if (!family_support_) r.YapKod = strings_.getStringRecord(Code(change["YENIBILYAPKOD"].AsString()));
  if (change["YENIDURUM"].AsString() == "Y") {
    r.MiktarSab = change["YENIMIKTARSABITLE"].AsChar(u'H');
    // K makes the new quantity a factor: 1.5 on a Miktar of 2 gives 3, which is 30 for 10 parents.
    // Any other letter makes it the quantity itself, so 1.5 gives 15.
    r.Miktar = change["MIKTAR_KAT_SABIT"].AsChar(u'K') == u'K' ? change["YENIMIKTAR"].AsFloat() * r.Miktar
                                                               : change["YENIMIKTAR"].AsFloat();
    // Must follow the two assignments above, since it uses the new flag and the new quantity.
    r.SarfMiktari = r.MiktarSab == u'E' ? r.Miktar : r.Miktar * parent_quantity;
    r.MrpAltPol = change["YENIALTERNATIF_POLITIKASI_MRP"].AsChar(u'H');
    r.Oncelik = change["YENIONCELIK"].AsInteger();
    r.PLOran = change["YENIPLANLAMA_ORANI"].AsFloat();
  }
  if (with_policies) {
    r.MrpPol = change["REVIZYON_POLITIKASI_MRP"].AsChar(u'H');
    r.UskPol = change["REVIZYON_POLITIKASI_USK"].AsChar(u'H');
    if (mark) r.RevizyonHammaddesi = true;
  }
}

// An empty result means that the line takes no part; otherwise it holds the line itself or what
// the alternatives manager put in its place.
THamMaddeList TStokUrmBaseEngine::GetPreparedReceteItems(const THamMadde& line, const QString& revision,
                                                         double parent_quantity, TDateTime need,
                                                         const QString& top_product,
                                                         const QString& top_variant, bool plan_balance_check,
                                                         const TMRPSipProcessData* process_data,
                                                         TStokCariEngine* stocks) {
  THamMaddeList list;
  std::unique_ptr<THamMadde> h =
      PrepareHammadde(revision, line, parent_quantity, need, top_product, top_variant, false);
  if (!h) return list;
  // A changed code or variant shows that a change has already replaced the component, and such a
  // line does not go through GetRevision again.
  const bool revision_passed = h->Kod != line.Kod || h->YapKod != line.YapKod;
  TMrpAlterNative& alternatives = AlternativeManager();
  alternatives.SetParentMRPSipProcessData(process_data);
  alternatives.SetStokEngine(stocks);
  // The count of alternative recipes is asked for only when there is no process data. Component
  // alternatives are considered only if no alternative recipe is in play.
  const bool no_alternative_recipe =
      process_data ? process_data->FAltRecNo == 0 : AlternatifReceteSayisi(line.MamKod, line.MamYapKod) == 0;
  if (h->MrpAltPol != u'H' && no_alternative_recipe) {
    // False from the manager means that it gave no substitute, so the prepared line is planned
    // itself.
    if (!alternatives.GetAlternatives(*h, list, parent_quantity, need, plan_balance_check, revision,
                                      top_product, top_variant, revision_passed))
      list.push_back(std::move(h));
    return list;
  }
  if (!revision_passed &&
      alternatives.GetRevision(*h, list, parent_quantity, need, revision, top_product, top_variant))
    return list;
  list.push_back(std::move(h));
  return list;
}
