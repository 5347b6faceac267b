#pragma once

#include "platform/system/library.h"
#include "services/workflow/online_approval.h"
#include "services/workflow/workflow_task.h"

class IDataGlobal;

// What the workflow calls in the invoice module's library.
inline constexpr char kInvoiceLibrary[] = "Fatura.DLL";
inline constexpr Export<QString(const IDataGlobal&, int module, int program, int task, int design)> kPDFPath{
    "PDFPath"};
inline constexpr Export<void(const IDataGlobal&, int approval)> kSendMailFromWorkFlowObject{
    "SendMailFromWorkFlowObject"};

// What has happened to a task; its OpBehavior says who is told.
struct ApprovalNews {
  TWorkFlowTra task;
  TWFProcessType step = wfProNone;
  bool finished = false;
  QString attachments;
};

// Sends the mail once the open transaction has been committed, if the company and the path's settings ask for
// one. A failure is shown, and undoes nothing.
void MailAfterCommit(const ApprovalNews& news);
// The same moment for the invoice library's own mail about an approval.
void MailDocumentAfterCommit(int approval);

// Sends at once: a personal mail to each waiting approver for whom the request has links, and one to the
// rest.
void IsAkisEPostaGonder(const ApprovalNews& news, const std::optional<OnlineApprovalRequest>& request);

// The PDF of the record's document; empty when the path has no print design or the library is absent.
QString IsAkisPDFYolu(const TWorkFlowTra& task);
