/*
 * Saves notifications that arrive as window messages and shows the user's own and received ones in
 * a modal list. DeliverNotification unpacks the message and has Store write it with its recipients
 * and attachments. The list reads from the same tables and loads itself again after a change, so
 * the database stays the only lasting state. Listing a notification marks it as received, and
 * opening it marks it as read.
 */
#include "suite/host/notification_store.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "forms/window_messages.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "services/notifications/notification_message.h"
#include "suite/siblings/language.h"

namespace {

QString Table(const char* name) { return KavrelTableName(name); }

// Writes the notification and its child rows in one transaction, committed after the last
// attachment. The new ID is also set in the caller's message, its recipients and its attachments.
void Store(TNotificationMessage& message) {
  TXQuery query;
  query.SetIPSSessionId(kNotificationSession);
  Transaction transaction(query);
  query.Execute(
      FormatSQL("INSERT INTO #0 (SSOUSERID, TITLE, MESSAGE, TYPE, RELEASEDATE, QURONOTIFICATIONID, "
                "COMPANY, MESSAGEGUID) VALUES (#1, $2, $3, #4, #5, #6, $7, $8)",
                Table("TBLNOTIFICATIONS"), message.SsoUserID, message.Title, message.Msg, message.NotifyType,
                DateTimeSecToSQLLiteral(message.RealeseDate), message.QuronNotificationID, message.Company,
                message.MsgGuid));
  // The database assigns the ID, so it is read back through the message's GUID; MAX takes the
  // newest row should the GUID occur twice. The child rows below need this ID.
  query.RecSQL(FormatSQL("SELECT MAX(ID) ID FROM #0 WHERE MESSAGEGUID = $1", Table("TBLNOTIFICATIONS"),
                         message.MsgGuid));
  message.Id = query["ID"].AsInteger();
  for (TNotificationRecipient& recipient : message.RecipentList()) {
    recipient.NotificationId = message.Id;
    query.Execute(FormatSQL("INSERT INTO #0 (NOTIFICATIONID, BRANCHCODE, SSOUSERID) VALUES (#1, #2, #3)",
                            Table("TBLRECIPIENTS"), message.Id, recipient.BranchCode, recipient.SSOUserId));
  }
  for (TNotificationAttachment& attachment : message.AttachmentList()) {
    attachment.NotificationId = message.Id;
    query.Execute(FormatSQL(
        "INSERT INTO #0 (NOTIFICATIONID, DESCRIPTION, TYPE, FILETYPE, DATA) VALUES "
        "(#1, $2, #3, $4, CAST($5 AS VARBINARY(MAX)))",
        Table("TBLNOTIFYATTACHMENT"), message.Id, attachment.Description,
        static_cast<int>(attachment.AttachmentType), attachment.AttacmentExtension, attachment.Data));
  }
  transaction.Commit();
}

// Received ones first, newest at the top.
QString MineSql() {
  // Sent and received notifications are sorted together by release date, with the ID deciding
  // between equal dates. EXISTS gives one row per notification even when the user is a recipient
  // in several branches.
  return FormatSQL(
      "SELECT N.ID FROM #0 N WHERE N.SSOUSERID = #2 OR EXISTS (SELECT 1 FROM #1 R WHERE "
      "R.NOTIFICATIONID = N.ID AND R.SSOUSERID = #2) ORDER BY N.RELEASEDATE DESC, N.ID DESC",
      Table("TBLNOTIFICATIONS"), Table("TBLRECIPIENTS"), GetSSOUserId());
}

// Row n of the list stands for messages_[n], so the list must not be sorted or filled apart from
// Refresh.
class NotificationList : public QDialog {
 public:
  explicit NotificationList(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Localized("Bildirimler", "Notifications"));
    resize(760, 420);
    list_ = new QTreeWidget;
    list_->setObjectName("NotificationList");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({Localized("Tarih", "Date"), Localized("Gönderen", "From"),
                            Localized("Başlık", "Title"), Localized("Tür", "Kind"),
                            Localized("Okundu", "Read")});
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox;
    AddButton(*buttons, "btnOpen", Localized("Aç", "Open"), [this] { OpenSelected(); });
    AddButton(*buttons, "btnNew", Localized("Yeni", "New"), [this] { WriteNew(); });
    AddButton(*buttons, "btnDelete", Localized("Sil", "Delete"), [this] { DeleteSelected(); });
    QPushButton* close = buttons->addButton(Localized("Kapat", "Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    Connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    Connect(list_, &QTreeWidget::itemActivated, this, [this] { OpenSelected(); });
    auto* column = new QVBoxLayout(this);
    column->addWidget(list_);
    column->addWidget(buttons);
    Refresh();
  }

 private:
  void AddButton(QDialogButtonBox& box, const char* name, const QString& caption,
                 std::function<void()> action) {
    QPushButton* button = box.addButton(caption, QDialogButtonBox::ActionRole);
    button->setObjectName(name);
    Connect(button, &QPushButton::clicked, this, std::move(action));
  }

  void Refresh() {
    list_->clear();
    // Only headers and recipients are loaded for the list; OpenSelected fetches the message again
    // by its ID.
    messages_ = TNotificationMessage::GetNotificationList(MineSql(), fgheader | fgrecipients);
    const int me = GetSSOUserId();
    for (const TNotificationMessage& message : messages_) {
      const auto own = std::ranges::find(message.RecipentList(), me, &TNotificationRecipient::SSOUserId);
      const bool received = own != message.RecipentList().end();
      // The list is where a notification reaches its recipient.
      if (received && own->RecipientDate <= kNotificationEmptyDate) own->UpdateRecipientDate();
      auto* item = new QTreeWidgetItem(list_, {DateTimeToStr(message.RealeseDate), message.UserName(),
                                               message.Title, message.NotifyTypeStr(), ""});
      // Only received notifications get a check box; for the rest the cell stays empty. The line
      // below makes the box display-only.
      if (received) item->setCheckState(4, ReadBy(message.Id, me) ? Qt::Checked : Qt::Unchecked);
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    for (int column = 0; column < list_->columnCount(); ++column)
      if (column != 2) list_->resizeColumnToContents(column);
  }

  // Asks the database, not the loaded recipients; one row of this user with a read date is enough.
  static bool ReadBy(int notification, int user) {
    return QueryExists(
        FormatSQL("SELECT 1 FROM #0 WHERE NOTIFICATIONID = #1 AND SSOUSERID = #2 AND READDATE IS "
                  "NOT NULL",
                  Table("TBLRECIPIENTS"), notification, user));
  }

  // Null when no row is current, since indexOfTopLevelItem then gives -1. The pointer leads into
  // messages_ and is invalid after the next Refresh.
  TNotificationMessage* Selected() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    return row < 0 ? nullptr : &messages_[static_cast<size_t>(row)];
  }

  void OpenSelected() {
    const TNotificationMessage* chosen = Selected();
    if (!chosen) return;
    TNotificationMessage message = TNotificationMessage::GetNotificationMessageById(chosen->Id);
    const int me = GetSSOUserId();
    // A user listed for several branches has a row for each, and all of them are marked before the
    // message is shown.
    for (const TNotificationRecipient& recipient : message.RecipentList())
      if (recipient.SSOUserId == me) recipient.UpdateRecipientReadDate();
    // True for a message from someone else, false for the user's own, as for a new one in
    // WriteNew.
    message.ShowUI(message.SsoUserID != me);
    Refresh();
  }

  // Sender and company are filled in before the form opens; the list reloads only if it was closed
  // with OK.
  void WriteNew() {
    TNotificationMessage message;
    message.SsoUserID = GetSSOUserId();
    message.Company = Session().DataBaseName;
    if (message.ShowUI(false) == mrOk) Refresh();
  }

  void DeleteSelected() {
    const TNotificationMessage* chosen = Selected();
    if (!chosen || !AskYesNo(Localized("Bildirim silinsin mi?", "Delete the notification?"))) return;
    chosen->Delete();
    Refresh();
  }

  QTreeWidget* list_;
  std::vector<TNotificationMessage> messages_;
};

}  // namespace

// False means the message was not taken, and the caller may try its next handler. The pointer form
// of any_cast gives null for another type instead of throwing, and the pointer inside is checked
// too. Result becomes 1 only after Store has returned, so an exception leaves it unset.
bool DeliverNotification(TMessage& message) {
  if (message.Msg != host_message::kNotification) return false;
  auto* const* notification = std::any_cast<TNotificationMessage*>(&message.Data);
  if (!notification || !*notification) return false;
  Store(**notification);
  message.Result = 1;
  return true;
}

// Returns only when the dialog has been closed, so it can live on the stack.
void ShowNotifications(QWidget* parent) {
  NotificationList list(parent);
  list.exec();
}
