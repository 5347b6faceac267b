#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "platform/system/library.h"

class IDataGlobal;

// The library of the bank's print and e-mail designs. Each entry takes the session's data, the design type,
// the transfer kind, the reference number, the receipt number, the day and the batch flag; a batch prints
// the transfers of one receipt number or day.
inline constexpr char kBankDesignLibrary[] = "BankaDzn.DLL";
inline constexpr int kBankDesignType = 21;

inline constexpr Export<void(const IDataGlobal&, int design_type, int kind, const QString& reference,
                             const QString& receipt, TDateTime day, bool batch)>
    kHavaleEftBasim{"HavaleEftBasim"};
inline constexpr Export<void(const IDataGlobal&, int design_type, int kind, const QString& reference,
                             const QString& receipt, TDateTime day, bool batch, int design, QString& html)>
    kBankEPostaBasim{"EPostaBasim"};
inline constexpr Export<void(const IDataGlobal&, int design_type, int kind, const QString& reference,
                             const QString& receipt, TDateTime day, bool batch, int design,
                             const QString& folder, QString& html)>
    kBankEPostaBasimWithPDF{"EPostaBasimWithPDF"};
