/*
 * Publishes a draft as a web report, sends it new data, deletes it and checks that it still
 * exists. The methods work through a newly made client that must log in first, and the id in
 * WebNavigatorRaportId links the draft to its web report. Publishing shows its errors to the user,
 * whereas the other three methods raise them through Require.
 */
#include <QJsonDocument>

#include "core/baselib/servers.h"
#include "core/baselib/warning.h"
#include "core/rights/user_list.h"
#include "core/session/session.h"
#include "forms/unattended_report.h"
#include "reporting/drafts/draft.h"
#include "reporting/navigator/navigator_client.h"
#include "reporting/navigator/schedule_form.h"
#include "reporting/navigator/web_report.h"

// What a draft does with the web report as which it is published.

namespace {

namespace msg {
constexpr int kPublished = -9632;
constexpr int kNotPublished = -9633;
constexpr int kNavigatorFailed = -9634;
}  // namespace msg

QString CompactJson(const QJsonObject& json) { return QJsonDocument(json).toJson(QJsonDocument::Compact); }

// What the service needs to have the draft run again.
QJsonObject AdditionalInfoOf(const TRaporTaslakBilgi& draft) {
  // DesignNo is the number of the stored draft, which is 0 until the first save, so a draft should
  // be saved before it is published.
  QJsonObject info{{"ModuleNo", draft.ModulNo},
                   {"ProgramNo", draft.ProgramNo},
                   {"DesignNo", draft.RapForDataSirano},
                   {"ReportResultFileType", rtsctNavigatorJson}};
  if (Session().KavrelPrg == npDazid) {
    info["Sirket"] = Session().DataBaseName;
    info["SubeKodu"] = Session().GetValue();
  }
  return info;
}

// A listed user who no longer exists is left out.
std::vector<TAuthority> AuthoritiesOf(const TRaporTaslakBilgi& draft) {
  // A private draft gets a single authority, made from GetSSOUserId, and needs no user list.
  if (draft.YetkilendirmeTipi == tytBanaOzel) return {{GetSSOUserId(), TAuthorityType::User}};

  std::vector<TAuthority> authorities;
  // Entries differ by branch, but authorities do not: "7;1" and "7;2" both stand for number 7 and
  // must give one authority.
  const auto add = [&](TAuthority authority) {
    if (!std::ranges::count(authorities, authority)) authorities.push_back(authority);
  };
  // The branch restriction is lifted for a draft common to the branches, which widens both the
  // list of all users and the search by number.
  TKullanPEngine users(
      {.by_branch = true,
       .prepare_data = true,
       .branch_usage = draft.SubelerOrtak ? skutDontUseSubeKoduRestriction : skutUseSubeKoduRestriction});
  if (draft.YetkilendirmeTipi == tytTumKullanicilar) {
    for (const TKullanP& user : users.List) add({user.SSOUSERID, TAuthorityType::User});
    return authorities;
  }
  for (const QString& entry : draft.YetkiliKullanicilar) {
    const int number = StrToInt(ParseKulNoSubeIsyeri(entry).KulNo);
    if (draft.YetkilendirmeTipi == tytGrupBazinda)
      add({number, TAuthorityType::Group});
    else if (const TKullanP* user = users.FindUserByKulNo(ktUser, number))
      add({user->SSOUSERID, TAuthorityType::User});
  }
  return authorities;
}

// The condition is evaluated before the call, so LastError is read after the step that failed.
void Require(bool succeeded, const TWebNavigatorClient& client) {
  if (!succeeded) RaiseWarning(msg::kNavigatorFailed, client.LastError());
}

}  // namespace

void TRaporTaslakBilgi::PublisAsNavigatorReport(const QJsonObject& RaporTemplate,
                                                const QJsonObject& RaporData) {
  auto client = TWebNavigatorClient::GetNewClient();
  if (!client.Login()) return ShowError(msg::kNotPublished, client.LastError());
  TWebNavigatorReportObject report;
  // Nothing has been created on the service yet, so cancelling leaves nothing to undo.
  if (!AskNavigatorSchedule(client, report, RapForDataAciklama)) return;
  report.Template = CompactJson(RaporTemplate);
  report.AdditionalInfo = CompactJson(AdditionalInfoOf(*this));
  report.Authorities = AuthoritiesOf(*this);

  int id = 0;
  if (!client.CreateWebReport(report.ToJson(), id)) return ShowError(msg::kNotPublished, client.LastError());
  // The link is kept even if the data do not arrive, so that the web report can be refreshed or deleted.
  StoreWebReportId(id);
  if (!client.SendWebReportData(id, ConvertNavigatorDates(RaporData)))
    return ShowError(msg::kNotPublished, client.LastError());
  ShowInfo(msg::kPublished);
}

void TRaporTaslakBilgi::UpdateNavigatorReport(const QJsonObject& RaporData) const {
  // Lets callers send data without asking first whether the draft was published.
  if (!WebNavigatorReport()) return;
  auto client = TWebNavigatorClient::GetNewClient();
  Require(client.Login() && client.SendWebReportData(WebNavigatorRaportId, ConvertNavigatorDates(RaporData)),
          client);
}

void TRaporTaslakBilgi::DeleteNavigatorReport(bool UpdateTaslak) {
  auto client = TWebNavigatorClient::GetNewClient();
  // A web report that the service no longer has counts as deleted; otherwise the draft could never
  // be freed from its id.
  Require(client.Login() && (client.DeleteWebReport(WebNavigatorRaportId) || client.NotFound()), client);
  // Without UpdateTaslak just this object forgets the id.
  if (UpdateTaslak) StoreWebReportId(0);
  WebNavigatorRaportId = 0;
}

void TRaporTaslakBilgi::CheckNavigatorReport() {
  auto client = TWebNavigatorClient::GetNewClient();
  QJsonObject info;
  Require(client.Login() && (client.GetWebReportInfo(WebNavigatorRaportId, info) || client.NotFound()),
          client);
  // Reached only when the service answered. A failed login or request has thrown by now, so a
  // passing fault does not cost the draft its link.
  if (info.isEmpty()) StoreWebReportId(0);
}
