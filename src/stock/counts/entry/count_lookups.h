#pragma once

#include <QString>
#include <optional>

#include "controls/lookups/lookup_request.h"
#include "stock/serials/serial_list.h"

// The switches, name checks and small reads that the count screens, the merge, the template fetch and the
// processing share.

// The count processings by their number, with their count, dates and who processed them.
const LookupRequest& CountOperationLookup();

bool LocalDepoAktifMi();
bool ProjeUygulamasiAktifMi();
// Serial tracking is on and counts do not leave the serials out.
bool SayimdaSeriSorulurMu();
// A new quantity is added to a line that was found.
bool KumuleSayimMi();
// A user may change and delete only the lines that he wrote last; never so for an administrator.
bool SadeceKendiKaydiMi();
bool SayimBakiyeGosterilsinMi();
bool SayimAciklamaGosterilsinMi();

// The conversion ratios of a stock's units, and whether it is serial-tracked.
struct TSayimStokInfo {
  QString StokKodu;
  QString OlcuBr1, OlcuBr2, OlcuBr3;
  double Pay_1 = 1, Payda_1 = 1, Pay_2 = 1, Payda_2 = 1;
  bool SeriTakibi = false;
};

// A quantity of the unit (1 second, 2 third) in the main unit.
double SayimMiktarCevir(const TSayimStokInfo* info, int unit, double quantity);

int SayimPersonelIdBul(const QString& registration);
bool SayimAciklamaBul(const QString& count_code, QString& description);
bool StokAdiBul(const QString& stock, QString& name);
bool PersonelIsimBul(const QString& registration, QString& name);
// "0" passes only without warehouses; another text must be the number of a warehouse.
bool DepoBilgisiBul(const QString& warehouse, QString& name, bool& uses_cells);
bool HucreKoduVarMi(const QString& warehouse, const QString& cell);
bool ProjeAciklamaBul(const QString& project, QString& description, bool empty_allowed);
// The next free count code that starts with the prefix.
QString SiradakiSayimKodu(const QString& prefix);
// The rule of the next code over a statement that gives the largest code of a range.
QString NextCode(const QString& prefix, const QString& max_sql, const QString& column);
double SayimStokBakiyesi(const QString& stock, const QString& variant, const QString& warehouse);

void SeriListesiKopyala(const SerialList& source, SerialList& target);
void SeriListesiCarp(SerialList& serials, double factor);
bool SeriListeleriAyniMi(const SerialList& first, const SerialList& second);
void SeriListesiBirlestir(SerialList& target, const SerialList& source);

// A warehouse text as a number; nullopt for one that is none.
std::optional<int> WarehouseNumber(const QString& text);
