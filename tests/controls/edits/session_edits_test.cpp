/*
 * Checks edits whose behaviour comes from the form's decimals, the session or the company's
 * database: date completion and its questions, the Persian calendar, program parameters, quick
 * views and distinct values. Session settings and parameters are set before the form gets its
 * controls. Text goes in through the screen driver, so that an edit completes or refuses it as it
 * would for a user.
 */
#include <gmock/gmock.h>

#include "controls/edits/edit_mask.h"
#include "controls/edits/quick_view_settings.h"
#include "controls/lookups/quick_view.h"
#include "core/baselib/sibling_exports.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "tests/controls/edits/edit_test_form.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

class EditsInSession : public CompanyTest {
 protected:
  // The apostrophe and the decimal fraction matter to the quick view test, which puts both values
  // into a condition.
  EditsInSession() { rows.AppendRecord({"O'NEIL", 5.5, {}}); }

  TMemDataSet rows{{{"KOD", ftString, 15}, {"TUTAR", ftFloat}, {"TARIH", ftDateTime}}};
  EditTestForm form;
};

TEST_F(EditsInSession, ANumbersKindBringsTheProgramsDecimals) {
  auto screen = form.With(Column{Number("TUTAR", kdstTutar).Source(rows), Number("Miktar", kdstMiktar)});
  screen.Fill({{"TUTAR", "12345,5"}, {"Miktar", "1,5"}});
  EXPECT_EQ(screen.Text("TUTAR"), "12.345,50");
  // Quantities have no decimals in this form, so the comma is not taken and 1,5 becomes 15.
  EXPECT_EQ(screen.Text("Miktar"), "15");
}

TEST_F(EditsInSession, ADateIsCompletedFromTodayOrRefused) {
  auto screen = form.With(Column{Date("Serbest"), Date("TARIH").Source(rows), Date("Zorunlu").NeverEmpty()});
  for (const char* name : {"Serbest", "TARIH"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(screen.Fill(name, "15"));
    // A day on its own takes the current month and year: the month's first day plus 14 is the
    // 15th.
    EXPECT_EQ(screen.Text(name), DateForMask(StartOfTheMonth(Today()) + 14));

    messages.Clear();
    EXPECT_FALSE(screen.Fill(name, "45"));
    EXPECT_THAT(messages, Showed(kCommon, 2577));
    EXPECT_EQ(screen.Focused(), name);

    // Answers for the questions to come are queued first. The year 0024 stays as typed, while 24
    // becomes 2024.
    messages.No().Yes();
    screen.Fill(name, "1.1.0024");
    EXPECT_EQ(screen.Text(name), "01.01.0024");
    screen.Fill(name, "2.1.24");
    EXPECT_EQ(screen.Text(name), "02.01.2024");

    EXPECT_TRUE(screen.Fill(name, ""));
    EXPECT_EQ(screen.Get<TCustomEdit>(name).AsDate(), 0);
  }
  EXPECT_TRUE(rows["TARIH"].IsNull());
  screen.Fill("Zorunlu", "");
  EXPECT_EQ(screen.Get<TCustomEdit>("Zorunlu").AsDate(), Today());
}

TEST_F(EditsInSession, AnIranianSessionTypesPersianDatesIntoGregorianFields) {
  Session().KavrelCulture = ncIran;
  Session().RightToLeft = true;
  auto screen = form.With(Date("TARIH").Source(rows));

  screen.Fill("TARIH", "01.01.1404");
  EXPECT_EQ(rows["TARIH"].AsDateTime(), EncodeDate(2025, 3, 21));
  // The first Persian month has 31 days, so 31 days after 01.01.1404 is 01.02.1404. The edit shows
  // that date while its value stays Gregorian.
  rows["TARIH"].SetAsDateTime(EncodeDate(2025, 4, 21));
  EXPECT_EQ(screen.Text("TARIH"), "01.02.1404");
  EXPECT_EQ(screen.Value("TARIH"), "21.04.2025");
}

TEST_F(EditsInSession, AnEmptyTextIsALastValueOnlyWithItsSwitch) {
  company.ProgramParameter("SONDEGER", "BOSGEC");
  auto screen = form.With(Edit("X"));
  screen.Fill({{"X", "AB"}, {"X", ""}});
  EXPECT_EQ(screen.Get<TCustomEdit>("X").LastValue, QString());
}

TEST_F(EditsInSession, TheQuickViewGetsTheValueAsALiteral) {
  QStringList conditions;
  // The registered function opens no view and just records the condition it is handed.
  RegisterLibrary(kLookupLibrary)
      .Add(kQuickView,
           [&](auto&, auto&, auto&, const QString& condition, auto&&...) { conditions << condition; });
  const TQuickView view{.QTables = "CASABIT", .QSuppState = " WHERE X='$val' "};
  auto screen = form.With(Bound(rows, Column{Edit("KOD").QuickView(view), Edit("TUTAR").QuickView(view)}));

  for (const char* name : {"KOD", "TUTAR"}) {
    screen.Focus(name);
    screen.Press(Qt::Key_Down, Qt::ControlModifier);
  }
  screen.Fill("KOD", "");
  screen.Press(Qt::Key_Down, Qt::ControlModifier);

  // The apostrophe is doubled, 5.5 has a point and not the comma the user sees, and the spaces
  // around the condition are gone. The emptied KOD adds no third condition.
  EXPECT_THAT(conditions, ElementsAre("WHERE X='O''NEIL'", "WHERE X='5.5'"));
  EXPECT_FALSE(view.ConditionFor("1 OR 1=1", ftInteger));
}

TEST_F(EditsInSession, ADistinctComboOffersWhatItsColumnHolds) {
  company.Execute("CREATE TABLE RAFLAR (NO INT PRIMARY KEY, GRUP VARCHAR(4))");
  company.Execute(
      "INSERT INTO RAFLAR VALUES (1, 'B'), (2, 'A'), (3, 'B'), (4, NULL), (5, 'C'), (6, 'D'), (7, 'E')");
  TXQuery shelves("SELECT * FROM RAFLAR");
  auto screen = form.With(DistinctCombo("GRUP", "RAFLAR", "NO <> 5").Source(shelves));
  auto& combo = screen.Get<TDBDistCombo>("GRUP");
  combo.MaxDistincts = 3;

  combo.showPopup();
  combo.hidePopup();
  // Row 5 is filtered out, the null is skipped and B counts once; of A, B, D and E the limit of 3
  // leaves the first three.
  EXPECT_THAT(combo.Items(), ElementsAre("A", "B", "D"));
  EXPECT_EQ(combo.Text(), "B");
}

}  // namespace
