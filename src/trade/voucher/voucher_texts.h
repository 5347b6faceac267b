#pragma once

#include <QString>
#include <initializer_list>

#include "core/baselib/messages.h"
#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

// The kinds of accounting line that the description service tells apart.
enum VoucherLineKind {
  kGoodsLine = 0,  // goods, stock, project, non-deductible expense, warehouse and transfer lines
  kDiscountLine = 1,
  kVatLine = 2,  // and the withholding counter line
  kExtraCost1Line = 3,
  kExtraCost2Line = 4,  // and the withholding lines
  kOtvLine = 5,
  kCurrentAccountLine = 6,
  kRoundingLine = 7,
  kImportLine = 8,
  kExtraCost3Line = 140,
  kGekapLine = 141,
  kGekapPackagingLine = 142,
  kOtvWithholdingLine = 143,
};

// The voucher's messages are those of the trade documents.
inline constexpr int kVoucherModule = 1;
inline QString Text(int number) { return GetModulMessageText(number, kVoucherModule); }

inline bool IsKind(TAltFat kind, std::initializer_list<TAltFat> kinds) {
  for (TAltFat one : kinds)
    if (one == kind) return true;
  return false;
}

inline bool IsType(TFatTip type, std::initializer_list<TFatTip> types) {
  for (TFatTip one : types)
    if (one == type) return true;
  return false;
}

// A date counts as set from 2 January 1900 on.
inline bool DateSet(TDateTime date) { return date > 2.0; }

// The name that marks extra cost 2 as the withholding.
inline const QString kWithholdingName = QStringLiteral("TEVKİFAT");
