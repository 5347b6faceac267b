#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "module/entry_points.h"
#include "platform/system/paths.h"
#include "production/mrp/redis_client.h"
#include "tests/support/mrp.h"
#include "tests/support/redis_server.h"
#include "tests/trials/write_trial.h"

namespace {

// The MRP's results were written and stand; the capacity plan was not made.
constexpr int kCapacityFailedAfterMrp = -95704;
// The MRP's results, and the capacity pages when asked for, were written and stand; their rows were not
// counted.
constexpr int kCountFailedAfterMrp = -95709;

// The run of the table plant in March 2027, as `kavrel mrp` asks for it.
QString MarchOptions() {
  const auto day = [](QDate date) {
    return QDateTime(date, QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs);
  };
  const QJsonObject options{{"bastar", day(QDate(2027, 3, 1))},
                            {"bittar", day(QDate(2027, 3, 31))},
                            {"plantCode", ""},
                            {"bakKont", true},
                            {"sipKont", true},
                            {"detayliRapor", true}};
  return QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
}

Outcome Planned(Company& company, const Arm& arm, bool redis, const QString& capacity = {},
                MrpRunCounts* report = nullptr) {
  arm();
  const MrpRunCounts counts = MrpCalistir(company.Host(), MarchOptions(), redis, {}, capacity);
  if (report) *report = counts;
  return {counts.ran, {}};
}

// The plant with the plan of an earlier run, which a run replaces.
void PlannedTablePlant(Company& company) {
  AddTablePlant(company);
  ASSERT_TRUE(MrpCalistir(company.Host(), MarchOptions(), false, {}).ran);
  company.Execute("UPDATE TBLMRPPLAN SET MIKTAR = 12");
}

// The plant with press M01 of station ST1, which works 08:00-17:00 on week days, and the routes of MASA-01
// and TABLA on it.
void PlantWithAPress(Company& company) {
  AddTablePlant(company);
  company.Insert("TBLISTASYON", {{"ISTKODU", "ST1"}, {"ISTISIM", "Presler"}})
      .Insert("TBLMAKINE",
              {{"INCKEYNO", 15}, {"DEMIR_KODU", "M01"}, {"DEMIR_ISMI", "Pres"}, {"ISTKODU", "ST1"}})
      .Insert("TBLURETVARDIYA", {{"VARDIYA_KOD", "V1"}})
      .Insert("TBLURETVARDIYAETKINLIK", {{"VARDIYA_KOD", "V1"},
                                         {"ETKINLIK_TIPI", "A"},
                                         {"BASSAATI", "1899-12-30 08:00"},
                                         {"BITSAATI", "1899-12-30 17:00"}})
      .Insert("TBLURETVARDIYAPLANITASLAK", {{"VARSAYILAN", "E"}});
  for (int day = 1; day <= 5; ++day) {
    company.Insert("TBLURETVARDIYAPLANI", {{"VARDIYAPLANITASLAK_ID", 1},
                                           {"ILGITIPI", "F"},
                                           {"ILGIKODU", "1"},
                                           {"BASTARIHI", "2027-01-01"},
                                           {"HAFTANINGUNU", day}});
    company.Insert("TBLURETVARDIYAPLANIVARDIYA", {{"VARDIYAPLANI_ID", day}, {"VARDIYA_KOD", "V1"}});
  }
  for (const char* stock : {"MASA-01", "TABLA"})
    company.Insert("TBLURETROTA", {{"STOK_KODU", stock},
                                   {"OPNO", "0010"},
                                   {"OPKODU", "PRES"},
                                   {"ISTKODU", "ST1"},
                                   {"MAK_INCKEYNO", 15},
                                   {"URETSURE", 72},
                                   {"URETMIK", 1}});
}

// The work stores on a Redis server of the test's own, which the configuration under the root folder names
// with its password.
class ProductionWrites : public FailingWrites {
 protected:
  ~ProductionWrites() override { TKavrelRedisClient::ReleaseSharedConnection(); }

  Outcome OnRedis(Company& company, const Arm& arm) {
    Session().RootProgDir = root_.path() + '\\';
    ForceDirectories(root_.filePath("Servis"));
    RedisServer::WriteConfiguration(root_.filePath("Servis/redis-serverForKavrel.conf"), server_.Port(),
                                    "sifre-7");
    const Outcome outcome = Planned(company, arm, true);
    TKavrelRedisClient::ReleaseSharedConnection();
    return outcome;
  }

  QStringList Keys() const { return server_.Keys(); }

  // A run beside the MRP into an empty folder of pages, its report kept.
  Outcome WithCapacity(Company& company, const Arm& arm, const QString& folder) {
    QDir(folder).removeRecursively();
    report_ = {};
    return Planned(company, arm, false, folder, &report_);
  }

  // A run that planned wrote the pages of the first one that did and listed them in its report, which counts
  // the same plan rows and the rows that the MRP wrote. One that failed says whether the MRP's results stand,
  // exactly when they are stored, and whether the pages were written; if not, it left none.
  QStringList CapacityFaults(const Outcome& outcome, bool stored) {
    QStringList faults;
    const QDir folder(pages_.path());
    QStringList written;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) written << folder.filePath(name);
    if (outcome.done != true) {
      const QString said = outcome.listed.join(' ');
      const bool planned = said.contains(GetMessageText(kCountFailedAfterMrp).trimmed());
      const bool stands = planned || said.contains(GetMessageText(kCapacityFailedAfterMrp).trimmed());
      if (stands != stored)
        faults << (stored ? "the failure hides that the MRP's results stand: " + said
                          : "the failure says that the MRP's results stand, which are not stored");
      if (!planned) {
        if (!written.isEmpty()) faults << "a run that failed left pages: " + written.join(", ");
        return faults;
      }
    } else {
      if (written.isEmpty()) faults << "a run that planned wrote no page";
      QStringList reported = report_.capacity_pages;
      reported.sort();
      if (reported != written)
        faults << "the report lists " + reported.join(", ") + " of " + written.join(", ");
      if (planned_.isEmpty()) requirements_ = report_.capacity_requirements;
      if (report_.capacity_requirements != requirements_ || requirements_ == 0)
        faults << QString("the report counts %1 plan rows").arg(report_.capacity_requirements);
      for (const auto& [table, reported_rows] :
           {std::pair("MRP", report_.lines), {"MRPSIP", report_.suggestions}, {"MRP_DETAIL", report_.links}})
        if (company->Int(QString("SELECT COUNT(*) FROM ") + table) != reported_rows)
          faults << QString("the report counts %1 rows of %2").arg(reported_rows).arg(table);
    }
    // A page is named by the moment it was made, and the pages lead to each other by these names: in that
    // order, the summary comes first, the stations next and the table last.
    static const QRegularExpression kMoment(R"((Capacity[A-Za-z]*_)(\d+\.\d+))");
    std::ranges::sort(written, {},
                      [](const QString& path) { return kMoment.match(path).captured(2).toDouble(); });
    QStringList pages;
    for (const QString& path : written) {
      QFile page(path);
      page.open(QIODevice::ReadOnly);
      pages << QString::fromLatin1(page.readAll()).replace(kMoment, "\\1<moment>");
    }
    if (planned_.isEmpty()) planned_ = pages;
    if (pages != planned_) faults << "the pages differ from the first run's";
    return faults;
  }

  RedisServer server_{"sifre-7"};
  QTemporaryDir root_;
  QTemporaryDir pages_;
  MrpRunCounts report_;
  // The pages and the plan rows of the first run that planned.
  QStringList planned_;
  int requirements_ = 0;
};

}  // namespace

// A run replaces the last run's results, so one that failed once they were stored is made again.
TEST_F(ProductionWrites, AnMrpRunInMemory) {
  const auto in_memory = [](Company& company, const Arm& arm) { return Planned(company, arm, false); };
  Try({.name = "MRP run in memory", .prepare = AddTablePlant, .act = in_memory, .repeatable = true});
  Try({.name = "MRP run over an earlier plan",
       .prepare = PlannedTablePlant,
       .act = in_memory,
       .repeatable = true});
}

TEST_F(ProductionWrites, AnMrpRunOnRedis) {
  Try({.name = "MRP run on Redis",
       .prepare = AddTablePlant,
       .act = [this](Company& company, const Arm& arm) { return OnRedis(company, arm); },
       .outside = [this](const Outcome&, bool) { return Keys(); },
       .repeatable = true});
}

TEST_F(ProductionWrites, ACapacityRunBesideTheMrp) {
  Try({.name = "capacity run beside the MRP",
       .prepare = PlantWithAPress,
       .act = [this](Company& company, const Arm& arm) { return WithCapacity(company, arm, pages_.path()); },
       .outside = [this](const Outcome& outcome, bool stored) { return CapacityFaults(outcome, stored); },
       .repeatable = true});
  ASSERT_EQ(planned_.size(), 3) << "the summary, station ST1 and the table";
  for (const QString& page : planned_) EXPECT_TRUE(page.contains("ST1")) << page.left(300).toStdString();
}

// The trial above fails on a run that writes no page, on a failure that hides that the MRP's results stand,
// and on pages left by a run that failed.
TEST_F(ProductionWrites, TheCapacityTrialSeesMissingPagesAndWhatAFailureHides) {
  const auto faults = [this](const Outcome& outcome, bool stored) {
    return CapacityFaults(outcome, stored).join('\n').toStdString();
  };
  using testing::HasSubstr;
  PlantWithAPress(NewCompany());
  EXPECT_THAT(faults(Planned(*company, [] {}, false), true), HasSubstr("a run that planned wrote no page"));
  const Outcome failed{false, {"The test made this statement fail."}};
  EXPECT_THAT(faults(failed, true), HasSubstr("the failure hides that the MRP's results stand"));
  ASSERT_EQ(WithCapacity(*company, [] {}, pages_.path()).done, true);
  EXPECT_THAT(faults(failed, false), HasSubstr("a run that failed left pages"));
}
