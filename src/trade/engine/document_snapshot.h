#pragma once

#include <QString>

class TGnlFat;
#include "trade/engine/ordered_json.h"
struct TCariMas;
struct TGnlFatEk;
struct TGnlKalem;
struct TUstBilgiler;

// The whole document of the engine as one JSON text, which a cancel keeps in SILINENKAYITLAR: header, extra
// header, the lines with their notes, details and serials, and the backup lines. With `HarfliTur` the kind is
// written as its letter under "Ftirsip", else as its ordinal under "FtIrSip". Reads the serials of the lines.
void BelgeJsonOlustur(TGnlFat& Fat, bool HarfliTur, QString& Output);

// The parts of the text.
TJsonObject CariJson(const TCariMas& account);
TJsonObject UstJson(const TUstBilgiler& header);
TJsonObject FatuEkJson(const TGnlFatEk& extra);
// `serials` is null where the document's serials are not tracked.
TJsonObject KalemJson(const TGnlKalem& line, const TJsonArray* serials);
