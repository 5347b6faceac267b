#include "controls/edits/combo_box.h"
#include "controls/edits/label.h"
#include "controls/grids/grid.h"
#include "dashboards/designed/visual_definition_rules.h"
#include "dashboards/designed/visual_definitions_form.h"
#include "tests/support/company_test.h"
#include "tests/support/dashboards.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"

namespace {

class VisualDefinitions : public CompanyTest {
 protected:
  VisualDefinitions() {
    owner.setObjectName("TStokHarForm");
    AddCompanyDataSet(company, 7, "STOK_KODU, STOK_ADI FROM TBLSTSABIT");
    AddVisual(company, 15, 7, gtTablo, {{"GORSELADI", "Stoklar"}});
  }

  ScreenDriver Designer() {
    form = TfrmDataVis::FormYarat(owner, 0, 0, {"edtKod|A1", "edtAd|Ahmet"});
    return ScreenDriver(*form);
  }

  QWidget owner;
  std::unique_ptr<TfrmDataVis> form;
};

}  // namespace

TEST_F(VisualDefinitions, AttachesAVisualByItsCodeOnce) {
  auto screen = Designer();
  EXPECT_FALSE(screen.Get<TKavLabel>("KavLabel1").KavFormLinkEnabled) << "the visuals' designer is not here";
  ASSERT_TRUE(screen.Fill("edtGorsel", "G15"));
  EXPECT_EQ(screen.Text("edtGorselAdi"), "Stoklar");
  screen.Click("btnPost");
  EXPECT_THAT(company.Rows("SELECT FORMNAME,GORSELID,DATATIP,ISLETME_KODU,SUBE_KODU FROM FORMGORSEL"),
              testing::ElementsAre("TStokHarForm|15|0|1|1"));

  // An attached code goes to its attachment.
  screen.Click("btnNew");
  ASSERT_TRUE(screen.Fill("edtGorsel", "G15"));
  screen.Click("tsKisit");
  EXPECT_EQ(company.Count("FORMGORSEL"), 1);
  screen.Screenshot("visual_definitions");
}

// The form's own attachments, of visuals and drafts that still exist.
TEST_F(VisualDefinitions, ShowsOnlyTheFormsAttachmentsOfWhatStillExists) {
  for (const auto& [form_name, visual, kind] : {std::tuple{"TStokHarForm", 15, 0},
                                                {"TStokHarForm", 99, 0},
                                                {"TStokHarForm", 15, 1},
                                                {"TCariForm", 15, 0}})
    company.Insert("FORMGORSEL", {{"FORMNAME", form_name}, {"GORSELID", visual}, {"DATATIP", kind}});
  auto screen = Designer();
  EXPECT_EQ(screen.Get<TGrid>("grdMain").RecordCount(), 1);
}

TEST_F(VisualDefinitions, ShowsTheRestrictionsOfTheChosenAttachmentOnly) {
  AddVisual(company, 16, 7, gtTablo, {{"GORSELADI", "Adlar"}});
  AttachVisual(company, "TStokHarForm", 15, {{"STOK_KODU", "EQ", 0, "edtKod"}});
  AttachVisual(company, "TStokHarForm", 16,
               {{"STOK_ADI", "EQ", 0, "edtAd"}, {"STOK_KODU", "NE", 0, "edtKod"}});
  auto screen = Designer();
  ASSERT_TRUE(screen.Fill("edtGorsel", "G16"));
  screen.Click("tsKisit");
  EXPECT_EQ(screen.Get<TGrid>("grdKisit").RecordCount(), 2);
}

TEST_F(VisualDefinitions, RefusesADataSetOfAnotherBusinessUnit) {
  company.Update("DWVERISETI", {{"ISLETME_KODU", 2}});
  auto screen = Designer();
  ASSERT_TRUE(screen.Fill("edtGorsel", "G15"));
  screen.Click("btnPost");
  EXPECT_THAT(messages, Showed(255, 7212));
  EXPECT_EQ(company.Count("FORMGORSEL"), 0);
}

TEST_F(VisualDefinitions, OffersTheFieldsAndTriesAQueryBeforeSavingIt) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  AttachVisual(company, "TStokHarForm", 15);
  auto screen = Designer();
  ASSERT_TRUE(screen.Fill("edtGorsel", "G15"));
  screen.Click("tsKisit");
  EXPECT_EQ(screen.Get<TKavComboBox>("cmbSahalar").Items(), (QStringList{"STOK_KODU", "STOK_ADI"}));
  EXPECT_EQ(screen.Get<TKavComboBox>("cmbDeger").Items(), (QStringList{"edtKod", "edtAd"}));

  screen.Click("btnKisitNew");
  ASSERT_TRUE(screen.Fill({{"cmbSahalar", "STOK_KODU"},
                           {"cmbOperator", "IN"},
                           {"rgKisitKaynagi", "1"},
                           {"DBMemo1", "KOD FROM NOWHERE"}}));
  screen.Click("btnKisitSave");
  EXPECT_THAT(messages, Showed(255, 7205));
  EXPECT_EQ(company.Count("FORMGORSELKISIT"), 0);

  ASSERT_TRUE(screen.Fill("DBMemo1", "STOK_KODU FROM TBLSTSABIT"));
  screen.Click("btnKisitSave");
  EXPECT_THAT(company.Rows("SELECT SAHA,OPERATOR,KAYNAK,KISITDEGERI FROM FORMGORSELKISIT"),
              testing::ElementsAre("STOK_KODU|IN|1|STOK_KODU FROM TBLSTSABIT"));
}

TEST_F(VisualDefinitions, GivesAUserTheButtonsOfHisRights) {
  company.User("ali", 5).Grant(5, 91, kRightView | kRightInsert, 22).SignIn("ali");
  auto screen = Designer();
  EXPECT_TRUE(screen.IsEnabled("btnNew"));
  EXPECT_TRUE(screen.IsEnabled("btnPost"));
  EXPECT_FALSE(screen.IsEnabled("btnDel"));
  EXPECT_FALSE(screen.IsEnabled("btnKisitDel"));
}

TEST_F(VisualDefinitions, MakesTheFilterLinesOfARestrictionWithTheControlsTextsOfTheOpening) {
  const int attachment =
      AttachVisual(company, "TStokHarForm", 15,
                   {{"STOK_KODU", "EQ", 0, "edtKod"}, {"STOK_ADI", "IN", 1, "STOK_ADI FROM TBLSTSABIT"}});
  EXPECT_THAT(FilterLines(attachment, {"edtKod", "edtAd"}, {"A1", "Ahmet"}),
              testing::ElementsAre("STOK_KODU|EQ|0|edtKod|A1", "STOK_ADI|IN|1|STOK_ADI FROM TBLSTSABIT"));
}

TEST_F(VisualDefinitions, OffersAReportDraftsColumnsOrItsProceduresParameters) {
  company.Insert("TBLRAPORTASLAK", {{"RAPFORDATA_SIRANO", 1}, {"DBOBJECT_NAME", "STSABIT"}})
      .Insert("TBLRAPORTASLAK", {{"RAPFORDATA_SIRANO", 2}, {"DBOBJECT_NAME", "KSP_STOK_OZET"}})
      .Insert("TBLRAPORTASLAK", {{"RAPFORDATA_SIRANO", 3}, {"DBOBJECT_NAME", "NOWHERE"}});
  // A procedure of the company's: its input parameters in their order.
  const QString procedure = company.Text(
      "SELECT TOP 1 SPECIFIC_NAME FROM INFORMATION_SCHEMA.PARAMETERS WHERE PARAMETER_MODE = 'IN' AND "
      "ORDINAL_POSITION = 2");
  company.Update("TBLRAPORTASLAK", {{"DBOBJECT_NAME", procedure}}, "RAPFORDATA_SIRANO = 2");
  const QStringList parameters =
      company.Rows("SELECT PARAMETER_NAME FROM INFORMATION_SCHEMA.PARAMETERS WHERE SPECIFIC_NAME = '" +
                   procedure + "' AND PARAMETER_MODE = 'IN' ORDER BY ORDINAL_POSITION");
  EXPECT_THAT(ReportDraftFields(1), testing::Contains("STOK_KODU"));
  EXPECT_EQ(ReportDraftFields(2), parameters);
  EXPECT_GE(parameters.size(), 2);
  EXPECT_THAT(ReportDraftFields(3), testing::IsEmpty());
}
