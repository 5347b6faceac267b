/*
 * Checks what a stock movement row allows and where it leads: whether it may be edited, which
 * screen and journal keys belong to its document, and which warehouse call places it in cells. The
 * first tests build rows through RowOf, which varies four letters and keeps the other values
 * fixed, so results differ by those letters or by the records a test adds. The later ones share
 * the small warehouse of CellLedger and write receipts and issues in sequence. Each result there
 * depends on the balance left by the earlier calls, so their order matters.
 */
#include "stock/movements/movement_rules.h"

#include "controls/dialogs/error_list.h"
#include "platform/base/scope_exit.h"
#include "stock/movements/cell_placement.h"
#include "stock/movements/movement_sources.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;
using MovementRules = CompanyTest;

// From four letters: the kind, the document kind, the document type and the mark, with "-" for none.
TStharData RowOf(const QString& letters) {
  // A dash becomes a null QChar, so "J1F-" leaves CYedek6 unset rather than holding a dash. The
  // string needs all four places, since each is read by its index.
  const auto letter = [&](int at) { return letters[at] == '-' ? QChar() : letters[at]; };
  return {.IncKeyNo = 5,
          .SubeKodu = 1,
          .StokKod = "A",
          .Tarih = EncodeDate(2025, 3, 1),
          .HTur = letter(0),
          .GCKod = kReceipt,
          .FisNo = "S/7",
          .StharAcik = "ACC",
          .FTirsip = letter(1),
          .BgTip = letter(2),
          .CYedek6 = letter(3),
          .Sira = 1};
}

TEST_F(MovementRules, SwitchesDecideWhichRowsAreEditable) {
  // Builds its list anew and asks the rule again on each call, so the same eight rows can be
  // judged before and after the parameters change.
  const auto editable = [] {
    QStringList rows = {"A---", "F---", "G---", "B8I-", "DZ--", "C-U-", "D8I-", "J1F-"};
    rows.removeIf([](const QString& row) { return !IsEditableMovement(RowOf(row), {}); });
    return rows;
  };
  EXPECT_THAT(editable(), ElementsAre("A---", "F---", "D8I-"));

  for (const char* key : {"GENDEKHARDEG", "URETHARDEG", "MUHTELIFAMBARSILME"})
    company.ProgramParameter("STOK", key);
  // DZ-- and C-U- join the list while D8I- drops out, so the switches can also take the right to
  // edit away. They are set together, so this shows their joint effect and not which one decides a
  // row.
  EXPECT_THAT(editable(), ElementsAre("A---", "F---", "DZ--", "C-U-"));
}

TEST_F(MovementRules, ARowLeadsToItsDocument) {
  AddStock(company, "A");
  AddReceipt(company, "A", 1, 1, {{"FISNO", "S/7"}});
  // Renders a link as module/program followed by its controls, for example "1/4 Numara=S/7
  // CariKod=ACC". Controls are appended even to an empty link, so one that still carried some
  // would not compare equal to "".
  const auto target = [](const char* row) {
    const TKavFormLink link = SourceDocumentLink(RowOf(row));
    QString text = link.EmptyLink() ? "" : QString("%1/%2").arg(link.ModulNo).arg(link.ProgramNo);
    for (const auto& control : link.Controls) text += ' ' + control.CtrlName + '=' + control.CtrlValue;
    return text;
  };
  // The last letter alone can matter, and so can the second: D8-X and D9-X open different
  // programs. For EZ-- the number S/7 is split at the slash into series S and number 7.
  const std::pair<const char*, const char*> cases[] = {{"J1F-", "1/1 Numara=S/7"},
                                                       {"H4I-", "1/4 Numara=S/7 CariKod=ACC"},
                                                       {"D8-X", "1/75 Numara=S/7"},
                                                       {"D9-X", "1/12 Numara=S/7"},
                                                       {"B8-D", "1/11 Numara=S/7"},
                                                       {"EZ--", "11/2 Seri=S DekontNo=7"},
                                                       {"E---", "1/64 NakliyeNo=S/7"},
                                                       {"E-M-", "21/1 FisNo=S/7"},
                                                       {"A---", ""},
                                                       {"C---", ""},
                                                       {"F---", ""}};
  for (const auto& [row, expected] : cases) EXPECT_EQ(target(row), expected) << row;

  // The same C row that had no target above gets one once a production record carries its number,
  // so the link depends on stored data and not on the letters alone.
  company.Insert("TBLSTOKURS", {{"SUBE_KODU", 1}, {"URETSON_FISNO", "S/7"}, {"BELGE_TIPI", "G"}});
  EXPECT_EQ(target("C---"), "16/37 rapor_no=S/7");
}

TEST_F(MovementRules, FindsTheJournalEntriesOfADocument) {
  // Both entries lie in branch 1 and March 2025, matching the row's branch and date, and differ
  // only in their key. The voucher row still finds none, because no voucher S 7 exists yet to name
  // its key.
  for (const char* key : {"011S/7ACC", "VOUCHER"})
    company.Insert("TBLMUHFIS", {{"SUBE_KODU", 1}, {"YIL_KODU", 2025}, {"AY_KODU", 3}, {"ENTEGREFKEY", key}});
  EXPECT_THAT(JournalKeysOf(RowOf("DZ--")), ElementsAre());

  company.Insert("TBLDEKOTRA", {{"SUBE_KODU", 1},
                                {"SERI_NO", "S"},
                                {"DEKONT_NO", 7},
                                {"SIRA_NO", 1},
                                {"ENTEGREFKEY", "VOUCHER"},
                                {"EXPORTREFNO", "X1"}});
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "1"},
                                {"FATIRS_NO", "S/7"},
                                {"CARI_KODU", "ACC"},
                                {"EXPORTREFNO", "X1"}});
  // The invoice and the voucher share the export reference X1. An exported row yields the
  // invoice's own key first and then the voucher's, and ElementsAre checks that order.
  TStharData exported = RowOf("J1F-");
  exported.Exported = true;
  EXPECT_THAT(JournalKeysOf(RowOf("DZ--")), ElementsAre("VOUCHER"));
  EXPECT_THAT(JournalKeysOf(exported), ElementsAre("011S/7ACC", "VOUCHER"));
}

TEST_F(MovementRules, CellWorkGoesToTheLibrarysEntryForTheRow) {
  PlaceInCells(RowOf("A---"));
  EXPECT_THAT(messages, Showed(1, 3141));

  QStringList calls;
  // The entries registered below hold a reference to calls. The guard is declared after it and so
  // runs first, removing them before the list is destroyed.
  const auto unregister = qScopeGuard([] { UnregisterLibrary(kDynamicWarehouseLibrary); });
  RegisterLibrary(kDynamicWarehouseLibrary)
      .Add(kOpenDinamikDepoForFatura, [&](auto&, auto& work, int kind, auto&, auto& account,
                                          auto&&...) { calls << work + QString::number(kind) + account; })
      .Add(kOpenDinamikDepoIptalForFatura,
           [&](auto&, auto&, auto&, int kind, auto&&...) { calls << "cancel" + QString::number(kind); })
      .Add(kOpenDinamikDepoForDevir, [&](auto&, int, auto& work) { calls << "opening" + work; })
      .Add(kOpenDinamikDepoForProductionLine,
           [&](auto&, int, auto& number) { calls << "production" + number; })
      .Add(kDinamikDepoIslemIptal,
           [](auto&, TDinDepoDataIptal& request) { request.HataForm->Ekle(htHata, "In use"); });

  // Five rows give four calls, as B--- reaches no entry. J2F- passes its account and is noted as
  // "Y1ACC", while B8-D passes an empty one and leaves just "A5". Its cancellation uses kind 4,
  // not the 5 of its placement.
  for (const char* row : {"J2F-", "B8-D", "A---", "C---", "B---"}) PlaceInCells(RowOf(row));
  CancelCellPlacement(RowOf("B8-D"));
  EXPECT_THAT(calls, ElementsAre("Y1ACC", "A5", "openingY", "productionS/7", "cancel4"));

  // The answer and the dialog's steps are prepared before the call that needs them. The text
  // expected in the dialog is the one the library's cancel entry adds to the request's HataForm.
  messages.Yes();
  ExpectDialog([](ScreenDriver& errors) {
    errors.Screenshot("error_list");
    EXPECT_EQ(errors.Text("memAciklama"), "In use");
    errors.Click("TamamBtn");
  });
  CancelCellPlacement(RowOf("A---"));
}

// Cell H1 belongs to group G, which has a capacity of 10 for DRY and no line for WET. Stock A
// therefore fits there by its kind and stock B does not. H2 is given no master record.
class CellLedger : public CompanyTest {
 protected:
  CellLedger() {
    AddStock(company, "A", {{"S_YEDEK2", "DRY"}});
    AddStock(company, "B", {{"S_YEDEK2", "WET"}});
    company.Insert("TBLDEPMAS",
                   {{"HUCREKODU", "H1"}, {"HUCREGRKOD", "G"}, {"DEPO_KODU", 1}, {"SUBE_KODU", 1}});
    company.Insert("TBLDEPHACIMGRP", {{"HUCREGRKOD", "G"}, {"HACIMGRKOD", "DRY"}, {"KAPASITE", 10}});
    company.Insert("TBLDEPPARAM", {{"SUBE_KODU", 1}});
  }

  // The movement's own quantity is fixed at 4, which is the limit the tests run against. Movement
  // 0 stands for a cell entry without a movement.
  static CellMovement Of(const QString& stock, double quantity, int movement = 0,
                         const QString& cell = "H1") {
    return {.StokKodu = stock,
            .HucreKodu = cell,
            .NetMiktar = quantity,
            .Tarih = Today(),
            .StharInc = movement,
            .HareketMiktari = 4};
  }
};

TEST_F(CellLedger, AReceiptMustFitItsMovementAndItsCell) {
  company.Set("TBLDEPPARAM", {{"IRSKAYIT_TUTSUN", "E"},
                              {"URUNHACIMKONTROLU", "E"},
                              {"HUCREMALGRUBUKONT", "E"},
                              {"KAPASITEKONTROLU", "E"}});
  const auto place = [](const CellMovement& movement) {
    return DepHarGirisYaz(movement, CellChecks::kPlacement).Sonuc;
  };

  EXPECT_EQ(place(Of("A", 4, 1)), isOk);
  EXPECT_EQ(place(Of("A", 1, 1)), isMiktar);
  EXPECT_EQ(place(Of("A", 4, 2)), isOk);
  EXPECT_EQ(place(Of("A", 1)), isOk) << "without a movement nothing is written against one";
  // Three pieces fit movement 3, but H1 already holds 4 + 4 + 1 = 9 and would reach 12, over its
  // capacity of 10. The next line fails for another reason: one more piece would fit by number,
  // but B is WET.
  EXPECT_EQ(place(Of("A", 3, 3)), isMiktar);
  EXPECT_EQ(place(Of("B", 1, 4)), isMiktar);
  EXPECT_EQ(place(Of("B", 1, 4, "H2")), isOk);
  // H2 holds B by now, so A is refused because of the cell and not because of its quantity.
  EXPECT_EQ(place(Of("A", 1, 5, "H2")), isHucreKodu);
  for (const int number : {170, 171, 172}) EXPECT_THAT(messages, Showed(33, number));
  // Refused receipts leave no trace in the balances: H1 keeps 9 from the three accepted ones and
  // H2 keeps 1.
  EXPECT_THAT(company.Rows("SELECT HUCREKODU, NETBAKIYE FROM TBLDEPDURUM ORDER BY 1"),
              ElementsAre("H1|9", "H2|1"));
}

TEST_F(CellLedger, AnIssueIsCheckedByItsMode) {
  using enum CellChecks;
  EXPECT_EQ(DepHarGirisYaz(Of("A", 5), kNone).key, 1);
  // A missing configuration code and movement 0 are stored as NULL, not as an empty text or a
  // zero.
  EXPECT_THAT(company.Rows("SELECT YAPKOD, STHARINC, KAYITYAPANKUL FROM DEPHAR"),
              ElementsAre("NULL|NULL|ADMIN"));
  EXPECT_EQ(DepHarCikisYaz(Of("", 1), kNone).Sonuc, isStokKodu);
  // The balance of 5 limits a relocation even before the parameters below are switched on.
  EXPECT_EQ(DepHarCikisYaz(Of("A", 6), kRelocation).Sonuc, isMiktar);

  company.Set("TBLDEPPARAM", {{"IRSKAYIT_TUTSUN", "E"}, {"BAKIYEZORLANSIN", "E"}});
  EXPECT_EQ(DepHarCikisYaz(Of("A", 3, 1), kPicking).Sonuc, isOk);
  // The cell still holds exactly 5 - 3 = 2, but movement 1 would reach 3 + 2 = 5, over its 4. The
  // next issue is the reverse case: 3 fits movement 2, but the cell has just 2.
  EXPECT_EQ(DepHarCikisYaz(Of("A", 2, 1), kPicking).Sonuc, isMiktar) << "more than the movement";
  EXPECT_EQ(DepHarCikisYaz(Of("A", 3, 2), kPicking).Sonuc, isMiktar) << "more than the cell";

  company.Set("TBLDEPPARAM", {{"BAKIYEZORLANSIN", "H"}});
  // The issue refused above now passes, though the cell holds 2 and 3 are taken.
  EXPECT_EQ(DepHarCikisYaz(Of("A", 3, 2), kPicking).Sonuc, isOk);
  EXPECT_THAT(messages, Showed(33, 223));

  // A failing insert comes back as the result isNOK, so callers have to look at Sonuc.
  company.FailSql("INSERT INTO DEPHAR");
  EXPECT_EQ(DepHarCikisYaz(Of("A", 1), kNone).Sonuc, isNOK);
}

}  // namespace
