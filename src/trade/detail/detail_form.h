#pragma once

#include <QString>

#include "trade/detail/detail_view.h"

class TGnlFat;

// Shows a stored trade document read-only: its header, extra descriptions, lines and totals. The kind letter
// chooses the kind ("1" a sales invoice, ... "P" a sales proforma; any other a sales invoice); with a letter,
// mode 0 to 3 asks for a warehouse receipt, issue, local or branch transfer. True when the user closed it
// with OK; with the print box ticked the document is then printed. The serial lists, where the caller holds
// the lines' serials, are shown instead of the stored ones.
bool FatDetayGoster(QChar kind_letter, const QString& number, const QString& account, int branch, int mode,
                    bool print_box, const DetailSerialLists* serials = nullptr);

// The kind that FatDetayGoster opens for a letter and a mode.
TAltFat DetailKind(QChar kind_letter, int mode);

// An engine that holds its document already, which the next window shows instead of loading one; the window
// forgets it when it closes. The caller keeps it.
void SetDetailEngine(TGnlFat* engine);

// The window on a document that is at hand.
bool ShowDocumentDetail(const DetailDocument& document, bool print_box);
