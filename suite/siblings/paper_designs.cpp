#include "suite/siblings/paper_designs.h"

#include <QPrinter>
#include <QTextDocument>

#include "core/baselib/numbers.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/system/paths.h"
#include "reporting/printing/design_libraries.h"

namespace {

// What one call prints: a paper, a bordro, or the bordros of a range.
struct Request {
  int design_type = 0;
  QString table;
  int side = 1;  // 1 papers taken, 2 papers given
  QString first;
  QString last;
  TDateTime first_date = 0;
  TDateTime last_date = 0;
  bool paper = false;
};

bool IsPaperTable(const QString& table) {
  return QStringList{"MCEK", "MSEN", "BCEK", "BSEN"}.contains(table.toUpper());
}

QString Cells(const QStringList& cells, const char* tag = "td") {
  QString row = "<tr>";
  for (const QString& cell : cells) row += QString("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
  return row + "</tr>";
}

QString Where(const Request& request) {
  if (request.paper) return FormatSQL("SC_NO = $0", request.first);
  const QString bordro = request.side == 1 ? "SC_ALB_NO" : "SC_VERB_NO";
  const QString date = request.side == 1 ? "SC_GIRTRH" : "SC_CIKTRH";
  QString where = FormatSQL(bordro + " >= $0 AND " + bordro + " <= $1", request.first,
                            request.last.isEmpty() ? request.first : request.last);
  if (request.first_date > 0) where += FormatSQL(" AND " + date + " >= $0", DateToSQLStr(request.first_date));
  if (request.last_date > 0) where += FormatSQL(" AND " + date + " <= $0", DateToSQLStr(request.last_date));
  return where;
}

QString Page(const Request& request) {
  const bool taken = request.side == 1;
  QString html = QString("<html><body><h3>%1</h3>")
                     .arg(QString(request.paper ? "Çek/Senet"
                                  : taken       ? "Alındı Bordrosu"
                                                : "Verildi Bordrosu")
                              .toHtmlEscaped());
  if (!IsPaperTable(request.table)) return html + "</body></html>";
  html +=
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" +
      Cells({"Bordro No", "Evrak No", "Cari", "Vade Tarihi", "Asıl Borçlu", "Tutar", "Döviz Tutarı"}, "th");
  double total = 0;
  const QString sql =
      "SELECT * FROM " + request.table.toUpper() + " WHERE " + Where(request) +
      (taken ? " ORDER BY SC_ALB_NO, VADETRH, SC_NO" : " ORDER BY SC_VERB_NO, VADETRH, SC_NO");
  for (const auto& row : TXQuery(sql)) {
    total += row["TUTAR"].AsFloat();
    html +=
        Cells({row[taken ? "SC_ALB_NO" : "SC_VERB_NO"].AsString(), row["SC_NO"].AsString(),
               row[taken ? "SC_VERENK" : "SC_VERILENK"].AsString(), DateToStr(row["VADETRH"].AsDateTime()),
               row["SC_ABORCLU"].AsString(), FloatToStrDec(2, false, row["TUTAR"].AsFloat()),
               FloatToStrDec(2, false, row["DOVTUT"].AsFloat())});
  }
  html += Cells({"", "", "", "", "Toplam", FloatToStrDec(2, false, total), ""}, "th");
  return html + "</table></body></html>";
}

QString WritePdf(const Request& request, const QString& folder) {
  ForceDirectories(folder);
  QString name = (request.paper ? "CekSenet_" : "Bordro_") + request.first;
  if (!request.last.isEmpty() && request.last != request.first) name += "_" + request.last;
  const QString path = IncludeBackslash(folder) + name + ".pdf";
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(NativePath(path));
  QTextDocument page;
  page.setHtml(Page(request));
  page.print(&printer);
  return path;
}

void Note(const char* entry, const Request& request, const QString& extra = {}) {
  QString call = QString("%1 %2 %3 %4 %5")
                     .arg(entry)
                     .arg(request.design_type)
                     .arg(request.table)
                     .arg(request.side)
                     .arg(request.first);
  if (!request.paper && !request.last.isEmpty()) call += " " + request.last;
  if (request.first_date > 0 || request.last_date > 0)
    call += " " + (request.first_date > 0 ? DateToStr(request.first_date) : QString("-")) + " " +
            (request.last_date > 0 ? DateToStr(request.last_date) : QString("-"));
  PaperDesignCalls() << call + extra;
}

}  // namespace

QStringList& PaperDesignCalls() {
  static QStringList calls;
  return calls;
}

void RegisterPaperDesignLibrary() {
  RegisterLibrary(kBordroDesignLibrary)
      .Add(kCekSenetBasim,
           [](const IDataGlobal&, int design_type, const QString& table, int side, const QString& number) {
             const Request request{
                 .design_type = design_type, .table = table, .side = side, .first = number, .paper = true};
             Note("CekSenetBasim", request);
             WritePdf(request, GetTempDir());
           })
      .Add(kBordroBasim,
           [](const IDataGlobal&, int design_type, const QString& table, int side, const QString& number) {
             const Request request{.design_type = design_type, .table = table, .side = side, .first = number};
             Note("BordroBasim", request);
             WritePdf(request, GetTempDir());
           })
      .Add(kTopluBordroBasim,
           [](const IDataGlobal&, int design_type, const QString& table, const QString& first,
              const QString& last, TDateTime first_date, TDateTime last_date, int side) {
             const Request request{.design_type = design_type,
                                   .table = table,
                                   .side = side,
                                   .first = first,
                                   .last = last,
                                   .first_date = first_date,
                                   .last_date = last_date};
             Note("TopluBordroBasim", request);
             WritePdf(request, GetTempDir());
           })
      .Add(kBordroEPostaBasim,
           [](const IDataGlobal&, int design_type, const QString& table, const QString& number, int side,
              int design, QString& html) {
             const Request request{.design_type = design_type, .table = table, .side = side, .first = number};
             Note("EPostaBasim", request, QString(" %1").arg(design));
             html = Page(request);
           })
      .Add(kBordroEPostaBasimWithPDF,
           [](const IDataGlobal&, int design_type, const QString& table, const QString& number, int side,
              int design, const QString& folder, QString& pdf_file) {
             const Request request{.design_type = design_type, .table = table, .side = side, .first = number};
             Note("EPostaBasimWithPDF", request, QString(" %1").arg(design));
             pdf_file = WritePdf(request, folder);
           });
}
