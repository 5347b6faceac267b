/*
 * Names the message numbers that the card's code hands to CardFault, RaiseWarning and
 * GetMessageText. Zero must stay unused here, since a CardFault with message 0 counts as one
 * without a message.
 */
#pragma once

// The refusals of the stock card.
namespace card_msg {
// Raised without the stock code, unlike kHasAlternatives and kHasMovements, which pass it along.
constexpr int kUsedInRecipes = -101;
constexpr int kHasAlternatives = -4974;
constexpr int kSearchFailed = 1163;
constexpr int kCompletedCodeInUse = 1185;
constexpr int kCodeInUse = 1354;
constexpr int kCostGroupMissing = 1477;
constexpr int kCodeNotAdded = 1764;
constexpr int kDocumentsNotCopied = 2585;
constexpr int kUnitsNotCopied = 2586;
constexpr int kMayNotAddGroup = 2642;
constexpr int kNoSuchPriceCode = 2695;
constexpr int kNotResponsibleForPriceCode = 2696;
constexpr int kHasMovements = 16001;
constexpr int kMayNotAddCode = 16002;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kNoSuchAccount = -4252;
constexpr int kNoSuchBranch = -6665;
constexpr int kStockNeeded = -97361;
constexpr int kVariantInvalid = -97364;
constexpr int kNoSuchStock = -95401;
constexpr int kVatOutOfRange = -97427;
constexpr int kRatioNotZero = -97428;
constexpr int kCopiedFromItself = -97429;
constexpr int kPointsAboveTotal = -97430;
constexpr int kFieldNeeded = -97991;
constexpr int kNotConfigured = -97996;
// FindCardFault sends the rejected code with it as the value.
constexpr int kNoSuchCode = -98943;
}  // namespace card_msg
