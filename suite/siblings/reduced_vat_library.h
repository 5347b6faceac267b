#pragma once

// Supplies IndKDV.DLL, the reduced-VAT entry library: it keeps each entry of a document that it is given in
// INDKDVGIRIS, read from the entry record.
void RegisterReducedVatLibrary();
