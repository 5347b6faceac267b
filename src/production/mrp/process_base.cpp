/*
 * Provides the common ground of an MRP run: settings, the Redis server, the result header, the
 * plan query, date and quantity rules, and the writing of results. The constructor copies the
 * options into the run and its balance engine and starts Redis when enabled. InitBeforeMGP then
 * creates the query, engines, trees and stores, and has to come before ClearMRPTables,
 * OpenPlanQuery and the Write methods, which use them. ClearMRPTables removes the previous result
 * and renews the header; the Write methods move the collected lines from the trees to the tables
 * and empty the trees.
 */
#include "production/mrp/process_base.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>
#include <array>
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/logged_calls.h"
#include "platform/base/variant.h"
#include "platform/system/paths.h"
#include "production/capacity/capacity_engine.h"
#include "production/mrp/loading_days.h"
#include "production/mrp/mrp_messages.h"
#include "production/mrp/mrp_parameters.h"
#include "production/mrp/mrp_utilities.h"
#include "production/mrp/planning_records.h"
#include "production/mrp/recipe_engine.h"
#include "production/mrp/redis_client.h"
#include "production/mrp/supplier_calendars.h"
#include "production/mrp/supplier_choice.h"
#include "production/mrp/work_store.h"
#include "production/utilities/plants.h"

namespace {

// GetPlanQuery spells the same code out in its conditions, so the two places have to change
// together.
constexpr char kFamilyVariant[] = "999999999999999";
constexpr char kRedisConfiguration[] = "Servis\\redis-serverForKavrel.conf";
constexpr int kRedisStartMilliseconds = 5000;
// How long a server that could not take its port takes to end.
constexpr int kRedisSettleMilliseconds = 300;
// A port is chosen before the server takes it, so another process can get there first; each
// attempt picks a new one.
constexpr int kRedisPortAttempts = 3;
// A Redis server listens on %s:%d, and the settings give no password for it.
constexpr int kUnknownRedisServer = -95708;

// Gives a finished SQL literal, quotes included, so it goes into a statement without further
// quoting.
QString Letter(bool value) { return value ? "'E'" : "'H'"; }
// A date of 0 or below means no date and is passed on as empty text.
QString DateValue(TDateTime value) { return SQLQuotedStr(value > 0 ? DateToSQLStr(value) : QString()); }

// The comparison is exact, without a tolerance, so a quotient that misses a whole number by a
// rounding error counts as broken.
bool Whole(double value) { return value == std::floor(value); }

// What the header keeps of an attached capacity engine's options: balancing, splitting as a letter, period
// kind, overtime, and the shift-plan version when the capacity comes from the shift plans (-9999 otherwise).
QStringList CapacityValues(TCapacityOptions& capacity) {
  // An id of 0 means that no draft was chosen. The default draft is looked up and written back
  // into the engine's options, so later readers of the options see the same id.
  if (capacity.VardiyaPlaniTaslak_Id == 0) {
    TXQuery draft(
        TXQuery::SQLWithNoLock("SELECT INCKEYNO FROM URETVARDIYAPLANITASLAK WHERE VARSAYILAN = 'E'"));
    if (draft.Found()) capacity.VardiyaPlaniTaslak_Id = draft["INCKEYNO"].AsInteger();
  }
  // The letters are indexed by the value of KapasiteBolmePol, so their order has to follow that
  // enumeration.
  static constexpr const char* kSplitLetters[] = {"'E'", "'P'", "'M'", "'H'"};
  // UpdateMGPMASRow picks these five by position and InsertMGPMASRow appends them as they stand to
  // its column list, so a change of order has to be made in all three places.
  return {QString::number(int(capacity.KapasiteDengelemePol)), kSplitLetters[capacity.KapasiteBolmePol],
          QString::number(int(capacity.PeriodType)), capacity.FazlaMesaiKullan ? "'E'" : "'H'",
          QString::number(capacity.KapasitePlanKaynakVeri == kpkCizelge ? capacity.VardiyaPlaniTaslak_Id
                                                                        : -9999)};
}

// Halves to even, as the platform rounds.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// A started batch counts as a full one. With batches of 100 at 2 days each, 200 pieces take 4 days
// and 250 pieces take 6. Without a batch size the time counts once, whatever the quantity.
double LeadTime(double quantity, double batch, double time_per_batch) {
  if (batch <= 0) return time_per_batch;
  const double batches = quantity / batch;
  return Whole(batches) ? time_per_batch * batches : (std::floor(batches) + 1) * time_per_batch;
}

}  // namespace

TMRPProcessBase::TMRPProcessBase(TMRPProcessOptions& options)
    : options_(options),
      own_strings_(options.StringRecordEngine ? nullptr : std::make_unique<TStringRecordEngine>()),
      strings_(options.StringRecordEngine ? *options.StringRecordEngine : *own_strings_),
      tmp_query_(std::make_unique<TXQuery>()) {
  // An engine created here is put into the options as well, so code working from the same options
  // shares its strings. That pointer is good for as long as this object lives.
  options.StringRecordEngine = &strings_;
  balances_ = std::make_unique<TBakiyeEngine>(strings_);
  DetectBalanceColumn();
  const ParameterRow mrp = GetCachedQuery(PRM_MRP);
  reservation_system_ = mrp.Letter("MRP_REZERVASYON_SISTEMI", u'H') == u'E';
  by_products_ = mrp.Letter("MGP_YANURUN", u'H') == u'E';
  for_iup_ = options.MrpProcessSourceType == mpstIUP;
  factory_calendar_check_ = mrp.Yes("ISEMRITAKVIMKONTROL");
  supplier_calendar_check_ = mrp.Yes("SIPARISTAKVIMKONTROL");
  // The calendars exist just when the check is on; ShiftBySupplierCalendar tests the pointer and
  // otherwise counts plain days.
  if (supplier_calendar_check_) supplier_calendars_ = std::make_unique<TSaticiTkvmEng>(strings_);
  // Planning records are kept in memory when the reservation system is on and the
  // KSP_PLANKAYITLARI switch is off. Otherwise the pointer stays null, and InitBeforeMGP hands
  // that null to the stock engines.
  if (!GetPrgParamBool("MRP", "KSP_PLANKAYITLARI") && reservation_system_)
    planning_records_ = std::make_unique<TPlanKayitlariEngine>(strings_, for_iup_);

  start_ = options.BasTar;
  end_ = options.Bittar;
  balances_->BaslangicTarihi = start_;
  // The company list arrives as one text with a name on each line; empty lines are dropped.
  balances_->SeciliSirketListesi = options.SecSirketListText.split('\n', Qt::SkipEmptyParts);
  detailed_ = options.DetayliRapor;
  min_stock_ = options.MinStokBak;
  balances_->MinimumStokBakiye = options.MinStokBak;
  max_stock_ = options.MaxStokTamamla;
  balances_->BakiyeKontrol = options.BakKont;
  balances_->MamulKontrol = options.MamKont;
  balances_->Sipariskontrol = options.SipKont;
  balances_->IsEmriKontrol = options.IsEmKontrolCB;
  balances_->TalepKontrol = options.TalepKontrol;
  balances_->IsEmriNo_1 = options.IsEmNo__1;
  balances_->IsEmriNo_2 = options.IsEmNo__2;
  balances_->IsEmriHariciNo_1 = options.IsEmHaricNo__1;
  balances_->IsEmriHariciNo_2 = options.IsEmHaricNo__2;
  has_family_support_ = options.HasFamilySupport;
  balances_->FamilySupport = has_family_support_;
  family_variant_ = strings_.getStringRecord(has_family_support_ ? kFamilyVariant : "");
  variants_unchecked_ = options.YapKodKontrolEdilmesin;
  balances_->PlantCode = options.PlantCode;
  plant_ = options.PlantCode;

  if (RedisServerEnabled()) StartRedisServer();
}

TMRPProcessBase::~TMRPProcessBase() {
  // The stores go before their server.
  mrp_tree_store_.reset();
  detail_tree_store_.reset();
  // With Redis enabled this also runs when no process is held, because the shared client
  // connection still has to be released.
  if (redis_server_ || RedisServerEnabled()) StopRedisServer();
}

void TMRPProcessBase::StartRedisServer() {
  const QString configuration = Session().RootProgDir + kRedisConfiguration;
  // Without settings of its own the run starts a server that only it can reach.
  if (!FileExists(configuration)) return StartPrivateRedisServer();
  // The configured port replaces the first line that starts with "port ", and the file is written
  // back before the server reads it. A file without such a line keeps its content.
  if (GetPrgParamBool("GENEL", "REDIS_PORT")) {
    QStringList lines = QString::fromUtf8(ReadFileBytes(configuration)).split('\n');
    for (QString& line : lines)
      if (line.startsWith("port ")) {
        line = "port " + ReadPrgParam("GENEL", "REDIS_PORT");
        break;
      }
    WriteFileBytes(configuration, lines.join('\n').toUtf8());
  }
  redis_host_ = GetRedisHost();
  redis_port_ = quint16(GetRedisPort());
  const QString password = GetRedisPassword();
  // The password is set before the first client is made, since the wait below already connects.
  TKavrelRedisClient::SetPassword(password);
  redis_server_ = std::make_unique<QProcess>();
  redis_server_->setProgram("redis-server");
  redis_server_->setArguments({NativePath(configuration)});
  redis_server_->start();
  // A server that is already on the port makes ours stop at once; the run uses that one only when the
  // settings give its password.
  QElapsedTimer timer;
  timer.start();
  // The wait ends as soon as any server answers on the port, or after five seconds. An answer
  // alone does not tell whose server it is; the state of our process decides that below.
  while (timer.elapsed() < kRedisStartMilliseconds) {
    if (TKavrelRedisClient(redis_host_, redis_port_).Connected()) break;
    QThread::msleep(20);
  }
  if (redis_server_->state() != QProcess::NotRunning)
    redis_server_->waitForFinished(kRedisSettleMilliseconds);
  // Our process is still running after the settling time, so it is kept, and StopRedisServer ends
  // it later.
  if (redis_server_->state() != QProcess::NotRunning) return;
  // With the process dropped, StopRedisServer leaves the server that is already there running.
  // Dropping it before the throw also matters because the constructor calls this method, and a
  // constructor that throws does not get its destructor run.
  redis_server_.reset();
  if (password.isEmpty() && TKavrelRedisClient(redis_host_, redis_port_).Connected()) {
    // The test above may have opened the shared connection to the refused server, so it is
    // released before the run is given up.
    TKavrelRedisClient::ReleaseSharedConnection();
    throw Exception(GetMessageText(kUnknownRedisServer, redis_host_, redis_port_));
  }
}

// Starts a server on the local address with a free port, a random password and a folder of its
// own. A server that cannot be started at all ends the attempts at once; one that starts but does
// not answer is ended and tried again on another port. After the last attempt the method returns
// without a server and without an exception.
void TMRPProcessBase::StartPrivateRedisServer() {
  // The folder is removed together with its object, so it has to live as long as the server that
  // works in it.
  redis_folder_ = std::make_unique<QTemporaryDir>(PrivateTempFolder() + "/redis-XXXXXX");
  QFile::setPermissions(redis_folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  std::array<quint32, 8> random;
  QRandomGenerator::system()->generate(random.begin(), random.end());
  // Eight random 32-bit numbers are 32 bytes, written as 64 hexadecimal digits. They hold no
  // character that would need quoting in the configuration text.
  const QString password = QByteArray(reinterpret_cast<const char*>(random.data()), sizeof(random)).toHex();
  TKavrelRedisClient::SetPassword(password);
  redis_host_ = "127.0.0.1";
  for (int attempt = 0; attempt < kRedisPortAttempts && !redis_server_; ++attempt) {
    QTcpServer probe;
    // Listening without a port number lets the system choose a free one. The probe is closed again
    // so that the server can take that port.
    probe.listen(QHostAddress::LocalHost);
    redis_port_ = probe.serverPort();
    probe.close();
    redis_server_ = std::make_unique<QProcess>();
    redis_server_->setWorkingDirectory(redis_folder_->path());
    // The configuration, password included, comes through the standard input: nothing on the command line.
    redis_server_->start("redis-server", {"-"});
    if (!redis_server_->waitForStarted(kRedisStartMilliseconds)) {
      redis_server_.reset();
      return;  // no server to start: the stores answer empty, as without one
    }
    // The empty save rule and "appendonly no" keep the data in memory: the server writes neither
    // snapshots nor a log of its own accord.
    redis_server_->write(QString("bind 127.0.0.1\nport %1\nrequirepass %2\nprotected-mode yes\nsave \"\"\n"
                                 "appendonly no\ndir %3\n")
                             .arg(redis_port_)
                             .arg(password, redis_folder_->path())
                             .toUtf8());
    // Written at once: the wait below runs no event loop that would write it.
    redis_server_->waitForBytesWritten(kRedisStartMilliseconds);
    // The server reads its configuration up to the end of the input, so it does not go on until
    // this channel is closed.
    redis_server_->closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    // The wait is cut short when the process has ended, for example because the port was taken, so
    // the next attempt need not wait five seconds.
    while (timer.elapsed() < kRedisStartMilliseconds && redis_server_->state() != QProcess::NotRunning) {
      if (TKavrelRedisClient(redis_host_, redis_port_).Connected()) return;
      QThread::msleep(20);
    }
    // Another took the port meanwhile.
    redis_server_->kill();
    redis_server_->waitForFinished();
    // An empty pointer is what lets the loop go on to its next attempt.
    redis_server_.reset();
  }
}

// The shared connection goes first, so that no client still holds on to a server that is ending.
// The process is asked to end, gets five seconds and is then killed; the last wait collects it
// before its object is destroyed.
void TMRPProcessBase::StopRedisServer() {
  TKavrelRedisClient::ReleaseSharedConnection();
  if (!redis_server_) return;
  // Only the server that this run started ends, by the process it kept.
  redis_server_->terminate();
  if (!redis_server_->waitForFinished(kRedisStartMilliseconds)) redis_server_->kill();
  redis_server_->waitForFinished();
  redis_server_.reset();
}

// Installations differ in whether the plan table has this column. GetPlanQuery names it just when
// it was found here, because a statement with an unknown column would fail.
void TMRPProcessBase::DetectBalanceColumn() {
  if (IsOracle())
    has_balance_column_ = tmp_query_->RecSQL(
        "SELECT COLUMN_NAME FROM USER_TAB_COLUMNS WHERE TABLE_NAME = 'TBLMRPPLAN' AND "
        "COLUMN_NAME='BAKIYE_KONTROL'");
  else
    has_balance_column_ = tmp_query_->RecSQL(
        "SELECT NAME FROM SYS.COLUMNS WHERE NAME = 'BAKIYE_KONTROL' AND OBJECT_ID = OBJECT_ID('TBLMRPPLAN')");
}

TFaturaParametreOkumaTipi TMRPProcessBase::GetFaturaParamOkumaTipi() {
  const ParameterRow invoice = GetCachedQuery(PRM_SFATURA);
  // The column is tested for before it is read; when it is missing the answer is the same as for a
  // setting that is off.
  return invoice.Has("DEP_TRANS_ONAYLI") && invoice.Yes("DEP_TRANS_ONAYLI") ? fpotTrue : fpotFalse;
}

// Creates what the run works with. The supplier engine comes first because both stock engines are
// built with its selection method. The first stock engine gets no plant and no start date, the
// second gets those of the run.
void TMRPProcessBase::InitBeforeMGP() {
  plan_query_ = std::make_unique<TXQuery>();
  suppliers_ = CreateSupplierEngine();
  family_stocks_ = std::make_unique<TStokCariEngine>(suppliers_->SaticiSecmeYontemi(), strings_, false,
                                                     QString(), 0, planning_records_.get());
  // The planning records may be null here, in which case the stock engine has no records in memory
  // to work from.
  stocks_ = std::make_unique<TStokCariEngine>(suppliers_->SaticiSecmeYontemi(), strings_, true, plant_,
                                              start_, planning_records_.get());
  stocks_->ThirdCondition = ThirdConditionNothingChk();
  balances_->FaturaParametreOkumaTipi = GetFaturaParamOkumaTipi();
  mrp_tree_ = std::make_unique<TMrpTree>(ldvtRecord);
  detail_tree_ = std::make_unique<TDetailTree>(ldvtRecord);
  const bool redis = RedisServerEnabled();
  // Both stores get the host and port that the server start settled, so the constructor must have
  // finished its start before this.
  mrp_tree_store_ = TRedisDictionaryFactory::GetRedisDictionary(redis, redis_host_, redis_port_);
  detail_tree_store_ = TRedisDictionaryFactory::GetRedisDictionary(redis, redis_host_, redis_port_);
}

// Without a plant filter the tables are emptied completely. With one, just the rows of that plant
// go, and the tables that are tied to a plant through TBLMRPSIP have to be cleared while its rows
// are still there.
void TMRPProcessBase::DeleteResultRows() {
  const bool v502 = IsVersionAtLeast(5, 0, 2);
  if (!IsPlantFilterActive(plant_)) {
    QStringList statements{"delete  from MRP", "delete from MRP_DETAIL", "delete from MRPSIP",
                           "delete from MRP_REZERVE_BAKIYE"};
    // These tables are addressed from version 5.0.2 on; the same test guards them in the branch
    // for one plant.
    if (v502) statements << "delete from TBLMRPSIPEKRMAS" << "delete from TBLMRPBAGLANTIYENIBELGE";
    statements << "delete from MRPKAPASITEDETAY";
    for (const QString& statement : statements) plan_query_->Execute(statement);
    return;
  }
  const QString plant = SQLQuotedStr(plant_);
  if (v502) {
    // The text ends with the parenthesis that closes the subquery in which it is used, and it
    // serves both subqueries of the next statement.
    const QString joined =
        " FROM TBLMRPSIPEKRTRA TRA INNER JOIN TBLMRPSIP SIP ON (TRA.MRPSIP_ID = SIP.INCKEYNO) INNER JOIN "
        "TBLMRPSIPBAGLANTI BAG ON (TRA.INCKEYNO = BAG.BAGLANTI_ID) WHERE SIP.FABRIKA_KODU = " +
        plant + ") ";
    plan_query_->Execute("DELETE FROM TBLMRPBAGLANTIYENIBELGE WHERE BELGE_NO IN (SELECT BAG.YENIBELGENO" +
                         joined + "AND BELGE_TIPI IN (SELECT BAG.BELGE_TIPI" + joined);
    // Finds the headers through their lines and the plant of the order rows that the lines belong
    // to.
    plan_query_->Execute(
        "DELETE FROM TBLMRPSIPEKRMAS WHERE INCKEYNO IN ( SELECT MAS.INCKEYNO FROM TBLMRPSIPEKRMAS MAS INNER "
        "JOIN "
        "TBLMRPSIPEKRTRA TRA ON (MAS.INCKEYNO = TRA.EKRMAS_ID) INNER JOIN TBLMRPSIP SIP ON (TRA.MRPSIP_ID = "
        "SIP.INCKEYNO) WHERE SIP.FABRIKA_KODU = " +
        plant + ") ");
    // Headers can also carry the session name of the plant's run; these go whether or not the join
    // above reached them.
    plan_query_->Execute("DELETE FROM TBLMRPSIPEKRMAS  WHERE SESSION_NAME = " +
                         SQLQuotedStr(MrpSessionName(plant_)));
  }
  // These tables carry the plant themselves. They come last because the joins above still read the
  // order rows.
  for (const char* statement : {"delete  from MRP", "delete from MRP_DETAIL", "delete from MRPSIP",
                                "delete from MRP_REZERVE_BAKIYE", "delete from MRPKAPASITEDETAY"})
    plan_query_->Execute(QString(statement) + " WHERE FABRIKA_KODU = " + plant);
}

void TMRPProcessBase::ClearMRPTables(const TMRPProcessOptions* options) {
  if (options) options->KavProfiler->Start("TMRPProcessBase.ClearMRPTables");
  DeleteResultRows();
  // The header is read before it is updated: the update sets the three document marks to H and
  // BACKUPFLAG to 0, and the decision about a new number needs the earlier values.
  TXQuery header(TXQuery::SQLWithNoLock("SELECT * FROM MGPMAS " + PlantFilterSQL(plant_)));
  if (header.Found()) {
    // One mark is enough. A header with work orders made and BACKUPFLAG 0 gets a new number, while
    // one with BACKUPFLAG 1 keeps the number it has.
    const bool made_documents = DBCompareStr(header["ISEMRIOLUSTURULDU"].AsString(), "E") == 0 ||
                                DBCompareStr(header["SATSIPOLUSTURULDU"].AsString(), "E") == 0 ||
                                DBCompareStr(header["TALEPOLUSTURULDU"].AsString(), "E") == 0;
    const bool backed_up = header["BACKUPFLAG"].AsInteger() != 0;
    UpdateMGPMASRow(options);
    // The documents made from the previous result keep its number; this result takes a new one.
    if (made_documents && !backed_up) UpdateMgpField(plant_, "BCKNO", NextMgpBackupNo());
  } else {
    InsertMGPMASRow(options);
  }
  if (options) options->KavProfiler->Stop("TMRPProcessBase.ClearMRPTables");
}

// Writes the settings of this run over the existing header. BCKNO is not among the columns, so the
// number stays until ClearMRPTables replaces it. Columns of a group that is left out, such as the
// work order numbers when work orders are not counted, keep their earlier values.
void TMRPProcessBase::UpdateMGPMASRow(const TMRPProcessOptions* options) {
  const bool work_orders = balances_->IsEmriKontrol;
  // Without a recorded start of the run, the present moment is stored as its time.
  QString sql = "UPDATE MGPMAS SET BASTARIH=" + DateValue(start_) + ", BITTARIH =" + DateValue(end_) +
                ", CALISMAZAMANI=" + DateTimeSecToSQLLiteral(run_started_ > 0 ? run_started_ : Now()) +
                ", BACKUPFLAG=0" + ", C_YEDEK1=" + Letter(balances_->MamulKontrol) +
                ", C_YEDEK2=" + Letter(work_orders) + ", S_YEDEK1=" + Letter(balances_->Sipariskontrol) +
                ", S_YEDEK2=" + Letter(balances_->TalepKontrol) + ", MINSTOKBAK=" + Letter(min_stock_) +
                ", MAXSTOKTAMAMLA=" + Letter(max_stock_) + ", BAKKONT=" + Letter(balances_->BakiyeKontrol) +
                ", GENELYAPKODDESTEK=" + Letter(has_family_support_) +
                ", YAPKODNOTKONTROL=" + Letter(variants_unchecked_);
  if (work_orders)
    sql += ",ISEMNO1=" + SQLQuotedStr(balances_->IsEmriNo_1) +
           ",ISEMNO2=" + SQLQuotedStr(balances_->IsEmriNo_2) +
           ",ISEMHARICNO1=" + SQLQuotedStr(balances_->IsEmriHariciNo_1) +
           ",ISEMHARICNO2=" + SQLQuotedStr(balances_->IsEmriHariciNo_2);
  if (options)
    sql += ",MEVCUTBELGEMIKTARARTTIR=" + Letter(options->EslesenMevcutBelgeMiktarlariArtirilsin) +
           ",IHTIYACTARIHIBUYUK=" + Letter(options->IsemriOptions.IhtiyacTarihiBuyuklerideGetir) +
           ",ISEMRIRECKONTROL=" + Letter(options->IsEmriRecKontrolEdilsin) +
           ",BASTARIHONCESI=" + Letter(options->BaslangicTarihiOncesiBelgelerDahilEdilsin) +
           ",PLANLIMUSSIP=" + Letter(options->PlanliMusSip) +
           ",KAPASITEKONTROL=" + Letter(options->CapacityEngine) +
           ",BELGEESLESMEDEKUMULASYON=" + Letter(options->SiparisOptions.BelgeEslesmedeKumulasyonKontrol);
  // The capacity columns are written just with an engine attached; KAPASITEKONTROL above tells
  // whether they belong to this run.
  if (options && options->CapacityEngine) {
    const QStringList capacity = CapacityValues(options->CapacityEngine->Options());
    sql += ",KAPASITEDENGE=" + capacity[0] + ",KAPASITEIHTIYACBOL = " + capacity[1] +
           ",PERIOD=" + capacity[2] + ",FAZLAMESAIKULLAN=" + capacity[3] +
           ",VARDIYAPLANITASLAK_ID=" + capacity[4];
  }
  // Records the highest movement key at this moment, which marks how far the stock movements had
  // come when the header was written.
  if (GetPrgParamBool("MRP", "DENGELEMESIPBAKIYE"))
    sql += ",SONSTHARINCKEYNO=" + QString::number(QueryInt("SELECT MAX(INCKEYNO) FROM STHAR"));
  if (IsPlantFilterActive(plant_)) sql += ",FABRIKA_KODU=" + SQLQuotedStr(plant_);
  // The result is new, so no documents have been made from it yet.
  sql += ",MRPCALISTI='E',ISEMRIOLUSTURULDU='H',SATSIPOLUSTURULDU='H',TALEPOLUSTURULDU='H',IUP='H'";
  // The filter has to come last, since it closes the statement after the list of assignments.
  sql += PlantFilterSQL(plant_);
  TXQuery().Execute(sql);
}

// Writes the first header, for the whole company or for the plant. Column names and values are
// collected in two parallel lists, so each optional group has to add to both under the same
// condition and in the same order.
void TMRPProcessBase::InsertMGPMASRow(const TMRPProcessOptions* options) {
  const bool work_orders = balances_->IsEmriKontrol;
  const bool last_movement = GetPrgParamBool("MRP", "DENGELEMESIPBAKIYE");
  const bool by_plant = IsPlantFilterActive(plant_);
  QString columns =
      "INSERT INTO MGPMAS (ISLETME_KODU,BCKNO,BASTARIH, BITTARIH, CALISMAZAMANI, BACKUPFLAG, KAYITYAPANKUL, "
      "KAYITTARIHI,C_YEDEK1,C_YEDEK2,S_YEDEK1,S_YEDEK2,MINSTOKBAK,MAXSTOKTAMAMLA,BAKKONT,GENELYAPKODDESTEK,"
      "YAPKODNOTKONTROL";
  // These seventeen values follow the seventeen columns named above, one by one. Unlike the
  // update, the insert takes a backup number straight away.
  QStringList values{QString::number(GV().Isletme_Kodu),
                     SQLQuotedStr(NextMgpBackupNo()),
                     DateValue(start_),
                     DateValue(end_),
                     DateTimeSecToSQLLiteral(run_started_ > 0 ? run_started_ : Now()),
                     "0",
                     SQLQuotedStr(Session().Kavrel_User_Name),
                     DateValue(Today()),
                     Letter(balances_->MamulKontrol),
                     Letter(work_orders),
                     Letter(balances_->Sipariskontrol),
                     Letter(balances_->TalepKontrol),
                     Letter(min_stock_),
                     Letter(max_stock_),
                     Letter(balances_->BakiyeKontrol),
                     Letter(has_family_support_),
                     Letter(variants_unchecked_)};
  if (work_orders) {
    columns += ",ISEMNO1,ISEMNO2,ISEMHARICNO1,ISEMHARICNO2 ";
    values << SQLQuotedStr(balances_->IsEmriNo_1) << SQLQuotedStr(balances_->IsEmriNo_2)
           << SQLQuotedStr(balances_->IsEmriHariciNo_1) << SQLQuotedStr(balances_->IsEmriHariciNo_2);
  }
  if (options) {
    columns +=
        ",MEVCUTBELGEMIKTARARTTIR,IHTIYACTARIHIBUYUK,ISEMRIRECKONTROL,BASTARIHONCESI, PLANLIMUSSIP, "
        "KAPASITEKONTROL, BELGEESLESMEDEKUMULASYON";
    values << Letter(options->EslesenMevcutBelgeMiktarlariArtirilsin)
           << Letter(options->IsemriOptions.IhtiyacTarihiBuyuklerideGetir)
           << Letter(options->IsEmriRecKontrolEdilsin)
           << Letter(options->BaslangicTarihiOncesiBelgelerDahilEdilsin) << Letter(options->PlanliMusSip)
           << Letter(options->CapacityEngine)
           << Letter(options->SiparisOptions.BelgeEslesmedeKumulasyonKontrol);
  }
  if (options && options->CapacityEngine) {
    // The column order is that of the list returned by CapacityValues.
    columns += ",KAPASITEDENGE,KAPASITEIHTIYACBOL,PERIOD,FAZLAMESAIKULLAN,VARDIYAPLANITASLAK_ID ";
    values << CapacityValues(options->CapacityEngine->Options());
  }
  if (last_movement) {
    columns += ",SONSTHARINCKEYNO";
    values << QString::number(QueryInt("SELECT MAX(INCKEYNO) FROM STHAR"));
  }
  if (by_plant) {
    columns += ",FABRIKA_KODU";
    values << SQLQuotedStr(plant_);
  }
  columns += ",MRPCALISTI";
  values << "'E'";
  plan_query_->Execute(columns + " ) VALUES ( " + values.join(',') + " )");
}

// Builds the statement from its arguments alone, so it can be had without a prepared run. Dates of
// 0 or below leave that side of the period open, and the optional column brings its own leading
// comma.
QString TMRPProcessBase::GetPlanQuery(bool has_balance_column, bool min_stock, bool family_support,
                                      bool variants_unchecked, bool third_condition, TDateTime start,
                                      TDateTime end, const QString& plant) {
  QStringList lines;
  lines << "SELECT MRPPLAN.INCKEYNO,MRPPLAN.TARIH, MRPPLAN.MAMUL_KODU, MRPPLAN.MIKTAR,  MRPPLAN.SIPNO "
           ",MRPPLAN.YEDEK  ,MRPPLAN.ALTRECNO, MRPPLAN.YAPKOD  ,MRPPLAN.SIPKONT, '' AS ISMRI";
  if (has_balance_column) lines << " ,BAKIYE_KONTROL ";
  lines << " ,BL.CONFIGMAS_ID, MRPPLAN.SIRA SIPARIS_ONCELIGI, MRPPLAN.PLANLAMA_ONCELIK, KESIN_PLAN, "
           "ST.STOK_ADI, "
           "ST.OLCU_BR1,MRPPLAN.MPSFLAG  ";
  // The configuration list is joined from the left, so a plan line without an entry there stays
  // in. The stock table is tied by the STOK_KODU condition further down, so a plan line without a
  // stock card drops out.
  lines
      << " FROM MRPPLAN" + NoLockHint() + " LEFT JOIN CONFIGBELGELIST BL " + NoLockHint() +
             " ON (BL.BELGE_NO = MRPPLAN.SIPNO AND BL.BELGE_KONT = MRPPLAN.SIPKONT AND BL.BELGE_TIPI = '6') "
             ", STSABIT ST" +
             NoLockHint();
  // The condition that is true for all rows lets the following parts begin with "and" in either
  // case. With minimum stock, lines with a quantity of 0 are read as well.
  lines << (min_stock ? " WHERE 1=1 " : " WHERE (MRPPLAN.MIKTAR > 0) ");
  if (start > 0) lines << " and (MRPPLAN.TARIH >= " + DateValue(start) + " ) ";
  if (end > 0) lines << " and (MRPPLAN.TARIH <= " + DateValue(end) + " ) ";
  lines << " AND ST.STOK_KODU = MAMUL_KODU ";
  // With family support and unchecked variants, just the lines of the family code are read.
  // Otherwise the third condition, when set, shuts those lines out. It has to name NULL itself,
  // because in SQL a comparison of NULL with a text is not true and lines without a variant would
  // be lost.
  if (variants_unchecked && family_support)
    lines << " AND (MRPPLAN.YAPKOD = '999999999999999' ) ";
  else if (third_condition)
    lines << " AND (MRPPLAN.YAPKOD Is Null Or MRPPLAN.YAPKOD <> '999999999999999' ) ";
  if (IsPlantFilterActive(plant)) lines << " AND MRPPLAN.FABRIKA_KODU = " + SQLQuotedStr(plant);
  // The order sets which demand is met first: planning priority, then date, then the order's own
  // rank. Order number, line and stock code settle ties, so that the sequence is repeatable.
  lines << "ORDER BY MRPPLAN.PLANLAMA_ONCELIK,MRPPLAN.TARIH, "
           "MRPPLAN.SIRA,MRPPLAN.SIPNO,MRPPLAN.SIPKONT,MAMUL_KODU ";
  return lines.join("\r\n");
}

QString TMRPProcessBase::GetPlanQuery() const {
  return GetPlanQuery(has_balance_column_, min_stock_, has_family_support_, variants_unchecked_,
                      ThirdConditionNothingChk(), start_, end_, plant_);
}

// Uses the query object made by InitBeforeMGP and leaves it on the first line of the plan.
void TMRPProcessBase::OpenPlanQuery() {
  plan_query_->SetSQL(GetPlanQuery());
  plan_query_->Open();
  plan_query_->First();
}

TDateTime TMRPProcessBase::FindTesTar(TDateTime need, int transport_days, QChar loading_kind, int loading_day,
                                      const QString& extra_info, const QString& stock, const QString& variant,
                                      const QString& account) {
  return TUygunTarihBul::UygunTarihBul(need, transport_days, loading_kind, loading_day, extra_info, stock,
                                       variant, account);
}

// Takes the transport time and the loading rule from the stock's supplier row.
TDateTime TMRPProcessBase::FindTesTar(const TStokCari& s, TDateTime need, const QString& stock,
                                      const QString& variant, const QString& account) {
  return FindTesTar(need, s.NakliyeSure, s.YuklemePer, s.YuklemeGunu, s.ExtraInfo, stock, variant, account);
}

// Works from the stock's own row, so no stock, variant or account is passed to the date search.
TDateTime TMRPProcessBase::FindTesTar(const TStokMas& s, TDateTime need) {
  return FindTesTar(need, s.NakliyeSure, s.YuklemePer, s.YuklemeGunu, s.ExtraInfo, {}, {}, {});
}

// Turns a need into an order quantity. The minimum raises it, the capacity caps it, and under
// policy S it becomes a multiple of the lot size. A result of 0 means that nothing can be ordered
// within these limits. A capacity of 0 or below means no limit.
double TMRPProcessBase::SipVerPolitika(double num, double minimum, const QString& policy, double lot_size,
                                       double capacity, bool top_level_mps) {
  if (num == 0) return 0;
  // A quantity from the top level of a master plan is taken as it is, without minimum, lot or
  // capacity.
  if (top_level_mps) return num;
  const bool limited = capacity > 0;
  // When even the minimum does not fit into the capacity, no quantity can satisfy both.
  if (limited && capacity < minimum) return 0;
  if (num < minimum) num = minimum;
  if (limited && num > capacity) num = capacity;
  if (policy != "S" || lot_size == 0) return num;
  if (Whole(num / lot_size)) return num;
  // At the capacity there is no room to round up, so the lots are rounded down: capacity 55 and
  // lot 20 give 40.
  if (limited && num >= capacity) {
    num = std::floor(capacity / lot_size) * lot_size;
  } else {
    // Below the capacity the lots are rounded up: 50 with lot 20 gives 60. That is kept without a
    // limit or with a capacity above 60; with capacity 55 the next step goes back down to 40.
    num = (std::floor(num / lot_size) + 1) * lot_size;
    if (!limited || num < capacity) return num;
    num = std::floor(capacity / lot_size) * lot_size;
  }
  // Rounding down can fall below the minimum. In the example 40 is ordered with a minimum of 30,
  // but nothing with a minimum of 50.
  return num >= minimum ? num : 0;
}

// Replaces the loaded calendar with the days between the dates, both included. At least one date
// has to be above 0, since the statement always carries its WHERE.
void TMRPProcessBase::LoadFactoryCalendar(TDateTime start, TDateTime end) {
  factory_calendar_.clear();
  QString sql = " SELECT * FROM GENEL_TAKVIM WHERE ";
  if (start > 0) sql += " TARIH >= " + DateValue(start);
  if (start > 0 && end > 0) sql += " AND ";
  if (end > 0) sql += "TARIH <= " + DateValue(end);
  for (auto& row : TXQuery(TXQuery::SQLWithNoLock(sql)))
    factory_calendar_.try_emplace(int(std::floor(row["TARIH"].AsDateTime())), row["VARDIYASAYI"].AsInteger());
}

// Returns the date itself when it is a working day, otherwise the nearest one in the given
// direction. A day with 0 shifts is closed; a day that the calendar does not hold counts as open.
// The flag is set but not cleared here, so the caller has to start it as false.
TDateTime TMRPProcessBase::NextWorkingDay(bool forward, TDateTime date, bool& exhausted) const {
  // The search ends a year beyond the run's period on either side, which bounds the loop when the
  // calendar shows nothing but closed days.
  const TDateTime last = IncMonth(end_, 12), first = IncMonth(start_, -12);
  for (;;) {
    const auto day = factory_calendar_.find(int(std::floor(date)));
    if (day == factory_calendar_.end() || day->second != 0) return date;
    date += forward ? 1 : -1;
    if ((forward && date > last) || (!forward && date < first)) {
      exhausted = true;
      return date;
    }
  }
}

// Moves a date by the production time, forwards from a start or backwards from an end. Without the
// factory calendar the lead time is added or taken off with its fraction; with it, whole working
// days are counted.
TDateTime TMRPProcessBase::ShiftByProductionTime(bool forward, double quantity, double batch,
                                                 double extra_time, double time_per_batch, TDateTime date) {
  double lead = LeadTime(quantity, batch, time_per_batch);
  if (reservation_system_) lead += extra_time;
  if (!factory_calendar_check_) return forward ? date + lead : date - lead;
  // One step more than the lead time, because the first one just brings the starting date to a
  // working day. With a lead of 2 and a closed weekend, a Friday moves forward to Tuesday: Friday,
  // Monday, Tuesday. Halves go to the even number, so 2.5 counts as 2 days and 3.5 as 4.
  const int steps = RoundHalfEven(lead) + 1;
  bool exhausted = false;
  // The walk uses a copy, because the way out below has to count from the untouched date.
  TDateTime walked = date;
  for (int step = 0; step < steps; ++step) {
    walked = NextWorkingDay(forward, walked, exhausted);
    // The last step does not move on, so the result is itself a day that was checked.
    if (step + 1 < steps) walked += forward ? 1 : -1;
  }
  // When the search ran past its limits, the calendar is left aside and the plain lead time
  // applies.
  if (exhausted) return forward ? date + lead : date - lead;
  return walked;
}

// Counterpart of ShiftByProductionTime for bought stocks. The extra days count here whether or not
// the reservation system is on, and they are added before rounding.
TDateTime TMRPProcessBase::ShiftBySupplierCalendar(const QString& supplier, bool backward, double extra_days,
                                                   double quantity, double batch, double time_per_batch,
                                                   TDateTime date) {
  // With 250 pieces in batches of 100 at 1 day each and 2 extra days, the lead is 5, which makes 6
  // steps and a shift of 5 open days.
  const int steps = RoundHalfEven(LeadTime(quantity, batch, time_per_batch) + extra_days) + 1;
  for (int step = 0; step < steps; ++step) {
    // Each day is brought to one on which the supplier is open before the next is counted. Without
    // calendars the date simply moves a day at a time.
    if (supplier_calendars_) date = supplier_calendars_->FindIt(supplier, date, backward ? tkGeri : tkIleri);
    if (step + 1 < steps) date += backward ? -1 : 1;
  }
  return date;
}

// The separator is a control character that codes are not expected to hold, so the parts cannot
// run together: "A" with "BC" differs from "AB" with "C". Code and variant are upper-cased, so
// spellings that differ in case share one line.
QString TMRPProcessBase::MakeMrpKey(int day, const QString& code, const QString& variant) {
  return QString::number(day) + '\x1f' + DBUpperCase(code) + '\x1f' + DBUpperCase(variant);
}

// Identifies a link by the item, its parent, the top product with their days, and the order line
// behind them. The texts are taken as given, without the upper-casing of MakeMrpKey, so callers
// have to use one spelling.
QString TMRPProcessBase::MakeDetailKey(const QString& item, const QString& item_variant, int day,
                                       const QString& parent, const QString& parent_variant, int parent_day,
                                       const QString& top, const QString& top_variant, int top_day,
                                       const QString& order, int order_line) {
  return QStringList{item,
                     item_variant,
                     QString::number(day),
                     parent,
                     parent_variant,
                     QString::number(parent_day),
                     top,
                     top_variant,
                     QString::number(top_day),
                     order,
                     QString::number(order_line)}
      .join('\x1f');
}

namespace {

// A day of 0 or below becomes a null value, so that the column stays empty and does not show the
// calendar's zero date.
QVariant Day(int day) { return day > 0 ? VarFromDateTime(day) : QVariant(); }
// An empty text is stored as NULL, which matches the test for missing variants in GetPlanQuery.
QVariant Text(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

// Takes the rows by value and moves them on, so a caller that gives up its list avoids a copy. No
// statement is sent for an empty list.
void InsertMrpRows(const QString& table, const QStringList& columns,
                   std::vector<std::vector<QVariant>> rows) {
  if (rows.empty()) return;
  BulkInsertLogged(*SessionConnection(), table, columns, std::move(rows));
}

// Stores the collected MRP lines in one bulk insert and then empties the tree, so it can be called
// again for the next lines without storing any twice.
void TMRPProcessBase::WriteMrpRows() {
  if (mrp_tree_->Count() == 0) return;
  const bool by_plant = IsPlantFilterActive(plant_);
  // The values below are matched to these names by position, so a new column needs its value at
  // the same place in the row.
  QStringList columns{"SIP_ISEMRI", "TARIH",         "STOK_KODU",     "YAPKOD",       "URET_MIK",
                      "BRUT_GEREK", "BUGUN_GIRIS",   "DEVSTOK",       "DEVSIP",       "DEVTALEP",
                      "DEVISEM",    "DEVIR_BAKIYE",  "NET_GEREK",     "BUGUN_BAKIYE", "OFLAG",
                      "ACIKLAMA",   "BUGUNSIPGIRIS", "BUGUNISEMGIRIS"};
  // The plant is added at the end both here and in each row; the two conditions have to stay the
  // same.
  if (by_plant) columns << "FABRIKA_KODU";
  std::vector<std::vector<QVariant>> rows;
  rows.reserve(mrp_tree_->List().size());
  for (const TMRP* line : mrp_tree_->List()) {
    std::vector<QVariant>& row = rows.emplace_back();
    row = {QString("S"),        Day(line->RPTarih),  line->RPKod,      Text(line->RPYapKod),
           line->UretMik,       line->BrutGerek,     line->BugunGiris, line->DevStok,
           line->DevSip,        line->DevTalep,      line->DevIsEm,    line->DevBakiye,
           line->NetGerek,      line->BugunBakiye,   QString("E"),     Text(line->Aciklama),
           line->BugunSipGiris, line->BugunIsemGiris};
    if (by_plant) row.emplace_back(plant_);
  }
  InsertMrpRows("TBLMRP", columns, std::move(rows));
  // Comes after the insert, so an exception there leaves the lines in the tree.
  mrp_tree_->ClearList(true);
}

// The detail links are stored when one of the four grouping flags or the detailed report asks for
// them. In other runs they are dropped without being written.
void TMRPProcessBase::WriteDetailRows(bool by_order, bool by_order_line, bool supplier_by_order,
                                      bool supplier_by_order_line) {
  if (detail_tree_->Count() == 0) return;
  if (by_order || by_order_line || supplier_by_order || supplier_by_order_line || detailed_) {
    const bool by_plant = IsPlantFilterActive(plant_);
    // As with the MRP lines, the fifteen names and the values of each row have to keep the same
    // order.
    QStringList columns{"HAMKOD",  "HAMYAPKOD", "MAMKOD", "MAMYAPKOD", "HAMTAR",
                        "MAMTAR",  "HAMMIK",    "MAMMIK", "TEPEMAM",   "TEPEMAMYAPKOD",
                        "TEPETAR", "ISEMMIK",   "HATA",   "TEPESIPNO", "TEPESIPKONT"};
    if (by_plant) columns << "FABRIKA_KODU";
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(detail_tree_->List().size());
    for (const TDetail* link : detail_tree_->List()) {
      std::vector<QVariant>& row = rows.emplace_back();
      // Variants, days and the order number go through the helpers that turn empty into NULL; item
      // codes and quantities are stored as they are.
      row = {link->HamKod,      Text(link->HamYapKod),     link->MamKod,       Text(link->MamYapKod),
             Day(link->HamTar), Day(link->MamTar),         link->HamMik,       link->MamMik,
             link->TepeMam,     Text(link->TepeMamYapKod), Day(link->TepeTar), link->IsEmMik,
             Day(link->Hata),   Text(link->TepeSipNo),     link->TepeSipKont};
      if (by_plant) row.emplace_back(plant_);
    }
    InsertMrpRows("TBLMRP_DETAIL", columns, std::move(rows));
  }
  // Stands outside the condition, so the tree is emptied even when nothing was stored and does not
  // grow through the run.
  detail_tree_->ClearList(true);
}
