/*
 * Renders bank transfers from BNKLOGTRA as a simple HTML table, either as text or as a PDF file.
 * Each registered entry packs its arguments into a Request, notes the call in BankDesignCalls and
 * then uses Page directly or through WritePdf. The design type and design number appear only in
 * the note and do not change the page.
 */
#include "suite/siblings/bank_designs.h"

#include <QPrinter>
#include <QTextDocument>

#include "core/baselib/numbers.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/dataset/xquery.h"
#include "finance/banks/transfers/bank_design_library.h"
#include "platform/system/paths.h"

namespace {

// What a call asks for. A day of 0 and an empty receipt mean that no such filter applies; outside
// a batch only kind and reference select rows.
struct Request {
  int kind = 0;
  QString reference;
  QString receipt;
  TDateTime day = 0;
  bool batch = false;
};

// Builds the note as entry, design type, kind, reference, receipt, day and "toplu" or "tek".
// HavaleEftBasim with design type 5, kind 2, reference R1, receipt D9 and no day gives
// "HavaleEftBasim 5 2 R1 D9 - tek".
QString Arguments(const char* entry, int design_type, const Request& request) {
  return QString("%1 %2 %3 %4 %5 %6 %7")
      .arg(entry)
      .arg(design_type)
      .arg(request.kind)
      .arg(request.reference, request.receipt, request.day > 0 ? DateToStr(request.day) : "-")
      .arg(request.batch ? "toplu" : "tek");
}

// A line of a table; every value is escaped.
QString Row(const QStringList& cells) {
  QString row = "<tr>";
  for (const QString& cell : cells) row += "<td>" + cell.toHtmlEscaped() + "</td>";
  return row + "</tr>";
}

// A single transfer is selected by kind and reference. A batch ignores the reference and narrows
// the kind by receipt, by day or by both; with neither, it holds all rows of that kind.
QString Page(const Request& request) {
  QString where = "ISLEMTIPI = " + QString::number(request.kind);
  if (!request.batch) {
    where += " AND REFERANSNO = " + SQLQuotedStr(request.reference);
  } else {
    if (!request.receipt.isEmpty()) where += " AND DEKONTNO = " + SQLQuotedStr(request.receipt);
    if (request.day > 0) where += " AND BNKOPTARIH = " + SQLQuotedStr(DateToSQLStr(request.day));
  }
  QString html = "<html><body><h3>Havale/EFT</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" +
                 Row({"Referans No", "Tarih", "Dekont No", "Hesap", "Karşı Hesap", "IBAN", "B/A", "Tutar"});
  for (const auto& row : TXQuery("SELECT * FROM BNKLOGTRA WHERE " + where + " ORDER BY REFERANSNO"))
    html += Row({row["REFERANSNO"].AsString(), DateToStr(row["BNKOPTARIH"].AsDateTime()),
                 row["DEKONTNO"].AsString(), row["KAVHESKODU"].AsString(), row["KARSIHESKOD"].AsString(),
                 row["KARSIIBANNO"].AsString(), row["BA"].AsString(),
                 FloatToStrDec(2, false, row["TUTAR"].AsFloat())});
  return html + "</table></body></html>";
}

// The name follows from the request: reference R1 gives HavaleEft_R1.pdf, and a batch gives
// HavaleEftToplu.pdf. A second print of the same kind into the same folder therefore writes to the
// same path.
QString WritePdf(const Request& request, const QString& folder) {
  ForceDirectories(folder);
  const QString name = request.batch ? "HavaleEftToplu" : "HavaleEft_" + request.reference;
  const QString path = IncludeBackslash(folder) + name + ".pdf";
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(NativePath(path));
  QTextDocument page;
  page.setHtml(Page(request));
  page.print(&printer);
  return path;
}

}  // namespace

// The list is created on first use and returned by reference, so a caller can read it and also
// clear it. Nothing here shortens it.
QStringList& BankDesignCalls() {
  static QStringList calls;
  return calls;
}

void RegisterBankDesignLibrary() {
  RegisterLibrary(kBankDesignLibrary)
      .Add(kHavaleEftBasim,
           [](const IDataGlobal&, int design_type, int kind, const QString& reference, const QString& receipt,
              TDateTime day, bool batch) {
             const Request request{kind, reference, receipt, day, batch};
             BankDesignCalls() << Arguments("HavaleEftBasim", design_type, request);
             WritePdf(request, GetTempDir());
           })
      .Add(kBankEPostaBasim,
           [](const IDataGlobal&, int design_type, int kind, const QString& reference, const QString& receipt,
              TDateTime day, bool batch, int design, QString& html) {
             const Request request{kind, reference, receipt, day, batch};
             BankDesignCalls() << Arguments("EPostaBasim", design_type, request) + QString(" %1").arg(design);
             html = Page(request);
           })
      .Add(kBankEPostaBasimWithPDF,
           [](const IDataGlobal&, int design_type, int kind, const QString& reference, const QString& receipt,
              TDateTime day, bool batch, int design, const QString& folder, QString& html) {
             const Request request{kind, reference, receipt, day, batch};
             BankDesignCalls() << Arguments("EPostaBasimWithPDF", design_type, request) +
                                      QString(" %1").arg(design);
             // The html argument carries the path of the PDF here, not markup.
             html = WritePdf(request, folder);
           });
}
