#pragma once

#include <QList>
#include <QString>

#include "platform/base/date_time.h"
#include "trade/documents/stored_document_operations.h"

// The conversions that the suite's programming interface offers on stored documents. Each loads the source
// of the kind, number and customer into an engine of its own, converts it on the date in one transaction and
// answers what it did.

// A waybill becomes a sales or purchase invoice of the number: the whole waybill, or only the lines of the
// places given, which leaves the rest on the waybill.
DocumentOperationOutcome InvoiceStoredWaybill(const StoredDocument& waybill, const QString& number,
                                              const QList<int>& places, TDateTime date);
// An order becomes a waybill, an invoice or a warehouse transfer (`into`) of what is still open on it.
DocumentOperationOutcome ConvertStoredOrder(const StoredDocument& order, TAltFat into, const QString& number,
                                            TDateTime date);
// An order becomes a warehouse issue or receipt (`into`) of what is still open on it, charged to the code of
// the kind that `charged_to` names: M cost centre, S stock, A main cost group, G cost group, F current
// account.
DocumentOperationOutcome SlipStoredOrder(const StoredDocument& order, TAltFat into, const QString& number,
                                         TDateTime date, QChar charged_to, const QString& charge_code);
