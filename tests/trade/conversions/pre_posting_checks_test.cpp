/*
 * Runs the checks made on a document before it is posted, mostly on an engine filled in memory.
 * The fixture prepares an invoice header that passes, and a test spoils one thing, adds lines as
 * needed and calls Check. Messages then reads the reasons and empties the list, so the next Check
 * in the same test is judged by its own messages. The permit and serial checks are called
 * directly, because they take extra arguments or report the failing line.
 */
#include "trade/conversions/pre_posting_checks.h"
#include "controls/dialogs/error_list.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PrePostingChecks : public CompanyTest {
 protected:
  PrePostingChecks() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    fat.Ust.FtIrSip = afSFat;
    fat.Ust.FatIrs_No = "INV00010";
    fat.Ust.Gib_Fatirs_No = "INV00010";
    fat.Ust.Cari.Kod = "C001";
    fat.Ust.Tarih = EncodeDate(2026, 3, 10);
    fat.Ust.Tipi = ftAcik;
  }

  // The list holds pointers to lines, so the returned reference stays good when later calls make
  // the list grow.
  TGnlKalem& Line(double price = 10) {
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = "DEN-001";
    line->STra_GCMIK = 1;
    line->STra_BF = price;
    line->DEPO_KODU = 1;
    fat.Kalemler().KlmList().push_back(std::move(line));
    return *fat.Kalemler().KlmList().back();
  }

  bool Check() { return HesapOncesiKontroller(fat, true, false, true, false, true, false); }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const QString& text : errors.HatalariGetir(true)) texts.push_back(text.toStdString());
    return texts;
  }

  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSFat, false, nullptr, 1};
};

TEST_F(PrePostingChecks, AnInvoiceNeedsItsOfficialNumberAndNoWaybillAfterIt) {
  fat.Ust.Gib_Fatirs_No = "";
  TGnlKalem& line = Line();
  line.Irsaliyeno = "IRS0001";
  line.Irsaliyetar = EncodeDate(2026, 3, 1);
  EXPECT_FALSE(Check());
  EXPECT_THAT(Messages(), ElementsAre("(Acik) Resmi Evrak Numarası Girilmelidir!"));
  // The waybill is now dated one day after the invoice of 10 March. Restoring the official number
  // leaves this as the sole reason to refuse.
  line.Irsaliyetar = EncodeDate(2026, 3, 11);
  fat.Ust.Gib_Fatirs_No = "INV00010";
  EXPECT_FALSE(Check());
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("İrsaliye tarihi")));
}

TEST_F(PrePostingChecks, RefusesInTheUsersLanguage) {
  company.SetLanguage(Language::kEnglish);
  fat.Ust.Gib_Fatirs_No = "";
  Line();
  EXPECT_FALSE(Check());
  EXPECT_THAT(Messages(), ElementsAre("(Acik) The official document number must be entered!"));
}

TEST_F(PrePostingChecks, AnElectronicWaybillNeedsItsOfficialNumberAndAnOfferPassesUnlooked) {
  fat.Ust.FtIrSip = afSIrs;
  fat.Ust.Gib_Fatirs_No = "";
  EXPECT_TRUE(Check());
  fat.Ust.EBelgeKont = 1;
  EXPECT_FALSE(Check());
  // The refusal's message is read away here, so that the empty list at the end speaks for the
  // offer alone.
  Messages();
  fat.Ust.FtIrSip = afSatTeklif;
  EXPECT_TRUE(Check());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PrePostingChecks, BulkInvoicingStopsAtTheFirstZeroPrice) {
  fat.Prm.SF_FIAT0 = u'H';
  Line(0).Irsaliyeno = "IRS0001";
  Line(0).Irsaliyeno = "IRS0002";
  EXPECT_FALSE(Check());
  EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Fiyatı sıfır olan kalem var")));
  // With this flag the message names the waybill of the line. IRS0002 has a zero price too, but
  // the check stops at IRS0001, so one message is expected.
  fat.Flagler += fgTopluFat;
  EXPECT_FALSE(Check());
  EXPECT_THAT(Messages(), ElementsAre("(Acik) IRS0001 numaralı irsaliyede fiyatı sıfır olan kalem var."));
}

TEST_F(PrePostingChecks, EveryLineWithoutAnOrderIsNamedButOnlyTheFirstWithoutATag) {
  fat.Prm.FAT_SIPARIS_TAKIBI = fat.Prm.irsfatengelle = u'E';
  fat.Prm.HALFATURASI = true;
  fat.Ust.HalFaturasi = ftSatici;
  Line();
  Line();
  // Three of the four lines have no order and give three messages. None of the four has a tag, yet
  // that is reported once.
  Line().STra_SIPNUM = "SIP001";
  Line();
  EXPECT_FALSE(Check());
  const auto count = [](const std::vector<std::string>& texts, const std::string& part) {
    return std::ranges::count_if(
        texts, [&](const std::string& text) { return text.find(part) != std::string::npos; });
  };
  const auto messages = Messages();
  EXPECT_EQ(count(messages, "Siparişe bağlanmamış"), 3);
  EXPECT_EQ(count(messages, "Künye numarası"), 1);
}

TEST_F(PrePostingChecks, AnAssortmentLineNeedsAWarehouseInUseForAssortments) {
  company.ProgramParameter("FATURA", "ASORTIGRID2", "E");
  GV().Local_Depo = GV().EsnekYapVarMi = true;
  // I_YEDEK1 is what separates the two warehouses: 0 in the first, which is refused with its code
  // at the end of the message, and 1 in the second, which passes.
  company.Insert("TBLSTOKDP", {{"DEPO_KODU", 1}, {"SUBE_KODU", 1}, {"DEPO_ISMI", "Merkez"}, {"I_YEDEK1", 0}})
      .Insert("TBLSTOKDP", {{"DEPO_KODU", 2}, {"SUBE_KODU", 1}, {"DEPO_ISMI", "Asorti"}, {"I_YEDEK1", 1}});
  TGnlKalem& line = Line();
  line.AsortiKod = "AS-01";
  EXPECT_FALSE(Check());
  EXPECT_THAT(Messages(), ElementsAre("(Ikaz) Tanımsız Asorti Depo Kodu!:1"));
  line.DEPO_KODU = 2;
  EXPECT_TRUE(Check());
}

TEST_F(PrePostingChecks, APermitCountsWhatTheLineAddsWhileItIsValid) {
  company.Insert("TBLIHRDIIBMAS", {{"DIIB_NO", "D1"},
                                   {"GTIP_NO", "0713"},
                                   {"BAS_TAR", "2026-01-01"},
                                   {"BIT_TAR", "2026-12-31"},
                                   {"ADET", 100},
                                   {"F_YEDEK1", 90}});
  TGnlKalem& line = Line();
  line.KalemDetay.STHAR_GTIP = "0713";
  line.KalemDetay.DIIBNO = "D1";
  // The permit has 100 - 90 = 10 left, so a line of 15 does not fit.
  line.STra_GCMIK = 15;
  QString failed;
  EXPECT_FALSE(HesapOncesiGiibBakiyeKontrol(fat, 0, nullptr, {}, failed, 0));
  // The last argument is taken off the line's quantity: 15 - 6 = 9 fits into the 10 left.
  EXPECT_TRUE(HesapOncesiGiibBakiyeKontrol(fat, 0, nullptr, {}, failed, 6));
  const QStringList permits{"", "D1"};
  EXPECT_FALSE(HesapOncesiGiibBakiyeKontrol(fat, 0, &permits, {}, failed, 0));
  EXPECT_EQ(failed, "D1");
  // Naming D1 in the fourth argument leaves that permit out, so the same 15 passes.
  EXPECT_TRUE(HesapOncesiGiibBakiyeKontrol(fat, 0, &permits, {"D1"}, failed, 0));
  // The date now lies after the permit's end, 2026-12-31, and the balance no longer stops the
  // line.
  fat.Ust.Tarih = EncodeDate(2027, 1, 5);
  EXPECT_TRUE(HesapOncesiGiibBakiyeKontrol(fat, 0, nullptr, {}, failed, 0));
}

}  // namespace

TEST_F(PrePostingChecks, ASerialLineWithoutSerialsStopsUnlessItsWarehouseIsLeftOut) {
  GV().Seri_Takibi = true;
  company.Insert("TBLSTOKDP", {{"DEPO_KODU", 1}, {"DEPO_ISMI", "Merkez"}, {"SUBE_KODU", 1}});
  company.Insert("TBLSTOKDP", {{"DEPO_KODU", 2}, {"DEPO_ISMI", "Yan"}, {"SUBE_KODU", 1}, {"C_YEDEK1", "E"}});
  struct Case {
    QChar by_warehouse;
    int warehouse;
    bool passes;
  };
  // Warehouse 2 has C_YEDEK1 set to E. Under H that exempts its line, while under E the line is
  // refused like one in warehouse 1.
  for (const Case& c : {Case{u'H', 1, false}, Case{u'H', 2, true}, Case{u'E', 2, false}}) {
    PARAM prm;
    prm.SeriDDepoda = c.by_warehouse;
    TGnlFat serial{&errors, prm, afSFat, false, nullptr, 1};
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = "DEN-001";
    line->STra_GCMIK = 1;
    line->SeriTakibi = u'E';
    line->DEPO_KODU = c.warehouse;
    line->IncKeyNo = 77;
    serial.Kalemler().KlmList().push_back(std::move(line));
    int index = -1;
    EXPECT_EQ(HesapOncesiSeriKontrol(serial, index), c.passes) << c.warehouse;
    // The index is the failing line's place in the list, 0 for the one line here, and stays at -1
    // on a pass.
    EXPECT_EQ(index, c.passes ? -1 : 0);
  }
}
