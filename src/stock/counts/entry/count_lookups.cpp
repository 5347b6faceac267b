/*
 * Small reads, switches and calculations behind the count screens. Name lookups clear their output
 * first and return whether a row was found, so a failed lookup leaves no earlier text behind.
 * Warehouse texts pass through WarehouseNumber before they reach a numeric SQL parameter. The
 * serial helpers work on lists in memory and expect the caller to keep both lists in one unit.
 * SiradakiSayimKodu only supplies the statement; NextCode holds the numbering rule.
 */
#include "stock/counts/entry/count_lookups.h"

#include <optional>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"

namespace {
// NextCode returns codes filled to this length and builds its range limits at the same length, so
// codes compare as text in numeric order.
constexpr int kCodeWidth = 15;
}

bool LocalDepoAktifMi() { return GV().Local_Depo; }
bool ProjeUygulamasiAktifMi() { return Session().Proje_Uygulamasi; }
bool SayimdaSeriSorulurMu() { return GV().Seri_Takibi && !GetPrgParamBool("STOK", "SAYIMDASERISORMA"); }

bool KumuleSayimMi() {
  // Either switch is enough: the stock parameter or the program parameter.
  return GetCachedQuery(PRM_STOK).Yes("SAYIM_GIR_KUMULE") || GetPrgParamBool("STOK", "KUMULESAYIM");
}

bool SadeceKendiKaydiMi() { return !Session().AdminMi && GetCachedQuery(PRM_STOK).Yes("KENDI_SAYIM_ISLE"); }
bool SayimBakiyeGosterilsinMi() {
  return GetCachedQuery(PRM_STOK).Letter("SAYIM_GIR_BAKIYE_GOSTER", u'E') == u'E';
}
bool SayimAciklamaGosterilsinMi() { return GetCachedQuery(PRM_STOK).Letter("C_YEDEK1", u'E') == u'E'; }

// Spaces around the number are accepted, so " 12 " gives 12; an empty text or "12a" gives nullopt,
// which keeps it apart from a real warehouse 0.
std::optional<int> WarehouseNumber(const QString& text) {
  bool number = false;
  const int value = text.trimmed().toInt(&number);
  if (!number) return std::nullopt;
  return value;
}

// Divides by the unit's ratio. With Pay_1 = 1 and Payda_1 = 12, a quantity of 2 in unit 1 becomes
// 2 / (1 / 12) = 24. Unit 0 is already the main unit and comes back unchanged, as does any
// quantity when info is null.
double SayimMiktarCevir(const TSayimStokInfo* info, int unit, double quantity) {
  if (!info || unit <= 0) return quantity;
  const double numerator = unit == 1 ? info->Pay_1 : info->Pay_2;
  const double denominator = unit == 1 ? info->Payda_1 : info->Payda_2;
  // A ratio with a zero or negative part would divide by zero or turn the sign, so the quantity
  // passes through unconverted, as it does for a unit above 2.
  if (unit > 2 || numerator <= 0 || denominator <= 0) return quantity;
  return quantity / (numerator / denominator);
}

int SayimPersonelIdBul(const QString& registration) {
  return QueryInt("SELECT INCKEYNO FROM MRPISCI WHERE SICILNO=$0 AND KAYNAK_TIPI='P'", registration);
}

// True means that the count code has a line; the description itself may still be empty.
bool SayimAciklamaBul(const QString& count_code, QString& description) {
  description.clear();
  if (count_code.isEmpty()) return false;
  const TXQuery row("SELECT SAYIM_ACIKLAMA FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU=$0", count_code);
  if (!row.Found()) return false;
  description = row.Field(0).AsString();
  return true;
}

bool StokAdiBul(const QString& stock, QString& name) {
  name.clear();
  if (stock.isEmpty()) return false;
  const TXQuery row("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU=$0", stock);
  name = row.Field(0).AsString();
  return row.Found();
}

bool PersonelIsimBul(const QString& registration, QString& name) {
  name.clear();
  if (registration.isEmpty()) return false;
  const TXQuery row("SELECT ISIM FROM MRPISCI WHERE SICILNO=$0 AND KAYNAK_TIPI='P'", registration);
  name = row.Field(0).AsString();
  return row.Found();
}

// uses_cells tells the caller whether a line in this warehouse must name a cell; it stays false
// whenever the lookup fails.
bool DepoBilgisiBul(const QString& warehouse, QString& name, bool& uses_cells) {
  name.clear();
  uses_cells = false;
  // Zero is decided without a read: it is valid exactly when local warehouses are switched off.
  if (warehouse.trimmed() == "0") return !LocalDepoAktifMi();
  const std::optional<int> number = WarehouseNumber(warehouse);
  if (!number) return false;
  const TXQuery row("SELECT DEPO_ISMI,C_YEDEK1 FROM STOKDP WHERE DEPO_KODU=#0", *number);
  if (!row.Found()) return false;
  name = row["DEPO_ISMI"].AsString();
  uses_cells = row["C_YEDEK1"].AsString() == "E";
  return true;
}

bool HucreKoduVarMi(const QString& warehouse, const QString& cell) {
  if (warehouse.isEmpty() || cell.isEmpty()) return false;
  const std::optional<int> number = WarehouseNumber(warehouse);
  if (!number) return false;
  return QueryExists("SELECT HUCREKODU FROM DEPMAS WHERE DEPO_KODU=#0 AND HUCREKODU=$1", *number, cell);
}

bool ProjeAciklamaBul(const QString& project, QString& description, bool empty_allowed) {
  description.clear();
  if (empty_allowed && project.isEmpty()) return false;
  const TXQuery row("SELECT PROJE_ACIKLAMA FROM PROJE WHERE PROJE_KODU=$0", project);
  description = row.Field(0).AsString();
  return row.Found();
}

// A full-length prefix is returned as it is, and a numeric one is only padded: "12" gives
// 000000000000012 without a read. Otherwise the largest code in the prefix's range is read and
// raised by one. max_sql must end where a condition can follow, because the range is appended to
// it.
QString NextCode(const QString& prefix, const QString& max_sql, const QString& column) {
  if (prefix.length() >= kCodeWidth) return prefix;
  bool number = false;
  prefix.toLongLong(&number);
  const QString padded = PadLeft(prefix, kCodeWidth, u'0');
  // A prefix made of zeros would pad to the all-zero code, so it goes on to the search instead.
  if (number && padded != QString(kCodeWidth, u'0')) return padded;
  QString condition;
  // Without a prefix only an upper limit is set. With "AB" the range runs from AB0000000000000 to
  // AB9999999999999.
  if (prefix.isEmpty())
    condition = column + "<=" + SQLQuotedStr(QString(kCodeWidth, u'9'));
  else
    condition = column + "<=  " + SQLQuotedStr(prefix.leftJustified(kCodeWidth, u'9')) + "AND " + column +
                ">=" + SQLQuotedStr(prefix.leftJustified(kCodeWidth, u'0'));
  const QString found = QueryString(max_sql + condition);
  const int width = kCodeWidth - static_cast<int>(prefix.length());
  // The first code of a range gets the number 1 behind its prefix.
  if (found.isEmpty()) return prefix + PadLeft("1", width, u'0');
  bool numeric = false;
  const qlonglong last = found.mid(prefix.length()).toLongLong(&numeric);
  if (!numeric) return PadLeft("1", kCodeWidth, u'0');
  // With the prefix "AB", a largest code of AB0000000000041 yields 41 and gives AB0000000000042.
  return prefix + PadLeft(QString::number(last + 1), width, u'0');
}

// Both line tables are searched, since a count code may occur in either one; the statement ends in
// WHERE for NextCode's range.
QString SiradakiSayimKodu(const QString& prefix) {
  return NextCode(
      prefix,
      "SELECT MAX(SAYIM_KODU) SAYIM_KODU FROM (SELECT DISTINCT SAYIM_KODU FROM TBLSAYIM WHERE SAYIM_KODU "
      "IS NOT NULL UNION ALL SELECT DISTINCT SAYIM_KODU FROM TBLDEPSAYIM WHERE SAYIM_KODU IS NOT NULL) "
      "SAYIM WHERE ",
      "SAYIM_KODU");
}

double SayimStokBakiyesi(const QString& stock, const QString& variant, const QString& warehouse) {
  // A warehouse text that is no number is read as warehouse 0.
  const int number = WarehouseNumber(warehouse).value_or(0);
  return QueryFloat(
      "SELECT (SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK)) BAKIYE FROM STOKPH WHERE (SUBE_KODU = #0) AND "
      "(STOK_KODU = $1) AND (" +
          SQLIsNull("YAPKOD", ftString) + " = $2) AND (DEPO_KODU = #3)",
      GV().Kavrel_Sube(), stock, variant, number);
}

void SeriListesiKopyala(const SerialList& source, SerialList& target) { target = source; }

// Scales the three quantities by one factor, so that they stay in the same unit as each other.
void SeriListesiCarp(SerialList& serials, double factor) {
  for (TSeri_Rec& serial : serials) {
    serial.Miktar *= factor;
    serial.Miktar2 *= factor;
    serial.YedMiktar *= factor;
  }
}

bool SeriListeleriAyniMi(const SerialList& first, const SerialList& second) {
  if (first.size() != second.size()) return false;
  // The order of the entries does not matter. Serial number, SeriAcik and quantity are compared;
  // the other fields may differ.
  for (const TSeri_Rec& serial : first) {
    const bool found = std::ranges::any_of(second, [&](const TSeri_Rec& other) {
      return other.SeriNo == serial.SeriNo && other.SeriAcik == serial.SeriAcik &&
             other.Miktar == serial.Miktar;
    });
    if (!found) return false;
  }
  return true;
}

// Adds the quantities of a source entry to the target entry that agrees in serial number, all
// descriptions and SKT. An entry of 3 merged with a matching one of 2 becomes 5.
void SeriListesiBirlestir(SerialList& target, const SerialList& source) {
  std::vector<bool> used(source.size(), false);
  for (TSeri_Rec& serial : target)
    for (size_t i = 0; i < source.size(); ++i) {
      const TSeri_Rec& other = source[i];
      if (used[i] || other.SeriNo != serial.SeriNo || other.SeriAcik != serial.SeriAcik ||
          other.SeriAciklama1 != serial.SeriAciklama1 || other.SeriAciklama2 != serial.SeriAciklama2 ||
          other.Aciklama4 != serial.Aciklama4 || other.Aciklama5 != serial.Aciklama5 ||
          other.SKT != serial.SKT)
        continue;
      serial.Miktar += other.Miktar;
      serial.Miktar2 += other.Miktar2;
      // A used source entry is neither added to another target entry nor appended below.
      used[i] = true;
      break;
    }
  // Appending waits until the loop over the target has ended, because push_back can move the
  // elements that the loop refers to.
  for (size_t i = 0; i < source.size(); ++i)
    if (!used[i]) target.push_back(source[i]);
}

const LookupRequest& CountOperationLookup() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const LookupRequest lookup{"SAYIMISLEMRHB",
                                    {{"ISLEM_NO", 3228},
                                     {"SAYIM_KODU", 3142},
                                     {"TARIH", 656},
                                     {"ISLEME_TARIHI", 3218},
                                     {"ISLEYEN_KULLANICI", 3219}},
                                    3217};
  return lookup;
}
