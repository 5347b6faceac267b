/*
 * Runs a form whose user-defined fields are described by rows in the database, and checks how they
 * are laid out, filled, validated, saved and looked up. Define writes those rows and has to run
 * before the form builds its screen, because BuildScreen is where the panel draws its fields. A
 * shelf's key lives in TBLRAF and its user-defined values in TBLRAFEK; the view RAF joins the two
 * for reading, and the query's post handlers split them again for writing.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QToolButton>

#include "controls/edits/screen.h"
#include "controls/user_fields/record_routines.h"
#include "controls/user_fields/section_header.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "forms/import/import_row.h"
#include "forms/links/link_factory.h"
#include "platform/base/scope_exit.h"
#include "scripting/bridge/settings_registry.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"

namespace {

using testing::ElementsAre;

constexpr int kCrm = 22;

// Shelves, whose user-defined fields are read through a view and kept in a table of their own.
class ShelfForm : public TBasisKavForm {
 public:
  TXQuery shelves{this};
  TPnlCRMKulAlan* panel = nullptr;

 private:
  void BuildScreen() override {
    shelves.SetTable("RAF", {"KOD"});
    shelves.OprTableName = "TBLRAF";
    // The user-defined columns belong to another table than the record's, so they are kept out of
    // the main post and written by AfterPost, once the shelf itself is stored.
    shelves.BeforePost = [this] { KulAlanSahalariniHaricTut(shelves, *panel); };
    shelves.AfterPost = [this] {
      shelves.EnabledInternalEdit();
      // A new shelf has no row in TBLRAFEK yet, so the view gives no KODEK and the key has to be
      // copied from KOD before the fields are saved. The record is already posted here, hence the
      // internal edit around the assignment.
      shelves["KODEK"] = shelves["KOD"];
      shelves.DisableInternalEdit();
      KulAlanSahalariniKaydet("TBLRAFEK", "KODEK", shelves, true, false);
    };
    SetContent(Column{
        Fields(shelves, {{Label("Kod"), Edit("KOD")}}),
        FoldingSection("Baslik", "Sahalar", UserFields("pnl", shelves, "TBLRAFEK").As(panel)),
    });
    // SetContent is what sets panel, through As(panel), so drawing can't come earlier. The form
    // ends on an inserted row, ready for the tests to fill.
    panel->DrawUserDefinedFields();
    shelves.Open();
    shelves.Insert();
  }
};

class UserFieldPanel : public CompanyTest {
 protected:
  // The view's left join keeps a shelf that has no row in TBLRAFEK, with nulls for its
  // user-defined fields.
  UserFieldPanel() {
    company.Execute("CREATE TABLE TBLRAF (KOD VARCHAR(10) NOT NULL PRIMARY KEY)")
        .Execute(
            "CREATE TABLE TBLRAFEK (KODEK VARCHAR(10) NOT NULL PRIMARY KEY, RENK VARCHAR(20), KAT INT, "
            "SOGUK CHAR(1), YON VARCHAR(10), NOTU VARCHAR(200), KURULUM DATETIME, RISK INT)")
        .Execute("CREATE VIEW RAF AS SELECT * FROM TBLRAF LEFT JOIN TBLRAFEK ON KODEK = KOD");
  }

  // Describes one field in up to three tables: what it is, where it stands on TBLRAFEK, and its
  // choices, numbered from 1. The definition and assignment cells add columns to the first two
  // rows. place_ rises with each call, so fields are placed in the order of the calls; the first
  // gets 1.
  void Define(const QString& name, TCRMCustomField kind, TCRMCustomCtrl editor, const Cells& definition = {},
              const Cells& assignment = {}, const QStringList& choices = {}) {
    company
        .Insert("TBLURTYENIALAN",
                {{"ALANADI", name}, {"BASLIK", name}, {"ALANTIPI", int{kind}}, {"COMPONENTTIP", int{editor}}},
                definition)
        .Insert("TBLURTYENIALANTABLO",
                {{"TABLOADI", "TBLRAFEK"}, {"ALANADI", name}, {"GOSTERSIRASI", ++place_}}, assignment);
    for (int index = 0; index < choices.size(); ++index)
      company.Insert("TBLURTYENIALANDEGER",
                     {{"ALANADI", name}, {"GOSTERSIRASI", index + 1}, {"DEGER", choices[index]}});
  }

  void DefineEveryKind() {
    Define("RENK", CustFldKarDiz, CustCtrlCombo, {{"ONDEGER", "Mavi"}}, {}, {"Mavi", "Gri"});
    Define("KAT", CustFldTamSay, CustCtrlEdit, {}, {{"ZORUNLU", "E"}, {"C_YEDEK1", "E"}});
    Define("SOGUK", CustFldKarakter, CustCtrlChBox, {}, {{"GRUPBASLIK", "Koşullar"}}, {"S", "N"});
    Define("YON", CustFldKarDiz, CustCtrlRadioGrp, {}, {}, {"Sol", "Sağ"});
    // An integer column that holds several choices as bits, by their place in the list: Nem is 1,
    // Yangın 2 and Toz 4.
    Define("RISK", CustFldTamSay, CustCtrlChListBox, {}, {{"GRUPBASLIK", "Koşullar"}},
           {"Nem", "Yangın", "Toz"});
    Define("NOTU", CustFldKarDiz, CustCtrlMemo);
    Define("KURULUM", CustFldTarih, CustCtrlEdit);
    // TBLRAFEK has no such column, so the panel must leave this field out; no list of drawn fields
    // below names it.
    Define("KOLONSUZ", CustFldKarDiz, CustCtrlEdit);
  }

 private:
  int place_ = 0;
};

// What a list says of its fields is what the fields read last say: nothing stays from a table read before.
TEST_F(UserFieldPanel, AListReadAgainAnswersForItsNewFieldsOnly) {
  DefineEveryKind();
  TCRMKulAlanListe list;
  list.ReadKulAlanFields("TBLURTYENIALAN", "TBLURTYENIALANTABLO", "RAF", "TBLRAFEK", false);
  EXPECT_TRUE(list.ZorunluAlanVar());
  EXPECT_TRUE(list.OndegerAlanVar());
  // No field is assigned to TBLYOK, so this read finds nothing and has to clear what the first one
  // set.
  list.ReadKulAlanFields("TBLURTYENIALAN", "TBLURTYENIALANTABLO", "RAF", "TBLYOK", false);
  EXPECT_FALSE(list.ZorunluAlanVar());
  EXPECT_FALSE(list.OndegerAlanVar());
  EXPECT_EQ(list.Alanlar(), "");
}

TEST_F(UserFieldPanel, SavesEachKindOfEditorOnceTheRequiredOnesAreFilled) {
  DefineEveryKind();
  ShelfForm form;
  ScreenDriver screen(form);
  // Names the fields whose editors lie anywhere inside the given container, in the panel's order
  // and not by position on the screen.
  const auto names_in = [&](const QString& column) {
    QStringList names;
    for (const TCRMKulAlanNesne& field : form.panel->UserDefinedObj())
      if (screen.Get<QWidget>(column).isAncestorOf(field.KulAlanObj)) names.append(field.AlanAdi);
    return names;
  };
  // RISK was defined after YON but shares the group heading "Koşullar" with SOGUK, so it moves up
  // into that group's box and with it into the first column.
  EXPECT_THAT(names_in("PnlKulAlan1"), ElementsAre("RENK", "KAT", "SOGUK", "RISK"));
  EXPECT_THAT(names_in("grppnl1"), ElementsAre("SOGUK", "RISK"));
  EXPECT_THAT(names_in("PnlKulAlan2"), ElementsAre("YON", "NOTU", "KURULUM"));

  screen.Fill("KOD", "A'1");
  // The section is folded first, so the refused post has to bring the focus to an editor that was
  // out of sight.
  screen.Click("LeftBtn");
  EXPECT_THROW(form.shelves.Post(), EKavrelWarning);
  EXPECT_EQ(screen.Focused(), "KAT_TBLRAFEK");

  screen.Fill({{"KAT_TBLRAFEK", 3},
               {"SOGUK_TBLRAFEK", true},
               {"YON_TBLRAFEK", "Sağ"},
               {"NOTU_TBLRAFEK", "dar"},
               {"KURULUM_TBLRAFEK", "03.02.2025"}});
  screen.Get<TDBCheckListBox>("RISK_TBLRAFEK").SetText("Nem,Toz");
  screen.Screenshot("user_fields");
  form.shelves.Post();
  // RENK was never filled and comes from its default, Mavi. The ticked SOGUK is stored as S, the
  // first of its two choices, and RISK as 1 + 4 = 5 for Nem and Toz.
  EXPECT_THAT(company.Rows("SELECT * FROM TBLRAFEK"), ElementsAre("A'1|Mavi|3|S|Sağ|dar|2025-02-03|5"));

  ASSERT_TRUE(form.shelves.FindKey({"A'1"}));
  // The enlarged window edits the same record: after it closes, the form's own Post stores both
  // changes. The 7 replaces the 3 that KAT held, and closing takes it over although the focus
  // never left that editor.
  ExpectDialog([](ScreenDriver& window) {
    EXPECT_EQ(window.Form().size(), QSize(643, 326));
    window.Fill("RENK_TBLRAFEK", "Gri");
    window.Focus("KAT_TBLRAFEK");
    window.Type("7");
    window.Close();
  });
  screen.Click("EnlargeBtn");
  form.shelves.Post();
  EXPECT_THAT(company.Rows("SELECT RENK, KAT FROM TBLRAFEK"), ElementsAre("Gri|7"));
}

TEST_F(UserFieldPanel, RemembersThatItWasFolded) {
  Define("RENK", CustFldKarDiz, CustCtrlEdit);
  {
    // This form is gone before the next one is built, so the folding can only reach it through
    // what was stored.
    ShelfForm form;
    ScreenDriver(form).Click("LeftBtn");
  }
  ShelfForm form;
  ScreenDriver screen(form);
  EXPECT_FALSE(screen.IsVisible("pnl"));
  // The bar's buttons show their signs, and their captions as hints.
  EXPECT_EQ(screen.Text("LeftBtn") + screen.Text("EnlargeBtn"), "+*");
  EXPECT_EQ(screen.Get<QToolButton>("LeftBtn").font().family(), "Arial Black");
  EXPECT_FALSE(screen.Get<QToolButton>("EnlargeBtn").toolTip().isEmpty());
  screen.Click("LeftBtn");
  EXPECT_TRUE(screen.IsVisible("pnl"));
  // The sign is "+" folded and unfolded alike, so it can't be used to tell the state; the panel's
  // visibility can.
  EXPECT_EQ(screen.Text("LeftBtn"), "+");
}

// The bar is 16 pixels high in one grey, the desktop's below its face, caption and all, and its signs are
// black even where the desktop's buttons write in white.
TEST_F(UserFieldPanel, DrawsItsBarInOneGreyWithBlackSigns) {
  Define("RENK", CustFldKarDiz, CustCtrlEdit);
  ShelfForm form;
  QPalette dark = form.palette();
  // With white as the text colour for buttons, a sign drawn from the palette would come out white
  // and fail the check at the end.
  dark.setColor(QPalette::ButtonText, Qt::white);
  form.setPalette(dark);
  ScreenDriver screen(form);
  form.Show();
  SettleEvents();
  auto& bar = screen.Get<TCRMSeperator>("Baslik");
  EXPECT_EQ(bar.height(), 16);
  const QImage picture = bar.grab().toImage();
  const QColor grey = bar.palette().color(QPalette::Midlight);
  const auto& caption = *bar.findChild<QLabel*>();
  // The stretch from the caption's right edge to the end of the bar, over rows 0 to 15. The points
  // compared come from there and from the bar's top left corner.
  const QRect beside(caption.mapTo(&bar, QPoint(caption.width(), 0)), QPoint(bar.width() - 1, 15));
  for (const QPoint& point : {beside.topLeft(), beside.center(), beside.bottomRight(), QPoint(0, 0)})
    EXPECT_EQ(picture.pixelColor(point).name(), grey.name()) << point.x() << "," << point.y();
  const auto& button = screen.Get<QToolButton>("LeftBtn");
  const QRect sign(button.mapTo(&bar, QPoint(0, 0)), button.size());
  // Looks for the darkest pixel within the button. The grey of the bar and a white sign would both
  // stay above the limit, so a value under 40 means that a black sign was drawn. Bar coordinates
  // serve as pixel positions here, which holds at a device pixel ratio of 1.
  int darkest = 255;
  for (int y = sign.top(); y <= sign.bottom(); ++y)
    for (int x = sign.left(); x <= sign.right(); ++x) darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  EXPECT_LT(darkest, 40);
}

// A panel that was never on the screen stores no sizes; a shown one stores its own.
TEST_F(UserFieldPanel, KeepsItsSizesOnlyOnceItWasShown) {
  Define("RENK", CustFldKarDiz, CustCtrlEdit);
  const auto stored = [](const char* name) {
    KavrelRegistry settings;
    // The key contains the form's class name and the panel's name in capitals. Renaming ShelfForm
    // or "pnl" would make this read another, empty key.
    settings.OpenKey("CrmKulAlan" + QString::number(Session().Kavrel_Modul) + "_SHELFFORM_PNL");
    return settings.ReadString(name);
  };
  {
    ShelfForm unseen;
  }
  EXPECT_EQ(stored("IsExist"), "");
  {
    // The form is destroyed before the check, so sizes that are stored only on closing are there
    // as well.
    ShelfForm form;
    form.Show();
    SettleEvents();
  }
  EXPECT_EQ(stored("IsExist"), "Y");
}

// Each case rewrites the single row that describes the query for RENK's choices, then builds a new
// form. A query that fails or does more than read has to leave the list empty and show a message,
// with both shelves still there.
TEST_F(UserFieldPanel, RunsAStoredQueryForChoicesOnlyWhenItJustReads) {
  company.Execute("INSERT INTO TBLRAF VALUES ('ali'), ('veli')");
  Define("RENK", CustFldKarDiz, CustCtrlCombo, {{"ONDEGERDINAMIK", "E"}});
  company.Insert("TBLURTYENIALANDEGER", {{"ALANADI", "RENK"}, {"GOSTERSIRASI", 0}, {"COLUMNNAME", "kod"}});
  const struct {
    QString table, condition;
    QStringList choices;
  } cases[] = {
      {"tblraf", "kod <> 'ali'", {"veli"}},
      {"TBLRAF", "YOK = 1", {}},
      {"TBLRAF", "1=1) DELETE FROM TBLRAF WHERE (1=1", {}},
      {"TBLRAF WHERE 1=1 --", "", {}},
  };
  for (const auto& [table, condition, choices] : cases) {
    company.Update("TBLURTYENIALANDEGER", {{"TABLEVIEWNAME", table}, {"KISITSQL", condition}});
    messages.Clear();
    ShelfForm form;
    EXPECT_EQ(ScreenDriver(form).Get<TKavComboBox>("RENK_TBLRAFEK").Items(), choices);
    EXPECT_THAT(messages, choices.isEmpty() ? Showed(kCrm, 1799) : ShowedNothing());
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM TBLRAF"), 2);
  }
  // The statement becomes a string literal within a block, so its own quotes must be doubled.
  EXPECT_TRUE(OracleSql(OracleParseBlock("SELECT 'A' FROM DUAL")).contains("'SELECT ''A'' FROM DUAL'"));
}

TEST_F(UserFieldPanel, OpensItsPageOfASpecialLookup) {
  company.Execute("INSERT INTO TBLRAF VALUES ('R1')")
      .Execute(
          "INSERT INTO KAVREL..OZELREHBER (TUS, YEDEK4, TABLOADI, SAHALAR) "
          "VALUES (2, 5, 'TBLSUBELER', 'SUBE_KODU, UNVAN'), (2, 8, 'TBLRAF', 'KOD')");
  Define("RENK", CustFldKarDiz, CustCtrlEdit, {{"EKREHBER", "E"}, {"TUS", 2}, {"SIRA", 8}});
  ShelfForm form;
  ScreenDriver screen(form);
  ExpectDialog([](ScreenDriver& lookup) {
    SettleEvents();
    lookup.Press(Qt::Key_Return);
  });
  screen.Click("rb_RENK_TBLRAFEK");
  EXPECT_EQ(screen.Text("RENK_TBLRAFEK"), "R1");
}

TEST_F(UserFieldPanel, GivesACaptionsLinkTheValuesOfTheScreen) {
  QString followed;
  // Stands in for the library that opens forms and records the link it is given.
  RegisterLibrary(kFormBridgeLibrary).Add(kDoExecuteKavrelForm, [&](auto&, int, int, const QString& link) {
    followed = link;
  });
  // Puts the real libraries back when the test ends; otherwise later tests would call the lambda
  // above, whose reference to followed is dead by then.
  const ScopeExit restore(RegisterSiblingLibraries);
  const auto link_from = [](const QString& control) -> Cells {
    return {{"LINK", "E"}, {"LINKDATA", TKavFormlinkFactory::GetKavLink(ActStsabit, {control}).ToJsonFull()}};
  };
  Define("RENK", CustFldKarDiz, CustCtrlEdit, link_from("RENK"));
  // No control is called YOK, so this link can't get its value: a message appears and nothing is
  // followed.
  Define("YON", CustFldKarDiz, CustCtrlEdit, link_from("YOK"));
  ShelfForm form;
  ScreenDriver screen(form);
  screen.DoubleClick("YON_TBLRAFEK_L");
  EXPECT_THAT(messages, Showed(kCommon, 6766));
  EXPECT_EQ(followed, "");
  // The link takes the value from the screen, as the record has not been posted.
  screen.Fill("RENK_TBLRAFEK", "Mor");
  screen.DoubleClick("RENK_TBLRAFEK_L");
  EXPECT_TRUE(followed.contains("\"Mor\""));
}

TEST_F(UserFieldPanel, ChecksAnImportedRow) {
  DefineEveryKind();
  ShelfForm form;
  form.EnsureCreated();
  // An empty refusal means that the row is accepted. The messages fall into three groups: 6779 for
  // a required field left at zero, 6780 for a value that doesn't fit the field's type or length,
  // and 6781 for one that is not among its choices. Choices are compared with their case, so "gri"
  // is refused where "Gri" passes.
  const struct {
    QString field;
    QJsonValue value;
    QString refusal;
    int type_kind = -1;  // the template's own
  } cases[] = {
      {"RENK", "Gri", ""},
      {"RISK", "Nem,Yangın", ""},
      {"KAT", 0, GetMessageText(-6779, "KAT")},
      {"KAT", "iki", GetMessageText(-6780, "KAT")},
      {"SOGUK", "SSS", GetMessageText(-6780, "SOGUK")},
      {"KURULUM", "dün", GetMessageText(-6780, "KURULUM")},
      {"SOGUK", "E", GetMessageText(-6781, "SOGUK", "S,N")},
      {"RENK", "gri", GetMessageText(-6781, "RENK", "Mavi,Gri")},
      {"RISK", "Nem,Sel", GetMessageText(-6781, "RISK", "Nem,Yangın,Toz")},
      // An empty element of a list is no choice; an empty text of a kind that is never empty needs none.
      {"RISK", "Nem,", GetMessageText(-6781, "RISK", "Nem,Yangın,Toz")},
      {"RISK", "Nem,,Toz", GetMessageText(-6781, "RISK", "Nem,Yangın,Toz")},
      {"RENK", "", "", 3},
  };
  for (const auto& [field, value, refusal, type_kind] : cases) {
    QJsonArray entries;
    for (const auto& element :
         QJsonDocument::fromJson(form.panel->Serialize().toUtf8())["Controls"].toArray()) {
      QJsonObject entry = element.toObject();
      // KAT is required, so it gets a valid value in every case, or it would be refused in place
      // of the field under test. The case's own value is set afterwards and wins when the field is
      // KAT itself.
      if (entry["Title"] == "KAT") entry["RefControlValue"] = 1;
      if (entry["Title"] == field) entry["RefControlValue"] = value;
      if (entry["Title"] == field && type_kind >= 0) entry["TypeKind"] = type_kind;
      entries.append(entry);
    }
    TBaseExcel row;
    row.ExJSon["Controls"] = entries;
    EXPECT_EQ(form.panel->DataImportValidation(row), refusal.isEmpty());
    EXPECT_EQ(row.StatusMessage, refusal);
  }
}

TEST_F(UserFieldPanel, CopiesARowUnderANewKey) {
  company.Insert("TBLRAFEK", {{"KODEK", "A"}, {"RENK", "Gri"}, {"KAT", 2}});
  TXQuery copy;
  copy.SetTable("TBLRAFEK", {"KODEK"});
  copy.Open();
  copy.Insert();
  // Fills the row just inserted from the stored row A, with B in the key column. It doesn't post,
  // so Insert must come before it and Post after. The empty KURULUM stays null.
  KayitKopyala(copy, "TBLRAFEK", "A", "KODEK", "B");
  copy.Post();
  EXPECT_THAT(company.Rows("SELECT KODEK, RENK, KAT, KURULUM FROM TBLRAFEK"),
              ElementsAre("A|Gri|2|NULL", "B|Gri|2|NULL"));
}

TEST_F(UserFieldPanel, HoldsOnlyOrdinaryUsersToTheirDates) {
  const TDateTime last_day = EncodeDate(2025, 3, 31);
  QString refusal;
  // The user signed in at the start is held to no dates, so this day passes here and is refused
  // further down for AYSE.
  EXPECT_TRUE(TarihKilidiUygunMu(refusal, last_day + 1));
  company.User("AYSE", 2).SignIn("AYSE");
  // 31 March less 30 days is 1 March, the first date in the refusal. The last day itself still
  // passes, and so does 0, the empty date.
  Session().KavUser_tKilit_Bas = last_day - 30;
  Session().KavUser_TKilit_Bit = last_day;
  EXPECT_TRUE(TarihKilidiUygunMu(refusal, last_day));
  EXPECT_TRUE(TarihKilidiUygunMu(refusal, 0));
  EXPECT_FALSE(TarihKilidiUygunMu(refusal, last_day + 1));
  EXPECT_TRUE(refusal.endsWith("01.03.2025 31.03.2025"));

  TXQuery undated("SELECT * FROM TBLRAFEK");
  // A query that names no lock date fields isn't checked at all; naming one, in either case of
  // letters, turns the check on.
  EXPECT_TRUE(KilitTarihiAlanlariUygunMu(undated, refusal));
  undated.LockDateFields = "kurulum";
  EXPECT_FALSE(KilitTarihiAlanlariUygunMu(undated, refusal));
}

}  // namespace
