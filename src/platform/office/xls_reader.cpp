#include <freexl.h>

#include <QFile>

#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "platform/office/workbook_reader.h"

namespace {

void Check(int status) {
  if (status != FREEXL_OK)
    throw Exception(QString("The file cannot be read as a workbook (error %1)").arg(status));
}

QVariant CellValue(const FreeXL_CellValue& cell) {
  const auto text = [&] { return QString::fromUtf8(cell.value.text_value); };
  const auto date = [&] { return QDate::fromString(text().left(10), Qt::ISODate); };
  const auto time = [&] { return QTime::fromString(text().right(8), Qt::ISODate); };
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return static_cast<double>(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      return text();
    case FREEXL_CELL_DATE:
      return VarFromDateTime(FromQDate(date()));
    case FREEXL_CELL_DATETIME:
      return VarFromDateTime(FromQDate(date(), time()));
    case FREEXL_CELL_TIME:
      return VarFromDateTime(FromQDate(ToQDate(0), time()));
    default:
      return {};
  }
}

class XlsReader : public WorkbookReader {
 public:
  explicit XlsReader(const QString& path) {
    const void* handle = nullptr;
    const int status = freexl_open(QFile::encodeName(path), &handle);
    book_.reset(handle);
    Check(status);
    unsigned protection = 0;
    Check(freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection));
    if (protection == FREEXL_BIFF_OBFUSCATED) throw Exception("The workbook is protected by a password");
    unsigned count = 0;
    Check(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count));
    for (unsigned index = 0; index < count; ++index) {
      const char* name = nullptr;
      Check(freexl_get_worksheet_name(handle, index, &name));
      sheet_names_ << QString::fromUtf8(name);
    }
  }

 private:
  SheetRows ReadCells(int index) override {
    Check(freexl_select_active_worksheet(book_.get(), index));
    unsigned row_count = 0;
    unsigned short column_count = 0;
    Check(freexl_worksheet_dimensions(book_.get(), &row_count, &column_count));
    SheetRows rows(row_count);
    for (unsigned row = 0; row < row_count; ++row) {
      for (unsigned short column = 0; column < column_count; ++column) {
        FreeXL_CellValue cell;
        Check(freexl_get_cell_value(book_.get(), row, column, &cell));
        rows[row] << CellValue(cell);
      }
    }
    return rows;
  }

  std::unique_ptr<const void, int (*)(const void*)> book_{nullptr, freexl_close};
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenXls(const QString& path) { return std::make_unique<XlsReader>(path); }
