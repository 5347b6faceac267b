/*
 * Gives scripts two views of a dataset. TKavIntXQuery wraps a TXQuery: its methods reach the
 * dataset through Query(), and its field objects reach their values through Field(), and both
 * first call Settle() so that the dataset stands on the script's row. That matters because
 * __KavAhead moves the dataset ahead of the script and leaves a block of texts in the shared state
 * object. Opening or closing must call ForgetFields() before the dataset changes.
 * TKavComQueryObject instead dispatches by name: KindOf() tells operations from properties, and
 * Invoke() runs the operations.
 */
#include "scripting/query/script_query.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include "core/baselib/warning.h"
#include "platform/base/text.h"
#include "scripting/core/core_library.h"

namespace {

// Raised both for a field object that was invalidated and for a query whose dataset no longer
// exists.
constexpr int kObjectGone = -94402;

}  // namespace

// Validity is checked before anything else, since after a close or reopen field_ may refer to a
// field that is gone. Settle(false) then brings the row up to date but leaves the generation
// alone, because reading or writing a value does not make the script's field objects stale. A
// field built from a TKavField has no query and skips that step.
TKavField& TKavIntField::Field() const {
  if (!valid_) RaiseWarning(kObjectGone);
  if (query_) query_->Settle(false);
  return field_;
}

// Field() is called inside the lambda here and in the accessors below, so a failure to reach the
// field passes through Call just like a failure of the read itself.
QString TKavIntField::Get_FieldName() const {
  return Call([&] { return Field().Get_FieldName(); });
}

int TKavIntField::Get_DataType() const {
  return Call([&] { return Field().Get_DataType(); });
}

QString TKavIntField::Get_AsString() const {
  return Call([&] { return Field().Get_AsString(); });
}

void TKavIntField::Set_AsString(const QString& value) {
  Call([&] { Field().Set_AsString(value); });
}

int TKavIntField::Get_AsInteger() const {
  return Call([&] { return Field().Get_AsInteger(); });
}

void TKavIntField::Set_AsInteger(int value) {
  Call([&] { Field().Set_AsInteger(value); });
}

QDateTime TKavIntField::Get_AsDateTime() const {
  return Call([&] { return ToScriptDate(Field().Get_AsDateTime()); });
}

void TKavIntField::Set_AsDateTime(const QDateTime& value) {
  Call([&] { Field().Set_AsDateTime(FromQDateTime(value)); });
}

QVariant TKavIntField::Get_AsVariant() const {
  return Call([&] { return Field().Get_AsVariant(); });
}

void TKavIntField::Set_AsVariant(const QVariant& value) {
  Call([&] { Field().Set_AsVariant(value); });
}

double TKavIntField::Get_AsFloat() const {
  return Call([&] { return Field().Get_AsFloat(); });
}

void TKavIntField::Set_AsFloat(double value) {
  Call([&] { Field().Set_AsFloat(value); });
}

// Each line is ended, the last one too: "a" and "b" give "a\r\nb\r\n", and an empty list gives an
// empty text. The query's own text is joined from Lines() instead and has no break at its end.
QString TKavIntStrings::Get_Text() const {
  QString text;
  for (const QString& line : lines_) text += line + "\r\n";
  return text;
}

// An empty text is handled apart so that it leaves no lines at all, whatever SplitLines makes of
// it.
void TKavIntStrings::Set_Text(const QString& text) {
  lines_ = text.isEmpty() ? QStringList() : SplitLines(text);
}

QString TKavIntStrings::Get_Items(int index) const {
  return Call([&] {
    // Valid indexes run from 0 to size - 1; the check comes before at(), which requires an index
    // in range.
    if (index < 0 || index >= lines_.size())
      throw Exception(QString("List index out of bounds (%1)").arg(index));
    return lines_.at(index);
  });
}

// Only this constructor sets walkable_, so reading ahead is open to a dataset that this object
// owns. The line list is held by a QPointer, which owns nothing; making it a child of this object
// is what frees it.
TKavIntXQuery::TKavIntXQuery() : own_(std::make_unique<TXQuery>()), sql_(new TKavIntStrings) {
  query_ = own_.get();
  walkable_ = true;
  sql_->setParent(this);
}

// walkable_ stays false here, so __KavShim refuses and a dataset that others may move is not read
// ahead. When the dataset is not taken over, its owner may delete it at any time; query_ then
// turns null and Query() raises.
TKavIntXQuery::TKavIntXQuery(TXQuery* query, bool free_query) : query_(query), sql_(new TKavIntStrings) {
  if (free_query) own_.reset(query);
  sql_->setParent(this);
}

// This has to run in the destructor's body, while query_, own_ and the script state still exist,
// because Settle() may call the script side and move the dataset. The field objects are children
// and are deleted only later, by the QObject base.
TKavIntXQuery::~TKavIntXQuery() { ForgetFields(); }

QObject* TKavIntXQuery::FieldObject(TField& field) {
  // The TField's address is the identity, so asking for one column by name and by index gives the
  // same object. Entries whose object was deleted have turned null and are passed over.
  for (const QPointer<TKavIntField>& known : fields_)
    if (known && known->FieldPointer() == &field) return known;
  auto* object = new TKavIntField(field, this);
  // With a parent the object belongs to this query, and the script engine's garbage collector does
  // not delete it.
  object->setParent(this);
  fields_.push_back(object);
  return object;
}

// Call this before anything that may free the dataset's fields: scripts can still hold the
// objects, and Invalidate() is what makes those raise instead of following a dead pointer.
void TKavIntXQuery::ForgetFields() {
  for (const QPointer<TKavIntField>& known : fields_)
    if (known) known->Invalidate();
  fields_.clear();
  Settle(true);
  // Set after Settle(true) has raised the generation, so both numbers match: with gen at 3, both
  // become 4. A plain move raises gen alone, which tells the script side a change of row from the
  // loss of its field objects.
  if (shim_engine_) shim_.setProperty("fgen", shim_gen_);
}

// The gate for the dataset's operations. It ends the block being walked and raises the generation
// on each call, so what runs next starts from the row the script stands on. Going to query_
// directly would act on the row where reading ahead stopped.
TXQuery& TKavIntXQuery::Query() const {
  if (!query_) RaiseWarning(kObjectGone);
  Settle(true);
  return *query_;
}

void TKavIntXQuery::Settle(bool forget_fields) const {
  // Without an engine attached nothing was read ahead, so the dataset already stands where the
  // script does.
  if (!shim_engine_) return;
  // Should the engine refuse the call (a script that it stops), the block stays, to be ended at the next.
  const QJSValue view = ahead_live_ ? shim_.property("settle").call() : QJSValue();
  // Anything but a number means that settle() did not complete. ahead_live_ then stays set, and
  // the next call tries again.
  if (view.isNumber()) {
    ahead_live_ = false;
    const int step = view.toInt();
    const int steps = static_cast<int>(ahead_rows_.size());
    // Steps count from 1 and rows from 0: with rows 5, 6, 7 recorded, step 2 goes to row 6. The
    // last step needs no move while ahead_at_end_ holds, as the dataset still stands there;
    // leaving it alone also keeps an end of file that going to a row could lose.
    if (query_ && step >= 1 && step <= steps && (step < steps || !ahead_at_end_))
      query_->GotoRow(ahead_rows_[step - 1]);
  }
  // Done even when no block was live, since the caller is about to use the dataset in a way that
  // the script side does not follow.
  if (forget_fields) shim_.setProperty("gen", ++shim_gen_);
}

// Attaches one engine at a time. shim_engine_ is a QPointer, so it clears when that engine is
// destroyed and another may then attach. An object that no engine has wrapped yet has no engine of
// its own and is refused.
bool TKavIntXQuery::__KavShim(const QJSValue& state) {
  QJSEngine* engine = qjsEngine(this);
  if (!walkable_ || !engine || shim_engine_ || !state.isObject()) return false;
  shim_ = state;
  shim_engine_ = engine;
  ahead_live_ = false;
  ahead_rows_.clear();
  // Both generations start equal at the current count, which is not reset, so numbers from an
  // earlier engine do not come back.
  shim_.setProperty("gen", shim_gen_);
  shim_.setProperty("fgen", shim_gen_);
  return true;
}

QStringList TKavIntXQuery::__KavMembers(QObject* object) const {
  QStringList names;
  if (!object) return names;
  const QMetaObject* meta = object->metaObject();
  // The loops start at 0 and so take in the members of the base classes as well.
  for (int i = 0; i < meta->propertyCount(); ++i) names << QString::fromLatin1(meta->property(i).name());
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.access() != QMetaMethod::Private) names << QString::fromLatin1(method.name());
  }
  // Overloads share a name and would otherwise appear more than once.
  names.removeDuplicates();
  return names;
}

// Performs the steps for the script in advance and records, for each, the row and the texts. A
// result of 0 means that no block was made and the script has to step by ordinary calls.
int TKavIntXQuery::__KavAhead(const QStringList& names, int count) {
  return Call([&]() -> int {
    QJSEngine* engine = shim_engine_;
    if (!engine || !query_) return 0;
    // Ends the previous block first, so the new one starts from the script's row and not from
    // where the last reading stopped.
    Settle(false);
    TXQuery& query = *query_;
    // Only a plain walk over rows read already: the script side cannot stand for an edit or a table's page.
    if (!query.Active() || query.State() != dsBrowse || query.Eof() || !query.TableName.isEmpty() ||
        query.FromGrid || count < 1)
      return 0;
    // The names are resolved before the first move, so an unknown one gives 0 with the dataset
    // still on the script's row.
    std::vector<TField*> fields;
    for (const QString& name : names) {
      TField* field = query.FindField(name);
      if (!field) return 0;
      fields.push_back(field);
    }
    std::vector<QStringList> columns(fields.size());
    for (QStringList& column : columns) column.reserve(count);
    ahead_rows_.clear();
    // True means that the dataset stands where the last recorded step left it, which lets Settle()
    // skip the move for that step.
    ahead_at_end_ = true;
    bool end = false;
    try {
      // Stops at count steps or at the end, whichever comes first. With count 10 and Eof after the
      // third Next, three steps are recorded and the third is the end.
      while (!end && static_cast<int>(ahead_rows_.size()) < count) {
        query.Next();
        end = query.Eof();
        // The texts are read before the row is recorded, so a step counts only when all its fields
        // could be read. The step that reaches the end gets texts too, which keeps the columns as
        // long as the rows.
        for (size_t i = 0; i < fields.size(); ++i) columns[i].append(fields[i]->AsString());
        ahead_rows_.push_back(query.CurrentRow());
      }
    } catch (...) {
      // The script meets the error when it takes that step itself.
      if (ahead_rows_.empty()) throw;
      // The failed step may have moved the dataset past the last recorded row, so Settle() must go
      // back to that row even for the last step.
      ahead_at_end_ = false;
    }
    const int steps = static_cast<int>(ahead_rows_.size());
    // Laid out by field, then by step: texts[i][k] is the text of names[i] after step k + 1.
    QJSValue texts = engine->newArray(static_cast<uint>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
      // A failure partway through a step leaves some columns one text longer than the rows; this
      // cuts them back to the recorded steps.
      columns[i].resize(steps);
      texts.setProperty(static_cast<quint32>(i), engine->toScriptValue(columns[i]));
    }
    // From here on Settle() asks the script side which step it has reached.
    ahead_live_ = true;
    // Only the last step can stand past the end.
    shim_.setProperty("atEnd", end);
    shim_.setProperty("vals", texts);
    return steps;
  });
}

void TKavIntXQuery::First() {
  Call([&] { Query().First(); });
}

void TKavIntXQuery::Last() {
  Call([&] { Query().Last(); });
}

// Reached when the script side does not serve the step from a block. Query() settles first, so the
// move counts from the script's row.
void TKavIntXQuery::Next() {
  Call([&] { Query().Next(); });
}

void TKavIntXQuery::Prior() {
  Call([&] { Query().Prior(); });
}

void TKavIntXQuery::Open() {
  Call([&] {
    TXQuery& query = Query();
    // Comes after Query(), so a missing dataset raises first, and before Close(), which may free
    // the fields that scripts hold.
    ForgetFields();
    query.Close();
    // The text is taken from the list at this moment, so lines that a script added since the last
    // opening count. If the list was destroyed, the text is empty.
    query.SetSQL(sql_ ? sql_->Lines().join("\r\n") : QString());
    query.Open();
  });
}

void TKavIntXQuery::Close() {
  Call([&] {
    // The order matters: field objects are invalidated while the dataset is still open.
    ForgetFields();
    Query().Close();
  });
}

bool TKavIntXQuery::Get_Found() const {
  return Call([&] { return Query().Found(); });
}

bool TKavIntXQuery::Get_EOF() const {
  return Call([&] { return Query().Eof(); });
}

bool TKavIntXQuery::Get_BOF() const {
  return Call([&] { return Query().Bof(); });
}

QObject* TKavIntXQuery::Get_Fields(int index) {
  return Call([&] {
    const auto& fields = Query().Fields();
    // Counted from 0; with three fields, 0 to 2 are valid.
    if (index < 0 || index >= static_cast<int>(fields.size()))
      throw Exception(QString("List index out of bounds (%1)").arg(index));
    return FieldObject(*fields[index]);
  });
}

int TKavIntXQuery::Get_FieldCount() const {
  return Call([&] { return Query().FieldCount(); });
}

bool TKavIntXQuery::Get_IsEmpty() const {
  // A closed dataset counts as empty, and being tested first it keeps the other questions from
  // being put to it. Standing at both ends at once counts as empty too.
  return Call([&] { return !Query().Active() || Query().IsEmpty() || (Query().Eof() && Query().Bof()); });
}

int TKavIntXQuery::MoveBy(int distance) {
  return Call([&] { return Query().MoveBy(distance); });
}

bool TKavIntXQuery::RecSQL(const QString& sql) {
  return Call([&] {
    // Keeps the SQL property in step with what runs, so a later Open() uses these lines. Execute()
    // leaves the list as it was.
    if (sql_) sql_->Set_Text(sql);
    ForgetFields();
    return Query().RecSQL(sql);
  });
}

void TKavIntXQuery::Execute(const QString& sql) {
  Call([&] {
    // The statement runs on the same dataset and may replace its fields, so the objects handed out
    // are given up first.
    ForgetFields();
    Query().Execute(sql);
  });
}

void TKavIntXQuery::Cancel() {
  Call([&] { Query().Cancel(); });
}

void TKavIntXQuery::Insert() {
  Call([&] { Query().Insert(); });
}

void TKavIntXQuery::Delete() {
  Call([&] { Query().Delete(); });
}

void TKavIntXQuery::Set_SQL(QObject* lines) {
  Call([&] {
    // A null object fails the cast as well, and raises before sql_ is changed.
    auto* strings = qobject_cast<TKavIntStrings*>(lines);
    if (!strings) throw Exception("The query's text must be a list of lines");
    // The script's own list is adopted, not copied, so lines it adds later are seen by the next
    // Open(). It is not made a child, so it can be destroyed while still set here.
    sql_ = strings;
    Query().SetSQL(strings->Lines().join("\r\n"));
  });
}

QObject* TKavIntXQuery::FieldByName(const QString& name) {
  return Call([&] { return FieldObject(Query().FieldByName(name)); });
}

int TKavIntXQuery::Get_KavrelProgram() const {
  return Call([&] { return static_cast<int>(Query().KavrelProgram()); });
}

int TKavIntXQuery::Get_DataBaseType() const {
  return Call([&] { return static_cast<int>(Query().DataBaseType()); });
}

QString TKavIntXQuery::Get_DataBaseName() const {
  return Call([&] { return Query().DataBaseName(); });
}

QString TKavIntXQuery::Get_UserName() const {
  return Call([&] { return Query().UserName(); });
}

QString TKavIntXQuery::Get_Params(int index) const {
  return Call([&] { return Query().GetParams(index); });
}

void TKavIntXQuery::Set_Params(int index, const QString& value) {
  Call([&] { Query().SetParams(index, SqlParam(value)); });
}

bool TKavIntXQuery::Get_Active() const {
  return Call([&] { return Query().Active(); });
}

void TKavIntXQuery::Set_Active(bool active) {
  Call([&] {
    // Goes through Open() so that the text comes from the SQL list. Setting true on an open
    // dataset keeps its field objects, while setting false invalidates them before the close.
    if (active && !Query().Active()) return Open();
    if (!active) ForgetFields();
    Query().SetActive(active);
  });
}

// Not wrapped in Call like the script methods: this is for C++ callers, who get an exception
// directly.
void TKavIntXQuery::SwitchMultiLogin(TKavrelProgram program, TDataBaseType type, const QString& database,
                                     const QString& user, const QString& password) {
  Query().SwitchMultiLogin(program, type, database, user, password);
}

TKavComQueryObject::TKavComQueryObject(std::shared_ptr<TKavComQuery> query) : query_(std::move(query)) {}

TKavComQueryObject::~TKavComQueryObject() = default;

namespace {

// The operations of a common query that scripts call; the rest are its properties.
const QStringList& Operations() {
  // KindOf() consults this list before the properties, so a name in it is a method even if a
  // property shares it. A name that Invoke() does not match does nothing there and gives an empty
  // value.
  static const QStringList operations = {"Open",
                                         "Close",
                                         "RecSQL",
                                         "Execute",
                                         "First",
                                         "Last",
                                         "Next",
                                         "Prior",
                                         "MoveBy",
                                         "Insert",
                                         "Edit",
                                         "Post",
                                         "Cancel",
                                         "Delete",
                                         "FieldByName",
                                         "Get_Fields",
                                         "Fields",
                                         "Get_Params",
                                         "Set_Params",
                                         "Get_SQL",
                                         "SQL",
                                         "GetFilter",
                                         "DateTimeToDB",
                                         "FloatToDB",
                                         "NextEOFCheck",
                                         "PriorBOFCheck",
                                         "MakeQueryUniDirect",
                                         "Set_SQL",
                                         "Get_MasterFields",
                                         "MasterFields",
                                         "Set_MasterFields",
                                         "Get_FieldDefs",
                                         "FieldDefs",
                                         "Get_FindValues",
                                         "FindValues",
                                         "Get_WhereValues",
                                         "WhereValues",
                                         "FindKey",
                                         "Clone",
                                         "ConnectionTest",
                                         "SwitchMultiLogin",
                                         "SwitchIPS",
                                         "AssignFieldDefs",
                                         "DoWorkPlaceBeforePost",
                                         "DoWorkPlaceAfterPost",
                                         "AddWorkplacePolicy",
                                         "DropWorkplacePolicy"};
  return operations;
}

// Returns a reference to the script's own object, not a copy; a value that holds no object, or one
// of another class, throws.
TKavStringsObject& StringsArgument(const QVariant& value) {
  auto* strings = qobject_cast<TKavStringsObject*>(value.value<QObject*>());
  if (!strings) throw Exception("A list of lines was expected");
  return *strings;
}

QObject* FieldDefsObject(const TKavFieldDefs& defs) {
  using Getter = std::function<QVariant(const TKavFieldDefs&, int)>;
  // Static, so the pointers that the lookup below returns stay valid for as long as scripts can
  // use the object.
  static const std::vector<std::pair<QString, Getter>> getters = {
      {"FieldNo", [](const TKavFieldDefs& d, int i) { return d.Get_FieldNo(i); }},
      {"InternalCalcField", [](const TKavFieldDefs& d, int i) { return d.Get_InternalCalcField(i); }},
      {"Required", [](const TKavFieldDefs& d, int i) { return d.Get_Required(i); }},
      {"DataType", [](const TKavFieldDefs& d, int i) { return d.Get_DataType(i); }},
      {"Precision", [](const TKavFieldDefs& d, int i) { return d.Get_Precision(i); }},
      {"Size", [](const TKavFieldDefs& d, int i) { return d.Get_Size(i); }},
      {"Name", [](const TKavFieldDefs& d, int i) { return d.Get_Name(i); }},
      {"Count", [](const TKavFieldDefs& d, int) { return d.Get_Count(); }},
  };
  // Accepts both spellings: "Size" and "Get_Size" find the same getter. Null means that there is
  // no such member.
  const auto getter = [](const QString& name) -> const Getter* {
    for (const auto& [member, get] : getters)
      if (SameText(name, member) || SameText(name, "Get_" + member)) return &get;
    return nullptr;
  };
  // Each known member is a method, Count included, so reading or writing one as a value throws.
  // The definitions are captured by value and outlive the query's next opening. The call
  // dereferences the getter unchecked and relies on kind having accepted the name; a missing index
  // counts as 0.
  return new TNamedMembersObject({
      .kind =
          [getter](const QString& name) {
            return getter(name) ? TDynamicScriptObject::kMethod : TDynamicScriptObject::kNone;
          },
      .read = [](const QString& name) -> QVariant {
        throw Exception("The field definitions have no value " + name);
      },
      .write = [](const QString& name,
                  const QVariant&) { throw Exception("The property " + name + " cannot be written"); },
      .invoke = [defs, getter](const QString& name,
                               const QVariantList& a) { return (*getter(name))(defs, a.value(0).toInt()); },
  });
}

bool IsOperation(const QString& name) {
  for (const QString& operation : Operations())
    if (SameText(operation, name)) return true;
  return false;
}

}  // namespace

// Properties are found by trying to read them, so this runs the property's getter, and one that
// throws an Exception looks like a name that does not exist.
TDynamicScriptObject::Kind TKavComQueryObject::KindOf(const QString& name) const {
  if (IsOperation(name)) return kMethod;
  try {
    query_->GetProperty(name);
    return kValue;
  } catch (const Exception&) {
    return kNone;
  }
}

QVariant TKavComQueryObject::Read(const QString& name) { return query_->GetProperty(name); }

void TKavComQueryObject::Write(const QString& name, const QVariant& value) {
  query_->SetProperty(name, value);
}

// Operations with a result return at once; the others run and fall through to the empty value at
// the end. QVariantList::value() gives an invalid variant for a missing argument, which converts
// to 0, false or an empty text, so RecSQL without arguments runs an empty text.
QVariant TKavComQueryObject::Invoke(const QString& name, const QVariantList& a) {
  TKavComQuery& q = *query_;
  const auto is = [&](const char* operation) { return SameText(name, operation); };
  // Built without a TKavIntXQuery, so these field objects are new on each request, take no part in
  // reading ahead, and depend on TKavField's own check of the dataset.
  const auto field = [](TKavField field) { return QVariant::fromValue<QObject*>(new TKavIntField(field)); };
  if (is("Open")) q.Open();
  if (is("Close")) q.Close();
  if (is("RecSQL")) return q.RecSQL(a.value(0).toString());
  if (is("Execute")) q.Execute(a.value(0).toString());
  if (is("First")) q.First();
  if (is("Last")) q.Last();
  if (is("Next")) q.Next();
  if (is("Prior")) q.Prior();
  if (is("NextEOFCheck")) q.NextEOFCheck(a.value(0).toBool());
  if (is("PriorBOFCheck")) q.PriorBOFCheck(a.value(0).toBool());
  if (is("MoveBy")) q.MoveBy(a.value(0).toInt());
  if (is("Insert")) q.Insert();
  if (is("Edit")) q.Edit();
  if (is("Post")) q.Post();
  if (is("Cancel")) q.Cancel();
  if (is("Delete")) q.Delete();
  if (is("MakeQueryUniDirect")) q.MakeQueryUniDirect();
  if (is("GetFilter")) return q.GetFilter();
  if (is("DateTimeToDB")) return q.DateTimeToDB(ScriptDate(a.value(0)));
  if (is("FloatToDB")) return q.FloatToDB(a.value(0).toDouble());
  if (is("FieldByName")) return field(q.FieldByName(a.value(0).toString()));
  if (is("Get_Fields") || is("Fields")) return field(q.Get_Fields(a.value(0).toInt()));
  if (is("Get_Params")) return q.Get_Params(a.value(0).toInt());
  if (is("Set_Params")) q.Set_Params(a.value(0).toInt(), a.value(1).toString());
  if (is("Set_SQL")) q.Set_SQL(TKavStrings(StringsArgument(a.value(0)).Lines()));
  if (is("Set_MasterFields")) q.Set_MasterFields(TKavStrings(StringsArgument(a.value(0)).Lines()));
  // The script gets a live view: both lambdas hold a reference to the query's own list, so changes
  // made through the object are written back to it.
  if (is("Get_MasterFields") || is("MasterFields")) {
    TKavStrings& lines = q.Get_MasterFields();
    return QVariant::fromValue<QObject*>(new TKavStringsObject(
        this, [&lines] { return SplitLines(lines.Get_Text()); },
        [&lines](const QStringList& changed) { lines.Set_Text(changed.join("\r\n")); }));
  }
  if (is("Get_FieldDefs") || is("FieldDefs")) return QVariant::fromValue(FieldDefsObject(q.Get_FieldDefs()));
  if (is("Get_FindValues") || is("FindValues")) return q.Get_FindValues(a.value(0).toInt());
  if (is("Get_WhereValues") || is("WhereValues")) return q.Get_WhereValues(a.value(0).toInt());
  if (is("FindKey")) {
    const TKavStringsObject& list = StringsArgument(a.value(0));
    TKavStrings keys(list.Lines());
    // The texts alone were passed to the constructor, so the object attached to each line is
    // carried over by index.
    for (int i = 0; i < keys.Get_Count(); ++i) keys.Set_Objects(i, list.Get_Objects(i));
    return q.FindKey(keys);
  }
  if (is("Clone")) return QVariant::fromValue<QObject*>(new TKavComQueryObject(q.Clone()));
  if (is("ConnectionTest")) return q.ConnectionTest();
  if (is("SwitchMultiLogin"))
    q.SwitchMultiLogin(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toString(), a.value(3).toString(),
                       a.value(4).toString(), a.value(5).toString());
  // The third argument is not used.
  if (is("SwitchIPS"))
    q.SwitchIPS(a.value(0).toInt(), a.value(1).toInt(), a.value(3).toString(), a.value(4).toString(),
                a.value(5).toString(), a.value(6).toInt());
  if (is("DoWorkPlaceBeforePost"))
    q.DoWorkPlaceBeforePost(a.value(0).toString(), a.value(1).toInt(), a.value(2).toInt());
  if (is("DoWorkPlaceAfterPost")) q.DoWorkPlaceAfterPost();
  if (is("AddWorkplacePolicy")) q.AddWorkplacePolicy(a.value(0).toString());
  if (is("DropWorkplacePolicy")) q.DropWorkplacePolicy(a.value(0).toString());
  if (is("Get_SQL") || is("SQL")) {
    TKavStrings& lines = q.Get_SQL();
    // Made anew on each request; two such objects still show and change the same list.
    return QVariant::fromValue<QObject*>(new TKavStringsObject(
        this, [&lines] { return SplitLines(lines.Get_Text()); },
        [&lines](const QStringList& changed) { lines.Set_Text(changed.join("\r\n")); }));
  }
  // Reached after operations that have no result and for names that matched no branch.
  return {};
}
