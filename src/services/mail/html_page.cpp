#include "services/mail/html_page.h"

#include <QRegularExpression>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "services/mail/mail_sending.h"

namespace {

enum CompanyLine { kTitle, kLinkAddress, kLinkCaption, kCompanyLines };

constexpr const char* kTagNames[] = {"B", "CENTER", "TABLE", "TR", "TD",         "TH",
                                     "A", "FONT",   "HR",    "BR", "Font Color="};

QStringList ReadCompanyHeader() {
  QStringList lines;
  try {
    const TXQuery row("SELECT * FROM #0 #1 WHERE SIRKET=$2", KavrelTableName("EMAILBASLIK"), NoLockHint(),
                      GetCurrentCompanyName());
    if (!row["FIRMAUNVANI"].AsString().trimmed().isEmpty()) {
      lines << row["FIRMAUNVANI"].AsString();
      if (!row["LINKADRESI"].AsString().trimmed().isEmpty()) lines << row["LINKADRESI"].AsString();
      lines << row["LINKBASLIGI"].AsString();
    }
  } catch (const Exception&) {
    // The file below may still head the page, or else the company's name.
  }
  try {
    const QString file = Session().Prog_Dir + "EPosta\\Quro.Txt";
    if (lines.size() < kCompanyLines && FileExists(file))
      lines = SplitLines(FromCodePage(ReadFileBytes(file)));
  } catch (const Exception&) {
    // The page is then headed by the company's name.
  }
  return lines;
}

// What the code page cannot be trusted to hold goes as a character reference.
QByteArray AsAscii(const QString& html) {
  QByteArray bytes;
  for (const uint code : html.toUcs4())
    bytes += code < 0x80 ? QByteArray(1, static_cast<char>(code)) : "&#" + QByteArray::number(code) + ";";
  return bytes;
}

}  // namespace

QString HtmlCharsetName() {
  switch (Session().KavrelCulture) {
    case ncTurkey:
      return "windows-1254";
    case ncIran:
    case ncEgypt:
      return "windows-1256";
    case ncRussian:
    case ncAzeri:
    case ncUkrayna:
      return "windows-1251";
    case ncEnglish:
    case ncGerman:
      return "windows-1252";
  }
  return {};
}

QString MakeLinks(const QString& line) {
  static const QRegularExpression kAddress(R"((?:HTTP://|FTP://|(WWW\.)|(FTP\.)|\\\\)[^ ]+)",
                                           QRegularExpression::CaseInsensitiveOption);
  QString linked;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& match : kAddress.globalMatch(line)) {
    const QString scheme = match.hasCaptured(1) ? "http://" : match.hasCaptured(2) ? "ftp://" : "";
    linked += line.mid(done, match.capturedStart() - done) + "<A href=\"" + scheme +
              match.captured().replace('"', "%22") + "\">" + match.captured() + "</A> ";
    done = match.capturedEnd();
  }
  return linked + line.mid(done);
}

void THTML::InitPage(const QString& title) {
  company_ = ReadCompanyHeader();
  lines_ = {R"(<HTML><HEAD> <META HTTP-EQUIV="Content-Type" CONTENT="text/html;charset=)" +
                HtmlCharsetName() + "\"> ",
            "<TITLE>" + title.toHtmlEscaped() + "</TITLE>",
            "<STYLE>",
            "BODY {MARGIN-TOP: 5px; FONT-SIZE: 8pt; ",
            "      MARGIN-LEFT: 30px; COLOR: #333399;",
            "      FONT-FAMILY: Verdana, Arial, Tahoma}",
            "TABLE {FONT-SIZE: 8pt; ",
            "      FONT-FAMILY: Verdana, Arial, Tahoma}",
            "</STYLE></HEAD>",
            "<BODY bgColor=#ffffff >",
            "<Center>"};
  if (!NotForEPosta) lines_ << "<H2>" + company_.value(kTitle, Session().Sirk_Adi).toHtmlEscaped() + "</H2>";
  lines_ << "<BR><h3>" + title.toHtmlEscaped() + "</h3>" << "</Center><HR>";
}

void THTML::DonePage() {
  Txt("<BR><HR>");
  Wrt(htCenter);
  if (!NotForEPosta && company_.size() >= kCompanyLines) {
    Txt("<B><A HRef=\"" + company_[kLinkAddress].toHtmlEscaped() + "\">" +
        company_[kLinkCaption].toHtmlEscaped() + "</A>");
    Wrt(htCenter, hoStop);
    Txt("<HR>");
  }
  lines_ << "</Body>" << "</HTML>";
}

void THTML::Wrt(THTMLTag tag, THTMLOp operation, const QString& detail) {
  const QString name = kTagNames[tag];
  lines_ << (operation == hoStart ? QString("<" + name + " " + detail + ">") : QString("</" + name + ">"));
}

void THTML::Txt(const QString& line, bool find_links) { lines_ << (find_links ? MakeLinks(line) : line); }

void THTML::Text(const QString& data) { Txt(data.toHtmlEscaped()); }

void THTML::Field(const QString& label, const QString& value) {
  Wrt(htBold);
  Text(label + ": ");
  Wrt(htBold, hoStop);
  Text(value);
  Wrt(htBreak);
}

QString THTML::GetBuffer() const { return lines_.join(kLineBreak) + kLineBreak; }

bool THTML::SendIt(const QString& to, const QString& cc, const QString& subject, const QString& files) const {
  return EPostaYolla({.to = to,
                      .cc = cc,
                      .subject = subject,
                      .attachments = files,
                      .body = GetBuffer(),
                      .log = WriteToLog,
                      .html = HtmlSupport});
}

void THTML::WriteToFile() const { WriteFileBytes(Session().Prog_Dir + "test.html", AsAscii(GetBuffer())); }
