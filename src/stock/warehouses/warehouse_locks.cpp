/*
 * Turns the numeric codes of a warehouse lock into captions and names, and reads and checks the
 * mapping rows that tie an operation to a table. The two Bul functions clear the caller's name
 * first, so a failed search leaves no stale text in it. ReadDepoKilitMappings hands the rows over
 * as they are stored, and Validate is a separate call on each mapping, due before its names go
 * into SQL text.
 */
#include "stock/warehouses/warehouse_locks.h"

#include <QRegularExpression>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "stock/warehouses/warehouse_messages.h"

namespace {

constexpr int kOperationsModule = 0;

// What a stock type compares, and where its name is.
struct StockClass {
  const char* table;
  const char* key;
  const char* name;
};

// Indexed by TDepoKilitStokTip, so the rows must keep the order of the enum: dkstKod1 is 2 and
// picks STOKKOD1, dkstUrunGrubu is 7 and picks CONFIGURUNGRUP. dkstTumStok, 8, has no row.
constexpr StockClass kStockClasses[] = {
    {"STSABIT", "STOK_KODU", "STOK_ADI"},  {"STGRUP", "GRUP_KOD", "GRUP_ISIM"},
    {"STOKKOD1", "GRUP_KOD", "GRUP_ISIM"}, {"STOKKOD2", "GRUP_KOD", "GRUP_ISIM"},
    {"STOKKOD3", "GRUP_KOD", "GRUP_ISIM"}, {"STOKKOD4", "GRUP_KOD", "GRUP_ISIM"},
    {"STOKKOD5", "GRUP_KOD", "GRUP_ISIM"}, {"CONFIGURUNGRUP", "GRUP_KODU", "GRUP_ACIKLAMA"},
};

// Allows a plain or a once dotted name: "A.B" splits into two parts and is checked part by part,
// "A.B.C" gives three and is refused.
bool IsColumnName(const QString& name) {
  const QStringList parts = name.split('.');
  return parts.size() <= 2 &&
         std::ranges::all_of(parts, [](const QString& part) { return IsIdentifier(part); });
}

bool IsTypeName(const QString& type) {
  // A word with at most two numbers in brackets: "decimal(18, 2)" matches, "varchar(max)" does
  // not. The anchors make the whole trimmed text count, so nothing can follow the type.
  static const QRegularExpression pattern(R"(^[A-Za-z][A-Za-z0-9_]*( *\( *\d+( *, *\d+)? *\))?$)");
  return pattern.match(type.trimmed()).hasMatch();
}

}  // namespace

QString DepoKilitKullaniciTipAcik(TDepoKilitKullaniciTip type) {
  switch (type) {
    case dkktKullanici:
      return GetModulMessageText(msg::kLockOneUser, kCommonModule);
    case dkktKullaniciGrup:
      return GetModulMessageText(msg::kLockUserGroup, kStockModule);
    case dkktTumKullanici:
      // Leaves the switch for the common return, which also answers a stored number outside the
      // enum.
      break;
  }
  return GetModulMessageText(msg::kLockEveryUser, kCommonModule);
}

QString DepoKilitStokTipAcik(TDepoKilitStokTip type) {
  return GetModulMessageText(msg::kLockStockTypes + static_cast<int>(type), kStockModule);
}

// The other fields keep their defaults: everyone, every stock, every operation. Status stays
// dkstatusNone, so NewRecord() is false until the caller sets it.
TDepoKilit NewDepoKilit(int warehouse) { return {.SubeKodu = GV().Kavrel_Sube(), .DepoKodu = warehouse}; }

QString GetDKTriggerName(const QString& table) { return "KDK_" + table; }

bool DepoKilitKullaniciBul(TDepoKilitKullaniciTip type, int number, QString& name) {
  name.clear();
  if (type == dkktTumKullanici) return true;
  // Users and groups share KULLANP and differ by the sign of the number. A group's -5 is not found
  // as a user, and -1 matches neither condition.
  const QString kind = type == dkktKullanici ? " AND (KULLANICI_NO > -1)" : " AND (KULLANICI_NO<-1)";
  TXQuery user(TXQuery::SQLWithNoLock("SELECT ISIM_SOYAD FROM KULLANP WHERE " + Session().WhereXValue() +
                                      FormatSQL(" AND KULLANICI_NO = #0", number) + kind));
  if (!user.Found()) return false;
  name = user["ISIM_SOYAD"].AsString();
  return true;
}

bool DepoKilitStokDegerBul(TDepoKilitStokTip type, const QString& value, QString& name) {
  name.clear();
  // Keeps the index inside kStockClasses; dkstTumStok ends here as not found.
  if (type < dkstStok || type >= dkstTumStok) return false;
  const StockClass& of = kStockClasses[type];
  TXQuery found(QString("SELECT %1 FROM %2 WHERE %3 = $0").arg(of.name, of.table, of.key), value.trimmed());
  if (!found.Found()) return false;
  name = found.Field(0).AsString();
  return true;
}

void TDepoKilitMapping::Validate() const {
  const auto refuse = [this](const QString& name) { RaiseWarning(msg::kBadLockMapping, TabloIsmi, name); };
  for (const QString& name : {TabloIsmi, DepoKolonAd, StokKolonAd})
    if (!IsIdentifier(name)) refuse(name);
  for (const Restriction& restriction : Kisitlar) {
    // An unused slot has no column, and its type is not looked at.
    if (restriction.KisitKolon.isEmpty()) continue;
    if (!IsColumnName(restriction.KisitKolon)) refuse(restriction.KisitKolon);
    if (!IsTypeName(restriction.KisitKolonVeriTip)) refuse(restriction.KisitKolonVeriTip);
  }
}

std::vector<TDepoKilitMapping> ReadDepoKilitMappings() {
  std::vector<TDepoKilitMapping> mappings;
  for (const auto& row :
       TXQuery("SELECT * FROM TBLDEPOKILIT_MAPPING " + NoLockHint() + " ORDER BY ISLEM_TIPI, TABLO_ISMI")) {
    TDepoKilitMapping& mapping = mappings.emplace_back();
    mapping.IslemTip = row["ISLEM_TIPI"].AsInteger();
    mapping.IslemKulDilKod = row["ISLEM_KULLDILKODU"].AsInteger();
    mapping.TabloIsmi = row["TABLO_ISMI"].AsString().trimmed();
    mapping.DepoKolonAd = row["DEPO_KOLONADI"].AsString().trimmed();
    mapping.StokKolonAd = row["STOK_KOLONADI"].AsString().trimmed();
    // The columns count from 1 and the array from 0: k = 0 reads KISIT_KOLON1,
    // KISIT_KOLON1_VERITIP and KISIT1. The fragment alone is kept untrimmed.
    for (int k = 0; k < 6; ++k) {
      const QString column = QString("KISIT_KOLON%1").arg(k + 1);
      mapping.Kisitlar[k] = {row[column].AsString().trimmed(), row[column + "_VERITIP"].AsString().trimmed(),
                             row[QString("KISIT%1").arg(k + 1)].AsString()};
    }
  }
  return mappings;
}

QStringList DepoKilitIslemListesi(const std::vector<TDepoKilitMapping>& mappings) {
  QStringList lines;
  for (const TDepoKilitMapping& mapping : mappings)
    lines << QString("%1=%2")
                 .arg(mapping.IslemTip)
                 .arg(GetModulMessageText(mapping.IslemKulDilKod, kOperationsModule));
  return lines;
}
