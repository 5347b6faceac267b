#pragma once

// The messages of the MRP run, in the production planning module's file.
constexpr int kMrpModule = 16;

namespace mrp_msg {
// Where the run stands: level, pass, plan row and its date.
constexpr int kProgress = 1251;
// A work store's Redis server does not answer: host and port.
constexpr int kRedisUnreachable = 1252;
// The run's own Redis server did not start: the program and its configuration file.
constexpr int kRedisDidNotStart = 1253;
// A list item that should be a number is not one.
constexpr int kNotANumber = 1254;
// An MRP header field that is no column of MGPMAS.
constexpr int kNoSuchHeaderField = 1255;
}  // namespace mrp_msg
