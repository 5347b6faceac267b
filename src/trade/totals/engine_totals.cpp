/*
 * Connects an engine to the totals computation. Most operations build a view of pointers into the
 * engine, run one calculation on a temporary object and drop both; the results stay because they
 * are written through the pointers. The flags are copied into the view by value, so changing them
 * there does not reach the engine. Operations that need just the header, the due tree or the line
 * list read the engine directly.
 */
#include "trade/totals/engine_totals.h"

#include "database/driver/internal_log.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/totals/due_rows.h"

TotalsDocument EngineTotalsDocument(TGnlFat& engine) {
  TGnlFatToplamlari& totals = engine.Toplamlar;
  // Created on first use and then kept by the engine. The branch is taken at that moment, so a
  // later change of branch does not rebuild the manager.
  if (!totals.TevkifatQ) totals.TevkifatQ = std::make_unique<TTevkifatManager>(engine.SubeKodu());
  TGnlKalemler& lines = engine.Kalemler();
  // The loop below pairs each line with its copy by position, so both lists need the same length
  // first. Equal lengths are enough for a computation, which refreshes the copies' contents
  // itself.
  if (lines.YedKlmList().size() != lines.KlmList().size()) lines.KalemBackUp();
  TotalsDocument document{.Ust = &engine.Ust,
                          .Prm = &engine.Prm,
                          .KDSVal = &engine.KDSVal,
                          .VadeTop = &totals.VadeTop,
                          .KdvTop = &totals.KdvTop,
                          .TevkifatTop = &totals.TevkifatTop,
                          .TevkifatTopYedek = &totals.TevkifatTopYedek,
                          .TevkifatKdvTop = &totals.TevkifatKdvTop,
                          .TevkifatQ = totals.TevkifatQ.get(),
                          .Ek = &engine.Ek,
                          .Flagler = engine.Flagler,
                          .KosulFlag = engine.KosulFlag,
                          .Yeni = engine.Yeni(),
                          .CarideBolunsun = engine.CarideBolunsun,
                          .VadeDegistirilmis = engine.VadeDegistirilmis};
  for (std::size_t index = 0; index < lines.KlmList().size(); ++index) {
    document.Kalemler.push_back(lines.KlmList()[index].get());
    document.YedekKalemler.push_back(lines.YedKlmList()[index].get());
  }
  // Without the detail log a step would build its line for nothing, thousands of times a document.
  const TUstBilgiler* header = &engine.Ust;
  if (IsDetailLogOn()) {
    // The header is captured by pointer, so each log line shows it as it stands at that step, and
    // the view must not outlive the engine.
    document.Trace = [header](const QString& step, const QString& area) {
      InvoiceTraceLogWrite(*header, step, area);
    };
  }
  return document;
}

void ToplamOlustur(TGnlFat& engine, bool IlkAtama, bool KosulVar, const TEkranToplamlari* EkranToplamlari) {
  // The totals object keeps a reference to this view, so the view has to live in a variable for
  // the whole call.
  TotalsDocument document = EngineTotalsDocument(engine);
  DocumentTotals(document).ToplamOlustur(IlkAtama, KosulVar, EkranToplamlari);
}

double BrutDovTopBul(const TGnlFat& engine) { return engine.Ust.DovizBrutToplam; }

int BelgeIstisnaKoduVer(TGnlFat& engine) {
  TotalsDocument document = EngineTotalsDocument(engine);
  return DocumentTotals(document).BelgeIstisnaKoduVer();
}

void TevkifatOlustur(TGnlFat& engine, bool Sifirla) {
  TotalsDocument document = EngineTotalsDocument(engine);
  DocumentTotals(document).TevkifatOlustur(Sifirla);
}

void TevkifatKDVDetayOlustur(TGnlFat& engine) {
  TotalsDocument document = EngineTotalsDocument(engine);
  DocumentTotals(document).TevkifatKDVDetayOlustur();
}

void OTVTevkifatOlustur(TGnlFat& engine, bool Sifirla) {
  TotalsDocument document = EngineTotalsDocument(engine);
  DocumentTotals(document).OTVTevkifatOlustur(Sifirla);
}

bool TevkifatVarMi(TGnlFat& engine, int index) {
  TotalsDocument document = EngineTotalsDocument(engine);
  return DocumentTotals(document).TevkifatVarMi(index);
}

bool TevkivatCOzelPrmVarMi(TGnlFat& engine, QChar io) {
  TotalsDocument document = EngineTotalsDocument(engine);
  return DocumentTotals(document).TevkivatCOzelPrmVarMi(io);
}

bool TevkivatKOzelPrmVarMi(TGnlFat& engine, QChar io) {
  TotalsDocument document = EngineTotalsDocument(engine);
  return DocumentTotals(document).TevkivatKOzelPrmVarMi(io);
}

bool GetDiplomatikFat(TGnlFat& engine) {
  TotalsDocument document = EngineTotalsDocument(engine);
  return DocumentTotals(document).GetDiplomatikFat();
}

void GenelIskOranHesapla(TGnlFat& engine) {
  TotalsDocument document = EngineTotalsDocument(engine);
  DocumentTotals(document).GenelIskOranHesapla();
}

bool CariHareketiYazilirMi(TGnlFat& engine) {
  TotalsDocument document = EngineTotalsDocument(engine);
  return DocumentTotals(document).CariHareketiYazilirMi();
}

bool IsAkisiPostasiGonderilirMi(TGnlFat& engine) {
  TotalsDocument document = EngineTotalsDocument(engine);
  return DocumentTotals(document).IsAkisiPostasiGonderilirMi();
}

int ortalamavade(const TGnlFat& engine) {
  return ortalamavade(engine.Ust, engine.Prm, engine.Toplamlar.VadeTop);
}

int KontrolNoGetir(TGnlFat& engine, bool Siparis) {
  // Starting from 0 makes a document without lines give 0.
  int highest = 0;
  for (const auto& line : engine.Kalemler().KlmList())
    highest = std::max(highest, Siparis ? line->STra_SIPKONT : line->Stra_IrsKont);
  return highest;
}

void InvoiceTraceLogWrite(const TUstBilgiler& header, const QString& Header, const QString& LogMessage) {
  if (!IsDetailLogOn()) return;
  // The cuts limit each part: 8 characters of label and 15 of number make 23, the next label
  // brings 34, 15 of the account 49, and the last label 63. Nothing is padded, so a shorter number
  // moves the rest to the left. The message itself is added uncut.
  QString text = ("Invoice:" + header.FatIrs_No).left(23);
  text = (text + " Customer: ").left(34);
  text = (text + header.Cari.Kod).left(49);
  text = (text + " | LogMessage:").left(63);
  WriteDetailLog(Header, text + LogMessage);
}
