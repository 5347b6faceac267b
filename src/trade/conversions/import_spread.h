#pragma once

class TGnlFat;

// Prices an import document in place of its totals: the goods' currency value at the import rate, the import
// costs of the header spread over the backup lines in proportion to their value, and no VAT. The costs are
// noted in the extra descriptions 4 to 8; nothing is written to the database.
void Ithalat_Dagit(TGnlFat& fat);
