#pragma once

#include <array>

// The shared record buttons, by their index.
enum class RecordButton {
  kFirst,
  kPrior,
  kNext,
  kLast,
  kInsert,
  kDelete,
  kPost,
  kCancel,
  kUserInfo,
  kLastValue,
  kLog,
  kTag,
  kLink,
  kLock,
  kDataImport,
  kDataVis,
};
inline constexpr int kRecordButtonCount = 16;

// The command that a form is told of after a record button or its key.
enum TKavDS { ndsFirst, ndsLast, ndsNext, ndsPrior, ndsInsert, ndsCancel, ndsPost, ndsDelete };

// First, prior, next, last, insert, delete, post, cancel: 0 disables, 1 enables, 2 leaves as it is.
using ButtonStates = std::array<unsigned char, 8>;
inline constexpr ButtonStates kAllButtonsOn{1, 1, 1, 1, 1, 1, 1, 1};

// What a screen lets the record buttons do with its dataset.
enum class RecordMode {
  kFull,        // SetDS and KavButonSet
  kNoDelete,    // SetDSNotDelete and KavButonSetNotDelete
  kNoInsert,    // SetDSNotInsert and KavButonSetNotInsert
  kViewOnly,    // SetDSOnlyIzle and KavButonSetOnlyIzle
  kParameters,  // SetParamDS and KavButonSetParam
  kPostOnly,    // SetDS and KavButonSetOnlyPost
};
