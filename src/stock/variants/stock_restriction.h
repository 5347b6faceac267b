#pragma once

#include <QString>

class TViewKisit;

// Choosing stocks by conditions on ESNSTOKANA, as the numbering definitions and the wizard do.

// Starts the editor empty on the view's fields, without its order page.
void ActivateStockRestriction(TViewKisit& editor);

// The editor's condition as one on ESNSTOKANA.STOK_KODU; empty when it has none. One that the database
// refuses is shown as an error, and the operation ends with the focus in the editor.
QString CheckedStockRestriction(TViewKisit& editor);
