/*
 * Answers HTTP requests for reminders on loopback, one request to a connection. Accept takes
 * connections up to a limit, counts them in open_ and gives each a deadline. Every arrival of data
 * calls Serve, which leaves the bytes in the socket until a whole request is there, then passes it
 * to Post, Stored or a delete. The socket's "answered" property marks a request as dealt with, so
 * that later data is only thrown away.
 */
#include "suite/host/reminder_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <QUrlQuery>

#include "core/baselib/sql_dialect.h"
#include "core/support/cipher.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "services/reminders/reminder.h"

namespace {

constexpr char kSession[] = "Reminders";
constexpr int kTokenMinutes = 10;
// Room for the request line and the end of the headers beside the limits.
constexpr qint64 kRequestLineSlack = 4096;
const QString kProduct = "KAVREL";

QString Table() { return KavrelTableName("TBLREMINDERS"); }

std::unique_ptr<TXQuery> Query() {
  auto query = std::make_unique<TXQuery>();
  query->SetIPSSessionId(kSession);
  return query;
}

// An empty date goes into the table as NULL, passed as an expression and not as a value; AsJson
// turns it back into kEmptyDate.
SqlParam Date(TDateTime value) {
  return value == TReminder::kEmptyDate ? SqlParam::Expression("NULL") : SqlDateTime(value);
}

// Several columns and members differ in name, as MESSAGE and MMESSAGE do; the pairs here have to
// agree with those in Post.
QByteArray AsJson(const TXQuery& row) {
  TReminder reminder;
  reminder.ID = row["ID"].AsInteger();
  reminder.TITLE = row["TITLE"].AsString();
  reminder.MMESSAGE = row["MESSAGE"].AsString();
  reminder.SSOUSERID = row["SSOUSERID"].AsInteger();
  reminder.STARTTIME = row["STARTTIME"].IsNull() ? TReminder::kEmptyDate : row["STARTTIME"].AsDateTime();
  reminder.ENDTIME = row["ENDTIME"].IsNull() ? TReminder::kEmptyDate : row["ENDTIME"].AsDateTime();
  reminder.RECURRENCE = row["RECURRENCE"].AsInteger();
  reminder.RECURRENCETYPE = row["RECURRENCETYPE"].AsInteger();
  reminder.SetCOMPLETED(row["COMPLETED"].AsInteger() != 0);
  reminder.FILEDESCRIPTION = row["ATTACHMENTDESC"].AsString();
  reminder.FILEDATA = row["ATTACHMENTBASE64"].AsString();
  return reminder.ToAsJson().toUtf8();
}

// An empty result means that there is no such row; Post uses it as its test for existence.
QByteArray Stored(int id) {
  auto query = Query();
  query->RecSQL("SELECT * FROM " + Table() + " WHERE ID = #0", {id});
  return query->Found() ? AsJson(*query) : QByteArray();
}

// Returns the ID of the row written. A positive ID that has a row updates it; otherwise a row is
// added and the posted ID is dropped, as it is not among the inserted columns.
int Post(const QByteArray& body) {
  const auto reminder = TReminder::Deserialize(QString::fromUtf8(body));
  const QString values =
      "TITLE = $0, MESSAGE = $1, SSOUSERID = #2, STARTTIME = $3, ENDTIME = $4, RECURRENCE = #5, "
      "RECURRENCETYPE = #6, COMPLETED = #7, ATTACHMENTDESC = $8, ATTACHMENTBASE64 = $9";
  // One list serves both statements, so the position of a column must be the same in each: 3 is
  // STARTTIME in the UPDATE and in the INSERT.
  const std::initializer_list<SqlParam> params{reminder->TITLE,           reminder->MMESSAGE,
                                               reminder->SSOUSERID,       Date(reminder->STARTTIME),
                                               Date(reminder->ENDTIME),   reminder->RECURRENCE,
                                               reminder->RECURRENCETYPE,  reminder->COMPLETED() ? 1 : 0,
                                               reminder->FILEDESCRIPTION, reminder->FILEDATA};
  auto query = Query();
  if (reminder->ID > 0 && !Stored(reminder->ID).isEmpty()) {
    query->Execute("UPDATE " + Table() + " SET " + values + " WHERE ID = " + QString::number(reminder->ID),
                   params);
    return reminder->ID;
  }
  query->Execute(
      "INSERT INTO " + Table() +
          " (TITLE, MESSAGE, SSOUSERID, STARTTIME, ENDTIME, RECURRENCE, RECURRENCETYPE, COMPLETED, "
          "ATTACHMENTDESC, ATTACHMENTBASE64) VALUES ($0, $1, #2, $3, $4, #5, #6, #7, $8, $9)",
      params);
  query->RecSQL("SELECT MAX(ID) FROM " + Table());
  return query->Field(0).AsInteger();
}

}  // namespace

bool TrustedKeyValid(const QString& token) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // A token of the minutes before midnight was made under the day before.
  for (const QDateTime& day : {now, now.addSecs(-60 * kTokenMinutes)}) {
    // The day is needed to decrypt the token. At 00:05 UTC the second round tries the day of
    // 23:55, which is yesterday; at noon both rounds use the same day.
    const QStringList parts = DecryptText(token, kProduct, day.toString("yyyyMMdd")).split('|');
    if (parts.size() != 3 || parts[1] != kProduct) continue;
    QDateTime made = QDateTime::fromString(parts[2], "yyyyMMddHHmm");
    if (!made.isValid()) continue;
    // The parsed time is taken as local. This relabels the same clock reading as UTC without
    // converting it; otherwise the difference below would be off by the zone's offset.
    made.setTimeZone(QTimeZone::utc());
    // The stamp holds whole minutes: a token made at 09:50:40 is stamped 09:50 and passes until
    // 10:00:00. The distance counts in both directions, which allows for a clock that runs ahead.
    if (qAbs(made.secsTo(now)) <= 60 * kTokenMinutes) return true;
  }
  return false;
}

ReminderService::ReminderService(quint16 port, const Limits& limits) : limits_(limits) {
  server_.setMaxPendingConnections(1);
  // A failure to listen is not thrown; Listening() tells.
  server_.listen(QHostAddress::LocalHost, port);
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
}

// Beyond the bound the service stops accepting, so that a flood of connections waits in the network's queue
// instead of taking every descriptor and the service's time.
void ReminderService::Accept() {
  while (open_ < limits_.connections) {
    QTcpSocket* socket = server_.nextPendingConnection();
    // Null means that no connection is waiting.
    if (!socket) break;
    ++open_;
    // What a request may bring is all that is read; the rest waits in the network, not here.
    socket->setReadBufferSize(limits_.header_bytes + limits_.body_bytes + kRequestLineSlack);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(*socket); });
    // A connection counts until it ends, not until its object is gone, which waits for the event loop.
    QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this, socket] {
      socket->deleteLater();
      --open_;
      // A connection may already be waiting, for which newConnection will not come again, so
      // Accept is called by hand. With a limit of 64, the end of one leaves 63, the waiting one
      // makes 64, and accepting pauses again.
      server_.resumeAccepting();
      Accept();
    });
    // The deadline runs from acceptance, however steadily bytes arrive. Aborting emits
    // disconnected, which frees the place; the socket as context drops the timer if it is deleted
    // first.
    QTimer::singleShot(limits_.milliseconds, socket, [socket] { socket->abort(); });
  }
  if (open_ >= limits_.connections) server_.pauseAccepting();
}

namespace {

void Answer(QTcpSocket& socket, int status, const QByteArray& answer = {}) {
  socket.write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\nContent-Type: " +
               "application/json\r\nContent-Length: " + QByteArray::number(answer.size()) + "\r\n\r\n" +
               answer);
  // Closes only after the bytes written above have gone out.
  socket.disconnectFromHost();
}

}  // namespace

// Runs again for each piece that arrives and parses from the start each time, so it must consume
// nothing before the request is complete.
void ReminderService::Serve(QTcpSocket& socket) {
  if (socket.state() != QAbstractSocket::ConnectedState || socket.property("answered").toBool()) {
    socket.read(socket.bytesAvailable());
    return;
  }
  // Closes the connection at its first fault; nothing more of it is read.
  const auto refuse = [&socket](int status) {
    socket.setProperty("answered", true);
    socket.read(socket.bytesAvailable());
    Answer(socket, status);
  };
  const QByteArray bytes = socket.peek(socket.bytesAvailable());
  // The blank line must lie wholly within the header limit: with 16384 bytes it can start at 16380
  // at the latest. Until the limit is reached, a missing one means waiting for more.
  const qsizetype head_end = bytes.left(limits_.header_bytes).indexOf("\r\n\r\n");
  if (head_end < 0) {
    if (bytes.size() >= limits_.header_bytes) refuse(431);
    return;
  }
  // Splitting at the line feed leaves the carriage return at the end of each line; trimming takes
  // it off.
  const QList<QByteArray> lines = bytes.left(head_end).split('\n');
  const QStringList request = QString::fromLatin1(lines.front().trimmed()).split(' ');
  if (request.size() != 3 || !request[2].startsWith("HTTP/1.")) return refuse(400);
  QMap<QByteArray, QByteArray> headers;
  for (qsizetype at = 1; at < lines.size(); ++at) {
    const qsizetype colon = lines[at].indexOf(':');
    if (colon <= 0) return refuse(400);
    // Names are kept in lower case, as HTTP ignores their case, and the lookups below rely on it.
    // Of a repeated header the last one counts.
    headers[lines[at].left(colon).trimmed().toLower()] = lines[at].mid(colon + 1).trimmed();
  }
  // The key is looked at before the body is waited for.
  if (!TrustedKeyValid(QString::fromLatin1(headers.value("trustedkey")))) return refuse(401);
  // Stays true without a Content-Length, which then means an empty body.
  bool number = true;
  const qint64 length =
      headers.contains("content-length") ? headers.value("content-length").toLongLong(&number) : 0;
  if (!number || length < 0) return refuse(400);
  if (length > limits_.body_bytes) return refuse(413);
  // With head_end at 200 and a length of 50 it waits for 254 bytes. The read buffer set in Accept
  // must have room for the largest request, or this point would never be passed.
  if (bytes.size() < head_end + 4 + length) return;
  socket.read(head_end + 4);
  const QByteArray body = socket.read(length);
  // Set before the database work, so that no later readyRead can run the request twice.
  socket.setProperty("answered", true);

  int status = 200;
  QByteArray answer;
  const QString method = request.value(0);
  const QUrl url(request.value(1));
  const QString path = url.path();
  try {
    if (method == "POST" && path.compare("/api/Reminder/post", Qt::CaseInsensitive) == 0) {
      // The row is read back, so the caller receives it as stored, with its ID.
      answer = Stored(Post(body));
    } else if (method == "GET" && path.compare("/api/Reminder/Get", Qt::CaseInsensitive) == 0) {
      // A missing or unreadable id becomes 0. If no row has the ID, the answer is a 200 with an
      // empty body.
      answer = Stored(QUrlQuery(url).queryItemValue("id").toInt());
    } else if (method == "DELETE" && path.startsWith("/api/Reminder/Delete/", Qt::CaseInsensitive)) {
      // "/api/Reminder/Delete/7" gives 7. Going through an int means that only a number can enter
      // the statement. A row that does not exist is answered with 200 as well.
      Query()->Execute("DELETE FROM " + Table() +
                       " WHERE ID = " + QString::number(path.section('/', -1).toInt()));
    } else {
      status = 404;
    }
  } catch (const std::exception& error) {
    status = 500;
    answer = QJsonDocument(QJsonObject{{"error", ExceptionText(error)}}).toJson(QJsonDocument::Compact);
  }
  Answer(socket, status, answer);
}
