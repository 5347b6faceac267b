#pragma once

#include <QString>

class TGnlFat;

// Records the posted document as a completed sales activity of its customer, in place of the row that an
// earlier posting of it left. False, with the database's message in `error`, when it could not be written.
bool CRMSatisAktivitesiYaz(TGnlFat& fat, QString& error);
