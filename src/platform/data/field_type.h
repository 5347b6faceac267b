/*
 * Numbers the field types and sorts them into groups by constexpr tests of the type alone, which
 * the row store uses to pick a column's storage.
 */
#pragma once

// The type of a field. Scripts and stored lookup definitions hold these numbers.
enum TFieldType {
  // The numbers are written out and have gaps, so a new type must not shift those that are already
  // stored.
  ftUnknown = 0,
  ftString = 1,
  ftSmallint = 2,
  ftInteger = 3,
  ftWord = 4,
  ftBoolean = 5,
  ftFloat = 6,
  ftCurrency = 7,
  ftBCD = 8,
  ftDate = 9,
  ftTime = 10,
  ftDateTime = 11,
  ftBytes = 12,
  ftVarBytes = 13,
  ftAutoInc = 14,
  ftBlob = 15,
  ftMemo = 16,
  ftGraphic = 17,
  ftFixedChar = 23,
  ftWideString = 24,
  ftLargeint = 25,
  ftOraBlob = 30,
  ftOraClob = 31,
  ftGuid = 35,
  ftTimeStamp = 36,
  ftFMTBcd = 37,
  ftWideMemo = 39,
};

constexpr bool IsIntegerType(TFieldType type) {
  return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc || type == ftLargeint;
}

constexpr bool IsFloatType(TFieldType type) {
  return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd;
}

constexpr bool IsNumericType(TFieldType type) { return IsIntegerType(type) || IsFloatType(type); }

constexpr bool IsDateType(TFieldType type) {
  return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

constexpr bool IsStringType(TFieldType type) {
  return type == ftString || type == ftWideString || type == ftFixedChar || type == ftGuid;
}

constexpr bool IsMemoType(TFieldType type) {
  return type == ftMemo || type == ftWideMemo || type == ftOraClob;
}

// A long text or a long run of bytes.
constexpr bool IsBlobType(TFieldType type) {
  // Memos count as blobs too, so code that wants only the byte blobs has to exclude IsMemoType as
  // well. ftBytes and ftVarBytes are not blobs here.
  return IsMemoType(type) || type == ftBlob || type == ftGraphic || type == ftOraBlob;
}
