
/*
 * Times the posting of one 200-line document into a voucher, in one case beside plain SQLite
 * inserts of the same rows and in the other as the voucher tables grow. PostDocument is the work
 * measured in both; the company and its rows are set up before the clock starts. The timed
 * postings run in transactions that are not committed, so the next run finds the tables as the
 * last one did. The growth case commits one posting beforehand, which the timed ones then save
 * again.
 */
#include <limits>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "bench/invoice_fixture.h"
#include "core/modules/integration_record.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider_factory.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "suite/tsql/engine.h"

namespace {

constexpr int kLines = 200;
constexpr char kKey[] = "0435600001V00000000000001";

// A company that posts straight into vouchers, with the two accounts that a document's lines take turns on.
void VoucherCompany(Company& company) {
  company.Set("TBLPARAM", {{"MUHENTEG", 1}, {"MUHCEVRIMICI", 1}});
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI, AGM, CALIS_BAG) VALUES ('153-01-001', 'Ticari mallar', "
      "'M', "
      "'E'), ('600-01-001', 'Yurt içi satışlar', 'M', 'E')");
}

// So many lines of other documents' vouchers in June 2026, two hundred a voucher.
void OtherVoucherLines(Company& company, int lines) {
  // The count has to be a multiple of 200. 20,000 lines give 100 headers, numbered 1 to 100, and
  // the lines reach the same numbers through n / kLines + 1; a remainder would make lines whose
  // voucher has no header.
  int n = 0;
  company.Database().BulkInsert("TBLMUHMAS", {"YIL_KODU", "AY_KODU", "MAS_FISNO", "SUBE_KODU", "FISTIP"},
                                [&](std::vector<QVariant>& row) {
                                  row = {2026, 6, QString("00002%1").arg(n + 1, 10, 10, QChar('0')), 1, "M"};
                                  return n++ < lines / kLines;
                                });
  n = 0;
  company.Database().BulkInsert("TBLMUHFIS",
                                {"SUBE_KODU", "YIL_KODU", "AY_KODU", "FISNO", "ENTEGREFKEY", "SIRA", "TARIH",
                                 "HES_KOD", "BA", "TUTAR", "GUID", "KAYITSEKLI", "MGECDK"},
                                [&](std::vector<QVariant>& row) {
                                  const QString voucher =
                                      QString("00002%1").arg(n / kLines + 1, 10, 10, QChar('0'));
                                  // Five fixed digits and twenty more give the 25 characters of
                                  // kKey. kKey has a V among its digits, so no line made here
                                  // belongs to the document that PostDocument saves.
                                  const QString key = QString("04356%1").arg(n / kLines, 20, 10, QChar('0'));
                                  row = {1,
                                         2026,
                                         6,
                                         voucher,
                                         key,
                                         n % kLines + 1,
                                         VarFromDateTime(EncodeDate(2026, 6, 1 + n % 28)),
                                         n % 2 ? "153-01-001" : "600-01-001",
                                         n % 2 ? "1" : "2",
                                         10.0,
                                         key,
                                         "D",
                                         "DD"};
                                  return n++ < lines;
                                });
}

// ProcessOldRecord gets the document's key before any line is added, and ProcessNewRecord closes
// the list. The sign changes with the account: at 12.5, a hundred lines of 12.5 and a hundred of
// -12.5 add up to zero.
void PostDocument(double amount) {
  const auto provider = TTicariProviderFactory::createARProvider(true, true, false, false);
  provider->ProcessOldRecord(kKey);
  for (int n = 0; n < kLines; ++n) {
    Enteg_rec line = InitApiRecord();
    line.MGecDK = QString("DD");
    line.Kod = QString(n % 2 ? "153-01-001" : "600-01-001");
    line.Tutar = n % 2 ? amount : -amount;
    line.Tarih = line.EvrakTarihi = EncodeDate(2026, 6, 15);
    line.EntegrefKey = QString(kKey);
    line.KayitTipi = 1;
    line.Aciklama = QString("Satır %1").arg(n);
    line.Belge_No = QString("V00000000000001");
    provider->AddToAccList(line);
  }
  provider->ProcessNewRecord("1");
  // The provider keeps a failure as text. Without the throw, a refused posting would be timed as a
  // quick one.
  if (!provider->GetLastError().isEmpty())
    throw Exception("The voucher was not posted: " + provider->GetLastError());
}

std::vector<WrittenRows> RowsOfOnePosting() {
  std::vector<WrittenRows> written;
  const Transaction transaction;
  PostDocument(12.5);
  // The rows are read while the transaction is open; leaving the function rolls the posting back.
  for (const QString table : {"TBLMUHMAS", "TBLMUHFIS", "TBLMUHFISEK"})
    written.push_back(ReadWrittenRows(table));
  return written;
}

void InsertInFloor(SqliteCopy& copy, const std::vector<WrittenRows>& written) {
  copy.Run("BEGIN");
  InsertWrittenRows(copy, written);
  // The rollback lets the next run insert the same rows again.
  copy.Run("ROLLBACK");
}

// The document posted among so many lines, saved again with other amounts in a rolled-back transaction.
double SecondsToRepost(int lines) {
  // The line count in the name tells the companies of the two sizes apart.
  Company company("voucher-repost-" + QString::number(lines), [lines](Company& empty) {
    VoucherCompany(empty);
    OtherVoucherLines(empty, lines);
    Transaction transaction;
    PostDocument(12.5);
    transaction.Commit();
  });
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < 5; ++run) {
    const Transaction transaction;
    // Only the posting is inside the clock; the rollback follows when the run's scope ends. The
    // lowest of five runs is the one least disturbed by other work.
    best = std::min(best, Seconds([] { PostDocument(10); }));
  }
  return best;
}

}  // namespace

// Ours: the online provider posting a 200-line document into a new voucher. The floor: the same 401 rows
// inserted with SQLite's own interface in one transaction.
BENCH_CASE(VoucherPost, "voucher-post") {
  Company company("voucher-post", VoucherCompany);
  const std::vector<WrittenRows> written = RowsOfOnePosting();
  // 2 * 200 + 1 = 401 rows. Any other count would have the floor measure different work.
  if (RowCount(written) != 2 * kLines + 1)
    throw Exception(QString("The posting wrote %1 rows.").arg(RowCount(written)));
  SqliteCopy copy(company);
  return InTurn(
      7,
      [] {
        const Transaction transaction;
        return Seconds([] { PostDocument(12.5); });
      },
      [&] { return Seconds([&] { InsertInFloor(copy, written); }); });
}

// Before scaling, these are 100 and 1,000 vouchers of other documents.
GROWTH_CASE(
    VoucherRepostGrowth, "voucher-repost-growth", 3, [] { return SecondsToRepost(Scaled(20'000)); },
    [] { return SecondsToRepost(Scaled(200'000)); });
