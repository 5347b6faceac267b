// The blocks of a stored report draft may come from anyone; reading them back never does more than refuse.
#include <cstdint>

#include "reporting/data/layout_library.h"
#include "reporting/data/selection_blocks.h"
#include "suite/siblings/sibling_libraries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterSiblingLibraries(), true);
  (void)registered;
  if (size < 1) return 0;
  constexpr int kBlocks = pre_query_key::kLastBlock - pre_query_key::kFirstBlock + 1;
  const int block = pre_query_key::kFirstBlock + data[0] % kBlocks;
  TKavArray arrays = SelectionToArrays({});
  try {
    arrays.SetArrayData(ArrayOfBlockKey(block), QByteArray(reinterpret_cast<const char*>(data) + 1,
                                                           static_cast<qsizetype>(size - 1)));
    ReportSelection selection;
    ArraysToSelection(arrays, selection);
  } catch (const std::exception&) {
  }
  return 0;
}
