// Any text given to the embedded engine's front end is parsed or refused with its error, never more.
#include <cstdint>
#include <string_view>

#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  try {
    tsql::Parser(sql).ReadBatch();
  } catch (const std::exception&) {
  }
  return 0;
}
