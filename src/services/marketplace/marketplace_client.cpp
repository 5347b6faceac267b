#include "services/marketplace/marketplace_client.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/name_scrambler.h"
#include "platform/base/exception.h"
#include "platform/system/secret_store.h"
#include "services/rest/rest_client.h"

namespace {

constexpr char kSection[] = "PAZARYERI";

const QString kBrands = "/api/v2/definitions/brands";
const QString kCategories = "/api/v2/definitions/categories";
const QString kProducts = "/api/v2/products";
const QString kVariants = "/api/v2/productVariants";
const QString kVariant = "/api/v2/productVariant";
const QString kCustomFields = "/api/v2/definitions/customfields";
const QString kCustomFieldValues = "/api/v2/definitions/customfieldsvalue";
const QString kOrders = "/api/v2/orders";

QString Compact(const QJsonObject& object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// An id from a record or a reply goes into a path as data, never as more of the path.
QString Id(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

QString Page(int page) { return "?page=" + QString::number(page); }

QJsonObject Filter(const QString& field, int op, const QJsonValue& value) {
  return {{"field", field}, {"operator", op}, {"value", value}};
}

QJsonObject Filters(const QJsonArray& filters) { return {{"filters", filters}}; }

const QJsonObject kNotTransferred = Filters({Filter("is_transferred", 1, 0)});

QJsonObject BrandBody(const TBrand& brand) {
  return {{"name", brand.BrandName}, {"description", brand.Description}, {"is_transferred", 1}};
}

QJsonObject CategoryBody(const TCategory& category, bool always_parent) {
  QJsonObject body{{"name", category.CategoryName},
                   {"description", category.Description},
                   {"price_percent", category.PriceIncreaseRate},
                   {"price", category.ConstantPrice},
                   {"is_transferred", 1}};
  if (always_parent || !category.ParentTivoraID.isEmpty()) body["parent_id"] = category.ParentTivoraID;
  return body;
}

QJsonObject ProductBody(const TItem& item, bool create) {
  QJsonObject body{
      {"status", 1},
      {"is_variant", create ? false : item.IsVariant},
      {"name", item.ItemName},
      {"subtitle", item.ItemTitle},
      {"description", item.ItemDescription},
      {"barcode", item.Barcode},
      {"sku", item.SKU},
      {"unit_code", item.UnitCode},
      {"stock_amount", create ? item.TransactionAmount : item.ItemAmount},
      {"remining_amount", create ? 0.0 : item.ItemRemainingAmount},
      {"name_on_invoice", item.InvoiceDescription},
      {"market_price", item.Price},
      {"purchase_price", item.PurchasePrice},
      {"price", item.Price},
      {"currency", item.TivoraCurrency},
      {"max_sales_amount", item.MaxSaleAmount},
      {"stock_reduction_amount", item.ReductionAmount},
      {"category_id", item.CategoryID},
      {"brand_id", item.BrandID},
      {"tax", item.TaxRate},
      {"width", item.Width},
      {"height", item.Height},
      {"weight", item.Weight},
      {"length", item.Size},
      {"mpn", "MPN-99999999"},
      {"pdf", ""},
      {"is_entegrated", 1},
      {"discount_option", item.DiscountOption},
  };
  if (create) body["pdflink"] = "";
  if (item.DiscountOption == doPercent) {
    body["price"] = item.Price - item.Price * item.DiscountValue / 100;
    body["discount_percent"] = item.DiscountValue;
  } else if (item.DiscountOption == doFixedPrice) {
    body["market_price"] = body["price"] = item.DiscountValue;
  }
  return body;
}

QJsonObject VariantBody(const TVariant& variant, bool create) {
  QJsonArray values;
  if (variant.VariantOptions) {
    for (const TVariantOptionValue& value : *variant.VariantOptions)
      values.append(QJsonObject{{"customfieldvalueid", value.TivoraID}});
  } else if (!create) {
    values.append(QJsonObject());  // what the marketplace has always been sent for an update
  }
  return {{"status", 1},
          {"sku", create ? variant.VariantCode : variant.SKU},
          {"stockAmount", variant.StockAmount},
          {"product_id", variant.ItemTivoraID},
          {"price", variant.Price},
          {"name", create ? variant.VariantName : variant.ItemName},
          {"barcode", variant.Barcode},
          {"remainingAmount", 0},
          {"is_transferred", 1},
          {"customfieldvalues", values}};
}

QJsonObject OrderBody(const TOrder& order) {
  QJsonObject body{{"is_transferred", 1}};
  if (order.InvoiceNo.isEmpty()) return body;
  body["invoice_integration"] = "Kavrel";
  body["invoice_integration_id"] = order.InvoiceNo + order.CustomerCode;
  body["invoice_number"] = order.GibInvoiceNo;
  body["invoice_date"] = FormatDateTime("yyyy-mm-dd hh:nn:ss", order.InvoiceDate);
  if (!order.EDocPDFBase64.isEmpty()) body["pdf"] = order.EDocPDFBase64;
  if (!order.EDocPDFLink.isEmpty()) body["pdflink"] = order.EDocPDFLink;
  return body;
}

QJsonObject CargoBody(const TCargo& cargo) {
  QJsonObject body{{"provider", cargo.CargoProvider},
                   {"cargo_key", cargo.CargoKey},
                   {"invoice_key", cargo.CargoKey},
                   {"integration_code", cargo.CargoKey},
                   {"receiver_name", cargo.CustomerName},
                   {"receiver_identification_no", cargo.TaxTCKNID},
                   {"receiver_address", cargo.Address},
                   {"receiver_postalcode", cargo.PostalCode},
                   {"receiver_district", cargo.Distcrict},
                   {"receiver_city", cargo.City},
                   {"receiver_country", cargo.Country},
                   {"receiver_phone", cargo.PhoneNumber},
                   {"receiver_email", cargo.EMail},
                   {"package_description", cargo.DocNo + " belgesi için kargo gönderimi."}};
  if (!cargo.PackageInfoList.isEmpty()) {
    QJsonArray pieces;
    for (const TPackageInfo& package : cargo.PackageInfoList)
      pieces.append(QJsonObject{{"volumetricweight", package.VolumetricWeight},
                                {"weight", package.Weight},
                                {"barcodenumber", package.BarcodeNumber},
                                {"productnumber", package.ProductNumber},
                                {"description", package.Description}});
    body["piece_details"] = pieces;
  }
  return body;
}

QString Setting(const char* key) { return ReadPrgParam(kSection, key).trimmed(); }

}  // namespace

// One request: where it goes, what it carries, and under which names the log notes it (none when empty).
struct TTivoraService::Call {
  Verb verb;
  QString path;
  std::optional<QJsonObject> body;
  QString request_log;
  QString response_log;
};

TTivoraService::TTivoraService() : rest_client_(std::make_unique<LRestClient>()) {
  const QString test_customer = Setting("TESTMUSTERINO");
  test_ = GetPrgParamBool(kSection, "TIVORATEST") ||
          (!test_customer.isEmpty() && Session().CustomerId.trimmed() == test_customer);
  url_base_ = Setting(test_ ? "TESTURL" : "URL");
  while (url_base_.endsWith('/')) url_base_.chop(1);
}

TTivoraService::~TTivoraService() = default;

QJsonObject TTivoraService::Login(const QString& user_name, const QString& password) {
  successful_ = false;
  QHttpMultiPart form(QHttpMultiPart::FormDataType);
  const auto add = [&form](const char* name, const QString& value) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QString("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    form.append(part);
  };
  add("client_id", Setting(test_ ? "TESTCLIENTID" : "CLIENTID"));
  add("client_secret", ReadSecret(test_ ? "PAZARYERI.TESTCLIENTSECRET" : "PAZARYERI.CLIENTSECRET"));
  add("grant_type", "password");
  add("username", user_name);
  add("password", ScrambleText(password));
  try {
    const auto reply = rest_client_->POST2JSONFormData(url_base_ + "/api/v2/oauth/token", form);
    successful_ = true;
    token_ = reply ? (*reply)["access_token"].toString() : QString();
    return reply.value_or(QJsonObject());
  } catch (const std::exception& error) {
    QString body;
    const QString message = ExceptionText(error);
    const bool answered = rest_client_->IsRestException(error, body);
    QJsonObject result = QJsonDocument::fromJson((answered ? body : message).toUtf8()).object();
    result["status"] = message;
    return result;
  }
}

QJsonObject TTivoraService::Run(const Call& call) {
  successful_ = false;
  const QString url = url_base_ + call.path;
  const QString body = call.body ? Compact(*call.body) : QString();
  const QString header = "Authorization: Bearer " + token_;
  if (!call.request_log.isEmpty()) log_.RequestLog(call.request_log, url, body);

  QJsonObject result;
  // An empty reply is logged as an empty text, not as an empty object.
  bool replied_empty = false;
  try {
    LRestClient::Reply reply;
    switch (call.verb) {
      case Verb::kGet:
        reply = rest_client_->GET2JSON(url, header, body);
        break;
      case Verb::kPost:
        reply = rest_client_->POST2JSON(url, body, header);
        break;
      case Verb::kPut:
        reply = rest_client_->PUT2JSON(url, body, header);
        break;
      case Verb::kDelete:
        reply = rest_client_->DELETE2JSON(url, body, header);
        break;
    }
    successful_ = true;
    replied_empty = !reply;
    result = reply.value_or(QJsonObject());
  } catch (const std::exception& error) {
    QString answer;
    const QString message = ExceptionText(error);
    const bool answered = rest_client_->IsRestException(error, answer);
    result = QJsonDocument::fromJson((answered ? answer : message).toUtf8()).object();
    result["status"] = message;
  }
  if (!call.response_log.isEmpty())
    log_.ResponseLog(call.response_log, url, replied_empty ? QString() : Compact(result));
  return result;
}

QJsonObject TTivoraService::GetBrands() { return Run({Verb::kGet, kBrands, kNotTransferred}); }

QJsonObject TTivoraService::GetCategories() { return Run({Verb::kGet, kCategories, kNotTransferred}); }

QJsonObject TTivoraService::GetCargoFirms() {
  return Run({Verb::kGet, "/api/v3/cargo/providers", {}, "GetCargoFirms", "GetCargoFirmsResponse"});
}

QJsonObject TTivoraService::GetOrders(int page) {
  const QJsonObject filters =
      Filters({Filter("is_transferred", 1, 0), Filter("status", 14, "cancelled,return")});
  return Run({Verb::kPost, "/api/v2/orderFiltered" + Page(page), filters, "GetOrder", "GetOrdersResponse"});
}

QJsonObject TTivoraService::GetProducts(int page) {
  return Run({Verb::kGet, kProducts + Page(page), Filters({Filter("is_entegrated", 1, 0)}), "GetProducts",
              "GetProductsResponse"});
}

QJsonObject TTivoraService::GetVariants(int page) {
  return Run({Verb::kGet, kVariants + Page(page), kNotTransferred});
}

QJsonObject TTivoraService::GetProductByID(const QString& product_id) {
  return Run({Verb::kGet, kProducts + "/" + Id(product_id)});
}

QJsonObject TTivoraService::GetVariantByID(const QString& product_id, const QString& variant_id) {
  return Run({Verb::kGet, kVariant + "/" + Id(product_id), Filters({Filter("id", 1, variant_id)})});
}

QJsonObject TTivoraService::GetVariantOptions(bool filtered) {
  return Run({Verb::kPost, "/api/v2/definitions/customfieldsFiltered",
              filtered ? std::optional(kNotTransferred) : std::nullopt});
}

QJsonObject TTivoraService::GetCargoStatus(const QString& provider, const QString& tracking_number) {
  return Run({Verb::kGet,
              "/api/v3/cargo/packageinfo?provider=" + Id(provider) + "&trackingNumber=" + Id(tracking_number),
              {},
              "GetCargoStatus",
              "GetCargoStatusResponse"});
}

QJsonObject TTivoraService::PostBrand(const TBrand& brand) {
  return Run({Verb::kPost, kBrands, BrandBody(brand)});
}

QJsonObject TTivoraService::PutBrand(const TBrand& brand) {
  return Run({Verb::kPut, kBrands + "/" + Id(brand.TivoraID), BrandBody(brand)});
}

QJsonObject TTivoraService::DeleteBrand(const QString& id) {
  return Run({Verb::kDelete, kBrands + "/" + Id(id)});
}

QJsonObject TTivoraService::PostCategory(const TCategory& category) {
  return Run({Verb::kPost, kCategories, CategoryBody(category, true)});
}

QJsonObject TTivoraService::PutCategory(const TCategory& category) {
  return Run(
      {Verb::kPut, kCategories + "/" + Id(category.TivoraID), CategoryBody(category, false), "PutCategory"});
}

QJsonObject TTivoraService::DeleteCategory(const QString& id) {
  return Run({Verb::kDelete, kCategories + "/" + Id(id)});
}

QJsonObject TTivoraService::PostProduct(const TItem& item) {
  return Run({Verb::kPost, kProducts, ProductBody(item, true), "PostProduct"});
}

QJsonObject TTivoraService::PutProduct(const TItem& item) {
  return Run({Verb::kPut, kProducts + "/" + Id(item.TivoraID), ProductBody(item, false), "PutProduct"});
}

QJsonObject TTivoraService::DeleteProduct(const QString& id) {
  return Run({Verb::kDelete, kProducts + "/" + Id(id)});
}

QJsonObject TTivoraService::PostVariant(const TVariant& variant) {
  return Run({Verb::kPost, kVariant, VariantBody(variant, true), "PostVariant"});
}

QJsonObject TTivoraService::PutVariant(const TVariant& variant) {
  return Run({Verb::kPut, kVariant + "/" + Id(variant.TivoraID), VariantBody(variant, false), "PutVariant"});
}

QJsonObject TTivoraService::PostVariantOption(const TVariantOption& option) {
  return Run({Verb::kPost, kCustomFields,
              QJsonObject{{"name", option.VariantOptionName}, {"is_transferred", 1}}, "PostVariantOption"});
}

QJsonObject TTivoraService::PutVariantOption(const TVariantOption& option) {
  return Run({Verb::kPut, kCustomFields + "/" + Id(option.TivoraID),
              QJsonObject{{"name", option.VariantOptionName}, {"is_transferred", 1}}});
}

QJsonObject TTivoraService::DeleteVariantOption(const QString& id) {
  return Run({Verb::kDelete, kCustomFields + "/" + Id(id)});
}

QJsonObject TTivoraService::PostVariantOptionValue(const TVariantOptionValue& value) {
  const QJsonArray values{QJsonObject{{"name", value.VariantOptionValueName}, {"is_transferred", 1}}};
  return Run({Verb::kPost, kCustomFieldValues + "/" + Id(value.VariantOptionID),
              QJsonObject{{"values", values}}, "PostVariantOptionValue"});
}

QJsonObject TTivoraService::PutVariantOptionValue(const TVariantOptionValue& value) {
  const QJsonArray values{
      QJsonObject{{"id", value.TivoraID}, {"name", value.VariantOptionValueName}, {"is_transferred", 1}}};
  return Run({Verb::kPut, kCustomFields + "/" + Id(value.VariantOptionID), QJsonObject{{"values", values}}});
}

QJsonObject TTivoraService::DeleteVariantOptionValue(const QString& custom_field_id,
                                                     const QString& value_id) {
  return Run({Verb::kDelete, "/api/v2/definitions/productVariant/" + Id(custom_field_id),
              QJsonObject{{"values", QJsonArray{QJsonObject{{"id", value_id}}}}},
              "DeleteVariantOptionValue"});
}

QJsonObject TTivoraService::PutOrder(const TOrder& order) {
  return Run({Verb::kPut, kOrders + "/" + Id(order.TivoraID), OrderBody(order), "PutOrder"});
}

QJsonObject TTivoraService::PostCargo(const TCargo& cargo) {
  return Run({Verb::kPost, "/api/v3/cargo/prepare", CargoBody(cargo), "PostCargo", "PostCargoResponse"});
}

QJsonObject TTivoraService::ToJson() const {
  return {
      {"IsSuccessful", successful_}, {"IsTest", test_}, {"urlBase", url_base_}, {"logFile", log_.LogFile()}};
}
