#include "forms/services/form_theme.h"

#include "controls/edits/tag_texts.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/session/session.h"
#include "forms/base_form.h"

namespace {

constexpr int kAzerbaijani = 4;
constexpr char kAzerbaijaniFont[] = "ReduveViraza-DE-Ziz7";
constexpr char kDesktopFont[] = "Verdana";
constexpr int kDesktopFontSize = 8;

QString active_style;

// A control that follows its parent's font would change with it, so it is given the one it has.
void PinFont(QWidget& control) {
  QFont font = control.font();
  font.setFamily(font.family());
  font.setPointSizeF(font.pointSizeF());
  control.setFont(font);
}

void SetFont(QWidget& control, const QString& name) {
  QFont font = control.font();
  if (font.family() == name) return;
  font.setFamily(name);
  font.setPointSize(kDesktopFontSize);
  control.setFont(font);
}

}  // namespace

QString ActiveVisualStyle() { return active_style; }

void ActivateVisualStyle(const QString& name, const QString& style_sheet) {
  active_style = name;
  // Otherwise a widget under a style sheet takes the application's font, not its form's desktop font.
  QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
  qApp->setStyleSheet(style_sheet);
}

void DilDegistir(TBasisKavForm& form) {
  if (form.Tag == 0 || !CurrentBasisClass) return;
  ProfilerMark("TBasisKavForm.DilDegistir");
  form.SetCaption(GetModulMessageText(form.Tag, form.KavrelModul()).remove('&'));
  form.setProperty("Hint", HintOfTag(form.Tag, form.KavrelModul()));
}

void ApplyFormFonts(TBasisKavForm& form) {
  if (HasParamSwitch("NOTAPPLYRTTI")) return;
  if (Session().Kavrel_Dil == kAzerbaijani)
    ChangeUIFont(form, kAzerbaijaniFont);
  else if (!active_style.isEmpty() && form.CanDoFontChange)
    ChangeUIFont(form, kDesktopFont);
  if (HasParamSwitch("SetMenuFont")) ChangeUIFont(form, QApplication::font("QMenu").family());
}

void ChangeUIFont(QWidget& container, const QString& font_name) {
  std::vector<QWidget*> with_own_font;
  for (QWidget* control : container.findChildren<QWidget*>()) {
    if (control->property("HelpKeyword") == "-999")
      PinFont(*control);
    else if (control->testAttribute(Qt::WA_SetFont))
      with_own_font.push_back(control);
  }
  SetFont(container, font_name);
  for (QWidget* control : with_own_font) SetFont(*control, font_name);
}
