/*
 * Opens the journal voucher dialog for a year, a month and a list of keys, and checks its header
 * and lines. The rows are inserted first, then the dialog's checks are registered, and the final
 * call opens the dialog in which they run.
 */
#include "stock/movements/journal_voucher_view.h"
#include "controls/grids/sql_grid.h"
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

using JournalVoucherView = CompanyTest;

// Voucher M1 of March 2025 holds lines of two documents and of a third that is not asked for.
TEST_F(JournalVoucherView, ShowsTheHeaderAndTheLinesOfTheKeys) {
  company.Insert("TBLMUPLAN", {{"HESAP_KODU", "153"}, {"HS_ADI", "Ticari Mallar"}});
  company.Insert("TBLMUHMAS", {{"YIL_KODU", 2025},
                               {"AY_KODU", 3},
                               {"MAS_FISNO", "M1"},
                               {"FISTIP", "T"},
                               {"MASACIK1", "Devir"},
                               {"RES_YEVM_NO", 12}});
  // Adds one line to voucher M1. The amount follows from the line number, and the key decides
  // whether the line is asked for.
  const auto line = [&](int line, const char* key, const char* debit_or_credit) {
    company.Insert("TBLMUHFIS", {{"SUBE_KODU", 1},
                                 {"YIL_KODU", 2025},
                                 {"AY_KODU", 3},
                                 {"FISNO", "M1"},
                                 {"ENTEGREFKEY", key},
                                 {"SIRA", line},
                                 {"HES_KOD", "153"},
                                 {"BA", debit_or_credit},
                                 {"TUTAR", 10 * line}});
  };
  line(2, "K2", "0");
  line(1, "K1", "1");
  line(3, "K3", "1");

  // The handler has to be registered before the call that opens the dialog, and it must close the
  // dialog itself by CloseBtn.
  ExpectDialog([](ScreenDriver& view) {
    EXPECT_EQ(view.Text("mas_fisno_lb"), "M1");
    EXPECT_EQ(view.Text("FisTipEdit"), GetModulMessageText(758, 5));
    EXPECT_EQ(view.Text("ACIKLAMA1"), "Devir");
    EXPECT_EQ(view.Text("YevNo"), "12");
    auto& grid = view.Get<TKavrelGrid2>("MuhFis_Grid");
    SettleEvents();
    std::vector<QString> lines;
    for (int record = 0; record < grid.RecordCount(); ++record)
      lines.push_back(grid.Value(record, "SIRA").toString() + grid.Value(record, "BA").toString() +
                      grid.Value(record, "CLC_ACCOUNTNAME").toString());
    EXPECT_THAT(lines, ElementsAre("1BTicari Mallar", "2ATicari Mallar"));
    view.Click("CloseBtn");
  });
  YevmiyeFisKayitlariGoster(2025, 3, {"K1", "K2"});
}

}  // namespace
