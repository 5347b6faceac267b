/*
 * Builds lookup definitions from lists that a screen can edit, and shows them from a button. A
 * click lets OnBeforeLaunch adjust the lists, turns the enabled ones into markup, opens the window
 * and writes the answer into the edit. The answer is kept both in the button and in the thread's
 * last lookup value. AttachLookup uses OnBeforeLaunch to rebuild the lists at each click.
 */
#include "controls/lookups/extended_lookup.h"

#include "controls/edits/control_values.h"
#include "controls/edits/custom_edit.h"
#include "controls/lookups/lookup_button.h"
#include "database/dataset/sql_text.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

namespace {

bool HasName(const TLUExCollection& lists, const QString& name) {
  return std::ranges::any_of(lists.Items, [&](const TLUExItem& item) { return item.Numara == name; });
}

QString MarkupOf(const QString& caption, const std::deque<TLUExItem>& items) {
  TKavrelRehberType definition{LookupCaption(caption).Text()};
  for (const TLUExItem& item : items) {
    if (!item.Enabled) continue;
    // Copies only the TRehberType part, so Enabled does not reach the markup. The captions are
    // resolved in this copy, and the button's own lists keep their unresolved texts for the next
    // click.
    TRehberType& list = definition.Rehber.emplace_back(item);
    list.Baslik = LookupCaption(list.Baslik).Text();
    for (TKolonType& column : list.Kolonlar.Kolon) column.Baslik = LookupCaption(column.Baslik).Text();
  }
  return definition.Markup();
}

}  // namespace

// Each line of the statement ends with a line break.
void TLUExItem::SetSQLText(const QString& sql) {
  SQL.clear();
  for (const auto& [word, clause] :
       {std::pair("Select ", kSelectList), {"from ", kFromClause}, {"Where ", kWhereClause}}) {
    const QString part = QueryParse(sql, qtSelect, clause).Query.trimmed();
    // A clause that is absent adds no line: with "A" and "T" but no condition the result is
    // "Select A\r\nfrom T\r\n".
    if (!part.isEmpty()) SQL += word + part + "\r\n";
  }
}

TKolonType& TLUExItem::AddColumn(const QString& field, const QString& caption, TFieldType type) {
  const QString title = caption.isEmpty() ? "Column " + QString::number(Kolonlar.Kolon.size() + 1) : caption;
  // Kolon is a vector, so the returned reference holds only until the next column is added.
  return Kolonlar.Kolon.emplace_back(TKolonType{field, title, type});
}

TLUExItem& TLUExCollection::Add() {
  QString name;
  // The empty name forces the first round. With KavrelRehber_1 and KavrelRehber_3 taken, the loop
  // stops at KavrelRehber_2.
  for (int number = 1; name.isEmpty() || HasName(*this, name); ++number)
    name = "KavrelRehber_" + QString::number(number);
  TLUExItem& item = Items.emplace_back();
  item.Numara = item.Baslik = name;
  return item;
}

void TLUExCollection::Rename(TLUExItem& item, const QString& name) {
  if (!HasName(*this, name)) item.Numara = name;
}

TKavLookupEx::TKavLookupEx(QWidget* parent) : TKavSpeedButton(parent, kbtnRehber) {}

QString TKavLookupEx::BuildXML() const { return MarkupOf(LUpList.FormCaption, LUpList.Items); }

QString TKavLookupEx::BuildXMLFromID(int index) const {
  if (index < 0 || index >= std::ssize(LUpList.Items)) return {};
  return MarkupOf(LUpList.FormCaption, {LUpList.Items[index]});
}

QString TKavLookupEx::BuildXMLFromName(const QString& name) const {
  const auto found =
      std::ranges::find_if(LUpList.Items, [&](const TLUExItem& item) { return SameText(item.Numara, name); });
  // A name that is not found gives the index one past the end, which BuildXMLFromID answers with
  // empty text.
  return BuildXMLFromID(int(found - LUpList.Items.begin()));
}

void TKavLookupEx::Click() {
  LastLookupValue().clear();
  ResultStr.clear();
  if (OnBeforeLaunch) OnBeforeLaunch();
  const ReturnTypedAnswer answer = OpenReturnTypedLookup(BuildXML());
  const QStringList lines = SplitLines(answer.lines.trimmed());
  // Returning here skips the base Click, which is what keeps OnClick from running without a
  // choice.
  if (lines.isEmpty()) return;

  ResultStr = LastLookupValue() = answer.multiple ? JoinDelimited(lines, u';').trimmed() : lines.front();
  SetControlTextEx(LUCustomEdit, ResultStr);
  TKavSpeedButton::Click();
}

TKavLookupEx& AttachLookup(TCustomEdit& edit, std::function<TKavrelRehberType()> definition,
                           const QString& name) {
  auto* button = new TKavLookupEx(&edit);
  button->LUCustomEdit = &edit;
  button->OnBeforeLaunch = [button, definition = std::move(definition)] {
    const TKavrelRehberType current = definition();
    // Replaces the whole collection, so lists from the previous click do not pile up and changes
    // made to them are lost.
    button->LUpList = {current.Baslik};
    for (const TRehberType& list : current.Rehber) button->LUpList.Items.push_back({list});
  };
  PlaceLookupButton(edit, button, name);
  return *button;
}
