#include "finance/papers/bordro_complete.h"

#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "finance/accounting/provider_factory.h"
#include "finance/papers/bordro_complete_form.h"
#include "finance/papers/bordro_posting.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kCheques = 9;
constexpr int kEntry = 3;

class BordroCompletion : public CompanyTest {
 protected:
  BordroCompletion() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}, {"M_KOD", "120.01.001"}})
        .Account("120.002", {{"CARI_ISIM", "Ay Gıda"}, {"M_KOD", "120.01.002"}})
        .Account("120.003", {{"CARI_ISIM", "Yıldız Ltd"}, {"M_KOD", "120.01.003"}})
        .Set("TBLPARAM", {{"MH_HES_ENT", "E"}})
        .Insert("MCEKNO", {{"SERI", "A"}, {"SIRA_NO", "A00000000000041"}, {"ALB_NO", "A00000000000007"}});
    Session().SetEnt_Kayit_Tar(EncodeDate(2027, 1, 1));
  }

  void Detailed(bool detailed) { company.Update("TBLMCEKPAR", {{"SC_CARIDETAY", detailed ? "E" : "H"}}); }

  // The two cheques of 120.001 taken in on the first of January, on the entry screen.
  ScreenDriver EnterTwoCheques() {
    auto screen = Open(kCheques, kEntry);
    screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}, {"tutar", 1000.0}});
    screen.Save();
    screen.Fill({{"vadetrh", "20.02.2027"}, {"tutar", 3000.0}});
    screen.Save();
    return screen;
  }

  // Finishes the bordro from its button and confirms the completion form.
  static void Complete(ScreenDriver& screen, const std::function<void(ScreenDriver&)>& on_form = {}) {
    ExpectDialog([on_form](ScreenDriver& form) {
      if (on_form) on_form(form);
      form.Click("tamam");
    });
    screen.Click("BordroTamamla");
  }

  double Credits(const QString& account) const {
    return company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = '" + account + "'");
  }
};

TEST_F(BordroCompletion, DetailedPostingCreditsTheGiverOnceAPaper) {
  auto screen = EnterTwoCheques();
  messages.Yes();
  Complete(screen, [](ScreenDriver& form) {
    EXPECT_EQ(form.Text("adatt"), DateToStr(EncodeDate(2027, 1, 1)));
    EXPECT_TRUE(form.Checked("carimuh"));
    form.Screenshot("bordro_completion");
  });

  EXPECT_THAT(messages, Showed(kCheques, 878));
  EXPECT_THAT(
      company.Rows("SELECT CARI_KOD, ALACAK, BORC, HAREKET_TURU, KOD2, ODEME_GUNU, BELGE_NO, ENT_REF_KEY "
                   "FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
      ElementsAre("120.001|1000|0|G|0|30|A00000000000041|09AA00000000000007120.001",
                  "120.001|3000|0|G|0|50|A00000000000042|09AA00000000000007120.001"));
  EXPECT_EQ(Credits("120.001"), 4000);
  EXPECT_THAT(company.Rows("SELECT DISTINCT GIRIS_BORDRO FROM TBLMCEK"), ElementsAre("E"));
  EXPECT_THAT(company.Rows("SELECT BORDROTIP, MODULNO, BORDROTAMAMLANDI FROM TBLBORDROMAS"),
              ElementsAre("2|9|E"));
  // The screen went on to the next bordro.
  EXPECT_EQ(screen.Text("sc_alb_no"), "A00000000000008");
}

TEST_F(BordroCompletion, ATotalPostingCompletedTwiceLeavesOneMovement) {
  Detailed(false);
  auto screen = EnterTwoCheques();
  messages.Yes();
  Complete(screen);
  screen.Fill("sc_alb_no", "A00000000000007");
  messages.Yes();
  Complete(screen);

  EXPECT_THAT(company.Rows("SELECT ALACAK, BELGE_NO, KOD2, ODEME_GUNU, VADE_TARIHI FROM TBLCAHAR"),
              ElementsAre("4000|A00000000000007|6|45|2027-02-15"));
  EXPECT_EQ(Credits("120.001"), 4000);
}

}  // namespace
