#pragma once

#include <QString>

#include "platform/system/library.h"

class IDataGlobal;

// The variant wizard of EsnekCore.DLL: the user chooses a value for each of the stock's features, and the
// code of that choice comes back in `code`.
inline constexpr Export<bool(const IDataGlobal&, const QString& stock, QString& code, int warehouse,
                             bool flag)>
    kOpenWizard{"OpenWizard"};
inline constexpr char kEsnekCoreLibrary[] = "EsnekCore.DLL";

// False when the library or its entry is missing, and when the user cancelled.
bool OpenEsnekWizard(const IDataGlobal& data, const QString& stock, QString& code, int warehouse, bool flag);
