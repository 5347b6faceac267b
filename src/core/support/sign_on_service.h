#pragma once

#include <QString>

#include "platform/base/date_time.h"

// Application users have login and sign-off operations of their own.
enum TSsoUserType : int { SsoUserForStandard, SsoUserForWeb, SsoUserforApp, SsoUserForStandardWeb };

// The status codes that mean something to a client; the server has more.
enum SsoStatus {
  kSsoOk = 0,
  kSsoOkWithNotice = 1,
  // Refusals that still tell the user's identifier, or a message.
  kSsoRefusedWithUser = 17,
  kSsoRefusedWithMessage = 20,
  kSsoRefusedWithOtherMessage = 22,
};

struct SsoResult {
  int status = kSsoOk;
  int user_id = -1;
  QString user_name;
  QString token;
  QString message;
};

// What newer servers take with a login, in the order in which they take it. Only the server reads it.
struct SsoLoginDetails {
  QString first_text;
  QString second_text;
  bool flag = false;
  int number = -1;
  QString third_text;
};

// The login of a program that uses the suite's programming interface.
struct SsoApiLogin {
  // May stand for the user's name and password.
  QString token;
  QString user_name;
  QString password;
  bool flag = false;
  // Only for a login that is not by token.
  QString first_text;
  QString second_text;
  int number = 0;
};

// The identity-management settings.
struct SsoIdmSettings {
  int status = kSsoOk;
  bool enabled = false;
  QString url;
  QString tenant_id;
  bool mandatory = false;
  TDateTime mandatory_date = 0;
  bool warning = false;
};

// The suite's single sign-on server. Its operations throw when they fail.
class IUserService {
 public:
  virtual ~IUserService() = default;

  virtual void SetApplication(int application) = 0;
  virtual SsoResult OpenSession() = 0;
  virtual SsoResult ProgramLogin() = 0;

  virtual SsoResult Login(const QString& user, const QString& password) = 0;
  virtual SsoResult LoginWithDetails(const QString& user, const QString& password,
                                     const SsoLoginDetails& details) = 0;
  virtual SsoResult AppLogin(const QString& user, const QString& password, const QString& app_name) = 0;
  virtual SsoResult SessionLogin(const QString& user, int user_id) = 0;
  virtual SsoResult SessionLoginWithDetails(const QString& user, int user_id,
                                            const SsoLoginDetails& details) = 0;
  virtual SsoResult AppSessionLogin(const QString& user, int user_id, const QString& app_name) = 0;
  virtual SsoResult IdmLogin(const QString& user, const QString& password,
                             const SsoLoginDetails& details) = 0;
  virtual SsoResult IdmAppLogin(const QString& user, const QString& password, const QString& app_name) = 0;
  virtual SsoResult IdmSessionLogin(const QString& user, const QString& session,
                                    const SsoLoginDetails& details) = 0;

  // The user's name and password.
  virtual std::pair<QString, QString> ResolveToken(const QString& token) = 0;
  virtual SsoResult ApiLogin(const SsoApiLogin& login) = 0;
  virtual SsoResult IdmApiLogin(const SsoApiLogin& login) = 0;
  virtual SsoResult ApiTokenLogin(const QString& token, const QString& user, const QString& password,
                                  bool flag, int, int) = 0;
  virtual SsoResult IdmApiTokenLogin(const QString& user, const QString& password, const QString& token,
                                     bool flag, int, int) = 0;

  virtual void Logoff() = 0;
  virtual void LogoffSession(const QString& guid, int application) = 0;
  virtual bool AppLogoff(const QString& app_name) = 0;
  virtual bool RemoveOldLogins(const QString& user) = 0;

  virtual SsoResult SaveUser(const QString&, const QString&, const QString&, int, int) = 0;
  virtual QString ChangePassword(int user_id, const QString& password) = 0;
  virtual int CountDomainUsers(const QString& account) = 0;
  virtual TSsoUserType UserType(const QString& user, const QString& user_id) = 0;
  virtual int UserId(const QString& user) = 0;
  virtual QString UserName(int user_id) = 0;

  virtual QString RestAddress() = 0;
  virtual QString FileVersion() = 0;
  virtual SsoIdmSettings IdmSettings() = 0;
};
