/*
 * Writes the lines of a stock count from a count template with set-based SQL. TemplateQuery builds
 * one statement that yields the combinations, Calistir embeds it as XXX in its deletes and
 * inserts, and Matching supplies the condition that pairs such a combination with a line already
 * in the count. Warehouse lines go to TBLSAYIM and cell lines to TBLDEPSAYIM, all in one
 * transaction. Which columns take part depends on the variant, warehouse and project switches,
 * which must be asked alike in all three methods.
 */
#include "stock/counts/templates/template_fetch.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

namespace {

bool Variants() { return GV().EsnekYapVarMi; }
bool Warehouses() { return GV().Local_Depo; }
bool Projects() { return Session().Proje_Uygulamasi; }

// The template's active matching rows with their chosen values.
QString TemplateRows() {
  // The values are joined with LEFT JOIN because a matching row that selects everything may have
  // no value rows; an inner join would drop it.
  return " FROM STOKSAYIMSABLON SSAB " + NoLockHint() +
         " INNER JOIN STSAYSABLONESLESMAS MAS ON (SSAB.INCKEYNO=MAS.SABLON_ID)"
         " LEFT JOIN STSAYSABLONESLESTRA TRA ON (MAS.INCKEYNO=TRA.ESLESMEMAS_ID)";
}

QString TemplateFilter(const QString& code) {
  // A template that is not active matches nothing, so a fetch from it inserts no line.
  return "\t\t\tWHERE SSAB.SABLON_KODU=" + SQLQuotedStr(code) + " AND SSAB.AKTIF='E'";
}

}  // namespace

int TSayimSablondanGetirParam::SayimPersonelId() const {
  // 0 stands for no counter. TemplateQuery passes it on as 0 and the insert in Calistir turns it
  // into NULL.
  return SayimPersonelSicilNo.isEmpty() ? 0 : SayimPersonelIdBul(SayimPersonelSicilNo);
}

// Four derived tables are joined: A has the stocks, B the warehouses, C the cells and D the
// projects. A, B and C carry the key of their matching row, so stocks meet just the warehouses and
// cells chosen in the same row.
QString TSayimSablondanGetirEngine::TemplateQuery() const {
  const TSayimSablondanGetirParam& p = parameters_;
  const int counter = p.SayimPersonelId();
  // Branch, count code, date, counter and round are the same for the whole fetch. They are
  // selected as columns so that Matching and the insert can name them like the others. The outer
  // DISTINCT leaves the matching row's key out, so two rows that yield the same combination give
  // one line.
  QString sql = "SELECT DISTINCT " + QString::number(GV().Kavrel_Sube()) + " SUBE_KODU," +
                SQLQuotedStr(p.SayimKodu) + " SAYIM_KODU," + DateToSQLLiteral(DateOf(p.SayimTarihi)) +
                " TARIH," + (counter > 0 ? QString::number(counter) : QString(" 0 ")) +
                " PERSONEL_ID,STOK_KODU,0 CEVRIM";
  if (Warehouses()) sql += "  ,DEPO_KODU, HUCREKODU";
  if (Projects()) sql += "  ,PROJE_KODU";
  if (Variants()) sql += "  ,YAPKOD";
  sql += "\tFROM\t(\t\tSELECT DISTINCT A.INCKEYNO,A.STOK_KODU";
  if (Warehouses()) sql += "\t\t,B.DEPO_KODU,C.HUCREKODU";
  if (Projects()) sql += "\t\t,D.PROJE_KODU";
  if (Variants()) sql += "\t\t,A.YAPKOD";
  sql += "\t\tFROM\t\t(\t\t\tSELECT DISTINCT MAS.INCKEYNO,ST.STOK_KODU";
  if (Variants()) sql += "\t\t\t\t,ST.YAPKOD";
  // The stock with all the attributes a matching row can select by. With variants there is one row
  // per variant, and a stock without any stays with a NULL variant.
  QString stocks =
      "SELECT SBT.STOK_KODU,SBT.GRUP_KODU,SBT.KOD_1,SBT.KOD_2,SBT.KOD_3,SBT.KOD_4,SBT.KOD_5,"
      "UG.GRUP_KODU URUN_GRUBU";
  if (Variants()) stocks += ",YM.YAPKOD";
  stocks += " FROM STSABIT SBT " + NoLockHint();
  if (Variants()) stocks += " LEFT JOIN ESNYAPMAS YM ON (SBT.STOK_KODU=YM.YPLNDRSTOKKOD)";
  stocks += " LEFT JOIN CONFIGURUNGRUPMAMULBAGLANTI UGMB ON (UGMB.STOKKODU=SBT.STOK_KODU";
  // NULL never equals NULL in SQL, so both sides are wrapped; otherwise a stock without a variant
  // would lose its product group.
  if (Variants())
    stocks += " AND " + SQLIsNull("UGMB.STOKYAPKOD", ftString) + "=" + SQLIsNull("YM.YAPKOD", ftString);
  stocks += ") LEFT JOIN CONFIGURUNGRUP UG ON (UG.INCKEYNO=UGMB.URUNGRUBU_ID)";
  // STOK_SECIMI tells which column the chosen value is compared with. With 1 and the value "A" it
  // takes the stocks whose GRUP_KODU is "A"; 8 takes all stocks and needs no value.
  sql +=
      TemplateRows() + " INNER JOIN (" + stocks +
      ") ST ON ((MAS.STOK_SECIMI=8) OR (TRA.DEGER_TIPI=2 AND ("
      "(MAS.STOK_SECIMI=0 AND TRA.DEGER=ST.STOK_KODU) OR (MAS.STOK_SECIMI=1 AND TRA.DEGER=ST.GRUP_KODU) OR "
      "(MAS.STOK_SECIMI=2 AND TRA.DEGER=ST.KOD_1) OR (MAS.STOK_SECIMI=3 AND TRA.DEGER=ST.KOD_2) OR "
      "(MAS.STOK_SECIMI=4 AND TRA.DEGER=ST.KOD_3) OR (MAS.STOK_SECIMI=5 AND TRA.DEGER=ST.KOD_4) OR "
      "(MAS.STOK_SECIMI=6 AND TRA.DEGER=ST.KOD_5) OR (MAS.STOK_SECIMI=7 AND TRA.DEGER=ST.URUN_GRUBU))))";
  // The inner join with STHAR drops stocks without a movement. The grouping gives one row per
  // code, so the join multiplies nothing. When variants are filtered too, the pair of stock and
  // variant must have moved.
  if (p.HareketsizStokKodlariniHaricTut || (Variants() && p.HareketsizYapKodlariHaricTut)) {
    const bool by_variant = Variants() && p.HareketsizYapKodlariHaricTut;
    sql += " INNER JOIN (SELECT STOK_KODU" + QString(by_variant ? ", YAPKOD" : "") + " FROM STHAR " +
           NoLockHint() + " GROUP BY STOK_KODU" + (by_variant ? ", YAPKOD" : "") +
           ") SH ON (SH.STOK_KODU=ST.STOK_KODU " +
           (by_variant ? "AND " + SQLIsNull("SH.YAPKOD", ftString) + "=" + SQLIsNull("ST.YAPKOD", ftString)
                       : "") +
           ")";
  }
  sql += TemplateFilter(p.SablonKodu) + "\t\t) A";
  if (Warehouses()) {
    // The chosen values are text while the warehouse code is cast to text for the comparison; the
    // type's name differs between SQL Server and Oracle.
    const QString text = IsMsSQL() ? "VARCHAR(5)" : "VARCHAR2(5)";
    const QString warehouses =
        " INNER JOIN STOKDP SD " + NoLockHint() +
        " ON ((MAS.DEPO_SECIMI=0 AND TRA.DEGER_TIPI=0 AND TRA.DEGER=CAST(SD.DEPO_KODU AS " + text +
        ")) OR (MAS.DEPO_SECIMI=1))";
    const QString moved = p.HareketsizDepolariHaricTut
                              ? " INNER JOIN (SELECT DEPO_KODU FROM STHAR " + NoLockHint() +
                                    " GROUP BY DEPO_KODU) SH ON SH.DEPO_KODU=SD.DEPO_KODU"
                              : QString();
    // LEFT JOIN keeps a stock whose matching row gives no warehouse; its DEPO_KODU is then NULL.
    sql += " LEFT JOIN (\t\t\tSELECT DISTINCT MAS.INCKEYNO,SD.DEPO_KODU" + TemplateRows() + warehouses +
           moved + TemplateFilter(p.SablonKodu) + "\t\t) B ON (A.INCKEYNO=B.INCKEYNO)";
    // A warehouse without a matching cell keeps a NULL HUCREKODU, and Calistir uses that NULL to
    // pick the table.
    sql += " LEFT JOIN (\t\t\tSELECT DISTINCT MAS.INCKEYNO,SD.DEPO_KODU,DM.HUCREKODU" + TemplateRows() +
           warehouses + moved + " INNER JOIN DEPMAS DM " + NoLockHint() +
           " ON (((MAS.HUCRE_SECIMI=0 AND TRA.DEGER_TIPI=1 AND TRA.DEGER=DM.HUCREKODU) or "
           "(MAS.HUCRE_SECIMI=1)) AND "
           "(SD.DEPO_KODU=DM.DEPO_KODU))" +
           TemplateFilter(p.SablonKodu) + "\t\t) C ON (A.INCKEYNO=C.INCKEYNO AND B.DEPO_KODU=C.DEPO_KODU)";
  }
  if (Projects()) {
    sql += "\t\tINNER JOIN (\t\t\tSELECT PR.PROJE_KODU \t\t\tFROM PROJE PR " + NoLockHint();
    if (p.HareketsizProjeKodlariniHaricTut)
      sql += " INNER JOIN (SELECT PROJE_KODU FROM STHAR " + NoLockHint() +
             " GROUP BY PROJE_KODU) SH ON SH.PROJE_KODU=PR.PROJE_KODU";
    // Joined without a condition: 10 combinations and 3 projects give 30 lines, and no project at
    // all gives none.
    sql += "\t\t) D ON (1=1)";
  }
  return sql + "\t) YYY";
}

QString TSayimSablondanGetirEngine::Matching(bool cells) const {
  // S is the stored line and XXX the combination. The counter is wrapped on both sides because a
  // line without one is stored as NULL while the query gives 0.
  QString sql = "S.SUBE_KODU=XXX.SUBE_KODU AND S.SAYIM_KODU=XXX.SAYIM_KODU AND S.TARIH=XXX.TARIH AND " +
                SQLIsNull("S.PERSONEL_ID", ftInteger) + "=" + SQLIsNull("XXX.PERSONEL_ID", ftInteger) +
                " AND S.STOK_KODU=XXX.STOK_KODU";
  if (Variants()) sql += " AND " + SQLIsNull("S.YAPKOD", ftString) + "=" + SQLIsNull("XXX.YAPKOD", ftString);
  sql += " AND S.CEVRIM=XXX.CEVRIM";
  if (Warehouses()) sql += cells ? " AND S.HUCREKODU=XXX.HUCREKODU" : " AND S.DEPO_KODU=XXX.DEPO_KODU";
  // The project is kept in S_YEDEK1 of TBLSAYIM but in PROJE_KODU of TBLDEPSAYIM.
  if (Projects()) sql += cells ? " AND S.PROJE_KODU=XXX.PROJE_KODU" : " AND S.S_YEDEK1=XXX.PROJE_KODU";
  return sql;
}

TSayimGirisKayitResult TSayimSablondanGetirEngine::Calistir() {
  const TSayimSablondanGetirParam& p = parameters_;
  const QString query = TemplateQuery();
  const QString user = SQLQuotedStr(Session().Kavrel_User_Name);
  try {
    Transaction transaction;
    // The first pass writes the lines without a cell, the second those with one. Without
    // warehouses the query has no cell column, so the second pass is left out.
    for (const bool cells : {false, true}) {
      if (cells && !Warehouses()) break;
      const QString table = cells ? "TBLDEPSAYIM" : "TBLSAYIM";
      // The two conditions exclude each other, so a combination is written in one pass and not in
      // both.
      const QString kind = Warehouses()
                               ? (cells ? " AND XXX.HUCREKODU IS NOT NULL" : " AND XXX.HUCREKODU IS NULL")
                               : QString();
      // The old lines must go before the insert, which would otherwise add a second line for the
      // same combination.
      if (!p.MevcutSayimlaEslesenleriGetirme) {
        QString own = p.SadeceKendiKaydiUzerindeIslemYapsin ? " AND S.KAYITYAPANKUL=" + user : QString();
        // A line that another user wrote is left as it is, and so is its combination.
        ExecuteSQL("DELETE FROM " + table + " WHERE INCKEYNO IN (SELECT S.INCKEYNO FROM " + table +
                   " S INNER JOIN (" + query + ") XXX ON (" + Matching(cells) + ") WHERE 1=1" + kind + own +
                   ")");
      }
      QString columns = cells ? "HUCREKODU" : QString();
      QString values = cells ? "XXX.HUCREKODU" : QString();
      // Column and value are added together so that both lists keep the same order and length.
      const auto add = [&](const QString& column, const QString& value) {
        columns += (columns.isEmpty() ? "" : ",") + column;
        values += (values.isEmpty() ? "" : ",") + value;
      };
      if (!cells && Warehouses()) add("DEPO_KODU", "XXX.DEPO_KODU");
      if (Projects()) add(cells ? "PROJE_KODU" : "S_YEDEK1", "XXX.PROJE_KODU");
      if (Variants()) add("YAPKOD", "XXX.YAPKOD");
      QString sql =
          "INSERT INTO " + table + " (SUBE_KODU,SAYIM_KODU, TARIH, PERSONEL_ID,STOK_KODU,CEVRIM," +
          (cells ? "NETMIKTAR" : "MIKTAR") + (columns.isEmpty() ? "" : "," + columns) +
          ",KAYITYAPANKUL,KAYITTARIHI,KAYNAK_SABLONKODU) SELECT XXX.SUBE_KODU,XXX.SAYIM_KODU, XXX.TARIH, "
          "CASE WHEN XXX.PERSONEL_ID = 0 THEN NULL ELSE XXX.PERSONEL_ID END,XXX.STOK_KODU,XXX.CEVRIM,-1" +
          (values.isEmpty() ? "" : "," + values) + "," + user + "," + DateTimeToSQLLiteral(true, Now()) +
          "," + SQLQuotedStr(p.SablonKodu) + " FROM(" + query + ") XXX";
      // Also a line that only-own-lines left in place keeps its combination: nothing is written beside it.
      const bool skip_existing = p.MevcutSayimlaEslesenleriGetirme || p.SadeceKendiKaydiUzerindeIslemYapsin;
      if (skip_existing)
        sql += " LEFT JOIN " + table + " S " + NoLockHint() + " ON (" + Matching(cells) + ")";
      sql += " WHERE 1=1" + kind;
      // After the LEFT JOIN a NULL key means that no stored line matched, so just new combinations
      // are inserted.
      if (skip_existing) sql += " AND S.INCKEYNO IS NULL";
      ExecuteSQL(sql);
      // The description goes to all lines with this count code, also to those that the fetch did
      // not write.
      ExecuteSQL(
          "UPDATE " + QString(cells ? "DEPSAYIM" : "SAYIM") + " SET SAYIM_ACIKLAMA=$0 WHERE SAYIM_KODU=$1",
          p.SayimKoduAciklamasi, p.SayimKodu);
    }
    // Reached after both tables are done; an exception before it skips the commit and is returned
    // as a failed result with its message.
    transaction.Commit();
  } catch (const Exception& error) {
    return {sgkrtNotOk, error.Message(), sgrmrtUnsuccessfulDBOpr};
  }
  return {};
}
