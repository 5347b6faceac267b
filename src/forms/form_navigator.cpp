/*
 * Builds the bar of record buttons at the top of a form. The constructor walks a fixed table,
 * makes one button per row and files it in buttons_ under its RecordButton value, which is how the
 * enable and visible calls find it again. A click touches no record itself: it posts the button's
 * number to the form's main-menu module. Beside the buttons stand the company labels, cut to fixed
 * lengths, and a button that opens the form's system menu.
 */
#include "forms/form_navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "controls/edits/label.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "forms/base_form.h"
#include "forms/main_menu_module.h"
#include "forms/window_messages.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/tool_button.h"

namespace {

// The key is only text for the tooltip, and nothing here binds it; the hint is a message number.
struct ButtonLook {
  RecordButton button;
  const char* name;
  const char* icon;
  int hint;
  const char* key = nullptr;
  bool starts_group = false;
};

using enum RecordButton;

// Row order is the order on the bar and need not follow the enum. A RecordButton without a row
// gets no entry in buttons_, so SetButtonEnable and SetButtonVisible cannot be used for it.
constexpr ButtonLook kButtons[] = {
    {kFirst, "ToolBtnFirst", "go-first", -30, "Ctrl+Home"},
    {kPrior, "ToolBtnPrior", "go-previous", -31, "PgUp"},
    {kNext, "ToolBtnNext", "go-next", -32, "PgDn"},
    {kLast, "ToolBtnLast", "go-last", -33, "Ctrl+End"},
    {kDelete, "ToolBtnDelete", "edit-delete", -35, "F7", true},
    {kPost, "ToolBtnPost", "document-save", -36, "F5"},
    {kCancel, "ToolBtnCancel", "edit-undo", -37, "F6"},
    {kInsert, "ToolBtnInsert", "document-new", -34, "F8"},
    {kUserInfo, "ToolBtnUser", "user-identity", -1550, nullptr, true},
    {kLastValue, "ToolBtnLastValue", "edit-paste", -853, "Ctrl+→"},
    {kLog, "ToolBtnLog", "view-history", -1648},
    {kTag, "ToolBtnTag", "tag", -5015},
    {kLink, "ToolBtnLink", "insert-link", -6155},
    {kLock, "ToolBtnLock", "object-locked", -6197},
    {kDataImport, "ToolBtnDataImport", "document-import", -6148},
    {kDataVis, "ToolBtnDataVisualization", "office-chart-bar", -6514},
};

constexpr int kWindowMenuHint = -9002;
constexpr int kLongestCompanyName = 50;

QToolButton* MakeButton(QWidget& bar, const char* name, const char* icon, const QString& hint) {
  // A save switches most of the buttons off and on again; they keep what they show.
  auto* button = new ToolButton(&bar);
  button->setObjectName(name);
  button->setIcon(ThemeIcon(icon));
  button->setIconSize({22, 22});
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  button->setAutoRaise(true);
  // A click then leaves the focus in the edit that the user is typing in.
  button->setFocusPolicy(Qt::NoFocus);
  bar.layout()->addWidget(button);
  return button;
}

// The company's database, name and branch, in three labels beside the buttons.
QWidget* MakeInfoPanel(QWidget& bar) {
  const TNavSirketInfo info = TNavSirketInfo::OfSession();
  auto* panel = new QWidget(&bar);
  panel->setObjectName("pnlStbar");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  for (const QString& text :
       {info.DbType + " - " + info.DataBaseName, info.CompanyName, info.KavrelGetValue}) {
    auto* label = new TKavLabel(text, panel);
    // Keeps a name that contains markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(label);
  }
  row->addStretch();
  // Ignored lets the labels be squeezed, so a long company name does not set the window's least
  // width.
  panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return panel;
}

}  // namespace

// A company name of 50 characters stays whole; one of 51 is cut to 50 and gets " ...", 54 in all.
// The other texts are cut without a mark.
TNavSirketInfo TNavSirketInfo::Of(const QString& db_type, const QString& database, const QString& company,
                                  const QString& branch) {
  return {db_type.left(6), database.left(20),
          company.size() > kLongestCompanyName ? company.left(kLongestCompanyName) + " ..." : company,
          branch.left(20)};
}

TNavSirketInfo TNavSirketInfo::OfSession() {
  return Of(IsOracle() ? "ORACLE" : "MSSQL", GetCurrentCompanyName(), Session().Sirk_Adi,
            Session().GetValue());
}

TKavrelFormNavigator* TKavrelFormNavigator::CreateInstance(TBasisKavForm& form) {
  auto* navigator = new TKavrelFormNavigator(form);
  form.AddTopBar(navigator);
  // Stays hidden until UpdateNavigatorVisibility shows it, once the form has enabled it.
  navigator->hide();
  return navigator;
}

TKavrelFormNavigator::TKavrelFormNavigator(TBasisKavForm& form) : QWidget(&form) {
  setObjectName("pnlNavFrame");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 6, 0);
  row->setSpacing(1);

  for (const ButtonLook& look : kButtons) {
    if (look.starts_group) row->addSpacing(12);
    QString hint = GetMessageText(look.hint);
    if (look.key) hint += QString(" (%1)").arg(look.key);
    QToolButton* button = MakeButton(*this, look.name, look.icon, hint);
    buttons_[static_cast<int>(look.button)] = button;
    // The main form is asked for at the click, not while the bar is built.
    Connect(button, &QToolButton::clicked, this, [&form, index = static_cast<int>(look.button)] {
      PostMessage(form.GetMainForm(), module_message::kDbOperation, index, true);
    });
  }
  // Off until SetEnableDragDropExcelImport turns it on.
  SetButtonEnable(kDataImport, false);

  // Four pixels from the last button, with the bar's own spacing.
  row->addSpacing(3);
  row->addWidget(MakeInfoPanel(*this), 1);
  row->addSpacing(6);
  QToolButton* menu = MakeButton(*this, "ToolBtnMenu", "overflow-menu", GetMessageText(kWindowMenuHint));
  Connect(menu, &QToolButton::clicked, this, [&form, menu] { form.SystemMenu().PopupBelow(*menu); });
}

void TKavrelFormNavigator::SetButtonEnable(RecordButton button, bool enable) {
  buttons_.at(static_cast<int>(button))->setEnabled(enable);
}

void TKavrelFormNavigator::SetButtonVisible(RecordButton button, bool visible) {
  // The gap before a group is a layout item of its own and stays when the group's buttons are
  // hidden.
  buttons_.at(static_cast<int>(button))->setVisible(visible);
}
