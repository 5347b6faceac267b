#pragma once

#include <QString>

#include "platform/system/library.h"

class IDataGlobal;

enum class NumberedThing { kVariant, kSerial };

// The next code of the first active numbering definition that applies, whose counter it advances. With
// `check_stock` a definition applies only to its own stocks. Without one, a variant gets a code from the
// clock and a serial number none.
QString GenerateYapNumKodu(NumberedThing thing, const QString& stock_code, bool check_stock,
                           const QString& definition_code = {});

// Has the lookup library run a definition's script, which answers with the start of a code.
inline constexpr Export<QString(const IDataGlobal&, const QString& script)> kOtoKodUret{"OtoKodUret"};
QString GenerateAutoCode(const QString& script);
