/*
 * Runs a ReminderService in the test's own thread and talks to it through the module's reminder
 * calls, the REST client and raw bytes on a socket. The fixture derives the notification
 * parameters from the port of its service. Raw requests go through Exchange, which keeps this
 * thread's event loop turning while a second thread waits for the answer. The tests of the bounds
 * build services of their own with tighter limits.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <atomic>
#include <thread>

#include "core/baselib/servers.h"
#include "platform/base/exception.h"
#include "services/reminders/reminder.h"
#include "services/rest/rest_client.h"
#include "suite/host/reminder_service.h"
#include "tests/support/company_test.h"

namespace {

// The service listens one port above the notification port that the module is given.
class ReminderStore : public CompanyTest {
 protected:
  // The service member is built before this body runs, so its port is already known here.
  ReminderStore() {
    company.ProgramParameter("NOTIFICATION", "HOST", "127.0.0.1");
    company.ProgramParameter("NOTIFICATON", "PORT", QString::number(service.Port() - 1));
  }

  ReminderService service;
};

TEST_F(ReminderStore, KeepsReadsAndDeletesReminders) {
  ASSERT_TRUE(service.Listening());
  auto reminder = std::make_unique<TReminder>();
  reminder->ID = -1;
  reminder->TITLE = "Sayım";
  reminder->SSOUSERID = 12;
  reminder->STARTTIME = EncodeDate(2027, 3, 7) + EncodeTime(9, 0);
  reminder->RECURRENCE = 1;
  QString error;
  ASSERT_TRUE(TReminder::PostReminder(error, reminder)) << error.toStdString();
  // Posting replaces the -1 in the same object with the number that the reminder was stored under.
  const int id = reminder->ID;
  EXPECT_GT(id, 0);
  EXPECT_EQ(reminder->STARTTIME, EncodeDate(2027, 3, 7) + EncodeTime(9, 0));

  const auto read = GetReminder(id);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->TITLE, "Sayım");
  EXPECT_EQ(read->SSOUSERID, 12);
  EXPECT_EQ(read->ENDTIME, TReminder::kEmptyDate);

  EXPECT_TRUE(DeleteReminder(id));
  EXPECT_EQ(GetReminder(id), nullptr);
}

TEST_F(ReminderStore, RefusesARequestWithoutAValidKey) {
  EXPECT_TRUE(TrustedKeyValid(BuildServiceToken()));
  EXPECT_FALSE(TrustedKeyValid("nonsense"));
  EXPECT_FALSE(TrustedKeyValid(BuildServiceToken("OTHER")));
  LRestClient client;
  const QString url = QString("http://127.0.0.1:%1/api/Reminder/Get?id=1").arg(service.Port());
  try {
    client.GET2JSON(url, "Trustedkey: nonsense");
    ADD_FAILURE() << "the request was answered";
  } catch (const ERestError& error) {
    EXPECT_EQ(error.Status(), 401);
  }
}

// Sends the bytes from a thread of its own while this one serves, and gives what came back before the service
// closed the connection, or "open" when it was still open after the wait.
QByteArray Exchange(quint16 port, const QByteArray& bytes, int wait_milliseconds = 5000) {
  // Only the client thread writes this, and it is read here only after join, so it needs no lock;
  // done is atomic because both threads use it at once.
  QByteArray answer;
  std::atomic<bool> done = false;
  std::thread client([&] {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A failed connection must set done too, or the loop below would never end; the answer is then
    // empty.
    if (!socket.waitForConnected(2000)) return void(done = true);
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < wait_milliseconds)
      if (socket.waitForReadyRead(50)) answer += socket.readAll();
    answer += socket.readAll();
    // Replaces whatever had arrived, so a partial answer on an open connection also counts as
    // open.
    if (socket.state() == QAbstractSocket::ConnectedState) answer = "open";
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  client.join();
  return answer;
}

// A request is bounded in its headers, its body and its time, and the first fault closes it.
TEST_F(ReminderStore, AnswersAndClosesARequestAtItsFirstFault) {
  // The limit of 500 milliseconds lies well under the 5000 that Exchange waits, so a close for
  // lateness is seen as a close. The first case sends 409600 bytes against a header bound of 1024,
  // and 4097 is one byte beyond the body bound.
  ReminderService bounded(0, {.header_bytes = 1024, .body_bytes = 4096, .milliseconds = 500});
  const QByteArray key = "Trustedkey: " + BuildServiceToken().toLatin1() + "\r\n";
  // The case without a key announces a huge length and still gets 401 instead of 413, so the key
  // is judged before the length. An empty answer means a close without a reply.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* answer;
  } cases[] = {
      {"headers without an end", QByteArray(400 * 1024, 'x'), "HTTP/1.1 431"},
      {"no key, whatever the length", "POST /api/Reminder/post HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n",
       "HTTP/1.1 401"},
      {"a body beyond the bound",
       "POST /api/Reminder/post HTTP/1.1\r\n" + key + "Content-Length: 4097\r\n\r\n", "HTTP/1.1 413"},
      {"a length that is no number",
       "POST /api/Reminder/post HTTP/1.1\r\n" + key + "Content-Length: x\r\n\r\n", "HTTP/1.1 400"},
      {"no request line", "HELLO\r\n\r\n", "HTTP/1.1 400"},
      {"a body that never comes", "POST /api/Reminder/post HTTP/1.1\r\n" + key + "Content-Length: 10\r\n\r\n",
       ""},
      {"nothing at all", "", ""},
  };
  for (const auto& [name, bytes, answer] : cases) {
    const QByteArray got = Exchange(bounded.Port(), bytes);
    EXPECT_TRUE(answer[0] ? got.startsWith(answer) : got.isEmpty())
        << name << ": " << got.left(80).toStdString();
  }
  EXPECT_TRUE(Exchange(bounded.Port(), "GET /api/Reminder/Get?id=1 HTTP/1.1\r\n" + key + "\r\n")
                  .startsWith("HTTP/1.1 200"));
}

// Connections beyond the bound wait until an open one ends, and are served then.
TEST_F(ReminderStore, KeepsTheNumberOfOpenConnectionsBounded) {
  // A minute per request keeps the two idle connections from timing out during the test, so they
  // hold both places.
  ReminderService bounded(0, {.milliseconds = 60'000, .connections = 2});
  std::vector<std::unique_ptr<QTcpSocket>> idle;
  for (int i = 0; i < 2; ++i) {
    idle.push_back(std::make_unique<QTcpSocket>());
    idle.back()->connectToHost(QHostAddress::LocalHost, bounded.Port());
    ASSERT_TRUE(idle.back()->waitForConnected(2000));
  }
  const QByteArray request =
      "GET /api/Reminder/Get?id=1 HTTP/1.1\r\nTrustedkey: " + BuildServiceToken().toLatin1() + "\r\n\r\n";
  EXPECT_EQ(Exchange(bounded.Port(), request, 700), "open");
  for (auto& socket : idle) socket->abort();
  // The wait of 20 seconds is shorter than the minute that an idle connection may last, so this
  // answer comes from the places that abort freed and not from a timeout.
  EXPECT_TRUE(Exchange(bounded.Port(), request, 20'000).startsWith("HTTP/1.1 200"));
}

TEST_F(ReminderStore, ASecondServiceOnThePortDoesNotListen) {
  const ReminderService second(service.Port());
  EXPECT_FALSE(second.Listening());
}

}  // namespace
