/*
 * Times saving incoming bank transfers through the program's own dataset and posting code. The
 * floor inserts matching rows with prepared SQLite statements, committing after each transfer as
 * the save does. A company is first given a history of earlier transfers, and the growth case
 * changes only the length of that history to show whether a save slows down as the log fills.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/banks/transfers/transfer_save.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "suite/tsql/engine.h"

namespace {

// Saved in each timed run, whatever the length of the history.
constexpr int kTransfers = 200;

// A lira account at a bank, a customer, and the branch's bank parameters; `logged` earlier transfers of the
// customer with their movements.
void AddBank(Company& company, int logged) {
  company.Account("120.001")
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK01"}, {"HESAPTIPI", 0}})
      .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}});
  // The log row and both movements of a transfer are tied by this reference: number 7 is
  // "HVL000000000007", and its key in all three tables is "37013HVL000000000007".
  const auto reference = [](int n) { return QString("HVL%1").arg(n, 12, 10, QChar('0')); };
  int n = 0;
  company.Database().BulkInsert("TBLBNKLOGTRA",
                                {"SUBE_KODU", "REFERANSNO", "ISLEMTIPI", "KAVHESKODU", "BNKOPTARIH",
                                 "KARSIHESKOD", "BA", "TUTAR", "TERSKAYIT", "ENTEGREFKEY"},
                                [&](std::vector<QVariant>& row) {
                                  // Dates run over 300 days from 1 January 2026, so they end in
                                  // October, before the January 2027 date of the timed saves.
                                  // Amounts run from 100 to 149.
                                  row = {1,
                                         reference(n),
                                         0,
                                         "BNK01",
                                         VarFromDateTime(EncodeDate(2026, 1, 1) + n % 300),
                                         "120.001",
                                         "B",
                                         100.0 + n % 50,
                                         "H",
                                         "37013" + reference(n)};
                                  return n++ < logged;
                                });
  // The filler counts through `n` by reference and leaves it past `logged`; without the reset this
  // table would get no rows, and the same holds for the next one.
  n = 0;
  company.Database().BulkInsert("TBLBNKHESTRA",
                                {"SUBE_KODU", "KAVHESKODU", "TARIH", "HARTURU", "BA", "ENTEGREFKEY", "TUTAR"},
                                [&](std::vector<QVariant>& row) {
                                  row = {1,
                                         "BNK01",
                                         VarFromDateTime(EncodeDate(2026, 1, 1) + n % 300),
                                         2,
                                         "B",
                                         "37013" + reference(n),
                                         100.0 + n % 50};
                                  return n++ < logged;
                                });
  n = 0;
  company.Database().BulkInsert(
      "TBLCAHAR", {"SUBE_KODU", "CARI_KOD", "TARIH", "HKA", "HAREKET_TURU", "ALACAK", "ENT_REF_KEY"},
      [&](std::vector<QVariant>& row) {
        row = {1,
               "120.001",
               VarFromDateTime(EncodeDate(2026, 1, 1) + n % 300),
               "A",
               "K",
               100.0 + n % 50,
               "37013" + reference(n)};
        return n++ < logged;
      });
}

// Incoming transfers of the customer, each saved with its movements in a transaction of its own.
void SaveTransfers(int count, const QString& series) {
  TXQuery log;
  log.SetTable("BNKLOGTRA", {"REFERANSNO"});
  log.OprTableName = "TBLBNKLOGTRA";
  log.AfterInsertOpr = aiNone;
  // The condition is never true, so the dataset opens with its columns and no rows, and the
  // history is not loaded however long it is.
  log.SetSQL("SELECT * FROM BNKLOGTRA WHERE 1=2");
  log.Open();
  TransferPosting posting{.mode = dtCariHvl, .caption = "Havale"};
  TransferSave save{.own_record = true, .series = series};
  // Each Post below goes through `StoreTransfer`, which is handed the write of the log row as
  // `write`. The lambda holds `log`, `posting` and `save` by reference, so all three must live
  // until the last Post.
  log.AroundPost = [&](const TDataSet::Event& write) { StoreTransfer(log, posting, save, write); };
  for (int n = 0; n < count; ++n) {
    log.Insert();
    log["SUBE_KODU"] = 1;
    // Series "R" and number 7 give "R00000000000007". Numbers start from 0 in every call, so a
    // series may be used only once in a company.
    log["REFERANSNO"] = series + QString("%1").arg(n, 14, 10, QChar('0'));
    log["ISLEMTIPI"] = 0;
    log["KAVHESKODU"] = "BNK01";
    log["BNKOPTARIH"].SetAsDateTime(EncodeDate(2027, 1, 5));
    log["EFFEKTIFTARIH"].SetAsDateTime(EncodeDate(2027, 1, 5));
    log["DEKONTNO"] = QString("D-%1").arg(n);
    log["KARSIHESKOD"] = "120.001";
    log["BA"] = "B";
    log["TUTAR"] = 1000.0;
    log["ACIKLAMA"] = "HAVALE Güneş Market";
    log["KARSIACIKLAMA"] = "HAVALE Akbank";
    log["TERSKAYIT"] = "H";
    log.Post();
  }
}

double SecondsToSave(int logged) {
  // The length of the history is part of the name, so companies with different histories do not
  // share one.
  Company company("transfers" + QString::number(logged),
                  [logged](Company& empty) { AddBank(empty, logged); });
  GV().Mh_Hes_Ent = false;
  // The first saves find the statements and the parameters unread; each run takes a series of its own.
  SaveTransfers(10, "W");
  int run = 0;
  // The three runs take the series R, S and T, which stay clear of the W of the first saves and
  // the HVL of the history.
  const double seconds =
      BestSeconds(3, [&run] { SaveTransfers(Scaled(kTransfers), QString(QChar(u'R' + run++))); });
  // Counts the first timed run alone, since only its references start with R.
  if (company.Count("TBLBNKLOGTRA", "REFERANSNO LIKE 'R%'") != Scaled(kTransfers))
    throw Exception("Not every transfer was saved.");
  return seconds;
}

// The same rows as SQLite's own inserts, one transaction a transfer.
double SecondsOfFloor(const Company& company) {
  SqliteCopy copy(company);
  int run = 0;
  return BestSeconds(3, [&] {
    // The runs take F, G and H. The last does not clash with the history, where the H is followed
    // by VL and not by a digit.
    const QString series = QString(QChar(u'F' + run++));
    // The three statements are prepared once a run and reused for every transfer, so the floor
    // pays for little besides the inserts.
    const auto log = copy.Prepare(
        "INSERT INTO TBLBNKLOGTRA "
        "(SUBE_KODU,REFERANSNO,ISLEMTIPI,KAVHESKODU,BNKOPTARIH,EFFEKTIFTARIH,DEKONTNO,"
        "KARSIHESKOD,BA,TUTAR,ACIKLAMA,KARSIACIKLAMA,TERSKAYIT,ENTEGREFKEY) VALUES "
        "(1,?1,0,'BNK01',46392,46392,"
        "?2,'120.001','B',1000,'HAVALE Güneş Market','HAVALE Akbank','H',?3)");
    const auto bank = copy.Prepare(
        "INSERT INTO TBLBNKHESTRA (SUBE_KODU,KAVHESKODU,TARIH,HARTURU,VADETARIH,EFFEKTIFTARIH,BA,ENTEGREFKEY,"
        "TUTAR,ACIKLAMA,BELGENO) VALUES (1,'BNK01',46392,2,46392,46392,'B',?1,1000,'HAVALE Güneş "
        "Market',?2)");
    // ?2 stands before ?1 in the values, but the numbers mean the same as in the statement above:
    // 1 is the key and 2 the receipt. That lets one loop bind both.
    const auto account = copy.Prepare(
        "INSERT INTO TBLCAHAR (SUBE_KODU,CARI_KOD,TARIH,VADE_TARIHI,BELGE_NO,ACIKLAMA,HKA,HAREKET_TURU,BORC,"
        "ALACAK,ENT_REF_KEY) VALUES (1,'120.001',46392,46392,?2,'HAVALE Akbank','A','K',0,1000,?1)");
    for (int n = 0; n < Scaled(kTransfers); ++n) {
      const QByteArray reference = (series + QString("%1").arg(n, 14, 10, QChar('0'))).toUtf8();
      const QByteArray key = "37013" + reference;
      const QByteArray receipt = QString("D-%1").arg(n).toUtf8();
      // One transaction holds the three rows of a transfer, so a run commits once a transfer and
      // not once a row.
      copy.Run("BEGIN");
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and -1 has it read up to the
      // closing zero.
      sqlite3_bind_text(log.get(), 1, reference.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(log.get(), 2, receipt.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(log.get(), 3, key.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(log.get());
      // A statement that has been stepped must be reset before it can be bound again for the next
      // transfer.
      sqlite3_reset(log.get());
      for (const auto* statement : {&bank, &account}) {
        sqlite3_bind_text(statement->get(), 1, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement->get(), 2, receipt.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(statement->get());
        sqlite3_reset(statement->get());
      }
      copy.Run("COMMIT");
    }
  });
}

}  // namespace

// Ours: 200 incoming transfers through the save, under the branch lock, with the log row, the bank movement
// and the current-account movement. The floor: the same 600 rows inserted by SQLite, a transaction each.
BENCH_CASE(TransferSave, "transfer-save") {
  const double ours = SecondsToSave(Scaled(2'000));
  // Filled by the same function and to the same length as the company in `SecondsToSave`, so both
  // sides insert into tables with an equal history.
  Company company("transfers" + QString::number(Scaled(2'000)),
                  [](Company& empty) { AddBank(empty, Scaled(2'000)); });
  return {ours, SecondsOfFloor(company)};
}

// The same saves into a log of 20,000 transfers, against one of 2,000.
GROWTH_CASE(
    TransferGrowth, "transfer-growth", 3, [] { return SecondsToSave(Scaled(2'000)); },
    [] { return SecondsToSave(Scaled(20'000)); });
