/*
 * Sends mouse and key events to the tag editors, then checks in the database how the tags of
 * records are stored and read back. The editor tests need ShowEditor first, since it puts the
 * editor on the fixture's form, and they take the points to click from Arrange(). The storage
 * tests go through ShowTagEditor or TKavrelTag and compare rows read with SQL, so they cover what
 * was written and not just what the screen shows.
 */
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

#include "controls/edits/screen.h"
#include "controls/tags/record_tags.h"
#include "controls/tags/tag_editor.h"
#include "forms/base_form.h"
#include "forms/records/record_services.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// Delivers the events straight to the editor before returning, so a test can check the result on
// its next line. Points are in the editor's own coordinates. A move names no button of its own but
// reports the left one as held, as Qt does during a drag.
void Drag(QWidget& editor, QPoint from, QPoint to) {
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, editor.mapToGlobal(at), button, held, {});
    QApplication::sendEvent(&editor, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // A plain click has equal ends and sends no move, so it can't be taken for a drag.
  if (from != to) send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, {});
}

void ClickAt(QWidget& editor, QPoint at) { Drag(editor, at, at); }

class Tags : public CompanyTest {
 protected:
  template <typename Editor = TTagEditor>
  Editor& ShowEditor() {
    auto* editor = new Editor;
    // Wrapping and shrinking depend on the width, so it is fixed here and not left to the form's
    // layout.
    editor->setFixedWidth(400);
    form_.SetContent(Column{Use(editor).Name("Etiketler")});
    form_.Show();
    return *editor;
  }

  TForm form_;
};

TEST_F(Tags, AreTypedPastedAndRemoved) {
  TTagEditor& editor = ShowEditor();
  ScreenDriver screen(form_);
  screen.Focus("Etiketler");
  // Comma and semicolon each end a tag and Return ends "blue". "RED" then equals "red" but for
  // case, so it adds nothing and the first spelling stays.
  screen.Type("red, green;blue");
  screen.Press(Qt::Key_Return);
  screen.Type("RED,");
  EXPECT_THAT(editor.Tags(), ElementsAre("red", "green", "blue"));

  screen.Press(Qt::Key_Escape);
  // The quotes keep "b c" one tag: a single Backspace at the end takes all of it off and leaves
  // "a". The tags are then red, green, blue, a, and the close mark at index 1 removes green.
  QApplication::clipboard()->setText("a,\"b c\"");
  screen.Press(Qt::Key_V, Qt::ControlModifier);
  screen.Press(Qt::Key_End);
  screen.Press(Qt::Key_Backspace);
  ClickAt(editor, editor.Arrange().close_marks.at(1).center());
  EXPECT_THAT(editor.Tags(), ElementsAre("red", "blue", "a"));
}

TEST_F(Tags, ShrinkOnOneLineAndWrapOnSeveral) {
  TTagEditor& editor = ShowEditor();
  ScreenDriver screen(form_);
  // SetTags keeps equal tags, unlike typing: the click below has to report index 4, the fifth of
  // them.
  editor.SetTags(QStringList(5, "uzun bir etiket"));
  int clicked = -1;
  editor.OnTagClick = [&](int index, auto&) { clicked = index; };
  const QRect last = editor.Arrange().boxes.back();
  EXPECT_LT(last.right(), editor.width());
  ClickAt(editor, {last.right() - 2, last.center().y()});
  EXPECT_EQ(clicked, 4);

  TTagEditor::Look look = editor.GetLook();
  look.MultiLine = look.AutoHeight = true;
  editor.SetLook(look);
  // Each line takes TagHeight + Spacing, with one more Spacing at the edge, so this height means
  // that the tags fill at least two lines.
  EXPECT_GE(editor.height(), 2 * (look.TagHeight + look.Spacing) + look.Spacing);

  // A tag wider than the editor still starts on the first line.
  editor.SetTags({QString(200, 'W')});
  EXPECT_EQ(editor.Arrange().boxes.front().top(), look.Spacing);
}

TEST_F(Tags, AreDraggedIntoOrder) {
  auto& editor = ShowEditor<TOrderedTagEditor>();
  ScreenDriver screen(form_);
  editor.SetTags({"a", "b", "c"});
  // A copy, since the drag rearranges the boxes. Dropped on the middle of "c", "a" lands before it
  // and not after.
  const std::vector<QRect> boxes = editor.Arrange().boxes;
  Drag(editor, boxes[0].center(), boxes[2].center());
  EXPECT_THAT(editor.Tags(), ElementsAre("b", "a", "c"));
}

class CardForm : public TBasisKavForm {
 public:
  CardForm() : TBasisKavForm({.modul = 4, .program = 16}) {}
  // The apostrophe shows that the key survives being written to and read from SQL.
  QStringList GetLogKeyData() override { return {"A'1"}; }
};

TEST_F(Tags, OfARecordAreStoredAtOnceAndOutliveItWhereOthersUseThem) {
  TKavrelTagDetailItem warehouse{kttData, 4, 70};
  warehouse.PrepareData({"1"}, {{"TBLSTOKDP", "STOKDP"}});
  TKavrelTag shared{"ortak", {warehouse}};
  shared.SaveOrUpdate();
  // Saving under another case finds the tag and use already stored, so both objects end with the
  // same key.
  TKavrelTag again{"ORTAK", {warehouse}};
  again.SaveOrUpdate();
  EXPECT_EQ(again.Items[0].Inckeyno, shared.Items[0].Inckeyno);

  CardForm card;
  ExpectDialog([](ScreenDriver& wizard) {
    SettleEvents();
    // "kampanya" has no separator after it, yet it is stored: closing the wizard also takes the
    // text still being typed.
    wizard.Type("ortak,yeni ürün,kampanya");
    wizard.Screenshot("tag_wizard");
    wizard.Click("CloseBtn");
  });
  ShowTagEditor(card, TagTarget::kRecord);
  const QString uses =
      "SELECT TAG, TAGGEDDATA, VIEWNAME FROM HASHTAG H JOIN HASHTAGTRATABLEVIEW V ON V.TAGTRAID = H.TAGTRAID "
      "WHERE VIEWNAME NOT LIKE 'STOKANA%' ORDER BY 1, 2";
  EXPECT_THAT(company.Rows(uses), ElementsAre("kampanya|A'1|STSABIT", "ortak|1|STOKDP", "ortak|A'1|STSABIT",
                                              "yeni ürün|A'1|STSABIT"));

  ExpectDialog([](ScreenDriver& wizard) {
    SettleEvents();
    wizard.Press(Qt::Key_Backspace);
    wizard.Press(Qt::Key_Backspace);
    // A tag holds at most 100 characters.
    wizard.Type(QString(101, 'x') + ',');
    wizard.Close();
  });
  ShowTagEditor(card, TagTarget::kRecord);
  EXPECT_THAT(company.Rows(uses),
              ElementsAre("kampanya|A'1|STSABIT", "ortak|1|STOKDP", QString(100, 'x') + "|A'1|STSABIT"));
  // "ortak" lost its use by the card but keeps the warehouse's, so its row stays; "yeni ürün" had
  // no other use and is gone. With "kampanya" and the long tag that makes three.
  EXPECT_EQ(company.Count("TBLHASHTAGMAS"), 3);
}

// A use's table-view rows stay together: the rows are read in the order of the uses, which a server's join
// need not keep by itself.
TEST_F(Tags, OfAUseAreReadWithAllItsTablesTogether) {
  TKavrelTagDetailItem first{kttData, 4, 70}, second{kttData, 4, 70};
  first.PrepareData({"1"}, {{"TBLSTOKDP", "STOKDP"}});
  second.PrepareData({"2"}, {{"TBLSTOKDP", "STOKDP"}});
  TKavrelTag tag{"ortak", {first, second}};
  tag.SaveOrUpdate();
  // Added last, this row is separated from the first use's other row by the second use's, so
  // reading in order of insertion would split the first use.
  company.Insert("TBLHASHTAGTRATABLEVIEW",
                 {{"TAGTRAID", tag.Items[0].Inckeyno}, {"TABLENAME", "TBLSTOKANA"}, {"VIEWNAME", "STOKANA"}});

  QStringList reads;
  company.ObserveSql([&](const QString& sql) {
    if (sql.contains("FROM HASHTAG HT")) reads << sql.simplified();
  });
  const std::optional<TKavrelTag> read = TKavrelTag::GetTag("ortak", true, 4, 70);
  // The observer holds a reference to the local list, so it is taken off before the test ends.
  company.ObserveSql({});
  ASSERT_EQ(reads.size(), 1);
  EXPECT_TRUE(reads[0].endsWith("ORDER BY HT.TAGTRAID")) << reads[0];
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Items.size(), 2u);
  EXPECT_EQ(read->Items[0].TaggedData, "1");
  EXPECT_EQ(read->Items[0].TableViewList.size(), 2u);
  EXPECT_EQ(read->Items[1].TableViewList.size(), 1u);
}

}  // namespace
