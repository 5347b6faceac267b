/*
 * Holds the helpers that let a conversion change shared state and put it back, and works out
 * invoice due dates. ModuleSwitch restores the session when its scope ends, even through an
 * exception, whereas EngineState restores only when Restore is called.
 */
#include "trade/conversions/conversion_support.h"

#include <cmath>
#include "core/session/session.h"

#include "core/business/due_dates.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/payment_plans.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kTradeModule = 1;

}  // namespace

ModuleSwitch::ModuleSwitch(TAltFat kind) {
  TBasisClass& session = Session();
  if (session.Kavrel_Modul != kTradeModule) return;
  switched_ = true;
  // Both values must be saved before the call below sets the session for the document kind, or the
  // destructor would put back the new ones.
  module_ = session.Kavrel_Modul;
  program_ = session.Kavrel_Program;
  BelgeModulProgramAyarla(kind);
}

ModuleSwitch::~ModuleSwitch() {
  if (!switched_) return;
  Session().SetKavrel_Modul(module_);
  Session().SetKavrel_Program(program_);
}

EngineState::EngineState(const TGnlFat& fat)
    : ust_(fat.Ust), eski_ust_(fat.EskiUst), ek_(fat.Ek), flags_(fat.Flagler) {
  // The list holds pointers, so the lines are copied by value to keep later edits out of the
  // snapshot.
  for (const auto& line : fat.Kalemler().KlmList()) lines_.push_back(*line);
}

void EngineState::Restore(TGnlFat& fat) const {
  fat.Ust = ust_;
  fat.EskiUst = eski_ust_;
  fat.Ek = ek_;
  fat.Flagler = flags_;
  TKalemListesi& lines = fat.Kalemler().KlmList();
  lines.clear();
  // The restored lines are new objects; pointers to lines taken before the restore no longer hold.
  for (const TGnlKalem& line : lines_) lines.push_back(std::make_unique<TGnlKalem>(line));
  fat.Kalemler().KalemBackUp();
}

void InvoiceDueDate(TUstBilgiler& header, const TUstBilgiler& waybill, const PARAM& parameters,
                    TDateTime date) {
  if (parameters.IrsaliyeVadeDegis == u'E') {
    header.OdemeTarihi = date + header.OdemeGunu;
    // The library's due-date window stays shut while the date is moved.
    ShowVadePenceresi(0);
    try {
      header.OdemeTarihi = CariVadeTarihi(header.Cari.Kod, header.OdemeTarihi);
    } catch (...) {
      // Without this the window would stay shut after a failed calendar lookup.
      ShowVadePenceresi(1);
      throw;
    }
    ShowVadePenceresi(1);
    // The days follow the moved date: 30 days that the calendar stretches by 2 become 32.
    header.OdemeGunu = static_cast<int>(std::trunc(header.OdemeTarihi - date));
  } else if (header.OdemeGunu > 0) {
    header.OdemeGunu = static_cast<int>(std::round(waybill.OdemeTarihi - date));
    header.OdemeTarihi = date + header.OdemeGunu;
  } else {
    header.OdemeTarihi = date;
  }
}
