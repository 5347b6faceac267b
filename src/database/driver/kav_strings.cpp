/*
 * Edits a list of lines, owned or borrowed, beside a list of numbers that may be shorter than the
 * lines.
 */
#include "database/driver/kav_strings.h"

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

QString TKavStrings::Get_Text() const { return JoinLines(lines_); }

void TKavStrings::Set_Text(const QString& text) {
  lines_ = SplitLines(text);
  numbers_.clear();
}

void TKavStrings::Delete(int index) {
  lines_.removeAt(Checked(index));
  // With three lines and a number only for the first, deleting index 2 leaves numbers_ alone;
  // otherwise both lists shift together.
  if (index < numbers_.size()) numbers_.removeAt(index);
}

void TKavStrings::Set_Objects(int index, int number) {
  numbers_.resize(lines_.size());
  numbers_[Checked(index)] = number;
}

int TKavStrings::Checked(int index) const {
  if (index < 0 || index >= Get_Count()) throw Exception(Format("List index out of bounds (%d)", index));
  return index;
}
