/*
 * Names the text numbers that the warehouse code looks up. A number means something only with its
 * module, so a constant has to be used with the module of its group.
 */
#pragma once

// The stock module's texts of the warehouse screen and its locks.
namespace msg {
inline constexpr int kWarehouseCode = 556;
inline constexpr int kWarehouseName = 646;
inline constexpr int kWarehouseLookupCaption = 492;
inline constexpr int kFirstPriceKind = 966;  // to 972
inline constexpr int kOtherBranchWarehouse = 2182;
inline constexpr int kWarehouseSaved = 2392;
// The enum value is added to this number, so the block must stay unbroken: dkstKod1 is 2 and gives
// 3123.
inline constexpr int kLockStockTypes = 3121;  // to 3129, by TDepoKilitStokTip
inline constexpr int kLockUserGroup = 3339;
inline constexpr int kLocksForbidText = 3342;
inline constexpr int kLocksPermitText = 3343;
inline constexpr int kLockTriggerDisabled = 3348;
inline constexpr int kImportUserTypeBad = 3349;
inline constexpr int kImportUserBad = 3350;
inline constexpr int kImportStockTypeBad = 3351;
inline constexpr int kImportStockBad = 3352;
inline constexpr int kImportOperationBad = 3353;
inline constexpr int kImportWarehouseBad = 3354;
inline constexpr int kUnsavedLocks = 3369;
// Raised with two arguments, the mapping's table and the refused name.
inline constexpr int kBadLockMapping = 70001;

// Of the common texts, module 255.
inline constexpr int kLockOneUser = 2109;
inline constexpr int kLockEveryUser = 5699;
inline constexpr int kImportRowSound = 5289;
inline constexpr int kDeleteRecordQuestion = -1398;
}  // namespace msg
