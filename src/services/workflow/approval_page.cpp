#include "services/workflow/approval_page.h"

#include <QUrl>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/rights/workflow_path.h"
#include "core/session/local_calendar.h"
#include "database/dataset/xquery.h"

namespace {

// Of the workflow module.
namespace msg {
constexpr int kPath = 3;
constexpr int kTitle = 74;
constexpr int kRecord = 75;
constexpr int kNote = 76;
constexpr int kTime = 77;
constexpr int kThisRecord = 78;
constexpr int kApprovedBy = 79;
constexpr int kSeeWorkList = 174;
constexpr int kFinished = 175;
constexpr int kRejectedBy = 184;
constexpr int kPathChanged = 203;
constexpr int kExpired = 205;
}  // namespace msg

QString Phrase(int number) { return GetModulMessageText(number, ModulNo(nmWorkFlow)); }

void WriteRow(THTML& page, int label, const QString& value) {
  page.Wrt(htTRow);
  page.Wrt(htTHead, hoStart, "ALIGN=LEFT");
  page.Text(Phrase(label));
  page.Wrt(htTHead, hoStop);
  page.Wrt(htTCol, hoStart, "ALIGN=LEFT");
  page.Text(value);
  page.Wrt(htTCol, hoStop);
  page.Wrt(htTRow, hoStop);
}

void WriteTask(THTML& page, const TWorkFlowTra& task) {
  const QString path_name = QueryString("SELECT ACIKLAMA FROM WORKPATH #0 WHERE #1 AND PATHKODU=$2",
                                        NoLockHint(), Session().WhereXValue(), task.PATHKODU);
  page.Wrt(htTable, hoStart, "WIDTH=100%");
  WriteRow(page, msg::kPath, task.PATHKODU + "/" + path_name);
  WriteRow(page, msg::kRecord, task.ILKACIKLAMA);
  if (!task.ACIKLAMA.isEmpty()) WriteRow(page, msg::kNote, task.ACIKLAMA);
  WriteRow(page, msg::kTime,
           LocalizationConvert::DateToLocalStr(task.CIKISZAMANI > 0 ? task.CIKISZAMANI : task.GIRISZAMANI));
  page.Wrt(htBreak);
  page.Wrt(htTable, hoStop);
  page.Wrt(htLine);
}

// Empty where the path's own settings for the decision turn mail off.
QString DeciderName(const TWorkFlowTra& task, TWFDurum decision) {
  const TXQuery settings(
      "SELECT EMAIL FROM WORKPATHOPERATOR WHERE #0 AND MASPATHCODE = $1 AND STATUS = $2 AND MASUSERCODE = #3",
      Session().WhereXValue(), task.PATHKODU, DurumLetter(decision), kWholePath);
  return !settings.Found() || settings["EMAIL"].IsYes() ? GetUserDisplayName(task.KAPKULLANICINO) : QString();
}

QStringList Sentences(const ApprovalNews& news) {
  const auto decided = [&](TWFDurum decision, int verb) {
    return QStringList{Phrase(msg::kThisRecord) + " " + DeciderName(news.task, decision) + " " + Phrase(verb),
                       Phrase(msg::kSeeWorkList)};
  };
  switch (news.step) {
    case wfProOnay:
      return decided(wfDOnaylanmis, msg::kApprovedBy);
    case wfProRed:
      return decided(wfDRed, msg::kRejectedBy);
    case wfProDelayed:
      return {Phrase(msg::kThisRecord) + " " + Phrase(msg::kExpired)};
    case wfProBackAssignment:
      return {Phrase(msg::kPathChanged)};
    default:
      return {};
  }
}

void WriteButton(THTML& page, const QString& link, const QString& color, const QString& caption) {
  page.Wrt(htLine);
  page.Wrt(htLink, hoStart,
           "href=\"" + link.toHtmlEscaped() + "\" style=\"background-color: " + color +
               "; border: none; color: white; padding: 15px 32px; text-align: center; text-decoration: none; "
               "display: inline-block; font-size: 16px; margin: 4px 2px; cursor: pointer;\"");
  page.Text(caption);
  page.Wrt(htLink, hoStop);
}

void WriteWorkListLinks(THTML& page, int approval) {
  const QString address = ReadPrgParam("WORKFLOW", "URL");
  if (address.isEmpty()) return;
  const auto write = [&](const QString& web_page, const QString& answer, const QString& label) {
    const QString target = Format("%s/%s?sirket=%s&onaynum=%d%s&Isl=%d&Sube=%d&", address, web_page,
                                  QUrl::toPercentEncoding(GV().DataBaseName), approval, answer,
                                  GV().Isletme_Kodu, GV().Kavrel_Sube());
    page.Txt("<B><A HRef=\"" + target.toHtmlEscaped() + "\"><P ALIGN=\"LEFT\">" + label + "</P></A>");
  };
  write("WorkList.aspx", "", "Detay");
  write("OutPage.aspx", "&accept=1", "Onay");
  write("OutPage.aspx", "&accept=0", "Red");
}

bool AwaitsAnswer(const ApprovalNews& news) {
  const bool moves_on = news.step == wfProOnay || news.step == wfProRed || news.step == wfProDelayed;
  return (moves_on && !news.finished) || news.task.FromKavApi;
}

}  // namespace

QString ApprovalMailSubject() { return Phrase(msg::kTitle); }

THTML ApprovalPage(const ApprovalNews& news, const std::optional<TApprovalLink>& links) {
  THTML page;
  page.InitPage(ApprovalMailSubject());
  page.Wrt(htBreak);
  page.Wrt(htCenter);
  WriteTask(page, news.task);

  QStringList sentences = Sentences(news);
  if (news.finished) sentences << Phrase(msg::kFinished);
  for (const QString& sentence : sentences) {
    page.Text(sentence);
    page.Wrt(htBreak);
  }

  if (AwaitsAnswer(news) && links) {
    page.Wrt(htBreak);
    WriteButton(page, links->ApproveLink, "#4CAF50", "Onaylamak için tıklayınız");
    WriteButton(page, links->RedLink, "#f44336", "Reddetmek için tıklayınız");
  } else if (AwaitsAnswer(news)) {
    WriteWorkListLinks(page, news.task.ONAYNUMARASI);
  }
  page.Wrt(htCenter, hoStop);
  page.DonePage();
  return page;
}
