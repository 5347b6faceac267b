/*
 * Gives a count list out in two ways: through the print design library, or as an HTML table built
 * here from the stored lines.
 */
#include "stock/counts/entry/count_print.h"

#include "core/baselib/siblings.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {
constexpr char kDesignLibrary[] = "DIZAYN.DLL";
}

void SayimListesiYazdir(const QString& count_code) {
  // Loaded once, for as long as the module lives.
  static std::shared_ptr<const Library> library;
  // A load that gives nothing is not remembered, so the next call tries again.
  if (!library) library = LoadDLL(Session().Prog_Dir + kDesignLibrary);
  if (const auto print = GuardedExport(library, kSayimListesiBasim))
    print(CreateDataGlobal(), kCountListDesign, count_code);
}

// Texts are escaped before they go into the table, as a stock name with "<" or "&" would otherwise
// break the markup.
QString CountListHtml(const QString& count_code) {
  QString html = "<h3>" + count_code.toHtmlEscaped() +
                 "</h3><table border=1 cellspacing=0 cellpadding=3>"
                 "<tr><th>Stok Kodu</th><th>Stok Adı</th><th>Depo</th><th>Hücre</th><th>Sayım Personeli</th>"
                 "<th>Miktar</th></tr>";
  for (const auto& row : TXQuery(
           "SELECT * FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU = $0 ORDER BY STOK_KODU, INCKEYNO", count_code)) {
    // A quantity of -1 or less leaves its cell empty, while 0 is printed as a counted zero;
    // MiktarEkr uses the same limit.
    const double quantity = row["MIKTAR"].AsFloat();
    html += "<tr><td>" + row["STOK_KODU"].AsString().toHtmlEscaped() + "</td><td>" +
            row["CLC_STOKADI"].AsString().toHtmlEscaped() + "</td><td>" + row["DEPO_KODU"].AsString() +
            "</td><td>" + row["HUCREKODU"].AsString().toHtmlEscaped() + "</td><td>" +
            row["CLC_SICILNO"].AsString().toHtmlEscaped() + "</td><td align=right>" +
            (quantity <= -1 ? QString() : QString::number(quantity)) + "</td></tr>";
  }
  return html + "</table>";
}
