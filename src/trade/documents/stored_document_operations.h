#pragma once

#include <QString>
#include <QStringList>

#include "trade/engine/document_kinds.h"

class THataForm;
#include "trade/totals/document_parameters.h"

// The operations on a stored trade document that the suite's programming interface offers: its cancel, a
// new number or customer, a copy, and the lines that stand for several stock lines. Each loads the document
// of the kind, number and customer into an engine of its own, runs in one transaction and answers what it
// did.

// The document parameters of the current branch for the kind: requests and offers keep four records of their
// own, the rest one for sales and one for purchases.
PARAM ParametersFor(TAltFat kind);

// A new number that the user gives: refused, with the reason in the list, when it does not fit the number
// column or carries what a document number does not.
bool AcceptableNewNumber(const QString& number, THataForm& errors);
// The form in which a new number goes to the number check, which moves a number in use on past the series'
// highest: the stored form of a document of the kind that has the same number, with or without the zeros in
// front; otherwise the number as the posting stores it.
QString NewNumberForm(TAltFat kind, const QString& number, const QString& account);

struct StoredDocument {
  TAltFat kind = afSFat;
  QString number;
  QString account;
};

struct DocumentOperationOutcome {
  bool done = false;
  // Where the document now stands: the new number and customer of a change or a copy.
  QString number;
  QString account;
  // The engine's messages, each after its kind's prefix.
  QStringList messages;
};

class TGnlFat;
// Loads the stored document into the engine: by the number as given, or else by its stored form, which may
// carry zeros in front that the user left out. False when neither is stored.
bool LoadStoredDocument(TGnlFat& fat, const StoredDocument& document);

// Posts a document that an operation wrote without posting, as a screen's save would: the totals of its own
// lines, the checks before posting and the posting run, in the caller's transaction. With
// `number_as_official` a document without an official number takes its own number as one. A document written
// under a number shorter than the posted form moves to that form; `posted_number` gets the number it is
// posted under. False, with the reasons in the list, when it is refused. After a posting in place, an invoice
// that takes part in the reduced-VAT scheme is registered with it, as a save's caller does.
bool PostStoredDocument(const StoredDocument& document, THataForm& errors, bool number_as_official,
                        QString* posted_number = nullptr);

DocumentOperationOutcome CancelStoredDocument(const StoredDocument& document);
// An empty number or account keeps the document's.
DocumentOperationOutcome ChangeStoredDocumentKey(const StoredDocument& document, const QString& number,
                                                 const QString& account);
// With `open_only` an order, request or offer carries only what is not delivered yet.
DocumentOperationOutcome CopyStoredDocument(const StoredDocument& document, const QString& number,
                                            const QString& account, bool open_only);

// A line that stands for several stock lines: an assortment line becomes one line per variant, a mixed
// parcel one line per component; or such a line goes with the lines it made.
enum class LineExpansion { kAssortment, kParcel, kDropAssortment, kDropParcel };

struct LineExpansionRequest {
  LineExpansion what = LineExpansion::kAssortment;
  int place = 0;  // the line's number (SIRA)
  // Of an assortment: its code, one value or empty for all, the number of sets, and a price below 0 to look
  // up each variant's.
  QString assortment;
  QString value;
  int sets = 1;
  double price = -1;
};

// Changes the lines of the stored document as the request says and saves and posts it again, in one
// transaction: the lines it made are inserted, the changed ones rewritten, the removed ones deleted.
DocumentOperationOutcome ExpandStoredLine(const StoredDocument& document,
                                          const LineExpansionRequest& request);
