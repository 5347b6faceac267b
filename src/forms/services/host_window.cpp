#include "forms/services/host_window.h"

#include <QScreen>

#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "forms/application_main_form.h"

namespace {

constexpr int kHostMaximized = 2;
constexpr int kTitleMargin = 40;
constexpr int kFrameMargin = 4;
constexpr int kWebMargin = 2;
constexpr QSize kSmallScreen(1366, 768);

// Empty when the host does not say.
QSize HostSize(const TBasisKavForm& form) {
  if (form.ByPassCreateParams || !IsOwnWindow(form)) return {};
  return {AskHost(HostMetric::kWidth), AskHost(HostMetric::kHeight)};
}

// A task bar at the top edge takes nothing from below.
int TaskBarHeight(const QScreen& screen) {
  return screen.geometry().bottom() - screen.availableGeometry().bottom();
}

QPoint Centred(QSize form, QSize host) {
  return {(host.width() - form.width()) / 2, (host.height() - form.height()) / 2};
}

}  // namespace

QObject* HostWindow() { return CurrentBasisClass ? Session().MainFormHandle.data() : nullptr; }

int AskHost(HostMetric metric) {
  return static_cast<int>(SendMessage(HostWindow(), host_message::kMetrics, static_cast<int>(metric)));
}

QPointer<TBasisKavForm> FormReference(TBasisKavForm& form) { return &form; }

bool IsDesktopFamily() { return CurrentBasisClass && Session().KavrelPrg <= npPersonel; }

bool IsOwnWindow(const TBasisKavForm& form) { return form.IsModal() || !CurrentFormDesktop(); }

void LimitToHost(TBasisKavForm& form) {
  const QSize host = HostSize(form);
  if (host.isEmpty()) return;
  if (IsDesktopWebStyle()) {
    form.setMaximumSize(host);
    return form.move(Centred(form.sizeHint().boundedTo(host), host));
  }
  // A form without a border sizes itself.
  if (form.windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  const bool maximized = AskHost(HostMetric::kWindowState) == kHostMaximized;
  const int below = TaskBarHeight(*form.screen()) + (maximized ? kTitleMargin : 0);
  const QSize limit = host.shrunkBy({0, 0, 0, (below > 0 ? below : kTitleMargin) + kFrameMargin});
  if (!limit.isEmpty()) form.setMaximumSize(limit);
}

void KeepInsideHost(TBasisKavForm& form) {
  const QSize host = IsDesktopWebStyle() ? HostSize(form) : QSize();
  if (host.isEmpty()) return;
  const QRect room = QRect({}, host).adjusted(kWebMargin, kWebMargin, 0, 0);
  if (room.contains(QRect(form.pos(), form.size()))) return;
  const QPoint corner = Centred(form.size(), host);
  form.move(std::max(kWebMargin, corner.x()), std::max(kWebMargin, corner.y()));
}

void LimitMaximized(TBasisKavForm& form) {
  TMessage request{host_message::kContainer};
  SendMessage(HostWindow(), request);
  const auto* answer = std::any_cast<QWidget*>(&request.Data);
  const QWidget* container = answer ? *answer : nullptr;
  const QSize screen = form.screen()->size();
  const bool roomy = screen.width() > kSmallScreen.width() && screen.height() > kSmallScreen.height();
  const QSize host = HostSize(form);
  if (!container || !container->isVisible() || container->screen() != form.screen() || host.isEmpty() ||
      !(roomy || IsDesktopWebStyle()))
    return form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  form.setMaximumSize(host);
  form.move(container->mapToGlobal(QPoint()).x() + kFrameMargin, AskHost(HostMetric::kClientTop));
}

void NotifyMainFormCreated(TBasisKavForm& form) {
  auto* main_form = dynamic_cast<TBasisKavForm*>(MainForm().window.data());
  if (!main_form || main_form == &form || !main_form->KavrelMainForm) return;
  const bool is_starting = CurrentBasisClass && Session().KPMExecProgNo == form.KavPrgNo();
  SendMessage(main_form, main_form_message::kFormCreated, 1, 0, is_starting ? FormReference(form) : nullptr);
}
