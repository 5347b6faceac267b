#include "forms/links/link_catalogue.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"

namespace {

std::map<TKavLinkAction, LinkLookup> MakeLookups() {
  using Columns = std::vector<LinkLookup::Column>;
  const Columns document{{"FATIRS_NO", 1, 1047},
                         {"CARI_KODU", 1, 943},
                         {"Cari_Isim", 1, 1122},
                         {"TARIH", 1, 503, ftDateTime},
                         {"ACIKLAMA", 1, 731}};
  Columns invoice = document;
  invoice.push_back({"GIB_FATIRS_NO", 1, 3739});
  // The requests and offers name the account's field in capitals.
  Columns request = document;
  request[2].name = "CARI_ISIM";
  const Columns production_slip{{"DISTINCT URETSON_FISNO", 16, 530}, {"URETSON_TARIH", 16, 151, ftDate}};

  return {
      {ActSatFat, {"FATREHBER", 1, 1802, "FTIRSIP='1'", true, invoice}},
      {ActAlisFat, {"FATREHBER", 1, 1802, "FTIRSIP='2'", true, invoice}},
      {ActSatIrs,
       {"IRSREHBER", 1, 1802, "((FTIRSIP='3')OR (FTIRSIP = 'A') OR (FTIRSIP = 'E')) ", true, document}},
      {ActAlisIrs, {"IRSREHBER", 1, 1802, "FTIRSIP='4'", true, document}},
      {ActMSip, {"SIPREHBER", 1, 1802, "FTIRSIP='6'", true, document}},
      {ActSSip, {"SIPREHBER", 1, 1802, "FTIRSIP='7'", true, document}},
      {ActDAT,
       {"FATUIRS", 1, 1802, "FTIRSIP = '8' AND (\t(ISNULL(YEDEK, '') = 'D') OR (ISNULL(YEDEK, '') <> 'X')\t)",
        true, document}},
      {ActAmbarGiris, {"FATUIRS", 1, 1802, "FTIRSIP = '9' AND \t(ISNULL(YEDEK, '') = 'X') ", true, document}},
      {ActYuklemeEmri,
       {"SEVKTRA", 1, 2987, "TIP = 3 AND IRSFLAG= 0", false, {{"DISTINCT BELGENO", 1, 2315}}}},
      {ActAmbarCikis, {"FATUIRS", 1, 1802, "FTIRSIP = '8' AND (ISNULL(YEDEK, '') = 'X')", true, document}},
      {ActStsabit, {"STSABIT", 4, 498, "", false, {{"STOK_KODU", 4, 506}, {"STOK_ADI", 4, 507}}}},
      {ActMuhDetayKod,
       {"STMUHDETAY",
        4,
        496,
        "1=1",
        true,
        {{"MUH_DETAYKOD", 4, 520, ftSmallint},
         {"ALIS_HESABI", 4, 770},
         {"ALISTAN_IADE", 4, 1435},
         {"SATIS_HESABI", 4, 772},
         {"SATISTAN_IADE", 4, 1436}}}},
      {ActCasabit, {"CASABIT", 5, 306, "1=1", true, {{"CARI_KOD", 5, 305}, {"CARI_ISIM", 5, 307}}}},
      {ActCariRiskGirisi, {"CASABIT", 5, 306, "1=1", true, {{"CARI_KOD", 5, 305}, {"CARI_ISIM", 5, 307}}}},
      {ActYevmiyeFis,
       {"MUHMAS",
        12,
        652,
        "1=1",
        false,
        {{"YIL_KODU", 12, 1428}, {"AY_KODU", 12, 529}, {"MAS_FISNO", 12, 532}}}},
      {ActRecete, {"STSABIT", 16, 527, "", false, {{"STOK_KODU", 16, 520}, {"STOK_ADI", 16, 521}}}},
      {ActUretSonFis,
       {"STOKURS", 16, 529, "ISNULL( BELGE_TIPI,  '' )  NOT IN ('G', 'H')", true, production_slip}},
      {ActIsEmriUstIEAcik,
       {"ISEMRIEKR",
        16,
        156,
        "",
        false,
        {{"ISEMRINO", 16, 150},
         {"TARIH", 16, 151, ftDateTime},
         {"STOK_KODU", 16, 520},
         {"CLC_STOK_ADI", 16, 521},
         {"RefIsEmriNo", 16, 972}}}},
      {ActSUsk,
       {"STOKURS",
        16,
        529,
        "1=1",
        true,
        {{"URETSON_FISNO", 16, 530},
         {"URETSON_TARIH", 16, 151, ftDateTime},
         {"URETSON_MAMUL", 16, 70},
         {"URETSON_DEPO", 16, 531, ftInteger},
         {"URETSON_MIKTAR", 16, 508, ftFloat}}}},
      {ActUretPlanRevNo,
       {"PLANLANAN_BILDEG",
        35,
        515,
        "",
        false,
        {{"REVIZYONNO", 16, 596},
         {"PLANLANAN_TARIH", 16, 645, ftDate},
         {"ACIKLAMA", 16, 974, ftBlob},
         {"MAMUL_KODU", 16, 276},
         {"MAMUL_ISMI", 16, 288}}}},
      {ActTUsk, {"STOKURS", 16, 529, "ISNULL( BELGE_TIPI,  '' )  NOT IN ('G', 'H')", true, production_slip}},
      {ActUretIstKodu, {"ISTASYON", 16, 660, "", false, {{"ISTKODU", 16, 656}, {"ISTISIM", 16, 657}}}},
      {ActUretOpKodu, {"OPERATIONS_KATALOG", 16, 663, "", false, {{"OPKODU", 16, 662}, {"OPISIM", 16, 665}}}},
      {ActMamulParcalama,
       {"STOKURS", 16, 529, "ISNULL( BELGE_TIPI,  '' )  NOT IN ('G', 'H')", true, production_slip}},
      {ActMustahsil,
       {"MUSTAHSI",
        21,
        545,
        "",
        false,
        {{"FATIRS_NO", 21, 503},
         {"CARI_KODU", 21, 504},
         {"CARI_ISIM", 21, 511},
         {"TARIH", 21, 687, ftDateTime}}}},
      {ActMamulAna, {"MALIANAG", 28, 569, "", false, {{"ANAKOD", 28, 554}, {"ANAISMI", 28, 555}}}},
      {ActMamulGrup, {"MALIGRUP", 28, 569, "", false, {{"GRUPKOD", 28, 604}, {"ISIM", 28, 605}}}},
      {ActMrpMakine, {"MRPMAKINE_FOR_KAPASITE", 16, 695, "", false, {{"SIRKETKODU", 34, 420}}}},
      {ActPersonelTanimlama, {"MRPISCI", 34, 2081, "", false, {{"ISYERI", 34, 420}}}},
      {ActIUCMakine, {"MRPMAKINE_FOR_CIZELGE", 16, 695, "", false, {{"DISTINCT SIRKETKODU", 34, 420}}}},
      {ActIUCOperasyon,
       {"OPERATIONS_KATALOG", 16, 663, "", false, {{"OPKODU", 16, 662}, {"OPISIM", 16, 665}}}},
      {ActIUCKaynak, {"KAVRELLOG", 255, 784, "MODNO=30 AND PRGNO=48", false, {{"DISTINCT KEY1", 16, 914}}}},
      {ActUAK,
       {"UAKANA",
        34,
        73,
        "",
        false,
        {{"DISTINCT ISEMRINO", 34, 4}, {"STOKKODU", 34, 5}, {"STOK_ADI", 34, 61}}}},
      {ActUAKPersonel, {"MRPISCI", 34, 2081, "", false, {{"ISYERI", 34, 420}}}},
      {ActKalKontPersonel, {"MRPISCI", 34, 2081, "", false, {{"ISYERI", 34, 420}}}},
      {ActKalKontKodu,
       {"KKMAS",
        35,
        391,
        "",
        false,
        {{"KKNO", 35, 151},
         {"STOKKODU", 35, 43},
         {"STHAR_ACIKLAMA", 35, 41},
         {"IRSALIYENO", 35, 357},
         {"ISEMRINO", 35, 158}}}},
      {ActBankaHesapKayıtları,
       {"BNKHESSABITOTR", 37, 202, "1=1", true, {{"KavHesKodu", 37, 201}, {"KAVBANKAISMI", 37, 131}}}},
      {ActBankaSozlesmeTanimlari,
       {"KRTSOZMASEKR", 37, 1995, "", false, {{"SOZKOD", 37, 1994}, {"ACIKLAMA", 37, 85}}}},
      {ActAlTalep, {"TEKLIFREH", 40, 104, "FTIRSIP='C'", true, request}},
      {ActAlTeklif, {"TEKLIFREH", 40, 104, "FTIRSIP='D'", true, request}},
      {ActSatTalep, {"TEKLIFREH", 40, 104, "FTIRSIP='G'", true, request}},
      {ActSatTeklif, {"TEKLIFREH", 40, 104, "FTIRSIP='H'", true, request}},
      {ActMakBkmTalimatSablonlari, {"BKMSB", 43, 1, "", false, {{"BKMKODU", 43, 121}, {"BKMADI", 43, 125}}}},
      {ActMakBkmBakimEmirleri,
       {"BKMTALEP",
        43,
        583,
        "",
        false,
        {{"BELGENO", 43, 122}, {"TLPBASTAR", 43, 85, ftDateTime}, {"BKMBASTAR", 43, 238, ftDateTime}}}},
      {ActMakBkmTalepKayitlari,
       {"FAILUREPREQUISITION",
        43,
        694,
        "",
        false,
        {{"CODE", 43, 465, ftUnknown}, {"OWNER", 43, 375, ftUnknown}, {"DESCRIPTION", 43, 376, ftUnknown}}}},
      {ActIHRMasrafDekont, {"DEKSERI", 11, 349, "1=1", false, {{"SERI_NO", 11, 310}, {"ACIKLAMA", 11, 548}}}},
      {ActITHMasrafDekont, {"DEKSERI", 11, 349, "1=1", false, {{"SERI_NO", 11, 310}, {"ACIKLAMA", 11, 548}}}},
  };
}

}  // namespace

const LinkLookup* LookupOf(TKavLinkAction action) {
  static const std::map<TKavLinkAction, LinkLookup> lookups = MakeLookups();
  const auto found = lookups.find(action);
  return found == lookups.end() ? nullptr : &found->second;
}

QString LookupWhere(const LinkLookup& lookup) {
  QString where = lookup.where;
  if (!IsOracle()) return where;
  static const QRegularExpression kNullText(R"(ISNULL\(\s*(\w+)\s*,\s*''\s*\))");
  for (QRegularExpressionMatch match; (match = kNullText.match(where)).hasMatch();)
    where.replace(match.capturedStart(), match.capturedLength(), SQLIsNull(match.captured(1), ftString));
  return where;
}
