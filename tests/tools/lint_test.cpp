/*
 * Runs the project's lint script as a child process over a temporary tree of two headers, one
 * including the other, and checks its exit code and error output. CheckInclude builds the tree and
 * returns a Report, which the tests compare with the expected verdict.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

struct Report {
  // Stays -1 when the script could not be copied or did not finish, which matches neither 0 nor 1,
  // so such a run cannot pass for a verdict.
  int exit_code = -1;
  std::string problems;
};

void Write(const QString& path, const QByteArray& text) {
  // Opening a file for writing does not create its folders, so they are made first.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed assertion leaves only this function; CheckInclude goes on, but the test is already
  // marked as failed.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// Runs tools/lint.py over a tree of its own, in which the one file `from` includes the file `to`.
Report CheckInclude(const QString& from, const QString& to) {
  const QTemporaryDir tree;
  QDir(tree.path()).mkpath("tools");
  // The path is relative, so the tests have to run from the folder that holds tools.
  if (!QFile::copy("tools/lint.py", tree.filePath("tools/lint.py"))) return {};
  Write(tree.filePath("src/" + to), "#pragma once\n");
  Write(tree.filePath("src/" + from), "#pragma once\n\n#include \"" + to.toUtf8() + "\"\n");
  QProcess lint;
  lint.start("python3", {tree.filePath("tools/lint.py")});
  // Also false when python3 could not be started; otherwise the script has 60 seconds.
  if (!lint.waitForFinished(60000)) return {};
  return {lint.exitCode(), lint.readAllStandardError().toStdString()};
}

TEST(FloorCheck, RefusesAnIncludeFromStockIntoTrade) {
  // This test pins the floor numbers 6 and 7 in the message, so renumbering the floors in the
  // script means changing it too.
  const Report report = CheckInclude("stock/cards/stock_card.h", "trade/engine/document.h");
  EXPECT_EQ(report.exit_code, 1);
  EXPECT_THAT(
      report.problems,
      HasSubstr(R"(src/stock/cards/stock_card.h: floor 6 includes "trade/engine/document.h" of floor 7)"));
}

// The business runs one way: finance and production, stock, trade, the rooms that act on documents, the
// dashboards, and the module on top.
TEST(FloorCheck, TheBusinessIncludesOnlyDownwards) {
  struct Case {
    const char* from;
    const char* to;
    bool refused;
  };
  // Cases come from both sides of the rule: trade may include stock below it, while finance
  // including stock above it is refused.
  const Case cases[] = {
      {"trade/posting/a.h", "stock/balance/b.h", false},
      {"stock/costing/a.h", "finance/accounts/b.h", false},
      {"finance/papers/a.h", "stock/agreements/b.h", true},
      {"production/mrp/a.h", "trade/engine/b.h", true},
      {"trade/conversions/a.h", "sales_conditions/b.h", true},
      {"sales_conditions/a.h", "trade/engine/b.h", false},
      {"suggestion_orders/a.h", "sales_conditions/b.h", false},
      {"stock/variants/a.h", "combination_entry/b.h", true},
      {"stock/labels/a.h", "stock_transfers/b.h", true},
      {"document_labels/a.h", "dashboards/engine/b.h", true},
      {"dashboards/engine/a.h", "module/b.h", true},
      {"module/a.h", "agreement_selection/b.h", false},
  };
  for (const Case& test : cases) {
    const Report report = CheckInclude(test.from, test.to);
    EXPECT_EQ(report.exit_code, test.refused ? 1 : 0) << test.from << " -> " << test.to;
    // Only the start of the message is compared, without floor numbers; an allowed include must
    // leave the error output empty.
    if (test.refused)
      EXPECT_THAT(report.problems, HasSubstr(std::string("src/") + test.from + ": floor")) << test.to;
    else
      EXPECT_THAT(report.problems, IsEmpty()) << test.from << " -> " << test.to;
  }
}

}  // namespace
