#include "services/scheduler/scheduler_task.h"

#include <QJsonArray>

#include "tests/support/company_test.h"

namespace {

class SchedulerTask : public CompanyTest {};

TEST_F(SchedulerTask, APredefinedTaskRunsOnceNowForItsUser) {
  TSchedulerTask task = TSchedulerTask::PreDefined(3, "Maliyet Oluşturma");
  task.AddRecipient(0, "muhasebe@example.com");
  const QJsonObject json = task.ToJson();

  EXPECT_EQ(json["ID"], -1);
  EXPECT_EQ(json["TASKTYPE"], sttPreDefined);
  EXPECT_EQ(json["RECURRENCETYPE"], rtnone);
  EXPECT_EQ(json["NOTIFICATIONTYPE"], 1);
  EXPECT_EQ(json["STARTTIME"].toString().size(), 19);
  EXPECT_EQ(json["TASKSETTINGS"]["LANGUAGE"], PredefinedScript);
  EXPECT_EQ(json["TASKSETTINGS"]["PREDEFINEDTASKTYPE"], 3);
  const QJsonArray recipients = json["RECIPENTS"].toArray();
  ASSERT_EQ(recipients.size(), 2);
  EXPECT_EQ(recipients[0]["SSOUSERID"], task.SSOUSERID);
  EXPECT_EQ(recipients[1]["SSOUSERID"], -1);
  EXPECT_EQ(recipients[1]["EMAILADD"], "muhasebe@example.com");
  EXPECT_FALSE(TSchedulerTask().ToJson().contains("STARTTIME"));
}

TEST_F(SchedulerTask, DatesOfParametersTravelInOneForm) {
  const auto value = [](TScheduleTaskParamValueType type, const QString& text) {
    return TScheduleTaskParam{.VALUE = text, .ValueType = type}.ToJson().value("VALUE");
  };
  EXPECT_EQ(value(valDate, DateToStr(EncodeDate(2024, 3, 5))), "2024-03-05 00:00:00");
  EXPECT_EQ(value(valdatetime, DateTimeToStr(EncodeDate(2024, 3, 5) + EncodeTime(14, 30))),
            "2024-03-05 14:30:00");
  EXPECT_TRUE(value(valDate, "").isUndefined());
  EXPECT_EQ(value(valTime, "14:30"), "14:30");

  const auto choices = std::make_shared<TaskParamChoices>(TaskParamChoices{{0, "Hepsi"}, {1, "Mamul"}});
  const QJsonObject json = TScheduleTaskParam{.KEY = "A.B", .DefaultValues = choices}.ToJson();
  EXPECT_EQ(json["DEFFAULTVALUELIST"][1]["VALUE"], "1");
  EXPECT_EQ(json["DEFFAULTVALUELIST"][1]["DESCRIPTION"], "Mamul");
}

}  // namespace
