#include "bench/bench.h"
#include "dashboards/designed/designed_engine.h"
#include "platform/base/exception.h"
#include "tests/support/dashboards.h"
#include "tests/support/http_server.h"

namespace {

// Sales of fifty regions, as a REST service answers them.
QByteArray SalesReply(int rows) {
  QByteArray json = R"({"data":[)";
  for (int i = 0; i < rows; ++i) {
    if (i > 0) json += ',';
    json += R"({"BOLGE":"Bölge )" + QByteArray::number(i % 50) + R"(","TUTAR":)" +
            QByteArray::number(i * 1.25) + R"(,"ADET":)" + QByteArray::number(i % 7) + "}";
  }
  return json + "]}";
}

// A pie of the service's rows: fetched, narrowed by a restriction of the form, and turned into its call.
double PieOfRows(int rows) {
  Company company;
  HttpServer server;
  server.Answer("GET /sales", {200, SalesReply(rows)});
  AddRestDataSet(company, 1, server.Url("/sales"), {{"RCROOT", "data"}});
  AddVisual(company, 1, 1, gtPie,
            {{"BASLIK", "Satışlar"}, {"BASLIK_SAHASI", "BOLGE"}, {"SAHALAR1", "TUTAR"}});
  const TFilterDic filters{{1, {"ADET|GT|0|edtAdet|0"}}};
  const TDWEngine engine(filters);
  QString call;
  const double seconds = BestSeconds(5, [&] {
    TExportDataList tables;
    call = engine.AddWidgetStr(1, 1, tables, false);
  });
  if (!call.startsWith("AddWidget('1'")) throw Exception("The pie was not drawn.");
  return seconds;
}

}  // namespace

GROWTH_CASE(
    RestVisualGrowth, "rest-visual-growth", 3, [] { return PieOfRows(Scaled(1'000)); },
    [] { return PieOfRows(Scaled(10'000)); });
