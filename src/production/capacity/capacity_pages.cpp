/*
 * Builds HTML pages from the load ratios of stations, machines and the factory. A page method
 * first reduces the periods to axis points, then asks the engine for one ratio per entity and
 * point, gathers the markup line by line and lets WritePage save it and remember its path. On the
 * chart pages the helpers must run in a fixed order (head, chart lines, tail, table start, rows,
 * total), because each leaves script or markup open for the next. Element ids and the positions
 * inside a chart point are shared between the helpers and the page script.
 */
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "platform/system/paths.h"
#include "production/capacity/capacity_engine.h"
#include "production/mrp/mrp_utilities.h"
#include "scripting/files/strings_controller.h"

// The result pages of a capacity run: the summary chart and table pages and a station's detail page, written
// as files that a browser shows. Texts from the database are escaped where they stand in a page, and written
// as escaped string literals where they stand in page script; the navigation tokens keep the codes as they
// are, for the host reads them.

namespace {

// Keeps rounding noise from raising a warning: 100.00000000001 still counts as full, 100.01 as
// over.
constexpr double kTolerance = 1e-10;
constexpr int kPlanningModule = 16;
// These numbers belong to the planning module and go through Message, unlike the common ones
// below, which go through Common.
constexpr int kTurn = 3876, kFactoryTotal = 3877, kLoadByPeriod = 3878, kOverCapacity = 3879,
              kPeriodOverCapacity = 3880, kFactory = 2782;

bool OverCapacity(double ratio) { return ratio > 100 + kTolerance; }
QString Message(int number) { return GetModulMessageText(number, kPlanningModule); }
QString Html(const QString& text) { return text.toHtmlEscaped(); }

// The pages' own words, common to all modules.
constexpr int kActualData = 98974;
constexpr int kDateLabel = 98975;
constexpr int kPeriodLabel = 98976;
constexpr int kCapacity = 98977;
constexpr int kMachineDetails = 98978;
constexpr int kReload = 98979;
constexpr int kCapacityReport = 98980;
constexpr int kStation = 98981;
constexpr int kBack = 98982;
constexpr int kStationReport = 98983;
constexpr int kMachine = 98984;
constexpr int kStationTotal = 98985;
// The constants are kept positive and negated here, so kReload asks for message -98979.
QString Common(int number) { return GetMessageText(-number); }
// A text inside a page script's single-quoted string.
QString ScriptText(const QString& text) {
  // Backslashes are doubled first; done after the quotes, the step would double the backslash just
  // put before a quote, and that quote would end the string. The HTML escaping comes last because
  // the tooltip script uses the string as markup.
  return Html(QString(text).replace('\\', "\\\\").replace('\'', "\\'"));
}
// A text in page script: a string literal in double quotes.
QString Script(const QString& text) {
  // A raw line break would end the literal, and a "</script>" inside a code would end the script
  // element, so "<" is written as \x3c. A code A"1 comes out as "A\"1" with its outer quotes.
  QString escaped;
  for (const QChar c : text) {
    if (c == u'\\' || c == u'"' || c == u'\'')
      escaped += QString("\\") + c;
    else if (c == u'<')
      escaped += "\\x3c";
    else if (c == u'\n')
      escaped += "\\n";
    else if (c == u'\r')
      escaped += "\\r";
    else
      escaped += c;
  }
  return "\"" + escaped + "\"";
}
// Two decimals with a point, whatever the locale.
QString Percent(double ratio) { return QString::number(ratio, 'f', 2); }
// The copies of a machine are told apart by decimals; the separator would end an id in the pages' selectors.
QString ElementId(const QString& id) { return QString(id).replace(',', '_').replace('.', '_'); }

// Gives a res: address into the resources of a DLL in the program folder, a scheme of the Internet
// Explorer engine. The backslash is added only when the folder does not already end with one.
QString Resource(const QString& name) {
  QString folder = Session().Prog_Dir;
  if (!folder.endsWith('\\')) folder += '\\';
  return "res://" + folder + "VUVOro.dll/BMP/" + name;
}

// The title is a planning message number and is escaped here; the style is put in as it stands, so
// it must be plain CSS without double quotes.
QString Warning(int title, const QString& style) {
  return "<img src=\"" + Resource("warn") + "\" title=\"" + Html(Message(title)) + "\" style=\"" + style +
         "\"/>";
}

// The points of one chart: per period, or per report period, the ratio the test gives.
struct Point {
  TDateTime start;
  // The period number sent to the host on a click. For a grouped point it is the number of the
  // group's first period, so it can differ from the number in the label.
  int number;
  QString label;  // "year / number"
  double ratio;
};

// Writes each point as a script array whose positions are a contract with the page script: 0 date,
// 1 ratio, 2 label, 3 series word, 4 period number, then the identity at 5 if asked for, and last
// the visible label. The tooltip reads 0 and 4, the click handlers read 4 and 5, and jqplot takes
// the point label from the last element.
QString PointsText(const std::vector<Point>& points, const QString& identity, bool with_identity) {
  QString text;
  for (const Point& p : points) {
    // Exactly 100 is still green; red begins above it.
    const QString colour = p.ratio <= 100 ? "#498b21" : "#fc0001";
    // The plotted value keeps two decimals while the visible label is rounded up, so 87.2 shows as
    // %88 and 100.01 as %101 rather than a harmless-looking 100.
    text += "[\"" + DateToSQLStr(p.start) + "\"," + Percent(p.ratio) + "," + Script(p.label) + "," +
            Script(Common(kActualData)) + "," + QString::number(p.number) + "," +
            (with_identity ? Script(identity) + "," : QString()) + "'<span style=\"color:" + colour +
            ";font-size:11px;\">%" + QString::number(std::ceil(p.ratio)) + "</span>'],";
  }
  // Each point ends with a comma, so the last one is removed. Without points the text stays empty
  // and the series becomes an empty array.
  if (text.endsWith(',')) text.chop(1);
  return text;
}

}  // namespace

// Gives the horizontal positions shared by the charts and the table rows. Each point holds at
// least one period, which lets the callers take periods.front() unchecked. The points refer to the
// engine's periods without owning them, so the result must not outlive these.
std::vector<TCapacityEngine::TAxisPoint> TCapacityEngine::Axis() const {
  std::vector<TAxisPoint> axis;
  // With ptDay each period becomes a point of its own, whatever its length, and keeps its own year
  // and number in the label.
  if (options_.RaporPeriodType == ptDay) {
    for (const auto& period : periods_)
      axis.push_back({{period.get()},
                      period->StartTime,
                      period->PeriodNo,
                      QString::number(period->PeriodYear) + " / " + QString::number(period->PeriodNo)});
    return axis;
  }
  for (const auto& group : period_groups_) {
    // An empty group has no first period to take a date from; leaving it out also keeps the
    // promise that a point has a period.
    if (group.empty()) continue;
    int year = 0;
    // The year comes back through the second argument, so this call must precede the label. Year
    // and number are those of the report period in which the group's first period starts.
    const int number = PeriodNumberOfDate(options_.RaporPeriodType, year, group.front()->StartTime);
    // The label carries the report period's number, but the point carries the first period's own
    // PeriodNo: a group starting with period 14 may be labelled as number 4 and still sends 14.
    axis.push_back({group, group.front()->StartTime, group.front()->PeriodNo,
                    QString::number(year) + " / " + QString::number(number)});
  }
  return axis;
}

// Saves a page in the temporary folder under the prefix and a time stamp, and returns its path. A
// true home marks the page as the summary that home_html_path_ names; other pages leave that path
// alone.
QString TCapacityEngine::WritePage(const QStringList& lines, const QString& prefix, bool home) {
  QLocale locale = QLocale::system();
  // Keeps thousands separators out of the number that becomes part of the file name.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The present moment as a number with up to 15 significant digits. A new name for a later page
  // leaves the earlier file in place, which the back link of a detail page needs.
  const QString stamp = locale.toString(FromQDateTime(QDateTime::currentDateTime()), 'g', 15);
  QString folder = GetTempDir();
  if (!folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
  const QString path = folder + prefix + stamp + ".html";
  // Replaced by every page written, so whoever needs the previous page must read it before calling
  // this method.
  last_html_path_ = path;
  if (home) home_html_path_ = path;
  TStringsControler::Instance().SaveListToFile(lines, path, true);
  return path;
}

// Returns the start of a chart page, up to and into the document-ready handler, which stays open:
// ChartLines adds its calls there and ChartTail closes it. The limits are raw script placed after
// the tick options of the x axis, so they must begin with a comma; an empty text lets the chart
// fit the axis to its points.
QStringList TCapacityEngine::ChartHead(const QString& x_limits) const {
  // The tooltip splits the point's date at the slashes and puts the second part first, so
  // 3/15/2024 reads 15.3.2024; a change of the date format in PointsText must be matched here. The
  // loader climbs by 0.01 every 10 ms until it reaches its value, so 0.5 takes about half a
  // second.
  QStringList page{
      "<html>",
      "<head>",
      "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\" />",
      "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1254\" />",
      "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + Resource("jqplcs") + "\" />",
      "<!--[if lt IE 9]><script type=\"text/javascript\" src=\"" + Resource("jexcnv") +
          "\"></script><![endif]-->",
      "<script type=\"text/javascript\" src=\"" + Resource("jquery") + "\"></script>",
      "<script type=\"text/javascript\" src=\"" + Resource("jpercl") + "\"></script>",
      "<style type=\"text/css\">",
      "html, body { border:none; font-family: Segoe UI, Frutiger, Tahoma, Helvetica, Helvetica Neue, "
      "Arial, sans-serif; }",
      "table.MainTable { border-collapse: collapse;color:#406684; }",
      "table.MainTable td, th { text-align: center;border: 1px solid #badbf2;padding:5px 5px; }",
      "table.MainTable th { font-size:12px; }",
      "table.MainTable th { background-color:#f4f9fd; }",
      ".divPie { text-align:center;margin-left:5px;margin-right:auto;width:90px;float:left;margin-top: "
      "-26px; }",
      ".detailButton, .detailButton2 { "
      "float:right;right:-5px;position:relative;top:123px;cursor:pointer;border:none; }",
      ".detailIstasyon, .detailIstasyon2 { "
      "float:right;right:-5px;position:relative;top:41px;cursor:pointer;border:none; }",
      ".Istasyon { text-decoration:none;color:#497190; }",
      ".cellDetail { text-decoration:none; }",
      ".jqplot-point-label { color: #6792b3; margin-top: -15px; }",
      ".mainTitles { color:#497190; font-family: Segoe UI, Frutiger, Tahoma, Helvetica, Helvetica Neue, "
      "Arial, sans-serif; "
      "font-size:1.2em;font-weight:inherit;float:left;margin-left:20px;top:-2px;position:relative; }",
      ".tdPie { width: 100px; }",
      "a:visited { color:#0066cc; }",
      "</style>",
      "</head>",
      "<script type=\"text/javascript\">",
      "var LoaderOptions = { width: 110, height: 190, progress: 0.0, value: '' };",
      "var periodChart;",
      "function loadPlot(args) {",
      "  $(args.obj).css({ 'margin-left': '15px', 'margin-right': '15px', 'margin-top': '0px', "
      "'margin-bottom': '0px' });",
      "  periodChart = $.jqplot($(args.obj).attr('id'), [args.series], {",
      "    seriesColors: [args.color],",
      "    cursor: { show: true, zoom: true, style: 'pointer', showTooltip: false },",
      "    highlighter: { show: true, sizeAdjust: 8, tooltipLocation: 'ne', tooltipOffset: 9,",
      "      tooltipContentEditor: function (str, seriesIndex, pointIndex, plot) {",
      "        var point = plot.data[seriesIndex][pointIndex]; var d = point[0].split('/');",
      "        return '<div style=\"background-color:white;border:1px #ddd solid;z-index:999;\">" +
          ScriptText(Common(kDateLabel)) + "' + d[1] + '.' + d[0] + '.' + d[2] + '<br/>" +
          ScriptText(Common(kPeriodLabel)) + "' + point[4] + '</div>'; } },",
      "    grid: { shadow: false, backgroundColor: '#ffffff', gridLineColor: '#badbf2', borderColor: "
      "'#f1f1f1', borderWidth: 0.5, drawGridlines: false, drawBorder: false },",
      "    seriesDefaults: { rendererOptions: { smooth: true, shadow: false, animation: { speed: 0, show: "
      "true } }, pointLabels: { show: true, escapeHTML: false } },",
      "    series: [{ label: 'RealActual', show: true }],",
      "    axesDefaults: { rendererOptions: { baselineColor: '#badbf2', drawBaseline: false }, "
      "tickRenderer: $.jqplot.CanvasAxisTickRenderer,",
      "      tickOptions: { show: true, showMark: false, textColor: '#497190', fontFamily: 'Segoe UI', "
      "fontSize: '7pt' } },",
      "    axes: { xaxis: { renderer: $.jqplot.DateAxisRenderer, tickOptions: { formatString: "
      "'%d.%m.%Y' }" +
          x_limits + " },",
      "            yaxis: { tickOptions: { show: false } } }",
      "  });",
      "}",
      "function hideSerie(list) { for (var i = 0; i < list.length; i++) { "
      "periodChart.series[list[i]].show = !periodChart.series[list[i]].show; } "
      "periodChart.replot({ resetAxes: true, clear: true }); }",
      "function hideAll(idx, value) { for (var i = 1; i <= idx; i++) { periodChart.series[i].show = "
      "value; } periodChart.replot({ resetAxes: true, clear: true }); }",
      "function LoadChart(args) {",
      "  if (args.value1 == 0) { $(args.obj).prev().css('cursor', 'default'); "
      "$(args.obj).prev().prev().css('cursor', 'default'); }",
      "  var loader = $(args.obj).percentageLoader(LoaderOptions);",
      "  loader.setProgress(args.value1); loader.setProgress(0);",
      "  if (args.value1 > 0) { var progress = 0; var timer = setInterval(function () {",
      "    progress = parseFloat((progress + 0.01).toPrecision(5)); loader.setProgress(progress);",
      "    if (!(progress < args.value1)) clearInterval(timer); }, 10); }",
      "}",
      "$(document).ready(function () {",
      "  $('.cellDetail').hover(function () { $(this).children('.detailIstasyon, .detailButton').hide(); "
      "$(this).children('.detailIstasyon2, .detailButton2').show(); },",
      "    function () { $(this).children('.detailIstasyon, .detailButton').show(); "
      "$(this).children('.detailIstasyon2, .detailButton2').hide(); });"};
  return page;
}

// Adds the two script calls that draw one entity's pie and period chart. The pie and chart names
// joined with the id must equal the element ids that EntityRow or TotalRow writes; the totals pass
// an empty id and full names.
void TCapacityEngine::ChartLines(QStringList& page, const QString& id, const QString& points, double overall,
                                 const QString& pie, const QString& chart) const {
  // The same script variable is assigned for each entity. That works because loadPlot takes the
  // array at once, before the next assignment.
  page << "  var RealActual = [" + points + "]";
  // The loader wants a fraction, so an overall ratio of 87.5 is passed as 0.875.
  page << "  LoadChart({ obj: $('#" + pie + id + "'), value1: " + FloatToSQLStr(overall / 100) +
              ", value3: 0 });";
  // The colour is inserted without quotes, so getColorOfRatio has to supply a complete script
  // expression.
  page << "  loadPlot({ obj: $('#" + chart + id +
              "'), series: RealActual, color: " + getColorOfRatio(overall) + " });";
}

// Binds the clicks and closes the ready handler and the script. Both arguments are script
// expressions evaluated on the click, hence the quotes inside them; the first serves the charts of
// class chrt from EntityRow, the second those of class chrt2 from TotalRow.
void TCapacityEngine::ChartTail(QStringList& page, const QString& row_click, const QString& total_click) {
  page << "  $('.chrt').bind('jqplotDataClick', function (ev, seriesIndex, pointIndex, data) { "
          "window.location.href = " +
              row_click + "; });";
  page << "  $('.chrt2').bind('jqplotDataClick', function (ev, seriesIndex, pointIndex, data) { "
          "window.location.href = " +
              total_click + "; });";
  page << "});" << "</script>";
  // These scripts may follow the code that uses them, because the ready handler runs only after
  // the document has been parsed.
  for (const char* name :
       {"jqpljs", "jcntxr", "jcnaxt", "jcatxr", "jhighl", "jpntla", "jcnvol", "jdatax", "jcurre", "jperl"})
    page << "<script type=\"text/javascript\" src=\"" + Resource(name) + "\"></script>";
  page << "<body>";
}

// Opens the table and its body, which TotalRow closes. The caption must arrive already escaped.
void TCapacityEngine::TableStart(QStringList& page, const QString& first_caption) const {
  // The width grows by 28 pixels for each period of the run, not for each axis point: 30 periods
  // give 1640 pixels.
  page << "<table class=\"MainTable\" style=\"width:" + QString::number(periods_.size() * 28 + 800) +
              "px;\">";
  page << "<thead><tr><th style=\"width:100px;\">" + first_caption + "</th><th style=\"width:118px;\">" +
              Html(Common(kCapacity)) + "</th><th>" + Html(Message(kLoadByPeriod)) + "</th></tr></thead>";
  page << "<tbody>";
}

// Writes one table row with the empty elements that the script fills. The link and the id must
// already be escaped markup, and detail_link must be an opening anchor tag only, since the row
// itself closes it after the pie.
void TCapacityEngine::EntityRow(QStringList& page, bool over, const QString& link, const QString& detail_link,
                                const QString& id) const {
  page << "<tr><th scope=\"row\">";
  if (over) page << Warning(kOverCapacity, "vertical-align:middle;") << "<br/>";
  page << link;
  // Two pictures share one place; the second starts hidden, and the hover handler of ChartHead
  // swaps them inside the cellDetail anchor.
  page << "</th><td class=\"tdPie\">" + detail_link + "<img class=\"detailButton\" src=\"" +
              Resource("jdetai") + "\" title=\"" + Html(Common(kMachineDetails)) +
              "\"/><img class=\"detailButton2\" src=\"" + Resource("jdetho") + "\" title=\"" +
              Html(Common(kMachineDetails)) +
              "\" style=\"display:none;\"/><div class=\"divPie\" "
              "id=\"pie" +
              id + "\"></div></a></td>";
  // The id must be the one given to ChartLines, or the chart finds no element. The browser's own
  // context menu is suppressed over the chart.
  page << "<td><div id=\"PeriodChart" + id +
              "\" class=\"chrt\" style=\"height:180px;\" oncontextmenu=\"return "
              "false;\"></div></td></tr>";
}

// Writes the last row and then closes table, body and document, so nothing may be added to the
// page after it. Here the pie and chart names are full element ids, and the caption is taken as
// markup.
void TCapacityEngine::TotalRow(QStringList& page, const QString& height, bool over, const QString& caption,
                               const QString& pie, const QString& chart) const {
  page << "<tr style=\"height:" + height + ";\"><th scope=\"row\">";
  if (over) page << Warning(kOverCapacity, "vertical-align:middle;") << "<br/>";
  page << "<span class=\"Istasyon\">" + caption + "</span>";
  page << "</th><td class=\"tdPie\"><div class=\"divPie\" id=\"" + pie +
              "\" style=\"margin-top:0px;\"></div></td>";
  page << "<td><div id=\"" + chart +
              "\" class=\"chrt2\" style=\"height:180px;\" oncontextmenu=\"return "
              "false;\"></div></td></tr>";
  page << "</tbody>" << "</table>" << "</body>" << "</html>";
}

// Writes the summary page with one chart row per station and a factory total. The script stands
// before the table, so the stations are walked twice: first for their ratios and charts, then for
// their rows, with the overflow flag carrying the result between the two.
QString TCapacityEngine::CreateHTMLAndURLForSonuc() {
  TKavProfiler::Instance().Start("TCapacityEngine.CreateHTMLAndURLForSonuc");
  const std::vector<TAxisPoint> axis = Axis();
  QStringList page = ChartHead(QString());
  // A day report has one period per point and asks for that period alone; otherwise the whole
  // group is rated together rather than as a mean of single ratios.
  const auto station_ratio = [&](const QString& code, const TAxisPoint& a) {
    return options_.RaporPeriodType == ptDay ? calculateStationPeriodCapacityRatio(code, a.periods.front())
                                             : calculateStationPeriodListCapacityRatio(code, a.periods);
  };
  for (const auto& station : stations_) {
    std::vector<Point> points;
    for (const TAxisPoint& a : axis) {
      const double ratio = station_ratio(station->StationId, a);
      // Only ever raised in this loop; the row loop below reads it and lowers it again for the
      // next page.
      if (OverCapacity(ratio)) station->OverFlowAnyCapacityCetner = true;
      points.push_back({a.start, a.number, a.label, ratio});
    }
    // The overall figure for the pie comes from a call of its own and is not derived from the
    // points. The points carry the station code, which the click handler sends to the host.
    ChartLines(page, Html(station->StationId), PointsText(points, station->StationId, true),
               calculateStationCapacityRatio(station->StationId), "pie", "PeriodChart");
  }
  bool factory_over = false;
  std::vector<Point> points;
  for (const TAxisPoint& a : axis) {
    const double ratio = options_.RaporPeriodType == ptDay
                             ? calculatePeriodItemCapacityRatio(a.periods.front())
                             : calculatePeriodItemListCapacityRatio(a.periods);
    factory_over = factory_over || OverCapacity(ratio);
    points.push_back({a.start, a.number, a.label, ratio});
  }
  // The factory has no code, so its points omit the identity, and the total's click expression
  // reads only data[4].
  ChartLines(page, QString(), PointsText(points, QString(), false), calculateFactoryCapacityRatio(),
             "pieFactory", "PeriodChartFactory");
  // A click on period 7 of station A1 navigates to IstasyonChartClick_7|#|A1; a click on the total
  // sends just the period number.
  ChartTail(page, "'IstasyonChartClick_' + data[4] + '|#|' + data[5]", "'FabrikaChartClick_' + data[4]");
  page << "<a href=\"#\" title=\"" + Html(Common(kReload)) +
              "\" onclick=\"document.location.reload(true);\"><img src=\"" + Resource("reload") +
              "\" style=\"float:left;cursor:pointer;border:none;\"/></a>";
  page << "<div class=\"mainTitles\">" + Html(Common(kCapacityReport)) + "</div>";
  page << "<div style=\"clear:both;margin-bottom:10px;\"></div>";
  TableStart(page, Html(Common(kStation)));
  for (const auto& station : stations_) {
    const QString code = Html(station->StationId);
    // The code and the pie cell lead to the same station detail token.
    EntityRow(page, station->OverFlowAnyCapacityCetner,
              "<span class=\"Istasyon\"><a href=\"IstasyonDetail_" + code +
                  "\" class=\"cellDetail\" title=\"" + code + "\">" + code + "</a></span>",
              "<a href=\"IstasyonDetail_" + code + "\" class=\"cellDetail\" title=\"" +
                  Html(Common(kMachineDetails)) + "\">",
              code);
    // Without this reset, a later page would still warn of a station that is no longer over
    // capacity.
    station->OverFlowAnyCapacityCetner = false;
  }
  TotalRow(page, "120px", factory_over, Html(Message(kFactoryTotal)), "pieFactory", "PeriodChartFactory");
  const QString path = WritePage(page, "Capacity_", true);
  TKavProfiler::Instance().Stop("TCapacityEngine.CreateHTMLAndURLForSonuc");
  return path;
}

// Writes the page of one station, with a chart row per machine and the station's total. It reads
// last_html_path_ for its back link, so the page to return to must have been written just before
// it.
QString TCapacityEngine::CreateHTMLAndURLForIstasyonDetail(const QString& code) {
  TKavProfiler::Instance().Start("TCapacityEngine.CreateHTMLAndURLForIstasyonDetail");
  const std::vector<TAxisPoint> axis = Axis();
  // Taken before WritePage puts this page's own path there. Cutting at both separators leaves the
  // bare name: C:\Temp/Capacity_1.html gives Capacity_1.html, which resolves because the pages
  // share a folder.
  const QString back = last_html_path_.section('\\', -1).section('/', -1);
  // Widens the axis by a day before the first period's start and after the last one's, so that the
  // outer points do not sit on the edge. The leading comma is needed because ChartHead appends the
  // text to an option list.
  QString limits;
  if (!periods_.empty())
    limits = ",\r\n      min: '" + DateToSQLStr(periods_.front()->StartTime - 1) + "',\r\n      max: '" +
             DateToSQLStr(periods_.back()->StartTime + 1) + "'";
  QStringList page = ChartHead(limits);
  const TStation* station = Station(code);
  // An unknown station gives an empty list, and the page then shows no machine rows. The list is a
  // copy, but its pointers lead to the engine's own machines, so the flags set below land on
  // those.
  const std::vector<TCapacityCenter*> machines = station ? station->MakList : std::vector<TCapacityCenter*>();
  for (TCapacityCenter* machine : machines) {
    // Cleared before the test, so the warning depends only on the ratios computed now.
    machine->OverFlowAnyContainer = false;
    std::vector<Point> points;
    for (const TAxisPoint& a : axis) {
      const double ratio = options_.RaporPeriodType == ptDay
                               ? calculateCapacityCenterPeriodCapacityRatio(machine, a.periods.front())
                               : calculateCapacityCenterPeriodListCapacityRatio(machine, a.periods);
      if (OverCapacity(ratio)) machine->OverFlowAnyContainer = true;
      points.push_back({a.start, a.number, a.label, ratio});
    }
    // The element id has its separators replaced, while the points keep the ItemID unchanged for
    // the host.
    ChartLines(page, Html(ElementId(machine->ItemID)), PointsText(points, machine->ItemID, true),
               calculateCapacityCenterCapacityRatio(machine), "pie", "PeriodChart");
  }
  bool total_over = false;
  std::vector<Point> points;
  for (const TAxisPoint& a : axis) {
    const double ratio = options_.RaporPeriodType == ptDay
                             ? calculateStationPeriodCapacityRatio(code, a.periods.front())
                             : calculateStationPeriodListCapacityRatio(code, a.periods);
    // Once a period is over capacity the flag stays up for the rest of the axis.
    total_over = total_over || OverCapacity(ratio);
    points.push_back({a.start, a.number, a.label, ratio});
  }
  ChartLines(page, QString(), PointsText(points, code, true), calculateStationCapacityRatio(code),
             "pieStation", "PeriodChartStation");
  // A machine chart sends the period and the machine id. The total sends the same token as a
  // station's row on the summary page, so the host can treat both alike.
  ChartTail(page, "'MakineChartClick_' + data[4] + '|#|' + data[5]",
            "'IstasyonChartClick_' + data[4] + '|#|' + data[5]");
  page << "<a href=\"" + Html(back) + "\" title=\"" + Html(Common(kBack)) + "\"><img src=\"" +
              Resource("back2") + "\" style=\"float:left;cursor:pointer;border:none;\"/></a>";
  page << "<a href=\"#\" title=\"" + Html(Common(kReload)) +
              "\" onclick=\"document.location.reload(true);\"><img src=\"" + Resource("reload") +
              "\" style=\"float:left;cursor:pointer;border:none;margin-left:5px;\"/></a>";
  // Called without Common because this message takes the station code as an argument; escaping the
  // finished text covers the code as well.
  page << "<div class=\"mainTitles\">" + Html(GetMessageText(-kStationReport, code)) + "</div>";
  page << "<div style=\"clear:both;margin-bottom:10px;\"></div>";
  TableStart(page, Html(Common(kMachine)));
  for (TCapacityCenter* machine : machines) {
    // Must be formed exactly as for ChartLines above, since it names the same elements.
    const QString id = Html(ElementId(machine->ItemID));
    const QString name = getMachineName(machine), description = getMachineDescription(machine);
    // Used twice: around the machine's name, where it is closed at once, and around the pie, where
    // EntityRow closes it. getMachineTitle has to give a whole attribute, as it is placed directly
    // inside the tag.
    const QString anchor = "<a href=\"MakineDetail_" + id + "\" class=\"cellDetail\" " +
                           getMachineTitle(name, description) + ">";
    EntityRow(page, machine->OverFlowAnyContainer,
              "<span class=\"Istasyon\">" + anchor + Html(name) +
                  (description.isEmpty() ? QString() : "<br>" + Html(description)) + "</a><br></br></span>",
              anchor, id);
    machine->OverFlowAnyContainer = false;
  }
  TotalRow(page, "110px", total_over, Html(Common(kStationTotal)) + "<br></br>", "pieStation",
           "PeriodChartStation");
  // Passing false keeps home_html_path_ on the summary page while last_html_path_ moves on to this
  // one.
  const QString path = WritePage(page, "CapacityIstasyonDetail_", false);
  TKavProfiler::Instance().Stop("TCapacityEngine.CreateHTMLAndURLForIstasyonDetail");
  return path;
}

// Writes the summary as a plain table instead of charts: a row per axis point, a column for the
// factory and one for each station, with cells coloured by load in the page script.
QString TCapacityEngine::CreateHTMLAndURLForSonuc2() {
  TKavProfiler::Instance().Start("TCapacityEngine.CreateHTMLAndURLForSonuc2");
  const std::vector<TAxisPoint> axis = Axis();
  const bool days = options_.RaporPeriodType == ptDay;
  const auto station_ratio = [&](const QString& code, const TAxisPoint& a) {
    return days ? calculateStationPeriodCapacityRatio(code, a.periods.front())
                : calculateStationPeriodListCapacityRatio(code, a.periods);
  };
  const auto factory_ratio = [&](const TAxisPoint& a) {
    return days ? calculatePeriodItemCapacityRatio(a.periods.front())
                : calculatePeriodItemListCapacityRatio(a.periods);
  };
  // The script colours the cells before it puts the percent signs in front, and that order
  // matters: parseFloat of "%50.00" is not a number and would leave the red default. A load of 50
  // falls in the band from 48 to 60; 100 is still green, and 100.01 matches no band and stays red.
  QStringList page{
      "<html>",
      "<head>",
      "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\" />",
      "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1254\" />",
      "<script type=\"text/javascript\" src=\"" + Resource("jquery") + "\"></script>",
      "<style type=\"text/css\">",
      "html, body { border:none;font-family: Arial, sans-serif;font-size:11px; }",
      "table.MainTable { border-collapse: collapse;color:#406684; }",
      "table.MainTable td, th { text-align: center;border: 1px solid #badbf2;padding:6px 6px; }",
      "table.MainTable th { background-color:#f4f9fd;width:90px;min-width:90px; }",
      "a { color:inherit;text-decoration:none; }",
      "</style>",
      "<script type=\"text/javascript\">",
      "var transformed = false;",
      "function PrepareIstasyon() {",
      "  $('#col_ist').parent().css({ 'background-color': '#406684', 'color': '#f4f9fd', 'border': '2px "
      "solid #406684' });",
      "  var cells = $('.det_ist').parent();",
      "  if (transformed) { cells.css({ 'border-top': '2px solid #406684', 'border-bottom': '2px solid "
      "#406684', 'border-left': '1px solid #badbf2', 'border-right': '1px solid #badbf2' }); "
      "cells.last().css('border-right', '2px solid #406684'); }",
      "  else { cells.css({ 'border-left': '2px solid #406684', 'border-right': '2px solid #406684', "
      "'border-top': '1px solid #badbf2', 'border-bottom': '1px solid #badbf2' }); "
      "cells.last().css('border-bottom', '2px solid #406684'); }",
      "}",
      "function tableTransform(table) {",
      "  transformed = !transformed;",
      "  var rows = []; $(table).find('thead tr, tbody tr').each(function () {",
      "    $(this).children('td, th').each(function (i) { if (!rows[i]) rows[i] = $('<tr></tr>'); "
      "rows[i].append(this); }); $(this).remove(); });",
      "  for (var i = 0; i < rows.length; i++) $(table).children('tbody').append(rows[i]);",
      "  $(table).find('th').each(function () { $(this).replaceWith('<td>' + $(this).html() + '</td>'); });",
      "  var first = $(table).find('tbody tr:first'); $(table).children('thead').append(first.clone(true)); "
      "first.remove();",
      "  $(table).find('thead td').each(function () { $(this).replaceWith('<th>' + $(this).html() + "
      "'</th>'); });",
      "  var foot = $('<tr></tr>'); $(table).find('tbody tr:first').children().each(function () { "
      "foot.append('<td>&nbsp;</td>'); }); $(table).children('tfoot').append(foot);",
      "  PrepareIstasyon();",
      "  return false;",
      "}",
      "$(document).ready(function () {",
      "  $('.chart').each(function () { var p = parseFloat($(this).text()); var bg = '#fc0001', fg = "
      "'#ffffff';",
      "    if (p >= 0 && p < 12) { bg = '#d4f1c3'; fg = '#498b21'; } else if (p >= 12 && p < 24) { bg = "
      "'#aee48e'; fg = '#498b22'; }",
      "    else if (p >= 24 && p < 36) { bg = '#9cde74'; fg = '#498b23'; } else if (p >= 36 && p < 48) { "
      "bg = '#7bd247'; }",
      "    else if (p >= 48 && p < 60) { bg = '#66bf2f'; } else if (p >= 60 && p < 72) { bg = '#5eae2b'; "
      "}",
      "    else if (p >= 72 && p < 84) { bg = '#549d27'; } else if (p >= 84 && p <= 100) { bg = "
      "'#498b21'; }",
      "    $(this).css({ 'background-color': bg, 'color': fg }); });",
      "  $('.detail').each(function () { $(this).text('%' + $(this).text()); });",
      "  $('.det_ist').each(function () { $(this).text('%' + $(this).text()); });",
      "  $('.chart').mouseenter(function () { $(this).fadeOut(100).fadeIn(100); });",
      "  $('#aa').click(function () { return tableTransform($('#tblCapacity')); });",
      "  PrepareIstasyon();",
      "});",
      "</script>",
      "</head>",
      "<body>",
      ""};
  // The header is written before the rows, so the whole axis is tested in advance; after the first
  // overload no further ratio is computed.
  bool factory_over = false;
  for (const TAxisPoint& a : axis) factory_over = factory_over || OverCapacity(factory_ratio(a));
  const QString warn = Warning(kOverCapacity, "vertical-align:middle;margin-right:5px;");
  QString head =
      "<table id=\"tblCapacity\" class=\"MainTable\"><thead><tr><th><a id=\"aa\" href=\"#\" "
      "style=\"color:red;\">" +
      Html(Message(kTurn)) +
      "<span style=\"font-size:14px;\">&#8631;</span></a></th><th><span id=\"col_ist\">" +
      (factory_over ? warn : QString()) + Html(Message(kFactory)) + "</span></th>";
  // A station's heading warns if any of its points is over capacity. The overflow flag of the
  // chart page is not used here; a local variable does its work.
  for (const auto& station : stations_) {
    bool over = false;
    for (const TAxisPoint& a : axis) over = over || OverCapacity(station_ratio(station->StationId, a));
    head += "<th>" + (over ? warn : QString()) + "<a href=\"IstasyonDetail_" + Html(station->StationId) +
            "\" style=\"font-weight:bold;text-decoration:underline;\" " +
            getStationTitle(station->StationId, station->StationName, QString()) + ">" +
            Html(station->StationId) + "</a></th>";
  }
  page << head + "</tr></thead>" << "<tbody>";
  for (const TAxisPoint& a : axis) {
    // The row warning looks at the stations, not at the factory: with one station at 120 and
    // another at 40 the period is marked even if the factory as a whole stays below 100.
    bool row_over = false;
    for (const auto& station : stations_)
      row_over = row_over || OverCapacity(station_ratio(station->StationId, a));
    // The program's own date format, as every other date of the pages; the time only when there is one.
    const QString date = DateTimeToStr(a.start);
    // The link carries only the period number, the same token as a click on the factory chart.
    QString row =
        "<tr><td>" +
        (row_over ? Warning(kPeriodOverCapacity, "vertical-align:middle;margin-right:5px;") : QString()) +
        "<a href=\"FabrikaChartClick_" + QString::number(a.number) +
        "\" style=\"font-weight:bold;text-decoration:underline;\">" + Html(date) + "</a></td>";
    // The cell's class chart selects it for colouring, and det_ist marks the factory's cells for
    // the frame that PrepareIstasyon draws. The text must be a bare number, for the script parses
    // it.
    row += "<td class=\"chart\"><span class=\"det_ist\">" + Percent(factory_ratio(a)) + "</span></td>";
    // Each cell links with the period number and station code, in the form that a click on the
    // station's chart sends. The stations must be walked in the order of the header loop, or the
    // columns shift.
    for (const auto& station : stations_)
      row += "<td class=\"chart\"><a href=\"IstasyonChartClick_" + QString::number(a.number) + "|#|" +
             Html(station->StationId) + "\" class=\"detail\" " +
             getStationTitle(station->StationId, station->StationName, date) + ">" +
             Percent(station_ratio(station->StationId, a)) + "</a></td>";
    page << row + "</tr>";
  }
  page << "</tbody>" << "</table>\t" << "</body>" << "</html>";
  // This table also counts as the home page, so it takes the place of a chart summary written
  // earlier.
  const QString path = WritePage(page, "Capacity_", true);
  TKavProfiler::Instance().Stop("TCapacityEngine.CreateHTMLAndURLForSonuc2");
  return path;
}
