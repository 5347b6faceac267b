#pragma once

#include <memory>
#include <optional>

#include "core/support/sign_on_service.h"

class Library;

// A client of the single sign-on server, for one task on one thread. It remembers who is logged in.
class TSsoCtrl {
 public:
  // Takes over the server's open session, if any. Throws when the server is not installed.
  explicit TSsoCtrl(int application);

  const QString& SSOToken() const { return token_; }
  const QString& LoggedUserName() const { return user_name_; }
  int ApplicationId() const { return application_; }
  void SetApplicationId(int application);

  // Its user_id is -1 when no session is open.
  SsoResult CheckOpenSession() const;
  bool CheckLoginToProgram() const;
  // Also chooses the operations by which the user logs in and off from now on.
  TSsoUserType GetUserType(const QString& user, const QString& user_id = {});

  // Success has the status kSsoOk. A refusal keeps only what its status allows.
  SsoResult Login(const QString& user, const QString& password, const SsoLoginDetails& details = {});
  SsoResult IDMNewLogin(const QString& user, const QString& password, const SsoLoginDetails& details = {});
  SsoResult LoginWithDomainName();
  SsoResult AddQuroAppLogin(const QString& user, const QString& password, const QString& app_name);

  // These return the server's answer as it is.
  SsoResult LoginWithCurrentSession(const QString& user, int user_id, const SsoLoginDetails& details = {});
  SsoResult IDMLoginCurrentSession(const QString& user, const QString& session,
                                   const SsoLoginDetails& details = {});
  SsoResult AddKavApiLogin(SsoApiLogin login, bool by_token) const;
  SsoResult IDMAddKavApiLogin(const SsoApiLogin& login, bool by_token) const;

  void Logoff() const;
  void Logoff(const QString& guid, int application) const;
  bool RemoveQuroAppLogin(const QString& app_name) const { return service_->AppLogoff(app_name); }
  bool RemoveUserOldLogins(const QString& user) const { return service_->RemoveOldLogins(user); }

  // The status.
  int SaveUser(const QString& first, const QString& second, int first_number, int second_number,
               const QString& third) const;
  QString ChangePassWord(int user_id, const QString& password) const {
    return service_->ChangePassword(user_id, password);
  }
  // "DOMAIN\name" of the account that runs this process, and whether the server knows it.
  static QString ProcessAccount();
  bool CheckDomainUser() const { return service_->CountDomainUsers(ProcessAccount()) > 0; }
  int GetUserId(const QString& user) const { return service_->UserId(user); }
  QString GetUserName(int user_id) const { return service_->UserName(user_id); }

  QString GetRestAddress() const { return service_->RestAddress(); }
  QString GetFileVersion() const { return service_->FileVersion(); }
  std::optional<SsoIdmSettings> GetIDMSettings() const;

 private:
  bool IsAppUser() const { return user_type_ == SsoUserforApp; }
  bool IsKnownUserType() const {
    return user_type_ >= SsoUserForStandard && user_type_ <= SsoUserForStandardWeb;
  }
  void ForgetLogin();
  SsoResult Remember(SsoResult result);
  SsoResult Evaluate(const SsoResult& result);

  std::shared_ptr<const Library> library_;
  std::shared_ptr<IUserService> service_;
  int application_;
  TSsoUserType user_type_ = SsoUserForStandard;
  QString user_name_;
  QString token_;
};
