#include "controls/attachments/table_type.h"

QString TableTypeName(TTableType type) {
  static constexpr const char* kNames[] = {"Genel",        "Stok",
                                           "Cari",         "Personel",
                                           "Demirbas",     "UAKAriza",
                                           "UAKMAS",       "DagPlasiyer",
                                           "BnkSubeSabit", "BnkHesSabit",
                                           "KullanP",      "Fatura",
                                           "Sipariş",      "Teklif",
                                           "CRMSATAKT",    "CRMPAZAKT",
                                           "CRMPAZALTAKT", "CRMADAY",
                                           "CRMFIRSAT",    "Isemri",
                                           "CRMSKYSABIT",  "CRMANKSABIT",
                                           "CEKSENET",     "IHRDOSYAMAS",
                                           "ESNYAPMAS",    "ESNOZTRA",
                                           "TEKLIFTRA",    "SIPATRA",
                                           "STHAR",        "STHAR",
                                           "STHAR",        "KVKK",
                                           "KVKK",         "ILETISIMIZINKAYITLARI",
                                           "PROFORMATRA",  "POLICEMAS",
                                           "MASRAFMAS",    "MASRAFTRA",
                                           "FMEAANALIZ",   "DENETBILGI",
                                           "DENETKONU",    "DENETBULGU",
                                           "DENETAKSIYON", "SOZLESMEMAS"};
  static_assert(std::size(kNames) == ttSozlesme + 1);
  return QString::fromUtf8(kNames[type]);
}
