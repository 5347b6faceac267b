#pragma once

#include <vector>

#include "trade/engine/document_header.h"
#include "trade/engine/document_kinds.h"
#include "trade/engine/document_line.h"
#include "trade/engine/extra_records.h"

class TGnlFat;
struct PARAM;

// While a document of another module's kind is written, the session's module and program are the kind's;
// they are put back at the end of the scope. Only a session of the trade module switches.
class [[nodiscard]] ModuleSwitch {
 public:
  explicit ModuleSwitch(TAltFat kind);
  ~ModuleSwitch();
  ModuleSwitch(const ModuleSwitch&) = delete;

 private:
  bool switched_ = false;
  int module_ = 0;
  int program_ = 0;
};

// What a conversion changes in the engine before it knows whether it succeeds: the headers, the extra
// header, the flags and the lines. A failed conversion puts them back, so that a later save cannot write a
// half-converted document.
class EngineState {
 public:
  explicit EngineState(const TGnlFat& fat);
  void Restore(TGnlFat& fat) const;

 private:
  TUstBilgiler ust_, eski_ust_;
  TGnlFatEk ek_;
  TFlagler flags_;
  std::vector<TGnlKalem> lines_;
};

// The due date of an invoice made from a waybill on the date: under IrsaliyeVadeDegis "E" its days counted
// from the date through the customer's calendar, otherwise the waybill's due date kept; without due days the
// date itself.
void InvoiceDueDate(TUstBilgiler& header, const TUstBilgiler& waybill, const PARAM& parameters,
                    TDateTime date);

// A date counts as set from 1 January 1900 on.
inline bool DateSet(TDateTime date) { return date > 2.0; }
