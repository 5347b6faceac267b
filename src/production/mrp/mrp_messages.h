#pragma once

// The messages of the MRP run, in the production planning module's file.
constexpr int kMrpModule = 16;

namespace mrp_msg {
// Where the run stands: level, pass, plan row and its date.
constexpr int kProgress = 1251;
// Texts of our own, in the common file (negative numbers).
// A work store's Redis server does not answer: host and port.
constexpr int kRedisUnreachable = -92600;
// A list item that should be a number is not one.
constexpr int kNotANumber = -92601;
// An MRP header field that is no column of MGPMAS.
constexpr int kNoSuchHeaderField = -92602;
}  // namespace mrp_msg
