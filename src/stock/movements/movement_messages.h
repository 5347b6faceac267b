/*
 * Gives names to the message numbers that the grid's titles, the checks before a save and the
 * deletion mail have in common, so that a number is written in one place. The texts themselves are
 * looked up by number when they are shown. Negative numbers are passed on in the same way as
 * positive ones.
 */
#pragma once

// The stock module's texts that several files of the movement screen use.
namespace msg {
inline constexpr int kStockCode = 506;
inline constexpr int kStockName = 507;
inline constexpr int kDate = 588;
inline constexpr int kVoucher = 589;
inline constexpr int kKind = 590;
inline constexpr int kPrice = 591;
inline constexpr int kDescription = 592;
inline constexpr int kRepresentative = 593;
inline constexpr int kWarehouse = 597;
inline constexpr int kQuantity = 599;
inline constexpr int kCostPrice = 613;
inline constexpr int kStockLocked = 1112;
inline constexpr int kProject = 1154;
inline constexpr int kVariant = 1991;
inline constexpr int kHasCellMovements = 2687;
inline constexpr int kMovementDeleted = 3417;
inline constexpr int kNoSuchWarehouse = 3354;
inline constexpr int kNegativeQuantity = -92901;
inline constexpr int kNegativePrice = -97460;
inline constexpr int kNoSuchRepresentative = -94310;
inline constexpr int kNoSuchStock = -95401;
inline constexpr int kWarehouseNeeded = -96171;
inline constexpr int kNoSuchProject = -96175;
inline constexpr int kStockNeeded = -97361;
// For a quantity of exactly zero; one below zero gets kNegativeQuantity. Cost rows are exempt from
// both.
inline constexpr int kQuantityNeeded = -97362;
inline constexpr int kProjectNeeded = -97363;
inline constexpr int kFieldNeeded = -97991;
inline constexpr int kKindNotEnterable = -97426;
inline constexpr int kCombinationNeedsSerials = -97437;
}  // namespace msg
