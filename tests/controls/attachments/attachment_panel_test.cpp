/*
 * Tests the attachment panel of a record form against the TBLEVRAK table: adding by dialog and by
 * drop, paging, changing, deleting, rights, and the two ways to an outside document archive.
 * RecordForm hosts the panel, and AttachmentPanel supplies the files and the drop. Rights and the
 * archive setting are put into the session before the form is built, and the tests then read the
 * buttons' state from the finished screen.
 */
#include "controls/attachments/attachment_panel.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>

#include "controls/attachments/attachment_exports.h"
#include "controls/attachments/attachment_store.h"
#include "controls/edits/screen.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/system/paths.h"
#include "platform/system/secret_store.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class RecordForm : public TForm {
 public:
  // Filled by As while BuildScreen runs and null until then, so tests use it only after the screen
  // exists.
  TKavImage* panel = nullptr;

 private:
  void BuildScreen() override {
    SetContent(Row{Memo("Not"), Attachments("Resim", ttStok).As(panel)});
    // The blanks and the quote are deliberate: the stored KOD must come out as A'1, trimmed at
    // both ends and with the quote intact.
    panel->SetCode(" A'1 ");
  }
};

class AttachmentPanel : public CompanyTest {
 protected:
  AttachmentPanel() {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(picture_);
    WriteFileBytes(document_, "teklif");
  }

  // Both events are sent directly, so the drop reaches the panel even if it turned down the enter.
  // A test that expects no row therefore also covers the handling of the drop itself.
  static void Drop(QWidget& panel, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter({}, Qt::CopyAction, &data, {}, {});
    QDropEvent drop({}, Qt::CopyAction, &data, {}, {});
    QApplication::sendEvent(&panel, &enter);
    QApplication::sendEvent(&panel, &drop);
  }

  // Must stay declared before the two paths, which are built from it during initialisation. The
  // folder and its files vanish with the fixture.
  QTemporaryDir folder_;
  QString picture_ = folder_.filePath("ön.png");
  QString document_ = folder_.filePath("teklif.txt");
};

TEST_F(AttachmentPanel, StoresShowsChangesAndDeletes) {
  RecordForm form;
  ScreenDriver screen(form);
  // Without a document archive its button has nothing to do.
  EXPECT_FALSE(screen.IsEnabled("ImageArchive"));
  EXPECT_TRUE(screen.IsEnabled("ImageList"));
  ExpectDialog([&](ScreenDriver& dialog) {
    // Registered inside the handler because the file dialog opens from the button of the
    // attachment dialog.
    ExpectFileDialog(picture_);
    dialog.Click("DosyaSec");
    dialog.Fill("Aciklama", "Önden");
    dialog.Screenshot("attachment_dialog");
    dialog.Click("OkBtn");
  });
  screen.Click("ImageInsert");
  EXPECT_EQ(form.panel->Picture().size(), QSize(60, 40));
  screen.Click("ImageInfo");
  screen.Screenshot("attachment_picture");

  const int width = screen.Get<QWidget>("Preview").width();
  screen.DoubleClick("Preview");
  EXPECT_GT(screen.Get<QWidget>("Preview").width(), width);
  screen.DoubleClick("Preview");
  EXPECT_EQ(screen.Get<QWidget>("Preview").width(), width);

  // A drop stores the file without asking for anything; its description is added later by the
  // update. The file is no image, so Picture is null once it is shown.
  Drop(*form.panel, document_);
  screen.Click("ImageNext");
  EXPECT_TRUE(form.panel->Picture().isNull());
  screen.Screenshot("attachment_file");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("Aciklama", "Teklif");
    dialog.Click("OkBtn");
  });
  screen.Click("ImageUpdate");
  // EVRAKTIPI is 0 for the picture and 1 for the text file, and both rows carry the trimmed code.
  EXPECT_THAT(company.Rows("SELECT TABLOTIPI, KOD, EVRAKTIPI, DOSYAADI, ACIKLAMA FROM TBLEVRAK"),
              ElementsAre("1|A'1|0|ön.png|Önden", "1|A'1|1|teklif.txt|Teklif"));
  EXPECT_EQ(AttachmentContent(2), "teklif");

  ChooseInLookup("1");
  screen.Click("ImageList");
  EXPECT_FALSE(form.panel->Picture().isNull());
  // The first click on delete is answered with No and must keep the row; the second is answered
  // with Yes and removes the picture chosen just before.
  messages.No().Yes();
  screen.Click("ImageDelete");
  screen.Click("ImageDelete");
  EXPECT_THAT(company.Rows("SELECT DOSYAADI FROM TBLEVRAK"), ElementsAre("teklif.txt"));
}

TEST_F(AttachmentPanel, TakesNoDroppedFileWithoutTheRightToAdd) {
  // Program 16 is granted for viewing and updating but not for adding, and the session is set to
  // that same program so that the grant applies.
  company.User("AYSE", 2).Grant(2, 16, kRightView | kRightUpdate).SignIn("AYSE");
  Session().SetKavrel_Modul(4);
  Session().SetKavrel_Program(16);
  RecordForm form;
  ScreenDriver screen(form);
  EXPECT_FALSE(screen.IsEnabled("ImageInsert"));
  EXPECT_TRUE(screen.IsEnabled("ImageUpdate"));
  Drop(*form.panel, document_);
  EXPECT_EQ(company.Count("TBLEVRAK"), 0);
}

TEST_F(AttachmentPanel, GivesTheArchiveOneRowForARecord) {
  QStringList commands;
  RegisterLibrary(ExtractFileName(kArchiveClientLibrary))
      .Add(kOpenDosmira, [&](const QString& line, bool, auto&) {
        commands.append(line);
        return false;
      });
  // Takes the library out again even when the ASSERT below leaves the test early, so that its
  // lambda, which refers to the local list, cannot be called later.
  const ScopeExit withdraw([] { UnregisterLibrary(ExtractFileName(kArchiveClientLibrary)); });
  Session().DokumanSistemi = kDocumentArchive;
  RecordForm form;
  ScreenDriver screen(form);
  EXPECT_FALSE(screen.IsEnabled("ImageInsert"));
  screen.Click("ImageArchive");
  // The second click must find the row of the first: one row in the table and the same GUID in
  // both command lines.
  screen.Click("ImageArchive");

  ASSERT_EQ(company.Count("TBLEVRAK"), 1);
  const QString line = "/KAVREL 1 \"TEST\" 1 1 " + company.Text("SELECT EVRAKGUID FROM TBLEVRAK") + " \"\"";
  EXPECT_THAT(commands, ElementsAre(line, line));
}

TEST_F(AttachmentPanel, KeepsTheSchemeOfTheWebService) {
  WriteSecret(kDocumentServiceKey, "0123456789abcdef");
  WriteSecret(kDocumentServiceVector, QString(32, 'a'));
  for (const auto& [stored, opened] :
       {std::pair{"https://belge", "https://belge"}, {"belge", "http://belge"}}) {
    company.Set("TBLPARAM", {{"DOKUMANSERVISADRES", stored}});
    // Only the form of the code is checked: at least 200 letters, digits or percent signs, which
    // also shows that it is escaped for a URL.
    EXPECT_THAT(DocumentServiceAddress(ttStok, "G").toStdString(),
                testing::MatchesRegex(std::string(opened) + "/ui/directory\\?code=[A-Za-z0-9%]{200,}"));
  }
}

}  // namespace
