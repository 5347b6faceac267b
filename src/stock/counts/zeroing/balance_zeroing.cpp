/*
 * Reads the stock cards of a code range and, where a balance is not zero, posts a counter movement
 * to STHAR and matching counter rows to SERITRA. DoIptal starts the run. The stock loop keeps its
 * current card in Stocks(), and the calls below it narrow the work by project, then warehouse,
 * then variant, until DoIptalForDepo computes one balance and writes. Card and variant travel as
 * shared state, the open row and FYapKod, while project and warehouse go as arguments. Ranges,
 * dates and cost type must be set before DoIptal is called.
 */
#include "stock/counts/zeroing/balance_zeroing.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/counts/engine/count_cost.h"

namespace balance_zeroing {

namespace {

constexpr int kZeroingStock = 958;

// Blank text becomes NULL, so a movement without a variant is stored in the form that
// GetStokBakiye looks for with IS NULL.
QString StrOrNull(const QString& text) {
  return text.trimmed().isEmpty() ? QStringLiteral(" NULL ") : ' ' + SQLQuotedStr(text) + ' ';
}

}  // namespace

// Constructor and destructor stand here because the header only declares TXQuery, and unique_ptr
// needs the complete type to destroy it.
TSayimIptalMain::TSayimIptalMain() : stsabit_(std::make_unique<TXQuery>()) {}
TSayimIptalMain::~TSayimIptalMain() = default;

void TSayimIptalMain::DoIptal() {
  FYapKod.clear();
  DoBeforeStokIptal();
  DoStokIptal();
}

// Both bounds are inclusive. With neither set the result is empty and the caller's query covers
// the whole table, so the word WHERE has to come from here and not from the caller.
QString TSayimIptalMain::StockRange(const QString& column) const {
  if (!StokBas.isEmpty() && !StokBit.isEmpty())
    return "WHERE " + column + " BETWEEN " + SQLQuotedStr(StokBas) + " AND " + SQLQuotedStr(StokBit);
  if (!StokBas.isEmpty()) return "WHERE " + column + " >=" + SQLQuotedStr(StokBas);
  if (!StokBit.isEmpty()) return "WHERE " + column + " <=" + SQLQuotedStr(StokBit);
  return {};
}

void TSayimIptalMain::DoStokIptal() {
  if (!StokIsle) return;
  // All columns are read because DoIptalForDepo hands this query, standing on its current row, to
  // the costing call.
  Stocks().RecSQL(
      TXQuery::SQLWithNoLock("SELECT * FROM STSABIT\n" + StockRange("STOK_KODU") + " ORDER BY STOK_KODU"));
  for (Stocks().First(); !Stocks().Eof(); Stocks().Next()) {
    DoForStSabitRow();
    DoAfterStSabitRow();
  }
}

// False means that the caller should not split by project: projects are not in use, no bound is
// given, or the range holds none.
bool TSayimIptalMain::OpenProjeQ(QStringList& projects) {
  if (!Session().Proje_Uygulamasi || (AltProje.isEmpty() && UstProje.isEmpty())) return false;
  QString sql = "SELECT PROJE_KODU FROM PROJE " + NoLockHint() + " WHERE ( PROJE_KODU IS NOT NULL )";
  if (!AltProje.isEmpty()) sql += "AND (PROJE_KODU >= " + SQLQuotedStr(AltProje) + ")";
  if (!UstProje.isEmpty()) sql += "AND (PROJE_KODU <= " + SQLQuotedStr(UstProje) + ")";
  projects = QueryStrings(sql);
  return !projects.isEmpty();
}

void TSayimIptalMain::DoForStSabitRow() {
  QStringList projects;
  // A single null project still gives one pass. The later steps then add no project condition and
  // write no PROJE_KODU.
  if (!OpenProjeQ(projects)) projects = {QString()};
  for (const QString& project : projects) {
    if (GV().Local_Depo)
      DoForDepolar(project);
    else
      DoWithoutDepo(project);
  }
}

void TSayimIptalMain::DoWithoutDepo(const QString& project) {
  // Without local warehouses the number 0 stands in: the balance is taken over all warehouses, and
  // the movement is written with DEPO_KODU 0.
  if (GV().EsnekYapVarMi)
    DoForYapKodlar(0, project);
  else
    DoIptalForDepo(0, project);
}

void TSayimIptalMain::DoForDepolar(const QString& project) {
  // The list is read once and kept for the life of the object, so warehouse bounds must be set
  // before the first run; later changes have no effect.
  if (!warehouses_read_) {
    warehouses_ = QueryStrings(PrepareDepoQ());
    warehouses_read_ = true;
  }
  for (const QString& warehouse : warehouses_) {
    if (GV().EsnekYapVarMi)
      DoForYapKodlar(warehouse.toInt(), project);
    else
      DoIptalForDepo(warehouse.toInt(), project);
  }
}

void TSayimIptalMain::DoForYapKodlar(int warehouse, const QString& project) {
  // Variants come from the stock's movements, so a stock that never moved gets no pass at all. A
  // NULL variant arrives as empty text and is handled as a variant of its own.
  const QStringList variants = QueryStrings("SELECT DISTINCT YAPKOD AS YPKOD FROM STHAR WHERE STOK_KODU=$0",
                                            Stocks()["STOK_KODU"].AsString());
  for (const QString& variant : variants) {
    FYapKod = variant;
    DoIptalForDepo(warehouse, project);
  }
}

// Sums the movements up to and including StokSinirTarihi, narrowed by the same variant, warehouse
// and project that the new movement will carry. If the two sets of conditions drift apart, the
// movement no longer cancels what was measured.
double TSayimIptalMain::GetStokBakiye(int warehouse, const QString& project) {
  QString sql = "SELECT STHAR_GCKOD, Sum(STHAR_GCMIK) Toplam FROM STHAR WHERE\n(STOK_KODU = " +
                SQLQuotedStr(Stocks()["STOK_KODU"].AsString()) +
                ") AND\n(STHAR_TARIH <= " + DateToSQLLiteral(StokSinirTarihi) + ")\n AND " +
                Session().WhereXValue();
  if (GV().EsnekYapVarMi)
    sql += FYapKod.isEmpty() ? QString(" AND (YAPKOD IS NULL) ")
                             : " AND (YAPKOD = " + SQLQuotedStr(FYapKod) + ") ";
  if (GV().Local_Depo) sql += "AND (DEPO_KODU = " + QString::number(warehouse) + ")";
  if (Session().Proje_Uygulamasi && !project.isEmpty())
    sql += "AND (PROJE_KODU = " + SQLQuotedStr(project) + ")";
  sql += "\nGroup By STHAR_GCKOD";
  double balance = 0;
  // There is one row per direction code. G adds and anything else subtracts: G 10 and C 14 give a
  // balance of -4.
  for (const auto& row : TXQuery(sql))
    balance += row["STHAR_GCKOD"].AsString() == "G" ? row["TOPLAM"].AsFloat() : -row["TOPLAM"].AsFloat();
  return balance;
}

void TSayimIptalMain::DoIptalForDepo(int warehouse, const QString& project) {
  const double balance = GetStokBakiye(warehouse, project);
  // Returning here also skips the serial rows and the DEPHAR update below.
  if (SadeceEksiBakiye ? balance >= 0 : balance == 0) return;
  double currency = 0;
  const double price = SayimMaliyetFiyatiVer(Stocks(), MaliyetTuru, true, currency, balance, MaliyetTarihi);
  // The movement runs against the balance: -4 is posted as G with quantity 4, and 4 as C with
  // quantity 4. The quantity is therefore never negative.
  const QChar direction = balance <= 0 ? u'G' : u'C';
  const double quantity = std::abs(balance);
  const QString stock = Stocks()["STOK_KODU"].AsString();
  const int branch = GV().Kavrel_Sube();

  QString columns =
      "SUBE_KODU, STOK_KODU, DEPO_KODU, STHAR_NF, STHAR_HTUR, STHAR_GCMIK, STHAR_GCKOD, STHAR_ACIKLAMA, "
      "STHAR_TARIH, "
      "STHAR_BF";
  // The values match the column list by position, so the optional blocks below must extend both in
  // the same order.
  QStringList values = {QString::number(branch),
                        SQLQuotedStr(stock),
                        QString::number(warehouse),
                        FloatToSQLStr(price),
                        "'A'",
                        FloatToSQLStr(quantity),
                        SQLQuotedStr(direction),
                        SQLQuotedStr(Aciklama),
                        DateToSQLLiteral(HareketTarihi),
                        FloatToSQLStr(price)};
  // Currency columns are written only when the costing call left a positive amount and the company
  // has a currency type.
  if (currency > 0 && GV().Firma_Dov_Tipi != 0) {
    columns += ", STHAR_DOVTIP, STHAR_DOVFIAT, FIRMA_DOVTIP, FIRMA_DOVTUT";
    const QString type = QString::number(GV().Firma_Dov_Tipi);
    values << type << FloatToSQLStr(currency) << type << FloatToSQLStr(currency);
  }
  if (GV().EsnekYapVarMi) {
    columns += ", YAPKOD";
    values << StrOrNull(FYapKod);
  }
  if (Session().Proje_Uygulamasi && !project.isEmpty()) {
    columns += ", PROJE_KODU";
    values << StrOrNull(project);
  }
  TXQuery insert;
  insert.GetLastRecordId = true;
  insert.SequenceName = "STHAR_SEQ";
  insert.Execute("INSERT INTO STHAR (" + columns + ") VALUES (" + values.join(", ") + ")");
  // The key is copied before the same query object runs further inserts. It links the serial rows
  // and the DEPHAR rows to this movement.
  const int key = insert.LastRecordId > 0 ? insert.LastRecordId : 0;

  TXQuery serials;
  // The column alias MIKTAR holds the outgoing sum here, not a plain quantity.
  serials.RecSQL(
      "SELECT SERI_NO,SUM(CASE WHEN GCKOD='G' THEN MIKTAR ELSE 0 END) GIRIS,SUM(CASE WHEN GCKOD='C' THEN "
      "MIKTAR ELSE 0 END) MIKTAR,ACIK1,YEDEK1,SON_KULLANMA_TARIHI FROM SERITRA WHERE STOK_KODU=" +
      SQLQuotedStr(stock) + " AND SUBE_KODU=" + QString::number(branch) +
      " AND DEPOKOD=" + QString::number(warehouse) + " AND TARIH <= " + DateToSQLLiteral(StokSinirTarihi) +
      " GROUP BY SERI_NO,ACIK1,YEDEK1,SON_KULLANMA_TARIHI");
  for (const auto& serial : serials) {
    // Each serial group is cancelled by its own remainder, whatever the direction of the stock
    // movement: 5 in and 3 out leave 2, written as C with 2.
    const double left = serial["GIRIS"].AsFloat() - serial["MIKTAR"].AsFloat();
    if (left == 0) continue;
    insert.Execute(
        "INSERT INTO SERITRA (KAYIT_TIPI,SERI_NO,STOK_KODU,STRA_INC,TARIH,GCKOD, MIKTAR,BELGENO,BELGETIP,"
        "HARACIK,SUBE_KODU,DEPOKOD, SIPNO,ACIK1,YEDEK1,SON_KULLANMA_TARIHI) VALUES(" +
        QStringList{"'A'", SQLQuotedStr(serial["SERI_NO"].AsString()), SQLQuotedStr(stock),
                    QString::number(key), DateToSQLLiteral(HareketTarihi), left <= 0 ? "'G'" : "'C'",
                    FloatToSQLStr(std::abs(left)), "''", "''", "''", QString::number(branch),
                    QString::number(warehouse), "''", SQLQuotedStr(serial["ACIK1"].AsString()),
                    SQLQuotedStr(serial["YEDEK1"].AsString()),
                    DateToSQLLiteral(serial["SON_KULLANMA_TARIHI"].AsDateTime())}
            .join(',') +
        ")");
  }
  for (const QString& document : FDepoFisnoList)
    insert.Execute("UPDATE DEPHAR SET STHARINC = " + QString::number(key) +
                   " WHERE DEPOHARFISNO = " + SQLQuotedStr(document));
}

// With bounds 3 and 0 only the lower condition is added, giving warehouses from 3 upwards.
QString TStokSayimIptal::PrepareDepoQ() const {
  QString sql = "SELECT DEPO_KODU FROM STOKDP " + NoLockHint() + " WHERE " + Session().WhereXValue();
  if (AltDepoKodu > 0) sql += "AND DEPO_KODU >= " + QString::number(AltDepoKodu);
  if (UstDepoKodu > 0) sql += "AND DEPO_KODU <= " + QString::number(UstDepoKodu);
  return sql + " ORDER BY DEPO_KODU";
}

// Reports progress after a stock has been handled, whether or not anything was posted for it. The
// callback may be left unset.
void TStokSayimIptal::DoAfterStSabitRow() {
  if (OnStSabitRow) OnStSabitRow(GetMessageText(kZeroingStock) + Stocks()["STOK_KODU"].AsString());
}

// The caller owns the result and sees it as the base type; the warehouse bounds and the callback
// are members of TStokSayimIptal.
std::unique_ptr<TSayimIptalMain> TSayimIptalFactory::GetSayimIptalObj() {
  // The warehouse-management module's kind needs that module's cell parameters, which are not here.
  return std::make_unique<TStokSayimIptal>();
}

}  // namespace balance_zeroing
