/*
 * Times two jobs of the account code: saving a card collection against bare SQLite inserts of like
 * rows, and loading a closing form with two sizes of account. The collection case sets up one
 * company, saves once untimed, copies the database, and then times the two sides in turn, with
 * neither side committing. The closing case has no SQLite side; it compares a load with one ten
 * times larger, each on a company of its own. The constants at the top tie the sides together,
 * since the contract, the saved line and the raw inserts must agree on the instalments and the
 * key.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "database/dataset/transaction.h"
#include "finance/accounts/special_closing_form.h"
#include "finance/cards/card_object.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "suite/tsql/engine.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kInstalments = 12;
constexpr char kKey[] = "0615000000120260305000000000KS0001C001";

// A customer, a cash box, a bank account, and a card contract whose bank keeps two deductions.
void AddCardContract(Company& company) {
  // The links between these rows are plain numbers, so they hold only while keys count from 1 in
  // insert order: contract 1, its instalment row 1, deduction 1 for KOM and 2 for BSMV. Swapping
  // the two TBLBNKKSTMAS rows would swap the deductions.
  company.Account("C001")
      .Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "01"}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "AKB-TL"}})
      .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}, {"YEDEK1", "E"}})
      .Insert("TBLKRTSOZMAS", {{"SOZKODU", "POS"},
                               {"BASTAR", "2026-01-01"},
                               {"BITTAR", "2026-12-31"},
                               {"BANKAKAVHESKODU", "AKB-TL"}})
      .Insert("TBLKRTSOZTRA", {{"KRTSOZMASINCKEYNO", 1}, {"TAKSITSAY", kInstalments}})
      .Insert("TBLBNKKSTMAS", {{"KSTKODU", "KOM"}, {"KSTORANI", 2}, {"KSTZAMANI", 1}})
      .Insert("TBLBNKKSTMAS", {{"KSTKODU", "BSMV"}, {"KSTORANI", 0.1}, {"KSTZAMANI", 1}})
      .Insert("TBLKRTSOZKST", {{"KRTSOZTRAINCKEYNO", 1}, {"BNKKSTINCKEYNO", 1}, {"I_YEDEK1", 1}})
      .Insert("TBLKRTSOZKST", {{"KRTSOZTRAINCKEYNO", 1}, {"BNKKSTINCKEYNO", 2}, {"I_YEDEK1", 2}});
}

void SaveCollection() {
  TKKObject card;
  TKrediObjInputRec& header = card.FSourceObj.FInputRec;
  header.KaynakMdl = kmKasa;
  header.KsKodu = "01";
  header.CKod = "C001";
  header.BelgeNo = "KS0001";
  header.BelgeTarih = EncodeDate(2026, 3, 5);
  header.Entegrefkey = kKey;
  header.FKDSVal[kdstTutar] = 2;
  TTahsilatList line;
  line.SozKodu = "POS";
  line.TaksitSay = kInstalments;
  // 12,000 over twelve instalments is 1,000 each, the amount that the floor's bank rows carry.
  line.Tutar = 12'000;
  line.KrtSozMasIncKeyNo = 1;
  line.KrtSozTraIncKeyNo = 1;
  line.TahTipi = kTahKrediKarti;
  card.FSourceObj.FInputList = {line};
  card.KKKayitlariOlustur({});
  card.KKHesaplaraIsle(true, {});
}

// An account kept by closing, with as many movements, half of them debits.
void AddMovements(Company& company, int movements) {
  company.Account("K1", {{"HESAPTUTMASEKLI", "K"}});
  int n = 0;
  company.Database().BulkInsert("TBLCAHAR",
                                {"SUBE_KODU", "CARI_KOD", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA",
                                 "HAREKET_TURU", "BORC", "ALACAK"},
                                [&](std::vector<QVariant>& row) {
                                  // The remainder keeps the dates inside 2026: the latest day is
                                  // 27 October, and its due date 26 November.
                                  const TDateTime day = EncodeDate(2026, 1, 1) + n % 300;
                                  row = {1,
                                         "K1",
                                         VarFromDateTime(day),
                                         VarFromDateTime(day + 30),
                                         QString("B%1").arg(n),
                                         "Hareket",
                                         "B",
                                         n % 2 == 0 ? 100.0 + n % 50 : 0.0,
                                         n % 2 == 1 ? 90.0 + n % 40 : 0.0};
                                  // Returning false ends the insert, and the row filled in by that
                                  // call is dropped. With 3 movements, n = 0, 1 and 2 are stored
                                  // and the call at n = 3 stops.
                                  return n++ < movements;
                                });
}

double SecondsToLoadClosing(int movements) {
  // The count is part of the name, so companies of different sizes stay apart.
  Company company("closing" + QString::number(movements),
                  [movements](Company& empty) { AddMovements(empty, movements); });
  TCOzelFormEx form({.modul = 5, .program = 14, .text_modul = 5});
  ScreenDriver screen(form);
  screen.Fill("CariKod_Edit1", "K1");
  const double seconds = BestSeconds(3, [&] {
    screen.Click("btnIleri");
    // Even rows are debits and odd ones credits, so both lists together must hold every movement.
    // A short load would otherwise pass for a fast one.
    if (static_cast<int>(form.DebitRows().size() + form.CreditRows().size()) != movements)
      throw Exception("The closing did not load every movement.");
    // Goes back to the first sheet so that the next run can press btnIleri again. This step is
    // inside the timed work.
    screen.Click("CariTSheet");
  });
  screen.Close();
  return seconds;
}

}  // namespace

// Ours: building and writing the collection's rows in a transaction. The floor: inserting the same rows with
// SQLite's own interface, with triggers that number the bank rows and keep the account's totals.
BENCH_CASE(CardCollection, "card-collection") {
  Company company("card-collection", AddCardContract);
  // The first save prepares the statements.
  const auto ours = [] {
    // Leaves scope without a commit, the counterpart of the floor's ROLLBACK, so runs do not pile
    // up rows.
    Transaction transaction;
    SaveCollection();
  };
  ours();
  SqliteCopy copy(company);
  // Created before the floor's BEGIN, so its ROLLBACK leaves the triggers in place for the next
  // run.
  copy.Run(kDocumentFloorTriggers);
  const auto floor = [&] {
    copy.Run("BEGIN");
    // Prepared afresh in each run, so preparing counts towards the floor's time. 46086 is 5 March
    // 2026 as a day number, the date that SaveCollection sets.
    const auto bank = copy.Prepare(
        "INSERT INTO TBLBNKHESTRA "
        "(SUBE_KODU,KAVHESKODU,TARIH,HARTURU,VADETARIH,BA,ENTEGREFKEY,TUTAR,ACIKLAMA,BELGENO) "
        "VALUES (1,'AKB-TL',46086,4,?1,'B',?2,1000,'C001 Ticaret FT.:KS0001 POS 12','KS0001')");
    const auto last = copy.Prepare("SELECT last_insert_rowid()");
    const auto detail = copy.Prepare(
        "INSERT INTO TBLBNKHESKSTDETAY "
        "(SUBE_KODU,KAVHESKODU,TARIH,VADETARIH,BA,ENTEGREFKEY,BNKHESTRAINCKEYNO,TUTAR,"
        "ACIKLAMA) VALUES (1,'AKB-TL',46086,?1,'A',?2,?3,20,'C001 Ticaret FT.:KS0001 POS 12 KOM')");
    for (int i = 0; i < kInstalments; ++i) {
      // Due dates lie 30 days apart from the document's own day: 46086, 46116, and so on to 46416
      // for the twelfth.
      sqlite3_bind_double(bank.get(), 1, 46086 + 30 * i);
      // SQLITE_STATIC makes SQLite keep the pointer without copying, which suits a constant that
      // outlives the statement.
      sqlite3_bind_text(bank.get(), 2, kKey, -1, SQLITE_STATIC);
      sqlite3_step(bank.get());
      sqlite3_reset(bank.get());
      sqlite3_step(last.get());
      // Must be read before the detail inserts below, since each of them changes the last row id.
      const sqlite3_int64 instalment = sqlite3_column_int64(last.get(), 0);
      sqlite3_reset(last.get());
      // Two deductions for each instalment, so twelve bank rows bring 24 detail rows.
      for (int d = 0; d < 2; ++d) {
        sqlite3_bind_double(detail.get(), 1, 46086 + 30 * i);
        sqlite3_bind_text(detail.get(), 2, kKey, -1, SQLITE_STATIC);
        sqlite3_bind_int64(detail.get(), 3, instalment);
        sqlite3_step(detail.get());
        sqlite3_reset(detail.get());
      }
    }
    // BORC is left out and so is null; the account trigger counts it as 0 and adds 12,000 to the
    // credit total.
    copy.Run(
        "INSERT INTO TBLCAHAR (SUBE_KODU,CARI_KOD,TARIH,ALACAK,HAREKET_TURU,ENT_REF_KEY) VALUES "
        "(1,'C001',46086,"
        "12000,'D','" +
        QString(kKey) + "')");
    copy.Run(
        "INSERT INTO TBLKASA (SUBE_KODU,KSMAS_KOD,IO,TUTAR,TARIH,GECERLI,ENTEGREFKEY) VALUES "
        "(1,'01','G',12000,"
        "46086,'E','" +
        QString(kKey) + "')");
    copy.Run("ROLLBACK");
  };
  return TimedInTurn(9, ours, floor);
}

// The work grows tenfold, so a ratio near 10 means that loading time grows in step with the
// movements.
GROWTH_CASE(
    ClosingLoad, "closing-load", 3, [] { return SecondsToLoadClosing(Scaled(2'000)); },
    [] { return SecondsToLoadClosing(Scaled(20'000)); });
