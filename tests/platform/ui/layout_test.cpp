/*
 * Builds forms out of nodes, shows them and checks where the controls stand, what is painted and
 * which of them are visible, enabled or focused. Sizes depend on font and style, so most positions
 * are compared with those of other controls and not with fixed numbers. The painting tests compare
 * one picture with another, which needs an active window, settled events and a caret that does not
 * blink. Further tests cover labels that follow their edits, pages built late, scrolling to the
 * focus and a tool bar that wraps.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/edits/screen.h"
#include "platform/data/memory_dataset.h"
#include "platform/ui/focus.h"
#include "platform/ui/scroll_area.h"
#include "tests/support/screen_driver.h"

namespace {

// A widget's own position is relative to its parent. Mapped to the form, controls in different
// groups and pages can be compared with each other.
QRect Place(const ScreenDriver& screen, const QString& name) {
  const QWidget& widget = screen.Get<QWidget>(name);
  return {widget.mapTo(&screen.Form(), QPoint()), widget.size()};
}

TEST(Layout, AlignsLabelsSizesEditsByTheirFieldsAndGivesSpareRoomToLists) {
  // Declared before the form, so that the data outlives the controls bound to it.
  TMemDataSet cards({{"KOD", ftString, 35},
                     {"AD", ftString, 100},
                     {"BIRIM", ftString, 2},
                     {"DEPO", ftSmallint},
                     {"FIYAT", ftFloat},
                     {"TARIH", ftDateTime},
                     {"KILIT", ftString, 1},
                     {"YON", ftString, 1},
                     {"TIP", ftString, 1},
                     {"CARI", ftString, 15},
                     {"BILGI", ftMemo}});
  cards.AppendRecord({"ÇAY-001", "Siyah çay 500 g", "KG", 1, 12345.5, 45719.0, "E", "C", "F", "S001",
                      "Serin yerde saklayın."});
  TForm form;
  // Inside Bound an edit's name is the name of a field in cards. Bas, Bit, Teslim and Bakiye name
  // no field there, so they are marked Unbound.
  form.SetContent(Column{
      ToolBar{ToolButton("Prior", "Önceki", kbtnPrior), ToolButton("Next", "Sonraki", kbtnNext)},
      Tabs{Page("&Genel",
                Bound(cards,
                      Column{
                          Group("Kart", Fields({{Label("Stok Kodu"), Edit("KOD").Button("Rehber", {})},
                                                {Label("Stok Adı"), Edit("AD")},
                                                {Label("Birim"), Edit("BIRIM")},
                                                {Label("Satıcı"), Edit("CARI")
                                                                      .Button("CariRehber", {})
                                                                      .Beside(Description("CariAdi").Value(
                                                                          "Rize Çay A.Ş."))}})),
                          Row{Group("Hareket",
                                    Fields({{Label("Varsayılan Depo Kodu"), Edit("DEPO")},
                                            {Label("Fiyat"), Number("FIYAT").Decimals(2)},
                                            {Label("Tarih"), Date("TARIH")},
                                            {Label("Yön"), Radio("YON", {{"Giriş", "G"}, {"Çıkış", "C"}})}})
                                        .Columns(2)),
                              Group("Maliyet", Fields({{Label("Tip"), Combo("TIP", {{"Aylık ağırlıklı", ""},
                                                                                    {"FIFO", "F"}})},
                                                       {Check("KILIT", "Kilitli")}}))},
                          Fields({{Label("Aralık"), FromTo(Date("Bas"), Date("Bit")).Unbound()},
                                  {Label("Teslim"), DatePicker("Teslim").Unbound()},
                                  {Label("Bakiye"), Number("Bakiye").Unbound().Value(7).ReadOnly()},
                                  {Label("Not"), Memo("BILGI").Lines(3)}}),
                      })),
           Page("Fiyatlar", Label("-"))}
          .Stretch(0),
      Use(new QTreeWidget).Name("Liste"),
      Buttons{Button("Yazdir", "Yazdır", kbtnPrint), Spacer(), Button("Tamam", "Tamam", kbtnOk),
              Button("Vazgec", "Vazgeç", kbtnCancel)},
  });
  ScreenDriver screen(form);
  screen.Screenshot("sample_screen");

  // The two edits are in different groups with labels of different lengths, so equal left edges
  // mean that the groups agree on one width for their labels.
  EXPECT_EQ(Place(screen, "KOD").left(), Place(screen, "DEPO").left());
  // Columns(2) puts the second field of the group beside the first.
  EXPECT_EQ(Place(screen, "DEPO").top(), Place(screen, "FIYAT").top());
  // The widths follow the sizes of the string fields: 2 for BIRIM, 35 for KOD and 100 for AD. The
  // growth has a limit, as AD must still stay below a third of the form.
  EXPECT_LT(Place(screen, "BIRIM").width(), Place(screen, "KOD").width());
  EXPECT_LT(Place(screen, "KOD").width(), Place(screen, "AD").width());
  EXPECT_LT(Place(screen, "AD").width(), form.width() / 3);
  // The tabs have a stretch of 0, which leaves the spare height to the list.
  EXPECT_GT(Place(screen, "Liste").height(), 200);
  // The Spacer pushes Tamam and Vazgec to the right, so the row of buttons ends where the list
  // ends and begins where it begins.
  EXPECT_EQ(Place(screen, "Vazgec").right(), Place(screen, "Liste").right());
  EXPECT_EQ(Place(screen, "Yazdir").left(), Place(screen, "Liste").left());
}

// A form whose content is one column takes that column for its page, one container fewer for Qt to walk
// through at every paint, and shows what the same column shows inside a page of its own, built as a form
// built its page before: a column whose list takes the spare room, and one whose fields keep to the top.
// Each window is pictured while it is active with its first edit focused, the caret steady.
TEST(Layout, AFormsColumnIsItsPageAndShowsWhatItShowsInsideAPage) {
  QApplication::setCursorFlashTime(0);
  for (const bool stretches : {true, false}) {
    // A function and not a value, since the content is needed twice and a tree widget can have one
    // parent: each call makes a new one.
    const auto content = [stretches] {
      return Column{Fields({{Label("Kod"), Edit("KOD")}, {Label("Ad"), Edit("AD")}}),
                    stretches ? Node(Use(new QTreeWidget).Name("Liste")) : Node(Label("Son").Name("Son")),
                    Buttons{Button("Tamam", "Tamam", kbtnOk)}};
    };
    const QStringList names = {"KOD", "AD", "Tamam", stretches ? "Liste" : "Son"};
    // Returns the places of the named controls and a picture of the window. Both windows go
    // through the same steps, so a difference comes from how they were built and not from their
    // focus or activation.
    const auto shown = [&](QWidget& window) {
      window.show();
      window.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
      window.findChild<QWidget*>("KOD")->setFocus();
      SettleEvents();
      std::vector<QRect> places;
      for (const QString& name : names) {
        const QWidget& widget = *window.findChild<QWidget*>(name);
        places.emplace_back(widget.mapTo(&window, QPoint()), widget.size());
      }
      return std::pair{places, window.grab().toImage()};
    };

    TForm form;
    form.SetContent(content());
    const auto [places, image] = shown(form);
    const auto* edit = form.findChild<QWidget*>("KOD");
    // The three steps up from the edit are the panel of fields, the column and the viewport. One
    // more container between the column and the scroll area would make this fail.
    EXPECT_EQ(edit->parentWidget()->parentWidget()->parentWidget(),
              form.findChild<QScrollArea*>()->viewport());

    // The reference is put together by hand: a scroll area that fills the window, with a page in
    // it that holds the column.
    QWidget page_of_its_own;
    auto* frame = new QVBoxLayout(&page_of_its_own);
    frame->setContentsMargins({});
    auto* area = new ContentScrollArea(&page_of_its_own);
    frame->addWidget(area, 1);
    auto* page = new QWidget;
    area->SetContent(page);
    Fill(*page, content());
    // The page gets the content margin explicitly, so that its controls can stand where the form
    // puts its own.
    page->layout()->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
    // Both windows need the same size, or neither the places nor the pictures could match.
    page_of_its_own.resize(form.size());
    const auto [reference_places, reference_image] = shown(page_of_its_own);

    EXPECT_EQ(places, reference_places) << stretches;
    EXPECT_TRUE(image == reference_image) << stretches;
    form.close();
  }
  // The flash time belongs to the whole application and not to this window, so it is set to blink
  // again for whatever runs next.
  QApplication::setCursorFlashTime(1000);
}

// A panel of fields on its form's own background paints that background itself, which Qt then leaves out
// beneath it; what the window shows after a change of its controls, and after the form takes another colour,
// is what a paint of the whole form shows. A panel in a group box leaves the background to the box.
TEST(Layout, AFieldsPanelOnItsFormsBackgroundPaintsItAsTheFormWould) {
  QApplication::setCursorFlashTime(0);
  TForm form;
  form.SetContent(Column{Fields({{Label("Kod"), Edit("KOD")}, {Label("Ad"), Edit("AD")}}),
                         Group("Not", Fields({{Label("Not"), Edit("NOT")}}))});
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  SettleEvents();
  QWidget& panel = *form.findChild<QWidget*>("KOD")->parentWidget();
  EXPECT_TRUE(panel.testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_FALSE(form.findChild<QWidget*>("NOT")->parentWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
  // The grab of the screen holds what the separate repaints have left there, while form.grab()
  // paints everything anew; a pixel that a repaint missed differs between the two. Both are
  // converted to one format, since images of different formats do not compare equal.
  const auto shows_a_whole_paint = [&form] {
    SettleEvents();
    const QImage shown =
        form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(form.rect()) == whole.copy(form.rect());
  };
  EXPECT_TRUE(shows_a_whole_paint());
  form.findChild<QLineEdit*>("KOD")->setText("ÇAY-001");
  // Repaints the panel without asking the form for a paint, so the panel has to supply the right
  // background by itself.
  panel.update();
  EXPECT_TRUE(shows_a_whole_paint());
  QPalette other = form.palette();
  other.setColor(QPalette::Window, QColor(200, 60, 30));
  form.setPalette(other);
  EXPECT_TRUE(panel.testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_TRUE(shows_a_whole_paint());
  // The comparison above would also pass if both pictures still had the old colour. This pixel, in
  // the panel's top right corner, shows the background and so proves that the new colour arrived.
  EXPECT_EQ(form.grab().toImage().pixelColor(panel.mapTo(&form, QPoint(panel.width() - 1, 0))),
            QColor(200, 60, 30));
  form.close();
  QApplication::setCursorFlashTime(1000);
}

TEST(Layout, ALabelAndADescriptionFollowTheirControl) {
  TForm form;
  TCustomEdit* code = nullptr;
  TPanel* fields = nullptr;
  form.SetContent(Fields({{Label("Kod"), Edit("Kod__1").As(code).Visible(false).Beside(Description("Ad"))},
                          {Label("Sabit"), Edit("Sabit").Enabled(false)}})
                      .As(fields));
  ScreenDriver screen(form);
  // Takes the driver's query as a member pointer, so that one check serves both visibility and
  // enabling for the edit, its label and its description. The label's name drops the edit's "__1":
  // Kod__1 has Kod_L.
  const auto all = [&](bool (ScreenDriver::*state)(const QString&) const, bool expected) {
    for (const char* name : {"Kod__1", "Kod_L", "Ad"}) EXPECT_EQ((screen.*state)(name), expected) << name;
  };

  all(&ScreenDriver::IsVisible, false);
  code->show();
  all(&ScreenDriver::IsVisible, true);
  code->setEnabled(false);
  all(&ScreenDriver::IsEnabled, false);
  // A container's controls follow it: nothing in a disabled panel can be enabled, and enabling the panel
  // again leaves closed what the screen closed on its own.
  fields->setEnabled(false);
  // Takes no effect yet, since the panel is disabled, but it is remembered: once the panel is
  // enabled the edit opens with its label and description, although it was closed before the panel
  // was. Sabit was closed on its own and stays so.
  code->setEnabled(true);
  EXPECT_FALSE(screen.IsEnabled("Kod__1"));
  fields->setEnabled(true);
  all(&ScreenDriver::IsEnabled, true);
  EXPECT_FALSE(screen.IsEnabled("Sabit") || screen.IsEnabled("Sabit_L"));
  EXPECT_EQ(LabelOf(*code), &screen.Get<QLabel>("Kod_L"));
}

TEST(Layout, PagesCanBeHiddenAndBuiltOnFirstUse) {
  TForm form;
  TPageControl* pages = nullptr;
  TCustomEdit* late = nullptr;
  int changes = 0;
  // The hidden page keeps its index 0, so the form opens on page 1. The edit behind late does not
  // exist until its page is first shown, which is why the pointer is still null below.
  form.SetContent(Tabs{Page("Gizli", Edit("A")).Name("Gizli").Visible(false), Page("Genel", Edit("B")),
                       LazyPage("Geç", [&] { return Edit("C").As(late); }),
                       LazyPage("Son", [] { return Edit("D"); })}
                      .As(pages)
                      .OnChange([&] { ++changes; }));
  ScreenDriver screen(form);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_EQ(screen.Focused(), "B");
  EXPECT_FALSE(screen.IsVisible("A"));
  EXPECT_FALSE(late);

  screen.Press(Qt::Key_PageDown, Qt::ControlModifier);
  screen.Press(Qt::Key_Tab);
  EXPECT_TRUE(late && late->hasFocus());
  // Counts the change made by the key alone; choosing the first visible page at the start was not
  // reported.
  EXPECT_EQ(changes, 1);
  // The page Son has not been opened, yet its edit D is found, and by a name in another case.
  EXPECT_TRUE(form.FindComponent("d"));
}

TEST(Layout, ScrollsTheFocusedControlIntoViewWhereTheContentDoesNotFit) {
  std::vector<Node> edits;
  for (int edit = 0; edit < 40; ++edit) edits.push_back(Edit(QString("E%1").arg(edit)));
  TForm form;
  form.SetContent(Column(std::move(edits)));
  ScreenDriver screen(form);
  // Forty edits do not fit into a height of 200, so the content has to scroll.
  form.resize(form.width(), 200);
  QApplication::processEvents();
  auto* area = form.findChild<ContentScrollArea*>();
  ASSERT_TRUE(area);
  // The edit must lie in the viewport as a whole; one that is partly cut off does not count as
  // shown.
  const auto shows = [&](const QString& name) {
    const QWidget& edit = screen.Get<QWidget>(name);
    const QRect place(edit.mapTo(area->viewport(), QPoint()), edit.size());
    return area->viewport()->rect().contains(place);
  };

  // Not through the driver's Focus, which scrolls to the control itself.
  const auto focus = [&](const QString& name) {
    ASSERT_TRUE(SetFocus(&screen.Get<QWidget>(name)));
    QApplication::processEvents();
    EXPECT_EQ(screen.Focused(), name);
  };

  // If E39 were in view from the start, the focus would have nothing to scroll and the checks
  // after it would prove nothing.
  ASSERT_FALSE(shows("E39"));
  focus("E39");
  EXPECT_TRUE(shows("E39"));
  EXPECT_GT(area->verticalScrollBar()->value(), 0);
  focus("E0");
  EXPECT_TRUE(shows("E0"));
  // Back at the very top, so the margin above the first edit shows as well and not just the edit.
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}
}  // namespace

namespace {

// Long captions in a narrow window go on in a second row, and the window still shows them all.
TEST(Layout, AToolBarThatIsTooWideForItsWindowCarriesOnInASecondRow) {
  TForm form;
  form.SetContent(Column{
      ToolBar{ToolButton("First", "Choose All of the Lines"), ToolButton("Second", "Delete the Chosen Lines"),
              ToolButton("Third", "Fetch the Lines from a Template")},
      Edit("Below"),
  });
  ScreenDriver screen(form);
  const int one_row = Place(screen, "First").width() + Place(screen, "Second").width();
  // Room for the first two buttons, the margins on both sides and 10 pixels for the gaps, which
  // leaves none for the third.
  form.resize(one_row + 2 * kContentMargin + 10, 300);
  QApplication::processEvents();

  EXPECT_EQ(Place(screen, "Second").top(), Place(screen, "First").top());
  EXPECT_GT(Place(screen, "Third").top(), Place(screen, "First").bottom());
  EXPECT_EQ(Place(screen, "Third").left(), Place(screen, "First").left());
  // The edit moves down for the second row, so the tool bar's height must follow the number of its
  // rows.
  EXPECT_GT(Place(screen, "Below").top(), Place(screen, "Third").bottom());
  for (const char* name : {"First", "Second", "Third", "Below"})
    EXPECT_TRUE(form.rect().contains(Place(screen, name))) << name;
  // The tool bar must not ask for the width of all its buttons in one row, or the content would
  // become wider than the window and scroll sideways.
  EXPECT_FALSE(form.findChild<ContentScrollArea*>()->horizontalScrollBar()->isVisible());
}

}  // namespace
