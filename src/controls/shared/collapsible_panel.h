#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/control.h"

class QLabel;
class QToolButton;

// A thin bar above a panel: "+" or "-" on its left and a caption. The button shows or hides the panel it
// owns, and the choice is kept per module, form and panel, so that the panel opens as it was left; one never
// toggled opens collapsed.
class TUretimCollapsiblePanel : public QWidget {
 public:
  explicit TUretimCollapsiblePanel(QWidget* parent = nullptr);

  void SetOwnedPanel(QWidget* panel);
  QWidget* OwnedPanel() const { return owned_; }
  bool IsPnlExpand() const { return expanded_; }
  void SetIsPnlExpand(bool expand);
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // Reads the kept state; the form calls it once its names are set.
  void LoadInfoFromRegistry();
  // The button.
  void Toggle();
  QToolButton* Button() const { return button_; }

  TNotifyEvent OnPanelCollapse;
  TNotifyEvent OnPanelExpand;

 private:
  QString RegistryKey() const;

  QToolButton* button_;
  QLabel* label_;
  QPointer<QWidget> owned_;
  bool expanded_ = true;
  QString caption_;
};
