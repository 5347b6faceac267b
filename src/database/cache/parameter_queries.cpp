#include "database/cache/parameter_queries.h"

#include <map>

#include "core/session/session.h"
#include "database/dataset/sql_text.h"

namespace {

QString TableOf(TKavModulPrm kind) {
  static const std::map<TKavModulPrm, const char*> kTables{
      {PRM_BANKA_GENEL, "BNKPARAMGENEL"},
      {PRM_BANKA_SUBE, "BNKPARAMSUBE"},
      {PRM_BANKA_SWIFT, "SWIFTPARAM"},
      {PRM_BORCCEKI, "BCEKPAR"},
      {PRM_BORCSENEDI, "BSENPAR"},
      {PRM_CARI, "CARIPARAM"},
      {PRM_CRM, "CRMPARAM"},
      {PRM_DEKONT_DEKO, "DEKOPRM"},
      {PRM_DINDEPO, "DEPPARAM"},
      {PRM_DISTICARET_IHR, "DISTICPARAM"},
      {PRM_DISTICARET_ITH, "DISTICPARAM"},
      {PRM_AFATURA, "AFATUPRM"},
      {PRM_SFATURA, "SFATUPRM"},
      {PRM_GENEL, "PARAM"},
      {PRM_KALKONT, "KKPARAM"},
      {PRM_KANTAR, "KANTPRM"},
      {PRM_KULLANIC, "KULPARAM"},
      {PRM_MAKBKM, "BKMPRM"},
      {PRM_MALIYETMUH, "MALIPRM"},
      {PRM_MRP, "MRP2PARAM"},
      {PRM_MUHASEBE, "MUHAPRM"},
      {PRM_MUSTAHSIL, "MUSTPRM"},
      {PRM_MCEK, "MCEKPAR"},
      {PRM_MSEN, "MSENPAR"},
      {PRM_MSENTAK, "MSENTAKPRM"},
      {PRM_STOK, "STOKPARAM"},
      {PRM_ATALEP, "TEKLIFPRM"},
      {PRM_STALEP, "TEKLIFPRM"},
      {PRM_ATEKLIF, "TEKLIFPRM"},
      {PRM_STEKLIF, "TEKLIFPRM"},
      {PRM_URETIM, "URMPAR"},
      {PRM_EARSIV, "EARSIVPRM"},
      {PRM_EFAT, "EFATPRM"},
      {PRM_EMUSTAHSIL, "EMUSTAHSILPRM"},
      {PRM_LOG, "LOGPARAM"},
      {PRM_UAK, "UAKPARAM"},
      {PRM_SERI, "SERIPARAM"},
      {PRM_BARKOD, "BARKODPRM"},
      {PRM_SILINENBELGELER, "SILINENKAYITLARPARAM"},
      {PRM_KVKK, "KVKKPARAM"},
      {PRM_MASRAF, "MASRAFPARAM"},
      {PRM_PAZARYERI, "PAZARYERIPARAM"},
  };
  const auto found = kTables.find(kind);
  return found == kTables.end() ? QString() : found->second;
}

constexpr char kDocumentFields[] =
    "OlcuBirimiTablodan;OlcuBirimKodu;FiyatbirimiSor;bakiyekadargetir;tutarondalik;OzelhesapKontrol;"
    "IrsaliyeParcalama;IrsKn;Konsinye;TecTerotvKodu;BorcluotvKodu;KdvBorcKodu;KdvAlacakKodu;Ihrexportmik;"
    "sipmaliyet;irsmaliyet;datmaliyet;kosuldegismesin;CARIYE_ISK_YAZILSIN;OTV_AYRILSIN;KOSGRUPUYGULAMAYERI;"
    "GRPKOSMALFBAG;GRPKOSISKPOLITIKA;DAT_TESAYRI;KAPALIFATURACARI;HIZLITAHSILAT;FAT_ALT_LIMIT;TECTERKULLAN;"
    "OKCBILGI;IHREXPORTREF;IHR_OTV_HESAPLA;IHR_OTV_HESAP_KOD2;FIYATOLCUBR";

ParameterQuery ForeignTradeQuery(int trade_kind) {
  return {FormatSQL("SELECT DISTICPARAM.*, MASSERI.ACIKLAMA AS MASSERIACK, FAKSERI.ACIKLAMA AS FAKSERIACK "
                    "FROM DISTICPARAM #0"
                    "LEFT OUTER JOIN DEKSERI MASSERI ON DISTICPARAM.MASRAF_DEKONT_SERI = MASSERI.SERI_NO "
                    "LEFT OUTER JOIN DEKSERI FAKSERI ON DISTICPARAM.FAK_DEKONT_SERI = FAKSERI.SERI_NO "
                    "WHERE DIS_TIC_TIPI = #1",
                    NoLockHint(), trade_kind),
          {}};
}

ParameterQuery PurchaseInvoiceQuery(int branch) {
  return {FormatSQL("SELECT TBLAFATUPRM.*, PRM.OKOD1_ALMUHKODD, PRM.ALIS_KODU_1, PRM.ALIS_KODU_2, "
                    "PRM.ALIS_KODU_3, PRM.ALIS_KODU_4, PRM.ALIS_KODUN_DEGERI_1, PRM.ALIS_KODUN_DEGERI_2, "
                    "PRM.ALIS_KODUN_DEGERI_3, PRM.ALIS_KODUN_DEGERI_4 FROM TBLAFATUPRM #0"
                    "INNER JOIN TBLPARAM PRM #0 ON (TBLAFATUPRM.SUBE_KODU = PRM.SUBE_KODU) "
                    "WHERE TBLAFATUPRM.SUBE_KODU = #1",
                    NoLockHint(), branch),
          kDocumentFields};
}

QString BranchRowSQL(const QString& table, int branch) {
  return FormatSQL("SELECT * FROM #0 #1 WHERE SUBE_KODU = #2", table, NoLockHint(), branch);
}

ParameterQuery OfferQuery(int branch, int offer_kind) {
  return {BranchRowSQL("TBLTEKLIFPRM", branch) + FormatSQL(" AND TIP = #0", offer_kind),
          QString(kDocumentFields) + ";OTV_SIFIR_KOD2;OTV_SIFIRLAMA"};
}

// The kinds that the commercial family reads in a way of its own.
ParameterQuery CommercialQuery(TKavModulPrm kind, int branch) {
  switch (kind) {
    case PRM_DISTICARET_IHR:
      return ForeignTradeQuery(0);
    case PRM_DISTICARET_ITH:
      return ForeignTradeQuery(1);
    case PRM_AFATURA:
      return PurchaseInvoiceQuery(branch);
    case PRM_SFATURA:
      return {BranchRowSQL("TBLSFATUPRM", branch), kDocumentFields};
    case PRM_ATALEP:
      return OfferQuery(branch, 0);
    case PRM_ATEKLIF:
      return OfferQuery(branch, 1);
    case PRM_STALEP:
      return OfferQuery(branch, 2);
    case PRM_STEKLIF:
      return OfferQuery(branch, 3);
    case PRM_EARSIV:
      return {BranchRowSQL("EARSIVPRM", branch),
              "BIRIMKOD;EFATENTEG;COKLUBIRIM;UBLVERSION;BELGEKONT;BELGEKONTSURE"};
    case PRM_EFAT:
      return {BranchRowSQL("EFATPRM", branch),
              "BIRIMKOD;EFATENTEG;COKLUBIRIM;UBLVERSION;IHRACAT;CHGPROFILEID;IRSALIYE;ESLFATGOSTERME;"
              "ESLDEKGOSTERME;ALIASSEC"};
    default:
      return {};
  }
}

}  // namespace

ParameterQuery ParameterQueryOf(TKavModulPrm kind, int branch) {
  if (Session().KavrelPrg == npDazid) {
    ParameterQuery query =
        CommercialQuery(kind, branch == kSessionBranch ? Session().TblWhrFNValue.toInt() : branch);
    if (!query.sql.isEmpty()) return query;
  }
  const QString table = TableOf(kind);
  if (table.isEmpty()) return {};
  // Without a branch the table's view shows the session's row; not every table has a branch column.
  if (branch == kSessionBranch) return {"SELECT * FROM " + table + NoLockHint(), {}};
  return {BranchRowSQL(table, branch), {}};
}
