#pragma once

#include <functional>

// What the parameters of the predefined tasks read of the trade documents' parameters of the session's
// branch, which live a floor higher; module/start_up.cpp fills it in.
struct TaskDocumentParameters {
  std::function<bool()> OtherDeliveryAccount;  // FARKLI_TESLIM_YERI is "E"
  std::function<bool()> ExportEInvoices;       // e-invoices are on, and so are export e-invoices
};

TaskDocumentParameters& TaskDocumentParameterReader();
