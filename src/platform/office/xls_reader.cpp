#include <freexl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <optional>
#include <vector>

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

[[noreturn]] void Damaged() { throw Exception("The file is damaged and cannot be read as a workbook"); }

// Little-endian numbers of a run of bytes, every offset checked.
struct Bytes {
  QByteArrayView data;

  quint32 At32(qsizetype offset) const {
    if (offset < 0 || offset + 4 > data.size()) Damaged();
    return qFromLittleEndian<quint32>(data.data() + offset);
  }
  quint16 At16(qsizetype offset) const {
    if (offset < 0 || offset + 2 > data.size()) Damaged();
    return qFromLittleEndian<quint16>(data.data() + offset);
  }
  quint8 At8(qsizetype offset) const {
    if (offset < 0 || offset >= data.size()) Damaged();
    return static_cast<quint8>(data[offset]);
  }
};

// The streams of a compound file, read by following its allocation tables with every index checked.
class CompoundFile {
 public:
  explicit CompoundFile(QByteArrayView file) : file_{file} {
    if (file.size() < kHeaderSize || !file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) Damaged();
    const int shift = file_.At16(0x1E);
    const int mini_shift = file_.At16(0x20);
    if (shift < 7 || shift > 16 || mini_shift < 2 || mini_shift >= shift) Damaged();
    sector_size_ = qsizetype{1} << shift;
    mini_size_ = qsizetype{1} << mini_shift;
    mini_cutoff_ = file_.At32(0x38);

    // The table's own sectors: 109 in the header, then a chain of lists whose last slot names the next.
    std::vector<quint32> table_sectors;
    for (int slot = 0; slot < kSlotsInHeader; ++slot) table_sectors.push_back(file_.At32(0x4C + 4 * slot));
    // No table or list of them can be larger than the file.
    const qsizetype sectors = file.size() / sector_size_;
    const quint32 list_count = file_.At32(0x48);
    const quint32 table_count = file_.At32(0x2C);
    if (list_count > sectors || table_count > sectors) Damaged();
    quint32 list = file_.At32(0x44);
    for (quint32 lists = list_count; lists > 0 && list < kLastSector; --lists) {
      const Bytes sector{Sector(list)};
      for (qsizetype slot = 0; slot + 1 < sector_size_ / 4; ++slot)
        table_sectors.push_back(sector.At32(4 * slot));
      list = sector.At32(sector_size_ - 4);
    }
    if (table_count > table_sectors.size()) Damaged();
    for (quint32 index = 0; index < table_count; ++index) {
      const Bytes sector{Sector(table_sectors[index])};
      for (qsizetype slot = 0; slot + 4 <= sector.data.size(); slot += 4) table_.push_back(sector.At32(slot));
    }
    directory_ = SectorChain(file_.At32(0x30));
    // The library takes each entry's name by the length that the entry gives, and knows these kinds only.
    const Bytes entries{directory_};
    // An empty entry's name is read too, so its length is checked before its kind.
    for (qsizetype entry = 0; entry + kEntrySize <= directory_.size(); entry += kEntrySize) {
      if (entries.At16(entry + 64) > 64) Damaged();
      const int kind = entries.At8(entry + 66);
      if (kind != kEmptyEntry && kind != kStorageEntry && kind != kStreamEntry && kind != kRootEntry)
        Damaged();
    }
  }

  // The stream of that name, or none.
  std::optional<QByteArray> Stream(QStringView name) {
    const Bytes entries{directory_};
    for (qsizetype entry = 0; entry + kEntrySize <= directory_.size(); entry += kEntrySize) {
      const int name_bytes = entries.At16(entry + 64);
      if (entries.At8(entry + 66) != kStreamEntry || name_bytes < 2 || name_bytes > 64) continue;
      QString entry_name;
      for (int offset = 0; offset + 2 < name_bytes; offset += 2)
        entry_name += QChar(entries.At16(entry + offset));
      if (entry_name.compare(name, Qt::CaseInsensitive) != 0) continue;
      const quint32 start = entries.At32(entry + 116);
      const quint32 size = entries.At32(entry + 120);
      QByteArray stream = size < mini_cutoff_ ? MiniChain(start) : SectorChain(start);
      if (stream.size() < size) Damaged();
      stream.truncate(size);
      return stream;
    }
    return std::nullopt;
  }

 private:
  static constexpr qsizetype kHeaderSize = 512;
  static constexpr qsizetype kEntrySize = 128;
  static constexpr int kSlotsInHeader = 109;
  static constexpr int kEmptyEntry = 0, kStorageEntry = 1, kStreamEntry = 2, kRootEntry = 5;
  static constexpr quint32 kLastSector = 0xFFFFFFFA;
  static constexpr quint32 kEndOfChain = 0xFFFFFFFE;

  // The header fills the first sector; the last may be cut short.
  QByteArrayView Sector(quint32 index) const {
    const qsizetype offset = (qsizetype{index} + 1) * sector_size_;
    if (offset >= file_.data.size()) Damaged();
    return file_.data.sliced(offset, std::min(sector_size_, file_.data.size() - offset));
  }

  // The pieces of a chain, which must end and may not loop.
  template <typename Piece>
  static QByteArray Chain(quint32 start, const std::vector<quint32>& table, Piece piece) {
    QByteArray bytes;
    size_t steps = 0;
    for (quint32 at = start; at != kEndOfChain; at = table[at]) {
      if (at >= table.size() || ++steps > table.size()) Damaged();
      bytes += piece(at);
    }
    return bytes;
  }

  QByteArray SectorChain(quint32 start) const {
    return Chain(start, table_, [this](quint32 at) { return Sector(at); });
  }

  // Small streams are kept in pieces inside the stream of the root entry, the directory's first.
  QByteArray MiniChain(quint32 start) {
    if (!mini_stream_) {
      mini_stream_ = SectorChain(Bytes{directory_}.At32(116));
      const quint32 first = file_.At32(0x3C);
      const QByteArray table = first >= kLastSector ? QByteArray() : SectorChain(first);
      for (qsizetype slot = 0; slot + 4 <= table.size(); slot += 4)
        mini_table_.push_back(Bytes{table}.At32(slot));
    }
    return Chain(start, mini_table_, [this](quint32 at) {
      const qsizetype offset = qsizetype{at} * mini_size_;
      if (offset + mini_size_ > mini_stream_->size()) Damaged();
      return QByteArrayView(*mini_stream_).sliced(offset, mini_size_);
    });
  }

  Bytes file_;
  qsizetype sector_size_ = 0;
  qsizetype mini_size_ = 0;
  quint32 mini_cutoff_ = 0;
  std::vector<quint32> table_;
  QByteArray directory_;
  std::optional<QByteArray> mini_stream_;
  std::vector<quint32> mini_table_;
};

namespace record {
constexpr quint16 kBof = 0x809, kDimensions = 0x200, kFormat = 0x41E, kSheet = 0x85, kLabel = 0x204,
                  kRichLabel = 0xD6, kNumber = 0x203, kRk = 0x27E, kSharedText = 0xFD, kBoolOrError = 0x205,
                  kFormula = 0x06, kBlank = 0x201, kManyRk = 0xBD, kManyBlanks = 0xBE;
}  // namespace record

constexpr qsizetype kLongestRecord = 8224;

// The shortest each record may be that the library reads fields of; the first number is for version 8.
qsizetype ShortestRecord(quint16 type, bool version8) {
  using namespace record;
  switch (type) {
    case kBof:
      return 4;
    case kDimensions:
      return version8 ? 14 : 10;
    case kFormat:
      return version8 ? 5 : 3;
    case kSheet:
      return version8 ? 8 : 7;
    case kLabel:
    case kRichLabel:
      return version8 ? 9 : 8;
    case kNumber:
    case kFormula:
      return 14;
    case kRk:
    case kSharedText:
      return 10;
    case kBoolOrError:
      return 8;
    case kBlank:
      return 6;
    case kManyRk:
    case kManyBlanks:
      return 8;
    default:
      return 0;
  }
}

// A record that holds a text gives its length, which must stay inside the record. Before version 8 the
// texts have no flags, and a number format counts its characters in one byte, as a sheet name always does.
void CheckText(quint16 type, const Bytes& record, bool version8) {
  using namespace record;
  const qsizetype count_at = type == kFormat                                          ? 2
                             : type == kSheet || type == kLabel || type == kRichLabel ? 6
                                                                                      : -1;
  if (count_at < 0) return;
  const bool one_byte = type == kSheet || (type == kFormat && !version8);
  const qsizetype count = one_byte ? record.At8(count_at) : record.At16(count_at);
  const qsizetype text = count_at + (one_byte ? 1 : 2) + (version8 ? 1 : 0);
  const bool wide = version8 && (record.At8(text - 1) & 1) != 0;
  if (text + count * (wide ? 2 : 1) > record.data.size()) Damaged();
}

// The workbook's own part comes first; each sheet's part after it gives its dimensions once.
void CheckRecords(const QByteArray& workbook) {
  const Bytes stream{workbook};
  bool version8 = false;
  int parts = 0;
  int dimensions = 0;
  for (qsizetype at = 0; at + 4 <= workbook.size();) {
    const quint16 type = stream.At16(at);
    const qsizetype length = stream.At16(at + 2);
    // The format's records hold no more than 8224 bytes, which is all the library makes room for.
    if (length > kLongestRecord || at + 4 + length > workbook.size()) Damaged();
    const Bytes record{QByteArrayView(workbook).sliced(at + 4, length)};
    if (length < ShortestRecord(type, version8)) Damaged();
    if (type == record::kBof) {
      version8 = record.At16(0) >= 0x600;
      ++parts;
      dimensions = 0;
    }
    if (type == record::kDimensions) {
      if (parts < 2 || ++dimensions > 1) Damaged();
      // The format holds no more than 65536 rows of 256 columns.
      const quint32 rows = version8 ? record.At32(4) : record.At16(2);
      if (rows > 65536 || record.At16(version8 ? 10 : 6) > 256) Damaged();
    }
    CheckText(type, record, version8);
    at += 4 + length;
  }
}

// The library trusts what a file says of itself, so the workbook stream is walked here first.
void CheckLegacyWorkbook(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw Exception(path + ": " + file.errorString());
  const QByteArray bytes = file.readAll();
  CompoundFile compound(bytes);
  std::optional<QByteArray> workbook = compound.Stream(u"Workbook");
  if (!workbook) workbook = compound.Stream(u"Book");
  if (!workbook) Damaged();
  CheckRecords(*workbook);
}

// What the library read, in a form that can cross a pipe: the sheets' names, then per sheet its rows.
struct LegacyBook {
  QStringList sheets;
  std::vector<SheetRows> cells;
};

SheetRows ReadLegacySheet(const void* book, int index) {
  Check(freexl_select_active_worksheet(book, index));
  unsigned row_count = 0;
  unsigned short column_count = 0;
  Check(freexl_worksheet_dimensions(book, &row_count, &column_count));
  // The sheet's dimensions may claim far more than it holds: only the cells that hold something are kept.
  SheetRows rows(row_count);
  for (unsigned row = 0; row < row_count; ++row) {
    for (unsigned short column = 0; column < column_count; ++column) {
      FreeXL_CellValue cell;
      Check(freexl_get_cell_value(book, row, column, &cell));
      if (cell.type == FREEXL_CELL_NULL) continue;
      rows[row].resize(column);
      rows[row] << CellValue(cell);
    }
  }
  return rows;
}

LegacyBook ReadLegacyBook(const QString& path) {
  CheckLegacyWorkbook(path);
  const void* handle = nullptr;
  const int status = freexl_open(QFile::encodeName(path), &handle);
  const std::unique_ptr<const void, int (*)(const void*)> book{handle, freexl_close};
  Check(status);
  unsigned protection = 0;
  Check(freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection));
  if (protection == FREEXL_BIFF_OBFUSCATED) throw Exception("The workbook is protected by a password");
  unsigned count = 0;
  Check(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count));
  LegacyBook read;
  for (unsigned index = 0; index < count; ++index) {
    const char* name = nullptr;
    Check(freexl_get_worksheet_name(handle, index, &name));
    read.sheets << QString::fromUtf8(name);
    read.cells.push_back(ReadLegacySheet(handle, static_cast<int>(index)));
  }
  return read;
}

// A cell crosses the pipe as its kind and value: text, number, date (a day number) or nothing.
void WriteCell(QDataStream& out, const QVariant& cell) {
  if (!cell.isValid()) {
    out << quint8(0);
  } else if (cell.typeId() == QMetaType::QString) {
    out << quint8(1) << cell.toString();
  } else if (cell.typeId() == QMetaType::Double) {
    out << quint8(2) << cell.toDouble();
  } else {
    out << quint8(3) << VarToDateTime(cell);
  }
}

QVariant ReadCell(QDataStream& in) {
  quint8 kind = 0;
  in >> kind;
  QString text;
  double number = 0;
  switch (kind) {
    case 1:
      in >> text;
      return text;
    case 2:
      in >> number;
      return number;
    case 3:
      in >> number;
      return VarFromDateTime(number);
    default:
      return {};
  }
}

QByteArray Serialized(const LegacyBook& book) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << book.sheets;
  for (const SheetRows& rows : book.cells) {
    out << quint32(rows.size());
    for (const QVariantList& row : rows) {
      out << quint32(row.size());
      for (const QVariant& cell : row) WriteCell(out, cell);
    }
  }
  return bytes;
}

LegacyBook Deserialized(const QByteArray& bytes) {
  QDataStream in(bytes);
  LegacyBook book;
  in >> book.sheets;
  for (qsizetype sheet = 0; sheet < book.sheets.size(); ++sheet) {
    quint32 row_count = 0;
    in >> row_count;
    SheetRows& rows = book.cells.emplace_back();
    for (quint32 row = 0; row < row_count && in.status() == QDataStream::Ok; ++row) {
      quint32 cell_count = 0;
      in >> cell_count;
      QVariantList& cells = rows.emplace_back();
      for (quint32 cell = 0; cell < cell_count && in.status() == QDataStream::Ok; ++cell)
        cells << ReadCell(in);
    }
  }
  if (in.status() != QDataStream::Ok) Damaged();
  return book;
}

bool WriteAll(int descriptor, QByteArrayView bytes) {
  for (qsizetype written = 0; written < bytes.size();) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += step;
  }
  return true;
}

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// How the reading child ends when it ends by itself; any other end means that it stopped on a fault.
constexpr int kChildRead = 0, kChildRefused = 97, kChildDamaged = 98;

// The child may read, and may only write its answer down the pipe: it holds no other descriptor of the
// program's (databases, logs), works in a folder of its own, and can make no file grow. A fault ends it by
// its signal, whoever had set a handler for it.
void ConfineReadingChild(int answer, const char* folder) {
  ::close_range(3, static_cast<unsigned>(answer) - 1, 0);
  ::close_range(static_cast<unsigned>(answer) + 1, ~0U, 0);
  if (::chdir(folder) != 0) ::_exit(2);
  ::setenv("TMPDIR", folder, 1);
  const rlimit no_files{0, 0};
  ::setrlimit(RLIMIT_FSIZE, &no_files);
  ::signal(SIGXFSZ, SIG_IGN);
  for (const int fault : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP}) ::signal(fault, SIG_DFL);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
}

// Hands on what the child writes to its standard error, which may not be a file of its own: the child can
// make no file grow, so a report of its fault would be lost on the way to a file.
void PassOn(int from, bool& open) {
  char buffer[4096];
  const ssize_t got = ::read(from, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return;
  if (got <= 0) {
    open = false;
    return;
  }
  [[maybe_unused]] const bool written = WriteAll(STDERR_FILENO, QByteArrayView(buffer, got));
}

}  // namespace

// The library is not safe against every file: a crafted one has overflowed its stack, another read beyond
// its buffer. So it reads the workbook in a child process, whose end, however it comes, leaves the program
// running.
QByteArray ReadInReadingChild(const std::function<QByteArray()>& read) {
  const QTemporaryDir folder(QDir::tempPath() + "/kavrel-xls-XXXXXX");
  if (!folder.isValid()) throw Exception("The workbook cannot be read: " + folder.errorString());
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray folder_name = QFile::encodeName(folder.path());
  int channel[2];
  int errors[2];
  if (::pipe(channel) != 0) throw Exception(QString("The workbook cannot be read: %1").arg(strerror(errno)));
  if (::pipe(errors) != 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    throw Exception(QString("The workbook cannot be read: %1").arg(strerror(errno)));
  }
  const pid_t child = ::fork();
  if (child < 0) {
    for (const int end : {channel[0], channel[1], errors[0], errors[1]}) ::close(end);
    throw Exception(QString("The workbook cannot be read: %1").arg(strerror(errno)));
  }
  if (child == 0) {
    ::close(channel[0]);
    ::close(errors[0]);
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[1]);
    ConfineReadingChild(channel[1], folder_name.constData());
    int code = kChildRead;
    QByteArray answer;
    try {
      answer = read();
    } catch (const Exception& error) {
      answer = error.Message().toUtf8();
      code = kChildRefused;
    } catch (...) {
      code = kChildDamaged;
    }
    ::_exit(WriteAll(channel[1], answer) ? code : kChildDamaged);
  }
  ::close(channel[1]);
  ::close(errors[1]);
  QByteArray answer;
  bool answering = true;
  bool reporting = true;
  while (answering || reporting) {
    pollfd ends[] = {{answering ? channel[0] : -1, POLLIN, 0}, {reporting ? errors[0] : -1, POLLIN, 0}};
    if (::poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ends[0].revents != 0) {
      char buffer[65536];
      const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
      if (got > 0)
        answer.append(buffer, got);
      else if (got == 0 || errno != EINTR)
        answering = false;
    }
    if (ends[1].revents != 0) PassOn(errors[0], reporting);
  }
  ::close(channel[0]);
  ::close(errors[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kChildDamaged) Damaged();
  if (code == kChildRefused) throw Exception(QString::fromUtf8(answer));
  if (code != kChildRead)
    throw EWorkbookReaderStopped(
        QString("The file could not be read as a workbook: the reader of old workbooks stopped on it (%1)")
            .arg(WIFSIGNALED(status) ? QString(strsignal(WTERMSIG(status))) : QString("exit %1").arg(code)));
  return answer;
}

namespace {

LegacyBook ReadLegacyBookApart(const QString& path) {
  const QString full_path = QFileInfo(path).absoluteFilePath();
  return Deserialized(ReadInReadingChild([&] { return Serialized(ReadLegacyBook(full_path)); }));
}

class XlsReader : public WorkbookReader {
 public:
  explicit XlsReader(const QString& path) : book_(ReadLegacyBookApart(path)) { sheet_names_ = book_.sheets; }

 private:
  SheetRows ReadCells(int index) override {
    if (index < 0 || index >= static_cast<int>(book_.cells.size()))
      throw Exception(QString("The workbook has no sheet %1").arg(index));
    return book_.cells[index];
  }

  LegacyBook book_;
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenXls(const QString& path) { return std::make_unique<XlsReader>(path); }
