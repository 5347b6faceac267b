/*
 * Builds a panel that turns two kinds of choice into one SQL condition on ESNYAPMASOTR: values
 * picked in a lookup, and conditions composed in a modal editor window. ChooseValues and
 * EditConditions fill by_values_ and by_conditions_, and YapKodKisit joins whichever are set.
 * by_conditions_ holds the editor's stored form, so ConditionOf must cut it before it enters SQL.
 * WndProc saves and restores both, with the displayed text, as one string, and restored conditions
 * have to pass the read-only test again.
 */
#include "stock/variants/query_frame.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/support/cipher.h"
#include "core/support/module_numbers.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "platform/ui/guard.h"
#include "reporting/prequery/control_state.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kMultipleChoice = 16647;
}  // namespace msg

constexpr int kCodeCaption = 1991;
constexpr int kValuesHint = -2250;
constexpr int kAdvancedCaption = 16708;
constexpr int kInvalidRestriction = 2270;
constexpr int kValueTitle = 2257;
constexpr QChar kEscape = QChar(27);

// A stored condition enters the caller's SQL: it must be one expression that only reads.
bool IsReadOnlyCondition(const QString& condition) {
  // RequireReadOnlySelect reports a refusal by throwing; the exception becomes false here, so that
  // callers can drop the condition without a message.
  try {
    RequireReadOnlySelect("SELECT RYAPKOD FROM ESNYAPMASOTR WHERE " + condition);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The condition of a restriction in its stored form, without the editor's rows in the comment behind it: a
// comment does not enter the caller's SQL.
QString ConditionOf(const QString& stored) {
  // "KOD='A'--<rows" gives "KOD='A'"; text without the marker comes back whole, so a plain
  // condition may be passed too.
  const qsizetype rows = stored.lastIndexOf("--<");
  return rows < 0 ? stored : stored.left(rows);
}

// The captions of the columns of ESNYAPMASOTR, in their order.
constexpr int kColumnTitles[] = {1878, 2260, 1879, 2261, 2262, 2263, 2242,
                                 2264, 2265, 2266, 2267, 2268, 2269, 2067};

// Conditions of the user's own on the lines of the codes.
class TfrmCokluKisit : public TKavForm {
 public:
  explicit TfrmCokluKisit(const QString& restriction)
      : TKavForm({.caption = GetMessageText(msg::kMultipleChoice)}), restriction_(restriction) {}

  QString YapKodKisit() const { return restriction_; }

 private:
  void BuildScreen() override {
    SetContent(Column{
        ViewKisit("vkEsnYapMas").As(editor_).Stretch(),
        Buttons{OkButton("btnOK").OnClick([this] { Check(); }), CancelButton("btnIpt")},
    });
    QStringList titles;
    for (const int number : kColumnTitles) titles << GetModulMessageText(number, kCommonModule);
    // The condition is never true, so the query brings no rows, only the columns that the editor
    // offers.
    TXQuery columns("SELECT * FROM ESNYAPMASOTR WHERE 1 = 2 ");
    editor_->Activate(columns, titles, "ESNYAPMASOTR");
    editor_->SetShowOrderTab(false);
    editor_->OnNeedGuide = [](const Restriction::Field& field, QString& value) {
      // DISTINCT stands in front of the column name so that a value held by many rows is offered
      // once. Without a choice the value stays as it was.
      const LookupChoice choice = OpenLookup(
          {"ESNYAPMASOTR", {{"DISTINCT " + field.name, {kCommonModule, kValueTitle}}}, field.description});
      if (choice) value = choice.Key();
    };
    if (!restriction_.isEmpty()) editor_->SetFullData(restriction_);
  }

  // A condition that the database refuses keeps the window open.
  void Check() {
    // An emptied editor is a valid answer: it removes the earlier conditions and skips the tests,
    // which need something behind WHERE.
    if (editor_->SQLTxt().trimmed().isEmpty()) {
      restriction_.clear();
      return;
    }
    // The stored form keeps the rows of the editor behind the condition, so that they open again.
    const QString condition = editor_->FullData();
    // Runs before the query below, so that text that does more than read never reaches the
    // database. It stands outside the try, so its exception is not turned into the message about
    // an invalid restriction.
    RequireReadOnlySelect("Select RYapKod From EsnYapMasOtr Where " + ConditionOf(condition));
    try {
      TXQuery test(SQLWithNoLock("Select RYapKod From EsnYapMasOtr Where " + ConditionOf(condition)));
    } catch (const std::exception& error) {
      ShowMesaj(GetModulMessageText(kInvalidRestriction, kCommonModule) + kLineBreak +
                QString::fromUtf8(error.what()));
      Abort();
    }
    // Reached only when both tests passed; after a refusal the form still holds the restriction it
    // had before.
    restriction_ = condition;
  }

  QString restriction_;
  TViewKisit* editor_ = nullptr;
};

}  // namespace

TFrYapKodSorgula::TFrYapKodSorgula(bool own_label) {
  Fill(*this,
       Row{
           Label(kCodeCaption).Name("neYapKod_L").Visible(own_label),
           Edit("neOzKodlar").As(values_).ReadOnly().Width(30).Button("NRYapKod", [this] { ChooseValues(); }),
           ToolButton("lblOzelYapKisit", kAdvancedCaption).OnClick([this] { EditConditions(); }),
       });
  values_->setToolTip(GetMessageText(kValuesHint));
}

QString TFrYapKodSorgula::YapKodKisit() const {
  // Each part gets its own parentheses, so that an OR inside one cannot reach past the AND: with
  // parts A and B the result is " (A) AND  (B)", with A alone " (A)".
  QString restriction;
  if (!by_values_.isEmpty()) restriction = " (" + by_values_ + ")";
  if (!by_conditions_.isEmpty())
    restriction += (restriction.isEmpty() ? "" : " AND ") + QString(" (") + ConditionOf(by_conditions_) + ")";
  return restriction;
}

void TFrYapKodSorgula::ChooseValues() {
  const QString answer = YapKodRehberiAc();
  LastLookupValue() = answer;
  if (answer.isEmpty()) return;
  by_values_.clear();
  // The answer holds the text to show, an escape character and the condition. In "Red", escape,
  // "X=1" the index is 3: "Red" goes into the edit and "X=1" into by_values_.
  const int escape = answer.indexOf(kEscape);
  if (escape < 0) return;
  QString condition = answer.mid(escape).trimmed().remove(kEscape);
  if (!IsReadOnlyCondition(condition)) return;
  values_->SetText(answer.left(escape));
  by_values_ = condition;
}

void TFrYapKodSorgula::EditConditions() {
  TfrmCokluKisit form(by_conditions_);
  // Leaving the window any other way than by OK keeps the earlier conditions.
  if (form.ShowModal() == mrOk) by_conditions_ = form.YapKodKisit();
}

QString TFrYapKodSorgula::State() const {
  const auto encoded = [](const QString& text) { return EncodeString(text.toUtf8()); };
  // by_conditions_ is saved uncut, with the editor's rows, so that a restored draft can still be
  // opened for editing.
  return "OZKISIT=" + encoded(by_values_) + "\nOZKISITDISP=" + encoded(values_->Text()) +
         "\nYAPKODVIEWKISIT=" + encoded(by_conditions_);
}

void TFrYapKodSorgula::SetState(const QString& state) {
  // Text without this key is not a state of this panel and changes nothing. Once past this test,
  // all three members are replaced, and a key that is absent empties its member.
  if (!state.contains("OZKISIT")) return;
  QMap<QString, QString> values;
  for (const QString& line : state.split('\n')) {
    // Only the first equals sign divides the line; later ones stay in the encoded value.
    const int equals = line.indexOf('=');
    if (equals > 0)
      values[line.left(equals).trimmed()] = QString::fromUtf8(DecodeString(line.mid(equals + 1)));
  }
  // A draft may have been written by hand.
  const auto read_only = [](const QString& condition) {
    // The test sees the condition alone, but the whole stored text is returned, so the editor's
    // rows survive.
    return condition.isEmpty() || IsReadOnlyCondition(ConditionOf(condition)) ? condition : QString();
  };
  by_conditions_ = read_only(values.value("YAPKODVIEWKISIT"));
  by_values_ = read_only(values.value("OZKISIT"));
  values_->SetText(values.value("OZKISITDISP"));
}

void TFrYapKodSorgula::WndProc(TMessage& message) {
  if (message.Msg != kFrameStateMessage) return;
  if (message.LParam == kLoadFrameState) {
    if (const auto* state = std::any_cast<QString>(&message.Data)) SetState(*state);
  } else if (message.LParam == kGiveFrameState) {
    message.Data = State();
  }
}
