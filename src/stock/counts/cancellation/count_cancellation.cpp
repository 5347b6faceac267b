/*
 * Undoes the stock and cell movements written by a count, with their serial rows, accounting and
 * links. TSayimIptalMng runs the cell part first, because the cell rows name the stock movements
 * they belong to, and hands the collected keys to the stock part. The detailed system finds its
 * rows through the links of one run, the older one through count date, description and ranges.
 * Rows that lead to other rows are deleted after them, so links and marks go last.
 */
#include "stock/counts/cancellation/count_cancellation.h"

#include <optional>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider.h"
#include "finance/accounting/provider_factory.h"
#include "stock/balance/item_balance.h"
#include "stock/counts/engine/count_engine.h"

namespace count_cancel {

namespace {

constexpr int kDone = 1029;
constexpr int kFailed = 1140;
// Oracle refuses an IN list of more than 1000 expressions, so longer key lists are split into
// groups of this size.
constexpr int kKeysPerGroup = 1000;

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Branch() { return QString::number(GV().Kavrel_Sube()); }

// Empty or non-numeric text gives 0, which the callers read as no bound, so such a value widens
// the selection instead of failing.
int Bound(const QString& text) {
  bool number = false;
  const int value = text.trimmed().toInt(&number);
  return number ? value : 0;
}

// 5 March 2024 becomes 20240305. The text is part of the accounting key, so its form decides which
// old records are found.
QString DateCode(TDateTime date) {
  const QDate day = ToQDate(date);
  return QString::number(day.year()) + PadLeft(QString::number(day.month()), 2, u'0') +
         PadLeft(QString::number(day.day()), 2, u'0');
}

}  // namespace

// Needs at least one key: an empty list would give (), which is not valid SQL, so the callers test
// for that first. With 1500 keys, i = 999 closes the first IN list, i = 1000 opens the second
// after OR, and i = 1499 closes it.
QString TSayimIptalMain::KeyRestriction(const QString& field) const {
  QString text = "(";
  for (size_t i = 0; i < FStTraIncKeyList.size(); ++i) {
    if (i % kKeysPerGroup == 0)
      text += (i == 0 ? "" : " OR ") + field + " IN (";
    else
      text += ',';
    text += QString::number(FStTraIncKeyList[i]);
    if (i % kKeysPerGroup == kKeysPerGroup - 1 || i + 1 == FStTraIncKeyList.size()) text += ')';
  }
  return text + ')';
}

void TSayimIptalMain::SayimIslemIdTemizle() {
  TXQuery update;
  update.SetLog(true);
  update.Execute(
      "UPDATE " + SayimTabloAdi() +
      " SET SON_ISLENME_ISLEM_ID=NULL WHERE SON_ISLENME_ISLEM_ID = " + QString::number(SayimIslemId));
}

// Links with REF_TIP=1 point to DEPHAR rows. The detailed cancellation finds the run's cell rows
// through them, so they may go only after those rows have been deleted.
void TSayimIptalMain::SayimIslemDepBagSil() {
  TXQuery remove;
  remove.SetLog(true);
  remove.Execute("DELETE FROM SAYIMISLEMHAREKETBAG WHERE SAYIMISLEM_ID=" + QString::number(SayimIslemId) +
                 " AND REF_TIP=1");
}

void TSayimIptalMain::ReportFailure(const QString& failure) {
  if (!OnError) return;
  OnError(DetayliSayimSistemi ? failure : GetMessageText(kFailed) + "\r\n" + failure);
}

int TStokSayimIptal::LowerWarehouse() const { return Bound(AltDepoKodu); }
int TStokSayimIptal::UpperWarehouse() const { return Bound(UstDepoKodu); }

// Gives the run's stock movements that have no cell row in the same run: the outer join keeps the
// links that the inner list misses. If the run links movements 10 and 11 and a cell row whose
// STHARINC is 10, only 11 comes back. DEPHAR and the links must both still be there.
QString TStokSayimIptal::LinkedWithoutCells(const QString& indent) const {
  const QString run = QString::number(SayimIslemId);
  return indent + "SELECT REF_INCKEYNO \r\n" + indent + "FROM SAYIMISLEMHAREKETBAG BAG \r\n" + indent +
         "\tLEFT JOIN ( \r\n" + indent + "\t\tSELECT DISTINCT DEPHAR.STHARINC \r\n" + indent +
         "\t\tFROM SAYIMISLEMHAREKETBAG BAG \r\n" + indent +
         "\t\t\tINNER JOIN DEPHAR ON (BAG.REF_TIP=1 AND BAG.REF_INCKEYNO=DEPHAR.INCKEY) \r\n" + indent +
         "   WHERE SAYIMISLEM_ID=" + run + ") A ON A.STHARINC=BAG.REF_INCKEYNO \r\n" + indent +
         "WHERE SAYIMISLEM_ID=" + run + " AND REF_TIP=0 AND A.STHARINC IS NULL";
}

QString TStokSayimIptal::SayimFarkKosulu() const {
  if (DetayliSayimSistemi) {
    // With no collected keys the condition is false for each row; leaving it out would delete the
    // whole table.
    if (DoForDepo)
      return FStTraIncKeyList.empty() ? "WHERE 1=2 " : "WHERE 1=1 AND " + KeyRestriction("INCKEYNO");
    return "WHERE INCKEYNO IN (" + LinkedWithoutCells({}) + ")";
  }
  QString condition = "WHERE sthar.sube_kodu=" + Branch() +
                      " AND STHAR_HTUR = 'A' AND STHAR_TARIH = " + DateToSQLLiteral(SayimTarih) + "AND " +
                      SQLIsNull("STHAR_ACIKLAMA", ftString) + " = " + Quoted(Aciklama);
  if (!FStTraIncKeyList.empty()) condition += " AND " + KeyRestriction("INCKEYNO");
  if (LowerWarehouse() > 0) condition += " AND DEPO_KODU >= " + QString::number(LowerWarehouse());
  if (UpperWarehouse() > 0) condition += " AND DEPO_KODU <= " + QString::number(UpperWarehouse());
  return condition;
}

// One row per stock, variant, direction, detail code, reference code and warehouse, and per
// project when projects are in use. Movements of 2 at price 5 and 3 at price 10 in one group give
// a TUTAR of 40. The balance check and the accounting both run this text, which reads STHAR, so
// they must come before the deletion.
QString TStokSayimIptal::SelectionSql() const {
  const bool projects = Session().Proje_Uygulamasi;
  const QString reference = SQLIsNull("STHAR.S_YEDEK1", ftString);
  QString sql =
      "SELECT SUM(STHAR_BF*STHAR_GCMIK) TUTAR, STHAR.STOK_KODU,STHAR.YAPKOD, STHAR_GCKOD, MUH_DETAYKODU, " +
      reference + " REFKOD,STHAR.DEPO_KODU,SUM(STHAR_GCMIK) STHAR_GCMIK";
  if (projects) sql += ",STHAR.PROJE_KODU";
  const QString grouping = "\n GROUP BY STHAR.STOK_KODU,STHAR.YAPKOD, STHAR_GCKOD, MUH_DETAYKODU, " +
                           reference + ",STHAR.DEPO_KODU" + (projects ? " ,STHAR.PROJE_KODU" : "");
  if (DetayliSayimSistemi) {
    sql += "\n FROM STHAR";
    if (!DoForDepo)
      sql += "\n   INNER JOIN \n   (\n" + LinkedWithoutCells("     ") +
             "\n   )\n   BAG ON (BAG.REF_INCKEYNO=STHAR.INCKEYNO)";
    sql +=
        "\n   ,STSABIT \n WHERE sthar.sube_kodu=" + Branch() + "\n   AND STHAR.STOK_KODU=STSABIT.STOK_KODU";
    if (DoForDepo)
      sql += FStTraIncKeyList.empty() ? QString(" AND 1 = 2") : " AND " + KeyRestriction("STHAR.INCKEYNO");
    return sql + grouping;
  }
  sql += "\n FROM STHAR, STSABIT WHERE sthar.sube_kodu=" + Branch() +
         "\nAND STHAR_HTUR = 'A'\nAND STHAR_TARIH = " + DateToSQLLiteral(SayimTarih) + "\nAND " +
         SQLIsNull("STHAR_ACIKLAMA", ftString) + " = " + Quoted(Aciklama);
  if (LowerWarehouse() > 0) sql += "\nAND STHAR.DEPO_KODU >= " + QString::number(LowerWarehouse());
  if (UpperWarehouse() > 0) sql += "\nAND STHAR.DEPO_KODU <= " + QString::number(UpperWarehouse());
  return sql + "\nAND STHAR.STOK_KODU=STSABIT.STOK_KODU" + grouping;
}

// Passes at once unless both stock parameters ask for the check. A failed check then blocks the
// cancellation only when EKSI_BAKIYE_DURDUR is set as well.
bool TStokSayimIptal::SayimEksiBakiyeKontrolu(const QString& selection) const {
  const ParameterRow parameters = GetCachedQuery(PRM_STOK);
  if (!parameters.Yes("EKSI_BAKIYE_KONTROL") || !parameters.Yes("GIR_IPT_EKSIBAKIYEKONTROL")) return true;
  TItemBalance balance({.BranchCode = GV().Kavrel_Sube(),
                        .DeleteControl = true,
                        .CheckHistoricalBalance = parameters.Yes("TARIHSELBAKIYE"),
                        .BalanceDate = SayimTarih});
  balance.AddItemsWithQuery(selection, "STOK_KODU", "YAPKOD", "DEPO_KODU", "STHAR_GCMIK", u'G');
  balance.GetBalances();
  QString error;
  return balance.CheckBalances(true, error) || !parameters.Yes("EKSI_BAKIYE_DURDUR");
}

// Builds one accounting line per group and lets the provider process them together at the end.
// Groups with no positive amount, with no STMUHDETAY row for this branch, or whose key has an old
// record add no line.
void TStokSayimIptal::SayimFarkMuhasebeIptali(const QString& selection) {
  // A run that made no accounting lines has none to take back.
  if (DetayliSayimSistemi &&
      QueryString("SELECT MAHSUP FROM SAYIMISLEM WHERE INCKEYNO = #0", SayimIslemId) != "E")
    return;
  std::unique_ptr<TBaseARProvider> provider =
      TTicariProviderFactory::createARProvider(true, true, false, true);
  provider->CanDoPrint = false;
  const TXQuery settings("SELECT * FROM SAYIMPRM");
  TXQuery details("SELECT * FROM STMUHDETAY");
  const QString source = ModulNoToPStr() + DateCode(EntegrasyonTarih);
  TXQuery groups;
  groups.RecSQL(selection);
  for (const auto& group : groups) {
    Enteg_rec line;
    line.MGecDK = "DD";
    line.Ks_Kod = "00";
    line.Kull_Id = Session().Kavrel_User;
    line.Tarih = Session().Ent_Kayit_Tar();
    line.yontem = u'E';
    line.EvrakTarihi = line.Tarih;
    line.Aciklama = Aciklama + "( İPTAL )";
    line.MuhRefKod = group["REFKOD"].AsString();
    const double amount = group["TUTAR"].AsFloat();
    if (amount <= 0) continue;
    const bool surplus = group["STHAR_GCKOD"].AsString() == "G";
    const int detail = group["MUH_DETAYKODU"].AsInteger();
    bool found = false;
    for (const auto& row : details)
      if (row["SUBE_KODU"].AsInteger() == GV().Kavrel_Sube() && row["MUH_DETAYKOD"].AsInteger() == detail) {
        found = true;
        QString account = settings[surplus ? "FAZLABORCMKOD" : "ESKIBORCMKOD"].AsString();
        const QString digit = settings[surplus ? "FAZLABORCDKOD" : "ESKIBORCDKOD"].AsString();
        // The fixed account wins; only when it is empty does the digit choose a column of the
        // detail row. Digit 3 gives kColumns[2], which is SATIS_DIGER_1. A character outside 1 to
        // 5 leaves the account empty.
        if (account.isEmpty() && !digit.isEmpty() && digit.at(0) > u' ') {
          static const QStringList kColumns = {"ALIS_HESABI", "SATIS_HESABI", "SATIS_DIGER_1",
                                               "SATIS_DIGER_2", "SATIS_DIGER_3"};
          const int pick = digit.at(0).digitValue();
          if (pick >= 1 && pick <= 5) account = row[kColumns[pick - 1]].AsString();
        }
        line.Kod = account;
        break;
      }
    if (!found) continue;
    // The key holds the date and the warehouse but not the stock, so groups of one warehouse share
    // it; warehouse 12 contributes 00012.
    line.EntegrefKey =
        source + PadLeft(QString::number(group["DEPO_KODU"].AsInteger()), 5, u'0') + "SAY.FARK.SAT.HAR.";
    provider->ProcessOldRecord(line.EntegrefKey);
    if (provider->GetOldRecFound()) continue;
    line.KayitTipi = 5;
    line.Miktar = group["STHAR_GCMIK"].AsFloat();
    line.Tutar = amount;
    provider->AddToAccList(line);
  }
  provider->ProcessNewRecord(Session().WhereXValue());
}

// Has to run before the movements go, as it finds the serial rows through STHAR. The older system
// also removes marked serial rows of the count date with movement key 0, which that subquery
// cannot reach.
void TStokSayimIptal::SayimFarkSeriSil() {
  if (!GV().Seri_Takibi) return;
  QString sql =
      "DELETE FROM SERITRA WHERE STRA_INC IN ( SELECT INCKEYNO FROM STHAR " + SayimFarkKosulu() + " )";
  if (!DetayliSayimSistemi)
    sql += "\n OR ( STRA_INC = 0 AND YEDEK8 = 'E' AND TARIH = " + DateToSQLLiteral(SayimTarih) + " )";
  ExecuteSQL(sql);
}

void TStokSayimIptal::SayimFarkHareketSil() {
  ExecuteSQL("DELETE FROM STHAR " + SayimFarkKosulu());
  if (OnSucces) OnSucces(GetMessageText(kDone));
}

// Without DoForDepo the links to remove are worked out from DEPHAR again. With it, the cell part
// has already deleted those DEPHAR rows, so the join could tell nothing and the collected keys
// choose the links instead.
void TStokSayimIptal::SayimIslemBagSil() {
  const QString run = QString::number(SayimIslemId);
  QString inner = " (\n   SELECT B1.INCKEYNO \n   FROM SAYIMISLEMHAREKETBAG B1 ";
  if (!DoForDepo)
    inner +=
        "\n\t  LEFT JOIN\n\t  ( \n\t\t  SELECT DISTINCT DEPHAR.STHARINC \n\t\t  FROM SAYIMISLEMHAREKETBAG "
        "BAG \n\t\t\t  "
        "INNER JOIN DEPHAR ON (BAG.REF_TIP=1 AND BAG.REF_INCKEYNO=DEPHAR.INCKEY) \n     WHERE "
        "BAG.SAYIMISLEM_ID=" +
        run + "\n   ) A ON A.STHARINC=B1.REF_INCKEYNO ";
  inner += "\n   WHERE B1.SAYIMISLEM_ID=" + run + " AND B1.REF_TIP=0";
  if (DoForDepo) {
    if (!FStTraIncKeyList.empty()) inner += "\n     AND " + KeyRestriction("B1.REF_INCKEYNO");
  } else {
    inner += "\n     AND A.STHARINC IS NULL";
  }
  inner += " )";
  TXQuery remove;
  remove.SetLog(true);
  // SQL Server deletes through a joined alias; Oracle has no such form and gets the same selection
  // as an IN list.
  if (IsOracle())
    remove.Execute("DELETE FROM TBLSAYIMISLEMHAREKETBAG WHERE INCKEYNO IN " + inner);
  else
    remove.Execute("DELETE SIHB\nFROM TBLSAYIMISLEMHAREKETBAG SIHB\n INNER JOIN " + inner +
                   " BAG ON (BAG.INCKEYNO=SIHB.INCKEYNO)");
}

// The order matters: the balance check and the accounting read the movements, the serial deletion
// finds its rows through them, and in the detailed system the links choose the movements, so they
// go afterwards. Only the older system checks balances and opens a transaction here.
void TStokSayimIptal::DoSayimIptal() {
  const QString selection = SelectionSql();
  if (!DetayliSayimSistemi && !SayimEksiBakiyeKontrolu(selection)) return;
  std::optional<Transaction> own;
  if (!DetayliSayimSistemi) own.emplace();
  SayimFarkMuhasebeIptali(selection);
  try {
    SayimFarkSeriSil();
    SayimFarkHareketSil();
  } catch (const Exception& error) {
    ReportFailure(error.Message());
    if (!OnError) throw;
  }
  if (DetayliSayimSistemi) {
    SayimIslemBagSil();
    SayimIslemIdTemizle();
  } else {
    own->Commit();
  }
}

// The bounds enclose the warehouses of the chosen cells and are no exact list: cells in warehouses
// 3 and 7 also let warehouse 5 through. An empty cell code leaves its side open.
void TDepoSayimIptal::FindWarehouses() {
  QString sql = "SELECT MIN(DEPO_KODU) ALT,MAX(DEPO_KODU) UST FROM DEPMAS WHERE 1=1";
  if (!AltHucreKodu.isEmpty()) sql += " AND HUCREKODU >= " + Quoted(AltHucreKodu);
  if (!UstHucreKodu.isEmpty()) sql += " AND HUCREKODU <= " + Quoted(UstHucreKodu);
  const TXQuery range(sql);
  AltDepoKodu = range["ALT"].AsInteger();
  UstDepoKodu = range["UST"].AsInteger();
}

QString TDepoSayimIptal::GetStharJoinQuery() {
  FindWarehouses();
  QString sql = "SELECT INCKEYNO FROM STHAR WHERE sthar.sube_kodu=" + Branch() +
                " AND STHAR_HTUR = 'A' AND STHAR_TARIH = " + DateToSQLLiteral(SayimTarih) + "AND " +
                SQLIsNull("STHAR_ACIKLAMA", ftString) + " = " + Quoted(IptalAciklama);
  if (AltDepoKodu > 0) sql += " AND DEPO_KODU >= " + QString::number(AltDepoKodu);
  if (UstDepoKodu > 0) sql += " AND DEPO_KODU <= " + QString::number(UstDepoKodu);
  return sql;
}

// Collects the movement keys before it deletes anything, since STHARINC disappears with the cell
// rows and the stock part needs the keys afterwards.
void TDepoSayimIptal::DoSayimIptal() {
  std::optional<Transaction> own;
  try {
    QString sql;
    if (DetayliSayimSistemi) {
      sql =
          "SELECT DISTINCT STHARINC FROM TBLDEPHAR WHERE INCKEY IN (SELECT REF_INCKEYNO FROM "
          "SAYIMISLEMHAREKETBAG "
          "WHERE SAYIMISLEM_ID=" +
          QString::number(SayimIslemId) + " AND REF_TIP=1)";
    } else {
      own.emplace();
      sql = "SELECT D.STHARINC FROM TBLDEPHAR D INNER JOIN (" + GetStharJoinQuery() +
            " ) ST \n ON ST.INCKEYNO=D.STHARINC \n WHERE D.HTUR = 'E' AND D.TARIH=" +
            DateToSQLLiteral(SayimTarih);
      if (!AltHucreKodu.isEmpty()) sql += "AND D.HUCREKODU >= " + Quoted(AltHucreKodu);
      if (!UstHucreKodu.isEmpty()) sql += "AND D.HUCREKODU <= " + Quoted(UstHucreKodu);
    }
    FStTraIncKeyList.clear();
    // Keys that are not above 0 are left out. The older query can return a movement once per cell
    // row; repeats in an IN list change nothing.
    for (const auto& row : TXQuery(sql))
      if (const int key = row.Field(0).AsInteger(); key > 0) FStTraIncKeyList.push_back(key);
    // The cell rows of the run, also those that belong to no stock movement.
    if (DetayliSayimSistemi) {
      ExecuteSQL(
          "DELETE FROM TBLDEPHAR WHERE INCKEY IN (SELECT REF_INCKEYNO FROM SAYIMISLEMHAREKETBAG WHERE "
          "SAYIMISLEM_ID=#0 AND REF_TIP=1)",
          SayimIslemId);
    } else {
      if (!FStTraIncKeyList.empty()) ExecuteSQL("DELETE FROM TBLDEPHAR WHERE " + KeyRestriction("STHARINC"));
      ExecuteSQL("DELETE FROM TBLDEPHAR WHERE HTUR = 'E' AND TARIH=" + DateToSQLLiteral(SayimTarih) +
                 " AND STHARINC IS NULL ");
    }
    if (DetayliSayimSistemi) {
      SayimIslemDepBagSil();
      SayimIslemIdTemizle();
    } else {
      own->Commit();
    }
    if (OnSucces) OnSucces(GetMessageText(kDone));
  } catch (const Exception& error) {
    own.reset();
    ReportFailure(error.Message());
  }
}

// Both parts get handlers that throw, so a failure in the cells keeps the stock part from starting
// and reaches the caller. In the detailed system the caller's transaction spans both parts; in the
// older one the cells are committed before the stock part opens its own.
void TSayimIptalMng::DoSayimIptal() {
  TDepoSayimIptal cells;
  cells.OnError = [](const QString& message) { throw Exception(message); };
  cells.IptalAciklama = StokAciklama;
  cells.AltHucreKodu = AltHucreKodu;
  cells.UstHucreKodu = UstHucreKodu;
  cells.SayimTarih = SayimTarihi;
  cells.DetayliSayimSistemi = DetayliSayimSistemi;
  cells.SayimIslemId = SayimIslemId;
  cells.DoSayimIptal();
  if (!ForBoth) return;
  TStokSayimIptal stock;
  stock.SetKeys(cells.StTraIncKeyList());
  stock.SayimTarih = SayimTarihi;
  stock.Aciklama = StokAciklama;
  stock.OnError = [](const QString& message) { throw Exception(message); };
  stock.SayimIslemId = SayimIslemId;
  stock.DetayliSayimSistemi = DetayliSayimSistemi;
  stock.DoForDepo = true;
  if (DetayliSayimSistemi) {
    stock.EntegrasyonTarih = EntegrasyonTarih;
    cells.FindWarehouses();
    stock.AltDepoKodu = QString::number(cells.AltDepoKodu);
    stock.UstDepoKodu = QString::number(cells.UstDepoKodu);
  }
  stock.DoSayimIptal();
}

}  // namespace count_cancel
