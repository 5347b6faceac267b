#include "core/support/sign_on.h"

#include <pwd.h>
#include <unistd.h>

#include <QSysInfo>

#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"

namespace {

constexpr int kCouldNotBeLoaded = -2570;

// These two applications run without a login.
bool NeedsNoLogin(int application) { return application == 9 || application == 23; }

bool ServerTakesDetails() { return IsSsoComVersionAtLeast(0, 262) || IsSsoComVersionAtLeast(1, 30); }

bool HasUser(const SsoResult& result) { return result.status == kSsoOk && result.user_id > 0; }

// The programming interface's callers know only the plain exception.
SsoResult WithPlainErrors(const std::function<SsoResult()>& login) {
  try {
    return login();
  } catch (const std::exception& error) {
    throw Exception(ExceptionText(error));
  }
}

}  // namespace

TSsoCtrl::TSsoCtrl(int application) : library_(LoadDLL(kSignOnLibrary)), application_(application) {
  if (const auto create = GuardedExport(library_, kCreateUserService)) service_ = create();
  // In the user's language, as the system would say it; a login screen may come before the session.
  if (!service_)
    throw Exception(
        QString(kSignOnLibrary) + ' ' +
        (CurrentBasisClass ? GetMessageText(kCouldNotBeLoaded) : QString("could not be loaded.")));
  service_->SetApplication(application);
  const SsoResult session = CheckOpenSession();
  user_name_ = session.user_name;
  if (HasUser(session)) GetUserType(user_name_);
}

void TSsoCtrl::SetApplicationId(int application) {
  service_->SetApplication(application);
  application_ = application;
}

SsoResult TSsoCtrl::CheckOpenSession() const {
  if (NeedsNoLogin(application_)) return {};
  const SsoResult session = service_->OpenSession();
  return HasUser(session) ? session : SsoResult{.status = session.status};
}

bool TSsoCtrl::CheckLoginToProgram() const {
  return NeedsNoLogin(application_) || HasUser(service_->ProgramLogin());
}

TSsoUserType TSsoCtrl::GetUserType(const QString& user, const QString& user_id) {
  return user_type_ = service_->UserType(user, user_id);
}

void TSsoCtrl::ForgetLogin() {
  user_name_.clear();
  token_.clear();
}

SsoResult TSsoCtrl::Remember(SsoResult result) {
  user_name_ = result.user_name;
  token_ = result.token;
  return result;
}

SsoResult TSsoCtrl::Evaluate(const SsoResult& result) {
  if (result.status == kSsoOk || result.status == kSsoOkWithNotice) {
    SsoResult success = result;
    success.status = kSsoOk;
    return Remember(success);
  }
  const bool has_message =
      result.status == kSsoRefusedWithMessage || result.status == kSsoRefusedWithOtherMessage;
  return {.status = result.status,
          .user_id = result.status == kSsoRefusedWithUser ? result.user_id : -1,
          .message = has_message ? result.message : QString()};
}

SsoResult TSsoCtrl::Login(const QString& user, const QString& password, const SsoLoginDetails& details) {
  ForgetLogin();
  if (IsAppUser()) return Evaluate(service_->AppLogin(user, password, {}));
  return Evaluate(ServerTakesDetails() ? service_->LoginWithDetails(user, password, details)
                                       : service_->Login(user, password));
}

SsoResult TSsoCtrl::IDMNewLogin(const QString& user, const QString& password,
                                const SsoLoginDetails& details) {
  ForgetLogin();
  return Evaluate(IsAppUser() ? service_->IdmAppLogin(user, password, {})
                              : service_->IdmLogin(user, password, details));
}

SsoResult TSsoCtrl::LoginWithDomainName() { return Login(ProcessAccount(), {}); }

SsoResult TSsoCtrl::AddQuroAppLogin(const QString& user, const QString& password, const QString& app_name) {
  ForgetLogin();
  GetUserType(user);
  SsoResult result = Evaluate(service_->AppLogin(user, password, app_name));
  if (result.status != kSsoOk) result.message.clear();
  return result;
}

SsoResult TSsoCtrl::LoginWithCurrentSession(const QString& user, int user_id,
                                            const SsoLoginDetails& details) {
  ForgetLogin();
  if (IsAppUser()) return Remember(service_->AppSessionLogin(user, user_id, {}));
  return Remember(ServerTakesDetails() ? service_->SessionLoginWithDetails(user, user_id, details)
                                       : service_->SessionLogin(user, user_id));
}

SsoResult TSsoCtrl::IDMLoginCurrentSession(const QString& user, const QString& session,
                                           const SsoLoginDetails& details) {
  ForgetLogin();
  return Remember(service_->IdmSessionLogin(user, session, details));
}

SsoResult TSsoCtrl::AddKavApiLogin(SsoApiLogin login, bool by_token) const {
  return WithPlainErrors([&] {
    if (!by_token) return service_->ApiLogin(login);
    if (!login.token.isEmpty())
      std::tie(login.user_name, login.password) = service_->ResolveToken(login.token);
    return service_->ApiTokenLogin(login.token, login.user_name, login.password, login.flag, -1, 0);
  });
}

SsoResult TSsoCtrl::IDMAddKavApiLogin(const SsoApiLogin& login, bool by_token) const {
  return WithPlainErrors([&] {
    if (!by_token) return service_->IdmApiLogin(login);
    // Only so that a bad token fails here.
    if (!login.token.isEmpty()) service_->ResolveToken(login.token);
    return service_->IdmApiTokenLogin(login.user_name, login.password, login.token, login.flag, -1, 0);
  });
}

// A user of a type that the server does not name is signed off by nothing.
void TSsoCtrl::Logoff() const {
  if (IsAppUser())
    service_->AppLogoff({});
  else if (IsKnownUserType())
    service_->Logoff();
}

void TSsoCtrl::Logoff(const QString& guid, int application) const {
  if (IsAppUser())
    service_->AppLogoff({});
  else if (IsKnownUserType())
    service_->LogoffSession(guid, application);
}

int TSsoCtrl::SaveUser(const QString& first, const QString& second, int first_number, int second_number,
                       const QString& third) const {
  return service_->SaveUser(first, second, third, first_number, second_number).status;
}

// An account of a joined domain has its domain in its name; a local one belongs to the machine.
QString TSsoCtrl::ProcessAccount() {
  const passwd* account = getpwuid(geteuid());
  if (!account) throw Exception("The account of this process has no name");
  const QString name = QString::fromLocal8Bit(account->pw_name);
  return name.contains('\\') ? name : QSysInfo::machineHostName() + '\\' + name;
}

std::optional<SsoIdmSettings> TSsoCtrl::GetIDMSettings() const {
  const SsoIdmSettings settings = service_->IdmSettings();
  return settings.status == kSsoOk ? std::optional(settings) : std::nullopt;
}
