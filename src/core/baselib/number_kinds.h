#pragma once

#include <QString>
#include <array>

class QWidget;

// What a number is, which decides how many decimals a user sees of it.
enum TKDSType {
  kdstNone,
  kdstMiktar,       // quantity
  kdstOran,         // rate
  kdstTutar,        // amount
  kdstDovTutar,     // amount in foreign currency
  kdstFirmaDovTut,  // amount in the company's currency
  kdstFiyat,        // price
  kdstKur,          // exchange rate
  kdstDovFiyat,     // price in foreign currency
};

// Always show the decimals, or leave out trailing zeros.
enum TKDSOndalikTipi { notTamGoster, notSifirGosterme };

// The number of decimals of each kind.
using TKDSVal = std::array<qint16, 9>;

QString GetKDSTypeCaption(TKDSType kind);

// A user's settings in a program. The values stay as they are when nobody has any; the result is true when
// the session, or the lookup library, says that it supplied them.
TKDSOndalikTipi GetDecimalType(int user, int module, int program);
bool GetDecimalValues(int user, int module, int program, TKDSVal& values);

// The same for the program of the form that holds the control.
TKDSOndalikTipi GetFormDecimalType(const QWidget* control);
bool GetFormDecimalValues(const QWidget* control, TKDSVal& values);

// The decimals of a kind, and its mask for FormatFloat, in the running program.
int GetDecimals(TKDSType kind);
QString GetAmountFormatMask(TKDSType kind);

// The message by which a form is asked for its program; WParam is a FormDecimalsQuery.
inline constexpr int kFormDecimalsMessage = 1042;

enum FormDecimalsQuery {
  kQueryAnswers,
  kQueryProgram,
  kQueryModule,
  kQueryHasOwnDecimals,
  // The message's Data is the TKDSVal* to fill.
  kQueryFillDecimals,
};
