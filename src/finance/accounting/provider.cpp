/*
 * Carries what the accounting providers share: the collected lines, the choice of database, the
 * search for an earlier posting and the staging of single lines through a stored procedure. The
 * Process methods wrap the virtual Do methods, and those for new and log records empty the line
 * list afterwards. FindGuidByEntegRef sets guid_exist_, which derived classes use to choose
 * between GUID and key. Queries and the staging call both follow connect_info_, and a null one
 * means the default database.
 */
#include "finance/accounting/provider.h"

#include <QUuid>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "core/session/session_lists.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/stored_procedure.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "platform/base/date_time.h"

// A null pointer leaves the query on the session's default database.
TMuhXQuery::TMuhXQuery(const Connect_Rec* connect_info) {
  if (connect_info)
    SwitchMultiLogin(npDazid, connect_info->Db_Type, connect_info->Db_Name, connect_info->Db_UserName,
                     connect_info->Db_Password);
}

TBaseARProvider::TBaseARProvider(const PackAccountData& settings, bool in_transaction,
                                 bool exact_search_for_key, bool with_log, bool from_table,
                                 std::unique_ptr<Connect_Rec> connect_info)
    : settings_(settings),
      connect_info_(std::move(connect_info)),
      in_transaction_(in_transaction),
      exact_search_(exact_search_for_key),
      with_log_(with_log),
      from_table_(from_table) {}

TBaseARProvider::~TBaseARProvider() = default;

// The staging call is built once and reused, so one that already exists has to be pointed at the
// new database, or it would go on writing to the former one.
void TBaseARProvider::SetConnectInfo(std::unique_ptr<Connect_Rec> connect_info) {
  connect_info_ = std::move(connect_info);
  if (stage_call_) OnProviderDatabase(*stage_call_);
}

// The caller owns the optional, so the transaction lives as long as the caller keeps it. It is
// opened on the provider's own database when there is one.
void TBaseARProvider::BeginOwnTransaction(std::optional<Transaction>& own) const {
  if (!connect_info_) {
    own.emplace();
    return;
  }
  TMuhXQuery connection(GetConnectInfo());
  own.emplace(connection);
}

void TBaseARProvider::OnProviderDatabase(TKSPCall& call) const {
  // Set before the early return, so that a reused call goes back to the default database once the
  // connection has been taken away.
  call.DefaultDataBase = !connect_info_;
  if (!connect_info_) return;
  call.KavrelProgram = npDazid;
  call.DataBaseType = connect_info_->Db_Type;
  call.DatabaseName = connect_info_->Db_Name;
  call.UserName = connect_info_->Db_UserName;
  call.PassWord = connect_info_->Db_Password;
}

// Stores the line as given; normalizing is left to StageLine.
void TBaseARProvider::AddToAccList(const Enteg_rec& line) { lines_.push_back(line); }

// Unlike the other two, this keeps the lines: the search for the old posting may read the first
// line's description, and the new posting still needs them.
void TBaseARProvider::ProcessOldRecord(const QString& integration_key) { DoProcessOld(integration_key); }

void TBaseARProvider::ProcessNewRecord(const QString& branch) {
  // The destructor empties the list even when DoProcessNew throws, so lines of a failed document
  // cannot end up in the next one.
  struct Emptied {
    std::vector<Enteg_rec>& lines;
    ~Emptied() { lines.clear(); }
  } emptied{lines_};
  DoProcessNew(branch);
}

void TBaseARProvider::ProcessLogRecord(const QString& branch, const QString& message) {
  // As in ProcessNewRecord, the lines are dropped on success and on an exception alike.
  struct Emptied {
    std::vector<Enteg_rec>& lines;
    ~Emptied() { lines.clear(); }
  } emptied{lines_};
  DoProcessLog(branch, message);
}

namespace {

// True for a text that consists of a single NUL character, which is not empty to Qt and would
// otherwise be stored as a character.
bool IsNulText(const QString& text) { return text.size() == 1 && text.at(0) == QChar(0); }

template <int Width>
void ClearNul(ShortText<Width>& text) {
  if (IsNulText(text)) text = QString();
}

void BlankNul(QChar& letter) {
  if (letter.isNull()) letter = u' ';
}

// A value that goes into a statement unquoted must be a number.
QString NumberArgument(const QString& text, const char* what) {
  bool number = false;
  const QString trimmed = text.trimmed();
  trimmed.toLongLong(&number);
  if (!number) RaiseWarning(GetMessageText(-92500, QString(what), text));
  // Returns the trimmed text, not the parsed number, so leading zeros survive: " 007 " gives
  // "007".
  return trimmed;
}

QString Letter(QChar letter) { return letter.isNull() ? QString(u' ') : QString(letter); }

QString DateArgument(TDateTime date) { return DateToSQLStr(date); }

}  // namespace

// Changes the line in place, so that the values bound later hold no NUL characters and no project
// code that does not apply.
void TBaseARProvider::NormalizeAccItem(Enteg_rec& line) {
  if (line.proje_kodu.trimmed().isEmpty()) {
    line.proje_kodu = QString();
  } else if (!Session().Proje_Uygulamasi) {
    // With projects switched off the code is dropped, except for the personnel program's
    // "99999999".
    if (!(Session().KavrelPrg == npPersonel && line.proje_kodu == "99999999")) line.proje_kodu = QString();
  }
  ClearNul(line.MGecDK);
  ClearNul(line.modulchoice);
  ClearNul(line.Ks_Kod);
  ClearNul(line.Kod);
  ClearNul(line.yedek);
  ClearNul(line.Aciklama);
  ClearNul(line.proje_kodu);
  ClearNul(line.MuhRefKod);
  ClearNul(line.yedek1);
  ClearNul(line.RefKod);
  ClearNul(line.EntegrefKey);
  ClearNul(line.GUID);
  BlankNul(line.yontem);
  BlankNul(line.Update_kodu);
  BlankNul(line.KayitSekli);
  BlankNul(line.Yedek5);
}

// Only the test trims: a blank text becomes Null, while " A" is quoted with its space.
QString TBaseARProvider::QuotedOrNull(const QString& text) {
  return text.trimmed().isEmpty() ? QString("Null") : SQLQuotedStr(text);
}

// Milliseconds are dropped everywhere and seconds are kept only on Oracle: 14:35:48 becomes
// 14:35:00 elsewhere.
QVariant TBaseARProvider::StampArgument() {
  const QDateTime now = ToQDateTime(Now());
  const QTime time = now.time();
  return QDateTime(now.date(), QTime(time.hour(), time.minute(), IsOracle() ? time.second() : 0));
}

QString TBaseARProvider::NewGuidText() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// "E" lets everyone print and "K" only administrators and users with the right for the current
// program. Any other setting lets nobody print.
bool TBaseARProvider::HasVoucherPrintRight() const {
  const QChar setting = GV().MuhFisBas;
  if (setting == u'E') return true;
  if (setting != u'K') return false;
  return Session().AdminMi || HasFisBasimRight(Session().Kavrel_Modul, Session().Kavrel_Program);
}

// Matches "11", any third character and then five literal underscores, as in "11$_____FT". In a
// LIKE those underscores match any character, so such a key can reach several branches, and
// searches by it are narrowed further.
bool TBaseARProvider::IsGeneralVoucherKey(const QString& key) {
  return key.mid(0, 2) == "11" && key.mid(3, 5) == "_____";
}

// The flag tells a type that was supplied from none at all: a form may supply an empty text, and
// given is still true. The provider's own setting wins over the form's, and without an active form
// the answer is not given.
QString TBaseARProvider::CommonOperationType(bool& given) {
  given = true;
  if (!CurrentIslemTipi.isEmpty()) return CurrentIslemTipi;
  if (Session().Otomatik_Islem_Tipi && Session().Kavrel_Modul != 28)
    if (TBasisKavForm* form = ActiveKavForm())
      return form->FormData.GetData(form_value::kOrtakIslemTipi).toString();
  given = false;
  return {};
}

// Replaces the line's account by the one for its operation type. The chart is queried only if the
// account changes, and the new one must be there with Agm "M", or a warning is raised.
void TBaseARProvider::ApplyOperationTypeAccount(Enteg_rec& line) const {
  const QString account = ApplyIslTipBazHesKod(line.Kod, line.RefKod);
  if (account == line.Kod) return;
  TMuhXQuery chart(GetConnectInfo());
  if (!chart.RecSQL("Select Hesap_Kodu From MuPlan Where Agm = 'M' And Hesap_Kodu = " +
                    SQLQuotedStr(account)))
    RaiseWarning(GetModulMessageText(2140, 255, account));
  line.Kod = account;
}

// An exact search compares with "=", so an underscore in the key stands for itself here, unlike in
// FindGuidByEntegRef, which uses LIKE in both cases.
QString TBaseARProvider::KeyCondition(const QString& key) const {
  return exact_search_ ? " = " + SQLQuotedStr(key) : " LIKE " + SQLQuotedStr(key + '%');
}

// Returns the GUID of the earlier posting, or an empty string, and records in guid_exist_ whether
// there was one. An empty key runs no query and counts as not found.
QString TBaseARProvider::FindGuidByEntegRef(const QString& key, const QString& table) {
  QString found;
  if (!key.isEmpty()) {
    QString sql = "SELECT GUID FROM " + table + " WHERE ENTEGREFKEY LIKE " +
                  SQLQuotedStr(exact_search_ ? key : key + '%');
    // A general key is limited to the session's branch only if DEKOTRA has no entry for it; with
    // an entry, its lines may stand in other branches.
    if (IsGeneralVoucherKey(key)) {
      TMuhXQuery general(GetConnectInfo());
      general.RecSQL(SQLWithNoLock("SELECT YEDEK9 FROM DEKOTRA WHERE ENTEGREFKEY LIKE " +
                                   SQLQuotedStr(exact_search_ ? key : key + '%')));
      if (!general.Found()) sql += " And Sube_Kodu =" + Session().GetValue();
    }
    if (GetGuidByDesc && !lines_.empty()) sql += " AND ACIKLAMA= " + SQLQuotedStr(lines_.front().Aciklama);
    // If several postings match, the one in the highest voucher number is taken.
    if (table == "MUHFIS") sql += " ORDER BY FISNO DESC";
    TMuhXQuery query(GetConnectInfo());
    query.RecSQL(SQLWithNoLock(sql));
    if (query.Found()) found = query.Field(0).AsString();
  }
  // With GetWithoutGuid set the flag keeps its value, even though the GUID found is still
  // returned.
  if (!GetWithoutGuid) guid_exist_ = !found.isEmpty();
  return found;
}

// Takes the line by value, so filling in the branch and normalizing do not alter the caller's
// copy.
void TBaseARProvider::StageLine(Enteg_rec line) {
  if (QString(line.Sube_Kodu).trimmed().isEmpty()) line.Sube_Kodu = branch_code_;
  NormalizeAccItem(line);
  // Dates up to 2 count as not set and are bound as null instead of as a real day.
  const bool belge_tarih_set = line.Belge_Tarih > 2;
  const QString none, blank(u' ');
  if (!stage_call_) {
    stage_call_ = std::make_unique<TKSPCall>("KSP_MUHAGEC_DBOP ");
    OnProviderDatabase(*stage_call_);
  }
  TKSPCall& call = *stage_call_;
  // The parameters are bound by position, so their order has to match the procedure's, and the
  // constants hold the places of parameters the line has no value for. An empty OnayTipi is sent
  // as "A".
  call.Bind(NumberArgument(line.Sube_Kodu, "SUBE_KODU").toLongLong())
      .Bind(QString(line.MGecDK))
      .Bind(QString(line.Ks_Kod))
      .Bind(DateArgument(line.Tarih))
      .Bind(QString(line.Kod))
      .Bind(QString(line.Aciklama))
      .Bind(line.Miktar)
      .Bind(line.Tutar)
      .Bind(line.Kull_Id)
      .Bind(DateArgument(line.EvrakTarihi))
      .Bind(QString(line.MuhRefKod))
      .Bind(QString(line.RefKod))
      .Bind(QString(line.EntegrefKey))
      .Bind(line.KayitTipi)
      .Bind(line.Doviz_Tipi)
      .Bind(line.DovTut)
      .Bind(Letter(line.Update_kodu))
      .Bind(QString(line.modulchoice))
      .Bind(Letter(line.yontem))
      .Bind(0)
      .Bind(QString(line.yedek))
      .Bind(QString(line.yedek1))
      .Bind(0)
      .Bind(0)
      .Bind(Letter(line.Yedek5))
      .Bind(blank)
      .Bind(0)
      .Bind(line.VadeGunu)
      .Bind(line.Yedek9)
      .Bind(none)
      .Bind(QString(line.proje_kodu))
      .Bind(Session().Kavrel_User_Name.left(12))
      .Bind(StampArgument())
      .Bind(none)
      .Bind(QVariant())
      .Bind(line.OnayTipi.isNull() || line.OnayTipi == u' ' ? QString("A") : QString(line.OnayTipi))
      .Bind(line.OnayNum)
      .Bind(Letter(line.KayitSekli))
      .Bind(QString(line.GUID))
      .Bind(line.IslemSiraNo)
      .Bind(QString(u'I'))
      .Bind(QString(line.Belge_Tipi))
      .Bind(QString(line.Belge_No))
      .Bind(belge_tarih_set ? QVariant(DateArgument(line.Belge_Tarih)) : QVariant())
      .Bind(QString(line.Odeme_Turu))
      .Bind(QString(line.KaynakDovKurBilgisi));
  call.RunBound();
}

QJsonObject TBaseARProvider::ToJson() const {
  QJsonObject object{{"FOldRecFound", old_found_},
                     {"AccCount", GetAccCount()},
                     {"FLastError", last_error_},
                     {"FTableName", table_name_},
                     {"FFisNo", voucher_number_},
                     {"FInTransaction", in_transaction_},
                     {"FExactSearchForEnRefKey", exact_search_},
                     {"FWithLog", with_log_},
                     {"FFromTable", from_table_},
                     {"FGuidExist", guid_exist_},
                     {"FSubeKodu", branch_code_},
                     {"FKasaGenelAcik", KasaGenelAcik},
                     {"FKasaFatGenelProje", KasaFatGenelProje},
                     {"FGetGuidByDesc", GetGuidByDesc},
                     {"FGetWithoutGuid", GetWithoutGuid},
                     {"FForSecondRec", ForSecondRec},
                     {"FGunBaz", Gunbaz},
                     {"FMahsupKapatma", MahsupKapatma},
                     {"fcanDoPrint", CanDoPrint},
                     {"frefkodGetir", ErefKodGetir}};
  // The connection appears only when the provider has one, and the password is left out of the
  // output.
  if (connect_info_)
    object["FConnectInfo"] = QJsonObject{{"Db_Type", static_cast<int>(connect_info_->Db_Type)},
                                         {"Db_Name", QString(connect_info_->Db_Name)},
                                         {"Db_UserName", QString(connect_info_->Db_UserName)}};
  return object;
}
