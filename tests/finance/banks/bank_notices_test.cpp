/*
 * Checks the messages that go out around a bank transfer: an SMS to the customer after saving, and
 * mail, SMS or notifications to the followers of reversals and cancellations. The first fixture
 * calls the notice functions directly on stored transfers, collecting SMS in a list and mail in a
 * test server. The second goes through the transfer screen and checks that its buttons set off the
 * same notices. Followers are set up in TBLKULEMAIL by branch and kind of process, with a separate
 * column for each way of reaching them.
 */
#include "finance/banks/notices/bank_notices.h"

#include "core/baselib/sibling_exports.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/printing/design_print.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "tests/support/company_test.h"
#include "tests/support/mail_server.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kCaption[] = "Müşteri Havale/EFT İşlemleri";

// Transfer R1 of 1.000,00 from customer 120.001 into AKB-TL at Akbank Kadıköy.
class BankNotices : public CompanyTest {
 protected:
  // The SMS needs these records together: the account in the bank's books gives the bank and
  // branch codes, the branch table turns them into names, and the e-mail table holds the
  // customer's phone number for this kind of process.
  BankNotices() {
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
        .Insert(
            "TBLTCMBSUBESABIT",
            {{"BANKAKODU", "0046"}, {"SUBEKODU", "00113"}, {"BANKAADI", "Akbank"}, {"SUBEADI", "Kadıköy"}})
        .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "AKB-TL"},
                                   {"BANKAHESNO", "0123456"},
                                   {"IBANNO", "TR320004600123000000123456"},
                                   {"TCMBBANKAKODU", "0046"},
                                   {"TCMBSUBEKODU", "00113"},
                                   {"ACIKLAMA", "Akbank TL"}})
        .Insert("TBLCARIEMAIL", {{"CARI_KOD", "120.001"},
                                 {"CEPTEL", "5551112233"},
                                 {"YETKILIKISI", "Ayla"},
                                 {"SMSISLEMTIPI", DisIslemLetter(disitCariHvl)}});
    Transfer("R1", {});
    // Takes the place of the SMS library: a message is kept in sent and reported as delivered. The
    // handler captures the fixture, so it is only good while the fixture lives.
    RegisterLibrary(kSmsLibrary).Add(kSendSMS, [this](const IDataGlobal&, const Sms& sms) {
      sent.push_back(sms);
      return true;
    });
    Session().TamSayiParaBr = "TL";
    Session().KavrelSMSAcik = true;
  }

  // Stores an incoming transfer of 1.000,00 with the given cells laid over the defaults. Passing
  // BA as A, for example, turns it into an outgoing one.
  void Transfer(const QString& reference, const Cells& cells) {
    company.Insert("TBLBNKLOGTRA",
                   {{"REFERANSNO", reference},
                    {"ISLEMTIPI", 0},
                    {"BA", "B"},
                    {"KAVHESKODU", "AKB-TL"},
                    {"KARSIHESKOD", "120.001"},
                    {"EFFEKTIFTARIH", "2027-01-05"},
                    {"DEKONTNO", "D-77"},
                    {"ACIKLAMA", "GELEN HAVALE"},
                    {"TUTAR", 1000}},
                   cells);
  }

  // The SMS after saving, for the record as the transfer screen holds it.
  void Saved(const QString& reference) {
    TXQuery log("SELECT * FROM BNKLOGTRA WHERE REFERANSNO = $0", reference);
    HavaleSMSGonder(log);
  }

  std::vector<Sms> sent;
};

TEST_F(BankNotices, TheCustomerIsToldOfATransferFromOrToItsAccount) {
  Saved("R1");
  // Stops the test before sent[0] is read from an empty list.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].numbers, "5551112233");
  EXPECT_EQ(sent[0].text,
            "Sayın Müşterimiz, havale/EFT işleminiz yapılmıştır. Banka: Akbank, Kadıköy, 0123456, "
            "IBAN : TR320004600123000000123456, 05.01.20271.000,00 TL");
  // The transfer's DEKONTNO and the customer's account code go along with the message as its
  // references, and the name comes from YETKILIKISI.
  EXPECT_EQ(sent[0].first_reference, "D-77");
  EXPECT_EQ(sent[0].second_reference, "120.001");
  EXPECT_EQ(sent[0].user_name, "Ayla");

  // Outgoing, the customer's own bank and account are named.
  Transfer("R2", {{"BA", "A"},
                  {"KARSIBANKAKODU", "0046"},
                  {"KARSISUBEKODU", "00113"},
                  {"KARSIBANKAHESNO", "999"},
                  {"KARSIIBANNO", "TR99"}});
  Saved("R2");
  ASSERT_EQ(sent.size(), 2u);
  // The text is converted because HasSubstr works on standard strings and not on QString.
  EXPECT_THAT(sent[1].text.toStdString(), HasSubstr("Akbank, Kadıköy, 999, IBAN : TR99"));
}

TEST_F(BankNotices, NoSmsForAReversalAnOwnTransferOrAnUnknownBranch) {
  // Each record fails on a different point: R2 names the transfer it reverses, R3 has another
  // ISLEMTIPI, and R4 is outgoing to a branch that has no row in the branch table.
  Transfer("R2", {{"TERSREFERANSNO", "R1"}});
  Transfer("R3", {{"ISLEMTIPI", 1}});
  Transfer("R4", {{"BA", "A"}, {"KARSIBANKAKODU", "0046"}, {"KARSISUBEKODU", "77777"}});
  for (const char* reference : {"R2", "R3", "R4"}) Saved(reference);
  EXPECT_TRUE(sent.empty());
}

TEST_F(BankNotices, TheFollowersOfReverseEntriesAndCancellationsAreToldByMail) {
  MailServer server(company);
  // The user's number 12 is what the follower row refers to, once for mail and once for SMS.
  // Address and phone number are then taken from the user.
  company.User("AYSE", 12, {{"EMAIL", "ayse@example.com"}, {"CEPTEL", "5329998877"}})
      .Insert("TBLKULEMAIL", {{"SUBE_KODU", 1},
                              {"ISLEMTIPI", ProcessKindCode(icitBnkTersIslem)},
                              {"EMAILKULID", "12"},
                              {"SMSKULID", "12"}});
  // Unlike R1, this transfer has a due date and an interest rate. The second mail must show both,
  // and the first must not contain the rate.
  Transfer("R5", {{"ISLEMTIPI", 5}, {"VADETARIH", "2027-04-05"}, {"FAIZORAN", 42.5}});
  Session().KavrelSMSAcik = true;

  TersIslemEPostaGonder("R1", kCaption, "AKB-TL", "Akbank TL");
  TersIslemEPostaGonder("R5", kCaption, "AKB-TL", "Akbank TL");
  // Nobody follows cancellations: the page is made but not sent.
  IptalEPostaGonder("R1", kCaption, "AKB-TL", "Akbank TL");
  TersIslemSMSGonder("R1", "AKB-TL", "Akbank TL");

  const std::vector<ReceivedMail> mails = server.Take();
  // Three mails were asked for, but only the two about reversals have a follower.
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0].subject, QString(kCaption) + " [Ters İşlem]");
  EXPECT_THAT(mails[0].to.toStdString(), HasSubstr("ayse@example.com"));
  EXPECT_THAT(mails[0].body.toStdString(), HasSubstr("<TH Align=LEFT>"));
  EXPECT_THAT(mails[0].body.toStdString(), HasSubstr("AKB-TL Akbank TL"));
  EXPECT_THAT(mails[0].body.toStdString(), testing::Not(HasSubstr("42,5")));
  EXPECT_THAT(mails[1].body.toStdString(), HasSubstr("05.04.2027"));
  EXPECT_THAT(mails[1].body.toStdString(), HasSubstr("42,5"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].numbers, "5329998877");
  EXPECT_EQ(sent[0].text, "Ters işlem yapıldı. Referans No: R1, AKB-TL - Akbank TL, 05.01.20271.000,00 TL");
  // Followers get the transfer's own reference here, whereas the customer's SMS carries the
  // DEKONTNO in this place.
  EXPECT_EQ(sent[0].first_reference, "R1");
}

TEST_F(BankNotices, ACancellationIsAnnouncedFromTheRecordReadBeforeItWentAway) {
  // The user follows both kinds of process, so the silence of the two calls by number below can
  // only come from the missing record and not from a lack of followers.
  company.User("AYSE", 12)
      .Insert(
          "TBLKULEMAIL",
          {{"SUBE_KODU", 1}, {"ISLEMTIPI", ProcessKindCode(icitBnkHavaleIptal)}, {"NOTIF_SSO_USERID", "12"}})
      .Insert(
          "TBLKULEMAIL",
          {{"SUBE_KODU", 1}, {"ISLEMTIPI", ProcessKindCode(icitBnkTersIslem)}, {"NOTIF_SSO_USERID", "12"}});
  // The record has to be copied before the row is deleted, since the cancellation is announced
  // only afterwards.
  const auto record = ReadBankNoticeRecord("R1");
  ASSERT_TRUE(record);
  company.Execute("DELETE FROM TBLBNKLOGTRA");
  // Read by its number the record is gone, and nothing is said.
  IptalBildirimGonder("R1", kCaption, "AKB-TL", "Akbank TL");
  TersIslemBildirimGonder("R1", "AKB-TL", "Akbank TL", nullptr, kCaption);
  IptalBildirimGonder(*record, kCaption, "AKB-TL", "Akbank TL");

  const QStringList notices = company.Rows("SELECT TITLE, MESSAGE FROM KAVREL..TBLNOTIFICATIONS");
  // Of the three calls, only the one that was handed the saved record leaves a notice.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_THAT(notices[0].toStdString(), HasSubstr(QString(kCaption).toStdString() + " [İptal]"));
  EXPECT_THAT(notices[0].toStdString(), HasSubstr("Referans No:R1\r\n"));
}

}  // namespace

namespace {

// Story of the transfer screen: a transfer reversed and then cancelled tells the followers of each.
class TransferNotices : public BankNotices {
 protected:
  TransferNotices() {
    company.Insert("TBLTCMBANASABIT", {{"BANKAKODU", "0046"}, {"BANKAADI", "Akbank"}})
        .Insert("TBLTCMBSUBESABIT",
                {{"BANKAKODU", "0046"}, {"SUBEKODU", "0123"}, {"BANKAADI", "Akbank"}, {"SUBEADI", "Kadıköy"}})
        .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "BNK01"},
                                   {"HESAPTIPI", 0},
                                   {"TCMBBANKAKODU", "0046"},
                                   {"TCMBSUBEKODU", "0123"},
                                   {"ACIKLAMA", "Akbank TL"}})
        .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}})
        .User("AYSE", 12, {{"EMAIL", "ayse@example.com"}});
    // The same user follows both kinds by mail and by notification, so each of the two events can
    // be checked in both ways.
    for (const int kind : {icitBnkTersIslem, icitBnkHavaleIptal})
      company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1},
                                     {"ISLEMTIPI", ProcessKindCode(kind)},
                                     {"EMAILKULID", "12"},
                                     {"NOTIF_SSO_USERID", "12"}});
    // Removes the transfer R1 stored by the base fixture. The test finds the reversal by its mark
    // and later expects an empty table, so no other transfer may be left.
    company.Execute("DELETE FROM TBLBNKLOGTRA");
  }
};

TEST_F(TransferNotices, AReversalAndTheCancelThatFollowsAreMailedAndNotified) {
  MailServer server(company);
  auto screen = Open(37, 13);
  screen.Fill("RGTip", "Gelen Havale/EFT");
  screen.Fill("KavHesKodu", "BNK01");
  screen.Click("BtnDigerSayfa");
  // The reference is noted before saving, because the transfer is called up by it twice
  // afterwards.
  const QString reference = screen.Text("ReferansNo");
  screen.Fill({{"BnkOpTarih", "05.01.2027"}, {"DekontNo", "D-77"}, {"KarsiHesKod", "120.001"}});
  // Answers are queued before the step that raises the questions, here two for the fields filled
  // next.
  messages.Yes().Yes();
  screen.Fill({{"IBANNo", "TR960004600301888000015566"}, {"Tutar", 1000}});
  messages.Yes();
  screen.Save();
  // Entering the reference of a saved transfer brings it back to the screen, once the question is
  // answered with Yes.
  screen.Fill("ReferansNo", reference);
  messages.Yes();
  // The reversal asks for its own date, so the steps for that dialog must be ready before
  // TersKayt1 is clicked.
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("Tarih", "07.01.2027");
    dialog.Click("BtnTamam");
  });
  screen.Click("TersKayt1");
  // The reversal is a record of its own with its own reference, marked by TERSKAYIT. It must be
  // read now, as the cancellation removes it.
  const QString reversal = company.Text("SELECT REFERANSNO FROM TBLBNKLOGTRA WHERE TERSKAYIT = 'E'");
  screen.Fill("ReferansNo", reference);
  messages.Yes();
  screen.Click("KaydptalEt1");
  // Cancelling the original takes its reversal away as well, so neither record is left.
  ASSERT_EQ(company.Count("TBLBNKLOGTRA"), 0);

  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_THAT(mails[0].subject.toStdString(), HasSubstr("[Ters İşlem]"));
  // The first mail names the reversal's reference, the second that of the original transfer. The
  // cancellation mail still carries D-77 although the record is gone, so its contents must come
  // from a reading made before the deletion.
  EXPECT_THAT(mails[0].body.toStdString(), HasSubstr(reversal.toStdString()));
  EXPECT_THAT(mails[1].subject.toStdString(), HasSubstr("[İptal]"));
  EXPECT_THAT(mails[1].body.toStdString(), HasSubstr(reference.toStdString()));
  EXPECT_THAT(mails[1].body.toStdString(), HasSubstr("D-77"));
  // One notification for the reversal and one for the cancellation. Those of type 205 go to the
  // sender and are counted separately.
  EXPECT_EQ(company.Count("KAVREL..TBLNOTIFICATIONS", "TYPE = 204"), 2);
  EXPECT_EQ(company.Count("KAVREL..TBLNOTIFICATIONS", "TYPE = 205"), 2) << "the sender hears of each mail";
}

}  // namespace
