#pragma once

#include <QVariant>
#include <map>

#include "stock/labels/label_design.h"
#include "stock/labels/label_parameters.h"

// The values of one label: a text or a number by content position, and by field number for the fields of
// the print-design catalogue (FATALAN), which start at 1000.
using LabelValues = std::map<int, QVariant>;

// The catalogue's fields that the label layer fills, by group: 1 the document, 4 its line, 5 the current
// account, 12 the stock.
namespace catalogue {
inline constexpr int kDocumentNumber = 1001, kDocumentDate = 1002, kDocumentAccount = 1003,
                     kDocumentNote = 1004, kDocumentProject = 1005;
inline constexpr int kLineStock = 1401, kLineQuantity = 1402, kLinePrice = 1403, kLineNote = 1404,
                     kLineOrder = 1405;
inline constexpr int kAccountName = 1501, kAccountCity = 1502, kAccountDistrict = 1503, kAccountPhone = 1504;
inline constexpr int kVariantCode = 1201, kVariantName = 1202, kPriceGroup = 1203;
}  // namespace catalogue

// The stock card of the job's record, its list prices on the job's side, date and group, and the job's
// texts. Raises when the stock does not exist.
LabelValues StockLabelValues(const TBarkodYazParam& param);

// What a field prints: its fixed text, or its content with the design's decimals, other-currency price and
// rounding; a text from its order number on and cut to its length.
QString FieldText(const LabelField& field, const LabelValues& values);
