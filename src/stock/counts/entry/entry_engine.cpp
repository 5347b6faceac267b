/*
 * Keeps the lines of one count code in memory and checks, saves and deletes them in the database.
 * RefreshSayimGirisList fills lines_ and index_, which maps a line key to a position; the two must
 * change together, because saves find duplicates through the index. A save runs Check, tests the
 * key in memory and again in the table within a transaction, writes, commits, and only then
 * touches the loaded list. The database holds serials in the main unit, and a load scales them to
 * the unit of Miktar. Refused saves and deletes come back as results with a reason.
 */
#include "stock/counts/entry/entry_engine.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_sql.h"

namespace {

// The numbers from here to kProject are message numbers. kInvalid is the sentence that takes a
// caption, and kDate to kProject are the captions that Invalid puts into it.
constexpr int kInvalid = 3209;
constexpr int kNoCountCode = 3210;
constexpr int kNoStockCode = 3211;
constexpr int kOnlyOwnLines = 3212;
constexpr int kSerialTotal = 3213;
constexpr int kSameKey = 3253;
constexpr int kSaveFailed = 3161;
constexpr int kDate = 656;
constexpr int kCounter = 3107;
constexpr int kStockCode = 506;
constexpr int kVariant = 1982;
constexpr int kWarehouse = 556;
constexpr int kCell = 1877;
constexpr int kProject = 1154;
constexpr int kDatabaseFailed = 607;  // of module 43
constexpr int kDeleteFailed = -6166;
constexpr int kProgram = 360;
constexpr char kKeyGlue[] = "#$#";

TSayimGirisKayitResult Refusal(const QString& message, TSayimGirisKayitResultMessageReasonType reason) {
  return {sgkrtNotOk, message, reason};
}

// Invalid(kDate, sgrmrtTarih) gives message 3209 with the text of message 656 inserted.
TSayimGirisKayitResult Invalid(int caption, TSayimGirisKayitResultMessageReasonType reason) {
  return Refusal(GetMessageText(kInvalid, GetMessageText(caption)), reason);
}

// Fills from the left, so warehouse 7 at width 5 becomes ~~~~7.
QString Part(const QString& text, int width) { return PadLeft(text, width, u'~'); }

QString LineTable(TSayimGirisiTipi kind) { return kind == sgtSayim ? "TBLSAYIM" : "TBLDEPSAYIM"; }

}  // namespace

// Reads a stock once and answers later calls from the cache. The returned pointer refers to the
// cache entry, so the caller must not free it. It is null for an empty or unknown stock.
const TSayimStokInfo* TSayimStokInfoEngine::FindIt(const QString& stock) {
  if (stock.isEmpty()) return nullptr;
  // On SQL Server the code is upper-cased first, so ab1 and AB1 share one entry and one read.
  const QString key = IsMsSQL() ? DBUpperCase(stock) : stock;
  if (const auto found = cache_.constFind(key); found != cache_.constEnd()) return &*found;
  const TXQuery row(
      TXQuery::SQLWithNoLock("SELECT OLCU_BR1,OLCU_BR2,OLCU_BR3,PAY_1,PAYDA_1,PAY2,PAYDA2,GIRIS_SERI,"
                             "CIKIS_SERI FROM STSABIT WHERE STOK_KODU = $0"),
      key);
  // An unknown stock is not cached and is read again at the next call, so a stock added meanwhile
  // is found.
  if (!row.Found()) return nullptr;
  TSayimStokInfo info;
  info.StokKodu = key;
  info.OlcuBr1 = row["OLCU_BR1"].AsString();
  info.OlcuBr2 = row["OLCU_BR2"].AsString();
  info.OlcuBr3 = row["OLCU_BR3"].AsString();
  info.Pay_1 = row["PAY_1"].AsFloat();
  info.Payda_1 = row["PAYDA_1"].AsFloat();
  info.Pay_2 = row["PAY2"].AsFloat();
  info.Payda_2 = row["PAYDA2"].AsFloat();
  // One of the two flags is enough to make the stock serial-tracked.
  info.SeriTakibi = row["GIRIS_SERI"].AsString() == "E" || row["CIKIS_SERI"].AsString() == "E";
  return &*cache_.insert(key, info);
}

// 0 means no counter; SaveToDB and TakenInTable take it as a NULL PERSONEL_ID. With a registration
// number, each call reads the database.
int TSayimGiris::SayimPersonelId() const {
  return SayimPersonelSicilNo.isEmpty() ? 0 : SayimPersonelIdBul(SayimPersonelSicilNo);
}

double TSayimGiris::SeriListToplamMiktar() const { return TotalQuantity(SeriList); }

// The unit name stored with the line wins. Otherwise Cevrim picks it from the stock: 0, 1 and 2
// for the first, second and third unit, and an empty text for any other value.
QString TSayimGirisEkr::OlcuBirimi(TSayimStokInfoEngine& stocks) const {
  if (!OlcuBirimiStored.isEmpty()) return OlcuBirimiStored;
  const TSayimStokInfo* info = stocks.FindIt(StokKodu);
  if (!info) return {};
  if (Cevrim == 0) return info->OlcuBr1;
  if (Cevrim == 1) return info->OlcuBr2;
  return Cevrim == 2 ? info->OlcuBr3 : QString();
}

// A line in the main unit shows one number. A line of 2 in a unit of 12 shows the main quantity
// first and the entered one in brackets, 24 (2), with the user's decimals applied.
QString TSayimGirisEkr::MiktarEkr(const TKDSVal& decimals, TKDSOndalikTipi mode) const {
  // -1 or less marks a line without a counted quantity, which differs from a counted 0.
  if (MiktarOnDB <= -1) return {};
  const auto text = [&](double value) {
    return FloatToStrDec(decimals[kdstMiktar], mode == notSifirGosterme, value);
  };
  if (Cevrim == 0) return text(MiktarOnDB);
  return QString("%1 (%2)").arg(text(MiktarOnDB), text(Miktar));
}

TSayimGirisEngine::TSayimGirisEngine() {
  // The decimal type is read only when the user's decimal values were found; otherwise kds_type_
  // keeps its initial value.
  if (GetDecimalValues(Session().Kavrel_User, 4, kProgram, kdsval_))
    kds_type_ = GetDecimalType(Session().Kavrel_User, 4, kProgram);
}

// Two lines with equal keys count as the same line. Codes are upper-cased, so case does not tell
// lines apart. The date is written with 17 significant digits, enough to keep a double exactly, so
// a time of day in it also makes a different key. The count code is not part of the key, as the
// index serves one loaded count.
QString TSayimGirisEngine::GetSayimGirisiKey(TDateTime date, const QString& registration,
                                             const QString& stock, const QString& variant, int warehouse,
                                             const QString& cell, const QString& project) {
  return QStringList{Part(DBUpperCase(stock), 35),
                     Part(DBUpperCase(variant), 15),
                     Part(QString::number(warehouse), 5),
                     Part(DBUpperCase(cell), 15),
                     Part(DBUpperCase(project), 15),
                     Part(DBUpperCase(registration), 35),
                     Part(QString::number(date, 'g', 17), 17)}
      .join(kKeyGlue);
}

QString TSayimGirisEngine::KeyOf(const TSayimGiris& line) {
  return GetSayimGirisiKey(line.Tarih, line.SayimPersonelSicilNo, line.StokKodu, line.YapKod, line.DepoKodu,
                           line.HucreKodu, line.ProjeKodu);
}

// Rebuilds every position from lines_; needed whenever lines have moved within the list.
void TSayimGirisEngine::Reindex() {
  index_.clear();
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) index_.insert(KeyOf(lines_[i]), i);
}

void TSayimGirisEngine::RefreshSayimGirisList(const QString& count_code, bool refresh) {
  // The same count code is not read again unless refresh is set, so changes made elsewhere show
  // only after a forced refresh.
  if (count_code == code_ && !refresh) return;
  code_ = count_code;
  description_.clear();
  lines_.clear();
  index_.clear();
  const bool serials = SayimdaSeriSorulurMu();
  for (const auto& row :
       TXQuery("SELECT * FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU=$0 ORDER BY INCKEYNO", count_code)) {
    TSayimGirisEkr line;
    line.SayimKodu = row["SAYIM_KODU"].AsString();
    line.SayimKoduAciklama = row["SAYIM_ACIKLAMA"].AsString();
    line.Inckeyno = row["INCKEYNO"].AsInteger();
    line.StokKodu = row["STOK_KODU"].AsString();
    line.StokAdi = row["CLC_STOKADI"].AsString();
    // Without flexible variants both fields stay empty, and so does the variant part of the key.
    if (GV().EsnekYapVarMi) {
      line.YapKod = row["YAPKOD"].AsString();
      line.YapAcik = row["CLC_YAPACIK"].AsString();
    }
    line.DepoKodu = row["DEPO_KODU"].AsInteger();
    line.DepoAciklama = row["CLC_DEPO_ISMI"].AsString();
    line.HucreKodu = row["HUCREKODU"].AsString();
    line.ProjeKodu = row["PROJE_KODU"].AsString();
    line.ProjeAciklama = row["CLC_PROJE_ACIKLAMA"].AsString();
    line.OlcuBirimiStored = row["CLC_OLCU_BR"].AsString();
    line.Cevrim = row["CEVRIM"].AsInteger();
    line.Tarih = row["TARIH"].AsDateTime();
    line.SayimPersonelSicilNo = row["CLC_SICILNO"].AsString();
    line.PersonelIsim = row["CLC_PER_ISIM"].AsString();
    line.Aciklama = row["ACIKLAMA"].AsString();
    line.Miktar = row["MIKTAR_GIRILEN"].AsFloat();
    line.MiktarOnDB = row["MIKTAR"].AsFloat();
    const QString changed_by = row["DUZELTMEYAPANKUL"].AsString();
    // The last user who changed the line counts as its writer; the one who created it does so only
    // while nobody has changed it. Check and SayimGirisiSil compare this name for the own-lines
    // rule.
    line.KayitYapanKullanici = changed_by.isEmpty() ? row["KAYITYAPANKUL"].AsString() : changed_by;
    const TDateTime changed = row["DUZELTMETARIHI"].AsDateTime();
    const TDateTime written = row["KAYITTARIHI"].AsDateTime();
    // 2 is the floor that stands for no date throughout this class; a real date is greater.
    line.KayitTarihi = changed > 2 ? changed : (written > 2 ? written : 2);
    const TDateTime processed = row["ISLEME_TARIHI"].AsDateTime();
    line.SonIslemeTarihi = processed > 2 ? processed : 2;
    if (serials && (row["ST_GIRIS_SERI"].AsString() == "E" || row["ST_CIKIS_SERI"].AsString() == "E")) {
      line.SeriTakibi = true;
      SaySeriListesiYukle(line.SeriList, line.Inckeyno, line.SayimGirisiTipi());
      // Turns the stored serials into the entered unit. With Miktar 2 and MiktarOnDB 24 the factor
      // is 1/12, so a serial of 12 becomes 1. The test above zero also keeps the division from a
      // zero quantity.
      if (line.MiktarOnDB > 0) SeriListesiCarp(line.SeriList, line.Miktar / line.MiktarOnDB);
    }
    if (lines_.empty()) description_ = line.SayimKoduAciklama;
    const QString key = KeyOf(line);
    // The index has room for one position per key, so a second stored line with the same key is
    // reported.
    if (index_.contains(key)) RaiseWarning(kSameKey, DuplicateText(line));
    index_.insert(key, static_cast<int>(lines_.size()));
    lines_.push_back(std::move(line));
  }
}

// Gives the position in lines_, or -1 for an unknown key. The position holds only until the list
// is changed or loaded again.
int TSayimGirisEngine::FindSayimGirisiIndexByKeys(const QString& key) const { return index_.value(key, -1); }

bool TSayimGirisEngine::IslenmeyenSayimVarMi() const {
  // A date at the floor of 2 means that the line was never processed.
  return std::ranges::any_of(lines_, [](const TSayimGirisEkr& line) { return line.SonIslemeTarihi <= 2; });
}

// Updates only the processing dates of the loaded lines, without reloading them, and returns
// whether a date changed. With no count or no lines loaded it does nothing.
bool TSayimGirisEngine::RefreshProcessingDates() {
  if (code_.isEmpty() || lines_.empty()) return false;
  QHash<QString, TDateTime> dates;
  for (const auto& row : TXQuery(
           "SELECT INCKEYNO, SATIR_TIPI, ISLEME_TARIHI FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU=$0", code_)) {
    const TDateTime processed = row["ISLEME_TARIHI"].AsDateTime();
    // The line type goes in front of the number, as in 0:57 for a TBLSAYIM line, and the loop
    // below builds its key the same way.
    dates.insert(row["SATIR_TIPI"].AsString() + ":" + row["INCKEYNO"].AsString(),
                 processed > 2 ? processed : 2);
  }
  bool changed = false;
  for (TSayimGirisEkr& line : lines_) {
    const QString key =
        QString::number(line.SayimGirisiTipi() == sgtSayim ? 0 : 1) + ":" + QString::number(line.Inckeyno);
    // A line that the read did not return keeps its date and so does not count as a change.
    const TDateTime processed = dates.value(key, line.SonIslemeTarihi);
    changed = changed || processed != line.SonIslemeTarihi;
    line.SonIslemeTarihi = processed;
  }
  return changed;
}

QString TSayimGirisEngine::DuplicateText(const TSayimGiris& line) const {
  return "Tarih:" + DateToStr(line.Tarih) + " Personel:" + line.SayimPersonelSicilNo +
         " Stok Kodu:" + line.StokKodu + " Yap.Kod.:" + line.YapKod +
         " Depo Kodu:" + QString::number(line.DepoKodu) + " Hücre Kodu:" + line.HucreKodu +
         " Proje Kodu:" + line.ProjeKodu;
}

// Returns the first refusal, or a default result when all rules hold. The order matters in one
// place: the warehouse test sets uses_cells, which the cell test needs.
TSayimGirisKayitResult TSayimGirisEngine::Check(const TSayimGiris& line) {
  if (line.SayimKodu.isEmpty()) return Refusal(GetMessageText(kNoCountCode), sgrmrtSayimKodu);
  // Only a stored line can belong to another user, so new lines, whose number is 0, skip this
  // test.
  if (line.Inckeyno > 0 && SadeceKendiKaydiMi() &&
      DBCompareStr(line.KayitYapanKullanici, Session().Kavrel_User_Name) != 0)
    return Refusal(GetMessageText(kOnlyOwnLines), sgrmrtSadeceKendiKaydi);
  if (line.Tarih <= 2) return Invalid(kDate, sgrmrtTarih);
  QString text;
  // A line may go without a counter, but a counter that is given must exist.
  if (!line.SayimPersonelSicilNo.isEmpty() && !PersonelIsimBul(line.SayimPersonelSicilNo, text))
    return Invalid(kCounter, sgrmrtSayimPer);
  if (line.StokKodu.isEmpty()) return Refusal(GetMessageText(kNoStockCode), sgrmrtStokKodu);
  if (!StokAdiBul(line.StokKodu, text)) return Invalid(kStockCode, sgrmrtStokKodu);
  // The variant is tested only for a stock that can be configured.
  if (GV().EsnekYapVarMi && StokYapilandirilirMi(line.StokKodu) &&
      !YapKodVarMi(true, line.YapKod, line.StokKodu))
    return Invalid(kVariant, sgrmrtYapKod);
  bool uses_cells = false;
  // Without local warehouses the line must have warehouse 0; with them the warehouse must exist,
  // and 0 is refused.
  if (!LocalDepoAktifMi() ? line.DepoKodu != 0
                          : !DepoBilgisiBul(QString::number(line.DepoKodu), text, uses_cells))
    return Invalid(kWarehouse, sgrmrtDepoKodu);
  // A given cell must exist in the line's warehouse. An empty cell is refused when the warehouse
  // works with cells.
  if (!line.HucreKodu.isEmpty()
          ? !LocalDepoAktifMi() || !HucreKoduVarMi(QString::number(line.DepoKodu), line.HucreKodu)
          : uses_cells)
    return Invalid(kCell, sgrmrtHucreKodu);
  if (ProjeUygulamasiAktifMi() && !ProjeAciklamaBul(line.ProjeKodu, text, false))
    return Invalid(kProject, sgrmrtProjeKodu);
  // The serials must add up to the quantity in the main unit, so a caller that holds a loaded line
  // with serials in its own unit has to convert them back first. With 24 in the main unit, two
  // serials of 12 pass and two serials of 1 do not.
  if (SayimdaSeriSorulurMu() && line.SeriTakibi && line.SeriListToplamMiktar() != line.MiktarOnDB)
    return Refusal(GetMessageText(kSerialTotal), sgrmrtSeriMiktari);
  return {};
}

// Looks in the stored table for another line with the same key, which also finds lines saved
// elsewhere since the last load. The line's own number is left out, so saving it again does not
// clash with itself.
bool TSayimGirisEngine::TakenInTable(const TSayimGiris& line) const {
  const bool cells = line.SayimGirisiTipi() == sgtHucresel;
  const int counter = line.SayimPersonelId();
  QString sql = "SELECT INCKEYNO FROM " + LineTable(line.SayimGirisiTipi()) +
                " WHERE SAYIM_KODU=$0 AND STOK_KODU=$1 AND TARIH=$2 AND INCKEYNO<>#3 AND " +
                SQLIsNull("YAPKOD", ftString) + "=$4 AND " +
                SQLIsNull(cells ? "PROJE_KODU" : "S_YEDEK1", ftString) + "=$5 AND ";
  sql +=
      cells ? FormatSQL("HUCREKODU=$0 AND ", line.HucreKodu) : FormatSQL("DEPO_KODU=#0 AND ", line.DepoKodu);
  // NULL never equals a value in SQL, so a line without a counter needs its own condition.
  sql += counter == 0 ? QString("PERSONEL_ID IS NULL") : "PERSONEL_ID=" + QString::number(counter);
  return QueryExists(sql, line.SayimKodu, line.StokKodu, SqlDate(line.Tarih), line.Inckeyno,
                     GV().EsnekYapVarMi ? line.YapKod : QString(),
                     ProjeUygulamasiAktifMi() ? line.ProjeKodu : QString());
}

// Updates the row of the line's number or inserts a new one, then writes the count's description
// and the serials. It checks nothing and opens no transaction; SayimGirisiKaydet does both around
// it. It also changes the line's number, user and time.
void TSayimGirisEngine::SaveToDB(TSayimGiris& line) {
  const TSayimGirisiTipi kind = line.SayimGirisiTipi();
  const bool cells = kind == sgtHucresel;
  TXQuery row;
  row.SetLog(true);
  row.RightChecking = false;
  row.AfterInsertOpr = aiNone;
  row.GetLastRecordId = true;
  row.SequenceName = cells ? "DEPSAYIM_SEQ" : "SAYIM_SEQ";
  row.SetIsItWorkPlace(true);
  row.SetTable(LineTable(kind), {"INCKEYNO"});
  bool found = false;
  if (line.Inckeyno > 0)
    found = row.RecSQL("SELECT * FROM " + LineTable(kind) + " WHERE INCKEYNO = #0", {line.Inckeyno});
  if (found) {
    row.Edit();
  } else {
    // The condition matches no row and gives an empty result set with the table's columns, into
    // which the new row is inserted.
    row.RecSQL("SELECT * FROM " + LineTable(kind) + " WHERE 1 = 2");
    row.Insert();
    row["SUBE_KODU"].SetAsInteger(GV().Kavrel_Sube());
  }
  row["SAYIM_KODU"] = line.SayimKodu;
  row["SAYIM_ACIKLAMA"] = line.SayimKoduAciklama;
  row["TARIH"].SetAsDateTime(line.Tarih);
  const int counter = line.SayimPersonelId();
  if (counter > 0) row["PERSONEL_ID"].SetAsInteger(counter);
  // A line without a counter has none (NULL), also where a counter was stored before.
  const bool counter_cleared = found && counter <= 0 && !row["PERSONEL_ID"].IsNull();
  row["STOK_KODU"] = line.StokKodu;
  row["ACIKLAMA"] = line.Aciklama;
  row["CEVRIM"].SetAsInteger(line.Cevrim);
  if (GV().EsnekYapVarMi) row["YAPKOD"] = line.YapKod;
  // The two tables name their quantity, place and project columns differently, so each kind writes
  // its own set.
  if (cells) {
    row["NETMIKTAR"].SetAsFloat(line.MiktarOnDB);
    row["BRUTMIKTAR"].SetAsFloat(line.BrutMiktar);
    row["HUCREKODU"] = line.HucreKodu;
    if (ProjeUygulamasiAktifMi()) row["PROJE_KODU"] = line.ProjeKodu;
  } else {
    row["MIKTAR"].SetAsFloat(line.MiktarOnDB);
    row["DEPO_KODU"].SetAsInteger(line.DepoKodu);
    if (ProjeUygulamasiAktifMi()) row["S_YEDEK1"] = line.ProjeKodu;
  }
  row.Post();
  // The serials below are saved under this number, so a new line must take it over before them.
  if (!found) line.Inckeyno = row.LastRecordId;
  if (counter_cleared)
    ExecuteSQL("UPDATE " + LineTable(kind) + " SET PERSONEL_ID=NULL WHERE INCKEYNO=#0", line.Inckeyno);
  line.KayitYapanKullanici = Session().Kavrel_User_Name;
  line.KayitTarihi = Now();
  // Every line of a count carries its description.
  if (line.SayimKoduAciklama != description_ || line.SayimKodu != code_) {
    for (const QString& table : {QString("SAYIM"), QString("DEPSAYIM")})
      ExecuteSQL("UPDATE " + table + " SET SAYIM_ACIKLAMA=$0 WHERE SAYIM_KODU=$1 AND " +
                     SQLIsNull("SAYIM_ACIKLAMA", ftString) + "<>$0",
                 line.SayimKoduAciklama, line.SayimKodu);
    if (line.SayimKodu == code_) description_ = line.SayimKoduAciklama;
  }
  // A new line starts with no processing recorded on it.
  if (!found)
    ExecuteSQL("UPDATE " + LineTable(kind) + " SET SON_ISLENME_ISLEM_ID=NULL WHERE INCKEYNO=#0",
               line.Inckeyno);
  // Serials of a cell line are saved together with their cell and warehouse.
  if (cells)
    SaySeriListesiKaydet(line.SeriList, line.Inckeyno, {.cell = line.HucreKodu, .warehouse = line.DepoKodu},
                         kind);
  else
    SaySeriListesiKaydetKisa(line.SeriList, line.Inckeyno, kind);
}

// Returns a default result on success. The caller's line then carries its number, user and time;
// after a failure it is as it was before.
TSayimGirisKayitResult TSayimGirisEngine::SayimGirisiKaydet(TSayimGirisEkr& line) {
  if (TSayimGirisKayitResult refused = Check(line); !refused.Ok()) return refused;
  const QString key = KeyOf(line);
  // The cheap test against the loaded lines comes first. A hit on the line itself, with the same
  // number, is no duplicate.
  if (const int other = index_.value(key, -1); other >= 0 && lines_[other].Inckeyno != line.Inckeyno)
    return Refusal(GetMessageText(kSameKey, DuplicateText(line)), sgrmrtAyniAnahtar);
  // SaveToDB may already have set a number and user when a later statement fails, so this copy
  // puts the line back to its state before the save.
  const TSayimGirisEkr before = line;
  try {
    Transaction transaction;
    // The saves of one count code wait for each other here, so that two of them cannot both take one key.
    ExecuteSQL(
        "UPDATE TBLSAYIM SET SAYIM_KODU = SAYIM_KODU WHERE INCKEYNO = (SELECT MIN(INCKEYNO) FROM TBLSAYIM "
        "WHERE "
        "SAYIM_KODU = $0)",
        line.SayimKodu);
    // Runs after the update above so that the answer still holds when the row is written.
    // Returning here leaves the transaction without a commit.
    if (TakenInTable(line)) return Refusal(GetMessageText(kSameKey, DuplicateText(line)), sgrmrtAyniAnahtar);
    SaveToDB(line);
    transaction.Commit();
  } catch (const EDatabaseError& error) {
    line = before;
    return Refusal(GetModulMessageText(kDatabaseFailed, 43) + "\r\n" + error.Message(),
                   sgrmrtUnsuccessfulDBOpr);
  } catch (const Exception& error) {
    line = before;
    return Refusal(GetMessageText(kSaveFailed) + "\r\n" + error.Message(), sgrmrtError);
  }
  const auto loaded = std::ranges::find(lines_, line.Inckeyno, &TSayimGirisEkr::Inckeyno);
  if (loaded != lines_.end()) {
    // The old key must be removed before the line is overwritten, as KeyOf reads the old fields.
    // Otherwise an edited line would leave its former key in the index and block it for others.
    index_.remove(KeyOf(*loaded));
    *loaded = line;
    // A loaded line holds its serials in its own unit, as the load gives them.
    if (SayimdaSeriSorulurMu() && loaded->MiktarOnDB > 0)
      SeriListesiCarp(loaded->SeriList, loaded->Miktar / loaded->MiktarOnDB);
    index_.insert(key, static_cast<int>(loaded - lines_.begin()));
  } else {
    // The size before push_back is the position that the new line will get.
    index_.insert(key, static_cast<int>(lines_.size()));
    lines_.push_back(line);
  }
  return {};
}

// Applies the own-lines rule as Check does, then deletes in a transaction. The loaded list changes
// only after the commit, so a failed delete leaves it as it was.
TSayimGirisKayitResult TSayimGirisEngine::SayimGirisiSil(const TSayimGiris& line) {
  if (line.Inckeyno > 0 && SadeceKendiKaydiMi() &&
      DBCompareStr(line.KayitYapanKullanici, Session().Kavrel_User_Name) != 0)
    return Refusal(GetMessageText(kOnlyOwnLines), sgrmrtSadeceKendiKaydi);
  try {
    Transaction transaction;
    ExecuteSQL("DELETE FROM " + QString(line.SayimGirisiTipi() == sgtSayim ? "SAYIM" : "DEPSAYIM") +
                   " WHERE INCKEYNO=#0",
               line.Inckeyno);
    transaction.Commit();
  } catch (const EDatabaseError& error) {
    return Refusal(GetModulMessageText(kDatabaseFailed, 43) + "\r\n" + error.Message(),
                   sgrmrtUnsuccessfulDBOpr);
  } catch (const Exception& error) {
    return Refusal(GetMessageText(kDeleteFailed) + "\r\n" + error.Message(), sgrmrtError);
  }
  std::erase_if(lines_, [&](const TSayimGirisEkr& loaded) { return loaded.Inckeyno == line.Inckeyno; });
  Reindex();
  return {};
}
