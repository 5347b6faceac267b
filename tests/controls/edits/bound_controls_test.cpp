/*
 * Binds controls to a small dataset in memory, drives them with keys, clicks and calls, and
 * compares the text on the screen with the state and fields of the row. An edit shows the row,
 * typing puts the dataset into dsEdit, leaving the edit writes the field, and Post stores the row.
 * The fixture holds the dataset, the form and the errors reported on the way; Show builds the
 * controls and has to come before any typing.
 */
#include <gmock/gmock.h>

#include <QScreen>

#include "controls/edits/control_values.h"
#include "controls/edits/list_box.h"
#include "platform/base/exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/scope_exit.h"
#include "tests/controls/edits/edit_test_form.h"
#include "tests/platform/ui/reported_errors.h"

namespace {

// Row A fills its fields and row B is nearly empty, with a TIP that is no choice and a KILIT that
// is null. The form is declared after the dataset, so it is destroyed first and its controls do
// not outlive the rows they are bound to.
class BoundControls : public testing::Test {
 protected:
  BoundControls() {
    // 45719.25 is 03.03.2025 at 06:00, a quarter of a day, and BITS 10 is 2 + 8, the second and
    // fourth items of a check list.
    rows.AppendRecord({"A", 1234, 12345.5, 45719.25, "E", "2", 10, "note"});
    rows.AppendRecord({"B", {}, {}, {}, {}, "7", 0, {}});
    rows.First();
  }

  ScreenDriver Show(const Node& controls) { return form.With(Bound(rows, controls)); }

  ReportedErrors errors;
  TMemDataSet rows{{{"KOD", ftString, 5},
                    {"ADET", ftInteger},
                    {"TUTAR", ftFloat},
                    {"TARIH", ftDateTime},
                    {"KILIT", ftString, 1},
                    {"TIP", ftString, 1},
                    {"BITS", ftInteger},
                    {"NOT", ftMemo}}};
  EditTestForm form;
};

TEST_F(BoundControls, FollowTheRowAndPassingThroughThemChangesNothing) {
  auto screen = Show(Column{Edit("KOD"), Edit("ADET"), Number("TUTAR").Decimals(0), Date("TARIH"),
                            Check("KILIT"), Combo("TIP", {{"Bir", 1}, {"İki", 2}}),
                            Radio("TIP", {{"Bir", 1}, {"İki", 2}}).Name("Secim"),
                            DatePicker("TARIH").Name("Takvim"), Memo("NOT")});
  const auto shown = [&] {
    QStringList texts;
    for (const char* name : {"KOD", "ADET", "TUTAR", "TARIH", "KILIT", "TIP", "Secim", "Takvim", "NOT"})
      texts << screen.Text(name);
    return texts.join('|');
  };

  while (screen.Focused() != "Next") screen.Press(Qt::Key_Tab);
  // Zero decimals do not round: 12345.5 keeps its half.
  EXPECT_EQ(shown(), "A|1.234|12.345,5|03.03.2025|E|İki|2|03.03.2025|note");
  EXPECT_EQ(rows.State(), dsBrowse);
  rows.Next();
  // Row B shows how missing values look: a null check reads H, a TIP of 7 shows as itself in the
  // combo and as nothing in the radio group, and the date picker falls back to day zero,
  // 30.12.1899.
  EXPECT_EQ(shown(), "B||||H|7||30.12.1899|");
  EXPECT_EQ(rows.State(), dsBrowse);
}

namespace {

class PaintCount : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
  int paints = 0;
};

}  // namespace

// A list whose dataset closes and opens again on the same value in one go keeps what it shows; a real change
// of its item repaints it as painting it whole shows it.
TEST_F(BoundControls, AComboShowingItsItemAgainIsNotRepainted) {
  auto screen = Show(Column{Combo("TIP", {{"Bir", 1}, {"İki", 2}})});
  auto& combo = screen.Get<QWidget>("TIP");
  PaintCount count;
  combo.installEventFilter(&count);
  // Events are settled only once the new row is there, so the closed dataset in between would show
  // up as a paint if the combo had repainted for it.
  const auto reopen_on = [&](const char* value) {
    rows.Close();
    rows.Open();
    rows.AppendRecord({"A", 1234, 12345.5, 45719.25, "E", value, 10, "note"});
    SettleEvents();
  };
  SettleEvents();
  count.paints = 0;

  reopen_on("2");
  EXPECT_EQ(count.paints, 0);
  EXPECT_EQ(screen.Text("TIP"), "İki");

  reopen_on("1");
  EXPECT_GT(count.paints, 0);
  EXPECT_EQ(screen.Text("TIP"), "Bir");
  // The pixels on the screen, left there by repaints, are compared with a fresh painting of the
  // combo. Both go to one format, since QImage's comparison could otherwise differ for the format
  // alone.
  const QImage shown =
      form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage whole = combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(shown.copy(QRect(combo.mapTo(&form, QPoint()), combo.size())) == whole);
}

TEST_F(BoundControls, TypingStartsEditingLeavingWritesEscUndoesAndPostingFlushes) {
  QString seen_on_exit;
  auto screen = Show(Column{Edit("KOD").OnExit([&] { seen_on_exit = rows["KOD"].AsString(); }),
                            Number("TUTAR").Decimals(2)});

  screen.Type("YENİKOD");
  EXPECT_EQ(rows.State(), dsEdit);
  EXPECT_EQ(rows["KOD"].AsString(), "A");
  screen.Press(Qt::Key_Tab);
  // KOD holds five characters, so YENİKOD ends at YENİK. OnExit already finds it in the field, so
  // the write comes before the handler.
  EXPECT_EQ(seen_on_exit, "YENİK");

  screen.Type("9");
  screen.Press(Qt::Key_Escape);
  EXPECT_EQ(screen.Text("TUTAR"), "12.345,5");
  screen.Type("12+");
  // The focus is still in the number, so Post itself has to bring in the typed text; 12+ is 12
  // with three zeros. The padded decimals appear after leaving.
  rows.Post();
  EXPECT_EQ(rows["TUTAR"].AsFloat(), 12000);
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Text("TUTAR"), "12.000,00");
}

// Passing through a date leaves a stored time of day alone; editing the row drops it, and Space empties the
// date.
TEST_F(BoundControls, ADateDropsItsTimeOnlyInARowBeingEditedAndSpaceEmptiesIt) {
  auto screen = Show(Column{Date("TARIH")});
  screen.Focus("TARIH");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(rows["TARIH"].AsDateTime(), 45719.25);
  EXPECT_EQ(rows.State(), dsBrowse);
  rows.Edit();
  screen.Focus("TARIH");
  // No key has been typed: with the row in dsEdit, going into the date is enough to drop the .25.
  EXPECT_EQ(rows["TARIH"].AsDateTime(), 45719);
  screen.Type(" ");
  screen.Press(Qt::Key_Tab);
  EXPECT_TRUE(rows["TARIH"].IsNull());
}

// Esc in a check list takes back the clicks of this visit; with nothing to take back it is the form's.
TEST_F(BoundControls, EscInACheckListPutsBackTheFieldsChecks) {
  auto screen = Show(Column{CheckList("BITS", {"Bir", "İki", "Üç", "Dört"})});
  auto& list = screen.Get<TDBCheckListBox>("BITS");
  int escapes = 0;
  form.OnKeyDown = [&](const QKeyEvent& key) { return IsKey(key, Qt::Key_Escape) && ++escapes; };
  screen.Focus("BITS");
  list.item(0)->setCheckState(Qt::Checked);
  list.item(1)->setCheckState(Qt::Unchecked);
  // The items count 1, 2, 4 and 8, and a click is written at once: 10 + 1 - 2 = 9.
  EXPECT_EQ(rows["BITS"].AsInteger(), 9);
  screen.Press(Qt::Key_Escape);
  EXPECT_EQ(rows["BITS"].AsInteger(), 10);
  EXPECT_EQ(list.Text(), "İki,Dört");
  EXPECT_EQ(escapes, 0);
  screen.Press(Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
}

// A number shown again from the same text of its field is formatted anew where its decimals or the user's
// number format have changed meanwhile.
TEST_F(BoundControls, ANumberShownAgainFollowsItsDecimalsAndTheUsersFormat) {
  auto screen = Show(Column{Number("TUTAR").Decimals(2).ReadOnly()});
  auto& number = screen.Get<TDBNumber>("TUTAR");
  // Going to row B and back hands the control the same field text again, which a control that
  // compared texts alone would take as nothing new.
  const auto shown_again = [&] {
    rows.Next();
    rows.Prior();
    return screen.Text("TUTAR");
  };
  EXPECT_EQ(shown_again(), "12.345,50");

  number.SetDecimal(0);
  EXPECT_EQ(shown_again(), "12.345,5");

  number.SetDecimal(2);
  SetFormatSettings(TFormatSettings::English());
  // The format settings are shared by the whole program, so they are put back even if the
  // expectation fails; other tests read Turkish numbers.
  const ScopeExit turkish([] { SetFormatSettings(TFormatSettings::Turkish()); });
  EXPECT_EQ(shown_again(), "12,345.50");
}

// "+" adds three zeros to a figure above zero and is not taken otherwise: on its own it is no number.
TEST_F(BoundControls, APlusAddsThousandsOnlyToAFigureAboveZero) {
  auto screen = Show(Column{Number("TUTAR").Decimals(0)});
  rows.Next();
  screen.Focus("TUTAR");
  screen.Type("+");
  EXPECT_EQ(screen.Text("TUTAR"), "");
  screen.Type("5+");
  EXPECT_EQ(screen.Text("TUTAR"), "5.000");
}

TEST_F(BoundControls, EachKindWritesItsField) {
  auto screen = Show(Column{Edit("ADET"), Date("TARIH"), Check("KILIT"),
                            Combo("TIP", {{"Bir", 1}, {"İki", 2}}), CheckList("BITS", {"a", "B", "c", "d"}),
                            Memo("NOT"), Radio("KOD", {{"Giriş", "G"}, {"Çıkış", "C"}})});
  auto& list = screen.Get<TDBCheckListBox>("BITS");
  EXPECT_EQ(list.Text(), "B,d");

  // Characters that a whole number cannot hold are dropped: -4x2, becomes -42.
  screen.Fill({{"ADET", "-4x2,"},
               {"TARIH", "1.2.2024"},
               {"KILIT", false},
               {"TIP", "Bir"},
               {"NOT", "a\nb"},
               {"KOD", "Çıkış"}});
  // Names match without regard to case and an empty one is passed over, so a and c give 1 + 4 = 5.
  list.CheckItemsByVal("A,,C");
  rows.Post();

  QStringList stored;
  for (const TField* field : rows.Fields()) stored << field->AsString();
  EXPECT_EQ(stored.join('|'), "C|-42|12345,5|01.02.2024|H|1|5|a\nb");

  screen.Focus("TARIH");
  screen.Type(" ");
  EXPECT_TRUE(rows["TARIH"].IsNull());
}

// A field placed beside a control of no field of its own, as a period's length beside its unit, is bound to
// the row all the same.
TEST_F(BoundControls, AFieldBesideAnUnboundControlShowsAndWritesTheRow) {
  auto screen = Show(Column{Combo("Birim", {{"Gün", 0}, {"Hafta", 1}})
                                .Unbound()
                                .Beside(Edit("ADET"))
                                .Beside(Description("Aciklama"))});
  EXPECT_EQ(screen.Text("ADET"), "1.234");
  screen.Fill({{"ADET", "6"}});
  rows.Post();
  EXPECT_EQ(rows["ADET"].AsInteger(), 6);
  EXPECT_EQ(screen.Text("Aciklama"), "");
}

TEST_F(BoundControls, ADatasetThatWillNotBeEditedRefusesEveryChange) {
  auto screen = Show(Column{Edit("KOD"), Check("KILIT"), Combo("TIP", {{"Bir", 1}, {"İki", 2}}),
                            Radio("TIP", {{"Bir", 1}, {"İki", 2}}).Name("Secim"), Memo("NOT")});
  const auto try_all = [&] {
    screen.Fill({{"KOD", "Z"}, {"KILIT", false}, {"TIP", 1}, {"Secim", 1}, {"NOT", "z"}});
    EXPECT_EQ(screen.Text("KOD") + screen.Text("KILIT") + screen.Value("TIP") + screen.Value("Secim") +
                  screen.Text("NOT"),
              "AE22note");
    EXPECT_EQ(rows.State(), dsBrowse);
  };

  rows.BeforeEdit = [] { throw Exception("locked"); };
  try_all();
  // Five controls, five refused attempts, one report each. A read-only dataset is refused
  // silently, so the count stays at 5 the second time.
  EXPECT_EQ(errors.texts.size(), 5);
  rows.ReadOnly = true;
  try_all();
  EXPECT_EQ(errors.texts.size(), 5);
}

TEST_F(BoundControls, AValueThatTheFieldRefusesKeepsTheFocus) {
  rows["KOD"].OnValidate = [](TField& field) {
    if (field.AsString() == "X") throw Exception("no X");
  };
  auto screen = Show(Column{Edit("KOD"), Edit("ADET")});

  EXPECT_FALSE(screen.Fill("KOD", "X"));
  EXPECT_THAT(errors.texts, testing::ElementsAre("no X"));
  // Esc takes back the refused X; otherwise the focus could not go on to ADET.
  screen.Press(Qt::Key_Escape);
  EXPECT_FALSE(screen.Fill("ADET", "-"));
  EXPECT_EQ(screen.Focused(), "ADET");
  EXPECT_EQ(rows["ADET"].AsInteger(), 1234);
}

TEST_F(BoundControls, OnChangeFollowsTheRowAndOnClickOnlyTheUser) {
  QStringList log;
  auto screen =
      Show(Check("KILIT").OnChange([&] { log << "change " + rows["KILIT"].AsString(); }).OnClick([&] {
        log << "click";
      }));
  rows.Next();
  screen.Click("KILIT");
  // Moving to row B logs its empty KILIT as a change but no click. The user's click has already
  // put E in the field when OnChange runs, and OnClick comes last.
  EXPECT_THAT(log, testing::ElementsAre("change ", "change E", "click"));
}

TEST_F(BoundControls, ALookupsChoiceReachesTheFieldOfAUsableControlOnly) {
  auto screen = Show(Column{Edit("ADET"), Edit("KOD"), Edit("TIP").Visible(false)});
  auto& code = screen.Get<TDBNEdit>("KOD");

  EXPECT_FALSE(SetControlTextEx(&code, ""));
  EXPECT_FALSE(SetControlTextEx(&screen.Get<QWidget>("TIP"), "9"));
  EXPECT_EQ(rows.State(), dsBrowse);
  EXPECT_TRUE(SetControlTextEx(&code, "K1"));
  EXPECT_EQ(rows["KOD"].AsString(), "K1");
  EXPECT_EQ(GetActiveControlText(), "K1");
  EXPECT_TRUE(code.isModified()) << "a choice counts as typed, for the question before a close";

  // Enabling the control afterwards does not make it usable again while this flag is set.
  code.SetIsKVKKAnonim(true);
  code.setEnabled(true);
  EXPECT_FALSE(SetControlTextEx(&code, "K2"));
}

}  // namespace
