#include "finance/cards/card_object.h"

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/cards/card_refunds.h"
#include "finance/cards/collection_support.h"
#include "tests/support/company_test.h"
#include "tests/support/recording_provider.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr char kKey[] = "0615000000120260305000000000KS0001C001";

class CardPosting : public CompanyTest {
 protected:
  CardPosting() {
    company.Account("C001")
        .Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "01"}})
        .Insert("TBLBNKHESSABIT", {{"KAVHESKODU", "AKB-TL"}, {"KAVMUHKODU", "102.01"}})
        .Insert("TBLBNKPARAMSUBE", {{"SUBE_KODU", 1}, {"YEDEK1", "E"}, {"YEDEK6", 1}})
        .Insert("TBLKRTSOZMAS", {{"SOZKODU", "POS"},
                                 {"BASTAR", "2026-01-01"},
                                 {"BITTAR", "2026-12-31"},
                                 {"BANKAKAVHESKODU", "AKB-TL"}})
        .Insert("TBLKRTSOZTRA", {{"KRTSOZMASINCKEYNO", 1}, {"TAKSITSAY", 3}})
        .Insert("TBLBNKKSTMAS", {{"KSTKODU", "KOM"}, {"KSTORANI", 2}, {"KSTZAMANI", 1}, {"I_YEDEK1", 0}})
        .Insert("TBLKRTSOZKST", {{"KRTSOZTRAINCKEYNO", 1}, {"BNKKSTINCKEYNO", 1}, {"I_YEDEK1", 0}})
        .Insert("TBLKRTMASFIRMA", {{"KRTKODU", "K1"},
                                   {"HESKESIMGUNU", 31},
                                   {"ODEMEGUNU", 10},
                                   {"KREDIKARTBANKAHES", "AKB-TL"},
                                   {"LIMITKONTROL", "H"},
                                   {"KARTLIMITI", 0}});
  }

  TKrediObjInputRec Header(TDateTime date, const QString& number) const {
    TKrediObjInputRec header;
    header.KaynakMdl = kmKasa;
    header.KsKodu = "01";
    header.CKod = "C001";
    header.BelgeNo = number;
    header.BelgeTarih = date;
    header.Entegrefkey = kKey;
    header.FKDSVal[kdstTutar] = 2;
    header.FKDSVal[kdstDovTutar] = 2;
    return header;
  }

  // A cash-box collection of one card line, as the quick collection stores it.
  void Collect(double amount, bool first_save, bool refund = false) {
    if (first_save)
      company.Insert("TBLTAHSILAT", {{"SUBE_KODU", 1},
                                     {"ENTEGREFKEY", kKey},
                                     {"SOZKODU", "POS"},
                                     {"TAKSITSAY", 3},
                                     {"TUTAR", amount},
                                     {"KRTSOZMASINCKEYNO", 1},
                                     {"KRTSOZTRAINCKEYNO", 1},
                                     {"TAHTIP", 1}});
    else
      company.Update("TBLTAHSILAT", {{"TUTAR", amount}});
    TKKObject card;
    card.FSourceObj.FInputRec = Header(EncodeDate(2026, 3, 5), "KS0001");
    card.FSourceObj.FInputRec.IadeMi = refund;
    TXQuery lines;
    card.FSourceObj.FInputList = TahsilatSatirlariOku(lines, kKey);
    Transaction transaction;
    card.KKKayitlariOlustur({});
    card.KKHesaplaraIsle(first_save, {});
    transaction.Commit();
  }

  // A company-card payment of K1 on 15 February 2026.
  void Pay(double amount, int instalments, bool first_save) {
    TKKObject card;
    card.FSourceObj.FInputRec = Header(EncodeDate(2026, 2, 15), "OD0001");
    TTahsilatList line;
    line.IncKeyNo = 1;
    line.SozKodu = "K1";
    line.TaksitSay = instalments;
    line.Tutar = amount;
    line.TahTipi = kTahKrediKarti;
    card.FSourceObj.FInputList = {line};
    Transaction transaction;
    card.KKKayitlariOlustur({.firma_kk = true});
    card.KKHesaplaraIsle(first_save, {.firma_kk = true});
    transaction.Commit();
  }

  // A return RET1 of S1 whose line 1 refunds `purchase` by 90 on company card K1, under the card line's own
  // key.
  void Refund(const QString& purchase, int card_line_key, bool first_save) {
    TKKIadeObject refunds;
    refunds.FatNo = "RET1";
    refunds.CariKod = "S1";
    auto card = std::make_shared<TKKObject>();
    card->FSourceObj.FInputRec = Header(EncodeDate(2026, 3, 20), "RET1");
    card->FSourceObj.FInputRec.KaynakMdl = kmFatura;
    card->FSourceObj.FInputRec.CKod = "S1";
    card->FSourceObj.FInputRec.Entegrefkey = "022RET1S1";
    TTahsilatList line;
    line.SozKodu = "K1";
    line.Tutar = 90;
    line.TaksitSay = 1;
    line.KrtSozMasIncKeyNo = card_line_key;
    line.TahTipi = kTahKrediKarti;
    card->FSourceObj.FInputList = {line};
    refunds.IadeList = {{1, "A", purchase, 1, card}};
    Transaction transaction;
    refunds.KayitlariOlustur();
    refunds.IadeHesaplaraIsle(first_save, nullptr);
    transaction.Commit();
  }

  double BoxBalance() const {
    return company.Number("SELECT SUM(CASE WHEN IO = 'G' THEN TUTAR ELSE -TUTAR END) FROM TBLKASA");
  }
};

TEST_F(CardPosting, SpreadsACollectionOverItsInstalmentsWithTheBanksDeduction) {
  Collect(250, true);
  EXPECT_THAT(company.Rows("SELECT HARTURU, BA, TUTAR, VADETARIH FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("4|B|83.33|2026-03-05", "4|B|83.33|2026-04-04", "4|B|83.34|2026-05-04"));
  EXPECT_EQ(company.Count("TBLBNKHESKSTDETAY",
                          "TUTAR = 1.67 AND BNKHESTRAINCKEYNO IN (SELECT OTOSIRANO FROM "
                          "TBLBNKHESTRA)"),
            3);
  EXPECT_THAT(company.Rows("SELECT BNKHESTRAINCKEYNO FROM TBLBNKHESKSTDETAY ORDER BY INCKEYNO"),
              ElementsAre("1", "2", "3"));
  // Both kinds of row carry the document's key, the branch, the user and the moment to the second.
  const QString stamped = "|" + Session().Kavrel_User_Name + "|0";
  for (const char* table : {"TBLBNKHESTRA", "TBLBNKHESKSTDETAY"}) {
    EXPECT_THAT(company.Rows(QString("SELECT SUBE_KODU, TARIH, ENTEGREFKEY, ONAYTIPI, KAYITYAPANKUL, "
                                     "DATEPART(ms, KAYITTARIHI) FROM %1 WHERE INCKEYNO = 1")
                                 .arg(table)),
                ElementsAre("1|2026-03-05|" + QString(kKey) + "|A" + stamped))
        << table;
  }
  EXPECT_THAT(company.Rows("SELECT ALACAK, HAREKET_TURU FROM TBLCAHAR"), ElementsAre("250|D"));
  EXPECT_EQ(company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = 'C001'"), 250);
  EXPECT_THAT(company.Rows("SELECT IO, TUTAR, GECERLI FROM TBLKASA"), ElementsAre("G|250|E"));
}

// The instalments of a line share its description; each deduction's detail names its own deduction.
// An invoice collected by card closes its own account row against the card's credit to the account.
TEST_F(CardPosting, AnInvoicesCardCollectionClosesTheInvoiceOnTheAccount) {
  company.Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                              {"CARI_KOD", "C001"},
                              {"TARIH", "2026-03-05"},
                              {"BORC", 300},
                              {"HAREKET_TURU", "B"}});
  const int invoice = company.Int("SELECT MAX(INC_KEY_NUMBER) FROM TBLCAHAR");
  company.Insert("TBLTAHSILAT", {{"SUBE_KODU", 1},
                                 {"ENTEGREFKEY", kKey},
                                 {"SOZKODU", "POS"},
                                 {"TAKSITSAY", 3},
                                 {"TUTAR", 300},
                                 {"KRTSOZMASINCKEYNO", 1},
                                 {"KRTSOZTRAINCKEYNO", 1},
                                 {"TAHTIP", 1}});
  TKKObject card;
  card.FSourceObj.FInputRec = Header(EncodeDate(2026, 3, 5), "FT0001");
  card.FSourceObj.FInputRec.KaynakMdl = kmFatura;
  card.FaturaCariyeYaz = true;
  TXQuery lines;
  card.FSourceObj.FInputList = TahsilatSatirlariOku(lines, kKey);
  Transaction transaction;
  card.KKKayitlariOlustur({});
  card.KKHesaplaraIsle(true, {});
  card.FSourceObj.FInputRec.CariIncKeyNoList = {QString::number(invoice)};
  card.OzelHesapKapatmaIslemleri();
  transaction.Commit();
  const int credit = company.Int("SELECT MAX(INC_KEY_NUMBER) FROM TBLCAHAR WHERE ALACAK = 300");
  EXPECT_THAT(company.Rows("SELECT BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK FROM TBLOZELHESAP"),
              ElementsAre(QString("%1|%2|300|300").arg(invoice).arg(credit)));
}

TEST_F(CardPosting, DescribesEveryInstalmentAndEachDeductionByItsCode) {
  company.Insert("TBLBNKKSTMAS", {{"KSTKODU", "BSMV"}, {"KSTORANI", 0.1}, {"KSTZAMANI", 1}, {"I_YEDEK1", 0}})
      .Insert("TBLKRTSOZKST", {{"KRTSOZTRAINCKEYNO", 1}, {"BNKKSTINCKEYNO", 2}, {"I_YEDEK1", 1}});
  Collect(250, true);
  const QString line = "C001 Ticaret FT.:KS0001 POS 3";
  EXPECT_THAT(company.Rows("SELECT RTRIM(ACIKLAMA) FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre(line, line, line));
  EXPECT_THAT(company.Rows("SELECT RTRIM(ACIKLAMA) FROM TBLBNKHESKSTDETAY ORDER BY INCKEYNO"),
              ElementsAre(line + " KOM", line + " BSMV", line + " KOM", line + " BSMV", line + " KOM",
                          line + " BSMV"));
}

// A deduction netted from its instalment stands among the bank rows, marked as netted.
TEST_F(CardPosting, ANettedDeductionIsABankRowMarkedAsNetted) {
  company.Update("TBLBNKKSTMAS", {{"I_YEDEK1", 1}});
  Collect(250, true);
  EXPECT_THAT(company.Rows("SELECT HARTURU, YEDEK4, TUTAR FROM TBLBNKHESTRA WHERE HARTURU = 6"),
              ElementsAre("6|1|1.67", "6|1|1.67", "6|1|1.67"));
}

TEST_F(CardPosting, TakesBackWhatTheDocumentPostedBeforeWhenItIsSavedAgainOrCancelled) {
  Collect(250, true);
  Collect(300, false);
  EXPECT_EQ(company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = 'C001'"), 300);
  EXPECT_THAT(company.Rows("SELECT TUTAR FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("100", "100", "100"));
  EXPECT_THAT(company.Rows("SELECT TUTAR FROM TBLBNKHESKSTDETAY"), ElementsAre("2", "2", "2"));
  EXPECT_THAT(company.Rows("SELECT IO, TUTAR, GECERLI, LEFT(ACIKLAMA, 9) FROM TBLKASA ORDER BY SIRA"),
              ElementsAre("G|250|H|C001 Tica", "C|250|H|DÜZELTME ", "G|300|E|C001 Tica"));
  EXPECT_EQ(BoxBalance(), 300);

  TKKObject card;
  card.FSourceObj.FInputRec = Header(EncodeDate(2026, 3, 5), "KS0001");
  Transaction transaction;
  card.KKIptal({});
  transaction.Commit();
  EXPECT_EQ(company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = 'C001'"), 0);
  EXPECT_EQ(company.Count("TBLBNKHESTRA") + company.Count("TBLBNKHESKSTDETAY") + company.Count("TBLTAHSILAT"),
            0);
  EXPECT_EQ(BoxBalance(), 0);
}

// Under BANKA/CARIORTVADE the current-account row falls due on the average value date of the line's
// instalments; a line of no instalments is one payment, and a line that adds up to nothing to average falls
// due on the document's date.
TEST_F(CardPosting, TheAccountRowFallsDueOnTheAverageValueDateOfTheLine) {
  company.ProgramParameter("BANKA", "CARIORTVADE", "E");
  company.Update("TBLKRTSOZTRA", {{"BLOKAJGUN", 10}, {"BLOKAJGUNILAVEGUN", 1}});
  struct Case {
    int instalments;
    double amount;
    const char* due;
  };
  for (const Case& c :
       {Case{3, 300, "2026-04-14"}, Case{0, 300, "2026-03-15"}, Case{3, -300, "2026-03-05"}}) {
    company.Execute("DELETE FROM TBLTAHSILAT");
    company.Insert("TBLTAHSILAT", {{"SUBE_KODU", 1},
                                   {"ENTEGREFKEY", kKey},
                                   {"SOZKODU", "POS"},
                                   {"TAKSITSAY", c.instalments},
                                   {"TUTAR", c.amount},
                                   {"KRTSOZMASINCKEYNO", 1},
                                   {"KRTSOZTRAINCKEYNO", 1},
                                   {"TAHTIP", 1}});
    Collect(c.amount, false);
    EXPECT_EQ(company.Text("SELECT MAX(VADE_TARIHI) FROM TBLCAHAR"), QString(c.due))
        << c.instalments << ' ' << c.amount;
  }
}

// The document's own earlier rows go as they came, even from an account locked since: the lock keeps new
// documents off it, not the document that wrote them.
TEST_F(CardPosting, ASaveAgainTakesBackItsRowsFromAnAccountLockedSince) {
  Collect(250, true);
  company.Execute("UPDATE TBLCASABIT SET C_YEDEK1 = 'C' WHERE CARI_KOD = 'C001'");
  ASSERT_NO_THROW(Collect(300, false));
  EXPECT_THAT(company.Rows("SELECT ALACAK FROM TBLCAHAR"), ElementsAre("300"));
  EXPECT_EQ(company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = 'C001'"), 300);
}

TEST_F(CardPosting, PlansACompanyCardPaymentOnTheCardsStatements) {
  Pay(200, 2, true);
  EXPECT_THAT(company.Rows("SELECT BA, TUTAR, VADETARIH FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("A|100|2026-03-10", "A|100|2026-04-10"));
  EXPECT_THAT(
      company.Rows("SELECT HESOZETTARIH, SONODETARIH, I_YEDEK1 FROM TBLKARTODEMETRA ORDER BY INCKEYNO"),
      ElementsAre("2026-02-28|2026-03-10|1", "2026-03-31|2026-04-10|2"));
  EXPECT_THAT(company.Rows("SELECT BORC FROM TBLCAHAR"), ElementsAre("200"));
}

// Each card line plans its instalments from the first statement after the payment: the second line's first
// instalment is on the same statement as the first line's, not as many statements later as rows came before.
TEST_F(CardPosting, EachCardLinePlansItsInstalmentsFromTheFirstStatement) {
  TKKObject card;
  card.FSourceObj.FInputRec = Header(EncodeDate(2026, 2, 15), "OD0001");
  TTahsilatList line;
  line.SozKodu = "K1";
  line.TaksitSay = 2;
  line.Tutar = 200;
  line.TahTipi = kTahKrediKarti;
  line.IncKeyNo = 1;
  TTahsilatList second = line;
  second.IncKeyNo = 2;
  card.FSourceObj.FInputList = {line, second};
  Transaction transaction;
  card.KKKayitlariOlustur({.firma_kk = true});
  card.KKHesaplaraIsle(true, {.firma_kk = true});
  transaction.Commit();
  EXPECT_THAT(company.Rows("SELECT HESOZETTARIH, I_YEDEK1 FROM TBLKARTODEMETRA ORDER BY INCKEYNO"),
              ElementsAre("2026-02-28|1", "2026-03-31|2", "2026-02-28|3", "2026-03-31|4"));
}

// A payment made on the statement day itself is on the next statement.
TEST_F(CardPosting, APaymentOnTheStatementDayIsPlannedOnTheNextStatement) {
  company.Update("TBLKRTMASFIRMA", {{"HESKESIMGUNU", 15}});
  Pay(200, 2, true);
  EXPECT_THAT(company.Rows("SELECT HESOZETTARIH FROM TBLKARTODEMETRA ORDER BY INCKEYNO"),
              ElementsAre("2026-03-15", "2026-04-15"));
}

// A card whose statement day makes no date says that the value dates could not be made, and why.
TEST_F(CardPosting, ACompanyCardWhoseStatementDayMakesNoDateSaysTheValueDatesFailed) {
  company.Update("TBLKRTMASFIRMA", {{"HESKESIMGUNU", 32}});
  EXPECT_THAT([&] { Pay(200, 2, true); },
              ThrowsMessage<Exception>(HasSubstr(GetMessageText(-98926).toStdString())));
  EXPECT_EQ(company.Count("TBLKARTODEMETRA") + company.Count("TBLBNKHESTRA"), 0);
}

TEST_F(CardPosting, MovesAStatementOffTheWeekendWhenAsked) {
  company.ProgramParameter("BANKA", "FIRMAKKHESOZHAFTASONU", "E");
  Pay(200, 2, true);
  EXPECT_THAT(company.Rows("SELECT HESOZETTARIH, SONODETARIH FROM TBLKARTODEMETRA ORDER BY INCKEYNO"),
              ElementsAre("2026-02-28|2026-03-12", "2026-03-31|2026-04-12"));
}

TEST_F(CardPosting, RefusesAPaymentBeyondTheCardsLimitAndKeepsNothingOfIt) {
  company.Update("TBLKRTMASFIRMA", {{"LIMITKONTROL", "E"}, {"KARTLIMITI", 150}});
  EXPECT_THAT([&] { Pay(200, 2, true); }, ThrowsMessage<Exception>(HasSubstr("Kart Limiti Aşıldı.")));
  EXPECT_EQ(company.Count("TBLKARTODEMETRA") + company.Count("TBLBNKHESTRA") + company.Count("TBLCAHAR") +
                company.Count("TBLKASA"),
            0);

  // A save again never counts the document's own plan.
  company.Update("TBLKRTMASFIRMA", {{"KARTLIMITI", 300}});
  Pay(200, 1, true);
  Pay(200, 1, false);
  EXPECT_EQ(company.Count("TBLKARTODEMETRA"), 1);
}

TEST_F(CardPosting, StopsACashRowBeyondABoxsLimitUnderPolicyD) {
  company.Update("TBLKASAMAS", {{"KONTROLTURU", "E"}, {"KONTROLPOLITIKA", "D"}, {"GELIRLIMTUTAR", 100}});
  EXPECT_THAT([&] { Collect(250, true); },
              ThrowsMessage<Exception>(HasSubstr(GetMessageText(-6808).toStdString())));
  EXPECT_EQ(company.Count("TBLKASA") + company.Count("TBLCAHAR"), 0);
}

// A line in a foreign currency on an account of that currency: its currency shares add up to the line, the
// last taking what the rounding left, as the local shares do.
TEST_F(CardPosting, TheLastInstalmentTakesTheRestOfTheCurrencyAmount) {
  company.Update("TBLBNKHESSABIT", {{"DOVIZTIPI", 1}});
  company.Insert("TBLTAHSILAT", {{"SUBE_KODU", 1},
                                 {"ENTEGREFKEY", kKey},
                                 {"SOZKODU", "POS"},
                                 {"TAKSITSAY", 3},
                                 {"TUTAR", 250},
                                 {"DOVTIP", 1},
                                 {"DOVTUTAR", 100},
                                 {"KRTSOZMASINCKEYNO", 1},
                                 {"KRTSOZTRAINCKEYNO", 1},
                                 {"TAHTIP", 1}});
  Collect(250, false);
  EXPECT_THAT(company.Rows("SELECT TUTAR, DOVIZTUTAR FROM TBLBNKHESTRA ORDER BY INCKEYNO"),
              ElementsAre("83.33|33.33", "83.33|33.33", "83.34|33.34"));
}

TEST_F(CardPosting, RefusesALineInAnotherCurrencyThanAForeignBankAccount) {
  company.Update("TBLBNKHESSABIT", {{"DOVIZTIPI", 1}});
  EXPECT_THAT([&] { Collect(250, true); },
              ThrowsMessage<Exception>(HasSubstr(("AKB-TL" + GetMessageText(-860)).toStdString())));
  EXPECT_EQ(company.Count("TBLBNKHESTRA"), 0);
}

TEST_F(CardPosting, SharesACompanyCardRefundOverThePurchasesStatements) {
  company.Account("S1").Insert("TBLODEME",
                               {{"ENTEGREFKEY", "012PUR1S1"}, {"KRTKODU", "K1"}, {"TAKSITSAY", 3}});
  for (const char* statement : {"2026-01-31", "2026-02-28", "2026-03-31"})
    company.Insert(
        "TBLKARTODEMETRA",
        {{"SUBE_KODU", 1}, {"KARTKODU", "K1"}, {"ENTEGREFKEY", "012PUR1S1"}, {"HESOZETTARIH", statement}});
  Refund("PUR1", 1, true);
  Refund("PUR1", 1, false);
  EXPECT_THAT(
      company.Rows("SELECT TOPLAMODEMETUTARI, HESAPOZETTARIH FROM TBLKRTODEMETRADETMAS ORDER BY INCKEYNO"),
      ElementsAre("30|2026-01-31", "30|2026-02-28", "30|2026-03-31"));
  EXPECT_EQ(company.Count("TBLKRTODEMETRADET", "SATIRODEMETUTARI = 30"), 3);
  EXPECT_EQ(company.Count("TBLKARTODEMETRA", "C_YEDEK2 = 'I'"), 3);
  EXPECT_THAT(company.Rows("SELECT IADETURU, IADETUTARI, IADEESLEMEINCKEY FROM TBLFIRMAKKIADE"),
              ElementsAre(QString("K1|90|%1").arg(company.Int("SELECT INCKEYNO FROM TBLFATIADEESLEME"))));
  EXPECT_THAT(company.Rows("SELECT BA, TUTAR FROM TBLBNKHESTRA"), ElementsAre("B|90"));
  EXPECT_THAT(company.Rows("SELECT IO, TUTAR, GECERLI FROM TBLKASA ORDER BY SIRA"),
              ElementsAre("G|90|H", "C|90|H", "G|90|E"));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);
}

TEST_F(CardPosting, ARefundRowThatFindsNoMatchByItsCardLineIsReplacedWhenTheReturnIsSavedAgain) {
  company.Account("S1");
  Refund("PUR1", 7, true);
  Refund("PUR1", 7, false);
  EXPECT_THAT(company.Rows("SELECT IADETURU, IADETUTARI, IADEESLEMEINCKEY FROM TBLFIRMAKKIADE"),
              ElementsAre(QString("K1|90|%1").arg(company.Int("SELECT INCKEYNO FROM TBLFATIADEESLEME"))));
}

TEST_F(CardPosting, HandsItsAccountingLinesToTheProvider) {
  company.Insert("TBLMUPLAN", {{"HESAP_KODU", "100"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "102.01"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "120"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "653"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "381"}})
      .Update("TBLKASAMAS", {{"MUH_KOD", "100"}})
      .Update("TBLBNKKSTMAS", {{"MASRAFMUHKODU", "653"}, {"TAHAKKUKMUHKODU", "381"}})
      .Update("TBLBNKPARAMSUBE", {{"KRTMSRFENT", "E"}, {"KRTMSRFTOPLUENT", "E"}});
  GV().Mh_Hes_Ent = true;
  GV().Ent_C.must_hes_kod = "120";
  RecordingProviders accounting;
  Collect(250, true);
  ASSERT_EQ(accounting.postings.size(), 1u);
  QStringList lines;
  for (const Enteg_rec& line : accounting.postings[0].lines)
    lines << QString("%1|%2|%3").arg(QString(line.Kod)).arg(line.Tutar).arg(QString(line.MGecDK));
  // The account's credit, each instalment on the bank, and the deductions by their value days: the expense
  // and its accrual.
  EXPECT_THAT(lines, ElementsAre("120|-250|DD", "102.01|83.33|DD", "102.01|83.33|DD", "102.01|83.34|DD",
                                 "653|1.67|DD", "381|-1.67|DD", "653|1.67|DD", "381|-1.67|DD", "653|1.67|DD",
                                 "381|-1.67|DD"));
  // The deduction lines carry a document number only for a day-end report.
  QStringList numbers;
  for (const Enteg_rec& line : accounting.postings[0].lines) numbers << QString(line.Belge_No);
  EXPECT_THAT(numbers, ElementsAre("KS0001", "KS0001", "KS0001", "KS0001", "", "", "", "", "", ""));
  GV().Mh_Hes_Ent = false;
}

// A return's cash, account and bank lines are described by its date; its deduction lines keep their own text.
TEST_F(CardPosting, AReturnsDeductionLinesKeepTheirDescription) {
  for (const char* code : {"102.01", "120", "653", "381"})
    company.Insert("TBLMUPLAN", {{"HESAP_KODU", code}});
  company.Update("TBLBNKKSTMAS", {{"MASRAFMUHKODU", "653"}, {"TAHAKKUKMUHKODU", "381"}})
      .Update("TBLBNKPARAMSUBE", {{"KRTMSRFENT", "E"}, {"KRTMSRFTOPLUENT", "E"}});
  GV().Mh_Hes_Ent = true;
  GV().Ent_C.must_hes_kod = "120";
  RecordingProviders accounting;
  Collect(250, true, true);
  GV().Mh_Hes_Ent = false;
  ASSERT_EQ(accounting.postings.size(), 1u);
  QStringList returned;
  for (const Enteg_rec& line : accounting.postings[0].lines)
    returned << QString(line.Kod) + (QString(line.Aciklama).endsWith(" GID.P") ? "|dated" : "|own");
  EXPECT_THAT(returned, ElementsAre("102.01|dated", "102.01|dated", "102.01|dated", "653|own", "381|own",
                                    "653|own", "381|own", "653|own", "381|own"));
}

}  // namespace
