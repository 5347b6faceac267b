/*
 * Holds two separate measurements around trade documents. One computes the totals of an invoice
 * held in memory, at 50 and at 500 lines, to see how the time grows with the lines. The other
 * refills the parameter records of a branch again and again, against SQLite reading the parameter
 * tables directly.
 */
#include "bench/bench.h"
#include "bench/big_company.h"
#include "database/cache/parameter_cache.h"
#include "platform/base/exception.h"
#include "tests/support/trade_totals.h"
#include "trade/totals/document_parameters.h"

namespace {

// A sales invoice with line and general discounts, three VAT rates, a currency line and withholding per line.
MemoryDocument Invoice(int lines) {
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.ust.Gen_Isk[0].O = 5;
  doc.ust.Gen_Isk[1].O = 2;
  doc.prm.Isk_Farkli_Hesap = u'H';
  doc.prm.FAT_ALTM2_VARMI = u'E';
  doc.prm.FAT_ALTM2_TANIM = "TEVKİFAT";
  doc.prm.TEV_KDV_KOD_DEGIS = u'E';
  static constexpr double kRates[] = {1, 10, 20};
  for (int number = 0; number < lines; ++number) {
    TGnlKalem& line = doc.Line(QString("STK-%1").arg(number, 5, 10, QChar('0')), 1 + number % 7,
                               10 + (number * 37 % 1000) / 7.0, kRates[number % 3]);
    // The discounts repeat after 4 and after 5 lines, so a pair of them comes back only after 20.
    line.STra_SatIsk = number % 4 * 2.5;
    line.STra_SatIsk2 = number % 5;
    if (number % 3 == 2) line.TDKod2 = "T";
    if (number == 1) {
      line.STra_DOVTIP = 2;
      line.STra_DOVFIAT = 2.5;
    }
  }
  doc.codes = std::make_unique<TTevkifatManager>();
  return doc;
}

double Compute(int lines) {
  MemoryDocument doc = Invoice(lines);
  // The invoice is built once, outside the timing, and the same document is computed in every run.
  const double seconds = BestSeconds(5, [&] { doc.Compute(false); });
  if (doc.ust.GenelToplam <= 0 || doc.ust.DovizTut <= 0 || doc.tevkifat_yedek.IsEmpty())
    throw Exception("The totals computed nothing.");
  return seconds;
}

// In a company whose invoices withhold per line.
double ComputeWithCodes(int lines) {
  Company company;
  // The parameter and the code are in place before the invoice and its code manager are made.
  company.ProgramParameter("FATURA", "SATIRBAZITEVKIFAT", "E");
  company.Insert("TBLTEVKIFATKOD", {{"OZELKOD", "T"}, {"PAY", 5}, {"PAYDA", 10}});
  return Compute(lines);
}

}  // namespace

GROWTH_CASE(
    TotalsGrowth, "totals-growth", 3, [] { return ComputeWithCodes(50); },
    [] { return ComputeWithCodes(500); });

BENCH_CASE(ParamFill, "param-fill") {
  const Company company("param-fill", [](Company& empty) { empty.Branch(2); });
  const int calls = Scaled(200);
  // Starts zeroed, so a MikOndHane of 0 at the end means that the fill brought nothing.
  TSatisAlisParam records{};
  const double ours = Seconds([&] {
    for (int call = 0; call < calls; ++call) {
      // Drops what the cache holds, so each call has to read the tables again.
      ClearAllQuery();
      FaturaParametreleriCache(nullptr, records, 2);
    }
  });

  SqliteCopy copy(company);
  int rows = 0;
  const double floor = Seconds([&] {
    for (int call = 0; call < calls; ++call) {
      // Assigned here and added to below: at the end `rows` holds the count of the last round
      // only, which is enough for the check.
      rows = copy.ReadAll("SELECT * FROM TBLSFATUPRM WHERE SUBE_KODU = 2");
      rows += copy.ReadAll(
          "SELECT TBLAFATUPRM.*, PRM.OKOD1_ALMUHKODD, PRM.ALIS_KODU_1, PRM.ALIS_KODU_2, PRM.ALIS_KODU_3, "
          "PRM.ALIS_KODU_4, PRM.ALIS_KODUN_DEGERI_1, PRM.ALIS_KODUN_DEGERI_2, PRM.ALIS_KODUN_DEGERI_3, "
          "PRM.ALIS_KODUN_DEGERI_4 FROM TBLAFATUPRM INNER JOIN TBLPARAM PRM ON "
          "(TBLAFATUPRM.SUBE_KODU = PRM.SUBE_KODU) WHERE TBLAFATUPRM.SUBE_KODU = 2");
      for (const char* table : {"TBLMUHAPRM", "TBLSTOKPARAM", "URMPAR", "TBLDEPPARAM", "TBLCRMPARAM",
                                "TBLMRP2PARAM", "TBLEARSIVPRM", "TBLEFATPRM"})
        rows += copy.ReadAll(QString("SELECT * FROM ") + table);
    }
  });
  if (rows == 0 || records[0].MikOndHane == 0) throw Exception("No parameters were read.");
  return {ours, floor};
}
