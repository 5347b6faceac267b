/*
 * Checks how a document header is saved, corrected and deleted through UstBilgileriKaydet,
 * UstBilgileriDuzelt and UstBilgileriSil. Each test fills a header through a Clerk, who has an
 * error list, a document and a number controller of his own, so two clerks can compete for one
 * number. The outcome is read from the return value, the clerk's messages and the tables.
 */
#include "trade/documents/header_write.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "database/dataset/transaction.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"

namespace {

using testing::ElementsAre;

// Looks for a part and not for an equal text, because a listed message can carry a prefix such as
// its kind or the document number.
bool Listed(const QStringList& texts, const QString& part) {
  return std::ranges::any_of(texts, [&part](const QString& text) { return text.contains(part); });
}

class HeaderWrite : public CompanyTest {
 protected:
  HeaderWrite() { company.Account("DENIZ", {{"CARI_ISIM", "Deniz Market"}}); }

  // A clerk's new document of the kind, with its own number controller.
  struct Clerk {
    // Must stay the first member: fat and numbers are both built with its address, and members are
    // initialised in the order they are declared.
    THataForm errors{true};
    TGnlFat fat;
    TFaturaDocNumber numbers;
    Clerk(TAltFat kind, const QString& number, const QString& id)
        : fat(&errors, PARAM{}, kind), numbers(&errors, id) {
      fat.Ust.FatIrs_No = number;
      fat.Ust.Cari.Kod = "DENIZ";
      fat.Ust.Tarih = EncodeDate(2026, 3, 2);
      fat.Ust.Tipi = ftAcik;
      fat.Ust.Sube = 1;
    }
    // Saves with false as the second argument; the tests that are about the transaction call
    // UstBilgileriKaydet themselves with true.
    bool Save() { return UstBilgileriKaydet(fat, false, nullptr, &numbers); }
    QStringList Errors() { return errors.HatalariGetir(true); }
  };

  void Stored(const QString& table, QChar letter, const QString& number) {
    company.Insert(
        table,
        {{"SUBE_KODU", 1}, {"FTIRSIP", QString(letter)}, {"FATIRS_NO", number}, {"CARI_KODU", "DENIZ"}});
  }
};

// Both clerks hold INV00009 before either saves. The first gets it; the second save finds it
// taken, moves on to INV00010 and writes that number back into the clerk's own header.
TEST_F(HeaderWrite, TwoClerksSavingTheSameNumberGetTwoNumbers) {
  Stored("TBLFATUIRS", u'1', "INV00008");
  Clerk first(afSFat, "INV00009", "clerk-1");
  Clerk second(afSFat, "INV00009", "clerk-2");

  EXPECT_TRUE(first.Save());
  EXPECT_TRUE(second.Save());
  EXPECT_EQ(second.fat.Ust.FatIrs_No, "INV00010");
  // INV00008 was inserted directly, without a type, so it shows NULL twice. The saved headers have
  // type 2 and the mark X.
  EXPECT_THAT(company.Rows("SELECT FATIRS_NO, TIPI, C_YEDEK6 FROM TBLFATUIRS ORDER BY FATIRS_NO"),
              ElementsAre("INV00008|NULL|NULL", "INV00009|2|X", "INV00010|2|X"));
}

// Unlike an invoice, a proforma is not given the next number when its own is taken. The second
// save fails, its header still reads INV00009, and the table holds the stored row and the first
// clerk's.
TEST_F(HeaderWrite, AProformaKeepsItsNumberOrIsRefused) {
  Stored("TBLPROFORMAMAS", u'P', "INV00008");
  Clerk first(afSProforma, "INV00009", "clerk-1");
  Clerk second(afSProforma, "INV00009", "clerk-2");

  EXPECT_TRUE(first.Save());
  EXPECT_FALSE(second.Save());
  EXPECT_TRUE(Listed(second.Errors(), "INV00009 " + GetModulMessageText(3644, 1)));
  EXPECT_EQ(second.fat.Ust.FatIrs_No, "INV00009");
  EXPECT_EQ(company.Count("TBLPROFORMAMAS"), 2);
}

TEST_F(HeaderWrite, ADocumentWithoutATypeIsRefusedBeforeAnyWrite) {
  Clerk clerk(afSFat, "INV00009", "clerk-1");
  clerk.fat.Ust.Tipi = ftBos;
  // Any transaction start or insert fails the test on the spot. The save is called with true, so a
  // type check made after the transaction had begun would be noticed.
  company.ObserveSql([](const QString& sql) {
    if (sql.contains("BEGIN TRAN", Qt::CaseInsensitive) || sql.contains("INSERT", Qt::CaseInsensitive))
      ADD_FAILURE() << sql.toStdString();
  });
  EXPECT_FALSE(UstBilgileriKaydet(clerk.fat, true, nullptr, &clerk.numbers));
  EXPECT_TRUE(Listed(clerk.Errors(), GetModulMessageText(1994, 1)));
}

TEST_F(HeaderWrite, ACorrectionFindsItsStoredRow) {
  Clerk clerk(afSFat, "INV00009", "clerk-1");
  ASSERT_TRUE(clerk.Save());
  // The document was new when saved; this flag turns it into a correction of the stored row.
  clerk.fat.Flagler = {fgDuzeltme};
  clerk.fat.Ust.Aciklama = "Corrected";
  EXPECT_TRUE(UstBilgileriDuzelt(clerk.fat, false, nullptr));
  EXPECT_EQ(company.Text("SELECT ACIKLAMA FROM TBLFATUIRS"), "Corrected");

  company.Execute("DELETE FROM TBLFATUIRS");
  // With the row gone, a correction must fail with message 3199. It must not insert the header
  // again.
  EXPECT_FALSE(UstBilgileriDuzelt(clerk.fat, false, nullptr));
  EXPECT_TRUE(Listed(clerk.Errors(), GetModulMessageText(3199, 1)));
}

TEST_F(HeaderWrite, AFailedWriteRollsItsTransactionBack) {
  Clerk clerk(afSFat, "INV00009", "clerk-1");
  company.FailSql("INSERT INTO TBLFATUIRS");
  EXPECT_FALSE(UstBilgileriKaydet(clerk.fat, true, nullptr, &clerk.numbers));
  EXPECT_FALSE(clerk.Errors().isEmpty());
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0);
}

// The attachments to delete are found by a key that begins like the keys of other documents, so
// the test also stores rows that must survive.
TEST_F(HeaderWrite, DeletingAHeaderTakesItsAttachmentsAndDueRows) {
  Clerk clerk(afSFat, "INV00009", "clerk-1");
  ASSERT_TRUE(clerk.Save());
  const auto attachment = [this](int type, const QString& key) {
    company.Insert("TBLEVRAK", {{"TABLOTIPI", type}, {"KOD", key}});
  };
  attachment(11, "1INV00009DENIZ");
  // Attachments of type 29 add an underscore and a number to the key. In an SQL LIKE pattern a
  // plain underscore matches any single character, so 1INV00009DENIZ_% would also take the two
  // rows below, DENIZ2_1 and DENIZX1.
  attachment(29, "1INV00009DENIZ_1");
  attachment(29, "1INV00009DENIZ2_1");  // of the account DENIZ2
  attachment(29, "1INV00009DENIZX1");
  company.Insert(
      "TBLFATUVADE",
      {{"SUBE_KODU", 1}, {"FKOD", "1"}, {"FATIRSNO", "INV00009"}, {"CKOD", "DENIZ"}, {"SIRANO", 1}});
  clerk.fat.Flagler = {fgDuzeltme};

  EXPECT_TRUE(UstBilgileriSil(clerk.fat, false, nullptr));
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0);
  EXPECT_EQ(company.Count("TBLFATUVADE"), 0);
  EXPECT_THAT(company.Rows("SELECT KOD FROM TBLEVRAK ORDER BY KOD"),
              ElementsAre("1INV00009DENIZ2_1", "1INV00009DENIZX1"));
}

// The currency row must use the currency fields: the discount is 2 from DovGen_Isk, not 40 from
// Gen_Isk, and the total is 250 from DovizTut. The second discount was never set and is stored as
// 0.
TEST_F(HeaderWrite, AnExportKeepsItsAmountsInTheCurrency) {
  Clerk clerk(afSFat, "EXP0001", "clerk-1");
  TUstBilgiler& ust = clerk.fat.Ust;
  ust.Tipi = ftIhracat;
  ust.DovizTip = 1;
  ust.DovizTut = 250;
  ust.Gen_Isk[0].T = 40;
  ust.DovGen_Isk[0].T = 2;
  EXPECT_TRUE(clerk.Save());
  EXPECT_EQ(company.Rows("SELECT FTIRSIP, DOVIZTIP, GEN_ISK1T, GEN_ISK2T, GENELTOPLAM FROM FATUIRSDOVINFO"),
            QStringList({"1|1|2|0|250"}));
  // An export is marked E where the open invoices of the first test are marked X.
  EXPECT_EQ(company.Text("SELECT C_YEDEK6 FROM TBLFATUIRS"), "E");
}

}  // namespace
