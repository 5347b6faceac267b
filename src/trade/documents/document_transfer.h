#pragma once

#include <QString>

#include "trade/documents/document_copy.h"
#include "trade/engine/document_kinds.h"

class TXQuery;

// What a copy and a rewrite of a document share: the source in the engine, the target header, and the keys
// by which the rows of each are found.
struct DocumentTransfer {
  THataForm* errors;
  TFaturaDocNumber* controller;
  TGnlFat& fat;
  TUstBilgiler& target;
  TGnlFatEk* target_extra;
  int parts;
  TUstBilgiler* second_target;
  // Whether the user's row rights apply to the statements.
  bool rights = true;

  const TUstBilgiler& Source() const;
  bool Has(DocumentPart part) const { return (parts & part) != 0; }

  // Letter, number and account written one after the other: the key of a document's attachments.
  QString SourceDocumentKey() const;
  QString TargetDocumentKey() const;
  // The attachment table type of the target: 12 orders, 13 requests and offers, 11 the others.
  int TargetAttachmentType() const;
  // The integration key of the source, and the same with the target's number and account in place of the
  // source's.
  QString SourceReferenceKey() const;
  QString TargetReferenceKey() const;

  // A work query that asks the rights as the transfer does.
  void Prepare(TXQuery& query) const;
  // Runs a statement; a failure is listed and raised.
  void Run(const QString& sql) const;
};

// The rewrite: the stored source takes the target's number, account, kind and mark.
bool RewriteStoredDocument(DocumentTransfer& transfer);
