/*
 * Keeps the usage locks of one warehouse in memory while they are edited, stores them, and brings
 * the database triggers into line. A refresh fills the list through one query that joins the
 * user's and the stock's names. Edits and deletions then wait in memory until a save writes them
 * in one transaction. The operations of listed and deleted locks are collected along the way and
 * decide which mapped tables get their triggers rebuilt. Trigger work counts the locks in the
 * database, not those in memory, so it has to follow a successful save.
 */
#include "stock/warehouses/lock_manager.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/rights_table.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/write_checks.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "stock/warehouses/lock_triggers.h"
#include "stock/warehouses/warehouse_messages.h"

namespace {

// The name columns of the lock list, by stock type.
constexpr const char* kStockNameColumns[] = {"CLC_STOK_ADI", "CLC_GRUP_ADI",    "CLC_KOD1_ADI",
                                             "CLC_KOD2_ADI", "CLC_KOD3_ADI",    "CLC_KOD4_ADI",
                                             "CLC_KOD5_ADI", "CLC_URUNGRUP_ADI"};

QString LockListSql(int warehouse) {
  const QString hint = NoLockHint();
  QStringList lines{
      "SELECT "
      "D.INCKEYNO,D.SUBE_KODU,D.DEPO_KODU,KULLANICI_TIP,KULLANICI_DEGER,STOK_TIP,STOK_DEGER,ISLEM_TIPI,"
      "K.ISIM_SOYAD CLC_ISIM_SOYAD,",
      "STSABIT.STOK_ADI CLC_STOK_ADI,STGRUP.GRUP_ISIM CLC_GRUP_ADI,STOKKOD1.GRUP_ISIM CLC_KOD1_ADI,"
      "STOKKOD2.GRUP_ISIM CLC_KOD2_ADI,",
      "STOKKOD3.GRUP_ISIM CLC_KOD3_ADI,STOKKOD4.GRUP_ISIM CLC_KOD4_ADI,STOKKOD5.GRUP_ISIM CLC_KOD5_ADI,"
      "CONFIGURUNGRUP.GRUP_ACIKLAMA CLC_URUNGRUP_ADI",
      "FROM DEPOKILIT D",
      "LEFT OUTER JOIN TBLKULLANP K " + hint +
          " ON (K.KULLANICI_NO = D.KULLANICI_DEGER AND D.SUBE_KODU = K.SUBE_KODU)",
  };
  // The position in this array is the STOK_TIP number, and it must stay in step with
  // kStockNameColumns. STOKKOD2 stands at index 3, so its join applies to locks with STOK_TIP = 3
  // and its name arrives in CLC_KOD2_ADI. A lock therefore gets a name from the join of its own
  // type, and null from the other seven.
  constexpr std::pair<const char*, const char*> kJoins[] = {
      {"STSABIT", "STOK_KODU"}, {"STGRUP", "GRUP_KOD"},          {"STOKKOD1", "GRUP_KOD"},
      {"STOKKOD2", "GRUP_KOD"}, {"STOKKOD3", "GRUP_KOD"},        {"STOKKOD4", "GRUP_KOD"},
      {"STOKKOD5", "GRUP_KOD"}, {"CONFIGURUNGRUP", "GRUP_KODU"},
  };
  int type = 0;
  // The first arg call fills %1 to %3 together, which leaves %4 for the type number.
  for (const auto& [table, key] : kJoins)
    lines << QString("LEFT OUTER JOIN %1 %2 ON (%1.%3 = D.STOK_DEGER AND D.STOK_TIP = %4)")
                 .arg(table, hint, key)
                 .arg(type++);
  lines << FormatSQL("WHERE D.DEPO_KODU = #0", warehouse) << "ORDER BY D.INCKEYNO";
  return lines.join('\n');
}

// Writes one new or changed lock; the caller marks it saved once the transaction has been committed.
void SaveDepoKilitItem(TDepoKilit& lock) {
  TXQuery row;
  row.SetTable("TBLDEPOKILIT", {"INCKEYNO"});
  row.SequenceName = "TBLDEPOKILIT_SEQ";
  row.GetLastRecordId = true;
  // A lock without a key reads an intentionally empty result, so Found() is false and the row is
  // inserted.
  row.RecSQL(lock.Inckeyno == 0 ? QString("SELECT * FROM TBLDEPOKILIT WHERE 1 = 2")
                                : FormatSQL("SELECT * FROM TBLDEPOKILIT WHERE INCKEYNO = #0", lock.Inckeyno));
  // A changed lock whose row has since disappeared is inserted again and gets a new key.
  if (row.Found() && lock.Status != dkstatusInsert)
    row.Edit();
  else
    row.Insert();
  // The branch comes from the session, not from the lock, so a changed lock moves to the current
  // branch. The lock's own field is brought into line after the post.
  row["SUBE_KODU"] = GV().Kavrel_Sube();
  row["DEPO_KODU"] = lock.DepoKodu;
  row["KULLANICI_TIP"] = static_cast<int>(lock.KullaniciTip);
  row["KULLANICI_DEGER"] = lock.KullaniciDeger;
  row["STOK_TIP"] = static_cast<int>(lock.StokTip);
  row["STOK_DEGER"] = lock.StokDeger;
  row["ISLEM_TIPI"] = lock.IslemTip;
  const bool inserting = row.State() == dsInsert;
  row.Post();
  if (inserting) lock.Inckeyno = row.LastRecordId;
  lock.SubeKodu = GV().Kavrel_Sube();
  lock.Status = dkstatusNone;
}

// Keys 4 and 9 give "4,9". An empty list gives an empty text, which would break the IN clause, so
// the caller tests for that first.
QString Keys(const QList<int>& keys) {
  QStringList texts;
  for (const int key : keys) texts << QString::number(key);
  return texts.join(',');
}

}  // namespace

TDepoKilitManager::TDepoKilitManager(QStringList operations) : mappings_(ReadDepoKilitMappings()) {
  for (const QString& line : operations) {
    // Only the first "=" splits, so a caption may contain more of them. "5=A=B" gives operation 5
    // with caption "A=B". Lines without "=" or starting with it are skipped, and a repeated number
    // keeps the later caption.
    const int equals = line.indexOf('=');
    if (equals > 0) operations_.insert(line.left(equals).toInt(), line.mid(equals + 1));
  }
}

// The order of the mappings is kept, and the trigger texts depend on it: the first matching
// condition decides the operation, and the last mapping supplies the warehouse and stock columns.
std::vector<TDepoKilitMapping> TDepoKilitManager::MappingsOf(const QString& table) const {
  std::vector<TDepoKilitMapping> of_table;
  std::ranges::copy_if(mappings_, std::back_inserter(of_table), [&](const TDepoKilitMapping& mapping) {
    return mapping.TabloIsmi.compare(table, Qt::CaseInsensitive) == 0;
  });
  return of_table;
}

void TDepoKilitManager::RefreshDepoKilitList(int warehouse) {
  if (warehouse == warehouse_) return;
  warehouse_ = warehouse;
  // Pending deletions and collected operations go with the list; otherwise the next save would
  // delete locks of the warehouse left behind.
  locks_.clear();
  delete_keys_.clear();
  distinct_operations_.clear();
  PrepareDepoKilitList(warehouse);
}

void TDepoKilitManager::ReloadDepoKilitList() {
  // Setting the number to -1 gets past the early return of the refresh. With nothing loaded both
  // sides are -1, and no query runs.
  const int warehouse = std::exchange(warehouse_, -1);
  RefreshDepoKilitList(warehouse);
}

void TDepoKilitManager::PrepareDepoKilitList(int warehouse) {
  for (const auto& row : TXQuery(LockListSql(warehouse))) {
    TDepoKilit& lock = locks_.emplace_back();
    lock.Inckeyno = row["INCKEYNO"].AsInteger();
    lock.SubeKodu = row["SUBE_KODU"].AsInteger();
    lock.DepoKodu = row["DEPO_KODU"].AsInteger();
    lock.KullaniciTip = static_cast<TDepoKilitKullaniciTip>(row["KULLANICI_TIP"].AsInteger());
    lock.KullaniciDeger = row["KULLANICI_DEGER"].AsInteger();
    lock.KullaniciDegerAcik = row["CLC_ISIM_SOYAD"].AsString();
    lock.StokTip = static_cast<TDepoKilitStokTip>(row["STOK_TIP"].AsInteger());
    lock.StokDeger = row["STOK_DEGER"].AsString();
    // A lock on all stocks has no name column. The range test also keeps such a type from being
    // used as an array index.
    if (lock.StokTip >= dkstStok && lock.StokTip < dkstTumStok)
      lock.StokDegerAcik = row[kStockNameColumns[lock.StokTip]].AsString();
    lock.IslemTip = row["ISLEM_TIPI"].AsInteger();
    lock.IslemTipAcik = IslemTipAcik(lock.IslemTip);
  }
}

bool TDepoKilitManager::CheckDepoKilitChanged() const {
  return !delete_keys_.isEmpty() || std::ranges::any_of(locks_, [](const TDepoKilit& lock) {
    return lock.Status == dkstatusInsert || lock.Status == dkstatusUpdate;
  });
}

// An index outside the list is ignored. A lock that was never saved has no key above 0 and simply
// vanishes. For a saved one, the key and operation must be noted before the erase, which
// invalidates the reference.
void TDepoKilitManager::DeleteDepoKilitData(int index) {
  if (index < 0 || index >= std::ssize(locks_)) return;
  const TDepoKilit& lock = locks_[index];
  if (lock.Inckeyno > 0) {
    delete_keys_ << lock.Inckeyno;
    AddDistinctIslemTip(lock.IslemTip);
  }
  locks_.erase(locks_.begin() + index);
}

void TDepoKilitManager::AddDistinctIslemTip(int operation) {
  const QString text = QString::number(operation);
  if (!distinct_operations_.contains(text)) distinct_operations_ << text;
}

// This adds to the collected operations rather than only reading them. With a deleted lock of
// operation 4 and two listed ones of operation 7 the result is "4,7".
QString TDepoKilitManager::GetDistinctDepoKilitIslemTip() {
  for (const TDepoKilit& lock : locks_) AddDistinctIslemTip(lock.IslemTip);
  return distinct_operations_.join(',');
}

// False means that there are neither locks nor deletions. A list of unchanged locks still runs
// through the commit and returns true.
bool TDepoKilitManager::DepoKilitKaydet() {
  if (delete_keys_.isEmpty() && locks_.empty()) return false;
  // The list learns of keys and saved states only once they are committed.
  std::vector<TDepoKilit> saved = locks_;
  Transaction transaction;
  if (!delete_keys_.isEmpty()) {
    // The delete right is asked for only when there are deletions to store.
    RequireRight(kRightDelete);
    ExecuteSQL("DELETE FROM DEPOKILIT WHERE INCKEYNO IN (" + Keys(delete_keys_) + ")");
  }
  for (TDepoKilit& lock : saved)
    if (lock.Status == dkstatusInsert || lock.Status == dkstatusUpdate) SaveDepoKilitItem(lock);
  transaction.Commit();
  // Until here the work was done on a copy, so after an error the states and the pending keys are
  // still there for another attempt.
  locks_ = std::move(saved);
  delete_keys_.clear();
  return true;
}

void TDepoKilitManager::CreateTriggerObject(bool for_all) {
  // The collected operations are forgotten on each way out, including the early return and an
  // exception. A run over all tables leaves them for a later run.
  const ScopeExit forget([&] {
    if (!for_all) distinct_operations_.clear();
  });
  QString sql = "SELECT DISTINCT TABLO_ISMI FROM TBLDEPOKILIT_MAPPING";
  if (!for_all) {
    const QString operations = GetDistinctDepoKilitIslemTip();
    if (operations.isEmpty()) return;
    // A lock of every operation concerns every mapped table.
    if (!distinct_operations_.contains(QString::number(kEveryOperation)))
      sql += "\nWHERE ISLEM_TIPI IN (" + operations + ")";
  }
  const QStringList tables = QueryStrings(TXQuery::SQLWithNoLock(sql));
  for (const QString& table : tables) {
    // The disabled state is read before the drop or the rebuild, while the old trigger still
    // exists.
    if (CheckTriggerObject(table) == triggercrtDisabled)
      RaiseWarning(msg::kLockTriggerDisabled, table, GetDKTriggerName(table));
    if (CheckTriggerConditionByTableName(table) == triggercrtNoNeed)
      DropTriggerByTableName(table);
    else
      InternalCreateTriggerObject(table);
  }
}

// A lock of operation -1 joins with each mapping of the table, so one such lock and three mappings
// count 3. Only the difference between zero and more matters. Locks of other warehouses count too,
// since one trigger serves the whole table.
TTriggerCheckResultType TDepoKilitManager::CheckTriggerConditionByTableName(const QString& table) const {
  const QString hint = NoLockHint();
  const int locks = QueryInt(
      "SELECT COUNT(TABLO_ISMI) FROM DEPOKILIT DK " + hint + " INNER JOIN TBLDEPOKILIT_MAPPING MAP " + hint +
      " ON (DK.ISLEM_TIPI = MAP.ISLEM_TIPI OR DK.ISLEM_TIPI = -1)\nWHERE MAP.TABLO_ISMI =" +
      SQLQuotedStr(table));
  return locks == 0 ? triggercrtNoNeed : triggercrtNone;
}

TTriggerCheckResultType TDepoKilitManager::CheckTriggerObject(const QString& table) const {
  const QString name = SQLQuotedStr(GetDKTriggerName(table));
  const QString sql =
      IsOracle() ? "SELECT status FROM ALL_TRIGGERS WHERE owner = " + SQLQuotedStr(Session().DB_UserName) +
                       " and trigger_name =" + name
                 : "SELECT is_disabled FROM sys.triggers WHERE name = " + name;
  // No row means that the trigger does not exist. Otherwise the first column holds a status text
  // on Oracle and a flag on SQL Server.
  TXQuery found(TXQuery::SQLWithNoLock(sql));
  if (!found.Found()) return triggercrtNotExist;
  const bool disabled = IsOracle() ? found.Field(0).AsString().compare("DISABLED", Qt::CaseInsensitive) == 0
                                   : found.Field(0).AsBoolean();
  return disabled ? triggercrtDisabled : triggercrtNone;
}

void TDepoKilitManager::InternalCreateTriggerObject(const QString& table) {
  TXQuery query;
  if (IsMsSQL()) CreateDKTriggerMSSQL(table, MappingsOf(table), query);
  if (IsOracle()) CreateDKTriggerORA(table, MappingsOf(table), query);
}

void TDepoKilitManager::DropTriggerByTableName(const QString& table) {
  TXQuery query;
  if (IsMsSQL()) DropDKTriggerMSSQL(table, query);
  if (IsOracle()) DropDKTriggerORA(table, query);
}
