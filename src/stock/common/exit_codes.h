#pragma once

#include <QString>
#include <optional>

// What an issue from a warehouse is charged to.
namespace exit_kind {
constexpr char kCostCentre = 'M';
constexpr char kStock = 'S';
constexpr char kMainCostGroup = 'A';
constexpr char kCostGroup = 'G';
constexpr char kFree = 'F';
}  // namespace exit_kind

// The description of a code of that kind; nothing when there is no such code. Any free code passes.
std::optional<QString> KodAciklamasiGetir(QChar kind, const QString& code, bool with_code = false);
