/*
 * Follows notices from their JSON form through sending, storage and sign-on rights to attachments
 * and the compose form. The fixture seeds two receiving users; a test sends as ADMIN, then often
 * signs in as somebody else and looks at the same tables from that side. Stored rows are compared
 * as text with the columns joined by a bar. In the form tests the steps are handed to ExpectDialog
 * before ShowUI, because ShowUI returns only after the form has closed.
 */
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include "core/baselib/window_services.h"

#include "controls/grids/grid.h"
#include "controls/tags/tag_editor.h"
#include "core/baselib/servers.h"
#include "core/modules/module_object.h"
#include "forms/links/link_factory.h"
#include "platform/base/exception.h"
#include "platform/ui/form.h"
#include "services/notifications/notification_message.h"
#include "services/notifications/notification_sending.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kStockCardAdded = 56;

// Returns the full path of a file of exactly that many bytes. The folder must outlive every use of
// the path, since QTemporaryDir removes its contents when it is destroyed.
QString WriteFile(const QTemporaryDir& folder, const QString& name, qint64 size) {
  QFile file(folder.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(QByteArray(size, 'x'));
  return file.fileName();
}

// ADMIN, sign-on id 1, and two users who receive the notices of new stock cards.
class Notifications : public CompanyTest {
 protected:
  Notifications() {
    company.User("AYSE", 12).User("MEHMET", 15);
    // One row names both receivers, as sign-on ids parted by a semicolon: 12 is AYSE and 15 is
    // MEHMET.
    company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1}, {"ISLEMTIPI", "W"}, {"NOTIF_SSO_USERID", "12;15"}});
  }

  QStringList Stored(const QString& sql) const { return company.Rows(sql); }
};

}  // namespace

TEST_F(Notifications, WriteTheServicesFormatWithItsKeysInOrder) {
  TNotificationMessage message;
  message.RealeseDate = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9);
  // A fixed value, so that the serialized text can be compared whole.
  message.MsgGuid = "G";
  // This recipient has neither date, and its JSON leaves out both keys; the next one has both, and
  // its date without a time is written as midnight.
  message.AddNewRecipient().SSOUserId = 7;
  TNotificationRecipient& read = message.AddNewRecipient();
  read.RecipientDate = EncodeDate(2024, 3, 6);
  read.ReadDate = EncodeDate(2024, 3, 7) + EncodeTime(8, 0);

  // The comparison is of text, not of parsed JSON, so the order of the keys and the form of empty
  // values count too.
  EXPECT_EQ(
      message.Serialize(),
      R"({"ID":0,"TITLE":"Bildirim","MESSAGE":"","TYPE":200,"RELEASEDATE":"2024-03-05 14:07:09",)"
      R"("SSOUSERID":0,"COMPANY":"","QURONOTIFICATIONID":0,"MESSAGEGUID":"G","EXTERNALID":0,"SILENT":false,)"
      R"("RECIPENTS":[{"ID":0,"NOTIFICATIONID":0,"SSOUSERID":7,"BRANCHCODE":0},)"
      R"({"ID":0,"NOTIFICATIONID":0,"SSOUSERID":0,"BRANCHCODE":0,"RECIPIENTDATE":"2024-03-06 00:00:00",)"
      R"("READDATE":"2024-03-07 08:00:00"}],"ATTACMENTS":[],"EXTERNALOBJECT":null})");
  EXPECT_EQ(message.Title, "Bildirim");

  // A date from 2001 and an unreadable one both come back as the empty date; neither raises nor
  // spoils the other fields.
  const TNotificationRecipient old = TNotificationRecipient::Deserialize(
      R"({"ID":3,"SSOUSERID":9,"RECIPIENTDATE":"2001-06-01 10:00:00","READDATE":"nonsense"})");
  EXPECT_EQ(old.SSOUserId, 9);
  EXPECT_EQ(old.RecipientDate, kNotificationEmptyDate);
  EXPECT_EQ(old.ReadDate, kNotificationEmptyDate);
}

// The sender's name is that of a user of the session's branch; another branch's user is nobody here.
TEST_F(Notifications, TheSendersNameIsLookedUpInTheSessionsBranch) {
  company.Branch(2);
  company.Insert(
      "TBLKULLANP",
      {{"SUBE_KODU", 1}, {"KULLANICI_NO", 31}, {"KULLANICI_ISIM", "CAN"}, {"ISIM_SOYAD", "Can Er"}});
  company.Insert(
      "TBLKULLANP",
      {{"SUBE_KODU", 2}, {"KULLANICI_NO", 30}, {"KULLANICI_ISIM", "VELI"}, {"ISIM_SOYAD", "Veli Kaya"}});
  // The session is in branch 1: user 31 has a row there and is found, user 30 has one in branch 2
  // only and gives an empty name.
  TNotificationMessage message;
  message.SsoUserID = 31;
  EXPECT_EQ(message.UserName(), "Can Er");
  message.SsoUserID = 30;
  EXPECT_EQ(message.UserName(), "");
  // A session of the holding sees every branch's users elsewhere; the sender is still sought in its own
  // branch.
  GV().Isletme_Kodu = 0;
  EXPECT_EQ(message.UserName(), "");
}

TEST_F(Notifications, AttachFilesUpToFiveMegabytesAndNeverLetTheExtensionSteerThePath) {
  QTemporaryDir folder;
  TNotificationMessage message;
  // The limit is 5 * 1024 * 1024 = 5,242,880 bytes. A file of exactly that size is taken; the one
  // below, a single byte larger, is refused.
  message.AddNewAttacment().InsertFile(WriteFile(folder, "largest.pdf", 5'242'880), Binaryfile);
  EXPECT_EQ(message.AttachmentList().back().Description, "largest.pdf");
  EXPECT_EQ(message.AttachmentList().back().AttacmentExtension, ".pdf");

  EXPECT_ANY_THROW(
      message.AddNewAttacment().InsertFile(WriteFile(folder, "large.pdf", 5'242'881), Binaryfile));
  EXPECT_TRUE(message.ErrorMessage().contains("5 MB"));
  // AddNewAttacment has run before InsertFile raises, so the last entry is the refused one, and it
  // must hold no data.
  EXPECT_TRUE(message.AttachmentList().back().Data.isEmpty());

  TNotificationAttachment received;
  // Data carries base64 text; DecodeToFile writes the decoded bytes, which is why the file read at
  // the end holds %PDF again.
  received.Data = QByteArray("%PDF").toBase64();
  received.AttacmentExtension = "pdf";
  EXPECT_TRUE(received.DecodeToFile().endsWith(".pdf"));
  // The slashes, dots and blank must vanish from the extension, leaving ".evilsh". If they stayed,
  // the sender's text would become part of the path that is written.
  received.AttacmentExtension = "/../../evil sh";
  const QString path = received.DecodeToFile();
  EXPECT_TRUE(path.endsWith(".evilsh")) << path.toStdString();
  EXPECT_FALSE(QFileInfo(path).isExecutable());
  QFile decoded(path);
  decoded.open(QIODevice::ReadOnly);
  EXPECT_EQ(decoded.readAll(), "%PDF");
}

TEST_F(Notifications, ANoticeReachesTheUsersOfItsProcessWithALinkToTheRecord) {
  // The link carries the key A-1, which is looked for again in the attachment at the end of the
  // test.
  const TKavFormLink link = TKavFormlinkFactory::GetKavLink(ActStsabit, {"A-1"});
  BildirimYollaListe("Stok Kartı", "Yeni kart", kStockCardAdded, kEventNotice, &link);
  BildirimYollaListe("Stok Kartı [ TEST ]", "Etiketli", kStockCardAdded, kEventNotice);
  BildirimYollaListe("Hiç kimse", "-", 58, kEventNotice);

  // Both titles end up the same: the tag is appended to the first, and the second, which already
  // has it, does not get it twice. The notice sent for 58 leaves no row. The last column is the
  // sender, ADMIN with id 1.
  EXPECT_EQ(Stored("SELECT TITLE, TYPE, SSOUSERID FROM KAVREL..TBLNOTIFICATIONS ORDER BY ID"),
            QStringList({"Stok Kartı [ TEST ]|204|1", "Stok Kartı [ TEST ]|204|1"}));
  // Two notices for two users each make 2 * 2 = 4 rows, in the order in which the ids are listed
  // in the setting.
  EXPECT_EQ(Stored("SELECT NOTIFICATIONID, SSOUSERID FROM KAVREL..TBLRECIPIENTS ORDER BY ID"),
            QStringList({"1|12", "1|15", "2|12", "2|15"}));
  // One row, because only the first call passed a link.
  EXPECT_EQ(Stored("SELECT NOTIFICATIONID, TYPE, FILETYPE FROM KAVREL..TBLNOTIFYATTACHMENT"),
            QStringList({"1|1|.kavrelLnk"}));

  company.SignIn("AYSE");
  TNotificationMessage read = TNotificationMessage::GetNotificationMessageById(1);
  // A message that may not be read has Id 0, so this stops the test before the lists below are
  // indexed.
  ASSERT_EQ(read.Id, 1);
  EXPECT_EQ(read.Msg, "Yeni kart");
  ASSERT_EQ(read.AttachmentList().size(), 1u);
  // A message that was read back keeps the attachment as a file on disk; its text is the
  // serialized link.
  QFile file(read.AttachmentList()[0].FileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto opened = TKavFormLink::Deserilize(QString::fromUtf8(file.readAll()));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Controls.value(0).CtrlValue, "A-1");
  EXPECT_EQ(read.RecipentList().size(), 2u);
}

TEST_F(Notifications, OnlyTheSenderAndTheRecipientsReadStampOrDeleteOne) {
  company.User("ALI", 20);
  // ADMIN sends notice 1 to AYSE (12) and notice 2 to MEHMET (15). ALI has no part in either.
  BildirimYollaKullanici("Selam", "Metin", "12", kMailOutcomeNotice);
  BildirimYollaKullanici("Başka", "Metin", "15", kMailOutcomeNotice);

  company.SignIn("ALI");
  // For an outsider a single read gives an empty message with Id 0 and a list leaves the notice
  // out; neither raises.
  EXPECT_EQ(TNotificationMessage::GetNotificationMessageById(1).Id, 0);
  EXPECT_TRUE(TNotificationMessage::GetNotificationList("SELECT ID FROM KAVREL..TBLNOTIFICATIONS").empty());

  company.SignIn("AYSE");
  // The same SELECT gave ALI nothing. It names both notices, and the list keeps the one AYSE
  // received.
  const auto mine = TNotificationMessage::GetNotificationList("SELECT ID FROM KAVREL..TBLNOTIFICATIONS");
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].Title, "Selam");
  mine[0].RecipentList()[0].UpdateRecipientReadDate();
  EXPECT_EQ(company.Count("KAVREL..TBLRECIPIENTS", "READDATE IS NOT NULL"), 1);

  company.SignIn("ADMIN");
  const TNotificationMessage reached = TNotificationMessage::GetNotificationMessageById(1);
  EXPECT_EQ(company.Count("KAVREL..TBLRECIPIENTS", "RECIPIENTDATE IS NOT NULL"), 0);
  // Notice 1 now carries AYSE's read date and is being stamped as received, so even its sender can
  // no longer delete it. Notice 2 has neither date, and its sender can.
  reached.RecipentList()[0].UpdateRecipientDate();
  EXPECT_THROW(reached.Delete(), Exception);
  company.SignIn("ALI");
  TNotificationMessage others;
  // The id is set by hand, since reading notice 2 as ALI would give Id 0 and the delete would not
  // be aimed at a stored notice.
  others.Id = 2;
  EXPECT_THROW(others.Delete(), Exception) << "a refused delete says so";
  company.SignIn("ADMIN");
  TNotificationMessage::GetNotificationMessageById(2).Delete();
  EXPECT_EQ(Stored("SELECT ID FROM KAVREL..TBLNOTIFICATIONS"), QStringList({"1"}));
  // Deleting notice 2 takes its recipient row along: of the two rows the one of notice 1 is left.
  EXPECT_EQ(company.Count("KAVREL..TBLRECIPIENTS"), 1);
}

TEST_F(Notifications, AnAttachedAddressOpensOnlyAsAWebOrMailAddress) {
  QTextBrowser opener;
  QStringList opened;
  // Both schemes go to one handler, so a file address that Execute let through would be seen in
  // the list, and no outside program starts. Handlers are called by method name; naming the
  // browser's signal relays the address to the lambda below.
  for (const char* scheme : {"https", "file"})
    QDesktopServices::setUrlHandler(scheme, &opener, "anchorClicked");
  QObject::connect(&opener, &QTextBrowser::anchorClicked, [&](const QUrl& url) { opened << url.toString(); });
  TNotificationAttachment link;
  link.AttachmentType = HyperLink;
  for (const char* address : {"https://example.com/a", "file:///usr/bin/xterm"}) {
    link.Data = address;
    link.Execute();
  }
  // Handlers are registered for the whole application and the browser dies with this test, so they
  // have to be taken back here.
  for (const char* scheme : {"https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  EXPECT_EQ(opened, QStringList({"https://example.com/a"}));
}

TEST_F(Notifications, GoByHttpWhenAskedAndLogAFailedSend) {
  HttpServer service;
  TNotificationMessage message;
  message.Protocol = useWebApi;
  message.AddNewRecipient().SSOUserId = 12;
  // With no guid set, sending has to supply one; the body received below is checked for it.
  message.MsgGuid.clear();

  company.ProgramParameter("NOTIFICATION", "HOST", "127.0.0.1");
  company.ProgramParameter("NOTIFICATON", "PORT", QString::number(service.Port() - 1));
  QElapsedTimer sending;
  sending.start();
  message.DoSend();
  EXPECT_GE(sending.elapsed(), 200) << "one notice follows another after a pause";
  ASSERT_EQ(service.received.size(), 1u);
  EXPECT_EQ(service.received[0].line, "POST /api/Notification/Post");
  EXPECT_FALSE(service.received[0].headers.value("trustedkey").isEmpty());
  const QJsonObject sent = QJsonDocument::fromJson(service.received[0].body).object();
  EXPECT_FALSE(sent["MESSAGEGUID"].toString().isEmpty());

  // Counted beforehand, so that rows logged earlier do not matter: the failed send must add
  // exactly one.
  const int logged = company.Count("KAVREL..EXCEPTIONLOG");
  company.ProgramParameter("NOTIFICATON", "PORT", "0");
  // A failed send does not raise; the log row is the trace it leaves.
  message.DoSend();
  EXPECT_EQ(company.Count("KAVREL..EXCEPTIONLOG"), logged + 1);
}

TEST_F(Notifications, TheComposeFormTakesKnownUsersAndSendsOnConfirm) {
  company.User("ZEYNEP", 5).User("ÇAĞLA", 7);
  TNotificationMessage message;
  message.SsoUserID = GetSSOUserId();
  // Nothing in this block runs yet. It is carried out when ShowUI opens the form, and the inner
  // block when the user button opens the list.
  ExpectDialog([](ScreenDriver& form) {
    EXPECT_EQ(form.Text("EdCompany"), "");
    form.Fill("EdTitle", "Sayım");
    form.Fill("EdMessage", "Yarın sayım var.");
    form.Focus("tagEdit");
    // A blank ends each tag. "ayse" becomes AYSE whatever its case, while "nobody" matches no user
    // and is dropped.
    form.Type("ayse nobody ");
    EXPECT_EQ(form.Get<TTagEditor>("tagEdit").Tags(), QStringList({"AYSE"}));
    const TTagEditor::Look& look = form.Get<TTagEditor>("tagEdit").GetLook();
    EXPECT_EQ(QList({look.BgColor, look.BorderColor, look.TextColor, look.TagBgColor, look.TagBorderColor}),
              QList<QColor>({Qt::white, Qt::white, Qt::white, GetThemeColor(), GetThemeColor()}));
    form.Screenshot("notification_input");
    ExpectDialog([](ScreenDriver& users) {
      // The suite's grid box, with the user list's columns.
      const TGrid& grid = users.Get<TGrid>("GrdT");
      QStringList titles;
      for (int column = 0; column < grid.ColumnCount(); ++column)
        if (grid.ColumnAt(column).ColVisible) titles << grid.ColumnAt(column).Title;
      EXPECT_THAT(titles, testing::IsSupersetOf({"SSO Kullanıcı No", "Kullanıcı Adı", "İsim Soyisim"}));
      // The list opens with the users already entered as checked, here AYSE alone.
      EXPECT_THAT(users.Get<TGrid>("GrdT").CheckedRecords(0), testing::SizeIs(1));
      // Clears AYSE first, so that the pasted ids are the whole selection.
      users.Click("btnTumunuKaldir");
      // One id to a line. The order 15, 5, 7 differs from the order by name, so the tags checked
      // afterwards show that they were sorted.
      QApplication::clipboard()->setText("15\n5\n7");
      users.Click("pPasteFromClipBorad");
      users.Click("btnTamam");
    });
    form.Click("rehKullaniciBtn");
    EXPECT_EQ(form.Get<TTagEditor>("tagEdit").Tags(), QStringList({"ÇAĞLA", "MEHMET", "ZEYNEP"}))
        << "by name";
    form.Click("btnSend");
  });
  EXPECT_EQ(message.ShowUI(false), mrOk);
  EXPECT_EQ(message.Company, "");

  EXPECT_EQ(Stored("SELECT TITLE, MESSAGE FROM KAVREL..TBLNOTIFICATIONS"),
            QStringList({"Sayım|Yarın sayım var."}));
  // The ids sort as numbers; as text 15 would come before 5.
  EXPECT_EQ(Stored("SELECT SSOUSERID FROM KAVREL..TBLRECIPIENTS ORDER BY SSOUSERID"),
            QStringList({"5", "7", "15"}));
}

// Two files of one name: Delete takes out the selected one, not the first of that name.
TEST_F(Notifications, DeleteTakesOutTheSelectedAttachmentItself) {
  // Two folders, because one cannot hold two files of the same name.
  QTemporaryDir first;
  QTemporaryDir second;
  TNotificationMessage message;
  message.SsoUserID = GetSSOUserId();
  message.AddNewAttacment().InsertFile(WriteFile(first, "liste.txt", 10), Binaryfile);
  message.AddNewAttacment().InsertFile(WriteFile(second, "liste.txt", 20), Binaryfile);
  // The files are 10 and 20 bytes long, so their Data differs and tells which one was left
  // although the names are equal.
  const QString kept = message.AttachmentList().front().Data;
  ExpectDialog([](ScreenDriver& form) {
    auto& files = form.Get<QListWidget>("LvFiles");
    ASSERT_EQ(files.count(), 2);
    form.Focus("LvFiles");
    // Row 1 is the second file. A delete that searched by name would hit row 0, and the Data
    // compared at the end would not match.
    files.setCurrentRow(1);
    form.Press(Qt::Key_Delete);
    EXPECT_EQ(files.count(), 1);
    // The form is closed without sending, yet the message has lost the file: the list works on the
    // message itself, not on a copy.
    form.Close();
  });
  message.ShowUI(false);
  ASSERT_EQ(message.AttachmentList().size(), 1u);
  EXPECT_EQ(message.AttachmentList().front().Data, kept);
}

// The file button asks for a file; its arrow offers the other kinds of attachment.
TEST_F(Notifications, TheFileButtonAttachesAFileAndItsArrowOffersTheOtherKinds) {
  QTemporaryDir folder;
  const QString path = WriteFile(folder, "liste.txt", 10);
  TNotificationMessage message;
  message.SsoUserID = GetSSOUserId();
  ExpectDialog([&](ScreenDriver& form) {
    auto& button = form.Get<QToolButton>("btnAddFile");
    // In this mode a click on the button itself acts at once and only the arrow opens the menu.
    EXPECT_EQ(button.popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(button.menu(), nullptr);
    EXPECT_EQ(button.menu()->objectName(), "pmAttachmentStyle");
    EXPECT_EQ(button.toolTip(), "Dosya Ekle");
    // Has to come before the click, which opens the file dialog that this call answers.
    ExpectFileDialog(path);
    form.Click("btnAddFile");
    EXPECT_EQ(form.Get<QListWidget>("LvFiles").count(), 1);
    form.Close();
  });
  message.ShowUI(false);
  ASSERT_EQ(message.AttachmentList().size(), 1u);
}

TEST_F(Notifications, AStoredMessageIsShownWithoutCopiesOfItsFilesAndReadOnlyToOthers) {
  QTemporaryDir folder;
  TNotificationMessage sent;
  sent.AddNewRecipient().SSOUserId = 12;
  sent.AddNewAttacment().InsertFile(WriteFile(folder, "liste.txt", 10), Binaryfile);
  // Sending fills in sent.Id, by which AYSE then loads the stored message.
  sent.DoSend();

  company.SignIn("AYSE");
  TNotificationMessage received = TNotificationMessage::GetNotificationMessageById(sent.Id);
  ExpectDialog([](ScreenDriver& form) {
    // AYSE is a recipient, not the sender, so she can neither send nor change the users.
    EXPECT_FALSE(form.IsEnabled("btnSend"));
    EXPECT_FALSE(form.IsEnabled("rehKullaniciBtn"));
    EXPECT_EQ(form.Get<QListWidget>("LvFiles").count(), 1);
    form.Click("btnCancel");
  });
  received.ShowUI(true);
  // Filling the form's file list must not add the attachment to the message a second time, and
  // looking at a notice must not store another one.
  EXPECT_EQ(received.AttachmentList().size(), 1u);
  EXPECT_EQ(company.Count("KAVREL..TBLNOTIFICATIONS"), 1);
}
