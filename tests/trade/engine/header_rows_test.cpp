/*
 * Stores document headers through the header writer and loads extra, transport and fee rows into
 * structures, checking the conversions each way. The first test builds headers with Header, saves
 * them through Write and looks at the columns with SQL. The others insert raw rows first and then
 * hand a query on them to a reading function.
 */
#include "trade/engine/header_rows.h"

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"

namespace {

using HeaderRows = CompanyTest;

// The payment date, 1 May, differs from the document date plus 30 payment days, 1 April, so a
// stored date shows which of the two was used.
TUstBilgiler Header(TAltFat kind, const QString& number) {
  TUstBilgiler header;
  header.FtIrSip = kind;
  header.FatIrs_No = number;
  header.Cari.Kod = "C1";
  header.Sube = 1;
  header.Isletme_Kodu = 1;
  header.Tarih = EncodeDate(2026, 3, 2);
  header.OdemeGunu = 30;
  header.OdemeTarihi = EncodeDate(2026, 5, 1);
  return header;
}

// Takes the header by non-const reference because storing it also fills fields of the header
// itself, which the caller can check afterwards, as with Siparis_Test.
void Write(const QString& table, TUstBilgiler& header, const TFlagler& flags = {}) {
  TXQuery row;
  row.SetTable(table, {"FATIRS_NO", "FTIRSIP", "CARI_KODU", "SUBE_KODU"});
  row.AfterInsertOpr = aiNone;
  // The header says its own branch; a central order has none.
  row.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  // The condition is false for every row, so the query brings the table's columns and no data, and
  // the insert has a row layout to start from.
  row.RecSQL("SELECT * FROM " + table + " WHERE 1=2");
  row.Insert();
  UstBilgileriSatiraYaz(row, header, flags, 3);
  row.Post();
}

TEST_F(HeaderRows, AHeaderIsStoredInItsColumns) {
  TUstBilgiler invoice = Header(afSFat, "INV1");
  invoice.Tipi = ftYurtici;
  invoice.Entegre_Trh = EncodeDate(2026, 3, 3);
  TUstBilgiler from_waybills = Header(afSFat, "INV2");
  TUstBilgiler order = Header(afSSip, "ORD1");
  order.SipIrsFatFlag = u'P';
  order.Tipi = ftIhracat;

  Write("TBLFATUIRS", invoice);
  Write("TBLFATUIRS", from_waybills, {fgIrsdenFata});
  Write("TBLSIPAMAS", order);

  EXPECT_EQ(company.Text("SELECT TIPI FROM TBLFATUIRS WHERE FATIRS_NO = 'INV1'"), "2");
  // Without a flag the date is computed: 2 March plus 30 days is 1 April. INV2, written with
  // fgIrsdenFata, keeps the 1 May of its header.
  EXPECT_EQ(company.Number("SELECT ODEMETARIHI FROM TBLFATUIRS WHERE FATIRS_NO = 'INV1'"),
            EncodeDate(2026, 4, 1));
  EXPECT_EQ(company.Number("SELECT ODEMETARIHI FROM TBLFATUIRS WHERE FATIRS_NO = 'INV2'"),
            EncodeDate(2026, 5, 1));
  // An invoice without a delivery date gets its integration date.
  EXPECT_EQ(invoice.Siparis_Test, EncodeDate(2026, 3, 3));
  EXPECT_EQ(company.Text("SELECT ONAYTIPI + KDV_DAHILMI FROM TBLFATUIRS WHERE FATIRS_NO = 'INV1'"), "AH");
  EXPECT_EQ(company.Int("SELECT FATKALEM_ADEDI FROM TBLFATUIRS WHERE FATIRS_NO = 'INV1'"), 3);
  // A central order belongs to no branch.
  EXPECT_EQ(company.Text("SELECT CAST(SUBE_KODU AS VARCHAR) + ' ' + TIPI FROM TBLSIPAMAS"), "-1 6");
}

TEST_F(HeaderRows, TheExtraHeaderRowReadsWhatItsTableHas) {
  company.Insert("TBLFATUEK", {{"SUBE_KODU", 1},
                               {"FKOD", "1"},
                               {"FATIRSNO", "INV1"},
                               {"CKOD", "C1"},
                               {"ACIK2", "Arka kapı"},
                               {"PROFILEID", 2},
                               {"OKCSERINO", "OKC-7"}});
  TGnlFatEk extra;

  FatEkOku(TXQuery("SELECT * FROM TBLFATUEK"), extra);
  // Columns count from 1 and the array from 0, so ACIK2 lands in Acik[1].
  EXPECT_EQ(extra.Acik[1], "Arka kapı");
  EXPECT_EQ(extra.PROFILEID, 2);
  EXPECT_EQ(extra.OKCSeriNo, "OKC-7");
  EXPECT_EQ(extra.SiralamaTuru, u'H');

  // A table of an older build has neither the cash register's nor the profile's columns.
  QString columns = "SUBE_KODU, FKOD, CKOD, SIRALAMATURU, LIMITALTITEVKIFAT";
  for (int i = 1; i <= 16; ++i) columns += ", ACIK" + QString::number(i);
  // The structure still holds 2 and OKC-7 from the first read, so a missing column must reset its
  // field rather than leave the old value.
  FatEkOku(TXQuery("SELECT " + columns + " FROM TBLFATUEK"), extra);
  EXPECT_EQ(extra.PROFILEID, -1);
  EXPECT_EQ(extra.OKCSeriNo, "");
  EXPECT_EQ(extra.Acik[1], "Arka kapı");
}

TEST_F(HeaderRows, ATransportTemplateGivesCarrierDriversAndTrailersOnly) {
  company.Insert("TBLEIRSEK", {{"SUBE_KODU", 1},
                               {"FKOD", "3"},
                               {"FATIRS_NO", "W1"},
                               {"CKOD", "C1"},
                               {"GIB_FATIRS_NO", "GIB2026000000001"},
                               {"CARRIERNAME", "Hızlı Nakliyat"},
                               {"DPERSON2FAMILYNAME", "Yılmaz"},
                               {"DORSEPLAKA3", "34 ABC 12"}});
  company.Insert("TBLEIRSABLON",
                 {{"TEMPLATEID", "T1"}, {"CARRIERNAME", "Hızlı Nakliyat"}, {"DORSEPLAKA1", "06 X 1"}});
  TEIrsEkBilgiler stored;
  TEIrsEkBilgiler from_template;
  // The template read has to clear this leftover, since a template brings no document number of
  // its own.
  from_template.GIB_FATIRS_NO = "stale";

  EIrsEkBilgileriOku(TXQuery("SELECT * FROM TBLEIRSEK"), stored);
  EIrsSablonOku(TXQuery("SELECT * FROM EIRSABLON"), from_template);

  EXPECT_EQ(stored.GIB_FATIRS_NO, "GIB2026000000001");
  EXPECT_EQ(stored.DPERSON[1].FAMILYNAME, "Yılmaz");
  EXPECT_EQ(stored.DORSEPLAKA[2], "34 ABC 12");
  EXPECT_EQ(from_template.CARRIERNAME, "Hızlı Nakliyat");
  EXPECT_EQ(from_template.DORSEPLAKA[0], "06 X 1");
  EXPECT_EQ(from_template.GIB_FATIRS_NO, "");
  // The whole part of the value is the day, so the comparison ignores any time of day.
  EXPECT_EQ(std::floor(from_template.SEVKTAR), Today());
}

TEST_F(HeaderRows, AProduceInvoiceReadsItsTenFees) {
  company.Insert("TBLHALMASRAFEK", {{"SUBE_KODU", 1},
                                    {"FKOD", "2"},
                                    {"FATIRSNO", "H1"},
                                    {"CKOD", "S1"},
                                    {"HKSKOMISYONORAN", 8},
                                    {"HKSKOMISYONTUTAR", 80},
                                    {"HKSDIGERKDVTUTAR", 1.5}});
  TGnlFatHalEk fees;

  HalEkOku(TXQuery("SELECT * FROM TBLHALMASRAFEK"), fees);
  EXPECT_EQ(fees.FKod, u'2');
  EXPECT_EQ(fees.No, "H1");
  EXPECT_EQ(fees.Masraflar[0].Oran, 8);
  EXPECT_EQ(fees.Masraflar[0].Tutar, 80);
  // The commission columns fill element 0 and the HKSDIGER ones element 9, the tenth.
  EXPECT_EQ(fees.Masraflar[9].KdvTutar, 1.5);
}

}  // namespace
