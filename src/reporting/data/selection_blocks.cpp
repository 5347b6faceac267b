/*
 * Turns a ReportSelection into numbered arrays and back. SelectionToArrays writes each order entry
 * and restriction line at its own index across parallel arrays, and ArraysToSelection reads the
 * same indexes, checks every number and value, and replaces the selection only at the end.
 * StoredField and FieldOf are inverses and must change together. Quick restrictions and the
 * heading field are not stored.
 */
#include "reporting/data/selection_blocks.h"

#include "core/baselib/warning.h"
#include "reporting/data/layout_library.h"
#include "reporting/data/report_clauses.h"

namespace {

constexpr int kDraftDoesNotFit = -90302;

enum ArrayId {
  kBreakInfo = 1,
  kBreakOrderInfo = 3,
  kOrderSum = 4,
  kSelectInfo = 5,
  kSelectTypeInfo = 6,
  kSelectInfoDetail = 7,
  kSelectInfoAndOr = 8,
  kSelectInfoNot = 9,  // true is "is"
  kParantezler = 22,
};

// ArrayOfBlockKey indexes this list by a key's distance from kFirstBlock, so the order matters:
// distance 2 is kOrderSum, whose id is 4.
constexpr ArrayId kBlocks[] = {kBreakInfo,       kBreakOrderInfo, kOrderSum,
                               kSelectInfo,      kSelectTypeInfo, kSelectInfoDetail,
                               kSelectInfoAndOr, kSelectInfoNot,  kParantezler};

constexpr int kValueSize = 1000;

// This number means no field, so the fields from there on are stored one higher.
constexpr int kNoField = 255;

// Field 254 is stored as 254, field 255 as 256, and -1 as 255.
int StoredField(int field) { return field < 0 ? kNoField : field + (field >= kNoField); }

void Require(bool condition) {
  if (!condition) RaiseWarning(kDraftDoesNotFit);
}

// Callers sort out kNoField first, since 255 itself would be taken here for field 255. A stored
// 256 gives 255.
int FieldOf(int stored, const ReportSelection& selection) {
  const int field = stored - (stored > kNoField);
  Require(field >= 0 && field < std::ssize(selection.fields));
  return field;
}

// The tag field is the last, so its place moves whenever a user-defined field is added.
int TagField(const ReportSelection& selection) {
  Require(!selection.fields.empty() && selection.fields.back().source == fstTag);
  return static_cast<int>(selection.fields.size()) - 1;
}

RestrictionEntry ReadCondition(const TKavArray& arrays, int index, const ReportSelection& selection) {
  const auto read = [&](ArrayId id) { return arrays.GetVal1(id, index); };
  RestrictionEntry entry{.kind = static_cast<RestrictionKind>(read(kSelectTypeInfo).toInt()),
                         .value = read(kSelectInfoDetail).toString(),
                         .joined_by_and = read(kSelectInfoAndOr).toBool(),
                         .negated = !read(kSelectInfoNot).toBool()};
  // The stored field number is ignored for a tag, because the tag field may have had another place
  // when the draft was saved.
  if (entry.kind == RestrictionKind::kTag) {
    entry.field = TagField(selection);
  } else {
    entry.field = FieldOf(read(kSelectInfo).toInt(), selection);
    Require(entry.kind >= RestrictionKind::kEqual && entry.kind <= RestrictionKind::kInList);
    // The tag field goes only with kTag, so an ordinary comparison on it is refused.
    Require(selection.Field(entry.field).source != fstTag);
  }
  Require(LiteralsOf(entry.value, entry.kind).has_value());
  return entry;
}

}  // namespace

TKavArray SelectionToArrays(const ReportSelection& selection) {
  TKavArray arrays;
  // In the kind array 255 is also RestrictionKind::kNone, so one default serves all three.
  for (const ArrayId id : {kBreakInfo, kSelectInfo, kSelectTypeInfo}) arrays.AddArray(id, kNoField);
  for (const ArrayId id : {kBreakOrderInfo, kOrderSum, kSelectInfoAndOr, kSelectInfoNot})
    arrays.AddArray(id, false);
  arrays.AddArray(kSelectInfoDetail, QString(), kValueSize);
  arrays.AddArray(kParantezler, static_cast<int>(Bracket::kNone));

  for (int index = 0; const OrderEntry& entry : selection.order) {
    arrays.SetVal1(kBreakInfo, index, StoredField(entry.field));
    arrays.SetVal1(kBreakOrderInfo, index, entry.ascending);
    arrays.SetVal1(kOrderSum, index++, entry.subtotal);
  }
  for (int index = 0; const RestrictionEntry& entry : selection.restrictions) {
    // A condition not yet filled in is stored without a field, and reading skips it.
    arrays.SetVal1(kSelectInfo, index, StoredField(entry.kind == RestrictionKind::kNone ? -1 : entry.field));
    arrays.SetVal1(kSelectTypeInfo, index, static_cast<int>(entry.kind));
    arrays.SetVal1(kSelectInfoDetail, index, entry.value);
    arrays.SetVal1(kSelectInfoAndOr, index, entry.joined_by_and);
    arrays.SetVal1(kSelectInfoNot, index, !entry.negated);
    arrays.SetVal1(kParantezler, index++, static_cast<int>(entry.bracket));
  }
  return arrays;
}

void ArraysToSelection(const TKavArray& arrays, ReportSelection& selection) {
  // All work is done on a copy, so a failed check leaves the caller's selection untouched.
  ReportSelection loaded = selection;
  loaded.ClearRestrictions();
  loaded.heading_field = selection.heading_field;

  for (int index = 0; index < ReportSelection::kMaxOrderFields; ++index)
    if (const int field = arrays.GetVal1(kBreakInfo, index).toInt(); field != kNoField)
      loaded.order.push_back({FieldOf(field, selection), arrays.GetVal1(kBreakOrderInfo, index).toBool(),
                              arrays.GetVal1(kOrderSum, index).toBool()});

  // Every slot is visited, and empty ones are passed over, so gaps in the arrays close up in the
  // loaded list. The bracket is looked at first, as a bracket line has no field.
  for (int index = 0; index < ReportSelection::kMaxRestrictions; ++index) {
    const auto bracket = static_cast<Bracket>(arrays.GetVal1(kParantezler, index).toInt());
    Require(bracket >= Bracket::kNone && bracket <= Bracket::kOpen);
    if (bracket != Bracket::kNone)
      loaded.restrictions.push_back({.bracket = bracket});
    else if (arrays.GetVal1(kSelectInfo, index).toInt() != kNoField)
      loaded.restrictions.push_back(ReadCondition(arrays, index, selection));
  }
  Require(loaded.RestrictionsAreValid());
  selection = std::move(loaded);
}

int ArrayOfBlockKey(int key) { return kBlocks[key - pre_query_key::kFirstBlock]; }
