/*
 * Runs the stock costing functions against a small company database and checks the costs they
 * return, the values they write to the movements and the errors they raise. The StockCosts fixture
 * books one January of receipts and issues for a single stock; its tests add movements of their
 * own, then read costs through Cost or call a costing function directly. Further tests share a
 * product's value among its parts, reset the deliveries of order lines and look for the cost view.
 * The settings behind GV() are shared state, so a test that changes one affects the costing calls
 * that follow it.
 */
#include "stock/costing/stock_cost.h"

#include <future>

#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/enteg_tree.h"
#include "platform/base/variant.h"
#include "production/capacity/capacity_options.h"
#include "production/capacity/recipe_fetch.h"
#include "stock/costing/average_cost.h"
#include "stock/costing/breakdown_cost.h"
#include "stock/costing/cost_sql.h"
#include "stock/costing/delivery_reset.h"
#include "stock/costing/last_cost.h"
#include "stock/costing/layer_cost.h"
#include "stock/counts/engine/count_cost.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/mrp.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"
#include "tests/support/waybills.h"

namespace {

using testing::ElementsAre;

// 2024 is a leap year, so February ends on the 29th; the periods that end on Day(2, 29) and the
// layer ages counted across February depend on it.
TDateTime Day(int month, int day) { return EncodeDate(2024, month, day); }

// Many expected figures rest on the constructor's January: 10 at 5, 10 at 7 and 5 at 10 come in,
// which is 25 worth 170, and 13 go out. Changing a movement there shifts the averages, layers and
// balances that the tests below expect.
class StockCosts : public CompanyTest {
 protected:
  // January: 12 are left.
  StockCosts() {
    AddStock(
        company, "A'1",
        {{"SATIS_FIAT2", 120}, {"FIAT_BIRIMI", "2"}, {"PAYDA_1", 12}, {"KDV_ORANI", 20}, {"ALIS_FIAT1", 4}});
    In(Day(1, 2), 10, 5);
    In(Day(1, 5), 10, 7);
    Out(Day(1, 10), 5);
    // STHAR_BF differs from the price of 10 so that a cost taken from one field cannot pass for a
    // cost taken from the other.
    In(Day(1, 15), 5, 10, {{"STHAR_BF", 11}});
    Out(Day(1, 20), 8);
  }

  void In(TDateTime day, double quantity, double price, Cells cells = {}) {
    cells.insert(cells.end(), {{"STHAR_TARIH", VarFromDateTime(day)}, {"STHAR_NF", price}});
    AddReceipt(company, stock, 1, quantity, cells);
  }

  // Cells passed by a caller replace the default ones entirely: an issue with its own cells has
  // neither the type J nor the price of 20 unless it names them again.
  void Out(TDateTime day, double quantity, Cells cells = {{"STHAR_HTUR", "J"}, {"STHAR_NF", 20}}) {
    cells.push_back({"STHAR_TARIH", VarFromDateTime(day)});
    AddIssue(company, stock, 1, quantity, cells);
  }

  StockCost Cost(int type, TDateTime last_day = Day(1, 31)) {
    // The costing call gets the card together with the stock's total quantities in and out. The
    // join picks the totals of branch 1, warehouse 0 and no variant, so the stock must have moved
    // there before Cost is called.
    const TXQuery card(
        "SELECT S.*, P.TOP_GIRIS_MIK, P.TOP_CIKIS_MIK FROM STSABIT S JOIN STOKPH P ON P.STOK_KODU = "
        "S.STOK_KODU"
        " WHERE S.STOK_KODU = $0 AND P.SUBE_KODU = 1 AND P.DEPO_KODU = 0 AND P.YAPKOD IS NULL",
        stock);
    return StokMaliyetFiyatiVer(
        CostType(type), {.stock = stock, .first_day = Day(1, 1), .last_day = last_day, .age_on = last_day},
        card);
  }

  // Runs the layer costing in its update mode, which writes the cost of each January issue into
  // the movements; IssueCosts reads them back. FIFO or LIFO is chosen by the flag, and the
  // condition becomes part of the SQL.
  void WriteLayerCosts(bool fifo, const QString& condition = "1 = 1") {
    TXQuery(LifoFifoSql({.condition = condition,
                         .first_day = Day(1, 1),
                         .last_day = Day(1, 31),
                         .mode = LifoFifoCall::kUpdate,
                         .fifo = fifo,
                         .branch = 1}));
  }

  // Gives one text per issue in date order, the written cost first and the price after it, as in
  // "5.75|20".
  QStringList IssueCosts() {
    return company.Rows(
        "SELECT STHAR_IAF, STHAR_NF FROM TBLSTHAR WHERE STHAR_GCKOD = 'C' ORDER BY STHAR_TARIH");
  }

  // A line of production slip F1 of February 10.
  static Cells OnSlip(Cells cells) {
    cells.insert(cells.end(), {{"FISNO", "F1"}, {"STHAR_HTUR", "A"}, {"STHAR_TARIH", "2024-02-10"}});
    return cells;
  }

  // Slip F1 makes KIT by its recipe over all its levels: 100 of value goes in, and each part comes out in its
  // quantity, at a value of 1, at its level of the recipe.
  void ProduceKitByRecipe(const std::vector<std::tuple<const char*, int, const char*>>& parts) {
    company.Insert("TBLSTOKURS", {{"SUBE_KODU", 1},
                                  {"URETSON_FISNO", "F1"},
                                  {"BELGE_TIPI", "H"},
                                  {"URETSON_MAMUL", "KIT"},
                                  {"TUMSEVIYELER", "E"}});
    // KIT is booked as an issue and its parts as receipts, so after costing the parts' quantities
    // times their prices must come to this 100 again.
    AddIssue(company, "KIT", 1, 1, OnSlip({{"STHAR_BGTIP", "V"}, {"STHAR_NF", 100}}));
    const Cells part{{"STHAR_BGTIP", "U"}, {"STHAR_ACIKLAMA", "Uretim"}, {"STHAR_NF", 1}};
    for (const auto& [code, quantity, level] : parts)
      company.Insert("TBLKALEMDETAY", {{"SUBE_KODU", 1},
                                       {"TABLOTIPI", 0},
                                       {"REFINCKEYNO", AddReceipt(company, code, 1, quantity, OnSlip(part))},
                                       {"RECSEVIYE", level}});
  }

  // Costs slip F1 by KIT's recipe as it stands now.
  void CostKitByRecipe() {
    TCapacityOptions options;
    options.ReceteyeHammaddeGetir = options.TumSeviyeler = true;
    TStringRecordEngine strings;
    // A new engine for each call lets a test change the recipe between two costings and have the
    // second one work with the change.
    TCapacityReceteGetirEngine recipes(options, nullptr, strings);
    recipes.InitializeEngineForDDMRP({"KIT|#|"});
    MamulMaliyetiHesapla("F1", "KIT", Day(2, 10), &recipes);
  }

  // The apostrophe in the code makes a statement fail if it puts the code between quotes without
  // doubling it.
  QString stock = "A'1";
};

TEST_F(StockCosts, EachTypeGivesItsCost) {
  // A large, dear receipt in branch 2 must leave the costs and the balance of 12 in branch 1 as
  // they are.
  In(Day(1, 25), 100, 99, {{"SUBE_KODU", 2}});
  // Type 1 is 170 / 25 = 6.8. Type 2 averages as it goes: 20 worth 120, less 5 at 6, leaves 90,
  // and 50 more makes 140 / 20 = 7. Type 3 keeps the newest 12, 7 at 7 and 5 at 10, so 99 / 12 =
  // 8.25; type 4 keeps the oldest, 10 at 5 and 2 at 7, so 64 / 12. Types 5 and 6 read 10 and 11
  // from the last receipt, type 7 the card's 4. Type 9 is 120 / 12 = 10, and type 13 adds 20 % to
  // that.
  const std::pair<int, double> costs[] = {{1, 6.8}, {2, 7},  {3, 8.25}, {4, 64 / 12.0}, {5, 10},   {6, 11},
                                          {7, 4},   {9, 10}, {13, 12},  {18, 0},        {19, 6.8}, {21, 0}};
  for (const auto& [type, cost] : costs) EXPECT_NEAR(Cost(type).unit_cost, cost, 1e-8) << "type " << type;
  for (const int type : {1, 2, 3, 4, 19}) EXPECT_EQ(Cost(type).totals.MBakiye, 12) << "type " << type;

  // A rate with decimals counts whole.
  company.Update("TBLSTSABIT", {{"KDV_ORANI", 0.5}});
  EXPECT_NEAR(Cost(13).unit_cost, 10.05, 1e-8);
  // With a divisor of zero on the card the cost is 0, not a failed division.
  company.Update("TBLSTSABIT", {{"PAYDA_1", 0}});
  EXPECT_EQ(Cost(9).unit_cost, 0);
}

TEST_F(StockCosts, LayersAreWhatIsLeftOfTheReceipts) {
  const auto layers = [&](int type, TDateTime day) {
    QStringList texts;
    for (const TRap_Rec& layer : Cost(type, day).layers)
      texts << QString("%1 at %2, %3 days").arg(layer.LMIKTAR).arg(layer.LFIAT).arg(layer.LGUN);
    return texts;
  };
  // FIFO has used up the first 10 and 3 of the second receipt. Ages run from the receipt's date to
  // the last day asked for: 5 January to 31 January is 26 days.
  EXPECT_THAT(layers(3, Day(1, 31)), ElementsAre("7 at 7, 26 days", "5 at 10, 16 days"));
  EXPECT_THAT(layers(4, Day(3, 1)), ElementsAre("10 at 5, 59 days", "2 at 7, 56 days"));
  // The pair holds the quantities received and issued so far, and the last argument is what is
  // taken next. FIFO takes 7 at 7 and 3 at 10, 79 / 10 = 7.9; LIFO takes 2 at 7 and 2 at 5, 24 / 4
  // = 6.
  EXPECT_EQ(FifoBirimMaliyetVer({.stock = stock}, {25, 13}, 10), 7.9);
  EXPECT_EQ(LifoBirimMaliyetVer({.stock = stock}, {25, 13}, 4), 6);
}

// A count shortage priced by LIFO costs what it takes from the newest layers, as one priced by FIFO what it
// takes from the oldest; a surplus, which takes nothing, is priced at the layers that are left.
TEST_F(StockCosts, ACountShortageByLifoCostsTheLayersItTakes) {
  const CostCard card{.stock = stock};
  double currency = 0;
  const double shortage = SayimMaliyetFiyatiVer(card, 4, true, currency, 4, Day(1, 31));
  const double surplus = SayimMaliyetFiyatiVer(card, 4, false, currency, 4, Day(1, 31));
  const CostRequest period{.stock = stock, .first_day = kEarliestCostDate, .last_day = Day(1, 31)};
  // The shortage of 4 costs 6 each, while the 12 that are left average 64 / 12, about 5.33; the
  // last check keeps the two from being mixed up.
  EXPECT_EQ(shortage, LifoBirimMaliyetVer(period, {25, 13}, 4));
  EXPECT_EQ(surplus, LifoMaliyetVer(period, {25, 13}).unit_cost);
  EXPECT_NE(shortage, surplus);
}

TEST_F(StockCosts, TheDatabaseAndTheMonthWalkAgree) {
  In(Day(2, 1), 8, 9.3);
  // January leaves 12 at 6.8, worth 81.6. With 8 at 9.3, worth 74.4, that is 156 / 20 = 7.8.
  EXPECT_NEAR(Cost(19, Day(2, 1)).unit_cost, 7.8, 1e-8);

  In(Day(3, 3), 2, 30, {{"STHAR_HTUR", "L"}, {"STHAR_IAF", 6.8}});
  In(Day(3, 4), 1, 30, {{"STHAR_HTUR", "L"}, {"STHAR_IAF", 0.000001}});
  // A receipt of no quantity still adds its price of 14 to the value, so the average rises without
  // a change of the balance.
  In(Day(3, 5), 0, 14, {{"STHAR_HTUR", "E"}});
  In(Day(3, 6), 50, 1, {{"STHAR_HTUR", "B"}, {"C_YEDEK6", "D"}});
  Out(Day(3, 7), 3, {{"STHAR_HTUR", "L"}, {"STHAR_NF", 9.3}});
  // This takes out more than the average counts as left, so the months after it are compared with
  // a balance below zero, and the June receipt then sets the cost to its own price of 12.
  Out(Day(5, 7), 25);
  In(Day(6, 30), 10, 12);
  // The same month is costed with the setting off and then on. Both ways must agree also in months
  // without movements, such as April, July and August.
  for (int month = 1; month <= 8; ++month) {
    GV().OzelMaliyet = false;
    const StockCost walked = Cost(19, LastDayOfTheMonth(Day(month, 1)));
    GV().OzelMaliyet = true;
    const StockCost asked = Cost(19, LastDayOfTheMonth(Day(month, 1)));
    EXPECT_NEAR(asked.unit_cost, walked.unit_cost, 1e-8) << "month " << month;
    EXPECT_EQ(asked.totals.MBakiye, walked.totals.MBakiye) << "month " << month;
  }
  // Starts from February's 20 at 7.8, adds 2 at their cost of 6.8 and the bare value of 14, and
  // takes off 3 at 9.3. The receipt of 1 with a cost of 0.000001 and the one of 50 marked D are
  // not in the 19.
  EXPECT_NEAR(Cost(19, Day(3, 31)).unit_cost, (20 * 7.8 + 2 * 6.8 + 14 - 3 * 9.3) / 19, 1e-8);
  EXPECT_EQ(Cost(19, Day(6, 30)).unit_cost, 12);
}

TEST_F(StockCosts, AnEarlierStartGivesOneAverageOnThisThreadOnly) {
  GV().OzelMaliyet = true;
  In(Day(2, 1), 8, 9.3);
  // While this object lives, the period starts at the caller's first day, so January and February
  // make one average: (170 + 74.4) / 33, about 7.41, instead of February's 7.8.
  const MaliyetBasTarihKullan callers_start;
  EXPECT_NEAR(Cost(19, Day(2, 29)).unit_cost, (170 + 8 * 9.3) / 33, 1e-8);
  EXPECT_EQ(MaliyetBasTarihKullan::PeriodStart(Day(1, 1), Day(2, 29)), Day(1, 1));
  // launch::async runs the call on another thread, where the object above has no effect and the
  // period starts with the month of its last day.
  EXPECT_EQ(std::async(std::launch::async, MaliyetBasTarihKullan::PeriodStart, Day(1, 1), Day(2, 29)).get(),
            Day(2, 1));
}

TEST_F(StockCosts, WritingLayerCostsFollowsABackDatedReceipt) {
  Out(Day(1, 25), 2, {{"STHAR_HTUR", "D"}});
  WriteLayerCosts(true);
  // The first issue takes 5 at 5. The second takes 5 at 5 and 3 at 7, 46 / 8 = 5.75. The third, of
  // type D, has its price replaced by the cost as well, while the other two keep their price of
  // 20.
  EXPECT_THAT(IssueCosts(), ElementsAre("5|20", "5.75|20", "7|7"));

  // The earlier receipt becomes the oldest layer, so the costs already written must move: the
  // first issue now takes 5 at 2, and the next two together use up the 10 at 5.
  In(Day(1, 1), 5, 2);
  WriteLayerCosts(true);
  EXPECT_THAT(IssueCosts(), ElementsAre("2|20", "5|20", "5|5"));
}

TEST_F(StockCosts, TheConditionOfTheProcedureCannotWrite) {
  // The text closes the bracket of the condition and brings a second statement. The call must
  // throw, and the constructor's three receipts and two issues must still be there.
  EXPECT_THROW(WriteLayerCosts(true, "1 = 1); DELETE FROM TBLSTHAR WHERE (1 = 1"), Exception);
  EXPECT_EQ(company.Count("TBLSTHAR"), 5);
}

TEST_F(StockCosts, VariantsHaveLayersOfTheirOwn) {
  In(Day(1, 3), 2, 50, {{"YAPKOD", "RED"}});
  In(Day(1, 4), 2, 70, {{"YAPKOD", "RED"}});
  Out(Day(1, 6), 3, {{"YAPKOD", "RED"}});
  const CostRequest red{.stock = stock, .variant = "RED", .last_day = Day(1, 31)};
  GV().OzelMaliyet = true;
  // Of RED's 4 in and 3 out, the one left is from the receipt at 70; its average is (100 + 140) /
  // 4 = 60. The January movements without a variant enter neither figure.
  EXPECT_EQ(FifoMaliyetVer(red, {4, 3}).unit_cost, 70);
  EXPECT_EQ(DonemOrtalamaMaliyetVer(red).unit_cost, 60);
}

TEST_F(StockCosts, FiledCostsAreFoundThroughTheCostGroup) {
  company.Update("TBLSTSABITEK", {{"MGRUP", "G"}})
      .Insert("TBLMALIGRUP", {{"GRUPKOD", "G"}, {"HANGIOLCUBIRIMI", 2}})
      .Execute(
          "INSERT INTO TBLMALIYET (KOD, TARIH, ORTMAL) VALUES ('G', '2024-01-30', 60), ('G', '2024-02-28', "
          "72), ('H', '2024-02-28', 9)");
  // The cost filed on 28 February is passed over for a date in the same month, so January's 60 is
  // found, and it comes back as filed, without conversion.
  EXPECT_EQ(OncekiOrtalamaMaliyetVer(stock, false, Day(2, 29)), 60);
  // February's 72 is filed for the group's unit 2, and the card's divisor of 12 turns it into 6
  // for one stock unit.
  EXPECT_EQ(OncekiAyOrtalamaMaliyeti(stock, Day(3, 31)), 6);
  // A unit that the card cannot convert gives no cost, not the unit's own figure.
  company.Update("TBLSTSABIT", {{"PAY_1", 0}});
  EXPECT_EQ(OncekiAyOrtalamaMaliyeti(stock, Day(3, 31)), 0);
  company.Update("TBLSTSABIT", {{"PAY_1", 1}});
  GV().OzelMaliyet = true;
  EXPECT_EQ(DonemOrtalamaMaliyetVer({.stock = stock, .last_day = Day(1, 31)}, {true, true}).unit_cost, 5);
  // The month-end table is only a shortcut; without it the month is averaged.
  company.FailSql("FROM MALIYET ML");
  EXPECT_NEAR(DonemOrtalamaMaliyetVer({.stock = stock, .last_day = Day(1, 31)}, {true, true}).unit_cost, 6.8,
              1e-9);

  company.Branch(2)
      .Insert("TBLSTMGRUP", {{"STOKKODU", stock}, {"MGRUP", "H"}})
      .ProgramParameter("MALIYET", "SUBE_BAZINDA_MALIYET");
  // With costs kept by branch, the group comes from branch 2's own row, H, and no longer from the
  // card's G.
  EXPECT_EQ(OncekiOrtalamaMaliyetVer(stock, false, Day(3, 1)), 9);
}

TEST_F(StockCosts, TheHeadOfficeAveragesOverBranches) {
  WriteLayerCosts(true);
  In(Day(2, 5), 8, 12, {{"SUBE_KODU", 2}});
  TEntegTree balances;
  balances.SetValue(2, 0);
  balances.SetValue(1, 0);
  // Branch 1 has 170 less the written issue costs of 25 + 46, which leaves 99 for 12; branch 2 has
  // 96 for 8. The layer costs therefore have to be written first.
  EXPECT_NEAR(MerkezSubeMaliyetVer(stock, balances, Day(2, 1), Day(2, 29)), (99 + 96) / 20.0, 1e-8);
  // The tree keeps the order in which the branches were set, not that of their numbers: GetMap(0)
  // is the balance of branch 2, while GetValue(1) looks up branch 1 by its key.
  EXPECT_EQ(balances.GetKey(0), 2);
  EXPECT_EQ(balances.GetValue(1), 12);
  EXPECT_EQ(balances.GetMap(0), 8);
  EXPECT_EQ(SonCikisMaliyetiVer(stock, Day(2, 10)), 5.75);
}

TEST_F(StockCosts, ThePartsOfAProductShareItsValue) {
  AddStock(company, "KIT");
  AddStock(company, "B", {{"ALIS_FIAT1", 3.2}});
  company.Insert("URMPAR", {{"SUBE_KODU", 1}, {"MALIYET_ALISFIYAT1", "E"}});
  AddIssue(company, "KIT", 1, 1, OnSlip({{"STHAR_BGTIP", "V"}, {"STHAR_NF", 100}, {"EKALAN", "not"}}));
  AddReceipt(company, "B", 1, 5, OnSlip({{"STHAR_BGTIP", "U"}, {"STHAR_ACIKLAMA", "Uretim"}}));
  AddReceipt(company, stock, 1, 5,
             OnSlip({{"STHAR_BGTIP", "U"}, {"STHAR_ACIKLAMA", "Uretim"}, {"STHAR_NF", 6.8}}));

  MamulMaliyetiHesapla("F1", "KIT", Day(2, 10));

  // B has no price and is weighed at its purchase price, 5 x 3.2 = 16, against 5 x 6.8 = 34. The
  // value of 100 splits into 32 and 68, which is 6.4 and 13.6 a piece. The product's own EKALAN
  // stays as it was.
  EXPECT_THAT(
      company.Rows("SELECT STHAR_NF, STHAR_IAF, EKALAN FROM TBLSTHAR WHERE FISNO = 'F1' ORDER BY INCKEYNO"),
      ElementsAre("100|100|not", "6.4|0|NULL", "13.6|0|NULL"));
}

TEST_F(StockCosts, ThePartsOfAProductTakeTheCostSharesOfItsRecipe) {
  AddMrpStock(company, "KIT", true);
  AddMrpStock(company, "P1", false);
  AddMrpStock(company, "P2", false);
  AddRecipeLine(company, "KIT", "P1", 1, {{"OPNO", "0010"}, {"MALIYET_YUZDESI", 50}});
  AddRecipeLine(company, "KIT", "P2", 2, {{"OPNO", "0020"}, {"MALIYET_YUZDESI", 50}});
  ProduceKitByRecipe({{"P1", 10, "1.1"}, {"P2", 20, "1.2"}});

  CostKitByRecipe();
  const QString parts =
      "SELECT STHAR_NF FROM TBLSTHAR WHERE FISNO = 'F1' AND STHAR_BGTIP = 'U' ORDER BY INCKEYNO";
  EXPECT_THAT(company.Rows(parts), ElementsAre("5", "2.5")) << "half the value each";

  company.Execute("UPDATE TBLSTOKURM SET MALIYET_YUZDESI = 49 WHERE HAM_KODU = 'P2'");
  // The first costing left 5 and 2.5 as prices. They would split the value in halves again and
  // hide which way was taken; at 1 each, 30 pieces share 100, which is 3.33333333.
  company.Execute("UPDATE TBLSTHAR SET STHAR_NF = 1 WHERE FISNO = 'F1' AND STHAR_BGTIP = 'U'");
  CostKitByRecipe();
  EXPECT_THAT(company.Rows(parts), ElementsAre("3.33333333", "3.33333333"))
      << "shares short of 1: by the parts' own costs";
}

// Shares of 70, 20 and 10 make the whole though their sum in binary falls a hair short of 1.
TEST_F(StockCosts, CostSharesThatMakeTheWholeAreTakenDespiteRounding) {
  AddMrpStock(company, "KIT", true);
  const std::tuple<const char*, int, const char*, const char*> parts[] = {
      {"P1", 70, "0010", "1.1"}, {"P2", 20, "0020", "1.2"}, {"P3", 10, "0030", "1.3"}};
  for (const auto& [part, share, operation, level] : parts) {
    AddMrpStock(company, part, false);
    AddRecipeLine(company, "KIT", part, 1, {{"OPNO", operation}, {"MALIYET_YUZDESI", share}});
  }
  ProduceKitByRecipe({{"P1", 1, "1.1"}, {"P2", 1, "1.2"}, {"P3", 1, "1.3"}});
  CostKitByRecipe();
  // Had the shares been refused, the three parts, each 1 at a value of 1, would have got a third
  // of the value each.
  EXPECT_THAT(company.Rows("SELECT STHAR_NF FROM TBLSTHAR WHERE FISNO = 'F1' AND STHAR_BGTIP = 'U' "
                           "ORDER BY INCKEYNO"),
              ElementsAre("70", "20", "10"));
}

TEST_F(StockCosts, ADatabaseWithoutTheCostViewWarns) {
  company.Execute("DROP VIEW STHAREKMALIYET");
  // What reads the movements alone needs no cost view.
  Out(Day(1, 25), 1, {{"STHAR_HTUR", "J"}, {"STHAR_IAF", 6}});
  EXPECT_EQ(SonCikisMaliyetiVer(stock, Day(2, 10)), 6);
  TEntegTree balances;
  balances.SetValue(1, 0);
  EXPECT_NO_THROW(MerkezSubeMaliyetVer(stock, balances, Day(2, 1), Day(2, 29)));
  try {
    Cost(1);
    ADD_FAILURE() << "no warning";
  } catch (const Exception& error) {
    EXPECT_EQ(error.ClassName(), "EKavrelWarning");
  }
}

// The shipments' step is told before the movements are touched.
TEST_F(StockCosts, TheDeliveryResetTellsEachStepBeforeIt) {
  QStringList seen;
  company.ObserveSql([&](const QString& sql) {
    for (const char* table : {"TBLSIPATRA", "TBLSTHAR"})
      if (sql.contains(QString(table) + " SET F_YEDEK5=F_YEDEK5+1")) seen << table;
  });
  Transaction transaction;
  SiparisDepoTeslimDuzelt(stock, stock, {}, [&](const QString& text) { seen << text; });
  const QString totals = GetModulMessageText(2204, kStock), shipments = GetModulMessageText(2205, kStock);
  // Both messages must be present before their places are compared: a missing one has the index -1
  // and would pass as coming first.
  EXPECT_THAT(seen, testing::IsSupersetOf({totals, shipments}));
  EXPECT_LT(seen.indexOf(totals), seen.indexOf("TBLSIPATRA"));
  EXPECT_LT(seen.indexOf(shipments), seen.indexOf("TBLSTHAR")) << seen.join(" / ").toStdString();
}

// Where warehouses keep their deliveries apart, an order line takes back what their balances say of it, and a
// line that they do not name starts again from nothing.
TEST_F(StockCosts, TheDeliveryResetTakesTheSeparateDeliveriesOfAnOrderLine) {
  company.ProgramParameter("DEVIR", "SIPDEPTESAYRI", "E");
  AddOrderLine(company, "S1", "120.001", 1, stock, 10, 9);
  AddOrderLine(company, "S1", "120.001", 2, stock, 10, 9);
  company.Insert("TBLDEPTESAYRIBAKIYE", {{"FISNO", "S1"},
                                         {"STRA_SIPKONT", 1},
                                         {"STHAR_ACIKLAMA", "120.001"},
                                         {"STOK_KODU", stock},
                                         {"FIRMA_DOVTUT", 4},
                                         {"FIRMA_DOVMAL", 1}});
  SiparisDepoTeslimDuzelt(stock, stock, {}, {});
  EXPECT_THAT(
      company.Rows("SELECT STRA_SIPKONT, FIRMA_DOVTUT, FIRMA_DOVMAL, F_YEDEK3 FROM TBLSIPATRA ORDER BY "
                   "STRA_SIPKONT"),
      ElementsAre("1|4|1|0", "2|0|0|0"));
}

// Only a missing view is told as one; another failure of the look is the database's, and the next call
// looks again.
TEST(CostView, AFailedLookIsNoMissingViewAndIsTakenAgain) {
  Messages messages;
  Company company;
  ClearAllQuery();
  company.FailSql("SELECT COUNT(*) FROM STHAREKMALIYET");
  try {
    MaliyetTablosuKontrol();
    ADD_FAILURE() << "the failure was swallowed";
  } catch (const Exception& error) {
    EXPECT_NE(error.ClassName(), "EKavrelWarning");
  }
  EXPECT_NO_THROW(MaliyetTablosuKontrol());
}

TEST(CostView, IsLookedForAgainInTheNextCompany) {
  Messages messages;
  {
    // The inner block ends this company before the next one is opened, so a missing view
    // remembered from here would show up as an error there.
    Company without_view;
    without_view.Execute("DROP VIEW STHAREKMALIYET");
    EXPECT_THROW(MaliyetTablosuKontrol(), Exception);
  }
  Company with_view;
  EXPECT_NO_THROW(MaliyetTablosuKontrol());
}

TEST_F(StockCosts, HaveTheirOracleForms) {
  // The view is looked for while the database type is still the connected one; after the switch
  // the test only builds SQL text.
  MaliyetTablosuKontrol();
  GV().DataBaseType = dtOracle;
  EXPECT_THAT(OracleSql(LifoFifoSql({.condition = "Stok_Kodu = 'A'",
                                     .first_day = Day(1, 1),
                                     .last_day = Day(1, 31),
                                     .mode = LifoFifoCall::kLayers,
                                     .branch = 1}))
                  .toStdString(),
              testing::StartsWith("Begin LIFOFIFO ('Stok_Kodu = ''A''',"));
  // Oracle numbers rows before it sorts them within one query, so the limit has to stand outside
  // the sorted one to give the latest cost.
  EXPECT_THAT(OracleSql(FirstRowSql(FiledCostsSql("A") + " ORDER BY ML.TARIH DESC")).toStdString(),
              testing::EndsWith("DESC) WHERE ROWNUM = 1"));
  // The type is a shared setting and has to go back to the connected database's. The checks above
  // are EXPECTs, which do not leave the test when they fail, so this line is still reached.
  GV().DataBaseType = dtMsSQL;
}

}  // namespace
