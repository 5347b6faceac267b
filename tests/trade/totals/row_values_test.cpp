/*
 * Compares two ways of putting a date into a table field, as a DateValue and as a variant, and
 * expects the same value and the same modified mark from both.
 */
#include "trade/totals/row_values.h"

#include "database/dataset/xquery.h"
#include "platform/base/variant.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

using RowValues = CompanyTest;

// A date given as a date is written as its variant would be: the same fields changed, to the same values.
TEST_F(RowValues, ADateIsWrittenAsItsVariantWouldBe) {
  AddStock(company, "A");
  // The movement starts with a filled STHAR_TARIH and an empty D_YEDEK10, so the cases start from
  // a stored date as well as from none.
  const int key = AddIssue(company, "A", 1, 5, {{"STHAR_TARIH", "2026-03-01"}, {"D_YEDEK10", {}}});
  struct Case {
    const char* column;
    TDateTime date;
  };
  const TDateTime day = EncodeDate(2026, 3, 1);
  // The cases cover the date already stored, the next day, no date, zero and a date with half a
  // day of time.
  for (const Case& c : {Case{"STHAR_TARIH", day}, Case{"STHAR_TARIH", day + 1}, Case{"STHAR_TARIH", kNoDate},
                        Case{"STHAR_TARIH", 0}, Case{"STHAR_TARIH", day + 0.5}, Case{"D_YEDEK10", day},
                        Case{"D_YEDEK10", kNoDate}, Case{"D_YEDEK10", 0}, Case{"FISNO", day}}) {
    // The row is read anew for both ways and the edit is not posted, so neither sees what the
    // other assigned.
    const auto written = [&](bool as_date) {
      TXQuery row;
      row.SetTable("TBLSTHAR", {"INCKEYNO"});
      row.RecSQL(FormatSQL("SELECT * FROM TBLSTHAR WHERE INCKEYNO = #0", key));
      row.Edit();
      TField& field = row.FieldByName(c.column);
      as_date ? ParametreDegerAta(field, DateValue{c.date})
              : ParametreDegerAta(field, VarFromDateTime(c.date));
      return std::pair(field.Modified(), VarToStr(field.Value()));
    };
    EXPECT_EQ(written(true), written(false)) << c.column << " " << c.date;
  }
}

}  // namespace
