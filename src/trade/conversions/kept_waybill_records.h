#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

class THataForm;
class TXQuery;

// One stored waybill, by kind letter, number, customer and branch: the key of its header, extra notes, due
// plan and attachments.
struct StoredWaybill {
  QChar letter;
  QString number;
  QString customer;
  int branch = 0;

  // Letter, number and customer: the key of the waybill's attachments.
  QString AttachmentKey() const { return letter + number + customer; }
  // A stored header of the waybill under the letter.
  bool HeaderExists(TXQuery& query) const;
  // Whether any movement row of the waybill stands under its letter.
  bool RowsExist(TXQuery& query) const;
};

// The attachment table type of a kind: 12 orders, 13 requests and offers, 11 the others.
int AttachmentType(TAltFat kind);

// Moves the waybill's header, extra notes (when the document has them), due plan and attachments to the kept
// letter, the header naming the invoice. Each statement is listed; a failure lists the database's error and
// raises.
void RemarkWaybillRecords(THataForm* errors, const StoredWaybill& waybill, QChar kept_letter,
                          const QString& invoice_number, bool extra_notes, int attachment_type);
// Deletes the waybill's header, extra notes (when it has them), attachments and due plan.
void DeleteWaybillRecords(const StoredWaybill& waybill, bool extra_notes, int attachment_type);
// Writes the recorder of a kept header, in place of the signed-in user that the header write took.
void KeepRecorder(const StoredWaybill& kept, const QString& recorder);

// A movement row that an invoice absorbs becomes a kept row: its quantities go to F_YEDEK3 and F_YEDEK4 (a
// parcel's, L_YEDEK9 -1, from STHAR_GCMIK2 and KKMALF), it moves no stock and names the invoice. The
// export quantity counts with the quantity when `with_export`. `where` follows WHERE.
QString KeptRowUpdate(QChar kept_letter, const QString& invoice_number, bool with_export,
                      const QString& where);
