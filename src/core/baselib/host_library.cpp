#include "core/baselib/host_library.h"

#include <QCoreApplication>

#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/system/paths.h"

namespace {

constexpr int kLongestVersionText = 100;

template <typename Signature>
std::function<Signature> HostExport(Export<Signature> entry) {
  return GetDllProc(lkHost, OrvelDllPath(), entry);
}

template <typename Signature, typename... Args>
void CallIfExported(Export<Signature> entry, const Args&... args) {
  if (const auto function = HostExport(entry)) function(CreateDataGlobal(), args...);
}

bool RunsInDatabaseUpdater() {
  return QCoreApplication::instance() &&
         ExtractFileName(QCoreApplication::applicationFilePath()).contains("DBUpdate.exe");
}

}  // namespace

// An error must reach the user even before there is a session.
QString OrvelDllPath() {
  return (CurrentBasisClass ? CurrentBasisClass->Ortak64ProgDir() : QString()) + kHostLibrary;
}

QString GetDazidDBDllPath() { return Session().RootProgDir + "\\TICARI\\vantodb.DLL"; }

QString GetTorvanDBDllPath() {
  // Asked for by each row that the lookup library dates or describes: made again only for another folder.
  thread_local QString root, path;
  const QString& folder = Session().RootProgDir;
  if (path.isEmpty() || folder != root) {
    root = folder;
    path = Session().Ortak64ProgDir() + "TorvanDB.dll";
  }
  return path;
}

int OrvelShowKavMesaj(const QString& help_file, const QString& text, int kind) {
  const auto show = HostExport(kShowKavMesaj);
  if (!show) return maNotShown;
  const int answer = show(help_file, text, kind, CreateDataGlobal());
  // The updater replaces the library's file, so it must not stay loaded.
  if (RunsInDatabaseUpdater()) CloseGenelDLL(lkHost);
  return answer;
}

void OrvelShowKavrelException(QWidget* form, QObject* sender, const Exception& error) {
  CallIfExported(kShowKavrelException, form, sender, error);
}

void OrvelShowKavrelHelp(QWidget* control, QWidget* form, int module, int program) {
  const auto show = HostExport(kShowKavrelHelp);
  if (!show) RaiseWarning("OrvelDLL.DLL dosyasından yardım sistemi fonksiyonu alınamadı");
  show(CreateDataGlobal(), control, form, module, program);
}

void OrvelKayitDetayGoster(const QString& key_text) { CallIfExported(kKayitDetayGoster, key_text); }

void OrvelEntegreTarihi() { CallIfExported(kEntegreTarihi); }

bool OrvelShowRequestRight(int module, int program) {
  const auto request = HostExport(kShowRequestRight);
  return request && request(CreateDataGlobal(), module, program);
}

void OrvelSelectGridComponent(QWidget* form) { CallIfExported(kSelectGridComponent, form); }

void OrvelSetKavrelThemeSettings(QWidget* form) { CallIfExported(kSetKavrelThemeSettings, form); }

void OrvelTriggerSpeedButton(QWidget* form) { CallIfExported(kTriggerSpeedButton, form); }

QString OrvelKavMainAppVersion() {
  const auto version = HostExport(kKavMainAppVersion);
  return version ? version(CreateDataGlobal()).left(kLongestVersionText) : QString();
}

TDateTime OrvelStrFarsiToDate(const QString& farsi_text) {
  const auto convert = HostExport(kStrFarsiToDate);
  if (!convert) RaiseWarning("Geçersiz " + OrvelDllPath() + " uygulaması");
  return convert(CreateDataGlobal(), farsi_text);
}

QString OrvelStrDateToStrFarsi(const QString& date_text) {
  const auto convert = HostExport(kStrDateToStrFarsi);
  return convert ? convert(CreateDataGlobal(), date_text) : date_text;
}
