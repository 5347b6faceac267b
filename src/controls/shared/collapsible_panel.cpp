/*
 * Keeps an owned panel's visibility, the button's sign and a stored setting in step.
 * SetIsPnlExpand applies a state and fires its event; LoadInfoFromRegistry feeds it the stored
 * state, and Toggle feeds it the opposite of what is shown and then stores the result. The owned
 * panel and the object names must be set first, as they decide what is shown and which key is
 * used.
 */
#include "controls/shared/collapsible_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "core/session/session.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"
#include "scripting/bridge/settings_registry.h"

TUretimCollapsiblePanel::TUretimCollapsiblePanel(QWidget* parent)
    : QWidget(parent), button_(new QToolButton(this)), label_(new QLabel(this)) {
  setFixedHeight(16);
  setAutoFillBackground(true);
  setStyleSheet("background-color: rgb(128, 128, 128); color: white;");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  button_->setText("+");
  button_->setFixedSize(15, 15);
  button_->setFont(QFont("Arial Black"));
  button_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(button_);
  layout->addWidget(label_, 1);
  Connect(button_, &QToolButton::clicked, this, [this] { Toggle(); });
  // The button is named after the bar.
  Connect(this, &QObject::objectNameChanged, this,
          [this](const QString& name) { button_->setObjectName(name + "_LeftBtn"); });
}

void TUretimCollapsiblePanel::SetOwnedPanel(QWidget* panel) { owned_ = panel; }

void TUretimCollapsiblePanel::SetCaption(const QString& caption) {
  caption_ = caption;
  label_->setText(caption);
}

void TUretimCollapsiblePanel::SetIsPnlExpand(bool expand) {
  expanded_ = expand;
  if (!owned_) return;
  owned_->setVisible(expand);
  button_->setText(expand ? "-" : "+");
  const TNotifyEvent& event = expand ? OnPanelExpand : OnPanelCollapse;
  if (event) event();
}

QString TUretimCollapsiblePanel::RegistryKey() const {
  const QWidget* form = window();
  // In module 5, a bar PnlTop on a form FrmStok gives UretimCollapsiblePanel5_FRMSTOK_PNLTOP;
  // without CurrentBasisClass the module is 0.
  return QString("UretimCollapsiblePanel%1_%2_%3")
      .arg(CurrentBasisClass ? Session().Kavrel_Modul : 0)
      .arg(AsciiUpper(form ? form->objectName() : QString()), AsciiUpper(objectName()));
}

void TUretimCollapsiblePanel::LoadInfoFromRegistry() {
  // Measured against the form, so a form not yet shown does not count as hidden.
  if (!isVisibleTo(window())) return;
  KavrelRegistry registry;
  registry.OpenKey(RegistryKey());
  if (registry.ReadString("IsExist") != "Y")
    SetIsPnlExpand(false);
  else
    SetIsPnlExpand(registry.ReadBool("IsExpand"));
}

void TUretimCollapsiblePanel::Toggle() {
  if (!owned_) return;
  // Goes by the panel itself and not by expanded_, so it holds when other code has shown or hidden
  // it.
  SetIsPnlExpand(!owned_->isVisibleTo(window()));
  KavrelRegistry registry;
  registry.OpenKey(RegistryKey());
  registry.WriteString("IsExist", "Y");
  registry.WriteBool("IsExpand", expanded_);
}
