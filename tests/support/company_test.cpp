#include "tests/support/company_test.h"

#include <QCoreApplication>
#include <QPointer>
#include <ranges>

#include "forms/base_form.h"
#include "forms/form_internals.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/ui/form.h"
#include "tests/support/screen_driver.h"

// The windows' sizes and places that an earlier test saved are gone with the rest of the settings store,
// which each test finds empty (test_main.cpp).
CompanyTest::CompanyTest(Company::Kind kind) : company(kind) {}

// A window that the test left open, one that no module of the session owns, would outlive its company and
// be found by the next test.
CompanyTest::~CompanyTest() {
  std::vector<QPointer<TForm>> left;
  for (TForm* form : OpenForms()) left.emplace_back(form);
  for (const QPointer<TForm>& form : std::views::reverse(left))
    if (auto* kavrel = dynamic_cast<TBasisKavForm*>(form.data())) DestroyForm(*kavrel);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
