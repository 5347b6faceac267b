#include <sqlite3.h>

#include <limits>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "controls/dialogs/error_list.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/data/field.h"
#include "suite/tsql/engine.h"
#include "trade/conversions/waybill_to_invoice.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kLines = 50;
constexpr char kCustomer[] = "C001";
constexpr char kWaybill[] = "IRS000000000001";
constexpr char kInvoice[] = "INV000000000010";

// A 50-line sales waybill of one customer, its stocks received in warehouse 1.
void WaybillCompany(Company& company) {
  company.Account(kCustomer, {{"CARI_ISIM", "Deniz Market"}, {"CARI_TIP", "A"}});
  company.Database().BulkInsert("TBLSTSABIT",
                                {"STOK_KODU", "STOK_ADI", "ISLETME_KODU", "SUBE_KODU", "OLCU_BR1"},
                                [n = 0](std::vector<QVariant>& cells) mutable {
                                  if (n == kLines) return false;
                                  cells = {BigStockCode(n), QString("Çelik vida %1").arg(n), 1, -1, "AD"};
                                  ++n;
                                  return true;
                                });
  company.Execute("INSERT INTO TBLSTSABITEK (STOK_KODU) SELECT STOK_KODU FROM TBLSTSABIT");
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "3"},
                                {"FATIRS_NO", kWaybill},
                                {"CARI_KODU", kCustomer},
                                {"TIPI", "2"},
                                {"TARIH", "2026-03-01"},
                                {"KAYITYAPANKUL", "ADMIN"}});
  for (int n = 0; n < kLines; ++n)
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"STOK_KODU", BigStockCode(n)},
                                {"DEPO_KODU", 1},
                                {"FISNO", kWaybill},
                                {"STHAR_ACIKLAMA", kCustomer},
                                {"STHAR_FTIRSIP", "3"},
                                {"STHAR_TARIH", "2026-03-01"},
                                {"STHAR_HTUR", "H"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_BGTIP", "I"},
                                {"STHAR_GCMIK", 2 + n % 3},
                                {"STHAR_NF", 50 + n},
                                {"STHAR_BF", 50 + n},
                                {"STHAR_KDV", 18},
                                {"STRA_IRSKONT", n + 1},
                                {"SIRA", n + 1},
                                {"IRSALIYE_NO", kWaybill}});
}

PARAM KeepingParameters() {
  PARAM prm;
  prm.IrsSaklansin = u'E';
  prm.IRS_CARI = u'E';
  return prm;
}

// Loads the waybill and invoices it in keep mode; the caller holds the transaction.
void Invoice() {
  THataForm errors(true);
  TGnlFat fat(&errors, KeepingParameters(), afSIrs, false, nullptr, 1);
  if (!BulVeGetir(fat, afSIrs, kWaybill, kCustomer) || !fat.KalemleriGetir(false) ||
      fat.Kalemler().KalemAdedi() != kLines)
    throw Exception("The waybill was not loaded.");
  TFaturaDocNumber numbers(&errors);
  if (!Irs_Fat(fat, kInvoice, afSFat, &numbers, EncodeDate(2026, 3, 10), EncodeDate(2026, 3, 10), true, 0))
    throw Exception("The waybill was not invoiced: " + errors.HatalariGetir(true).join("\n"));
}

double SecondsToInvoice(int runs) {
  double best = std::numeric_limits<double>::max();
  for (int run = 0; run < runs; ++run) {
    const Transaction transaction;
    best = std::min(best, Seconds(Invoice));
  }
  return best;
}

// The rows of the invoice that one conversion writes, read inside its transaction before it is rolled back.
struct InvoiceRows {
  QString table;
  QStringList columns;
  std::vector<std::vector<QVariant>> rows;
};

std::vector<InvoiceRows> RowsOfOneConversion() {
  const Transaction transaction;
  Invoice();
  std::vector<InvoiceRows> written;
  for (const auto& [table, condition] :
       std::vector<std::pair<QString, QString>>{{"TBLFATUIRS", "FATIRS_NO = 'INV000000000010'"},
                                                {"TBLSTHAR", "FISNO = 'INV000000000010'"},
                                                {"TBLCAHAR", "1 = 1"}}) {
    TXQuery rows("SELECT * FROM " + table + " WHERE " + condition);
    InvoiceRows each{table};
    for (const TField* field : rows.Fields())
      if (field->FieldName().toUpper() != "INCKEYNO") each.columns << field->FieldName();
    for (; !rows.Eof(); rows.Next()) {
      std::vector<QVariant> cells;
      for (const TField* field : rows.Fields())
        if (field->FieldName().toUpper() != "INCKEYNO") cells.push_back(field->Value());
      each.rows.push_back(std::move(cells));
    }
    written.push_back(std::move(each));
  }
  return written;
}

void Bind(sqlite3_stmt* statement, int index, const QVariant& value) {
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

// The invoice's rows inserted, and the waybill's header and rows marked kept, with SQLite's own interface.
double FloorSeconds(SqliteCopy& copy, const std::vector<InvoiceRows>& written, int runs) {
  return BestSeconds(runs, [&] {
    copy.Run("BEGIN");
    for (const InvoiceRows& each : written) {
      QStringList places;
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
    copy.Run(
        "UPDATE TBLFATUIRS SET S_YEDEK1 = 'INV000000000010', FTIRSIP = 'A' WHERE FTIRSIP = '3' AND "
        "FATIRS_NO = 'IRS000000000001' AND CARI_KODU = 'C001' AND SUBE_KODU = 1");
    copy.Run(
        "UPDATE TBLSTHAR SET F_YEDEK3 = STHAR_GCMIK, F_YEDEK4 = STHAR_MALFISK, STHAR_GCMIK = 0, "
        "STHAR_MALFISK = 0, STHAR_HTUR = 'N', IRSALIYE_NO = 'INV000000000010', STHAR_FTIRSIP = 'A' WHERE "
        "STHAR_FTIRSIP = '3' AND FISNO = 'IRS000000000001' AND STHAR_ACIKLAMA = 'C001' AND SUBE_KODU = 1");
    copy.Run("ROLLBACK");
  });
}

}  // namespace

// Ours: a 50-line sales waybill invoiced in keep mode, posting included. The floor: the same invoice rows
// inserted and the waybill's rows updated with SQLite's own interface.
BENCH_CASE(WaybillToInvoice, "waybill-to-invoice") {
  Company company("waybill-to-invoice", WaybillCompany);
  const double ours = SecondsToInvoice(5);
  const std::vector<InvoiceRows> written = RowsOfOneConversion();
  if (written[1].rows.size() != kLines) throw Exception("The invoice has not every line.");
  SqliteCopy copy(company);
  return {ours, FloorSeconds(copy, written, 5)};
}
