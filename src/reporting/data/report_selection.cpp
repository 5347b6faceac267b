/*
 * Checks and looks up what the user asks of a report. FindField turns a column name into an index
 * into `fields`, and Restricts, like the entries themselves, works on such indexes.
 * RestrictionsAreValid walks the list once, asking CanFollow about each place.
 */
#include "reporting/data/report_selection.h"

#include <algorithm>

#include "platform/base/text.h"

namespace {

// "(" and "Not (" begin an expression; "And (", "Or (" and ")" go on with one. A condition does either.
bool CanFollow(const RestrictionEntry& entry, bool at_start) {
  if (!entry.IsBracket()) return true;
  // At the start or after an opening bracket only "(" and "Not (" may stand. A ")" there is
  // refused too, so "( )" is not valid.
  return at_start == (entry.bracket == Bracket::kOpen || entry.bracket == Bracket::kNotOpen);
}

}  // namespace

const ReportField& ReportSelection::Field(int index) const {
  static const ReportField none;
  return index >= 0 && index < std::ssize(fields) ? fields[index] : none;
}

int ReportSelection::FindField(const QString& column) const {
  const auto found = std::ranges::find_if(fields, [&](const ReportField& field) {
    return SameText(field.column, column) || SameText(field.column.section('.', 1), column);
  });
  return found == fields.end() ? -1 : static_cast<int>(found - fields.begin());
}

bool ReportSelection::RestrictionsAreValid() const {
  int depth = 0;
  bool at_start = true;
  for (const RestrictionEntry& entry : restrictions) {
    const bool filled =
        entry.field >= 0 && entry.field < std::ssize(fields) && entry.kind != RestrictionKind::kNone;
    if (!CanFollow(entry, at_start) || !(entry.IsBracket() || filled)) return false;
    if (entry.IsBracket()) depth += entry.Opens() ? 1 : -1;
    // Catches ") (" style lists, whose depth would be back at 0 by the end. For "( A ) And ( B )"
    // the depth runs 1, 1, 0, 1, 1, 0.
    if (depth < 0) return false;
    at_start = entry.Opens();
  }
  return depth == 0;
}

bool ReportSelection::Restricts(const QString& column) const {
  const int field = FindField(column);
  const auto on_field = [field](const RestrictionEntry& entry) { return entry.field == field; };
  // Brackets have field -1, so without this test a column that is not found would match them.
  return field >= 0 &&
         (std::ranges::any_of(restrictions, on_field) || std::ranges::any_of(quick_restrictions, on_field));
}

bool ReportSelection::GetOrderSum(int entry) const {
  return entry >= 0 && entry < std::ssize(order) && order[entry].subtotal;
}

bool ReportSelection::Orderable(int field) const {
  if (orderable.isEmpty()) return true;
  const QString name = Field(field).column.section('.', -1);
  return std::ranges::any_of(orderable, [&](const QString& column) { return SameText(column, name); });
}

bool ReportSelection::HasSubtotals() const { return std::ranges::any_of(order, &OrderEntry::subtotal); }

void ReportSelection::ClearRestrictions() {
  restrictions.clear();
  quick_restrictions.clear();
  order.clear();
  heading_field = -1;
}
