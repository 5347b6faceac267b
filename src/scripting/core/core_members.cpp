/*
 * Carries out what the members of the script library offer: text and number conversion, windows,
 * SQL texts, dates, mail and the tax-return grid. Most methods only turn script values into the
 * program's types, call a base function inside Call or InSession and turn the result back. Dates
 * come in through ScriptDate, so a Date, a text or a day count will do, and go out through
 * ToScriptDate. Two classes keep state between calls: the mail class remembers whether a bulk
 * session is open, and the tax-return class holds a pointer to its form.
 */
#include "scripting/core/core_members.h"

#include <QThread>
#include <QWidget>

#include "controls/shared/amount_words.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/periods.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/business/payments.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/driver/internal_log.h"
#include "forms/links/link_factory.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/messages.h"
#include "scripting/core/core_library.h"
#include "scripting/engine/script_strings.h"
#include "scripting/engine/window_handles.h"
#include "scripting/query/script_query.h"
#include "services/mail/mail_sending.h"

double KavrelCoreWin32::KavStrToFloat(const QString& text) {
  return InSession([&] { return StrToFloatSafe(text); });
}

QString KavrelCoreWin32::KavFloatToStr(double value) {
  return InSession([&] { return FloatToSQLStr(value); });
}

int KavrelCoreWin32::KavStrToInt(const QString& text) {
  return InSession([&] { return StrToIntSafe(text); });
}

QString KavrelCoreWin32::KarekterDoldur(const QString& text, int width, int fill) {
  // Only the low byte of the code counts, so 48 and 304 both fill with "0".
  return InSession([&] { return PadLeft(text, width, QChar(char16_t(fill & 0xFF))); });
}

int KavrelCoreWin32::ShowKavrelMesaj(const QString& text, int kind) {
  return InSession([&] { return static_cast<int>(ShowMesaj(text, static_cast<TMessageKind>(kind))); });
}

QString KavrelCoreWin32::AnaUygulamaSurumu() {
  return InSession([&] { return GetMainAppVersion(); });
}

double KavrelCoreWin32::TamSayi(double value, int decimals) {
  // RoundDecimal takes the number of decimals first, the reverse of the order in which scripts
  // pass them.
  return InSession([&] { return RoundDecimal(decimals, value); });
}

bool KavrelCoreWin32::OnayliSurumKontrol(int major, int minor, int release) {
  return InSession([&] { return IsVersionAtLeast(major, minor, release); });
}

void KavrelCoreWin32::URLAc(const QString& address) {
  InSession([&] { OpenURL(address); });
}

void KavrelCoreWin32::RaiseKavrelException(const QString& text) {
  // Thrown inside Call, so that it takes the same way out as a failure in the other methods. The
  // fixed heading and a blank line come before the script's own text.
  Call([&] { throw Exception("Kavrel RTMScript\r\n\r\n" + text); });
}

void KavrelCoreWin32::Delay(int milliseconds) {
  // msleep takes an unsigned count, so a negative value would turn into a very long wait; here it
  // becomes 0. The thread sleeps for the whole time and handles no messages meanwhile.
  Call([&] { QThread::msleep(std::max(0, milliseconds)); });
}

void KavrelCoreWin32::ProcessMes() {
  Call([] { ProcessMessages(); });
}

QJSValue KavrelCoreWin32::GetNewStrList() {
  return Call([&] { return ToScript(new TKavStringsObject); });
}

bool KavrelCoreWin32::KrediKartNoDogrula(const QString& number) {
  return InSession([&] { return IsValidCardNumber(number); });
}

QString KavrelCoreWin32::OzelParamDegerOku(const QString& group, const QString& key) {
  return InSession([&] { return Session().PrgParam.Get_GrpStrValue(group, key); });
}

QString KavrelCoreWin32::YaziIlePara(double amount, int decimals) {
  return Call([&] { return YaziIle(decimals, amount); });
}

QString KavrelCoreWin32::YaziIleParaIng(double amount, bool with_fraction, int decimals) {
  return Call([&] { return YaziIleIng(with_fraction, decimals, amount); });
}

bool KavrelCoreWin32::WinPostMessage(int handle, int message, int wparam, int lparam) {
  return Call([&] {
    // An unknown handle gives false. True says only that the window was found and the message was
    // passed on, not what the window did with it.
    QObject* window = WindowByHandle(handle);
    if (!window) return false;
    PostMessage(window, message, wparam, lparam);
    return true;
  });
}

int KavrelCoreWin32::WinSendMessage(int handle, int message, int wparam, int lparam) {
  return Call([&] { return static_cast<int>(SendMessage(WindowByHandle(handle), message, wparam, lparam)); });
}

bool KavrelCoreWin32::OzelParamVarMi(const QString& group, const QString& key) {
  return InSession([&] { return Session().PrgParam.FindGrpVal(group, key); });
}

void KavrelCoreWin32::OpenKavrelForm(int module, int program, QObject* values) {
  InSession([&] {
    const QStringList lines = ScriptLines(values);
    const auto* main_window = qobject_cast<QWidget*>(Session().MainFormHandle.data());
    // Without a visible main window the call ends quietly, and the script gets no sign that no
    // form was opened.
    if (!main_window || !main_window->isVisible()) return;
    TKavFormLink link =
        TKavFormlinkFactory::GetKavLink(TKavFormlinkFactory::GetLinkAction(module, program), {});
    // Lines and controls are paired by position, and the shorter list sets the end. With three
    // lines and two controls the third line is dropped; with one line and two controls the second
    // control keeps the value the link came with.
    for (int i = 0; i < lines.size() && i < link.Controls.size(); ++i) link.Controls[i].CtrlValue = lines[i];
    link.LinkExecute();
  });
}

void KavrelCoreWin32::OpenFile(const QString& file) {
  InSession([&] { ShellOpen(file); });
}

QString KavrelCoreWin32::OpenFolder(const QString& filter) {
  return InSession([&] {
    FileRequest request{.kind = FileRequest::Kind::kOpen, .filter = filter, .path = "c:\\"};
    // Gives the first path chosen. value(0) returns an empty string for an empty list, where
    // indexing the list would not be allowed.
    return ChooseFiles(request).value(0);
  });
}

QString KavrelCoreDB::DBDateStr(const QVariant& date) {
  // A value that is no date makes ScriptDate throw before any SQL text is made.
  return InSession([&] { return DateToSQLStr(ScriptDate(date)); });
}

QString KavrelCoreDB::DBFloatStr(double value) {
  return InSession([&] { return FloatToSQLStr(value); });
}

QString KavrelCoreDB::Trnk(const QString& text) {
  return InSession([&] { return SQLQuotedStr(text); });
}

QString KavrelCoreDB::DBNull() {
  return InSession([&] { return SQLIsNullFuncName(); });
}

QString KavrelCoreDB::DBNullConstant() {
  return InSession([&] { return SQLNull(); });
}

QString KavrelCoreDB::CrossDBTableName(const QString& database, const QString& table) {
  return InSession([&] { return SQLTableName(database, table); });
}

bool KavrelCoreDB::OperationLog(const QString& code, const QString& text) {
  // The suffix marks the entry's code, and spaces are trimmed first so that it joins on directly:
  // " AB " is logged as "AB-NC".
  return InSession([&] { return WriteInternalLog(code.trimmed() + "-NC", text); });
}

QJSValue KavrelCoreDB::GetNewQuery() {
  // The query gets this object's StackGlobal, and the script object around it then owns the query.
  return Call(
      [&] { return ToScript(new TKavComQueryObject(std::make_unique<TKavComQuery>(StackGlobal()))); });
}

QDateTime KavrelCoreDate::MaliBaslangicTarihi(int month) {
  return InSession([&] { return ToScriptDate(GetFiscalYearStart(month)); });
}

QDateTime KavrelCoreDate::MaliBitisTarihi(int month) {
  return InSession([&] { return ToScriptDate(GetFiscalYearEnd(month)); });
}

int KavrelCoreDate::AyinSonGunu(const QVariant& date) {
  return InSession([&] { return GetMonthDays(ScriptDate(date)); });
}

int KavrelCoreDate::DakikaBul(const QVariant& first, const QVariant& second) {
  return InSession([&] { return DiffInMinutes(ScriptDate(first), ScriptDate(second)); });
}

QDateTime KavrelCoreDate::SistemTarihi() {
  return Call([] { return ToScriptDate(Today()); });
}

QDateTime KavrelCoreDate::SistemSaati() {
  // Taking the date off leaves the time as a fraction of a day: 18:00 is 0.75, which goes back as
  // 30.12.1899 18:00. Scripts should use only the time part.
  return Call([] { return ToScriptDate(Now() - DateOf(Now())); });
}

int KavrelCoreDate::Gun(const QVariant& date) {
  // The time of day plays no part here. An empty value counts as day 0, so Gun, Ay and Yil give
  // 30, 12 and 1899 for it.
  return InSession([&] { return ToQDate(ScriptDate(date)).day(); });
}

int KavrelCoreDate::Ay(const QVariant& date) {
  return InSession([&] { return ToQDate(ScriptDate(date)).month(); });
}

int KavrelCoreDate::Yil(const QVariant& date) {
  return InSession([&] { return ToQDate(ScriptDate(date)).year(); });
}

QString KavrelCoreLocalizationConvert::StrDateToStrFarsi(const QString& date_text) {
  // This class is made without a StackGlobal, so its methods run through Call and not InSession.
  return Call([&] { return LocalizationConvert::StrDateToStrFarsi(date_text); });
}

QDateTime KavrelCoreLocalizationConvert::StrFarsiToDate(const QString& farsi_text) {
  return Call([&] { return ToScriptDate(LocalizationConvert::StrFarsiToDate(farsi_text)); });
}

bool KavrelCoreLocalizationConvert::CanBeFarsiDate(const QString& text) {
  return Call([&] { return LocalizationConvert::CanBeFarsiDate(text); });
}

QString KavrelCoreLocalizationConvert::DateToLocalStr(const QVariant& date) {
  return Call([&] { return LocalizationConvert::DateToLocalStr(ScriptDate(date)); });
}

int KavrelCoreLocalizationConvert::DateToDBMonth(const QVariant& date) {
  // Month numbers are kept to one byte on the way in and out here and in the methods below, so
  // results lie between 0 and 255. A month of 257 passed in becomes 1.
  return Call([&] { return LocalizationConvert::DateToDBMonth(ScriptDate(date)) & 0xFF; });
}

int KavrelCoreLocalizationConvert::DBMonthToFarsiMonth(int month) {
  return Call([&] { return LocalizationConvert::DBMonthToFarsiMonth(month & 0xFF) & 0xFF; });
}

int KavrelCoreLocalizationConvert::FarsiMonthToDBMonth(int month) {
  return Call([&] { return LocalizationConvert::FarsiMonthToDBMonth(month & 0xFF) & 0xFF; });
}

int KavrelCoreLocalizationConvert::FarsiDateToDBMonth(const QString& farsi_text) {
  return Call([&] { return LocalizationConvert::FarsiDateToDBMonth(farsi_text) & 0xFF; });
}

// Ends a bulk session that the script left open. Exceptions are caught because one that leaves a
// destructor ends the program.
KavrelCoreEMail::~KavrelCoreEMail() {
  if (!session_opened_) return;
  try {
    SessionScope session(StackGlobal());
    EPostaSonucGoster();
  } catch (...) {
    // Closing on the way out tells nobody of a failure.
  }
}

void KavrelCoreEMail::TopluEpostaIcinOturumAc() {
  InSession([&] {
    // Opening twice loads nothing again, so a single close is enough however often the script
    // opened.
    if (session_opened_) return;
    EPostaDLLYukle();
    // Set only after loading succeeded. If EPostaDLLYukle throws, the session counts as closed,
    // and the script can try again.
    session_opened_ = true;
  });
}

void KavrelCoreEMail::TopluEpostaIcinOturumKapat() {
  InSession([&] {
    if (!session_opened_) return;
    // Cleared before the closing call, so that if EPostaSonucGoster throws, the destructor does
    // not run it a second time.
    session_opened_ = false;
    EPostaSonucGoster();
  });
}

bool KavrelCoreEMail::EPostaGonder(const QString& to, const QString& cc, const QString& subject,
                                   const QString& attachments, const QString& body) {
  // Needs no open bulk session and does not look at the flag. Each mail is logged and its body
  // passed as HTML, so plain text with "<" or "&" in it must be escaped by the script.
  return InSession([&] {
    return EPostaYolla({.to = to,
                        .cc = cc,
                        .subject = subject,
                        .attachments = attachments,
                        .body = body,
                        .log = true,
                        .html = true});
  });
}

KavrelCoreBeyanname::KavrelCoreBeyanname(IStackGlobal stack_global, QObject* form)
    : TSessionAutomationObject(std::move(stack_global)), form_(form) {}

QString KavrelCoreBeyanname::GridDegerOku(const QString& cell, int first, int second) {
  return InSession([&] {
    // form_ is a QPointer and becomes null when the form is destroyed, so this also covers a form
    // closed after the script got this object.
    if (!form_) return QString();
    // The request travels inside the message, and the form puts its answer into Value of that same
    // record. The cell name is cut to 255 characters.
    TMessage message{kTaxReturnReadCell, 0, 0, TBynScriptGridRequest{cell.left(255), first, second, {}}};
    SendMessage(form_, message);
    // any_cast on a pointer gives null if Data now holds another type, and the script then reads
    // an empty string.
    const auto* answer = std::any_cast<TBynScriptGridRequest>(&message.Data);
    return answer ? answer->Value : QString();
  });
}

void KavrelCoreBeyanname::GridDegerYaz(const QString& cell, int first, int second, const QString& value) {
  // The write is posted with its own copy of the values, and nothing comes back, so the script
  // cannot learn whether the cell was changed.
  InSession([&] {
    if (form_)
      PostMessage(form_, kTaxReturnWriteCell, 0, 0,
                  TBynScriptGridRequest{cell.left(255), first, second, value.left(255)});
  });
}

double KavrelCoreBeyanname::MuhasebeHesapBakiye(QObject* accounts, int period_kind, int balance_kind) {
  return InSession([&] {
    if (!form_) return 0.0;
    // Sonuc starts at 0, so a form that leaves the record as it is gives a balance of 0, the same
    // as having no form. A script cannot tell these from a real zero balance.
    TMessage message{kTaxReturnAccountBalance, 0, 0,
                     TBynScriptMuhHesapBakiyesiRecord{ScriptLines(accounts), period_kind, balance_kind, 0}};
    SendMessage(form_, message);
    const auto* answer = std::any_cast<TBynScriptMuhHesapBakiyesiRecord>(&message.Data);
    return answer ? answer->Sonuc : 0.0;
  });
}
