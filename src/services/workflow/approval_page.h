#pragma once

#include "services/mail/html_page.h"
#include "services/workflow/approval_mail.h"

QString ApprovalMailSubject();

// The body of an approval mail. Without personal links it points to the web work list, if there is one.
THTML ApprovalPage(const ApprovalNews& news, const std::optional<TApprovalLink>& links);
