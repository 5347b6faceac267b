/*
 * Checks the text of the Oracle statement that saves one price item. The fixture gives the module
 * its settings and the header its values; the test then fills a batch, runs it and searches `sent`
 * for the expected block.
 */
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "stock/pricing/lists/branch_choice.h"
#include "stock/pricing/lists/price_list_manager.h"
#include "tests/database/driver/scripted_server.h"

namespace {

using testing::HasSubstr;

// An older sales list of the group OTEL from 1 January without an end date, saved at branch 2 of business
// unit 1 on Oracle, where the engine cannot run the block.
class OraclePriceListSave : public ScriptedServerTest {
 protected:
  OraclePriceListSave() {
    // The module's session stands in for the server's, with its settings.
    module.DataBaseName = module.DB_UserName = "ACME";
    module.FormatDate = session.FormatDate;
    module.SirketYili = session.SirketYili;
    module.AdminMi = true;
    module.Kavrel_Modul = session.Kavrel_Modul;
    module.DataBaseType = dtOracle;
    module.Kavrel_User = 7;
    // Without detailed lists the statement names no unit: the -1 passed for it in the test appears
    // nowhere in the text.
    module.Detay_Fiyat_Listesi = false;
    module.Isletme_Kodu = 1;
    module.SetKavrel_Sube(2);
    header->ListeFiyatTipi = lftSatis;
    header->BasTar = EncodeDate(2026, 1, 1);
    header->FiyatGrup = "OTEL";
    // The quotes inside the text, like the one in the stock code BAK'1, must come out doubled in
    // the statement.
    header->ListeAciklama = "Otel 'yaz'";
    filter.CurrStokFiyatMas = header.get();
    branch_params.CurrStokFiyatMas = header.get();
  }

  TG_VClass module;
  std::unique_ptr<TStokFiyatMas> header = CreateStokFiyatMas(false);
  TStokFiyatFilterData filter;
  TSubeSecimParams branch_params;
  TSubeDataManager branches{branch_params};
  TStokFiyatDataManager manager{filter, &branches};
};

TEST_F(OraclePriceListSave, AnItemLooksForItsRowAndUpdatesOrInsertsIt) {
  manager.InitializeBatch();
  manager.AddToBatchQuery(u'S', "BAK'1", 0, -1, 83.7, -90, 0, 12.5, "");
  manager.BatchQueryCalistir();
  const QString today = "'" + DateToSQLStr(Today()) + "'";
  // The header has no end date, hence IS NULL: a comparison with = NULL would match no row. The
  // lookup and the update share this condition, so they mean the same row.
  const QString where =
      " WHERE STOKKODU = 'BAK''1' AND A_S = 'S' AND FIYATDOVIZTIPI = 0 AND BASTAR = '2026-01-01' AND BITTAR "
      "IS NULL AND FIYATGRUBU = 'OTEL' AND ISLETME_KODU = 1 AND SUBE_KODU = 2";
  // The block reads the row's key, taking 0 when there is none, then updates if the key is above 0
  // and inserts otherwise. The text is compared character by character, so the mix of \r and \r\n
  // and the double spaces belong to it.
  const QString item =
      "DECLARE XFIYAT_INCKEYNO NUMBER(10); \r\nBEGIN\r\nXFIYAT_INCKEYNO := 0;\rBEGIN\rSELECT  NVL(INCKEYNO, "
      "0) "
      "INTO XFIYAT_INCKEYNO FROM STOKFIATEKR  " +
      where +
      " ;\r EXCEPTION WHEN NO_DATA_FOUND THEN XFIYAT_INCKEYNO := 0;\rEND;\rBEGIN\rIF (XFIYAT_INCKEYNO > 0) "
      "THEN\r UPDATE TBLSTOKFIAT SET  FIYAT1 = 83.7, FIYAT2 = -90.0, FIYAT3 = 0.0, FIYAT4 = 12.5, "
      "FIYATDOVIZTIPI = 0, BITTAR = NULL, DEGISIKLIKKULLID = 7, DEGISIKTAR = " +
      today + where +
      ";\rELSE \rINSERT INTO TBLSTOKFIAT ( FIYATLISTEACIK, A_S, STOKKODU, FIYAT1, FIYAT2, FIYAT3, FIYAT4, "
      "FIYATDOVIZTIPI, BASTAR, BITTAR, FIYATGRUBU, KAYITKULLID, KAYITTAR,  SUBE_KODU, ISLETME_KODU, "
      "KAYIT_SUBE_KODU  )  VALUES ( 'Otel ''yaz''', 'S', 'BAK''1', 83.7, -90.0, 0.0, 12.5, 0, '2026-01-01', "
      "NULL, 'OTEL', 7, " +
      today + ", 2, 1, 2 );\rEND IF;\rEND;\r\nEND;";
  // Other statements may be sent around the block, so it is looked for within all of them joined.
  EXPECT_THAT(sent.join('\n').toStdString(), HasSubstr(item.toStdString()));
}

}  // namespace
