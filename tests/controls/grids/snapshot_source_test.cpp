#include "controls/grids/snapshot_source.h"

#include "platform/data/memory_dataset.h"

namespace {

// Rows of an identity and a name, in the order of the identity.
std::unique_ptr<TMemDataSet> Rows(const std::vector<std::pair<int, QString>>& rows) {
  auto dataset =
      std::make_unique<TMemDataSet>(std::vector<TFieldDef>{{"NO", ftInteger}, {"AD", ftString, 20}});
  for (const auto& [number, name] : rows) dataset->AppendRecord({number, name});
  return dataset;
}

QString Names(const SnapshotSource& reading) {
  QStringList names;
  for (int record = 0; record < reading.RecordCount(); ++record)
    names << reading.FieldValue(record, "AD").toString();
  return names.join(' ');
}

// The readings that replace rows of one before them share its rows where they only add some at the end;
// each still shows only its own, whichever of them is read or replaced again.
TEST(SnapshotSource, ReadingsWithRowsReplacedShowOnlyTheirOwnRows) {
  const SnapshotSource first(*Rows({{1, "A"}, {2, "B"}, {3, "C"}}));
  const auto added = first.WithRowsReplaced(*Rows({{4, "D"}}), {"NO"}, {4});
  const auto added_again = added->WithRowsReplaced(*Rows({{5, "E"}, {6, "F"}}), {"NO"}, {5, 6});
  // Another row after the rows of `added`, where `added_again` put its own already.
  const auto beside = added->WithRowsReplaced(*Rows({{7, "G"}}), {"NO"}, {7});
  EXPECT_EQ(Names(first), "A B C");
  EXPECT_EQ(Names(*added), "A B C D");
  EXPECT_EQ(Names(*added_again), "A B C D E F");
  EXPECT_EQ(Names(*beside), "A B C D G");
  EXPECT_EQ(added_again->SameRecordsAs(*added), (std::vector<int>{0, 1, 2, 3, -1, -1}));

  // A row changed, one removed, one put between others, and a row added at the end of those.
  const auto changed = added_again->WithRowsReplaced(*Rows({{2, "b"}}), {"NO"}, {2});
  const auto removed = changed->WithRowsReplaced(*Rows({}), {"NO"}, {3});
  const auto between = removed->WithRowsReplaced(*Rows({{4, "d"}, {5, "e"}}), {"NO"}, {4, 5});
  const auto after = between->WithRowsReplaced(*Rows({{8, "H"}}), {"NO"}, {8});
  EXPECT_EQ(Names(*changed), "A b C D E F");
  EXPECT_EQ(Names(*removed), "A b D E F");
  EXPECT_EQ(Names(*between), "A b d e F");
  EXPECT_EQ(Names(*after), "A b d e F H");
  EXPECT_EQ(Names(*added_again), "A B C D E F");
  EXPECT_EQ(Names(*beside), "A B C D G");

  // Rows that do not come after all the others in their order, and rows put in an empty reading.
  const auto unordered = first.WithRowsReplaced(*Rows({{9, "I"}, {8, "J"}}), {"NO"}, {8, 9});
  const SnapshotSource empty(*Rows({}));
  const auto into_empty = empty.WithRowsReplaced(*Rows({{1, "A"}, {2, "B"}}), {"NO"}, {1, 2});
  EXPECT_EQ(Names(*unordered), "A B C J I");
  EXPECT_EQ(Names(*into_empty), "A B");
  EXPECT_EQ(Names(first), "A B C");
}

}  // namespace
