#include "tests/support/company_test.h"

#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/system/registry.h"
#include "platform/ui/form.h"
#include "tests/support/screen_driver.h"

// The windows' sizes and places that an earlier test saved would open this test's windows elsewhere.
CompanyTest::CompanyTest(Company::Kind kind) : company(kind) {
  if (!Session().FormInfoKey.isEmpty()) TRegistry(Session().FormInfoKey).DeleteKey();
}

CompanyTest::~CompanyTest() = default;

ScreenDriver CompanyTest::Open(int module, int program) {
  const std::vector<TForm*> before = OpenForms();
  company.RunProgram(module, program);
  for (TForm* form : OpenForms())
    if (std::ranges::count(before, form) == 0) return ScreenDriver(*form);
  throw Exception(
      Format("Program %d/%d left no form open. Shown: %s", module, program, messages.Texts().join(" | ")));
}

ScreenDriver CompanyTest::Open(int program) {
  const std::vector<TForm*> before = OpenForms();
  company.RunProgram(program);
  for (TForm* form : OpenForms())
    if (std::ranges::count(before, form) == 0) return ScreenDriver(*form);
  throw Exception(Format("Program %d left no form open. Shown: %s", program, messages.Texts().join(" | ")));
}
