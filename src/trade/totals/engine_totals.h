#pragma once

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
  bool IhracatKdvSifir = false;
};

// The engine's document as the totals see it; its lines get their backup copies first.
TotalsDocument EngineTotalsDocument(TGnlFat& engine, TGnlFatToplamlari& totals);

// The operations of the engine that the totals serve.
void ToplamOlustur(TGnlFat& engine, TGnlFatToplamlari& totals, bool IlkAtama, bool KosulVar,
                   const TEkranToplamlari* EkranToplamlari = nullptr);
double BrutDovTopBul(const TGnlFat& engine);
int BelgeIstisnaKoduVer(TGnlFat& engine, TGnlFatToplamlari& totals);
void TevkifatOlustur(TGnlFat& engine, TGnlFatToplamlari& totals, bool Sifirla);
void TevkifatKDVDetayOlustur(TGnlFat& engine, TGnlFatToplamlari& totals);
void OTVTevkifatOlustur(TGnlFat& engine, TGnlFatToplamlari& totals, bool Sifirla);
int KontrolNoGetir(TGnlFat& engine, bool Siparis);

// Writes a step of the totals to the detail log, with the document's number and account.
void InvoiceTraceLogWrite(const TUstBilgiler& header, const QString& Header, const QString& LogMessage);
