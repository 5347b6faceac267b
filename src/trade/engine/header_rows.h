#pragma once

#include "trade/engine/document_header.h"
#include "trade/engine/document_kinds.h"
#include "trade/engine/extra_records.h"

class TDataSet;

// The columns of a document's header and of its extra rows, as stored. The caller positions the dataset
// (insert or edit) and posts it.

// Writes the header into the row. A kind that gets a delivery date from its integration date takes it into
// `header` as well. `line_count` is the number of the document's lines.
void UstBilgileriSatiraYaz(TDataSet& row, TUstBilgiler& header, const TFlagler& flags, int line_count);

// The extra header row (FATUEK); its document number is not read.
void FatEkOku(const TDataSet& row, TGnlFatEk& extra);
void FatEkYaz(TDataSet& row, const TGnlFatEk& extra, const TUstBilgiler& header);

// The e-waybill's transport row (TBLEIRSEK), and a transport template (EIRSABLON): a template gives the
// carrier, the drivers and the trailers, dispatched today at this time.
void EIrsEkBilgileriOku(const TDataSet& row, TEIrsEkBilgiler& record);
void EIrsSablonOku(const TDataSet& row, TEIrsEkBilgiler& record);

// The fees of a produce-market invoice (TBLHALMASRAFEK).
void HalEkOku(const TDataSet& row, TGnlFatHalEk& record);
