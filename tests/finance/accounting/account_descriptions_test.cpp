/*
 * Checks that an account description comes from the lookup library where that fills the text, and
 * is otherwise the caller's default.
 */
#include "finance/accounting/account_descriptions.h"

#include "core/baselib/sibling_exports.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

namespace {

using AccountDescriptions = CompanyTest;

constexpr int kDescribedKind = 77;

TEST_F(AccountDescriptions, TakeTheDefaultWhereTheLookupLibraryGivesNone) {
  company.Account("C001");
  const TXQuery record("SELECT CARI_KOD, CARI_ISIM FROM CASABIT");
  QString description;
  GetCariMuhAciklama(kDescribedKind, record, "Tahsilat", description);
  EXPECT_EQ(description, "Tahsilat");

  RegisterLibrary(kLookupLibrary)
      .Add(kGetCariMuhAciklama, [](auto&, int, int, int kind, const TDataSet& row, QString& text) {
        if (kind == kDescribedKind) text = row["CARI_ISIM"].AsString();
      });
  // Cleared so that the default left by the first call cannot pass for this call's result.
  description.clear();
  GetCariMuhAciklama(kDescribedKind, record, "Tahsilat", description);
  EXPECT_EQ(description, "C001 Ticaret");
  description.clear();
  // Kind 78 is not the one the handler answers, so the text stays empty and the default applies.
  GetCariMuhAciklama(kDescribedKind + 1, record, "Tahsilat", description);
  EXPECT_EQ(description, "Tahsilat");
}

}  // namespace
