#include "services/scheduler/scheduler_task.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/program_names.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "forms/records/record_services.h"
#include "forms/window_messages.h"
#include "platform/base/exception.h"
#include "platform/ui/messages.h"
#include "reporting/prequery/pre_query_form.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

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

TEST_F(SchedulerTask, ReadsBackWhatItWritesAndWhatTheSchedulerAdds) {
  TSchedulerTask written = TSchedulerTask::PreDefined(6, "Hareket Kontrolü");
  written.ID = 12;
  written.NOTIFICATIONTYPE = sntNotify2 | sntNotify4;
  written.AddRecipient(5);
  written.AddRecipient(7, "depo@example.com");
  written.AddHistory({.ID = 3, .ACTIONDATE = EncodeDate(2024, 3, 5), .ISSUCCESS = true, .EXECUTIONTIME = 40});
  written.SETTINGS.PARAMS.push_back({.KEY = "StokHareketKontrol.BasTarih", .ValueType = valDate});
  QJsonObject json = written.ToJson();
  EXPECT_EQ(json["SCHEDULERTASKTRAS"][0]["KAVSCHEDULERTASK_ID"], 12);
  json["STATUS"] = 2;
  json["LASTERROR"] = "Zaman aşımı";
  json["TASKRESULTDATA"] = QJsonObject{{"SATIR", 4}};
  json["TIMESCHEDULE"] = QJsonArray{"2024-03-06 08:00:00"};

  const TSchedulerTask read =
      TSchedulerTask::Deserialize(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
  EXPECT_EQ(read.Serialize(), written.Serialize().replace(R"("STATUS":0)", R"("STATUS":2)"));
  EXPECT_EQ(read.RECIPENTS, QList<int>({written.SSOUSERID, 5}));
  EXPECT_EQ(read.OUTERRECIPIENTS, QList<QString>{"depo@example.com"});
  ASSERT_EQ(read.HISTORY.size(), 1U);
  EXPECT_EQ(read.HISTORY[0].TASKID, 12);
  EXPECT_EQ(read.HISTORY[0].ACTIONDATE, EncodeDate(2024, 3, 5));
  EXPECT_EQ(read.STATUSDESC(), GetMessageText(-5289));
  EXPECT_EQ(read.LASTERROR, "Zaman aşımı");
  EXPECT_EQ(read.TASKRESULTDATA["SATIR"], 4);
  EXPECT_EQ(read.TIMESCHEDULE, QList<TDateTime>{EncodeDate(2024, 3, 6) + EncodeTime(8, 0)});
  ASSERT_EQ(read.SETTINGS.PARAMS.size(), 1U) << "an empty date is read back";
  EXPECT_EQ(read.SETTINGS.PARAMS[0].VALUE, "");
}

TEST_F(SchedulerTask, ReadsLenientlyWhatIsMissingOrOld) {
  const auto read = [](const QString& json) { return TSchedulerTask::Deserialize(json); };
  for (const int sum : {0, 1, 9})
    EXPECT_EQ(read(QString(R"({"NOTIFICATIONTYPE":%1})").arg(sum)).NOTIFICATIONTYPE, sntNotify1);
  EXPECT_EQ(read(R"({"NOTIFICATIONTYPE":5})").NOTIFICATIONTYPE, sntNotify1 | sntNotify4);
  EXPECT_EQ(read(R"({"STARTTIME":"2001-12-31 23:59:00"})").STARTTIME, TSchedulerTask::kEmptyDate);
  EXPECT_EQ(read(R"({"STARTTIME":"2002-01-01 00:00:00"})").STARTTIME, EncodeDate(2002, 1, 1));
  EXPECT_EQ(read(R"({"STARTTIME":"yarın"})").STARTTIME, TSchedulerTask::kEmptyDate);
  const TSchedulerTask empty = read("{}");
  EXPECT_EQ(empty.ID, 0);
  EXPECT_FALSE(empty.ACTIVE);
  EXPECT_TRUE(empty.SETTINGS.PARAMS.empty());
  EXPECT_EQ(TSchedulerTask().ToJson()["RECORDDATE"].toString().size(), 19);
  EXPECT_FALSE(TSchedulerTask().ToJson().contains("SCHEDULERTASKTRAS"));
  EXPECT_EQ(read(R"({"STATUS":-1})").STATUSDESC(), "");
  EXPECT_EQ(read(R"({"RECURRENCETYPE":10})").RECURRENCETYPEDESC(), GetMessageText(-4369));
  EXPECT_EQ(read(R"({"RECURRENCETYPE":1})").RECURRENCETYPEDESC(), "");
}

TEST_F(SchedulerTask, ParametersAreDroppedOrRefusedAsTheSchedulerMeansThem) {
  const auto params = [](const QString& params) {
    return TScheduleTaskSettings::Deserialize(R"({"PARAMS":)" + params + "}").PARAMS;
  };
  const auto read = params(R"([{"KEY":"A","IsDefaultParam":true},)"
                           R"({"KEY":"B","VALUETYPE":4,"VALUE":"2024-03-05 14:30:00","ENABLED":true,)"
                           R"("DEFFAULTVALUELIST":[{"VALUE":"2","DESCRIPTION":"Hepsi"}]}])");
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0].VALUE, DateTimeToStr(EncodeDate(2024, 3, 5) + EncodeTime(14, 30)));
  EXPECT_TRUE(read[0].ENABLED);
  EXPECT_EQ(*read[0].DefaultValues, TaskParamChoices({{2, "Hepsi"}}));
  EXPECT_THROW(params(R"([{"KEY":"B","VALUETYPE":5,"VALUE":"05.03.2024"}])"), EConvertError);
}

TEST_F(SchedulerTask, CodeTravelsAsBase64AndACloneStartsAfresh) {
  const QString script = "Stoklar güncellensin: ĞÜŞİÖÇ";
  EXPECT_EQ(
      TScheduleTaskSettings::Deserialize(QString(R"({"CODE":"%1"})").arg(Base64EncodeAnsi(script))).CODE,
      script);

  TSchedulerTask task;
  task.ID = 8;
  task.COMPLETED = true;
  task.SETTINGS.CODE = script;
  task.AddHistory({.ID = 1});
  task.TIMESCHEDULE += EncodeDate(2024, 3, 6);
  const TSchedulerTask copy = task.Clone();
  EXPECT_EQ(task.SETTINGS.CODE, script);
  EXPECT_EQ(copy.SETTINGS.CODE, script);
  EXPECT_EQ(copy.ID, -1);
  EXPECT_FALSE(copy.COMPLETED);
  EXPECT_TRUE(copy.HISTORY.empty());
  EXPECT_TRUE(copy.TIMESCHEDULE.isEmpty());

  task.SETTINGS.PredefinedTaskType = 13;
  task.SETTINGS.PARAMS.push_back({.KEY = "A"});
  EXPECT_TRUE(task.Clone().SETTINGS.PARAMS.empty());
}

TEST_F(SchedulerTask, ALookupShowsFiveColumnsAndKeepsItsRestriction) {
  for (const QString& code : {"A1", "A2", "B1"}) AddStock(company, code);
  TLookUpParam lookup{.TableName = "STSABIT", .Restriction = "STOK_KODU LIKE 'A%'"};
  for (const QString& field : {"STOK_KODU", "STOK_ADI", "GRUP_KODU", "KOD_1", "KOD_2", "KOD_3"})
    lookup.AddLookUpColumn(field, field);
  EXPECT_EQ(lookup.ToJson()["ColumnList"].toArray().size(), 6);

  int columns = 0;
  ExpectDialog([&](ScreenDriver& window) {
    for (const auto* list : QApplication::activeModalWidget()->findChildren<QAbstractItemView*>())
      columns = std::max(columns, list->model() ? list->model()->columnCount() : 0);
    window.Fill("Ara", "A");
    window.Press(Qt::Key_Return);
  });
  EXPECT_EQ(lookup.InvokeAsRehber("STOK_KODU <> 'A1'"), "A2");
  EXPECT_EQ(columns, 5);
  ChooseInLookup("A1");
  EXPECT_EQ(lookup.InvokeAsRehber(), "A1") << "the condition of the call before holds no more";
  EXPECT_EQ(lookup.Restriction, "STOK_KODU LIKE 'A%'");
}

TEST_F(SchedulerTask, APreQueryHandsTheHostItsReportToRunFromItsDraft) {
  TSchedulerTask taken;
  MessageWindow host([&](TMessage& message) {
    if (message.Msg != host_message::kScheduleTask) return;
    taken = *std::any_cast<ScheduleRequest>(message.Data).task;
    message.Result = 1;
  });
  Session().MainFormHandle = &host;
  auto pre_query = Open(186);
  const QString caption = pre_query.Form<TOnSorguForm>().Caption();
  ExpectDialog([](ScreenDriver& form) {
    form.Fill("txtAciklama", "Haftalık icmal");
    form.Click("btnOk");
  });
  pre_query.Click("mniZamanlanmisGorevEkle");
  EXPECT_FALSE(pre_query.IsOpen()) << "the host took the task";

  const int draft = company.Int("SELECT MAX(RAPFORDATA_SIRANO) FROM RAPORTASLAK");
  ASSERT_GT(draft, 0) << "the pre-query was saved first";
  EXPECT_EQ(taken.TASKTYPE, sttRunReport);
  EXPECT_EQ(taken.SETTINGS.LANGUAGE, VedavaRiecute);
  EXPECT_EQ(taken.DESCRIPTION, caption);
  EXPECT_EQ(taken.RECIPENTS, QList<int>{taken.SSOUSERID});
  QStringList params;
  for (const TScheduleTaskParam& param : taken.SETTINGS.PARAMS) {
    params += param.KEY + "=" + param.VALUE;
    EXPECT_EQ(param.ValueType, valinteger);
  }
  EXPECT_EQ(params,
            QStringList({"ModulNo=4", "ProgramNo=186", "TaslakNo=" + QString::number(draft), "CiktiTipi=0"}));
  EXPECT_EQ(taken.SETTINGS.PARAMS[1].Description, GetProgramAdi(4, 186));
}

}  // namespace
