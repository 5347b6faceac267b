/*
 * Implements a push button and a small tool button, which take their icons from one table and
 * route Qt's clicked signal into a virtual Click(). A push button with a modal result looks for
 * its form and lets the form decide on the result together with the OnClick handler; without a
 * result or a form it just runs the handler. The tool button only runs its handler, but paints
 * through a cache of pictures compared by style and style option.
 */
#include "controls/edits/buttons.h"

#include <QPaintEvent>
#include <QStyle>

#include "controls/edits/accessible_control.h"
#include "core/baselib/switches.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

namespace {

// ButtonIcon searches this from the top. Several kinds share a picture, so a name does not lead
// back to one kind. A kind added to the enum needs a row here, or its button gets an empty icon.
constexpr std::pair<TKavButtonType, const char*> kIcons[] = {
    {kbtnOk, "dialog-ok"},
    {kbtnCancel, "dialog-cancel"},
    {kbtnHelp, "help-contents"},
    {kbtnYes, "dialog-ok-apply"},
    {kbtnNo, "dialog-cancel"},
    {kbtnClose, "dialog-close"},
    {kbtnAbort, "process-stop"},
    {kbtnRetry, "view-refresh"},
    {kbtnIgnore, "go-next-skip"},
    {kbtnAll, "edit-select-all"},
    {kbtnRehber, "edit-find"},
    {kbtnNext, "go-next"},
    {kbtnPrior, "go-previous"},
    {kbtnOpenWeb, "internet-services"},
    {kbtnOpenFile, "document-open"},
    {kbtnAdd, "list-add"},
    {kbtnDelete, "edit-delete"},
    {kbtnSelectAll, "edit-select-all"},
    {kbtnUnselectAll, "edit-select-none"},
    {kbtnExportHtml, "text-html"},
    {kbtnExportXml, "text-xml"},
    {kbtnExportXslt, "application-xslt+xml"},
    {kbtnExportXls, "x-office-spreadsheet"},
    {kbtnExportTxt, "text-plain"},
    {kbtnRefresh, "view-refresh"},
    {kbtnEdit, "document-edit"},
    {kbtnOrder, "view-sort"},
    {kbtnUp, "go-up"},
    {kbtnDown, "go-down"},
    {kbtnSaveRap, "document-save"},
    {kbtnCancelRap, "document-close"},
    {kbtnQuestion, "dialog-question"},
    {kbtnCheck, "checkmark"},
    {kbtnPrint, "document-print"},
    {kbtnProcess, "system-run"},
    {kbtnBranch, "vcs-branch"},
    {kbtnAddList, "format-list-unordered"},
    {kbtnRun, "media-playback-start"},
    {kbtnAddRow, "edit-table-insert-row-below"},
    {kbtnDeleteRow, "edit-table-delete-row"},
    {kbtnEMail, "mail-send"},
    {kbtnShowReport, "document-preview"},
    {kbtnShowDetail, "view-list-details"},
    {kbtnCopy, "edit-copy"},
    {kbtnAddFile, "document-new"},
    {kbtnDeleteFile, "edit-delete"},
    {kbtnReport, "view-statistics"},
    {kbtnInvProcess, "view-financial-list"},
    {kbtnEInvoice, "document-send"},
    {kbtnPaste, "edit-paste"},
    {kbtnExportDoc, "x-office-document"},
};

}  // namespace

QIcon ButtonIcon(TKavButtonType kind) {
  for (const auto& [icon_kind, name] : kIcons)
    if (icon_kind == kind) return ThemeIcon(name);
  return {};
}

TKavBitButton::TKavBitButton(const QString& caption, QWidget* parent) : QPushButton(parent) {
  // The caption is not handed to QPushButton's constructor, because at that point the object is no
  // TControl yet and the cast in CreateAccesibleObject would fail. The factory has to be installed
  // before the text is set.
  InstallAccessibleControls();
  // Only now, because a new text makes Qt settle on what automation tools see of the control.
  setText(caption);
  Connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TKavBitButton::SetKavButtonType(TKavButtonType kind) {
  kind_ = kind;
  // A custom button keeps the icon it has, so its own picture is not wiped out.
  if (kind == kbtnCustom) return;
  setIcon(ButtonIcon(kind));
  // Under the desktop's own look the button keeps the desktop's font, whatever font the form takes.
  if (HasParamSwitch("NOTHEME")) setProperty("HelpKeyword", "-999");
}

void TKavBitButton::SetModalResult(int result) {
  modal_result_ = result;
  // With TabFocus a click leaves the focus where it is, so the edit being left gets no chance to
  // refuse a cancel; the Tab key still reaches the button.
  setFocusPolicy(result == mrCancel ? Qt::TabFocus : Qt::StrongFocus);
}

void TKavBitButton::Click() {
  const QPointer<TForm> form = modal_result_ == mrNone ? nullptr : ParentForm(this);
  if (!form) {
    // Runs a copy, so a handler may replace or clear OnClick while it is running.
    if (const TNotifyEvent handler = OnClick) handler();
    return;
  }
  // The handler may change this button while the form deals with it, so the result and the handler
  // are copied first and no member is read from here on.
  const int result = modal_result_;
  const TNotifyEvent handler = OnClick;
  if (!form->DecideModalResult(result, handler)) return;
  // Any other result leaves a modeless form open.
  if (!form->IsModal() && (result == mrCancel || result == mrClose)) form->Close();
}

namespace {

// Raised under the mouse or not, say.
constexpr std::size_t kSpeedButtonPictures = 2;

// Compares field by field, since a style option has no equality operator, and icons by cache key,
// since QIcon has none either. A field that the style draws from but that is missing here would
// let an outdated picture be painted.
bool SameLook(const TKavSpeedButton::Look& one, const TKavSpeedButton::Look& other) {
  const QStyleOptionToolButton& a = one.option;
  const QStyleOptionToolButton& b = other.option;
  return one.style == other.style && a.state == b.state && a.direction == b.direction && a.rect == b.rect &&
         a.palette == b.palette && a.fontMetrics == b.fontMetrics && a.styleObject == b.styleObject &&
         a.features == b.features && a.icon.cacheKey() == b.icon.cacheKey() && a.iconSize == b.iconSize &&
         a.text == b.text && a.arrowType == b.arrowType && a.toolButtonStyle == b.toolButtonStyle &&
         a.pos == b.pos && a.font == b.font && a.subControls == b.subControls &&
         a.activeSubControls == b.activeSubControls;
}

}  // namespace

TKavSpeedButton::TKavSpeedButton(QWidget* parent, TKavButtonType kind)
    : QToolButton(parent), pictures_(kSpeedButtonPictures, SameLook) {
  setAutoRaise(true);
  // A click must not pull the focus out of the edit that the button sits beside.
  setFocusPolicy(Qt::NoFocus);
  SetKavButtonType(kind);
  Connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

void TKavSpeedButton::SetKavButtonType(TKavButtonType kind) {
  kind_ = kind;
  if (kind != kbtnCustom) setIcon(ButtonIcon(kind));
}

// As the base class paints, but from a picture where one fits.
void TKavSpeedButton::paintEvent(QPaintEvent* event) {
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // One function draws both the kept picture and the widget itself, so the two cannot look
  // different.
  const auto draw = [&](QPainter& on) {
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &on, this);
  };
  // When no picture could be used, the button is drawn straight onto the widget.
  if (!pictures_.Paint(*this, rect(), event->region(), Look{style(), option}, draw)) {
    QPainter painter(this);
    draw(painter);
  }
}

void TKavSpeedButton::Click() {
  if (const TNotifyEvent handler = OnClick) handler();
}
