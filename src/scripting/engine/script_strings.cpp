/*
 * Gives scripts one set of list operations over two kinds of storage: lines held here, or lines
 * fetched and replaced through callbacks into a living owner. Each operation works on a fresh copy
 * from Lines, and edits to the text go through Change, which stores the whole list only after the
 * edit has succeeded. The number attached to a line is held here even when the lines are borrowed,
 * in a list that may be shorter than the lines.
 */
#include "scripting/engine/script_strings.h"

#include "core/baselib/warning.h"
#include "platform/base/text.h"

namespace {

constexpr int kObjectGone = -94402;

}  // namespace

TKavStringsObject::TKavStringsObject(QStringList lines) : own_(std::move(lines)) {}

TKavStringsObject::TKavStringsObject(QObject* owner, std::function<QStringList()> read,
                                     std::function<void(const QStringList&)> write)
    : borrowed_(true), owner_(owner), read_(std::move(read)), write_(std::move(write)) {}

QStringList TKavStringsObject::Lines() const {
  if (!borrowed_) return own_;
  // The owner pointer turns null when the owner is destroyed, so it is tested before read_, which
  // may reach into that owner.
  if (!owner_) RaiseWarning(kObjectGone);
  return read_();
}

void TKavStringsObject::Change(const std::function<void(QStringList&)>& change) {
  QStringList lines = Lines();
  // An index check that throws in here leaves the stored lines as they were, since only the copy
  // has been touched.
  change(lines);
  if (!borrowed_)
    own_ = lines;
  else
    write_(lines);
  while (numbers_.size() > lines.size()) numbers_.removeLast();
}

int TKavStringsObject::Checked(const QStringList& lines, int index) const {
  if (index < 0 || index >= lines.size())
    throw Exception(QString("List index out of bounds (%1)").arg(index));
  return index;
}

QString TKavStringsObject::Get_Text() const {
  return Call([&] {
    QString text;
    // The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n", and no lines give an empty
    // text.
    for (const QString& line : Lines()) text += line + "\r\n";
    return text;
  });
}

void TKavStringsObject::Set_Text(const QString& text) {
  Call([&] {
    Change([&](QStringList& lines) { lines = text.isEmpty() ? QStringList() : SplitLines(text); });
    // The numbers belonged to the replaced lines; kept, they would attach to new lines by
    // position.
    numbers_.clear();
  });
}

int TKavStringsObject::Get_Count() const {
  return Call([&] { return static_cast<int>(Lines().size()); });
}

void TKavStringsObject::Add(const QString& line) {
  Call([&] { Change([&](QStringList& lines) { lines.append(line); }); });
}

void TKavStringsObject::Delete(int index) {
  Call([&] {
    Change([&](QStringList& lines) { lines.removeAt(Checked(lines, index)); });
    if (index < numbers_.size()) numbers_.removeAt(index);
  });
}

QString TKavStringsObject::Get_Strings(int index) const {
  return Call([&] {
    const QStringList lines = Lines();
    return lines.at(Checked(lines, index));
  });
}

void TKavStringsObject::Set_Strings(int index, const QString& line) {
  Call([&] { Change([&](QStringList& lines) { lines[Checked(lines, index)] = line; }); });
}

int TKavStringsObject::Get_Objects(int index) const {
  // A line that was never given a number reads as 0, because value() returns 0 past the end of
  // numbers_.
  return Call([&] { return numbers_.value(Checked(Lines(), index)); });
}

void TKavStringsObject::Set_Objects(int index, int number) {
  Call([&] {
    // The index is checked first, so the padding below cannot run past the lines. Setting index 2
    // on an empty numbers_ appends three zeros and then replaces the last.
    Checked(Lines(), index);
    while (numbers_.size() <= index) numbers_.append(0);
    numbers_[index] = number;
  });
}

QStringList ScriptLines(QObject* strings) {
  auto* list = qobject_cast<TKavStringsObject*>(strings);
  return list ? list->Lines() : QStringList();
}
