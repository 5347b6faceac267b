/*
 * Loads, saves and deletes GEKAP documents, their lines and the packaging of those lines, and
 * keeps three in-memory lists in step with the rows. Position readies the one shared query on a
 * new or existing row; a save then fills the fields, PostRow posts them and yields the key, and
 * Store updates the list. Because query_ is shared, each open must be followed by its post or
 * delete before the next open. Parents are saved before children, since a child row stores its
 * parent's INCKEYNO.
 */
#include "stock/gekap/gekap_engine.h"

#include <algorithm>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"

namespace {

// On Oracle every write goes to the TBL table.
QString BaseTable(const QString& table) { return IsOracle() ? "TBL" + table : table; }
// Elsewhere lines and packaging rows are read and written through their views, which add the stock's name.
QString LineView(const QString& table) { return IsOracle() ? "TBL" + table : table + "_REH"; }

// Compares addresses, not keys, so a copy of a listed item removes nothing. When the item is the
// listed object itself, it is destroyed here and the caller's reference must not be used again.
template <typename Item>
void Remove(std::vector<std::unique_ptr<Item>>& list, const Item& item) {
  std::erase_if(list, [&](const std::unique_ptr<Item>& listed) { return listed.get() == &item; });
}

// The item of the list with the key of `item`; appended when there is none.
template <typename Item>
Item& Store(std::vector<std::unique_ptr<Item>>& list, const Item& item) {
  const auto found = std::ranges::find_if(
      list, [&](const auto& listed) { return listed.get() == &item || listed->INCKEYNO == item.INCKEYNO; });
  if (found != list.end()) {
    // Copying into the listed object keeps its address, so references handed out earlier stay
    // valid and see the new values.
    if (found->get() != &item) **found = item;
    return **found;
  }
  return *list.emplace_back(std::make_unique<Item>(item));
}

QString ReportQuery(TBelgeTip type, const QString& first_number, const QString& last_number,
                    TDateTime first_date, TDateTime last_date) {
  const QString is_null = SQLIsNullFuncName();
  // Both sums are made per document before the join. With lines of 10 and 5 and two packaging rows
  // on the first, STOKTUTAR is 15; joining the packaging directly would count the 10 twice and
  // give 25. MAX then picks the one sum of the group, even if several FATUIRS rows match.
  QString sql =
      "SELECT B.INCKEYNO, B.TIP, B.BELGENO, B.CARI_KODU, F.TARIH, MAX(" + is_null +
      "(K.TUTAR, 0)) STOKTUTAR, MAX(" + is_null +
      "(A.TUTAR, 0)) AMBALAJTUTAR FROM GEKAPBELGELER B "
      "LEFT OUTER JOIN FATUIRS F ON F.FATIRS_NO = B.BELGENO AND F.CARI_KODU = B.CARI_KODU "
      "AND (CASE B.TIP WHEN 2 THEN '1' ELSE '2' END) = F.FTIRSIP "
      // Each line counts once, whatever packaging it has.
      "LEFT OUTER JOIN (SELECT BELGEID, SUM(GEKAPTUTAR) TUTAR FROM GEKAPKALEMLER GROUP BY BELGEID) K "
      "ON K.BELGEID = B.INCKEYNO "
      "LEFT OUTER JOIN (SELECT L.BELGEID, SUM(P.AMBALAJTUTAR) TUTAR FROM GEKAPAMBALAJ P "
      "INNER JOIN GEKAPKALEMLER L ON L.INCKEYNO = P.KALEMID GROUP BY L.BELGEID) A ON A.BELGEID = B.INCKEYNO "
      "WHERE 1=1 ";
  // The range of numbers counts only together with a type; for btHepsi it is ignored.
  if (type != btHepsi) {
    sql += FormatSQL("AND B.TIP = #0 ", static_cast<int>(type));
    if (!first_number.isEmpty())
      sql += FormatSQL("AND B.BELGENO BETWEEN $0 AND $1 ", first_number, last_number);
  }
  // Dates up to 1 January 1900 are no limit.
  if (first_date > 2) {
    // A document without a FATUIRS row has a null date. It is listed while no date limit is set
    // and drops out as soon as one is.
    sql += FormatSQL("AND F.TARIH >= $0 ", SqlDate(first_date));
    if (last_date > 2) sql += FormatSQL("AND F.TARIH <= $0 ", SqlDate(last_date));
  }
  return sql + "GROUP BY B.INCKEYNO, B.TIP, B.BELGENO, B.CARI_KODU, F.TARIH";
}

}  // namespace

TGEKAPEngine::TGEKAPEngine() = default;
TGEKAPEngine::~TGEKAPEngine() = default;

// For lines outside Oracle, an edit opens GEKAPKALEMLER_REH and a delete opens GEKAPKALEMLER. On
// Oracle both open TBLGEKAPKALEMLER. For a delete the row is only selected; the caller deletes it.
void TGEKAPEngine::Position(Mode mode, const QString& kind, const QString& where, int key) {
  // Lines and packaging rows are read and written through their views, deleted in their tables.
  const bool through_view = kind != "GEKAPBELGELER" && mode != kDelete;
  const QString table = through_view ? LineView(kind) : BaseTable(kind);
  // A query keeps the fields of what it read last, so each write starts afresh.
  query_ = std::make_unique<TXQuery>();
  TXQuery& query = *query_;
  query.SetLog(true);
  query.AfterInsertOpr = aiNone;
  query.AfterUpdateOpr = auNone;
  query.AfterDeleteOpr = adNone;
  // PostRow reads the new key from LastRecordId, so it is asked for on inserts. The sequence name
  // is built from the kind, not from the view name.
  query.GetLastRecordId = mode == kNew;
  query.SequenceName = "TBL" + kind + "_SEQ";
  query.SetTable(table, {"INCKEYNO"});
  QString sql = "SELECT * FROM " + table + " WHERE " + where;
  // The false condition reads no rows, only the columns that the insert needs.
  if (mode == kNew) sql += " AND 1=2";
  if (mode == kEdit || mode == kDelete) sql += FormatSQL(" AND INCKEYNO = #0", key);
  query.RecSQL(sql);
  if (mode == kNew) query.Insert();
  if (mode == kEdit) query.Edit();
}

void TGEKAPEngine::OpenBelgeQuery(Mode mode, int key) { Position(mode, "GEKAPBELGELER", "1=1", key); }

void TGEKAPEngine::OpenKalemQuery(Mode mode, int document_key, int key) {
  Position(mode, "GEKAPKALEMLER", FormatSQL("BELGEID = #0", document_key), key);
}

void TGEKAPEngine::OpenAmbalajQuery(Mode mode, int line_key, int key) {
  Position(mode, "GEKAPAMBALAJ", FormatSQL("KALEMID = #0", line_key), key);
}

// GEKAPBELGELEREKR and ReportQuery must both supply every column that ReadBelgeRows names, so a
// column added there is needed in both.
void TGEKAPEngine::FillBelgeList() { ReadBelgeRows(TXQuery("SELECT * FROM GEKAPBELGELEREKR")); }

void TGEKAPEngine::FillBelgeListForReport(TBelgeTip type, const QString& first_number,
                                          const QString& last_number, TDateTime first_date,
                                          TDateTime last_date) {
  ReadBelgeRows(TXQuery(ReportQuery(type, first_number, last_number, first_date, last_date)));
}

// Clearing the list destroys its documents, so references to them from before a refill are dead.
// The other two Fill methods do the same to their lists.
void TGEKAPEngine::ReadBelgeRows(TXQuery&& rows) {
  BelgeList.clear();
  for (const auto& row : rows) {
    auto& document = *BelgeList.emplace_back(std::make_unique<TBelgeItem>());
    document.TipInt = row["TIP"].AsInteger();
    document.Tip = static_cast<TBelgeTip>(document.TipInt);
    document.BelgeNo = row["BELGENO"].AsString();
    document.CariKodu = row["CARI_KODU"].AsString();
    document.Tarih = row["TARIH"].AsDateTime();
    document.StokTutar = row["STOKTUTAR"].AsFloat();
    document.AmbalajTutar = row["AMBALAJTUTAR"].AsFloat();
    document.INCKEYNO = row["INCKEYNO"].AsInteger();
  }
}

// The columns that a line and a packaging row share. The stored fee is taken over, not computed again.
void TGEKAPEngine::ReadItem(const TDataSet& row, TGekapItem& item) {
  item.StokKodu = row["STOK_KODU"].AsString();
  item.INCKEYNO = row["INCKEYNO"].AsInteger();
  item.GekapDurumu = static_cast<TGekapDurum>(row["DURUM"].AsInteger());
  item.Dayanak = row["DAYANAK"].AsInteger();
  item.Miktar = row["MIKTAR"].AsFloat();
  item.SetOlcuBr(row["OLCU_BR"].AsInteger());
  item.BirimFiyat = row["BIRIMFIYAT"].AsFloat();
}

void TGEKAPEngine::FillKalemList(int document_key) {
  KalemList.clear();
  TXQuery rows(FormatSQL("SELECT * FROM #0 WHERE BELGEID = #1 ORDER BY INCKEYNO", LineView("GEKAPKALEMLER"),
                         document_key));
  for (const auto& row : rows) {
    auto& line = *KalemList.emplace_back(std::make_unique<TBelgeKalem>(row["STOK_KODU"].AsString()));
    ReadItem(row, line);
    line.Tip = static_cast<TKalemTip>(row["TIP"].AsInteger());
    line.Sira = row["SIRA"].AsInteger();
    // Assigned after ReadItem has set quantity, unit and price, so the stored amount is the one
    // the line ends up with.
    line.Tutar = row["GEKAPTUTAR"].AsFloat();
    line.STHARINCKEYNO = row["STHARINCKEYNO"].AsInteger();
  }
}

// The list holds the packaging of one line at a time, so it has to be filled again when another
// line is chosen.
void TGEKAPEngine::FillAmbalajList(int line_key) {
  AmbalajList.clear();
  TXQuery rows(
      FormatSQL("SELECT * FROM #0 WHERE KALEMID = #1 ORDER BY INCKEYNO", LineView("GEKAPAMBALAJ"), line_key));
  for (const auto& row : rows) {
    auto& packaging = *AmbalajList.emplace_back(std::make_unique<TAmbalaj>(row["STOK_KODU"].AsString()));
    ReadItem(row, packaging);
    packaging.Tutar = row["AMBALAJTUTAR"].AsFloat();
    packaging.BirincilAmbalaj = row["BIRINCILAMBALAJ"].IsYes();
  }
}

int TGEKAPEngine::PostRow(int key) {
  // The state is read before Post, because posting ends the insert state. An edited row keeps the
  // key passed in.
  const bool is_new = query_->State() == dsInsert;
  query_->Post();
  return is_new ? query_->LastRecordId : key;
}

// A key above 0 edits that row, any other inserts. Saving a document with key 0 might give key 57;
// the returned object then carries 57 and its next save edits row 57. Go on with the returned
// reference: a separate argument keeps its 0 and would insert a second row.
TBelgeItem& TGEKAPEngine::BelgeKaydet(const TBelgeItem& document) {
  OpenBelgeQuery(document.INCKEYNO > 0 ? kEdit : kNew, document.INCKEYNO);
  (*query_)["TIP"] = static_cast<int>(document.Tip);
  (*query_)["BELGENO"] = document.BelgeNo;
  (*query_)["CARI_KODU"] = document.CariKodu;
  // The dashboards count a document in the branch where it was entered.
  if (document.INCKEYNO <= 0) (*query_)["SUBE_KODU"] = GV().Kavrel_Sube();
  const int key = PostRow(document.INCKEYNO);
  TBelgeItem& stored = Store(BelgeList, document);
  stored.INCKEYNO = key;
  stored.TipInt = stored.Tip;
  return stored;
}

// The document must already be saved, as its key becomes BELGEID. An edit selects by BELGEID and
// INCKEYNO together, so the line must already belong to this document.
TBelgeKalem& TGEKAPEngine::KalemKaydet(const TBelgeItem& document, const TBelgeKalem& line) {
  OpenKalemQuery(line.INCKEYNO > 0 ? kEdit : kNew, document.INCKEYNO, line.INCKEYNO);
  (*query_)["BELGEID"] = document.INCKEYNO;
  (*query_)["TIP"] = static_cast<int>(line.Tip);
  (*query_)["SIRA"] = line.Sira;
  (*query_)["STOK_KODU"] = line.StokKodu;
  (*query_)["DURUM"] = static_cast<int>(line.GekapDurumu);
  (*query_)["DAYANAK"] = line.Dayanak;
  (*query_)["MIKTAR"] = line.Miktar;
  (*query_)["OLCU_BR"] = line.OlcuBr;
  (*query_)["BIRIMFIYAT"] = line.BirimFiyat;
  (*query_)["GEKAPTUTAR"] = line.Tutar;
  (*query_)["STHARINCKEYNO"] = line.STHARINCKEYNO;
  const int key = PostRow(line.INCKEYNO);
  TBelgeKalem& stored = Store(KalemList, line);
  stored.INCKEYNO = key;
  return stored;
}

// The line's key becomes KALEMID, so the line is saved first. BirincilAmbalaj is written as E or H
// and read back with IsYes in FillAmbalajList.
TAmbalaj& TGEKAPEngine::AmbalajKaydet(const TBelgeKalem& line, const TAmbalaj& packaging) {
  OpenAmbalajQuery(packaging.INCKEYNO > 0 ? kEdit : kNew, line.INCKEYNO, packaging.INCKEYNO);
  (*query_)["KALEMID"] = line.INCKEYNO;
  (*query_)["STOK_KODU"] = packaging.StokKodu;
  (*query_)["DURUM"] = static_cast<int>(packaging.GekapDurumu);
  (*query_)["DAYANAK"] = packaging.Dayanak;
  (*query_)["MIKTAR"] = packaging.Miktar;
  (*query_)["OLCU_BR"] = packaging.OlcuBr;
  (*query_)["BIRIMFIYAT"] = packaging.BirimFiyat;
  (*query_)["AMBALAJTUTAR"] = packaging.Tutar;
  (*query_)["BIRINCILAMBALAJ"] = QString(packaging.BirincilAmbalaj ? "E" : "H");
  const int key = PostRow(packaging.INCKEYNO);
  TAmbalaj& stored = Store(AmbalajList, packaging);
  stored.INCKEYNO = key;
  return stored;
}

// A document takes its lines along, and a line its packaging, so that no later row inherits them.
void TGEKAPEngine::BelgeSil(const TBelgeItem& document) {
  Transaction transaction;
  // Packaging goes first, because it is found through the lines of the document; once those are
  // deleted, nothing links it to BELGEID any more.
  ExecuteSQL(FormatSQL("DELETE FROM #0 WHERE KALEMID IN (SELECT INCKEYNO FROM #1 WHERE BELGEID = #2)",
                       BaseTable("GEKAPAMBALAJ"), BaseTable("GEKAPKALEMLER"), document.INCKEYNO));
  ExecuteSQL(FormatSQL("DELETE FROM #0 WHERE BELGEID = #1", BaseTable("GEKAPKALEMLER"), document.INCKEYNO));
  OpenBelgeQuery(kDelete, document.INCKEYNO);
  if (query_->Found()) query_->Delete();
  transaction.Commit();
  // The list changes only after the commit, so a failed delete leaves the document listed.
  Remove(BelgeList, document);
}

void TGEKAPEngine::KalemSil(const TBelgeItem& document, const TBelgeKalem& line) {
  Transaction transaction;
  ExecuteSQL(FormatSQL("DELETE FROM #0 WHERE KALEMID = #1", BaseTable("GEKAPAMBALAJ"), line.INCKEYNO));
  OpenKalemQuery(kDelete, document.INCKEYNO, line.INCKEYNO);
  if (query_->Found()) query_->Delete();
  transaction.Commit();
  Remove(KalemList, line);
}

// One row goes and nothing hangs from it, so no transaction is opened here. If the row is already
// gone, the item still leaves the list.
void TGEKAPEngine::AmbalajSil(const TBelgeKalem& line, const TAmbalaj& packaging) {
  OpenAmbalajQuery(kDelete, line.INCKEYNO, packaging.INCKEYNO);
  if (query_->Found()) query_->Delete();
  Remove(AmbalajList, packaging);
}
