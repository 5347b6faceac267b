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

// Runs head followed by the values of rows 0 to count - 1, a thousand rows a statement.
void InsertRows(Company& company, const QString& head, int count, const std::function<QString(int)>& row);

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

// What the company's triggers do when documents are deleted, changed or posted, for the floors that write
// movements, account rows and bank rows: the stock totals of removed and changed movements (and the last
// receipt, when that goes), their serials, the accounts' totals and closings, and a bank row's own number.
inline constexpr char kDocumentFloorTriggers[] = R"(
  CREATE TRIGGER KEEP_TOTALS_DELETE AFTER DELETE ON TBLSTHAR BEGIN
    UPDATE TBLSTOKPH SET
      TOP_GIRIS_MIK = TOP_GIRIS_MIK - iif(OLD.STHAR_GCKOD = 'G', OLD.STHAR_GCMIK, 0),
      TOP_CIKIS_MIK = TOP_CIKIS_MIK - iif(OLD.STHAR_GCKOD = 'C', OLD.STHAR_GCMIK, 0),
      TOP_GIRIS_TUT = TOP_GIRIS_TUT - iif(OLD.STHAR_GCKOD = 'G', OLD.STHAR_GCMIK * OLD.STHAR_NF, 0),
      TOP_CIKIS_TUT = TOP_CIKIS_TUT - iif(OLD.STHAR_GCKOD = 'C', OLD.STHAR_GCMIK * OLD.STHAR_NF, 0)
    WHERE STOK_KODU = OLD.STOK_KODU AND SUBE_KODU = OLD.SUBE_KODU AND DEPO_KODU IN (0, OLD.DEPO_KODU)
      AND YAPKOD IS NULL;
    UPDATE TBLSTOKPH SET SON_GIR_INCKEYNO = (SELECT MAX(rowid) FROM TBLSTHAR H WHERE H.STOK_KODU = OLD.STOK_KODU
      AND H.SUBE_KODU = OLD.SUBE_KODU AND H.STHAR_GCKOD = 'G')
    WHERE SON_GIR_INCKEYNO = OLD.rowid AND STOK_KODU = OLD.STOK_KODU AND SUBE_KODU = OLD.SUBE_KODU;
    DELETE FROM TBLSERITRA WHERE KAYIT_TIPI = 'A' AND STRA_INC = OLD.rowid;
  END;
  CREATE TRIGGER KEEP_TOTALS_UPDATE AFTER UPDATE ON TBLSTHAR BEGIN
    UPDATE TBLSTOKPH SET
      TOP_GIRIS_MIK = TOP_GIRIS_MIK - iif(OLD.STHAR_GCKOD = 'G', OLD.STHAR_GCMIK, 0)
        + iif(NEW.STHAR_GCKOD = 'G', NEW.STHAR_GCMIK, 0),
      TOP_CIKIS_MIK = TOP_CIKIS_MIK - iif(OLD.STHAR_GCKOD = 'C', OLD.STHAR_GCMIK, 0)
        + iif(NEW.STHAR_GCKOD = 'C', NEW.STHAR_GCMIK, 0),
      TOP_GIRIS_TUT = TOP_GIRIS_TUT - iif(OLD.STHAR_GCKOD = 'G', OLD.STHAR_GCMIK * OLD.STHAR_NF, 0)
        + iif(NEW.STHAR_GCKOD = 'G', NEW.STHAR_GCMIK * NEW.STHAR_NF, 0),
      TOP_CIKIS_TUT = TOP_CIKIS_TUT - iif(OLD.STHAR_GCKOD = 'C', OLD.STHAR_GCMIK * OLD.STHAR_NF, 0)
        + iif(NEW.STHAR_GCKOD = 'C', NEW.STHAR_GCMIK * NEW.STHAR_NF, 0)
    WHERE STOK_KODU = NEW.STOK_KODU AND SUBE_KODU = NEW.SUBE_KODU AND DEPO_KODU IN (0, NEW.DEPO_KODU)
      AND YAPKOD IS NULL;
  END;
  CREATE TRIGGER ACCOUNT_TOTALS_INSERT AFTER INSERT ON TBLCAHAR BEGIN
    UPDATE TBLCASABIT SET CM_BORCT = CM_BORCT + ifnull(NEW.BORC, 0), CM_ALACT = CM_ALACT + ifnull(NEW.ALACAK, 0)
    WHERE CARI_KOD = NEW.CARI_KOD;
  END;
  CREATE TRIGGER ACCOUNT_TOTALS_DELETE AFTER DELETE ON TBLCAHAR BEGIN
    UPDATE TBLCASABIT SET CM_BORCT = CM_BORCT - ifnull(OLD.BORC, 0), CM_ALACT = CM_ALACT - ifnull(OLD.ALACAK, 0)
    WHERE CARI_KOD = OLD.CARI_KOD;
    DELETE FROM TBLOZELHESAP WHERE BORCNO = OLD.INC_KEY_NUMBER OR ALACAKNO = OLD.INC_KEY_NUMBER;
  END;
  CREATE TRIGGER BANK_ROW_NUMBER AFTER INSERT ON TBLBNKHESTRA WHEN NEW.OTOSIRANO IS NULL BEGIN
    UPDATE TBLBNKHESTRA SET OTOSIRANO = NEW.rowid WHERE rowid = NEW.rowid;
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
