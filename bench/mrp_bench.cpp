/*
 * Times a planning run over March 2027 on a generated plant, the writing of its results, and the
 * key store taken by itself. Plant builds the company, and RunOn runs the planning and gives times
 * and row counts. The write case has SQLite insert as many rows for its floor, so the run must
 * come first. The two store cases set, read and walk keys in Redis, one against an in-memory
 * dictionary, the other against bare hiredis commands.
 */
#include <hiredis/hiredis.h>
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "production/mrp/mrp_run.h"
#include "production/mrp/work_store.h"
#include "tests/support/redis_server.h"

namespace {

// The table plant widened: products of six components each over a pool of bought items, and plan rows spread
// over March.
QString Code(const char* prefix, int number) {
  return prefix + QString::number(number).rightJustified(5, '0');
}

// Inserts the rows in statements of some hundred rows each.
void InsertRows(Company& company, const QString& head, const QStringList& rows) {
  constexpr int kRowsAStatement = 400;
  // mid stops at the end of the list: 1,000 rows go out as 400, 400 and 200, and an empty list
  // sends no statement.
  for (int i = 0; i < rows.size(); i += kRowsAStatement)
    company.Execute(head + " VALUES " + rows.mid(i, kRowsAStatement).join(", "));
}

void FillPlant(Company& company, int products, int items, int plan_rows) {
  company.ProgramParameter("MRP", "RECETE_ESKI", "E");
  company.Account("TED-01");
  company.Execute("INSERT INTO TBLSTOKDP (DEPO_KODU, SUBE_KODU, DEPO_ISMI) VALUES (1, 1, 'Depo')");
  QStringList cards, masters, planning, recipes, plans;
  for (int i = 0; i < products; ++i) {
    const QString code = Code("URN-", i);
    cards << "('" + code + "', 'Ürün', 'AD', 1)";
    masters << "('" + code + "', 'E')";
    planning << "('" + code + "', NULL, 0, 0, 'K', 2)";
    // The steps of 7 and 13 spread the recipes over the pool, wrapping at its end: with 100 items,
    // product 20 takes 40, 53, 66, 79, 92 and 5, in quantities 1 to 6.
    for (int j = 0; j < 6; ++j)
      recipes << "('" + code + "', '" + Code("HAM-", (i * 7 + j * 13) % items) + "', " +
                     QString::number(j + 1) + ")";
  }
  for (int i = 0; i < items; ++i) {
    const QString code = Code("HAM-", i);
    cards << "('" + code + "', 'Hammadde', 'AD', 1)";
    masters << "('" + code + "', 'H')";
    // A bought item gets two rows, one with a null CARI_KOD and one naming TED-01, the account
    // added above; only the second has a DAGITIM_ORANI and a LOT_SIZE above zero.
    planning << "('" + code + "', NULL, 0, 0, 'K', 0)" << "('" + code + "', 'TED-01', 100, 25, 'S', 5)";
  }
  // Row 30 asks for 12 of its product on 5 March. Dates run from 3 to 30 March and so stay inside
  // the range that RunOn plans, 1 to 31 March.
  for (int i = 0; i < plan_rows; ++i)
    plans << "('" + Code("URN-", i % products) + "', " + QString::number(10 + i % 7) + ", '" +
                 ToQDate(EncodeDate(2027, 3, 3) + i % 28).toString(Qt::ISODate) + "')";
  InsertRows(company, "INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, OLCU_BR1, ISLETME_KODU)", cards);
  InsertRows(company, "INSERT INTO TBLESNSTMAS (STOKKODU, MAMULMU)", masters);
  InsertRows(company,
             "INSERT INTO TBLCARISTOK (STOK_KODU, CARI_KOD, DAGITIM_ORANI, LOT_SIZE, SIPARIS_POLITIKA, "
             "TEDARIK_SURESI)",
             planning);
  InsertRows(company, "INSERT INTO TBLSTOKURM (MAMUL_KODU, HAM_KODU, MIKTAR)", recipes);
  InsertRows(company, "INSERT INTO TBLMRPPLAN (MAMUL_KODU, MIKTAR, TARIH)", plans);
}

std::unique_ptr<Company> Plant(int products, int items, int plan_rows) {
  return std::make_unique<Company>(QString("mrp-%1-%2-%3").arg(products).arg(items).arg(plan_rows),
                                   [=](Company& company) { FillPlant(company, products, items, plan_rows); });
}

// The write time is a part of the run time, not an addition to it; the counts are of rows present
// after the run.
struct RunTimes {
  double run = 0;
  double write = 0;
  int lines = 0, suggestions = 0, links = 0;
};

RunTimes RunOn(Company& company) {
  RunTimes times;
  TMRPProcessOptions options;
  options.BasTar = EncodeDate(2027, 3, 1);
  options.Bittar = EncodeDate(2027, 3, 31);
  options.BakKont = options.SipKont = options.DetayliRapor = true;
  // The process lives only inside the lambda, so its construction and destruction count towards
  // the run, and the write time has to be read before it goes.
  times.run = Seconds([&] {
    TMRP1Process run(options);
    if (!run.Calistir()) throw Exception("The run found no plan row.");
    times.write = run.LastWriteSeconds();
  });
  times.lines = company.Count("MRP");
  times.suggestions = company.Count("MRPSIP");
  times.links = company.Count("MRP_DETAIL");
  return times;
}

}  // namespace

BENCH_CASE(MrpRun, "mrp-run") {
  // The small plant is timed first and gone before the larger is built. Its sizes are fixed; the
  // larger's are ten times them before scaling.
  const double tenth = [] {
    const auto company = Plant(50, 100, 200);
    return RunOn(*company).run;
  }();
  const auto company = Plant(Scaled(500), Scaled(1000), Scaled(2000));
  return {RunOn(*company).run, tenth};
}

BENCH_CASE(MrpWrite, "mrp-write") {
  const auto company = Plant(Scaled(500), Scaled(1000), Scaled(2000));
  const RunTimes times = RunOn(*company);
  SqliteCopy floor(*company);
  const double sqlite = Seconds([&] {
    // One transaction holds the deletes and all the inserts, so the floor pays for a single
    // commit, which is timed too.
    floor.Run("BEGIN");
    floor.Run("DELETE FROM TBLMRP");
    floor.Run("DELETE FROM TBLMRPSIP");
    floor.Run("DELETE FROM TBLMRP_DETAIL");
    SqliteCopy::Statement link = floor.Prepare(
        "INSERT INTO TBLMRP_DETAIL (HAMKOD, HAMYAPKOD, MAMKOD, MAMYAPKOD, HAMTAR, MAMTAR, HAMMIK, MAMMIK, "
        "TEPEMAM, "
        "TEPEMAMYAPKOD, TEPETAR, ISEMMIK, HATA, TEPESIPNO, TEPESIPKONT) VALUES (?2, NULL, ?2, NULL, ?1, ?1, "
        "10, 10, ?2, "
        "NULL, ?1, 10, NULL, NULL, 0)");
    for (int i = 0; i < times.links; ++i) {
      // The date is a literal that outlives the statement, so SQLite may keep the pointer; the
      // code below dies with each pass, so SQLite must copy it.
      sqlite3_bind_text(link.get(), 1, "2027-03-10", -1, SQLITE_STATIC);
      const QByteArray code = BigStockCode(i).toUtf8();
      sqlite3_bind_text(link.get(), 2, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(link.get());
      sqlite3_reset(link.get());
    }
    SqliteCopy::Statement line = floor.Prepare(
        "INSERT INTO TBLMRP (SIP_ISEMRI, TARIH, STOK_KODU, YAPKOD, URET_MIK, BRUT_GEREK, BUGUN_GIRIS, "
        "DEVSTOK, DEVSIP, "
        "DEVTALEP, DEVISEM, DEVIR_BAKIYE, NET_GEREK, BUGUN_BAKIYE, OFLAG, ACIKLAMA, BUGUNSIPGIRIS, "
        "BUGUNISEMGIRIS) "
        "VALUES ('S', ?1, ?2, NULL, 10, 10, 10, 0, 0, 0, 0, 0, 10, 0, 'E', NULL, 10, 0)");
    for (int i = 0; i < times.lines; ++i) {
      sqlite3_bind_text(line.get(), 1, "2027-03-10", -1, SQLITE_STATIC);
      const QByteArray code = BigStockCode(i).toUtf8();
      sqlite3_bind_text(line.get(), 2, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(line.get());
      sqlite3_reset(line.get());
    }
    SqliteCopy::Statement suggestion = floor.Prepare(
        "INSERT INTO TBLMRPSIP (ISLETME_KODU, TARIH, STOK_KODU, SIPMIK, SATICI_KODU, OFLAG, SIP_ISEMRI, "
        "SIPTAR, TESTAR, "
        "HABERTAR, YUKLEGEC, HABERGEC, TEPEMAM, TEPETAR, TEPESIPNO, TEPESIPKONT, YAPKOD, TEPEMAMYAPKOD) "
        "VALUES "
        "(1, ?1, ?2, 25, 'TED-01', 'E', 'S', ?1, ?1, ?1, 'H', 'H', ?2, ?1, '000000000000000', 0, NULL, "
        "NULL)");
    for (int i = 0; i < times.suggestions; ++i) {
      sqlite3_bind_text(suggestion.get(), 1, "2027-03-10", -1, SQLITE_STATIC);
      const QByteArray code = BigStockCode(i).toUtf8();
      sqlite3_bind_text(suggestion.get(), 2, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_step(suggestion.get());
      sqlite3_reset(suggestion.get());
    }
    floor.Run("COMMIT");
  });
  return {times.write, sqlite};
}

namespace {

constexpr int kStoreCalls = 20'000;

// Sets, reads back and walks the keys. The walk must find exactly as many keys as were set, so the
// store may hold no others; setting the same keys again on a later run leaves the count unchanged.
double StoreSeconds(IRedisDictionary& store, int calls) {
  return Seconds([&] {
    for (int i = 0; i < calls; ++i) store.AddOrSetValue("key" + QString::number(i), QString::number(i));
    QString value;
    for (int i = 0; i < calls; ++i)
      if (!store.TryGetValue("key" + QString::number(i), value)) throw Exception("A key went missing.");
    int keys = 0;
    for (const QString& key : store.GetKeys()) keys += !key.isEmpty();
    if (keys != calls) throw Exception("The keys were not walked.");
  });
}

}  // namespace

BENCH_CASE(MrpStore, "mrp-store") {
  const auto company = Plant(5, 10, 5);
  RedisServer server;
  const int calls = Scaled(kStoreCalls);
  TRedisFakeDictionary memory;
  auto redis = TRedisDictionaryFactory::GetRedisDictionary(true, "127.0.0.1", server.Port());
  // Each run sets the same keys again, in the server and in memory.
  const Measurement measured =
      InTurn(5, [&] { return StoreSeconds(*redis, calls); }, [&] { return StoreSeconds(memory, calls); });
  // The dictionary goes first, then the shared connection, both while the server, a local declared
  // earlier, still exists.
  redis.reset();
  TKavrelRedisClient::ReleaseSharedConnection();
  return measured;
}

// The same commands sent through hiredis itself.
BENCH_CASE(MrpStoreHiredis, "mrp-store-hiredis") {
  const auto company = Plant(5, 10, 5);
  RedisServer server;
  const int calls = Scaled(kStoreCalls);
  auto redis = TRedisDictionaryFactory::GetRedisDictionary(true, "127.0.0.1", server.Port());
  const double ours = StoreSeconds(*redis, calls);
  redis.reset();
  TKavrelRedisClient::ReleaseSharedConnection();

  redisContext* context = redisConnect("127.0.0.1", server.Port());
  // The pointers lead into parts, which is taken by value and so lives until the command has been
  // sent. Passing the lengths lets hiredis send the bytes as they are. The returned pointer frees
  // the reply.
  const auto command = [&](std::vector<QByteArray> parts) {
    std::vector<const char*> arguments;
    std::vector<size_t> lengths;
    for (const QByteArray& part : parts) {
      arguments.push_back(part.constData());
      lengths.push_back(size_t(part.size()));
    }
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context, int(arguments.size()), arguments.data(), lengths.data()));
    if (!reply) throw Exception("hiredis failed.");
    return std::unique_ptr<redisReply, void (*)(void*)>(reply, freeReplyObject);
  };
  const QByteArray hash = "floor";
  const double floor = Seconds([&] {
    for (int i = 0; i < calls; ++i)
      command({"HSET", hash, "key" + QByteArray::number(i), QByteArray::number(i)});
    // A key that is found costs two round trips, so 20,000 calls make 60,000 commands with the
    // sets, before the walk.
    for (int i = 0; i < calls; ++i)
      if (command({"HEXISTS", hash, "key" + QByteArray::number(i)})->integer > 0)
        command({"HGET", hash, "key" + QByteArray::number(i)});
    QByteArray cursor = "0";
    int keys = 0;
    do {
      auto page = command({"HSCAN", hash, cursor});
      cursor = QByteArray(page->element[0]->str, qsizetype(page->element[0]->len));
      // The second element lists fields and values in turn, so 20 elements are 10 keys. The walk
      // ends when the server gives back cursor 0; a page may be empty before that.
      keys += int(page->element[1]->elements / 2);
    } while (cursor != "0");
    if (keys != calls) throw Exception("The keys were not walked.");
    command({"DEL", hash});
  });
  redisFree(context);
  return {ours, floor};
}
