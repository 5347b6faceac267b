/*
 * Fills PARAM records for sales, purchase and offer documents from cached parameter rows, plus one
 * direct query for the e-invoice settings. The public functions at the end pick the row and the
 * role, then hand both to FillRecord. That function first copies the document row through a table
 * of columns, then runs the smaller readers in a fixed order. The order matters because several
 * later readers test or overwrite letters that the document row has just set. In most letter
 * settings 'E' means yes and 'H' means no.
 */
#include "trade/totals/document_parameters.h"

#include <optional>
#include <variant>

#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

// The roles of a record: what it is filled for.
enum class Role { kOffer = -1, kSales = 0, kPurchases = 1 };

// Gives the trailing `true` in the column table a readable name. Text, Integer, Float and Flag
// entries pass it when their column may be missing.
constexpr bool Optional = true;

using Field = std::variant<QChar PARAM::*, QString PARAM::*, int PARAM::*, double PARAM::*, bool PARAM::*>;

// A column of the document parameter row and the field it fills. An optional column may be missing from an
// older table; it then gives its own value.
struct Column {
  // A pointer to the PARAM member to fill. The alternative held by the variant also selects the
  // conversion in ReadColumn, so the member's type alone decides how the column text is read.
  Field field;
  const char* name;
  // The number of characters kept, used for text fields alone. The default 0 would cut a text down
  // to nothing, which is why Text() demands a length.
  int length = 0;
  // The letter stored when the column exists but holds no text.
  QChar if_empty;
  // The letter stored when the column itself is missing. It is kept apart from `if_empty` because
  // the two can differ: KAPALIFATURACARI gives '0' when empty and 'H' when absent.
  std::optional<QChar> if_absent;
  // ReadColumn checks for a missing column only when this is set; otherwise it goes straight to
  // reading the column.
  bool optional = false;
};

// A letter whose column is expected to exist. The designated initialisers here and below must
// follow the order in which Column declares its members, so reordering the struct means reordering
// them too.
Column Letter(QChar PARAM::* field, const char* name, QChar if_empty) {
  return {.field = field, .name = name, .if_empty = if_empty};
}
// The extra fourth argument is what makes a letter optional. Passing QChar() there still counts as
// a choice: an absent column then leaves a null character, as for OTV_SIFIR_KOD2.
Column Letter(QChar PARAM::* field, const char* name, QChar if_empty, QChar if_absent) {
  return {.field = field, .name = name, .if_empty = if_empty, .if_absent = if_absent, .optional = true};
}
// A text is cut to `length` characters when read; if the optional column is absent, the field
// becomes an empty string.
Column Text(QString PARAM::* field, const char* name, int length, bool optional = false) {
  return {.field = field, .name = name, .length = length, .optional = optional};
}
Column Integer(int PARAM::* field, const char* name, bool optional = false) {
  return {.field = field, .name = name, .optional = optional};
}
Column Float(double PARAM::* field, const char* name, bool optional = false) {
  return {.field = field, .name = name, .optional = optional};
}
// The column holds a letter, not a number: 'E' reads as true and everything else, an empty column
// included, as false.
Column Flag(bool PARAM::* field, const char* name, bool optional = false) {
  return {.field = field, .name = name, .optional = optional};
}

// The table is built on the first call and shared by later ones. The string is the database column
// and need not resemble the field: LokalDepoOnay is read from ISKONTO3_ORANLANSIN and KDVFARKLIKOD
// from c_yedek10. Renaming a field is therefore harmless, while changing a string makes the field
// read another column. A new setting needs a PARAM member and one entry here, unless its value
// depends on another field; such rules belong in ReadDocumentRow after the loop.
const std::vector<Column>& DocumentColumns() {
  static const std::vector<Column> kColumns{
      Letter(&PARAM::MAL_BAZI_ISKONTOSU, "MAL_BAZI_ISKONTOSU", QChar()),
      Letter(&PARAM::MAL_FAZLASI_ISKONTOSU, "MAL_FAZLASI_ISKONTO", QChar()),
      Letter(&PARAM::MAL_FAZLASI_KDVSI, "MAL_FAZLASI_KDVSI", QChar()),
      Letter(&PARAM::MALFAZKDVSIBRUTNET, "MALFAZKDVSIBRUTNET", QChar()),
      Letter(&PARAM::ISKONTO3, "ISKONTO3", QChar()),
      Text(&PARAM::ISKONTO3_TANIM, "ISKONTO3_TANIM", 20),
      Letter(&PARAM::ISKONTO4, "ISKONTO4", QChar()),
      Text(&PARAM::ISKONTO4_TANIM, "ISKONTO4_TANIM", 20),
      Letter(&PARAM::ISKONTO5, "ISKONTO5", QChar()),
      Text(&PARAM::ISKONTO5_TANIM, "ISKONTO5_TANIM", 20),
      Letter(&PARAM::ISKONTO5_HESAPLANSI, "ISKONTO5_HESAPLANSI", u'H'),
      Letter(&PARAM::FAT_ALTM1_VARMI, "FAT_ALTM1_VARMI", QChar()),
      Text(&PARAM::FAT_ALTM1_TANIM, "FAT_ALTM1_TANIM", 20),
      Letter(&PARAM::FAT_ALTM1_HESAPLANSI, "FAT_ALTM1_HESAPLANSI", QChar()),
      Letter(&PARAM::FAT_ALTM2_VARMI, "FAT_ALTM2_VARMI", QChar()),
      Integer(&PARAM::NAKLIYE_KDV_ORANI, "NAKLIYE_KDV_ORANI"),
      Text(&PARAM::FAT_ALTM2_TANIM, "FAT_ALTM2_TANIM", 20),
      Letter(&PARAM::FAT_ALTM2_HESAPLANSI, "FAT_ALTM2_HESAPLANSI", QChar()),
      Float(&PARAM::SIGORTA_FON_ORANI, "SIGORTA_FON_ORANI"),
      Integer(&PARAM::SIGORTA_FON_KDV_ORAN, "SIGORTA_FON_KDV_ORAN"),
      Letter(&PARAM::EKSI_BAKIYE_GOSTERIM, "EKSI_BAKIYE_GOSTERIM", QChar()),
      Letter(&PARAM::OZEL_KOD1, "OZEL_KOD1", QChar()),
      Letter(&PARAM::OZEL_KOD2, "OZEL_KOD2", QChar()),
      Letter(&PARAM::ACIKLAMA, "ACIKLAMA", QChar()),
      Letter(&PARAM::FATURADA_SERI_VARMI, "FATURADA_SERI_VARMI", QChar()),
      Letter(&PARAM::TUTARDAN_BIRIM_FIATA, "TUTARDAN_BIRIM_FIATA", QChar()),
      Letter(&PARAM::MUSTERI_RISK_UYARISI, "MUSTERI_RISK_UYARISI", QChar()),
      Letter(&PARAM::AMBNO_TAKIBI, "AMBNO_TAKIBI", QChar()),
      Letter(&PARAM::CARIDE_BOLUNSUN, "CARIDE_BOLUNSUN", QChar()),
      Letter(&PARAM::DEP_SIPNO, "DEP_SIPNO", QChar()),
      Letter(&PARAM::AMBARCIKISTAKODDEGIS, "AMBARCIKISTAKODDEGIS", QChar()),
      Letter(&PARAM::FIAT_DEGISIM, "FIAT_DEGISIM", QChar()),
      Letter(&PARAM::SIPHERTES, "SIPHERTES", QChar()),
      Letter(&PARAM::ALISTAEK, "ALISTAEK", QChar()),
      Letter(&PARAM::SATISTAEK, "SATISTAEK", QChar()),
      Letter(&PARAM::BENZIN, "BENZIN", QChar()),
      Letter(&PARAM::OZELKOD1_TABLODANMI, "MUSTMALBAZIFIAT", QChar()),
      Letter(&PARAM::KDVDEGIS, "KDVDEGIS", QChar()),
      Letter(&PARAM::SIPKN, "SIPKN", QChar()),
      Letter(&PARAM::SABISKMALBAZ, "SABISKMALBAZ", QChar()),
      Letter(&PARAM::URET_RECETE, "URET_RECETE", QChar()),
      Letter(&PARAM::FARKLI_BIRIMDEN_GIRI, "FARKLI_BIRIMDEN_GIRI", QChar()),
      Letter(&PARAM::DEP_TRANS_CARIYE, "DEP_TRANS_CARIYE", QChar()),
      Letter(&PARAM::MALIYET_TIPI, "MALIYET_TIPI", QChar()),
      Letter(&PARAM::IRS_ODEME_GUN_TAKIBI, "IRS_ODEME_GUN_TAKIBI", QChar()),
      Letter(&PARAM::FAT_SIPARIS_TAKIBI, "FAT_SIPARIS_TAKIBI", QChar()),
      Letter(&PARAM::FON_BRUT_NET, "FON_BRUT_NET", QChar()),
      Letter(&PARAM::KDV_SORULSUN, "KDV_SORULSUN", QChar()),
      Letter(&PARAM::KDV_DH, "KDV_DH", QChar()),
      Letter(&PARAM::EK_ALAN, "EK_ALAN", QChar()),
      Letter(&PARAM::STOK_AYIR, "STOK_AYIR", QChar()),
      Letter(&PARAM::EBAT_GIRILECEK, "EBAT_GIRILECEK", QChar()),
      Letter(&PARAM::ALIS_FIATI, "ALIS_FIATI", QChar()),
      Letter(&PARAM::ALISLAR_BASILSIN, "ALISLAR_BASILSIN", u'H'),
      Letter(&PARAM::LokalDepoOnay, "ISKONTO3_ORANLANSIN", QChar()),
      Letter(&PARAM::EBATLAR_KACA_BOLUNSU, "EBATLAR_KACA_BOLUNSU", QChar()),
      Letter(&PARAM::IKINCI_MIKTAR_GIRILS, "IKINCI_MIKTAR_GIRILS", u'H'),
      Letter(&PARAM::EBAT_TUTULSUN, "EBAT_TUTULSUN", QChar()),
      Letter(&PARAM::BFISK_ILK, "BFISK_ILK", u'H'),
      Letter(&PARAM::KOD2_ZORLANSIN, "KOD2_ZORLANSIN", u'H'),
      Letter(&PARAM::ACIK_ZORLANSIN, "ACIK_ZORLANSIN", QChar()),
      Letter(&PARAM::YUZDE_SORULSUN, "YUZDE_SORULSUN", QChar()),
      Letter(&PARAM::BRUT_GECSIN, "BRUT_GECSIN", QChar()),
      Letter(&PARAM::GECICI_KDV_SIFIRLAMA, "GECICI_KDV_SIFIRLAMA", QChar()),
      Letter(&PARAM::KOD2_SKOD, "KOD2_SKOD", QChar()),
      Letter(&PARAM::IRS_CARI, "IRS_CARI", QChar()),
      Letter(&PARAM::FON_SADECE_ALISTA, "FON_SADECE_ALISTA", QChar()),
      Letter(&PARAM::ADET_ISKONTOSU, "ADET_ISKONTOSU", QChar()),
      Letter(&PARAM::BOLGF_HERSATIR, "BOLGF_HERSATIR", u'H'),
      Letter(&PARAM::BAZTSOR, "BAZTSOR", QChar()),
      Letter(&PARAM::SATIR_BAZI_FIAT, "SATIR_BAZI_FIAT", QChar()),
      Letter(&PARAM::TRANSIT_IRS, "TRANSIT_IRS", QChar()),
      Letter(&PARAM::IRS_TARIHI_KALSIN, "IRS_TARIHI_KALSIN", QChar()),
      Letter(&PARAM::KDV_AYRILSIN, "KDV_AYRILSIN", QChar()),
      Letter(&PARAM::KDV_OZEL_KODU, "KDV_OZEL_KODU", QChar()),
      Letter(&PARAM::KDVDAHILONCEKDVDUSUL, "KDVDAHILONCEKDVDUSUL", QChar()),
      Letter(&PARAM::FARKLI_TESLIM_YERI, "FARKLI_TESLIM_YERI", QChar()),
      Letter(&PARAM::FIAT_KONTROLU, "FIAT_KONTROLU", QChar()),
      Integer(&PARAM::FIAT_ORANI_YUKSEK, "FIAT_ORANI_YUKSEK"),
      Integer(&PARAM::FIAT_ORANI_DUSUK, "FIAT_ORANI_DUSUK"),
      Letter(&PARAM::SIPARISFIFO, "SIPARISFIFO", u'H'),
      Letter(&PARAM::DOVIZ_TAKIP, "DOVIZ_TAKIP", QChar()),
      Letter(&PARAM::ASIPMAZ, "ASIPMAZ", QChar()),
      Letter(&PARAM::SSIPMAZ, "SSIPMAZ", QChar()),
      Letter(&PARAM::EKSIDE_CIKMA, "EKSIDE_CIKMA", QChar()),
      Integer(&PARAM::DOVIZ_TAKIP_HANGISI, "DOVIZ_TAKIP_HANGISI"),
      Letter(&PARAM::vade_gun, "vade_gun", QChar()),
      Letter(&PARAM::STANDART_BASIM, "STANDART_BASIM", QChar()),
      Letter(&PARAM::SIP_IRS_MUDAHALE_ETM, "SIP_IRS_MUDAHALE_ETM", QChar()),
      Letter(&PARAM::SAT_FIATA_MUD_ETME, "SAT_FIATA_MUD_ETME", QChar()),
      Letter(&PARAM::kdv_vade_tar, "kdv_vade_tar", QChar()),
      Letter(&PARAM::SATIR_ONLINE, "SATIR_ONLINE", QChar()),
      Letter(&PARAM::DEP_TRANS_ONAYLI, "DEP_TRANS_ONAYLI", QChar()),
      Letter(&PARAM::satisfiat_dovfiat, "satisfiat_dovfiat", QChar()),
      Letter(&PARAM::BARKODSYS, "BARKODSYS", QChar()),
      Letter(&PARAM::TOPLU_DEPO, "TOPLU_DEPO", QChar()),
      Letter(&PARAM::DEPODA_ISKONTO, "DEPODA_ISKONTO", QChar()),
      Letter(&PARAM::SONRABAS, "SONRABAS", QChar()),
      Letter(&PARAM::BarkodDosyadanMi, "BarkodDosyadanMi", QChar()),
      Letter(&PARAM::Fiyat_Listesi, "Fiyat_Listesi", QChar()),
      Letter(&PARAM::isk_vade_mudahale, "isk_vade_mudahale", QChar()),
      Letter(&PARAM::SipKurGuncelle, "SipKurGuncelle", QChar()),
      Letter(&PARAM::LOKAL_MUH, "LOKAL_MUH", u'H'),
      Letter(&PARAM::vade_tar, "vade_tar", QChar()),
      Letter(&PARAM::stok_lokal_depo, "stok_lokal_depo", QChar()),
      Letter(&PARAM::miktar_bir_gelsin, "miktar_bir_gelsin", QChar()),
      Letter(&PARAM::satis_depo_kodu, "satis_depo_kodu", QChar()),
      Letter(&PARAM::ITHMUHYAZMA, "ITHMUHYAZMA", u'H'),
      Letter(&PARAM::KDVFARKLIKOD, "c_yedek10", u'H'),
      Letter(&PARAM::OZEL_NAKLIYE, "OZEL_NAKLIYE", u'H'),
      Letter(&PARAM::SIPTE_STOK_KONT, "SIPTE_STOK_KONT", QChar()),
      Letter(&PARAM::SF_FIAT0, "SF_FIAT0", u'H'),
      Letter(&PARAM::IrsaliyeVadeDegis, "ALIS_PRM_AYRI", u'H'),
      Letter(&PARAM::FACIK_KUL, "FACIK_KUL", QChar()),
      Letter(&PARAM::MIKKONT, "MIKKONT", QChar()),
      Letter(&PARAM::KDVEKLENSIN, "KDVEKLENSIN", QChar()),
      Letter(&PARAM::aF_FIAT0, "AF_FIAT0", u'H'),
      Letter(&PARAM::c_yedek1, "c_yedek1", u'H'),
      Integer(&PARAM::hizmetdepo, "hizmetdepo"),
      Letter(&PARAM::c_yedek2, "c_yedek2", u'H'),
      Letter(&PARAM::c_yedek3, "c_yedek3", u'H'),
      Letter(&PARAM::c_yedek4, "c_yedek4", u'H'),
      Letter(&PARAM::c_yedek5, "c_yedek5", u'H'),
      Letter(&PARAM::c_yedek6, "c_yedek6", u'H'),
      Letter(&PARAM::C_Yedek7, "c_yedek7", u'H'),
      Letter(&PARAM::c_yedek8, "c_yedek8", u'H'),
      Letter(&PARAM::C_Yedek9, "c_yedek9", u'H'),
      Letter(&PARAM::RefSor, "c_yedek11", u'H'),
      Text(&PARAM::Refkod, "RefKod", 15),
      Letter(&PARAM::AcikTekrar, "Acik_Tekrar", u'H'),
      Letter(&PARAM::musteri_risk_borcalac, "C_yedek13", u'H'),
      Letter(&PARAM::CariEditSilme, "C_yedek14", u'H'),
      Letter(&PARAM::OzelKod2_Tablodanmi, "C_yedek15", u'H'),
      Letter(&PARAM::Kosul_Uygula, "C_yedek16", u'H'),
      Letter(&PARAM::Ambar_Acik_Kul, "C_yedek17", u'H'),
      Letter(&PARAM::MusSipSatSipOlus, "C_yedek18", u'H'),
      Letter(&PARAM::Kaplama, "Kaplama", u'H'),
      Letter(&PARAM::Tl_Yuvarlansin, "C_yedek19", u'H'),
      Letter(&PARAM::SiparisVadeDegis, "C_yedek20", u'H'),
      Letter(&PARAM::TekrarliStokKodu, "GETIRME_SIRASI", u'H'),
      Float(&PARAM::FazTesOran, "FazTesOran", Optional),
      Letter(&PARAM::AsgariAzami, "asgariazami", u'H', u'H'),
      Letter(&PARAM::irsfatengelle, "irsfatengelle", u'H', u'H'),
      Text(&PARAM::KdvCkodMaske, "kdvckodmaske", 15, Optional),
      Text(&PARAM::TecTerKdvKodu, "TecTerKdvKodu", 35, Optional),
      Text(&PARAM::BorcluKdvKodu, "BorcluKdvKodu", 35, Optional),
      Letter(&PARAM::IrsSaklansin, "IrsSaklansin", u'H', u'H'),
      Letter(&PARAM::Otv_Sifirla, "OTV_SIFIRLAMA", u'H', u'H'),
      Letter(&PARAM::Otv_Sifir_Kod2, "OTV_SIFIR_KOD2", u'H', QChar()),
      Letter(&PARAM::SiralamaSorulsun, "SiralamaSorulsun", u'H', u'H'),
      Letter(&PARAM::MiktarNetlestirilsin, "MiktarNetlestirilsin", u'H', u'H'),
      Letter(&PARAM::Isk_Farkli_Hesap, "ISKFARKLIHESAP", u'H', u'H'),
      Letter(&PARAM::satirbazikosul, "SATIRBAZIKOSUL", u'H', u'H'),
      Letter(&PARAM::BarkodluIslem, "BarkodluIslem", u'H', u'H'),
      Letter(&PARAM::KosulKoduFatseri, "KosulKoduFatseri", u'H', u'H'),
      Letter(&PARAM::SATIRBAZITESLIMCARI, "SATIRBAZITESLIMCARI", u'H', u'H'),
      Text(&PARAM::Yurt_Disi_Gider, "Yurt_Disi_Gider", 35),
      Text(&PARAM::Yurt_ici_Gider, "Yurt_ici_Gider", 35),
      Letter(&PARAM::OlcuBirimiTablodan, "OlcuBirimiTablodan", u'H', u'H'),
      Letter(&PARAM::OlcuBirimKodu, "OlcuBirimKodu", u'G', u'G'),
      Letter(&PARAM::FiyatbirimiSor, "FiyatbirimiSor", u'H', u'H'),
      Letter(&PARAM::bakiyekadargetir, "bakiyekadargetir", u'H', u'H'),
      Integer(&PARAM::tutarondalik, "tutarondalik", Optional),
      Letter(&PARAM::OzelhesapKontrol, "Ozelhesapkontrol", u'H', u'H'),
      Letter(&PARAM::IrsaliyeParcalama, "IrsaliyeParcalama", u'H', u'H'),
      Letter(&PARAM::IRSKN, "IrsKn", u'H'),
      Letter(&PARAM::Konsinye, "Konsinye", u'H', u'H'),
      Text(&PARAM::TecTerOTVKodu, "TecTerOtvKodu", 35, Optional),
      Text(&PARAM::BorcluOTVKodu, "BorcluOtvKodu", 35, Optional),
      Text(&PARAM::KdvBorcKodu, "KdvBorcKodu", 35, Optional),
      Text(&PARAM::kdvAlacakKodu, "KdvAlacakKodu", 35, Optional),
      Letter(&PARAM::Ihrexportmik, "Ihrexportmik", u'H', u'H'),
      Letter(&PARAM::kereste, "Kereste", u'H', u'H'),
      Letter(&PARAM::sipmaliyet, "Sipmaliyet", u'H', u'H'),
      Letter(&PARAM::irsmaliyet, "Irsmaliyet", u'H', u'H'),
      Letter(&PARAM::datmaliyet, "Datmaliyet", u'H', u'H'),
      Letter(&PARAM::kosuldegismesin, "kosuldegismesin", u'H', u'H'),
      Letter(&PARAM::Altin, "altin", u'H'),
      Letter(&PARAM::CARIYE_ISK_YAZILSIN, "CARIYE_ISK_YAZILSIN", u'H', u'H'),
      Letter(&PARAM::Otv_Ayrilsin, "Otv_Ayrilsin", u'H', u'H'),
      Letter(&PARAM::KOSGRUPUYGULAMAYERI, "KOSGRUPUYGULAMAYERI", u'0', u'0'),
      Letter(&PARAM::GRPKOSMALFBAG, "GRPKOSMALFBAG", u'H', u'H'),
      Letter(&PARAM::GRPKOSISKPOLITIKA, "GRPKOSISKPOLITIKA", u'B', u'B'),
      Letter(&PARAM::DAT_TESAYRI, "DAT_TESAYRI", u'H', u'H'),
      Letter(&PARAM::KAPALIFATURACARI, "KAPALIFATURACARI", u'0', u'H'),
      Letter(&PARAM::HIZLITAHSILAT, "HIZLITAHSILAT", u'0', u'H'),
      Letter(&PARAM::MuhtelifHizliTahsilat, "MUHTELIFHIZLITAHSILAT", u'0', u'H'),
      Float(&PARAM::FAT_ALT_LIMIT, "FAT_ALT_LIMIT", Optional),
      Flag(&PARAM::TECTERKULLAN, "TECTERKULLAN", Optional),
      Letter(&PARAM::OKCBILGI, "OKCBILGI", QChar(), u'H'),
      Letter(&PARAM::IHREXPORTREF, "IHREXPORTREF", u'H', u'H'),
      Letter(&PARAM::IHR_OTV_HESAPLA, "IHR_OTV_HESAPLA", u'H', u'H'),
      Letter(&PARAM::IHR_OTV_HESAP_KOD2, "IHR_OTV_HESAP_KOD2", u'H', QChar()),
      Letter(&PARAM::FIYATOLCUBR, "FIYATOLCUBR", u'H', u'H'),
      Letter(&PARAM::ALISTANSATISBELGE, "ALISTANSATISBELGE", u'H', u'H'),
      Letter(&PARAM::IADETESMIK, "IADETESMIK", u'H', u'H'),
      Letter(&PARAM::SIPKAPA, "SIPKAPA", u'H', u'H'),
      Letter(&PARAM::TEV_KDV_KOD_DEGIS, "TEV_KDV_KOD_DEGIS", u'H', u'H'),
      Letter(&PARAM::KDVHARICBRUTNET, "KDVHARICBRUTNET", u'H', u'H'),
      Flag(&PARAM::HALFATURASI, "HALFATURASI", Optional),
      Flag(&PARAM::FAT_ALTM3_VARMI, "FAT_ALTM3_VARMI"),
      Text(&PARAM::FAT_ALTM3_TANIM, "FAT_ALTM3_TANIM", 20),
      Flag(&PARAM::GEKAPUYGULAMASI, "GEKAP", Optional),
      Letter(&PARAM::HIZLIODEME, "HIZLIODEME", u'H', u'H'),
      Integer(&PARAM::STOPAJUYGULAMASI, "STOPAJUYGULAMASI"),
      Letter(&PARAM::TEV_RISKEDAHILETME, "TEV_RISKEDAHILETME", u'H', u'H'),
      Letter(&PARAM::BarkodSeridenMi, "BarkodSeridenMi", QChar()),
      Letter(&PARAM::TevkifatIade, "TEVKIFATIADE", u'H'),
      Text(&PARAM::TevkifatIadeKdvKod, "TEVKIFATIADEKDVKOD", 35),
      Letter(&PARAM::TECTERDETAY, "TECTERDETAY", u'H'),
      Letter(&PARAM::IHRKDVDETAY, "IHRKDVDETAY", u'H'),
      Letter(&PARAM::IHRKURKDVBORCDET, "IHRKURKDVBORCDET", u'H'),
      Letter(&PARAM::IHRKURKDVALDET, "IHRKURKDVALDET", u'H'),
      Letter(&PARAM::TarihselBakiye, "TARIHSELBAKIYE", u'H'),
      Flag(&PARAM::TeslimCariBaziYuklemeGunu, "YUKGUNTESCARI"),
      Flag(&PARAM::YuklemeGunuHesabindaFirmaTakvimi, "YUKGUNFIRMATAK"),
      Integer(&PARAM::KONAKLAMA, "KONAKLAMA"),
      Float(&PARAM::KONVERORAN, "KONVERORAN"),
      Letter(&PARAM::EBATHACIMHESAPLA, "EBATHACIMHESAPLA", QChar()),
      Letter(&PARAM::HizmetMuhDetay, "HIZMETMUHDETAY", QChar()),
      Letter(&PARAM::FARKLISUBESIPSEVK, "FARKLISUBESIPSEVK", QChar()),
      Letter(&PARAM::IRSMUHLASTIR, "IRSMUHLASTIR", QChar()),
      Text(&PARAM::IRSMUHKOD, "IRSMUHKOD", 35),
      Letter(&PARAM::ALISIADEDET, "ALISIADEDET", u'H', u'H'),
      Flag(&PARAM::SARJUYGULAMASI, "SARJFATURASI"),
  };
  return kColumns;
}

// Stores one column in its field, in two passes: an absent optional column gets its substitute and
// ends there, while a present one is converted by the field's type.
void ReadColumn(const ParameterRow& row, const Column& column, PARAM& record) {
  if (column.optional && row.Lacks(column.name)) {
    // std::visit compiles the lambda for every member type in the variant, so the branches must be
    // `if constexpr`; a plain `if` would try to assign a QChar to a double and fail to build.
    std::visit(
        [&](auto member) {
          using Value = std::remove_reference_t<decltype(record.*member)>;
          // Letters take their own substitute. The other types get their zero value: an empty
          // string, 0, 0.0 or false.
          if constexpr (std::is_same_v<Value, QChar>)
            record.*member = column.if_absent.value_or(QChar());
          else
            record.*member = Value{};
        },
        column.field);
    return;
  }
  // The final `else` is reached by bool alone. A new type added to Field needs its own branch
  // before it, or its column would be read as an 'E' or 'H' letter.
  std::visit(
      [&](auto member) {
        using Value = std::remove_reference_t<decltype(record.*member)>;
        if constexpr (std::is_same_v<Value, QChar>)
          record.*member = FirstCharOr(row.Text(column.name), column.if_empty);
        else if constexpr (std::is_same_v<Value, QString>)
          record.*member = row.Text(column.name).left(column.length);
        else if constexpr (std::is_same_v<Value, int>)
          record.*member = row.Integer(column.name);
        else if constexpr (std::is_same_v<Value, double>)
          record.*member = row.Float(column.name);
        else
          record.*member = FirstCharOr(row.Text(column.name), u'H') == u'E';
      },
      column.field);
}

// 'E' is the cascade of three, 'H' or nothing none; otherwise the column holds the mode's number.
int CascadeMode(const QString& text) {
  // Examples: an empty text or "H" gives 0, "E" gives 3, " 2 " gives 2, and "X" throws. The
  // letters are tested on the untrimmed text, so " E" falls through to the number and throws as
  // well.
  if (text.isEmpty() || text.startsWith(u'H')) return 0;
  if (text.startsWith(u'E')) return 3;
  bool number = false;
  const int mode = text.trimmed().toInt(&number);
  // Nothing on the way up through FillRecord catches this, so a bad KADEMELI value stops the whole
  // fill and leaves the record partly filled.
  if (!number) throw EConvertError(QString("'%1' is not a valid integer value").arg(text));
  return mode;
}

// Here 'E' stands for mode 4, where CascadeMode gives 3, and an unreadable value turns into 0
// instead of an error. Examples: "E" gives 4, "H" or nothing gives 0, "2" gives 2, "X" gives 0.
int RoundingMode(const ParameterRow& row) {
  try {
    const QString text = row.Text("C_YEDEK12");
    const QChar letter = FirstCharOr(text, u'H');
    if (letter == u'E') return 4;
    if (letter == u'H') return 0;
    bool number = false;
    // The whole text is converted, not just the first letter tested above, so "12" gives mode 12.
    const int mode = text.trimmed().toInt(&number);
    return number ? mode : 0;
  } catch (const Exception&) {
    // A failure while reading the column counts as no rounding mode, so the rest of the row can
    // still be read.
    return 0;
  }
}

// Returns the column's value when it lies above zero and below the ceiling, otherwise the
// fallback. A ceiling of 0 means there is no upper bound. With a fallback of 30 and a ceiling of
// 100, 25 stays 25, while 0, -5 and 100 all become 30.
double LimitOr(const ParameterRow& row, const char* column, double fallback, double ceiling = 0) {
  if (row.Lacks(column)) return fallback;
  const double value = row.Float(column);
  if (value <= 0 || (ceiling > 0 && value >= ceiling)) return fallback;
  return value;
}

void ReadDocumentRow(const ParameterRow& row, Role role, PARAM& record) {
  // The table comes first because the rules further down read and overwrite fields it has just
  // set; run later, it would undo them.
  for (const Column& column : DocumentColumns()) ReadColumn(row, column, record);

  static constexpr const char* kSpecialCodeChoices[] = {
      "OZEL_KOD1_SECIM11", "OZEL_KOD1_SECIM12", "OZEL_KOD1_SECIM21", "OZEL_KOD1_SECIM22",
      "OZEL_KOD1_SECIM31", "OZEL_KOD1_SECIM32", "OZEL_KOD1_SECIM41", "OZEL_KOD1_SECIM42"};
  for (int index = 0; index < 8; ++index)
    record.OZEL_KOD1_SECIM[index] = FirstCharOr(row.Text(kSpecialCodeChoices[index]), QChar());
  // Both the slots and the column names count from 1, so ACIKLAR1 goes to slot 1 and ACIKLAR16 to
  // slot 16. Slot 0 is not touched here.
  for (int number = 1; number <= 16; ++number)
    record.Ek_Aciklamalar[number] = row.Text(QString("ACIKLAR%1").arg(number)).left(45);

  record.KADEMELI = CascadeMode(row.Text("KADEMELI"));
  const QChar order = FirstCharOr(row.Text("SIRALAMA_TURU"), u'G');
  // The condition groups as (Seri_Takibi and not 'M'), then the choice. With Seri_Takibi on, an
  // 'A' becomes 'G' and only 'M' survives; with it off, the column's letter is kept.
  record.SIRALAMA_TURU = GV().Seri_Takibi && order != u'M' ? u'G' : order;
  record.Yuvarlama = RoundingMode(row);
  // Numerator and denominator both become 0 when their columns are missing, so 0 has to be read as
  // "no rate set".
  record.TevkifatOraniPay = row.Lacks("TEVKIFATORANIPAY") ? 0 : row.Integer("TEVKIFATORANIPAY");
  record.TevkifatOraniPayda = row.Lacks("TEVKIFATORANIPAYDA") ? 0 : row.Integer("TEVKIFATORANIPAYDA");
  // A fixed value that no column supplies; it replaces whatever the record held before.
  record.Betekmi = u'H';

  // One of these three conditions is enough to switch IrsaliyeParcalama off, whatever its column
  // says. IrsSaklansin is judged here by the row's own letter, before ReadEInvoiceRow may raise it
  // to 'E'.
  if (record.IRS_CARI == u'E' || record.IrsSaklansin == u'H' || GV().Karma_Koli_Uygulamasi)
    record.IrsaliyeParcalama = u'H';
  // Must follow the rule above: an 'E' that was just turned into 'H' must no longer force IRSKN.
  // Without an 'E', IRSKN keeps the letter from its own column.
  if (record.IrsaliyeParcalama == u'E') record.IRSKN = u'E';
  // With malBazKdv on, the column's 'E' counts only if the site parameter SATIRBAZITEVKIFAT is set
  // as well.
  if (GV().Ent_F.malBazKdv && !GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT"))
    record.TEV_KDV_KOD_DEGIS = u'H';
  // This value alone has a ceiling: 100 or more is refused and gives 30. The two limits below
  // accept any positive number.
  record.KKEGMASRAFORAN = LimitOr(row, "KKEGMASRAFORAN", 30, 100);
  record.KKEGKIRASINIR = LimitOr(row, "KKEGKIRASINIR", 5500);
  record.KKEGKDVOTVSINIR = LimitOr(row, "KKEGKDVOTVSINIR", 140000);

  // The fields below are filled for purchases alone. For sales and offers they keep what the
  // record already held.
  if (role != Role::kPurchases) return;
  // An empty code becomes a space here, not the null character that most table letters use, so
  // code testing for "no code" must compare these fields with a space.
  const auto letter = [&](const char* column) { return FirstCharOr(row.Text(column), u' '); };
  record.OKOD1_ALMUHKODD = FirstCharOr(row.Text("OKOD1_ALMUHKODD"), u'H');
  record.ALIS_KODU_1 = letter("ALIS_KODU_1");
  record.ALIS_KODU_2 = letter("ALIS_KODU_2");
  record.ALIS_KODU_3 = letter("ALIS_KODU_3");
  record.ALIS_KODU_4 = letter("ALIS_KODU_4");
  record.ALIS_KODUN_DEGERI_1 = letter("ALIS_KODUN_DEGERI_1");
  record.ALIS_KODUN_DEGERI_2 = letter("ALIS_KODUN_DEGERI_2");
  record.ALIS_KODUN_DEGERI_3 = letter("ALIS_KODUN_DEGERI_3");
  record.ALIS_KODUN_DEGERI_4 = letter("ALIS_KODUN_DEGERI_4");
}

// Has to run after the document row, because it can overrule RefSor, which the table fills from
// c_yedek11. If REF is anything but 'E', RefSor is forced to 'H' and MuhRefUz is left as it was.
void ReadAccountingReferences(PARAM& record) {
  const ParameterRow accounting = GetCachedQuery(PRM_MUHASEBE);
  record.MuhRef = FirstCharOr(accounting.Text("REF"), QChar());
  if (record.MuhRef == u'E')
    record.MuhRefUz = accounting.Integer("REFUZ");
  else
    record.RefSor = u'H';
}

void ReadStockParameters(PARAM& record) {
  const ParameterRow stock = GetCachedQuery(PRM_STOK);
  record.MikOndHane = stock.Integer("MIK_HANE");
  // Zero counts as "not set" and becomes three, so a quantity precision of no decimals cannot be
  // chosen through this column.
  if (record.MikOndHane == 0) record.MikOndHane = 3;
  record.FiyatlarListeden = FirstCharOr(stock.Text("C_YEDEK4"), u'H');
}

// Both letters default to 'H' when the warehouse parameters cannot be read, so a failure here does
// not stop the fill.
void ReadWarehouseParameters(PARAM& record) {
  try {
    const ParameterRow warehouses = GetCachedQuery(PRM_DINDEPO);
    record.BrutNetTakibi = FirstCharOr(warehouses.Text("BRUTNET_TAKIBI"), u'H');
    record.SeriDDepoda = FirstCharOr(warehouses.Text("SERIFATURADAMI"), u'H');
  } catch (const Exception&) {
    // Both are set again, since the first may already have been stored when reading the second
    // failed.
    record.BrutNetTakibi = u'H';
    record.SeriDDepoda = u'H';
  }
}

// Upper work orders are read from databases that know them, or where the site asks for them.
void ReadWorkOrderReservations(PARAM& record) {
  // Cleared before the version test so that the early return leaves both off, even in a record
  // that was filled before.
  record.USTISEMRIKULLANIMI = false;
  record.REZERVASYON_BAKIYE_TAKIP = false;
  // Either condition opens the way: a database at 8.0.2 or later, or the site parameter on an
  // older one. Only when both fail is the production row skipped.
  if (!IsVersionAtLeast(8, 0, 2) && !GetPrgParamBool("URETIM", "USTISEMRIOKU")) return;
  try {
    const ParameterRow production = GetCachedQuery(PRM_URETIM);
    // Both columns are read into locals before either field is set, so the fields are stored
    // together or not at all.
    const bool upper = FirstCharOr(production.Text("USTISEMRIKULLANIMI"), u'H') == u'E';
    const QChar tracking = FirstCharOr(production.Text("USK_ISEMRIBAKTAKIP"), u'H');
    record.USTISEMRIKULLANIMI = upper;
    // Two letters, 'E' and 'M', switch balance tracking on here, unlike the plain yes/no settings,
    // where 'M' would count as no.
    record.REZERVASYON_BAKIYE_TAKIP = tracking == u'E' || tracking == u'M';
  } catch (const Exception&) {
    record.USTISEMRIKULLANIMI = false;
    record.REZERVASYON_BAKIYE_TAKIP = false;
  }
}

// Depends on the document row: the MRP parameters are consulted only if EKSI_BAKIYE_GOSTERIM and
// EKSIDE_CIKMA are both 'E'. In every other case, and on a read error, the system counts as off.
void ReadMrpReservations(PARAM& record) {
  record.MRP_REZERVASYON_SISTEMI = false;
  if (record.EKSI_BAKIYE_GOSTERIM != u'E' || record.EKSIDE_CIKMA != u'E') return;
  try {
    record.MRP_REZERVASYON_SISTEMI =
        FirstCharOr(GetCachedQuery(PRM_MRP).Text("MRP_REZERVASYON_SISTEMI"), u'H') == u'E';
  } catch (const Exception&) {
    record.MRP_REZERVASYON_SISTEMI = false;
  }
}

// Reads a letter column of an open query as yes or no; an empty field is no.
bool Yes(const TXQuery& row, const char* column) {
  return FirstCharOr(row.FieldByName(column).AsString(), u'H') == u'E';
}

// Unlike the other readers, this one runs its own query on each call, limited by the session's
// WhereXValue condition. It may also change IrsSaklansin, so it has to come after the document row
// has been read.
void ReadEInvoiceRow(PARAM& record, Role role) {
  TXQuery query;
  query.RecSQL("Select * From EFatPrm where " + Session().WhereXValue());
  const auto text = [&](const char* column) { return query.FieldByName(column).AsString(); };
  const auto number = [&](const char* column) { return query.FieldByName(column).AsInteger(); };
  record.EFATBIRIMKOD = text("BIRIMKOD").left(3);
  // The unit code is never left empty: a blank column gives "GIB", and longer codes are cut to
  // three characters.
  if (record.EFATBIRIMKOD.isEmpty()) record.EFATBIRIMKOD = "GIB";
  record.EFATUYGULANSIN = FirstCharOr(text("EFATENTEG"), u'H');
  record.EFATCOKLUBIRIMKOD = Yes(query, "COKLUBIRIM");
  // On databases older than 8.0.6 the column is not asked for at all, and 0 is stored in its
  // place.
  record.UBLVERSION = IsVersionAtLeast(8, 0, 6) ? number("UBLVERSION") : 0;
  // Uses EFATUYGULANSIN from the line above it in the sequence, so that one must be set first.
  // Export stays off when e-invoicing is off, even if IHRACAT holds 'E'.
  record.EFATIHRACAT = record.EFATUYGULANSIN == u'E' && Yes(query, "IHRACAT");
  record.CHANGEPROFILEID = Yes(query, "CHGPROFILEID");
  record.ESLFATGOSTERME = Yes(query, "ESLFATGOSTERME");
  record.ESLDEKGOSTERME = Yes(query, "ESLDEKGOSTERME");
  record.ALIASSEC = Yes(query, "ALIASSEC");
  record.HARICIFATSIL = Yes(query, "HARICIFATSIL");
  record.CARISABLON = Yes(query, "CARISABLON");
  record.IRSKABUL = Yes(query, "IRSKABUL");
  record.IRSTASLAK = Yes(query, "IRSTASLAK");
  record.EKBILGIZORUNLU = Yes(query, "EKBILGIZORUNLU");
  record.EIRSALIYE = Yes(query, "IRSALIYE");
  // Kept waybills are what an e-waybill's later invoice is checked against.
  if (record.EIRSALIYE && !GetPrgParamBool("FATURA", "EIRSALIYESAKLAKONTROL") && role == Role::kSales)
    record.IrsSaklansin = u'E';
  record.EFatBelgeKont = number("EFATBELGEKONT");
  record.EFatBelgeKontGun = number("EFATBELGEKONTGUN");
  record.EIrsBelgeKont = number("EIRSBELGEKONT");
  record.EIrsBelgeKontGun = number("EIRSBELGEKONTGUN");
  record.EBelgeDepoKodu = number("EBELGEDEPOKODU");
}

void ReadEArchiveRow(PARAM& record) {
  const ParameterRow archive = GetCachedQuery(PRM_EARSIV);
  // One fallback serves both a missing column and an empty one, whereas the document table can
  // tell the two apart.
  const auto letter = [&](const char* column, QChar fallback) {
    return archive.Lacks(column) ? fallback : FirstCharOr(archive.Text(column), fallback);
  };
  // The missing column is turned into an empty string so that the next line can supply "GIB" for
  // both cases.
  record.EARSIVBIRIMKOD = archive.Lacks("BIRIMKOD") ? QString() : archive.Text("BIRIMKOD").left(3);
  if (record.EARSIVBIRIMKOD.isEmpty()) record.EARSIVBIRIMKOD = "GIB";
  record.EARSIVUYGULANSIN = letter("EARSIVENTEG", u'H');
  record.EARSIVCOKLUBIRIMKOD = letter("COKLUBIRIM", u'H') == u'E';
  record.EARSIVBELGEKONT = archive.Lacks("BELGEKONT") ? 0 : archive.Integer("BELGEKONT");
  record.EARSIVBELGEKONTSURE = archive.Lacks("BELGEKONTSURE") ? 0 : archive.Integer("BELGEKONTSURE");
  record.GIBEArsiv = letter("GIBEARSIV", u'H');
  // The two settings exclude each other: an 'E' in EARSIVENTEG wins over an 'E' in GIBEARSIV. It
  // has to stay after both have been read.
  if (record.EARSIVUYGULANSIN == u'E') record.GIBEArsiv = u'H';
}

// The sequence is part of the logic. The accounting, MRP and e-invoice readers all rely on letters
// from the document row, so that row must be read first.
void FillRecord(const ParameterRow& row, Role role, PARAM& record) {
  // Without a row, the document fields and the rules based on them are skipped, and those fields
  // keep their earlier content. The readers below still run and test that content.
  if (row.Found()) ReadDocumentRow(row, role, record);
  ReadAccountingReferences(record);
  ReadStockParameters(record);
  record.dat_isemribaktakip = FirstCharOr(GetCachedQuery(PRM_URETIM).Text("DAT_ISEMRIBAKTAKIP"), u'H');
  ReadWarehouseParameters(record);
  const ParameterRow crm = GetCachedQuery(PRM_CRM);
  record.SIPSATAKTOLUS = FirstCharOr(crm.Text("SIPSATAKTOLUS"), u'H');
  record.TEKSATAKTOLUS = FirstCharOr(crm.Text("TEKSATAKTOLUS"), u'H');
  ReadWorkOrderReservations(record);
  ReadMrpReservations(record);
  // Without this object the e-invoice and e-archive fields stay as they were, and IrsSaklansin is
  // not raised.
  if (!CurrentGVClass) return;
  ReadEInvoiceRow(record, role);
  ReadEArchiveRow(record);
}

}  // namespace

// Slot 0 receives the sales parameters and slot 1 the purchase parameters; swapping them would
// also swap which one gets the purchase codes.
void FaturaParametreleriCache(TXQuery* dataset, TSatisAlisParam& records, int branch) {
  // kSessionBranch is a marker, replaced by the session's current branch before the lookup. Any
  // other number is passed on unchanged.
  const int resolved = branch == kSessionBranch ? GV().Kavrel_Sube() : branch;
  FillRecord(GetCachedQuery(PRM_SFATURA, resolved), Role::kSales, records[0]);
  FillRecord(GetCachedQuery(PRM_AFATURA, resolved), Role::kPurchases, records[1]);
  // The values come from the cache, not from this dataset; it only has its extra fields cleared,
  // and it may be null.
  if (dataset) dataset->ExtraFields.clear();
}

// The sales half of FaturaParametreleriCache, for a caller that holds a single record. The record
// is filled over its present content, not reset first.
void SatisFaturaParametreleri(PARAM& record, int branch) {
  const int resolved = branch == kSessionBranch ? GV().Kavrel_Sube() : branch;
  FillRecord(GetCachedQuery(PRM_SFATURA, resolved), Role::kSales, record);
}

// A negative `which` reads all four kinds, and 0 to 3 reads just that slot: 2 fills records[2]
// from PRM_STALEP and leaves the others alone. A number above 3 matches nothing and changes
// nothing.
void FaturaParametreleriOku(TXQuery* /*dataset*/, TTeklifParam& records, int which) {
  // The order here defines the slot numbers that callers use, so new kinds cannot be inserted in
  // the middle.
  static constexpr TKavModulPrm kKinds[] = {PRM_ATALEP, PRM_ATEKLIF, PRM_STALEP, PRM_STEKLIF};
  for (int index = 0; index < 4; ++index) {
    if (which >= 0 && which != index) continue;
    // Starts from a blank record, so a kind without a row does not keep values from an earlier
    // read.
    records[index] = PARAM{};
    // The offer role applies to all four kinds, so even PRM_ATALEP and PRM_ATEKLIF do not get the
    // purchase codes, and the e-waybill rule for sales does not apply to them.
    FillRecord(GetCachedQuery(kKinds[index]), Role::kOffer, records[index]);
  }
}
