#include "services/marketplace/feature_deletion.h"

#include <QJsonDocument>
#include <functional>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "services/marketplace/marketplace_client.h"

namespace {

constexpr int kMarketplaceModule = 22;
constexpr int kCredentialsRefused = 1988;
constexpr int kSignInFailed = 1989;
constexpr int kDeletionFailed = 2106;

QString Answer(const QJsonObject& answer) {
  return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

[[noreturn]] void Refuse(int number, const QJsonObject& answer) {
  RaiseWarning(GetModulMessageText(number, kMarketplaceModule) + " " + Answer(answer));
}

// The mapping tables exist only where the marketplace link is installed.
bool MappingsExist(const QString& table) {
  return QueryExists("SELECT 1 WHERE OBJECT_ID($0) IS NOT NULL", table);
}

void Delete(const std::function<QJsonObject(TTivoraService&)>& remove) {
  TTivoraService service;
  const ParameterRow account = GetCachedQuery(PRM_PAZARYERI);
  const QJsonObject login = service.Login(account.Text("KULLANICI_ADI"), account.Text("SIFRE"));
  if (!service.IsSuccessful()) {
    if (login["error"].toString() == "invalid_grant")
      RaiseWarning(GetModulMessageText(kCredentialsRefused, kMarketplaceModule));
    Refuse(kSignInFailed, login);
  }
  const QJsonObject answer = remove(service);
  if (!service.IsSuccessful()) Refuse(kDeletionFailed, answer);
}

}  // namespace

void DeleteFeatureAtMarketplace(const QString& feature) {
  if (!MappingsExist("PAZARYERIOZELLIK")) return;
  const TXQuery mapping(
      SQLWithNoLock("SELECT OZELLIK_KODU,PAZARYERIID FROM PAZARYERIOZELLIK WHERE OZELLIK_KODU=$0"), feature);
  if (!mapping.Found()) return;
  const QString id = mapping["PAZARYERIID"].AsString();
  Delete([&id](TTivoraService& service) { return service.DeleteVariantOption(id); });
}

void DeleteFeatureValueAtMarketplace(const QString& feature, const QString& value) {
  if (!MappingsExist("PAZARYERIOZELLIKDEGER")) return;
  const TXQuery mapping(SQLWithNoLock("SELECT OZELLIK_KODU,DEGER_KODU,PAZARYERIID,OZELLIKPAZARYERIID FROM "
                                      "PAZARYERIOZELLIKDEGER WHERE OZELLIK_KODU=$0 AND DEGER_KODU=$1"),
                        feature, value);
  if (!mapping.Found()) return;
  const QString field = mapping["OZELLIKPAZARYERIID"].AsString();
  const QString id = mapping["PAZARYERIID"].AsString();
  Delete([&](TTivoraService& service) { return service.DeleteVariantOptionValue(field, id); });
}
