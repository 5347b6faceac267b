/*
 * Builds a frameless 404 by 88 window that stays on top, and rewrites its one label as the sender
 * of a batch reports progress. The widgets belong to their Qt parents, so nothing here deletes
 * them, and like every widget the form must be used on the GUI thread.
 */
#include "services/sms/sms_sending_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "core/support/module_numbers.h"
#include "platform/ui/containers.h"
#include "platform/ui/icons.h"

namespace {

constexpr char kSending[] = "Mesaj(lar) gönderiliyor...";

}  // namespace

TfrmSMSSending::TfrmSMSSending() : TBasisKavForm({.text_modul = ModulNo(nmKavrel)}) {
  CreateDesktopTaskBarButton = false;
  CanDoSaveFormLayout = false;
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(404, 88);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  auto* panel = new TPanel(this);
  panel->setGeometry(0, 0, 404, 88);
  auto* picture = new QLabel(panel);
  picture->setGeometry(32, 9, 65, 68);
  picture->setPixmap(ThemeIcon("mail-send").pixmap(48, 48));
  picture->setAlignment(Qt::AlignCenter);
  lblMessage_ = new QLabel(kSending, panel);
  lblMessage_->setObjectName("lblMessage");
  lblMessage_->setGeometry(103, 29, 290, 25);
  QFont font("Tahoma");
  font.setPixelSize(19);
  lblMessage_->setFont(font);
  QPalette palette = lblMessage_->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
  lblMessage_->setPalette(palette);

  // Centres on the area free of task bars; without a primary screen the window keeps its default
  // position.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TfrmSMSSending::SendMessage(const void*, int InProcessMessageCount, int TotalMessageCount) {
  lblMessage_->setText(QString(kSending) + "  " + QString::number(InProcessMessageCount) + "/" +
                       QString::number(TotalMessageCount));
  // Paints at once instead of waiting for the event loop, so the count stays current while the
  // caller is busy in its sending loop.
  repaint();
}

QString TfrmSMSSending::Text() const { return lblMessage_->text(); }
