/*
 * Keeps a trade document in its own members and lends DocumentTotals pointers to them, so what the
 * computation writes stays readable here afterwards. Lines are added first, then Compute runs,
 * then VatRows and NetLines read the outcome.
 */
#include "tests/support/trade_totals.h"

#include "core/baselib/numbers.h"

MemoryDocument::MemoryDocument() {
  kds[kdstTutar] = 2;
  kds[kdstFiyat] = 2;
  kds[kdstDovTutar] = 2;
  kds[kdstDovFiyat] = 4;
  // Line copies this date into each line it adds, so another date has to be set before the lines
  // are.
  ust.Tarih = EncodeDate(2026, 3, 2);
  ust.Sube = 1;
  ust.Cari.Kod = "C1";
}

TGnlKalem& MemoryDocument::Line(const QString& stock, double quantity, double price, double vat) {
  // A deque keeps references to its elements valid when it grows at the end, so a test may hold
  // this line while adding more.
  TGnlKalem& line = lines.emplace_back();
  line.STra_KOD = stock;
  line.STra_GCMIK = quantity;
  line.STra_BF = price;
  line.Yed_Bf = price;
  line.STra_KDV = vat;
  line.STra_GC = u'C';
  line.STra_TAR = ust.Tarih;
  // Lend and NetLines pair line and backup by index, so both deques must stay equally long.
  backups.emplace_back();
  return line;
}

TotalsDocument MemoryDocument::Lend() {
  TotalsDocument document{.Ust = &ust,
                          .Prm = &prm,
                          .KDSVal = &kds,
                          .VadeTop = &vade,
                          .KdvTop = &kdv,
                          .TevkifatTop = &tevkifat,
                          .TevkifatTopYedek = &tevkifat_yedek,
                          .TevkifatKdvTop = &tevkifat_kdv,
                          .TevkifatQ = codes.get(),
                          .Ek = &ek,
                          .Yeni = yeni,
                          .CarideBolunsun = caride_bolunsun};
  // Only the lines present now are listed; one added later needs a new Lend.
  for (std::size_t index = 0; index < lines.size(); ++index) {
    document.Kalemler.push_back(&lines[index]);
    document.YedekKalemler.push_back(&backups[index]);
  }
  document.Trace = [this](const QString& step, const QString&) { trace << step; };
  return document;
}

void MemoryDocument::Compute(bool ilk_atama) {
  TotalsDocument document = Lend();
  DocumentTotals(document).ToplamOlustur(ilk_atama, false);
}

std::vector<std::tuple<double, double, double>> MemoryDocument::VatRows() const {
  std::vector<std::tuple<double, double, double>> rows;
  // A row is dropped only when rate and base are both zero: rate 0 with base 100 stays.
  for (const TKdvDetay& row : ust.KDVDetay)
    if (row.Oran != 0 || row.Matrah != 0) rows.emplace_back(row.Oran, RoundDecimal(4, row.Matrah), row.Deger);
  return rows;
}

// Takes the net price from the backup and the quantity from the line, 9.5 times 3 giving 28.5, and
// rounds once after adding up.
double MemoryDocument::NetLines() const {
  long double total = 0;
  for (std::size_t index = 0; index < lines.size(); ++index)
    total += static_cast<long double>(backups[index].STra_NF) * lines[index].STra_GCMIK;
  return RoundDecimal(6, static_cast<double>(total));
}
