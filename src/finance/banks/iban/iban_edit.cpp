#include "finance/banks/iban/iban_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/ui/focus.h"
#include "platform/ui/guard.h"

TDBIBANEdit::TDBIBANEdit(QWidget* parent) : TDBNEdit(parent) { SetMaxLength(kIBANMaxLength); }

void TDBIBANEdit::FocusIt() {
  if (!hasFocus()) SetFocus(this);
}

void TDBIBANEdit::ValidateText() {
  TDBNEdit::ValidateText();
  CheckIBANLength(*this);
  CheckTRIBAN(*this);
}

// The value is in the field by now: a failing handler is reported, and the user is not held in the edit.
void TDBIBANEdit::TextChanged() {
  TDBNEdit::TextChanged();
  Guarded([this] { FireIBANParts(*this); });
}

// The blanks go before the length counts, so that an IBAN written in groups of four fits.
bool TDBIBANEdit::KeyDown(const QKeyEvent& key) {
  if (!key.matches(QKeySequence::Paste) || isReadOnly()) return TDBNEdit::KeyDown(key);
  Type(RemoveSpaces(QGuiApplication::clipboard()->text()));
  return true;
}

void TDBIBANEdit::Edited(bool pasted) {
  TDBNEdit::Edited(pasted);
  if (!pasted) return;
  const QString cleaned = RemoveSpaces(Text());
  if (cleaned != Text()) SetText(cleaned);
}

EditNode IBANEdit(const QString& field) {
  EditNode node([](const BuildContext& context) -> QWidget* { return new TDBIBANEdit(context.parent); });
  node.Name(field).AddBinding([field](QWidget& control, TDataSource& source) {
    dynamic_cast<TInputControl&>(control).Bind(&source, field);
  });
  return node;
}
