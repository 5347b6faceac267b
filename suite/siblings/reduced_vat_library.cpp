#include "suite/siblings/reduced_vat_library.h"

#include "trade/totals/document_guards.h"

void RegisterReducedVatLibrary() {
  RegisterLibrary(kIndKdvLibrary)
      .Add(kIndKDVFatGiris,
           [](const IDataGlobal&, const char*, char16_t, const char*, QByteArray&) { return true; });
}
