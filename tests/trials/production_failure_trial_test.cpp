#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "core/session/session.h"
#include "module/entry_points.h"
#include "platform/system/paths.h"
#include "production/mrp/redis_client.h"
#include "tests/support/mrp.h"
#include "tests/support/redis_server.h"
#include "tests/trials/write_trial.h"

namespace {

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

Outcome Planned(Company& company, const Arm& arm, bool redis, const QString& capacity = {}) {
  arm();
  const MrpRunCounts counts = MrpCalistir(company.Host(), MarchOptions(), redis, {}, capacity);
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

  RedisServer server_{"sifre-7"};
  QTemporaryDir root_;
  QTemporaryDir pages_;
};

}  // namespace

TEST_F(ProductionWrites, AnMrpRunInMemory) {
  Try({"MRP run in memory", AddTablePlant,
       [](Company& company, const Arm& arm) { return Planned(company, arm, false); }});
  Try({"MRP run over an earlier plan", PlannedTablePlant,
       [](Company& company, const Arm& arm) { return Planned(company, arm, false); }});
}

TEST_F(ProductionWrites, AnMrpRunOnRedis) {
  Try({"MRP run on Redis", AddTablePlant,
       [this](Company& company, const Arm& arm) { return OnRedis(company, arm); }, Company::kEmpty,
       [this] { return Keys(); }});
}

TEST_F(ProductionWrites, ACapacityRunBesideTheMrp) {
  Try({"capacity run beside the MRP", PlantWithAPress,
       [this](Company& company, const Arm& arm) { return Planned(company, arm, false, pages_.path()); }});
}
