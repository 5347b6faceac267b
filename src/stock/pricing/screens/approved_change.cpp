/*
 * Carries out a quick change one record at a time, with a decision on each. OnayliDegistir reads
 * the keys, has ApprovedFields work out old and new values, passes them to the ask callback and,
 * on kChange, runs the statement from ApprovedUpdate. AskApprovedRecord shows a modal form for one
 * record, headed by the text of ApprovedRecordInfo. The vector of fields is shared by reference,
 * so what is typed in the form is what the update writes. Database errors are shown and the run
 * goes on, except when the keys themselves cannot be read.
 */
#include "stock/pricing/screens/approved_change.h"

#include "platform/base/text.h"

#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "forms/kav_form.h"

namespace {

namespace msg {
constexpr int kCaption = 2442;
constexpr int kField = -759;
constexpr int kOld = -1683;
constexpr int kNew = 2443;
constexpr int kBase = 2444;
constexpr int kChange = -345;
constexpr int kSkip = 2445;
constexpr int kStop = -365;
constexpr int kKeysFailed = 2054;
constexpr int kRecordFailed = 2055;
constexpr int kNameFailed = 2056;
constexpr int kUpdateFailed = 2057;
constexpr int kNotANumber = -93602;
}  // namespace msg

class THizliDegOnayForm : public TKavForm {
 public:
  THizliDegOnayForm(const QString& info, std::vector<ApprovedField>& fields)
      : TKavForm({.modul = -1, .program = -1}), info_(info), fields_(fields) {
    Tag = msg::kCaption;
  }

  // Closing the window without pressing a button keeps this value, so the record is left as it is.
  ApprovedAnswer Answer = ApprovedAnswer::kSkip;

 private:
  void BuildScreen() override {
    std::vector<Node> rows{Row{Label(msg::kField), Label(msg::kOld), Label(msg::kNew), Label(msg::kBase)}};
    // Sized before the rows are built, because each new-value edit is tied to its own element,
    // which Finish later reads by the same index.
    edits_.assign(fields_.size(), nullptr);
    for (size_t i = 0; i < fields_.size(); ++i)
      rows.push_back(Row{Label(fields_[i].caption),
                         Edit("Eski" + QString::number(i)).Value(fields_[i].old_value).ReadOnly(),
                         Edit("Yeni" + QString::number(i)).Value(fields_[i].new_value).As(edits_[i]),
                         Edit("Baz" + QString::number(i)).Value(fields_[i].base_value).ReadOnly()});
    rows.push_back(Label(info_).Name("InfoLabel"));
    rows.push_back(Buttons{
        Spacer(), Button("tamambtn", msg::kChange).OnClick([this] { Finish(ApprovedAnswer::kChange); }),
        Button("iptalbtn", msg::kSkip).OnClick([this] { Finish(ApprovedAnswer::kSkip); }),
        Button("BitBtn1", msg::kStop).OnClick([this] { Finish(ApprovedAnswer::kStop); })});
    SetContent(Column(rows));
  }

  void Finish(ApprovedAnswer answer) {
    // The texts are copied back whatever the answer, but OnayliDegistir uses them only after
    // kChange.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i].new_value = edits_[i]->Text();
    Answer = answer;
    SetModalResult(mrOk);
  }

  const QString info_;
  // Refers to the caller's vector, which must outlive the form and keep its size while the form is
  // open.
  std::vector<ApprovedField>& fields_;
  std::vector<TCustomEdit*> edits_;
};

}  // namespace

// Prepares what is shown for one record. Entries for which SetItem gives nothing are left out, so
// the result can be shorter than change.changes.
std::vector<ApprovedField> ApprovedFields(const QuickChange& change, const QString& key) {
  std::vector<ApprovedField> fields;
  const QString where = " FROM " + change.table + " WHERE " + change.primary + "=" + SQLQuotedStr(key);
  for (const QuickChangeEntry& entry : change.changes) {
    const QString item = change.SetItem(entry);
    if (item.isEmpty()) continue;
    const QuickField& field = change.change_fields.at(entry.field);
    ApprovedField shown{.name = field.name, .caption = field.caption};
    // Takes everything after the first equals sign: an item such as FIYAT1 = FIYAT2 * 1.1 leaves
    // FIYAT2 * 1.1.
    const QString expression = item.section(" = ", 1);
    // A read that fails is reported, and the record is still offered with what could be read.
    const QString old_sql = "SELECT " + field.name + where;
    try {
      const TXQuery old_value(old_sql);
      if (old_value.Found()) shown.old_value = old_value.Field(0).AsString();
    } catch (const Exception&) {
      ShowError(GetMessageText(msg::kRecordFailed) + kLineBreak + old_sql);
    }
    // A quote in the expression decides that the field is text. ApprovedUpdate relies on this flag
    // to choose between quoting the value and parsing it as a number.
    shown.text = expression.contains('\'');
    if (shown.text) {
      shown.new_value = QString(expression).remove('\'').trimmed();
    } else {
      // A value that the database cannot compute shows its expression.
      shown.new_value = expression;
      // With no base field a literal 0 is selected instead, so the query has two columns in either
      // case and Field(1) can be read.
      const QString base = entry.based_on >= 0 ? change.change_fields.at(entry.based_on).name : QString("0");
      try {
        // The database evaluates the expression on this very record, so the user sees the
        // resulting value rather than a formula.
        const TXQuery computed("SELECT " + expression + "," + base + where);
        if (computed.Found()) {
          shown.new_value = computed.Field(0).AsString();
          shown.base_value = computed.Field(1).AsString();
        }
      } catch (const Exception&) {
      }
    }
    fields.push_back(shown);
  }
  return fields;
}

// Builds one UPDATE from the values as they stand after the form. Throws EKavrelWarning at the
// first number it cannot read, so no statement is built from part of the fields.
QString ApprovedUpdate(const QuickChange& change, const QString& key,
                       const std::vector<ApprovedField>& fields) {
  QStringList items;
  for (const ApprovedField& field : fields) {
    if (field.text) {
      items << field.name + " = " + SQLQuotedStr(field.new_value);
      continue;
    }
    // A value that is not a number is refused, not written as 0.
    bool ok = false;
    // A comma counts as the decimal sign: 12,5 is read as 12.5. With a thousands dot, 1.234,5
    // turns into 1.234.5 and is refused, as is an empty text.
    const double value = QString(field.new_value).trimmed().replace(',', '.').toDouble(&ok);
    if (!ok) throw EKavrelWarning(GetMessageText(msg::kNotANumber, field.new_value));
    items << field.name + " = " + FloatToSQLStr(value);
  }
  // Writing to STSABIT also sets UPDATE_KODU to X, in the same statement as the approved fields.
  if (change.table.compare("STSABIT", Qt::CaseInsensitive) == 0) items << " UPDATE_KODU=" + SQLQuotedStr("X");
  return "UPDATE " + change.table + " SET " + items.join(",") + " WHERE " + change.primary + " = " +
         SQLQuotedStr(key);
}

void OnayliDegistir(const QuickChange& change,
                    const std::function<ApprovedAnswer(const QString&, std::vector<ApprovedField>&)>& ask) {
  QStringList keys;
  try {
    // All keys are collected before the first question, so updates made along the way cannot alter
    // which records are visited.
    for (const auto& row : TXQuery(change.KisitSQLVer())) keys << row.Field(0).AsString();
  } catch (const Exception& error) {
    ShowError(GetMessageText(msg::kKeysFailed) + kLineBreak + change.KisitSQLVer() + kLineBreak +
              error.Message());
    return;
  }
  for (const QString& key : keys) {
    std::vector<ApprovedField> fields = ApprovedFields(change, key);
    const ApprovedAnswer answer = ask(key, fields);
    // Stopping leaves the remaining keys unasked; updates already run for earlier records are not
    // taken back here.
    if (answer == ApprovedAnswer::kStop) return;
    if (answer != ApprovedAnswer::kChange) continue;
    // The try block sits inside the loop, so a refused value or a failed update costs only this
    // record and the next key follows.
    try {
      const QString update = ApprovedUpdate(change, key, fields);
      // Logged before it runs, so a statement that then fails is in the log too.
      WriteInternalLog(change.table, "Onaylı Değişiklik->" + update);
      ExecuteSQL(update);
    } catch (const EKavrelWarning& refusal) {
      // The record keeps its values.
      ShowError(refusal.Message());
    } catch (const Exception& error) {
      ShowError(GetMessageText(msg::kUpdateFailed) + change.primary + " = " + key + kLineBreak +
                error.Message());
    }
  }
}

QString ApprovedRecordInfo(const QuickChange& change, const QString& key) {
  // A name that cannot be read is reported and left out.
  const auto name = [](const QString& sql) {
    // Errors are caught here rather than by the caller, so a failed lookup leaves empty brackets
    // after the key and the form can still open.
    try {
      const TXQuery found(sql);
      return found.Found() ? found.Field(0).AsString() : QString();
    } catch (const Exception&) {
      ShowError(GetMessageText(msg::kNameFailed));
      return QString();
    }
  };
  QString info = key + " (" + name("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU=" + SQLQuotedStr(key)) + ")";
  // ASCII upper-casing turns i into a plain I, so casabit matches the names below. For these
  // tables the key is also looked up as an account code.
  const QString table = AsciiUpper(change.table);
  if (table == "CASABIT" || table == "CASABITEK" || table == "CARISK")
    info += "(" + name("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD=" + SQLQuotedStr(key)) + ")";
  return info;
}

ApprovedAnswer AskApprovedRecord(const QuickChange& change, const QString& key,
                                 std::vector<ApprovedField>& fields) {
  THizliDegOnayForm form(ApprovedRecordInfo(change, key), fields);
  // Finish has written the typed texts into the caller's fields by the time this returns through a
  // button.
  form.ShowModal();
  return form.Answer;
}
