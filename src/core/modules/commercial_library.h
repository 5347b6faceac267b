#pragma once

#include "platform/system/library.h"

class IDataGlobal;
class QObject;

// What the module object calls in the commercial family's own library.
inline constexpr char kCommercialLibrary[] = "DazidDB.DLL";
inline constexpr Export<void(const IDataGlobal&, QObject* lookup)> kChangeLookUpDefinition{
    "ChangeLookUpDefinition"};
inline constexpr Export<int(const IDataGlobal&, const QString& code)> kOpenMasterCard{"SabitKartAc"};

// Opens the master card of a code, or of the text in the focused edit when the code is blank. Returns the
// library's answer; 0 without a code.
int OpenSabitKart(const QString& code);
