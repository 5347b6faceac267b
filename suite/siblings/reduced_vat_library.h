#pragma once

// Supplies IndKDV.DLL, the reduced-VAT entry library: it accepts each entry of a document as it is given.
void RegisterReducedVatLibrary();
