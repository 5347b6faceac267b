/*
 * Exercises the controller that proposes document numbers and holds them for a clerk. A test
 * stores headers through the fixture, hands a header to a TFaturaDocNumber and compares the number
 * it returns with the stored headers and the reservation rows in TBLDOCNUMBER. A reservation lasts
 * as long as its controller, so the fixture keeps controllers alive between proposals. The header
 * must be set before a number is asked for. The last test repeats the contest between clerks on
 * threads, where a latch keeps the reservations overlapping.
 */
#include "trade/engine/document_numbers.h"

#include <latch>

#include "core/session/core_thread.h"

#include "core/baselib/warning.h"
#include "database/dataset/transaction.h"
#include "platform/base/exception.h"
#include "tests/support/company_test.h"
#include "trade/engine/document_header.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Numbers proposed through this fixture stay reserved until clerks_ is cleared or the test ends,
// so successive Propose calls compete with one another as clerks at work would.
class DocumentNumbers : public CompanyTest {
 protected:
  // Writes just the header row of a document in branch 1. The row carries the kind as its letter,
  // so kinds with the same letter look alike in this column.
  void Stored(TAltFat kind, const QString& number, const QString& customer = "C1") {
    company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", QString(KindLetter(kind))},
                                  {"FATIRS_NO", number},
                                  {"CARI_KODU", customer}});
  }

  static TUstBilgiler Header(TAltFat kind, const QString& number, const QString& customer = "C1") {
    TUstBilgiler header;
    header.FtIrSip = kind;
    header.FatIrs_No = number;
    header.Cari.Kod = customer;
    return header;
  }

  // A clerk of its own asks for the number of a header; the controller holds it until it ends.
  QString Propose(const QString& clerk, const TUstBilgiler& header) {
    auto& controller = clerks_.emplace_back(std::make_unique<TFaturaDocNumber>(nullptr, clerk));
    // The header goes in by address and must outlive the GetUniqueNumber call. A temporary written
    // in the Propose argument does, since it lives to the end of the calling expression.
    controller->SetUstBilgiler(&header);
    return controller->GetUniqueNumber();
  }

  // Owns the controllers. Destroying one gives its reservation back, which the first test shows by
  // clearing the vector and finding the table empty.
  std::vector<std::unique_ptr<TFaturaDocNumber>> clerks_;
};

TEST_F(DocumentNumbers, ClerksOfOneSeriesNeverGetTheSameNumber) {
  Stored(afSFat, "INV00005");
  Stored(afSFat, "INV00008");
  // The highest stored number is 8. The first clerk gets 9 as asked, the second finds 9 held and
  // gets 10. The third asks for the stored 5, moves past 8 to 9, finds 9 and 10 held, and ends at
  // 11.
  const TUstBilgiler first = Header(afSFat, "INV00009");
  const TUstBilgiler second = Header(afSFat, "INV00009");
  const TUstBilgiler third = Header(afSFat, "INV00005");

  EXPECT_EQ(Propose("clerk-1", first), "INV00009");
  EXPECT_EQ(Propose("clerk-2", second), "INV00010");
  EXPECT_EQ(Propose("clerk-3", third), "INV00011");
  // A reservation row joins clerk, series name and number. The series name of a sales invoice
  // carries no customer, so customers share one run of numbers.
  EXPECT_THAT(company.Rows("SELECT IPSNO + ' ' + FONKSIYON + ' ' + NUMARA FROM TBLDOCNUMBER"),
              UnorderedElementsAre("clerk-1 FDoc_0_0 INV00009", "clerk-2 FDoc_0_0 INV00010",
                                   "clerk-3 FDoc_0_0 INV00011"));

  clerks_.clear();
  EXPECT_EQ(company.Count("TBLDOCNUMBER"), 0);
}

TEST_F(DocumentNumbers, PurchasesAreNumberedBySupplier) {
  Stored(afAFat, "A-1", "S1");
  const TUstBilgiler s1 = Header(afAFat, "A-1", "S1");
  const TUstBilgiler s2 = Header(afAFat, "A-1", "S2");

  // A-1 is stored for S1 alone, so S2 may still use it. The supplier code at the end of the series
  // name keeps the two runs apart, and S1 itself has to move on to A-2.
  EXPECT_EQ(Propose("clerk-1", s2), "A-1");
  EXPECT_EQ(FonksiyonAdi(s1), "FDoc_1_0_S1");
  EXPECT_EQ(FonksiyonAdi(s2), "FDoc_1_0_S2");
  EXPECT_EQ(Propose("clerk-2", s1), "A-2");
}

TEST_F(DocumentNumbers, AWaybillNumberCountsItsKeptWaybillsAsUsed) {
  Stored(afSSIrs, "W0007");
  Stored(afAmbarC, "W0010");

  // W0007 is taken by the afSSIrs row, so the waybill moves to W0008. The warehouse issue W0010
  // does not count, or the answer would be W0011.
  EXPECT_EQ(Propose("clerk-1", Header(afSIrs, "W0007")), "W0008");
}

TEST_F(DocumentNumbers, AnEArchiveInvoiceKeepsItsNumber) {
  Stored(afSFat, "INV00008");
  // INV00006 has no row in TBLFATUIRS, yet its e-archive row makes it used. The next number comes
  // after the highest stored invoice: 8 gives 9, not 7.
  company.Insert("TBLEARSIV", {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "INV00006"}});

  EXPECT_EQ(Propose("clerk-1", Header(afSFat, "INV00006")), "INV00009");
}

// A number moved past the stored ones is checked again against what other clerks hold, and so on until it is
// free of both; a number known only to the e-archive moves on from itself.
TEST_F(DocumentNumbers, ANumberMovesOnUntilNeitherAClerkNorTheStoreHoldsIt) {
  // With no stored invoice to move past, 2 goes to 3. Later clerk-b holds 8, so clerk-a, asking
  // for the stored 5, passes the stored 7, meets the held 8 and gets 9.
  company.Insert("TBLEARSIV", {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "INV00002"}});
  EXPECT_EQ(Propose("clerk-0", Header(afSFat, "INV00002")), "INV00003");

  Stored(afSFat, "INV00005");
  Stored(afSFat, "INV00007");
  EXPECT_EQ(Propose("clerk-b", Header(afSFat, "INV00008")), "INV00008");
  EXPECT_EQ(Propose("clerk-a", Header(afSFat, "INV00005")), "INV00009");
}

// No number is given out without the series' lock.
TEST_F(DocumentNumbers, WithoutTheLockNoNumberIsGiven) {
  // Makes the lock statement fail. The exception must reach the caller before a reservation row is
  // written, hence the count of zero.
  company.FailSql("sp_getapplock");
  EXPECT_ANY_THROW(Propose("clerk-1", Header(afSFat, "INV00001")));
  EXPECT_EQ(company.Count("TBLDOCNUMBER"), 0);
}

TEST_F(DocumentNumbers, NumbersGrowKeepingTheirWidth) {
  // The number, the width of the proposed one, and the next.
  const std::vector<std::tuple<QString, int, QString>> cases = {
      {"A099", 4, "A100"}, {"A999", 4, "A1000"}, {"ABC", 3, "ABC"}, {"X-09", 4, "X-10"}, {"7", 4, "0008"}};
  for (const auto& [number, width, next] : cases)
    EXPECT_EQ(NumaraArttir(number, width), next) << number.toStdString();
  EXPECT_EQ(NumaraOnEki("INV0001"), "INV");
}

TEST_F(DocumentNumbers, AReservationOutlivesTheDocumentsRollback) {
  const TUstBilgiler header = Header(afSFat, "INV00001");
  {
    // Ends uncommitted at the closing brace and so rolls back. The controller is still alive in
    // clerks_, so the remaining row shows that the reservation was written outside this
    // transaction.
    Transaction document;
    EXPECT_EQ(Propose("clerk-1", header), "INV00001");
  }
  EXPECT_EQ(company.Count("TBLDOCNUMBER", "NUMARA = 'INV00001'"), 1);
}

TEST_F(DocumentNumbers, ReservationsOfEndedProcessesAreCleared) {
  // A session id names its process: this one names a process number above any the system gives.
  company.Insert("TBLDOCNUMBER", {{"IPSNO", "gone"},
                                  {"FONKSIYON", "FDoc_0_0"},
                                  {"NUMARA", "INV00003"},
                                  {"DBSESSIONNAME", QString::number(4194303LL * 512)}});

  // The row left by the ended process asks for the same series and number. If it still counted,
  // clerk-1 would be moved on to INV00004.
  EXPECT_EQ(Propose("clerk-1", Header(afSFat, "INV00003")), "INV00003");
  EXPECT_THAT(company.Rows("SELECT IPSNO FROM TBLDOCNUMBER"), ElementsAre("clerk-1"));
  EXPECT_NE(company.Text("SELECT DBSESSIONNAME FROM TBLDOCNUMBER"), "");
}

TEST_F(DocumentNumbers, AHeldNumberCanBeCheckedUntilItsClerkGoesOn) {
  const TUstBilgiler unnumbered = Header(afSFat, "");
  const TUstBilgiler header = Header(afSFat, "INV00001");
  TFaturaDocNumber controller(nullptr, "clerk-1");
  controller.SetUstBilgiler(&unnumbered);
  // A header with an empty number counts as unassigned and raises a warning instead of answering
  // false.
  EXPECT_THAT([&] { controller.CheckDocNumber(); },
              testing::ThrowsMessage<EKavrelWarning>(testing::HasSubstr("Document info not assigned.")));
  controller.SetUstBilgiler(&header);

  // False while the number is merely written in the header; true once GetUniqueNumber has reserved
  // it for this clerk.
  EXPECT_FALSE(controller.CheckDocNumber());
  controller.GetUniqueNumber();
  EXPECT_TRUE(controller.CheckDocNumber());
}

TEST_F(DocumentNumbers, ADocumentNumberNeedsItsSeries) {
  TFaturaDocNumber controller(nullptr, "clerk-1");
  // SetUstBilgiler was not called, so the request fails before a reservation is made.
  EXPECT_THAT(
      [&] { controller.GetUniqueNumber(); },
      testing::ThrowsMessage<Exception>(testing::HasSubstr("Master information pointer cannot be null")));
  EXPECT_EQ(company.Count("TBLDOCNUMBER"), 0);
}

// A clerk at a workstation of its own: its own thread, and so its own connections. It holds its number until
// every clerk has one.
struct Workstation : TCoreThread {
  Workstation(const QString& clerk, std::latch& all_asked) : clerk(clerk), all_asked(all_asked) {
    header.FtIrSip = afSFat;
    header.FatIrs_No = "INV00009";
  }
  // Waits for the thread before the members are destroyed, because the running thread still uses
  // header, number and the latch reference.
  ~Workstation() override { WaitFor(); }
  void InternalIPSExecute() override {
    TFaturaDocNumber controller(nullptr, clerk);
    controller.SetUstBilgiler(&header);
    number = controller.GetUniqueNumber();
    // Keeps the controller, and with it the reservation, alive until the other clerks have their
    // numbers. Without the wait an early clerk could release its number and a later one receive
    // the same.
    all_asked.arrive_and_wait();
  }
  QString clerk;
  std::latch& all_asked;
  TUstBilgiler header;
  QString number;
};

TEST_F(DocumentNumbers, ClerksAtOnceOnTheirOwnConnectionsGetDistinctNumbers) {
  Stored(afSFat, "INV00008");
  // The count must equal the number of workstations started below, or the threads would wait
  // forever.
  std::latch all_asked(4);
  std::vector<std::unique_ptr<Workstation>> clerks;
  for (int n = 1; n <= 4; ++n)
    clerks.push_back(std::make_unique<Workstation>("clerk-" + QString::number(n), all_asked));
  for (auto& clerk : clerks) clerk->start();
  QStringList numbers;
  for (auto& clerk : clerks) {
    // The number is written by the thread, so it may be read only after the thread has ended.
    clerk->WaitFor();
    numbers << clerk->number;
  }
  // Which clerk wins which number depends on timing; sorting leaves just the set of numbers to
  // compare.
  numbers.sort();
  EXPECT_EQ(numbers, QStringList({"INV00009", "INV00010", "INV00011", "INV00012"}));
  EXPECT_EQ(company.Count("TBLDOCNUMBER"), 0);
}

}  // namespace
