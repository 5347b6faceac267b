#pragma once

#include <QString>
#include <array>

// The suite's modules. A value is a position in kModulNumbers, not a module number: see ModulNo.
// clang-format off
enum class TKavrelModul : quint8 {
  nmKullanici, nmFatura, nmStok, nmCari, nmKasa, nmMSen, nmBSen, nmMCek, nmBCek, nmDekont,
  nmMuhasebe, nmEntegre, nmRapor, nmUretim, nmPOS, nmDoviz, nmMustahsilF, nmYardimci, nmDevir, nmLog,
  nmMaliyetM, nmAMenu, nmDizayn, nmKavrel, nmMrp, nmKantar, nmFine, nmDinDepo, nmUAK, nmKKont,
  nDemirbasAMenu, nDemirbas, nDemirEnt, nDemirRap, nDemirKul, nDemirLog, nDemirDov, nDemirYar, nDemirWorkFlow, nmDYedek2,
  nmDYedek3, nmDYedek4, nmDYedek5, nPersonelAMenu, nPersonel, nPerEnt, nPerRap, nPerKul, nPerLog, nPerDov,
  nPerYar, nPHrSistem, nPHrOrg, nPHrIseAlma, nmBanka, nmDagitim, nIsletmeAMenu, nIsletme, nIsleRap, nIsleKul,
  nmWorkFlow, nPHrEgitim, nPerWorkFlow, nmExtend, nmTeklif, kwiMaster, kwiRapor, kwiKullanici, kwiLog, kwiDesign,
  nPHrNitelik, nmKNR, kwiTest, nPerButce, nPHrPerformans, nmCRM, nPHRKariyer, nPerDizayn, nmMakBkm, nmKPM,
  nmEKavrel, nReserved21, nReserved22, nReserved23, nReserved24, nmOzelMod1, nmOzelMod2, nmOzelMod3, nmOzelMod4, nmOzelMod5,
  nmOzelMod6, nmKec, nmDisTic, nmKargo, nmBildirim,
};

inline constexpr std::array<qint16, 95> kModulNumbers = {
  0, 1, 4, 5, 6, 7, 8, 9, 10, 11,
  12, 13, 14, 16, 17, 18, 21, 22, 24, 27,
  28, 100, 29, 255, 30, 31, 32, 33, 34, 35,
  200, 201, 202, 203, 204, 205, 206, 207, 208, 209,
  210, 211, 212, 300, 301, 302, 303, 304, 305, 306,
  307, 308, 309, 310, 37, 36, 400, 401, 402, 403,
  38, 311, 312, 39, 40, 450, 451, 452, 453, 454,
  313, 41, 455, 314, 315, 42, 316, 317, 43, 45,
  44, 921, 922, 923, 924, 994, 995, 996, 997, 998,
  999, 46, 48, 49, 50,
};
// clang-format on
using enum TKavrelModul;

// The number by which tables, menus and messages know the module.
constexpr int ModulNo(TKavrelModul module) { return kModulNumbers[static_cast<size_t>(module)]; }

// Throws for a number that is no module's.
TKavrelModul ModulIndexOf(int module_number);

inline constexpr int kStockModule = ModulNo(nmStok);
inline constexpr int kCommonModule = ModulNo(nmKavrel);

// The program families; npDazid is the commercial one, to which the stock module belongs.
enum TKavrelProgram {
  npDazid,
  npDemirbas,
  npPersonel,
  npIsletme,
  npMuhPaket,
  npKWI,
  npYedek2,
  npYedek3,
  npYedek4,
  npKavrel,
};

// The registry key of the whole suite.
inline constexpr char kSuiteRegistryKey[] = "Software\\Kavrel\\9.0";

// The family's key below the suite's; empty for the spare families.
QString RegistryRootOf(TKavrelProgram family);
