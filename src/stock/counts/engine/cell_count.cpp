/*
 * Turns a cell count into cell movements and prepares its rows for the stock difference.
 * DoBeforeStharSayim first takes the existing balances of the counted stocks out of their cells,
 * then enters the counted quantities; a preview fills PreviewList instead of writing.
 * hucre_bakiye_ carries the old balances from the first pass to the second. PrepareSayimQ opens
 * the count sorted by group, and for each row DoForCurrentRecord has to come before
 * SetSayimFields, which overwrites the group being closed.
 */
#include <cmath>
#include <optional>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "stock/counts/engine/count_engine.h"
#include "stock/movements/cell_movements.h"

namespace {

constexpr int kLinkCell = 1;
constexpr int kZeroingRow = 0;  // a cell row that zeroed a balance
constexpr int kCountRow = 1;    // one that entered a counted quantity

// Gives two columns, the G and the C movements, for the caller to subtract: G rows of 10 and C
// rows of 4 leave a balance of 6. The text ends without a comma, so the caller adds it.
QString CellSums(const QString& quantity, const QString& in_name, const QString& out_name) {
  if (IsOracle())
    return "Sum(DECODE(GC,'G'," + quantity + ",0)) " + in_name + ", Sum(DECODE(GC,'C'," + quantity + ",0)) " +
           out_name;
  return " SUM(CASE WHEN GC='G' THEN " + quantity + " ELSE 0 END) " + in_name +
         " ,SUM(CASE WHEN GC='C' THEN " + quantity + " ELSE 0 END) " + out_name;
}

}  // namespace

// Both passes must build the key in this one way, or the second would not find the balance stored
// by the first. Fixed widths and separators keep the three codes apart; an empty variant becomes
// 15 zeros.
QString TDepoSayim::BalanceKey(const QString& cell, const QString& stock, const QString& variant) {
  return PadLeft(cell, 15, u'0') + "#$#" + PadLeft(stock, 35, u'0') + "#$#" + PadLeft(variant, 15, u'0');
}

// Expects net and gross without sign, as direction says whether they enter or leave the cell. A
// failed write throws its error text, or calls Abort when there is none.
void TDepoSayim::WriteCell(const QString& stock, const QString& variant, const QString& cell, int warehouse,
                           QChar direction, double net, double gross, int link_direction) {
  if (ForPreview) return;
  CellMovement row;
  row.StokKodu = stock;
  row.YapKod = variant;
  row.HucreKodu = cell;
  row.HTur = u'E';
  row.NetMiktar = net;
  row.BrutMiktar = gross;
  row.Tarih = HareketTarihi;
  row.FisNo = DepoFisNo.trimmed();
  const CellWriteResult written =
      direction == u'G' ? DepHarGirisYaz(row, CellChecks::kNone) : DepHarCikisYaz(row, CellChecks::kNone);
  if (written.Sonuc != isOk) {
    if (!written.error.isEmpty()) throw Exception(written.error);
    Abort();
  }
  if (DetayliSayimSistemi) AddIslemBag(written.key, kLinkCell);
  AddDepharId(stock, GV().EsnekYapVarMi ? variant : QString(), written.key, link_direction, warehouse);
}

// Zeroing has to come first: it reads the balances as they were, and rows already entered from the
// count could be taken out again. The slip number is noted only after both passes have succeeded.
void TDepoSayim::DoBeforeStharSayim() {
  WriteInternalLog("DEPSAYIM", "SAYIM FARKINI HÜCRE HAREKETLERİNE İŞLEME YAPILACAK.");
  // The older system keeps the cell rows by themselves; the detailed one writes them in the caller's
  // transaction, and a preview writes none.
  std::optional<Transaction> own;
  if (!DetayliSayimSistemi && !ForPreview) own.emplace();
  try {
    DoHucreSifirla();
    DoHucreSayim();
    if (own) own->Commit();
  } catch (const Exception& error) {
    WriteInternalLog("DEPSAYIM",
                     "SAYIM FARKINI HÜCRE HAREKETLERİNE İŞLEME YAPILAMADI.(" + error.Message() + ")");
    throw;
  }
  FDepoFisnoList.append(DepoFisNo);
  WriteInternalLog("DEPSAYIM", "SAYIM FARKINI HÜCRE HAREKETLERİNE İŞLEME YAPILDI.");
}

// Brings the balances of each counted stock and variant to zero, also in cells within the
// restrictions where it was not counted. With 10 in cell A, 5 in cell B and a count of 8 in A
// alone, it writes C rows of 10 and 5, and DoHucreSayim then enters 8 in A. The SAY subquery gives
// each counted stock its latest count date.
void TDepoSayim::DoHucreSifirla() {
  WriteInternalLog("DEPSAYIM",
                   "SAYIM FARKINI HÜCRE HAREKETLERİNE İŞLEME ONCESI SAYIM YAPILMAYAN STOKLARIN DEPHAR "
                   "CIKISLARI YAPILACAK.");
  const bool by_warehouse = !(Kst_DepoKodu + Kst_HucreGrupKodu).isEmpty();
  QString sql =
      "SELECT DEPHAR.STOKKODU,DEPHAR.HUCREKODU, DEPHAR.YAPKOD, DEPMAS.DEPO_KODU, \n" +
      CellSums("NETMIKTAR", "NET_GIRIS", "NET_CIKIS") + ",\n" +
      CellSums("BRUTMIKTAR", "BRUT_GIRIS", "BRUT_CIKIS") +
      "\n,SBT.STOK_ADI\n FROM DEPHAR \n inner join ( SELECT DEPSAYIM.STOK_KODU,DEPSAYIM.YAPKOD,MAX(TARIH) "
      "TARIH FROM DEPSAYIM ";
  if (by_warehouse)
    sql += "\n INNER JOIN DEPMAS  " + NoLockHint() + "   ON DEPSAYIM.HUCREKODU = DEPMAS.HUCREKODU ";
  if (!Kst_UrunGrubu.isEmpty()) sql += '\n' + UrunGrubuJoin("DEPSAYIM");
  sql += "\n INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = DEPSAYIM.STOK_KODU \n WHERE";
  if (DetayliSayimSistemi) {
    // The same test stands in DoHucreSayim and PrepareSayimQ; if they differed, a stock could be
    // zeroed without its count being entered.
    sql += " DEPSAYIM.SAYIM_KODU = " + SQLQuotedStr(SayimKodu) + "\n AND DEPSAYIM.NETMIKTAR > -1";
    sql += RestrictionLines("DEPSAYIM.STOK_KODU", "DEPMAS.DEPO_KODU", "DEPSAYIM.HUCREKODU",
                            "DEPMAS.HUCREGRKOD", "DEPSAYIM.PROJE_KODU");
  } else {
    sql += " DEPSAYIM.TARIH = " + DateToSQLLiteral(SayimTarihi);
    if (!AltHucreKodu.isEmpty()) sql += "\n AND HUCREKODU >= " + SQLQuotedStr(AltHucreKodu);
    if (!UstHucreKodu.isEmpty()) sql += "\n AND HUCREKODU <= " + SQLQuotedStr(UstHucreKodu);
  }
  // In SQL, NULL = NULL is not true, so without the null replacement stocks with no variant would
  // drop out and keep their old balances.
  sql += "\nGROUP BY DEPSAYIM.STOK_KODU,DEPSAYIM.YAPKOD\n  ) SAY ON ((" + SQLIsNull("SAY.YAPKOD", ftString) +
         " = " + SQLIsNull("DEPHAR.YAPKOD", ftString) + ") AND (SAY.STOK_KODU = DEPHAR.STOKKODU))";
  sql += "\n INNER JOIN DEPMAS  " + NoLockHint() + "   ON DEPHAR.HUCREKODU = DEPMAS.HUCREKODU ";
  // The shared join text names the column STOK_KODU, while DEPHAR calls it STOKKODU.
  if (!Kst_UrunGrubu.isEmpty())
    sql += '\n' + UrunGrubuJoin("DEPHAR").replace("DEPHAR.STOK_KODU", "DEPHAR.STOKKODU");
  sql += "\n INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = DEPHAR.STOKKODU \n WHERE 1 = 1 ";
  if (DetayliSayimSistemi) {
    // The cells of every project of the stock are zeroed.
    sql +=
        RestrictionLines("DEPHAR.STOKKODU", "DEPMAS.DEPO_KODU", "DEPHAR.HUCREKODU", "DEPMAS.HUCREGRKOD", {});
  } else {
    if (!AltHucreKodu.isEmpty()) sql += "\n AND DEPHAR.HUCREKODU >= " + SQLQuotedStr(AltHucreKodu);
    if (!UstHucreKodu.isEmpty()) sql += "\n AND DEPHAR.HUCREKODU <= " + SQLQuotedStr(UstHucreKodu);
  }
  // Movements after the stock's latest count date are left out, so the balance is the one on the
  // day of the count.
  sql +=
      "\n AND DEPHAR.TARIH <= SAY.TARIH\n GROUP BY DEPHAR.STOKKODU, SBT.STOK_ADI, DEPHAR.HUCREKODU, "
      "DEPHAR.YAPKOD, "
      "DEPMAS.DEPO_KODU";
  try {
    TXQuery cells;
    cells.RecSQL(sql);
    for (const auto& row : cells) {
      const double net = row["NET_GIRIS"].AsFloat() - row["NET_CIKIS"].AsFloat();
      const double gross = row["BRUT_GIRIS"].AsFloat() - row["BRUT_CIKIS"].AsFloat();
      // Only a net balance is zeroed: a cell of net 0 keeps what gross it has.
      if (net == 0) continue;
      const QString stock = row["STOKKODU"].AsString();
      const QString variant = row["YAPKOD"].AsString();
      const QString cell = row["HUCREKODU"].AsString();
      const int warehouse = row["DEPO_KODU"].AsInteger();
      // Kept for the preview of the second pass, where a cell with no entry shows a balance of 0.
      hucre_bakiye_.insert(BalanceKey(cell, stock, variant), net);
      // A balance of 7 leaves with C 7, and one of -3 is filled up with G 3; net is never 0 here.
      const QChar direction = net <= 0 ? u'G' : u'C';
      if (ForPreview) {
        TSayimIslemePreview line;
        line.StokKodu = stock;
        line.StokAdi = row["STOK_ADI"].AsString();
        line.YapKod = variant;
        line.DepoKodu = warehouse;
        line.HucreKodu = cell;
        line.MevcutBakiye = net;
        line.HareketTuru = direction;
        line.HareketMiktari = std::abs(net);
        PreviewList.push_back(std::move(line));
      }
      WriteCell(stock, variant, cell, warehouse, direction, std::abs(net), std::abs(gross), kZeroingRow);
    }
  } catch (const Exception&) {
    WriteInternalLog("DEPSAYIM",
                     "SAYIM FARKINI HÜCRE HAREKETLERİNE İŞLEME ONCESI SAYIM YAPILMAYAN STOKLARIN DEPHAR "
                     "CIKISLARI YAPILAMADI.");
    throw;
  }
  WriteInternalLog("DEPSAYIM",
                   "SAYIM FARKINI HÜCRE HAREKETLERİNE İŞLEME ONCESI SAYIM YAPILMAYAN STOKLARIN DEPHAR "
                   "CIKISLARI YAPILDI.");
}

// Sums the count lines of a stock and variant in a cell into one movement, so lines of 3 and 4
// give a single G row of 7.
void TDepoSayim::DoHucreSayim() {
  // Every cell of a counted stock has just been zeroed, so each counted cell receives what was counted in it,
  // whatever the movement's date.
  QString sql =
      "Select SAY.Stok_Kodu,SAY.YAPKOD,SAY.HucreKodu ,DEPMAS.DEPO_KODU ,SUM(SAY.NETMIKTAR) NETMIKTAR, "
      "SUM(SAY.BRUTMIKTAR) BRUTMIKTAR ,SBT.STOK_ADI\nFrom DepSayim SAY" +
      NoLockHint() + "\nINNER JOIN DEPMAS" + NoLockHint() + " ON (DEPMAS.HUCREKODU = SAY.HUCREKODU)";
  if (!Kst_UrunGrubu.isEmpty()) sql += '\n' + UrunGrubuJoin("SAY");
  sql += "\n INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = SAY.STOK_KODU \nWhere";
  if (DetayliSayimSistemi) {
    sql += " SAY.SAYIM_KODU = " + SQLQuotedStr(SayimKodu) + "\n AND SAY.NETMIKTAR > -1";
    sql += RestrictionLines("SAY.STOK_KODU", "DEPMAS.DEPO_KODU", "SAY.HUCREKODU", "DEPMAS.HUCREGRKOD",
                            "SAY.PROJE_KODU");
  } else {
    sql += " SAY.Tarih = " + DateToSQLLiteral(SayimTarihi);
    if (!AltHucreKodu.isEmpty()) sql += "\nAnd SAY.HucreKodu >= " + SQLQuotedStr(AltHucreKodu);
    if (!UstHucreKodu.isEmpty()) sql += "\nAnd SAY.HucreKodu <= " + SQLQuotedStr(UstHucreKodu);
    if (!AltGrupKodu.isEmpty()) sql += "\nAnd DEPMAS.HUCREGRKOD >= " + SQLQuotedStr(AltGrupKodu);
    if (!UstGrupKodu.isEmpty()) sql += "\nAnd DEPMAS.HUCREGRKOD <= " + SQLQuotedStr(UstGrupKodu);
  }
  sql += "\nGroup By SAY.Stok_Kodu,SBT.STOK_ADI,SAY.YAPKOD,SAY.HucreKodu, DEPMAS.DEPO_KODU";
  TXQuery counted;
  counted.RecSQL(sql);
  for (const auto& row : counted) {
    const double net = row["NETMIKTAR"].AsFloat();
    const double gross = row["BRUTMIKTAR"].AsFloat();
    // A cell counted as empty needs no row, since the zeroing has already taken its net balance
    // out. A row with gross alone still passes, as a G movement with net 0.
    if (net == 0 && gross == 0) continue;
    const QString stock = row["STOK_KODU"].AsString();
    const QString variant = row["YAPKOD"].AsString();
    const QString cell = row["HUCREKODU"].AsString();
    const int warehouse = row["DEPO_KODU"].AsInteger();
    const QChar direction = net >= 0 ? u'G' : u'C';
    if (ForPreview) {
      TSayimIslemePreview line;
      line.StokKodu = stock;
      line.StokAdi = row["STOK_ADI"].AsString();
      line.YapKod = variant;
      line.DepoKodu = warehouse;
      line.HucreKodu = cell;
      line.SayimMiktari = net;
      line.MevcutBakiye = hucre_bakiye_.value(BalanceKey(cell, stock, variant), 0);
      line.HareketTuru = direction;
      line.HareketMiktari = std::abs(net);
      PreviewList.push_back(std::move(line));
    }
    WriteCell(stock, variant, cell, warehouse, direction, std::abs(net), std::abs(gross), kCountRow);
  }
}

// The older system sums the lines per stock, warehouse, project and, if used, variant. The
// detailed one keeps each count line, so a group can span several rows and SetSayimFields adds
// them up.
void TDepoSayim::PrepareSayimQ() {
  const bool variants = GV().EsnekYapVarMi;
  QString sql = " SELECT SAYIM.STOK_KODU ";
  if (variants) sql += " ,SAYIM.YAPKOD ";
  sql += ", MAS.DEPO_KODU," + SQLIsNull("STOKDP.S_YEDEK1", ftString) + " S_YEDEK1 ";
  sql += DetayliSayimSistemi ? QString(",  SAYIM.NETMIKTAR NETMIKTAR")
                             : QString(",  SUM(SAYIM.NETMIKTAR) NETMIKTAR");
  sql += "\n,SAYIM.PROJE_KODU\n,SBT.STOK_ADI\n FROM DEPSAYIM SAYIM " + NoLockHint() +
         "\nINNER JOIN DEPMAS MAS ON ( MAS.HUCREKODU = SAYIM.HUCREKODU )";
  if (!Kst_UrunGrubu.isEmpty()) sql += '\n' + UrunGrubuJoin("SAYIM");
  sql += "\n INNER JOIN STSABIT SBT" + NoLockHint() + "   ON SBT.STOK_KODU = SAYIM.STOK_KODU ";
  sql += "\nLEFT OUTER JOIN STOKDP " + NoLockHint() + " ON MAS.DEPO_KODU = STOKDP.DEPO_KODU WHERE";
  sql += "\n SAYIM.SUBE_KODU = " + QString::number(GV().Kavrel_Sube());
  if (DetayliSayimSistemi) {
    sql += "\n AND SAYIM.SAYIM_KODU=" + SQLQuotedStr(SayimKodu) + "\n AND SAYIM.NETMIKTAR > -1";
    sql += RestrictionLines("SAYIM.STOK_KODU", "MAS.DEPO_KODU", "SAYIM.HUCREKODU", "MAS.HUCREGRKOD",
                            "SAYIM.PROJE_KODU");
  } else {
    if (!AltHucreKodu.isEmpty()) sql += "\n And SAYIM.HUCREKODU >= " + SQLQuotedStr(AltHucreKodu);
    if (!UstHucreKodu.isEmpty()) sql += "\n And SAYIM.HUCREKODU <= " + SQLQuotedStr(UstHucreKodu);
    if (!AltGrupKodu.isEmpty()) sql += "\n And MAS.HUCREGRKOD >= " + SQLQuotedStr(AltGrupKodu);
    if (!UstGrupKodu.isEmpty()) sql += "\n And MAS.HUCREGRKOD <= " + SQLQuotedStr(UstGrupKodu);
    sql += "\n AND SAYIM.TARIH = " + DateToSQLLiteral(SayimTarihi);
    sql += "\nGROUP BY SAYIM.STOK_KODU ";
    if (variants) sql += " ,SAYIM.YAPKOD ";
    sql += ",SBT.STOK_ADI,SAYIM.PROJE_KODU,MAS.DEPO_KODU,STOKDP.S_YEDEK1";
  }
  // IsYeniGrup compares a row with the group before it, so the rows of a group must stand
  // together; without this order one group would be closed in several pieces.
  sql += "\nORDER BY SAYIM.STOK_KODU,MAS.DEPO_KODU";
  if (variants) sql += " ,SAYIM.YAPKOD ";
  sql += ",SAYIM.PROJE_KODU";
  SayimQ().RecSQL(sql);
}

// An empty FCurStokKod means that no group is open yet, which keeps DoForCurrentRecord from
// closing one on the first row. FToplamMiktar is not cleared here, as SetSayimFields does so when
// a group begins.
void TDepoSayim::DoBeforeOpen() {
  FCurStokKod.clear();
  FCurYapKod.clear();
  FCurDepo = 0;
  FCurRef.clear();
  FCurProje.clear();
  FCurFisNo.clear();
  FCurSayimMiktari = 0;
}

// The answer depends on when it is asked: once SetSayimFields has taken over the row's codes, the
// same row no longer counts as new. The cast is needed because SayimQ() is not const.
bool TDepoSayim::IsYeniGrup() const {
  TXQuery& row = const_cast<TDepoSayim*>(this)->SayimQ();
  if (row["STOK_KODU"].AsString() != FCurStokKod) return true;
  if (row["DEPO_KODU"].AsInteger() != FCurDepo) return true;
  // Variant and project codes are one group as the database compares them, as the group's balance is read.
  if (DBCompareStr(row["PROJE_KODU"].AsString(), FCurProje) != 0) return true;
  // The order of the two tests matters: with variants off PrepareSayimQ selects no YAPKOD, so the
  // column must not be read.
  return GV().EsnekYapVarMi && DBCompareStr(row["YAPKOD"].AsString(), FCurYapKod) != 0;
}

// Closes the previous group when the current row starts another. For rows of groups A, A, B it
// calls DoSayimFarki once, at B, while the fields still hold the totals of A. No row follows the
// last group, so this method does not close that one.
void TDepoSayim::DoForCurrentRecord() {
  if (IsYeniGrup() && !FCurStokKod.isEmpty()) DoSayimFarki();
}

void TDepoSayim::SetSayimFields() {
  TXQuery& row = SayimQ();
  if (IsYeniGrup()) {
    FLastFarkStharId = 0;
    FLastSymFarkStharId = 0;
    FLastSayimFarkPreview = -1;
    FToplamMiktar = 0;
    FCurStokKod = row["STOK_KODU"].AsString();
    FCurStokAd = row["STOK_ADI"].AsString();
    FCurDepo = row["DEPO_KODU"].AsInteger();
    FCurProje = row["PROJE_KODU"].AsString();
    FCurFisNo = DepoFisNo;
    if (DetayliSayimSistemi) FCurSayimMiktari = row["NETMIKTAR"].AsFloat();
    FCurYapKod = GV().EsnekYapVarMi ? row["YAPKOD"].AsString() : QString();
    FCurRef = GV().RefKullanim ? row["S_YEDEK1"].AsString() : QString();
  }
  // Stands outside the branch so that the first row of a group counts too: rows of 3 and 4 give 7.
  FToplamMiktar += row["NETMIKTAR"].AsFloat();
}
