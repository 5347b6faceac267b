#pragma once

#include <QJsonObject>
#include <QString>

// Programs of the suite's other libraries.

// Opens a program of any module with a link's JSON. Does nothing when it cannot.
void CallFormBridge(int module, int program, const QString& link_json);

// Runs a report draft through the host's report library.
void ExecuteSerbestReport(int draft_number, const QJsonObject& filters = {});

inline constexpr int kPackageNotRun = -99;

// Runs a package of movements of this kind.
int RunPackage(const QString& movement_kind);

// Asks, then prints an accounting voucher.
void PrintFisByDLL(const QString& voucher, int month, int year);
