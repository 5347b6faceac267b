/*
 * Wraps a single stream in a compound file. The whole sector layout is worked out beforehand, so
 * header, stream, directory and links can be written front to back without seeking. Sector numbers
 * count from 0 after the header, which makes the number of stream sectors also the number of the
 * directory's sector.
 */
#include <QIODevice>

#include "reporting/files/file_writers.h"
#include "reporting/files/little_endian.h"

// The sectors hold, in this order: the stream, the directory, the allocation table, and the rest of the list
// of that table's sectors, whose beginning is in the header.

namespace {

constexpr int kSector = 512;
constexpr int kLinksInSector = kSector / 4;
constexpr int kLinksInHeader = 109;
// A shorter stream would have to live in small sectors of its own.
constexpr int kShortestStream = 4096;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kTableSector = 0xFFFFFFFD;
constexpr quint32 kListSector = 0xFFFFFFFC;

enum EntryType { kUnused = 0, kStream = 2, kRoot = 5 };

int SectorsFor(qint64 items, int per_sector) {
  return static_cast<int>((items + per_sector - 1) / per_sector);
}

// An entry takes 128 bytes, so four fill the directory's sector. The length is in bytes and
// includes a closing zero: "Workbook" gives 18. Names can have at most 31 letters.
QByteArray Entry(const QString& name, EntryType type, quint32 child, quint32 start, quint32 size) {
  return Bytes()
      .Utf16(name)
      .Zeros(64 - 2 * name.size())
      .U16(name.isEmpty() ? 0 : 2 * name.size() + 2)
      .U8(type, 1)
      .U32(kFree, kFree, child)
      .Zeros(36)
      .U32(start, size, 0);
}

}  // namespace

void WriteCompoundFile(QIODevice& file, const QString& stream_name, QByteArray stream) {
  const int directory = SectorsFor(std::max<qint64>(stream.size(), kShortestStream), kSector);
  // The zeros become part of the stream, so the directory entry below gives the padded size.
  stream.append(qsizetype{directory} * kSector - stream.size(), '\0');
  int tables = 0;
  int lists = 0;
  // The table must also describe its own sectors and those of the list, so it grows until it
  // covers them. With 127 stream sectors, the directory and one table make 129, more than the 128
  // links of one table, so there are two.
  while (tables * kLinksInSector < directory + 1 + tables + lists)
    lists = SectorsFor(std::max(++tables - kLinksInHeader, 0), kLinksInSector - 1);
  const quint32 first_list = directory + 1 + tables;
  const auto table_sector = [&](int index) { return index < tables ? directory + 1 + index : kFree; };

  Bytes header;
  header.U32(0xE011CFD0, 0xE11AB1A1).Zeros(16).U16(0x3E, 3, 0xFFFE, 9, 6).Zeros(10);
  header.U32(tables, directory, 0, kShortestStream, kEndOfChain, 0, lists > 0 ? first_list : kEndOfChain,
             lists);
  // The fields above take 76 bytes, and 109 links of 4 bytes fill the header to exactly 512. Slots
  // without a table sector are marked free.
  for (int index = 0; index < kLinksInHeader; ++index) header.U32(table_sector(index));

  Bytes links;
  // Each stream sector links to the next. The two ends of chain close the stream and the
  // directory, which has one sector.
  for (int sector = 1; sector < directory; ++sector) links.U32(sector);
  links.U32(kEndOfChain, kEndOfChain);
  for (int index = 0; index < tables + lists; ++index) links.U32(index < tables ? kTableSector : kListSector);
  while (links.size() < tables * kSector) links.U32(kFree);
  for (int list = 0, index = kLinksInHeader; list < lists; ++list) {
    // The last slot of a list sector is kept for the link to the next one, hence 127 table sectors
    // in each.
    for (int slot = 1; slot < kLinksInSector; ++slot) links.U32(table_sector(index++));
    links.U32(list + 1 < lists ? first_list + list + 1 : kEndOfChain);
  }

  file.write(header);
  file.write(stream);
  file.write(Entry("Root Entry", kRoot, 1, kEndOfChain, 0) +
             Entry(stream_name, kStream, kFree, 0, stream.size()) +
             Entry({}, kUnused, kFree, 0, 0).repeated(2));
  file.write(links);
}
