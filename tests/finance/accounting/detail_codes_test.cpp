/*
 * Drives the detail code screens and the managers behind them against a test company. The fixture
 * supplies the chart of accounts, its level settings and a second branch; each test then adds the
 * codes it needs, works a screen by control names or calls a manager directly, and reads the
 * tables back to see what was stored. The tests cover entering, copying, bulk changing, importing
 * and transferring codes between branches, along with the messages, buttons and focus that go with
 * a refusal.
 */
#include "finance/accounting/detail_codes.h"

#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include "controls/edits/label.h"
#include "controls/edits/list_box.h"
#include "controls/grids/list_grid.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/session/session.h"
#include "forms/form_navigator.h"
#include "forms/main_menu_module.h"
#include "platform/ui/containers.h"
#include "platform/ui/form.h"
#include "services/mail/mail_libraries.h"
#include "services/mail/recipient_lists.h"
#include "stock/definitions/detail_code_dialogs.h"
#include "stock/definitions/detail_code_form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/workbooks.h"

namespace {

// Accounts here have fixed levels of three, two and three digits, so 15301010 can be read as
// 153-01-010. Tests that type digits only, or count on a code being too long, depend on these
// widths.
class DetailCodes : public CompanyTest {
 protected:
  DetailCodes() {
    company.Set("TBLPARAM", {{"HES_SEV_SAB", "E"},
                             {"HS_SEV", "3"},
                             {"SEVIYELER1", "3"},
                             {"SEVIYELER2", "2"},
                             {"SEVIYELER3", "3"}});
    // The account 600-01-099 differs from the others in CALIS_BAG alone, which makes it the one
    // that exists but is closed for posting. Accounts ending in 777, used further down, are left
    // out of the chart so that they are refused as unknown.
    for (const char* account : {"153-01-010", "610-01-010", "600-01-010", "600-01-020", "600-01-099"})
      company.Insert("TBLMUPLAN", {{"HESAP_KODU", account},
                                   {"HS_ADI", QString(account) + " hesabı"},
                                   {"AGM", "M"},
                                   {"CALIS_BAG", QString(account) == "600-01-099" ? "H" : "E"}});
    company.Branch(2);
  }

  // Gives one string for each row found, with the columns joined by "|" and an empty column shown
  // as NULL. Of the eight further sales accounts it reads the first two and the last, enough to
  // see whether a value was spread over the whole range.
  QStringList Row(int code, int branch = 1) const {
    return company.Rows(QString("SELECT S_YEDEK1, ALIS_HESABI, ALISTAN_IADE, SATIS_HESABI, SATISTAN_IADE, "
                                "SATIS_DIGER_1, SATIS_DIGER_2, SATIS_DIGER_8 FROM TBLSTMUHDETAY WHERE "
                                "MUH_DETAYKOD = %1 AND SUBE_KODU = %2")
                            .arg(code)
                            .arg(branch));
  }
};

TEST_F(DetailCodes, TheStockDetailListAsksForAccountNamesOnItsGeneralRestrictions) {
  ScreenDriver screen = Open(174);
  const auto tabs = screen.Form().findChildren<QTabWidget*>();
  // This has to stop the test, since front() on an empty list is undefined behaviour.
  ASSERT_FALSE(tabs.isEmpty());
  EXPECT_EQ(tabs.front()->tabText(0), "Genel Kısıtlar");
  EXPECT_TRUE(screen.IsVisible("HesapAd"));
  screen.Screenshot("stock_detail_list");
}

TEST_F(DetailCodes, TheEntryScreenWritesTheCodeInLevelFormAndSpreadsTheSalesAccount) {
  auto screen = Open(20);
  // The digits are cut by the level widths 3, 2 and 3 into 153-01-010. That is the form in which
  // the chart holds its key, so the account's name can be found and shown beside it.
  screen.Fill({{"MUH_DETAYKOD", 10}, {"DetIsim", "Kuru Gıda"}, {"ALIS_HESABI", "15301010"}});
  EXPECT_EQ(screen.Text("ALIS_HESABI"), "153-01-010");
  EXPECT_EQ(screen.Text("ALIS_HESABI_ISIM"), "153-01-010 hesabı");
  // No SATIS_DIGER field is typed here. Entering SATIS_HESABI fills them, and the stored row below
  // shows that the spread values are saved and not just displayed.
  screen.Fill(
      {{"ALISTAN_IADE", "153-01-010"}, {"SATISTAN_IADE", "610-01-010"}, {"SATIS_HESABI", "600-01-010"}});
  EXPECT_EQ(screen.Text("SATIS_DIGER_8"), "600-01-010");
  screen.Save();
  EXPECT_EQ(Row(10),
            QStringList({"Kuru Gıda|153-01-010|153-01-010|600-01-010|610-01-010|600-01-010|600-01-010|"
                         "600-01-010"}));
  screen.Screenshot("detail_codes");

  // While the stock cards are shown the record buttons only look.
  auto& form = screen.Form<TStokMuhDetayForm>();
  // Typing the code again brings the saved record back. Delete is asserted as enabled first, so
  // that its being off on the stock tab can be put down to the change of tab.
  screen.Fill("MUH_DETAYKOD", 10);
  ASSERT_TRUE(form.IsButtonEnabled(RecordButton::kDelete));
  screen.Click("tsStokDetay");
  EXPECT_FALSE(form.IsButtonEnabled(RecordButton::kDelete));
  EXPECT_FALSE(form.IsButtonEnabled(RecordButton::kInsert));
  screen.Click("tsGenel");
  EXPECT_TRUE(form.IsButtonEnabled(RecordButton::kDelete));
}

// A value that keeps the focus says why, in the user's language.
// The next number goes to a new code: a code that is only shown keeps its own.
TEST_F(DetailCodes, TheNextNumberStartsANewCodeRatherThanRenumberingTheOneShown) {
  auto screen = Open(20);
  const std::vector<ScreenDriver::Entry> accounts = {{"ALIS_HESABI", "153-01-010"},
                                                     {"ALISTAN_IADE", "153-01-010"},
                                                     {"SATISTAN_IADE", "610-01-010"},
                                                     {"SATIS_HESABI", "600-01-010"}};
  screen.Fill({{"MUH_DETAYKOD", 10}, {"DetIsim", "Kuru Gıda"}});
  screen.Fill(accounts);
  screen.Save();
  screen.Fill("MUH_DETAYKOD", 10);
  // Code 10 is on the screen when the next number is asked for. The number must become 11 and the
  // following save must insert a second row; an update would leave a single row with the new name.
  screen.Click("mMuhDetaySiradaNoGetir");
  EXPECT_EQ(screen.Text("MUH_DETAYKOD"), "11");
  screen.Fill("DetIsim", "Taze Gıda");
  screen.Fill(accounts);
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT MUH_DETAYKOD, S_YEDEK1 FROM TBLSTMUHDETAY ORDER BY MUH_DETAYKOD"),
            QStringList({"10|Kuru Gıda", "11|Taze Gıda"}));
}

TEST_F(DetailCodes, TheEntryScreenSaysWhyItRefusesAValue) {
  company.SetLanguage(Language::kEnglish);
  auto screen = Open(20);
  // Reading the messages also clears them, so each check sees just what was shown since the one
  // before. A check left out would let its text run into the next comparison.
  const auto says = [&] {
    const QString texts = messages.Texts().join(" ");
    messages.Clear();
    return texts;
  };
  // The value is larger than 2147483647, the most a 32-bit int can hold, so it is refused while
  // being typed and does not wait for the save.
  EXPECT_FALSE(screen.Fill("MUH_DETAYKOD", "9999999999"));
  EXPECT_EQ(says(), "The number entered is larger than Accounting Detail Code can hold.");
  screen.Fill({{"MUH_DETAYKOD", -1}, {"DetIsim", "Eksi"}});
  EXPECT_FALSE(screen.Fill("ALIS_HESABI", "999"));
  EXPECT_EQ(says(), "The account is not a posting account of the chart.");
  // Saving names one fault at a time and puts the focus on its field. With -1 the code is reported
  // although the accounts are empty too; with 11 the code passes and the check gets as far as the
  // empty ALIS_HESABI.
  screen.Save();
  EXPECT_EQ(screen.Focused(), "MUH_DETAYKOD");
  EXPECT_EQ(says(), "The detail code cannot be below zero.");
  screen.Fill("MUH_DETAYKOD", 11);
  screen.Save();
  EXPECT_EQ(screen.Focused(), "ALIS_HESABI");
  EXPECT_EQ(says(), "This field cannot be left empty.");
  EXPECT_EQ(company.Count("TBLSTMUHDETAY"), 0);

  screen.Click("tsStokDetay");
  EXPECT_FALSE(screen.Fill("neGrupKodu", "YOK"));
  EXPECT_EQ(says(), "The code YOK was not found");
}

TEST_F(DetailCodes, TheEntryScreenLetsAnEmptyCodeOnButNotIntoTheGridAndKeepsTheTicksOfMappedCards) {
  AddStock(company, "A", {{"MUH_DETAYKODU", 10}});
  AddStock(company, "B");
  auto screen = Open(20);
  // Without a code the move into the grid fails and the focus is back on the code field, while the
  // name field may still be entered.
  EXPECT_FALSE(screen.Focus("stmuhdetay_kavgrid"));
  EXPECT_EQ(screen.Focused(), "MUH_DETAYKOD");
  EXPECT_TRUE(screen.Focus("DetIsim"));

  // The lookups of the filters and the links of the labels.
  const LookupRequest& codes3 = screen.Get<TRehberBtn>("Kod3Reh").Request();
  EXPECT_EQ(codes3.table, "stokkod3");
  EXPECT_EQ(codes3.caption.Text(), GetMessageText(-1953));
  ASSERT_EQ(codes3.columns.size(), 2u);
  EXPECT_EQ(codes3.columns[1].caption.Text(), GetMessageText(-1955));
  EXPECT_EQ(screen.Get<TRehberBtn>("grup_kodu_reh").Request().caption.Text(), GetMessageText(341));
  EXPECT_EQ(screen.Get<TRehberBtn>("Stok_Kodu_Reh").Request().columns[0].caption.Text(), "STOK KODU");
  EXPECT_TRUE(screen.Get<TKavLabel>("SATIS_DIGER_8_L").KavFormLinkEnabled);

  screen.Fill("MUH_DETAYKOD", 10);
  screen.Click("tsStokDetay");
  // This choice must list both cards, A which already carries code 10 and B which carries none,
  // for the loop below to compare the two cases.
  screen.Fill("rgDetayKodKisit", GetMessageText(-92526));
  screen.Click("tbtnKayitlariGetir");
  const auto& cards = screen.Get<TKavrelCxGrid>("cxMuhStokDetayTableView");
  ASSERT_EQ(cards.RecordCount(), 2);
  // Column 0 holds the tick and column 1 the stock code. Card A already belongs to code 10, so its
  // tick is locked; B may be ticked or left alone.
  for (int record = 0; record < 2; ++record)
    EXPECT_EQ(cards.CanEdit(record, 0), cards.Value(record, 1).toString() == "B");
}

TEST_F(DetailCodes, ACodeIsCopiedChangedAndKeptFromBranchesThatMayNotUseItsAccounts) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                   {"MUH_DETAYKOD", 10},
                                   {"S_YEDEK1", "Kuru Gıda"},
                                   {"ALIS_HESABI", "153-01-010"},
                                   {"ALISTAN_IADE", "153-01-010"},
                                   {"SATIS_HESABI", "600-01-010"},
                                   {"SATISTAN_IADE", "610-01-010"},
                                   {"SATIS_DIGER_1", "600-01-010"},
                                   {"SATIS_DIGER_2", "600-01-010"},
                                   {"SATIS_DIGER_3", "600-01-010"},
                                   {"SATIS_DIGER_4", "600-01-010"},
                                   {"SATIS_DIGER_5", "600-01-010"},
                                   {"SATIS_DIGER_6", "600-01-010"},
                                   {"SATIS_DIGER_7", "600-01-010"},
                                   {"SATIS_DIGER_8", "600-01-010"}});
  TMuhDetayOprManager copies;
  // With no target listed there is nothing to copy to, and the manager reports false.
  EXPECT_FALSE(copies.CopyMuhDetay(10));
  copies.AddMuhDetayData({.MuhDetayKod = 11, .MuhDetayAciklama = "Şarküteri", .Status = mdstatusInsert});
  // The new code takes its accounts from code 10 but keeps the name given with the target, so
  // Row(11) differs from the source in its first column alone.
  EXPECT_TRUE(copies.CopyMuhDetay(10));
  EXPECT_EQ(Row(11),
            QStringList({"Şarküteri|153-01-010|153-01-010|600-01-010|610-01-010|600-01-010|600-01-010|"
                         "600-01-010"}));

  // The targets are listed for one source: another source, or a refresh, empties them.
  const auto listed = [&copies] { return copies.MuhDetayList.size(); };
  copies.AddMuhDetayData({.MuhDetayKod = 12, .Status = mdstatusInsert});
  // This is the first refresh for source 10, so it counts as a change of source and drops the
  // target just added. The next refresh for 10 keeps its target, the one with true empties the
  // list although the source is the same, and source 13 empties it once more.
  copies.RefreshMuhDetayList(10, false);
  EXPECT_EQ(listed(), 0u);
  copies.AddMuhDetayData({.MuhDetayKod = 12, .Status = mdstatusInsert});
  copies.RefreshMuhDetayList(10, false);
  EXPECT_EQ(listed(), 1u);
  copies.RefreshMuhDetayList(10, true);
  EXPECT_EQ(listed(), 0u);
  copies.AddMuhDetayData({.MuhDetayKod = 12, .Status = mdstatusInsert});
  copies.RefreshMuhDetayList(13, false);
  EXPECT_EQ(listed(), 0u);

  TMuhDetaySahaTipSet kinds;
  kinds += mdsahaSatis;
  kinds += mdsahaSatisDigerHesKod1;
  TMuhDetayKodManager changes;
  // Just the two kinds in the set may change. SATIS_DIGER_2 and SATIS_DIGER_8 hold the same old
  // account and must keep it, which shows that the change goes by field and not by value alone.
  EXPECT_TRUE(changes.ChangeMuhDetayKodList("600-01-010", "600-01-020", kinds, {10, 11}));
  for (const int code : {10, 11})
    EXPECT_EQ(company.Rows(QString("SELECT SATIS_HESABI, SATIS_DIGER_1, SATIS_DIGER_2, SATIS_DIGER_8 FROM "
                                   "TBLSTMUHDETAY WHERE MUH_DETAYKOD = %1")
                               .arg(code)),
              QStringList({"600-01-020|600-01-020|600-01-010|600-01-010"}));

  // This row bars account 600-01-020 from branch 2. Code 10 uses that account only since the
  // change above, so the transfer check depends on the order of these steps.
  company.Insert("TBLKODHARICHAR", {{"TABLENAME", "TBLMUPLAN"}, {"KOD", "600-01-020"}, {"SUBE_KODU", 2}});
  TMuhDetaySubeManager branches;
  branches.RefreshSubeList(10, 1);
  ASSERT_FALSE(branches.SubeList.empty());
  const TMuhSubeOprResultData refused = branches.TransferMuhDetay(10, {2});
  EXPECT_EQ(refused.CheckResStatusType, msubeStop);
  EXPECT_EQ(refused.OzelParamCheckingType, msubectHaricSube);
  // The text has to name both the branch and the account, as the user needs the two together to
  // find the entry that stopped the transfer.
  EXPECT_TRUE(refused.Context.contains("2") && refused.Context.contains("600-01-020"));
  EXPECT_EQ(company.Count("TBLSTMUHDETAY", "SUBE_KODU = 2"), 0);

  company.Execute("DELETE FROM TBLKODHARICHAR");
  // The same manager is used without another refresh, so the barred accounts must be read again
  // for each transfer and not remembered from the refused one.
  EXPECT_EQ(branches.TransferMuhDetay(10, {2}).CheckResStatusType, msubeNone);
  EXPECT_EQ(Row(10, 2).size(), 1);
}

TEST_F(DetailCodes, StockCardsTakeTheCodeByTheirFilters) {
  // The quote in the stock code checks that the save and the look-up below both quote it correctly
  // in their SQL.
  AddStock(company, "A'1", {{"GRUP_KODU", "G1"}});
  AddStock(company, "B", {{"GRUP_KODU", "G2"}, {"MUH_DETAYKODU", 10}});
  TMuhStokDetayManager stocks;
  // The group filter is a ready SQL list with its own parentheses and quotes, not a single group
  // code.
  TMuhStokDetayParams filters{.MuhDetayKod = 10, .GrupKodu = "('G1','G2')"};
  // The manager gets the address of the filters, so they must outlive the calls that read them.
  stocks.MuhStokDetayParams = &filters;
  stocks.RefreshMuhStokDetayList(10);
  ASSERT_EQ(stocks.MuhStokDetayList.size(), 2u);
  // An empty selection is reported as false. The next call names A'1 alone, and the count of two
  // is that card together with B, which had code 10 from the start.
  EXPECT_FALSE(stocks.SaveMuhStokDetayList(10, {}));
  EXPECT_TRUE(stocks.SaveMuhStokDetayList(10, {"A'1"}));
  EXPECT_EQ(company.Count("TBLSTSABIT", "MUH_DETAYKODU = 10"), 2);
  // The table is named here without the TBL prefix that the SQL of these tests uses.
  EXPECT_TRUE(DegerVarMi("STSABIT", "STOK_KODU", "A'1"));
  EXPECT_FALSE(DegerVarMi("STSABIT", "STOK_KODU", "C"));
}

// The row of an import file with all twelve accounts; `accounts` replaces them from the first on.
std::shared_ptr<TMuhDetayExcelData> ImportRow(int code, const QStringList& accounts = {}) {
  auto row = std::make_shared<TMuhDetayExcelData>();
  row->MuhDetayKod = code;
  // Four accounts are listed and value() supplies 600-01-010 for the eight kinds after them. With
  // {"15301010"} as argument just the first kind is replaced, and the other eleven stay valid, so
  // a refusal can be traced to the account under test.
  const QStringList standard{"153-01-010", "153-01-010", "600-01-010", "610-01-010"};
  for (int kind = 0; kind < kDetailAccountCount; ++kind)
    row.get()->*TMuhDetayExcelData::Accounts()[kind] =
        kind < accounts.size() ? accounts[kind] : standard.value(kind, "600-01-010");
  row->SetStatusWithMessage(dsInitial);
  return row;
}

TEST_F(DetailCodes, AnImportRowIsRefusedForItsFirstBadAccountUnderThatAccountsCaption) {
  auto screen = Open(20);
  auto& form = screen.Form<TStokMuhDetayForm>();
  const QString purchase = GetMessageText(770);
  const QString sales = GetMessageText(772);
  // An empty message means that the row must pass and stay dsInitial; otherwise it must fail with
  // exactly this text. The text is the caption of the faulty account, a comma and the reason,
  // where there is one. The code of ten digits gives the caption and comma alone, because the
  // levels hold eight digits.
  struct Case {
    const char* what;
    QStringList accounts;
    QString message;
  } cases[] = {
      {"all good, the first in digits only", {"15301010"}, {}},
      {"a code the levels cannot hold", {"1530101099"}, purchase + ","},
      {"no posting account", {"153-01-010", "153-01-010", "600-01-777"}, sales + "," + GetMessageText(3406)},
      {"closed for posting",
       {"153-01-010", "153-01-010", "600-01-099"},
       sales + "," + GetModulMessageText(216, 11)},
      {"the first fault is named",
       {"153-01-777", "153-01-010", "600-01-099"},
       purchase + "," + GetMessageText(3406)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    auto row = ImportRow(10, test.accounts);
    form.ResetImportRowStatus(*row);
    EXPECT_EQ(row->Status(), test.message.isEmpty() ? dsInitial : dsFail);
    if (!test.message.isEmpty()) EXPECT_EQ(row->StatusMessage, test.message);
  }
  // Where the levels are not fixed, a code must carry its own dashes.
  company.Set("TBLPARAM", {{"HES_SEV_SAB", "H"}});
  // The session holds this setting as a value of its own, so it is switched off here as well as in
  // the parameter table. The digits 15301010, accepted in the first case above, now have no levels
  // to be cut by and are refused.
  Session().Muh_Ozel.Hes_Sev_Sab = false;
  auto digits = ImportRow(10, {"15301010"});
  form.ResetImportRowStatus(*digits);
  EXPECT_EQ(digits->StatusMessage, purchase + ",");
}

TEST_F(DetailCodes, AnExcelFileDroppedOnTheScreenBecomesDetailCodes) {
  company.Insert(
      "TBLSTMUHDETAY",
      {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 5}, {"S_YEDEK1", "Eski"}, {"ALIS_HESABI", "153-01-010"}});
  QTemporaryDir folder;
  const QString path = folder.filePath("detay.xlsx");
  {
    QVariantList heading{GetMessageText(769), GetMessageText(1403)};
    for (const int caption : kDetailAccountCaptions) heading << GetMessageText(caption);
    // The cells follow the heading: code, name, then twelve accounts, four written out and eight
    // added by the loop. A line with fewer or shifted cells would put accounts under the wrong
    // captions.
    const auto line = [](int code, const QString& name, const QString& purchase) {
      QVariantList cells{code, name, purchase, "153-01-010", "600-01-010", "610-01-010"};
      for (int other = 0; other < 8; ++other) cells << "600-01-010";
      return cells;
    };
    const std::vector<QVariantList> rows{heading, line(10, "Kuru Gıda", "15301010"),
                                         line(11, {}, "153-01-010")};
    WriteWorkbook(path, "Kodlar", rows);
  }
  auto screen = Open(20);
  // The wizard is opened with the path directly, in place of a real drop. It becomes the last of
  // the open forms, which is how the second driver finds it.
  screen.Form<TStokMuhDetayForm>().DataImportWizardShow(path);
  ScreenDriver wizard(*OpenForms().back());
  wizard.Click("btnIleri");
  wizard.Click("btnIleri");
  wizard.Close();
  // The purchase account stood in the file as digits and is stored in level form. Code 11 had an
  // empty name cell, which is stored as NULL.
  EXPECT_EQ(Row(10), QStringList({"Kuru Gıda|153-01-010|153-01-010|600-01-010|610-01-010|600-01-010|"
                                  "600-01-010|600-01-010"}));
  EXPECT_EQ(Row(11), QStringList({"NULL|153-01-010|153-01-010|600-01-010|610-01-010|600-01-010|600-01-010|"
                                  "600-01-010"}));

  // Only new codes: the branch's code 5 is left alone and said to be so; the others go on.
  ImportRows rows{ImportRow(5), ImportRow(12)};
  std::vector<int> reported;
  // The callback receives the index of a row in the list, not its code: code 5 is at index 0. Code
  // 12 is used for the row that goes on because 10 and 11 exist since the import above.
  screen.Form<TStokMuhDetayForm>().BeforeDataImportProgress(
      rows, [&](int row) { reported.push_back(row); }, fgOnlyNewRecord);
  EXPECT_EQ(reported, std::vector<int>{0});
  EXPECT_EQ(rows[0]->Status(), dsIgnore);
  EXPECT_EQ(rows[0]->StatusMessage, GetMessageText(-6831));
  EXPECT_TRUE(rows[1]->CanImport());
}

TEST_F(DetailCodes, TheCopyFormsRecordBarWorksItsTargetListAndOnlyThroughEnabledButtons) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 10}, {"S_YEDEK1", "Kuru Gıda"}});
  auto screen = Open(367);
  auto& form = screen.Form<TFrmMuhDetayKodKopyalama>();
  ASSERT_NE(form.FormNavigator(), nullptr);
  EXPECT_TRUE(form.FormNavigator()->isVisible());
  const auto& targets = screen.Get<TKavrelCxGrid>("cxHedefKodTableView");
  screen.Fill({{"neKaynakKod", 10}, {"neHedefKod", 11}, {"neHedefAciklama", "Şarküteri"}});
  // Saving in this form adds the typed target to the list, so two saves give two rows, 11 and then
  // 12, for the navigation below to move through.
  screen.Save();
  screen.Fill({{"neHedefKod", 12}, {"neHedefAciklama", "Şekerleme"}});
  screen.Save();
  EXPECT_EQ(targets.RecordCount(), 2);
  form.KavDSMes(ndsFirst);
  EXPECT_EQ(screen.Text("neHedefKod"), "11");
  form.KavDSMes(ndsNext);
  EXPECT_EQ(screen.Text("neHedefAciklama"), "Şekerleme");

  // A command whose shared button is off does nothing.
  form.KavDSMes(ndsInsert);
  screen.Fill({{"neHedefKod", 13}, {"neHedefAciklama", "Kahvaltılık"}});
  // With the post button off the command is dropped and the list stays at two rows. Once the
  // button is on, the same command adds 13 without retyping, so the dropped command must also
  // leave the typed values in place.
  form.GetMainForm()->Buttons().GetButton(RecordButton::kPost).SetEnabled(false);
  form.KavDSMes(ndsPost);
  EXPECT_EQ(targets.RecordCount(), 2);
  form.GetMainForm()->Buttons().GetButton(RecordButton::kPost).SetEnabled(true);
  form.KavDSMes(ndsPost);
  EXPECT_EQ(targets.RecordCount(), 3);
  screen.Screenshot("detail_code_copy");

  // For the entry screen's code the form has neither the bar nor a source to type.
  TFrmMuhDetayKodKopyalama modal(10);
  // The constructor argument is the source code. The form shows its name at once and locks the
  // field, as the source is settled by the screen that opened it.
  ScreenDriver dialog(modal);
  EXPECT_EQ(modal.FormNavigator(), nullptr);
  EXPECT_FALSE(dialog.IsEnabled("neKaynakKod"));
  EXPECT_EQ(dialog.Text("neKaynakAciklama"), "Kuru Gıda");
}

TEST_F(DetailCodes, TheUsersSetUpForDetailCodesHearOfANewCodeAndOfAChangedOne) {
  std::vector<Sms> sent;
  // This handler stands in for the SMS library and collects what would be sent. Returning true
  // reports each message as delivered.
  RegisterLibrary(kSmsLibrary).Add(kSendSMS, [&sent](const IDataGlobal&, const Sms& sms) {
    sent.push_back(sms);
    return true;
  });
  Session().KavrelSMSAcik = true;
  company.User("MUHASEBE", 12, {{"CEPTEL", "5551112233"}});
  // SMSKULID holds the user's number, 12, which leads to the phone number in CEPTEL. Without the
  // user, this row or the session flag there would be no one to notify.
  company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1}, {"ISLEMTIPI", ProcessKindCode(53)}, {"SMSKULID", "12"}});
  // Fills just the accounts that are still empty, since the sales account spreads to others as
  // soon as it is entered. Sales fields get a 600 account and purchase fields a 153 one.
  const auto filled = [](ScreenDriver& screen) {
    for (const QString& column : DetailAccountColumns())
      if (screen.Text(column).isEmpty())
        screen.Fill(column, column.startsWith("SATIS") ? "600-01-010" : "153-01-010");
  };
  auto screen = Open(20);
  screen.Fill({{"MUH_DETAYKOD", 10}, {"DetIsim", "Kuru Gıda"}});
  filled(screen);
  screen.Save();
  // Code 10 exists by now, so this save is a change. Its text is built from messages 3151 and
  // 3153, where the new code used 3150 and 3152, and it carries the new name.
  screen.Fill({{"MUH_DETAYKOD", 10}, {"DetIsim", "Kuru Gıda ve Bakliyat"}});
  screen.Save();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].numbers, "5551112233");
  EXPECT_EQ(sent[0].text, GetMessageText(3150) + ". 10 - Kuru Gıda " + GetMessageText(3152));
  EXPECT_EQ(sent[0].first_reference, "10");
  EXPECT_EQ(sent[1].text, GetMessageText(3151) + ". 10 - Kuru Gıda ve Bakliyat " + GetMessageText(3153));
}

TEST_F(DetailCodes, TheQuickChangeGoesOnOnlyWithTickedCodesAndChangesTheTickedFields) {
  for (const int code : {10, 11})
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                     {"MUH_DETAYKOD", code},
                                     {"SATIS_HESABI", "600-01-010"},
                                     {"SATIS_DIGER_1", "600-01-010"},
                                     {"SATIS_DIGER_2", "600-01-010"}});
  auto screen = Open(369);
  EXPECT_FALSE(screen.IsEnabled("btnIleri"));
  // An account kind has one caption wherever it stands: the grid's column, the field list and the entry
  // screen.
  QStringList headings;
  // A view may have no model yet, so the loop condition tests for one before asking for its
  // columns.
  for (const QAbstractItemView* view : screen.Form().findChildren<QAbstractItemView*>())
    for (int column = 0; view->model() && column < view->model()->columnCount(); ++column)
      headings << view->model()->headerData(column, Qt::Horizontal).toString();
  EXPECT_THAT(headings, testing::Contains("Alıştan İade Hesabı"));
  EXPECT_EQ(screen.Get<TDBCheckListBox>("cblistDegistirilecekSaha").item(1)->text(), "Alıştan İade Hesabı");
  screen.Click("mTumunuSec");
  ASSERT_TRUE(screen.IsEnabled("btnIleri"));
  screen.Click("btnIleri");
  // The ampersand marks the accelerator key in a caption and is removed so that the words alone
  // are compared.
  EXPECT_EQ(screen.Get<TTabSheet>("tsHizliDegisiklik").Caption().remove(u'&'), "Hızlı Bilgi Değişikliği");
  screen.Fill({{"neEskiDeger", "600-01-010"}, {"neYeniDeger", "600-01-020"}});
  EXPECT_EQ(screen.Text("neYeniDegerAciklama"), "600-01-020 hesabı");
  auto& fields = screen.Get<TDBCheckListBox>("cblistDegistirilecekSaha");
  // The account kinds serve as indexes into the list box, so its items must stand in the order of
  // the enumeration.
  fields.SetChecked(mdsahaSatis, true);
  fields.SetChecked(mdsahaSatisDigerHesKod1, true);
  screen.Click("btnDegistir");
  // The matcher takes the two numbers in the opposite order to GetModulMessageText on the next
  // line.
  EXPECT_THAT(messages, Showed(4, 1440));
  EXPECT_EQ(messages.KindOf(GetModulMessageText(1440, 4)), mkInformation);
  EXPECT_EQ(company.Rows("SELECT SATIS_HESABI, SATIS_DIGER_1, SATIS_DIGER_2 FROM TBLSTMUHDETAY"),
            QStringList({"600-01-020|600-01-020|600-01-010", "600-01-020|600-01-020|600-01-010"}));
  EXPECT_FALSE(screen.IsEnabled("btnIleri"));
}

TEST_F(DetailCodes, FromTheEntryScreenTheQuickChangeIsAFixedDialogWithItsFieldsInTwoColumns) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 10}, {"S_YEDEK1", "Kuru Gıda"}});
  auto screen = Open(20);
  screen.Fill("MUH_DETAYKOD", 10);
  // The handler has to be in place before the click at the end, which opens the dialog, and it
  // closes the dialog itself so that the test can go on.
  ExpectDialog([](ScreenDriver& dialog) {
    const QWidget& window = dialog.Form();
    // Equal minimum and maximum sizes mean that the window cannot be resized. Its centre may lie
    // up to 8 pixels, across and down together, from the centre of the free screen area.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_LE((window.geometry().center() - window.screen()->availableGeometry().center()).manhattanLength(),
              8);
    auto& fields = dialog.Get<TDBCheckListBox>("cblistDegistirilecekSaha");
    EXPECT_EQ(fields.Columns(), 2);
    const QRect first = fields.visualItemRect(fields.item(0));
    // Twelve fields in two columns make six rows, so item 6 must start the second column level
    // with item 0. Item 11 is the last one and must be visible without scrolling.
    EXPECT_EQ(fields.visualItemRect(fields.item(6)).topLeft(),
              QPoint(first.left() + fields.gridSize().width(), first.top()));
    EXPECT_TRUE(fields.viewport()->rect().contains(fields.visualItemRect(fields.item(11))));
    dialog.Screenshot("detail_code_quick_change");
    dialog.Close();
  });
  screen.Click("tbtnHizliDegisiklik");
}

TEST_F(DetailCodes, TheCopyRefusesItsSourceAsTargetAndKeepsTheNameOfAnExistingTarget) {
  company.Insert(
      "TBLSTMUHDETAY",
      {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 10}, {"S_YEDEK1", "Kuru Gıda"}, {"ALIS_HESABI", "153-01-010"}});
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 11}, {"S_YEDEK1", "Şarküteri"}});
  auto screen = Open(367);
  screen.Fill("neKaynakKod", 10);
  EXPECT_FALSE(screen.Fill("neHedefKod", 10));
  screen.Fill("neHedefKod", 11);
  EXPECT_EQ(screen.Text("neHedefAciklama"), "Şarküteri");
  EXPECT_FALSE(screen.IsEnabled("neHedefAciklama"));
  screen.Save();
  // Saving target 11 a second time must not list it twice; the grid still has one record.
  screen.Fill("neHedefKod", 11);
  screen.Save();
  EXPECT_EQ(screen.Get<TKavrelCxGrid>("cxHedefKodTableView").RecordCount(), 1);
  // Tab past the target's name saves it and starts over, so the copy is reached by its accelerator.
  screen.Press(Qt::Key_K, Qt::AltModifier);
  const auto copied = [&] {
    return company.Rows("SELECT S_YEDEK1, ALIS_HESABI FROM TBLSTMUHDETAY WHERE MUH_DETAYKOD = 11");
  };
  // Polls until the row no longer has its old content, since the copy need not be finished when
  // the key press returns. The check after it then shows that the account came from code 10 and
  // the name stayed.
  screen.WaitUntil([&] { return copied() != QStringList({"Şarküteri|NULL"}); });
  EXPECT_EQ(copied(), QStringList({"Şarküteri|153-01-010"}));
}

TEST_F(DetailCodes, TheTransferScreenMarksTheBranchesThatHaveTheCodeAndShowsAStoppedRunAsAnError) {
  for (const int branch : {1, 2})
    company.Insert("TBLSTMUHDETAY",
                   {{"SUBE_KODU", branch}, {"MUH_DETAYKOD", 10}, {"ALIS_HESABI", "153-01-010"}});
  // Gives the purchase account to branch 1 alone. The transfer below then has an account that
  // branch 2 does not share, which is what stops it.
  company.Update("TBLMUPLAN", {{"SUBE_KODU", 1}}, "HESAP_KODU = '153-01-010'");
  auto screen = Open(368);
  EXPECT_EQ(screen.Get<TRehberBtn>("rbKaynakMuhDetKod").toolTip(), GetMessageText(496));
  // The mark is hidden until a code is typed. Code 10 exists in both branches, so typing it brings
  // up the mark and its text.
  EXPECT_FALSE(screen.IsVisible("imgMuhSube"));
  screen.Fill("neKaynakKod", 10);
  EXPECT_EQ(screen.Text("lblMuhSube"), GetMessageText(3402));
  EXPECT_TRUE(screen.IsVisible("imgMuhSube"));
  screen.Click("btnKopyala");
  EXPECT_EQ(messages.KindOf(GetMessageText(3407)), mkError);

  // In the copy form a target typed again is shown with its row.
  auto copy = Open(367);
  copy.Fill("neKaynakKod", 10);
  for (const int target : {11, 12}) {
    copy.Fill("neHedefKod", target);
    copy.Save();
  }
  copy.Fill("neHedefKod", 12);
  EXPECT_EQ(copy.Get<TKavrelCxGrid>("cxHedefKodTableView").SelectedIndex(), 1);
}

TEST_F(DetailCodes, ABranchTransferStopsAtAnAccountOfOneBranchAndABulkChangeTakesThousandsOfCodes) {
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                   {"MUH_DETAYKOD", 10},
                                   {"ALIS_HESABI", "153-01-010"},
                                   {"SATIS_HESABI", "600-01-010"}});
  company.Update("TBLMUPLAN", {{"SUBE_KODU", 1}}, "HESAP_KODU = '153-01-010'");
  TMuhDetaySubeManager branches;
  branches.RefreshSubeList(10, 1);
  const TMuhSubeOprResultData refused = branches.TransferMuhDetay(10, {2});
  // The reason differs from the barred account tested earlier: here the account belongs to one
  // branch. The text ends with the purchase account, the one of the two accounts that was bound to
  // branch 1.
  EXPECT_EQ(refused.OzelParamCheckingType, msubectSubeOrtak);
  EXPECT_EQ(refused.CheckResStatusType, msubeStop);
  EXPECT_TRUE(refused.Context.startsWith(GetMessageText(3407)) && refused.Context.endsWith("\n153-01-010"))
      << refused.Context.toStdString();
  EXPECT_EQ(company.Count("TBLSTMUHDETAY", "SUBE_KODU = 2"), 0);

  // 1001 codes make two lists of codes; the other branch's code 10 stays as it is.
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 2}, {"MUH_DETAYKOD", 10}, {"SATIS_HESABI", "600-01-010"}});
  std::vector<int> codes;
  for (int code = 1001; code <= 2000; ++code) codes.push_back(code);
  // Code 10 is added last, so it falls into the second list. It is also the one code of the 1001
  // that has a row in the table, which makes its new account the proof that the second list was
  // carried out.
  codes.push_back(10);
  TMuhDetaySahaTipSet kinds;
  kinds += mdsahaSatis;
  EXPECT_TRUE(TMuhDetayKodManager().ChangeMuhDetayKodList({}, "600-01-020", kinds, codes));
  EXPECT_EQ(company.Rows("SELECT SUBE_KODU, SATIS_HESABI FROM TBLSTMUHDETAY ORDER BY SUBE_KODU"),
            QStringList({"1|600-01-020", "2|600-01-010"}));
}

}  // namespace
