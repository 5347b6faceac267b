#pragma once

#include <QString>
#include <memory>

#include "trade/totals/document_totals.h"

class TGnlFat;

// What the totals keep on an engine between computations: the due tree, VAT by exemption code, withholding by
// code and by rate, and the withholding codes, read once for the engine's life.
struct TGnlFatToplamlari {
  TVadeTop VadeTop;
  TKdvTop KdvTop;
  TTevkifatTop TevkifatTop;
  TTevkifatTop TevkifatTopYedek;
  TTevkifatKdvTop TevkifatKdvTop;
  std::unique_ptr<TTevkifatManager> TevkifatQ;
};

// The engine's document as the totals see it: its header, parameters, decimals, lines with their backup
// copies, and its due, VAT and withholding trees.
TotalsDocument EngineTotalsDocument(TGnlFat& engine);

// The operations of the engine that the totals serve.
void ToplamOlustur(TGnlFat& engine, bool IlkAtama, bool KosulVar,
                   const TEkranToplamlari* EkranToplamlari = nullptr);
double BrutDovTopBul(const TGnlFat& engine);
int BelgeIstisnaKoduVer(TGnlFat& engine);
void TevkifatOlustur(TGnlFat& engine, bool Sifirla);
void TevkifatKDVDetayOlustur(TGnlFat& engine);
void OTVTevkifatOlustur(TGnlFat& engine, bool Sifirla);
int KontrolNoGetir(TGnlFat& engine, bool Siparis);
// The questions of withholding and posting, by the engine's document.
bool TevkifatVarMi(TGnlFat& engine, int index);
bool TevkivatCOzelPrmVarMi(TGnlFat& engine, QChar io);
bool TevkivatKOzelPrmVarMi(TGnlFat& engine, QChar io);
bool GetDiplomatikFat(TGnlFat& engine);
void GenelIskOranHesapla(TGnlFat& engine);
bool CariHareketiYazilirMi(TGnlFat& engine);
bool IsAkisiPostasiGonderilirMi(TGnlFat& engine);

// The document's average due days and instalment total, from its header and due tree.
int ortalamavade(const TGnlFat& engine);

// Writes a step of the totals to the detail log, with the document's number and account.
void InvoiceTraceLogWrite(const TUstBilgiler& header, const QString& Header, const QString& LogMessage);
