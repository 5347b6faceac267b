#pragma once

#include <QByteArray>
#include <QString>

#include "stock/labels/label_design_form.h"

// A label design as a file: a signature, the header record and a record for each field, of fixed sizes.
inline constexpr int kDesignSignatureSize = 37;
inline constexpr int kDesignHeaderSize = 4519;
inline constexpr int kDesignFieldSize = 323;

// The file's bytes of a stored design; raises when its template does not fit the record.
QByteArray DesignFileBytes(const QString& code, TCariStok kind);
// Stores the design of the bytes under the code, header and fields together; raises when they are no design
// file.
void LoadDesignFile(const QByteArray& bytes, const QString& code, TCariStok kind);
// Whether a design of the code and kind is stored.
bool DesignExists(const QString& code, TCariStok kind);

// "Dizayn Saklama/Yukleme": saves a stored design to a file, or loads one from a file under a new code.
void ShowDesignTransfer(bool load, TCariStok kind);
