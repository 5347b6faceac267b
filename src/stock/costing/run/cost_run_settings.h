#pragma once

#include <QStringList>
#include <array>

#include "stock/costing/cost_settings.h"

// Which stocks a run takes, by the kind on their cards.
enum TTurKisitlamasi {
  tkHamAmbTicMal,    // raw material, packaging and trade goods
  tkMamYarMamYarUr,  // finished, semi-finished and by-products
  tkHepsi,
};

// What a cost run is asked to do.
struct CostRunSettings {
  // This year and all stocks, by the company's method.
  static CostRunSettings Defaults();

  CostMethod MaliyetTipi = CostMethod::kMonthlyAverage;
  TDateTime BasTarih = 0;
  TDateTime BitTarih = 0;
  bool YillikIslem = false;  // one average from the start date on, instead of that of the end date's month
  bool OncekiDonem = false;  // an earlier month is being costed again
  TEkMaliyetVar EkMaliyetVar = emvUnassigned;
  bool YapKodBazindaMaliyet = false;
  bool ProjeBazindaMaliyet = false;

  bool SubelerDahil = false;           // all branches as one
  bool SubeBazMaliyetHesapla = false;  // one branch after another, the cost centre first
  int MaliyetMerkezSubeKodu = 0;
  int DonguSayisi = 1;  // rounds, so that costs that flow between the branches settle

  bool SatIadeDonemORtFiyDegerlen = false;  // customers' returns take the period's average
  bool IadeControl = false;                 // except where there is nothing to average

  TTurKisitlamasi TurKisitlamasi = tkHepsi;
  QString SQLWhereCaluse;  // "WHERE ..." on the columns of STOKANA
  // The stock code, the group code and codes 1 to 5: a value, or a list between line marks.
  std::array<QString, 7> Codes;
  bool SadeceEsnek = false;  // only stocks with variants
};

// A run for each month of the year before the end date's, and then this one.
std::vector<CostRunSettings> WithEarlierMonths(const CostRunSettings& settings);

// "(SELECT STOK_KODU ...)" for the stocks of the run. Warns when a restriction could do more than read.
QString SelectedStocksSql(const CostRunSettings& settings);

// " AND ..." for the movements of the period in that table.
QString TarihKisiti(const CostRunSettings& settings, const QString& table = "STHAR");

// Whether costs are worked out in the company's currency too.
bool DovizMaliyetHesaplanacakMi();

// The settings as the internal log has them, when the session keeps change logs.
QString ParametreMetni(const CostRunSettings& settings);

// The kinds of card (TUR) that are made rather than bought.
inline constexpr char kProducedKinds[] = "('Y', 'M', 'A')";
