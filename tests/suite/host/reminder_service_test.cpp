#include <QJsonDocument>
#include <QJsonObject>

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

}  // namespace
