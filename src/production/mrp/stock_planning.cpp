/*
 * Builds the planning record of a stock and variant, with its suppliers, and keeps it for later
 * requests. FindIt looks in records_ first; on a miss it uses the rows of KSP_PLANKAYITLARI, or
 * the in-memory planning records when in_memory_ is set, and makes the result current_. Both
 * routes choose values among the levels A, B and C, as a rule taking the first that is filled.
 * TopSatSip then asks the database for a supplier's figure since the start of its rating period.
 * The engine owns the records, so pointers from CurrentStok last only until Clear.
 */
#include "production/mrp/stock_planning.h"

#include <QDate>
#include <algorithm>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "production/mrp/mrp_parameters.h"
#include "production/mrp/planning_records.h"
#include "production/utilities/plants.h"

namespace {

constexpr char kFamilyVariant[] = "999999999999999";
constexpr int kCapacityPriority = 32767;

// Padding is ignored, so " E" gives E, and a blank text gives the fallback.
QChar First(const QString& text, QChar fallback) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? fallback : trimmed[0];
}

// The value of the first level (A, B, then C) whose value is not 0.
double FirstNonZero(double a, double b, double c) { return a != 0 ? a : b != 0 ? b : c; }

// Each of the records, or one absent record when there are none.
std::vector<const TCariStokRecord*> OrAbsent(const std::vector<TCariStokRecord*>& records) {
  // The single null makes the nested loops of FromMemory run once for a level without records; an
  // empty list would drop the other levels' combinations too.
  if (records.empty()) return {nullptr};
  return {records.begin(), records.end()};
}

// The lower value comes first, and start dates count only when all three priorities are equal:
// priorities 1, 5, 0 come before 2, 0, 0. It serves both TStokMas and TStokCari, which must keep
// these six field names.
bool ByPriorities(const auto& x, const auto& y) {
  return std::tie(x.OncelikA, x.OncelikB, x.OncelikC, x.BastarA, x.BastarB, x.BastarC) <
         std::tie(y.OncelikA, y.OncelikB, y.OncelikC, y.BastarA, y.BastarB, y.BastarC);
}

// FromProcedure puts some of these names together from a level letter and a suffix, so a search
// for the whole name does not find each use. CTEDARIK_SURESI is selected twice because the
// record's own lead time is read as CTEDARIK_SURESI2.
const char kProcedureColumns[] =
    "ADAGITIM_ORANI, AMINSIPARISMIKTARI, ALOT_SIZE, ASIPARIS_POLITIKA, BMINSIPARISMIKTARI, BLOT_SIZE, "
    "BSIPARIS_POLITIKA, CMINSIPARISMIKTARI, CLOT_SIZE, CSIPARIS_POLITIKA, EMAMULMU, BCARI_KOD, "
    "ANAKLIYE_SURESI, "
    "BNAKLIYE_SURESI, CNAKLIYE_SURESI, CASGARI_STOK, ESNMAMULMU, ESNSTOK_PLANLANACAK, ESNFORMUL_TOPLAMI, "
    "AYUKLEME_PERIYOD_TIPI, BYUKLEME_PERIYOD_TIPI, CYUKLEME_PERIYOD_TIPI, AYUKLEME_GUNU, BYUKLEME_GUNU, "
    "CYUKLEME_GUNU, ATEDARIK_SURESI, BTEDARIK_SURESI, CTEDARIK_SURESI, CTEDARIK_SURESI CTEDARIK_SURESI2, "
    "AHABER_PERIYOD_TIPI, BHABER_PERIYOD_TIPI, CHABER_PERIYOD_TIPI, YAPKOD, AEXTRAINFO, BEXTRAINFO, "
    "CEXTRAINFO, "
    "BASTARA, BASTARB, BASTARC, ONCELIKA, ONCELIKB, ONCELIKC, KAPASITEPERYOTTIPIA, KAPASITEPERYOTTIPIB, "
    "KAPASITEPERYOTTIPIC, KAPASITEA, KAPASITEB, KAPASITEC, AZAMI_STOK, ATEDARIK_MIKTARI, BTEDARIK_MIKTARI, "
    "CTEDARIK_MIKTARI, AFASON, ORANLAMA_DONEMI, FASON_ISEMRI, SAT_SIP_YONTEM, ISEMRI_YONTEM";

// Opens the planning rows of a stock and variant; false when there are none.
bool OpenPlanningRows(TXQuery& query, const QString& stock, const QString& variant, QChar method) {
  const QString arguments = SQLQuotedStr(stock) + "," + SQLQuotedStr(variant) + "," +
                            SQLQuotedStr(DateToSQLStr(EncodeDate(2079, 1, 1))) + "," +
                            SQLQuotedStr(QString(method));
  // Outside Oracle the EXEC returns the rows itself; on Oracle the procedure has to run first, and
  // its rows are then read from OUTPLANTABLE.
  if (!IsOracle()) return query.RecSQL("--Select \r\nEXEC KSP_PLANKAYITLARI " + arguments);
  query.Execute("BEGIN KSP_PLANKAYITLARI (" + SQLQuotedStr(stock) + "," + SQLValueLiteral(variant, ftString) +
                "," + SQLQuotedStr(DateToSQLStr(EncodeDate(2079, 1, 1))) + "," +
                SQLQuotedStr(QString(method)) + "); END;");
  QString sql = QString("SELECT ") + kProcedureColumns;
  if (IsVersionAtLeast(5, 0, 2)) sql += ",OTOREC ";
  sql += " FROM OUTPLANTABLE ";
  // The order matters beyond display: FromProcedure takes the header values from the last row for
  // method K and from the first row otherwise.
  sql += method == u'K'
             ? "ORDER BY ONCELIKA ASC, ONCELIKB ASC, ONCELIKC ASC"
             : "ORDER BY ONCELIKA ASC, ONCELIKB ASC, ONCELIKC ASC, BASTARA DESC, BASTARB DESC, BASTARC DESC";
  return query.RecSQL(sql);
}

}  // namespace

// The string engine and in_memory are not owned and must outlive this object. A non-null in_memory
// makes FindIt bypass the procedure altogether.
TStokCariEngine::TStokCariEngine(QChar selection_method, TStringRecordEngine& strings, bool rate_periods,
                                 const QString& plant, TDateTime mrp_start, TPlanKayitlariEngine* in_memory)
    : method_(selection_method),
      strings_(strings),
      rate_periods_(rate_periods),
      plant_(IsPlantFilterActive(plant) ? plant : QString()),
      mrp_start_(mrp_start),
      in_memory_(in_memory) {
  const ParameterRow mrp = GetCachedQuery(PRM_MRP);
  default_work_order_ = mrp.Letter("VARSAYILAN_ISEMRI_YONTEM", u'S');
  default_purchase_ = mrp.Letter("VARSAYILAN_SATSIP_YONTEM", u'S');
}

TStokCariEngine::~TStokCariEngine() { Clear(); }

// The hash holds plain pointers, so the records are deleted before it is emptied, and current_ is
// reset because it points at one of them.
void TStokCariEngine::Clear() {
  qDeleteAll(records_);
  records_.clear();
  current_ = nullptr;
}

void TStokCariEngine::SetRecordsRevizyonaGecildi(bool value) {
  for (TStokMas* record : records_) record->RevizyonaGecildi = value;
}

// K and S decide by themselves. Any other letter, such as the V used for a missing value, leaves
// it to the default, where everything but S means sptSiparisBazindaDegil.
TStokPlanlamaTipi TStokCariEngine::PlanningKind(QChar letter, QChar default_letter) const {
  if (letter == u'K') return sptSiparisBazindaDegil;
  if (letter == u'S') return sptSiparisBazinda;
  return default_letter == u'S' ? sptSiparisBazinda : sptSiparisBazindaDegil;
}

// False has two meanings: CurrentStok is null when no rows were found, and otherwise PLANLANACAK
// is not E. Unplanned records are kept like planned ones, but a stock without rows is not
// remembered and is queried again on the next call.
bool TStokCariEngine::FindIt(const QString& stock, const QString& variant) {
  // The separator keeps stock AB with variant C apart from stock A with variant BC.
  const QString key = stock + '\x1f' + variant;
  if (TStokMas* known = records_.value(key)) {
    current_ = known;
    return current_->PLANLANACAK == u'E';
  }
  std::unique_ptr<TStokMas> record;
  if (in_memory_) {
    record = FromMemory(stock, variant);
  } else {
    TXQuery rows;
    // The family variant is tried only when the requested one has no rows. Its record is still
    // kept under the requested variant, while YAPKOD comes from the row found.
    if (OpenPlanningRows(rows, stock, variant, method_) ||
        (!ThirdCondition && OpenPlanningRows(rows, stock, kFamilyVariant, method_)))
      record = FromProcedure(rows, stock);
  }
  current_ = record.get();
  if (!record) return false;
  records_.insert(key, record.release());
  return current_->PLANLANACAK == u'E';
}

std::unique_ptr<TStokMas> TStokCariEngine::FromProcedure(TXQuery& rows, const QString& stock) {
  auto record = std::make_unique<TStokMas>();
  if (method_ == u'K')
    rows.Last();
  else
    rows.First();
  record->UretimSuresi = rows["CTEDARIK_SURESI2"].AsFloat();
  record->UretimMiktari = rows["CTEDARIK_MIKTARI"].AsFloat();
  record->ASGARI_STOK = rows["CASGARI_STOK"].AsFloat();
  record->MAMULMU = First(rows["ESNMAMULMU"].AsString(), u'H');
  record->YAPKOD = strings_.getStringRecord(rows["YAPKOD"].AsString());
  record->PLANLANACAK = First(rows["ESNSTOK_PLANLANACAK"].AsString(), u'E');
  record->AZAMI_STOK = rows["AZAMI_STOK"].AsFloat();
  record->OtomatikUretim = IsVersionAtLeast(5, 0, 2) && rows.FindField("OTOREC") &&
                           First(rows["OTOREC"].AsString(), u'H') == u'E' && record->MAMULMU == u'E';
  record->FORMUL_TOPLAMI = rows["ESNFORMUL_TOPLAMI"].AsFloat() == 0 ? 1 : rows["ESNFORMUL_TOPLAMI"].AsFloat();
  record->SaticiSiparisVePlanlamaTipi =
      PlanningKind(First(rows["SAT_SIP_YONTEM"].AsString(), u'V'), default_purchase_);
  record->IsemriVePlanlamaTipi =
      PlanningKind(First(rows["ISEMRI_YONTEM"].AsString(), u'V'), default_work_order_);
  record->NakliyeSure = rows["CNAKLIYE_SURESI"].AsInteger();
  record->YuklemePer = First(rows["CYUKLEME_PERIYOD_TIPI"].AsString(), u'G');
  record->YuklemeGunu = rows["CYUKLEME_GUNU"].AsInteger();
  record->ExtraInfo = strings_.getStringRecord(rows["CEXTRAINFO"].AsString());
  // An unplanned stock keeps its header values but has an empty CariList, so code that walks the
  // suppliers must allow for none.
  if (record->PLANLANACAK != u'E') return record;

  // Each row gives one supplier entry, the header's row included; the return to the first row is
  // needed because method K left the query on the last.
  for (rows.First(); !rows.Eof(); rows.Next()) {
    auto entry = std::make_unique<TStokCari>();
    const auto letter = [&](const char* column, QChar fallback) {
      return First(rows[column].AsString(), fallback);
    };
    const auto number = [&](const char* column) { return rows[column].AsFloat(); };
    entry->Oran = number("ADAGITIM_ORANI");
    entry->MIN_SIP_MIKTAR = FirstNonZero(number("AMINSIPARISMIKTARI"), number("BMINSIPARISMIKTARI"),
                                         number("CMINSIPARISMIKTARI"));
    entry->LOT_SIZE = FirstNonZero(number("ALOT_SIZE"), number("BLOT_SIZE"), number("CLOT_SIZE"));
    entry->SIP_POLITIKASI =
        letter("ASIPARIS_POLITIKA", u' ') == u'S' || letter("BSIPARIS_POLITIKA", u' ') == u'S'
            ? u'S'
            : letter("CSIPARIS_POLITIKA", u'K');
    entry->CariKodu = strings_.getStringRecord(rows["BCARI_KOD"].AsString().trimmed());
    entry->SipIsEmri = rows["EMAMULMU"].AsInteger() == 1;
    entry->NakliyeSure =
        int(FirstNonZero(number("ANAKLIYE_SURESI"), number("BNAKLIYE_SURESI"), number("CNAKLIYE_SURESI")));
    // Period type, day and extra text come from one level together, so a day is not paired with
    // another level's period. A day other than 0 or a non-empty extra text marks a level as
    // filled; C is taken as it stands when A and B are not.
    const char* loading =
        (rows["AYUKLEME_GUNU"].AsInteger() != 0 || !rows["AEXTRAINFO"].AsString().isEmpty())   ? "A"
        : (rows["BYUKLEME_GUNU"].AsInteger() != 0 || !rows["BEXTRAINFO"].AsString().isEmpty()) ? "B"
                                                                                               : "C";
    const auto column = [](const char* level, const char* name) { return QString(level) + name; };
    entry->YuklemePer = First(rows[column(loading, "YUKLEME_PERIYOD_TIPI")].AsString(), u'G');
    entry->YuklemeGunu = rows[column(loading, "YUKLEME_GUNU")].AsInteger();
    entry->ExtraInfo = strings_.getStringRecord(rows[column(loading, "EXTRAINFO")].AsString());
    // The lead time also takes its unit, length and quantity from a single level. With 0 at A, 3
    // at B and 10 at C, HaberSure is 3 in B's unit and the 10 is ignored.
    const char* supply = number("ATEDARIK_SURESI") != 0 ? "A" : number("BTEDARIK_SURESI") != 0 ? "B" : "C";
    entry->HaberPer = First(rows[column(supply, "HABER_PERIYOD_TIPI")].AsString(), u'G');
    entry->HaberSure = int(rows[column(supply, "TEDARIK_SURESI")].AsFloat());
    entry->UretimMiktari = rows[column(supply, "TEDARIK_MIKTARI")].AsFloat();
    // A capacity counts only with its period type: a level with 500 and a blank period is passed
    // over. Without a complete level Kapasite stays 0.
    for (const char* level : {"A", "B", "C"}) {
      if (rows[column("KAPASITE", level)].AsFloat() != 0 &&
          !rows[column("KAPASITEPERYOTTIPI", level)].AsString().trimmed().isEmpty()) {
        entry->PeryotTipi = First(rows[column("KAPASITEPERYOTTIPI", level)].AsString(), u'A');
        entry->Kapasite = rows[column("KAPASITE", level)].AsFloat();
        break;
      }
    }
    entry->Fason = letter("AFASON", u'H') == u'E';
    // The clamp keeps the cast inside the enum: a stored 7 becomes 4, odtAylik, and a negative
    // number becomes odtHicbiri.
    entry->Oranlama_Donemi = TOranlamaDegerlendirTipi(std::clamp(rows["ORANLAMA_DONEMI"].AsInteger(), 0, 4));
    entry->Fason_Isemri = letter("FASON_ISEMRI", u'H') == u'E';
    if (entry->Fason_Isemri) entry->SipIsEmri = true;
    // One supplier with a share and a lot size or minimum takes the whole stock off planning per
    // order, for work orders and purchases alike. This overrides the letters read above, and no
    // later row sets it back.
    if ((entry->LOT_SIZE > 0 || entry->MIN_SIP_MIKTAR > 0) && entry->Oran > 0)
      record->IsemriVePlanlamaTipi = record->SaticiSiparisVePlanlamaTipi = sptSiparisBazindaDegil;
    entry->TopSatSip = TopSatSip(stock, record->YAPKOD, *entry);
    record->CariList.push_back(std::move(entry));
  }
  return record;
}

// Fills the entry from up to three records, any of which may be null, and may also change the
// planning kinds of `record`. The caller sets CariKodu and Fason afterwards.
void TStokCariEngine::AddMemorySupplier(TStokMas& record, const TCariStokRecord* a, const TCariStokRecord* b,
                                        const TCariStokRecord* c, double rate, TStokCari& e) {
  const TCariStokRecord* levels[] = {a, b, c};
  // When no level has a value other than 0, the result is C's own 0, or a 0 of the same type if C
  // is absent.
  const auto first = [&](auto value) {
    for (const TCariStokRecord* level : levels)
      if (level && value(*level) != 0) return value(*level);
    return c ? value(*c) : decltype(value(*c))(0);
  };
  e.MIN_SIP_MIKTAR = first([](const auto& r) { return r.MINSIPARISMIKTARI; });
  e.LOT_SIZE = first([](const auto& r) { return r.LOT_SIZE; });
  e.NakliyeSure = first([](const auto& r) { return r.NAKLIYE_SURESI; });
  e.SIP_POLITIKASI = ((a && a->SIPARIS_POLITIKA == u'S') || (b && b->SIPARIS_POLITIKA == u'S')) ? u'S'
                     : c ? c->SIPARIS_POLITIKA
                         : u'K';
  for (const TCariStokRecord* level : levels) {
    if (!level) continue;
    const QChar kind = level->YUKLEME_PERIYOD_TIPI;
    // A, G and H stand on their own, whereas C and X need an extra text; without it the next level
    // is tried. If no level qualifies, the entry keeps its defaults, G and day 0.
    if (kind == u'A' || kind == u'G' || kind == u'H' ||
        ((kind == u'C' || kind == u'X') && !level->EXTRAINFO.isEmpty())) {
      e.YuklemePer = kind;
      e.YuklemeGunu = level->YUKLEME_GUNU;
      e.ExtraInfo = level->EXTRAINFO;
      break;
    }
  }
  // Starting from C means its unit and quantity are used even when no level has a lead time. Only
  // whole units count: 0.5 at A is taken as 0 and the search goes on to B.
  const TCariStokRecord* supply = c;
  for (const TCariStokRecord* level : levels)
    if (level && int(level->TEDARIK_SURESI) != 0) {
      supply = level;
      break;
    }
  if (supply) {
    e.HaberPer = supply->HABER_PERIYOD_TIPI;
    e.HaberSure = int(supply->TEDARIK_SURESI);
    e.UretimMiktari = supply->TEDARIK_MIKTARI;
  }
  for (const TCariStokRecord* level : levels)
    if (level && level->KAPASITE != 0 && !level->KAPASITEPERYOTTIPI.isNull()) {
      e.PeryotTipi = level->KAPASITEPERYOTTIPI;
      e.Kapasite = level->KAPASITE;
      break;
    }
  e.Oranlama_Donemi = c ? TOranlamaDegerlendirTipi(std::clamp(c->ORANLAMA_DONEMI, 0, 4)) : odtHicbiri;
  e.Fason_Isemri = a && a->FASON_ISEMRI == u'E';
  if (e.Fason_Isemri) e.SipIsEmri = true;
  // Under method K each present level gets the same priority and no start date, so entries with
  // the same levels tie and FromMemory orders them by supplier code. An absent level gets 0, which
  // sorts ahead of kCapacityPriority.
  int* priorities[] = {&e.OncelikA, &e.OncelikB, &e.OncelikC};
  TDateTime* starts[] = {&e.BastarA, &e.BastarB, &e.BastarC};
  for (int i = 0; i < 3; ++i) {
    *priorities[i] = !levels[i] ? 0 : method_ == u'K' ? kCapacityPriority : levels[i]->ONCELIK;
    if (levels[i] && method_ != u'K') *starts[i] = levels[i]->BASTAR;
  }
  for (const TCariStokRecord* level : levels)
    if (level && int(level->URETIM_TRANSFER_SURESI) != 0) {
      e.UretimTransferSuresi = level->URETIM_TRANSFER_SURESI;
      break;
    }
  e.KesinlesenSiparisinTarihiDegismesin = a && a->KESINLESEN_GUNCELLENMESIN == u'E';
  e.KesinlesenSiparisinMiktariDegismesin = a && a->KESINLESEN_GUNCELLENMESIN_MIKTAR == u'E';
  e.Oran = rate;
  if ((e.LOT_SIZE > 0 || e.MIN_SIP_MIKTAR > 0) && rate > 0)
    record.IsemriVePlanlamaTipi = record.SaticiSiparisVePlanlamaTipi = sptSiparisBazindaDegil;
}

// Works in two passes. The first builds a header for each combination of A (the stock with the
// master's STOK_SATICI_KODU), B (that supplier alone) and C (the stock alone), and keeps the one
// that sorts first. The second adds the suppliers of getCariList, so the stock's own entry stays
// at the front of CariList.
std::unique_ptr<TStokMas> TStokCariEngine::FromMemory(const QString& stock, const QString& variant) {
  TEsnStmasRecord* master = in_memory_->getEsnStmasRec(stock, variant);
  const QString supplier = master->STOK_SATICI_KODU;
  std::vector<std::unique_ptr<TStokMas>> candidates;
  for (const TCariStokRecord* a : OrAbsent(in_memory_->getDetailRecord(stock, variant, supplier)))
    for (const TCariStokRecord* b : OrAbsent(in_memory_->getDetailRecord({}, {}, supplier)))
      for (const TCariStokRecord* c : OrAbsent(in_memory_->getDetailRecord(stock, variant, {}))) {
        auto r = std::make_unique<TStokMas>();
        r->ASGARI_STOK = c ? c->ASGARI_STOK : 0;
        r->AZAMI_STOK = c ? c->AZAMI_STOK : 0;
        r->UretimSuresi = c ? c->TEDARIK_SURESI : 0;
        r->UretimMiktari = c ? c->TEDARIK_MIKTARI : 0;
        r->SaticiSiparisVePlanlamaTipi = PlanningKind(c ? c->SAT_SIP_YONTEM : u'V', default_purchase_);
        r->IsemriVePlanlamaTipi = PlanningKind(c ? c->ISEMRI_YONTEM : u'V', default_work_order_);
        r->NakliyeSure = c ? c->NAKLIYE_SURESI : 0;
        r->YuklemePer = c ? c->YUKLEME_PERIYOD_TIPI : u'G';
        r->YuklemeGunu = c ? c->YUKLEME_GUNU : 0;
        r->ExtraInfo = c ? c->EXTRAINFO : QString();
        r->MAMULMU = master->MAMULMU;
        r->PLANLANACAK = master->STOK_PLANLANACAK;
        r->OtomatikUretim = master->OTOREC == u'E' && master->MAMULMU == u'E';
        r->FORMUL_TOPLAMI = master->FORMUL_TOPLAMI == 0 ? 1 : master->FORMUL_TOPLAMI;
        r->YAPKOD = variant;
        r->OncelikA = a ? a->ONCELIK : 0;
        r->OncelikB = b ? b->ONCELIK : 0;
        r->OncelikC = c ? c->ONCELIK : 0;
        r->BastarA = a ? a->BASTAR : 0;
        r->BastarB = b ? b->BASTAR : 0;
        r->BastarC = c ? c->BASTAR : 0;
        r->CariStokRecordRef = c;
        auto own = std::make_unique<TStokCari>();
        // The own entry gets the share the suppliers leave: with a DAGITIM_ORANI_TOPLAMI of 60 it
        // is 40.
        AddMemorySupplier(*r, a, b, c, 100 - master->DAGITIM_ORANI_TOPLAMI, *own);
        own->CariKodu = c ? c->CARI_KOD : QString();
        own->SipIsEmri = master->MAMULMU == u'E';
        own->Fason = false;
        r->CariList.push_back(std::move(own));
        candidates.push_back(std::move(r));
      }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& x, const auto& y) { return ByPriorities(*x, *y); });
  // At least one candidate exists, because OrAbsent does not return an empty list.
  std::unique_ptr<TStokMas> record = std::move(candidates.front());

  std::vector<std::unique_ptr<TStokCari>> suppliers;
  for (const TCariStokRecord* r : in_memory_->getCariList(stock, variant)) {
    if (r->CARI_KOD.isEmpty()) continue;
    for (const TCariStokRecord* b : OrAbsent(in_memory_->getDetailRecord({}, {}, r->CARI_KOD)))
      for (const TCariStokRecord* c : OrAbsent(in_memory_->getDetailRecord(stock, variant, {}))) {
        auto entry = std::make_unique<TStokCari>();
        // The chosen record is passed in, so a supplier's lot size or minimum can still change its
        // planning kinds after the sort.
        AddMemorySupplier(*record, r, b, c, r->DAGITIM_ORANI, *entry);
        entry->CariKodu = r->CARI_KOD;
        entry->Fason = r->FASON == u'E';
        suppliers.push_back(std::move(entry));
      }
  }
  // Ties are settled by supplier code in descending order, B200 before B100. Both directions are
  // tested first, so that the code decides only between entries equal in priorities and dates.
  std::stable_sort(suppliers.begin(), suppliers.end(), [](const auto& x, const auto& y) {
    if (ByPriorities(*x, *y)) return true;
    if (ByPriorities(*y, *x)) return false;
    return CompareText(x->CariKodu, y->CariKodu) > 0;
  });
  for (auto& entry : suppliers) {
    entry->TopSatSip = TopSatSip(stock, variant, *entry);
    record->CariList.push_back(std::move(entry));
  }
  return record;
}

// Gives 0 without a query when there is no run start, no supplier code, no rating period, or
// rating is turned off.
double TStokCariEngine::TopSatSip(const QString& stock, const QString& variant, const TStokCari& entry) {
  if (mrp_start_ <= 0 || entry.CariKodu.isEmpty() || !rate_periods_ || entry.Oranlama_Donemi == odtHicbiri)
    return 0;
  const QDate start = ToQDate(mrp_start_);
  QDate from;
  // For a run starting on 20 May the periods begin on 1 January (yearly and half-yearly), 1 April
  // (quarterly, as (5 - 1) / 3 * 3 + 1 is 4) and 1 May (monthly).
  switch (entry.Oranlama_Donemi) {
    case odtYillik:
      from = QDate(start.year(), 1, 1);
      break;
    case odtAltiAylik:
      from = QDate(start.year(), start.month() <= 6 ? 1 : 7, 1);
      break;
    case odtUcAylik:
      from = QDate(start.year(), (start.month() - 1) / 3 * 3 + 1, 1);
      break;
    default:
      from = QDate(start.year(), start.month(), 1);
  }
  QString sql = "SELECT " + SQLOwnerPrefix() + "MRP_TOP_SAT_SIP" + " (" +
                SQLQuotedStr(DateToSQLStr(FromQDate(from))) + "," + SQLQuotedStr(stock) + "," +
                SQLQuotedStr(variant) + "," + SQLQuotedStr(entry.CariKodu) + "," + SQLQuotedStr(plant_) + ")";
  if (IsOracle()) sql += "\n FROM DUAL";
  return QueryFloat(sql);
}
