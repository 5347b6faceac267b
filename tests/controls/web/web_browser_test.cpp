/*
 * Exercises the browser widget on pages from strings, temporary files and servers on this machine,
 * and checks the plain functions that build and split its addresses. Tests on the WebBrowser
 * fixture need the web engine and are skipped without it; the address tests need no browser, and
 * the last test turns the engine off to see what remains. Links in the pages serve as commands: a
 * handler is asked about each one, reads it with NavigationCommand and cancels the move.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "controls/edits/screen.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/shell.h"
#include "platform/base/scope_exit.h"
#include "platform/web/script_text.h"
#include "tests/support/screen_driver.h"
#include "tests/support/web_engine.h"

namespace {

using testing::IsEmpty;

TEST(WebAddresses, EncodeAndBuildResourceAddresses) {
  EXPECT_EQ(TKavWebBrowser::URLEncode("a b"), "a+b");
  // A letter outside ASCII is written as its code point in hex, U+0131 as %131, and not as its
  // UTF-8 bytes.
  EXPECT_EQ(TKavWebBrowser::URLEncode(QString::fromUtf8("ı")), "%131");
  EXPECT_EQ(TKavWebBrowser::URLEncode("C:\\x"), "C%3A%5Cx");
  EXPECT_EQ(TKavWebBrowser::URLEncode("Az-09._"), "Az-09._");
  // A resource given by number is written as "#12" with the # encoded; one given by name has its
  // type before it.
  EXPECT_EQ(TKavWebBrowser::ResourceURL("m.dll", 12), "res://m.dll/%2312");
  EXPECT_EQ(TKavWebBrowser::ResourceURL("m.dll", "jquery", "BMP"), "res://m.dll/BMP/jquery");
  EXPECT_EQ(TKavWebBrowser::NavigationFlags("http://example.org/"), 2);
  EXPECT_EQ(TKavWebBrowser::NavigationFlags("ABOUT:BLANK"), 14);
  EXPECT_EQ(TKavWebBrowser::NavigationFlags("Res://m.dll/x"), 14);
  EXPECT_EQ(NavigationCommand("file:///tmp/Export_3"), "Export_3");
  EXPECT_EQ(NavigationCommand("C:\\Temp\\Export_3"), "Export_3");
  // The address is cut at its last slash before it is decoded. The other way round, the slash from
  // %2F would count too and leave only "Y Z".
  EXPECT_EQ(NavigationCommand("file:///tmp/GridClick_a_2_b#!#X%2FY%20Z"), "GridClick_a_2_b#!#X/Y Z");
  EXPECT_EQ(NavigationCommand("CodeClick_A"), "CodeClick_A");
}

TEST(WebAddresses, ScriptStringsKeepTheirText) {
  EXPECT_EQ(ScriptString("Ege');alert(1);//"), R"('Ege\');alert(1);//')");
  // The angle brackets are written as \x3C and \x3E, so a closing script tag within the text can't
  // end the script that holds the string.
  EXPECT_EQ(ScriptString("a\\b\nc</script>"), R"('a\\b\nc\x3C/script\x3E')");
}

class WebBrowser : public testing::Test {
 protected:
  // Skipping in SetUp keeps the test's body from running at all.
  void SetUp() override { SKIP_WITHOUT_WEB_ENGINE(); }

  QTemporaryDir folder_;
};

TEST_F(WebBrowser, RunsScriptsAndReadsInputsBack) {
  TKavWebBrowser browser(nullptr);
  browser.resize(400, 300);
  browser.show();
  browser.LoadFromString(
      QString::fromUtf8("<html><body><input type='hidden' id='changeList' value='0,1'>"
                        "<input id='changeList' value='2,5'><p>Şube</p></body></html>"));
  // Nothing waits between the two calls, so LoadFromString must not return before the page has
  // loaded.
  EXPECT_EQ(browser.ReadyState(), 4);
  EXPECT_EQ(browser.ExecScript("6 * 7").toInt(), 42);
  browser.ExecScript("document.getElementsByTagName('input')[1].value = '0,2,5'");
  EXPECT_EQ(browser.ElementValue("input", "changeList"), "0,2,5");
  EXPECT_EQ(browser.SaveToString(wbsBodyText).trimmed(), QString::fromUtf8("Şube"));
  EXPECT_THAT(browser.SaveToString(wbsBodyHTML).toStdString(), testing::HasSubstr("<p>"));
}

TEST_F(WebBrowser, TheHandlerDecidesWhereThePageGoes) {
  TKavWebBrowser browser(nullptr, WebProfile::kDashboard);
  browser.show();
  QStringList asked;
  browser.SetBeforeNavigate2([&](const QString& url, bool& cancel) {
    asked << NavigationCommand(url);
    // Only addresses of pages may load; each other link is a command to be recorded and cancelled.
    cancel = !url.endsWith(".html");
  });
  QString page = folder_.filePath("Proje360_1.html");
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html><body><a id='go' href='GridClick_1_2_x#!#A B'>x</a></body></html>");
  file.close();
  ASSERT_TRUE(browser.NavigateToLocalFile(page));
  browser.ExecScript("document.getElementById('go').click()");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
  // One entry only: the handler is not asked about the page that NavigateToLocalFile itself loads.
  EXPECT_EQ(asked, QStringList{"GridClick_1_2_x#!#A B"});
  // Leaves time for a move that was wrongly let through to change the address.
  QTest::qWait(100);
  EXPECT_TRUE(browser.LocationURL().endsWith("Proje360_1.html"));
}

TEST_F(WebBrowser, ServesResourcesAndRefusesTheWebOnDashboards) {
  TKavWebBrowser browser(nullptr, WebProfile::kDashboard);
  browser.show();
  QTcpServer web;
  ASSERT_TRUE(web.listen(QHostAddress::LocalHost));
  const QString address = QString("http://127.0.0.1:%1/x.png").arg(web.serverPort());
  // The space and the # have to be encoded in the file's address, or everything from the # on
  // would be read as a fragment.
  const QString page = folder_.filePath("page #1.html");
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // One script exists and sets window.greeting, the other is missing and must not stop the page.
  // The image and the fetch both point at the local server.
  file.write(QString(R"(<html><head><script src="res:///opt/kavrel/test.dll/BMP/greeting"></script>
      <script src="res:///opt/kavrel/test.dll/BMP/missing"></script></head>
      <body><img src="%1"><script>fetch('%1')</script></body></html>)")
                 .arg(address)
                 .toUtf8());
  file.close();
  ASSERT_TRUE(browser.NavigateToLocalFile(page));
  EXPECT_EQ(browser.ExecScript("window.greeting").toString(), "merhaba");
  // A connection made while the page was loading counts at once; otherwise half a second is
  // allowed for a late one.
  EXPECT_FALSE(web.hasPendingConnections() || web.waitForNewConnection(500));
}

// A server that never answers does not hold the window for good: the wait ends with the page still loading.
TEST_F(WebBrowser, APageThatNeverLoadsStopsHoldingTheCaller) {
  SetWebWaitLimitForTests(400);
  // The limit is shared by all browsers, so later tests need the usual one back.
  const ScopeExit restore([] { SetWebWaitLimitForTests(60000); });
  // Listens but never answers, so a connection opens and the page stays unfinished.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  TKavWebBrowser browser(nullptr);
  browser.show();
  QElapsedTimer waited;
  waited.start();
  browser.NavigateToURL(QString("http://127.0.0.1:%1/report").arg(silent.serverPort()));
  EXPECT_GE(waited.elapsed(), 400);
  EXPECT_LT(browser.ReadyState(), 3);
  waited.restart();
  // Waiting again for the same page must end as well, and not hang because the first wait gave up.
  browser.WaitUntilReady();
  EXPECT_LT(waited.elapsed(), 5000);
}

TEST_F(WebBrowser, SavesThePageAsPdf) {
  TKavWebBrowser browser(nullptr);
  browser.show();
  browser.LoadFromString("<html><body><h1>Rapor</h1></body></html>");
  QStringList errors;
  // With no name given, the file is made in the temporary folder and its path returned, so the
  // test removes it. No HTML file may stay behind there.
  const QString pdf = browser.SaveAsPdf("", &errors);
  ASSERT_FALSE(pdf.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_TRUE(pdf.startsWith(GetTempDir()));
  EXPECT_TRUE(pdf.endsWith(".pdf"));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  EXPECT_THAT(QDir(GetTempDir()).entryList({"*.html"}), IsEmpty());
  QFile::remove(pdf);
}

// What has the keyboard: the form's control, or the id of the page's element that the browser holds.
QString Keyboard(ScreenDriver& screen, TKavWebBrowser& browser) {
  // The browser holds the keyboard through a widget inside it. With no focus widget at all
  // isAncestorOf is false, and the form answers.
  if (!browser.isAncestorOf(QApplication::focusWidget())) return screen.Focused();
  return browser.ExecScript("document.activeElement.id").toString();
}

// Tab goes through the page's links and on to the form's next control, Shift+Tab the other way back, as the
// page answers, which it does a moment after the key; Enter follows the focused link.
TEST_F(WebBrowser, TabPassesThroughThePageToTheFormsControlsAndEnterFollowsALink) {
  TForm form;
  auto* browser = new TKavWebBrowser;
  form.SetContent(Column{Edit("Before"), Use(browser), Edit("After")});
  ScreenDriver screen(form);
  QStringList followed;
  browser->SetBeforeNavigate2([&](const QString& url, bool& cancel) {
    followed << NavigationCommand(url);
    cancel = !url.endsWith(".html");
  });
  const QString page = folder_.filePath("Proje360_1.html");
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "<html><body><p>Stok</p><a id='First' href='Export_1'>1</a> <a id='Second' href='Export_2'>2</a>"
      "</body></html>");
  file.close();
  ASSERT_TRUE(browser->NavigateToLocalFile(page));
  screen.Focus("Before");
  // Through the page and out, back the same way, then in again, so that the steps end on the
  // second link, which Enter follows below.
  const std::pair<Qt::Key, QString> steps[] = {
      {Qt::Key_Tab, "First"},      {Qt::Key_Tab, "Second"},    {Qt::Key_Tab, "After"},
      {Qt::Key_Backtab, "Second"}, {Qt::Key_Backtab, "First"}, {Qt::Key_Backtab, "Before"},
      {Qt::Key_Tab, "First"},      {Qt::Key_Tab, "Second"},
  };
  for (const auto& [key, stop] : steps) {
    screen.Press(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    // Asks again for up to two seconds, since the page moves its focus some time after the key was
    // sent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Keyboard(screen, *browser) == stop; }, 2000))
        << "expected " << stop.toStdString() << ", at " << Keyboard(screen, *browser).toStdString();
  }
  // With the "\r" that a keyboard's Enter carries, which the page acts on.
  QTest::keyClick(form.windowHandle(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !followed.isEmpty(); }, 2000));
  EXPECT_EQ(followed, QStringList{"Export_2"});
  // The handler cancelled the move, so the page and its focus stay as they were.
  EXPECT_EQ(Keyboard(screen, *browser), "Second");
}

TEST(WebBrowserWithoutPlugin, ShowsPagesWithoutScripts) {
  // The switch holds for the whole process. The inner block destroys the browser before the engine
  // is turned on again, so that it lives entirely without it.
  DisableWebEngineForTests(true);
  {
    TKavWebBrowser browser(nullptr);
    EXPECT_FALSE(browser.HasScripts());
    browser.LoadFromString("<html><body><p>Bakiye</p></body></html>");
    EXPECT_EQ(browser.SaveToString(wbsBodyText).trimmed(), "Bakiye");
    // Without an engine a script gives an invalid value and no error, while the text can still be
    // read.
    EXPECT_FALSE(browser.ExecScript("1").isValid());
  }
  DisableWebEngineForTests(false);
}

}  // namespace
