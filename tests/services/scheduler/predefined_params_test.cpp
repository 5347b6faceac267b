/*
 * Pins down the parameter rows that SetDefaultParams makes for each kind of scheduled task: their
 * keys, labels, defaults, lookups and whether the user may change them. Params builds a new list
 * at each call, so a test can change the company or the session and ask again to see the effect.
 * Named picks a row by its key. Labels are compared with the message texts they come from, not
 * with fixed words.
 */
#include "core/baselib/messages.h"
#include "core/baselib/periods.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "module/start_up.h"
#include "services/scheduler/scheduler_task.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

class PredefinedTaskParams : public CompanyTest {
 protected:
  // StartUp runs before any rows are asked for; the tests rely on it having been done.
  PredefinedTaskParams() { StartUp(); }

  // A kind without parameters gives an empty list, not an error.
  static std::vector<TScheduleTaskParam> Params(int kind) {
    std::vector<TScheduleTaskParam> params;
    TScheduleTaskSettings::SetDefaultParams(kind, params);
    return params;
  }

  static QStringList Keys(int kind) {
    QStringList keys;
    for (const TScheduleTaskParam& param : Params(kind)) keys << param.KEY;
    return keys;
  }

  // A copy, as the rows are mostly asked of a list that lasts only as long as the expression.
  static TScheduleTaskParam Named(const std::vector<TScheduleTaskParam>& params, const QString& key) {
    // Compares the KEY of each row. A key that is missing raises with its name, so a renamed
    // parameter is easy to tell from a wrong value.
    const auto found = std::ranges::find(params, key, &TScheduleTaskParam::KEY);
    if (found == params.end()) throw std::runtime_error("no parameter " + key.toStdString());
    return *found;
  }
};

TEST_F(PredefinedTaskParams, EveryKindGetsItsRowsWithTheirLabels) {
  int rows = 0;
  // Runs from -1 on purpose, so that a number below the first kind is tried as well.
  for (int kind = -1; kind <= 45; ++kind) {
    SCOPED_TRACE(kind);
    for (const TScheduleTaskParam& param : Params(kind)) {
      EXPECT_FALSE(param.Description.trimmed().isEmpty()) << param.KEY.toStdString();
      // A key is a group and a name with a single dot between them, as in EBelge.BasTarih.
      EXPECT_EQ(param.KEY.count('.'), 1) << param.KEY.toStdString();
      ++rows;
    }
  }
  // The total over all kinds catches a row that is added or lost anywhere; it has to be changed
  // along with the rows.
  EXPECT_EQ(rows, 299);
  for (const int kind : {0, 9, 10, 13, 17, 23, 27, 28, 37, 43}) EXPECT_TRUE(Params(kind).empty()) << kind;
  EXPECT_THAT(Keys(25), ElementsAre("EBelge.BasTarih", "EBelge.BitTarih"));
  EXPECT_EQ(Keys(8), Keys(26));
  EXPECT_EQ(Keys(8).size(), 4);

  std::vector<TScheduleTaskParam> twice;
  TScheduleTaskSettings::SetDefaultParams(5, twice);
  // A second call on the same list must not append: the four rows of kind 5 stay four and do not
  // become eight.
  TScheduleTaskSettings::SetDefaultParams(5, twice);
  EXPECT_EQ(twice.size(), 4u);
}

TEST_F(PredefinedTaskParams, AStartAndAnEndStockShareOneLookup) {
  const auto params = Params(6);
  // Stops the test here if a row is missing, since both are indexed below.
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0].KEY, "StokHareketKontrol.BaslangicStokKodu");
  EXPECT_EQ(params[1].KEY, "StokHareketKontrol.BitisStokKodu");
  EXPECT_EQ(params[0].Description, GetModulMessageText(2980, 4));
  EXPECT_EQ(params[1].Description, GetModulMessageText(2981, 4));
  EXPECT_EQ(params[0].ValueType, valstring);
  // The two rows name different controls, told apart by the endings __1 and __2, although they
  // share a table to choose from.
  EXPECT_EQ(params[0].VCLControlName, "STOK_KODU__1");
  EXPECT_EQ(params[1].VCLControlName, "STOK_KODU__2");
  EXPECT_EQ(params[1].VCLControlPropName, "Text");
  ASSERT_TRUE(params[0].LookupParam);
  // The same lookup is held by both rows, so changing it through one would change it for the
  // other.
  EXPECT_EQ(params[0].LookupParam, params[1].LookupParam);
  const TLookUpParam& lookup = *params[0].LookupParam;
  EXPECT_EQ(lookup.TableName, "STSABIT");
  ASSERT_EQ(lookup.ColumnList.size(), 2u);
  EXPECT_EQ(lookup.ColumnList[0].Fieldname, "STOK_KODU");
  EXPECT_EQ(lookup.ColumnList[0].Caption, GetMessageText(-241));
  EXPECT_EQ(lookup.ColumnList[1].Caption, GetMessageText(-242));
  EXPECT_TRUE(lookup.Restriction.isEmpty());
}

TEST_F(PredefinedTaskParams, DefaultsAreMadeWhenTheRowsAre) {
  // Taken from today's date, as the defaults are: the costs run from the first to the last day of
  // the current year.
  const int year = GetYear(Today());
  const auto costs = Params(19);
  EXPECT_EQ(Named(costs, "stkmal.Tarih1").VALUE, QString("01.01.%1").arg(year));
  EXPECT_EQ(Named(costs, "stkmal.Tarih2").VALUE, QString("31.12.%1").arg(year));
  EXPECT_EQ(Named(costs, "stkmal.Tarih1").ValueType, valdatetime);
  EXPECT_EQ(Named(costs, "stkmal.KOD1").Description, "Kod-1");

  EXPECT_EQ(Named(Params(3), "Stokmaliyet.BasTarih").VALUE, DateToStr(Today()));
  EXPECT_EQ(Named(Params(4), "MaliyetMuhasebesi.AyKodu").VALUE, QString::number(GetMonth(Today())));
  // Named returns a copy, and binding it to a const reference keeps that copy alive to the end of
  // the test.
  const auto& precision = Named(Params(4), "MaliyetMuhasebesi.PaylastirmaHasTutar");
  EXPECT_EQ(precision.ValueType, valinteger);
  EXPECT_EQ(precision.VALUE, "0.000001");
  // This year is the session's company year, not the calendar's, so the two may differ.
  EXPECT_EQ(Named(Params(14), "YevmiyeKontrol.YilKodu").VALUE, QString::number(Session().SirketYili));
  EXPECT_EQ(Named(Params(7), "Iup.BaslangicSaati").VALUE.size(), 5);
  EXPECT_EQ(Named(Params(7), "Iup.FabrikaKodu").VCLControlPropName, "lPlantCode.Text");

  const auto transfer = Params(39);
  // The numbered rows share one message text and differ by the ending added to it, here -1, and -2
  // for the second voucher number.
  EXPECT_EQ(Named(transfer, "prmMuh.GrupKod1").Description, GetModulMessageText(244, 255) + "-1");
  EXPECT_EQ(Named(transfer, "prmMuh.FisNo2").Description, GetModulMessageText(1353, 255) + "-2");
  const auto posting = Params(40);
  EXPECT_EQ(Named(posting, "prmMuh.CikisHesapTipi").DefaultValues,
            Named(posting, "prmMuh.AlisHesapTipi").DefaultValues);
  EXPECT_EQ(Named(posting, "prmMuh.CikisHesapTipi").DefaultValues->size(), 5);
  // The parameter is looked up when the rows are made: the same call gives False before the
  // company sets it and True afterwards.
  EXPECT_EQ(Named(Params(31), "eInvPrm.SatirdaIskDikkatAlma").VALUE, "False");
  company.ProgramParameter("EFATURA", "SATIRDA_ISKONTO_DIKKATE_ALMA", "E");
  EXPECT_EQ(Named(Params(31), "eInvPrm.SatirdaIskDikkatAlma").VALUE, "True");
  // This kind spells the value in small letters, unlike kind 31, and the comparison is case
  // sensitive.
  EXPECT_EQ(Named(Params(29), "eArPrm.SatirdaIskDikkatAlma").VALUE, "false");

  const auto& product = Named(Params(1), "MrpParam.UrunTipi");
  // Each choice is a pair, and second is its label; the third choice joins two message texts with
  // a plus sign.
  EXPECT_EQ(product.DefaultValues->at(2).second,
            GetModulMessageText(316, 16) + " + " + GetModulMessageText(317, 16));
}

TEST_F(PredefinedTaskParams, WhatTheUserMayChangeFollowsTheCompany) {
  // From here to the change of settings the company is as the fixture made it, so these are the
  // states of a plain company.
  EXPECT_FALSE(Named(Params(1), "MrpParam.SiparisBazindaAyrim").ENABLED);
  for (const char* key : {"MRP.Detayli", "MRP.IsEmrHaricNoBas", "MRP.IsEmrHaricNoBit"})
    EXPECT_FALSE(Named(Params(2), key).ENABLED) << key;
  EXPECT_FALSE(Named(Params(8), "EBelge.BelgeBoxType").ENABLED);
  EXPECT_FALSE(Named(Params(2), "MRP.GnlYapKodDestek").ENABLED);
  EXPECT_FALSE(Named(Params(21), "IsEmPrm.IsEmriGruplamaSecenegi").ENABLED);
  EXPECT_FALSE(Named(Params(29), "eArPrm.BasProjeKodu").ENABLED);
  EXPECT_FALSE(Named(Params(31), "eInvPrm.TeslimCari").ENABLED);
  EXPECT_TRUE(Named(Params(38), "prmMal.SatIadeIgnore").ENABLED);
  EXPECT_EQ(Named(Params(31), "eInvPrm.EFatBelgeTip").DefaultValues->size(), 2);

  // Switches on what the locked rows depend on, partly in the session and partly in the parameter
  // tables.
  GV().EsnekYapVarMi = true;
  Session().Proje_Uygulamasi = true;
  company.Insert("URMPAR", {{"SUBE_KODU", 1}, {"USTISEMRIKULLANIMI", "E"}});
  company.Update("STOKPARAM", {{"C_YEDEK3", "F"}});
  company.Update("TBLSFATUPRM", {{"FARKLI_TESLIM_YERI", "E"}});
  company.Update("TBLEFATPRM", {{"EFATENTEG", "E"}, {"IHRACAT", "E"}});
  // The tables were changed behind queries that may already be cached, so these are dropped before
  // the rows are made again.
  ClearAllQuery();
  EXPECT_TRUE(Named(Params(2), "MRP.GnlYapKodDestek").ENABLED);
  EXPECT_TRUE(Named(Params(21), "IsEmPrm.IsEmriGruplamaSecenegi").ENABLED);
  EXPECT_TRUE(Named(Params(29), "eArPrm.BasProjeKodu").ENABLED);
  EXPECT_TRUE(Named(Params(31), "eInvPrm.TeslimCari").ENABLED);
  // This row goes the other way: it was open in the plain company and is locked by the new
  // settings.
  EXPECT_FALSE(Named(Params(38), "prmMal.SatIadeIgnore").ENABLED);
  // The changed settings add a third document type to the two offered before.
  EXPECT_EQ(Named(Params(31), "eInvPrm.EFatBelgeTip").DefaultValues->size(), 3);
}

TEST_F(PredefinedTaskParams, LookupsAreRestrictedAsTheirJobsNeed) {
  const auto banks = Params(16);
  const auto& branch = Named(banks, "BankaKodGunc.BankaSubeKodu");
  // The branches offered depend on the bank chosen in another row: its value is matched against
  // BANKAKODU.
  EXPECT_EQ(branch.FilterParam, "BankaKodGunc.BankaAnaKodu");
  EXPECT_EQ(branch.FilterFieldName, "BANKAKODU");
  EXPECT_EQ(branch.LookupParam->TableName, "TCMBSUBESABITOTR");
  EXPECT_EQ(branch.LookupParam->Restriction, "SUBEKODU<>'*****'");
  EXPECT_EQ(Named(banks, "BankaKodGunc.BankaAnaKodu").LookupParam->Restriction, "BANKAKODU<>'*****'");

  const auto invoices = Params(31);
  // The first and the last invoice number share one lookup, so its restriction holds for both.
  EXPECT_EQ(Named(invoices, "eInvPrm.BasBelgeNo").LookupParam,
            Named(invoices, "eInvPrm.BitBelgeNo").LookupParam);
  // The branch condition comes from the session, so the expected text is put together at run time.
  EXPECT_EQ(Named(invoices, "eInvPrm.BasBelgeNo").LookupParam->Restriction,
            "FTIRSIP='1' AND " + Session().WhereXValue());
  EXPECT_EQ(Named(invoices, "eInvPrm.DizaynNo").LookupParam->Restriction, "DIZAYNTIPI='99'");
  EXPECT_EQ(Named(Params(29), "eArPrm.DizaynNo").LookupParam->Restriction,
            "DIZAYNTIPI BETWEEN '100' AND '101'");
  EXPECT_EQ(Named(Params(33), "eDisPrm.BitBelgeNo").LookupParam->Restriction,
            "EBELGE='1' and FTIRSIP in ('3','8') AND " + Session().WhereXValue());
  EXPECT_EQ(Named(Params(35), "eProPrm.BasBelgeNo").LookupParam->TableName, "MUSTAHSI");
  // The field name is compared with its trailing blank; the test that runs every lookup trims the
  // names before it uses them.
  EXPECT_EQ(Named(Params(35), "eProPrm.BasBelgeNo").LookupParam->ColumnList[3].Fieldname, "TARIH ");
  EXPECT_EQ(Named(Params(24), "AcikReceteAnalizi.RevizyonNo").LookupParam->TableName, "PLANLANAN_BILDEG");
  EXPECT_EQ(Named(Params(41), "prmBnkHarKont.BnkHesKod").LookupParam->TableName, "BNKHESSABITOTR");

  // The account's code under "Cari Kod" and its name under "Cari İsmi".
  const TScheduleTaskParam account = Named(Params(11), "CariHareketKontrol.CariKod");
  const TLookUpParam& accounts = *account.LookupParam;
  ASSERT_EQ(accounts.ColumnList.size(), 2u);
  EXPECT_EQ(accounts.ColumnList[0].Fieldname, "CARI_KOD");
  EXPECT_EQ(accounts.ColumnList[0].Caption, GetMessageText(-618));
  EXPECT_EQ(accounts.ColumnList[1].Caption, GetMessageText(-243));
  EXPECT_EQ(Named(Params(29), "eArPrm.BasProjeKodu").LookupParam->Restriction, "TUR = 'M'");
}

// Builds a SELECT from each lookup's columns, table and restriction and runs it, so that a name
// the database does not know shows up here and not when a user opens the list.
TEST_F(PredefinedTaskParams, EveryLookupReadsItsTable) {
  Session().Proje_Uygulamasi = true;
  for (int kind = 1; kind <= 42; ++kind) {
    for (const TScheduleTaskParam& param : Params(kind)) {
      if (!param.LookupParam) continue;
      SCOPED_TRACE(param.KEY.toStdString());
      const TLookUpParam& lookup = *param.LookupParam;
      QStringList columns;
      for (const TLookUpColumn& column : lookup.ColumnList) columns << column.ReadName().trimmed();
      // An empty restriction must leave out the word WHERE, or the statement would not parse.
      const QString where = lookup.Restriction.isEmpty() ? QString() : " WHERE " + lookup.Restriction;
      // What counts is that the statement runs; the table may well be empty.
      EXPECT_NO_THROW(TXQuery("SELECT " + columns.join(", ") + " FROM " + lookup.TableName + where));
    }
  }
}

TEST_F(PredefinedTaskParams, APlantOtherThanTheDefaultMayBeChosen) {
  const std::pair<int, const char*> rows[] = {{1, "MrpParam.FabrikaKodu"},
                                              {2, "MRP.FabrikaKodu"},
                                              {7, "Iup.FabrikaKodu"},
                                              {20, "SipPrm.FabrikaKodu"},
                                              {21, "IsEmPrm.FabrikaKodu"}};
  // With one plant, 00000, there is nothing to choose: each of the five rows shows it and is
  // locked.
  company.Insert("TBLURMSUBEDEPO", {{"FABRIKA_KODU", "00000"}, {"SUBEDEPO", 0}, {"SDKOD", 1}});
  for (const auto& [kind, key] : rows) {
    EXPECT_FALSE(Named(Params(kind), key).ENABLED) << key;
    EXPECT_EQ(Named(Params(kind), key).VALUE, "00000") << key;
  }
  company.Insert("TBLURMSUBEDEPO", {{"FABRIKA_KODU", "00100"}, {"SUBEDEPO", 1}, {"SDKOD", 2}});
  // A second plant unlocks the same rows, with no call to ClearAllQuery in between.
  for (const auto& [kind, key] : rows) EXPECT_TRUE(Named(Params(kind), key).ENABLED) << key;
  // A row of kind 1 that has nothing to do with plants stays locked, so the second plant does not
  // open everything.
  EXPECT_FALSE(Named(Params(1), "MrpParam.SiparisBazindaAyrim").ENABLED);
}

}  // namespace
