#include "tests/walk/desktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The capacity pages of an MRP run (`kavrel mrp --capacity FOLDER --show`), shown in the program's window and
// walked by keys: the chart page, the table on the second tab, and Escape, which ends the command.
class CapacityPages : public Desktop {};

TEST_F(CapacityPages, TheWindowShowsTheChartsAndTheTableAndEscapeEndsTheRun) {
  const QString folder = data_folder() + "/capacity";
  Launch({"mrp", "--capacity", folder, "--show"});
  ASSERT_TRUE(WaitForWindow("Kapasite Raporu", true, 120000)) << ActiveTitle().toStdString();
  Settle();
  Screenshot("capacity_pages_charts");
  Key("ctrl+Tab");
  Settle();
  Screenshot("capacity_pages_table");
  Key("Escape");
  EXPECT_EQ(ExitCode(), 0);
  // The table page writes its loads with a point, which its script reads back for the load bands.
  const QStringList tables = QDir(folder).entryList({"Capacity_*.html"});
  ASSERT_FALSE(tables.isEmpty()) << QDir(folder).entryList().join(' ').toStdString();
  bool written = false;
  for (const QString& name : tables) {
    QFile page(folder + "/" + name);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    written |=
        QString::fromUtf8(page.readAll()).contains(QRegularExpression(R"(class="det_ist">\d+\.\d\d<)"));
  }
  EXPECT_TRUE(written) << tables.join(' ').toStdString();
}
