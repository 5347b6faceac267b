#include "core/business/current_account.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/modules/module_object.h"
#include "database/dataset/stored_procedure.h"

namespace {

constexpr int kCodeLength = 15;
constexpr int kReferenceKeyLength = 50;
constexpr int kCommercialProfile = 1;

template <typename Type>
using Source = std::pair<Type TCariMas::*, const char*>;

constexpr Source<QString> kTexts[] = {
    {&TCariMas::Kod, "CARI_KOD"},
    {&TCariMas::Isim, "CARI_ISIM"},
    {&TCariMas::Tel, "CARI_TEL"},
    {&TCariMas::Adres, "CARI_ADRES"},
    {&TCariMas::Ilce, "CARI_ILCE"},
    {&TCariMas::Il, "CARI_IL"},
    {&TCariMas::kayityapan, "KAYITYAPANKUL"},
    {&TCariMas::updateyapan, "DUZELTMEYAPANKUL"},
    {&TCariMas::TesBagliCari, "BAGLICARIKOD"},
    {&TCariMas::SablonKodu, "EIRSSABLONKOD"},
    {&TCariMas::EFatDznAdi, "EFAT_DZNADI"},
    {&TCariMas::EArsDznAdi, "EARS_DZNADI"},
    {&TCariMas::EIrsDznAdi, "EIRS_DZNADI"},
    {&TCariMas::EMustDznAdi, "EMUST_DZNADI"},
    {&TCariMas::EArsIntDznAdi, "EARS_INT_DZNADI"},
    {&TCariMas::Fax, "FAX"},
    {&TCariMas::POSTAKODU, "POSTAKODU"},
    {&TCariMas::ULKE_KODU, "ULKE_KODU"},
    {&TCariMas::Vergi_Dairesi, "VERGI_DAIRESI"},
    {&TCariMas::Vergi_Numarasi, "VERGI_NUMARASI"},
    {&TCariMas::TCKimlikNo, "TCKIMLIKNO"},
    {&TCariMas::Grup_Kodu, "GRUP_KODU"},
    {&TCariMas::Rapor_Kodu1, "RAPOR_KODU1"},
    {&TCariMas::Rapor_Kodu2, "RAPOR_KODU2"},
    {&TCariMas::Rapor_Kodu3, "RAPOR_KODU3"},
    {&TCariMas::Rapor_Kodu4, "RAPOR_KODU4"},
    {&TCariMas::Rapor_Kodu5, "RAPOR_KODU5"},
    {&TCariMas::ACIK1, "ACIK1"},
    {&TCariMas::ACIK2, "ACIK2"},
    {&TCariMas::ACIK3, "ACIK3"},
    {&TCariMas::KosulKodu, "KOSULKODU"},
    {&TCariMas::FIYATGRUBU, "FIYATGRUBU"},
    {&TCariMas::OdeKod, "ODEKOD"},
    {&TCariMas::plasiyer_kodu, "PLASIYER_KODU"},
    {&TCariMas::M_KOD, "M_KOD"},
    {&TCariMas::KURFARKIBORC, "KURFARKIBORC"},
    {&TCariMas::KURFARKIALAC, "KURFARKIALAC"},
    {&TCariMas::kull1s, "KULL1S"},
    {&TCariMas::kull2s, "KULL2S"},
    {&TCariMas::kull3s, "KULL3S"},
    {&TCariMas::kull4s, "KULL4S"},
    {&TCariMas::kull5s, "KULL5S"},
    {&TCariMas::kull6s, "KULL6S"},
    {&TCariMas::kull7s, "KULL7S"},
    {&TCariMas::kull8s, "KULL8S"},
};

constexpr Source<double> kNumbers[] = {
    {&TCariMas::RISK_SINIRI, "RISK_SINIRI"},
    {&TCariMas::TEMINATI, "TEMINATI"},
    {&TCariMas::CARISK, "CARISK"},
    {&TCariMas::CCRISK, "CCRISK"},
    {&TCariMas::SARISK, "SARISK"},
    {&TCariMas::SCRISK, "SCRISK"},
    {&TCariMas::CM_BORCT, "CM_BORCT"},
    {&TCariMas::CM_ALACT, "CM_ALACT"},
    {&TCariMas::sales_volume, "SALES_VOLUME"},
    {&TCariMas::prim, "PRIM"},
    {&TCariMas::NAKLIYE_KATSAYISI, "NAKLIYE_KATSAYISI"},
    {&TCariMas::ISKONTO_ORANI, "ISKONTO_ORANI"},
    {&TCariMas::kull1n, "KULL1N"},
    {&TCariMas::kull2n, "KULL2N"},
    {&TCariMas::kull3n, "KULL3N"},
    {&TCariMas::kull4n, "KULL4N"},
    {&TCariMas::kull5n, "KULL5N"},
    {&TCariMas::kull6n, "KULL6N"},
    {&TCariMas::AgirlikIsk, "AGIRLIK_ISK"},
};

constexpr Source<int> kIntegers[] = {
    {&TCariMas::Sube_Kodu, "SUBE_KODU"},   {&TCariMas::Isletme_Kodu, "ISLETME_KODU"},
    {&TCariMas::VADE_GUNU, "VADE_GUNU"},   {&TCariMas::LISTE_FIATI, "LISTE_FIATI"},
    {&TCariMas::DETAY_KODU, "DETAY_KODU"}, {&TCariMas::DOVIZ_TIPI, "DOVIZ_TIPI"},
    {&TCariMas::DOVIZ_TURU, "DOVIZ_TURU"}, {&TCariMas::Lokal_Depo, "LOKALDEPO"},
    {&TCariMas::FirmaTakvimi, "L_YEDEK1"}, {&TCariMas::YurtIciDovTip, "I_YEDEK1"},
};

constexpr Source<TDateTime> kDates[] = {
    {&TCariMas::CM_RAP_TARIH, "CM_RAP_TARIH"},
    {&TCariMas::kayittar, "KAYITTARIHI"},
    {&TCariMas::updatetar, "DUZELTMETARIHI"},
};

constexpr Source<QChar> kLetters[] = {
    {&TCariMas::Tip, "CARI_TIP"},
    {&TCariMas::hesaptutmasekli, "HESAPTUTMASEKLI"},
    {&TCariMas::yedek1, "DOVIZLIMI"},
    {&TCariMas::UPDATE_KODU, "UPDATE_KODU"},
};

bool ShowsDeliveryAccounts(const AccountReading& how) {
  return how.delivery && GetPrgParamBool("CARI", "TESLIMCARIGOSTERME");
}

QString AccountSql(const AccountReading& how) {
  const QString master = how.base_tables              ? "TBLCASABIT"
                         : ShowsDeliveryAccounts(how) ? "CASABITTESLIM"
                         : how.single_company         ? "CASABITTEK"
                                                      : "CASABIT";
  const QString hint = " " + NoLockHint() + " ";
  const QString select = "SELECT CS.*,CE.* FROM " + master + " CS" + hint + "INNER JOIN " +
                         (how.base_tables ? "TBLCASABITEK" : "CASABITEK") + " CE" + hint +
                         "ON (CS.CARI_KOD=CE.CARI_KOD) ";
  const QString by_code = select + "WHERE CS.CARI_KOD=$0";
  if (GetPrgParamBool("FATURA", "CARIBARKODKONTROLETME")) return by_code;
  return by_code + " UNION ALL " + select + "INNER JOIN CARIBARKOD CB" + hint +
         "ON (CS.CARI_KOD=CB.CARI_KOD AND CB.BARKOD = $0)";
}

// A column that an older company lacks reads as empty.
QString TextOf(const TDataSet& row, const QString& column) {
  const TField* field = row.FindField(column);
  return field ? field->AsString() : QString();
}

double NumberOf(const TDataSet& row, const char* column) {
  const TField* field = row.FindField(column);
  if (!field || field->IsNull()) return 0;
  return IsDateType(field->DataType()) ? field->AsDateTime() : field->AsFloat();
}

// The switch's text names the column that marks such accounts.
bool IsMarked(const TDataSet& row, const QString& key, const QString& mark) {
  return GetPrgParamBool("FATURA", key) && TextOf(row, ReadPrgParam("FATURA", key)) == mark;
}

void Fill(TCariMas& account, const TDataSet& row) {
  for (const auto& [member, column] : kTexts) account.*member = TextOf(row, column);
  for (const auto& [member, column] : kNumbers) account.*member = NumberOf(row, column);
  for (const auto& [member, column] : kIntegers) account.*member = static_cast<int>(NumberOf(row, column));
  for (const auto& [member, column] : kDates) account.*member = NumberOf(row, column);
  for (const auto& [member, column] : kLetters) account.*member = FirstCharOr(TextOf(row, column), {});

  const auto letter = [&](const char* column) { return FirstCharOr(TextOf(row, column), u'H'); };
  account.Musteribazkdv = letter("MUSTERIBAZIKDV");
  account.Kilit = letter("C_YEDEK1") == u'B' || letter("C_YEDEK1") == u'C';
  account.ProjeDetay = letter("C_YEDEK2") == u'H';
  account.GekapCari = letter("GEKAPHESAPLANMASIN") == u'H';
  account.MuhasebatCari = letter("MUHASEBAT") == u'E';
  account.RiskCari = letter("CARIRISK") == u'E';
  account.SigaraCari = GetPrgParamBool("FATURA", "SIGARA_KDV") && IsMarked(row, "SIGARA_CARI", "SIGARA");
  account.EczaciCari = IsMarked(row, "ECZACIFATURASI_SAHA", "ECZACI");
}

// Electronic invoicing with an account starts when both it and the company have joined.
void CariEDokumanDurumu(TCariMas& account, const QString& registered_users) {
  const TXQuery user(
      SQLWithNoLock("SELECT KAVCARI,EFATTARIH,PROFILEID FROM " + registered_users + " WHERE KAVCARI=$0"),
      account.Kod);
  account.EFaturaCari = user.Found();
  account.EFatTicariMi = user["PROFILEID"].AsInteger() == kCommercialProfile;
  account.EFaturaTarih =
      std::max({0.0, user["EFATTARIH"].AsDateTime(), QueryDate(OwnEInvoiceDateSql(registered_users))});
  account.EIrsaliyeCari =
      QueryExists(SQLWithNoLock("SELECT KAVCARI FROM EIRSCARIEKR WHERE KAVCARI=$0"), account.Kod);
}

}  // namespace

QString OwnEInvoiceDateSql(const QString& registered_users) {
  const QString same_number = IsOracle() ? "NVL(%1.EFATVERGI,'') = NVL(TBLSUBELER.VNO,TBLSUBELER.TCNO)"
                                         : "TBLSUBELER.VNO = %1.EFATVERGI OR TBLSUBELER.TCNO = %1.EFATVERGI";
  return ("SELECT MAX(EFATTARIH) EFATTARIH FROM %1 INNER JOIN TBLSUBELER ON ((" + same_number +
          ") AND TBLSUBELER.SUBE_KODU=%2 AND TBLSUBELER.ISLETME_KODU=%3)")
      .arg(registered_users)
      .arg(GV().Kavrel_Sube())
      .arg(GV().Isletme_Kodu);
}

bool CariMasOku(const QString& code, TCariMas& account, TXQuery& query, const AccountReading& how) {
  if (code.left(kCodeLength) == kMiscellaneousAccount) {
    account.Kod = kMiscellaneousAccount;
    account.Isim = "MUHTELIF";
    return true;
  }
  if (!query.RecSQL(AccountSql(how), {code.left(kCodeLength)})) return false;
  if (how.existence_only) return true;
  if (!how.keep_contents) account = {};
  Fill(account, query);
  CariEDokumanDurumu(account, ShowsDeliveryAccounts(how) ? "EFATTESCARIEKR" : "EFATCARIEKR");
  return true;
}

bool CariHareketDBOp(TKSPCall& call, const QString& reference_key, const QString& code) {
  // The account; dates, document and amounts, which a delete does not use; the key; the operation.
  const QStringList arguments =
      QStringList{'$' + code.left(kCodeLength)} +
      QString("$ $ $ $ $ #0 #0 #0 #0 $ $ $ #0 #0 #0 #0 $").split(' ') +
      QStringList{'$' + reference_key.left(kReferenceKeyLength), "$", "#0", "$D", "$", "$A", "#0"};
  call.StoredProcName = "KSP_CAHAR_DBOP";
  for (int index = 0; index < arguments.size(); ++index) call.SetParams(index, arguments[index]);
  try {
    call.Run();
    return true;
  } catch (const Exception& error) {
    DebugTrace("KSP_CAHAR_DBOP", error.Message());
    return false;
  }
}
