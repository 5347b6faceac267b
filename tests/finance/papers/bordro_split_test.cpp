/*
 * Drives the dialog that splits the total of a bordro into parts for several accounts, and checks
 * the comparison of totals on its own. A test hands a script to ExpectDialog and then calls Split,
 * which runs the modal dialog while the script fills it. The parts go in and come out through the
 * fixture's vector, so a test can preload them and inspect what is left afterwards. What the user
 * sees is read from the grid, the status panels and the focused field.
 */
#include "finance/papers/bordro_split.h"

#include <QTableView>

#include "controls/grids/string_grid.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kCheques = 9;

class BordroSplit : public CompanyTest {
 protected:
  BordroSplit() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
        .Account("120.002", {{"CARI_ISIM", "Deniz Toptan"}})
        .Account("120.003", {{"CARI_ISIM", "Çınaraltı"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000001"},
                            {"SC_ALB_NO", "A00000000000007"},
                            {"SC_VERENK", "120.001"},
                            {"VADETRH", "2027-02-20"},
                            {"TUTAR", 10000}});
  }

  // Hands the fixture's parts and print flag to the dialog, which changes both. The result is true
  // when the dialog was left with a confirmed split. The second argument, false here, is the one
  // that limits a bordro to local money.
  bool Split(double total, int currency = 0, double currency_total = 0) {
    return ParcalamaGirisi(parts, false, currency, total, currency_total, kCheques, print, "MCEK",
                           "A00000000000007", "SC_ALB_NO");
  }

  // Saves one part through the entry fields. The explanation is built from the account, so
  // "120.002" gives "120.002 payı" and a row can be told by it.
  static void Enter(ScreenDriver& form, const QString& account, double amount) {
    form.Fill({{"CariKodu", account}, {"Aciklama", account + " payı"}, {"Tutar", amount}});
    form.Click("KaydetBtn");
  }

  // As a double click on the row does.
  static void EditRow(ScreenDriver& form, int row) {
    auto& grid = form.Get<TStrGrid>("ParcalamaStrGrid");
    // The row has to be current before the double click, which loads the current row into the
    // entry.
    grid.SetRow(row);
    grid.DblClick();
  }

  static QStringList Row(ScreenDriver& form, int row) {
    auto& grid = form.Get<TStrGrid>("ParcalamaStrGrid");
    QStringList cells;
    // Column 0 is left out. The five read are account, account name, explanation, type and amount,
    // for example "120.003|Çınaraltı|120.003 payı|T|3.999,99" when joined.
    for (int column = 1; column <= 5; ++column) cells << grid.GetKavCells(column, row);
    return cells;
  }

  // The titles of the columns too narrow for their title or one of their cells.
  static QStringList Cramped(ScreenDriver& form) {
    const QTableView& table = form.Get<TStrGrid>("ParcalamaStrGrid").Table();
    const QAbstractItemModel& model = *table.model();
    const QFontMetrics metrics(table.font());
    QStringList cramped;
    for (int column = 0; column < model.columnCount(); ++column) {
      const QString title = model.headerData(column, Qt::Horizontal).toString();
      // The width needed starts at the title and grows to the widest cell, measured in the table's
      // own font.
      int needed = metrics.horizontalAdvance(title);
      for (int row = 0; row < model.rowCount(); ++row)
        needed = std::max(needed, metrics.horizontalAdvance(model.index(row, column).data().toString()));
      // Each entry reads "title=width/needed/column count", so a failing test shows by how many
      // pixels the column falls short.
      if (table.columnWidth(column) < needed)
        cramped << title + "=" + QString::number(table.columnWidth(column)) + "/" + QString::number(needed) +
                       "/" + QString::number(form.Get<TStrGrid>("ParcalamaStrGrid").ColumnCount());
    }
    return cramped;
  }

  // Filled by the dialog and kept when it is cancelled, so the size alone does not tell whether a
  // split was confirmed.
  std::vector<TParcalama> parts;
  bool print = false;
};

// The first attempt is one hundredth short: 6000 + 3999.99 = 9999.99 against 10000. It is refused
// with message 1241 and the dialog stays open at the account. Correcting the second part to 4000
// closes the gap.
TEST_F(BordroSplit, PartsThatMakeTheTotalAreConfirmedAndOthersRefused) {
  ExpectDialog([](ScreenDriver& form) {
    Enter(form, "120.002", 6000);
    Enter(form, "120.003", 3999.99);
    EXPECT_EQ(Row(form, 2).join('|'), "120.003|Çınaraltı|120.003 payı|T|3.999,99");
    EXPECT_EQ(form.Text("StatusPanel1"), "9.999,99");
    EXPECT_EQ(form.Text("StatusPanel5"), "10.000,00");
    form.Screenshot("bordro_split");
    EXPECT_THAT(Cramped(form), testing::IsEmpty());
    form.Click("OkBtn");
    EXPECT_TRUE(form.IsOpen());
    EXPECT_EQ(form.Focused(), "CariKodu");

    // The second part is corrected from its row.
    EditRow(form, 2);
    EXPECT_EQ(form.Text("CariKodu"), "120.003");
    form.Fill("Tutar", 4000);
    // Saving after EditRow replaces the edited part instead of adding one, which is why two parts
    // remain at the end.
    form.Click("KaydetBtn");
    form.Fill("ParBasCB", true);
    form.Click("OkBtn");
  });
  ASSERT_TRUE(Split(10000));
  EXPECT_THAT(messages, Showed(kCheques, 1241));
  EXPECT_TRUE(print);
  // The test must stop on a wrong size, since the lines below index into the vector.
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].CariKod, "120.002");
  EXPECT_EQ(parts[1].Tutar, 4000);
  EXPECT_EQ(parts[1].Tip, u'T');
  EXPECT_EQ(parts[1].Aciklama, "120.003 payı");
}

// Each of the three conditions is broken in turn, and the focus shows which field was refused. The
// total on the panel stays at 0,00 until a part passes all of them.
TEST_F(BordroSplit, APartNeedsAKnownAccountAPaperOfTheBordroAndAnAmount) {
  // A second bordro with a paper of its own: the number exists in the table, but its SC_ALB_NO
  // differs from the one being split.
  company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                             {"SC_NO", "A00000000000050"},
                             {"SC_ALB_NO", "A00000000000009"},
                             {"SC_VERENK", "120.001"},
                             {"VADETRH", "2027-03-20"},
                             {"TUTAR", 10000}});
  ExpectDialog([](ScreenDriver& form) {
    Enter(form, "120.999", 100);
    EXPECT_EQ(form.Focused(), "CariKodu");
    form.Fill({{"CariKodu", "120.002"}, {"Tutar", 0}});
    form.Click("KaydetBtn");
    EXPECT_EQ(form.Focused(), "Tutar");
    form.Fill("Tutar", 100);
    for (const char* number : {"A00000000000099", "A00000000000050"}) {  // unknown, of another bordro
      form.Fill("CekSenNo", number);
      form.Click("KaydetBtn");
      EXPECT_EQ(form.Focused(), "CekSenNo") << number;
      EXPECT_EQ(form.Text("StatusPanel1"), "0,00") << number;
    }
    form.Fill("CekSenNo", "A00000000000001");
    form.Click("KaydetBtn");
    EXPECT_EQ(form.Text("StatusPanel1"), "100,00");
    form.Click("CancelBtn");
  });
  // Cancelling gives false but does not undo the saved part. A caller has to look at the result
  // before using the parts.
  EXPECT_FALSE(Split(10000));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].CekSenNo, "A00000000000001");
}

TEST_F(BordroSplit, DeletingNeedsThePartsOwnAccountInTheEntry) {
  TParcalama part;
  part.CariKod = "120.002";
  part.Tutar = 10000;
  // The same part twice; only the account of the second is then changed, so the amounts cannot
  // tell the two apart.
  parts = {part, part};
  parts[1].CariKod = "120.003";
  ExpectDialog([this](ScreenDriver& form) {
    EXPECT_EQ(Row(form, 2).join('|'), "120.003|Çınaraltı||T|10.000,00");
    EditRow(form, 1);
    form.Fill("CariKodu", "120.003");
    form.Click("SilBtn");  // the code no longer is the part's
    // Still 2 x 10000: nothing was deleted while the entry held the other part's account.
    EXPECT_EQ(form.Text("StatusPanel1"), "20.000,00");
    form.Fill("CariKodu", "120.002");
    // The answer has to be ready before the click, because the question is asked while the click
    // is being handled.
    messages.Yes();
    form.Click("SilBtn");
    // The remaining part moves up to row 1, and its 10000 alone now makes the total that OK
    // requires.
    EXPECT_EQ(Row(form, 1).join('|'), "120.003|Çınaraltı||T|10.000,00");
    EXPECT_EQ(form.Text("StatusPanel1"), "10.000,00");
    form.Click("OkBtn");
  });
  EXPECT_TRUE(Split(10000));
  EXPECT_THAT(messages, Showed(255, 1398));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].CariKod, "120.003");
}

// The part's 3000 local and 100 in currency equal the bordro's totals. Only the currency differs,
// 3 against 2, so the refusal cannot come from the amounts.
TEST_F(BordroSplit, APartInAnotherCurrencyThanTheBordrosIsRefused) {
  TParcalama part;
  part.CariKod = "120.002";
  part.Tip = u'D';
  part.DovTip = 3;
  part.DovTut = 100;
  part.Tutar = 3000;
  parts = {part};
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}});
  ExpectDialog([](ScreenDriver& form) {
    EditRow(form, 1);
    EXPECT_EQ(form.Text("DovTip"), "3");
    form.Click("KaydetBtn");
    EXPECT_EQ(form.Focused(), "CariKodu");
    form.Click("CancelBtn");
  });
  EXPECT_FALSE(Split(3000, 2, 100));
  EXPECT_THAT(messages, Showed(kCheques, 821));
}

// A kind that takes only local money keeps the type choice on "TL", also after a part is saved: "Döviz" in a
// choice that cannot be changed would stop every next part at it.
TEST_F(BordroSplit, ALocalOnlyBordroKeepsItsPartsLocal) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}});
  ExpectDialog([](ScreenDriver& form) {
    EXPECT_FALSE(form.IsEnabled("TipRG"));
    Enter(form, "120.002", 60);
    // Checked between two saves, because saving resets the entry and the reset must not move the
    // choice to the bordro's currency.
    EXPECT_EQ(form.Value("TipRG"), "TL");
    Enter(form, "120.003", 40);
    EXPECT_EQ(form.Text("StatusPanel1"), "100,00");
    form.Click("CancelBtn");
  });
  // Called directly because Split always passes false for the local-only argument. The bordro does
  // have a currency, 20, with a total of 5, and the parts must stay local all the same.
  EXPECT_FALSE(
      ParcalamaGirisi(parts, true, 20, 100, 5, kCheques, print, "MCEK", "A00000000000007", "SC_ALB_NO"));
  EXPECT_EQ(parts.size(), 2u);
}

TEST_F(BordroSplit, TheTotalsAreComparedAsShown) {
  // Gives the same sum as the local and the currency total, so one pair of numbers serves for
  // either kind of bordro. The last argument of the call is the number of decimals.
  const auto fits = [](double parts_total, double bordro_total, int currency = 0) {
    return ParcalarBordroyuTutar(
        {.local = parts_total, .currency = parts_total},
        {.currency = currency, .local_total = bordro_total, .currency_total = bordro_total}, 2);
  };
  EXPECT_TRUE(fits(100.004, 100));
  EXPECT_TRUE(fits(100.01, 100.005));  // any bordro can be split
  EXPECT_FALSE(fits(99.99, 100));
  EXPECT_TRUE(fits(250.001, 250, 1));
  // For a bordro in a currency the currency totals decide: 0 against 5 is refused although the
  // local totals agree at 100.
  EXPECT_FALSE(ParcalarBordroyuTutar({.local = 100, .currency = 0},
                                     {.currency = 1, .local_total = 100, .currency_total = 5}, 2));
}

}  // namespace

namespace {

// The rate is quoted for 100 units, so 100 Yen at 3100 make 100 x 3100 / 100 = 3100 local. The
// buying rate of 3000 would give another amount, which shows that the selling rate was taken.
TEST_F(BordroSplit, APartInTheBordrosCurrencyTakesItsAmountFromTheRate) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}})
      .Insert("KAVREL..KUR", {{"SIRA", 20}, {"ISIM", "Yen"}, {"BIRIM", 100}})
      .Insert("KAVREL..YTLDOVIZ",
              {{"SIRA", 20}, {"TARIH", "2027-01-01"}, {"DOV_ALIS", 3000}, {"DOV_SATIS", 3100}});
  ExpectDialog([](ScreenDriver& form) {
    EXPECT_EQ(form.Value("TipRG"), "Döviz");  // the bordro is in a currency
    form.Fill({{"CariKodu", "120.002"}, {"TipRG", 1}});
    // By the time the amount has the focus, the currency dialog scripted below has been answered
    // and has supplied the currency and the local amount.
    form.Focus("Tutar");
    EXPECT_EQ(form.Text("DovTip"), "20");
    EXPECT_EQ(form.Number("Tutar"), 3100);
    form.Click("KaydetBtn");
    form.Click("OkBtn");
  });
  // Scripts are used in the order the dialogs open. This one answers the currency dialog that
  // opens on top of the split dialog, so it must be registered second, yet before Split runs.
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"cevrim_tipi", 1}, {"Tarih", "01.01.2027"}, {"tutar", 100.0}});
    dialog.Click("tamam");
  });
  ASSERT_TRUE(Split(3100, 20, 100));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].Tip, u'D');
  EXPECT_EQ(parts[0].DovTip, 20);
  EXPECT_EQ(parts[0].DovTut, 100);
  EXPECT_EQ(parts[0].Tutar, 3100);
}

}  // namespace
