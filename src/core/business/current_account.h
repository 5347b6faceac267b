#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TKSPCall;
class TXQuery;

// The code under which documents of passing customers are kept; it has no card.
inline constexpr char kMiscellaneousAccount[] = "000000000000000";

// A current account's card. A letter is null when its column is empty.
struct TCariMas {
  int Sube_Kodu = 0;
  int Isletme_Kodu = 0;
  QString Kod, Isim;
  QChar Tip;
  QString Tel, Fax, Adres, Ilce, Il, POSTAKODU, ULKE_KODU;
  QString Vergi_Dairesi, Vergi_Numarasi, TCKimlikNo;
  QString Grup_Kodu, Rapor_Kodu1, Rapor_Kodu2, Rapor_Kodu3, Rapor_Kodu4, Rapor_Kodu5;
  QString ACIK1, ACIK2, ACIK3;

  // Limits, risks and totals.
  double RISK_SINIRI = 0, TEMINATI = 0, CARISK = 0, CCRISK = 0, SARISK = 0, SCRISK = 0;
  double CM_BORCT = 0, CM_ALACT = 0;
  TDateTime CM_RAP_TARIH = 0;
  double sales_volume = 0, prim = 0;

  // What its documents start with.
  QString KosulKodu, FIYATGRUBU, OdeKod, plasiyer_kodu;
  double NAKLIYE_KATSAYISI = 0, ISKONTO_ORANI = 0, AgirlikIsk = 0;
  int VADE_GUNU = 0, LISTE_FIATI = 0, Lokal_Depo = 0, FirmaTakvimi = 0;
  QChar Musteribazkdv;
  // The account of which this is a delivery address.
  QString TesBagliCari;

  // Accounting and currency. yedek1 is "E" for an account kept in a foreign currency.
  QString M_KOD, KURFARKIBORC, KURFARKIALAC;
  int DETAY_KODU = 0, DOVIZ_TIPI = 0, DOVIZ_TURU = 0, YurtIciDovTip = 0;
  QChar hesaptutmasekli, yedek1, UPDATE_KODU;

  // Who entered it, and who changed it last.
  QString kayityapan, updateyapan;
  TDateTime kayittar = 0, updatetar = 0;

  double kull1n = 0, kull2n = 0, kull3n = 0, kull4n = 0, kull5n = 0, kull6n = 0;
  QString kull1s, kull2s, kull3s, kull4s, kull5s, kull6s, kull7s, kull8s;

  bool Kilit = false;
  // The caller's own; reading does not fill it.
  bool Baglanti = false;
  bool ProjeDetay = false, GekapCari = false, MuhasebatCari = false, RiskCari = false;
  // A tobacco dealer; a pharmacy.
  bool SigaraCari = false, EczaciCari = false;

  // Electronic invoices and waybills, and the designs of such documents.
  bool EFaturaCari = false, EFatTicariMi = false, EIrsaliyeCari = false;
  TDateTime EFaturaTarih = 0;
  QString SablonKodu, EFatDznAdi, EArsDznAdi, EIrsDznAdi, EMustDznAdi, EArsIntDznAdi;
};

struct AccountReading {
  // Leaves the record as it is.
  bool existence_only = false;
  // Does not clear the record first.
  bool keep_contents = false;
  // In place of CASABIT: the table itself, CASABITTEK, or the view with the delivery addresses.
  bool base_tables = false;
  bool single_company = false;
  bool delivery = false;
};

// Finds the account by its code or by one of its barcodes; `query` is left on its row. False when there is
// none.
bool CariMasOku(const QString& code, TCariMas& account, TXQuery& query, const AccountReading& how = {});

// The query for the day on which the session's branch itself joined electronic invoicing.
QString OwnEInvoiceDateSql(const QString& registered_users);

// Deletes the account's movements that carry this reference key. False when the database refused.
bool CariHareketDBOp(TKSPCall& call, const QString& reference_key, const QString& code);
