/*
 * Checks how values given as JSON are typed into a form's controls, as links and imports do it.
 * Type builds the JSON from short entries and hands it to SetControlValues; the tests then look at
 * the controls, the focus and the rows that a post writes. The form has a control for each case:
 * bound and unbound, hidden, read-only, and one that refuses to be left. The last test goes the
 * other way and passes the form's values as filters to a report draft.
 */
#include "forms/records/form_filling.h"

#include "controls/edits/screen.h"
#include "core/baselib/sibling_exports.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/import/import_row.h"
#include "forms/records/form_visuals.h"
#include "platform/ui/focus.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

// The tests refer to this class by name, as TSlipForm in an entry to be typed and as SlipForm in a
// stored row, so a new name has to be changed there too.
class TSlipForm : public TFormChild {
 public:
  TXQuery slips{this};

 private:
  void BuildScreen() override {
    slips.SetTable("FIS", {"KOD"});
    SetContent(Fields(slips.Source(), {
                                          {Label("Kod"), Edit("KOD").As(code_).OnExit([this] {
                                             // The value KÖTÜ makes the control take the focus
                                             // back on exit, as a check does that refuses an
                                             // entry.
                                             if (code_->Text() == "KÖTÜ") SetFocus(code_);
                                           })},
                                          {Label("Tarih"), Date("TARIH")},
                                          {Label("Miktar"), Number("MIKTAR")},
                                          {Label("Tutar"), Number("Tutar").Unbound()},
                                          {Label("Gizli"), Edit("Gizli").Unbound().Visible(false)},
                                          {Label("Sabit"), Edit("Sabit").Unbound().ReadOnly()},
                                          {Label("Tür"), Combo("Tur", {"Bir", "İki"}).Unbound()},
                                          Check("Onay", "Onaylı").Unbound(),
                                      }));
    slips.Open();
  }

  TCustomEdit* code_ = nullptr;
};

namespace {

using testing::ElementsAre;

class FormFilling : public CompanyTest {
 protected:
  // The table has to exist before the form is made, because BuildScreen opens the dataset on it.
  FormFilling() {
    company.Execute("CREATE TABLE FIS (KOD VARCHAR(10) NOT NULL PRIMARY KEY, TARIH DATETIME, MIKTAR FLOAT)");
    form.emplace();
    screen.emplace(*form);
  }

  // Each entry is "name=value" or "name=value=property".
  void Type(const QStringList& entries, bool stop_at_empty = false) {
    // section() gives an empty string for a part that is not there, so "KOD=A" is sent with an
    // empty PropName, and the control takes the value in its usual way.
    QJsonArray controls;
    for (const QString& entry : entries)
      controls.append(QJsonObject{{"Name", entry.section('=', 0, 0)},
                                  {"Value", entry.section('=', 1, 1)},
                                  {"PropName", entry.section('=', 2)}});
    form->SetControlValues(QJsonDocument(QJsonObject{{"Controls", controls}}).toJson(), stop_at_empty);
  }

  // Optional, so that the constructor can create the table first. The driver refers to the form
  // and is declared after it, so it is destroyed before it.
  std::optional<TSlipForm> form;
  std::optional<ScreenDriver> screen;
};

TEST_F(FormFilling, TypesValuesOfEachKind) {
  // Numbers are typed with a decimal comma. ItemIndex counts from 0, so 1 picks İki.
  Type({"KOD=A", "TARIH=31.03.2025", "MIKTAR=2,5", "Tur=1=ItemIndex", "Onay=true"});
  EXPECT_EQ(screen->Text("Tur"), "İki");
  EXPECT_TRUE(screen->Checked("Onay"));
  form->slips.Post();
  // A date may also come as a day number counted from 30.12.1899: 45747 is 31.03.2025, the same
  // day as in the first row. The post before it closes row A, so these values go into a new row.
  Type({"KOD=B", "TARIH=45747"});
  form->slips.Post();
  EXPECT_THAT(company.Rows("SELECT KOD, TARIH FROM FIS ORDER BY KOD"),
              ElementsAre("A|2025-03-31", "B|2025-03-31"));
  EXPECT_EQ(company.Number("SELECT MIKTAR FROM FIS WHERE KOD = 'A'"), 2.5);
}

TEST_F(FormFilling, RefusesWhatIsNoValueOfTheControlsKind) {
  // One wrong value for each kind of control: date, bound number, unbound number, check box and
  // item index. They raise an error instead of being dropped or read as zero.
  for (const char* entry : {"TARIH=yarın", "MIKTAR=çok", "Tutar=az", "Onay=yes", "Tur=x=ItemIndex"})
    EXPECT_THROW(Type({entry}), EDataImportException) << entry;
}

TEST_F(FormFilling, SetsOnlyValuesThatTheUserCouldSet) {
  // In order: a hidden control, a read-only one, a label, a property that is not the user's to
  // set, the form itself, and a name that does not exist. They are passed over without an error.
  Type({"Gizli=1", "Sabit=1", "KOD_L=Başka", "KOD=0=Enabled", "TSlipForm=x=Caption", "Yok=1"});
  // The texts are joined, so that one comparison shows that all four are still empty.
  EXPECT_EQ(screen->Text("Gizli") + screen->Text("Sabit") + screen->Text("KOD") + form->Caption(), "");
  EXPECT_EQ(screen->Text("KOD_L"), "Kod");
}

TEST_F(FormFilling, ALinkStopsAtItsFirstEmptyValue) {
  // A blank counts as empty. Typing ends at MIKTAR with the focus there, for the user to go on,
  // and Onay after it is not reached.
  Type({"KOD=A", "MIKTAR= ", "Onay=E"}, true);
  EXPECT_EQ(screen->Focused(), "MIKTAR");
  EXPECT_FALSE(screen->Checked("Onay"));
}

TEST_F(FormFilling, AControlThatKeepsTheFocusFailsTheImportsRow) {
  form->SetImportDataFlag(true);
  // MIKTAR is typed first and KOD then holds the focus. The error names the control at fault, and
  // the value already typed must not stay behind in the dataset.
  EXPECT_THAT([&] { Type({"MIKTAR=3", "KOD=KÖTÜ"}); },
              testing::ThrowsMessage<EDataImportException>(testing::EndsWith("Controlname = KOD")));
  EXPECT_EQ(form->slips["MIKTAR"].AsFloat(), 0);

  // The form must still take the next row after a refused one.
  Type({"KOD=İYİ", "MIKTAR=4"});
  form->slips.Post();
  EXPECT_THAT(company.Rows("SELECT KOD, MIKTAR FROM FIS"), ElementsAre("İYİ|4"));

  TKavFieldProperties column{.RefControlName = "MIKTAR"};
  form->LocateImportControl("Miktar", column);
  EXPECT_EQ(column.Title, "Miktar");
}

// An imported row whose date cell was empty gives the form the day that reads as no date, so that the date
// of what was typed before does not stay in the control.
TEST_F(FormFilling, AnImportedRowWithoutADateEmptiesTheFormsDate) {
  struct Slip : TFormExcelData {
    QString Code;
    // Day 0 is 30.12.1899, the value of a date that was not set.
    TDateTime Day = 0;
  };
  Slip row;
  row.RowClass = std::make_shared<const ImportRowClass>(
      MakeRowClass<Slip>("TSlip", {{"Code", &Slip::Code, {.RefControlName = "KOD"}},
                                   {"Day", &Slip::Day, {.RefControlName = "TARIH"}, ImportKind::kDateTime}}));
  row.Code = "B";
  EXPECT_EQ(row.JsonData(), R"({"Controls":[{"Name":"KOD","PropName":"","Value":"B"},)"
                            R"({"Name":"TARIH","PropName":"","Value":"30.12.1899"}]})");

  // Nothing is posted in between, so both fillings go into one row: B replaces A, and the zero
  // date has to clear the one typed here.
  Type({"KOD=A", "TARIH=31.03.2025"});
  form->SetControlValues(row.JsonData(), false);
  form->slips.Post();
  EXPECT_THAT(company.Rows("SELECT KOD, TARIH FROM FIS"), ElementsAre("B|NULL"));
}

TEST_F(FormFilling, RunsAnAttachedDraftWithTheFormsValues) {
  QString ran;
  // Stands in for the report library and notes the draft's number, followed by the filters as
  // compact JSON.
  RegisterLibrary("Reports.DLL")
      .Add(kExecuteKavrelSerbestReport, [&](const IDataGlobal&, int draft, const QJsonObject& filters) {
        ran = QString::number(draft) + QJsonDocument(filters).toJson(QJsonDocument::Compact);
      });
  // The library is asked for by a message to the host, which answers through the message's Data.
  MessageWindow host([](TMessage& message) {
    if (message.Msg == kReportLibraryMessage) message.Data = OpenLibrary("Reports.DLL");
  });
  Session().MainFormHandle = &host;
  // GORSELID 1 exists in both TBLRAPORTASLAK and DWGORSEL, and the draft's own number is 2. A
  // result that starts with 2 shows that the draft was found and its RAPFORDATA_SIRANO was passed
  // on.
  company.Execute("INSERT INTO KAVREL..RAPFORDATA (ACIKLAMA) VALUES ('Bir'), ('İki')");
  company.Insert("TBLRAPORTASLAK", {{"RAPFORDATA_SIRANO", 2}}).Insert("DWGORSEL", {{"KOD", "same number"}});
  company.Insert("FORMGORSEL", {{"FORMNAME", "SlipForm"}, {"GORSELID", 1}, {"DATATIP", 1}});
  company.Insert("FORMGORSELKISIT",
                 {{"FORMGORSELID", 1}, {"SAHA", "STOK"}, {"OPERATOR", 0}, {"KISITDEGERI", "KOD"}});
  // The restriction on STOK names the control KOD, so the filter takes its value, A, from the
  // screen.
  screen->Fill("KOD", "A");

  // The answer must be set before ShowDV, which asks its question while it runs.
  messages.No();
  ShowDV(*form);
  EXPECT_EQ(ran, R"(2{"FILTERS":[{"FIELDNAME":"STOK","OPR":"0","VALUE":"A"}]})");

  // A draft without restrictions gets none, rather than one of no field.
  company.Execute("DELETE FROM FORMGORSELKISIT");
  messages.No();
  ShowDV(*form);
  EXPECT_EQ(ran, R"(2{"FILTERS":[]})");
}

}  // namespace
