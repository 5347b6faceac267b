#include <sqlite3.h>

#include <limits>
#include <map>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "bench/invoice_fixture.h"
#include "controls/dialogs/error_list.h"
#include "core/business/current_account.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "suite/tsql/engine.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kLines = 20;
constexpr const char* kCustomer = kInvoiceCustomer;
constexpr char kNumber[] = "A00000000000001";

// A company that posts its sales invoices to accounting: each line of a project of its own, so that the
// voucher has a goods line for each, beside its VAT and customer lines.
void PostingCompany(Company& company) {
  AddInvoiceCustomer(company, {{"M_KOD", "120.01.001"}});
  company.Execute(
      "INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI) VALUES ('120.01.001', 'Deniz Market'), ('600.01', "
      "'Yurt içi satışlar'), ('391.01', 'Hesaplanan KDV')");
  company.Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                           {"SATIS_FATURA_ENT", "E"},
                           {"MUH_MUSTD", "E"},
                           {"SATIS_HES_KOD", "600.01"},
                           {"KAC_KDV", "3"},
                           {"KDV_ORAN_3", "18"},
                           {"TAHED_KDV_HES_KOD_3", "391.01"}});
  AddInvoiceStocks(company, kLines);
}

// So many movements of other customers on the accounts.
void OtherMovements(Company& company, int movements) {
  for (int account = 0; account < 100; ++account)
    company.Account(QString("M%1").arg(account, 3, 10, QChar('0')));
  int n = 0;
  company.Database().BulkInsert("TBLCAHAR",
                                {"SUBE_KODU", "CARI_KOD", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA",
                                 "HAREKET_TURU", "BORC", "ALACAK", "ENT_REF_KEY"},
                                [&](std::vector<QVariant>& row) {
                                  const TDateTime day = EncodeDate(2026, 1, 1) + n % 300;
                                  const QString account = QString("M%1").arg(n % 100, 3, 10, QChar('0'));
                                  const QString number = QString("B%1").arg(n, 14, 10, QChar('0'));
                                  row = {1,
                                         account,
                                         VarFromDateTime(day),
                                         VarFromDateTime(day + 30),
                                         number,
                                         "Hareket",
                                         "B",
                                         100.0 + n % 50,
                                         0.0,
                                         "011" + number + account};
                                  return n++ < movements;
                                });
}

// Sales invoice A00000000000001 of 5 March 2026 for C001, with its totals.
std::unique_ptr<TGnlFat> NewInvoice(THataForm& errors, const PARAM& prm, double quantity) {
  auto fat = std::make_unique<TGnlFat>(&errors, prm, afSFat);
  fat->Yenile();
  fat->Flagler += fgSakla;
  fat->Ust.Tipi = ftAcik;
  fat->Ust.FatIrs_No = kNumber;
  TXQuery read;
  if (!CariMasOku(kCustomer, fat->Ust.Cari, read)) throw Exception("The customer was not read.");
  fat->Ust.Tarih = fat->Ust.Entegre_Trh = fat->Ust.OdemeTarihi = EncodeDate(2026, 3, 5);
  for (int n = 0; n < kLines; ++n) {
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = BigStockCode(n);
    line->STra_GCMIK = quantity + n % 3;
    line->STra_NF = line->STra_BF = line->Yed_Bf = 50 + n;
    line->ReferansKodu = "R1";
    line->STra_KDV = 18;
    line->DEPO_KODU = 1;
    line->Stra_SubeKodu = fat->Ust.Sube;
    line->Sira = n + 1;
    line->ProjeKodu = QString("P%1").arg(n, 2, 10, QChar('0'));
    line->STra_FTIRSIP = KindLetter(afSFat);
    fat->Kalemler().KlmList().push_back(std::move(line));
  }
  return fat;
}

void Compute(TGnlFat& fat) {
  fat.KDSVal[kdstTutar] = fat.KDSVal[kdstFiyat] = 2;
  fat.Ust.KDV_Dahilmi = false;
  ToplamOlustur(fat, true, false);
  ToplamOlustur(fat, false, false);
}

void Post(TGnlFat& fat, THataForm& errors) {
  TFaturaDocNumber numbers(&errors);
  if (!HesaplaraIsle(fat, &numbers, false))
    throw Exception("The invoice was not posted: " + errors.HatalariGetir(true).join("\n"));
}

PARAM Parameters() {
  PARAM prm;
  prm.CariEditSilme = u'E';
  prm.RefSor = u'E';
  return prm;
}

// The posting of a new invoice, in a transaction that is rolled back so that each run finds the same company.
double SecondsToPostNew() {
  THataForm errors(true);
  auto fat = NewInvoice(errors, Parameters(), 2);
  Compute(*fat);
  const Transaction transaction;
  return Seconds([&] { Post(*fat, errors); });
}

// The rows that one posting adds, table by table, read inside its transaction before it is rolled back.
std::vector<WrittenRows> RowsOfOnePosting(SqliteCopy& copy, WrittenRows& reservation) {
  QStringList tables;
  {
    const auto names =
        copy.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'TBL%'");
    while (sqlite3_step(names.get()) == SQLITE_ROW)
      tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)));
  }
  const auto count = [](const QString& table) {
    return TXQuery("SELECT COUNT(*) FROM " + table).Field(0).AsInteger();
  };
  std::map<QString, int> before;
  for (const QString& table : tables) before[table] = count(table);
  std::vector<WrittenRows> written;
  THataForm errors(true);
  auto fat = NewInvoice(errors, Parameters(), 2);
  Compute(*fat);
  const Transaction transaction;
  Post(*fat, errors);
  // The posting gives its number back when it is done; the row that it held is this.
  reservation = {"TBLDOCNUMBER",
                 {"IPSNO", "FONKSIYON", "NUMARA"},
                 {{DocumentNumberClientId(), FonksiyonAdi(fat->Ust), fat->Ust.FatIrs_No}}};
  for (const QString& table : tables) {
    if (count(table) == before[table]) continue;
    if (before[table] != 0) throw Exception("The posting added to the rows of " + table + ".");
    written.push_back(ReadWrittenRows(table));
  }
  return written;
}

// The same rows inserted with SQLite's own interface, in one transaction, after the number is reserved as
// the posting does.
Timing FloorTiming(SqliteCopy& copy, const WrittenRows& reservation,
                   const std::vector<WrittenRows>& written) {
  return ReservedNumberTiming(copy, reservation, [&] { InsertWrittenRows(copy, written); });
}

// A posted invoice among so many movements, saved again with a changed total in a rolled-back transaction.
double SecondsToRepost(int movements) {
  Company company("repost-growth-" + QString::number(movements), [movements](Company& empty) {
    PostingCompany(empty);
    OtherMovements(empty, movements);
    THataForm errors(true);
    auto fat = NewInvoice(errors, Parameters(), 2);
    Compute(*fat);
    Post(*fat, errors);
  });
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < 5; ++run) {
    THataForm errors(true);
    TGnlFat fat(&errors, Parameters(), afSFat);
    if (!BulVeGetir(fat, afSFat, kNumber, kCustomer) || !fat.KalemleriGetir(false) ||
        fat.Kalemler().KalemAdedi() != kLines)
      throw Exception("The posted invoice was not loaded.");
    TGnlKalem& first = *fat.Kalemler().KlmList().front();
    first.STra_GCMIK += 1;
    first.KalemFlag += kfGuncelle;
    Compute(fat);
    const Transaction transaction;
    best = std::min(best, Seconds([&] { Post(fat, errors); }));
  }
  return best;
}

}  // namespace

// Ours: saving and posting a 20-line open sales invoice with its current-account row and voucher. The floor:
// inserting the same rows with SQLite's own interface.
BENCH_CASE(InvoicePost, "invoice-post") {
  Company company("invoice-post", PostingCompany);
  SqliteCopy copy(company);
  WrittenRows reservation;
  const std::vector<WrittenRows> written = RowsOfOnePosting(copy, reservation);
  if (RowCount(written) == 0) throw Exception("The posting wrote nothing.");
  return InTurn(9, SecondsToPostNew, FloorTiming(copy, reservation, written));
}

GROWTH_CASE(
    RepostGrowth, "repost-growth", 3, [] { return SecondsToRepost(Scaled(10'000)); },
    [] { return SecondsToRepost(Scaled(100'000)); });
