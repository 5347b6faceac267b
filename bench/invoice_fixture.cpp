/*
 * Gives the document benchmarks their customer, stocks and invoice, and replays on a SQLite copy
 * the rows that a run wrote. ReadWrittenRows turns a table into column names and cells, and
 * InsertWrittenRows binds these cells again by position. The timing functions wrap such work in a
 * reserved document number and a transaction that is rolled back. FillInvoiceDocument needs the
 * customer of AddInvoiceCustomer to be there already.
 */
#include "bench/invoice_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "bench/bench.h"
#include "core/business/current_account.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/data/field.h"
#include "suite/tsql/engine.h"
#include "trade/engine/document_kinds.h"
#include "trade/lines/document_lines.h"

namespace {

// Binds by the type the variant holds, so that whole numbers and fractions do not arrive as text;
// anything that is neither null, double, int nor long long goes as its text. `index` counts from
// 1.
void Bind(sqlite3_stmt* statement, int index, const QVariant& value) {
  // Asked first, because a null variant may still carry a number type and would then be bound as
  // 0.
  if (value.isNull()) {
    sqlite3_bind_null(statement, index);
  } else if (value.typeId() == QMetaType::Double) {
    sqlite3_bind_double(statement, index, value.toDouble());
  } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
    sqlite3_bind_int64(statement, index, value.toLongLong());
  } else {
    const QByteArray text = value.toString().toUtf8();
    sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

void AddInvoiceCustomer(Company& company, const Cells& more) {
  Cells cells{{"CARI_ISIM", "Deniz Market"}, {"CARI_TIP", "A"}};
  cells.insert(cells.end(), more.begin(), more.end());
  company.Account(kInvoiceCustomer, cells);
}

void AddInvoiceStocks(Company& company, int count) {
  company.Database().BulkInsert("TBLSTSABIT",
                                {"STOK_KODU", "STOK_ADI", "ISLETME_KODU", "SUBE_KODU", "OLCU_BR1"},
                                [count, n = 0](std::vector<QVariant>& cells) mutable {
                                  // Ends only when n meets `count` exactly, so `count` must not be
                                  // negative; 0 adds no cards.
                                  if (n == count) return false;
                                  cells = {BigStockCode(n), QString("Çelik vida %1").arg(n), 1, -1, "AD"};
                                  ++n;
                                  return true;
                                });
  // Takes every card in the table, not just the new ones, so it counts on being called once for a
  // company.
  company.Execute("INSERT INTO TBLSTSABITEK (STOK_KODU) SELECT STOK_KODU FROM TBLSTSABIT");
}

WrittenRows ReadWrittenRows(const QString& table, const QString& condition, const QStringList& left_out) {
  TXQuery rows("SELECT * FROM " + table + " WHERE " + condition);
  // Used for the names and for the cells alike, which keeps cell n under column n.
  const auto kept = [&](const TField* field) {
    return !left_out.contains(field->FieldName(), Qt::CaseInsensitive);
  };
  WrittenRows each{table};
  for (const TField* field : rows.Fields())
    if (kept(field)) each.columns << field->FieldName();
  for (; !rows.Eof(); rows.Next()) {
    std::vector<QVariant> cells;
    for (const TField* field : rows.Fields())
      if (kept(field)) cells.push_back(field->Value());
    each.rows.push_back(std::move(cells));
  }
  return each;
}

int RowCount(const std::vector<WrittenRows>& written) {
  int rows = 0;
  for (const WrittenRows& each : written) rows += static_cast<int>(each.rows.size());
  return rows;
}

void InsertWrittenRows(SqliteCopy& copy, const std::vector<WrittenRows>& written) {
  for (const WrittenRows& each : written) {
    QStringList places;
    // Two columns A and B give "(A,B) VALUES (?1,?2)".
    for (int n = 1; n <= each.columns.size(); ++n) places << "?" + QString::number(n);
    const auto insert = copy.Prepare("INSERT INTO " + each.table + " (" + each.columns.join(",") +
                                     ") VALUES (" + places.join(",") + ")");
    for (const auto& cells : each.rows) {
      for (int n = 0; n < std::ssize(cells); ++n) Bind(insert.get(), n + 1, cells[n]);
      if (sqlite3_step(insert.get()) != SQLITE_DONE)
        throw Exception("The floor could not insert into " + each.table + ".");
      sqlite3_reset(insert.get());
    }
  }
}

Timing ReservedNumberTiming(SqliteCopy& copy, const WrittenRows& reservation, std::function<void()> rows) {
  if (reservation.table != "TBLDOCNUMBER" || reservation.rows.size() != 1)
    throw Exception("A save reserves one document number.");
  auto release =
      std::make_shared<SqliteCopy::Statement>(copy.Prepare("DELETE FROM TBLDOCNUMBER WHERE IPSNO = ?1"));
  // The first cell of the reserved row serves as its IPSNO, so that column must come first. The
  // text is bound once and not copied by SQLite; the returned function therefore keeps these bytes
  // alive along with the statement.
  auto client = std::make_shared<QByteArray>(reservation.rows.front().front().toString().toUtf8());
  sqlite3_bind_text(release->get(), 1, client->constData(), static_cast<int>(client->size()), SQLITE_STATIC);
  const auto give_back = [release] {
    if (sqlite3_step(release->get()) != SQLITE_DONE)
      throw Exception("The floor could not give the number back.");
    sqlite3_reset(release->get());
  };
  return [&copy, &reservation, rows = std::move(rows), give_back, client] {
    const double seconds = Seconds([&] {
      // Outside any transaction, so the row is committed at once, before BEGIN.
      InsertWrittenRows(copy, {reservation});
      copy.Run("BEGIN");
      rows();
      give_back();
      // Undoes the rows and also the deletion of the number, which leaves the reserved row in the
      // table again.
      copy.Run("ROLLBACK");
    });
    // Deletes the row for good; otherwise it would still be there when the next run inserts it.
    give_back();
    return seconds;
  };
}

double SecondsWithReservedNumber(SqliteCopy& copy, const WrittenRows& reservation, int runs,
                                 const std::function<void()>& rows) {
  const Timing timing = ReservedNumberTiming(copy, reservation, rows);
  // The starting value is what comes back if `runs` is 0.
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < runs; ++run) best = std::min(best, timing());
  return best;
}

void FillInvoiceDocument(TGnlFat& fat, const QString& number, TDateTime date, int lines, double vat,
                         const QString& waybill) {
  fat.Yenile();
  fat.Flagler += fgSakla;
  fat.Ust.Tipi = ftAcik;
  fat.Ust.FatIrs_No = number;
  TXQuery read;
  // Fills the document's customer from the database and throws if there is none to read.
  if (!CariMasOku(kInvoiceCustomer, fat.Ust.Cari, read)) throw Exception("The customer was not read.");
  fat.Ust.Tarih = fat.Ust.Entegre_Trh = fat.Ust.OdemeTarihi = date;
  for (int n = 0; n < lines; ++n) {
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = BigStockCode(n);
    // Quantities go 2, 3, 4 and begin again, while the price rises by one a line: the third line,
    // n = 2, has 4 pieces at 52.
    line->STra_GCMIK = 2 + n % 3;
    line->STra_NF = line->STra_BF = line->Yed_Bf = 50 + n;
    line->STra_KDV = vat;
    line->DEPO_KODU = 1;
    line->Stra_SubeKodu = fat.Ust.Sube;
    line->Sira = n + 1;
    if (!waybill.isEmpty()) line->Irsaliyeno = waybill;
    line->STra_FTIRSIP = KindLetter(fat.AltFat());
    // The list takes over the line and leaves `line` empty, so every field has to be set before
    // this.
    fat.Kalemler().KlmList().push_back(std::move(line));
  }
  fat.KDSVal[kdstTutar] = fat.KDSVal[kdstFiyat] = 2;
}
