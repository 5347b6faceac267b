#include "controls/edits/control_values.h"

#include <cxxabi.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/edits/input_control.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kShortYearQuestion = -2746;
constexpr int kFirstFullYear = 1900;
constexpr int kYearWindow = 50;

// A radio button stands for its group.
template <typename Widget>
Widget* ValueHolder(Widget* control) {
  const bool inner = control && !dynamic_cast<const TControl*>(control) &&
                     dynamic_cast<const TInputControl*>(control->parentWidget());
  return inner ? control->parentWidget() : control;
}

bool HasClass(const std::type_info& type, const QString& name) {
  if (ClassNameOf(type) == name) return true;
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
    return HasClass(*single->__base_type, name);
  const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
  if (!several) return false;
  return std::ranges::any_of(std::span(several->__base_info, several->__base_count),
                             [&](const auto& base) { return HasClass(*base.__base_type, name); });
}

}  // namespace

ILookUpSetValue::~ILookUpSetValue() = default;

QString GetControlText(const QWidget* control) {
  control = ValueHolder(control);
  if (const auto* input = dynamic_cast<const TInputControl*>(control)) return input->Text();
  if (const auto* edit = dynamic_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* combo = dynamic_cast<const QComboBox*>(control)) return combo->currentText();
  if (const auto* memo = dynamic_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
  if (const auto* label = dynamic_cast<const QLabel*>(control)) return label->text();
  return {};
}

QString GetActiveControlText() { return GetControlText(ScreenActiveControl()); }

bool SetControlText(QWidget& control, const QString& text) {
  QWidget* holder = ValueHolder(&control);
  if (auto* input = dynamic_cast<TInputControl*>(holder))
    input->SetText(text);
  else if (auto* edit = dynamic_cast<QLineEdit*>(holder))
    edit->setText(text);
  else if (auto* combo = dynamic_cast<QComboBox*>(holder))
    combo->setCurrentText(text);
  else if (auto* memo = dynamic_cast<QPlainTextEdit*>(holder))
    memo->setPlainText(text);
  else if (auto* label = dynamic_cast<QLabel*>(holder))
    label->setText(text);
  else
    return false;
  return true;
}

bool SetControlTextEx(QWidget* control, const QString& text) {
  if (text.isEmpty() || !CanFocus(control)) return false;
  SetFocus(control);
  const QString before = GetControlText(control);
  if (auto* own_way = dynamic_cast<ILookUpSetValue*>(control))
    own_way->SetLookUpValue(text);
  else
    SetControlText(*control, text);
  // What the user chose in a lookup counts as typed, so that a close asks before it throws it away.
  if (auto* edit = dynamic_cast<QLineEdit*>(control); edit && GetControlText(control) != before)
    edit->setModified(true);
  return true;
}

void StoreLastValue(QVariant& value, const QString& text) {
  if (!text.trimmed().isEmpty() || (CurrentBasisClass && GetPrgParamBool("SONDEGER", "BOSGEC"))) value = text;
}

QString ResolveMsgCaption(const QString& text, bool remove_ampersand) {
  if (!text.contains('#')) return text;
  QString caption = GetMessageText(StrToInt(text.mid(1)));
  return remove_ampersand ? caption.remove('&') : caption;
}

bool ClassNameInChain(const QObject& component, const QString& name) {
  return HasClass(typeid(component), name);
}

QStringList ClassNameChain(const QObject& component) {
  QStringList chain;
  std::vector<const std::type_info*> level{&typeid(component)};
  while (!level.empty()) {
    std::vector<const std::type_info*> next;
    for (const std::type_info* type : level) {
      if (!chain.contains(ClassNameOf(*type))) chain << ClassNameOf(*type);
      if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(type))
        next.push_back(single->__base_type);
      else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(type))
        for (const auto& base : std::span(several->__base_info, several->__base_count))
          next.push_back(base.__base_type);
    }
    level = std::move(next);
  }
  return chain;
}

bool FixShortYearDate(TDateTime& date) {
  const QDate day = ToQDate(date);
  if (date == 0 || day.year() <= 0 || day.year() >= kFirstFullYear || !AskYesNo(kShortYearQuestion))
    return false;
  const int earliest = ToQDate(Today()).year() - kYearWindow;
  const int year = earliest + (day.year() % 100 - earliest % 100 + 100) % 100;
  date = EncodeDate(year, day.month(), day.day());
  return true;
}
