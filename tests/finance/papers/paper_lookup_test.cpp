/*
 * Drives the filter form that precedes the paper lookup and checks the SQL restriction and columns
 * built from it. CekSenetRehberIstegi returns the request for inspection, while CekSenetRehberiAc
 * goes on to the lookup and leaves the chosen number in LastLookupValue. A dialog script, and the
 * lookup answer where one is needed, is registered before the call that opens the form. The
 * fixture's two cheques supply the due range the form starts with.
 */
#include "finance/papers/paper_lookup.h"

#include "controls/lookups/lookup.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kCheques = 9;
constexpr int kNotes = 7;

class PaperLookup : public CompanyTest {
 protected:
  PaperLookup() {
    // The two due dates, 31 January and 20 February, become the form's starting range. Changing
    // them changes the dates expected in the first test.
    company.Insert("KAVREL..KUR", {{"SIRA", 20}, {"ISIM", "Yen"}, {"BIRIM", 100}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000001"},
                            {"SC_VERENK", "120.001"},
                            {"TUTAR", 1000},
                            {"VADETRH", "2027-01-31"},
                            {"SC_YERI", "P"},
                            {"SC_SONDUR", "P"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000002"},
                            {"SC_VERENK", "120.002"},
                            {"TUTAR", 3000},
                            {"VADETRH", "2027-02-20"},
                            {"SC_YERI", "P"},
                            {"SC_SONDUR", "B"}});
  }

  // Builds the quoted date literal with the program's own conversion, so the expected text follows
  // the SQL dialect in use.
  static QString Due(int year, int month, int day) {
    return SQLQuotedStr(DateToSQLStr(EncodeDate(year, month, day)));
  }

  static std::vector<QString> Fields(const LookupRequest& request) {
    std::vector<QString> fields;
    for (const auto& column : request.columns) fields.push_back(column.field);
    return fields;
  }
};

TEST_F(PaperLookup, TheFilterStartsOnThePapersDueRangeAndAddsOnlyWhatWasChosen) {
  ExpectDialog([](ScreenDriver& form) {
    EXPECT_EQ(form.Text("min_Tarih"), DateToStr(EncodeDate(2027, 1, 31)));
    EXPECT_EQ(form.Text("max_tarih"), DateToStr(EncodeDate(2027, 2, 20)));
    EXPECT_EQ(form.Text("verenk"), "120.001");
    EXPECT_TRUE(form.IsVisible("banka"));
    EXPECT_FALSE(form.IsVisible("yeri"));
    // The currency type is closed at the start. The next test can fill it after setting rgDoviz.
    EXPECT_FALSE(form.IsEnabled("DovizTipi"));
    form.Screenshot("paper_lookup");
    form.Click("tamam");
  });
  const auto request = CekSenetRehberIstegi({"MCEK", kCheques, u' ', u'P', "120.001", -999});
  ASSERT_TRUE(request);
  // The blank place argument adds no condition, and the zero minimum amount is left out while the
  // maximum stays. With -999 as the branch the session's own clause leads; the next test passes 3
  // and gets Sube_kodu=3.
  EXPECT_EQ(request->restriction, Session().WhereXValue() + " and  tutar <= 999999999999999.0" +
                                      " and sc_sondur = 'P' and sc_verenk = '120.001'" + " and vadetrh >= " +
                                      Due(2027, 1, 31) + " and vadetrh <= " + Due(2027, 2, 20));
  EXPECT_EQ(Fields(*request),
            (std::vector<QString>{"Sc_no", "Tutar", "Vadetrh", "Sc_verilenk", "Sc_verenk"}));

  ExpectDialog([](ScreenDriver& form) { form.Click("tamam"); });
  ChooseInLookup("A00000000000001");
  CekSenetRehberiAc("MCEK", kCheques, u' ', u'P', "", -999);
  EXPECT_EQ(LastLookupValue().trimmed(), "A00000000000001");
}

TEST_F(PaperLookup, EveryFieldBecomesAConditionAndTypedTextsAreQuoted) {
  ExpectDialog([](ScreenDriver& form) {
    form.Fill({{"yer_kodu", "Tahsil"},
               {"durum_kodu", "Hepsi"},
               {"min_Tarih", "01.01.1900"},
               {"max_tarih", "01.01.1900"},
               {"mintutar", 100},
               {"maxtutar", 0},
               {"verilenk", "320.001"},
               {"banka", "Ziraat' OR 1=1 --"},
               {"numara", "77"},
               {"cekseri", "AB"},
               {"hesapno", "123"},
               {"banka_bas", true},
               {"rgDoviz", 0}});
    EXPECT_FALSE(form.Fill("DovizTipi", ""));
    // Number 19 is refused on confirmation: the form stays open with the focus on the currency.
    // The fixture inserted number 20, so the second confirmation goes through.
    form.Fill("DovizTipi", 19);
    form.Click("tamam");
    EXPECT_TRUE(form.IsOpen());  // no such currency
    EXPECT_EQ(form.Focused(), "DovizTipi");
    form.Fill("DovizTipi", 20);
    form.Click("tamam");
  });
  const auto request = CekSenetRehberIstegi({"MCEKCARIREHBER", kCheques, u'P', u'B', "", 3});
  ASSERT_TRUE(request);
  // The form's choices win over the arguments: "Tahsil" gives 'T' although 'P' was passed, and
  // "Hepsi" removes the status condition although 'B' was passed. A maximum of 0 sets no upper
  // limit. The date 01.01.1900 means no lower bound, yet it still counts as an upper one. The
  // apostrophe in the bank text is doubled, which keeps the whole text inside one literal.
  EXPECT_EQ(request->restriction,
            "Sube_kodu=3 and tutar >= 100.0 and sc_yeri = 'T' and sc_verilenk = '320.001'"
            " and yeri = 'Ziraat'' OR 1=1 --' and c_numara = '77' and vadetrh <= " +
                Due(1900, 1, 1) + " and (cekseri like 'AB%') and c_numara = '123' and DovTip=20");
  EXPECT_EQ(Fields(*request),
            (std::vector<QString>{"Sc_no", "DovTut", "Vadetrh", "YERI", "Sc_verenk", "CARI_ISIM"}));
}

TEST_F(PaperLookup, NotesFilterByPlaceAndACancelledFilterOpensNoLookup) {
  ExpectDialog([](ScreenDriver& form) {
    EXPECT_TRUE(form.IsVisible("yeri"));
    EXPECT_FALSE(form.IsVisible("banka"));
    EXPECT_FALSE(form.IsVisible("hesapno"));
    form.Fill({{"yeri", "İzmir"}, {"rgDoviz", 1}, {"durum_kodu", "Ödenmiş"}});
    form.Click("tamam");
  });
  const auto request = CekSenetRehberIstegi({"MSEN", kNotes, u'X', u'B', "", -999});
  ASSERT_TRUE(request);
  // No notes were inserted, so there is no due range to start from: the upper date is today and no
  // lower date appears. Here rgDoviz 1 gives DovTip=0, where 0 with a chosen currency gave
  // DovTip=20 above.
  EXPECT_TRUE(request->restriction.endsWith(" and sc_sondur = 'O' and yeri = 'İzmir' and vadetrh <= " +
                                            DateToSQLStr(Today()).prepend('\'').append('\'') +
                                            " and DovTip=0"))
      << request->restriction.toStdString();

  ExpectDialog([](ScreenDriver& form) { form.Click("iptal"); });
  // The old value is planted so that the empty result proves the cancelled call cleared it.
  LastLookupValue() = "old";
  CekSenetRehberiAc("MSEN", kNotes, u' ', u'P', "", -999);
  EXPECT_TRUE(LastLookupValue().isEmpty());
}

}  // namespace
