/*
 * Loads, checks, stores and deletes the matching rows of a count template, together with their
 * chosen values and their links to reminders on a service. The engine reads one template's rows
 * into memory with a single joined query and changes that list only after the database transaction
 * has been committed. A row writes itself first and its values second, because the values need its
 * key. The free functions at the end work on the database by template key and leave the engine's
 * list alone. Failures on the reminder service are swallowed, while database failures mostly come
 * back as a result the screen can show.
 */
#include "stock/counts/templates/template_matching.h"

#include <optional>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "services/reminders/reminder.h"

namespace {

constexpr int kStock = 4;
constexpr int kNone = 84;             // of module 255
constexpr int kByGroup = 6557;        // of module 255
constexpr int kDatabaseFailed = 607;  // of module 43
// This number and kHasReminder go through Text, so they belong to module kStock.
constexpr int kSaveFailed = 3160;
constexpr int kDeleteFailed = 6166;  // of module 255
constexpr int kHasReminder = 3139;

QString Text(int number) { return GetModulMessageText(number, kStock); }

TSablonEslesmeKayitResult Refusal(const QString& text, TSablonKayitResultMessageReasonType reason) {
  return {sekrtNotOk, text, reason};
}

// Fills the creation columns on insert and the change columns on update, so an update leaves the
// creator and creation time as they were.
void Audit(TXQuery& row, bool inserting) {
  row[inserting ? "KAYITYAPANKUL" : "DUZELTMEYAPANKUL"] = Session().Kavrel_User_Name;
  row[inserting ? "KAYITTARIHI" : "DUZELTMETARIHI"] = Now();
}

}  // namespace

QStringList TSayimSablonEslesmeMas::Degerler(TSabEsTraDegerTipi kind) const {
  QStringList values;
  for (const TSayimSablonEslesmeTra& value : TraList)
    if (value.DegerTipi == kind) values.append(value.Deger);
  return values;
}

// On a row not stored yet the value gets 0 as its parent key; SaveToDB sets the real one.
void TSayimSablonEslesmeMas::DegerEkle(TSabEsTraDegerTipi kind, const QString& value) {
  TraList.push_back({0, Inckeyno, kind, value});
}

// Always inserts, whatever Inckeyno holds, so the caller must have removed the stored values first
// and set EslesmeMasId to a stored row.
bool TSayimSablonEslesmeTra::SaveToDB() {
  try {
    TXQuery row;
    row.RightChecking = false;
    row.AfterInsertOpr = aiNone;
    row.GetLastRecordId = true;
    row.OprTableName = "TBLSTSAYSABLONESLESTRA";
    row.SequenceName = "TBLSTSAYSABLONESLESTRA_SEQ";
    row.SetTable("STSAYSABLONESLESTRA", {"INCKEYNO"});
    // The condition is never true: the query brings the columns but no rows, and Insert then adds
    // to an empty set.
    row.RecSQL("SELECT * FROM STSAYSABLONESLESTRA WHERE 1 = 2");
    row.Insert();
    row["ESLESMEMAS_ID"] = EslesmeMasId;
    row["DEGER_TIPI"] = static_cast<int>(DegerTipi);
    row["DEGER"] = Deger;
    Audit(row, true);
    row.Post();
    Inckeyno = row.LastRecordId;
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// Opens no transaction of its own. A false result can come after the row and some of its values
// were written, so the caller has to hold a transaction and leave it uncommitted in that case.
bool TSayimSablonEslesmeMas::SaveToDB() {
  try {
    TXQuery row;
    row.RightChecking = false;
    row.AfterInsertOpr = aiNone;
    row.GetLastRecordId = true;
    row.OprTableName = "TBLSTSAYSABLONESLESMAS";
    row.SequenceName = "TBLSTSAYSABLONESLESMAS_SEQ";
    row.SetIsItWorkPlace(true);
    row.SetTable("STSAYSABLONESLESMAS", {"INCKEYNO"});
    // A stored row that has gone missing is written afresh under a new key.
    if (Inckeyno > 0 && row.RecSQL("SELECT * FROM STSAYSABLONESLESMAS WHERE INCKEYNO = #0", {Inckeyno})) {
      row.Edit();
    } else {
      row.RecSQL("SELECT * FROM STSAYSABLONESLESMAS WHERE 1 = 2");
      row.Insert();
    }
    // Taken once before Post, since the choice is needed again after it to decide whether a new
    // key must be read.
    const bool inserting = row.State() == dsInsert;
    row["SABLON_ID"] = SablonId;
    row["DEPO_SECIMI"] = static_cast<int>(DepoSecimTipi);
    row["HUCRE_SECIMI"] = static_cast<int>(HucreSecimTipi);
    row["STOK_SECIMI"] = static_cast<int>(StokSecimTipi);
    row["SAYIM_PER_SECIMI"] = static_cast<int>(SayimPerSecimTipi);
    row["KONTROL_PER_SECIMI"] = static_cast<int>(KontrolPerSecimTipi);
    Audit(row, inserting);
    // The stored values are replaced as a whole, not compared: all old ones go here and the
    // current list is inserted below.
    if (!inserting) ExecuteSQL("DELETE FROM STSAYSABLONESLESTRA WHERE ESLESMEMAS_ID=$0", Inckeyno);
    row.Post();
    if (inserting) Inckeyno = row.LastRecordId;
    // Without a key the values would have no parent to point at.
    if (Inckeyno <= 0) return false;
    for (TSayimSablonEslesmeTra& value : TraList) {
      // The old key was deleted above or never existed, and each value must name this row even if
      // it was added while the row's key was still 0.
      value.Inckeyno = 0;
      value.EslesmeMasId = Inckeyno;
      if (!value.SaveToDB()) return false;
    }
    return true;
  } catch (const Exception&) {
    return false;
  }
}

QString TSayimSablonEslesmeMas::HatirlaticiKaydiEkle(int reminder_id, int days_before, bool own_transaction) {
  try {
    // Stays empty when the caller already runs a transaction and passes false; the link is then
    // committed or lost with the caller's work.
    std::optional<Transaction> transaction;
    if (own_transaction) transaction.emplace();
    TXQuery row;
    row.RightChecking = false;
    row.AfterInsertOpr = aiNone;
    row.OprTableName = "TBLSTSAYSABLONHATIRLATICI";
    row.SequenceName = "TBLSTSAYSABLONHATIRLAT_SEQ";
    row.SetIsItWorkPlace(true);
    row.SetTable("STSAYSABLONHATIRLATICI", {"INCKEYNO"});
    row.RecSQL("SELECT * FROM STSAYSABLONHATIRLATICI WHERE 1 = 2");
    row.Insert();
    row["SABLONESLEMEMAS_ID"] = Inckeyno;
    row["REMINDER_ID"] = reminder_id;
    row["GUN_ONCE"] = days_before;
    Audit(row, true);
    row.Post();
    if (transaction) transaction->Commit();
    // Set only after the commit, so a failing one cannot mark the row as having a reminder.
    HatirlaticiKaydiVar = true;
    return {};
  } catch (const Exception& error) {
    return error.Message();
  }
}

void TSayimSablonEslesmeMas::HatirlaticiKayitlariniSil() {
  // The keys are collected first, so the query is finished before the loop below deletes from the
  // same table.
  const QList<int> reminders = [this] {
    QList<int> ids;
    for (const auto& row :
         TXQuery("SELECT REMINDER_ID FROM STSAYSABLONHATIRLATICI WHERE SABLONESLEMEMAS_ID=$0", Inckeyno))
      ids.append(row["REMINDER_ID"].AsInteger());
    return ids;
  }();
  for (const int id : reminders) {
    // A reminder that another matching row still names stays on the service.
    const bool shared = QueryValue(
                            "SELECT REMINDER_ID FROM STSAYSABLONHATIRLATICI WHERE SABLONESLEMEMAS_ID<>$0 "
                            "AND REMINDER_ID=$1",
                            Inckeyno, id)
                            .isValid();
    // Example: rows 5 and 6 both name reminder 40. Deleting the links of row 5 finds row 6, keeps
    // 40 on the service and removes only the link of row 5. When row 6 follows, no other row names
    // 40 and it is deleted there too.
    if (!shared) {
      try {
        DeleteReminder(id);
      } catch (const Exception&) {
      }
    }
    // Runs even when the service refused the deletion, so the row is left without links either
    // way.
    ExecuteSQL("DELETE FROM STSAYSABLONHATIRLATICI WHERE SABLONESLEMEMAS_ID =$0 AND REMINDER_ID=$1", Inckeyno,
               id);
  }
}

bool TSayimSablonEslesmeMas::DeleteFromDB() {
  // Needs Inckeyno to find the links, and stands outside the try: a database error in it goes on
  // to the caller instead of giving false.
  HatirlaticiKayitlariniSil();
  try {
    ExecuteSQL("DELETE FROM STSAYSABLONESLESMAS WHERE INCKEYNO=$0", Inckeyno);
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
}

// The message numbers follow the enum ordinals, so 0 gives 3115 and 1 gives 3116. Reordering the
// enumerators would change both the texts and the meaning of stored rows.
QString TSayimSablonEslesmeMasEkr::DepoSecimTipiEkr() const { return Text(3115 + DepoSecimTipi); }
QString TSayimSablonEslesmeMasEkr::HucreSecimTipiEkr() const { return Text(3117 + HucreSecimTipi); }
QString TSayimSablonEslesmeMasEkr::StokSecimTipiEkr() const {
  // Grouping has its text in another module; the other kinds use 3121 plus the ordinal, so
  // sesstKod1Bazinda, ordinal 2, gives 3123 and sesstTumStoklar, ordinal 8, gives 3129.
  if (StokSecimTipi == sesstGrupBazinda) return GetModulMessageText(kByGroup, 255);
  return Text(StokSecimTipi == sesstStokBazinda ? 3121 : 3121 + StokSecimTipi);
}
// Takes an int because the counter and controller enums are separate types with equal ordinals: 0
// gives 3119, 1 gives 3120 and 2 means no personnel.
static QString PersonnelText(int kind) {
  return kind == 2 ? GetModulMessageText(kNone, 255) : Text(3119 + kind);
}
QString TSayimSablonEslesmeMasEkr::SayimPerSecimTipiEkr() const { return PersonnelText(SayimPerSecimTipi); }
QString TSayimSablonEslesmeMasEkr::KontrolPerSecimTipiEkr() const {
  return PersonnelText(KontrolPerSecimTipi);
}
QString TSayimSablonEslesmeMasEkr::HatirlaticiKaydiVarEkr() const {
  return HatirlaticiKaydiVar ? Text(kHasReminder) : GetModulMessageText(kNone, 255);
}

// Only texts that parse as whole numbers reach the IN list, rewritten as plain decimals: " 7", "x"
// and "012" become 7,12.
bool DepolardaHucreVarMi(const QStringList& warehouses) {
  QStringList codes;
  for (const QString& text : warehouses) {
    bool number = false;
    const int code = text.trimmed().toInt(&number);
    if (number) codes.append(QString::number(code));
  }
  // An empty IN list would not be valid SQL, and no warehouses means no cells.
  if (codes.isEmpty()) return false;
  try {
    return QueryInt("SELECT COUNT(*) SAYI FROM STOKDPEKR " + NoLockHint() + " WHERE DEPO_KODU IN (" +
                    codes.join(',') + ") AND C_YEDEK1=" + SQLQuotedStr("E")) > 0;
  } catch (const Exception&) {
    // A failed query counts as no cells, so the check that uses this does not then ask for any.
    return false;
  }
}

// The engine keeps ownership of the row; null when the key is not in the loaded list.
TSayimSablonEslesmeMasEkr* TSayimSablonEslesmeEngine::Bul(int key) const {
  for (const auto& row : list_)
    if (row->Inckeyno == key) return row.get();
  return nullptr;
}

void TSayimSablonEslesmeEngine::RefreshEslesmeList(int sablon_id) {
  // The engine starts with 0, so asking for template 0 at first returns here with an empty list.
  if (sablon_id == sablon_id_) return;
  sablon_id_ = sablon_id;
  list_.clear();
  TSayimSablonEslesmeMasEkr* current = nullptr;
  // Gives one result row per value, and the order keeps the rows of one key together. The left
  // joins keep matching rows that have no values or reminders, and the grouped subquery stops
  // several reminders from repeating the values.
  for (const auto& row : TXQuery(
           "SELECT MAS.*, TRA.INCKEYNO TRA_INC, TRA.DEGER_TIPI, TRA.DEGER, HT.SABLONESLEMEMAS_ID FROM "
           "STSAYSABLONESLESMAS MAS LEFT JOIN STSAYSABLONESLESTRA TRA ON (MAS.INCKEYNO=TRA.ESLESMEMAS_ID) "
           "LEFT JOIN (SELECT SABLONESLEMEMAS_ID FROM STSAYSABLONHATIRLATICI GROUP BY SABLONESLEMEMAS_ID) HT "
           "ON HT.SABLONESLEMEMAS_ID=MAS.INCKEYNO WHERE MAS.SABLON_ID=$0 ORDER BY MAS.INCKEYNO, TRA.INCKEYNO",
           sablon_id)) {
    const int key = row["INCKEYNO"].AsInteger();
    // A change of key starts a new object. With two values on row 5 and none on row 6, three
    // result rows make two objects.
    if (current == nullptr || current->Inckeyno != key) {
      auto next = std::make_unique<TSayimSablonEslesmeMasEkr>();
      next->Inckeyno = key;
      next->SablonId = row["SABLON_ID"].AsInteger();
      next->DepoSecimTipi = static_cast<TSabEsDepoSecimTipi>(row["DEPO_SECIMI"].AsInteger());
      next->HucreSecimTipi = static_cast<TSabEsHucreSecimTipi>(row["HUCRE_SECIMI"].AsInteger());
      next->StokSecimTipi = static_cast<TSabEsStokSecimTipi>(row["STOK_SECIMI"].AsInteger());
      next->SayimPerSecimTipi = static_cast<TSabEsSayimPerSecimTipi>(row["SAYIM_PER_SECIMI"].AsInteger());
      next->KontrolPerSecimTipi =
          static_cast<TSabEsKontrolPerSecimTipi>(row["KONTROL_PER_SECIMI"].AsInteger());
      next->HatirlaticiKaydiVar = row["SABLONESLEMEMAS_ID"].AsInteger() > 0;
      // Stays valid after the move and when the vector grows, since only the owning pointer moves
      // and not the object.
      current = next.get();
      list_.push_back(std::move(next));
    }
    // A matching row without values has no value key here and adds nothing to the list.
    if (row["TRA_INC"].AsInteger() > 0)
      current->TraList.push_back({row["TRA_INC"].AsInteger(), key,
                                  static_cast<TSabEsTraDegerTipi>(row["DEGER_TIPI"].AsInteger()),
                                  row["DEGER"].AsString()});
  }
}

// The first rule broken decides the answer, and the reason tells the caller which list was empty.
TSablonEslesmeKayitResult TSayimSablonEslesmeEngine::SablonEslesmeKontrol(const TSayimSablonEslesmeMas& row) {
  if (row.DepoSecimTipi == sedstDepoBazinda && row.Degerler(etdtDepo).isEmpty())
    return Refusal(Text(3247), rmrtEmptyDepoSecimList);
  // Cells are demanded only if a chosen warehouse keeps them. With all warehouses chosen and no
  // codes listed, the lookup returns false and no cell is asked for.
  if (row.HucreSecimTipi == sehstHucreBazinda && DepolardaHucreVarMi(row.Degerler(etdtDepo)) &&
      row.Degerler(etdtHucre).isEmpty())
    return Refusal(Text(3248), rmrtEmptyHucreSecimList);
  if (row.StokSecimTipi != sesstTumStoklar && row.Degerler(etdtStok).isEmpty())
    return Refusal(Text(3249), rmrtEmptyStokSecimList);
  if (row.SayimPerSecimTipi != sespstYok && row.Degerler(etdtSayimPer).isEmpty())
    return Refusal(Text(3250), rmrtEmptySayimPerSecimList);
  if (row.KontrolPerSecimTipi != sekpstYok && row.Degerler(etdtKontrolPer).isEmpty())
    return Refusal(Text(3254), rmrtEmptyKontrolPerSecimList);
  return {};
}

TSablonEslesmeKayitResult TSayimSablonEslesmeEngine::SablonEslesmeKaydet(
    std::unique_ptr<TSayimSablonEslesmeMasEkr>& row) {
  // On any refusal row still belongs to the caller, who can correct it and try again; only success
  // moves it into the list.
  if (TSablonEslesmeKayitResult refused = SablonEslesmeKontrol(*row); refused.KayitResultType != sekrtOk)
    return refused;
  // SaveToDB may change the key, so the old one is kept for two uses: to restore it after a
  // failure, and to find the entry to replace. If row 12 has vanished and is rewritten as 30, the
  // list entry is still found under 12.
  const int stored = row->Inckeyno;
  try {
    Transaction transaction;
    if (!row->SaveToDB()) {
      row->Inckeyno = stored;
      return Refusal(GetModulMessageText(kDatabaseFailed, 43), rmrtUnsuccessfulDBOpr);
    }
    transaction.Commit();
  } catch (const Exception& error) {
    row->Inckeyno = stored;
    return Refusal(Text(kSaveFailed) + "\r\n" + error.Message(), rmrtError);
  }
  for (auto& item : list_)
    if (stored > 0 && item->Inckeyno == stored) {
      // Destroys the previous object, so pointers to it from Bul end here. The loop returns at
      // once because row is now empty.
      item = std::move(row);
      return {};
    }
  list_.push_back(std::move(row));
  return {};
}

TSablonEslesmeKayitResult TSayimSablonEslesmeEngine::SablonEslesmeSil(int key) {
  TSayimSablonEslesmeMasEkr* row = Bul(key);
  // A key outside the loaded list is refused without touching the database, even if it exists
  // there for another template.
  if (row == nullptr) return Refusal(GetModulMessageText(kDatabaseFailed, 43), rmrtUnsuccessfulDBOpr);
  try {
    Transaction transaction;
    if (!row->DeleteFromDB()) return Refusal(GetModulMessageText(kDatabaseFailed, 43), rmrtUnsuccessfulDBOpr);
    transaction.Commit();
  } catch (const Exception& error) {
    return Refusal(GetModulMessageText(kDeleteFailed, 255) + "\r\n" + error.Message(), rmrtError);
  }
  // Removed only after the commit, so a failed delete leaves the row in the list. This destroys
  // the object that row points to.
  std::erase_if(list_, [key](const auto& item) { return item->Inckeyno == key; });
  return {};
}

// Asks the service once per reminder even if several rows share it, then removes the links
// whatever the service answered. The matching rows themselves stay.
void SablonHatirlaticilariniSil(int sablon_id) {
  for (const auto& row : TXQuery("SELECT DISTINCT HT.REMINDER_ID FROM STSAYSABLONHATIRLATICI HT INNER JOIN "
                                 "STSAYSABLONESLESMAS MAS ON MAS.INCKEYNO=HT.SABLONESLEMEMAS_ID WHERE "
                                 "MAS.SABLON_ID=$0",
                                 sablon_id)) {
    try {
      DeleteReminder(row["REMINDER_ID"].AsInteger());
    } catch (const Exception&) {
    }
  }
  ExecuteSQL(
      "DELETE FROM STSAYSABLONHATIRLATICI WHERE SABLONESLEMEMAS_ID IN (SELECT HT.SABLONESLEMEMAS_ID FROM "
      "STSAYSABLONHATIRLATICI HT INNER JOIN STSAYSABLONESLESMAS MAS ON "
      "MAS.INCKEYNO=HT.SABLONESLEMEMAS_ID WHERE MAS.SABLON_ID=$0)",
      sablon_id);
}

// Returns row key, then days before, then user IDs, so that the reminders can be created again for
// the same people. With user -1 the days_before argument is ignored; with user 7 and 3 days, only
// links of 3 days whose reminder belongs to user 7 are taken.
TSablonHatirlaticilari SablonHatirlaticilariniTopla(int sablon_id, int user, int days_before) {
  TSablonHatirlaticilari collected;
  QStringList ids;
  for (const auto& row : TXQuery("SELECT DISTINCT MAS.INCKEYNO, HT.REMINDER_ID, HT.GUN_ONCE FROM "
                                 "STSAYSABLONHATIRLATICI HT INNER JOIN STSAYSABLONESLESMAS MAS ON "
                                 "MAS.INCKEYNO=HT.SABLONESLEMEMAS_ID WHERE MAS.SABLON_ID=$0",
                                 sablon_id)) {
    const int id = row["REMINDER_ID"].AsInteger();
    const int days = row["GUN_ONCE"].AsInteger();
    std::unique_ptr<TReminder> reminder;
    try {
      reminder = GetReminder(id);
    } catch (const Exception&) {
    }
    // A reminder the service does not give back keeps its link.
    if (!reminder) continue;
    if (user != -1 && (reminder->SSOUSERID != user || days != days_before)) continue;
    QStringList& users = collected[row["INCKEYNO"].AsInteger()][days];
    const QString text = QString::number(reminder->SSOUSERID);
    if (!users.contains(text)) users.append(text);
    // Deletion waits until the loop is over: a reminder shared by two rows has to be readable for
    // the second one as well. Each is noted once here but recorded under both rows.
    if (!ids.contains(QString::number(id))) ids.append(QString::number(id));
  }
  for (const QString& id : ids) {
    try {
      DeleteReminder(id.toInt());
    } catch (const Exception&) {
    }
  }
  // Without this test an empty result would give an invalid empty IN list.
  if (!ids.isEmpty())
    ExecuteSQL("DELETE FROM STSAYSABLONHATIRLATICI WHERE REMINDER_ID IN (" + ids.join(',') + ")");
  return collected;
}
