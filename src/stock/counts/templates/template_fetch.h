#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "stock/counts/entry/entry_engine.h"

// What a fetch from a count template is to write: one uncounted line (-1) for each stock, warehouse, cell
// and project that the template's matching rows yield.
struct TSayimSablondanGetirParam {
  QString SablonKodu;
  QString SayimKodu;
  QString SayimKoduAciklamasi;
  QString SayimPersonelSicilNo;
  TDateTime SayimTarihi = Today();
  // Codes without movements are left out.
  bool HareketsizDepolariHaricTut = false;
  bool HareketsizHucreleriHaricTut = false;
  bool HareketsizStokKodlariniHaricTut = false;
  bool HareketsizYapKodlariHaricTut = false;
  bool HareketsizProjeKodlariniHaricTut = false;
  // Combinations that the count has already are left alone; otherwise their lines are written anew.
  bool MevcutSayimlaEslesenleriGetirme = false;
  bool SadeceKendiKaydiUzerindeIslemYapsin = false;

  int SayimPersonelId() const;
};

class TSayimSablondanGetirEngine {
 public:
  explicit TSayimSablondanGetirEngine(const TSayimSablondanGetirParam& parameters)
      : parameters_(parameters) {}
  TSayimGirisKayitResult Calistir();
  // The combinations of the template, as a statement.
  QString TemplateQuery() const;

 private:
  QString Matching(bool cells) const;
  const TSayimSablondanGetirParam& parameters_;
};
