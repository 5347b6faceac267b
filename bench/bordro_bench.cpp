#include <sqlite3.h>

#include <memory>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "finance/papers/bordro_complete.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "suite/tsql/engine.h"

namespace {

constexpr char kBordro[] = "A00000000000001";
constexpr char kGiver[] = "120.001";
constexpr char kKey[] = "09AA00000000000001120.001";

QString PaperNumber(int n) { return "A" + QString::number(n + 1).rightJustified(14, '0'); }

// One entry bordro of so many customers' cheques of one giver, taken in on the first of March.
void AddBordro(Company& company, int papers) {
  company.Account(kGiver, {{"CARI_ISIM", "Güneş Market"}});
  int n = 0;
  company.Database().BulkInsert("TBLMCEK",
                                {"SUBE_KODU", "SC_NO", "SC_ALB_NO", "SC_GIRTRH", "SC_VERENK", "AS_C",
                                 "VADETRH", "SC_YERI", "TUTAR", "CEKSERI", "GIRILDIGIYER"},
                                [&](std::vector<QVariant>& row) {
                                  row = {1,
                                         PaperNumber(n),
                                         kBordro,
                                         VarFromDateTime(EncodeDate(2026, 3, 1)),
                                         kGiver,
                                         "A",
                                         VarFromDateTime(EncodeDate(2026, 3, 1) + 10 + n % 90),
                                         "P",
                                         1000.0 + n,
                                         QString("S%1").arg(n),
                                         2};
                                  return n++ < papers;
                                });
}

// The completion with a movement a cheque, in a transaction that is rolled back so that each run finds the
// same company. The special-account closing, which would wait for the user, is left out.
void Complete() {
  const Transaction transaction;
  TXQuery bul(
      "SELECT DISTINCT SC_VERENK, SC_VERYCM, SC_ALB_NO, PLASIYER_KODU, SC_SONDUR FROM MCEK "
      "WHERE SC_ALB_NO = $0",
      kBordro);
  TBordroParametreleri par;
  par.tnm = "MCEK";
  par.belgeno = kBordro;
  par.mdl = 9;
  par.isno = 2;
  par.carid = u'E';
  par.sade_TL = u'E';
  par.FKDSVal = {0, 2, 2, 2, 2, 2, 2, 4, 2};
  const std::unique_ptr<TBaseARProvider> provider =
      TTicariProviderFactory::createARProvider(true, true, true, false);
  bool print_parts = false;
  QString message;
  const TDateTime day = EncodeDate(2026, 3, 1);
  BordroTamamlaIsle(bul, u' ', {}, day, day, false, true, print_parts, *provider, par, true, message);
  if (!message.isEmpty()) throw Exception("The bordro was not completed: " + message);
}

double SecondsToComplete(int runs) { return BestSeconds(runs, Complete); }

// The same writes with SQLite's own interface: the delete by key, a movement a cheque with the account's
// totals kept by a trigger, and the one stamp.
std::function<void()> FloorWork(SqliteCopy& copy, int papers) {
  copy.Run(
      "CREATE TRIGGER IF NOT EXISTS KEEP_ACCOUNT_TOTALS AFTER INSERT ON TBLCAHAR BEGIN "
      "UPDATE TBLCASABIT SET CM_BORCT = CM_BORCT + NEW.BORC, CM_ALACT = CM_ALACT + NEW.ALACAK "
      "WHERE CARI_KOD = NEW.CARI_KOD; END");
  return [&copy, papers] {
    copy.Run("BEGIN");
    copy.Run(QString("DELETE FROM TBLCAHAR WHERE ENT_REF_KEY = '%1'").arg(kKey));
    const auto insert = copy.Prepare(
        "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HKA, BORC, ALACAK, "
        "DOVIZ_TURU, "
        "DOVIZ_TUTAR, RAPOR_KODU, KOD2, HAREKET_TURU, SUBE_KODU, EK_TUTAR1, EK_TUTAR2, ODEME_GUNU, "
        "ENT_REF_KEY, "
        "RAPOR_KODU2, PROJE_KODU, ONAYTIPI, ONAYNUM, BAGLANTI_NO) VALUES ('120.001', 46082, ?1, ?2, "
        "'Müşteri Çeki Girişi', 'A', 0, ?3, 0, 0, ' ', '0', 'G', 1, 0, 0, ?4, ?5, '', NULL, 'A', 0, 0)");
    for (int n = 0; n < papers; ++n) {
      const QByteArray number = PaperNumber(n).toUtf8();
      sqlite3_bind_double(insert.get(), 1, 46082 + 10 + n % 90);
      sqlite3_bind_text(insert.get(), 2, number.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert.get(), 3, 1000.0 + n);
      sqlite3_bind_int(insert.get(), 4, 10 + n % 90);
      sqlite3_bind_text(insert.get(), 5, kKey, -1, SQLITE_STATIC);
      sqlite3_step(insert.get());
      sqlite3_reset(insert.get());
    }
    copy.Run(QString("UPDATE TBLMCEK SET YEDEK10 = '2026-03-01' WHERE SC_ALB_NO = '%1' AND SUBE_KODU = 1")
                 .arg(kBordro));
    copy.Run("ROLLBACK");
  };
}

}  // namespace

// Ours: completing an entry bordro of 200 cheques with a current-account movement a cheque. The floor: the
// same delete, inserts and stamp with SQLite's own interface.
BENCH_CASE(BordroComplete, "bordro-complete") {
  const int papers = Scaled(200);
  Company company("bordro-complete-" + QString::number(papers), [&](Company& c) { AddBordro(c, papers); });
  SqliteCopy copy(company);
  // The first completion prepares the statements.
  Complete();
  return TimedInTurn(9, Complete, FloorWork(copy, papers));
}

namespace {

// The best of five completions of so many cheques.
double BestSecondsToComplete(int papers) {
  Company company("bordro-complete-" + QString::number(papers), [&](Company& c) { AddBordro(c, papers); });
  return SecondsToComplete(5);
}

}  // namespace

// The same completion of 2,000 cheques against 200.

GROWTH_CASE(
    BordroGrowth, "bordro-growth", 3, [] { return BestSecondsToComplete(Scaled(200)); },
    [] { return BestSecondsToComplete(Scaled(2'000)); });
