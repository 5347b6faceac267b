/*
 * Stores consent rows in a test company's database and checks which To and Cc addresses
 * TIletisimIzinKontrol lets through. The tests build a check from the address strings, call
 * GetKontrolSonuc, then read the remaining strings and the inhibited lists. Channel, state and
 * period of the rows decide, and the last constructor argument settles whether an address without
 * a row is refused.
 */
#include "services/mail/consent.h"

#include <QScopedValueRollback>

#include "core/session/session.h"
#include "platform/base/variant.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

class ConsentCheck : public CompanyTest {
 protected:
  // An unset period runs from 30 days ago to 30 days ahead, so a row given only an address and a
  // state is in force today, on the mail channel.
  struct Row {
    const char* address;
    const char* state;
    TDateTime start = Today() - 30;
    TDateTime end = Today() + 30;
    const char* channel = "E";
  };

  void Consent(const Row& row) {
    company.Insert("ILETISIMGONDERIKONTROL", {{"IZIN_TIPI", row.channel},
                                              {"EMAIL_TELNO", row.address},
                                              {"IZIN_DURUMU", row.state},
                                              {"BASLANGIC_TARIHI", VarFromDateTime(row.start)},
                                              {"BITIS_TARIHI", VarFromDateTime(row.end)}});
  }
};

TEST_F(ConsentCheck, SplitsTheAddressesAndTheCopiesApart) {
  Consent({"b@x.com", "Y"});
  Consent({"c@x.com", "V", Today() - 30, Today() - 1});
  Consent({"d@x.com", "Z"});

  TIletisimIzinKontrol check(Channel::kMail, "a@x.com;b@x.com;d@x.com", "b@x.com;c@x.com", false);
  // Until GetKontrolSonuc has run, the string is still the one given, refused addresses included.
  EXPECT_EQ(check.NewAdressStr(), "a@x.com;b@x.com;d@x.com");
  check.GetKontrolSonuc();
  EXPECT_EQ(check.NewAdressStr(), "a@x.com;d@x.com");
  EXPECT_EQ(check.NewCCAdressStr(), "");
  EXPECT_THAT(check.InhibitedAdressList(), ElementsAre("b@x.com"));
  EXPECT_THAT(check.InhibitedCCAdressList(), ElementsAre("b@x.com", "c@x.com"));
  EXPECT_THAT(check.GlobalInhibitedAdressList(), ElementsAre("b@x.com", "c@x.com"));
  EXPECT_THAT(check.GlobalPermittedAdressList(), ElementsAre("a@x.com", "d@x.com"));

  TIletisimIzinKontrol mandatory(Channel::kMail, "a@x.com;b@x.com;d@x.com", "b@x.com;c@x.com", true);
  mandatory.GetKontrolSonuc();
  EXPECT_EQ(mandatory.NewAdressStr(), "d@x.com");
  EXPECT_THAT(mandatory.InhibitedAdressList(), ElementsAre("a@x.com", "b@x.com"));
  EXPECT_THAT(mandatory.GlobalInhibitedAdressList(), ElementsAre("a@x.com", "b@x.com", "c@x.com"));
}

TEST_F(ConsentCheck, DecidesEachAddressByTheRowsInForceToday) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    const char* given;
    bool permitted;
    Channel channel = Channel::kMail;
    bool mandatory = false;
    bool oracle = false;
  };
  // The period is measured against midnight, not the clock: a consent from 15:30 today must not
  // count yet, even when the test runs at 16:00.
  const TDateTime later_today = Today() + EncodeTime(15, 30);
  const Case cases[] = {
      {"no row", {}, "a@x.com", true},
      {"no row, consent mandatory", {}, "a@x.com", false, Channel::kMail, true},
      {"a state neither given nor refused", {{"a@x.com", "Z"}}, "a@x.com", true, Channel::kMail, true},
      {"starts at midnight today", {{"a@x.com", "V", Today()}}, "a@x.com", true, Channel::kMail, true},
      {"starts later today", {{"a@x.com", "V", later_today}}, "a@x.com", false, Channel::kMail, true},
      {"lapsed yesterday", {{"a@x.com", "V", Today() - 9, Today() - 1}}, "a@x.com", false},
      {"refused, then given", {{"a@x.com", "Y"}, {"a@x.com", "V"}}, "a@x.com", false},
      {"given, then refused", {{"a@x.com", "V"}, {"a@x.com;b@x.com", "Y"}}, "a@x.com", false},
      {"a refusal not yet in force", {{"a@x.com", "Y", Today() + 1}}, "a@x.com", true},
      {"by SMS", {{"0555 111", "V", Today() - 1, Today() + 1, "T"}}, "0555", true, Channel::kSms, true},
      {"a mail row is no SMS consent", {{"0555", "V"}}, "0555", false, Channel::kSms, true},
      {"capitals match", {{"A@X.COM", "Y"}}, "a@x.com", false},
      {"capitals on Oracle", {{"A@X.COM", "Y"}}, "a@x.com", true, Channel::kMail, false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    company.Execute("DELETE FROM ILETISIMGONDERIKONTROL");
    for (const Row& row : test.rows) Consent(row);
    // The Oracle type is in place only while the check is constructed, so the constructor has to
    // take it into account; GetKontrolSonuc already runs under the restored type.
    std::optional<QScopedValueRollback<TDataBaseType>> type;
    if (test.oracle) type.emplace(Session().DataBaseType, dtOracle);
    TIletisimIzinKontrol check(test.channel, test.given, {}, test.mandatory);
    type.reset();  // the embedded database answers as SQL Server
    check.GetKontrolSonuc();
    EXPECT_EQ(check.NewAdressStr(), test.permitted ? test.given : "");
    EXPECT_EQ(check.InhibitedAdressList().isEmpty(), test.permitted);
  }
}

TEST_F(ConsentCheck, AnAddressInhibitedTwiceIsListedOnce) {
  Consent({"a@x.com", "Y"});
  TIletisimIzinKontrol check(Channel::kMail, "n@x.com;a@x.com", "a@x.com", false);
  check.GetKontrolSonuc();
  EXPECT_EQ(check.NewAdressStr(), "n@x.com");
  EXPECT_THAT(check.GlobalInhibitedAdressList(), ElementsAre("a@x.com"));
  EXPECT_EQ(check.NewCCAdressStr(), "");
}

}  // namespace
