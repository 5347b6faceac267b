/*
 * Loads recipes level by level into an index in memory, from which ReceteGetir then answers
 * without SQL. A work table in the database holds the products to read next: LevelLoad queries
 * their lines, queues the components that have recipes of their own, writes the queue into the
 * table and repeats until nothing new turns up. The initialisers differ in how they first fill the
 * table and which loads they run, and one of them must have run before ReceteGetir can find
 * anything. The loads share seen_, lines_ and deferred_, so their order matters.
 */
#include "production/capacity/recipe_fetch.h"

#include <QElapsedTimer>
#include <functional>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/config_recipes.h"
#include "production/capacity/recipe_query.h"
#include "production/utilities/production_parameters.h"
#include "production/utilities/production_routines.h"

namespace {

using Keys = std::span<const QString>;
// A temporary key list may be passed only within one expression, since the span points into it.
Keys Span(const QStringList& keys) { return Keys(keys.constData(), size_t(keys.size())); }

// Turns milliseconds into fractions of a day, the unit of a TDateTime.
constexpr double kMillisecondsADay = 86'400'000.0;

// A code as the indexes hold it: trimmed, in capitals except on Oracle, without tabs and line breaks.
QString Clean(const QString& text, bool upper = true) {
  QString cleaned = text.trimmed();
  cleaned.remove('\t').remove('\n').remove('\r');
  return upper ? DBUpperCase(cleaned) : cleaned;
}

// The first letter in capitals, so " e" gives E; a blank text gives the fallback, which lets each
// caller decide what an unset column means.
QChar Flag(const QString& text, QChar fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : QChar(trimmed[0]).toUpper();
}

// The one place that fixes the order of the six key parts. Loading and lookup both build their
// keys here, so a part added or moved changes both together.
QStringList RecipeKey(const QString& stock, const QString& variant, int alternative,
                      const QString& work_order, int parent, const QString& revision) {
  return {stock, variant, QString::number(alternative), work_order, QString::number(parent), revision};
}

QString Number(double value) { return FloatToSQLStr(value); }

}  // namespace

// Keeps references to the options and the string pool, which must outlive the engine. The options
// are read when a load runs, so changes made before that still count.
TCapacityReceteGetirEngine::TCapacityReceteGetirEngine(TCapacityOptions& options,
                                                       TCapacityEngine* capacity_engine,
                                                       TStringRecordEngine& strings)
    : options_(options),
      capacity_engine_(capacity_engine),
      strings_(strings),
      batch_(std::make_unique<TXQuery>()),
      query_(std::make_unique<TXQuery>()),
      seen_(std::make_unique<QSet<QString>>()) {}

TCapacityReceteGetirEngine::~TCapacityReceteGetirEngine() {
  // The work table is the connection's own and goes with it; a drop that fails here cannot be reported.
  try {
    // batch_ is already null after InitializeEngineForMrp, which drops the table itself.
    if (batch_) TempTabloSil(batch_.get());
  } catch (const std::exception&) {
  }
}

void TCapacityReceteGetirEngine::PrepareWorkTable() { TempTabloDoldur(nullptr, batch_.get()); }

// Sends all inserts as one block, in one call to the database. An empty list has to be left out,
// since a block with nothing between Begin and End is a syntax error.
void TCapacityReceteGetirEngine::RunBlock(const QStringList& inserts) {
  if (inserts.isEmpty()) return;
  batch_->Execute("Begin\n" + inserts.join('\n') + "\nEnd;");
}

// The stocks are joined keys of code and variant, which are taken apart again here.
void TCapacityReceteGetirEngine::FillFromList(const QStringList& stocks) {
  PrepareWorkTable();
  QStringList inserts;
  for (const QString& key : stocks) {
    const auto [stock, variant] = AnahtarAyir(key);
    inserts << "INSERT INTO " + WorkTableName() + " (STRINGVALUE, STRINGVALUE2 )  VALUES ( " +
                   SQLQuotedStr(stock) + ", " + SQLQuotedStr(variant) + " );";
  }
  RunBlock(inserts);
}

// Each entry carries stock, variant, work order and alternative in one string.
void TCapacityReceteGetirEngine::FillFromComparisonList(const QStringList& entries) {
  PrepareWorkTable();
  QStringList inserts;
  for (const QString& entry : entries) {
    const auto [stock, variant, work_order, alternative] = DortluAnahtarAyir(entry);
    inserts << "INSERT INTO " + WorkTableName() +
                   " (STRINGVALUE, STRINGVALUE2, FLOATVALUE, STRINGVALUE3, INTEGERVALUE )  VALUES ( " +
                   SQLQuotedStr(stock) + ", " + SQLQuotedStr(variant) + ", " + QString::number(alternative) +
                   ", " + SQLQuotedStr(work_order) + ", " + SQLQuotedStr(QString()) + " );";
  }
  RunBlock(inserts);
}

void TCapacityReceteGetirEngine::FillFromRequirements() {
  // Empties a table that must already exist, so PrepareWorkTable has to run first.
  batch_->Execute("DELETE FROM " + WorkTableName());
  QStringList inserts;
  // One row a product and alternative: the recipe query reads each product once however many needs it has.
  QSet<QString> written;
  for (const TCapacityRequirementItem* item : FCapacityRequirementItemList) {
    if (!item->Secim || !item->MamKoduRecord) continue;
    const TStokKoduRecord& product = *item->MamKoduRecord;
    // The alternative is part of the key: a product needed twice with alternative 0 and once with
    // 2 gives two rows. Items not selected or without a product have been skipped.
    const QString key =
        AnahtarBirlestir(product.Stok_Kodu, product.YapKod) + "|#|" + QString::number(item->AltRecNo);
    if (written.contains(key)) continue;
    written.insert(key);
    inserts << "INSERT INTO " + WorkTableName() + " (STRINGVALUE, STRINGVALUE2, FLOATVALUE )  VALUES ( " +
                   SQLQuotedStr(product.Stok_Kodu) + ", " + SQLQuotedStr(product.YapKod) + ", " +
                   QString::number(item->AltRecNo) + " );";
  }
  RunBlock(inserts);
}

// Unlike FillFromRequirements, this carries the work order of each need into the table and uses
// the queue to fold duplicates. The queue is only a means of writing here; LevelLoad empties it
// after its first query.
void TCapacityReceteGetirEngine::QueueRequirements() {
  PrepareWorkTable();
  for (const TCapacityRequirementItem* item : FCapacityRequirementItemList)
    if (item->Secim && item->MamKoduRecord)
      Enqueue({.stock = Clean(item->MamKoduRecord->Stok_Kodu),
               .variant = Clean(item->MamKoduRecord->YapKod),
               .work_order =
                   Clean(item->SipNoSipKontRecordRef ? item->SipNoSipKontRecordRef->SipNo : QString())});
  WriteQueue();
}

void TCapacityReceteGetirEngine::Enqueue(Queued entry) {
  entry.key = RecipeKey(entry.stock, entry.variant, entry.alternative, entry.work_order, entry.parent,
                        entry.revision);
  // The separator keeps the parts apart; without it "A" with "B1" and "AB" with "1" would make the
  // same text.
  const QString joined = entry.key.join('\x1f');
  if (queued_keys_.contains(joined)) return;
  queued_keys_.insert(joined);
  queue_.push_back(std::move(entry));
}

// Replaces the table's contents with the next level.
void TCapacityReceteGetirEngine::WriteQueue() {
  batch_->Execute("DELETE FROM " + WorkTableName());
  QStringList inserts;
  // The work order and the revision share STRINGVALUE3, and the work order wins when both are set.
  // Path and cost share go along because the lines of the next level build their own on those of
  // the parent.
  for (const Queued& e : queue_)
    inserts << "INSERT INTO " + WorkTableName() +
                   " (STRINGVALUE, STRINGVALUE2, FLOATVALUE, STRINGVALUE3, INTEGERVALUE, STRINGVALUE4, "
                   "FLOATVALUE2 )  VALUES ( " +
                   SQLQuotedStr(e.stock) + ", " + SQLQuotedStr(e.variant) + ", " +
                   QString::number(e.alternative) + ", " +
                   SQLQuotedStr(e.work_order.isEmpty() ? e.revision : e.work_order) + ", " +
                   QString::number(e.parent) + ", " + SQLQuotedStr(e.path) + ", " + Number(e.share) + " );";
  RunBlock(inserts);
}

// LevelLoad hands these values to the recipe query, so an initialiser that calls this does so
// before its first load.
void TCapacityReceteGetirEngine::ReadRestrictionCounts() {
  const TPlantRestriction restriction = ReadPlantRestriction(options_.FABRIKA_KODU);
  plant_ = restriction.plant;
  branch_count_ = QString::number(restriction.branches);
  depot_count_ = QString::number(restriction.depots);
}

// The new engine runs its queries at once, for the horizon and plant that the options hold now.
void TCapacityReceteGetirEngine::MakeConfigEngine() {
  config_ = std::make_unique<TConfigReceteGetirEngine>(strings_, options_.StartDate, options_.EndDate,
                                                       options_.FABRIKA_KODU);
}

// Stores the duration twice, in milliseconds and as a fraction of a day: 43,200 ms are 0.0005. If
// a load throws, the earlier values stay.
void TCapacityReceteGetirEngine::Timed(const std::function<void()>& loads) {
  QElapsedTimer timer;
  timer.start();
  loads();
  RecetegetirInitilalizeMilisec = double(timer.elapsed());
  RecetegetirInitilalizeTime = RecetegetirInitilalizeMilisec / kMillisecondsADay;
}

// Turns the current row into a line. Codes are cleaned and shared through the string pool, since
// the same ones come back on many lines; names and descriptions keep their case and are not
// pooled. The two share columns are not in every query, so the caller says whether they can be
// read.
std::unique_ptr<TCapacityReceteKalem> TCapacityReceteGetirEngine::ReadLine(TXQuery& row, bool has_share,
                                                                           bool has_parent_share) const {
  const auto text = [&](const char* column) {
    return strings_.getStringRecord(Clean(row[column].AsString()));
  };
  const auto name = [&](const char* column) { return Clean(row[column].AsString(), false); };
  const bool variants = GV().EsnekYapVarMi;
  auto l = std::make_unique<TCapacityReceteKalem>();
  l->IncKeyNo = row["INCKEYNO"].AsInteger();
  l->Mamul_Kodu = text("MAMUL_KODU");
  l->MamYapKod = text("MAMYAPKOD");
  l->MamAdi = name("MAMADI");
  if (variants) l->MamYapAcik = name("MAMYAPACIK");
  l->Ham_Kodu = text("HAM_KODU");
  l->HamYapKod = text("HAMYAPKOD");
  // Has to be set before the name, because an operation line takes its name from OPISIM and any
  // other from HAMADI. A blank counts as B.
  l->OprBil = Flag(row["OPR_BIL"].AsString(), u'B');
  l->HamAdi = l->OprBil == u'O' ? name("OPISIM") : name("HAMADI");
  if (variants) l->HamYapAcik = name("HAMYAPACIK");
  l->Miktar = row["MIKTAR"].AsFloat();
  l->MamulFormulToplami = row["FORMUL_TOPLAMI_M"].AsFloat();
  // A blank counts as H, which means no here; any other letter means yes. MamulMu below is
  // stricter and is true for E alone.
  l->MiktarSabitle = Flag(row["MIKTARSABITLE"].AsString(), u'H') != u'H';
  l->OpNo = text("OPNO");
  l->MAM_OLCUBR1 = text("MAM_OLCUBR1");
  l->HAM_OLCUBR1 = text("HAM_OLCUBR1");
  l->MamulMu = Flag(row["MAMULMU"].AsString(), u'H') == u'E';
  l->GEC_SON_SETNO = text("GEC_SON_SETNO");
  // Whole days, without the time; 0 stands for no date.
  l->GecTar = row["GECERLILIK_TARIHI"].IsNull() ? 0 : int(row["GECERLILIK_TARIHI"].AsDateTime());
  l->GEC_SON_DURUM = Flag(row["GEC_SON_DURUM"].AsString(), u'E');
  l->FireMik = row["F_YEDEK1"].AsFloat();
  l->SabitFireMik = row["F_YEDEK2"].AsFloat();
  l->ALTERNATIF_POLITIKASI_MRP = Flag(row["ALTERNATIF_POLITIKASI_MRP"].AsString(), u'H');
  l->PLANLAMA_ORANI = row["PLANLAMA_ORANI"].AsFloat();
  l->ONCELIK = row["ONCELIK"].AsInteger();
  l->AltRecNo = row["ALTERNATIF_KODU"].AsInteger();
  l->BILESEN_ALTERNATIF_KODU = row["BILESEN_ALTERNATIF_KODU"].AsInteger();
  l->OtoRec = row["HAM_OTOREC"].AsString().trimmed() == "E";
  l->UstReceteId = row["UST_RECETE_ID"].AsInteger();
  l->RevNo = text("SETNO");
  l->StokMaliyet = Flag(row["STOK_MALIYET"].AsString(), u'S');
  // The line's own share comes as a percentage, so 25 becomes 0.25. The parent's share is taken as
  // it is, because WriteQueue stored it as a fraction already.
  if (has_share) l->MALIYET_YUZDESI = row["MALIYET_YUZDESI"].AsFloat() / 100;
  if (has_parent_share) l->PARENT_MALIYET_YUZDESI = row["PARENTMALIYETYUZDESI"].AsFloat();
  // Still the parent's path at this point; LevelLoad adds the line's own number to it.
  l->ReceteSeviyesi = Clean(row["PARENTSEVIYE"].AsString(), false);
  l->Opmik = row["OPMIK"].AsFloat();
  l->Setupsure = row["SETUPSURE"].AsFloat();
  l->Uretsure = row["URETSURE"].AsFloat();
  l->Gecissure = row["GECISSURE"].AsFloat();
  l->Istkodu = text("ISTKODU");
  l->IscilikMal = row["ISCILIKMAL"].AsFloat();
  l->DigerMal = row["DIGERMAL"].AsFloat();
  l->GenelMal = row["GENELMAL"].AsFloat();
  l->OverlapMik = row["OVERLAPMIK"].AsFloat();
  l->Aciklama = name("ACIKLAMA");
  l->GecSonBilYapkod = text("GECSONBILYAPKOD");
  l->Gec_Son_Bilesen = text("GEC_SON_BILESEN");
  l->Gec_Son_Miktar = row["GEC_SON_MIKTAR"].AsFloat();
  l->Opkodu = text("OPKODU");
  l->DATPolitika = Flag(row["ALTERNATIF_POLITIKASI_DAT"].AsString(), u'H');
  l->ACFPolitika = Flag(row["ALTERNATIF_POLITIKASI_ACF"].AsString(), u'H');
  l->USKPolitika = Flag(row["ALTERNATIF_POLITIKASI_USK"].AsString(), u'H');
  l->Kayit_Tarihi = row["KAYIT_TARIHI"].IsNull() ? 0 : row["KAYIT_TARIHI"].AsDateTime();
  l->SarfMamul_Kodu = text("SARFEDILEN_MAMUL");
  l->Operasyon_Uak = text("OPERASYON_UAK");
  l->Son_Operasyon = text("SON_OPERASYON");
  l->OnemliStok = Flag(row["C_YEDEK2"].AsString(), u'H') == u'H';
  l->Istasyon_Kapasite = row["ISTASYON_KAPASITE"].AsFloat();
  return l;
}

// Runs one round per recipe level. temp tells the query that the products come from the work
// table; alt and wo select alternative and work-order recipes and stay set for all rounds, while
// iup holds for the first round alone.
void TCapacityReceteGetirEngine::LevelLoad(Load load) {
  for (;;) {
    const TPlantRestriction plant{plant_, branch_count_.toInt(), depot_count_.toInt()};
    query_->RecSQL(
        CapacityRecipeQuery({load.temp, load.alt, load.iup, load.wo}, options_, plant, FFillFromEkr));
    // The query has run, so the products of this round are no longer needed in the queue, which
    // now collects the next level.
    queue_.clear();
    queued_keys_.clear();
    const bool has_share = query_->FindField("MALIYET_YUZDESI") != nullptr;
    const bool has_parent_share = query_->FindField("PARENTMALIYETYUZDESI") != nullptr;
    const bool cost_kinds_out = GetPrgParamBool("MRP", "MALIYET_TIP_HARIC");
    QString previous_product;
    int line_number = 0;
    double last_share = 0;
    QString last_path;
    for (; !query_->Eof(); query_->Next()) {
      TXQuery& row = *query_;
      // Rows marked Y are left out unless the options ask for obtBilesenAndYanUrun.
      if (row["OPR_BIL"].AsString() == "Y" && options_.ReceteEngineOprBilType != obtBilesenAndYanUrun)
        continue;
      if (cost_kinds_out && Flag(row["STOK_MALIYET"].AsString(), u'S') == u'M') continue;
      const QString stock = strings_.getStringRecord(Clean(row["MAMUL_KODU"].AsString()));
      const QString variant = strings_.getStringRecord(Clean(row["MAMYAPKOD"].AsString()));
      const int alternative = row["ALTERNATIF_KODU"].AsInteger();
      const QString work_order = strings_.getStringRecord(Clean(row["ISEMRINO"].AsString()));
      const QString revision = strings_.getStringRecord(Clean(row["SETNO"].AsString()));
      const int parent = row["UST_RECETE_ID"].AsInteger();
      const QString product = AnahtarBirlestir(stock, variant);
      const QString produced = row["MAMULMU"].AsString().trimmed();
      // The first letter H marks a component without a recipe of its own. Such lines are kept only
      // when the options ask for raw materials, and they are never followed further down.
      if (produced.left(1) != "H" || options_.ReceteyeHammaddeGetir) {
        std::unique_ptr<TCapacityReceteKalem> line = ReadLine(row, has_share, has_parent_share);
        // Counts the lines within a product and starts again at 1 when the product changes, which
        // relies on the rows of a product coming one after another.
        line_number = DBCompareStr(product, previous_product) != 0 ? 1 : line_number + 1;
        previous_product = product;
        const QString parent_path = line->ReceteSeviyesi;
        // Shares multiply down the levels: a line with 0.4 under a parent with 0.5 carries 0.2 of
        // the whole.
        if (!parent_path.isEmpty()) line->MALIYET_YUZDESI *= line->PARENT_MALIYET_YUZDESI;
        // The third line of a product at path "1.2" gets "1.2.3"; the third line of a product at
        // the top gets "1.3".
        line->ReceteSeviyesi = parent_path.isEmpty() ? "1." + QString::number(line_number)
                                                     : parent_path + "." + QString::number(line_number);
        // The alternative wins over the work order if both are set, and a load for iup alone
        // leaves the line's default.
        if (load.alt)
          line->InckeynoSource = isAltRec;
        else if (load.wo)
          line->InckeynoSource = isIsEmriRec;
        else if (!load.iup)
          line->InckeynoSource = isStokUrm;
        last_share = line->MALIYET_YUZDESI;
        last_path = line->ReceteSeviyesi;
        const QStringList key = RecipeKey(stock, variant, alternative, work_order, parent, revision);
        TCapacityReceteKalem* kept = nullptr;
        // The same component in the same recipe and operation is kept once, across all loads until
        // seen_ is given up. A repeated line leaves kept null, so its component is not queued
        // again either.
        const QString seen = (key + QStringList{line->Ham_Kodu, line->HamYapKod, line->OpNo}).join('\x1f');
        if (!seen_->contains(seen)) {
          seen_->insert(seen);
          // Taken before release(), because the line is still needed below after the index has it.
          kept = line.get();
          lines_.Add(Span(key), line.release());
        }
        if (kept && produced.left(1) != "H") {
          // Under a work order the component's recipe belongs to exactly this line, so its
          // IncKeyNo is the parent. Elsewhere the parent is 0 and the revision is carried on, so
          // one recipe serves every place where the component is used.
          const QStringList component =
              load.wo ? RecipeKey(kept->Ham_Kodu, kept->HamYapKod, kept->BILESEN_ALTERNATIF_KODU, work_order,
                                  kept->IncKeyNo, QString())
                      : RecipeKey(kept->Ham_Kodu, kept->HamYapKod, kept->BILESEN_ALTERNATIF_KODU, QString(),
                                  0, revision);
          // A recipe already loaded or queued is not read again; this also ends a recipe that
          // comes back to itself through its components.
          if (!Holds(component) && !Queues(component)) {
            // An alternative recipe's component without an alternative of its own, or a work
            // order's component without OtoRec, uses the ordinary recipe. It is noted here for the
            // ordinary load and not looked for among the alternative or work-order recipes.
            const bool defer = (load.alt && kept->BILESEN_ALTERNATIF_KODU == 0) || (load.wo && !kept->OtoRec);
            if (defer) {
              const QString deferred_key = kept->Ham_Kodu + '\x1f' + kept->HamYapKod;
              if (!deferred_keys_.contains(deferred_key)) {
                // One entry per stock and variant; the revision of the first one met stays.
                deferred_keys_.insert(deferred_key);
                deferred_.push_back({kept->Ham_Kodu, kept->HamYapKod, revision});
              }
            } else {
              Enqueue({.stock = component[0],
                       .variant = component[1],
                       .work_order = component[3],
                       .revision = component[5],
                       .path = kept->ReceteSeviyesi,
                       .alternative = kept->BILESEN_ALTERNATIF_KODU,
                       .parent = component[4].toInt(),
                       .share = kept->MALIYET_YUZDESI});
            }
          }
        }
      }
      products_.insert(product);
    }
    // The noted components join in the first round of an ordinary load that does not start from
    // the work table; later rounds have temp set. They come in under alternative 0 and no parent,
    // with the path and share of the last line read.
    if (!load.temp && !load.alt && !load.wo && !options_.UseMPSData)
      for (const Deferred& d : deferred_) {
        const QStringList key = RecipeKey(d.stock, d.variant, 0, QString(), 0, d.revision);
        if (!Holds(key) && !Queues(key))
          Enqueue({.stock = d.stock,
                   .variant = d.variant,
                   .revision = d.revision,
                   .path = last_path,
                   .share = last_share});
      }
    if (!load.wo)
      for (const Queued& e : queue_)
        if (!Holds(e.key)) {
          // A placeholder, so that a product is queued and read once.
          lines_.Add(Span(e.key), nullptr);
          products_.insert(AnahtarBirlestir(e.stock, e.variant));
        }
    // No component was new, so the deepest level has been read.
    if (queue_.empty()) return;
    WriteQueue();
    // From the second round on the products come from the work table that was just written.
    load = {.temp = true, .alt = load.alt, .iup = false, .wo = load.wo};
  }
}

void TCapacityReceteGetirEngine::InitializeEngine() {
  Timed([&] {
    PrepareWorkTable();
    // Without this the table stays as PrepareWorkTable left it, and the query is told by the same
    // flag.
    if (FFillFromEkr) FillFromRequirements();
    LevelLoad({});
  });
  // The routes come after all recipe levels are loaded, and only a run with a capacity engine
  // needs them.
  if (capacity_engine_) PrepareRoutesForCapacity();
}

// Drops the work table and gives up batch_ as soon as the recipes are loaded. As the other
// initialisers write through batch_, none may run on this object afterwards.
void TCapacityReceteGetirEngine::InitializeEngineForMrp() {
  FFillFromEkr = false;
  PrepareWorkTable();
  LevelLoad({});
  if (capacity_engine_) PrepareRoutesForCapacity();
  queue_.clear();
  queued_keys_.clear();
  TempTabloSil(batch_.get());
  batch_.reset();
}

// Loads like InitializeEngineForMrp but keeps the work table and batch_.
void TCapacityReceteGetirEngine::InitializeEngineForTest() {
  FFillFromEkr = false;
  PrepareWorkTable();
  LevelLoad({});
  if (capacity_engine_) PrepareRoutesForCapacity();
}

// Starts from the given stocks, so the first round already reads the work table.
void TCapacityReceteGetirEngine::InitializeEngineForMps(const QStringList& stocks) {
  Timed([&] {
    FillFromList(stocks);
    LevelLoad({.temp = true});
  });
  if (capacity_engine_) PrepareRoutesForCapacity();
}

void TCapacityReceteGetirEngine::InitializeEngineForDDMRP(const QStringList& stocks) {
  Timed([&] {
    FillFromList(stocks);
    FFillFromEkr = false;
    // Notes from an earlier load must not reach this one.
    deferred_.clear();
    deferred_keys_.clear();
    ReadRestrictionCounts();
    LevelLoad({.temp = true});
  });
  // The set of seen lines matters only while loading and can be large, so it goes now. LevelLoad
  // uses it without a test, so no load may follow on this object.
  seen_.reset();
  MakeConfigEngine();
}

// Sets FFillFromEkr, which the recipe query receives too, and fills the table from the selected
// requirements, one row per product and alternative.
void TCapacityReceteGetirEngine::InitializeEngineForIsEmriRec() {
  Timed([&] {
    FFillFromEkr = true;
    PrepareWorkTable();
    FillFromRequirements();
    deferred_.clear();
    deferred_keys_.clear();
    if (options_.ForAltRec) LevelLoad({.temp = true, .alt = true});
    LevelLoad({.temp = true});
  });
  seen_.reset();
  MakeConfigEngine();
}

// Starts from the requirements together with their work orders, so that a work order's own recipe
// can be found.
void TCapacityReceteGetirEngine::InitializeEngineForIsEmriParcalama() {
  Timed([&] {
    FFillFromEkr = false;
    QueueRequirements();
    deferred_.clear();
    deferred_keys_.clear();
    ReadRestrictionCounts();
    if (options_.ForIsemriRec) LevelLoad({.temp = true, .wo = true});
    LevelLoad({.temp = true});
  });
  seen_.reset();
  MakeConfigEngine();
}

void TCapacityReceteGetirEngine::InitializeEngineForIUP() {
  Timed([&] {
    PrepareWorkTable();
    FFillFromEkr = false;
    deferred_.clear();
    deferred_keys_.clear();
    ReadRestrictionCounts();
    // The work-order and alternative loads go first, because they note components for the ordinary
    // recipe in deferred_, and the first round of the last load picks these up. In the other order
    // they would stay unread.
    if (options_.ForIsemriRec) LevelLoad({.iup = true, .wo = true});
    if (options_.ForAltRec) LevelLoad({.alt = true, .iup = true});
    LevelLoad({.iup = true});
  });
  seen_.reset();
}

// The entries name an alternative and a work order besides the product, so up to three kinds of
// recipe are loaded for the comparison.
void TCapacityReceteGetirEngine::InitializeEngineForKarsilastirmaRaporu(const QStringList& entries) {
  Timed([&] {
    FillFromComparisonList(entries);
    FFillFromEkr = false;
    deferred_.clear();
    deferred_keys_.clear();
    ReadRestrictionCounts();
    if (options_.ForIsemriRec) LevelLoad({.temp = true, .wo = true});
    if (options_.ForAltRec) LevelLoad({.temp = true, .alt = true});
    LevelLoad({.temp = true});
  });
  seen_.reset();
  MakeConfigEngine();
}

void TCapacityReceteGetirEngine::InitializeEngineForMrpRecete() {
  Timed([&] {
    PrepareWorkTable();
    FFillFromEkr = false;
    deferred_.clear();
    deferred_keys_.clear();
    ReadRestrictionCounts();
    // Same order as for IUP: the last load queues what the first two have put into deferred_.
    if (options_.ForIsemriRec) LevelLoad({.wo = true});
    if (options_.ForAltRec) LevelLoad({.alt = true});
    LevelLoad({});
  });
  seen_.reset();
  MakeConfigEngine();
}

// Adds to result without clearing it. The lines still belong to the index, so the caller must
// neither delete them nor use them after the engine is gone.
void TCapacityReceteGetirEngine::ReceteGetir(TPointerArray& result, const QString& stock,
                                             const QString& variant, int alternative,
                                             const QString& work_order, int parent_recipe,
                                             const QString& revision) {
  QSet<QString> path;
  FetchInto(result, stock, variant, alternative, work_order, parent_recipe, revision, path);
}

void TCapacityReceteGetirEngine::FetchInto(TPointerArray& result, const QString& stock,
                                           const QString& variant, int alternative, const QString& work_order,
                                           int parent_recipe, const QString& revision, QSet<QString>& path) {
  // The keys were built from cleaned codes, so the question needs the same form.
  const QString code = Clean(stock), kind = Clean(variant), order = Clean(work_order), set = Clean(revision);
  bool full = lines_.TryGetValue(Span(RecipeKey(code, kind, alternative, order, parent_recipe, set)));
  // For ForIup the question is loosened step by step: alternative 3 of work order W1 is sought as
  // given, then as alternative 0 of W1, then as alternative 3 without a work order.
  if (!full && options_.ForIup && !order.isEmpty())
    full = lines_.TryGetValue(Span(RecipeKey(code, kind, 0, order, parent_recipe, set)));
  if (!full && options_.ForIup && alternative > 0)
    full = lines_.TryGetValue(Span(RecipeKey(code, kind, alternative, QString(), parent_recipe, set)));
  bool found = full;
  // Last comes the ordinary recipe, with the revision left off the key. full stays false then,
  // which below keeps the call from following sub-recipes of an alternative or work order that was
  // not found.
  if (!found && (!order.isEmpty() || alternative > 0 || options_.TumSeviyeler))
    found = lines_.TryGetValue(Span(QStringList{code, kind, "0", QString(), "0"}));
  if (!found) return;
  // A copy, because the recursive calls below look up in the same index and overwrite ResultArray.
  const TPointerArray lines = lines_.ResultArray;
  lines_.ResultArray.clear();
  // A null placeholder is passed on only if the result was empty at the start of this call, so
  // callers have to expect a null among the lines.
  const bool had_lines = !result.empty();
  for (TCapacityReceteKalem* line : lines)
    if (line || !had_lines) result.push_back(line);

  // A product already on the path is not followed again, so a recipe that holds itself ends.
  const QString product = AnahtarBirlestir(code, kind);
  path.insert(product);
  // When the asked alternative or work-order recipe itself was found, the lines marked OtoRec are
  // followed; otherwise, with TumSeviyeler, the lines that are products themselves.
  const bool sub_recipes = full && (alternative > 0 || !order.isEmpty());
  if (sub_recipes || options_.TumSeviyeler)
    for (TCapacityReceteKalem* line : lines) {
      if (!line || !(sub_recipes ? line->OtoRec : line->MamulMu)) continue;
      if (path.contains(AnahtarBirlestir(line->Ham_Kodu, line->HamYapKod))) continue;
      // The line's IncKeyNo goes down as the parent recipe, the value under which LevelLoad stored
      // the components of work orders.
      FetchInto(result, line->Ham_Kodu, line->HamYapKod, line->AltRecNo, work_order, line->IncKeyNo, revision,
                path);
    }
  // Only the way down to the current product counts, so a part used in two branches is listed in
  // full under both.
  path.remove(product);
}

void TCapacityReceteGetirEngine::ClearCapacityRequirementItemList() { FCapacityRequirementItemList.clear(); }

// Empties the queue and the routes; the loaded lines and the set of seen ones stay.
void TCapacityReceteGetirEngine::clearForTest() {
  queue_.clear();
  queued_keys_.clear();
  routes_.clear();
}
