#include "trade/totals/document_guards.h"

#include "controls/dialogs/error_list.h"
#include "database/dataset/xquery.h"
#include "platform/system/library.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

using Guards = CompanyTest;

TEST_F(Guards, HandTheReducedVatEntryToItsLibrary) {
  QByteArray record;
  EXPECT_TRUE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));
  EXPECT_EQ(record.size(), kIndKdvRecordSize);

  RegisterLibrary(kIndKdvLibrary).Add(kIndKDVFatGiris, [](auto&, auto, auto, auto, QByteArray&) {
    return false;
  });
  EXPECT_FALSE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));

  UnregisterLibrary(kIndKdvLibrary);
  RegisterLibrary(kIndKdvLibrary);
  EXPECT_FALSE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));
  EXPECT_THAT(messages, Showed(11, 1361));

  UnregisterLibrary(kIndKdvLibrary);
  EXPECT_FALSE(IndKDVFatGirisCagir("INV00001", u'1', "C1", record));
  EXPECT_THAT(messages, Showed(11, 1362));
  EXPECT_THAT(messages, ShowedText("Hata Kodu 2")) << "the system's code for a library that is not found";
}

TEST_F(Guards, FindTheReducedVatParametersOfAKind) {
  company.Insert("TBLINDKDVPRM",
                 {{"MODULTIPI", "F"}, {"INDTIP", "A"}, {"C_YEDEK1", "E"}, {"IHRKAYITLIGETIR", "H"}});
  EXPECT_TRUE(IndKDVParamOku(0, true, false));
  EXPECT_FALSE(IndKDVParamOku(0, true, true)) << "exports need their own switch";
  EXPECT_FALSE(IndKDVParamOku(0, false, false));
  EXPECT_FALSE(IndKDVParamOku(1, true, false));
}

TEST_F(Guards, KeepTheAccountOfReturnsOnlyForTheListedDatabases) {
  EXPECT_FALSE(IadeOzelKod1HesapDegismesin());
  company.ProgramParameter("FATURA", "IADE_ISE_OZEL_KOD1_OLDUGUNDA_HESAP_DEGISMESIN", "BASKA;DIGER");
  EXPECT_FALSE(IadeOzelKod1HesapDegismesin());
  company.ProgramParameter("FATURA", "IADE_ISE_OZEL_KOD1_OLDUGUNDA_HESAP_DEGISMESIN", "BASKA;0");
  EXPECT_TRUE(IadeOzelKod1HesapDegismesin());
}

}  // namespace

namespace {

class EngineGuards : public CompanyTest {
 protected:
  std::unique_ptr<TGnlFat> Engine(TAltFat kind, const QString& number) {
    auto engine = std::make_unique<TGnlFat>(&errors, PARAM{}, kind);
    engine->Ust.FtIrSip = kind;
    engine->Ust.FatIrs_No = number;
    engine->Ust.Cari.Kod = "C1";
    engine->Ust.Sube = 1;
    engine->Ust.Tarih = engine->Ust.Entegre_Trh = EncodeDate(2026, 3, 2);
    return engine;
  }

  THataForm errors{true};
};

TEST_F(EngineGuards, AskBeforeChangingASupplierOrderThatTheLastMrpRunReserved) {
  auto order = Engine(afASip, "SS0001");
  EXPECT_TRUE(MRPRezerveSaticiSipKontrol(*order, mrpsktBelgeDelete, 0, -1))
      << "no balancing of supplier orders";

  if (company.Count("TBLMRP2PARAM") == 0) company.Insert("TBLMRP2PARAM", {{"MRP_REZERVASYON_SISTEMI", "H"}});
  company.Execute("UPDATE TBLMRP2PARAM SET SAT_SIP_DENGELE = 'E'");
  EXPECT_TRUE(MRPRezerveSaticiSipKontrol(*order, mrpsktBelgeDelete, 0, -1)) << "no run yet";

  company.Insert("MGPMAS", {{"ISLETME_KODU", 1}, {"CALISMAZAMANI", "2026-03-01 07:08:09.500"}});
  ASSERT_EQ(MrpCalismaDamgasi(), "202603010708095001");
  company.Insert("TBLMRPSIPBELGELOG", {{"MGPMAS_ID", "202603010708095001"},
                                       {"SAT_SIP_SUBE_KODU", 1},
                                       {"BELGENO", "SS0001"},
                                       {"SIPKONT", 1},
                                       {"ONERI", "I"},
                                       {"AYRILAN_MIKTAR", 8}});
  TGnlKalem line;
  line.STra_SIPKONT = 1;
  order->Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));

  EXPECT_TRUE(MRPRezerveSaticiSipKontrol(*order, mrpsktKalemUpdate, 10, 0)) << "more than was reserved";
  messages.No();
  EXPECT_FALSE(MRPRezerveSaticiSipKontrol(*order, mrpsktKalemUpdate, 5, 0));
  EXPECT_THAT(messages, Showed(1, 3369));
  messages.Yes();
  EXPECT_TRUE(MRPRezerveSaticiSipKontrol(*order, mrpsktKalemDelete, 0, 0));
}

TEST_F(EngineGuards, LetADocumentThroughItsCustomersDynamicRisk) {
  company.Account("C1");
  company.Insert("TBLCAHAR", {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"TARIH", "2026-02-01"}, {"BORC", 1500}});
  company.Insert("TBLCARISK",
                 {{"CARIKOD", "C1"}, {"FATRISKDAVRAN", 2}, {"SIPRISKDAVRAN", 4}, {"RISKLIMITI", 1000}});
  auto invoice = Engine(afSFat, "INV00001");
  invoice->Prm.MUSTERI_RISK_UYARISI = u'E';
  invoice->FDinamikBelgeToplam = false;
  EXPECT_FALSE(DinamikRiskKontrol(*invoice)) << "1500 owed against a limit of 1000";
  EXPECT_TRUE(invoice->RiskOnay()) << "behaviour 2 lets the user override";

  company.Update("TBLCARISK", {{"RISKLIMITI", 2000}});
  EXPECT_TRUE(DinamikRiskKontrol(*invoice));
  EXPECT_FALSE(invoice->RiskOnay());

  company.Update("TBLCARISK", {{"RISKLIMITI", 0}});
  auto order = Engine(afSSip, "SIP0001");
  order->Prm.MUSTERI_RISK_UYARISI = u'E';
  order->FDinamikBelgeToplam = false;
  EXPECT_TRUE(DinamikRiskKontrol(*order)) << "behaviour 4 passes at once";
  EXPECT_TRUE(DinamikRiskVarMi(*order));
  EXPECT_FALSE(DinamikRiskVarMi(*invoice));
}

}  // namespace

namespace {

using ProductionGuard = CompanyTest;

TEST_F(ProductionGuard, RefusesAQuantityBeyondTheFreeProductionBalance) {
  THataForm errors(true);
  TGnlFat engine(&errors, PARAM{}, afAmbarC);
  EXPECT_TRUE(UretimSerbestMiktarKontrol(engine, "A", "", 1, 0, 0));
  EXPECT_FALSE(UretimSerbestMiktarKontrol(engine, "A", "", 1, 5, 5));
  ASSERT_EQ(errors.Liste().size(), 1u);
  EXPECT_EQ(errors.Liste()[0].HataTip, htAciklama);
}

}  // namespace
