#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "platform/base/date_time.h"

// The marketplace's objects as the local screens fill them and the marketplace client sends them. TivoraID is
// an object's id at the marketplace, InckeyNo the key of the local row; the two dates tell when the local
// row changed and when it was last sent. Each ToJson writes every field under its own name.

struct TBrand {
  QString BrandName;
  QString Description;
  TDateTime UpdateDate = 0;
  TDateTime IntegrationDate = 0;
  QString TivoraID;
  int InckeyNo = 0;

  QJsonObject ToJson() const;
};

struct TCategory {
  QString CategoryName;
  QString Description;
  double PriceIncreaseRate = 0;
  double ConstantPrice = 0;
  TDateTime UpdateDate = 0;
  TDateTime IntegrationDate = 0;
  QString TivoraID;
  int InckeyNo = 0;
  int ParentInckeyNo = 0;
  QString ParentTivoraID;

  QJsonObject ToJson() const;
};

// How a product's price is reduced.
enum TDiscountOption { doNone = 0, doPercent = 1, doFixedPrice = 2 };

// A product.
struct TItem {
  QString ItemCode;
  QString ItemName;
  double TaxRate = 0;
  QString ItemTitle;
  QString InvoiceDescription;
  QString Barcode;
  QString UnitCode;
  QString ItemDescription;
  QString ItemDescriptionDisplayed;
  QString Brand;
  QString BrandID;
  QString Category;
  QString CategoryID;
  double WarehouseBalance = 0;
  double OrderAmount = 0;
  double TransactionAmount = 0;
  QString Currency;
  QString TivoraCurrency;
  int KavrelCurrency = 0;
  double Price = 0;
  double PurchasePrice = 0;
  int MaxSaleAmount = 0;
  int ReductionAmount = 0;
  double Width = 0;
  double Size = 0;  // the length
  double Height = 0;
  double Weight = 0;
  double Deci = 0;
  TDateTime UpdateDate = 0;
  TDateTime IntegrationDate = 0;
  QString TivoraID;
  int InckeyNo = 0;
  double ItemAmount = 0;
  double ItemRemainingAmount = 0;
  int DiscountOption = doNone;
  double DiscountValue = 0;  // the percent, or the discounted price
  QString SKU;
  bool IsVariant = false;

  QJsonObject ToJson() const;
};

// A custom field of the marketplace, which a variant feature is sent as.
struct TVariantOption {
  QString VariantOptionCode;
  QString VariantOptionName;
  TDateTime UpdateDate = 0;
  TDateTime IntegrationDate = 0;
  QString TivoraID;
  int InckeyNo = 0;

  QJsonObject ToJson() const;
};

// A value of a custom field. VariantOptionID is the field's marketplace id, TivoraID the value's own.
struct TVariantOptionValue {
  QString VariantOptionCode;
  QString VariantOptionID;
  QString VariantOptionValueCode;
  QString VariantOptionValueName;
  TDateTime UpdateDate = 0;
  TDateTime IntegrationDate = 0;
  QString TivoraID;
  int InckeyNo = 0;

  QJsonObject ToJson() const;
};

// A product variant, with the custom-field values that make it.
struct TVariant {
  QString ItemCode;
  QString ItemName;
  QString ItemTivoraID;
  QString VariantCode;
  QString VariantName;
  double Price = 0;
  double WarehouseBalance = 0;
  double OrderAmount = 0;
  double TransactionAmount = 0;
  QString Barcode;
  TDateTime UpdateDate = 0;
  TDateTime IntegrationDate = 0;
  QString TivoraID;
  int InckeyNo = 0;
  std::optional<QList<TVariantOptionValue>> VariantOptions;  // absent until the caller fills it
  double StockAmount = 0;
  QString SKU;

  QJsonObject ToJson() const;
};

struct TOrderItem {
  QString TivoraID;
  QString ItemCode;
  QString ItemName;
  double Quantity = 0;
  double Price = 0;
  double TaxRate = 0;
  QString InvoiceDescription;
  bool IsVariant = false;
  TVariant Variant;  // the variant ordered, when IsVariant

  QJsonObject ToJson() const;
};

struct TOrder {
  QString OrderNo;
  TDateTime Date = 0;
  QString CustomerName;
  QString CustomerAddress;
  QString CustomerCity;
  QString CustomerDistrict;
  QString CustomerCountry;
  QString CustomerEMail;
  QString CustomerPhone;
  QString TaxOffice;
  QString TaxNumber;
  QString MarketPlace;
  QString CargoProvider;
  QString CargoTrackingNumber;
  QString DeliveryCustomerName;
  QString DeliveryAdress;
  QString DeliveryPhone;
  double OrderTotal = 0;
  double Discount = 0;
  double CargoTotal = 0;
  double PaymentTotal = 0;
  QList<TOrderItem> ItemList;
  int InckeyNo = 0;
  QString TivoraID;
  TDateTime UpdateDate = 0;
  TDateTime IntegrationDate = 0;
  QString KavrelOrderNo;
  TDateTime InvoiceSendDate = 0;
  TDateTime EInvoiceSendDate = 0;
  bool HasEInvoiceOrEArchive = false;
  QString InvoiceNo;  // the invoice data go to the marketplace only with it
  QString GibInvoiceNo;
  QString CustomerCode;
  TDateTime InvoiceDate = 0;
  QString EDocPDFBase64;
  QString EDocPDFLink;

  QJsonObject ToJson() const;
};

// One package of a shipment.
struct TPackageInfo {
  double VolumetricWeight = 0;
  double Weight = 0;
  QString BarcodeNumber;
  QString ProductNumber;
  QString Description;

  QJsonObject ToJson() const;
};

// A shipment to prepare for a trade document.
struct TCargo {
  bool Selected = false;
  int DocType = 0;  // the document's kind, numbered as the trade documents number theirs
  QString DocTypeName;
  QString DATType;
  QString DocNo;
  TDateTime Date = 0;
  QString CustomerCode;
  QString CustomerName;
  QString TaxTCKNID;  // the tax or identity number
  QString Address;
  QString PostalCode;
  QString Distcrict;
  QString City;
  QString Country;
  QString PhoneNumber;
  QString EMail;
  QList<TPackageInfo> PackageInfoList;
  QString PackageInfoName;
  int CargoCount = 0;
  QString CargoProvider;
  QString CargoKey;
  int InckeyNo = 0;

  QJsonObject ToJson() const;
};
