#include "forms/services/form_theme.h"

#include <QProgressBar>

#include "controls/edits/label.h"
#include "controls/edits/tag_texts.h"
#include "controls/grids/string_grid.h"
#include "controls/grids/typed_grid.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/window_services.h"
#include "core/session/session.h"
#include "forms/base_form.h"

namespace {

constexpr int kAzerbaijani = 4;
constexpr char kAzerbaijaniFont[] = "ReduveViraza-DE-Ziz7";
constexpr char kDesktopFont[] = "Verdana";
constexpr int kDesktopFontSize = 8;

QString active_style;

constexpr int kTitleRoom = 40;
constexpr char kTitleBlanks[] = "   ";

bool LeftAlone(const QWidget& control) {
  if (control.property("HelpKeyword") == "-999") return true;
  for (const QObject* owner = &control; owner; owner = owner->parent())
    if (dynamic_cast<const TRehberBtn*>(owner)) return true;
  return false;
}

// The suite's grey look of a grid, given once.
void GreySkin(TGrid& grid) {
  if (grid.property("Skin") == kGreySkin) return;
  grid.setProperty("Skin", kGreySkin);
  QPalette palette = grid.palette();
  palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
  palette.setColor(QPalette::Button, QColor(0xE4, 0xE4, 0xE4));
  palette.setColor(QPalette::AlternateBase, QColor(0xF4, 0xF4, 0xF4));
  grid.setPalette(palette);
}

// Titles with room for the marks of sorting and filtering, each column at least as wide as that, in the
// desktop's font.
void TitleRoom(TStrGrid2& grid) {
  if (grid.property("DesktopTitles").toBool()) return;
  grid.setProperty("DesktopTitles", true);
  for (int column = 0; column < grid.ColumnCount(); ++column) {
    GridColumn& shown = grid.EditColumn(column);
    shown.Title = ColumnTitle(QString(shown.Title) + kTitleBlanks);
    QFont font = shown.Font.value_or(grid.font());
    font.setFamily(kDesktopFont);
    shown.Font = font;
    if (shown.Width > 0) shown.Width = GetColWithForDeskTop(shown.Title, shown.Width, grid);
  }
}

void ProgressColour(QProgressBar& bar) {
  QPalette palette = bar.palette();
  palette.setColor(QPalette::Highlight, GetThemeColor());
  bar.setPalette(palette);
}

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

// A link keeps the desktop's font whatever the form's font becomes.
void LinkFont(TKavLabel& label) {
  if (!label.KavFormLinkEnabled) return;
  label.setProperty("HelpKeyword", "-999");
  SetFont(label, kDesktopFont);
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

int GetColWithForDeskTop(const QString& title, int width, const QWidget& grid) {
  return std::max(width, grid.fontMetrics().horizontalAdvance(title) + kTitleRoom);
}

void DoMakeUpperCase(TBasisKavForm& form) {
  if (HasParamSwitch("NOTAPPLYRTTI")) return;
  ProfilerMark("TBasisKavForm.DoMakeUpperCase");
  for (QWidget* control : form.findChildren<QWidget*>()) {
    if (LeftAlone(*control)) continue;
    if (auto* typed = dynamic_cast<TStrGrid2*>(control)) TitleRoom(*typed);
    if (auto* grid = dynamic_cast<TGrid*>(control)) GreySkin(*grid);
    if (auto* strings = dynamic_cast<TStrGrid*>(control)) strings->ApplyBestFit();
    if (auto* bar = qobject_cast<QProgressBar*>(control)) ProgressColour(*bar);
    if (auto* label = dynamic_cast<TKavLabel*>(control)) LinkFont(*label);
  }
}
