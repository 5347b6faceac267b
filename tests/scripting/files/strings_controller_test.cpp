/*
 * Saves text and widgets through the TStringsControler singleton and checks both the bytes on disk
 * and the downloads announced to the desktop. The fixture switches the company to the web style
 * and registers a message window as the main form, which notes the file name in each web action
 * message it receives. With false as the last argument a file goes to the web folder; with true it
 * stays at the path given.
 */
#include "scripting/files/strings_controller.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "core/baselib/shell.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/ui/messages.h"
#include "tests/support/company_test.h"

namespace {

// The desktop in its web style, which hears of every download.
class WebStyleFiles : public CompanyTest {
 protected:
  WebStyleFiles() {
    company.ProgramParameter("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE");
    Session().MainFormHandle = &desktop;
  }
  // The session outlives the fixture, so it must let go of the window before that member is
  // destroyed.
  ~WebStyleFiles() override { Session().MainFormHandle = nullptr; }

  static QByteArray Read(const QString& file) {
    QFile in(file);
    // The marker keeps a file that can't be opened apart from one that is empty.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(none)");
  }

  QStringList downloads;
  MessageWindow desktop{[this](TMessage& message) {
    if (message.Msg == kCopyDataMessage && message.WParam == kWebActionId)
      downloads << std::any_cast<TWebActionData>(message.Data).LocalFileName;
  }};
};

TEST_F(WebStyleFiles, AFileGoesToTheWebFolderAndIsDownloaded) {
  TStringsControler& files = TStringsControler::Instance();
  files.SaveToFile("abc", "/home/u/out/x.html", false);
  const QString web_file = GetWebTempDir() + "x.html";
  EXPECT_EQ(Read(web_file), "abc\r\n");
  EXPECT_EQ(downloads, QStringList{web_file});
  EXPECT_EQ(files.ChangeFileFolderToWeb("C:\\rapor\\y.txt"), GetWebTempDir() + "y.txt");

  QTemporaryDir folder;
  QPlainTextEdit memo("ş\ni");
  files.SaveToFile(memo, folder.filePath("local.txt"), true);
  files.SaveToFile(QWidget(), folder.filePath("empty.txt"), true);
  // The letter ş is written as the single byte FE, and both lines end in CR LF, the last one
  // included.
  EXPECT_EQ(Read(folder.filePath("local.txt")), "\xFE\r\ni\r\n");
  EXPECT_EQ(Read(folder.filePath("empty.txt")), "");
  EXPECT_EQ(downloads.size(), 1);
  EXPECT_THROW(files.SaveToFile("abc", folder.filePath("none/z.txt"), true), Exception);
}

}  // namespace
