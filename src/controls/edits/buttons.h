#pragma once

#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include "platform/ui/control.h"
#include "platform/ui/window_pictures.h"

// What a button does, which chooses its picture.
enum TKavButtonType {
  kbtnCustom,
  kbtnOk,
  kbtnCancel,
  kbtnHelp,
  kbtnYes,
  kbtnNo,
  kbtnClose,
  kbtnAbort,
  kbtnRetry,
  kbtnIgnore,
  kbtnAll,
  kbtnRehber,
  kbtnNext,
  kbtnPrior,
  kbtnOpenWeb,
  kbtnOpenFile,
  kbtnAdd,
  kbtnDelete,
  kbtnSelectAll,
  kbtnUnselectAll,
  kbtnExportHtml,
  kbtnExportXml,
  kbtnExportXslt,
  kbtnExportXls,
  kbtnExportTxt,
  kbtnRefresh,
  kbtnEdit,
  kbtnOrder,
  kbtnUp,
  kbtnDown,
  kbtnSaveRap,
  kbtnCancelRap,
  kbtnQuestion,
  kbtnCheck,
  kbtnPrint,
  kbtnProcess,
  kbtnBranch,
  kbtnAddList,
  kbtnRun,
  kbtnAddRow,
  kbtnDeleteRow,
  kbtnEMail,
  kbtnShowReport,
  kbtnShowDetail,
  kbtnCopy,
  kbtnAddFile,
  kbtnDeleteFile,
  kbtnReport,
  kbtnInvProcess,
  kbtnEInvoice,
  kbtnPaste,
  kbtnExportDoc,
};

// Empty for kbtnCustom.
QIcon ButtonIcon(TKavButtonType kind);

// The push button. It takes the focus before it fires, so the control being left can still refuse.
class TKavBitButton : public QPushButton, public TControl {
 public:
  explicit TKavBitButton(const QString& caption = {}, QWidget* parent = nullptr);

  TKavButtonType KavButtonType() const { return kind_; }
  void SetKavButtonType(TKavButtonType kind);

  // Given to the form before OnClick, which takes it back by throwing or by setting mrNone. On a modeless
  // form mrCancel and mrClose close it. An mrCancel button fires without leaving the focused control.
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result);

  TNotifyEvent OnClick;
  virtual void Click();

 private:
  TKavButtonType kind_ = kbtnCustom;
  int modal_result_ = 0;
};

// The small flat button of tool bars and edits; it never takes the focus. It keeps pictures of its latest
// looks (WindowPictures): an edit whose text changes repaints the button beside the text with it.
class TKavSpeedButton : public QToolButton, public TControl {
 public:
  explicit TKavSpeedButton(QWidget* parent = nullptr, TKavButtonType kind = kbtnCustom);

  TKavButtonType KavButtonType() const { return kind_; }
  void SetKavButtonType(TKavButtonType kind);

  TNotifyEvent OnClick;
  virtual void Click();

  // What the style draws the button from.
  struct Look {
    const QStyle* style = nullptr;
    QStyleOptionToolButton option;
  };

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TKavButtonType kind_ = kbtnCustom;
  WindowPictures<Look> pictures_;
};
