#pragma once

#include <QString>
#include <vector>

class TGnlFat;
struct TGnlKalem;
struct TGnlKalemDetay;
struct TUstBilgiler;

// The rows that a posted document owns besides its header and lines: line notes and details, the e-waybill's
// transport data, the market fees, an order's user-defined fields and the export records. A writer's database
// error goes to the engine's message list and is raised again, so that the posting's transaction ends.

void DeleteSatirAc(TGnlFat& engine, const TUstBilgiler& header);
void InsertOrderedSatirAc(TGnlFat& engine, const TGnlKalem& line);
inline void InsertSatirAc(TGnlFat& engine, const TGnlKalem& line) { InsertOrderedSatirAc(engine, line); }
void DeleteKalemDetay(TGnlFat& engine, const TGnlKalem& line);
// Deletes the detail rows of the lines with these keys at once, reporting nothing yet: each line then reports
// its deleted row when it writes it again, as kDeleted. Returns how many rows went.
qint64 DeleteKalemDetaylari(TGnlFat& engine, int table_type, const std::vector<int>& keys);
// Deletes the line's detail row and writes it again, after giving an export line its export prices when
// asked. A line whose row has just been inserted has a key that no detail row can name yet, so there is
// nothing of it to delete; one whose row went with those of other lines has nothing left to delete.
// kDeleted: a stored line whose old row went with those of the others; kNoneStored: one whose old row was
// looked for with the others and was not there.
enum class DetailOf { kStoredLine, kNewLine, kDeleted, kNoneStored };
void InsertOrderedKalemDetay(TGnlFat& engine, TGnlKalem& line, bool update_mode, bool init_detail_values,
                             DetailOf line_kind = DetailOf::kStoredLine);
// A new line's row that the engine holds back (`HoldDetails`) stands for a row written: reading the line
// takes its values from there, and deleting it forgets it, with the same messages. These write what is held.
void WriteHeldKalemDetaylari(TGnlFat& engine);
// The held row of the line with this key, as the line's read through its detail row gives it; false when the
// engine holds none for it.
bool ReadHeldKalemDetay(TGnlFat& engine, int table_type, int key, TGnlKalemDetay& detail, bool diib_oku);
void KalemDetayIhracatFiyatAta(const TUstBilgiler& header, TGnlKalem& line);

void EIrsaliyeEkBilgileriSil(TGnlFat& engine);
void InsertEIrsaliyeEkBilgiler(TGnlFat& engine);
void HalMasrafEkBilgileriSil(TGnlFat& engine);
void InsertHalMasrafEkBilgiler(TGnlFat& engine);

// An order's user-defined fields, kept as JSON in the header: written under the document's own key, read back
// when the order is loaded.
void KulTanimSahaJsonYaz(TGnlFat& engine, const TUstBilgiler& header);
void KulTanimSahaJsonOku(TGnlFat& engine);

void DeleteIhracatEfatCekilist(TGnlFat& engine, int line_key);
void IhracatDosyasiSil(TGnlFat& engine);

// Queues a link from a source document to this one, once; BelgeBaglantilariniYaz writes the queue after
// posting.
void BelgeBaglantisiListeyeEkle(TGnlFat& engine, const QString& source_number, QChar source_letter);
// A link that cannot be written is a warning in the engine's list and in the log, and the answer is false;
// the posting run fails on it.
bool BelgeBaglantilariniYaz(TGnlFat& engine);

// Stamps the document's serial rows with its approval; false with the database's message.
bool SeriOnayGuncelle(TGnlFat& engine, QString& error);
