#pragma once

#include "stock/labels/label_library.h"

// The document's number, and each line's stock, variant, quantity and catalogue fields, for its labels.
LabelDocument ReadLabelDocument(const TGnlFat& document);
