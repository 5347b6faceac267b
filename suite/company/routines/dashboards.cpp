#include "suite/tsql/engine.h"

// What the dashboards call in the company database. All of it only reads.

namespace {

// Oracle: FUNCTION KURBUL (SIRA NUMBER, TARIH DATE, CEVRIM NUMBER, X NUMBER) RETURN NUMBER, the same reading.
// The rate of one unit of the currency on the day: that day's row, else the last before it, else the first
// after it; CEVRIM 1 to 4 is the rate kind as the company's conversion parameter counts it. Local money is 1.
QVariant RateOfDay(tsql::Call& call) {
  const int currency = call.Argument("SIRA").toInt();
  if (currency == 0) return 1.0;
  static const char* const kRates[] = {"DOV_ALIS", "DOV_SATIS", "EFF_ALIS", "EFF_SATIS"};
  const int kind = call.Argument("CEVRIM").toInt() - 1;
  const QString field = kRates[kind >= 0 && kind < 4 ? kind : 0];
  const DbParameters parameters{{"currency", currency}, {"day", call.Argument("TARIH")}};
  const QString unit =
      " / (SELECT CASE WHEN ISNULL(BIRIM, 0) = 0 THEN 1 ELSE BIRIM END FROM KAVREL..KUR WHERE SIRA = "
      ":currency)";
  // Companies since the new lira keep their rates in YTLDOVIZ, older ones in DOVIZ.
  for (const char* table : {"KAVREL..YTLDOVIZ", "KAVREL..DOVIZ"}) {
    for (const QString& day :
         {QString("(SELECT MAX(TARIH) FROM ") + table + " WHERE SIRA = :currency AND TARIH <= :day)",
          QString("(SELECT MIN(TARIH) FROM ") + table + " WHERE SIRA = :currency AND TARIH > :day)"}) {
      const QVariant rate = call.Scalar(
          "SELECT " + field + unit + " FROM " + table + " WHERE SIRA = :currency AND TARIH = " + day,
          parameters);
      if (!rate.isNull()) return rate;
    }
  }
  return 0.0;
}

// Oracle: FUNCTION INTERNALCARISKBUL (...) RETURN a table of one row with TOPL, the same reckoning.
// An account's total risk as the card keeps it: its papers and open orders, with the balance it owes added
// and the balance owed to it taken off.
void AccountRisk(tsql::Call& call) {
  call.Execute(
      "SELECT ISNULL(CARISK, 0) + ISNULL(CCRISK, 0) + ISNULL(SARISK, 0) + ISNULL(SCRISK, 0) + "
      "ISNULL(CM_BORCT, 0) - "
      "ISNULL(CM_ALACT, 0) TOPL FROM TBLCASABIT WHERE CARI_KOD = @CARI",
      {});
}

// Oracle: PROCEDURE KSP_CIZELGEPLAN_OZET (STOK, YAPKOD, BAS, BIT VARCHAR2) fills TBLTEMPTABLE with
// STRINGVALUE, STRINGVALUE2, DATEVALUE and FLOATVALUE from the same SELECT. What the open work orders of a
// product plan to deliver per day of the period.
void PlannedProduction(tsql::Call& call) {
  call.Execute(
      "SELECT CAST(TESLIM_TARIHI AS DATE) TARIH, SUM(MIKTAR - ISNULL(URETILEN, 0)) MIKTAR FROM TBLISEMRI "
      "WHERE STOK_KODU = @STOK_KODU AND ISNULL(YAPKOD, '') = ISNULL(@YAPKOD, '') AND KAPALI = 'H' "
      "AND TESLIM_TARIHI >= CAST(@BASTAR AS DATETIME) AND TESLIM_TARIHI < DATEADD(DAY, 1, CAST(@BITTAR AS "
      "DATETIME)) "
      "AND MIKTAR > ISNULL(URETILEN, 0) GROUP BY CAST(TESLIM_TARIHI AS DATE) ORDER BY 1");
}

// Oracle: PROCEDURE KSP_KAYNAK_BAKIYE fills TBLTEMPTABLE with INTEGERVALUE, STRINGVALUE, STRINGVALUE2 and
// FLOATVALUE from the same SELECT.
// How much of its life each production resource has used, in percent.
void ResourceLife(tsql::Call& call) {
  call.Execute(
      "SELECT INCKEYNO KAYNAK_ID, KAYNAK_KODU, KAYNAK_ISMI, CASE WHEN ISNULL(OMUR, 0) = 0 THEN 0 ELSE "
      "ISNULL(KULLANILAN, 0) * 100.0 / OMUR END OMUR_ORANI FROM TBLURETKAYNAK ORDER BY KAYNAK_KODU");
}

}  // namespace

void AddDashboardRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{"KURBUL", "@SIRA INT, @TARIH DATETIME, @CEVRIM INT, @X INT",
                                  "DECIMAL(28,8)", RateOfDay});
  engine.Add(tsql::TableFunction{"INTERNALCARISKBUL",
                                 "@MOD CHAR(1), @TOPLAM VARCHAR(3), @CARI VARCHAR(15), @TARIH DATETIME, "
                                 "@SIPNO VARCHAR(15), @DIGER VARCHAR(15)",
                                 "TOPL DECIMAL(28,8)", AccountRisk});
  engine.Add(
      tsql::Procedure{"KSP_CIZELGEPLAN_OZET",
                      "@STOK_KODU VARCHAR(35), @YAPKOD VARCHAR(15), @BASTAR VARCHAR(30), @BITTAR VARCHAR(30)",
                      PlannedProduction});
  engine.Add(tsql::Procedure{"KSP_KAYNAK_BAKIYE", "", ResourceLife});
}
