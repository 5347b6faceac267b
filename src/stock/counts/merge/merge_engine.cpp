/*
 * Brings the lines of several counts together under one key, settles a result quantity for each,
 * and writes the results as a new count. FillList builds shown_, and the filter for undecided
 * lines moves settled ones to set_aside_ and back; Birlestir returns them before it writes.
 * Quantities use -1 for "not counted", so zero is a real count throughout. WriteLines has to run
 * before WriteSerials, because it gives each line the Inckeyno that its serial rows refer to.
 */
#include "stock/counts/merge/merge_engine.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/cache/bulk_insert.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/counts/entry/count_lookups.h"

namespace {

QString DateText(TDateTime date) { return ToQDateTime(date).toString("yyyy-MM-dd hh:mm:ss"); }

}  // namespace

// Works out the result anew and drops a typed one. With quantities 5, 7 and -1 the result is 12
// when cumulating and -1, undecided, otherwise; with 5, 5 and -1 it is 10 or 5.
void TSayimBirlestirme::PrepareSonucMiktar(bool cumulate) {
  if (SeriTakibi) {
    SeriList.clear();
    SeriUyumlu = true;
    if (cumulate) {
      for (const auto& [position, serials] : SayimlarSeriListDic) SeriListesiBirlestir(SeriList, serials);
    } else if (!SayimlarSeriListDic.empty()) {
      // The map is ordered by position, so this is the earliest count with an entry. Counts
      // without an entry are not compared and cannot break the agreement.
      const SerialList& first = SayimlarSeriListDic.begin()->second;
      for (const auto& [position, serials] : SayimlarSeriListDic)
        if (!SeriListeleriAyniMi(first, serials)) {
          SeriUyumlu = false;
          break;
        }
      if (SeriUyumlu) SeriList = first;
    }
  }
  NewSonucMiktar = -1;
  NewSonucMiktarSet = false;
  if (cumulate) {
    double sum = -1;
    // The first counted quantity replaces the -1 instead of being added to it; otherwise 5 and 7
    // would give 11. When nothing was counted the sum stays -1.
    for (const double quantity : Miktarlar)
      if (quantity > -1) sum = sum <= -1 ? quantity : sum + quantity;
    FSonucMiktar = sum;
    return;
  }
  FSonucMiktar = -1;
  // Serials that disagree leave the line undecided even when the quantities are equal, since no
  // single list could go with the result.
  if (!SeriUyumlu) {
    SeriList.clear();
    return;
  }
  std::optional<double> first;
  for (const double quantity : Miktarlar) {
    if (quantity <= -1) continue;
    if (!first) {
      first = quantity;
    } else if (quantity != *first) {
      // One different quantity is enough: FSonucMiktar keeps the -1 set above.
      return;
    }
  }
  if (first) FSonucMiktar = *first;
}

// Upper case makes codes that differ only in case share a line. Padding gives each part its width,
// so warehouse 3 becomes ~~~~3, and the separator keeps neighbouring parts apart.
QString TSayimBirlestirmeEngine::MergeKey(const QString& stock, const QString& variant, int warehouse,
                                          const QString& cell, const QString& project) {
  return QStringList{PadLeft(DBUpperCase(stock), 35, u'~'), PadLeft(DBUpperCase(variant), 15, u'~'),
                     PadLeft(QString::number(warehouse), 5, u'~'), PadLeft(DBUpperCase(cell), 15, u'~'),
                     PadLeft(DBUpperCase(project), 15, u'~')}
      .join("#$#");
}

void TSayimBirlestirmeEngine::FillList() {
  shown_.clear();
  set_aside_.clear();
  QHash<QString, int> index;
  QStringList quoted;
  for (const QString& code : SayimKoduListesi) quoted.append(SQLQuotedStr(code));
  // Without codes the query would end in an empty IN list, which is not valid SQL; both lists are
  // already cleared.
  if (quoted.isEmpty()) return;
  const bool serials = SayimdaSeriSorulurMu();
  for (const auto& row :
       TXQuery("SELECT STOK_KODU,YAPKOD,DEPO_KODU,HUCREKODU,PROJE_KODU,SAYIM_KODU,MIKTAR,INCKEYNO,"
               "ST_GIRIS_SERI,ST_CIKIS_SERI,TARIH FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU IN (" +
               quoted.join(',') + ")ORDER BY STOK_KODU,YAPKOD,DEPO_KODU,HUCREKODU,PROJE_KODU")) {
    // With variants switched off the code is left blank, so rows that differ only in YAPKOD fall
    // into one line.
    const QString variant = GV().EsnekYapVarMi ? row["YAPKOD"].AsString() : QString();
    const QString key = MergeKey(row["STOK_KODU"].AsString(), variant, row["DEPO_KODU"].AsInteger(),
                                 row["HUCREKODU"].AsString(), row["PROJE_KODU"].AsString());
    auto found = index.find(key);
    if (found == index.end()) {
      TSayimBirlestirme line;
      line.StokKodu = row["STOK_KODU"].AsString();
      line.YapKod = variant;
      line.DepoKodu = row["DEPO_KODU"].AsInteger();
      line.HucreKodu = row["HUCREKODU"].AsString();
      line.ProjeKodu = row["PROJE_KODU"].AsString();
      line.Tarih = row["TARIH"].AsDateTime();
      // The index keeps positions and not pointers, because shown_ may move its elements as it
      // grows. The size before push_back is the position of the new line.
      found = index.insert(key, static_cast<int>(shown_.size()));
      shown_.push_back(std::move(line));
    }
    TSayimBirlestirme& line = shown_[*found];
    // Taken before the checks below, so rows that nobody counted also take part in finding the
    // latest date.
    line.Tarih = std::max(line.Tarih, row["TARIH"].AsDateTime());
    // The place of the code in SayimKoduListesi is also its place in Miktarlar. A code that is not
    // found, or lies beyond the array, has no slot there.
    const int position = static_cast<int>(SayimKoduListesi.indexOf(row["SAYIM_KODU"].AsString()));
    if (position < 0 || position >= kMergedCounts) continue;
    const double quantity = row["MIKTAR"].AsFloat();
    // An uncounted row has already created its line above, so the stock still appears, with -1 in
    // this count's place.
    if (quantity <= -1) continue;
    double& counted = line.Miktarlar[position];
    // Several rows of one count under the same key are added up: 3 and then 4 give 7, whether or
    // not the counts themselves are cumulated.
    counted = counted <= -1 ? quantity : counted + quantity;
    if (serials && (row["ST_GIRIS_SERI"].AsString() == "E" || row["ST_CIKIS_SERI"].AsString() == "E")) {
      line.SeriTakibi = true;
      SerialList read;
      SaySeriListesiYukle(read, row["INCKEYNO"].AsInteger(), line.SayimGirisiTipi());
      // The subscript creates the entry even when no serials were read, so this count then takes
      // part in the comparison of serials with an empty list.
      SeriListesiBirlestir(line.SayimlarSeriListDic[position], read);
    }
  }
  PrepareSonucMiktar();
}

// The lines set aside are recomputed too, so that they follow the same mode when they come back.
// Typed results are lost in both lists, and no line changes lists here.
void TSayimBirlestirmeEngine::PrepareSonucMiktar() {
  for (TSayimBirlestirme& line : shown_) line.PrepareSonucMiktar(AyniKodluSayimlariKumuleEt);
  for (TSayimBirlestirme& line : set_aside_) line.PrepareSonucMiktar(AyniKodluSayimlariKumuleEt);
}

// Compares the key fields in turn, and the first difference decides. Warehouse numbers are
// compared as text, not by value.
void TSayimBirlestirmeEngine::SortShown() {
  std::ranges::stable_sort(shown_, [](const TSayimBirlestirme& a, const TSayimBirlestirme& b) {
    for (const auto& [x, y] : {std::pair{a.StokKodu, b.StokKodu}, std::pair{a.YapKod, b.YapKod},
                               std::pair{QString::number(a.DepoKodu), QString::number(b.DepoKodu)},
                               std::pair{a.HucreKodu, b.HucreKodu}, std::pair{a.ProjeKodu, b.ProjeKodu}})
      if (const int order = DBCompareStr(x, y); order != 0) return order < 0;
    return false;
  });
}

// Turning the filter on moves lines with a result out of sight; turning it off appends them again,
// and sorting restores the order. Positions in shown_ change either way, so indexes taken earlier
// no longer hold.
void TSayimBirlestirmeEngine::ChangeSadeceSonucMiktarUyumsuzGosterList() {
  if (SadeceSonucMiktarUyumsuzGoster) {
    std::vector<TSayimBirlestirme> undecided;
    for (TSayimBirlestirme& line : shown_)
      (line.SonucMiktar() > -1 ? set_aside_ : undecided).push_back(std::move(line));
    shown_ = std::move(undecided);
    return;
  }
  for (TSayimBirlestirme& line : set_aside_) shown_.push_back(std::move(line));
  set_aside_.clear();
  SortShown();
}

// Looks at shown_ alone; a line in set_aside_ had a result when it was moved there.
bool TSayimBirlestirmeEngine::BosSonucMiktarVarmi() const {
  return std::ranges::any_of(shown_, [](const TSayimBirlestirme& line) { return line.SonucMiktar() <= -1; });
}

void TSayimBirlestirmeEngine::WriteLines(TSayimGirisiTipi kind, const QString& code,
                                         const QString& description) {
  const bool cells = kind == sgtHucresel;
  const QString table = cells ? "TBLDEPSAYIM" : "TBLSAYIM";
  TKavSqlBulkInsertEngine bulk(table);
  bulk.KeepIdentity = true;
  // The order of these columns must match the values added to each row below, including the
  // optional variant and project at the end. Cell lines use NETMIKTAR and HUCREKODU where
  // warehouse lines use MIKTAR and DEPO_KODU.
  bulk.DestinationColumnMappings = "INCKEYNO;SUBE_KODU;SAYIM_KODU;SAYIM_ACIKLAMA;TARIH;STOK_KODU" +
                                   QString(cells ? ";NETMIKTAR;HUCREKODU" : ";MIKTAR;DEPO_KODU") +
                                   ";CEVRIM;KAYITYAPANKUL;KAYITTARIHI" +
                                   (GV().EsnekYapVarMi ? ";YAPKOD" : "") +
                                   (ProjeUygulamasiAktifMi() ? (cells ? ";PROJE_KODU" : ";S_YEDEK1") : "");
  // Numbers are given here and not by the table: after a highest INCKEYNO of 120 the first line
  // gets 121.
  int next = BulkGetMaxValue(table, "INCKEYNO") + 1;
  const QString now = DateText(Now());
  for (TSayimBirlestirme& line : shown_) {
    if (line.SayimGirisiTipi() != kind) continue;
    // Kept in the line itself, because WriteSerials stores it as STRA_INC.
    line.Inckeyno = next++;
    QStringList row = {QString::number(line.Inckeyno),
                       QString::number(GV().Kavrel_Sube()),
                       code,
                       description,
                       DateText(line.Tarih),
                       line.StokKodu,
                       BulkFormatFloat(line.SonucMiktar()),
                       cells ? line.HucreKodu : QString::number(line.DepoKodu),
                       "0",
                       Session().Kavrel_User_Name,
                       now};
    if (GV().EsnekYapVarMi) row.append(line.YapKod);
    if (ProjeUygulamasiAktifMi()) row.append(line.ProjeKodu);
    bulk.AddRow(row);
  }
  if (bulk.RowCount() == 0) return;
  if (!IsOracle()) {
    bulk.BulkInsertFromFile();
    return;
  }
  // On Oracle the table's triggers would number the rows again, and its sequence must pass the given numbers.
  TXQuery query;
  // The list is read before anything is switched off, and the same list is used to switch the
  // triggers on again on both paths below.
  const QStringList triggers = BulkGetEnabledTriggers(query, table);
  if (const QString off = BulkDisableTriggersSQL(table, false, triggers); !off.isEmpty()) ExecuteSQL(off);
  try {
    bulk.BulkInsertFromFile();
    ExecuteSQL(
        BulkEnableTriggersSQL(table, false, triggers,
                              BulkSequenceStepBlock(cells ? "DEPSAYIM_SEQ" : "SAYIM_SEQ", bulk.RowCount())));
  } catch (const Exception&) {
    // The triggers come back on after a failure as well, here without the sequence step.
    // Rethrowing lets Birlestir report the reason.
    ExecuteSQL(BulkEnableTriggersSQL(table, false, triggers, "BEGIN"));
    throw;
  }
}

// Writes one row for each serial in a line's result list, which is the merged, common or edited
// one and not the lists of the single counts.
void TSayimBirlestirmeEngine::WriteSerials(TSayimGirisiTipi kind) {
  const bool cells = kind == sgtHucresel;
  const QString table = cells ? "TBLDEPSAYIMSERI" : "TBLSAYIMSERI";
  TKavSqlBulkInsertEngine bulk(table);
  bulk.KeepIdentity = true;
  bulk.TriggerName = cells ? "DEPSAYIM_INS" : "KTW_SAYIMSERI_BI";
  bulk.SequenceName = cells ? "DEPSAYIMSERI_SEQ" : "SAYIMSERI_SEQ";
  // The column before ACIK2 receives HucreKodu in both tables. Warehouse lines have an empty cell
  // by definition, so YEDEK1 gets an empty text.
  bulk.DestinationColumnMappings =
      "SIRA_NO;KAYIT_TIPI;SERI_NO;ACIK1;STOK_KODU;STRA_INC;TARIH;GCKOD;MIKTAR;DEPOKOD;"
      "SUBE_KODU" +
      QString(cells ? ";HUCREKODU" : ";YEDEK1") +
      ";ACIK2;ACIK3;MIKTAR2;SERI_NO_3;SERI_NO_4;ACIKLAMA_4;ACIKLAMA_5";
  int next = BulkGetMaxValue(table, "SIRA_NO") + 1;
  for (const TSayimBirlestirme& line : shown_) {
    if (line.SayimGirisiTipi() != kind || !line.SeriTakibi) continue;
    for (const TSeri_Rec& serial : line.SeriList)
      bulk.AddRow({QString::number(next++), "A", serial.SeriNo, serial.SeriAcik, line.StokKodu,
                   QString::number(line.Inckeyno), DateText(line.Tarih), "G", BulkFormatFloat(serial.Miktar),
                   QString::number(line.DepoKodu), QString::number(GV().Kavrel_Sube()), line.HucreKodu,
                   serial.SeriAciklama1, serial.SeriAciklama2, BulkFormatFloat(serial.Miktar2),
                   serial.SeriNo3, serial.SeriNo4, serial.Aciklama4, serial.Aciklama5});
  }
  if (bulk.RowCount() > 0) bulk.BulkInsertFromFile();
}

// Lines hidden by the filter return first, or they would be missing from the new count. With no
// lines at all it reports success and writes nothing.
bool TSayimBirlestirmeEngine::Birlestir(const QString& code, const QString& description, QString& failure) {
  for (TSayimBirlestirme& line : set_aside_) shown_.push_back(std::move(line));
  set_aside_.clear();
  SortShown();
  if (shown_.empty()) return true;
  try {
    // Lines and serials are written together or not at all.
    Transaction transaction;
    WriteLines(sgtSayim, code, description);
    WriteLines(sgtHucresel, code, description);
    if (SayimdaSeriSorulurMu()) {
      WriteSerials(sgtSayim);
      WriteSerials(sgtHucresel);
    }
    transaction.Commit();
  } catch (const Exception& error) {
    failure = error.Message();
    // The numbers belonged to rows that were not kept. The lines themselves stay in memory with
    // their results.
    for (TSayimBirlestirme& line : shown_) line.Inckeyno = 0;
    return false;
  }
  return true;
}
