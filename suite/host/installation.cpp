#include "suite/host/installation.h"

#include "core/session/session.h"
#include "platform/base/text.h"
#include "platform/odbc/odbc_driver.h"
#include "suite/company/data_folder.h"
#include "suite/siblings/language.h"

namespace {

constexpr auto kSqlServer = "SQL Server";
constexpr auto kOracle = "Oracle";

// A session reads the registry and the command line when it is made.
DbSettings ConfiguredServer() {
  const TBasisClass settings;
  return {settings.DataBaseType == dtOracle ? kOracle : kSqlServer, settings.DB_HostName,
          settings.DataBaseName, settings.DB_UserName, settings.DB_PassWord};
}

std::unique_ptr<DbConnection> OpenInFolder(DataFolder& folder, const QString& company) {
  // The two demo companies are made together, on first use.
  if (IsDemoCompany(company) && !(folder.HasCompany(kDemoCompany) && folder.HasCompany(kSecondDemoCompany)))
    folder.CreateSecondDemoCompany();
  if (!folder.HasCompany(company))
    throw Exception(Localized("%2 klasöründe %1 adında bir şirket yok.", "There is no company %1 in %2.")
                        .arg(company, folder.Path()));
  folder.Upgrade(company);
  return folder.Engine()->Open(company);
}

}  // namespace

Installation::Installation(const QString& data_folder) : server_(ConfiguredServer()) {
  if (server_.server.isEmpty()) {
    folder_ = std::make_unique<DataFolder>(data_folder);
    RegisterDbDriver(kSqlServer, folder_->Engine());
  } else {
    RegisterDbDriver(kSqlServer, MakeOdbcDriver(SqlServerProfile()));
    RegisterDbDriver(kOracle, MakeOdbcDriver(OracleProfile()));
  }
}

Installation::~Installation() {
  // The files are left whole, each a copy of its company by itself, before the last connection closes them.
  if (folder_)
    for (const QString& database : folder_->Engine()->Databases()) folder_->Engine()->Checkpoint(database);
  RegisterDbDriver(kSqlServer, nullptr);
  RegisterDbDriver(kOracle, nullptr);
}

DataFolder& Installation::Folder() const {
  if (!folder_)
    throw Exception(Localized("Sunucudaki şirketleri veritabanı yöneticisi oluşturur.",
                              "Companies on a server are created by its database administrator."));
  return *folder_;
}

QString Installation::DefaultCompany() const {
  // On Oracle a company is a schema, and so a user.
  const QString configured = server_.provider == kOracle ? server_.user : server_.database;
  return configured.isEmpty() && folder_ ? kDemoCompany : AsciiUpper(configured);
}

QStringList Installation::Companies() const {
  QStringList names = folder_ ? folder_->Companies() : QStringList();
  if (!names.contains(DefaultCompany())) names << DefaultCompany();
  return names;
}

std::unique_ptr<DbConnection> Installation::Open(const QString& company) const {
  if (!folder_) {
    DbSettings settings = server_;
    (settings.provider == kOracle ? settings.user : settings.database) = company;
    return ConnectDatabase(settings);
  }

  try {
    return OpenInFolder(*folder_, company);
  } catch (const EDriverError& error) {
    throw Exception(
        Localized("%2 klasöründeki %1 şirketi açılamıyor: %3", "The company %1 in %2 cannot be opened: %3")
            .arg(company, folder_->Path(), error.Message()));
  }
}

std::vector<UserAccount> AccountsOf(DbConnection& database, const QString& company, const QString& user) {
  // In Turkish "admin" is not a way to write ADMIN, but that is how it gets typed.
  const auto rows = database.Open(
      "SELECT K.KULLANICI_ISIM, K.KULLANICI_NO, K.SUBE_KODU, S.UNVAN FROM TBLKULLANP K "
      "INNER JOIN TBLSUBELER S ON S.SUBE_KODU = K.SUBE_KODU "
      "WHERE K.KULLANICI_ISIM IN (:TYPED, :PLAIN) AND K.KULLANICI_NO > 0 AND K.SUBE_KODU > -1 AND S.AKTIF = "
      "'E' "
      "ORDER BY S.MERKEZMI, K.SUBE_KODU",
      {{"TYPED", user}, {"PLAIN", AsciiUpper(user)}});
  std::vector<UserAccount> accounts;
  while (rows->Next())
    accounts.push_back(
        {company, rows->Text(0), rows->Value(1).toInt(), rows->Value(2).toInt(), rows->Text(3)});
  return accounts;
}
