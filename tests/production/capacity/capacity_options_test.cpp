/*
 * Checks that the capacity options survive a trip through JSON: enums travel by name and a member
 * missing from the text keeps its default. One test sets a few fields, inspects the written text,
 * reads it back and then tries partial and wrong input.
 */
#include "production/capacity/capacity_options.h"

#include <gtest/gtest.h>

#include "platform/base/date_time.h"

namespace {

TEST(CapacityOptions, TravelAsJsonUnderTheirFieldNames) {
  const TCapacityOptions fresh;
  EXPECT_EQ(fresh.KapasiteDengelemePol, kdpGeriDengeYap);
  EXPECT_EQ(fresh.KapasiteBolmePol, kbpFarkliPeriyodMakine);
  EXPECT_EQ(fresh.KapasitePlanKaynakVeri, kpkRecete);
  EXPECT_EQ(fresh.ReceteEngineOprBilType, obtBilesen);

  TCapacityOptions options;
  options.StartDate = EncodeDate(2027, 3, 1);
  options.PeriodType = ptMonth;
  options.KapasiteBolmePol = kbpBolme;
  options.VardiyaPlaniTaslak_Id = 7;
  options.FABRIKA_KODU = "F1";
  options.TumSeviyeler = true;
  const QString json = options.Serialize();
  // A member takes its field's name with just the first letter lowered, so FABRIKA_KODU becomes
  // fABRIKA_KODU; empty strings are written too, not dropped.
  for (const char* member :
       {"\"periodType\":\"ptMonth\"", "\"kapasiteBolmePol\":\"kbpBolme\"", "\"vardiyaPlaniTaslak_Id\":7",
        "\"fABRIKA_KODU\":\"F1\"", "\"fIleriKisit\":\"\"", "\"iSEMDAHIL1\":\"\"", "\"tumSeviyeler\":true"})
    EXPECT_TRUE(json.contains(member)) << member << " in " << json.toStdString();
  EXPECT_LT(json.indexOf("\"bASTAR\""), json.indexOf("\"startDate\"")) << "members by name";
  const auto back = TCapacityOptions::Deserialize(json);
  EXPECT_EQ(back->StartDate, options.StartDate);
  EXPECT_EQ(back->PeriodType, ptMonth);
  EXPECT_EQ(back->KapasiteBolmePol, kbpBolme);
  EXPECT_EQ(back->VardiyaPlaniTaslak_Id, 7);
  EXPECT_EQ(back->FABRIKA_KODU, "F1");

  const auto only_start = TCapacityOptions::Deserialize(R"({"startDate":"2027-03-01T00:00:00.000Z"})");
  EXPECT_EQ(only_start->KapasiteDengelemePol, kdpGeriDengeYap);
  EXPECT_EQ(only_start->ReceteEngineOprBilType, obtBilesen);
  EXPECT_FALSE(only_start->TumSeviyeler);
  // An array is refused with an exception instead of being read as a set of defaults.
  EXPECT_ANY_THROW(TCapacityOptions::Deserialize("[]"));
}

}  // namespace
