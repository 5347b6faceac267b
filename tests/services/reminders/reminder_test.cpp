#include <QJsonDocument>
#include <QJsonObject>

#include "core/baselib/servers.h"
#include "platform/base/exception.h"
#include "services/reminders/reminder.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"

namespace {

// The reminder service, one port above the notification service's.
class Reminders : public CompanyTest {
 protected:
  Reminders() {
    company.ProgramParameter("NOTIFICATION", "HOST", "127.0.0.1");
    company.ProgramParameter("NOTIFICATON", "PORT", QString::number(service.Port() - 1));
  }

  // An index beyond the recorded requests raises and fails the test, rather than reading an empty
  // body.
  QJsonObject Sent(size_t index) const {
    return QJsonDocument::fromJson(service.received.at(index).body).object();
  }

  HttpServer service;
};

TEST_F(Reminders, WriteTheServicesFormAndReadItBack) {
  TReminder reminder;
  reminder.ID = -1;
  reminder.TITLE = "Sayım";
  reminder.SSOUSERID = 12;
  reminder.RECURRENCE = 1;
  // The raw string holds a literal backslash: ToAsJson writes letters outside ASCII as escapes. A
  // start time that was not set has no key at all.
  EXPECT_EQ(reminder.ToAsJson(),
            R"({"ID":-1,"TITLE":"Say\u0131m","MESSAGE":"","SSOUSERID":12,"RECURRENCE":1,"RECURRENCETYPE":0,)"
            R"("COMPLETED":false,"ATTACHMENTDESC":"","ATTACHMENTBASE64":""})");
  reminder.STARTTIME = EncodeDate(2027, 3, 7) + EncodeTime(9, 0);
  EXPECT_EQ(reminder.ToJSON()["STARTTIME"].toString(), "2027-03-07 09:00:00");
  // The two writers differ: ToAsJson includes the empty attachment, ToJSON leaves it out.
  EXPECT_FALSE(reminder.ToJSON().contains("ATTACHMENTBASE64"));

  const auto read = TReminder::Deserialize(
      R"({"ID":5,"SSOUSERID":12,"STARTTIME":"2027-03-07 09:00:00","COMPLETED":true,"RECURRENCETYPE":3,)"
      R"("TIMESCHEDULE":["","2001-01-01 10:00:00"]})");
  EXPECT_EQ(read->ID, 5);
  EXPECT_EQ(read->STARTTIME, reminder.STARTTIME);
  // A missing end time reads as the empty date. So do both schedule entries, the blank one and the
  // one from 2001, and the list keeps its length of two.
  EXPECT_EQ(read->ENDTIME, TReminder::kEmptyDate);
  EXPECT_TRUE(read->COMPLETED());
  EXPECT_EQ(read->TIMESCHEDULE(), (QList<TDateTime>{TReminder::kEmptyDate, TReminder::kEmptyDate}));
  // The date is shown with the day first; only the beginning is compared, as more text follows the
  // comma.
  EXPECT_TRUE(read->REMINDDATE().startsWith("07-03-2027 09:00:00, "));
}

TEST_F(Reminders, OneForEachDateAndUserFiringTheDaysBefore) {
  service.Answer("POST /api/Reminder/post", {200, R"({"ID":41})"});
  int before = 0;
  QList<int> accepted;
  THatirlaticiKaydetParam p;
  // Two dates for three users make 2 * 3 = 6 reminders, hence six posts and six accepted ids, each
  // 41 from the scripted answer.
  p.Tarihler = {EncodeDate(2027, 3, 10) + EncodeTime(9, 0), EncodeDate(2027, 4, 10)};
  p.Kullanicilar = {12, 15, 17};
  p.Baslik = "Sayım";
  // The placeholder is replaced with the date itself, not with the day of the reminder: the first
  // text names 10 March although it starts on 7 March.
  p.Aciklama = "Sayım tarihi: " + kDynamicDate;
  p.GunOnce = 3;
  // Called once for the whole run and before anything is sent, with all users and the days in
  // advance.
  p.OnBeforeSaveReminder = [&](const QList<int>& users, int days) {
    EXPECT_EQ(service.received.size(), 0U);
    EXPECT_EQ(users.size(), 3);
    EXPECT_EQ(days, 3);
    ++before;
  };
  p.OnAfterSaveSuccessfully = [&](int id, int) { accepted.append(id); };
  HatirlaticilariKaydet(p);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(accepted, QList<int>(6, 41));
  ASSERT_EQ(service.received.size(), 6U);
  EXPECT_FALSE(service.received[0].headers.value("trustedkey").isEmpty());
  // 10 March less 3 days is 7 March with the hour kept, and the end lies one year after the start.
  EXPECT_EQ(Sent(0)["STARTTIME"].toString(), "2027-03-07 09:00:00");
  EXPECT_EQ(Sent(0)["ENDTIME"].toString(), "2028-03-07 09:00:00");
  EXPECT_EQ(Sent(0)["MESSAGE"].toString(), "Sayım tarihi: " + DateTimeToStr(p.Tarihler[0]));
  EXPECT_EQ(Sent(5)["SSOUSERID"].toInt(), 17);
}

TEST_F(Reminders, AnAnswerOfFalseIsARefusalAndCanStopTheRun) {
  service.Answer("POST /api/Reminder/post", {200, "false"});
  QStringList errors;
  THatirlaticiKaydetParam p;
  p.Tarihler = {EncodeDate(2027, 3, 10)};
  p.Kullanicilar = {12, 15};
  p.OnAfterSaveUnsuccessfully = [&](const QString& error) { errors.append(error); };
  HatirlaticilariKaydet(p);
  // An answer of false brings no text, so each of the two users adds an empty error.
  EXPECT_EQ(errors, (QStringList{"", ""}));
  p.ExitOnOneError = true;
  HatirlaticilariKaydet(p);
  // The first run left two errors. The second stops at its first refusal and adds one: 2 + 1 = 3.
  EXPECT_EQ(errors.size(), 3);
}

// Any true answer accepts the reminder: the Boolean true, a number other than 0, a text that is not empty.
TEST_F(Reminders, AnyTrueAnswerIsAnAcceptance) {
  const std::pair<const char*, bool> answers[] = {{"true", true}, {"7", true},     {"\"ok\"", true},
                                                  {"0", false},   {"\"\"", false}, {"false", false}};
  for (const auto& [answer, accepted] : answers) {
    service.Answer("POST /api/Reminder/post", {200, answer});
    // Both counters start anew for each answer, which shows that exactly one of the two callbacks
    // is called.
    int successes = 0, refusals = 0;
    THatirlaticiKaydetParam p;
    p.Tarihler = {EncodeDate(2027, 3, 10)};
    p.Kullanicilar = {12};
    p.OnAfterSaveSuccessfully = [&](int, int) { ++successes; };
    p.OnAfterSaveUnsuccessfully = [&](const QString&) { ++refusals; };
    HatirlaticilariKaydet(p);
    EXPECT_EQ(successes, accepted ? 1 : 0) << answer;
    EXPECT_EQ(refusals, accepted ? 0 : 1) << answer;
  }
}

// Only id 5 has scripted answers; the requests for id 6 fail, and both calls turn that into an
// exception.
TEST_F(Reminders, AreReadAndDeletedByTheirIdAndAFailureWarns) {
  service.Answer("GET /api/Reminder/Get?id=5", {200, R"({"ID":5,"SSOUSERID":12})"});
  service.Answer("DELETE /api/Reminder/Delete/5", {200, ""});
  ASSERT_NE(GetReminder(5), nullptr);
  EXPECT_EQ(GetReminder(5)->SSOUSERID, 12);
  EXPECT_TRUE(DeleteReminder(5));
  // The id is sent twice, in the path and as the body.
  EXPECT_EQ(service.received.back().body, "5");
  EXPECT_THROW(GetReminder(6), Exception);
  EXPECT_THROW(DeleteReminder(6), Exception);
}

}  // namespace
