#include "services/marketplace/marketplace_records.h"

#include <QJsonArray>

namespace {

QString DateText(TDateTime value) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", value); }

template <typename Record>
QJsonArray ArrayOf(const QList<Record>& records) {
  QJsonArray array;
  for (const Record& record : records) array.append(record.ToJson());
  return array;
}

}  // namespace

QJsonObject TBrand::ToJson() const {
  return {{"BrandName", BrandName},
          {"Description", Description},
          {"UpdateDate", DateText(UpdateDate)},
          {"IntegrationDate", DateText(IntegrationDate)},
          {"TivoraID", TivoraID},
          {"InckeyNo", InckeyNo}};
}

QJsonObject TCategory::ToJson() const {
  return {{"CategoryName", CategoryName},
          {"Description", Description},
          {"PriceIncreaseRate", PriceIncreaseRate},
          {"ConstantPrice", ConstantPrice},
          {"UpdateDate", DateText(UpdateDate)},
          {"IntegrationDate", DateText(IntegrationDate)},
          {"TivoraID", TivoraID},
          {"InckeyNo", InckeyNo},
          {"ParentInckeyNo", ParentInckeyNo},
          {"ParentTivoraID", ParentTivoraID}};
}

QJsonObject TItem::ToJson() const {
  return {{"ItemCode", ItemCode},
          {"ItemName", ItemName},
          {"TaxRate", TaxRate},
          {"ItemTitle", ItemTitle},
          {"InvoiceDescription", InvoiceDescription},
          {"Barcode", Barcode},
          {"UnitCode", UnitCode},
          {"ItemDescription", ItemDescription},
          {"ItemDescriptionDisplayed", ItemDescriptionDisplayed},
          {"Brand", Brand},
          {"BrandID", BrandID},
          {"Category", Category},
          {"CategoryID", CategoryID},
          {"WarehouseBalance", WarehouseBalance},
          {"OrderAmount", OrderAmount},
          {"TransactionAmount", TransactionAmount},
          {"Currency", Currency},
          {"TivoraCurrency", TivoraCurrency},
          {"KavrelCurrency", KavrelCurrency},
          {"Price", Price},
          {"PurchasePrice", PurchasePrice},
          {"MaxSaleAmount", MaxSaleAmount},
          {"ReductionAmount", ReductionAmount},
          {"Width", Width},
          {"Size", Size},
          {"Height", Height},
          {"Weight", Weight},
          {"Deci", Deci},
          {"UpdateDate", DateText(UpdateDate)},
          {"IntegrationDate", DateText(IntegrationDate)},
          {"TivoraID", TivoraID},
          {"InckeyNo", InckeyNo},
          {"ItemAmount", ItemAmount},
          {"ItemRemainingAmount", ItemRemainingAmount},
          {"DiscountOption", DiscountOption},
          {"DiscountValue", DiscountValue},
          {"SKU", SKU},
          {"IsVariant", IsVariant}};
}

QJsonObject TVariantOption::ToJson() const {
  return {{"VariantOptionCode", VariantOptionCode},
          {"VariantOptionName", VariantOptionName},
          {"UpdateDate", DateText(UpdateDate)},
          {"IntegrationDate", DateText(IntegrationDate)},
          {"TivoraID", TivoraID},
          {"InckeyNo", InckeyNo}};
}

QJsonObject TVariantOptionValue::ToJson() const {
  return {{"VariantOptionCode", VariantOptionCode},
          {"VariantOptionID", VariantOptionID},
          {"VariantOptionValueCode", VariantOptionValueCode},
          {"VariantOptionValueName", VariantOptionValueName},
          {"UpdateDate", DateText(UpdateDate)},
          {"IntegrationDate", DateText(IntegrationDate)},
          {"TivoraID", TivoraID},
          {"InckeyNo", InckeyNo}};
}

QJsonObject TVariant::ToJson() const {
  return {{"ItemCode", ItemCode},
          {"ItemName", ItemName},
          {"ItemTivoraID", ItemTivoraID},
          {"VariantCode", VariantCode},
          {"VariantName", VariantName},
          {"Price", Price},
          {"WarehouseBalance", WarehouseBalance},
          {"OrderAmount", OrderAmount},
          {"TransactionAmount", TransactionAmount},
          {"Barcode", Barcode},
          {"UpdateDate", DateText(UpdateDate)},
          {"IntegrationDate", DateText(IntegrationDate)},
          {"TivoraID", TivoraID},
          {"InckeyNo", InckeyNo},
          {"VariantOptions", VariantOptions ? QJsonValue(ArrayOf(*VariantOptions)) : QJsonValue()},
          {"StockAmount", StockAmount},
          {"SKU", SKU}};
}

QJsonObject TOrderItem::ToJson() const {
  return {{"TivoraID", TivoraID},
          {"ItemCode", ItemCode},
          {"ItemName", ItemName},
          {"Quantity", Quantity},
          {"Price", Price},
          {"TaxRate", TaxRate},
          {"InvoiceDescription", InvoiceDescription},
          {"IsVariant", IsVariant},
          {"Variant", Variant.ToJson()}};
}

QJsonObject TOrder::ToJson() const {
  return {{"OrderNo", OrderNo},
          {"Date", DateText(Date)},
          {"CustomerName", CustomerName},
          {"CustomerAddress", CustomerAddress},
          {"CustomerCity", CustomerCity},
          {"CustomerDistrict", CustomerDistrict},
          {"CustomerCountry", CustomerCountry},
          {"CustomerEMail", CustomerEMail},
          {"CustomerPhone", CustomerPhone},
          {"TaxOffice", TaxOffice},
          {"TaxNumber", TaxNumber},
          {"MarketPlace", MarketPlace},
          {"CargoProvider", CargoProvider},
          {"CargoTrackingNumber", CargoTrackingNumber},
          {"DeliveryCustomerName", DeliveryCustomerName},
          {"DeliveryAdress", DeliveryAdress},
          {"DeliveryPhone", DeliveryPhone},
          {"OrderTotal", OrderTotal},
          {"Discount", Discount},
          {"CargoTotal", CargoTotal},
          {"PaymentTotal", PaymentTotal},
          {"ItemList", ArrayOf(ItemList)},
          {"InckeyNo", InckeyNo},
          {"TivoraID", TivoraID},
          {"UpdateDate", DateText(UpdateDate)},
          {"IntegrationDate", DateText(IntegrationDate)},
          {"KavrelOrderNo", KavrelOrderNo},
          {"InvoiceSendDate", DateText(InvoiceSendDate)},
          {"EInvoiceSendDate", DateText(EInvoiceSendDate)},
          {"HasEInvoiceOrEArchive", HasEInvoiceOrEArchive},
          {"InvoiceNo", InvoiceNo},
          {"GibInvoiceNo", GibInvoiceNo},
          {"CustomerCode", CustomerCode},
          {"InvoiceDate", DateText(InvoiceDate)},
          {"EDocPDFBase64", EDocPDFBase64},
          {"EDocPDFLink", EDocPDFLink}};
}

QJsonObject TPackageInfo::ToJson() const {
  return {{"VolumetricWeight", VolumetricWeight},
          {"Weight", Weight},
          {"BarcodeNumber", BarcodeNumber},
          {"ProductNumber", ProductNumber},
          {"Description", Description}};
}

QJsonObject TCargo::ToJson() const {
  return {{"Selected", Selected},
          {"DocType", DocType},
          {"DocTypeName", DocTypeName},
          {"DATType", DATType},
          {"DocNo", DocNo},
          {"Date", DateText(Date)},
          {"CustomerCode", CustomerCode},
          {"CustomerName", CustomerName},
          {"TaxTCKNID", TaxTCKNID},
          {"Address", Address},
          {"PostalCode", PostalCode},
          {"Distcrict", Distcrict},
          {"City", City},
          {"Country", Country},
          {"PhoneNumber", PhoneNumber},
          {"EMail", EMail},
          {"PackageInfoList", ArrayOf(PackageInfoList)},
          {"PackageInfoName", PackageInfoName},
          {"CargoCount", CargoCount},
          {"CargoProvider", CargoProvider},
          {"CargoKey", CargoKey},
          {"InckeyNo", InckeyNo}};
}
