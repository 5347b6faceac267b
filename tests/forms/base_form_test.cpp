#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "controls/edits/label.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/list_grid.h"
#include "controls/grids/sql_grid.h"
#include "controls/grids/string_grid.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/dataset/xquery.h"
#include "forms/child_form.h"
#include "forms/form_navigator.h"
#include "forms/screen_roles.h"
#include "forms/services/control_dump.h"
#include "forms/services/form_layout.h"
#include "forms/services/form_theme.h"
#include "forms/sibling_exports.h"
#include "forms/window_messages.h"
#include "module/entry_points.h"
#include "platform/base/format_settings.h"
#include "platform/base/scope_exit.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "tests/support/company_test.h"
#include "tests/support/listening_profiler.h"
#include "tests/support/screen_driver.h"

// Gives most tests two labelled edits inside Panel1. The class name matters too: it ends up in the
// registry key of the layout, and scripts find the form by it.
class TSampleForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

  // Both stay null until BuildScreen has run, so a test may use them only once the form has been
  // opened or shown.
  TCustomEdit* code = nullptr;
  TCustomEdit* name = nullptr;

 private:
  void BuildScreen() override {
    SetContent(Fields({{Label("Kod"), Edit("KOD").As(code)}, {Label("İsim"), Edit("ISIM").As(name)}})
                   .Name("Panel1"));
    UseRecordCommands();
  }
};

// A form whose second control keeps its own font.
class TFontForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

  // Gives the family the control asks for, which is what the theme sets; the font need not be
  // installed for the name to match.
  QString Family(const char* name) { return FindComponent<QWidget>(*this, name)->font().family(); }

 private:
  void BuildScreen() override {
    auto* kept = new QLabel("Sabit");
    // This property value is the mark that exempts a control from the theme's font. Without it the
    // label would change its family along with the edit.
    kept->setProperty("HelpKeyword", "-999");
    SetContent(Column{Fields({{Label("Kod"), Edit("KOD")}}), Use(kept).Name("Kept")});
  }
};

// A form of each kind of control that the desktop's rules touch.
class TDesktopForm : public TFormChild {
 public:
  using TFormChild::TFormChild;

  TKavrelGrid2* typed = nullptr;
  TKavrelCxGrid* list = nullptr;
  TKavLabel* link = nullptr;
  QProgressBar* bar = nullptr;

 private:
  void BuildScreen() override {
    SetContent(Column{
        SqlGrid({{.Title = "Kod", .Width = 10}}).Name("Typed").As(typed),
        ListGrid({{"KOD", "Kod"}}).Name("List").As(list),
        Label("Stok").Name("Link").As(link).With([](TKavLabel& label) { label.KavFormLinkEnabled = true; })});
    // The bar is made after the content and belongs to no layout. The form owns it as its parent,
    // and the desktop's rules have to reach it all the same.
    bar = new QProgressBar(this);
  }
};

namespace {

using testing::ElementsAre;

class BaseForm : public CompanyTest {
 protected:
  // The body runs after the members are built, so host is a live window by the time its address
  // goes into the session. Module number 4 is the one the sample forms give as their origin.
  BaseForm() {
    InitDll(company.Host(), 4);
    Session().MainFormHandle = &host;
  }

  // The reference is valid only until the form is closed and freed. The queue is run once so that
  // work posted during opening is done before the test looks.
  static TSampleForm& OpenSample(bool designable = false) {
    auto& form = OpenForm<TSampleForm>(FormOrigin{.modul = 4, .program = 18, .designable = designable});
    ProcessMessages();
    return form;
  }

  // Close leaves the deletion to a deferred event, which ordinary event processing inside a test
  // does not deliver. It is sent here by hand, so the destructor has run on return and the form
  // must not be touched again.
  static void CloseAndFree(TForm& form) {
    form.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Picks one parameter out of each message with the given number, in order of arrival. The member
  // pointer lets the same loop serve both WParam and LParam.
  std::vector<qint64> Heard(int number, qint64 TMessage::* parameter) const {
    std::vector<qint64> values;
    for (const TMessage& message : heard)
      if (message.Msg == number) values.push_back(message.*parameter);
    return values;
  }

  // Declared before host because the host's callback appends to it. Members are destroyed in
  // reverse order, so the window is gone before the list it writes to.
  std::vector<TMessage> heard;
  MessageWindow host{[this](TMessage& message) { heard.push_back(message); }};
};

// A process that runs as the service account has no user whose date format it could take; the suite's stands.
TEST_F(BaseForm, AModuleOfTheServiceAccountTakesTheSuitesDateFormat) {
  // The value is in the registry before both calls of InitDll, so the login name is the only thing
  // that differs between the two halves of the test.
  TRegistry(kSuiteRegistryKey).WriteString("UIFormatSettings", "yyyy.mm.dd");
  const QString account = Session().LoginName;
  InitDll(company.Host(), 4);
  EXPECT_NE(FormatSettings().ShortDateFormat, "yyyy.mm.dd") << "the account is " << account.toStdString();

  Session().LoginName = "SYSTEM";
  InitDll(company.Host(), 4);
  EXPECT_EQ(FormatSettings().ShortDateFormat, "yyyy.mm.dd");
}

TEST_F(BaseForm, TellsTheHostOfItsLifeAndClosesOnEscapeUnlessImporting) {
  TSampleForm& form = OpenSample();
  EXPECT_TRUE(form.KavFormIsReady());
  // Sent with 1, the message answers with the program number of the form's origin.
  EXPECT_EQ(SendMessage(&form, form_message::kProgramNumbers, 1), 18);

  form.SetImportDataFlag(true);
  // While data is being imported Escape must leave the form open. The same key closes it once the
  // flag is down, which shows that the flag alone held it.
  QTest::keyClick(form.code, Qt::Key_Escape);
  EXPECT_TRUE(form.IsOpen());
  form.SetImportDataFlag(false);
  QTest::keyClick(form.code, Qt::Key_Escape);
  // The deletion must be delivered before the messages are compared, since destroying a form can
  // itself send a 3, as the end of this test shows.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_THAT(Heard(host_message::kDesktopEvent, &TMessage::LParam), ElementsAre(1, 2, 3, 3));

  // The host heard of it when it was made, and hears that it is gone even if it was never shown.
  heard.clear();
  // Built without OpenForm and destroyed at once, so no event loop and no deferred deletion is
  // involved. Neither 1 nor 2 is heard, only the 3 of its end.
  std::make_unique<TSampleForm>(FormOrigin{.modul = 4, .program = 18}).reset();
  EXPECT_THAT(Heard(host_message::kDesktopEvent, &TMessage::LParam), ElementsAre(3));
}

TEST_F(BaseForm, KeepsInsideTheHostAndTellsItNothingWhenAskedNotTo) {
  const QSize host_size(800, 600);
  // Unlike the fixture's host this one answers: a form asks for one measure at a time in WParam
  // and reads it from Result. The messages are still recorded in heard, so the checks at the end
  // of the test keep working.
  MessageWindow answering_host([&](TMessage& message) {
    heard.push_back(message);
    if (message.Msg != host_message::kMetrics) return;
    const auto metric = static_cast<HostMetric>(message.WParam);
    if (metric == HostMetric::kWidth) message.Result = host_size.width();
    if (metric == HostMetric::kHeight) message.Result = host_size.height();
  });
  Session().MainFormHandle = &answering_host;

  // Outside the web desktop the form stays clear of the host's title and frame.
  TSampleForm& form = OpenSample();
  // The width is the host's full 800, while the height gives up 44 of the 600 for title and frame.
  EXPECT_EQ(form.maximumSize(), QSize(800, 556));
  CloseAndFree(form);
  struct Borderless : TSampleForm {
    Borderless() : TSampleForm(FormOrigin{.modul = 4, .program = 18}) {
      // The flag is set in the constructor, so the form is already frameless when it is opened and
      // its limits are worked out.
      setWindowFlag(Qt::FramelessWindowHint);
    }
  };
  auto& borderless = OpenForm<Borderless>();
  ProcessMessages();
  // QWIDGETSIZE_MAX is Qt's default maximum, so this says that no limit was put on a form without
  // a border.
  EXPECT_EQ(borderless.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  CloseAndFree(borderless);

  company.ProgramParameter("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE", "E");
  TSampleForm& wide = OpenSample();
  // The form is pushed off the left edge, below the bottom and 10 pixels wider than the host, so
  // that each of these has to be put right.
  wide.move(-50, 700);
  wide.resize(host_size.width() + 10, 200);
  SendMessage(&wide, form_message::kOnScreen);
  EXPECT_EQ(wide.maximumSize(), host_size);
  // The height of 200 fits and is kept, so the form is centred at (600 - 200) / 2 = 200. The left
  // edge moves from -50 to 2.
  EXPECT_EQ(wide.pos(), QPoint(2, (host_size.height() - 200) / 2));

  heard.clear();
  // The flag is lowered only after the form was opened, so the list is emptied first to drop what
  // the opening reported. From here on neither minimising nor closing may reach the host as a
  // desktop event.
  wide.CreateDesktopTaskBarButton = false;
  wide.showMinimized();
  CloseAndFree(wide);
  EXPECT_THAT(Heard(host_message::kDesktopEvent, &TMessage::LParam), testing::IsEmpty());
}

// Under NOTAPPLYRTTI no form's controls take the texts of their tags, the first one of a run no more than the
// others; the caption still comes by the form's tag.
TEST_F(BaseForm, WithoutRunTimeTextsEveryFormKeepsTheTextsOfItsControls) {
  struct Tagged : TFormChild {
    // The form's tag names its caption directly, while a combo box starts two further on: its tag
    // 21 gives text 23, the same text as the form's tag 23. That is why caption and first item are
    // compared with one string.
    Tagged() : TFormChild(FormOrigin{.modul = 4, .program = 22, .text_modul = 4}) { Tag = 23; }
    void BuildScreen() override {
      // The items of a combo box tagged n are the texts n + 2 on.
      SetContent(Combo("Tip", {"Kendi"}).With([](TControl& combo) { combo.Tag = 21; }));
    }
  };
  EXPECT_EQ(FindComponent<QComboBox>(OpenForm<Tagged>(), "Tip")->itemText(0), "Grup Kodu Kayıtları");
  SetCommandLineArguments({"NOTAPPLYRTTI"});
  for (int twice = 0; twice < 2; ++twice) {
    auto& form = OpenForm<Tagged>();
    EXPECT_EQ(FindComponent<QComboBox>(form, "Tip")->itemText(0), "Kendi");
    EXPECT_EQ(form.Caption(), "Grup Kodu Kayıtları");
  }
}

TEST_F(BaseForm, TakesItsCaptionByTagAndTheFontsOfTheSession) {
  struct Tagged : TSampleForm {
    Tagged() : TSampleForm(FormOrigin{.modul = 4, .program = 22, .text_modul = 4}) { Tag = 23; }
  };
  EXPECT_EQ(OpenForm<Tagged>().Caption(), "Grup Kodu Kayıtları");

  // The family before any rule applies. It is also what the exempt label must still show after
  // each of the changes below.
  const QString plain = OpenForm<TFontForm>().Family("KOD");
  ActivateVisualStyle("Kavrel_Red", "QLabel {}");
  auto& desktop = OpenForm<TFontForm>();
  EXPECT_EQ(desktop.Family("KOD"), "Verdana");
  EXPECT_EQ(desktop.Family("Kept"), plain);

  // The style is taken off again so that the next font cannot come from it.
  ActivateVisualStyle("", "");
  {
    // A right-to-left session mirrors the form and writes it in the menu's font.
    const QFont plain_menu = QApplication::font("QMenu");
    QApplication::setFont(QFont("DejaVu Serif"), "QMenu");
    const QScopedValueRollback mirrored(Session().RightToLeft, true);
    auto& right_to_left = OpenForm<TFontForm>();
    EXPECT_EQ(right_to_left.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(right_to_left.Family("KOD"), "DejaVu Serif");
    EXPECT_EQ(right_to_left.Family("Kept"), plain);
    QApplication::setFont(plain_menu, "QMenu");
  }
  Session().Kavrel_Dil = 4;
  auto& azerbaijani = OpenForm<TFontForm>();
  EXPECT_EQ(azerbaijani.Family("KOD"), "ReduveViraza-DE-Ziz7");
  EXPECT_EQ(azerbaijani.Family("Kept"), plain);
}

// Grids take the suite's grey look, and typed grids room in their titles, once.
TEST_F(BaseForm, TakesTheDesktopsRulesAsItIsShown) {
  auto& form = OpenForm<TDesktopForm>();
  ProcessMessages();
  // The element type is spelled out because the two pointers have different types and a bare
  // braced list would not compile.
  for (const TGrid* grid : std::initializer_list<const TGrid*>{form.typed, form.list})
    EXPECT_EQ(grid->property("Skin").toString(), kGreySkin);
  const GridColumn& column = form.typed->ColumnAt(0);
  EXPECT_EQ(QString(column.Title), "Kod   ");
  // The width of 10 asked for is replaced: the title, padded with three blanks, is measured in the
  // grid's own font and 40 is added.
  EXPECT_EQ(column.Width, form.typed->fontMetrics().horizontalAdvance("Kod   ") + 40);
  EXPECT_EQ(column.Font->family(), "Verdana");
  EXPECT_EQ(form.link->font().family(), "Verdana");
  EXPECT_EQ(form.link->property("HelpKeyword").toString(), "-999") << "a link keeps its font";
  // A progress bar takes the suite's colour.
  EXPECT_EQ(form.bar->palette().color(QPalette::Highlight), QColor(124, 53, 50));
  // Showing the form again passes through the same rules. If they were applied anew, the title
  // would gain three more blanks and end in six.
  form.hide();
  form.Show();
  EXPECT_EQ(QString(form.typed->ColumnAt(0).Title), "Kod   ") << "once";
}

TEST_F(BaseForm, AsADialogTakesTheCurrentProgramAndNeedsAUser) {
  OpenSample();
  // Made without an origin, the dialog takes program 18 from the form opened just before. It lives
  // on the stack, so closing it must not delete it.
  TSampleForm dialog;
  EXPECT_EQ(dialog.KavPrgNo(), 18);
  // The window handle exists only once the dialog has been shown, so this may be called only from
  // inside the dialog's reaction.
  const auto has_owner = [&] { return dialog.windowHandle()->transientParent() != nullptr; };
  // Has to be registered first, because ShowModal does not return until something gives the dialog
  // a result.
  ExpectDialog([&](ScreenDriver&) {
    EXPECT_TRUE(has_owner());
    dialog.SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  // With a task-bar entry for each window the dialog stands alone.
  company.ProgramParameter("INTERNAL_DESKTOP", "WS_EX_APPWINDOW", "E");
  ExpectDialog([&](ScreenDriver& screen) {
    EXPECT_FALSE(has_owner());
    screen.Close();
  });
  dialog.ShowModal();

  Session().KavrelAppEnv = naeConsole;
  // The refusal comes before the host is told anything. The list below therefore holds two pairs,
  // 0 as a dialog opens and 1 as it ends, and nothing for this third call.
  EXPECT_THROW(dialog.ShowModal(), EKavrelWarning);
  EXPECT_THAT(Heard(host_message::kModalState, &TMessage::WParam), ElementsAre(0, 1, 0, 1));
}

TEST_F(BaseForm, HandlesTheCommonKeysAndMarksTheFocusedLabel) {
  Session().FocusColor = Qt::magenta;
  TSampleForm& form = OpenSample();
  // An edit whose label is missing or of another class counts as not marked, since the cast then
  // gives null.
  const auto is_marked = [](QWidget* edit) {
    const auto* label = dynamic_cast<const TKavLabel*>(LabelOf(*edit));
    return label && label->FocusColour() == Qt::magenta;
  };
  QTest::keyClicks(form.code, "42");
  // Ctrl+Enter fills the typed 42 with leading zeros to 00042 and leaves the focus where it is.
  // Plain Enter below is what moves on to the next edit.
  QTest::keyClick(form.code, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(form.code->Text(), "00042");
  EXPECT_TRUE(is_marked(form.code));

  QTest::keyClick(form.code, Qt::Key_Return);
  EXPECT_EQ(form.ActiveControl(), form.name);
  EXPECT_TRUE(is_marked(form.name) && !is_marked(form.code));

  // Stands in for the lookup library. Ctrl with a digit passes that digit as the lookup's number,
  // so Ctrl+3 gives R3 with a blank on either side, and the form has to trim it before it goes
  // into the edit.
  RegisterLibrary(kLookupLibrary).Add(kOzelRehberCagir, [](const IDataGlobal&, int lookup, QString& choice) {
    choice = QString(" R%1 ").arg(lookup);
    return true;
  });
  QTest::keyClick(form.name, Qt::Key_3, Qt::ControlModifier);
  QTest::keyClick(form.name, Qt::Key_F, Qt::ControlModifier);
  ProcessMessages();
  EXPECT_EQ(form.name->Text(), "R3");
  EXPECT_THAT(Heard(host_message::kFind, &TMessage::WParam), ElementsAre(0));
}

// In the desktop's web style the desktop places the forms; one without a border places itself.
TEST_F(BaseForm, InTheWebStyleOnlyAFormWithoutABorderTakesItsLayout) {
  struct Borderless : TSampleForm {
    Borderless() : TSampleForm(FormOrigin{.modul = 4, .program = 18}) {
      setWindowFlag(Qt::FramelessWindowHint);
    }
  };
  company.ProgramParameter("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE", "E");
  for (const bool borderless : {false, true}) {
    const auto open = [&]() -> TBasisKavForm& {
      // The two forms are of different types, so one branch is cast to the common base to give the
      // conditional a single type.
      return borderless ? static_cast<TBasisKavForm&>(OpenForm<Borderless>()) : OpenSample();
    };
    TBasisKavForm* form = &open();
    // The key is worked out while the form is alive, then written to after the form is gone and
    // before the next one reads it.
    const TRegistry key(FormLayoutKey(*form));
    CloseAndFree(*form);
    key.WriteString("DbNavMenu", "0");
    form = &open();
    // The stored 0 asks for a hidden navigator. The form without a border obeys, while the
    // bordered one ignores what is stored and shows it.
    EXPECT_EQ(form->FormNavigator()->isVisible(), !borderless) << borderless;
    CloseAndFree(*form);
  }
}

TEST_F(BaseForm, RemembersItsLayoutWithinOneVersion) {
  TSampleForm* form = &OpenSample();
  const TRegistry key(FormLayoutKey(*form));
  // The key is made of module, program and class name, so two programs that share a form class
  // keep separate layouts.
  EXPECT_TRUE(FormLayoutKey(*form).endsWith("\\FormInfo\\4.18_TSampleForm_FormLayout"));
  form->resize(700, 333);
  // Choosing this entry is what lets the next form come up without its navigator.
  form->SystemMenu().actions().first()->trigger();
  CloseAndFree(*form);

  // Only the position is spoilt. The reopened form must keep its stored 700 by 333 and still be
  // brought back to where it can be seen.
  key.WriteString("Left", "50000");
  form = &OpenSample();
  EXPECT_EQ(form->size(), QSize(700, 333));
  EXPECT_LT(form->x(), 2000);
  EXPECT_FALSE(form->FormNavigator()->isVisible());
  CloseAndFree(*form);
  // A form kept far below the desktop comes back onto it too.
  key.WriteString("Top", "50000");
  form = &OpenSample();
  EXPECT_LT(form->y(), 2000);
  CloseAndFree(*form);

  // A value that is no number is noted for the profiler, and the bar is shown as the form would show it.
  const ListeningProfiler profiler;
  // Something unreadable must not count as 0, which would hide the navigator. The listener is
  // created before this form is opened, as the note is written during loading.
  key.WriteString("DbNavMenu", "abc");
  form = &OpenSample();
  EXPECT_TRUE(form->FormNavigator()->isVisible());
  EXPECT_THAT(profiler.Values("TypeDesc").filter("LoadFormLayout"),
              ElementsAre("DebugInfo [ LoadFormLayout  Read Registry Error ]"));
  CloseAndFree(*form);

  // A layout kept under another version is dropped as a whole: neither the height of 333 nor the
  // stored navigator setting is taken, though both are still in the registry.
  key.WriteString("ModulVer", "1.0.0.0");
  form = &OpenSample();
  EXPECT_NE(form->height(), 333);
  EXPECT_TRUE(form->FormNavigator()->isVisible());
}

TEST_F(BaseForm, AChildScreenIsMarkedForTheProfilerAsItIsMade) {
  company.ProgramParameter("GENEL", "KAVPROFILER", "1");
  // Profiling must be running before the form is opened, because the mark is set while the form is
  // being made.
  StartProfiling();
  CloseAndFree(OpenSample());
  const QString results = TKavProfiler::Instance().ResultsText();
  StopProfiling();
  EXPECT_THAT(results.toStdString(), testing::HasSubstr("\r\nTFormChild.FormCreate;1;"));
}

TEST_F(BaseForm, ADialogOpensNoSmallerThanItsContentWhateverSizeItKept) {
  OpenSample();
  {
    TSampleForm dialog;
    ExpectDialog([&](ScreenDriver&) {
      // The first dialog leaves a size far below its content behind and is destroyed at the end of
      // this block, before the second one is made.
      dialog.resize(60, 40);
      dialog.SetModalResult(mrOk);
    });
    dialog.ShowModal();
  }
  TSampleForm dialog;
  ExpectDialog([&](ScreenDriver&) {
    EXPECT_GE(dialog.width(), dialog.sizeHint().width());
    EXPECT_GE(dialog.height(), dialog.sizeHint().height());
    // Guards the test itself: with a content height of 40 or less, the kept size would pass the
    // checks above without any enlarging.
    EXPECT_GT(dialog.sizeHint().height(), 40);
    dialog.SetModalResult(mrOk);
  });
  dialog.ShowModal();
}

TEST_F(BaseForm, LetsTheDesignerAndScriptsWorkOnIt) {
  std::vector<int> removed;
  RegisterLibrary(kScriptLibrary)
      .Add(kSetRunTimeScriptEngine,
           [](const IDataGlobal&, IKavrelDataBridge& form) {
             // The menu is built twice on purpose. The second call replaces the first, so old is
             // gone while mnB is found; each line reads name=caption, and lines are parted by a
             // line break.
             for (const char* lines : {"old=Eski", "mnA=Bir\r\nmnB=İki"}) form.BuildCustomMenu(false, lines);
             // The 7 is the engine's handle. The form has to keep it and give it back when it is
             // closed, which the last check of this test looks for.
             return 7;
           })
      .Add(kRemoveRunTimeScriptEngine, [&](const IDataGlobal&, int engine) { removed.push_back(engine); });
  RegisterLibrary(kLookupLibrary)
      .Add(kOpenDesigner, [](const IDataGlobal&, QWidget& form, bool design, auto&&...) {
        EXPECT_FALSE(design);
        // Plays the designer's part by reporting the control as disabled. The name is given in
        // small letters while the control is called KOD, so the match must not depend on case.
        SendMessage(&form, form_message::kDesignedControl, 0, 0, DesignedControl{"kod", false});
      });
  Session().ScriptSystemEnabled = Session().KFDVarMi = true;
  Session().AdminMi = false;

  TSampleForm& form = OpenSample(true);
  EXPECT_TRUE(form.FindComponentByName("mnB") && !form.FindComponentByName("old"));
  EXPECT_EQ(form.FindComponentByName("TSampleForm"), &form);
  // A dotted name gives the container first and then the control inside it.
  EXPECT_EQ(form.GetComponentByNameEx("Panel1.KOD"), form.code);
  const QList<QObject*> components = form.GetComponents();
  EXPECT_TRUE(components.contains(form.code) && components.contains(LabelOf(*form.code)));
  EXPECT_TRUE(std::ranges::is_sorted(components, TurkishLess(),
                                     [](const QObject* component) { return ClassNameOf(*component); }));
  EXPECT_EQ(form.GetComponentTitle(*LabelOf(*form.code)), "Kod(TKavLabel)");
  EXPECT_THROW(form.FormData.GetData("Unknown"), Exception);

  // Enabling is refused for the control that the designer switched off, yet works for the other
  // one. Once the form data says that the design is not to be applied, the same call succeeds.
  EXPECT_FALSE(form.SetKavrelVCLEnabled(*form.code, true));
  EXPECT_TRUE(form.SetKavrelVCLEnabled(*form.name, true));
  form.FormData.SetData("kfduygulanacak", false);
  EXPECT_TRUE(form.SetKavrelVCLEnabled(*form.code, true));

  CloseAndFree(form);
  EXPECT_THAT(removed, ElementsAre(7));
}

TEST_F(BaseForm, DumpsItsControls) {
  const QTemporaryDir root;
  Session().RootProgDir = root.path();
  TSampleForm& form = OpenSample();
  form.code->SetText("A1");

  WriteControlDump(DumpControls(form), "a/b");
  // The slash in the given name becomes an underscore, so the dump stays one file. The zero bytes
  // of the two-byte text are dropped to allow a comparison with plain bytes. An edit without text
  // is written as Empty.
  const QByteArray text = ReadFileBytes(root.filePath("TestFiles/9_0_53/a_b.txt")).replace('\0', "");
  EXPECT_TRUE(text.endsWith("-\r\nTKavEdit\tKOD\tA1\r\nTKavEdit\tISIM\tEmpty\r\n")) << text.data();

  // A screen's grids and containers mostly have no name; the grid's rows are what a test file is for.
  struct Listed : TFormChild {
    using TFormChild::TFormChild;
    void BuildScreen() override {
      SetContent(Column{Row{StringGrid({{.Title = "Kod"}}).As(grid)}, Button("OkBtn", "Tamam", kbtnOk)});
      // The grid pointer is filled by SetContent, so the row can be added only after it.
      grid->AddLine({"Çivi"});
    }
    TStrGrid* grid = nullptr;
  };
  // Joined with bars, the end reads as the button, an empty line, the unnamed grid with its
  // heading, its single row and a closing rule of 93 dashes.
  EXPECT_THAT(
      DumpControls(OpenForm<Listed>(FormOrigin{.modul = 4, .program = 18}))
          .lines.join('|')
          .remove(QChar())
          .toStdString(),
      testing::EndsWith("|TKavBitButton\tOkBtn\tTamam||TStrGrid\t\tGrid Data|Çivi|" + std::string(93, '-')));
}

TEST_F(BaseForm, FindsAParameterByItsCaption) {
  // Implementing the notification interface is what makes this a parameter form: it gets a search
  // box in the empty panel and no navigator.
  struct Parameters : TFormChild, IKavrelParamNotification {
    void BuildScreen() override {
      SetContent(Column{
          Use(new TPanel).Name("pnlParamSearch"),
          Tabs{Page("Genel", Column{Check("A", "Lokal depo"), Check("B", "Gizli kırılım").Visible(false)}),
               LazyPage("Diğer", [] { return Check("C", "KIRILIM SEVİYESİ"); })}
              .As(pages)});
    }
    TPageControl* pages = nullptr;
  };
  auto& form = OpenForm<Parameters>();
  ProcessMessages();
  EXPECT_FALSE(form.FormNavigator());
  auto* search = FindComponent<QComboBox>(form, "SearchCombo");
  ASSERT_TRUE(search);
  // Three boxes exist but two are offered. The invisible one is left out, while the one on the
  // lazy page counts although that page has not been opened.
  EXPECT_EQ(search->count(), 2);

  SetFocus(search);
  // Typed with plain dotted letters, this must still find KIRILIM SEVİYESİ, so the search has to
  // overlook case and the difference between dotted and dotless i.
  QTest::keyClicks(search, "kirilim sevi");
  ASSERT_EQ(search->count(), 1);
  EXPECT_EQ(search->currentText(), "kirilim sevi");
  QTest::keyClick(search, Qt::Key_Return);
  // Enter on a part of a caption goes nowhere, even with one match left. Only the full text of an
  // entry, set below, opens the page that holds it.
  EXPECT_EQ(form.pages->ActivePageIndex(), 0);

  search->setEditText(search->itemText(0));
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(form.pages->ActivePageIndex(), 1);
}

// A record whose box the user ticked, whose list or choice he picked or whose note he typed is not closed by
// Esc without a question; what the code set, and what a save has stored, closes unasked.
TEST_F(BaseForm, EscAsksAboutABoxTickedOrAnItemPickedAsAboutTypedText) {
  company.Execute(
      "CREATE TABLE SECENEK (KOD VARCHAR(10) NOT NULL PRIMARY KEY, AKTIF VARCHAR(1), "
      "TIP VARCHAR(1), YON VARCHAR(1), NOTU VARCHAR(100))");
  company.Execute("INSERT INTO SECENEK (KOD) VALUES ('A')");
  // The focus is set as well as the key sent, because the Escape that follows goes to whichever
  // control has the focus.
  const auto Type = [](QWidget& control, Qt::Key key) {
    SetFocus(&control);
    QTest::keyClick(&control, key);
  };
  struct Options : TFormChild {
    using TFormChild::TFormChild;
    void BuildScreen() override {
      options.SetTable("SECENEK", {"KOD"});
      // The query must stand on a record for the controls to have something to edit; the row
      // inserted above is the one it opens on.
      options.AfterOpenOpr = aoFirst;
      SetContent(
          Bound(options.Source(),
                Column{Fields({{Label("Kod"), Edit("KOD")}}), Check("AKTIF", "Aktif").As(active),
                       Combo("TIP", {{"Alış", "A"}, {"Satış", "S"}}).As(kind),
                       Radio("YON", {{"Giriş", "G"}, {"Çıkış", "C"}}).As(direction), Memo("NOTU").As(note)}));
      UseRecords(options);
      options.Open();
    }
    TXQuery options{this};
    TKavCheckBox* active = nullptr;
    TKavComboBox* kind = nullptr;
    TRadioGroup* direction = nullptr;
    TMemo* note = nullptr;
  };
  const std::vector<std::pair<const char*, std::function<void(Options&)>>> changes{
      {"a box ticked", [&](Options& form) { Type(*form.active, Qt::Key_Space); }},
      {"an item picked", [&](Options& form) { Type(*form.kind, Qt::Key_Down); }},
      {"a choice clicked", [](Options& form) { form.direction->ButtonAt(1)->click(); }},
      {"a note typed and left",
       [&](Options& form) {
         Type(*form.note, Qt::Key_K);
         // The note is left first, so Escape reaches the check box and the typed text must still
         // be remembered as the user's change.
         SetFocus(form.active);
       }},
  };
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    auto& form = OpenForm<Options>(FormOrigin{.modul = 4, .program = 18});
    ProcessMessages();
    make(form);
    // Without this check a change that never reached the record would make the missing question
    // look like a fault of Escape.
    ASSERT_TRUE(form.options.Editing());
    // The answer is set before the key is pressed. No to the question keeps the form open, as
    // checked below.
    messages.No();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_THAT(messages, Showed(255, 92902));
    ASSERT_TRUE(form.IsOpen());
    messages.Clear();
    form.options.Post();
    // Puts the saved record back into editing with nothing changed by the user, so being in edit
    // state is not by itself a reason to ask.
    form.options.Edit();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(messages.Texts().isEmpty()) << "what a save stored is not asked about";
    EXPECT_FALSE(form.IsOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  auto& form = OpenForm<Options>(FormOrigin{.modul = 4, .program = 18});
  ProcessMessages();
  // The value is turned over instead of set, since the loop above has already stored changes in
  // this row and a fixed value might change nothing.
  form.active->SetChecked(!form.active->Checked());
  form.kind->SetItemIndex(1);
  form.note->SetText("kod yazdı");
  ASSERT_TRUE(form.options.Editing());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(messages.Texts().isEmpty()) << "the code's changes are not the user's";
  EXPECT_FALSE(form.IsOpen());
}

}  // namespace
