/*
 * Keeps a table of rows with one current row, which is read and edited through field objects. The
 * rows lie in rows_; a field has a value of its own only for what was loaded or written since
 * ShowRow last cleared it, and held_ marks such fields. Post moves these values into rows_, and
 * Cancel drops them. Moves pass through CheckBrowseMode, which ends an edit first, and then
 * ScrollTo. Notify tells the sources, the state before the row. Fields come from a pool that
 * outlives closing, so a pointer to one stays valid as long as the dataset.
 */
#include "platform/data/dataset.h"

#include <atomic>
#include <bit>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/data/data_source.h"

namespace {

// Whether the variant holds a value, read without a call into the library.
bool HoldsValue(const QVariant& value) { return value.data_ptr().typeInterface() != nullptr; }

constexpr uint FoldedUnit(uint unit) { return unit >= 'a' && unit <= 'z' ? unit - ('a' - 'A') : unit; }

// The order of the fields counts too. An empty list matches nothing, so DefineFields goes its full
// way for it.
bool SameDefinitions(const std::vector<TField*>& fields, const std::vector<TFieldDef>& defs) {
  if (fields.empty() || fields.size() != defs.size()) return false;
  for (size_t index = 0; index < defs.size(); ++index) {
    const TFieldDef& field = fields[index]->Definition();
    const TFieldDef& def = defs[index];
    if (field.DataType != def.DataType || field.Size != def.Size || field.FieldKind != def.FieldKind ||
        field.HoldsText != def.HoldsText || field.Name != def.Name)
      return false;
  }
  return true;
}

// Hands the visitor the name's units in their own encoding, without converting it. Bytes are read
// as unsigned, since a negative char would not compare as a unit from 0x80 on.
template <typename Visitor>
auto VisitUnits(QAnyStringView name, Visitor visitor) {
  return name.visit([&](auto view) {
    using Unit = std::conditional_t<sizeof(*view.data()) == 1, uchar, char16_t>;
    return visitor(reinterpret_cast<const Unit*>(view.data()), view.size());
  });
}

// Only ASCII counts, so that a name hashes alike in every encoding. The sum is mixed, since names that differ
// in their last letters would otherwise crowd into neighbouring slots.
template <typename Unit>
uint HashUnits(const Unit* units, qsizetype size) {
  uint hash = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const uint unit = units[i];
    // Branch-free: a unit from 0x80 on adds nothing.
    const uint folded = unit - ((unit - 'a' < 26) ? 'a' - 'A' : 0);
    const uint mask = unit < 0x80 ? ~0U : 0;
    // "ab" and "AB" both give 65, then 65 * 31 + 66 = 2081.
    hash = ((hash * 31 + folded) & mask) | (hash & ~mask);
  }
  hash ^= hash >> 16;
  hash *= 0x45d9f3bU;
  // The slot is taken from the low bits, so the high ones are folded into them.
  return hash ^ hash >> 16;
}

// The name as the field spells it, or else the same letters in another case.
template <typename Unit>
bool SameUnits(const Unit* units, qsizetype size, const QString& field_name) {
  // The sizes count units, not letters: in UTF-8 "Ş" is two units and in a QString one. Such a
  // name fails here, and SameName decides.
  if (field_name.size() != size) return false;
  const auto* wanted = reinterpret_cast<const char16_t*>(field_name.constData());
  qsizetype i = 0;
  while (i < size && units[i] == wanted[i]) ++i;
  for (; i < size; ++i)
    if (FoldedUnit(units[i]) != FoldedUnit(wanted[i])) return false;
  return true;
}

uint NameHash(QAnyStringView name) {
  return VisitUnits(name, [](const auto* units, qsizetype size) { return HashUnits(units, size); });
}

// Versions are unique over all datasets, so that a version kept for one dataset never matches another's.
quint64 NewFieldsVersion() {
  static std::atomic<quint64> last = 0;
  return ++last;
}

bool SameName(QAnyStringView name, const QString& field_name) {
  const auto* const wanted = reinterpret_cast<const char16_t*>(field_name.constData());
  const bool same_units =
      name.size() == field_name.size() && VisitUnits(name, [&](auto* units, qsizetype size) {
        for (qsizetype i = 0; i < size; ++i)
          if (FoldedUnit(units[i]) != FoldedUnit(wanted[i])) return false;
        return true;
      });
  // Reached with a true answer for UTF-8 names outside ASCII, whose units cannot be compared one
  // by one with those of a QString.
  return same_units || SameText(name.toString(), field_name);
}

bool KeyMatches(const QVariant& cell, const QVariant& key, TLocateOptions options) {
  // The options apply to text cells only. A NULL key matches a NULL cell and no other.
  if (cell.typeId() != QMetaType::QString || !key.isValid()) return CompareVariants(cell, key) == 0;
  const QString wanted = key.toString();
  // The cell is cut to the key's length: the key "An" is compared with the "An" of "Ankara". An
  // empty key thus matches each text cell.
  const QString text = options.PartialKey ? cell.toString().left(wanted.size()) : cell.toString();
  return options.CaseInsensitive ? SameTurkish(text, wanted) : text == wanted;
}

}  // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner), fields_version_(NewFieldsVersion()) {}

TDataSet::~TDataSet() {
  // The list is emptied first, and each source forgets the dataset. A source destroyed later,
  // own_source_ included, then does not reach back into sources_.
  for (TDataSource* source : std::exchange(sources_, {})) source->DataSetDestroyed();
}

void TDataSet::Fire(const Event& event) {
  // A handler may replace itself while it runs.
  if (event) Event{event}();
}

void TDataSet::Open() {
  if (Active()) return;
  Fire(BeforeOpen);
  InternalOpen();
  // The row and the ends are set before the state is announced, since controls read them as soon
  // as they hear of it. Row -1 means that there is no current row.
  ShowRow(IsEmpty() ? -1 : 0);
  SetEnds(true, IsEmpty());
  SetStateForRow(dsBrowse);
  Fire(AfterOpen);
  if (!IsEmpty()) Fire(AfterScroll);
}

void TDataSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  // The links let go of their fields on this change, so it has to come before InternalClose
  // retires them.
  SetState(dsInactive);
  InternalClose();
  Fire(AfterClose);
}

void TDataSet::InternalClose() {
  // The rows go first: this clears the values that fields hold, while the fields are still listed.
  SetRows({});
  SetEnds(true, true);
  RetireFields();
}

void TDataSet::SetActive(bool active) { active ? Open() : Close(); }

void TDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError(objectName() + ": Cannot perform this operation on a closed dataset");
}

// Rules and screens look up fields by name all the time, mostly with the name spelt as the field has it: the
// units are read once, and folded only where they differ.
TField* TDataSet::FindField(QAnyStringView name) const {
  if (name_slots_.empty()) return nullptr;
  return VisitUnits(name, [&](const auto* units, qsizetype size) -> TField* {
    const uint hash = HashUnits(units, size);
    // The number of slots is a power of two, so the mask does the work of a remainder.
    const size_t mask = name_slots_.size() - 1;
    // Fields of the same name lie in the order of their indexes, so the first of them is found.
    for (size_t slot = hash & mask; name_slots_[slot] != 0; slot = (slot + 1) & mask) {
      // Slots hold the index plus 1, since 0 marks an empty slot and ends the search.
      const int index = name_slots_[slot] - 1;
      if (name_hashes_[index] != hash) continue;
      const QString& field_name = fields_[index]->FieldName();
      if (SameUnits(units, size, field_name) || SameName(name, field_name)) return fields_[index];
    }
    return nullptr;
  });
}

// Remembers look-ups by the address of the name rather than its text, which saves hashing it
// again. The same name at two addresses takes two entries.
TField* TDataSet::SearchKnownField(FieldLiteral name) const {
  if (name_slots_.empty()) return FindField(name);
  TField* field = nullptr;
  if (!LookUpKnown(name.Address(), field)) {
    // The qualified call searches this dataset's own fields and passes over an override. A miss is
    // remembered too, as null.
    field = TDataSet::FindField(name);
    RememberKnown(name.Address(), field);
  }
  // A miss among the own fields is final only when the dataset does not look beyond them;
  // otherwise the full search runs each time.
  return field || !FindsBeyondOwnFields() ? field : FindField(name);
}

// True means that the address is known, even if the field given back is null. The search ends at a
// slot without an address, of which RememberKnown keeps at least half.
bool TDataSet::LookUpKnown(const char* address, TField*& field) const {
  if (known_slots_.empty()) return false;
  const size_t mask = known_slots_.size() - 1;
  for (size_t slot = KnownSlot(address) & mask; known_slots_[slot].first; slot = (slot + 1) & mask) {
    if (known_slots_[slot].first != address) continue;
    field = known_slots_[slot].second;
    return true;
  }
  return false;
}

void TDataSet::RememberKnown(const char* address, TField* field) const {
  // The table doubles before it gets more than half full: 64 slots take 32 entries, and the 33rd,
  // with 2 * 33 = 66, makes it 128. The entries are put in anew, as their slots depend on the
  // mask, and are counted again from 0.
  if (2 * (known_count_ + 1) > known_slots_.size()) {
    const auto known = std::exchange(known_slots_, KnownSlots(std::max<size_t>(64, 2 * known_slots_.size())));
    known_count_ = 0;
    for (const auto& [each, its_field] : known)
      if (each) RememberKnown(each, its_field);
  }
  const size_t mask = known_slots_.size() - 1;
  size_t slot = KnownSlot(address) & mask;
  while (known_slots_[slot].first) slot = (slot + 1) & mask;
  known_slots_[slot] = {address, field};
  ++known_count_;
}

TField& TDataSet::FieldByName(QAnyStringView name) const {
  if (TField* field = FindField(name)) return *field;
  const QString prefix = objectName().isEmpty() ? QString() : objectName() + ": ";
  throw EDatabaseError(prefix + "Field '" + name.toString() + "' not found");
}

TField& TDataSet::Field(int index) const {
  if (index < 0 || index >= FieldCount()) throw EDatabaseError(QString("There is no field %1").arg(index));
  return *fields_[index];
}

TDataSet::FieldBlocks::~FieldBlocks() {
  // Only the first `made` places of a block were constructed, so only those are destroyed before
  // the whole room is given back.
  for (const Block& block : blocks_) {
    for (size_t i = 0; i < block.made; ++i) block.first[i].~TField();
    std::allocator<TField>().deallocate(block.first, block.room);
  }
}

// Gives raw memory for the next field, from a new block when the last one is full. Nothing is
// counted here: if the constructor throws, the destructor finds no half-made field. Blocks are
// never moved, so pointers to fields stay valid as the pool grows.
void* TDataSet::FieldBlocks::Place(size_t room) {
  if (blocks_.empty() || blocks_.back().made == blocks_.back().room) {
    room = std::max<size_t>(room, 8);
    blocks_.push_back({std::allocator<TField>().allocate(room), 0, room});
  }
  return blocks_.back().first + blocks_.back().made;
}

// Prefers the pooled field at the same place, then the first free one of that name, and makes a
// new one last. `pooled` is the pool's size before DefineFields began, so fields made during the
// same run are not considered.
TField& TDataSet::TakePooledField(const QString& name, uint hash, size_t pooled, size_t room) {
  const auto is_free = [&](size_t i) {
    // A negative index marks a field that is in no current definition.
    return field_pool_[i]->index_ < 0 && field_pool_[i]->FieldName() == name;
  };
  if (fields_.size() < pooled && is_free(fields_.size())) return *field_pool_[fields_.size()];
  if (pooled == 0) return MakeField(hash, room);
  // The first free one of the name in the pool, among those of its hash.
  for (; pool_indexed_ < pooled; ++pool_indexed_)
    pool_by_hash_.emplace(pool_hashes_[pool_indexed_], pool_indexed_);
  size_t first_free = pooled;
  const auto [begin, end] = pool_by_hash_.equal_range(hash);
  for (auto each = begin; each != end; ++each)
    if (each->second < first_free && is_free(each->second)) first_free = each->second;
  if (first_free < pooled) return *field_pool_[first_free];
  return MakeField(hash, room);
}

TField& TDataSet::MakeField(uint hash, size_t room) {
  auto* const field = new (field_blocks_.Place(room)) TField(*this);
  field_blocks_.Made();
  // The two lists grow together, so that a place in one names the same field in the other.
  field_pool_.push_back(field);
  pool_hashes_.push_back(hash);
  return *field;
}

void TDataSet::DefineFields(const std::vector<TFieldDef>& defs) {
  // A dataset opened again over the same columns keeps its fields as they stand, or takes back those that
  // its closing retired.
  if (SameDefinitions(fields_, defs)) return ShowRow(-1);
  if (fields_.empty() && SameDefinitions(retired_fields_, defs) && ReviveFields(retired_version_)) return;
  RetireFields();
  // The fields are taken from the pool again, which may grow: those retired cannot come back as they were.
  retired_fields_.clear();
  const size_t pooled = field_pool_.size();
  if (pooled == 0) {
    field_pool_.reserve(defs.size());
    pool_hashes_.reserve(defs.size());
  }
  fields_.reserve(defs.size());
  name_hashes_.reserve(defs.size());
  for (const TFieldDef& def : defs) {
    const uint hash = NameHash(def.Name);
    // The count of definitions still to come is the room asked for, so new fields of one run can
    // share a block.
    TField& field = TakePooledField(def.Name, hash, pooled, defs.size() - fields_.size());
    field.Define(def, FieldCount());
    fields_.push_back(&field);
    name_hashes_.push_back(hash);
  }
  // One bit for each field, rounded up to whole words: 70 fields take (70 + 63) / 64 = 2.
  held_.assign((fields_.size() + 63) / 64, 0);
  // More than twice as many slots as fields, so a search always meets an empty one: 3 fields give
  // 7, rounded up to 8. The indexes go in ascending, which puts the first of several equal names
  // in front.
  name_slots_.assign(std::bit_ceil(2 * fields_.size() + 1), 0);
  const size_t mask = name_slots_.size() - 1;
  for (size_t index = 0; index < fields_.size(); ++index) {
    size_t slot = name_hashes_[index] & mask;
    while (name_slots_[slot] != 0) slot = (slot + 1) & mask;
    name_slots_[slot] = static_cast<int>(index) + 1;
  }
  fields_version_ = NewFieldsVersion();
  ForgetKnownFieldsUnlessAmong();
}

// What FindKnownField found holds among the same fields.
void TDataSet::ForgetKnownFieldsUnlessAmong() {
  // Comparing the pointers is enough, since a pooled field is taken again only under the name it
  // had.
  if (fields_ == known_among_) return;
  known_slots_.clear();
  known_count_ = 0;
  known_among_ = fields_;
}

void TDataSet::RetireFields() {
  // Has to come before the indexes and lists are cleared, because ShowRow reaches the fields to
  // empty through them.
  ShowRow(-1);
  // From here on Hold ignores these fields and WriteField refuses them.
  for (TField* field : fields_) field->index_ = -1;
  // Kept to be taken back. The lists change places, so that each keeps its room.
  retired_fields_.swap(fields_);
  retired_hashes_.swap(name_hashes_);
  retired_slots_.swap(name_slots_);
  // Kept so that ReviveFields can bring the fields back under the version they had. The closed
  // dataset gets a new one, so that nothing found earlier passes for current.
  retired_version_ = fields_version_;
  fields_.clear();
  name_hashes_.clear();
  name_slots_.clear();
  fields_version_ = NewFieldsVersion();
  held_.clear();
}

// For each definition DefineFields takes the pooled field at the definition's place when that one is free
// and bears its name: fields that lead the pool in their order are the ones that it would take again. A field
// without a name is given its label and width again at each definition, so it is defined anew.
bool TDataSet::RetiredFieldsRevive() const {
  if (!fields_.empty() || retired_fields_.empty() || retired_fields_.size() > field_pool_.size())
    return false;
  for (size_t index = 0; index < retired_fields_.size(); ++index)
    if (retired_fields_[index] != field_pool_[index] || retired_fields_[index]->FieldName().isNull())
      return false;
  return true;
}

// Only DefineFields defines fields, and it drops the retired ones when it does: those kept have the
// definitions and the places in the pool that they had under their version.
bool TDataSet::ReviveFields(quint64 version) {
  if (version != retired_version_ || !RetiredFieldsRevive()) return false;
  ShowRow(-1);
  fields_.swap(retired_fields_);
  name_hashes_.swap(retired_hashes_);
  name_slots_.swap(retired_slots_);
  retired_fields_.clear();
  // RetireFields set these to -1; the place in the list is the index again.
  for (size_t index = 0; index < fields_.size(); ++index) fields_[index]->index_ = static_cast<int>(index);
  held_.assign((fields_.size() + 63) / 64, 0);
  fields_version_ = version;
  ForgetKnownFieldsUnlessAmong();
  return true;
}

void TDataSet::SetRows(RowStore rows) {
  // Row and held values belong to the old rows, so they are dropped before the store changes.
  ShowRow(-1);
  rows_ = std::move(rows);
}

// Makes a row current and empties the fields, which then read from rows_ again. Unsaved edits are
// lost here, so callers store them first or mean to drop them. No event is sent; that is the
// caller's part.
void TDataSet::ShowRow(int row) {
  row_ = row;
  if (std::exchange(fields_hold_values_, false)) {
    for (size_t word = 0; word < held_.size(); ++word) {
      // Each step clears the lowest set bit, so only fields that hold something are visited. Bit 6
      // of word 1 is field 1 * 64 + 6 = 70.
      for (quint64 bits = std::exchange(held_[word], 0); bits != 0; bits &= bits - 1) {
        TField* field = fields_[word * 64 + std::countr_zero(bits)];
        field->has_own_value_ = field->has_old_value_ = field->modified_ = false;
        // An empty value holds nothing to let go of.
        if (HoldsValue(field->value_)) field->value_.clear();
        if (HoldsValue(field->old_value_)) field->old_value_.clear();
      }
    }
  }
  if (row >= 0) CalculateFields();
}

void TDataSet::SetEnds(bool bof, bool eof) {
  bof_ = bof;
  eof_ = eof;
}

void TDataSet::SetState(TDataSetState state) {
  state_ = state;
  Notify(DataEvent::kStateChange);
}

// Announces the state together with the row, so that a link which becomes active shows its field
// once rather than twice.
void TDataSet::SetStateForRow(TDataSetState state) {
  state_ = state;
  if (sources_.empty() || AreControlsDisabled()) return;
  for (TDataSource* source : std::vector(sources_))
    if (std::ranges::count(sources_, source) > 0) source->ShowStateAndRow();
}

void TDataSet::Notify(DataEvent event, TField* field) {
  if (sources_.empty() || AreControlsDisabled()) return;
  // A handler may detach or destroy a source, so a copy is walked and each source is looked for in
  // the live list before it is called.
  for (TDataSource* source : std::vector(sources_))
    if (std::ranges::count(sources_, source) > 0) source->HandleEvent(event, field);
}

void TDataSet::DisableControls() { ++disable_count_; }

void TDataSet::EnableControls() {
  // Calls nest: after two DisableControls the first call here leaves the count at 1 and sends
  // nothing. A call without a matching DisableControls does nothing.
  if (disable_count_ == 0 || --disable_count_ > 0) return;
  // Makes up for what Notify held back. The state goes first, since a source that still counts as
  // inactive would ignore the change of rows.
  Notify(DataEvent::kStateChange);
  if (Active()) Notify(DataEvent::kDataSetChange);
}

TDataSource& TDataSet::Source() {
  if (!own_source_) {
    own_source_ = std::make_unique<TDataSource>();
    own_source_->SetDataSet(this);
  }
  return *own_source_;
}

// Sets the field's bit in held_, by which ShowRow finds it again. A value set without this would
// outlive the row it belongs to.
void TDataSet::Hold(const TField& field) {
  if (field.index_ < 0) return;
  held_[field.index_ / 64] |= quint64{1} << (field.index_ % 64);
  fields_hold_values_ = true;
}

// Gives the field a value without making it an edit: there is no old value, no modified mark and
// no event.
void TDataSet::LoadField(TField& field, const QVariant& value) {
  if (HoldsValue(value))
    field.value_ = CoerceToKind(value, field.kind_);
  else if (HoldsValue(field.value_))
    field.value_.clear();
  // Set for an empty value as well. StoreEdits goes by this flag and not by the value, so a NULL
  // is written too.
  field.has_own_value_ = true;
  Hold(field);
}

void TDataSet::MarkField(TField& field, bool modified) {
  field.modified_ = modified;
  Hold(field);
}

// Calculated fields may be written at any time without starting an edit. A write to another field
// starts one if none is under way, but throws while OnCalcFields runs.
bool TDataSet::BeginFieldWrite(TField& field) {
  if (calculating_ || field.FieldKind() == fkCalculated) {
    if (field.FieldKind() == fkCalculated) return true;
    throw EDatabaseError("Field '" + field.FieldName() + "' cannot be modified while fields are calculated");
  }
  if (!Editing()) Edit();
  return true;
}

void TDataSet::WriteField(TField& field, QVariant value) {
  if (field.index_ < 0) throw EDatabaseError("Field '" + field.FieldName() + "' belongs to a closed dataset");
  if (!BeginFieldWrite(field)) return;
  if (field.FieldKind() == fkCalculated || !CountsAsEdit()) return LoadField(field, value);

  if (field.OnValidate) {
    QVariant former = field.RawValue();
    // The new value is already in place while OnValidate runs, so the handler reads it from the
    // field. If it throws, the former value returns, and neither the modified mark nor an event
    // follows.
    field.value_ = std::move(value);
    field.has_own_value_ = true;
    Hold(field);
    ScopeExit refuse([&] { field.value_ = former; });
    field.OnValidate(field);
    refuse.dismiss();
    // Only the first write of an edit records the old value: after 5, 7 and 9 it is still 5.
    if (!std::exchange(field.has_old_value_, true)) field.old_value_ = std::move(former);
  } else {
    // The value before the edit is kept at the first write; the field's own one moves there. The values
    // change places rather than being moved, which would make and destroy a variant each time: what ends in
    // `value` is dropped with it.
    if (!std::exchange(field.has_old_value_, true)) {
      if (field.ReadsStore())
        field.old_value_ = field.RawValue();
      else
        field.old_value_.swap(field.value_);
    }
    field.value_.swap(value);
    field.has_own_value_ = true;
    Hold(field);
  }
  field.modified_ = true;
  // Calculated fields are brought up to date before the controls hear of the change, so that they
  // do not show old results.
  CalculateFields();
  Notify(DataEvent::kRecordChange, &field);
  // Which calculated fields depend on this one is not known, so each of them is reported.
  if (OnCalcFields)
    for (TField* other : fields_)
      if (other->FieldKind() == fkCalculated) Notify(DataEvent::kRecordChange, other);
  if (field.OnChange) field.OnChange(field);
}

void TDataSet::DiscardEdits() {
  if (!fields_hold_values_) return;
  VisitHeldFields(0, FieldCount(), [](TField& field) {
    // Only fields written in this edit have an old value; loaded ones keep what they hold.
    if (field.has_old_value_) field.value_ = field.old_value_;
    return false;
  });
  AcceptEdits();
  CalculateFields();
}

// Takes the present values as the starting point: they stay in the fields, but no longer count as
// changed.
void TDataSet::AcceptEdits() {
  VisitHeldFields(0, FieldCount(), [](TField& field) {
    field.has_old_value_ = field.modified_ = false;
    return false;
  });
}

// Looking at held fields is enough, since MarkField and WriteField hold each field that they mark.
bool TDataSet::Modified() const { return VisitHeldFields(0, FieldCount(), std::mem_fn(&TField::Modified)); }

void TDataSet::CalculateFields() {
  if (!OnCalcFields || calculating_) return;
  // The mark keeps a handler that causes another calculation from entering itself again, and makes
  // BeginFieldWrite refuse fields that are not calculated.
  const QScopedValueRollback calculating(calculating_, true);
  OnCalcFields();
}

// Computes a calculated field for a row that is not current. The own values of the fields are set
// aside and row_ is switched without an event, so that OnCalcFields reads the other row. The
// result is taken before the values and the row are put back, which happens even if the handler
// throws.
QVariant TDataSet::CalculatedValueAt(int row, TField& field) {
  std::vector<std::pair<bool, QVariant>> held;
  for (TField* each : fields_)
    held.emplace_back(std::exchange(each->has_own_value_, false), std::exchange(each->value_, {}));
  const QScopedValueRollback shown(row_, row);
  const ScopeExit restore([&] {
    for (TField* each : fields_) std::tie(each->has_own_value_, each->value_) = held[each->index_];
  });
  CalculateFields();
  return field.RawValue();
}

QVariant TDataSet::ValueAt(int row, int field_index) const {
  // An index out of range gives an invalid variant, which reads as NULL.
  if (row < 0 || row >= RecordCount() || field_index < 0 || field_index >= FieldCount()) return {};
  TField& field = *fields_[field_index];
  // The current row is read through the field, so that edits not yet posted are seen.
  if (row == row_) return field.RawValue();
  if (field.FieldKind() == fkCalculated) return field.DataSet()->CalculatedValueAt(row, field);
  return field_index < rows_.ColumnCount() ? rows_.Value(row, field_index) : QVariant();
}

int TDataSet::FindRow(const QString& key_fields, const QVariantList& values, TLocateOptions options) const {
  std::vector<std::pair<int, QVariant>> keys;
  for (const QString& name : key_fields.split(u';', Qt::SkipEmptyParts)) {
    const TField& field = FieldByName(name.trimmed());
    // Values pair with names by position: "A;B" with one value gives B an invalid variant. Each is
    // coerced to the field's kind once, before the rows are walked.
    keys.emplace_back(field.Index(), CoerceToKind(values.value(std::ssize(keys)), field.kind_));
  }
  for (int row = 0; row < RecordCount(); ++row) {
    const auto matches = [&](const auto& key) {
      return KeyMatches(ValueAt(row, key.first), key.second, options);
    };
    // The first match wins. Without key fields the test holds for row 0, if there is one.
    if (std::ranges::all_of(keys, matches)) return row;
  }
  return -1;
}

// If nothing is found, the current row and an edit under way stay as they are; only a hit goes
// through GotoRow, which ends the edit.
bool TDataSet::Locate(const QString& key_fields, const QVariantList& values, TLocateOptions options) {
  const int row = FindRow(key_fields, values, options);
  if (row >= 0) GotoRow(row);
  return row >= 0;
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (!Editing()) return;
  // The controls write what was typed first, since Modified would not see it otherwise. An edit
  // without changes is then cancelled rather than posted.
  UpdateRecord();
  Modified() ? Post() : Cancel();
}

// Brings the row into range and shows it. The callers pass the ends, because the row alone does
// not tell whether a move tried to go past them. An empty dataset sends no events.
void TDataSet::ScrollTo(int row, bool bof, bool eof) {
  if (IsEmpty()) return SetEnds(true, true);
  Fire(BeforeScroll);
  ShowRow(std::clamp(row, 0, RecordCount() - 1));
  SetEnds(bof, eof);
  Notify(DataEvent::kScroll);
  Fire(AfterScroll);
}

void TDataSet::First() {
  CheckBrowseMode();
  ScrollTo(0, true, false);
}

void TDataSet::Last() {
  CheckBrowseMode();
  ScrollTo(RecordCount() - 1, false, true);
}

void TDataSet::Next() { MoveBy(1); }

void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  if (distance == 0 || (distance > 0 ? eof_ : bof_)) return 0;
  const int from = row_;
  // Added in 64 bits, so that a large distance cannot overflow.
  const qint64 to = qint64{from} + distance;
  // With 10 records, from row 8 by 5: 13 is cut to 10, ScrollTo shows row 9, eof is set and 1 is
  // returned. A step that just reaches row 9 leaves eof unset; the next one sets it and returns 0.
  ScrollTo(static_cast<int>(std::clamp<qint64>(to, -1, RecordCount())), to < 0, to >= RecordCount());
  return row_ - from;
}

void TDataSet::GotoRow(int row) {
  CheckBrowseMode();
  ScrollTo(row, false, false);
}

TDataSet::Iterator TDataSet::begin() {
  StepLoop(true);
  return Iterator(*this);
}

void TDataSet::StepLoop(bool first) { first ? First() : Next(); }

void TDataSet::UpdateRecord() {
  if (Editing()) Notify(DataEvent::kUpdateRecord);
}

void TDataSet::Edit() {
  CheckActive();
  if (Editing()) return;
  // There is no row to edit, so a new one is begun.
  if (IsEmpty()) return Insert();
  Fire(BeforeEdit);
  SetState(dsEdit);
  Notify(DataEvent::kRecordChange);
  Fire(AfterEdit);
}

void TDataSet::Insert() {
  CheckBrowseMode();
  // The new row goes before the current one, or to place 0 when there is none.
  BeginInsert(std::max(row_, 0));
}

void TDataSet::Append() {
  CheckBrowseMode();
  BeginInsert(RecordCount());
}

// The new row lives in the fields alone until it is posted. rows_ is untouched, row_ is -1, and
// insert_place_ keeps where StoreEdits will put it.
void TDataSet::BeginInsert(int place) {
  Fire(BeforeInsert);
  Fire(BeforeScroll);
  insert_place_ = place;
  row_before_insert_ = row_;
  ShowRow(-1);
  SetState(dsInsert);
  // Default values alone do not make a row worth posting.
  Fire(OnNewRecord);
  AcceptEdits();
  Notify(DataEvent::kDataSetChange);
  Fire(AfterInsert);
  Fire(AfterScroll);
}

void TDataSet::StoreEdits() {
  const int row = state_ == dsInsert ? insert_place_ : row_;
  // The row has to exist before its values can be set.
  if (state_ == dsInsert) rows_.InsertRow(row);
  VisitHeldFields(0, FieldCount(), [&](const TField& field) {
    if (field.has_own_value_ && field.FieldKind() != fkCalculated)
      rows_.SetValue(row, field.Index(), field.value_);
    return false;
  });
  // The fields let go of their copies and read the stored row from now on.
  ShowRow(row);
}

void TDataSet::Post() {
  if (!Editing()) throw EDatabaseError("Dataset not in edit or insert mode");
  // A control that refuses its value throws here, before BeforePost and the store, so the dataset
  // is still editing.
  UpdateRecord();
  Fire(BeforePost);
  // Has to run before the state changes, since StoreEdits tells by the state whether a row is
  // inserted or overwritten.
  StoreEdits();
  SetEnds(false, false);
  SetState(dsBrowse);
  Notify(DataEvent::kDataSetChange);
  Fire(AfterPost);
}

void TDataSet::Cancel() {
  if (!Editing()) return;
  Fire(BeforeCancel);
  const bool was_inserting = state_ == dsInsert;
  // Showing the row drops what was typed. After an insert the former row returns, which is -1 if
  // the dataset was empty.
  ShowRow(was_inserting ? row_before_insert_ : row_);
  SetState(dsBrowse);
  Notify(DataEvent::kDataSetChange);
  Fire(AfterCancel);
  if (was_inserting) Fire(AfterScroll);
}

void TDataSet::Delete() {
  CheckActive();
  // A row that was never stored only needs to be forgotten.
  if (state_ == dsInsert) return Cancel();
  if (IsEmpty()) throw EDatabaseError("Cannot perform this operation on an empty dataset");
  Fire(BeforeDelete);
  Fire(BeforeScroll);
  rows_.RemoveRow(row_);
  // The following row moves up into the place. After the last of 5 rows, row 4, min(4, 3) shows
  // row 3; after the only row it is -1.
  ShowRow(std::min(row_, RecordCount() - 1));
  SetEnds(IsEmpty(), IsEmpty());
  SetState(dsBrowse);
  Notify(DataEvent::kDataSetChange);
  Fire(AfterDelete);
  Fire(AfterScroll);
}

// May throw, since enabling the controls runs their handlers. The count of exceptions taken at the
// start tells whether the scope is being left by an error; a second one leaving the destructor
// then would end the program.
ControlsDisabled::~ControlsDisabled() noexcept(false) {
  try {
    dataset_.EnableControls();
  } catch (...) {
    // The error that is already on its way out is the one to report.
    if (std::uncaught_exceptions() == exceptions_at_start_) throw;
  }
}
