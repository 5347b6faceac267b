#pragma once

#include <QString>

#include "database/driver/connection.h"
#include "platform/system/library.h"

// What the driver layer calls in the suite's database support library.

inline constexpr char kDatabaseLibrary[] = "KavDBXC.DLL";

// Told of each connection before it is configured. The options are markers such as "{DONTCONVERT}".
inline constexpr Export<void(const QString& options, const TConnParam& param)> kGetKavrelDBX{"GetKavrelDBX"};

// The statements to run on each new connection. The library need not have it.
inline constexpr Export<QString(TDataBaseType type, const QString& session_id,
                                const QString& package_instructions, TKavrelProgram family)>
    kGetSessInitInstructionSet{"GetSessInitInstructionSet"};
