#include "core/modules/module_object.h"
#include "suite/company/data_folder.h"

// Who is signed in, for the views that are filtered to a branch. The engine runs a statement on the thread
// that sent it, so the answer is that thread's session. A thread without one sees what the holding sees.

namespace {

constexpr int kHolding = 0;

template <typename Read>
tsql::ScalarFunction FromSession(const char* name, const char* type, QVariant otherwise, Read read) {
  return {name, "", type, [=](tsql::Call&) {
            const auto* session = dynamic_cast<const TG_VClass*>(CurrentBasisClass);
            return session ? QVariant(read(*session)) : otherwise;
          }};
}

}  // namespace

void AddSignedInRoutines(tsql::Engine& engine) {
  engine.Add(FromSession("KSF_SUBE", "SMALLINT", kFirstBranch, [](auto& s) { return s.Kavrel_Sube(); }));
  engine.Add(FromSession("KSF_ISLETME", "SMALLINT", kHolding, [](auto& s) { return int{s.Isletme_Kodu}; }));
  engine.Add(FromSession("KSF_MERKEZMI", "CHAR(1)", "E", [](auto& s) { return s.MerkezMi ? "E" : "H"; }));
  engine.Add(
      FromSession("KSF_KULLANICI", "SMALLINT", kAdministratorNumber, [](auto& s) { return s.Kavrel_User; }));
}
