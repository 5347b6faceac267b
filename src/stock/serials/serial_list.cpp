/*
 * Stores the serial numbers of a stock movement in SERITRA and reads them back. SeriListesiKaydet
 * writes inside one transaction: it reads the movement's row and its stored serials, gathers what
 * the inserts need in a SaveContext, and then inserts the list, replaces the stored serials or
 * only refreshes them from the movement. The checks on receipts and issues run on the insert path
 * alone, one serial at a time. SeriListesiYukle fills a list from the same table, and
 * SeriKaydiOlustur builds a record for a scanned serial with the help of the two lookups at the
 * end.
 */
#include "stock/serials/serial_list.h"

#include <QHash>

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "stock/serials/serial_settings.h"

namespace {

constexpr int kSerialReceivedBefore = 1006;
constexpr int kBeyondSerialBalance = 1008;

constexpr QChar kReceipt = u'G';
constexpr QChar kIssue = u'C';
// SERITRA.KAYIT_TIPI of the serials that a movement carries.
constexpr char kOfMovement[] = "A";

QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString QuotedDate(TDateTime date) { return Quoted(DateToSQLStr(date)); }
QString Hint() { return NoLockHint(); }
QString SessionBranch() { return QString::number(GV().Kavrel_Sube()); }

bool IsDirection(QChar direction) { return direction == kReceipt || direction == kIssue; }

// The movement row as the save sees it; all empty when it is missing.
struct MovementRow {
  // In the query texts #0 takes an integer argument and $0 a text one, counted from 0. When the
  // key has no row, Insert falls back on today's date and the session's branch.
  explicit MovementRow(int key) : row(SQLWithNoLock("Select * From tblSthar Where Inckeyno=#0"), key) {}

  bool Found() const { return row.Found(); }
  QString Text(const char* field) const { return row[field].AsString(); }
  QString Trimmed(const char* field) const { return Text(field).trimmed(); }
  QChar Direction() const { return Text("STHAR_GCKOD").isEmpty() ? QChar() : Text("STHAR_GCKOD")[0]; }

  TXQuery row;
};

// What the save writes for every serial of the call.
struct SaveContext {
  // The references point at a local and an argument of SeriListesiKaydet, so a context must not
  // outlive that call.
  const MovementRow& movement;
  int key;
  const SerialSaveOptions& options;
  QString stock;
  int warehouse;
  QChar direction;
};

// Kinds 1 and 3 read the setting from PRM_SFATURA, 2 and 4 from PRM_AFATURA. Any other kind
// answers false, which sends stored serials to RefreshSerials instead of ReplaceSerials.
bool PartialWaybillsAllowed(const MovementRow& movement) {
  const QString kind = movement.Trimmed("STHAR_FTIRSIP");
  if (kind == "1" || kind == "3") return GetCachedQuery(PRM_SFATURA).Yes("IRSALIYEPARCALAMA");
  if (kind == "2" || kind == "4") return GetCachedQuery(PRM_AFATURA).Yes("IRSALIYEPARCALAMA");
  return false;
}

bool ExemptFromUniqueness(const SaveContext& save) {
  const MovementRow& movement = save.movement;
  if (GetPrgParamBool("STOK", "URUN_BAZINDA_SERI_DEGISKEN")) {
    if (ReadPrgParam("STOK", "URUN_BAZINDA_SERI_DEGISKEN").trimmed() != "I") return true;
    if (movement.Trimmed("STHAR_HTUR") == "L") return true;
  }
  const QString kind = movement.Trimmed("STHAR_FTIRSIP");
  if ((kind == "8" || kind == "9") && movement.Trimmed("C_YEDEK6") != "X") return true;
  if (!save.options.cell.isEmpty() && !save.options.stock.isEmpty() && save.options.rewrite) return true;
  return GetPrgParamBool("FATURA", "URUN_BAZINDA_SERI_DEGISKEN");
}

// Two pairs count as a link, G with M and J with F, and both need a waybill number. The result
// decides how CheckUniqueness searches.
bool HasWaybillLink(const MovementRow& movement) {
  const QString kind = movement.Trimmed("STHAR_HTUR");
  const QString source = movement.Trimmed("STHAR_BGTIP");
  return ((kind == "G" && source == "M") || (kind == "J" && source == "F")) &&
         !movement.Trimmed("IRSALIYE_NO").isEmpty();
}

QString ReceivedSum() {
  return "SELECT SUM((CASE WHEN GCKOD = " + Quoted("G") +
         " THEN MIKTAR ELSE 0 END) - (CASE WHEN GCKOD = " + Quoted("C") + " THEN MIKTAR ELSE 0 END)) ";
}

// A serial that is in stock under this stock and warehouse cannot be received again.
void CheckUniqueness(const TSeri_Rec& serial, const SaveContext& save) {
  const bool linked = HasWaybillLink(save.movement);
  QString sql = ReceivedSum() + "FROM SERITRA S " + Hint();
  if (linked) sql += " INNER JOIN STHAR ST " + Hint() + " ON (S.STRA_INC=ST.INCKEYNO)";
  sql += " WHERE SERI_NO = " + Quoted(serial.SeriNo) + " AND S.STOK_KODU = " + Quoted(save.stock) +
         " AND DEPOKOD =" + QString::number(save.warehouse) + " And GCKOD =" + Quoted("G") +
         " And BELGETIP<>" + Quoted("B") + " And KAYIT_TIPI<>" + Quoted("P") +
         " AND S.SUBE_KODU=" + SessionBranch();
  // For a linked movement this query looks only at the waybill and leaves out the line whose
  // number is in STRA_IRSKONT, so the line that the movement refers to does not count against it.
  if (linked)
    sql += " AND ST.FISNO=" + Quoted(save.movement.Text("IRSALIYE_NO")) + " AND ST.SIRA<>" +
           Quoted(save.movement.Text("STRA_IRSKONT"));
  const auto refuse = [&] { RaiseWarning(serial.SeriNo + GetModulMessageText(kSerialReceivedBefore, 4)); };
  if (QueryFloat(sql) > 0) refuse();
  // Without a link the first query was not limited to one document, so the search by the
  // movement's own number is needed only for linked ones.
  if (!linked) return;

  const QString same_document =
      ReceivedSum() + "FROM SERITRA WHERE SERI_NO = " + Quoted(serial.SeriNo) +
      " AND STOK_KODU = " + Quoted(save.stock) + " AND DEPOKOD =" + QString::number(save.warehouse) +
      " And GCKOD =" + Quoted("G") + " And BELGETIP<>" + Quoted("B") + " AND SUBE_KODU=" + SessionBranch() +
      " AND BELGENO=" + Quoted(save.movement.Text("FISNO"));
  if (QueryFloat(SQLWithNoLock(same_document)) > 0) refuse();
}

// What is left of the serial in the movement's warehouse, after this issue; the movement's own variant
// counts when serials are kept by variant. Receipts and issues are summed in one reading of its rows.
void CheckBalance(const TSeri_Rec& serial, const SaveContext& save) {
  const MovementRow& movement = save.movement;
  // An empty result drops both the join and the variant condition, and the balance then covers the
  // stock in all its variants.
  const QString variant = TrackedVariant(movement.Trimmed("YAPKOD"));
  QString issued = "SERITRA.GCKOD = " + Quoted("C");
  // With IrsInc 50, the issues stored under Stra_Inc 50 are left out while its receipts still
  // count.
  if (serial.IrsInc > 0) issued += " AND STRA_INC <> " + QString::number(serial.IrsInc);
  QString sql = "SELECT SUM(CASE WHEN SERITRA.GCKOD = " + Quoted("G") +
                " THEN MIKTAR ELSE 0 END) RECEIVED, SUM(CASE WHEN " + issued +
                " THEN MIKTAR ELSE 0 END) ISSUED FROM SERITRA " + Hint();
  if (!variant.isEmpty()) sql += " LEFT OUTER JOIN STHAR ON STHAR.INCKEYNO=SERITRA.STRA_INC ";
  sql += " WHERE SERI_NO = " + Quoted(serial.SeriNo) +
         " AND SERITRA.STOK_KODU = " + Quoted(movement.Text("STOK_KODU"));
  if (!variant.isEmpty()) sql += " AND STHAR.YAPKOD=" + Quoted(variant);
  sql += " AND SERITRA.GCKOD IN (" + Quoted("G") + ", " + Quoted("C") +
         ") AND SERITRA.DEPOKOD =" + QString::number(movement.row["DEPO_KODU"].AsInteger());
  // With TARIHSEL on, only entries up to the movement's date count, so a receipt dated later
  // cannot cover an earlier issue.
  if (SerialSwitch("TARIHSEL"))
    sql += " AND SERITRA.TARIH<=" + QuotedDate(movement.row["STHAR_TARIH"].AsDateTime());
  sql += " AND SERITRA.SUBE_KODU=" + SessionBranch();
  const TXQuery sums(sql);
  // The serial's own row is not inserted yet, so its quantity is taken off here. Received 10 and
  // issued 7 leave room for 3: an issue of 3 gives 0 and passes, one of 4 gives -1 and is refused.
  const double balance = -serial.Miktar + sums["RECEIVED"].AsFloat() - sums["ISSUED"].AsFloat();
  // Rounding comes before the comparison because doubles leave a residue: received 0.3, issued 0.2
  // and a quantity of 0.1 end a hair below 0, which would otherwise be refused.
  if (RoundDecimal(GetDecimals(kdstMiktar), balance) < 0)
    RaiseWarning(GetModulMessageText(kBeyondSerialBalance, 4));
}

QString ExpiryValue(TDateTime expiry) { return expiry > kNoExpiry ? QuotedDate(expiry) : QString("NULL"); }

// What ReplaceSerials remembers of a row before deleting it, so that Insert can carry it into the
// new row.
struct StoredSerial {
  double quantity = 0;
  double initial = 0;
  double carried = 0;
  int parent = 0;
  int link = 0;
};

// The values stand in the order of the columns named below, and the two lists must be changed
// together. `stored` comes only from ReplaceSerials; it supplies the carried quantity, the link
// and the base of the initial quantity, and it adds PARENT_ID, a column that a plain insert does
// not name.
void Insert(TXQuery& writer, const TSeri_Rec& serial, const SaveContext& save,
            const StoredSerial* stored = nullptr) {
  const MovementRow& movement = save.movement;
  // The initial quantity moves by as much as the quantity itself: a row stored with 6 and an
  // initial 10 that is saved again with 8 gets 8 - 6 + 10 = 12.
  const double initial = stored ? serial.Miktar - stored->quantity + stored->initial : serial.Miktar;
  QStringList values{
      Quoted(kOfMovement),
      Quoted(serial.SeriNo),
      Quoted(serial.SeriAcik),
      Quoted(save.stock),
      save.key >= 1 ? QString::number(save.key) : QString("NULL"),
      QuotedDate(movement.Found() ? movement.row["STHAR_TARIH"].AsDateTime() : Today()),
      Quoted(save.direction),
      FloatToSQLStr(serial.Miktar),
      Quoted(movement.Text("FISNO")),
      Quoted(movement.Text("STHAR_HTUR")),
      Quoted(movement.Text("STHAR_ACIKLAMA")),
      QString::number(save.warehouse),
      Quoted(movement.Text("STHAR_SIPNUM")),
      movement.Found() ? QString::number(movement.row["SUBE_KODU"].AsInteger()) : SessionBranch(),
      Quoted(save.options.counter_serial),
      Quoted(save.options.cell),
      Quoted(serial.SeriAciklama1),
      Quoted(serial.SeriAciklama2),
      QString::number(stored ? stored->link : serial.Yedek4),
      FloatToSQLStr(serial.Miktar2),
      Quoted(serial.SeriNo3),
      Quoted(serial.SeriNo4),
      Quoted(serial.Aciklama4),
      Quoted(serial.Aciklama5),
      ExpiryValue(serial.SKT),
      FloatToSQLStr(initial),
      FloatToSQLStr(stored ? stored->carried : 0),
  };
  // ACIK1 holds the second serial number, so SeriAciklama1 and SeriAciklama2 go to ACIK2 and
  // ACIK3; SeriListesiYukle reads them back with the same shift.
  QString columns =
      "INSERT INTO SERITRA (KAYIT_TIPI,SERI_NO,ACIK1,STOK_KODU,"
      "Stra_Inc,Tarih,Gckod,Miktar,BelgeNo,BelgeTip,HarAcik,DepoKod,SipNo,Sube_Kodu,KarsiSeri,Yedek1,"
      "acik2,acik3,Yedek4,miktar2,SERI_NO_3,SERI_NO_4,ACIKLAMA_4,ACIKLAMA_5,SON_KULLANMA_TARIHI,INIT_MIKTAR,"
      "AKTARILAN_MIKTAR,";
  if (stored) {
    columns += "PARENT_ID,";
    values.append(QString::number(stored->parent));
  }
  values.append(Quoted(serial.Barkod));
  writer.Execute(columns + "BARKOD) VALUES (" + values.join(',') + ")");
}

// A blank cell sets no condition. Whether this query finds a row decides the path of the save,
// unless a rewrite is asked for.
QString StoredRowsSql(int key, const SerialSaveOptions& options) {
  QString sql = "Select * From TBLSeritra Where Stra_Inc = " + QString::number(key) +
                " And Kayit_Tipi = " + Quoted(kOfMovement);
  if (!options.cell.trimmed().isEmpty()) sql += " And YEDEK1 = " + Quoted(options.cell);
  sql += " And " +
         (options.branch == -1 ? Session().WhereXValue() : "Sube_Kodu = " + QString::number(options.branch));
  return sql;
}

QString OfThisMovement(int key) {
  return " Where Kayit_Tipi = " + Quoted(kOfMovement) + " And Stra_Inc = " + QString::number(key) + " And " +
         Session().WhereXValue();
}

// A waybill invoiced in parts: the line's serials are replaced, and those that stay keep what was carried
// over of them.
void ReplaceSerials(const SerialList& serials, TXQuery& stored_rows, const SaveContext& save) {
  QHash<QString, StoredSerial> stored;
  // Whatever is to be kept must be in the map before the delete below. When a serial has several
  // rows, the first one read wins.
  for (const auto& row : stored_rows) {
    const QString serial = row["SERI_NO"].AsString();
    if (stored.contains(serial)) continue;
    stored.insert(serial,
                  {row["MIKTAR"].AsFloat(), row["INIT_MIKTAR"].AsFloat(), row["AKTARILAN_MIKTAR"].AsFloat(),
                   row["PARENT_ID"].AsInteger(), row["YEDEK4"].AsInteger()});
  }
  // Only a serial whose quantity equals the stored one gets this mark; a changed or new one is
  // passed over. Both updates have to run before the delete, which removes the rows they address.
  for (const TSeri_Rec& serial : serials)
    if (const auto found = stored.constFind(serial.SeriNo);
        found != stored.constEnd() && found->quantity == serial.Miktar)
      ExecuteSQL("Update Seritra Set CIKISKONTROL = " + Quoted("H") + OfThisMovement(save.key) +
                 " And Seri_No = " + Quoted(serial.SeriNo));
  ExecuteSQL("Update Seritra Set Yedek8 = " + Quoted("X") + OfThisMovement(save.key));
  ExecuteSQL("Delete Seritra" + OfThisMovement(save.key));

  TXQuery writer;
  for (const TSeri_Rec& serial : serials) {
    const auto found = stored.constFind(serial.SeriNo);
    // A new serial is treated as if it had been stored with its present quantity, so for 5 Insert
    // computes 5 - 5 + 5 and the initial quantity is 5, with nothing carried over and a parent of
    // 0.
    const StoredSerial fresh{.quantity = serial.Miktar, .initial = serial.Miktar, .link = serial.Yedek4};
    Insert(writer, serial, save, found != stored.constEnd() ? &*found : &fresh);
  }
}

// The line keeps its serials, which follow its header.
void RefreshSerials(TXQuery& stored_rows, const SaveContext& save) {
  // The caller's list plays no part here: quantities, descriptions and expiry dates stay as
  // stored, and only the header fields, the warehouse and the stock code are copied from the
  // movement.
  const MovementRow& movement = save.movement;
  TXQuery writer;
  writer.SetLog(true);
  for (const auto& row : stored_rows)
    writer.Execute(
        "Update TBLSeritra Set Tarih = " + QuotedDate(movement.row["STHAR_TARIH"].AsDateTime()) +
        ",Gckod = " + Quoted(movement.Text("STHAR_GCKOD")) + ",BelgeNo = " + Quoted(movement.Text("FISNO")) +
        ",BelgeTip = " + Quoted(movement.Text("STHAR_HTUR")) +
        ",HarAcik = " + Quoted(movement.Text("STHAR_ACIKLAMA")) +
        ",DepoKod = " + QString::number(movement.row["DEPO_KODU"].AsInteger()) + ",SipNo = " +
        Quoted(movement.Text("STHAR_SIPNUM")) + ",STOK_KODU = " + Quoted(movement.Text("STOK_KODU")) +
        " Where Stra_Inc = " + QString::number(save.key) + " And Kayit_Tipi = " + Quoted(kOfMovement) +
        " And SERI_NO = " + Quoted(row["SERI_NO"].AsString()) + " And " + Session().WhereXValue());
}

}  // namespace

double TotalQuantity(const SerialList& serials) {
  double total = 0;
  for (const TSeri_Rec& serial : serials) total += serial.Miktar;
  return total;
}

// A key other than 0 replaces the whole content of the list. The inner joins drop a serial whose
// movement or stock card does not exist. Yedek4 and IrsInc are not read and keep their default 0.
void SeriListesiYukle(SerialList& serials, int movement_key) {
  if (movement_key == 0) return;
  SeriListesiTemizle(serials);
  const QString sql =
      "Select Seri_No,SERTRA.MIKTAR,Acik1,GcKod,Yedek1,acik2,acik3,miktar2,SERI_NO_3,SERI_NO_4,ACIKLAMA_4,"
      "ACIKLAMA_5,SON_KULLANMA_TARIHI,BARKOD,STS.SERI_BAK FROM SERITRA SERTRA" +
      Hint() + " INNER JOIN TBLSTHAR STRA" + Hint() + " ON (STRA.INCKEYNO=SERTRA.STRA_INC)" +
      " INNER JOIN TBLSTSABIT STS" + Hint() + " ON (STRA.STOK_KODU=STS.STOK_KODU)" +
      " Where Kayit_Tipi = " + Quoted(kOfMovement) + " And Stra_Inc = " + QString::number(movement_key) +
      " ORDER BY SERI_NO ASC";
  for (const auto& row : TXQuery(sql)) {
    TSeri_Rec& serial = serials.emplace_back();
    serial.SeriNo = row["SERI_NO"].AsString();
    serial.Miktar = serial.YedMiktar = row["MIKTAR"].AsFloat();
    serial.SeriAcik = row["ACIK1"].AsString();
    serial.SeriAciklama1 = row["ACIK2"].AsString();
    serial.SeriAciklama2 = row["ACIK3"].AsString();
    serial.Miktar2 = row["MIKTAR2"].AsFloat();
    serial.SeriNo3 = row["SERI_NO_3"].AsString();
    serial.SeriNo4 = row["SERI_NO_4"].AsString();
    serial.Aciklama4 = row["ACIKLAMA_4"].AsString();
    serial.Aciklama5 = row["ACIKLAMA_5"].AsString();
    const TDateTime expiry = row["SON_KULLANMA_TARIHI"].AsDateTime();
    serial.SKT = expiry > kNoExpiry ? expiry : kNoExpiry;
    serial.Barkod = row["BARKOD"].AsString();
    serial.GcKodu = FirstCharOr(row["GCKOD"].AsString(), QChar());
    serial.HucreKodu = row["YEDEK1"].AsString();
    // Taken from the stock card, not from the serial's row; the save checks the balance only of
    // serials that have it set.
    serial.SeriBak = IsYes(row["SERI_BAK"].AsString());
  }
}

void SeriListesiKaydet(const SerialList& serials, int movement_key, const SerialSaveOptions& options) {
  Transaction transaction;
  const MovementRow movement(movement_key);
  TXQuery stored(StoredRowsSql(movement_key, options));
  // A movement without a stock code takes the caller's. The other way round, a warehouse of -1 and
  // a direction other than G or C take the movement's.
  const QString stock = movement.Trimmed("STOK_KODU").isEmpty() ? options.stock : movement.Text("STOK_KODU");
  const SaveContext save{
      .movement = movement,
      .key = movement_key,
      .options = options,
      .stock = stock,
      .warehouse = options.warehouse == -1 ? movement.row["DEPO_KODU"].AsInteger() : options.warehouse,
      .direction = IsDirection(options.direction) ? options.direction : movement.Direction(),
  };

  // A rewrite removes nothing: the new rows are added beside those already stored.
  if (!stored.Found() || options.rewrite) {
    const bool unique = SerialSwitch("URUN_BAZINDA") &&
                        (options.direction == kReceipt || movement.Direction() == kReceipt) &&
                        !ExemptFromUniqueness(save);
    TXQuery writer;
    writer.SetLog(true);
    for (const TSeri_Rec& serial : serials) {
      // Both checks come before the insert of the same serial; otherwise its own row would be in
      // the sums, and a receipt would refuse itself.
      if (unique) CheckUniqueness(serial, save);
      if (movement.Direction() == kIssue && serial.SeriBak) CheckBalance(serial, save);
      Insert(writer, serial, save);
    }
  } else if (PartialWaybillsAllowed(movement)) {
    ReplaceSerials(serials, stored, save);
  } else {
    RefreshSerials(stored, save);
  }
  // Stands last so that a serial refused halfway does not leave the rows before it committed.
  transaction.Commit();
}

void SeriListesiKaydetKisa(const SerialList& serials, int movement_key) {
  SeriListesiKaydet(serials, movement_key, {});
}

TSeri_Rec SeriKaydiOlustur(const QString& serial, const QString& stock, double quantity,
                           const QString& variant) {
  TSeri_Rec record;
  record.SeriNo = serial;
  record.GcKodu = kIssue;
  record.Miktar = quantity;
  // A field that is not in use costs no query: SKT stays at kNoExpiry and Barkod empty.
  if (UsesSerialField(SerialField::kExpiry)) record.SKT = SeriSKTBul(serial, stock, variant);
  if (UsesSerialField(SerialField::kBarcode)) record.Barkod = SeriBarkodBul(serial, stock, variant);
  record.SeriBak =
      QueryString(SQLWithNoLock("SELECT SERI_BAK FROM STSABIT WHERE STOK_KODU=$0"), stock).startsWith(u'E');
  return record;
}

TDateTime SeriSKTBul(const QString& serial, const QString& stock, const QString& variant) {
  const QString tracked = TrackedVariant(variant);
  QString sql = "SELECT SERI_NO, STOK_KODU, MIN(SON_KULLANMA_TARIHI) SKT FROM SERITRA " + Hint() +
                " WHERE SERI_NO = " + Quoted(serial) + " AND STOK_KODU = " + Quoted(stock) +
                " AND SON_KULLANMA_TARIHI is not null ";
  // The variant is kept on the movement, not on the serial, so it is fetched through STRA_INC; a
  // serial without a movement row does not match.
  if (!tracked.isEmpty())
    sql += " AND (SELECT YAPKOD FROM STHAR WHERE INCKEYNO=SERITRA.STRA_INC)=" + Quoted(tracked);
  sql += " GROUP BY SERI_NO,STOK_KODU";
  const TDateTime expiry = TXQuery(sql)["SKT"].AsDateTime();
  return expiry > kNoExpiry ? expiry : kNoExpiry;
}

// Only receipts are searched, and MIN settles on one value when the serial came in under several
// barcodes. STOK_KODU carries its table's name because the variant join brings in STHAR, which has
// a column of that name too.
QString SeriBarkodBul(const QString& serial, const QString& stock, const QString& variant) {
  const QString tracked = TrackedVariant(variant);
  QString sql = "SELECT SERI_NO, SERITRA.STOK_KODU, MIN(BARKOD) BARKOD FROM SERITRA " + Hint();
  if (!tracked.isEmpty()) sql += " LEFT OUTER JOIN STHAR ON STHAR.INCKEYNO=SERITRA.STRA_INC ";
  sql += " WHERE SERI_NO = " + Quoted(serial) + " AND SERITRA.STOK_KODU = " + Quoted(stock) +
         " AND SERITRA.BARKOD IS NOT NULL AND SERITRA.GCKOD = " + Quoted("G");
  if (!tracked.isEmpty()) sql += " AND STHAR.YAPKOD=" + Quoted(tracked);
  sql += " GROUP BY SERITRA.SERI_NO,SERITRA.STOK_KODU";
  return TXQuery(sql)["BARKOD"].AsString();
}
