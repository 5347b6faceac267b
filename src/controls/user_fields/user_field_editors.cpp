/*
 * Turns one field definition into a caption and an editor bound to the record's column.
 * UserFieldEntry derives the names, makes the caption and picks the editor by its kind, taking
 * choices from the fixed values or from a query. Part of the work sits in callbacks that run when
 * the nodes are built or clicked, so the panel and the `editor` pointer passed in must outlive
 * them.
 */
#include "controls/user_fields/user_field_editors.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "controls/edits/control_values.h"
#include "controls/edits/screen.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "forms/links/link_label.h"
#include "forms/services/form_lookups.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"

namespace {

constexpr int kLinkControlMissing = -6766;

constexpr int kCheckedPlace = 1;
constexpr int kMemoLines = 3;
constexpr int kMostListRows = 6;

QStringList Choices(const UserFieldTables& tables, const TCRMKulAlanNesne& field, QStringList& errors) {
  QStringList values;
  if (!field.OndegerDinamik) {
    for (const auto& choice : tables.FixedChoices(field.AlanAdi)) values.append(choice.value);
    return values;
  }
  try {
    const QString sql = tables.ChoiceQuery(field.AlanAdi);
    // A blank query is no error: the editor just has no choices.
    if (sql.isEmpty()) return {};
    // Compiling and running share one try, so a failure in either ends as a line in `errors` and
    // the other fields can still be drawn.
    CompileChoiceQuery(sql);
    return QueryStrings(sql);
  } catch (const Exception& error) {
    errors.append("Sorgu Hata : " + error.Message());
    return {};
  }
}

std::vector<Choice> AsChoices(const QStringList& values) {
  std::vector<Choice> choices;
  // Only the shown text has its "&" doubled, which keeps it from marking a shortcut: "R&D" is
  // shown from "R&&D" and stored as "R&D".
  for (const QString& value : values) choices.emplace_back(QString(value).replace('&', "&&"), value);
  return choices;
}

// The fixed value at place 1 is stored for a checked box, and a value at another place for an
// unchecked one. Without fixed values the box keeps its own defaults.
CheckNode CheckEditor(const UserFieldTables& tables, const TCRMKulAlanNesne& field, const QString& column) {
  const auto values = [choices = tables.FixedChoices(field.AlanAdi)](TKavCheckBox& box) {
    for (const auto& choice : choices)
      (choice.place == kCheckedPlace ? box.ValueChecked : box.ValueUnchecked) = choice.value;
  };
  return Check(column, QString(field.Baslik).replace('&', "&&")).With(values);
}

void FitToItems(TListBox& list) {
  // Nine items of 18 pixels with a frame of 1 give 6 * 18 + 2 = 110. An empty list still gets one
  // row, and the font's height stands in because sizeHintForRow gives -1 there.
  const int rows = std::clamp(list.count(), 1, kMostListRows);
  list.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  list.setFixedHeight(rows * std::max(list.sizeHintForRow(0), list.fontMetrics().height()) +
                      2 * list.frameWidth());
}

// Counted from 0; an entry that is not there gives the last page.
int PageOfSpecialLookup(int key, int entry) {
  const QStringList entries =
      QueryStrings("SELECT YEDEK4 FROM OZELREHBER WHERE TUS = #0 ORDER BY YEDEK4", key);
  // Entries "1", "3" and "7" put entry 7 on page 2. With no entries at all the result is -1, and
  // OpenExtraLookup then turns no page.
  const qsizetype page = entries.indexOf(QString::number(entry));
  return static_cast<int>(page >= 0 ? page : entries.size() - 1);
}

void OpenExtraLookup(QWidget& edit, int key, int entry) {
  auto* form = dynamic_cast<TBasisKavForm*>(ParentForm(&edit));
  if (!form || !SetFocus(&edit)) return;
  // The lookup is another library's modal window: it is paged by its keys once it is up.
  QObject while_open;
  // Must be queued before the lookup opens, since OpenSpecialLookup does not return until the
  // window is closed; the lookup's own event loop runs the call.
  PostCall(&while_open, [form, page = PageOfSpecialLookup(key, entry)] {
    // The active form is checked at each turn, so the keys stop if the lookup has closed and do
    // not reach the calling form.
    for (int turned = 0; turned < page && ActiveForm() && ActiveForm() != form; ++turned) {
      QKeyEvent next_page(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
      // Asked anew for each page, because turning one can move the focus.
      QWidget* focused = ActiveForm()->ActiveControl();
      QCoreApplication::sendEvent(focused ? focused : ActiveForm(), &next_page);
    }
  });
  // The lookup is chosen by the first digit of the key alone: 123 opens 1.
  OpenSpecialLookup(*form, QString::number(key).left(1).toInt());
}

EditNode TextEditor(const TCRMKulAlanNesne& field, const QString& column, const QString& name,
                    QPointer<QWidget>& editor) {
  EditNode edit = Edit(column);
  // The limit comes from the kind of value, not from Uzunluk; a kind with size 0 or -1 sets none.
  if (const int size = CRMCustomFieldInfo(field.AlanTipi).Size; size > 0) edit.MaxLength(size);
  // The editor does not exist yet, so the button holds a reference to the pointer and reads it at
  // the click.
  if (field.EkRehber)
    edit.Button("rb_" + name,
                [&editor, key = field.Tus, entry = field.Sira] { OpenExtraLookup(*editor, key, entry); });
  return edit;
}

// Each value of a stored link names a control of the screen, or another field of the panel.
TKavFormLink WithScreenValues(TKavFormLink link, const TPnlCRMKulAlan& panel) {
  // The link came by value, so the names in the stored one stay intact for the next use.
  const QWidget* form = ParentForm(&panel);
  const QWidget& screen = form ? *form : panel;
  for (TKavFormLinkControl& control : link.Controls) {
    if (control.CtrlValue.trimmed().isEmpty()) continue;
    const QString name = panel.WithSuffix(control.CtrlValue);
    // Looks for the plain name first, then for the name with the table behind it, as in
    // "RENK_TBLEK".
    const auto* source = FindComponent<QWidget>(screen, name);
    if (!source) source = FindComponent<QWidget>(screen, name + '_' + panel.TableName);
    if (!source) {
      ShowInfo(kLinkControlMissing);
      // One missing control gives up the whole link, since a partly filled one would open on wrong
      // values.
      return {};
    }
    control.CtrlValue = GetControlText(source);
  }
  return link;
}

LabelNode CaptionOf(const TPnlCRMKulAlan& panel, const TCRMKulAlanNesne& field, const QString& name) {
  LabelNode label = Label(QString(field.Baslik).replace('&', "&&")).Name(name + "_L");
  if (field.Zorunlu) label.Bold();
  const auto link = field.Link ? TKavFormLink::Deserilize(field.LinkData) : std::nullopt;
  // The link is passed as a function, so it takes the screen's texts at the time of use and not
  // those at building. Link data that cannot be read leaves a plain caption.
  if (link && link->isValid())
    label.Link(std::function<TKavFormLink()>([&panel, link] { return WithScreenValues(*link, panel); }));
  return label;
}

}  // namespace

FieldEntry UserFieldEntry(const TPnlCRMKulAlan& panel, const TCRMKulAlanNesne& field,
                          QPointer<QWidget>& editor, QStringList& errors) {
  // For column RENK of table tblek, with no suffix and view V1, the editor is bound to "V1.RENK"
  // and named "RENK_TBLEK".
  const QString own_column = panel.WithSuffix(field.AlanAdi);
  const QString column = panel.SuppViewName.isEmpty() ? own_column : panel.SuppViewName + '.' + own_column;
  const QString name = own_column + '_' + AsciiUpper(panel.TableName);
  // The pointer is set when the node is built, not when this function returns.
  const auto named = [&](auto node) -> Node {
    return node.Name(name).With([&editor](QWidget& built) { editor = &built; });
  };
  // Called only by the kinds that show choices, so the other editors run no query.
  const auto choices = [&] { return AsChoices(Choices(panel, field, errors)); };
  const Node label = CaptionOf(panel, field, name);

  switch (field.EkranKontrolTipi) {
    case CustCtrlChBox:
      // A check box carries its own caption, so the separate label is not used.
      return named(CheckEditor(panel, field, column));
    case CustCtrlCombo:
      return {label, named(Combo(column, choices()))};
    case CustCtrlRadioGrp: {
      // The values are read here and not inside the lambda, so that a query's error is in `errors`
      // before the function returns.
      const auto fill = [values = Choices(panel, field, errors)](TRadioGroup& group) {
        group.SetItems(values, values);
      };
      return {label, named(Radio(column, {}).With(fill).Columns(field.SutunSay))};
    }
    case CustCtrlMemo:
      return {label, named(Memo(column).Lines(kMemoLines))};
    case CustCtrlChListBox:
      return {label, named(CheckList(column, choices()).With(FitToItems))};
    // An unknown kind of editor becomes a text edit, as in CRMCustomCtrlInfo.
    default:
      return {label, named(TextEditor(field, column, name, editor))};
  }
}
