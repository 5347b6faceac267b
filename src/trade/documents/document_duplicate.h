#pragma once

#include <QString>

class TFaturaDocNumber;
class TGnlFat;

// Stores a new document of the engine's kind from the stored one it holds, under the number and customer
// given, which come back as stored. Orders, requests and offers may carry only what is still open
// (`TesMikDusulsun`), keeping or dropping lines with nothing open (`SifirEksiMikKalemAktarilsin`); requests
// and offers become home or abroad ones (`Yurtici`); the old order may be closed (`EskiSipKapatilsin`). The
// engine's document stays as it is. False only when `StartTransac` finds no transaction; every other failure
// raises, after the transaction of its own is rolled back.
bool Faturakopyala(TGnlFat& fat, QString& FatNo, QString& Carikod, TFaturaDocNumber* DN, bool TesMikDusulsun,
                   bool SifirEksiMikKalemAktarilsin, bool EskiSipKapatilsin, bool Yurtici, bool StartTransac);
