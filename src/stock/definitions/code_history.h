#pragma once

#include <QString>
#include <vector>

#include "platform/base/date_time.h"

// One entry of a stock's code history: which stock of another company it corresponds to, and since when.
struct TStokTarihceKayit {
  int FIndex = -1;  // its place in the engine's list; -1 until it is stored
  int FInckeyno = 0;
  QString FOncekiStok;
  QString FSonrakiStok;
  QString FSirketKodu;
  QString FStokKodu;
  TDateTime FDegisiklikTarihi = 0;
  QString FSystemData = "H";  // "E" for what the system wrote
  bool FEdited = false;
};

// The history of one stock, as the database function gives it, and the user's own entries in it.
class TStokTarihceEngine {
 public:
  bool TarihceKayitlariniOlustur(const QString& pStokKodu);
  static QString PrepareTarihceQuery(const QString& pStokKodu);

  const TStokTarihceKayit* KayitGetir(int pIndex) const;
  int KayitSayisi() const { return static_cast<int>(FKayitList.size()); }
  // The last entry of that company; -1 when there is none.
  int GecerliKayit(const QString& pSirketKodu) const;

  // Each writes in a transaction of its own and raises EKavrelWarning with the database's text.
  bool TarihceKaydet(TStokTarihceKayit& Kayit);
  bool TarihceGuncelle(const TStokTarihceKayit& Kayit);
  bool TarihceKaydiSil(int pIndex);

 private:
  void FillKayitList();
  void KayitReIndex();

  std::vector<TStokTarihceKayit> FKayitList;
  QString FStokKodu;
};

// The companies of the installation that the user may name: not the current one, and within the user's own
// restriction of companies.
bool SirketKontrol(const QString& company);
QString SirketlerKisitAl();
// Whether the other company has that stock, and the date of its last movement there.
bool OncekiStokKoduKontrol(const QString& company, const QString& code);
TDateTime DegisiklikTarihiGetir(const QString& company, const QString& code);
// Whether an entry may be changed: the system's own may not.
bool CanEdit(int key);
// Whether the user has already said what the stock is called in that company.
bool StokKoduDegistirildi(const QString& company, const QString& stock);
