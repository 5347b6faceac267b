#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Warehouse usage locks. A lock says that in one warehouse a user, a group of users or everyone may not move
// a stock, a class of stocks or every stock through one operation; under the warehouse's permitting policy
// the same rows say what is allowed. The operations and the tables that they write are the rows of
// TBLDEPOKILIT_MAPPING, and the generated triggers KDK_<table> enforce the locks for every writer.

// Stored as their numbers.
enum TDepoKilitKullaniciTip { dkktKullanici, dkktKullaniciGrup, dkktTumKullanici };
enum TDepoKilitStokTip {
  dkstStok,
  dkstGrup,
  dkstKod1,
  dkstKod2,
  dkstKod3,
  dkstKod4,
  dkstKod5,
  dkstUrunGrubu,
  dkstTumStok,
};
enum TDepoKilitStatus { dkstatusNone, dkstatusInsert, dkstatusUpdate, dkstatusDelete };
enum TTriggerCheckResultType { triggercrtNone, triggercrtNotExist, triggercrtDisabled, triggercrtNoNeed };

// The lock policy of a warehouse (KILIT_POLITIKASI).
inline constexpr int kLocksForbid = 0;
inline constexpr int kLocksPermit = 1;
// A lock of every operation of the written table.
inline constexpr int kEveryOperation = -1;

QString DepoKilitKullaniciTipAcik(TDepoKilitKullaniciTip type);
QString DepoKilitStokTipAcik(TDepoKilitStokTip type);

// One lock as the lock tab edits it. The names ending in Acik are for display.
struct TDepoKilit {
  int Inckeyno = 0;  // 0 until it is saved
  int SubeKodu = 0;
  int DepoKodu = 0;
  TDepoKilitKullaniciTip KullaniciTip = dkktTumKullanici;
  int KullaniciDeger = 0;
  QString KullaniciDegerAcik;
  TDepoKilitStokTip StokTip = dkstTumStok;
  QString StokDeger;
  QString StokDegerAcik;
  int IslemTip = kEveryOperation;
  QString IslemTipAcik;
  TDepoKilitStatus Status = dkstatusNone;

  QString KullaniciTipAcik() const { return DepoKilitKullaniciTipAcik(KullaniciTip); }
  QString StokTipAcik() const { return DepoKilitStokTipAcik(StokTip); }
  bool NewRecord() const { return Status == dkstatusInsert; }
  bool Deleted() const { return Status == dkstatusDelete; }
};

// A new lock of the session's branch.
TDepoKilit NewDepoKilit(int warehouse);

// "KDK_" and the table's name.
QString GetDKTriggerName(const QString& table);

// The user's or the group's name; false when there is none. Every user has an empty name and is found.
bool DepoKilitKullaniciBul(TDepoKilitKullaniciTip type, int number, QString& name);
// The name of a stock, a group, a code value or a product group; false when there is none, and for every
// stock.
bool DepoKilitStokDegerBul(TDepoKilitStokTip type, const QString& value, QString& name);

// One row of TBLDEPOKILIT_MAPPING.
struct TDepoKilitMapping {
  struct Restriction {
    QString KisitKolon;  // a column of the table, or a dotted column of another source
    QString KisitKolonVeriTip;
    QString Kisit;  // a fragment with its connective, over that column
  };

  int IslemTip = 0;
  int IslemKulDilKod = 0;
  QString TabloIsmi;
  QString DepoKolonAd;
  QString StokKolonAd;
  std::array<Restriction, 6> Kisitlar;

  // Refuses names that are no identifiers and types that are no type names, which would otherwise enter the
  // trigger's text as they are.
  void Validate() const;
};

// The rows of TBLDEPOKILIT_MAPPING, by operation and table.
std::vector<TDepoKilitMapping> ReadDepoKilitMappings();

// Lines "ISLEM_TIPI=caption" of every mapped operation, once each, for the operation box and the import.
QStringList DepoKilitIslemListesi(const std::vector<TDepoKilitMapping>& mappings);
