/*
 * Works out the serial movements of one group, which the FCur fields identify by stock, warehouse
 * and variant. DoBakiyeSerileri nets the booked serials and DoSayimSerileri reads the counted ones
 * through PrepareSayimSeriQ, which stock and cell counts build differently. Both fill the shared
 * SeriQ, so one has to finish with its rows before the other starts. With ForPreview the serials
 * are hung on lines of PreviewList; otherwise they are inserted into SERITRA. The movement keys
 * and the preview index of the group have to be set beforehand, because both methods take their
 * links from them.
 */
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/counts/engine/count_engine.h"

// The serial rows of the differences of a serial-tracked group: its serial balances are reversed and the
// counted serials entered anew, tied to the group's reversal and counted-total movements.

namespace {

// The site's switch by which count serials carry a project and a lot number.
bool SerialsCarryProject() { return GetPrgParamBool("DEVIR", "SAYIMSERIPROJEPARTI"); }

QString Quoted(const QString& text) { return SQLQuotedStr(text); }

}  // namespace

// Selects the counted serials of the current group from a stock count. HUCREKODU is selected as
// NULL so that the result has the cell column which DoSayimSerileri reads for both kinds of count.
void TStokSayim::PrepareSayimSeriQ() {
  const bool variants = GV().EsnekYapVarMi;
  QString sql =
      "Select SERI_NO,SAYIMSERI.MIKTAR,DEPOKOD,ACIK1,ACIK2,ACIK3,NULL HUCREKODU, "
      "SAYIMSERI.BELGENO,MIKTAR2,SERI_NO_3,SERI_NO_4,ACIKLAMA_4,ACIKLAMA_5,SON_KULLANMA_TARIHI";
  // DoSayimSerileri reads these two columns under the same switch, so the two places have to
  // change together.
  if (SerialsCarryProject()) sql += ",SAYIMSERI.YEDEK1,SAYIMSERI.YEDEK4";
  sql += "\n From SayimSeri ";
  // The conditions on variant and count code further down are on the count line, which is why
  // either of them brings in this join.
  if (variants || DetayliSayimSistemi) sql += "\n INNER JOIN SAYIM ON ( STRA_INC = INCKEYNO ) ";
  if (!Kst_UrunGrubu.isEmpty()) sql += '\n' + UrunGrubuJoin("SAYIM");
  if (StockCardRestricted())
    sql += "\n INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = SAYIM.STOK_KODU ";
  sql += "\n Where SAYIMSERI.Stok_Kodu = " + Quoted(FCurStokKod);
  if (DetayliSayimSistemi) {
    // The quantity -1 marks a line that nobody counted. The test keeps its serials out but lets a
    // counted 0 pass.
    sql += "\nAND SAYIM.SAYIM_KODU = " + Quoted(SayimKodu) + "\nAND SAYIM.MIKTAR > -1";
    sql += RestrictionLines("SAYIM.STOK_KODU", "SAYIM.DEPO_KODU", {}, {}, "SAYIM.S_YEDEK1");
  } else {
    // Without count codes the date identifies the count.
    sql += "\nAND SAYIMSERI.TARIH = " + DateToSQLLiteral(SayimTarihi);
  }
  sql += "\n AND SAYIMSERI.SUBE_KODU=" + QString::number(GV().Kavrel_Sube()) +
         "\n AND SAYIMSERI.DEPOKOD=" + QString::number(FCurDepo);
  // A blank variant needs IS NULL, because in SQL an equality test never matches a NULL column.
  if (variants)
    sql += FCurYapKod.trimmed().isEmpty() ? QString("\n AND SAYIM.YAPKOD IS NUll")
                                          : "\n AND SAYIM.YAPKOD =  " + Quoted(FCurYapKod);
  SeriQ().RecSQL(sql);
}

// The cell count's tables get the aliases SayimSeri and SAYIM, so the conditions read as they do
// for a stock count. Here the cell comes from the serial row, and the test for uncounted lines is
// on NETMIKTAR.
void TDepoSayim::PrepareSayimSeriQ() {
  const bool variants = GV().EsnekYapVarMi;
  QString sql =
      "Select SayimSeri.SERI_NO,SayimSeri.MIKTAR,SayimSeri.DEPOKOD,ACIK1,ACIK2,ACIK3,SayimSeri.HUCREKODU,"
      "MIKTAR2,SERI_NO_3,SERI_NO_4,ACIKLAMA_4,ACIKLAMA_5,SON_KULLANMA_TARIHI";
  if (SerialsCarryProject()) sql += ",SayimSeri.YEDEK1,SayimSeri.YEDEK4";
  sql += "\n From DEPSayimSeri SayimSeri ";
  if (variants || DetayliSayimSistemi) sql += "\n INNER JOIN DEPSAYIM SAYIM ON ( STRA_INC = INCKEYNO ) ";
  // The two restrictions are joined into one text just to see whether either is set. The warehouse
  // and cell group columns handed to RestrictionLines below belong to DEPMAS.
  if (!(Kst_DepoKodu + Kst_HucreGrupKodu).isEmpty())
    sql += "\n INNER JOIN DEPMAS  " + NoLockHint() + "   ON SAYIM.HUCREKODU = DEPMAS.HUCREKODU ";
  if (!Kst_UrunGrubu.isEmpty()) sql += '\n' + UrunGrubuJoin("SAYIM");
  if (StockCardRestricted())
    sql += "\n INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = SAYIM.STOK_KODU ";
  sql += "\n Where SAYIMSERI.Stok_Kodu = " + Quoted(FCurStokKod);
  if (DetayliSayimSistemi) {
    sql += "\nAND SAYIM.SAYIM_KODU = " + Quoted(SayimKodu) + "\n AND SAYIM.NETMIKTAR > -1";
    sql += RestrictionLines("SAYIM.STOK_KODU", "DEPMAS.DEPO_KODU", "SAYIM.HUCREKODU", "DEPMAS.HUCREGRKOD",
                            "SAYIM.PROJE_KODU");
  } else {
    sql += "\nAND SAYIMSERI.TARIH = " + DateToSQLLiteral(SayimTarihi);
  }
  sql += "\n AND SAYIMSERI.SUBE_KODU=" + QString::number(GV().Kavrel_Sube()) +
         "\n AND SAYIMSERI.DEPOKOD=" + QString::number(FCurDepo);
  if (variants)
    sql += FCurYapKod.trimmed().isEmpty() ? QString("\n AND SAYIM.YAPKOD IS NUll")
                                          : "\n AND SAYIM.YAPKOD =  " + Quoted(FCurYapKod);
  SeriQ().RecSQL(sql);
}

// The serial's own document number comes first, then, for a warehouse count, the group's receipt
// number, and last the word NULL. FindField is used because only the stock count's query selects
// BELGENO; the cell count's rows have no such field.
QString TSayimMain::GetSeriBelgeNo(const TXQuery& serial) const {
  if (const TField* document = serial.FindField("BELGENO");
      document && !document->AsString().trimmed().isEmpty())
    return Quoted(document->AsString().trimmed());
  if (GetObjTip() == DepoSayim) {
    const QString number = FCurFisNo.trimmed();
    if (!number.isEmpty() && number != "NULL") return Quoted(number);
  }
  return Quoted("NULL");
}

// A balance row sums over many movements and has no document of its own, so only the group's
// receipt number can be used, for both kinds of count.
QString TSayimMain::GetBakiyeSeriBelgeNo() const {
  const QString number = FCurFisNo.trimmed();
  return Quoted(number.isEmpty() || number == "NULL" ? QString("NULL") : number);
}

// Finds the first preview line of the current stock and variant with this direction and cell, so
// that a serial is shown under the movement of its own cell. The comparison is exact, and -1 means
// that there is none.
int TSayimMain::FindPreview(QChar direction, const QString& cell) const {
  for (int i = 0; i < static_cast<int>(PreviewList.size()); ++i) {
    const TSayimIslemePreview& line = PreviewList[i];
    if (line.HareketTuru == direction && line.StokKodu == FCurStokKod && line.YapKod == FCurYapKod &&
        line.HucreKodu == cell)
      return i;
  }
  return -1;
}

// Enters the counted serials as receipts. For a preview they go to the matching receipt line,
// otherwise into SERITRA, linked to the movement of the counted total.
void TSayimMain::DoSayimSerileri() {
  // A key below 1 means that no counted-total movement was recorded for the group; the last
  // inserted key then serves as the link.
  const int link = FLastSymFarkStharId >= 1 ? FLastSymFarkStharId : last_insert_key_;
  // Without a recorded preview line the last one on the list is the starting target; an empty list
  // gives -1.
  int target = FLastSayimFarkPreview >= 0 ? FLastSayimFarkPreview : static_cast<int>(PreviewList.size()) - 1;
  const bool carries_project = SerialsCarryProject();
  PrepareSayimSeriQ();
  TXQuery insert;
  for (const auto& row : SeriQ()) {
    const QString cell = row["HUCREKODU"].AsString();
    if (ForPreview) {
      // The target is kept from row to row, so a serial whose cell has no receipt line goes where
      // the row before it went.
      if (const int found = FindPreview(u'G', cell); found >= 0) target = found;
      // With no preview line at all there is nothing to hang the serial on.
      if (target < 0) continue;
      TSeri_Rec serial;
      serial.SeriNo = row["SERI_NO"].AsString();
      serial.SeriAcik = row["ACIK1"].AsString();
      serial.Miktar = serial.YedMiktar = row["MIKTAR"].AsFloat();
      serial.Miktar2 = row["MIKTAR2"].AsFloat();
      serial.GcKodu = u'G';
      serial.HucreKodu = cell;
      serial.SeriAciklama1 = row["ACIK2"].AsString();
      serial.SeriAciklama2 = row["ACIK3"].AsString();
      serial.SeriNo3 = row["SERI_NO_3"].AsString();
      serial.SeriNo4 = row["SERI_NO_4"].AsString();
      serial.Aciklama4 = row["ACIKLAMA_4"].AsString();
      serial.Aciklama5 = row["ACIKLAMA_5"].AsString();
      const TDateTime expiry = row["SON_KULLANMA_TARIHI"].AsDateTime();
      // Dates at or below kNoExpiry, as a row without an expiry may give, become the one value
      // that stands for no expiry.
      serial.SKT = expiry > kNoExpiry ? expiry : kNoExpiry;
      PreviewList[target].SeriList.push_back(std::move(serial));
      continue;
    }
    QString columns =
        "INSERT INTO  SERITRA (KAYIT_TIPI,SERI_NO,STOK_KODU,STRA_INC,TARIH,GCKOD, "
        "MIKTAR,BELGENO,BELGETIP,HARACIK,"
        "SUBE_KODU,DEPOKOD, SIPNO,ACIK1,ACIK2,ACIK3,YEDEK1,MIKTAR2,SERI_NO_3,SERI_NO_4,ACIKLAMA_4,ACIKLAMA_5,"
        "SON_KULLANMA_TARIHI";
    if (carries_project) columns += ",PROJEKOD,PARTINO";
    // The values follow the order of the columns above, so a new column needs its value at the
    // same position.
    QStringList values = {"'A'",
                          Quoted(row["SERI_NO"].AsString()),
                          Quoted(FCurStokKod),
                          QString::number(link),
                          DateToSQLLiteral(HareketTarihi),
                          "'G'",
                          FloatToSQLStr(row["MIKTAR"].AsFloat()),
                          GetSeriBelgeNo(SeriQ()),
                          "''",
                          "''",
                          QString::number(GV().Kavrel_Sube()),
                          QString::number(row["DEPOKOD"].AsInteger()),
                          "''",
                          Quoted(row["ACIK1"].AsString()),
                          Quoted(row["ACIK2"].AsString()),
                          Quoted(row["ACIK3"].AsString()),
                          Quoted(cell),
                          FloatToSQLStr(row["MIKTAR2"].AsFloat()),
                          Quoted(row["SERI_NO_3"].AsString()),
                          Quoted(row["SERI_NO_4"].AsString()),
                          Quoted(row["ACIKLAMA_4"].AsString()),
                          Quoted(row["ACIKLAMA_5"].AsString()),
                          DateToSQLLiteral(row["SON_KULLANMA_TARIHI"].AsDateTime())};
    // The count serial's YEDEK1 and YEDEK4 end up in PROJEKOD and PARTINO, whereas SERITRA's own
    // YEDEK1 takes the cell.
    if (carries_project)
      values << Quoted(row["YEDEK1"].AsString()) << QString::number(row["YEDEK4"].AsInteger());
    insert.Execute(columns + ")\n VALUES(" + values.join(',') + ")");
  }
}

// Books each serial's balance up to StokSinirTarihi in the opposite direction, which brings that
// balance to zero before the counted serials count.
void TSayimMain::DoBakiyeSerileri() {
  // A reversal serial row belongs to its own group's reversal movement; without one it has none.
  int link = FLastFarkStharId;
  int target = FLastSayimFarkPreview >= 0 ? FLastSayimFarkPreview : static_cast<int>(PreviewList.size()) - 1;
  // In this result MIKTAR is the total issued and GIRIS the total received; the balance is worked
  // out per row below.
  QString sql =
      "SELECT SERI_NO,SUM(CASE WHEN GCKOD='G' THEN MIKTAR ELSE 0 END) GIRIS,SUM(CASE WHEN GCKOD='C' THEN "
      "MIKTAR ELSE 0 END) MIKTAR,ACIK1,YEDEK1,SON_KULLANMA_TARIHI \n FROM SERITRA WHERE STOK_KODU=" +
      Quoted(FCurStokKod) + "\n AND SUBE_KODU=" + QString::number(GV().Kavrel_Sube()) +
      "\n AND DEPOKOD=" + QString::number(FCurDepo) + "\n AND TARIH<=" + DateToSQLLiteral(StokSinirTarihi);
  if (GV().EsnekYapVarMi && !FCurYapKod.isEmpty()) {
    sql += "\n         AND STOK_KODU IN (SELECT STOK_KODU FROM " + GetSayimTableName() + " SAY" +
           "\n                 WHERE SAY.YAPKOD =" + Quoted(FCurYapKod) +
           "\n                 AND SAY.STOK_KODU =" + Quoted(FCurStokKod);
    sql += DetayliSayimSistemi ? "\n                 AND SAYIM_KODU=" + Quoted(SayimKodu)
                               : "\n                 AND SAY.TARIH = " + DateToSQLLiteral(SayimTarihi);
    sql += "\n                 AND SAY.SUBE_KODU =" + QString::number(GV().Kavrel_Sube()) +
           "\n                 )";
  }
  // Cell, ACIK1 and expiry are part of the key, so a serial lying in two cells gives two balances,
  // each reversed in its own cell.
  sql += "\n GROUP BY SERI_NO,ACIK1,YEDEK1,SON_KULLANMA_TARIHI";
  SeriQ().RecSQL(sql);
  // When the stock balance is zero and serials are tracked on only one of receipt and issue, the
  // rows are written with link 0, whatever movement key was recorded.
  if (stok_bakiye_ == 0 && GiristeSeriTakibiYap != CikistaSeriTakibiYap) link = 0;
  TXQuery insert;
  for (const auto& row : SeriQ()) {
    const double balance = row["GIRIS"].AsFloat() - row["MIKTAR"].AsFloat();
    // A serial that was fully issued again has nothing to reverse.
    if (balance == 0) continue;
    // With 5 received and 2 issued the balance is 3 and an issue of 3 is written; with 1 received
    // and 4 issued it is -3 and a receipt of 3 is written. The quantity itself is always positive.
    const QChar direction = balance <= 0 ? u'G' : u'C';
    const double quantity = std::abs(balance);
    const QString cell = row["YEDEK1"].AsString();
    if (ForPreview) {
      // The direction is part of the search, since one cell can have both serials to issue and
      // serials to receive.
      if (const int found = FindPreview(direction, cell); found >= 0) target = found;
      if (target < 0) continue;
      TSeri_Rec serial;
      serial.SeriNo = row["SERI_NO"].AsString();
      serial.SeriAcik = row["ACIK1"].AsString();
      serial.Miktar = serial.YedMiktar = quantity;
      serial.GcKodu = direction;
      serial.HucreKodu = cell;
      PreviewList[target].SeriList.push_back(std::move(serial));
      continue;
    }
    // The warehouse comes from the group, as the summed rows carry none. Unlike the insert for
    // counted serials, this one also fills YEDEK8.
    insert.Execute(
        "INSERT INTO  SERITRA (KAYIT_TIPI,SERI_NO,STOK_KODU,STRA_INC,TARIH,GCKOD, "
        "MIKTAR,BELGENO,BELGETIP,HARACIK,"
        "SUBE_KODU,DEPOKOD, SIPNO,ACIK1,YEDEK1, YEDEK8 ,SON_KULLANMA_TARIHI)\n VALUES(" +
        QStringList{"'A'", Quoted(row["SERI_NO"].AsString()), Quoted(FCurStokKod), QString::number(link),
                    DateToSQLLiteral(HareketTarihi), Quoted(direction), FloatToSQLStr(quantity),
                    GetBakiyeSeriBelgeNo(), "''", "''", QString::number(GV().Kavrel_Sube()),
                    QString::number(FCurDepo), "''", Quoted(row["ACIK1"].AsString()), Quoted(cell), "'E'",
                    DateToSQLLiteral(row["SON_KULLANMA_TARIHI"].AsDateTime())}
            .join(',') +
        ")");
  }
}
