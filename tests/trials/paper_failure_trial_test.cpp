#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "tests/trials/trade_trial.h"
#include "tests/trials/write_trial.h"

namespace {

using PaperWrites = FailingWrites;

constexpr int kCheques = 9;
constexpr int kEntry = 3;

// Entry bordro A00000000000007 holds two cheques of 120.001, of 1,000.00 and 3,000.00; the papers go to
// accounting.
void OpenEntryBordro(Company& company) {
  company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}, {"M_KOD", "120.01.001"}})
      .Set("TBLPARAM",
           {{"MH_HES_ENT", "E"}, {"MCEK_ENT", "E"}, {"MCEK_HES_KOD", "101.01.001"}, {"MUH_MUSTD", "E"}})
      .Insert("MCEKNO", {{"SERI", "A"}, {"SIRA_NO", "A00000000000043"}, {"ALB_NO", "A00000000000008"}});
  for (const auto& [number, due, amount] :
       {std::tuple("A00000000000041", "2027-01-31", 1000), std::tuple("A00000000000042", "2027-02-20", 3000)})
    company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                               {"SC_NO", number},
                               {"SC_ALB_NO", "A00000000000007"},
                               {"SC_VERENK", "120.001"},
                               {"SC_GIRTRH", "2027-01-01"},
                               {"VADETRH", due},
                               {"TUTAR", amount},
                               {"GIRILDIGIYER", 2}});
  company.Insert("TBLBORDROMAS", {{"SUBE_KODU", 1},
                                  {"BORDROTIP", 2},
                                  {"BORDRONO", "A00000000000007"},
                                  {"MODULNO", kCheques},
                                  {"BORDROTAMAMLANDI", "H"}});
}

// Whether entry bordro A00000000000007 is marked completed with its postings: a movement of the customer's
// for each cheque, and a voucher line on either side of it.
bool EntryBordroCompleted(const Company& company) {
  return company.Count("TBLBORDROMAS", "BORDRONO = 'A00000000000007' AND BORDROTAMAMLANDI = 'E'") == 1 &&
         company.Count("TBLCAHAR", "ENT_REF_KEY LIKE '09AA00000000000007%'") == 2 &&
         company.Count("TBLMUHAGEC", "ENTEGREFKEY LIKE '09AA00000000000007%'") == 4;
}

// The bordro finished from its button on the entry screen; what the completion form's OK sends counts. It is
// done when the tables hold it completed.
Outcome CompleteOnTheScreen(FailingWrites& trial, const Company& company, const Arm& arm) {
  Session().SetEnt_Kayit_Tar(EncodeDate(2027, 1, 1));
  auto screen = trial.Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000007");
  ExpectDialog([arm](ScreenDriver& form) {
    arm();
    form.Click("tamam");
    if (form.IsOpen()) form.Close();
  });
  screen.Click("BordroTamamla");
  // Read apart, so that it is no statement of the completion's and sees only what it committed.
  bool completed = false;
  company.ReadApart([&] { completed = EntryBordroCompleted(company); });
  return {completed, {}};
}

// Exit bordro A00000000000003 sent 120.001's cheques of 1,000.00 and 2,500.00 to the receiver, supplier
// 320.001 (C) or the bank's account AKB-TL (T); both sides go to accounting.
void ExitBordro(Company& company, const QString& receiver, const QString& place) {
  company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
      .Account("320.001", {{"CARI_ISIM", "Deniz Toptan"}, {"CARI_TIP", "S"}, {"M_KOD", "320.01.001"}})
      .Set("TBLPARAM", {{"MH_HES_ENT", "E"},
                        {"MCEK_ENT", "E"},
                        {"MCEK_HES_KOD", "101.01"},
                        {"MUH_SATD", "E"},
                        {"YEDEK20", "E"}})
      .Insert("TBLBNKHESSABIT",
              {{"KAVHESKODU", "AKB-TL"}, {"KAVMUHKODU", "102.01"}, {"ACIKLAMA", "Akbank TL"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "102.01"}, {"HS_ADI", "Bankalar"}, {"AGM", "M"}});
  for (const auto& [number, amount] :
       {std::pair("A00000000000001", 1000), std::pair("A00000000000002", 2500)})
    company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                               {"SC_NO", number},
                               {"SC_ALB_NO", "A00000000000001"},
                               {"SC_VERB_NO", "A00000000000003"},
                               {"SC_VERENK", "120.001"},
                               {"SC_VERYCM", "E"},
                               {"SC_GIRTRH", "2027-01-01"},
                               {"SC_CIKTRH", "2027-01-10"},
                               {"VADETRH", "2027-02-09"},
                               {"GIRIS_BORDRO", "E"},
                               {"SC_VERILENK", receiver},
                               {"SC_YERI", place},
                               {"TUTAR", amount}});
}

// The run as the completion form starts it, with postings.
Outcome CompleteExit(const Arm& arm) {
  const QString message = CompleteExitBordro("A00000000000003", arm);
  if (message.isEmpty()) return {true, {}};
  return {false, {message}};
}

}  // namespace

TEST_F(PaperWrites, AnEntryBordroCompleted) {
  Try({"entry bordro completed", OpenEntryBordro,
       [this](Company& company, const Arm& arm) { return CompleteOnTheScreen(*this, company, arm); }});
}

TEST_F(PaperWrites, AnExitBordroCompleted) {
  for (const auto& [name, receiver, place] :
       {std::tuple("exit bordro to a supplier completed", "320.001", "C"),
        std::tuple("exit bordro to the bank completed", "AKB-TL", "T")})
    Try({name, [receiver, place](Company& company) { ExitBordro(company, receiver, place); },
         [](Company&, const Arm& arm) { return CompleteExit(arm); }});
}
