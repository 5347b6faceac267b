#pragma once

#include <QJsonObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

// How a message reaches the notification service: through the desktop host, or directly by HTTP.
enum TNotificationMsgSendProtocol { useWebSocket, useWebApi };

// What a read fills besides the message itself.
enum TNotificationFlag { fgheader = 1, fgrecipients = 2, fgAttachments = 4 };
using TNotificationFlags = int;

enum TNotificationAttachmentType {
  HyperLink,      // a web address
  KavrelLink,     // a link file that opens a program of the desktop
  Binaryfile,     // any file
  ClibBoardData,  // stored and sent, never opened
};

// The suite's services write no date before this one.
inline constexpr TDateTime kNotificationEmptyDate = 2;

// Who receives a notification, and when it reached and was read by them.
struct TNotificationRecipient {
  int Id = 0;
  int NotificationId = 0;
  int SSOUserId = 0;
  int BranchCode = 0;
  TDateTime RecipientDate = kNotificationEmptyDate;
  TDateTime ReadDate = 0;

  QJsonObject ToJsonObject() const;
  QString Serialize() const;
  static TNotificationRecipient Deserialize(const QString& data);
  static TNotificationRecipient FromJson(const QJsonObject& object);

  // Stamp the stored row with the database's time; nothing for a recipient that is not stored.
  void UpdateRecipientDate() const;
  void UpdateRecipientReadDate() const;
};

// A file, link or address that goes with a notification. Data holds the content as Base64, or the address.
struct TNotificationAttachment {
  TNotificationAttachmentType AttachmentType = HyperLink;
  int Id = 0;
  int NotificationId = 0;
  QString Data;
  QString Description;         // as a rule the file's name without folder
  QString FileName;            // the local file
  QString AttacmentExtension;  // with its dot: ".pdf"
  std::function<void(const TNotificationAttachment&, const QString& error)> OnError;

  // Loads a file of at most 5 MB. A failure empties Data, calls OnError and raises.
  void InsertFile(const QString& file_name, TNotificationAttachmentType type);
  // Writes the content to a new private file of the temporary folder and returns its path.
  QString DecodeToFile() const;
  // Opens the address, the link or the file; a file is opened by its viewer, never run.
  void Execute() const;

  QJsonObject ToJsonObject() const;
  QString Serialize() const;
  static TNotificationAttachment Deserialize(const QString& data);
  static TNotificationAttachment FromJson(const QJsonObject& object);
};

// A notification: a title and a text from a sender to users named by their sign-on ids, with attachments.
// The suite's notification service stores them in the system database; this side hands them over and reads
// them back. A user reads, stamps and deletes only the notifications that he sent or received.
class TNotificationMessage {
 public:
  static constexpr int kDefaultType = 200;

  TNotificationMessage();

  int Id = 0;
  int SsoUserID = 0;  // the sender
  QString Title;
  QString Msg;
  TDateTime RealeseDate;
  int QuronNotificationID = 0;  // above 0 for a message of the system
  QString Company;
  QString MsgGuid;
  bool SILENT = false;
  int ExternalId = 0;
  std::optional<QJsonObject> ExternalObject;
  TNotificationMsgSendProtocol Protocol = useWebSocket;
  int NotifyType = kDefaultType;

  // The text of the last attachment that failed.
  const QString& ErrorMessage() const { return *error_message_; }

  std::deque<TNotificationRecipient>& RecipentList() { return recipients_; }
  const std::deque<TNotificationRecipient>& RecipentList() const { return recipients_; }
  std::deque<TNotificationAttachment>& AttachmentList() { return attachments_; }
  const std::deque<TNotificationAttachment>& AttachmentList() const { return attachments_; }

  TNotificationRecipient& AddNewRecipient();
  void InsertRecipent(TNotificationRecipient recipient);
  // The new attachment reports its errors to the user and ends the action.
  TNotificationAttachment& AddNewAttacment();

  // The name of the kind, and the sender's full name.
  QString NotifyTypeStr() const;
  QString UserName() const;

  // Hands the message over for delivery.
  void DoSend();

  // An empty title becomes the standard one, in the message too.
  QString Serialize();
  QJsonObject ToJsonObject();
  static TNotificationMessage Deserialize(const QString& data);

  // Shows the message in the compose form and sends it when the user confirms; the form's modal result.
  int ShowUI(bool read_only);

  // A message with id 0 when there is none that this user may read.
  static TNotificationMessage GetNotificationMessageById(int id, TNotificationFlags flags = 0);
  // The notifications whose ID the query gives, in its order, that this user may read.
  static std::vector<TNotificationMessage> GetNotificationList(const QString& sql,
                                                               TNotificationFlags flags = 0);
  void GetAttacments();
  // Refuses a notification that has reached anybody.
  void Delete() const;

 private:
  std::deque<TNotificationRecipient> recipients_;
  std::deque<TNotificationAttachment> attachments_;
  // Shared with the error handlers of the attachments, so that it survives a move of the message.
  std::shared_ptr<QString> error_message_ = std::make_shared<QString>();
};

// The session's connection to the notification tables, apart from the company's transactions.
inline constexpr char kNotificationSession[] = "Notifications";
