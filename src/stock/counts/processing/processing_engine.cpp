/*
 * Saves, runs, cancels and previews the processings of stock counts. SayimIslemeKaydet checks and
 * stores a record, SayimiIsle claims its row and passes its settings to two count engines, and
 * SayimIptali takes the movements back and clears the stamps so that the row can be claimed again.
 * The stamps ISLEME_TARIHI and ISLEYEN_KULLANICI carry the state: a record with either one set is
 * refused by save and delete. Saving, deleting, running and cancelling each work inside one
 * transaction and turn exceptions from it into a refusal with a reason. Refresh, save and delete
 * keep the record list and its index in step, whereas a run changes only the caller's record.
 */
#include "stock/counts/processing/processing_engine.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/balance/item_balance.h"
#include "stock/counts/cancellation/count_cancellation.h"
#include "stock/counts/engine/count_engine.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/serials/serial_list.h"

namespace {

// Goes with module 4 to the decimal settings and to both date lock checks, so running and
// cancelling are locked under the same program.
constexpr int kProgram = 361;
constexpr int kInvalid = 3209;
constexpr int kNoCountCode = 3210;
constexpr int kCountHasNoLines = 3230;
constexpr int kNoOperation = 3231;
constexpr int kProcessed = 3235;
constexpr int kNotAProcessing = 3236;
constexpr int kNotSaved = 3246;
constexpr int kSaveFailed = 3161;
constexpr int kCountCode = 3142;
constexpr int kStockCode = 506;
constexpr int kWarehouse = 556;
constexpr int kCell = 1877;
constexpr int kProject = 1154;
constexpr int kMovementDate = 924;
constexpr int kCostLimit = 925;
constexpr int kBalanceLimit = 690;
constexpr int kDatabaseFailed = 607;  // of module 43
constexpr int kDeleteFailed = -6166;

// The remaining fields keep their defaults, so a refusal reports no passed surpluses.
TSayimIslemeKayitResult Refusal(const QString& message, TSayimIslemeKayitResultMessageReasonType reason) {
  return {sikrtNotOk, message, reason};
}

// The caption is itself a message number: its text is fetched first and then handed to the general
// message, so one message serves every field.
TSayimIslemeKayitResult Invalid(int caption, TSayimIslemeKayitResultMessageReasonType reason) {
  return Refusal(GetMessageText(kInvalid, GetMessageText(caption)), reason);
}

// A NULL becomes 2, the empty date, so the later tests with "> kCountNoDate" work without a
// separate null check. A NULL ISLEME_TARIHI reads as 2, and 2 > 2 is false, so the record counts
// as not processed.
TDateTime DateOrEmpty(const TField& field) { return field.IsNull() ? kCountNoDate : field.AsDateTime(); }

// The row must also offer SAYIM_ACIKLAMA, which the list query joins in from the count lines.
// StokAdi is not filled here.
template <typename Row>
TSayimIsleme RecordOf(const Row& row) {
  TSayimIsleme record;
  record.Inckeyno = row["INCKEYNO"].AsInteger();
  record.IslemNo = row["ISLEM_NO"].AsString();
  record.SayimKodu = row["SAYIM_KODU"].AsString();
  record.SayimAciklama = row["SAYIM_ACIKLAMA"].AsString();
  record.StokKodu = row["STOK_KODU"].AsString();
  record.DepoKodu = row["DEPO_KODU"].AsString();
  record.HucreKodu = row["HUCRE_KODU"].AsString();
  record.HucreGrupKodu = row["HUCRE_GRUPKODU"].AsString();
  record.ProjeKodu = row["PROJE_KODU"].AsString();
  record.GrupKodu = row["GRUP_KODU"].AsString();
  record.UrunGrubu = row["URUN_GRUBU"].AsString();
  record.Kod1 = row["KOD1"].AsString();
  record.Kod2 = row["KOD2"].AsString();
  record.Kod3 = row["KOD3"].AsString();
  record.Kod4 = row["KOD4"].AsString();
  record.Kod5 = row["KOD5"].AsString();
  record.HareketTarihi = DateOrEmpty(row["HAREKET_TARIHI"]);
  record.MaliyetTip = row["MALIYET_TIPI"].AsInteger();
  record.MaliyetSinirTar = DateOrEmpty(row["MALIYET_SINIRTARIHI"]);
  record.StokSinirTarihi = DateOrEmpty(row["BAKIYE_SINIRTARIHI"]);
  // Only the letter E reads as true; H, an empty value or another letter reads as false.
  record.EksileriIsle = row["NEGATIF_STOK"].AsString() == "E";
  record.Aciklama = row["ACIKLAMA"].AsString();
  record.MahsupYap = row["MAHSUP"].AsString() == "E";
  record.FAZLABORCMKOD = row["MAH_FAZ_BMUH"].AsString();
  record.FAZLABORCDKOD = row["MAH_FAZ_BDET"].AsString();
  record.FAZLAALACMKOD = row["MAH_FAZ_AMUH"].AsString();
  record.FAZLAALACDKOD = row["MAH_FAZ_ADET"].AsString();
  record.ESKIBORCMKOD = row["MAH_EKS_BMUH"].AsString();
  record.ESKIBORCDKOD = row["MAH_EKS_BDET"].AsString();
  record.ESKIALACMKOD = row["MAH_EKS_AMUH"].AsString();
  record.ESKIALACDKOD = row["MAH_EKS_ADET"].AsString();
  record.IslemeTarihi = DateOrEmpty(row["ISLEME_TARIHI"]);
  record.IsleyenKullanici = row["ISLEYEN_KULLANICI"].AsString();
  record.EntegrasyonTarihi = DateOrEmpty(row["D_YEDEK1"]);
  return record;
}

// Dates up to and including 2 count as empty and are stored as kNoDate. A record whose
// HareketTarihi still has its default of 2 therefore does not store 1 January 1900 as a real
// movement date.
void SetDate(TXQuery& row, const QString& column, TDateTime date) {
  row[column].SetAsDateTime(date > kCountNoDate ? date : kNoDate);
}

// Expects the row to be in edit or insert state. It leaves out INCKEYNO, which the save reads back
// after an insert, and SAYIM_ACIKLAMA, which belongs to the count lines.
void WriteRecord(TXQuery& row, const TSayimIsleme& record) {
  row["ISLEM_NO"] = record.IslemNo;
  row["SAYIM_KODU"] = record.SayimKodu;
  row["DEPO_KODU"] = record.DepoKodu;
  // With projects switched off the column is not touched, so an edited row keeps the project it
  // already had.
  if (ProjeUygulamasiAktifMi()) row["PROJE_KODU"] = record.ProjeKodu;
  row["HUCRE_KODU"] = record.HucreKodu;
  row["HUCRE_GRUPKODU"] = record.HucreGrupKodu;
  row["STOK_KODU"] = record.StokKodu;
  row["GRUP_KODU"] = record.GrupKodu;
  row["URUN_GRUBU"] = record.UrunGrubu;
  row["KOD1"] = record.Kod1;
  row["KOD2"] = record.Kod2;
  row["KOD3"] = record.Kod3;
  row["KOD4"] = record.Kod4;
  row["KOD5"] = record.Kod5;
  SetDate(row, "HAREKET_TARIHI", record.HareketTarihi);
  row["MALIYET_TIPI"].SetAsInteger(record.MaliyetTip);
  SetDate(row, "MALIYET_SINIRTARIHI", record.MaliyetSinirTar);
  SetDate(row, "BAKIYE_SINIRTARIHI", record.StokSinirTarihi);
  row["NEGATIF_STOK"] = QString(record.EksileriIsle ? "E" : "H");
  row["ACIKLAMA"] = record.Aciklama;
  row["MAHSUP"] = QString(record.MahsupYap ? "E" : "H");
  row["MAH_FAZ_BMUH"] = record.FAZLABORCMKOD;
  row["MAH_FAZ_BDET"] = record.FAZLABORCDKOD;
  row["MAH_FAZ_AMUH"] = record.FAZLAALACMKOD;
  row["MAH_FAZ_ADET"] = record.FAZLAALACDKOD;
  row["MAH_EKS_BMUH"] = record.ESKIBORCMKOD;
  row["MAH_EKS_BDET"] = record.ESKIBORCDKOD;
  row["MAH_EKS_AMUH"] = record.ESKIALACMKOD;
  row["MAH_EKS_ADET"] = record.ESKIALACDKOD;
  // An empty processing date is skipped, not written as an empty value, so this function cannot
  // clear the column; SayimIptali does that with its own UPDATE.
  if (record.IslemeTarihi > kCountNoDate) row["ISLEME_TARIHI"].SetAsDateTime(record.IslemeTarihi);
  row["ISLEYEN_KULLANICI"] = record.IsleyenKullanici;
  if (record.EntegrasyonTarihi > kCountNoDate) row["D_YEDEK1"].SetAsDateTime(record.EntegrasyonTarihi);
}

// Has to run before DoSayim, because the engine gets its dates, accounts and restrictions only
// from here. The record's key goes along as SayimIslemId; a preview may pass 0 for an unsaved
// record, but a real run cannot, since CheckProcess refuses that key.
void Configure(TSayimMain& engine, const TSayimIsleme& record, int decimals) {
  engine.HareketTarihi = record.HareketTarihi;
  engine.MaliyetSinirTar = record.MaliyetSinirTar;
  engine.StokSinirTarihi = record.StokSinirTarihi;
  engine.MaliyetTipi = record.MaliyetTip;
  engine.Aciklama = record.Aciklama;
  engine.MahsupYap = record.MahsupYap;
  engine.EksileriIsle = record.EksileriIsle;
  engine.Ondalik = decimals;
  engine.FAZLABORCMKOD = record.FAZLABORCMKOD;
  engine.FAZLABORCDKOD = record.FAZLABORCDKOD;
  engine.FAZLAALACMKOD = record.FAZLAALACMKOD;
  engine.FAZLAALACDKOD = record.FAZLAALACDKOD;
  engine.ESKIBORCMKOD = record.ESKIBORCMKOD;
  engine.ESKIBORCDKOD = record.ESKIBORCDKOD;
  engine.ESKIALACMKOD = record.ESKIALACMKOD;
  engine.ESKIALACDKOD = record.ESKIALACDKOD;
  engine.Kst_StokKodu = record.StokKodu;
  engine.Kst_DepoKodu = record.DepoKodu;
  engine.Kst_HucreKodu = record.HucreKodu;
  engine.Kst_HucreGrupKodu = record.HucreGrupKodu;
  engine.Kst_ProjeKodu = record.ProjeKodu;
  engine.Kst_GrupKodu = record.GrupKodu;
  engine.Kst_UrunGrubu = record.UrunGrubu;
  engine.Kst_Kod1 = record.Kod1;
  engine.Kst_Kod2 = record.Kod2;
  engine.Kst_Kod3 = record.Kod3;
  engine.Kst_Kod4 = record.Kod4;
  engine.Kst_Kod5 = record.Kod5;
  engine.DetayliSayimSistemi = GetCachedQuery(PRM_STOK).Letter("DETAYLI_SAYIM_SISTEMI", u'E') == u'E';
  engine.SayimKodu = record.SayimKodu;
  engine.SayimIslemId = record.Inckeyno;
}

}  // namespace

// Only the value is quoted. Table and column go into the SQL as they stand, so callers must pass
// fixed identifiers.
bool KoduTablodaAra(const QString& value, const QString& table, const QString& column) {
  if (value.isEmpty()) return false;
  return QueryExists("SELECT " + column + " FROM " + table + NoLockHint() + " WHERE " + column + "=" +
                     SQLQuotedStr(value));
}

// Both outputs are reset first, so after a false result the caller holds an empty description and
// the empty date, not leftovers from an earlier call. CheckProcess uses it purely as an existence
// test.
bool SayimKoduBilgisi(const QString& count_code, QString& description, TDateTime& date) {
  description.clear();
  date = kCountNoDate;
  if (count_code.isEmpty()) return false;
  // Every line of a count carries its description and date: the first one found answers.
  const TXQuery row(IsMsSQL()
                        ? "SELECT TOP 1 SAYIM_ACIKLAMA,TARIH FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU=$0"
                        : "SELECT SAYIM_ACIKLAMA,TARIH FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU=$0 AND ROWNUM=1",
                    count_code);
  if (!row.Found()) return false;
  description = row["SAYIM_ACIKLAMA"].AsString();
  date = row["TARIH"].AsDateTime();
  return true;
}

// An empty warehouse looks for the cell in all warehouses. A warehouse code that yields no number
// gives false at once; dropping the condition instead would accept a cell that lies somewhere
// else.
bool HucreDepodaVarMi(const QString& warehouse, const QString& cell) {
  if (cell.isEmpty()) return false;
  QString sql = "SELECT HUCREKODU FROM DEPMAS WHERE HUCREKODU=" + SQLQuotedStr(cell);
  if (!warehouse.isEmpty()) {
    const std::optional<int> number = WarehouseNumber(warehouse);
    if (!number) return false;
    sql += " AND DEPO_KODU=" + QString::number(*number);
  }
  return QueryExists(sql);
}

// The query ends in an open WHERE on purpose: NextCode gets the prefix and the column to complete
// it.
QString SiradakiIslemNo(const QString& prefix) {
  return NextCode(prefix, "SELECT MAX(ISLEM_NO) ISLEM_NO FROM TBLSAYIMISLEM WHERE ", "ISLEM_NO");
}

// A letter other than A, F or L gives 0, the same value that a fresh TSayimIsleme starts with.
int VarsayilanMaliyetTipi() {
  switch (GetCachedQuery(PRM_STOK).Letter("C_YEDEK3", u'A').unicode()) {
    case u'A':
      return 18;
    case u'F':
      return 2;
    case u'L':
      return 3;
    default:
      return 0;
  }
}

// The check runs only when both parameters ask for it; otherwise the cancellation may go ahead
// without a look at the balances.
bool IptalOncesiBakiyeKontrol(const QString& operation, const QString& count_code,
                              TDateTime integration_date) {
  const ParameterRow parameters = GetCachedQuery(PRM_STOK);
  if (!parameters.Yes("EKSI_BAKIYE_KONTROL") || !parameters.Yes("GIR_IPT_EKSIBAKIYEKONTROL")) return true;
  TItemBalance balance({.BranchCode = GV().Kavrel_Sube(),
                        .DeleteControl = true,
                        .CheckHistoricalBalance = parameters.Yes("TARIHSELBAKIYE"),
                        .BalanceDate = integration_date});
  // Starts from the processing and follows its links to the stock movements with code G, because
  // withdrawing received stock is what can push a balance below zero. The count code, when given,
  // narrows the selection further.
  QString sql =
      "SELECT ST.STOK_KODU,ST.YAPKOD,ST.DEPO_KODU,ST.STHAR_GCMIK FROM TBLSTHAR ST\nINNER JOIN "
      "TBLSAYIMISLEMHAREKETBAG SAYB ON (ST.INCKEYNO=SAYB.REF_INCKEYNO)\nINNER JOIN TBLSAYIMISLEM SAYI ON "
      "(SAYB.SAYIMISLEM_ID=SAYI.INCKEYNO)\nWHERE ST.STHAR_GCKOD='G'\nAND SAYI.ISLEM_NO=" +
      SQLQuotedStr(operation);
  if (!count_code.isEmpty()) sql += "\nAND SAYI.SAYIM_KODU=" + SQLQuotedStr(count_code);
  balance.AddItemsWithQuery(sql, "STOK_KODU", "YAPKOD", "DEPO_KODU", "STHAR_GCMIK", u'G');
  balance.GetBalances();
  QString error;
  const bool passes = balance.CheckBalances(true, error, GetMessageText(kCountCode) + ": " + count_code);
  // A failed check blocks only when EKSI_BAKIYE_DURDUR is on as well, so false needs all three
  // parameters set and a balance that does not pass.
  return passes || !parameters.Yes("EKSI_BAKIYE_DURDUR");
}

// Each SayimIptali call commits its own transaction. If the third of four processings is refused,
// the first two stay cancelled, the fourth is not tried, and the reason is in failure.
bool SayimIslemeleriniIptalEt(const QString& count_code, QString& failure) {
  if (count_code.isEmpty()) return false;
  TXQuery runs;
  runs.RecSQL("SELECT INCKEYNO, D_YEDEK1, ISLEM_NO FROM SAYIMISLEM " + NoLockHint() +
              " WHERE SAYIM_KODU=" + SQLQuotedStr(count_code));
  for (const auto& run : runs) {
    const TDateTime integration = run["D_YEDEK1"].AsDateTime();
    if (!IptalOncesiBakiyeKontrol(run["ISLEM_NO"].AsString(), count_code, integration)) continue;
    TSayimIslemeEngine engine;
    const TSayimIslemeKayitResult result = engine.SayimIptali(run["INCKEYNO"].AsInteger(), integration);
    if (!result.Ok()) {
      failure = result.MessageString;
      return false;
    }
  }
  return true;
}

// When no decimal values are found, the type keeps its default of notTamGoster. The quantity entry
// of kdsval_ later becomes the engines' number of decimals in RunEngines.
TSayimIslemeEngine::TSayimIslemeEngine() {
  if (GetDecimalValues(Session().Kavrel_User, 4, kProgram, kdsval_))
    kds_type_ = GetDecimalType(Session().Kavrel_User, 4, kProgram);
}

// Rebuilds the list from the database, so positions and references taken from it before the call
// are no longer valid. A filled IslemNoKisiti limits it to that operation number.
void TSayimIslemeEngine::RefreshSayimIslemeList() {
  list_.clear();
  index_.clear();
  // The subquery is grouped because a count has many lines: joined directly, a count of 500 lines
  // would list its processing 500 times. This holds as long as all its lines carry the same
  // description. The LEFT JOIN keeps processings whose count has no lines left.
  QString sql =
      "SELECT SI.*,S.SAYIM_ACIKLAMA FROM SAYIMISLEM SI \n LEFT JOIN (SELECT SAYIM_KODU, SAYIM_ACIKLAMA FROM "
      "SAYIMDETAYLIEKR GROUP BY SAYIM_KODU,SAYIM_ACIKLAMA) S ON S.SAYIM_KODU=SI.SAYIM_KODU\nWHERE 1=1";
  if (!IslemNoKisiti.isEmpty()) sql += " AND SI.ISLEM_NO=" + SQLQuotedStr(IslemNoKisiti);
  for (const auto& row : TXQuery(sql)) {
    // The size before the push is the position the record is about to take, 0 for the first one,
    // so the insert must come before push_back. Upper-casing the key here and in each lookup makes
    // the search ignore case.
    index_.insert(DBUpperCase(row["ISLEM_NO"].AsString()), static_cast<int>(list_.size()));
    list_.push_back(RecordOf(row));
  }
}

int TSayimIslemeEngine::FindSayimIslemeIndexByKeys(const QString& key) const {
  return index_.value(DBUpperCase(key), -1);
}

// Stops at the first failure, and the reason tells the caller which input it concerns. The lookups
// write a name into text, but only their found or not found answer counts here.
TSayimIslemeKayitResult TSayimIslemeEngine::CheckSave(const TSayimIsleme& record) const {
  if (record.SayimIslendi()) return Refusal(GetMessageText(kProcessed), sirmrtIslenmisKayit);
  if (record.SayimKodu.isEmpty()) return Refusal(GetMessageText(kNoCountCode), sirmrtSayimKodu);
  QString text;
  if (!SayimAciklamaBul(record.SayimKodu, text))
    return Refusal(GetMessageText(kCountHasNoLines), sirmrtSayimKodu);
  if (!record.StokKodu.isEmpty() && !StokAdiBul(record.StokKodu, text))
    return Invalid(kStockCode, sirmrtStokKodu);
  if (!record.DepoKodu.isEmpty()) {
    // Without local warehouses the only code accepted is 0, with or without surrounding blanks; a
    // code such as 1 is refused even if such a warehouse exists.
    bool uses_cells = false;
    const bool passes = LocalDepoAktifMi() ? DepoBilgisiBul(record.DepoKodu, text, uses_cells)
                                           : record.DepoKodu.trimmed() == "0";
    if (!passes) return Invalid(kWarehouse, sirmrtDepoKodu);
  }
  // Cells presuppose local warehouses, so any cell is refused without them. With an empty
  // warehouse code, a cell of any warehouse passes.
  if (!record.HucreKodu.isEmpty() &&
      (!LocalDepoAktifMi() || !HucreDepodaVarMi(record.DepoKodu, record.HucreKodu)))
    return Invalid(kCell, sirmrtHucreKodu);
  // With projects switched off a project code passes unchecked, which fits WriteRecord, as that
  // does not store it then.
  if (!record.ProjeKodu.isEmpty() && ProjeUygulamasiAktifMi() &&
      !ProjeAciklamaBul(record.ProjeKodu, text, true))
    return Invalid(kProject, sirmrtProjeKodu);
  return {};
}

// The list is changed only after the commit, so a save that fails leaves it as it was.
TSayimIslemeKayitResult TSayimIslemeEngine::SayimIslemeKaydet(TSayimIsleme& record) {
  if (TSayimIslemeKayitResult refused = CheckSave(record); !refused.Ok()) return refused;
  try {
    Transaction transaction;
    TXQuery row;
    row.RightChecking = false;
    row.AfterInsertOpr = aiNone;
    // Has to be set before the post, since the key of a new row is read from LastRecordId
    // afterwards.
    row.GetLastRecordId = true;
    row.OprTableName = "TBLSAYIMISLEM";
    row.SequenceName = "TBLSAYIMISLEM_SEQ";
    row.SetIsItWorkPlace(true);
    row.SetTable("SAYIMISLEM", {"INCKEYNO"});
    // A record with a key whose row has meanwhile disappeared falls through to the insert and gets
    // a new key.
    if (record.Inckeyno > 0 &&
        row.RecSQL("SELECT * FROM SAYIMISLEM WHERE INCKEYNO = #0", {record.Inckeyno})) {
      row.Edit();
    } else {
      // The condition is never true: the query fetches no row and only supplies the columns that
      // the insert needs.
      row.RecSQL("SELECT * FROM SAYIMISLEM WHERE 1 = 2");
      row.Insert();
    }
    // Read before Post, because posting ends the insert state and the new key would then not be
    // picked up.
    const bool inserting = row.State() == dsInsert;
    WriteRecord(row, record);
    row.Post();
    if (inserting) record.Inckeyno = row.LastRecordId;
    transaction.Commit();
  } catch (const EDatabaseError& error) {
    return Refusal(GetModulMessageText(kDatabaseFailed, 43) + "\r\n" + error.Message(),
                   sirmrtUnsuccessfulDBOpr);
  } catch (const Exception& error) {
    return Refusal(GetMessageText(kSaveFailed) + "\r\n" + error.Message(), sirmrtError);
  }
  const QString key = DBUpperCase(record.IslemNo);
  if (const auto found = index_.find(key); found != index_.end()) {
    list_[*found] = record;
  } else {
    index_.insert(key, static_cast<int>(list_.size()));
    list_.push_back(record);
  }
  return {};
}

// Deletes by key and does not look at the number of rows hit, so a record whose row is already
// gone also reports success and leaves the list.
TSayimIslemeKayitResult TSayimIslemeEngine::SayimIslemeSil(const TSayimIsleme& record) {
  if (record.SayimIslendi()) return Refusal(GetMessageText(kProcessed), sirmrtIslenmisKayit);
  try {
    Transaction transaction;
    ExecuteSQL("DELETE FROM SAYIMISLEM WHERE INCKEYNO=#0", record.Inckeyno);
    transaction.Commit();
  } catch (const EDatabaseError& error) {
    return Refusal(GetModulMessageText(kDatabaseFailed, 43) + "\r\n" + error.Message(),
                   sirmrtUnsuccessfulDBOpr);
  } catch (const Exception& error) {
    return Refusal(GetMessageText(kDeleteFailed) + "\r\n" + error.Message(), sirmrtError);
  }
  const QString key = DBUpperCase(record.IslemNo);
  if (const auto found = index_.find(key); found != index_.end()) {
    const int position = *found;
    list_.erase(list_.begin() + position);
    // Erasing moves each later record down by one, so the stored positions no longer fit. After
    // position 2 of five is removed, the records at 3 and 4 sit at 2 and 3, and the index is built
    // again from the list.
    index_.clear();
    for (int i = 0; i < static_cast<int>(list_.size()); ++i) index_.insert(DBUpperCase(list_[i].IslemNo), i);
  }
  return {};
}

TSayimIslemeKayitResult TSayimIslemeEngine::CheckProcess(const TSayimIsleme& record) const {
  if (record.IslemNo.isEmpty()) return Refusal(GetMessageText(kNoOperation), sirmrtIslemNo);
  // The claim in SayimiIsle finds its row by this key, so an unsaved record has nothing to stamp.
  if (record.Inckeyno == 0) return Refusal(GetMessageText(kNotSaved), sirmrtIslemNo);
  if (record.SayimKodu.isEmpty()) return Refusal(GetMessageText(kNoCountCode), sirmrtSayimKodu);
  QString description;
  TDateTime date = 0;
  if (!SayimKoduBilgisi(record.SayimKodu, description, date)) return Invalid(kCountCode, sirmrtSayimKodu);
  // The three dates may be empty in a saved record but not in one that is run; the default of 2
  // fails each of these tests.
  if (record.HareketTarihi <= kCountNoDate) return Invalid(kMovementDate, sirmrtHareketTarihi);
  if (record.MaliyetSinirTar <= kCountNoDate) return Invalid(kCostLimit, sirmrtMaliyetSinirTar);
  if (record.StokSinirTarihi <= kCountNoDate) return Invalid(kBalanceLimit, sirmrtStokSinirTarihi);
  // The lock is judged by the movement date, the date of the movements to be written, and not by
  // today's date.
  const QString lock =
      CheckDateLockMsg(4, kProgram, LockOperation::kInsert, {.date = record.HareketTarihi, .show = false});
  if (!lock.isEmpty()) return Refusal(lock, sirmrtEksikKayitYetkisi);
  return {};
}

// A preview needs a valid lines pointer. A real run does not touch lines, so SayimiIsle passes
// null.
int TSayimIslemeEngine::RunEngines(const TSayimIsleme& record, bool preview, SayimPreviewList* lines,
                                   QStringList* passed_stocks) {
  int passed = 0;
  // Both kinds run one after the other with the same settings, each on a fresh engine, and their
  // passed surpluses are added up.
  for (const int kind : {0, 1}) {
    std::unique_ptr<TSayimMain> engine = TSayimFactory::GetSayimObj(kind);
    Configure(*engine, record, kdsval_[kdstMiktar]);
    engine->ForPreview = preview;
    // A real run lets exceptions through, so that SayimiIsle leaves its transaction without a
    // commit and the work of the first engine is not kept when the second one fails.
    if (!preview) {
      engine->DoSayim();
      passed += engine->PassedSurpluses;
      if (passed_stocks)
        for (const QString& stock : engine->PassedSurplusStocks)
          if (!passed_stocks->contains(stock)) passed_stocks->append(stock);
      continue;
    }
    // In a preview an error is shown and the loop goes on, so the lines of the other engine, and
    // those collected before the error, still reach the list.
    try {
      engine->DoSayim();
    } catch (const Exception& error) {
      ShowMesaj(error.Message(), mkError);
    }
    for (TSayimIslemePreview& line : engine->PreviewList) lines->push_back(std::move(line));
    passed += engine->PassedSurpluses;
  }
  return passed;
}

// The claim and the engines share one transaction, so the stamps last only if all movements were
// written. The time and integration date are taken once, which keeps row and record identical.
TSayimIslemeKayitResult TSayimIslemeEngine::SayimiIsle(TSayimIsleme& record) {
  if (TSayimIslemeKayitResult refused = CheckProcess(record); !refused.Ok()) return refused;
  const TDateTime stamp = Now();
  const TDateTime integration = Session().Ent_Kayit_Tar();
  int passed = 0;
  QStringList passed_stocks;
  try {
    Transaction transaction;
    // The claim: only a row that nobody has processed takes the stamps, whatever the screen showed.
    TXQuery claim;
    claim.SetLog(true);
    claim.Execute(
        FormatSQL("UPDATE SAYIMISLEM SET ISLEME_TARIHI=$0, ISLEYEN_KULLANICI=$1, D_YEDEK1=$2 WHERE "
                  "INCKEYNO=#3 AND ISLEME_TARIHI IS NULL AND ISLEYEN_KULLANICI IS NULL",
                  SqlDateTime(stamp), Session().Kavrel_User_Name, SqlDate(integration), record.Inckeyno));
    // Nothing updated means that the row is already processed or no longer exists. Leaving before
    // RunEngines keeps the differences from being written twice.
    if (claim.RowsAffected() == 0) return Refusal(GetMessageText(kProcessed), sirmrtIslenmisKayit);
    passed = RunEngines(record, false, nullptr, &passed_stocks);
    transaction.Commit();
  } catch (const EAbort&) {
    return Refusal({}, sirmrtError);
  } catch (const Exception& error) {
    return Refusal(error.Message(), sirmrtError);
  }
  // Set only after the commit, so after a failed run the caller's record still counts as
  // unprocessed and can be run again.
  record.IslemeTarihi = stamp;
  record.IsleyenKullanici = Session().Kavrel_User_Name;
  record.EntegrasyonTarihi = integration;
  return {.PassedSurpluses = passed, .PassedSurplusStocks = passed_stocks};
}

// The caller passes just the key, so the movement date for the lock check is read from the row.
// The check asks for the delete operation, where a run asks for insert.
TSayimIslemeKayitResult TSayimIslemeEngine::SayimIptali(int record_key, TDateTime integration_date) {
  if (record_key <= 0) return Refusal(GetMessageText(kNotAProcessing), sirmrtGecersizSayimIsleme);
  const TDateTime movement_date =
      QueryDate("SELECT HAREKET_TARIHI FROM SAYIMISLEM WHERE INCKEYNO = #0", record_key);
  const QString lock =
      CheckDateLockMsg(4, kProgram, LockOperation::kDelete, {.date = movement_date, .show = false});
  if (!lock.isEmpty()) return Refusal(lock, sirmrtEksikKayitYetkisi);
  try {
    Transaction transaction;
    count_cancel::TStokSayimIptal stock;
    stock.DetayliSayimSistemi = true;
    stock.SayimIslemId = record_key;
    stock.EntegrasyonTarih = integration_date;
    // Turns a reported error into an exception. Otherwise the code could carry on after it, clear
    // the stamps and commit while movements of the run are still there.
    stock.OnError = [](const QString& message) { throw Exception(message); };
    stock.DoSayimIptal();
    count_cancel::TSayimIptalMng cells;
    cells.ForBoth = true;
    cells.DetayliSayimSistemi = true;
    cells.SayimIslemId = record_key;
    cells.EntegrasyonTarih = integration_date;
    cells.DoSayimIptal();
    // Comes last, in the same transaction: with the stamps NULL again the claim in SayimiIsle
    // matches this row once more.
    ExecuteSQL(
        "UPDATE SAYIMISLEM SET ISLEME_TARIHI=NULL, ISLEYEN_KULLANICI=NULL, D_YEDEK1=NULL WHERE INCKEYNO = #0",
        record_key);
    transaction.Commit();
  } catch (const Exception& error) {
    return Refusal(error.Message(), sirmrtError);
  }
  return {};
}

// An unprocessed record is run through the engines in preview mode without CheckProcess, so it
// need not be saved first. A processed one is read back from its links instead, because its
// differences are already in stock.
SayimPreviewList TSayimIslemeEngine::PrepareSayimIslemePreviewList(const TSayimIsleme& record) {
  if (record.SayimIslendi()) return ProcessedPreview(record);
  SayimPreviewList lines;
  RunEngines(record, true, &lines);
  return lines;
}

SayimPreviewList TSayimIslemeEngine::ProcessedPreview(const TSayimIsleme& record) const {
  SayimPreviewList lines;
  const QString run = QString::number(record.Inckeyno);
  // Lists the stock movements that have a cell movement in this run. The stock query joins it and
  // keeps only rows without a match, so a difference shows once: stock movement 70 with a linked
  // cell movement appears only among the cells, 71 without one only among the stocks.
  const QString cell_movements =
      "(SELECT DISTINCT DEPHAR.STHARINC FROM SAYIMISLEMHAREKETBAG B INNER JOIN DEPHAR ON "
      "(B.REF_TIP=1 AND B.REF_INCKEYNO=DEPHAR.INCKEY) WHERE B.SAYIMISLEM_ID=" +
      run + ") A ON A.STHARINC=BAG.REF_INCKEYNO";
  // The counted quantity is summed before the join, so count lines of 4 and 6 for one stock give a
  // single row with 10 and not two rows for one movement. YAPKOD is compared through SQLIsNull
  // because NULL = NULL is not true in SQL. The empty HUCREKODU column gives both queries the
  // names that the loop reads.
  const QString stock_sql =
      "SELECT STHAR.INCKEYNO,STHAR.STOK_KODU,STSABIT.STOK_ADI,STHAR.YAPKOD,STHAR.DEPO_KODU," +
      SQLEmptyValue(ftString) +
      " HUCREKODU,STHAR.PROJE_KODU,SAY.MIKTAR SAY_MIKTAR,STHAR.STHAR_GCKOD GC,STHAR.STHAR_GCMIK HAR_MIKTAR\n"
      "FROM SAYIMISLEMHAREKETBAG BAG\n LEFT JOIN " +
      cell_movements +
      "\nINNER JOIN STHAR ON (BAG.REF_INCKEYNO=STHAR.INCKEYNO)\n INNER JOIN STSABIT ON "
      "(STHAR.STOK_KODU=STSABIT.STOK_KODU)\n INNER JOIN (SELECT SON_ISLENME_ISLEM_ID, DEPO_KODU, STOK_KODU, "
      "YAPKOD, "
      "SUM(MIKTAR) MIKTAR FROM SAYIM GROUP BY SON_ISLENME_ISLEM_ID, DEPO_KODU, STOK_KODU, YAPKOD) SAY ON "
      "(SAY.SON_ISLENME_ISLEM_ID=BAG.SAYIMISLEM_ID AND SAY.DEPO_KODU=STHAR.DEPO_KODU AND "
      "SAY.STOK_KODU=STHAR.STOK_KODU "
      "AND " +
      SQLIsNull("SAY.YAPKOD", ftString) + "=" + SQLIsNull("STHAR.YAPKOD", ftString) +
      ")\nWHERE SAYIMISLEM_ID=" + run +
      " AND REF_TIP=0 AND A.STHARINC IS NULL\nORDER BY STHAR.STHAR_GCKOD,STHAR.DEPO_KODU,STHAR.STOK_KODU";
  // Works like the stock query but sums per cell from DEPSAYIM. The LEFT JOIN keeps a cell
  // movement for which no counted line is found, with a NULL counted quantity.
  const QString cell_sql =
      "SELECT "
      "DEPHAR.STHARINC,DEPHAR.STOKKODU,STSABIT.STOK_ADI,DEPHAR.YAPKOD,DEPMAS.DEPO_KODU,DEPHAR.HUCREKODU,"
      "SAY.PROJE_KODU,SAY.NETMIKTAR SAY_MIKTAR,DEPHAR.GC,DEPHAR.NETMIKTAR HAR_MIKTAR FROM "
      "SAYIMISLEMHAREKETBAG BAG\n"
      "INNER JOIN DEPHAR ON (BAG.REF_TIP=1 AND BAG.REF_INCKEYNO=DEPHAR.INCKEY)\nINNER JOIN DEPMAS ON "
      "(DEPMAS.HUCREKODU=DEPHAR.HUCREKODU)\nINNER JOIN STSABIT ON (STSABIT.STOK_KODU=DEPHAR.STOKKODU)\nLEFT "
      "JOIN "
      "(SELECT SON_ISLENME_ISLEM_ID, HUCREKODU, STOK_KODU, YAPKOD, MAX(PROJE_KODU) PROJE_KODU, "
      "SUM(NETMIKTAR) "
      "NETMIKTAR FROM DEPSAYIM GROUP BY SON_ISLENME_ISLEM_ID, HUCREKODU, STOK_KODU, YAPKOD) SAY ON "
      "(SAY.SON_ISLENME_ISLEM_ID=BAG.SAYIMISLEM_ID AND SAY.HUCREKODU=DEPHAR.HUCREKODU AND "
      "SAY.STOK_KODU=DEPHAR.STOKKODU AND " +
      SQLIsNull("SAY.YAPKOD", ftString) + "=" + SQLIsNull("DEPHAR.YAPKOD", ftString) +
      ")\nWHERE SAYIMISLEM_ID=" + run + "\nORDER BY DEPHAR.GC,DEPHAR.HUCREKODU,DEPHAR.STOKKODU";
  for (const bool cells : {false, true}) {
    for (const auto& row : TXQuery(cells ? cell_sql : stock_sql)) {
      TSayimIslemePreview line;
      // Read by position, since the column is called STOK_KODU in one query and STOKKODU in the
      // other; the order of the first two columns must stay the same in both.
      line.StokKodu = row.Field(1).AsString();
      line.StokAdi = row["STOK_ADI"].AsString();
      line.YapKod = row["YAPKOD"].AsString();
      line.DepoKodu = row["DEPO_KODU"].AsInteger();
      line.HucreKodu = row["HUCREKODU"].AsString();
      line.ProjeKodu = row["PROJE_KODU"].AsString();
      line.SayimMiktari = row["SAY_MIKTAR"].AsFloat();
      line.HareketTuru = row["GC"].AsString().left(1).at(0);
      line.HareketMiktari = row["HAR_MIKTAR"].AsFloat();
      SerialList serials;
      // Column 0 is the stock movement's key in both queries, INCKEYNO in the first and STHARINC
      // in the second, so the serials are loaded by stock movement either way.
      SeriListesiYukle(serials, row.Field(0).AsInteger());
      for (const TSeri_Rec& serial : serials)
        if (!cells || serial.HucreKodu == line.HucreKodu) line.SeriList.push_back(serial);
      lines.push_back(std::move(line));
    }
  }
  return lines;
}
