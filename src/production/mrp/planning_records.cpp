/*
 * Loads the stock masters and the CARISTOK planning rows into memory once, so that a run looks
 * them up without further queries. The masters are read first; each planning row then gets a
 * pointer to its master and adds its distribution rate to the master's total. Lookups go through
 * indexes keyed by stock, variant and, for planning rows, account, and a missing master or stock
 * row is made up and kept. The pointers handed out belong to these indexes and must not outlive
 * them.
 */
#include "production/mrp/planning_records.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "database/dataset/xquery.h"

// Both memos clean their key columns with this, so a code from ESNSTMAS and the same code from
// CARISTOK meet under one key. The lookup methods do not clean their arguments; callers pass codes
// in this form.
QString CleanText(const QString& text) {
  QString clean = DBUpperCase(text.trimmed());
  clean.remove('\t').remove('\n').remove('\r');
  return clean;
}

// The fallback is upper-cased but not cleaned. A blank column with fallback "H" gives H, and with
// an empty fallback the null character.
QChar FirstUpperCharOr(const QString& text, const QString& fallback) {
  const QString clean = CleanText(text);
  if (!clean.isEmpty()) return clean[0];
  const QString upper = DBUpperCase(fallback);
  return upper.isEmpty() ? QChar(0) : upper[0];
}

TEsnStmasEngineMemo::TEsnStmasEngineMemo(TStringRecordEngine& strings) : strings_(strings) {
  const bool waste = GetPrgParamBool("MRP", "MAMULFIREORANI_DIKKATE_ALINSIN");
  for (auto& row : TXQuery("SELECT STOKKODU, YAPKOD, MAMULMU, STOK_PLANLANACAK, FORMUL_TOPLAMI, OTOREC, "
                           "STOK_SATICI_KODU,FIREORANI From ESNSTMAS ")) {
    auto record = std::make_unique<TEsnStmasRecord>();
    record->STOKKODU = strings_.getStringRecord(CleanText(row["STOKKODU"].AsString()));
    record->YAPKOD = strings_.getStringRecord(CleanText(row["YAPKOD"].AsString()));
    record->MAMULMU = FirstUpperCharOr(row["MAMULMU"].AsString(), "H");
    record->STOK_PLANLANACAK = FirstUpperCharOr(row["STOK_PLANLANACAK"].AsString(), "E");
    record->FORMUL_TOPLAMI = row["FORMUL_TOPLAMI"].AsFloat();
    record->OTOREC = FirstUpperCharOr(row["OTOREC"].AsString(), "H");
    record->STOK_SATICI_KODU = strings_.getStringRecord(CleanText(row["STOK_SATICI_KODU"].AsString()));
    // The rate becomes a factor: 5 percent gives 1.05. With the switch off the factor is 1 and the
    // column has no effect.
    record->FIRE_ORANI = waste ? 1 + row["FIREORANI"].AsFloat() / 100 : 1;
    // The key is copied out first, because the order in which call arguments are evaluated is not
    // fixed and the record may already have been moved from.
    const QString stock = record->STOKKODU, variant = record->YAPKOD;
    records_.Add({stock, variant}, std::move(record));
  }
}

// A made-up master is marked as not planned and, by the default of MAMULMU, as not manufactured.
// It stays in the index, so a second request for the same pair returns the same record.
TEsnStmasRecord* TEsnStmasEngineMemo::getEsnStmasRec(const QString& stock, const QString& variant) {
  if (records_.TryGetValue({stock, variant})) return records_.ResultArray.front();
  auto record = std::make_unique<TEsnStmasRecord>();
  record->STOKKODU = strings_.getStringRecord(stock);
  record->YAPKOD = strings_.getStringRecord(variant);
  record->STOK_PLANLANACAK = u'H';
  record->FORMUL_TOPLAMI = 1.0;
  record->FIRE_ORANI = 0;
  // The plain pointer is taken before the move, which leaves the unique pointer empty.
  TEsnStmasRecord* made = record.get();
  records_.Add({stock, variant}, std::move(record));
  return made;
}

// With only_stock_rows the rows are not linked to masters: EsnStmasRecord stays null and SipIsemri
// false. The masters engine may also be null, with the same result.
TCariStokEngineMemo::TCariStokEngineMemo(TStringRecordEngine& strings, TEsnStmasEngineMemo* masters,
                                         bool for_iup, bool only_stock_rows)
    : strings_(strings), masters_(masters), for_iup_(for_iup) {
  QString sql =
      "SELECT INCKEYNO, DAGITIM_ORANI, LOT_SIZE, SIPARIS_POLITIKA, MINSIPARISMIKTARI, CARI_KOD, "
      "NAKLIYE_SURESI, "
      "YUKLEME_PERIYOD_TIPI, YUKLEME_GUNU, TEDARIK_SURESI, HABER_PERIYOD_TIPI, EXTRAINFO, BASTAR, ONCELIK, "
      "KAPASITEPERYOTTIPI, KAPASITE, AZAMI_STOK, ASGARI_STOK, TEDARIK_MIKTARI, FASON, SAT_SIP_YONTEM, "
      "ISEMRI_YONTEM, ORANLAMA_DONEMI, FASON_ISEMRI, KESINLESEN_GUNCELLENMESIN, SIPARIS_ONAYLI, STOK_KODU, "
      "YAPKOD, "
      "URETIM_TRANSFER_SURESI, MRP_POLITIKA, KESINLESEN_GUNCELLENMESIN_MIK From CARISTOK";
  if (only_stock_rows) sql += " WHERE STOK_KODU IS NOT NULL AND CARI_KOD IS NULL";
  for (auto& row : TXQuery(sql)) {
    auto r = std::make_unique<TCariStokRecord>();
    const auto text = [&](const char* column) {
      return strings_.getStringRecord(CleanText(row[column].AsString()));
    };
    const auto letter = [&](const char* column, const char* fallback) {
      return FirstUpperCharOr(row[column].AsString(), fallback);
    };
    r->INCKEYNO = row["INCKEYNO"].AsInteger();
    r->DAGITIM_ORANI = row["DAGITIM_ORANI"].AsFloat();
    r->LOT_SIZE = row["LOT_SIZE"].AsFloat();
    r->SIPARIS_POLITIKA = letter("SIPARIS_POLITIKA", "K");
    r->MINSIPARISMIKTARI = row["MINSIPARISMIKTARI"].AsFloat();
    r->CARI_KOD = text("CARI_KOD");
    r->NAKLIYE_SURESI = row["NAKLIYE_SURESI"].AsInteger();
    r->YUKLEME_PERIYOD_TIPI = letter("YUKLEME_PERIYOD_TIPI", "G");
    r->YUKLEME_GUNU = row["YUKLEME_GUNU"].AsInteger();
    r->TEDARIK_SURESI = row["TEDARIK_SURESI"].AsFloat();
    r->HABER_PERIYOD_TIPI = letter("HABER_PERIYOD_TIPI", "G");
    // Unlike the codes, this text keeps its case and inner characters; just the ends are trimmed.
    r->EXTRAINFO = strings_.getStringRecord(row["EXTRAINFO"].AsString().trimmed());
    // A NULL date becomes 0, which stands for no date.
    r->BASTAR = row["BASTAR"].IsNull() ? 0 : row["BASTAR"].AsDateTime();
    r->ONCELIK = row["ONCELIK"].AsInteger();
    // The empty fallback leaves the null character, so a missing period kind can be told from a
    // real letter.
    r->KAPASITEPERYOTTIPI = letter("KAPASITEPERYOTTIPI", "");
    r->KAPASITE = row["KAPASITE"].AsFloat();
    r->AZAMI_STOK = row["AZAMI_STOK"].AsFloat();
    r->ASGARI_STOK = row["ASGARI_STOK"].AsFloat();
    r->TEDARIK_MIKTARI = row["TEDARIK_MIKTARI"].AsFloat();
    r->FASON = letter("FASON", "H");
    r->SAT_SIP_YONTEM = letter("SAT_SIP_YONTEM", "V");
    r->ISEMRI_YONTEM = letter("ISEMRI_YONTEM", "V");
    r->ORANLAMA_DONEMI = row["ORANLAMA_DONEMI"].AsInteger();
    r->FASON_ISEMRI = letter("FASON_ISEMRI", "H");
    r->KESINLESEN_GUNCELLENMESIN = letter("KESINLESEN_GUNCELLENMESIN", "H");
    r->KESINLESEN_GUNCELLENMESIN_MIKTAR = letter("KESINLESEN_GUNCELLENMESIN_MIK", "H");
    r->SIPARIS_ONAYLI = letter("SIPARIS_ONAYLI", "V");
    r->STOK_KODU = text("STOK_KODU");
    r->YAPKOD = text("YAPKOD");
    r->URETIM_TRANSFER_SURESI = row["URETIM_TRANSFER_SURESI"].AsFloat();
    r->MRP_POLITIKA = row["MRP_POLITIKA"].AsString();
    if (!only_stock_rows && masters_) {
      r->EsnStmasRecord = masters_->getEsnStmasRec(r->STOK_KODU, r->YAPKOD);
      // Two rows of one stock and variant with rates 60 and 40 leave 100 in their shared master.
      // The total is complete once the whole table has been read.
      r->EsnStmasRecord->DAGITIM_ORANI_TOPLAMI += r->DAGITIM_ORANI;
      r->SipIsemri = r->EsnStmasRecord->MAMULMU == u'E';
    }
    // For this kind of run, manufactured stocks get no supply time, supply batch or loading day of
    // their own. The null check covers rows loaded without masters.
    if (for_iup_ && r->EsnStmasRecord && r->EsnStmasRecord->MAMULMU == u'E') {
      r->TEDARIK_SURESI = 0;
      r->TEDARIK_MIKTARI = 0;
      r->YUKLEME_PERIYOD_TIPI = u'G';
      r->YUKLEME_GUNU = 0;
    }
    const QString stock = r->STOK_KODU, variant = r->YAPKOD, account = r->CARI_KOD;
    records_.Add({stock, variant, account}, std::move(r));
  }
}

// The row stands for the stock itself: it has no account, takes the full rate of 100 and carries
// INCKEYNO -1 so that it can be told from a stored row. The rate is not added to the master's
// total, which sums the rows read from the table.
void TCariStokEngineMemo::AddMadeUp(const QString& stock, const QString& variant) {
  auto r = std::make_unique<TCariStokRecord>();
  r->INCKEYNO = -1;
  r->DAGITIM_ORANI = 100;
  r->KAPASITEPERYOTTIPI = u'A';
  r->MRP_POLITIKA = "K";
  r->STOK_KODU = strings_.getStringRecord(stock);
  r->YAPKOD = strings_.getStringRecord(variant);
  if (masters_) {
    r->EsnStmasRecord = masters_->getEsnStmasRec(stock, variant);
    r->SipIsemri = r->EsnStmasRecord->MAMULMU == u'E';
  }
  records_.Add({stock, variant, QString()}, std::move(r));
}

std::vector<TCariStokRecord*> TCariStokEngineMemo::getCariStok(const QString& stock, const QString& variant,
                                                               const QString& account) {
  // The exchange hands over the result list and leaves an empty one in the index, so a later
  // lookup cannot change what the caller holds.
  if (records_.TryGetValue({stock, variant, account})) return std::exchange(records_.ResultArray, {});
  // A row is made up just for a stock's own record. An unknown account, or an empty stock code,
  // gives an empty list.
  if (stock.isEmpty() || !account.isEmpty()) return {};
  AddMadeUp(stock, variant);
  records_.TryGetValue({stock, variant, account});
  return std::exchange(records_.ResultArray, {});
}

std::vector<TCariStokRecord*> TCariStokEngineMemo::getCariStok2(const QString& stock,
                                                                const QString& variant) {
  // Two of the three key parts are given, so the rows of all accounts come back together with the
  // stock's own row.
  if (records_.TryGetValue({stock, variant})) return std::exchange(records_.ResultArray, {});
  AddMadeUp(stock, variant);
  records_.TryGetValue({stock, variant});
  return std::exchange(records_.ResultArray, {});
}

// Asks without making a row up, so the index is the same afterwards.
bool TCariStokEngineMemo::controlCariStok(const QString& stock, const QString& variant,
                                          const QString& account) {
  return records_.ContainsKey({stock, variant, account});
}

// The row engine takes the masters' address and fills their totals while it loads, so the masters
// have to be built first.
TPlanKayitlariEngine::TPlanKayitlariEngine(TStringRecordEngine& strings, bool for_iup)
    : masters_(std::make_unique<TEsnStmasEngineMemo>(strings)),
      rows_(std::make_unique<TCariStokEngineMemo>(strings, masters_.get(), for_iup, false)) {}

// The rows point at the masters: they go first.
TPlanKayitlariEngine::~TPlanKayitlariEngine() { rows_.reset(); }
