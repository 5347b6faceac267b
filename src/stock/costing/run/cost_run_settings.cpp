/*
 * Turns the settings of a cost run into the SQL pieces that its queries are built from, and into a
 * text for the log. SelectedStocksSql yields a bracketed subquery to put after IN, joining the
 * code filters of CodeConditions with the user's own WHERE clause. TarihKisiti yields a condition
 * that starts with AND and so needs another one before it. WithEarlierMonths copies the settings
 * once for each earlier month, and each copy can go through the same functions as the original.
 */
#include "stock/costing/run/cost_run_settings.h"

#include "controls/edits/restriction_text.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"

namespace {

// Columns and Codes are paired by place, so a new code needs the same position in both arrays. An
// empty code adds no condition.
QString CodeConditions(const CostRunSettings& settings) {
  const std::array columns{"STOK_KODU", "GRUP_KODU", "KOD_1", "KOD_2", "KOD_3", "KOD_4", "KOD_5"};
  QString sql;
  for (size_t i = 0; i < columns.size(); ++i) {
    const QString& value = settings.Codes[i];
    if (HasLineParenMarks(value)) {
      // A marked value goes into the IN brackets as plain text and not as a quoted value, so it
      // has to pass the read-only check first.
      RequireReadOnlySelect(RemoveLineParenMarks(value));
      sql += FormatSQL(" AND STSABIT.#0 IN (#1)", columns[i], RemoveLineParenMarks(value));
    } else if (!value.isEmpty()) {
      sql += FormatSQL(" AND STSABIT.#0 = $1", columns[i], value);
    }
  }
  return settings.SadeceEsnek ? sql + " AND STSABIT.YAPILANDIR = 'E'" : sql;
}

}  // namespace

CostRunSettings CostRunSettings::Defaults() {
  const CostMethod method = CompanyCostMethod();
  return {.MaliyetTipi = method == CostMethod::kNone ? CostMethod::kMonthlyAverage : method,
          .BasTarih = LocalizationConvert::GetFirstDayDateofYear(Today()),
          .BitTarih = LocalizationConvert::GetLastDayDateOfYear(Today()),
          .EkMaliyetVar = MaliyetTablosuKontrol(),
          .SubelerDahil = GV().SubeDahilMaliyetSis,
          .MaliyetMerkezSubeKodu = GV().MerkezKodu};
}

std::vector<CostRunSettings> WithEarlierMonths(const CostRunSettings& settings) {
  std::vector<CostRunSettings> runs;
  CostRunSettings month = settings;
  month.OncekiDonem = true;
  // Each step starts on the day after the last month's end. With an end date of 15 March the loop
  // adds 1 to 31 January and the whole of February, then stops at 1 March; with one in January it
  // adds nothing.
  for (month.BasTarih = LocalizationConvert::GetFirstDayDateofYear(settings.BitTarih);
       month.BasTarih < AyBasiVer(settings.BitTarih); month.BasTarih = month.BitTarih + 1) {
    month.BitTarih = LocalizationConvert::GetLastDayDateOfMonth(month.BasTarih);
    runs.push_back(month);
  }
  // The run itself keeps its own dates and its own OncekiDonem.
  runs.push_back(settings);
  return runs;
}

QString SelectedStocksSql(const CostRunSettings& settings) {
  QString sql = FormatSQL("SELECT STSABIT.STOK_KODU FROM STSABIT #0", NoLockHint());
  // Both cases end inside a WHERE, so what follows can start with AND. A card without a
  // TBLSTSABITEK row, or with a NULL TUR, is taken only under tkHepsi.
  if (settings.TurKisitlamasi == tkHepsi)
    sql += " WHERE 1 = 1";
  else
    sql +=
        FormatSQL(" INNER JOIN TBLSTSABITEK EK #0 ON EK.STOK_KODU = STSABIT.STOK_KODU WHERE EK.TUR #1 #2",
                  NoLockHint(), settings.TurKisitlamasi == tkHamAmbTicMal ? "NOT IN" : "IN", kProducedKinds);
  sql += CodeConditions(settings);
  if (settings.SQLWhereCaluse.contains("WHERE", Qt::CaseInsensitive)) {
    const QString restricted = "SELECT STOK_KODU FROM STOKANA " + settings.SQLWhereCaluse;
    RequireReadOnlySelect(restricted);
    sql += " AND STSABIT.STOK_KODU IN (" + restricted + ")";
  }
  return "(" + sql + ")";
}

QString TarihKisiti(const CostRunSettings& settings, const QString& table) {
  // The upper bound is the day after BitTarih and is left out, so movements with a time of day on
  // the last day still count: for 1 to 31 March the test is >= 1 March and < 1 April.
  return FormatSQL(" AND #0.STHAR_TARIH >= $1 AND #0.STHAR_TARIH < $2", table, SqlDate(settings.BasTarih),
                   SqlDate(settings.BitTarih + 1));
}

bool DovizMaliyetHesaplanacakMi() { return QStringView(u"AFIU").contains(GV().Dovizli_Muhasebe); }

QString ParametreMetni(const CostRunSettings& settings) {
  if (!GV().Log_Tutulacak) return {};
  // Names are looked up by enum number, so their order has to follow the enums; value() gives an
  // empty text for a number beyond the list.
  const QStringList parameters{
      "MaliyetTipi:" +
          QStringList{"", "Ağırlıklı", "Fifo", "Lifo"}.value(static_cast<int>(settings.MaliyetTipi)),
      "Yıllıkİşlem:" + YesNoLetter(settings.YillikIslem),
      "BaşlangıçTarihi:" + DateToSQLStr(settings.BasTarih),
      "BitişTarihi:" + DateToSQLStr(settings.BitTarih),
      "ŞubelerDahil:" + YesNoLetter(settings.SubelerDahil),
      "ŞubeBazındaMaliyetHesapla:" + YesNoLetter(settings.SubeBazMaliyetHesapla),
      "MaliyetMerkeziŞubeKodu:" + QString::number(settings.MaliyetMerkezSubeKodu),
      "HesapDöngüSayısı:" + QString::number(settings.DonguSayisi),
      "SatıştanİadelerOrtalamaFiyatla:" + YesNoLetter(settings.SatIadeDonemORtFiyDegerlen),
      "ÖncekiDönemMaliyetYenidenOluştur:" + YesNoLetter(settings.OncekiDonem),
      "EkMaliyetDağıt:" + QStringList{"Hiçbiri", "E", "H", "SerbestHariç"}.value(settings.EkMaliyetVar),
      "EsnekYapılandırmaMaliyet:" + YesNoLetter(settings.YapKodBazindaMaliyet),
      "ÇalıştırmaTürü:" +
          QStringList{"HamAmbTicMal", "MamYarMamYarUr", "Hepsi"}.value(settings.TurKisitlamasi)};
  return " Parametreler(" + parameters.join(", ") + ")";
}
