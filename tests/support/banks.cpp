/*
 * Fills a company that is already open with the rows that bank transfers need, in one chain of
 * inserts that each return the same company. The rows refer to each other by value: bank 0046 with
 * branch 0123 stands in the branch table and in the row of BNK01, bank 0064 with branch 1042 in
 * the branch table and in the supplier's account. A code changed in one place has to change in the
 * others.
 */
#include "tests/support/banks.h"

Company& AddTransferBanks(Company& company) {
  // Account also adds a TBLCASABITEK row, and the name given here replaces its default, "120.001
  // Ticaret".
  company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}, {"M_KOD", "120.001"}})
      .Account("320.001", {{"CARI_ISIM", "Bereket Bakliyat"}, {"CARI_TIP", "S"}, {"M_KOD", "320.001"}})
      .Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0046"}, {"BANKAADI", "Akbank"}})
      .Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0064"}, {"BANKAADI", "Türkiye İş Bankası"}})
      .Insert("TBLTCMBSUBESABIT",
              {{"BANKAKODU", "0046"}, {"SUBEKODU", "0123"}, {"BANKAADI", "Akbank"}, {"SUBEADI", "Kadıköy"}})
      .Insert(
          "TBLTCMBSUBESABIT",
          {{"BANKAKODU", "0064"}, {"SUBEKODU", "1042"}, {"BANKAADI", "İş Bankası"}, {"SUBEADI", "Mersin"}})
      .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK01"},
                                 {"KAVMUHKODU", "102.01"},
                                 {"HESAPTIPI", 0},
                                 {"TCMBBANKAKODU", "0046"},
                                 {"TCMBSUBEKODU", "0123"},
                                 {"ACIKLAMA", "Akbank TL"}})
      .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}, {"ISMASMUHKODU", "780.01"}, {"BSMVMUHKODU", "780.02"}})
      .Insert("TBLBNKPARAMGENEL", {{"BSMVORAN", 5}})
      .Insert("TBLCABNKSABIT", {{"CARIKODU", "320.001"},
                                {"BANKAKODU", "0064"},
                                {"SUBEKODU", "1042"},
                                {"BANKAHESNO", "1042777"},
                                {"IBANNO", "TR940006400000110420001042"},
                                {"DEFAULTMU", "E"}});
  // Every accounting code used above gets its row in the plan.
  for (const char* code : {"102.01", "120.001", "320.001", "780.01", "780.02"})
    company.Insert("TBLMUPLAN", {{"HESAP_KODU", code}, {"AGM", "M"}});
  return company;
}
