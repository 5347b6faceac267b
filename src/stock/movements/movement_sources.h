#pragma once

#include <QStringList>

#include "forms/links/form_link.h"
#include "stock/movements/movement.h"

// Opens the document that wrote the row in its own program; an empty link when there is none.
TKavFormLink SourceDocumentLink(const TStharData& row);

// The integration keys of the journal entries that were made for a document's row.
QStringList JournalKeysOf(const TStharData& row);
