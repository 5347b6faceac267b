/*
 * Exercises several small shared parts that have little to do with one another: amounts spelled in
 * words, a status bar, a background worker, a tree with ticks, a script editor and a workbook
 * writer. The worker tests depend on which thread runs what and on the order in which reports
 * arrive. The tree tests set ticks while a search or filter hides nodes and then check what
 * remains once they are lifted. The workbook test writes a file, opens it again and reads it back.
 */
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "controls/edits/screen.h"
#include "controls/shared/amount_words.h"
#include "controls/shared/background_worker.h"
#include "controls/shared/check_tree.h"
#include "controls/shared/excel_writer.h"
#include "controls/shared/script_editor.h"
#include "controls/shared/status_bar.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/office/workbook_reader.h"
#include "tests/controls/grids/workbook_parts.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;
using SharedControls = CompanyTest;

TEST_F(SharedControls, SpellsAmounts) {
  // The units must be set before the table below, because its entries call the functions while it
  // is being built.
  Session().TamSayiParaBr = "TL";
  Session().OndalikParaBr = "KR";
  // Amounts are rounded to the decimals asked for before they are spelled: -2.6 without decimals
  // gives minus three, and 1.999 with two gives a plain two. In the form with currency a negative
  // sign is repeated for the fraction, and a zero fraction is left out.
  const std::pair<QString, const char*> cases[] = {
      {YaziIle(0, 0), "SIFIR"},
      {YaziIle(0, 1001110), "BİRMİLYONBİNYÜZON"},
      {YaziIle(0, 2000000000017), "İKİTRİLYONONYEDİ"},
      {YaziIle(0, -2.6), "EKSİÜÇ"},
      {YaziIle(2, 1.25), "BİR,YİRMİBEŞ"},
      {YaziIle(2, 1.999), "İKİ"},
      {YaziIleTurkce(true, 0, 12.05), "ONİKİ,BEŞ"},
      {YaziIleIng(false, 0, 1134), "OneThousandHundredThirtyFour"},
      {YaziIleIng(true, 0, 12.05), "Twelve,ZeroFive"},
      {YaziIleIng(true, 2, 1.999), "Two"},
      {YaziIleAzeri(false, 0, 1234), "BİR MİN İKİ YÜZ OTUZ DÖRD"},
      {YaziIleAzeri(true, 2, 1.999), "İKİ"},
      {YaziIleParaBirimli(-5.25), "EKSİBEŞ TL EKSİYİRMİBEŞ KR"},
      {YaziIleParaBirimli(1.999), "İKİ TL "},
      {BuildNumberFormat(2, false, true, 1234.5), "1.234,50"},
      {BuildNumberFormat(0, false, false, 0), ""},
  };
  for (const auto& [words, expected] : cases) EXPECT_EQ(words, QString(expected));
  // Trillions are still spelled, as the 2000000000017 above shows. A number of 1e15 is refused
  // with an exception, not cut short.
  EXPECT_THROW(YaziIle(0, 1e15), EConvertError);
}

TEST_F(SharedControls, AFlippedStatusBarCountsItsPanelsFromTheOtherEnd) {
  TKavStatusBar bar;
  QList<QWidget*> panels;
  for (int panel = 0; panel < 4; ++panel) bar.addWidget(panels.emplace_back(new QLabel));
  EXPECT_EQ(GetStatusPanelBiDi(panels, 0), panels[0]);
  bar.setLayoutDirection(Qt::RightToLeft);
  // Of four panels, index 0 becomes 3 when the layout runs from right to left.
  EXPECT_EQ(GetStatusPanelBiDi(panels, 0), panels[3]);
}

TEST_F(SharedControls, AWorkerReportsInOrderAndEndsAsCancelledOnAnError) {
  QStringList heard;
  TKavBackgroundWorker worker("bw");
  // Runs on the worker's thread, where a query is allowed too. The list is not touched from here
  // directly but through the progress handler and Synchronize, which runs its function on the user
  // interface's thread.
  worker.OnWork = [&] {
    worker.ReportProgress(QueryInt("SELECT 40"));
    worker.Synchronize([&] { heard << (IsUiThread() ? "ui" : "worker"); });
    // An exception ends the work. Its text is shown as a message, and the completion handler hears
    // of a cancelled run.
    RaiseWarning("bozuk");
  };
  worker.OnWorkProgress = [&](int percent) { heard << QString::number(percent); };
  worker.OnWorkComplete = [&](bool cancelled) {
    // By the time completion is reported the worker no longer counts as working.
    heard << (cancelled && !worker.IsWorking() ? "cancelled" : "?");
  };
  worker.Execute();
  // The worker is still busy at this point, since its Synchronize needs this thread, which serves
  // it only in WaitFor. A second start is refused, and so is reporting progress from outside the
  // work.
  EXPECT_THROW(worker.Execute(), EBackgroundWorker);
  EXPECT_THROW(worker.ReportProgress(1), EBackgroundWorker);
  // Waiting has to serve the calls meant for this thread, or both threads would wait for each
  // other. Completion has been reported when it returns.
  worker.WaitFor();
  EXPECT_THAT(heard, ElementsAre("40", "ui", "cancelled"));
  EXPECT_THAT(messages, ShowedText("bozuk"));
}

TEST_F(SharedControls, DestroyingAWorkerCancelsAndJoinsItEvenWhileItWaits) {
  bool saw_cancel = false;
  {
    // The flag is declared outside this block because the work writes to it until the destructor
    // has joined the thread.
    TKavBackgroundWorker worker;
    worker.OnWork = [&] {
      while (!worker.CancellationPending()) QThread::msleep(1);
      saw_cancel = true;
      // The owner is already waiting in the destructor, so this call must be given up instead of
      // being run or blocking for good.
      worker.Synchronize([] { ADD_FAILURE(); });
    };
    worker.Execute();
  }
  // Gives a call that was left in the queue the chance to run and fail the test.
  SettleEvents();
  EXPECT_TRUE(saw_cancel);
}

TEST_F(SharedControls, ATickMadeWhileSearchingReachesOnlyWhatWasFoundAndStays) {
  TForm form;
  auto* tree = new TKavTreeView;
  form.SetContent(Use(tree));
  auto* cities = tree->AddNode(nullptr, "Şehirler");
  auto* izmir = tree->AddNode(cities, "İZMİR");
  auto* igdir = tree->AddNode(cities, "IĞDIR");
  auto* other = tree->AddNode(nullptr, "Diğer");
  ScreenDriver screen(form);
  // Typing izm finds İZMİR, so the search folds case by Turkish rules. The parent of a hit stays
  // visible.
  screen.Fill("EDT_Search", "izm");
  EXPECT_TRUE(igdir->isHidden() && other->isHidden() && !cities->isHidden());
  screen.Focus("TV");
  tree->Tree().setCurrentItem(cities);
  screen.Press(Qt::Key_Space);
  screen.Fill("EDT_Search", "");
  // Only the child that was found took the tick. The parent is now partly ticked and is still
  // listed among the ticked nodes.
  EXPECT_THAT(tree->GetCheckedNodes(), ElementsAre(cities, izmir));
  EXPECT_EQ(cities->checkState(0), Qt::PartiallyChecked);
  screen.Screenshot("check_tree");

  screen.Click("TB_Down");
  // The root moves down together with its children, and the items are listed from top to bottom
  // with children after their parent.
  EXPECT_THAT(tree->Items(), ElementsAre(other, cities, izmir, igdir));
  screen.Click("BTN_State");
  EXPECT_TRUE(igdir->isHidden() && !izmir->isHidden());
  // With a single choice among the roots, ticking one clears the other root and everything below
  // it.
  tree->SingleSelOnRoot = true;
  tree->SetChecked(other, true);
  EXPECT_THAT(tree->GetCheckedNodes(), ElementsAre(other));
}

// While a search or the filter hides nodes, a node follows the children that it shows; every tick stays, also
// those that are hidden, and the callers see them all. A disabled node is drawn in the buttons' colour.
TEST_F(SharedControls, APrunedTreeFollowsWhatItShowsAndKeepsEveryTick) {
  TForm form;
  auto* tree = new TKavTreeView;
  form.SetContent(Use(tree));
  auto* cities = tree->AddNode(nullptr, "Şehirler");
  auto* izmir = tree->AddNode(cities, "İZMİR");
  auto* igdir = tree->AddNode(cities, "IĞDIR");
  ScreenDriver screen(form);
  screen.Fill("EDT_Search", "izm");
  screen.Focus("TV");
  tree->Tree().setCurrentItem(cities);
  screen.Press(Qt::Key_Space);
  // Fully ticked, because its one visible child is. When the search is lifted the unticked sibling
  // counts again and the state drops to partial.
  EXPECT_EQ(cities->checkState(0), Qt::Checked);
  screen.Fill("EDT_Search", "");
  EXPECT_EQ(cities->checkState(0), Qt::PartiallyChecked);

  tree->SetChecked(igdir, true);
  screen.Fill("EDT_Search", "izm");
  EXPECT_TRUE(igdir->isHidden());
  EXPECT_THAT(tree->GetCheckedNodes(), ElementsAre(cities, izmir, igdir));
  screen.Fill("EDT_Search", "");

  // A tick taken away under the filter stays away when a search releases the filter.
  screen.Click("BTN_State");
  tree->SetChecked(izmir, false);
  // This search reaches IĞDIR and switches the filter off. İZMİR must not regain the tick it had
  // when the filter was set.
  screen.Fill("EDT_Search", "ı");
  EXPECT_FALSE(tree->Filtered());
  EXPECT_THAT(tree->GetCheckedNodes(), ElementsAre(cities, igdir));

  // The data is a copy, so a change takes effect only when it is handed back.
  TKavNodeData data = tree->GetData(izmir);
  data.Enabled = false;
  tree->SetData(izmir, data);
  EXPECT_EQ(izmir->foreground(0).color(), tree->palette().color(QPalette::Button));
}

TEST_F(SharedControls, TheScriptEditorKeepsTabAndFindsRoundTheEnd) {
  TForm form;
  auto* editor = new TKSCQXP;
  // The second field gives Tab somewhere to go if the editor did not keep it as text.
  form.SetContent(Column{Use(editor).Name("Kod"), Edit("Sonraki")});
  ScreenDriver screen(form);
  screen.Focus("Kod");
  screen.Press(Qt::Key_Tab);
  screen.Type("a b a");
  EXPECT_EQ(editor->Text(), "\ta b a");
  ASSERT_TRUE(editor->Find("a"));
  // The text is a tab followed by "a b a", so the letter stands at 1 and 5. The caret is at the
  // end, and the search goes round to 1. Searching backwards from there goes round to 5.
  EXPECT_EQ(editor->textCursor().selectionStart(), 1);
  screen.Press(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(editor->textCursor().selectionStart(), 5);
}

TEST_F(SharedControls, AnOpenedWorkbookKeepsItsCellsInTheirPlaces) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("a.xlsx");
  TExcelWriter first;
  // Cells are given as row and column, both counted from 1. This one is B3 and the next C3, and
  // the reader counts the same row as 2.
  first.WriteToCell(3, 2, "eski");
  ASSERT_TRUE(first.SaveAs(path));
  TExcelWriter second = TExcelWriter::OpenByPath(false, path);
  second.WriteToCell(3, 3, "yeni");
  int borders = 0;
  second.OnDrawingBorder = [&](const QString&, const QString&) { ++borders; };
  second.DrawBorder("C3", "C3");
  // A refused format only returns false. The writer remains usable, and the second attempt saves
  // what was written before.
  second.SaveFormat = 56;
  EXPECT_FALSE(second.SaveAs(path)) << "only xlsx is written";
  second.SaveFormat = TExcelWriter::kXlsxFormat;
  ASSERT_TRUE(second.SaveAs(path));
  EXPECT_THAT(WorkbookReader::Open(path)->ReadCells(0).at(2), ElementsAre(QVariant(), "eski", "yeni"));
  EXPECT_EQ(borders, 1);
  EXPECT_TRUE(WorkbookPart(path, "xl/styles.xml").contains("<left style=\"thin\">"));
}

}  // namespace
