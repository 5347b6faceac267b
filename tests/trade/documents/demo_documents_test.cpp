#include <functional>
#include <map>

#include "controls/dialogs/error_list.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/source_documents.h"
#include "finance/accounts/special_closing_rows.h"
#include "tests/support/company_test.h"
#include "trade/documents/cash_postings.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_pass.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

using DemoDocuments = DemoTest;

// Every stored document of the header table, loaded with its lines in its own branch.
void ForEachDocument(const QString& table, const std::function<void(TGnlFat&)>& visit) {
  for (const auto& row : TXQuery("SELECT SUBE_KODU, FTIRSIP, YEDEK, FATIRS_NO, CARI_KODU FROM " + table +
                                 " ORDER BY SUBE_KODU, FTIRSIP, FATIRS_NO")) {
    const QString number = row["FATIRS_NO"].AsString();
    SCOPED_TRACE((row["FTIRSIP"].AsString() + number).toStdString());
    const QString mark = row["YEDEK"].AsString();
    const TAltFat kind =
        AltFatBul(row["FTIRSIP"].AsString().at(0), mark.isEmpty() ? u' ' : mark.at(0), false);
    THataForm errors(true);
    TGnlFat fat(&errors, ParametersFor(kind), kind, false, nullptr, row["SUBE_KODU"].AsInteger());
    ASSERT_TRUE(BulVeGetir(fat, kind, number, row["CARI_KODU"].AsString(), {.Yedekkontrol = false}));
    EXPECT_TRUE(fat.KalemleriGetir(false)) << "no line is read";
    visit(fat);
  }
}

// The figures of a header that its lines decide.
QString Totals(const TUstBilgiler& ust) {
  QStringList figures;
  for (double figure : {ust.BrutTutar, ust.Sat_IskT, ust.MFaz_IskT, ust.Gen_Isk[0].T, ust.Gen_Isk[1].T,
                        ust.Gen_Isk[2].T, ust.KDV, ust.GenelToplam})
    figures << QString::number(figure);
  return figures.join(' ');
}

// The demo looks as if the program had made it: each document's header carries what its lines add up to,
// as posting computes it.
TEST_F(DemoDocuments, CarryTheTotalsOfTheirLines) {
  for (const QString& table : {QString("TBLFATUIRS"), QString("TBLSIPAMAS")}) {
    ForEachDocument(table, [](TGnlFat& fat) {
      const QString stored = Totals(fat.Ust);
      fat.Kalemler().KalemBackUp();
      ToplamOlustur(fat, true, false);
      EXPECT_EQ(stored, Totals(fat.Ust));
    });
  }
}

// The cash rows of the invoices settled in cash, as the demo holds them and as posting writes them anew.
struct Rewritten {
  QStringList stored;
  QStringList posted;
};
Rewritten CashRowsOfPosting(Company& company) {
  const QString rows =
      "SELECT SUBE_KODU, KSMAS_KOD, TARIH, FISNO, IO, TIP, ACIKLAMA, TUTAR, CARI_MUH, KOD, PLASIYER_KODU, "
      "KULL_ID, PROJE_KODU, KAYNAK, ENTEGREFKEY, KRTSOZMASINCKEYNO, TAKSIT, GECERLI FROM TBLKASA "
      "ORDER BY ENTEGREFKEY";
  Rewritten result{.stored = company.Rows(rows)};
  company.Execute("DELETE FROM TBLKASA");
  ForEachDocument("TBLFATUIRS", [](TGnlFat& fat) {
    const TUstBilgiler& ust = fat.Ust;
    if ((ust.FtIrSip == afSFat || ust.FtIrSip == afAFat) && (ust.Tipi == ftKapali || ust.Tipi == ftMuhtelIf))
      EXPECT_TRUE(KasaHareketiYaz(fat, ust.KasaKodu, ust.FatIrs_No, ust.GenelToplam, true));
  });
  result.posted = company.Rows(rows);
  return result;
}

// The same of the current-account rows of trade documents, which posting writes where the document's kind
// posts to the account. Their closings are the special closing's, not the posting's.
Rewritten AccountRowsOfPosting(Company& company) {
  const QString rows =
      "SELECT SUBE_KODU, CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HKA, HAREKET_TURU, BORC, ALACAK, "
      "DOVIZ_TURU, DOVIZ_TUTAR, RAPOR_KODU, KOD2, RAPOR_KODU2, EK_TUTAR1, EK_TUTAR2, ODEME_GUNU, "
      "PLASIYER_KODU, "
      "PROJE_KODU, ENT_REF_KEY, ONAYTIPI, ONAYNUM, BAGLANTI_NO, F_YEDEK1, MIKTAR, FIRMA_DOVIZ_TIPI, "
      "FIRMA_DOVIZ_TUTARI, F9SC FROM TBLCAHAR WHERE ENT_REF_KEY LIKE '01%' ORDER BY ENT_REF_KEY, "
      "VADE_TARIHI, BORC";
  Rewritten result{.stored = company.Rows(rows)};
  company.Execute("DELETE FROM TBLCAHAR WHERE ENT_REF_KEY LIKE '01%'");
  for (const QString& table : {QString("TBLFATUIRS"), QString("TBLSIPAMAS")}) {
    ForEachDocument(table, [](TGnlFat& fat) {
      const PostingCardLists cards;
      PostingPass pass(fat, nullptr, cards);
      pass.work = fat.Ust;
      pass.direction = AltFatInfo(fat.Ust.FtIrSip).direction;
      pass.branch = fat.Ust.Sube;
      pass.PostCurrentAccount();
    });
  }
  result.posted = company.Rows(rows);
  return result;
}

// An invoice settled in cash has the row of its box that posting writes, and the boxes hold no other row of
// an invoice.
TEST_F(DemoDocuments, SettledInCashHaveTheRowOfTheirBox) {
  const Rewritten cash = CashRowsOfPosting(company);
  EXPECT_THAT(cash.posted, testing::ElementsAreArray(cash.stored));
  EXPECT_TRUE(cash.stored.join(';').contains("|SAT2026000202|")) << "the cash sale";
}

// A document that its kind posts to the current account has the rows that posting writes for it, and no trade
// document has any other.
TEST_F(DemoDocuments, PostedHaveTheRowsOfTheirAccount) {
  const Rewritten account = AccountRowsOfPosting(company);
  EXPECT_THAT(account.posted, testing::ElementsAreArray(account.stored));
  for (const char* document : {"|SAT2026000201|", "|SAT2026000101|", "|IAD2026000001|", "|IAD2026000002|"})
    EXPECT_TRUE(account.stored.join(';').contains(document)) << document;
}

// The second demo keeps its trade by project, which posting gives these rows too.
class SecondDemoDocuments : public CompanyTest {
 protected:
  SecondDemoDocuments() : CompanyTest(Company::kSecondDemo) {}
};

TEST_F(SecondDemoDocuments, HaveTheRowsOfTheirPostingWithTheirProject) {
  for (const Rewritten& rows : {CashRowsOfPosting(company), AccountRowsOfPosting(company)}) {
    EXPECT_THAT(rows.posted, testing::ElementsAreArray(rows.stored));
    EXPECT_TRUE(rows.stored.join(';').contains("|P-DEPO|"));
  }
}

// A clerk who opens the document of an invoice's row on an account's statement finds it.
TEST_F(DemoDocuments, AccountRowsOfInvoicesOpenTheirDocument) {
  static const std::map<TKavLinkAction, TAltFat> kKinds{{ActSatFat, afSFat}, {ActAlisFat, afAFat},
                                                        {ActSatIrs, afSIrs}, {ActAlisIrs, afAIrs},
                                                        {ActSSip, afSSip},   {ActMSip, afASip}};
  for (const auto& row :
       TXQuery("SELECT HAREKET_TURU, ENT_REF_KEY, ACIKLAMA, BELGE_NO, CARI_KOD FROM TBLCAHAR "
               "WHERE HAREKET_TURU IN ('B', 'C') ORDER BY INC_KEY_NUMBER")) {
    TGridKayit movement;
    movement.HareketTuru = row["HAREKET_TURU"].AsString();
    movement.EntRefKey = row["ENT_REF_KEY"].AsString();
    movement.Aciklama = row["ACIKLAMA"].AsString();
    movement.BelgeNo = row["BELGE_NO"].AsString();
    movement.CariKod = row["CARI_KOD"].AsString();
    SCOPED_TRACE(movement.EntRefKey.toStdString());
    const auto document = SourceDocumentOf(movement);
    ASSERT_TRUE(document && kKinds.contains(document->action));
    const TAltFat kind = kKinds.at(document->action);
    THataForm errors(true);
    TGnlFat fat(&errors, ParametersFor(kind), kind, false, nullptr, 1);
    EXPECT_TRUE(
        BulVeGetir(fat, kind, document->values.value(0), document->values.value(1), {.Yedekkontrol = false}));
  }
}

// What an order's line shows delivered is what the movements that name it deliver: without them nothing is.
TEST_F(DemoDocuments, OrdersShowWhatTheirMovementsDelivered) {
  const QString delivered =
      "SELECT FISNO, STOK_KODU, FIRMA_DOVTUT, FIRMA_DOVMAL, F_YEDEK3, F_YEDEK4 FROM TBLSIPATRA "
      "WHERE ISNULL(FIRMA_DOVTUT, 0) <> 0 OR ISNULL(FIRMA_DOVMAL, 0) <> 0 OR ISNULL(F_YEDEK3, 0) <> 0 "
      "OR ISNULL(F_YEDEK4, 0) <> 0 ORDER BY FISNO, STRA_SIPKONT";
  EXPECT_TRUE(company.Rows(delivered).join(';').contains("SIP2026000041|BAK-001|6|")) << "a part delivered";
  company.Execute("DELETE FROM TBLSTHAR WHERE STHAR_SIPNUM <> ''");
  EXPECT_THAT(company.Rows(delivered), testing::IsEmpty());
}

}  // namespace
