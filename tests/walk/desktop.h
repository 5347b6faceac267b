#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A clerk at the desktop: the real `kavrel` program on an X server of this test process's own (Xvfb, a window
// manager and the Turkish keyboard), signed in to a fresh copy of the demo. Keys go through the X server to
// whatever window has the focus, as a keyboard's would; what happened is read back from the tables, from the
// text of a message box (which Ctrl+C copies) and from pictures of the screen.
//
// Without an X server the stories are skipped, unless KAVREL_REQUIRE_DISPLAY is set, as it is in CI.
class Desktop : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The company that the desktop, the tables and the commands are on from now; the demo's first by default.
  void UseCompany(const QString& company) { company_ = company; }

  // Starts the desktop on the data folder (a new demo unless one is there) and signs in as ADMIN, branch 1.
  void SignIn(const QStringList& options = {});
  // Starts a command of the program that opens a window of its own, e.g. {"mrp", "--capacity", FOLDER,
  // "--show"}, without waiting for it.
  void Launch(const QStringList& arguments);
  // Waits until the program started by SignIn or Launch has ended, and returns its exit code; -1 when it did
  // not end in the time.
  int ExitCode(int timeout_ms = 30000);
  // Ends the desktop, as by the window's close button.
  void Quit();

  // Through the menu search (Ctrl+Shift+K): types the number or name and presses Enter.
  void Open(const QString& program);

  // xdotool key names, e.g. "F5", "alt+e", "Tab", "shift+Tab", "Return", "ctrl+w"; each is pressed in turn.
  void Key(const QString& keys);
  // Types the text into the focused control.
  void Type(const QString& text);
  // Selects the focused edit's text and types over it.
  void Retype(const QString& text);

  // Waits until the screen holds still: the last keys have been handled.
  void Settle();

  // The title of the window that has the focus.
  QString ActiveTitle() const;
  // Where the window that has the focus stands on the screen, its frame left out.
  QRect ActiveGeometry() const;
  // Waits until the focused window's title is the title (or contains it, with `part`); false after the time.
  bool WaitForWindow(const QString& title, bool part = false, int timeout_ms = 15000);
  // Waits for a message box and returns its text; the box stays open. Empty when none came in the time.
  QString Message(int timeout_ms = 10000);
  // Reads the message box's text and closes it with the key ("Return", "alt+e" for Evet, "Escape").
  QString Answer(const QString& key = "Return", int timeout_ms = 10000);

  // Presses the keys, then Ctrl+C, and returns what the focused control put on the clipboard: a grid's or a
  // report sheet's cells, an edit's selected text. Empty when nothing came.
  QString Copy(const QString& keys = {});

  // Runs T-SQL on the company through `kavrel sql` and returns the rows of the first result, without the
  // header line, each row's cells joined by tabs.
  QStringList Rows(const QString& query) const;
  // The first cell of the first row, or an empty text.
  QString Value(const QString& query) const;
  // Polls the query until its first cell is the value; false after the time.
  bool WaitForValue(const QString& query, const QString& value, int timeout_ms = 15000) const;

  // Runs another command of the program on the data folder, e.g. {"report", "--draft", "9", "--out", FILE},
  // and returns what it printed; fails the test when it ends with another code than `code`.
  QString Command(const QStringList& arguments, int code = 0) const;

  // A picture of the whole screen through the X server, kept as build/screenshots/walk/NAME.png.
  QImage Screenshot(const QString& name);
  // A picture of the window that has the focus, its frame left out, kept as NAME.png too.
  QImage WindowPicture(const QString& name);

  // Waits for the condition, polling; false after the time.
  static bool WaitFor(const std::function<bool()>& done, int timeout_ms);

  QString data_folder() const { return data_.path(); }
  // The display, as ":N".
  static QString DisplayName();

 private:
  QStringList Environment() const;
  void Run(const QString& program, const QStringList& arguments) const;

  // "--data FOLDER", and the company when one was chosen.
  QStringList DataOptions() const;

  QTemporaryDir data_;
  QString company_;
  std::unique_ptr<QProcess> kavrel_;
};
