#include "core/support/profiling_client.h"

#include <execinfo.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QJsonDocument>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QStringConverter>
#include <QThread>
#include <QWidget>
#include <QtEndian>

#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "platform/system/paths.h"
#include "platform/ui/messages.h"

namespace {

constexpr timeval kLongestWait{.tv_sec = 3};
constexpr int kRetryPauseMs = 50;
constexpr int kConnectTries = 2;
constexpr int kFirstConfigurationPauseMs = 100;
constexpr qsizetype kLongestMessage = 10'240'000;
constexpr qsizetype kLengthSize = sizeof(quint32);
constexpr int kDeepestStack = 64;

bool IsOfThisUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

}  // namespace

QString TKavPipeClient::PipeName() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/PipeServer";
}

TKavPipeClient::~TKavPipeClient() { Disconnect(); }

bool TKavPipeClient::Connect() {
  sockaddr_un address{.sun_family = AF_UNIX};
  qstrncpy(address.sun_path, PipeName().toLocal8Bit(), sizeof address.sun_path);
  socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return false;
  setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &kLongestWait, sizeof kLongestWait);
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      !IsOfThisUser(socket_))
    Disconnect();
  return socket_ >= 0;
}

void TKavPipeClient::Disconnect() {
  if (socket_ >= 0) close(std::exchange(socket_, -1));
  received_.clear();
}

bool TKavPipeClient::ForceToConnect(int tries) {
  while (socket_ < 0 && tries-- > 0)
    if (!Connect() && tries > 0) QThread::msleep(kRetryPauseMs);
  return socket_ >= 0;
}

bool TKavPipeClient::SendData(const QJsonObject& data) {
  const QString json = QJsonDocument(data).toJson(QJsonDocument::Compact);
  QByteArray message = QStringEncoder(QStringEncoder::Utf16LE)(json);
  const quint32 length = qToLittleEndian<quint32>(message.size());
  message.prepend(reinterpret_cast<const char*>(&length), kLengthSize);
  for (QByteArrayView rest = message; !rest.isEmpty();) {
    const ssize_t sent = send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      // After half a message the application could not find the next one.
      Disconnect();
      return false;
    }
    rest = rest.sliced(sent);
  }
  return true;
}

std::vector<QJsonObject> TKavPipeClient::Receive() {
  std::array<char, 4096> buffer;
  ssize_t count = -1;
  while (received_.size() <= kLongestMessage &&
         (count = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT)) > 0)
    received_.append(buffer.data(), count);

  std::vector<QJsonObject> objects;
  while (received_.size() >= kLengthSize) {
    const qsizetype length = qFromLittleEndian<quint32>(received_.constData());
    if (received_.size() < kLengthSize + length) break;
    const QString json =
        QStringDecoder(QStringDecoder::Utf16LE)(QByteArrayView(received_).sliced(kLengthSize, length));
    if (const auto document = QJsonDocument::fromJson(json.toUtf8()); document.isObject())
      objects.push_back(document.object());
    received_.remove(0, kLengthSize + length);
  }
  if (count == 0 || received_.size() > kLongestMessage) Disconnect();
  return objects;
}

void TKavrelProfilerClient::ReadConfiguration() {
  for (const QJsonObject& configuration : pipe_->Receive()) {
    ProfilerEnable = configuration["ProfilerEnable"].toBool();
    StackTraceEnable = configuration["StackTraceEnable"].toBool();
    ScreenShotEnable = configuration["ScreenShotEnable"].toBool();
  }
}

bool TKavrelProfilerClient::Connect() {
  const std::scoped_lock lock(mutex_);
  if (!pipe_) return false;
  ReadConfiguration();
  return ProfilerEnable && pipe_->ForceToConnect(kConnectTries);
}

bool TKavrelProfilerClient::SendData(const QJsonObject& data) {
  const std::scoped_lock lock(mutex_);
  return pipe_ && ProfilerEnable && pipe_->SendData(data);
}

void TKavrelProfilerClient::Stop() {
  const std::scoped_lock lock(mutex_);
  pipe_.reset();
}

void TKavrelProfilerClient::Resume() {
  if (!IsProfilerSwitchOn()) return;
  const std::scoped_lock lock(mutex_);
  pipe_ = std::make_unique<TKavPipeClient>();
  ProfilerEnable = true;
  if (!pipe_->ForceToConnect(kConnectTries)) return;
  QThread::msleep(kFirstConfigurationPauseMs);
  ReadConfiguration();
}

QJsonObject TKavrelProfilerClient::ToJson() const {
  return {{"ModulName", ModuleName()},
          {"ModulVerison", ModuleVersion()},
          {"ProfilerEnable", ProfilerEnable.load()},
          {"StackTraceEnable", StackTraceEnable.load()},
          {"ScreenShotEnable", ScreenShotEnable.load()}};
}

QString TKavrelProfilerClient::ModuleName() const { return ExtractFileName(GetModuleFileNameStr()); }

QString TKavrelProfilerClient::ModuleVersion() const { return GetFileVersionStr(); }

QString TKavrelProfilerClient::StackTrace() const {
  if (!StackTraceEnable) return {};
  std::array<void*, kDeepestStack> frames;
  const int depth = backtrace(frames.data(), kDeepestStack);
  const std::unique_ptr<char*[], decltype(&free)> names(backtrace_symbols(frames.data(), depth), free);
  QStringList lines;
  for (int i = 0; names && i < depth; ++i) lines.append(names[i]);
  return lines.join("\r\n");
}

QString TKavrelProfilerClient::ScreenShot() {
  QWidget* window = ScreenShotEnable && IsUiThread() ? QApplication::activeWindow() : nullptr;
  // Capturing paints, and painting may trace.
  static bool capturing = false;
  if (!window || capturing) return {};
  const QScopedValueRollback busy(capturing, true);
  QBuffer jpeg;
  window->grab().save(&jpeg, "JPG");
  return jpeg.data().toBase64();
}

void TKavrelProfilerClient::Send(const QJsonObject& record) {
  if (Connect()) SendData(record);
}
