#include <gmock/gmock.h>

#include "platform/base/variant.h"
#include "platform/data/data_link.h"
#include "platform/data/memory_dataset.h"
#include "tests/support/printers.h"

namespace {

using testing::ElementsAre;

// Three rows with the cursor on the first one, "ışık". The tests rely on that start, on the NULL
// amount of the third row, and on the column order, since some of them address columns by number.
class Lines : public testing::Test {
 protected:
  Lines() {
    // The handler reads and writes through the dataset's own fields, so it works on whichever row
    // those fields show at that moment.
    lines.OnCalcFields = [this] { lines["DOUBLED"] = lines["MIKTAR"].AsFloat() * 2; };
    lines.AppendRecord({"ışık", 1.5});
    lines.AppendRecord({"B", 7});
    lines.AppendRecord({"Çay", QVariant()});
    lines.First();
  }

  // Walks the dataset with its own cursor. A pending change is therefore posted, an untouched
  // insert is dropped, and the last row is current afterwards.
  QStringList Codes() {
    QStringList codes;
    for (auto& row : lines) codes << row["kod"].AsString();
    return codes;
  }

  TMemDataSet lines{{{"KOD", ftString, 5},
                     {"MIKTAR", ftFloat},
                     {"TARIH", ftDateTime},
                     {"DOUBLED", ftFloat, 0, fkCalculated}}};
};

// Stands for a data-aware edit.
struct FakeEdit {
  // The handlers are set before the source is attached, so that the notice of attaching already
  // fills the text. They capture this object's address, so a FakeEdit must not be copied or moved.
  FakeEdit(TDataSet& dataset, const QString& field) {
    // There is no field while the dataset is closed or gone, and the text is then empty.
    link.OnDataChange = [this] { text = link.Field() ? link.Field()->Text() : QString(); };
    link.OnUpdateData = [this] { link.Field()->SetText(text); };
    link.SetFieldName(field);
    link.SetDataSource(&dataset.Source());
  }
  // Edit() comes first because it may refuse, and then the text must stay as it was. Modified()
  // marks the text as not yet written; it reaches the field when the dataset posts and asks the
  // link through OnUpdateData.
  bool Type(const QString& typed) {
    if (!link.Edit()) return false;
    text = typed;
    link.Modified();
    return true;
  }

  QString text;
  TFieldDataLink link;
};

TEST(RowStore, KeepsEveryKindOfCellAndNull) {
  RowStore rows(
      {CellKind::kInteger, CellKind::kText, CellKind::kText, CellKind::kBytes, CellKind::kDateTime});
  rows.AppendRow();
  rows.SetInteger(0, 0, qint64{1} << 40);
  // The characters take one to four bytes in UTF-8, and the last one is a surrogate pair in a
  // QString, so bytes, code units and characters all differ in number.
  rows.SetUtf8(0, 1, "Ağ€ş😀");
  // An empty text is a value and must stay distinct from NULL.
  rows.SetUtf8(0, 2, "");
  rows.SetBytes(0, 3, QByteArray("a\0b", 3));
  // Inserting before row 0 moves the filled row to index 1 with all its cells, and the new row 0
  // starts out NULL.
  rows.InsertRow(0);

  EXPECT_FALSE(rows.Value(0, 1).isValid());
  EXPECT_EQ(rows.Value(1, 0).toLongLong(), qint64{1} << 40);
  EXPECT_EQ(rows.Value(1, 1).toString(), "Ağ€ş😀");
  EXPECT_FALSE(rows.IsNull(1, 2));
  EXPECT_EQ(rows.Bytes(1, 3).size(), 3);
  EXPECT_TRUE(rows.IsNull(1, 4));
}

TEST_F(Lines, FieldsConvertCutAndRefuse) {
  // KOD is five characters wide, so the seven are cut to "ABCDE" without an error. This first
  // write also moves the dataset into its edit state.
  lines["KOD"] = "ABCDEFG";
  lines["TARIH"].SetText("31.01.2024");
  lines["MIKTAR"].SetText("1234,5");
  lines["MIKTAR"].DisplayFormat = "#,##0.00";

  EXPECT_EQ(lines.State(), dsEdit);
  EXPECT_EQ(lines["KOD"].AsString(), "ABCDE");
  // The old value comes from the stored row, which the edit has not touched yet.
  EXPECT_EQ(lines["KOD"].OldValue().toString(), "ışık");
  EXPECT_EQ(lines["TARIH"].AsDateTime(), EncodeDate(2024, 1, 31));
  EXPECT_EQ(lines["MIKTAR"].DisplayText(), "1.234,50");
  // A text that cannot be converted leaves the field's earlier value in place; the last line of
  // the test still finds 1234.5.
  EXPECT_THROW(lines["MIKTAR"].SetText("x"), EDatabaseError);
  EXPECT_THROW(lines["KOD"].AsInteger(), EConvertError);
  EXPECT_THROW(lines["NONE"], EDatabaseError);

  // An input mask with nothing typed into it counts as empty and gives NULL, not a conversion
  // error.
  lines["TARIH"].SetText("__.__.____");
  EXPECT_TRUE(lines["TARIH"].IsNull());
  // The handler sees the new value already in the field: AsFloat() gives -1 here. When it aborts,
  // the field has to go back to 1234.5.
  lines["MIKTAR"].OnValidate = [](TField& field) {
    if (field.AsFloat() < 0) Abort();
  };
  EXPECT_THROW(lines["MIKTAR"] = -1, EAbort);
  EXPECT_EQ(lines["MIKTAR"].AsFloat(), 1234.5);
}

TEST_F(Lines, TypedWritesCutAndConvertAsAVariantDoes) {
  // QString shares its buffer between copies, so cutting the field's text must not shorten the
  // caller's string.
  const QString code = "ABCDEFG";
  lines["KOD"] = code;
  EXPECT_EQ(lines["KOD"].AsString(), "ABCDE");
  EXPECT_EQ(code, "ABCDEFG");
  lines["KOD"] = QString("XYZUVWQ");
  EXPECT_EQ(lines["KOD"].AsString(), "XYZUV");
  // The number is turned into text first and then cut like any other text: 1234567 becomes
  // "12345".
  lines["KOD"].SetAsInteger(1234567);
  EXPECT_EQ(lines["KOD"].AsString(), "12345");

  lines["MIKTAR"].SetAsInteger(3);
  EXPECT_EQ(lines["MIKTAR"].Value(), QVariant(3.0));
  lines["MIKTAR"].SetAsString("2,5");
  EXPECT_EQ(lines["MIKTAR"].Value(), QVariant(2.5));

  const TDateTime noon = EncodeDate(2024, 1, 31) + 0.5;
  lines["TARIH"].SetAsDateTime(noon);
  EXPECT_EQ(lines["TARIH"].AsDateTime(), noon);
  lines["TARIH"].SetAsDateTime(kNoDate);
  EXPECT_TRUE(lines["TARIH"].IsNull());
  // 0.25 is six in the morning with no day part. It is a value, unlike kNoDate, which is stored as
  // NULL.
  lines["TARIH"].SetAsDateTime(0.25);
  EXPECT_EQ(lines["TARIH"].AsDateTime(), 0.25);
}

TEST_F(Lines, MovingPostsAChangedRowAndDropsAnUntouchedInsert) {
  // Next() posts "A", Insert() opens a row before "B", and Append() posts "AB" before opening an
  // empty row at the end. Codes() then moves away from that empty row, which vanishes, so four
  // codes remain.
  lines["KOD"] = "A";
  lines.Next();
  lines.Insert();
  lines["KOD"] = "AB";
  lines.Append();
  EXPECT_THAT(Codes(), ElementsAre("A", "AB", "B", "Çay"));

  lines["KOD"] = "Z";
  lines.Cancel();
  EXPECT_EQ(lines["KOD"].AsString(), "Çay");
  // Deleting the last row leaves the cursor on the one before it, as there is none after it.
  lines.Delete();
  EXPECT_EQ(lines["KOD"].AsString(), "B");
  // The rows are now "A", "AB" and "B" with the cursor on the third, so only two of the nine steps
  // back can be made, and the result tells how many were.
  EXPECT_EQ(lines.MoveBy(-9), -2);
  EXPECT_TRUE(lines.Bof());
}

TEST_F(Lines, ARefusedPostKeepsTheEdit) {
  // Abort itself serves as the handler. Next() has to post before it moves, so the exception
  // leaves the cursor, the edit and the stored row as they were.
  lines.BeforePost = Abort;
  lines["KOD"] = "A";
  EXPECT_THROW(lines.Next(), EAbort);
  EXPECT_EQ(lines.State(), dsEdit);
  EXPECT_EQ(lines.Rows().Value(0, 0).toString(), "ışık");
}

TEST_F(Lines, AnyRowIsReadWithoutMoving) {
  lines["MIKTAR"] = 4;
  // Row 1 is calculated while row 0 is being edited: 7 * 2 is 14. Row 0 gives 8 from the pending
  // 4, where the stored 1.5 would give 3. Neither reading may move the cursor or lose the edit.
  EXPECT_EQ(lines.ValueAt(1, 3).toDouble(), 14);
  EXPECT_EQ(lines.ValueAt(0, 3).toDouble(), 8);
  EXPECT_FALSE(lines.ValueAt(2, 1).isValid());
  EXPECT_EQ(lines.CurrentRow(), 0);
  EXPECT_EQ(lines["MIKTAR"].AsFloat(), 4);
}

// A text read again is the row's as it is now, whatever became of one read before; a NULL number reads 0.
TEST_F(Lines, ReadsEachRowAsItIsNow) {
  QString first = lines["KOD"].AsString();
  // Changing the returned copy must not reach the field's own text.
  first.append(u'x');
  EXPECT_EQ(lines["KOD"].AsString(), "ışık");
  lines["KOD"] = "B";
  lines.Post();
  EXPECT_EQ(lines["KOD"].AsString(), "B");
  lines.Next();
  EXPECT_EQ(lines["KOD"].AsString(), "B");
  lines.Next();
  EXPECT_EQ(lines["KOD"].AsString(), "Çay");
  EXPECT_EQ(lines["MIKTAR"].AsFloat(), 0);
  EXPECT_EQ(lines["MIKTAR"].AsInteger(), 0);
  EXPECT_EQ(first, "ışıkx");
}

TEST_F(Lines, LocatesAndSortsAsTurkish) {
  EXPECT_EQ(lines.FindRow("KOD", {"IŞIK"}), -1);
  EXPECT_EQ(lines.FindRow("KOD", {"IŞ"}, {.CaseInsensitive = true, .PartialKey = true}), 0);
  // The values stand in the order of the field names, which are separated by semicolons.
  EXPECT_TRUE(lines.Locate("KOD;MIKTAR", {"B", 7}));
  EXPECT_EQ(lines.CurrentRow(), 1);
  lines.SortBy("KOD DESC");
  EXPECT_THAT(Codes(), ElementsAre("ışık", "Çay", "B"));
}

TEST_F(Lines, TypingEditsEscResetsAndPostFlushes) {
  FakeEdit edit(lines, "MIKTAR");
  ASSERT_TRUE(edit.Type("9"));
  EXPECT_EQ(lines.State(), dsEdit);
  // A change to another field must not overwrite a text that is still being typed. Only Reset()
  // brings the row's value back.
  lines["KOD"] = "A";
  EXPECT_EQ(edit.text, "9");
  edit.link.Reset();
  EXPECT_EQ(edit.text, "1,5");

  // The bad text waits in the control until Post() asks for it, and only then fails to convert.
  // The edit stays open, so a corrected text can be posted next.
  edit.Type("x");
  EXPECT_THROW(lines.Post(), EDatabaseError);
  edit.Type("3");
  lines.Post();
  EXPECT_EQ(lines.Rows().Float(0, 1), 3);

  lines.ReadOnly = true;
  EXPECT_FALSE(edit.Type("4"));
}

TEST_F(Lines, DisabledControlsAreRefreshedOnceAtTheEnd) {
  FakeEdit edit(lines, "KOD");
  int changes = 0;
  lines.Source().OnDataChange = [&](TField*) { ++changes; };
  {
    // Controls are held still until this object leaves its scope. Codes() passes over three rows
    // meanwhile, yet the edit shows the old text inside the scope and hears a single change after
    // it.
    const ControlsDisabled still(lines);
    Codes();
    EXPECT_EQ(edit.text, "ışık");
  }
  EXPECT_EQ(edit.text, "Çay");
  EXPECT_EQ(changes, 1);
}

// A control's handler may move other controls between datasets while the links hear of a change: one that
// left hears no more of this dataset's notice, and one that came hears only what its binding shows it.
TEST_F(Lines, LinksMovedByAHandlerHearOnlyTheDatasetTheyFollow) {
  TMemDataSet other{{{"KOD", ftString, 5}}};
  other.AppendRecord({"X"});
  other.First();
  // The order of binding matters: first must hear the notice before the others, so that its
  // handler moves them while the notice is still under way.
  FakeEdit first(lines, "KOD"), leaving(lines, "KOD"), staying(lines, "KOD"), coming(other, "KOD");
  QStringList heard;
  const auto follow = [&](FakeEdit& edit, const QString& name) {
    edit.link.OnDataChange = [&edit, &heard, name] {
      edit.text = edit.link.Field() ? edit.link.Field()->Text() : QString();
      heard << name + ":" + edit.text;
    };
  };
  follow(leaving, "leaving");
  follow(staying, "staying");
  follow(coming, "coming");
  first.link.OnDataChange = [&] {
    first.text = first.link.Field()->Text();
    leaving.link.SetDataSource(&other.Source());
    coming.link.SetDataSource(&lines.Source());
  };
  lines.Next();
  EXPECT_EQ(first.text, "B");
  // A link that changes its source hears twice, once without a field and once with the new row.
  // After that, leaving must not hear "B", and coming must not hear it a second time from the
  // notice it joined. Only staying is still to be told.
  EXPECT_THAT(heard, ElementsAre("leaving:", "leaving:X", "coming:", "coming:B", "staying:B"));
}

TEST(FieldNames, FindTheFirstFieldOfANameInAnyCase) {
  std::vector<TFieldDef> defs;
  for (int i = 0; i < 40; ++i) defs.push_back({QString("F%1").arg(i), ftInteger});
  defs.push_back({"f7", ftString, 3});  // a join may give two columns one name
  TMemDataSet set(defs);
  for (int i = 0; i < 40; ++i) {
    // "f7" finds index 7 and not the later column 40 of the same name. That column is also why
    // "F40" does not exist.
    const TField* field = set.FindField(QString("f%1").arg(i));
    ASSERT_NE(field, nullptr) << i;
    EXPECT_EQ(field->Index(), i);
  }
  EXPECT_EQ(set.FindField(u"F40"), nullptr);
  EXPECT_EQ(set.FindField(""), nullptr);

  set.Close();
  EXPECT_EQ(set.FindField("F1"), nullptr);
}

TEST(FieldNames, FoundByALiteralFollowTheFieldsOfEachOpening) {
  TMemDataSet first({{"KOD", ftString, 5}, {"MIKTAR", ftFloat}});
  TMemDataSet second({{"MIKTAR", ftFloat}, {"ADI", ftString, 10}});
  TMemDataSet copy;
  copy.CopyFrom(first);
  // The second round repeats the same literals, so that an answer kept from the first, found or
  // not found, is checked as well.
  for (int twice = 0; twice < 2; ++twice) {
    ASSERT_NE(copy.FindKnownField("miktar"), nullptr);
    EXPECT_EQ(copy.FindKnownField("miktar")->Index(), 1);
    EXPECT_EQ(copy.FindKnownField("ADI"), nullptr);
  }
  copy.Close();
  EXPECT_EQ(copy.FindKnownField("miktar"), nullptr);

  // MIKTAR moves from index 1 to 0 and back to 1 with the openings, so nothing remembered for a
  // literal may outlive the fields it was found in.
  copy.CopyFrom(second);
  EXPECT_EQ(copy.FindKnownField("miktar")->Index(), 0);
  EXPECT_EQ(&copy.KnownField("ADI"), copy.FindField("ADI"));
  EXPECT_THROW(copy.KnownField("KOD"), EDatabaseError);
  copy.CopyFrom(first);
  EXPECT_EQ(copy.KnownField("miktar").Index(), 1);
}

// A field object outlives an opening with other fields: the dataset takes it back when its name returns.
TEST(FieldNames, AnOpeningWithOtherFieldsTakesTheSameFieldsBack) {
  TMemDataSet first({{"KOD", ftString, 5}, {"MIKTAR", ftFloat}});
  TMemDataSet second({{"MIKTAR", ftFloat}, {"ADI", ftString, 10}});
  TMemDataSet copy;
  copy.CopyFrom(first);
  // Code that holds a field's address relies on this: the object stays the same while its index
  // follows the fields now open.
  const TField* amount = copy.FindField("MIKTAR");
  copy.CopyFrom(second);
  EXPECT_EQ(copy.FindField("MIKTAR"), amount);
  const TField* name = copy.FindField("ADI");
  copy.CopyFrom(first);
  EXPECT_EQ(copy.FindField("MIKTAR"), amount);
  copy.CopyFrom(second);
  EXPECT_EQ(copy.FindField("ADI"), name);
  EXPECT_EQ(copy.FindField("MIKTAR")->Index(), 0);
}

// Read again over the definitions it had, a closed dataset takes back its fields and their version, so that
// a control held still through the reading keeps its field; over other definitions of the same names the
// fields are defined anew, under a version never seen before, and the control finds its field again.
TEST(FieldNames, RetiredFieldsComeBackOnlyWithTheirOwnDefinitions) {
  TMemDataSet counted({{"KOD", ftString, 5}, {"MIKTAR", ftFloat}});
  TMemDataSet described({{"KOD", ftString, 5}, {"MIKTAR", ftString, 8}});
  counted.AppendRecord({"A", 2.5});
  described.AppendRecord({"B", "iki"});
  TMemDataSet copy;
  FakeEdit edit(copy, "MIKTAR");
  copy.CopyFrom(counted);
  const TField* amount = copy.FindField("MIKTAR");
  const quint64 counted_version = copy.FieldsVersion();

  copy.CopyFrom(counted);
  EXPECT_EQ(copy.FieldsVersion(), counted_version);
  EXPECT_EQ(copy.FindField("MIKTAR"), amount);
  EXPECT_EQ(edit.link.Field(), amount);
  EXPECT_EQ(edit.text, counted["MIKTAR"].Text());

  // The second pass returns to the first definitions, but others were open in between, so even
  // then the old version must not come back.
  for (TMemDataSet* source : {&described, &counted}) {
    copy.CopyFrom(*source);
    EXPECT_NE(copy.FieldsVersion(), counted_version);
    EXPECT_EQ(copy["MIKTAR"].DataType(), source->FieldByName("MIKTAR").DataType());
    EXPECT_EQ(edit.link.Field(), copy.FindField("MIKTAR"));
    EXPECT_EQ(edit.text, source->FieldByName("MIKTAR").Text());
  }
}

// Shows which fields a dataset walks as written.
class WideRow : public TMemDataSet {
 public:
  using TMemDataSet::TMemDataSet;
  std::vector<int> Held(int first, int count) const {
    std::vector<int> held;
    // Returning false lets the walk go on to the next field.
    VisitHeldFields(first, count, [&](const TField& field) {
      held.push_back(field.Index());
      return false;
    });
    return held;
  }
};

// A wide row walks only the fields that were written, on either side of the 64th and the 128th.
TEST(WideRows, OnlyTheWrittenFieldsAreWalkedPostedAndLetGo) {
  std::vector<TFieldDef> defs;
  for (int i = 0; i < 130; ++i) defs.push_back({QString("F%1").arg(i), ftInteger});
  WideRow set(defs);
  // These are the first and last fields of each group of 64, and both fields of the remainder, as
  // 130 is 64 + 64 + 2.
  const std::vector written{0, 63, 64, 127, 128, 129};
  set.Append();
  for (const int i : written) set.Field(i) = i + 1;
  EXPECT_TRUE(set.Modified());
  EXPECT_EQ(set.Held(0, 130), written);
  // The second argument is a count: 68 fields from 60 on end at 127, so 128 is left out.
  EXPECT_THAT(set.Held(60, 68), ElementsAre(63, 64, 127));
  EXPECT_THAT(set.Held(64, 64), ElementsAre(64, 127));
  EXPECT_THAT(set.Held(128, 2), ElementsAre(128, 129));
  EXPECT_THAT(set.Held(65, 0), ElementsAre());
  set.Post();
  for (int i = 0; i < 130; ++i)
    EXPECT_EQ(set.Rows().IsNull(0, i), std::ranges::find(written, i) == written.end()) << i;
  EXPECT_FALSE(set.Modified());

  // Posting let go of the earlier written fields, so only the two changed in this new edit are
  // held.
  set.Field(64) = 7;
  set.Field(129) = 8;
  EXPECT_THAT(set.Held(0, 130), ElementsAre(64, 129));
  set.Cancel();
  // Cancelling brings back the posted values, which were the index plus one: 65 and 130.
  EXPECT_EQ(set.Field(64).AsInteger(), 65);
  EXPECT_EQ(set.Field(129).AsInteger(), 130);
  EXPECT_THAT(set.Held(0, 130), ElementsAre());
  set.Append();
  // The new row must not show values left over from the row that was current before.
  for (const int i : written) EXPECT_TRUE(set.Field(i).IsNull()) << i;
  EXPECT_FALSE(set.Modified());
}

TEST_F(Lines, FieldsSurviveReopeningAndLinksTheirDataset) {
  auto copy = std::make_unique<TMemDataSet>();
  // The link is made before the dataset has any fields, and finds its own once the dataset opens.
  FakeEdit edit(*copy, "KOD");
  copy->CopyFrom(lines);
  const TField& code = (*copy)["KOD"];
  copy->Close();
  EXPECT_EQ(edit.text, "");
  copy->CopyFrom(lines);
  EXPECT_EQ(code.AsString(), "ışık");
  EXPECT_EQ(edit.text, "ışık");

  // The dataset goes before the control does, so the link has to forget it and refuse to edit from
  // then on.
  copy.reset();
  EXPECT_EQ(edit.link.Field(), nullptr);
  EXPECT_FALSE(edit.Type("A"));
}

}  // namespace
