/*
 * Free stock transfers are tested here in two ways: by calling SaveFreeTransfer, LoadFreeTransfer
 * and CancelFreeTransfer on a TGirisCikisPrm, and by working screen 356 with its voucher number,
 * serial and detail dialogs. Both ways are judged by what the company database holds afterwards:
 * balances, movements, journal lines and the transfer row. The fixture starts DEN-001 at 24 in
 * warehouse 1 and DEN-002 at nothing, so the figures in the tests follow from there. Answers and
 * dialog handlers have to be queued before the click or ShowModal that needs them.
 */
#include "stock_transfers/free_transfer.h"

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/system/library.h"
#include "stock_transfers/transfer_numbers_dialog.h"
#include "suite/company/data_folder.h"
#include "suite/siblings/sibling_libraries.h"
#include "suite/tsql/engine.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/serials.h"
#include "tests/support/stock_cards.h"

namespace {

class FreeTransfer : public CompanyTest {
 protected:
  // The constructor runs anew for each test, so the numbers in one test never depend on another.
  // The two stocks point to different purchase accounts, which lets a journal line be traced to
  // its side by account alone.
  FreeTransfer() {
    company.Set("TBLPARAM", {{"MUHENTEG", 1}, {"MUHCEVRIMICI", 1}, {"MH_HES_ENT", "E"}, {"LOCAL_DEPO", "E"}});
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 1}, {"ALIS_HESABI", "153-01-001"}});
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 2}, {"ALIS_HESABI", "153-01-002"}});
    for (const char* account : {"153-01-001", "153-01-002"})
      company.Insert("TBLMUPLAN",
                     {{"HESAP_KODU", account}, {"HS_ADI", account}, {"AGM", "M"}, {"CALIS_BAG", "E"}});
    AddWarehouse(company, 1);
    AddStock(company, "DEN-001", {{"MUH_DETAYKODU", 1}});
    AddStock(company, "DEN-002", {{"MUH_DETAYKODU", 2}});
    // The receipt is dated before the 15 June of Transfer, so the 24 are in stock on the
    // transfer's day. It is also the single TBLSTHAR row that the tests of a refused save count as
    // 1.
    AddReceipt(company, "DEN-001", 1, 24, {{"STHAR_TARIH", "2026-06-01"}});
    // Tests that save without opening a screen still run as program 356, the number Open uses for
    // the transfer screen.
    Session().SetKavrel_Program(356);
  }

  // Builds the record that the screen would otherwise collect. The number and both accounts are
  // looked up during this call, so rows changed in TBLSTMUHDETAY count only if they are changed
  // before it; a test that wants another account afterwards sets the field itself.
  static TGirisCikisPrm Transfer(double quantity) {
    TGirisCikisPrm prm;
    prm.VirmanNo = VirmanNoBul(u'A');
    prm.Tarih = EncodeDate(2026, 6, 15);
    prm.Miktar = quantity;
    prm.Fiyat = 12.5;
    prm.MahsupOlus = true;
    prm.CikisStokKodu = "DEN-001";
    prm.CikisDepoKodu = 1;
    // Type 0 with no group and no material gives the stock's purchase account, here 153-01-001.
    prm.CikisHesapKodu = VirmanHesapKoduBul(0, "DEN-001", {}, {});
    prm.GirisStokKodu = "DEN-002";
    prm.GirisDepoKodu = 1;
    prm.GirisHesapKodu = VirmanHesapKoduBul(0, "DEN-002", {}, {});
    return prm;
  }

  // Orders by SIRA so that the issue and receipt lines come back in a fixed order and can be
  // compared as a list.
  QStringList VoucherLines() const {
    return company.Rows(
        "SELECT FISNO, SIRA, HES_KOD, BA, TUTAR, ENTEGREFKEY, KAYITSEKLI FROM MUHFIS ORDER BY SIRA");
  }
};

// One transfer passes through save, change and cancel in the same company, so each stage rests on
// the rows that the stage before it left.
TEST_F(FreeTransfer, APostedTransferMovesTheStockAndWritesItsJournalVoucher) {
  TGirisCikisPrm prm = Transfer(10);
  EXPECT_EQ(prm.VirmanNo, "A00000000000001");
  // The receipt voucher's number comes before the issue voucher's: the STOKVIRMAN row below shows
  // VG under AMBARGIRIS_FIS_NO and VC under AMBARCIKIS_FIS_NO. Swapping the two would still
  // compile.
  SaveFreeTransfer(prm, ftKayit, "VG0000000000001", "VC0000000000001", 0, 0);
  EXPECT_EQ(Balance(company, "DEN-001", 1), 14);
  EXPECT_EQ(Balance(company, "DEN-002", 1), 10);
  // Counts by the mark, not the whole table, which also holds the opening receipt.
  EXPECT_EQ(company.Count("TBLSTHAR", "C_YEDEK6 = 'X'"), 2);
  EXPECT_EQ(company.Rows("SELECT MAS_FISNO, FISTIP FROM MUHMAS"), QStringList({"000010000000001|M"}));
  // Each line carries 10 x 12.5 = 125, with BA 2 on the issued stock's account and BA 1 on the
  // received one's, so the voucher balances. The key ends in the transfer number and is the same
  // one that STOKVIRMAN stores, which ties the journal to its transfer.
  EXPECT_EQ(VoucherLines(), QStringList({"000010000000001|1|153-01-001|2|125|0435600001A00000000000001|D",
                                         "000010000000001|2|153-01-002|1|125|0435600001A00000000000001|D"}));
  // Both lines belong to one voucher and must share its GUID; one GUID per line would give 2.
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT GUID) FROM MUHFIS"), 1);
  EXPECT_EQ(company.Rows(
                "SELECT AMBARGIRIS_FIS_NO, AMBARCIKIS_FIS_NO, YEVMIYE_FIS_NO, ENTEGREFKEY FROM STOKVIRMAN"),
            QStringList({"VG0000000000001|VC0000000000001|000010000000001|0435600001A00000000000001"}));
  EXPECT_THAT(messages, ShowedText(" (6. Ay)"));
  EXPECT_TRUE(TransferVoucherTaken(true, "VG0000000000001", "DEN-001"));

  // Changed: the old vouchers go, the new ones take the one journal voucher.
  StoredTransfer stored;
  // An assertion that stops the test, because the lines after it change and save the loaded
  // record.
  ASSERT_TRUE(LoadFreeTransfer("A00000000000001", stored));
  EXPECT_EQ(stored.prm.CikisStokKodu, "DEN-001");
  stored.prm.Miktar = 8;
  // The accounts are set by hand, so the change does not depend on what LoadFreeTransfer puts in
  // them.
  stored.prm.CikisHesapKodu = "153-01-001";
  stored.prm.GirisHesapKodu = "153-01-002";
  SaveFreeTransfer(stored.prm, ftDuzelt, "VG0000000000002", "VC0000000000002", 0, 0);
  // 24 - 8 = 16 and 0 + 8 = 8. Had the first movements stayed beside the new ones, the balances
  // would be 6 and 18.
  EXPECT_EQ(Balance(company, "DEN-001", 1), 16);
  EXPECT_EQ(Balance(company, "DEN-002", 1), 8);
  // The amount falls to 8 x 12.5 = 100 while the journal voucher keeps its number, unlike the
  // stock vouchers, which get new ones.
  EXPECT_EQ(company.Rows("SELECT FISNO, TUTAR FROM MUHFIS ORDER BY SIRA"),
            QStringList({"000010000000001|100", "000010000000001|100"}));
  EXPECT_EQ(company.Count("MUHMAS"), 1);

  // Cancelled: nothing of it stays.
  ASSERT_TRUE(LoadFreeTransfer("A00000000000001", stored));
  // Takes the record as loaded after the change, so that the vouchers of the second save are the
  // ones to go.
  CancelFreeTransfer(stored.prm);
  EXPECT_EQ(Balance(company, "DEN-001", 1), 24);
  EXPECT_EQ(Balance(company, "DEN-002", 1), 0);
  EXPECT_EQ(company.Count("MUHFIS"), 0);
  EXPECT_EQ(company.Count("MUHMAS"), 0);
  EXPECT_EQ(company.Count("STOKVIRMAN"), 0);
}

// Refuses a save for two different reasons and checks after each that no table kept a part of it.
// The last save, with the same voucher numbers, shows that the refusals do not stand in the way of
// a later one.
TEST_F(FreeTransfer, NothingIsHalfSaved) {
  messages.AllowErrors();
  // Blanked before Transfer runs, since Transfer looks the receiving account up at once.
  company.Update("TBLSTMUHDETAY", {{"ALIS_HESABI", ""}}, "MUH_DETAYKOD = 2");
  TGirisCikisPrm prm = Transfer(10);
  EXPECT_THROW(SaveFreeTransfer(prm, ftKayit, "VG0000000000001", "VC0000000000001", 0, 0), std::exception);
  // Used after both refusals. The one movement allowed to remain is the opening receipt, hence 1
  // and not 0.
  const auto nothing_stays = [this] {
    EXPECT_EQ(Balance(company, "DEN-001", 1), 24);
    EXPECT_EQ(company.Count("TBLSTHAR"), 1);
    EXPECT_EQ(company.Count("MUHFIS"), 0);
    EXPECT_EQ(company.Count("MUHMAS"), 0);
    EXPECT_EQ(company.Count("STOKVIRMAN"), 0);
  };
  nothing_stays();

  company.Update("TBLSTMUHDETAY", {{"ALIS_HESABI", "153-01-002"}}, "MUH_DETAYKOD = 2");
  company.Execute("DELETE FROM TBLBFORMMAS");
  company.Insert("TBLBFORMMAS", {{"EDEFTERBELGEKONTROL", "E"}});
  // The ledger row goes into the KAVREL database, not the company's own, and names the company,
  // its unit, branch 1 and June 2026. With the control switched on above, a transfer dated in that
  // month is refused.
  company.Folder().Engine()->Open("KAVREL")->Execute(
      "INSERT INTO TBLEDEFTER (SIRKET, ISLETME_KODU, SUBE_KODU, YIL_KODU, AY_KODU) VALUES (:C, :U, 1, 2026, "
      "6)",
      {{"C", Session().DataBaseName}, {"U", GV().Isletme_Kodu}});
  prm = Transfer(10);
  // With the account given, the ledger month is the one obstacle left, so this throw cannot come
  // from the first cause.
  prm.GirisHesapKodu = "153-01-002";
  EXPECT_THROW(SaveFreeTransfer(prm, ftKayit, "VG0000000000001", "VC0000000000001", 0, 0), std::exception);
  nothing_stays();

  // Just the date moves, to a month without a ledger row, and the same record is saved. Its two
  // journal lines take their AY_KODU, 7, from that date.
  prm.Tarih = EncodeDate(2026, 7, 1);
  SaveFreeTransfer(prm, ftKayit, "VG0000000000001", "VC0000000000001", 0, 0);
  EXPECT_EQ(company.Count("MUHFIS", "AY_KODU = 7"), 2);
}

// Types 0 to 4 each read one column of the stock's detail row. Type 5 reads the group instead and
// lets the material choose: M gives 152-01-001, Y gives 151-01-001, and T falls back to the
// purchase account 153-01-001.
TEST_F(FreeTransfer, EachAccountTypeNamesItsAccountOfTheStockOrOfItsGroup) {
  // Every column gets its own value, so a type that reads the wrong column cannot pass by chance.
  company.Update("TBLSTMUHDETAY",
                 {{"SATIS_HESABI", "600-01-001"},
                  {"SATIS_DIGER_1", "601-01-001"},
                  {"SATIS_DIGER_2", "602-01-001"},
                  {"SATIS_DIGER_3", "603-01-001"}},
                 "MUH_DETAYKOD = 1");
  company.Insert("TBLMALIGRUP",
                 {{"GRUPKOD", "G1"}, {"MAMULHESKOD", "152-01-001"}, {"YARIMAMULHESKOD", "151-01-001"}});
  struct Case {
    int type;
    const char* material;
    const char* account;
  } cases[] = {{0, "", "153-01-001"},  {1, "", "600-01-001"},  {2, "", "601-01-001"},
               {3, "", "602-01-001"},  {4, "", "603-01-001"},  {5, "M", "152-01-001"},
               {5, "Y", "151-01-001"}, {5, "T", "153-01-001"}, {5, "M", ""}};
  for (const Case& test : cases) {
    // The last case repeats type 5 with M but asks for G9, a group without a row, and expects no
    // account. It is recognised by its address, so it has to stay last and the loop has to take
    // the cases by reference; a copy would never match.
    const bool no_group = &test == &cases[std::size(cases) - 1];
    EXPECT_EQ(VirmanHesapKoduBul(test.type, "DEN-001", no_group ? "G9" : "G1", test.material), test.account)
        << test.type << test.material;
  }
}

TEST_F(FreeTransfer, ThePriceFromThePreviousPeriodLocksThePriceAndTakesTheLastIssueCost) {
  // The issue lies in May, the month before the transfer's 15 June, and its 7.25 differs from the
  // prices used elsewhere.
  AddIssue(company, "DEN-001", 1, 2, {{"STHAR_TARIH", "2026-05-20"}, {"STHAR_IAF", 7.25}});
  auto screen = Open(356);
  // Date and stock are filled before the box is ticked, because the price is fetched for that
  // stock and period.
  screen.Fill({{"edtVirmanNo", "B1"}, {"dtpTarih", "15.06.2026"}, {"STOK_KODU", "DEN-001"}});
  screen.Fill("chkBirimFiyat", true);
  EXPECT_EQ(screen.Number("edtBirimFiyat"), 7.25);
  EXPECT_FALSE(screen.IsEnabled("edtBirimFiyat"));
  screen.Fill("chkBirimFiyat", false);
  EXPECT_TRUE(screen.IsEnabled("edtBirimFiyat"));
}

TEST_F(FreeTransfer, TheScreenProposesTheNextNumberOfASeriesLetter) {
  auto screen = Open(356);
  // The small letter becomes a capital and is filled up to fifteen characters; with no transfer
  // stored yet the series starts at 1.
  screen.Fill("edtVirmanNo", "a");
  EXPECT_EQ(screen.Text("edtVirmanNo"), "A00000000000001");
}

// By keys: a field that holds the focus says why, and passing the number again keeps what was typed.
TEST_F(FreeTransfer, ARefusedFieldSaysWhyAndTheNumberPassedAgainKeepsTheTransfer) {
  auto screen = Open(356);
  ASSERT_EQ(screen.Focused(), "edtVirmanNo");
  // Tab on the empty number is refused, so the focus stays; the next Tab, after the letter is
  // typed, moves on to the quantity.
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "edtVirmanNo");
  EXPECT_THAT(messages, Showed(kCommon, 97360));
  screen.Type("a");
  screen.Press(Qt::Key_Tab);
  ASSERT_EQ(screen.Focused(), "edtMiktar");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "edtMiktar");
  EXPECT_THAT(messages, Showed(kCommon, 97362));
  screen.Fill("edtMiktar", 10);
  EXPECT_FALSE(screen.Fill("STOK_KODU", "YOK"));
  EXPECT_THAT(messages, ShowedText("YOK"));
  screen.Fill("STOK_KODU", "DEN-001");
  // The fixture has warehouse 1 only, so 9 is unknown.
  EXPECT_FALSE(screen.Fill("edtCikisDepo", 9));
  EXPECT_THAT(messages, Showed(kStock, 3354));

  screen.Fill({{"edtCikisDepo", 1}, {"STOK_KODU2", "DEN-002"}, {"DEPO_KODU", 1}});
  ASSERT_TRUE(screen.Focus("edtVirmanNo"));
  // The number is checked a second time, now complete but not yet stored. Treating it as a fresh
  // start here would empty the quantity, stocks and warehouses read below.
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Text("edtVirmanNo"), "A00000000000001");
  EXPECT_EQ(screen.Number("edtMiktar"), 10);
  EXPECT_EQ(screen.Text("STOK_KODU"), "DEN-001");
  EXPECT_EQ(screen.Text("DEPO_KODU"), "1");
}

// A series letter turns into the series' next number only on the side whose parameters use series.
TEST_F(FreeTransfer, AVoucherNumberTakesASeriesWhereTheParametersUseThem) {
  company.Set("TBLAFATUPRM", {{"FATURADA_SERI_VARMI", "E"}})
      .Set("TBLSFATUPRM", {{"FATURADA_SERI_VARMI", "H"}});
  TGirisCikisPrm prm = Transfer(10);
  // Registered first because ShowModal does not return until the dialog is closed, and the handler
  // is what closes it.
  ExpectDialog([](ScreenDriver& dialog) {
    // The receipt number follows TBLAFATUPRM, which uses series, so v becomes V00000000000001. The
    // issue number follows TBLSFATUPRM, which does not, so E stays as typed.
    dialog.Fill({{"numara", "v"}, {"Edit1", "E"}});
    EXPECT_EQ(dialog.Text("numara"), "V00000000000001");
    EXPECT_EQ(dialog.Text("Edit1"), "E");
    dialog.Close();
  });
  TVirmanAmbarFis(ftKayit, prm).ShowModal();
}

TEST_F(FreeTransfer, AStockThatIsNotFoundRefusesTheTransfer) {
  messages.AllowErrors();
  TGirisCikisPrm prm = Transfer(10);
  // Changed after Transfer has found both accounts, so the unknown stock is the sole reason left
  // for the refusal.
  prm.GirisStokKodu = "YOK";
  EXPECT_THROW(SaveFreeTransfer(prm, ftKayit, "VG0000000000001", "VC0000000000001", 0, 0), std::exception);
  EXPECT_EQ(company.Count("TBLSTHAR"), 1);
  EXPECT_EQ(company.Count("MUHFIS"), 0);
}

// DEN-002 takes serials when it comes in.
TEST_F(FreeTransfer, TheScreenSavesChangesAndCancelsATransferWithItsRowAndSerials) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});
  company.Update("TBLSTSABIT", {{"GIRIS_SERI", "E"}}, "STOK_KODU = 'DEN-002'");
  // Each of these helpers answers one dialog, so they are called once per dialog, in the order
  // numbers, serials, details. The handler runs later, inside the click, when the helper has
  // already returned; it therefore captures the pointers by value.
  const auto numbers = [](const char* receipt, const char* issue) {
    ExpectDialog([receipt, issue](ScreenDriver& dialog) {
      dialog.Fill({{"numara", receipt}, {"Edit1", issue}});
      dialog.Click("tamambtn");
    });
  };
  // The serial entry offers the serials of a changed transfer again; they take the new quantity.
  const auto serial = [](const char* number, const char* quantity) {
    ExpectDialog([number, quantity](ScreenDriver& entry) {
      auto& grid = entry.Get<TGrid>("cgSeri");
      // Without a number the offered serial in column 2 is left alone and just the quantity in
      // column 6 is overwritten.
      if (number) grid.EnterValue(0, 2, number);
      grid.EnterValue(0, 6, quantity);
      entry.Click("OkBtn");
    });
  };
  const auto details = [] { ExpectDialog([](ScreenDriver& dialog) { dialog.Close(); }); };
  // Looks the receipt movement up afresh at each call, through the key in the transfer row, so it
  // also holds after a change has written new movements. It counts on there being one transfer
  // row.
  const auto receipt_serials = [this] {
    return SerialsOf(company, company.Int("SELECT GIRIS_STHAR_INCKEYNO FROM TBLSTOKVIRMAN"));
  };

  auto screen = Open(356);
  screen.Fill({{"edtVirmanNo", "a"},
               {"dtpTarih", "15.06.2026"},
               {"STOK_KODU", "DEN-001"},
               {"edtCikisDepo", 1},
               {"STOK_KODU2", "DEN-002"},
               {"DEPO_KODU", 1},
               {"edtMiktar", 10},
               {"edtBirimFiyat", 12.5}});
  // The answer and all three dialogs are queued before the click, as everything they respond to
  // comes up while it runs.
  messages.Yes();
  numbers("VG0000000000001", "VC0000000000001");
  serial("S1", "10");
  details();
  screen.Click("tamambtn");
  // The series letter is stored apart from the number, and the user name is cut to twelve
  // characters, so the expected text is cut the same way.
  EXPECT_EQ(
      company.Rows("SELECT VIRMANNO, VIRMANSERI, MIKTAR, BIRIM_FIYAT, BIRIM_FY_ONCEKI_AY, MAHSUP_OLUSTUR, "
                   "AMBARGIRIS_FIS_NO, AMBARCIKIS_FIS_NO, YEVMIYE_FIS_NO, KAYITYAPANKUL FROM TBLSTOKVIRMAN"),
      QStringList({"A00000000000001|A|10|12.5|H|E|VG0000000000001|VC0000000000001|000010000000001|" +
                   Session().Kavrel_User_Name.left(12)}));
  EXPECT_EQ(receipt_serials(), QStringList({"S1|G|10"}));
  EXPECT_EQ(screen.Text("edtVirmanNo"), "");
  EXPECT_FALSE(screen.IsEnabled("iptalbtn"));

  // Opened again, it shows the stored row; the change keeps the serial for the new quantity.
  screen.Fill("edtVirmanNo", "A00000000000001");
  EXPECT_EQ(screen.Number("edtMiktar"), 10);
  EXPECT_EQ(screen.Text("STOK_KODU2"), "DEN-002");
  EXPECT_TRUE(screen.IsEnabled("iptalbtn"));
  screen.Screenshot("free_transfer");
  screen.Fill("edtMiktar", 8);
  messages.Yes();
  numbers("VG0000000000002", "VC0000000000002");
  serial(nullptr, "8");
  details();
  screen.Click("tamambtn");
  EXPECT_EQ(company.Rows("SELECT MIKTAR, AMBARGIRIS_FIS_NO, DUZELTMEYAPANKUL FROM TBLSTOKVIRMAN"),
            QStringList({"8|VG0000000000002|" + Session().Kavrel_User_Name.left(12)}));
  EXPECT_EQ(receipt_serials(), QStringList({"S1|G|8"}));
  // A single serial row means the one of quantity 10 was replaced, not joined, by the one of 8.
  EXPECT_EQ(company.Count("TBLSERITRA"), 1);
  EXPECT_EQ(Balance(company, "DEN-002", 1), 8);

  // A record key cannot save the row without its vouchers: it takes the save button's road.
  screen.Fill("edtVirmanNo", "A00000000000001");
  screen.Fill("edtMiktar", 7);
  // Answers the question that the save button would ask. Were the row written directly, no
  // question would come and the quantity would turn to 7.
  messages.No();
  screen.Save();
  // Lets pending events run before the row is read, so that a save put off to the event loop would
  // still be noticed.
  SettleEvents();
  EXPECT_EQ(company.Int("SELECT MIKTAR FROM TBLSTOKVIRMAN"), 8);

  // Enters the number again so that the cancel starts from the stored transfer and not from the
  // refused 7.
  screen.Fill("edtVirmanNo", "A00000000000001");
  messages.Yes();
  screen.Click("iptalbtn");
  EXPECT_THAT(messages, Showed(4, 3073));
  EXPECT_EQ(company.Count("TBLSTOKVIRMAN"), 0);
  EXPECT_EQ(company.Count("TBLSERITRA"), 0);
  EXPECT_EQ(Balance(company, "DEN-001", 1), 24);
  EXPECT_EQ(Balance(company, "DEN-002", 1), 0);
}

// The outcomes are notices (kind 2) and the failures information boxes (kind 32), each as its screen gives
// it.
TEST_F(FreeTransfer, EachMessageComesInItsKindOfBox) {
  const auto enter = [](ScreenDriver& screen) {
    screen.Fill({{"edtVirmanNo", "A00000000000001"},
                 {"dtpTarih", "15.06.2026"},
                 {"STOK_KODU", "DEN-001"},
                 {"edtCikisDepo", 1},
                 {"STOK_KODU2", "DEN-002"},
                 {"DEPO_KODU", 1},
                 {"edtMiktar", 10},
                 {"edtBirimFiyat", 12.5}});
  };
  // A statement to fail is armed inside the dialog, right before its button is clicked, so the
  // failure falls into the save itself and not into anything the screen does earlier.
  const auto numbers = [this](const char* failing = nullptr) {
    ExpectDialog([this, failing](ScreenDriver& dialog) {
      dialog.Fill({{"numara", "VG0000000000001"}, {"Edit1", "VC0000000000001"}});
      if (failing) company.FailSql(failing);
      dialog.Click("tamambtn");
    });
  };
  auto screen = Open(356);

  // A voucher that cannot be posted for want of its account, and a transfer row that cannot be written.
  company.Update("TBLSTMUHDETAY", {{"ALIS_HESABI", ""}}, "MUH_DETAYKOD = 2");
  enter(screen);
  messages.Yes();
  numbers();
  screen.Click("tamambtn");
  EXPECT_EQ(messages.KindOf(GetModulMessageText(3054, 4)), mkInformation);
  company.Update("TBLSTMUHDETAY", {{"ALIS_HESABI", "153-01-002"}}, "MUH_DETAYKOD = 2");

  enter(screen);
  messages.Yes();
  numbers("INSERT INTO STOKVIRMAN");
  screen.Click("tamambtn");
  EXPECT_EQ(messages.KindOf("The test made this statement fail."), mkInformation);
  EXPECT_EQ(company.Count("TBLSTOKVIRMAN"), 0);
  messages.Clear();

  enter(screen);
  messages.Yes();
  numbers();
  // Only this run gets a second handler: the detail dialog follows a transfer that was saved, and
  // the two failed runs above never reach it.
  ExpectDialog([](ScreenDriver& dialog) { dialog.Close(); });
  screen.Click("tamambtn");
  // A success is expected as mkError, whatever that name suggests; failures come as mkInformation.
  EXPECT_EQ(messages.KindOf(" (6. Ay)"), mkError);

  screen.Fill("edtVirmanNo", "A00000000000001");
  company.FailSql("DELETE FROM TBLSTOKVIRMAN");
  messages.Yes();
  screen.Click("iptalbtn");
  EXPECT_EQ(messages.KindOf(GetModulMessageText(3200, 4)), mkInformation);
  EXPECT_EQ(company.Count("TBLSTOKVIRMAN"), 1);

  // The armed failure strikes once, so the same click now succeeds on the transfer that the failed
  // cancel left on the screen and in the table.
  messages.Yes();
  screen.Click("iptalbtn");
  EXPECT_EQ(messages.KindOf(GetModulMessageText(3073, 4)), mkError);
  EXPECT_EQ(company.Count("TBLSTOKVIRMAN"), 0);
}

// A refused posting says the list's first warning in the user's words, not a note that came before it.
TEST_F(FreeTransfer, ARefusedPostingSaysItsWarningInTheUsersWords) {
  messages.AllowErrors();
  auto screen = Open(356);
  // The quantity has twenty digits, more than its field can hold, so the posting is refused after
  // the numbers have been given.
  screen.Fill({{"edtVirmanNo", "A00000000000001"},
               {"dtpTarih", "15.06.2026"},
               {"STOK_KODU", "DEN-001"},
               {"edtCikisDepo", 1},
               {"STOK_KODU2", "DEN-002"},
               {"DEPO_KODU", 1},
               {"edtMiktar", "99999999999999999999"},
               {"edtBirimFiyat", 12.5}});
  messages.Yes();
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"numara", "VG0000000000001"}, {"Edit1", "VC0000000000001"}});
    dialog.Click("tamambtn");
    // The dialog may stay open after a refusal; closing it lets the click that opened it return.
    if (dialog.IsOpen()) dialog.Close();
  });
  screen.Click("tamambtn");
  EXPECT_THAT(messages, ShowedText("alanının tutabileceğinden büyük."));
  EXPECT_THAT(messages, testing::Not(ShowedText("(Info)")));
  EXPECT_EQ(company.Count("TBLSTOKVIRMAN"), 0);
  EXPECT_EQ(company.Count("TBLSTHAR"), 1);
}

// The journal voucher's caption opens it in its month.
TEST_F(FreeTransfer, TheDetailsOpenTheJournalVoucher) {
  QString followed;
  // Puts a recorder in place of the form bridge, so the link is caught as text and no form opens.
  RegisterLibrary(kFormBridgeLibrary)
      .Add(kDoExecuteKavrelForm, [&](auto&, int module, int program, const QString& link) {
        followed = QString("%1/%2 %3").arg(module).arg(program).arg(link);
      });
  // Puts the real libraries back however the test ends. Being declared after the captured string,
  // it is destroyed first, so the recorder is gone before the string it writes to.
  const ScopeExit restore(RegisterSiblingLibraries);
  TGirisCikisPrm prm = Transfer(10);
  // Nothing is saved here; the dialog needs no more than a voucher number in the record.
  prm.YevmiyeFisNo = "000010000000001";
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.DoubleClick("edtYevmiyeno_L");
    dialog.Close();
  });
  TVirmanAmbarFis(ftDetay, prm).ShowModal();
  // The month 6 in the link comes from the transfer's date, 15 June, since the voucher number
  // alone does not tell it.
  EXPECT_EQ(followed, R"(12/4 {"Controls":[{"Name":"aykodu","PropName":"","Value":"6"},)"
                      R"({"Name":"MAS_FISNO","PropName":"","Value":"000010000000001"}]})");
}

}  // namespace
