#pragma once

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "database/driver/kav_set.h"
#include "database/driver/logged_calls.h"

// Reads a table in packets of rows. Each packet starts after the key of the last row read, and moving
// backwards reads in the reversed order, so a table of any size costs the same to walk. NULL counts as the
// smallest key.
class TIntSQLQuery {
 public:
  // The settings take effect at the next open.
  TDataBaseType DataBaseType = dtMsSQL;
  // One table, or several with "," between them.
  QString TableName;
  // Names with ";" between them, each optionally followed by a blank and its direction.
  QString IndexFieldNames;
  QString Filter;
  // The select list; empty for all columns.
  QString SelectedFields;
  // The rows of a packet; -1 reads all at once.
  int MaxRecord = -1;
  bool IsItWorkPlace = false;
  std::function<void(QString& sql)> OnGridSQLGenereted;

  // Goes to the first row.
  void Open(std::shared_ptr<TKavrelBaseDbConnection> connection);
  void Close();
  // A further condition, and an order that comes before the index fields'.
  void SetFilter(const QString& condition) { extra_condition_ = condition; }
  void SetOrderFields(const QStringList& field_names, const QStringList& directions);

  // Each tells whether it reached a row. A move that finds none leaves the place from which the next one
  // starts.
  bool Fetch(TFetchOperation operation);
  // Goes to the first row whose leading index fields hold the values.
  bool FindKey(const QVariantList& values);
  // Whether a row holds the values in its leading index fields; the place stays.
  bool HasKey(const QVariantList& values) const;
  bool Found() const { return found_; }

  const ResultSet& Packet() const { return packet_; }
  // The current row's place in the packet.
  int Row() const { return row_; }

 private:
  struct SortKey {
    QString name;
    bool descending = false;
  };
  enum class PacketStart { kEdge, kSeek, kKeySearch };

  void CheckSettings() const;
  void MakeSortKeys();
  void ReadPacket(PacketStart start, bool reversed, const QString& condition, bool ordered = true);
  bool MoveToEdge(bool reversed);
  bool Step(bool reversed);
  bool ArriveAt(int row);

  QString SelectText(const QString& condition, bool reversed, bool ordered) const;
  QString KeyCondition(const QVariantList& values) const;
  QString TableText() const;
  QString SeekCondition(bool reversed) const;
  int ColumnOf(const SortKey& key) const;
  QString Literal(const SortKey& key, const QVariant& value) const;
  QVariant KeyValue(const SortKey& key, const QVariant& given) const;

  std::shared_ptr<TKavrelBaseDbConnection> connection_;
  QString extra_condition_;
  std::vector<SortKey> order_fields_;
  std::vector<SortKey> index_fields_;
  // The order fields, then the index fields that they lack: an order in which no two rows tie.
  std::vector<SortKey> sort_keys_;
  // The index field names that the sort keys were made from; stale when the order changed since.
  QString keys_of_;
  bool sort_keys_stale_ = true;

  ResultSet packet_;
  PacketStart start_ = PacketStart::kEdge;
  bool reversed_ = false;
  int row_ = 0;
  bool found_ = false;
  // The sort keys of the last row reached; empty before the first.
  QVariantList place_;
};
