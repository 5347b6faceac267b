/*
 * Puts each stock that matches a restriction before a callback, with the value computed for it,
 * and stores the change only if the callback accepts. The fixture builds a change of the sales
 * price from the purchase price for the stocks BAK-00%, and the callbacks stand in for the user
 * who accepts, corrects or skips. The other cases cover a value that is no number, reads that fail
 * in the middle of the run, and the text by which a record is named.
 */
#include "stock/pricing/screens/approved_change.h"

#include "core/baselib/warning.h"
#include "platform/database/driver.h"
#include "stock/pricing/screens/card_quick_change.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

class ApprovedChange : public DemoTest {
 protected:
  ApprovedChange() {
    // Changes refer to fields by their position in change_fields, so the name is looked up first;
    // -1 means that no field has it.
    const auto field = [this](const char* name) {
      for (int i = 0; i < int(change.change_fields.size()); ++i)
        if (change.change_fields[i].name == name) return i;
      return -1;
    };
    for (int i = 0; i < int(change.restriction_fields.size()); ++i)
      if (change.restriction_fields[i].name == "STOK_KODU")
        change.restrictions.push_back({.field = i, .comparison = qcLike, .value1 = "BAK-00%"});
    // Sales price 1 becomes purchase price 1 plus 30 percent: 62 gives 80.6.
    change.changes.push_back({.field = field("SATIS_FIAT1"),
                              .based_on = field("ALIS_FIAT1"),
                              .calculation = qkPercent,
                              .constant = "30",
                              .step = "C-0.1"});
  }
  double Price(const char* stock) const {
    return company.Number(QString("SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = '") + stock + "'");
  }
  QuickChange change = StockQuickChange(0);
};

TEST_F(ApprovedChange, EachRecordIsShownWithItsNewValueAndChangedOnlyWhenAccepted) {
  const double before = Price("BAK-003");
  int asked = 0;
  OnayliDegistir(change, [&](const QString& key, std::vector<ApprovedField>& fields) {
    ++asked;
    EXPECT_EQ(fields.size(), 1u);
    if (key != "BAK-001") return ApprovedAnswer::kSkip;
    EXPECT_DOUBLE_EQ(QString(fields[0].new_value).replace(",", ".").toDouble(), 80.6);
    EXPECT_DOUBLE_EQ(QString(fields[0].base_value).replace(",", ".").toDouble(), 62);
    // The callback may replace the proposal; it is this 81 that must be stored, not the computed
    // 80.6.
    fields[0].new_value = "81";
    return ApprovedAnswer::kChange;
  });
  EXPECT_GE(asked, 2);
  EXPECT_DOUBLE_EQ(Price("BAK-001"), 81);
  EXPECT_DOUBLE_EQ(Price("BAK-003"), before);
}

// The same bad text takes two paths: ApprovedUpdate() throws to its caller, while OnayliDegistir()
// must return without letting the exception out. The price may not end up as 0, which a failed
// conversion could leave.
TEST_F(ApprovedChange, AValueThatIsNoNumberIsRefused) {
  std::vector<ApprovedField> fields = ApprovedFields(change, "BAK-001");
  fields[0].new_value = "seksen";
  EXPECT_THROW(ApprovedUpdate(change, "BAK-001", fields), EKavrelWarning);
  OnayliDegistir(change, [](const QString&, std::vector<ApprovedField>& shown) {
    shown[0].new_value = "seksen";
    return ApprovedAnswer::kChange;
  });
  EXPECT_NE(Price("BAK-001"), 0);
}

// A query that fails is reported and the run goes on: every record is still offered, and a computed value
// that cannot be read stays as its expression.
TEST_F(ApprovedChange, AFailingReadIsReportedAndTheNextRecordIsOffered) {
  QStringList failing{"SELECT SATIS_FIAT1 FROM", "SELECT ROUND("};
  // Holds the list by reference, so assigning to it later changes which statements fail. The
  // entries must be in capitals, as the statement is compared in capitals.
  company.ObserveSql([&failing](const QString& sql) {
    for (const QString& text : failing)
      if (sql.toUpper().contains(text)) throw EDriverError::SqlServer("HY000", 823, "failed by the test");
  });
  messages.AllowErrors();
  int asked = 0;
  OnayliDegistir(change, [&](const QString&, std::vector<ApprovedField>& fields) {
    ++asked;
    EXPECT_EQ(fields.size(), 1u);
    // The value starts as an SQL expression and is replaced by its result; with that query
    // failing, the expression is what is left to show.
    if (!fields.empty()) EXPECT_TRUE(fields[0].new_value.startsWith("ROUND(")) << fields[0].new_value;
    return ApprovedAnswer::kSkip;
  });
  EXPECT_GE(asked, 2);
  EXPECT_THAT(messages, Showed(4, 2055));
  failing = {"SELECT STOK_ADI FROM"};
  messages.Clear();
  // When the name cannot be read the record keeps its code, with nothing between the brackets.
  EXPECT_EQ(ApprovedRecordInfo(change, "BAK-001"), "BAK-001 ()");
  EXPECT_THAT(messages, Showed(4, 2056));
}

// The record is named by its stock, whichever table of stock data changes.
TEST_F(ApprovedChange, TheRecordIsNamedByItsStock) {
  const QString name = company.Rows("SELECT STOK_ADI FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-001'").value(0);
  // The choice selects the table that is changed, yet the name has to come from the stock card
  // each time.
  for (const int choice : {0, 1, 2})
    EXPECT_EQ(ApprovedRecordInfo(StockQuickChange(choice), "BAK-001"), "BAK-001 (" + name + ")") << choice;
}

}  // namespace
