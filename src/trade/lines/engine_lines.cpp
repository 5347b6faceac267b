// The line list of a document engine, which reads the engine's own header, flags and parameters.

#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

TGnlKalemler::TGnlKalemler(const TKDSVal* decimals, THataForm* errors, TXQuery* stock_query,
                           TGnlFat* document)
    : TGnlKalemler(decimals, errors, stock_query,
                   document ? TLineDocument{document, &document->Flagler, &document->Ust, &document->Prm,
                                            [document] { return document->Satismi(); }}
                            : TLineDocument{}) {}
