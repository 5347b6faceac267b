/*
 * Drives the calls through which a host uses the module: opening programs and cards, running a
 * report draft into a file and closing everything again. Most tests register small forms of their
 * own under program numbers, so that they control what a form does and where it fails; others run
 * the module's own programs. The checks look at the state these calls share: the open forms, the
 * program number and script switch in the session, the messages, and a temporary folder that a
 * failed report must leave empty.
 */
#include "module/entry_points.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "forms/child_form.h"
#include "forms/main_menu_module.h"
#include "forms/screen_roles.h"
#include "forms/services/form_theme.h"
#include "module/program_table.h"
#include "module/visual_style.h"
#include "platform/system/paths.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kStockCard = 16;
constexpr int kWarehouses = 70;
constexpr int kMovementList = 158;
// The one draft that PreQuery accepts; the tests use the next number for a draft that does not
// exist.
constexpr int kKnownDraft = 5;

class Card : public TFormChild, public ICardScreen {
 public:
  using TFormChild::TFormChild;
  // Shows the code in the caption, where a test can read which code the card was given.
  void SetCode(const QString& code) override { SetCaption(code); }
};

// The point at which PreQuery fails: it opens no report form, throws as the report starts, throws
// while it is waited for, or throws after its file has been written.
enum class Fault { kNone, kNoReportForm, kInButton, kInThread, kWhileWriting };

// A report's selection form without a query behind it: it accepts one draft, opens an empty report
// form and writes short contents that a test can predict.
class PreQuery : public TBasisKavForm, public IUnattendedReport {
 public:
  PreQuery(const FormOrigin& origin, Fault fault) : TBasisKavForm(origin), fault_(fault) {}

  bool TaslakIDForRaporCalistir(int draft_id) override {
    // Checked in the middle of a run, since the switches are back in their former state by the
    // time the caller returns.
    EXPECT_TRUE(IsFromRaporCalistir() && KavFormIsReady() && !Session().ScriptSystemEnabled);
    return draft_id == kKnownDraft;
  }
  void StartReport() override {
    // The report form opens before kInButton throws, so that failure leaves two forms for the run
    // to clean up.
    if (fault_ != Fault::kNoReportForm) report_ = &OpenForm<TBasisKavForm>();
    if (fault_ == Fault::kInButton) throw Exception("no rows");
  }
  TBasisKavForm* ActiveRaporForm() override { return report_; }
  bool WaitForReport(int) override {
    if (fault_ == Fault::kInThread) throw Exception("query failed");
    // False twice and true on the third call only, so the caller has to keep waiting, and has to
    // stop at the first true.
    return ++waits_ == 3;
  }
  void WriteBook(const QString& path, BookFileType type) override {
    // The content names the report and the file type: "2DB0B01D 4" for Excel and "2DB0B01D 10" for
    // PDF.
    WriteFileBytes(path, Origin().report_id.left(8).toUtf8() + " " + QByteArray::number(type));
    // Thrown after the write, so there is a file on disk that the failed run must remove.
    if (fault_ == Fault::kWhileWriting) throw Exception("disk full");
  }
  // The letter outside ASCII shows whether the text reaches the file as UTF-8.
  QString ExportNavigatorData(int) override { return "{\"ş\":1}"; }

 private:
  Fault fault_;
  // Null until StartReport opens the form, and for good with kNoReportForm.
  TBasisKavForm* report_ = nullptr;
  int waits_ = 0;
};

class EntryPoints : public CompanyTest {
 protected:
  // Runs a draft of module 4 into `path`. The result is that path on success and empty when no
  // output was made; some failures arrive as exceptions instead.
  QString Report(int program, int draft, TRaporTaslakSonucuCiktiTipi kind = rtsctExcel) {
    return RaporCalistir(company.Host(), 4, program, draft, kind, path);
  }

  QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files); }

  // Must stay declared before `path`, whose initial value is built from it.
  QTemporaryDir folder;
  QString path = folder.filePath("out.xlsx");
};

TEST_F(EntryPoints, OpenProgramsUntilTheModuleCloses) {
  Programs().Add<Card>(kStockCard);
  Programs().Add<TFormChild>(kWarehouses);
  // The card is registered, but no program has been started yet, so there is nothing to open it
  // in.
  EXPECT_FALSE(SabitKartAc("A", nullptr));

  ProgramCalistir(company.Host(), 4, kWarehouses, false);
  TBasisKavForm* warehouses = ActiveKavForm();
  ASSERT_TRUE(warehouses);
  EXPECT_EQ(warehouses->Caption(), "Depo Tanımlama");
  // The desktop's menu is built on a module of its own, which leaves the running one in place.
  TBasGFrmDM* const running = TKavrelMainFormDispatcher::GetBasGFrm();
  GetProgramList(company.Host(), 4);
  EXPECT_EQ(TKavrelMainFormDispatcher::GetBasGFrm(), running);

  EXPECT_TRUE(SabitKartAc("A", nullptr));
  // The pointer turns null when the form is destroyed, so the last check proves that closing the
  // module frees the card rather than hiding it.
  const QPointer<TBasisKavForm> card = ActiveKavForm();
  EXPECT_EQ(card->Caption(), "A");
  EXPECT_EQ(Session().Kavrel_Program, kStockCard);
  // The session's program number follows the form in front: 16 with the card active, 70 once the
  // warehouses are activated again.
  warehouses->ActivateForm();
  EXPECT_EQ(Session().Kavrel_Program, kWarehouses);

  ProgramCalistir(company.Host(), 4, kWarehouses, true);
  EXPECT_THAT(messages, ShowedText("__5000__70"));
  // The second start of program 70 added no form: these are still the warehouses and the card.
  EXPECT_THAT(OpenForms(), SizeIs(2));

  ModulKapat();
  EXPECT_THAT(OpenForms(), IsEmpty());
  EXPECT_FALSE(card);
}

TEST_F(EntryPoints, LeaveNothingOfAFormThatFailsToBuild) {
  struct Broken : TFormChild {
    using TFormChild::TFormChild;
    void BuildScreen() override { RaiseWarning("no table"); }
  };
  Programs().Add<Card>(kStockCard);
  Programs().Add<Broken>(kWarehouses);
  // The card opens first, so that there is a form and a program number to fall back to when the
  // next one fails.
  company.RunProgram(kStockCard);
  company.RunProgram(kWarehouses);

  EXPECT_THAT(messages.Texts(), ElementsAre("no table"));
  EXPECT_THAT(OpenForms(), SizeIs(1));
  EXPECT_EQ(Session().Kavrel_Program, kStockCard);
}

TEST_F(EntryPoints, RunADraftInEachOutputKind) {
  Programs().Add<PreQuery>(kMovementList, Fault::kNone);
  for (const auto& [kind, content] : std::map<TRaporTaslakSonucuCiktiTipi, QByteArray>{
           {rtsctExcel, "2DB0B01D 4"}, {rtsctPdf, "2DB0B01D 10"}, {rtsctNavigatorJson, "{\"ş\":1}"}}) {
    // All kinds go to the same path, so each run replaces the file of the one before, and the
    // name's ending does not decide the content.
    EXPECT_EQ(Report(kMovementList, kKnownDraft, kind), path);
    EXPECT_EQ(ReadFileBytes(path), content);
  }
  EXPECT_THAT(Files(), ElementsAre("out.xlsx"));
  EXPECT_THAT(OpenForms(), IsEmpty());
}

TEST_F(EntryPoints, LeaveNoFileAndNoSwitchBehindAFailedReport) {
  // Switched on beforehand, so that PreQuery's check shows the run turning it off and the check at
  // the end shows it restored.
  Session().ScriptSystemEnabled = true;
  for (const Fault fault : {Fault::kNoReportForm, Fault::kInThread, Fault::kWhileWriting}) {
    Programs().Add<PreQuery>(kMovementList, fault);
    EXPECT_THROW(Report(kMovementList, kKnownDraft), Exception);
  }
  // Neither a draft that is not there nor a report that failed to start passes as the draft's output.
  EXPECT_EQ(Report(kMovementList, kKnownDraft + 1), "");
  EXPECT_EQ(Report(kMovementList, kKnownDraft + 1, rtsctNavigatorJson), "");
  // Unlike the faults above, this exception does not reach the caller: it is shown as a message
  // and the result is empty.
  Programs().Add<PreQuery>(kMovementList, Fault::kInButton);
  EXPECT_EQ(Report(kMovementList, kKnownDraft, rtsctNavigatorJson), "");
  EXPECT_THAT(messages, ShowedText("no rows"));

  EXPECT_THAT(Files(), IsEmpty());
  EXPECT_THAT(OpenForms(), IsEmpty());
  EXPECT_TRUE(Session().ScriptSystemEnabled);
  EXPECT_FALSE(TKavrelMainFormDispatcher::GetBasGFrm()->fFromRaporCalistir);
}

// A draft published to the web navigator sends the figures of its run there, as well as to the file.
TEST_F(EntryPoints, RefreshThePublishedWebReportOfADraftRunToJson) {
  HttpServer navigator;
  const QByteArray done = R"({"succeeded":true,"data":null})";
  // The answers are in place before the run, which fetches a token, sends the data and gives the
  // token back.
  navigator.Answer("POST /api/Auth/Token",
                   {200, R"({"succeeded":true,"data":{"accessToken":"t","expiresIn":60}})"});
  navigator.Answer("POST /api/Auth/Token/Revoke", {200, done});
  navigator.Answer("POST /api/WebReports/42/Data", {200, done});
  company.ProgramParameter("RAPOR", "WEBNAVIGATORURL", navigator.Url("/"));
  const int draft =
      company.Int("EXEC KSP_RAPORTASLAKEKLE 186, 'Web', '{}' SELECT MAX(RAPFORDATA_SIRANO) FROM RAPORTASLAK");
  // This number reappears in the address of the request: 42 leads to /api/WebReports/42/Data.
  company.Execute("UPDATE RAPORTASLAK SET I_YEDEK1 = 42");
  path = folder.filePath("out.json");

  ASSERT_EQ(Report(186, draft, rtsctNavigatorJson), path);
  const auto sent =
      std::find_if(navigator.received.begin(), navigator.received.end(),
                   [](const auto& request) { return request.line == "POST /api/WebReports/42/Data"; });
  // Stops the test here if nothing was sent, as `sent` is dereferenced below.
  ASSERT_NE(sent, navigator.received.end());
  const QJsonObject written = QJsonDocument::fromJson(ReadFileBytes(path)).object();
  EXPECT_EQ(QJsonDocument::fromJson(sent->body).object().value("columns"), written.value("columns"));
}

// A run without a window reads only the draft it was asked for, never the user's default first; a clerk's
// form does look for the default.
TEST_F(EntryPoints, RunADraftWithoutReadingTheUsersDefaultFirst) {
  const int draft =
      company.Int("EXEC KSP_RAPORTASLAKEKLE 186, 'Web', '{}' SELECT MAX(RAPFORDATA_SIRANO) FROM RAPORTASLAK");
  int defaults_read = 0;
  company.ObserveSql([&](const QString& sql) { defaults_read += sql.contains("VARSAYILAN='E'"); });
  path = folder.filePath("out.json");
  ASSERT_EQ(Report(186, draft, rtsctNavigatorJson), path);
  EXPECT_EQ(defaults_read, 0);
  // Proves that the observer recognises the query for a default, without which the zero above
  // would mean nothing.
  Open(186);
  EXPECT_GT(defaults_read, 0);
  // The observer refers to a local counter, so it is removed before the counter goes out of scope.
  company.ObserveSql({});
}

TEST_F(EntryPoints, DoNotRunADraftOnAFormThatWasOpenBefore) {
  Programs().Add<PreQuery>(kMovementList, Fault::kNone);
  company.RunProgram(kMovementList);

  // No form is registered here for 9999, while the open PreQuery would accept draft 5: the run
  // must not fall back on the form in front.
  EXPECT_EQ(Report(9999, kKnownDraft), "");
  EXPECT_THAT(Files(), IsEmpty());
  EXPECT_THAT(OpenForms(), SizeIs(1));
}

// Another module's form that this module serves asks for its program's right to look, as that module's menu
// would.
TEST_F(EntryPoints, OpenAnotherModulesFormOnlyWithItsRight) {
  constexpr int kClerk = 2;
  company.User("AYSE", kClerk).SignIn("AYSE");
  // Forms are counted from here, so the test does not depend on what signing in leaves open.
  const std::size_t before = OpenForms().size();
  company.RunProgram(9, 3);
  EXPECT_THAT(messages, Showed(kCommon, 22));
  EXPECT_EQ(OpenForms().size(), before);

  // Grant takes the program before the module, RunProgram the module before the program: both mean
  // program 3 of module 9.
  company.Grant(kClerk, 3, kRightView, 9).SignIn("AYSE");
  messages.Clear();
  company.RunProgram(9, 3);
  EXPECT_EQ(OpenForms().size(), before + 1);
}

TEST_F(EntryPoints, LoadTheSuitesStyleFile) {
  Session().RootProgDir = folder.path() + "/";
  // Without a style file, loading leaves the style name empty and raises nothing.
  LoadVisualStyle();
  EXPECT_EQ(ActiveVisualStyle(), "");

  ForceDirectories(folder.filePath("Temalar/Desktop"));
  WriteFileBytes(folder.filePath("Temalar/Desktop/Kavrel_RED.vsf"), "QLabel { color: red }");
  LoadVisualStyle();
  // The reported name is spelled differently from the file's, while the file's content becomes the
  // application's style sheet unchanged.
  EXPECT_EQ(ActiveVisualStyle(), "Kavrel_Red");
  EXPECT_EQ(qApp->styleSheet(), "QLabel { color: red }");
}

}  // namespace
