#include <functional>

#include "controls/dialogs/error_list.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "trade/documents/cash_postings.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/lines/document_lines.h"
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

// An invoice settled in cash has the row of its box that posting writes, and the boxes hold no other row of
// an invoice.
TEST_F(DemoDocuments, SettledInCashHaveTheRowOfTheirBox) {
  const QString rows =
      "SELECT SUBE_KODU, KSMAS_KOD, TARIH, FISNO, IO, TIP, ACIKLAMA, TUTAR, CARI_MUH, KOD, PLASIYER_KODU, "
      "KULL_ID, "
      "PROJE_KODU, KAYNAK, ENTEGREFKEY, KRTSOZMASINCKEYNO, TAKSIT, GECERLI FROM TBLKASA ORDER BY ENTEGREFKEY";
  const QStringList stored = company.Rows(rows);
  company.Execute("DELETE FROM TBLKASA");
  ForEachDocument("TBLFATUIRS", [](TGnlFat& fat) {
    const TUstBilgiler& ust = fat.Ust;
    if ((ust.FtIrSip == afSFat || ust.FtIrSip == afAFat) && (ust.Tipi == ftKapali || ust.Tipi == ftMuhtelIf))
      EXPECT_TRUE(KasaHareketiYaz(fat, ust.KasaKodu, ust.FatIrs_No, ust.GenelToplam, true));
  });
  EXPECT_THAT(company.Rows(rows), testing::ElementsAreArray(stored));
  EXPECT_TRUE(stored.join(';').contains("|SAT2026000202|")) << "the cash sale";
}

}  // namespace
