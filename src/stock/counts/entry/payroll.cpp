/*
 * Tries the payroll login once, in the constructor, and keeps the outcome in on_ together with the
 * database, user and password. SicilBul and IsyeriVarMi each log in again with a query of their
 * own, and turn errors into an answer instead of passing them on. The two lookup builders send
 * nothing: they describe a table and its columns, and OnPayroll adds the login.
 */
#include "stock/counts/entry/payroll.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/support/stored_secret.h"
#include "database/dataset/xquery.h"
#include "database/driver/query_params.h"

namespace {

constexpr int kLookups = 34;
constexpr int kSurnameWidth = 20;

}  // namespace

// A missing row, an empty database name or an empty user returns early and leaves on_ false. An
// empty password does not stop the attempt.
TPersonelBaglantisi::TPersonelBaglantisi() {
  try {
    const TXQuery row(SQLWithNoLock("SELECT PERDBNAME,PERDBUSER,PERDBPASSW FROM PAKETDBPARAM "));
    if (!row.Found() || row["PERDBNAME"].AsString().isEmpty() || row["PERDBUSER"].AsString().isEmpty())
      return;
    database_ = row["PERDBNAME"].AsString();
    user_ = row["PERDBUSER"].AsString();
    const QString stored = row["PERDBPASSW"].AsString();
    password_ = OpenSecret(stored, "PERDBPASSW");
    // A password still stored in plain form is sealed in its row. The WHERE compares the old
    // value, so a password changed since the read is not overwritten. The inner try keeps a
    // refused update from reaching the outer catch, which would turn the link off.
    if (!stored.isEmpty() && !IsSealedSecret(stored)) try {
        // Both as parameters: the statement would otherwise carry the plain password to the server's log.
        TKavrelQueryParams params;
        params.Add("SEALED", SealSecret(stored, "PERDBPASSW")).Add("PLAIN", stored);
        TXQuery().ExecStatement("UPDATE PAKETDBPARAM SET PERDBPASSW = :SEALED WHERE PERDBPASSW = :PLAIN",
                                &params);
      } catch (const std::exception&) {
        // Sealed by the next user who may write the parameters.
      }
    TXQuery payroll;
    payroll.SwitchMultiLogin(npPersonel, Session().DataBaseType, database_, user_, password_);
    // The condition is never true, so no row comes back; the statement only proves that the login
    // works and that SIRKET can be read. It must precede on_ = true.
    payroll.RecSQL("SELECT ISYERI FROM SIRKET WHERE 1=2");
    on_ = true;
  } catch (...) {
    // Unreachable, or the login is refused: the screen works on the company's own records.
    on_ = false;
  }
}

// No query is sent while the link is off or the registration is empty.
std::optional<TPersonelBaglantisi::Sicil> TPersonelBaglantisi::SicilBul(const QString& registration,
                                                                        const QString& workplace) const {
  if (!on_ || registration.isEmpty()) return std::nullopt;
  try {
    TXQuery payroll;
    payroll.SwitchMultiLogin(npPersonel, Session().DataBaseType, database_, user_, password_);
    if (!payroll.RecSQL("SELECT * FROM SICIL WHERE SICILNO = $0 AND ISYERI = $1", {registration, workplace}))
      return std::nullopt;
    return Sicil{payroll["ADI"].AsString() + " " + payroll["SOYADI"].AsString(),
                 payroll["GOREV_KODU"].AsString()};
  } catch (...) {
    return std::nullopt;
  }
}

// False means either that the link is off or that the workplace is missing; Acik() tells the two
// apart.
bool TPersonelBaglantisi::IsyeriVarMi(const QString& workplace) const {
  if (!on_) return false;
  try {
    TXQuery payroll;
    payroll.SwitchMultiLogin(npDemirbas, Session().DataBaseType, database_, user_, password_);
    return payroll.RecSQL("SELECT ISYERI FROM TBLSIRKET WHERE ISYERI =$0", {workplace});
  } catch (...) {
    // A payroll that cannot be asked refuses no workplace: its errors are passed over.
    return true;
  }
}

// Works on its own copy of the request and adds the login, so that the lookup runs on the
// payroll's database.
LookupRequest TPersonelBaglantisi::OnPayroll(LookupRequest request) const {
  request.database = database_;
  request.user = user_;
  request.password = password_;
  return request;
}

// The condition is passed as text, so the workplace is quoted into it instead of being bound as a
// parameter.
LookupRequest TPersonelBaglantisi::SicilRehberi(const QString& workplace) const {
  return OnPayroll(LookupRequest{IsOracle() ? "TBLSICIL" : "OZLUK_SICIL",
                                 {{"ISYERI", {kLookups, 420}},
                                  {"SICILNO", {kLookups, 440}},
                                  {"ADI", {kLookups, 441}},
                                  {"SOYADI", {kLookups, 454}}},
                                 {kLookups, 455}}
                       .Where("ISYERI=" + SQLQuotedStr(workplace)));
}

LookupRequest TPersonelBaglantisi::IsyeriRehberi() const {
  return OnPayroll(LookupRequest{"TBLSIRKET", {{"ISYERI", {kLookups, 420}}}, {kLookups, 2081}});
}

QString PersonelIsmi(const QString& first_name, const QString& surname) {
  // A surname of 25 characters loses its last 5; a shorter one than the limit stays whole.
  return first_name + " " + surname.left(kSurnameWidth);
}
