/*
 * The import wizard of the stock card screen is driven from a workbook file to the stored card
 * rows, and the row check and the only-new-cards filter are also called directly. The fixture
 * writes the workbook into its own temporary folder. The wizard tests click through preview and
 * import, then query TBLSTSABIT joined to TBLSTSABITEK, so a card counts only when both tables
 * hold its row. The direct tests build TStokExcelData rows in memory and read back their status
 * and message.
 */
#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "platform/ui/form.h"
#include "stock/cards/card_form.h"
#include "stock/cards/card_import.h"
#include "stock/cards/stock_card.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class CardImport : public CompanyTest {
 protected:
  // The first row holds the column headings and each later row is one card. The file name is
  // fixed, so a second call in the same test would write to the same path.
  QString Workbook(const std::vector<QVariantList>& rows) {
    const QString path = folder.filePath("kartlar.xlsx");
    WriteWorkbook(path, "Kartlar", rows);
    return path;
  }

  // The card screen with the workbook imported through its wizard, as it first offers it.
  ScreenDriver ImportOnTheCard(const QString& path) {
    // The wizard is the form opened last, hence back(). The first Next leads to the preview and
    // the second imports, so this path suits only workbooks whose rows all pass the check. The
    // card screen is returned so that a test can look at its controls afterwards.
    ScreenDriver screen = Open(kStockCardProgram);
    screen.Form<TStokPageForm>().DataImportWizardShow(path);
    ScreenDriver wizard(*OpenForms().back());
    wizard.Click("btnIleri");
    wizard.Click("btnIleri");
    wizard.Close();
    return screen;
  }

  // Puts the first two columns of each record into one flat list, so a test can look for a message
  // without knowing which row or column shows it.
  static QStringList Texts(const TGrid& grid) {
    QStringList found;
    for (int record = 0; record < grid.RecordCount(); ++record)
      for (int column = 0; column < 2; ++column) found << grid.CellText(record, column);
    return found;
  }

  // QTemporaryDir deletes its directory when it is destroyed, so the workbook lasts as long as the
  // fixture object.
  QTemporaryDir folder;
};

// Two of the five rows are bad: BAD1 has the type FX, which is not among the letters in the
// heading, and BAD2 uses the code of the existing card A as its barcode. While they stay in the
// preview, Next is disabled.
TEST_F(CardImport, ImportsTheGoodRowsAsCardsAndNamesTheReasonOfEachBadOne) {
  AddStock(company, "A");
  // The headings are built from the message texts instead of being written out, so they are the
  // same texts the program itself gets for these message numbers.
  const QString type = GetMessageText(551) + "(M,Y,A,I,B,T,D,F,R)";
  const QString path = Workbook({{GetMessageText(506), GetMessageText(507), GetMessageText(1325), type},
                                 {"N1", "Yeni Bir", {}, "t"},
                                 {"BAD1", "Kötü Tür", {}, "FX"},
                                 {"BAD2", "Başkasının Barkodu", "A", {}},
                                 {"N2", "Yeni İki", "8690000000012", {}},
                                 {"A", "Yeni Ad", {}, {}}});
  auto screen = Open(kStockCardProgram);
  screen.Form<TStokPageForm>().DataImportWizardShow(path);
  ScreenDriver wizard(*OpenForms().back());
  wizard.Click("btnIleri");
  auto& grid = wizard.Get<TGrid>("grdPreview");
  EXPECT_THAT(Texts(grid), IsSupersetOf({GetMessageText(2984), GetMessageText(1354)}));
  EXPECT_FALSE(wizard.IsEnabled("btnIleri"));
  // The bad rows are records 1 and 2. The later one goes first, because deleting record 1 would
  // move BAD2 up to position 1 and leave position 2 to the good row N2.
  for (int record : {2, 1}) {
    grid.FocusRecord(record);
    wizard.Click("btnDelRow");
  }
  wizard.Click("btnIleri");
  wizard.Close();

  // The small t of N1 is stored as T, and N2, which names no type, is stored as D. Card A is
  // renamed in place, so three cards come out, not four.
  EXPECT_THAT(company.Rows("SELECT S.STOK_KODU, STOK_ADI, BARKOD1, TUR FROM TBLSTSABIT S "
                           "INNER JOIN TBLSTSABITEK E ON E.STOK_KODU = S.STOK_KODU ORDER BY 1"),
              ElementsAre("A|Yeni Ad|NULL|D", "N1|Yeni Bir|NULL|T", "N2|Yeni İki|8690000000012|D"));
}

// A row that names no excise list leaves the card's list, and the withholding box follows that list.
TEST_F(CardImport, ARowWithoutAnExciseListKeepsTheWithholdingOfTheCardsList) {
  // The card starts with withholding E and list 0071, while the workbook brings only a code and a
  // name. Both old values must survive next to the new name.
  AddStock(company, "A", {{"OTVTEVKIFAT", "E"}}, {{"S_YEDEK1", "0071"}});
  const QString path = Workbook({{GetMessageText(506), GetMessageText(507)}, {"A", "Yeni Ad"}});
  auto screen = ImportOnTheCard(path);
  EXPECT_TRUE(screen.IsEnabled("OtvTevkifat"));
  EXPECT_THAT(company.Rows("SELECT STOK_ADI, OTVTEVKIFAT, E.S_YEDEK1 FROM TBLSTSABIT S "
                           "INNER JOIN TBLSTSABITEK E ON E.STOK_KODU = S.STOK_KODU"),
              ElementsAre("Yeni Ad|E|0071"));
}

// The excise columns are typed into the card's own controls, each kind and value as the clerk would.
TEST_F(CardImport, ImportsTheExciseKindValueListAndWithholding) {
  // X3 refers to the excise code K1, so the code has to exist before the import.
  company.Insert("TBLSTOKOTVKODMAS", {{"OTVKOD", "K1"}});
  const auto text = [](int message) { return GetMessageText(message); };
  const QString applies = text(1516) + "(" + text(1518) + "," + text(1519) + "," + text(1520) + ")";
  // Here the headings for the kind, the list and the withholding carry their permitted values in
  // brackets after the message text.
  const QString path = Workbook({{text(506), text(507), applies, text(3330), text(1517), text(3063),
                                  text(2795) + "(0071,0073,0074,0075,0076,0077,9077)", text(2993) + "(H/E)"},
                                 {"X1", "Oran", 1, 0, 18, {}, {}, {}},
                                 {"X2", "Tutar", 2, 1, 250, {}, {}, {}},
                                 {"X3", "Kod", 1, 2, {}, "K1", {}, {}},
                                 {"X4", "Yok", 0, 0, {}, {}, "0071", "E"},
                                 {"X5", "Liste", 0, 0, {}, {}, "0073", "E"}});
  auto screen = ImportOnTheCard(path);
  // The rate 18 of X1 is stored as 0.00018, while the amount 250 of X2 is stored as it is. X3
  // gives a code in place of a figure, so its figure is 0. X4 and X5 both ask for withholding E,
  // but only list 0071 keeps it; with 0073 it falls back to H.
  EXPECT_THAT(
      company.Rows("SELECT S.STOK_KODU, B_YEDEK1, F_YEDEK1, OTVKOD, E.S_YEDEK1, OTVTEVKIFAT "
                   "FROM TBLSTSABIT S INNER JOIN TBLSTSABITEK E ON E.STOK_KODU = S.STOK_KODU ORDER BY 1"),
      ElementsAre("X1|1|0.00018|NULL|NULL|H", "X2|2|250|NULL|NULL|H", "X3|1|0|K1|NULL|H",
                  "X4|0|0|NULL|0071|E", "X5|0|0|NULL|0073|H"));
}

// Each case changes one thing on an otherwise plain new card, so the message can come only from
// that change. Message 0 stands for a row that must pass.
TEST_F(CardImport, ChecksEachRowOnItsOwn) {
  AddStock(company, "A");
  struct Case {
    const char* name;
    std::function<void(TStokExcelData&)> fill;
    int message;
  } cases[] = {
      {"a barcode that is the producer's code", [](auto& row) { row.FBarkod1 = row.FUreticiKodu = "U1"; },
       1354},
      {"excise amount without excise", [](auto& row) { row.FOtvTut = 5; }, 3307},
      {"fewer points in all than for a unit",
       [](auto& row) {
         // The total of 3 is below the 5 for a single unit, which is refused. The next case sets
         // the unit points alone and must pass, so an unset total is not compared as if it were 0.
         row.FPuanDegeri = 3;
         row.FBirimPuan = 5;
       },
       3328},
      {"no total points", [](auto& row) { row.FBirimPuan = 5; }, 0},
      {"a previous code for a new card", [](auto& row) { row.FOnceki_kod = "A"; }, 3304},
      {"an unknown warehouse exit", [](auto& row) { row.FCikisYeri = "X"; }, 3317},
      {"a type in small letters", [](auto& row) { row.FTur = "f"; }, 0},
  };
  // The row is built anew in each round, so no value or status carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStokExcelData row;
    row.FStok_Kodu = "NEW";
    c.fill(row);
    CheckStockImportRow(row, {});
    // A row that passes keeps dsInitial; the check sets no separate status for success.
    EXPECT_EQ(row.Status(), c.message ? dsFail : dsInitial);
    if (c.message) EXPECT_EQ(row.StatusMessage, GetMessageText(c.message));
  }
  // The check also changes the row it is given: the small f is accepted and turned into F in the
  // row itself.
  TStokExcelData row;
  row.FStok_Kodu = "NEW";
  row.FTur = "f";
  CheckStockImportRow(row, {});
  EXPECT_EQ(row.FTur, "F");
}

}  // namespace

namespace {

// Row A matches a stored card and row B does not. With fgOnlyNewRecord the first is set to
// dsIgnore with a message and the second stays importable.
TEST_F(CardImport, OnlyNewCardsLeaveTheExistingOnesOut) {
  AddStock(company, "A");
  auto screen = Open(kStockCardProgram);
  ImportRows rows;
  for (const char* code : {"A", "B"}) {
    auto row = std::make_shared<TStokExcelData>();
    row->FStok_Kodu = code;
    // Both rows start as dsInitial, so the dsIgnore found later can only come from the call under
    // test.
    row->SetStatusWithMessage(dsInitial);
    rows.push_back(row);
  }
  // The callback receives the index of a row. Only index 0 is reported, which is the row left out,
  // not every row looked at.
  std::vector<int> reported;
  screen.Form<TStokPageForm>().BeforeDataImportProgress(
      rows, [&](int row) { reported.push_back(row); }, fgOnlyNewRecord);
  EXPECT_THAT(reported, ElementsAre(0));
  EXPECT_EQ(rows[0]->Status(), dsIgnore);
  EXPECT_EQ(rows[0]->StatusMessage, ExistingCardMessage());
  EXPECT_TRUE(rows[1]->CanImport());
}

}  // namespace
