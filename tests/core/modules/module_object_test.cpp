#include "core/modules/module_object.h"

#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/modules/server_queries.h"
#include "core/session/core_thread.h"
#include "core/session/session_lists.h"
#include "core/session/stack_global.h"
#include "core/support/cipher.h"
#include "core/support/name_scrambler.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "tests/support/company_test.h"
#include "tests/support/listening_profiler.h"

namespace {

using ModuleObject = CompanyTest;
using testing::ElementsAre;

TEST_F(ModuleObject, ANewCompanyIsReadyForUse) {
  EXPECT_TRUE(GV().ParamLoaded());
  EXPECT_TRUE(GV().EnterSupport);
  EXPECT_TRUE(GV().MerkezMi);
  EXPECT_TRUE(GV().AdminMi);
  EXPECT_EQ(GV().TamSayiParaBr + GV().OndalikParaBr, "TLKr");
  EXPECT_THAT(GV().DefaultDBValues, ElementsAre("SUBE_KODU=1", "ISLETME_KODU=1"));
}

TEST_F(ModuleObject, ReadsTheParametersOfItsOwnBranchAndUnit) {
  company.Branch(2).Branch(3, 1, {{"AKTIF", "H"}}).User("AYSE", 2);
  company.Update("TBLPARAM",
                 {{"YEDEK12", "e"},
                  {"KDV_ORAN_1", 17.999},
                  {"KDV_ORAN_3", 0.1},
                  {"YEDEK21", 12},
                  {"MCEK_HES_KOD", "101"},
                  {"IADEKDVODE_7", "391"},
                  {"YEDEK31", 0x0000FF}},
                 "SUBE_KODU = 2");
  company.Update("TBLSTOKPARAM", {{"C_YEDEK5", "E"}, {"C_YEDEK6", "E"}, {"C_YEDEK8", "X"}});
  company.Insert("TBLFATUISK", {{"SUBE_KODU", 2}, {"VERISK_HES_KOD_5", "611"}});
  company.Insert("TBLPRGPRM", {{"PRGID", 0}, {"SUBE_KODU", 2}, {"ANAHTAR", "SMSACIK"}, {"DEGER", "E"}});

  company.SignIn("AYSE", 2);
  EXPECT_TRUE(GV().Seri_Takibi);
  EXPECT_EQ(GV().KdvOranArr(1), 18);
  EXPECT_EQ(GV().Ent_F.kdv_oran[3], 0.1) << "a rate is kept in double precision";
  EXPECT_EQ(GV().aliadeisk_hangi_satkod, u'1');
  EXPECT_EQ(GV().Ent_Mc.hes_kod + "/" + GV().Ent_Ms.hes_kod, "101/");
  EXPECT_EQ(GV().Ent_F.iadekdvode[7], "391");
  EXPECT_EQ(GV().Ent_F.verisk_hes_kod[5], "611");
  EXPECT_EQ(GV().FocusColor, QColor(Qt::red));
  EXPECT_TRUE(GV().EsnekYapVarMi);
  EXPECT_EQ(GV().EsnekAcikTipi, u'Y');
  EXPECT_EQ(GV().CSKulTip(), csTSVar);
  EXPECT_TRUE(GV().KavrelSMSAcik);
  EXPECT_FALSE(GV().MerkezMi);
  EXPECT_EQ(GV().MerkezKodu, 1);
  EXPECT_THAT(GV().SubelerListesi, ElementsAre(2));
  EXPECT_THROW(GV().Ent_F.iadekdvode[8], Exception);

  company.SignIn("AYSE", 1);
  EXPECT_FALSE(GV().Seri_Takibi);
  EXPECT_FALSE(GV().KavrelSMSAcik);
}

// The invoice discount accounts are those of the discount table alone, and stay when its row goes.
TEST_F(ModuleObject, TakesTheDiscountAccountsOnlyFromTheDiscountTable) {
  company.Update("TBLPARAM", {{"ALIS_HES_KOD_1", "PARAM-1"}, {"VERISK_HES_KOD_2", "PARAM-2"}});
  GV().ParamDoldur();
  EXPECT_EQ(GV().Ent_F.alis_hes_kod[1] + GV().Ent_F.verisk_hes_kod[2], "");

  company.Insert("TBLFATUISK", {{"SUBE_KODU", 1}, {"ALIS_HES_KOD_1", "ISK-1"}});
  GV().ParamDoldur();
  company.Execute("DELETE FROM TBLFATUISK");
  GV().ParamDoldur();
  EXPECT_EQ(GV().Ent_F.alis_hes_kod[1], "ISK-1");
}

TEST_F(ModuleObject, FallsBackToDefaultsWithoutAParameterRow) {
  company.Execute("DELETE FROM TBLPARAM");
  GV().ParamDoldur();
  EXPECT_FALSE(GV().ParamLoaded());
  EXPECT_FALSE(GV().Local_Depo);
  EXPECT_EQ(GV().Ent_F.hangi_iskonto, u' ');

  // A colour of 0 or below leaves the suite's own.
  const QColor focus = GV().FocusColor;
  const QColor form = GV().FormColor;
  company.Insert("TBLPARAM", {{"SUBE_KODU", 1}, {"YEDEK31", 0}, {"YEDEK32", -16}});
  GV().ParamDoldur();
  ASSERT_TRUE(GV().ParamLoaded());
  EXPECT_EQ(GV().FocusColor, focus);
  EXPECT_EQ(GV().FormColor, form);
}

TEST_F(ModuleObject, QualifiesTheKindOfCurrencyAccounting) {
  // The stored letter, its qualifier, and the result.
  for (const QString row : {"BEI", "NXF", "IIT", "EHI", "UHU", " TT"}) {
    company.Set("TBLMUHAPRM", {{"DOVIZLI_MUHASEBE", row.left(1).trimmed()}, {"YEDEK8", row.mid(1, 1)}});
    EXPECT_EQ(GV().Dovizli_Muhasebe, row[2]) << qPrintable(row);
  }
}

TEST_F(ModuleObject, AHeadOfficeSeesTheAccountCodesOfAllItsBranches) {
  company.Branch(2).Branch(3).User("AYSE", 2);
  company.Execute(
      "INSERT INTO TBLHESKODESLES (ISLETME_KODU, SUBE_KODU, ISLEMTIPI, KAYNAKHESKOD, HEDEFHESKOD) VALUES "
      "(-1, -1, 'A', '1', '2'), (1, 2, 'B', '1', '2'), (1, 3, 'C', '1', '2'), (7, -1, 'D', '1', '2')");
  company.Set("TBLPARAM", {{"ISLTIPBAZHESKODDEGISIM", "E"}});
  EXPECT_EQ(GV().IslemHesapKodlari->Items.size(), 3);

  company.SignIn("AYSE", 2);
  EXPECT_EQ(GV().IslemHesapKodlari->Items.size(), 2);
}

TEST_F(ModuleObject, ListsDesignedProgramsThroughTheMostSpecificConnection) {
  company.Insert("KWIBAGLANTI", {{"KWISIRKETADI", "GENERAL"}});
  company.Insert("KWIBAGLANTI", {{"ISLETME_KODU", 1},
                                 {"KWISIRKETADI", "UNIT"},
                                 {"ORTAKBAG", 1},
                                 {"KWIKULADI", ScrambleText("şef")},
                                 {"KWIKULSIFRE", "#KWI#" + QString(ScrambleTextKeyed("gizli", true))}});
  company.Execute(
      "INSERT INTO KAVREL..KWINESNELERI (PAKETNO, KWISIRKET, PROGNO, NESNETIPI, BASLIK) VALUES "
      "(5000, 'UNIT', 7, 'e', 'Raf'), (5000, 'GENERAL', 8, 'E', 'Other')");

  GV().FillKWIPrograms();
  const TKWIPrgObj& programs = *GV().KWIProgramObj;
  EXPECT_EQ(programs.OrtakKulAdi + "/" + programs.OrtakKulSifre, "şef/gizli");
  ASSERT_EQ(programs.Items.size(), 1);
  EXPECT_EQ(programs.Items[0].Baslik, "Raf");
  EXPECT_EQ(programs.Items[0].NesneTipi, nntEkran);
}

TEST_F(ModuleObject, WritesAndRemovesTheSessionRecord) {
  EXPECT_THAT(company.Rows("SELECT KULLANICI_ISIM, SUBE_KODU, MERKEZMI FROM TBLKAVSESSION"),
              ElementsAre("ADMIN|1|E"));
  GV().KavSessionAyarla(false);
  EXPECT_EQ(company.Count("TBLKAVSESSION"), 0);

  const QScopedValueRollback oracle(GV().DataBaseType, dtOracle);
  const QScopedValueRollback group(GV().Kavrel_UserGrp, -999);
  EXPECT_EQ(GV().SessionRecordSQL(true), "BEGIN KSP_FRKAVSESGUNCELLE_EX(1,'" + ScrambleText("ADMIN") +
                                             "',1,1,'E','H','H',-999,'H',0,0,'H',''); END;");
}

TEST_F(ModuleObject, KeepsTheDatabaseKeyOutOfErrorsAndTraces) {
  const ListeningProfiler profiler;
  GV().DBSecurityKey = "TOPSECRET";

  GV().KavSessionAyarla(true);
  EXPECT_EQ(QueryString("SELECT KULLANICI_ISIM FROM TBLKAVSESSION"), "ADMIN");
  company.FailSql("KSP_FRKAVSESGUNCELLE");
  EXPECT_THAT([] { GV().KavSessionAyarla(true); },
              testing::ThrowsMessage<Exception>(testing::Not(testing::HasSubstr("TOPSECRET"))));

  const std::string traced =
      (profiler.Values("Command").join('\n') + profiler.Values("ParamValues").join('\n')).toStdString();
  EXPECT_THAT(traced, testing::HasSubstr("TBLKAVSESSION"));
  EXPECT_THAT(traced, testing::Not(testing::HasSubstr("TOPSECRET")));
}

TEST_F(ModuleObject, TheFirstConnectionCarriesTheRowSecurityContext) {
  company.Update("TBLPARAM", {{"ILERIGUVENLIKSISTEMI", "1"}}).User("AYSE", 2).SignIn("AYSE");
  EXPECT_EQ(QueryString("SELECT SESSION_CONTEXT('KAVREL_USER_ID')"), "2");
}

TEST_F(ModuleObject, TravelsIntoWorkerThreads) {
  struct Worker : TCoreThread {
    void InternalIPSExecute() override { seen = CurrentGVClass; }
    TG_VClass* seen = nullptr;
  } worker;
  worker.start();
  worker.WaitFor();
  EXPECT_EQ(worker.seen, &GV());
}

// What travels is the module object: a thread that has none hands on no session either.
TEST_F(ModuleObject, ACaptureWithoutTheModuleObjectCarriesNoSession) {
  TG_VClass* const module = CurrentGVClass;
  CurrentGVClass = nullptr;
  const IStackGlobal captured = CallClassMethodByName(Session());
  CurrentGVClass = module;
  {
    const SessionScope scope(captured);
    EXPECT_EQ(CurrentBasisClass, nullptr);
    EXPECT_EQ(CurrentGVClass, nullptr);
  }
  EXPECT_EQ(CurrentGVClass, module);
}

TEST_F(ModuleObject, AsksTheServer) {
  EXPECT_EQ(GetSQLServerVersion(), 10);

  company.Insert("TBLREFPROJE", {{"STOK_KODU", "A"}, {"PROJE_KODU", "P1"}});
  company.Insert("TBLREFPROJE", {{"STOK_KODU", "A"}, {"YAPKOD", "V"}, {"PROJE_KODU", "P2"}});
  EXPECT_EQ(GetRefProje("A", "W").value().proje_kodu, "P1");
  EXPECT_EQ(GetRefProje("A", "V").value().proje_kodu, "P2");
  EXPECT_FALSE(GetRefProje("O'K"));
}

}  // namespace
