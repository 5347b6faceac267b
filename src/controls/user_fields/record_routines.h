#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TDataSet;
class TPnlCRMKulAlan;
class TXQuery;

// What the screens with user-defined fields share when they save, delete and copy a record.

// Whether the field is a column of the panel's table.
bool KulAlanSahasiMi(const QString& field_name, const TPnlCRMKulAlan& panel);
// For BeforePost: keeps those fields out of the record's own statement.
void KulAlanSahalariniHaricTut(TXQuery& record, const TPnlCRMKulAlan& panel);
// For AfterPost: writes them to their table, making the row if need be.
void KulAlanSahalariniKaydet(const QString& table, const QString& key_column, const TXQuery& record,
                             bool check_date_lock, bool workplace);
// The field's value as an SQL literal.
QString SahaDegeriSQL(const QString& field_name, const TDataSet& record);

// False, with the refusal's text, when the date, or the record's LockDateFields, is outside the user's
// window.
bool TarihKilidiUygunMu(QString& refusal, TDateTime date);
bool KilitTarihiAlanlariUygunMu(const TXQuery& record, QString& refusal);

// Fills the dataset, whose fields are the table's with the key first, from another row of the table.
void KayitKopyala(TDataSet& target, const QString& table, const QString& source_key,
                  const QString& key_column, const QString& new_key);

// Opens the suite's window for a record's texts in other languages. Kind 0 is a stock card.
void CokDilliVeriGirisiAc(const QString& key, int kind);
