#include "reporting/printing/design_print.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "services/mail/mail_sending.h"

namespace {

constexpr int kRiskLimitExceeded = -4708;
constexpr int kSeeTheAttachment = -2669;
constexpr int kDesignLibraryMissing = -90601;
constexpr int kPasswordNotSet = -90602;
constexpr int kLongestSubject = 255;
// File systems allow 255 bytes.
constexpr int kLongestFileNameBytes = 250;

thread_local std::shared_ptr<const Library> kept_library;
thread_local QPointer<QObject> bridge_print_input;

bool BridgePrintMode() { return IsBridgeActive() && bridge_print_input; }

// The personnel programs mail by design only, and protect every file.
bool IsPersonnelFamily() { return Session().KavrelPrg == npPersonel; }

QString WritePage(const QString& subject, const QString& html) {
  QString name = SubjectFileName(subject).replace(';', '_');
  while (name.toUtf8().size() > kLongestFileNameBytes) name.chop(1);
  const QString path = PrivateTempFolder() + '/' + name + ".html";
  WriteFileBytes(path, ToCodePage(html));
  return path;
}

}  // namespace

QString SubjectFileName(const QString& subject) {
  static const QRegularExpression kForbidden(R"(["*/:<>?\\|])");
  static const QRegularExpression kControls(R"([\t\n\r])");
  return subject.left(kLongestSubject).replace(kForbidden, "_").remove(kControls).remove(' ');
}

TDizaynBasimObj::TDizaynBasimObj(bool by_mail, TIcIslemTipi internal_event)
    : EPostaMi(by_mail), EPostaIcIslemTipi(internal_event) {}

TDizaynBasimObj::~TDizaynBasimObj() = default;

void TDizaynBasimObj::DisposeDizaynDll() { kept_library.reset(); }

void TDizaynBasimObj::SetBridgePrintInput(QObject* input) { bridge_print_input = input; }

void TDizaynBasimObj::LoadBasimDLL() {
  if (!kept_library || !SameText(kept_library->FileName(), GetDLLName()))
    kept_library = LoadDLL(Session().Prog_Dir + GetDLLName());
  library_ = kept_library;
}

void TDizaynBasimObj::FreeBasimDLL() {
  library_.reset();
  DisposeDizaynDll();
}

void TDizaynBasimObj::RefuseMissing(const char* export_name) const {
  RaiseWarning(kDesignLibraryMissing, GetDLLName(), export_name);
}

bool TDizaynBasimObj::Print() {
  TVMPrintDataInfo unused;
  return Print(unused);
}

bool TDizaynBasimObj::Print(TVMPrintDataInfo& print_data) {
  LoadBasimDLL();
  const ScopeExit unload([this] {
    if (AfterPrintDisposeDizaynDll) FreeBasimDLL();
  });
  ProfilerMark("Dizayn.Basim.Print.BasimDLLYuklendi");
  const std::shared_ptr<const Library> bridged = BridgePrintMode() ? library_ : nullptr;
  if (const auto pass_input = GuardedExport(bridged, kSetVMPrintInputData)) pass_input(*bridge_print_input);

  ResetEPostaState();
  bool done = true;
  if (EPostaMi) {
    done = DoEPostaOperations();
  } else {
    BasimHazirlik();
    DizaynBasim();
  }
  if (const auto describe = GuardedExport(bridged, kGetVMPrintDataInfo)) describe(print_data);
  return done;
}

void TDizaynBasimObj::ResetEPostaState() {
  EPostaDisIslemTipi = disitNone;
  AdrList = {};
  EPostaDizaynId = -1;
  HTMLContent.clear();
  EPostaKonu.clear();
  IrtibatList.clear();
  protected_attachments_.reset();
}

bool TDizaynBasimObj::DoEPostaOperations() {
  if (!Session().EPosta_Uygulamasi) return true;
  ProfilerMark("Dizayn.Basim.EPostaOperations.EPostaHazirlik");
  EPostaHazirlik();
  if (IrtibatList.empty()) return MailToRecipient(false);

  bool all_sent = true;
  for (const TMailList& contact : IrtibatList) {
    // What one contact's mail makes of these must not reach the next.
    const QScopedValueRollback subject(EPostaKonu);
    const QScopedValueRollback content(HTMLContent);
    const QScopedValueRollback visual(GorselMi);
    AdrList = contact;
    all_sent &= MailToRecipient(true);
  }
  return all_sent;
}

bool TDizaynBasimObj::MailToRecipient(bool is_contact) {
  const std::optional<MailDesignEntry> entry =
      EPostaDizaynModulBul(EPostaDisIslemTipi, AdrList.DizaynBilgileri);
  bool as_attachment = false;
  if (IsPersonnelFamily() || (entry && IsYes(entry->EPOSTADIZAYN) && OzelDizaynDesteklensin)) {
    if (is_contact || EPostaDizaynId == -1) EPostaDizaynId = EPostaDizaynSec(GetModulID(), entry);
    if (EPostaDizaynId == -1) return true;
    as_attachment = !IsPersonnelFamily() && (entry->AsAttachment() || (is_contact && IsDesktopWebStyle()));
    BasimHazirlik();
    DizaynEPosta();
  } else {
    StandartEPosta();
  }
  const bool sent = SendEPosta(as_attachment);
  ProfilerMark("Dizayn.Basim.EPostaOperations.MailGonderildi");
  return sent;
}

bool TDizaynBasimObj::SendEPosta(bool as_attachment) {
  if (AdrList.ToAdr.isEmpty() || HTMLContent.isEmpty()) return true;
  if (EPostaIcIslemTipi == icitRiskLimitiAsildi) EPostaKonu += " - " + GetMessageText(kRiskLimitExceeded);

  QStringList own_files;
  const ScopeExit remove_own_files([&] {
    for (const QString& file : std::as_const(own_files)) QFile::remove(NativePath(file));
  });
  Mail mail{
      .to = AdrList.ToAdr, .cc = AdrList.CCAdr, .subject = EPostaKonu, .body = HTMLContent, .html = true};
  QStringList files;
  if (as_attachment || GorselMi) {
    // For a desktop in a browser the libraries answer with a file whatever the design.
    own_files << (GorselMi || IsDesktopWebStyle() ? HTMLContent : WritePage(EPostaKonu, HTMLContent));
    files << ProtectIfPDF(own_files.first());
    own_files << files;
    mail.body = EPostaKonu.toHtmlEscaped() + kLineBreak + GetMessageText(kSeeTheAttachment);
  }
  if (AdrList.DosyaEkOlarakGonderilsin) files << ProtectedAttachments();
  mail.attachments = files.join(';');
  return EPostaYolla(mail);
}

QStringList TDizaynBasimObj::ProtectedAttachments() {
  if (!protected_attachments_) {
    QStringList files = FileAttachmentNames.split(';', Qt::SkipEmptyParts);
    for (QString& file : files) file = ProtectIfPDF(file.trimmed());
    protected_attachments_ = files;
  }
  return *protected_attachments_;
}

QString TDizaynBasimObj::ProtectIfPDF(QString file_name) {
  if (IsPersonnelFamily() || SameText(ExtractFileExt(file_name), ".pdf")) DoSetPasswordToPDF(file_name);
  return file_name;
}

void TDizaynBasimObj::ProtectFor(const QString& account, QString& file_name) {
  const QString password = CariPDFSifresi(account);
  if (password.isEmpty() || file_name.isEmpty()) return;
  QString protected_file;
  try {
    protected_file = XpsToPdfWithPassword(file_name, password);
  } catch (const Exception& error) {
    RaiseWarning(GetMessageText(kPasswordNotSet, ExtractFileName(file_name)) + kLineBreak + error.Message());
  }
  if (!FileExists(protected_file)) RaiseWarning(kPasswordNotSet, ExtractFileName(file_name));
  file_name = protected_file;
}
