/*
 * Takes the rows of a count sheet through checking and into the count engine. The row class ties
 * the sheet's columns to the fields of a row, SayimGirisiExcelSatirKontrol checks a row by itself,
 * SayimGirisiExcelSeriKontrol checks the rows of one line against each other, and
 * SayimGirisiExcelAktar saves each line. The last two group the rows by count code and line key,
 * because a line with several serials takes several rows. Rows that CanImport refuses stay out of
 * the groups, so the row checks have to run first.
 */
#include "stock/counts/entry/count_import.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/variants/variant_sql.h"

namespace {

constexpr int kCodeWidth = 15;

namespace msg {
constexpr int kInvalid = 3209;
constexpr int kNegativeQuantity = -92901;
constexpr int kCodeLength = 3252;
constexpr int kNoSerial = 3206;
constexpr int kOtherQuantity = 3207;
constexpr int kSerialTotal = 3208;
// The numbers from here on are captions, which the row check puts into the kInvalid text to name
// the field at fault.
constexpr int kDate = -93210;
constexpr int kCounter = 3107;
constexpr int kStock = 506;
constexpr int kVariant = 1982;
constexpr int kWarehouse = 556;
constexpr int kCell = 1877;
constexpr int kProject = 1154;
}  // namespace msg

using Row = TSayimGirisiExcelData;
// The rows of each line by their place in the row list, the lines of each count code: all in the order of
// the sheet.
using Group = std::vector<int>;
using Lines = std::vector<std::pair<QString, Group>>;
using Groups = std::vector<std::pair<QString, Lines>>;

// Returns the value under the key and appends an empty one if there is none. The search is linear
// and keeps the order of first appearance, which a sorted map would lose. The reference holds only
// until the list grows again.
template <typename Value>
Value& Entry(std::vector<std::pair<QString, Value>>& list, const QString& key) {
  const auto found = std::ranges::find(list, key, &std::pair<QString, Value>::first);
  if (found != list.end()) return found->second;
  return list.emplace_back(key, Value{}).second;
}

// The cast is unchecked: the list may hold nothing but rows of this type.
Row& RowAt(ImportRows& rows, int index) { return static_cast<Row&>(*rows[index]); }

// Rows of one line need not be adjacent in the sheet. When importing turns false the groups
// gathered so far are returned, and the last may lack rows, so the caller has to ask again before
// it saves.
Groups GroupsOf(ImportRows& rows, const std::function<bool()>& importing) {
  Groups groups;
  for (int index = 0; index < std::ssize(rows) && importing(); ++index) {
    const Row& row = RowAt(rows, index);
    if (row.CanImport()) Entry(Entry(groups, row.ExSayimKodu), row.Key()).push_back(index);
  }
  return groups;
}

// The tolerance is relative, because sums of decimal fractions are rarely exact: 0.1 + 0.2 differs
// from 0.3 by about 6e-17, well within the 3e-13 allowed here. Two zeros are equal, as the
// comparison includes the limit.
bool SameQuantity(double first, double second) {
  return std::abs(first - second) <= 1e-12 * std::max(std::abs(first), std::abs(second));
}

// Gives the whole group one status and reports each row after it is set; progress may be empty.
void SetAll(ImportRows& rows, const std::vector<int>& group, TImportDataStatus status,
            const ImportProgress& progress, const QString& text = {}) {
  for (const int index : group) {
    RowAt(rows, index).SetStatusWithMessage(status, text);
    if (progress) progress(index);
  }
}

TSeri_Rec SerialOf(const Row& row) {
  TSeri_Rec serial;
  serial.SeriNo = row.ExSeriNo;
  serial.SeriAciklama1 = row.ExSeriAciklama1;
  serial.SeriAcik = row.ExSeriAcik;
  serial.SeriAciklama2 = row.ExSeriAciklama2;
  serial.SeriNo3 = row.ExSeriNo3;
  serial.Aciklama4 = row.ExAciklama4;
  serial.SeriNo4 = row.ExSeriNo4;
  serial.Aciklama5 = row.ExAciklama5;
  serial.SKT = row.ExSKT > kNoExpiry ? row.ExSKT : kNoExpiry;
  serial.Miktar = row.ExSeriMiktar;
  return serial;
}

}  // namespace

// The count code is not part of the key, which is why rows are grouped by code first. DateOf
// reduces the date to its day, so that rows of one day with different times fall into one line.
QString TSayimGirisiExcelData::Key() const {
  return TSayimGirisEngine::GetSayimGirisiKey(DateOf(ExTarih), ExSayimPersonelSicilNo, ExStokKodu, ExYapKod,
                                              ExDepoKodu, ExHucreKodu, ExProjeKodu);
}

// Count code, date, stock code and quantity are the required columns. SayimGirisiExcelKolonGizle
// compares these field names in upper case, so a renamed field has to be changed there too.
ImportRowClass SayimGirisiExcelRowClass() {
  const auto titled = [](int number, bool required = false, bool hidden = false) {
    return TKavFieldProperties{
        .TitleDilKodu = number, .Optional = !required, .Hidden = hidden, .TitleDilModul = nmStok};
  };
  constexpr ImportKind kDate = ImportKind::kDateTime;
  return MakeRowClass<Row>("TSayimGirisiExcelData",
                           {
                               {"FExSayimKodu", &Row::ExSayimKodu, titled(3142, true)},
                               {"FExSayimKoduAciklama", &Row::ExSayimKoduAciklama, titled(3143)},
                               {"FExTarih", &Row::ExTarih, titled(656, true), kDate},
                               {"FExSayimPersonelSicilNo", &Row::ExSayimPersonelSicilNo, titled(3107)},
                               {"FExStokKodu", &Row::ExStokKodu, titled(506, true)},
                               {"FExYapKod", &Row::ExYapKod, titled(1982)},
                               {"FExDepoKodu", &Row::ExDepoKodu, titled(556)},
                               {"FExHucreKodu", &Row::ExHucreKodu, titled(1877)},
                               {"FExProjeKodu", &Row::ExProjeKodu, titled(1154)},
                               {"FExAciklama", &Row::ExAciklama, titled(592)},
                               {"FExMiktar", &Row::ExMiktar, titled(599, true)},
                               {"FExSeriNo", &Row::ExSeriNo, titled(1003)},
                               {"FExSeriAciklama1", &Row::ExSeriAciklama1, titled(2158)},
                               {"FExSeriAcik", &Row::ExSeriAcik, titled(2781)},
                               {"FExSeriAciklama2", &Row::ExSeriAciklama2, titled(2159)},
                               {"FExSeriNo3", &Row::ExSeriNo3, titled(3175)},
                               {"FExAciklama4", &Row::ExAciklama4, titled(3204)},
                               {"FExSeriNo4", &Row::ExSeriNo4, titled(3176)},
                               {"FExAciklama5", &Row::ExAciklama5, titled(3205)},
                               {"FExSKT", &Row::ExSKT, titled(2900), kDate},
                               {"FExSeriMiktar", &Row::ExSeriMiktar, titled(1937)},
                               {"FExStokAdi", &Row::ExStokAdi, titled(507, false, true)},
                               {"FExOlcuBirimi", &Row::ExOlcuBirimi, titled(757)},
                           });
}

// Hides the columns of features that are not in use. A field that no branch names keeps the Hidden
// value it came with.
void SayimGirisiExcelKolonGizle(const QString& field_name, TKavFieldProperties& field, int optional_fields) {
  const QString name = field_name.toUpper();
  const bool serials = SayimdaSeriSorulurMu();
  if (name == "FEXYAPKOD") {
    field.Hidden = !GV().EsnekYapVarMi;
  } else if (name == "FEXDEPOKODU" || name == "FEXHUCREKODU") {
    field.Hidden = !LocalDepoAktifMi();
  } else if (name == "FEXPROJEKODU") {
    field.Hidden = !ProjeUygulamasiAktifMi();
  } else if (QStringList{"FEXSERINO", "FEXSERIACIKLAMA1", "FEXSERIACIK", "FEXSERIACIKLAMA2", "FEXSERIMIKTAR"}
                 .contains(name)) {
    field.Hidden = !serials;
  } else {
    // Each bit shows one optional serial column: 6 is 2 + 4, which shows FExSKT and FExSeriNo3 and
    // hides the other three. Where serials are not asked for, all five are hidden whatever the
    // bits say.
    static const QHash<QString, int> kOptionalBits{
        {"FEXSKT", 2}, {"FEXSERINO3", 4}, {"FEXSERINO4", 8}, {"FEXACIKLAMA4", 16}, {"FEXACIKLAMA5", 32}};
    if (const auto bit = kOptionalBits.constFind(name); bit != kOptionalBits.constEnd())
      field.Hidden = !serials || (optional_fields & *bit) == 0;
  }
}

// Stops at the first failure, so a row carries one message at most. The status is reset first,
// which lets a corrected row be checked again.
void SayimGirisiExcelSatirKontrol(Row& row) {
  row.SetStatusWithMessage(dsInitial);
  const auto fail = [&row](const QString& text) { row.SetStatusWithMessage(dsFail, text); };
  const auto invalid = [&](int caption) { fail(GetMessageText(msg::kInvalid, GetMessageText(caption))); };
  // A code has to have exactly 15 characters; both 14 and 16 fail.
  if (row.ExSayimKodu.length() != kCodeWidth) return fail(GetMessageText(msg::kCodeLength));
  // 2 is the empty date, 1900-01-01.
  if (row.ExTarih <= 2) return invalid(msg::kDate);
  // Takes the names that the lookups return; only the stock's is kept on the row.
  QString text;
  if (!row.ExSayimPersonelSicilNo.isEmpty() && !PersonelIsimBul(row.ExSayimPersonelSicilNo, text))
    return invalid(msg::kCounter);
  if (!StokAdiBul(row.ExStokKodu, text)) return invalid(msg::kStock);
  row.ExStokAdi = text;
  // The variant matters only for a stock that is configured by variants; for other stocks the code
  // is not looked at.
  if (GV().EsnekYapVarMi && StokYapilandirilirMi(row.ExStokKodu) &&
      !YapKodVarMi(true, row.ExYapKod, row.ExStokKodu))
    return invalid(msg::kVariant);
  bool uses_cells = false;
  // Without local warehouses 0 is the only number accepted, and even that one has to be found.
  if (!(LocalDepoAktifMi() || row.ExDepoKodu == 0) ||
      !DepoBilgisiBul(QString::number(row.ExDepoKodu), text, uses_cells))
    return invalid(msg::kWarehouse);
  // An empty cell is allowed. A given one needs local warehouses and has to exist in the row's own
  // warehouse.
  if (!row.ExHucreKodu.isEmpty() &&
      (!LocalDepoAktifMi() || !HucreKoduVarMi(QString::number(row.ExDepoKodu), row.ExHucreKodu)))
    return invalid(msg::kCell);
  if (ProjeUygulamasiAktifMi() && !ProjeAciklamaBul(row.ExProjeKodu, text, false))
    return invalid(msg::kProject);
  // -1 marks a line that a template made and nobody counted.
  if (row.ExMiktar < 0) return fail(GetMessageText(msg::kNegativeQuantity));
}

// On a serial-tracked line each row gives one serial and repeats the line's quantity, and the
// serial quantities have to add up to it. For a quantity of 5, serials of 2 and 3 pass, while 2
// and 2 make the whole group ignored.
void SayimGirisiExcelSeriKontrol(TSayimGirisEngine& engine, ImportRows& rows,
                                 const ImportProgress& progress) {
  if (!GV().Seri_Takibi) return;
  // The check runs through all rows; unlike the import it can't be stopped halfway.
  const auto always = [] { return true; };
  for (const auto& [code, lines] : GroupsOf(rows, always))
    for (const auto& [key, group] : lines) {
      const Row& first = RowAt(rows, group.front());
      const TSayimStokInfo* info = engine.SayimStokInfoEngine().FindIt(first.ExStokKodu);
      if (!info || !info->SeriTakibi) continue;
      const auto ignore = [&](int index, int text) {
        RowAt(rows, index).SetStatusWithMessage(dsIgnore, GetMessageText(text));
        if (progress) progress(index);
      };
      double total = 0;
      for (const int index : group) {
        const Row& row = RowAt(rows, index);
        if (row.ExSeriNo.isEmpty())
          ignore(index, msg::kNoSerial);
        else if (!SameQuantity(row.ExMiktar, first.ExMiktar))
          ignore(index, msg::kOtherQuantity);
        // Rows just ignored still count towards the total.
        total += row.ExSeriMiktar;
      }
      if (SameQuantity(total, RowAt(rows, group.back()).ExMiktar)) continue;
      // Rows ignored above keep their more precise reason; the rest get the message about the
      // total.
      for (const int index : group)
        if (RowAt(rows, index).Status() != dsIgnore) ignore(index, msg::kSerialTotal);
    }
}

// Saves line by line: an existing line gets the sheet's quantity and serials, an unknown one is
// built from the group's first row.
void SayimGirisiExcelAktar(TSayimGirisEngine& engine, ImportRows& rows, const ImportProgress& progress,
                           const std::function<bool()>& importing) {
  const bool serials = SayimdaSeriSorulurMu();
  for (const auto& [code, lines] : GroupsOf(rows, importing)) {
    // The engine's list has to hold this count's lines before the key is looked up, since the
    // index found below points into that list.
    engine.RefreshSayimGirisList(code, false);
    for (const auto& [key, group] : lines) {
      // A stop takes effect between two lines, so the rows of one line are saved together or not
      // at all.
      if (!importing()) return;
      const Row& first = RowAt(rows, group.front());
      const TSayimStokInfo* info = engine.SayimStokInfoEngine().FindIt(first.ExStokKodu);
      const int found = engine.FindSayimGirisiIndexByKeys(key);
      // A copy: the engine puts the line on its list only when it is stored.
      TSayimGirisEkr line;
      if (found >= 0) {
        // An existing line keeps its description and other stored fields. Its serials are cleared
        // so that the sheet's replace them rather than add to them.
        line = engine.SayimGirisList()[found];
        if (line.SeriTakibi) line.SeriList.clear();
      } else {
        line.SayimKodu = first.ExSayimKodu;
        line.SayimKoduAciklama = first.ExSayimKoduAciklama;
        line.Tarih = DateOf(first.ExTarih);
        line.SayimPersonelSicilNo = first.ExSayimPersonelSicilNo;
        line.StokKodu = first.ExStokKodu;
        line.StokAdi = first.ExStokAdi;
        line.YapKod = first.ExYapKod;
        line.DepoKodu = first.ExDepoKodu;
        line.HucreKodu = first.ExHucreKodu;
        line.ProjeKodu = first.ExProjeKodu;
        line.Aciklama = first.ExAciklama;
        // A stock without info counts as not tracked.
        line.SeriTakibi = info && info->SeriTakibi;
      }
      // The sheet numbers units from 1 and the engine from 0: unit 2 becomes 1, and both 1 and an
      // empty 0 become 0.
      line.Cevrim = std::max(first.ExOlcuBirimi - 1, 0);
      line.Miktar = first.ExMiktar;
      line.MiktarOnDB = SayimMiktarCevir(info, line.Cevrim, line.Miktar);
      // For 2 units of 12 pieces Miktar is 2 and MiktarOnDB 24, so serials of 1 each are
      // multiplied by 12 and again add up to the line. The test for a positive quantity keeps a
      // counted 0 from being divided by.
      if (serials && line.SeriTakibi) {
        for (const int index : group) line.SeriList.push_back(SerialOf(RowAt(rows, index)));
        // The sheet gives the serials in the line's unit; the line keeps them in the main unit.
        if (line.Miktar > 0 && line.MiktarOnDB != line.Miktar)
          SeriListesiCarp(line.SeriList, line.MiktarOnDB / line.Miktar);
      }
      SetAll(rows, group, dsImporting, progress);
      const TSayimGirisKayitResult result = engine.SayimGirisiKaydet(line);
      // The first line that can't be saved ends the import. Its rows show the engine's message,
      // lines before it keep their success, and rows after it are not touched.
      if (!result.Ok()) return SetAll(rows, group, dsFail, progress, result.MessageString);
      SetAll(rows, group, dsImportSuccess, progress);
    }
  }
}
