#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

#include "services/marketplace/marketplace_log.h"
#include "services/marketplace/marketplace_records.h"

class LRestClient;

// The client of the e-commerce marketplace's REST interface. It signs in with the marketplace user's name and
// password and then reads and writes brands, categories, products, variants, custom fields and their values,
// orders and shipments. No operation throws: each answers the marketplace's reply, or the error as JSON with
// "status" set to what went wrong, and IsSuccessful tells which.
//
// Where it goes is a setting of the installation, section PAZARYERI: URL and CLIENTID, or TESTURL and
// TESTCLIENTID when TIVORATEST is on or the installation is the customer TESTMUSTERINO. The two client
// secrets are in the secret store, as PAZARYERI.CLIENTSECRET and PAZARYERI.TESTCLIENTSECRET.
class TTivoraService {
 public:
  TTivoraService();
  ~TTivoraService();

  bool IsSuccessful() const { return successful_; }
  bool IsTest() const { return test_; }

  // The password as the marketplace parameters store it.
  QJsonObject Login(const QString& user_name, const QString& password);

  QJsonObject GetBrands();
  QJsonObject GetCategories();
  QJsonObject GetCargoFirms();
  QJsonObject GetOrders(int page);
  QJsonObject GetProducts(int page);
  QJsonObject GetVariants(int page);
  QJsonObject GetProductByID(const QString& product_id);
  QJsonObject GetVariantByID(const QString& product_id, const QString& variant_id);
  QJsonObject GetVariantOptions(bool filtered);
  QJsonObject GetCargoStatus(const QString& provider, const QString& tracking_number);

  QJsonObject PostBrand(const TBrand& brand);
  QJsonObject PostCategory(const TCategory& category);
  QJsonObject PostProduct(const TItem& item);
  QJsonObject PostVariant(const TVariant& variant);
  QJsonObject PostVariantOption(const TVariantOption& option);
  QJsonObject PostVariantOptionValue(const TVariantOptionValue& value);
  QJsonObject PostCargo(const TCargo& cargo);

  QJsonObject PutBrand(const TBrand& brand);
  QJsonObject PutCategory(const TCategory& category);
  QJsonObject PutProduct(const TItem& item);
  QJsonObject PutVariant(const TVariant& variant);
  QJsonObject PutVariantOption(const TVariantOption& option);
  QJsonObject PutVariantOptionValue(const TVariantOptionValue& value);
  QJsonObject PutOrder(const TOrder& order);

  QJsonObject DeleteBrand(const QString& id);
  QJsonObject DeleteCategory(const QString& id);
  QJsonObject DeleteProduct(const QString& id);
  QJsonObject DeleteVariantOption(const QString& id);
  QJsonObject DeleteVariantOptionValue(const QString& custom_field_id, const QString& value_id);

  // What the client is connected to; never its token.
  QJsonObject ToJson() const;

  enum class Verb { kGet, kPost, kPut, kDelete };

 private:
  struct Call;
  QJsonObject Run(const Call& call);

  std::unique_ptr<LRestClient> rest_client_;
  bool successful_ = false;
  bool test_ = false;
  QString token_;
  QString url_base_;
  TMarketPlaceLog log_;
};
