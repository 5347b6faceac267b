#pragma once

#include <QPointer>

#include "controls/edits/caption.h"
#include "platform/ui/containers.h"
#include "platform/ui/messages.h"
#include "platform/ui/node.h"

class TKavLabel;
class TKavSpeedButton;

// The bar above a panel. It folds the panel away, and opens a panel of user-defined fields in a window.
class TCRMSeperator : public TPanel, public MessageTarget {
 public:
  explicit TCRMSeperator(QWidget* parent = nullptr);

  QString Caption() const;
  void SetCaption(const QString& caption);
  QWidget* OwnedPanel() const { return panel_; }
  void SetOwnedPanel(QWidget* panel);

  bool IsPnlExpand() const { return expanded_; }
  void SetIsPnlExpand(bool expanded);
  // Folds or unfolds as the user last left it; done when the bar is first shown.
  void LoadInfoFromRegistry();

  TNotifyEvent OnPanelCollapse;
  TNotifyEvent OnPanelExpand;

  void WndProc(TMessage& message) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString SettingsKey() const;
  void Fold();
  void Enlarge();

  QPointer<QWidget> panel_;
  TKavLabel* caption_ = nullptr;
  TKavSpeedButton* fold_ = nullptr;
  TKavSpeedButton* enlarge_ = nullptr;
  bool expanded_ = true;
  bool loaded_ = false;
};

// The content under a TCRMSeperator of that name:
//   FoldingSection("Seperator", "Kullanıcı Tanımlı Sahalar", UserFields(...)).As(both_)
WidgetNode<TPanel> FoldingSection(const QString& name, const Caption& caption, const Node& content);
