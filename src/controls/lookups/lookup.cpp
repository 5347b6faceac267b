/*
 * Finds the lookup library's exports at run time, calls them and records what the user chose. Most
 * table lookups pass through CallTableLookup, which also arranges for edits filled from the choice
 * to count as typed; multiple choices take SelectMultipleLookupValues instead. The last value is
 * kept per thread and is replaced by each lookup that records one, so it has to be read before the
 * next lookup opens. The integration reference is kept apart, for the whole process.
 */
#include "controls/lookups/lookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "controls/edits/control_values.h"
#include "controls/lookups/lookup_exports.h"
#include "core/baselib/host_library.h"
#include "core/baselib/numbers.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "platform/ui/components.h"

namespace {

constexpr int kLongestRestriction = 1023;
// Five columns still go to kRCall; a sixth switches the call to kRCallExtended.
constexpr size_t kColumnsOfRCall = 5;

constexpr int kReferenceModule = 100;
constexpr int kReferenceLength = 8;

template <typename Signature>
std::function<Signature> LookupExport(Export<Signature> entry) {
  return GetDllProc(lkLookup, GetTorvanDBDllPath(), entry);
}

// A cancelled choice is recorded too, so an older value cannot pass for the answer to this lookup.
LookupChoice Remember(LookupChoice choice) {
  LastLookupValue() = choice.Key();
  return choice;
}

// The texts of the edits that the user could type into, in the window that a lookup opens over.
using EditTexts = std::vector<std::pair<QPointer<QLineEdit>, QString>>;

EditTexts TypableEdits() {
  QWidget* focused = QApplication::focusWidget();
  // Without a focused widget the active window is taken; with neither there is nothing to watch
  // and the list stays empty.
  QWidget* window = focused ? focused->window() : QApplication::activeWindow();
  EditTexts edits;
  if (!window) return edits;
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    if (!edit->isReadOnly()) edits.emplace_back(edit, edit->text());
  return edits;
}

// A screen writes the choice of its lookup itself, right after the lookup: into the edit that it was opened
// from or into another. Once it has, what such an edit shows is the user's choice, which a close must not
// throw away unasked.
void MarkTheChoiceAsTyped(const LookupChoice& choice, EditTexts edits) {
  if (!choice || edits.empty()) return;
  // A zero timer fires only when control is back in an event loop, after the caller has written
  // the choice. Marking at once would not last, because QLineEdit::setText clears the modified
  // flag. The QPointers cover edits that are destroyed in the meantime.
  QTimer::singleShot(0, qApp, [edits = std::move(edits)] {
    // An edit that went from "A" to "B" is marked; one still showing "A", or emptied, is not.
    for (const auto& [edit, before] : edits)
      if (edit && !edit->isReadOnly() && !edit->text().isEmpty() && edit->text() != before)
        edit->setModified(true);
  });
}

LookupChoice CallTableLookup(const QString& caller, const LookupRequest& request) {
  const auto open = LookupExport(request.columns.size() > kColumnsOfRCall ? kRCallExtended : kRCall);
  if (!open) return {};
  // Has to be taken before the library's window opens, while the focus is still in the calling
  // screen and the edits hold their old texts.
  EditTexts edits = TypableEdits();
  LookupChoice choice = Remember(open(CreateDataGlobal(), caller, request));
  MarkTheChoiceAsTyped(choice, std::move(edits));
  return choice;
}

LookupChoice CallNamesLookup(Export<NamesLookup> entry, const LookupCaption& caption,
                             const LookupCaption& number_title, const LookupCaption& name_title,
                             const QString& restriction) {
  const auto open = LookupExport(entry);
  if (!open) return {};
  EditTexts edits = TypableEdits();
  LookupChoice choice =
      Remember(open(CreateDataGlobal(), caption.Text(), number_title.Text(), name_title.Text(), restriction));
  MarkTheChoiceAsTyped(choice, std::move(edits));
  return choice;
}

// The keys as the list of an SQL "IN", between the marks of an expression.
QString ListText(const QStringList& keys, TFieldType type) {
  // No keys give empty text instead of "()", which would not be a valid IN list.
  if (keys.isEmpty()) return {};
  QStringList literals;
  for (const QString& key : keys)
    literals.append(IsNumericType(type) ? FloatToSQLStr(StrToFloat(key)) : SQLQuotedStr(key));
  return "\r(" + literals.join(',') + ")\r";
}

QString& Reference() {
  static QString reference;
  return reference;
}

}  // namespace

QString LookupCaption::Text() const {
  // A message number takes precedence over the text. Without one, a text starting with "#" is
  // resolved as a message and other texts are used as they stand.
  if (number_ != 0) return StripMnemonic(GetModulMessageText(number_, module_));
  return text_.startsWith('#') ? ResolveMsgCaption(text_) : text_;
}

LookupRequest LookupRequest::Where(const QString& condition) const {
  LookupRequest narrower = *this;
  if (condition.trimmed().isEmpty()) return narrower;
  // Both sides get parentheses so that an OR inside either keeps its meaning: "A=1 OR B=2"
  // narrowed by "C=3" becomes "(A=1 OR B=2) AND (C=3)". A blank condition leaves the copy as it
  // was.
  narrower.restriction =
      restriction.trimmed().isEmpty() ? condition : '(' + restriction + ") AND (" + condition + ')';
  return narrower;
}

QString& LastLookupValue() {
  // One string per thread, returned by reference so that callers can assign to it; such a
  // reference must not be handed to another thread.
  thread_local QString value;
  return value;
}

LookupChoice SelectMultipleLookupValues(Export<TableLookup> entry, const QString& caller,
                                        const LookupRequest& request) {
  const auto open = LookupExport(entry);
  // Unlike the single lookups, which treat a missing export as no choice, this one reports it.
  // RaiseWarning has to leave the function, since the next step calls open.
  if (!open) RaiseWarning(QString("TorvanDB.DLL - %1 yöntemi bulunamadı").arg(entry.name));
  const LookupChoice choice = open(CreateDataGlobal(), caller, request);
  // The type of the first column decides how the keys are written, so the request needs at least
  // one column.
  LastLookupValue() = ListText(choice.keys, request.columns.at(0).type);
  return choice;
}

LookupChoice OpenLookup(const LookupRequest& request) {
  return request.multiple ? SelectMultipleLookupValues(kSelectMultipleByValues, {}, request)
                          : OpenLookupFor({}, request);
}

LookupChoice OpenLookupFor(const QString& caller, const LookupRequest& request) {
  // Checked before any window opens; 1023 characters still pass, 1024 throw.
  if (request.restriction.size() > kLongestRestriction)
    throw Exception("LookUpError.RestrictionSizeExceeded");
  const LookupChoice choice = CallTableLookup(caller, request);
  // Clears the name given for this lookup, so that a later one does not open under it.
  SetLookupControlName({});
  return choice;
}

LookupChoice OpenLookupDirect(const LookupRequest& request) { return CallTableLookup({}, request); }

LookupChoice OpenUserLookup(const LookupCaption& caption, const LookupCaption& number_title,
                            const LookupCaption& name_title, const QString& restriction) {
  return CallNamesLookup(kRCallKullanici, caption, number_title, name_title, restriction);
}

LookupChoice OpenModulLookup(const LookupCaption& caption, const LookupCaption& number_title,
                             const LookupCaption& name_title, const QString& restriction) {
  return CallNamesLookup(kRCallModul, caption, number_title, name_title, restriction);
}

QString OpenNewLookup(const QString& markup) {
  const auto open = LookupExport(kYeniRehberAc);
  return open ? open(CreateDataGlobal(), markup) : QString();
}

ReturnTypedAnswer OpenReturnTypedLookup(const QString& markup) {
  // Does not touch the last lookup value; the caller records the answer itself.
  const auto open = GuardedExport(LoadDLL(GetTorvanDBDllPath()), kDonusTipliYeniRehberAc);
  return open ? open(CreateDataGlobal(), markup) : ReturnTypedAnswer();
}

void SetLookupControlName(const QString& name) {
  try {
    if (const auto set = LookupExport(kSetRehberControlName)) set(name);
  } catch (const std::exception&) {
    // The name is only a courtesy; the lookup itself will report what is wrong with the library.
  }
}

QString OpenCurrencyLookup() {
  const auto open = LookupExport(kShowDovizRehber);
  if (!open) return {};
  const QString rate = open(CreateDataGlobal());
  // A rate of 0 counts as no choice, so "0" is recorded and returned as empty text.
  return LastLookupValue() = StrToFloatSafe(rate) != 0 ? rate : QString();
}

void SelectEntegReferans() {
  const LookupRequest references{"REFERANS",
                                 {{"ENTEG_REF_KOD", {kReferenceModule, 595}, ftString},
                                  {"ENTEG_ISIM", {kReferenceModule, 596}, ftString}},
                                 {kReferenceModule, 594}};
  // Keeps the first eight characters, while LastLookupValue holds the whole key. A cancelled
  // lookup empties the reference chosen before.
  Reference() = OpenLookup(references).Key().left(kReferenceLength);
}

QString SelectedEntegReferans() { return Reference(); }

int QueryCurrencyChangedField(int user, int module, int program) {
  const auto query = LookupExport(kGetDovDegisenSaha);
  return query ? query(CreateDataGlobal(), user, module, program) : 1;
}

void ShowBasimListesi(const QString& design_kind, const QString& design_key) {
  if (const auto show = LookupExport(kBasimListesiGoster)) show(CreateDataGlobal(), design_kind, design_key);
}

std::pair<QString, QString> SplitBySemicolon(const QString& text) {
  // "12; Depo ;x" gives "12" and "Depo"; without a semicolon the second part is empty.
  return {text.section(';', 0, 0).trimmed(), text.section(';', 1, 1).trimmed()};
}
