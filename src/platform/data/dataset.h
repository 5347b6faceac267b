#pragma once

#include <QAnyStringView>
#include <QObject>
#include <QStringList>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/database_error.h"
#include "platform/data/field.h"
#include "platform/data/row_store.h"

class TDataSource;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a dataset tells its data sources.
enum class DataEvent { kStateChange, kDataSetChange, kScroll, kRecordChange, kUpdateRecord, kFocusControl };

// The number of a row; it follows the row's place, so inserting or deleting before it shifts its meaning.
struct TBookmark {
  int row = -1;
};

// A field's name as the code spells it in a string literal. A dataset finds the field of such a name by its
// name once for each set of fields that it is opened with, and after that by the literal's address.
class FieldLiteral {
 public:
  // Only a literal, or another constant of static storage, can be a name here: what lies at its address
  // does not change while the code that names it is loaded.
  consteval FieldLiteral(const char* name) : name_(name), size_(std::char_traits<char>::length(name)) {}

  const char* Address() const { return name_; }
  operator QAnyStringView() const { return QUtf8StringView(name_, size_); }

 private:
  const char* name_;
  qsizetype size_;
};

struct TLocateOptions {
  bool CaseInsensitive = false;
  // A text key matches the beginning of the field.
  bool PartialKey = false;
};

// A cursor over rows, with fields, editing states and events. Its objectName is its component name.
//
//   for (auto& row : dataset) total += row["MIKTAR"].AsFloat();
class TDataSet : public QObject {
 public:
  using Event = std::function<void()>;

  explicit TDataSet(QObject* owner = nullptr);
  ~TDataSet() override;

  virtual void Open();
  virtual void Close();
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active);
  TDataSetState State() const { return state_; }
  // In dsEdit or dsInsert.
  bool Editing() const { return state_ == dsEdit || state_ == dsInsert; }
  // Whether controls may change the rows.
  virtual bool CanModify() const { return true; }

  // Field names ignore case. FieldByName raises EDatabaseError for an unknown name; FindField gives null.
  TField& operator[](QAnyStringView name) const { return FieldByName(name); }
  TField& FieldByName(QAnyStringView name) const;
  virtual TField* FindField(QAnyStringView name) const;
  // The same, for the loops that read or write the same fields by name row after row.
  TField* FindKnownField(FieldLiteral name) const {
    if (TField* field = RememberedField(name.Address())) return field;
    return SearchKnownField(name);
  }
  TField& KnownField(FieldLiteral name) const {
    if (TField* field = RememberedField(name.Address())) return *field;
    if (TField* field = SearchKnownField(name)) return *field;
    return FieldByName(name);
  }
  TField& Field(int index) const;
  const std::vector<TField*>& Fields() const { return fields_; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // Changes whenever the fields are defined anew or retired, and differs between datasets: a field found
  // under its own name stays the one found while this stands. Retired fields that come back as they were
  // bring back the version they had, which so always stands for the same fields with the same definitions.
  quint64 FieldsVersion() const { return fields_version_; }

  // Moving posts a changed row first. Past either end the last row reached stays current.
  virtual void First();
  virtual void Last();
  virtual void Next();
  virtual void Prior();
  // Returns the signed number of rows moved.
  virtual int MoveBy(int distance);
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool IsEmpty() const { return RecordCount() == 0; }

  // Rows by number, from 0. A row being inserted has no number until it is posted.
  int RecordCount() const { return rows_.RowCount(); }
  // -1 when there is no current row, and while inserting.
  int CurrentRow() const { return state_ == dsInsert ? -1 : row_; }
  virtual void GotoRow(int row);
  // A cell of any row, without moving: invalid for NULL or outside the rows. The current row shows its
  // edits; calculated fields are calculated for the row asked.
  QVariant ValueAt(int row, int field_index) const;
  // The posted rows; column i belongs to field i.
  const RowStore& Rows() const { return rows_; }

  TBookmark GetBookmark() const { return {row_}; }
  void GotoBookmark(TBookmark bookmark) { GotoRow(bookmark.row); }
  // The first row whose fields (";" between names) hold the values, or -1.
  int FindRow(const QString& key_fields, const QVariantList& values, TLocateOptions options = {}) const;
  // Moves to that row when there is one.
  bool Locate(const QString& key_fields, const QVariantList& values, TLocateOptions options = {});

  // Edit on an empty dataset inserts.
  virtual void Edit();
  virtual void Insert();
  virtual void Append();
  virtual void Post();
  virtual void Cancel();
  virtual void Delete();
  // Whether any field was written during the current edit.
  bool Modified() const;
  // Has the bound controls write what was typed into their fields.
  void UpdateRecord();

  // Calls nest. Prefer the ControlsDisabled guard.
  void DisableControls();
  void EnableControls();
  bool AreControlsDisabled() const { return disable_count_ > 0; }
  // The dataset's own data source, so that a screen need not declare one.
  TDataSource& Source();

  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforeEdit, AfterEdit, BeforeInsert, AfterInsert, OnNewRecord;
  Event BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
  Event BeforeScroll, AfterScroll;
  // Writes the calculated fields from the other fields of the row.
  Event OnCalcFields;

  class Iterator {
   public:
    explicit Iterator(TDataSet& dataset) : dataset_(&dataset) {}
    TDataSet& operator*() const { return *dataset_; }
    void operator++() { dataset_->StepLoop(false); }
    bool operator==(std::default_sentinel_t) const { return dataset_->Eof(); }

   private:
    TDataSet* dataset_;
  };
  // Moves to the first row; the loop moves the dataset itself.
  Iterator begin();
  std::default_sentinel_t end() const { return {}; }

 protected:
  // Calls DefineFields and SetRows.
  virtual void InternalOpen() = 0;
  virtual void InternalClose();
  // Runs before a field takes a value; false drops the value silently.
  virtual bool BeginFieldWrite(TField& field);
  // False while field writes are loads: they then fire nothing and leave the row unchanged.
  virtual bool CountsAsEdit() const { return true; }
  virtual void StepLoop(bool first);
  // Whether FindField finds, under some names, fields that are not among the dataset's own by that name.
  virtual bool FindsBeyondOwnFields() const { return false; }

  // Fields retired by a closing come back as they were when the definitions are theirs.
  void DefineFields(const std::vector<TFieldDef>& defs);
  void RetireFields();
  // Brings back the fields that the last RetireFields retired, with their version, if that is `version` and
  // DefineFields would make the same fields of their definitions; tells whether it did.
  bool ReviveFields(quint64 version);
  // Replaces the rows; there is no current row afterwards.
  void SetRows(RowStore rows);
  RowStore& MutableRows() { return rows_; }
  // Points the fields at a row (-1 for none), dropping whatever they held.
  void ShowRow(int row);
  int ShownRow() const { return row_; }
  void SetEnds(bool bof, bool eof);
  void SetState(TDataSetState state);
  // SetState and Notify(kDataSetChange) in one notice: a control that the new state makes active shows the
  // new row once, not once for the state and again for the row.
  void SetStateForRow(TDataSetState state);
  // The sources learn of it with the next SetState.
  void SetStateQuietly(TDataSetState state) { state_ = state; }
  void Notify(DataEvent event, TField* field = nullptr);
  void CheckActive() const;
  // Posts a changed row and cancels an unchanged edit.
  void CheckBrowseMode();

  // Gives a field a value as if it had been read: no edit, no event.
  void LoadField(TField& field, const QVariant& value);
  void MarkField(TField& field, bool modified);
  // Visits, in the order of the fields, those of `count` fields from `first` on that hold a value of their
  // own, were written or were marked: the others hold none of these. Stops where `visit` returns true, and
  // tells whether it did.
  template <typename Visit>
  bool VisitHeldFields(int first, int count, Visit visit) const {
    if (!fields_hold_values_ || count <= 0) return false;
    const int end = first + count;
    const int words = std::min(static_cast<int>(held_.size()), (end + 63) / 64);
    for (int word = first / 64; word < words; ++word) {
      quint64 bits = held_[word];
      if (word == first / 64) bits &= ~quint64{0} << (first % 64);
      for (; bits != 0; bits &= bits - 1) {
        const int index = word * 64 + std::countr_zero(bits);
        if (index >= end) return false;
        if (visit(*fields_[index])) return true;
      }
    }
    return false;
  }
  // The field's value with NULL as NULL, whatever `null_reads_empty_` says.
  static QVariant StoredValue(const TField& field) { return field.RawValue(); }
  // Puts back the values that the fields had before they were written.
  void DiscardEdits();
  // Makes the written values the old ones.
  void AcceptEdits();
  static void Fire(const Event& event);

  // A NULL reads as "", as 0 or, in a date field, as kNoDate. IsNull still tells.
  bool null_reads_empty_ = false;

 private:
  friend class TField;
  friend class TDataSource;

  void WriteField(TField& field, QVariant value);
  void CalculateFields();
  QVariant CalculatedValueAt(int row, TField& field);
  void ScrollTo(int row, bool bof, bool eof);
  void BeginInsert(int place);
  void StoreEdits();
  // Notes that the field holds a value of its own, was written or was marked.
  void Hold(const TField& field);
  // `room` is how many fields at most are still to be made for the opening.
  TField& TakePooledField(const QString& name, uint hash, size_t pooled, size_t room);
  TField& MakeField(uint hash, size_t room);
  // Whether the retired fields are those that DefineFields would take from the pool for their definitions.
  bool RetiredFieldsRevive() const;
  void ForgetKnownFieldsUnlessAmong();
  // Where the search for the field of a literal's address starts: addresses are spread by a multiplicative
  // hash, as those of literals lie close together.
  static size_t KnownSlot(const char* address) {
    return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(address) * 0x9E3779B97F4A7C15ULL) >> 40);
  }
  // The field that a literal found among the present fields, where its search would start; else null.
  TField* RememberedField(const char* address) const {
    if (name_slots_.empty() || known_slots_.empty()) return nullptr;
    const auto& [remembered, field] = known_slots_[KnownSlot(address) & (known_slots_.size() - 1)];
    return remembered == address ? field : nullptr;
  }
  TField* SearchKnownField(FieldLiteral name) const;
  bool LookUpKnown(const char* address, TField*& field) const;
  void RememberKnown(const char* address, TField* field) const;

  TDataSetState state_ = dsInactive;
  RowStore rows_;
  int row_ = -1;
  // Where the row being inserted will go, and the row that was current before it.
  int insert_place_ = 0;
  int row_before_insert_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  // Whether any field holds a value of its own, was written or was marked; and which, a bit for each field
  // by its index: a wide row has few of them, and only those are walked.
  bool fields_hold_values_ = false;
  std::vector<quint64> held_;
  bool calculating_ = false;
  int disable_count_ = 0;

  // The fields are made in blocks, the first with room for all the fields of the first opening, and last as
  // long as the dataset: a dataset of a wide table makes hundreds at once.
  class FieldBlocks {
   public:
    FieldBlocks() = default;
    FieldBlocks(const FieldBlocks&) = delete;
    FieldBlocks& operator=(const FieldBlocks&) = delete;
    ~FieldBlocks();
    // A place for a field, in a new block with room for at least `room` fields when the last is full.
    void* Place(size_t room);
    // The field made in the place given last.
    void Made() { ++blocks_.back().made; }

   private:
    struct Block {
      TField* first;
      size_t made;
      size_t room;
    };
    std::vector<Block> blocks_;
  };
  FieldBlocks field_blocks_;
  std::vector<TField*> field_pool_;
  // The hashes of the pooled fields' names, and their places by those hashes. A dataset that is opened once
  // never searches its pool, so the places are filled in only when it is opened again.
  std::vector<uint> pool_hashes_;
  std::unordered_multimap<uint, size_t> pool_by_hash_;
  size_t pool_indexed_ = 0;
  std::vector<TField*> fields_;
  quint64 fields_version_;
  std::vector<uint> name_hashes_;
  // The fields by the hash of their names, probed in turn: a slot holds a field's index + 1, or 0.
  std::vector<int> name_slots_;
  // What FindKnownField found for the literals asked so far, by their addresses (probed in turn, a null
  // address for a free slot), and the fields that it was found among: they hold while the dataset is opened
  // with the same fields again.
  using KnownSlots = std::vector<std::pair<const char*, TField*>>;
  mutable KnownSlots known_slots_;
  mutable size_t known_count_ = 0;
  std::vector<TField*> known_among_;
  // The fields of the last retiring, with their look-up tables and version, until fields are defined again:
  // a dataset read again over the same statement takes them back as they were.
  std::vector<TField*> retired_fields_;
  std::vector<uint> retired_hashes_;
  std::vector<int> retired_slots_;
  quint64 retired_version_ = 0;
  std::vector<TDataSource*> sources_;
  std::unique_ptr<TDataSource> own_source_;
};

// Keeps the bound controls still while it lives, and refreshes them once at the end.
class [[nodiscard]] ControlsDisabled {
 public:
  explicit ControlsDisabled(TDataSet& dataset) : dataset_(dataset) { dataset_.DisableControls(); }
  ControlsDisabled(const ControlsDisabled&) = delete;
  ~ControlsDisabled() noexcept(false);

 private:
  TDataSet& dataset_;
  int exceptions_at_start_ = std::uncaught_exceptions();
};
