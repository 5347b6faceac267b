/*
 * Keeps a record's user-defined fields in a second query, whose row follows the record through
 * loading and saving. Draw has to run after the panel is created and before Load. For a new
 * record, FetchNewKey comes before the insert and Save after it, because the key exists only then.
 * When no fields are defined, loading, checking and saving do nothing.
 */
#include "stock/partners/record_user_fields.h"

#include <QScopedValueRollback>

#include "controls/edits/screen.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kRelationsModule = 22;
constexpr int kRequiredFieldEmpty = 1682;
constexpr char kKeyField[] = "CARISTOK_ID";
constexpr char kSequence[] = "TBLCARISTOK_seq";

}  // namespace

RecordUserFields::RecordUserFields(TForm& form, TXQuery& record, QString table)
    : form_(form), record_(record), table_(std::move(table)), values_(&form) {}

Node RecordUserFields::Panel(const QString& name) {
  return Column{
      UserFields(name, values_, table_).As(panel_).Visible(false),
      ShadowEdit("GolgeEditKTS").OnEnter([this] {
        // Only a stored record has a key to save under; the fields of a new one wait for Save.
        if (InUse() && RecordKey() > 0 && values_.Modified()) {
          values_.Post();
          Load();
        }
        SelectNext(&form_);
      }),
  };
}

void RecordUserFields::Draw() {
  values_.setObjectName("xqKullaniciTSpk");
  values_.SetTable(table_, {kKeyField});
  values_.RightChecking = false;  // the row is saved under the record's rights
  values_.AfterOpenOpr = aoFirst;
  values_.AfterInsertOpr = aiFirst;
  values_.AfterUpdateOpr = auFirst;
  // The condition is never true, so this brings the columns without a row.
  values_.RecSQL(QString("SELECT * FROM %1 WHERE 1=2").arg(table_));
  panel_->DrawUserDefinedFields();
  panel_->setVisible(InUse());
  values_.Source().OnDataChange = [this](const TField* field) {
    // Only a change made with the focus inside the panel counts, not one caused by loading.
    if (!field || loading_ || !panel_->isAncestorOf(ActiveControlOf(&form_))) return;
    if (record_.State() == dsBrowse && OnFirstChange) OnFirstChange();
  };
}

bool RecordUserFields::InUse() const { return panel_ && panel_->UserDefinedFieldCount() > 0; }

int RecordUserFields::RecordKey() const {
  // A record being inserted counts as key 0, so Load cannot pick up the row of another record.
  return record_.Active() && record_.State() != dsInsert ? record_["INCKEYNO"].AsInteger() : 0;
}

void RecordUserFields::Load() {
  if (!InUse()) return;
  // Set back even when the query throws; otherwise later edits would be ignored.
  const QScopedValueRollback loading(loading_, true);
  values_.RecSQL(QString("SELECT * FROM %1 WHERE %2 = $0").arg(table_, kKeyField), {RecordKey()});
}

void RecordUserFields::CheckRequired(const std::function<void()>& show_page) {
  if (!InUse()) return;
  values_.UpdateRecord();
  if (QWidget* editor = panel_->ControlFieldsMustBeEntered()) {
    // The page comes to the front before its editor is given the focus.
    show_page();
    SetFocus(editor);
    RaiseWarning(GetModulMessageText(kRequiredFieldEmpty, kRelationsModule));
  }
}

void RecordUserFields::FetchNewKey() {
  if (!InUse()) return;
  record_.GetLastRecordId = true;
  record_.SequenceName = kSequence;
}

void RecordUserFields::Save(bool record_was_new) {
  if (!InUse()) return;
  // The new key is read before it is reset to -1 below.
  int key = record_was_new ? record_.LastRecordId : record_["INCKEYNO"].AsInteger();
  if (record_was_new) {
    record_.GetLastRecordId = false;
    record_.LastRecordId = -1;
  }
  if (key <= 0 || (values_.State() != dsInsert && values_.State() != dsEdit)) return;
  values_[kKeyField] = key;
  values_.Post();
}
