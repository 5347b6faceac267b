#pragma once

#include <QByteArray>
#include <QString>

// The blobs of RAPFORDATA, the table of the system database that holds what drafts store of a pre-query.

// The company as that table's SIRKET names it.
QString GetRapForDataSirket();

// Empty when there is no such row.
QByteArray ReadRapForDataBlob(int sira_no, const QString& column = "ONSORGU");
// Sets YTL4 to NULL, or else to "E". Throws when there is no such row.
void WriteRapForDataBlob(int sira_no, const QByteArray& data, const QString& column = "ONSORGU",
                         bool clear_ytl4 = true);
