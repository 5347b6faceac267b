#pragma once

#include <QString>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "platform/data/field_type.h"

// A lookup with SQL of its own, and perhaps several lists in one window. It reaches the lookup library as XML
// whose elements and attributes bear the names below.

struct TKolonType {
  QString Adi;  // the field
  QString Baslik;
  TFieldType SahaTipi = ftUnknown;
  bool Arama = true;  // searched
  TKDSType KDSTipi = kdstNone;
  QString Filter;
  int ColWidth = 0;
};

struct TKolonlarType {
  QString GeriyeDonus;  // the field that is returned
  QString IlkSiralama;  // the field that the list is first sorted by
  std::vector<TKolonType> Kolon;
  int IlkSiralamaType = 1;
};

struct TVeriTabaniType {
  bool AktifVT = true;  // the session's database; the rest then does not count
  int KavrelPrg = 0;
  int VTTip = 0;
  QString VTSunucuAdi;
  QString VTAdi;
  QString VTKullanici;
  // Given at run time, so a definition's markup must be neither stored nor shown.
  QString VTSifre;
};

struct TParamType {
  QString DataField;
  QString DefaultValue;
};

struct TAksiyonType {
  int ID = 0;
  QString Caption;
  bool AktifSatir = false;
  std::vector<TParamType> params;
};

// One list.
struct TRehberType {
  QString SQL;
  QString Numara;  // its identifier
  QString Baslik;
  TKolonlarType Kolonlar;
  int KDSModulNo = -1;
  int KDSProgNo = -1;
  TVeriTabaniType VeriTabani;
  bool GridYukle = false;
  bool OtoDegistir = true;
  QString Caption;
  QString Versiyon;
  int type = 0;
  QString ViewName;
  bool Customized = false;
  int CustomizationId = -1;
  QString Restriction;
  std::vector<TAksiyonType> Aksiyonlar;
};

struct TKavrelRehberType {
  // The element alone, without an XML declaration.
  QString Markup() const;
  // Throws EConvertError for what is no definition, and when an attribute that has no default is missing.
  static TKavrelRehberType FromMarkup(const QString& markup);

  QString Baslik;
  std::vector<TRehberType> Rehber;
};

// Shows it; the first chosen value is returned and becomes the thread's last one. Empty when cancelled.
QString OpenLookup(const TKavrelRehberType& definition);
