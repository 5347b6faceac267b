#pragma once

#include <QString>
#include <optional>

#include "controls/lookups/lookup_request.h"

// The payroll program's database, when it is installed beside the stock module: PAKETDBPARAM names it with
// its login. The password only connects; it is never shown, written to a log or put into a message.
class TPersonelBaglantisi {
 public:
  // Reads PAKETDBPARAM and tries the database. Any failure leaves the link off, without a word.
  TPersonelBaglantisi();

  bool Acik() const { return on_; }

  struct Sicil {
    QString isim;  // ADI and SOYADI
    QString gorev_kodu;
  };
  // The registration record of a workplace; an error counts as no record.
  std::optional<Sicil> SicilBul(const QString& registration, const QString& workplace) const;
  // Whether the payroll keeps the workplace; a payroll that cannot be asked keeps every one.
  bool IsyeriVarMi(const QString& workplace) const;

  // The payroll's registration records ("OZLUK_SICIL", "TBLSICIL" on Oracle) and workplaces, for a lookup.
  LookupRequest SicilRehberi(const QString& workplace) const;
  LookupRequest IsyeriRehberi() const;

 private:
  LookupRequest OnPayroll(LookupRequest request) const;

  bool on_ = false;
  QString database_;
  QString user_;
  QString password_;
};

// The name that a payroll lookup gives: the first name, a blank and at most 20 characters of the surname.
QString PersonelIsmi(const QString& first_name, const QString& surname);
