#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "tests/support/company.h"

struct sqlite3;
struct sqlite3_stmt;

inline constexpr int kBigWarehouses = 5;

// "STK-00000" and on.
QString BigStockCode(int number);

// A company with so many cards and movements, the same on every run and kept between runs. The stocks take
// turns, so each has as many movements, spread over this year and over the warehouses 1 to 5 of branch 1.
// Every third movement of a stock is a receipt, no balance is ever negative, and the warehouses would stop
// that.
std::unique_ptr<Company> BigCompany(int movements, int stocks = 1000);

// The columns of TBLSTHAR that are filled, and their values in one of so many movements.
extern const QStringList kBigMovementColumns;
std::vector<QVariant> BigMovement(int number, int movements, int stocks);

// What the company's trigger does for such rows, as SQLite would be told to.
inline constexpr char kBigFloorTrigger[] = R"(
  CREATE TRIGGER KEEP_TOTALS AFTER INSERT ON TBLSTHAR BEGIN
    UPDATE TBLSTOKPH SET
      TOP_GIRIS_MIK = TOP_GIRIS_MIK + iif(NEW.STHAR_GCKOD = 'G', NEW.STHAR_GCMIK, 0),
      TOP_CIKIS_MIK = TOP_CIKIS_MIK + iif(NEW.STHAR_GCKOD = 'C', NEW.STHAR_GCMIK, 0),
      TOP_GIRIS_TUT = TOP_GIRIS_TUT + iif(NEW.STHAR_GCKOD = 'G', NEW.STHAR_GCMIK * NEW.STHAR_NF, 0),
      TOP_CIKIS_TUT = TOP_CIKIS_TUT + iif(NEW.STHAR_GCKOD = 'C', NEW.STHAR_GCMIK * NEW.STHAR_NF, 0)
    WHERE STOK_KODU = NEW.STOK_KODU AND SUBE_KODU = NEW.SUBE_KODU AND DEPO_KODU IN (0, NEW.DEPO_KODU) AND YAPKOD IS NULL;
    UPDATE TBLSTOKPH SET SON_GIR_TARIH = NEW.STHAR_TARIH, SON_GIR_INCKEYNO = NEW.rowid,
      SON_GIR_NET_FIAT = NEW.STHAR_NF, SON_GIR_BR_FIAT = NEW.STHAR_BF
    WHERE NEW.STHAR_GCKOD = 'G' AND STOK_KODU = NEW.STOK_KODU AND SUBE_KODU = NEW.SUBE_KODU
      AND DEPO_KODU IN (0, NEW.DEPO_KODU) AND YAPKOD IS NULL AND SON_GIR_TARIH <= NEW.STHAR_TARIH;
  END)";

// A copy of a company's database, open through SQLite's own interface: the floor of a benchmark.
class SqliteCopy {
 public:
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  explicit SqliteCopy(const Company& company);
  ~SqliteCopy();

  void Run(const QString& sql);
  Statement Prepare(const QString& sql);
  // Fetches every cell of every row, and answers the number of rows.
  int ReadAll(const QString& sql);

 private:
  void Open(const QString& path);

  QString path_;
  sqlite3* db_ = nullptr;
};
