/*
 * Produces the page and the script calls of dashboards whose widgets come from a catalogue and,
 * for one kind, also from a list of indicators in the parameters. The constructor registers title,
 * type and unit of each widget, which InitWidgetStr later reads. AddWidgetStr runs the widget's
 * query through WidgetSqlHazirla, which returns the data text, stores the table and may set
 * fGecikme, on which two titles depend. GetDashboardHtml writes the page that receives these
 * calls, and the detail methods list the stock movements behind a clicked value.
 */
#include "dashboards/engine/proje360_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "dashboards/engine/widget_catalogue.h"
#include "dashboards/stock/stock_widgets.h"
#include "dashboards/widgets/widget_queries.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/web/script_text.h"

namespace {

// On the ftSurdurebilirlik360 screen, indexes from here on are indicators: 33 is the first of the
// list and 35 the third. The catalogue of that screen has to stay below this index, or the
// indicators would replace its entries in the dictionary.
constexpr int kFirstIndicator = 33;
constexpr int kNoDataText = -6586;
// The card's loading mark and the titles of its buttons.
constexpr int kLoadingText = -97377;
constexpr int kSaveChartText = -97376;
constexpr int kExportText = -9617;
constexpr int kCloseText = -9303;
constexpr int kDetailRowsCaption = -6043;
constexpr int kTurkishLanguage = 0;

// Gives null for an index outside the catalogue, which callers turn into an empty text, a type of
// 0 or no call. The pointer refers into the catalogue's own vector, so nobody frees it.
const CatalogueWidget* Fixed(TFrm360Tip tip, bool detay, int index) {
  const std::vector<CatalogueWidget>& widgets = CatalogueOf(tip, detay);
  if (index < 0 || index >= static_cast<int>(widgets.size())) return nullptr;
  return &widgets[index];
}

// The unit goes to the page as a list of one. Without a unit the text is empty and InitWidgetStr
// leaves the argument out.
QString IndicatorUnit(const TCustomGrafInfo& info) {
  return info.BIRIM.isEmpty() ? QString() : "[" + ScriptString(info.BIRIM) + "]";
}

// The tail of an indicator's AddWidget: its dimensions as columns of a table, the unit twice for a
// comparison, or nothing.
QString IndicatorTail(const TCustomGrafInfo& info) {
  // Each branch also closes the call that AddWidgetStr left open after the data. Two dimensions A
  // and B give , [["A",100,false,true],["B",100,false,true]]).
  if (info.GRAFIKTIPI == 5) {
    QStringList columns;
    for (const QString& code : info.BOYUTLAR) columns << "[" + ScriptString(code) + ",100,false,true]";
    return ", [" + columns.join(",") + "])";
  }
  if (info.GRAFIKTIPI == 9) return ",'',[" + ScriptString(info.BIRIM) + "," + ScriptString(info.BIRIM) + "])";
  return ")";
}

// The folder of the program, as the page's "res:" addresses name it.
QString ProgramFolderAddress() {
  QString folder = QCoreApplication::applicationDirPath();
  if (!folder.endsWith('/')) folder += '/';
  // Slashes and the drive's colon stay as they are while the rest is encoded: C:/My App/ becomes
  // C:/My%20App/.
  return QString::fromLatin1(QUrl::toPercentEncoding(folder, "/:"));
}

}  // namespace

TProje360EngineParam::TProje360EngineParam(TDateTime start, TDateTime end, int sube_kodu,
                                           const TKodBilgi_Rec* kod, TFrm360Tip tip, bool detay)
    : FFrmTip(tip), fDetayEkran(detay), FStartDate(start), FEndDate(end), FSubeKodu(sube_kodu) {
  // Without a code record both codes keep their initial values.
  if (kod) {
    FKod = kod->fKod;
    FYapKod = kod->fYapKod;
  }
}

TProje360Engine::TProje360Engine(std::unique_ptr<TProje360EngineParam> param)
    : fProje360EngineParam(std::move(param)), numbers_(WidgetNumbers::OfSession()) {
  // The indicators are registered here, so the parameters must already hold their list when the
  // engine is made; one set later is missing from the dictionary until it is filled again.
  GrafikBilgiDictDoldur(Param().FFrmTip, Param().fDetayEkran);
}

TProje360Engine::~TProje360Engine() = default;

QString TProje360Engine::DictKeyHazirla(TFrm360Tip tip, bool detay, int index) {
  // The kind counts from 1 and the detail screen is 2, the other 1: index 4 of the kind with enum
  // value 0 is "1_1_4", and "1_2_4" on its detail screen. Filling and lookup both go through here,
  // so the form can change in one place.
  return QString("%1_%2_%3").arg(static_cast<int>(tip) + 1).arg(detay ? 2 : 1).arg(index);
}

void TProje360Engine::GrafikBilgiDictDoldur(TFrm360Tip tip, bool detay) {
  // Starting empty keeps entries of another kind or screen from surviving a second filling.
  GrafikBilgiDict.clear();
  const int count = static_cast<int>(CatalogueOf(tip, detay).size());
  for (int index = 0; index < count; ++index)
    GrafikBilgiDict.insert(DictKeyHazirla(tip, detay, index),
                           {.fFrmTip = tip,
                            .fDetay = detay,
                            .fGrafikIndex = index,
                            .fGrafikBaslik = GrafikBaslikGetir(tip, detay, index),
                            .fGrafikTip = GrafikTipGetir(tip, detay, index),
                            .fGrafikBirim = GrafikBirimGetir(tip, detay, index)});
  if (tip != ftSurdurebilirlik360 || !Param().FCustomGrafList) return;
  const TCustomGrafList& indicators = *Param().FCustomGrafList;
  for (int p = 0; p < static_cast<int>(indicators.size()); ++p) {
    const TCustomGrafInfo& info = *indicators[p];
    const int index = kFirstIndicator + p;
    // A comparison is registered as type 9 whatever its own type. Title and unit are taken from
    // the indicator directly, not through the getters.
    GrafikBilgiDict.insert(DictKeyHazirla(tip, detay, index),
                           {.fFrmTip = tip,
                            .fDetay = detay,
                            .fGrafikIndex = index,
                            .fGrafikBaslik = info.BASLIK,
                            .fGrafikTip = info.KARSILASTIR ? 9 : info.GRAFIKTIPI,
                            .fGrafikBirim = IndicatorUnit(info)});
  }
}

const TCustomGrafInfo* TProje360Engine::CustomGrafInfoGetir(int index) const {
  const TCustomGrafList* indicators = Param().FCustomGrafList;
  // Index 32 gives -1 and so null, as do a missing list and an index past its end. The list keeps
  // ownership of what is returned.
  const int position = index - kFirstIndicator;
  if (!indicators || position < 0 || position >= static_cast<int>(indicators->size())) return nullptr;
  return (*indicators)[position].get();
}

QString TProje360Engine::GrafikBaslikGetir(TFrm360Tip tip, bool detay, int index) const {
  if (tip == ftSurdurebilirlik360 && index >= kFirstIndicator) {
    const TCustomGrafInfo* info = CustomGrafInfoGetir(index);
    return info ? info->BASLIK : QString();
  }
  const CatalogueWidget* widget = Fixed(tip, detay, index);
  // Catalogue titles are kept as message numbers and looked up on each call, while an indicator
  // brings its title as text.
  return widget ? GetModulMessageText(widget->number, widget->module) : QString();
}

int TProje360Engine::GrafikTipGetir(TFrm360Tip tip, bool detay, int index) const {
  if (tip == ftSurdurebilirlik360 && index >= kFirstIndicator) {
    const TCustomGrafInfo* info = CustomGrafInfoGetir(index);
    return info ? info->GRAFIKTIPI : 0;
  }
  const CatalogueWidget* widget = Fixed(tip, detay, index);
  return widget ? widget->type : 0;
}

QString TProje360Engine::GrafikBirimGetir(TFrm360Tip tip, bool detay, int index) const {
  if (tip == ftSurdurebilirlik360 && index >= kFirstIndicator) {
    const TCustomGrafInfo* info = CustomGrafInfoGetir(index);
    return info ? IndicatorUnit(*info) : QString();
  }
  const CatalogueWidget* widget = Fixed(tip, detay, index);
  // Both sources return the unit already in the page's script form, so InitWidgetStr appends it
  // without quoting.
  return widget ? UnitOnPage(widget->unit) : QString();
}

QString TProje360Engine::EsnekYapKodGetir(const QString& yap_kod) {
  return yap_kod.isEmpty() ? "-" : yap_kod;
}

WidgetRequest TProje360Engine::Request(TFrm360Tip tip, bool detay, int index) const {
  const TProje360EngineParam& param = Param();
  // Gathers what a builder needs to know about the widget. The indicators go in as plain pointers
  // in list order, so the list must outlive the request and an indicator's position is still its
  // index less 33.
  WidgetRequest request{.kind = tip,
                        .detail = detay,
                        .index = index,
                        .start = param.FStartDate,
                        .end = param.FEndDate,
                        .branch = param.FSubeKodu,
                        .code = param.FKod,
                        .variant_code = param.FYapKod,
                        .advanced_restriction = param.FIleriKisitStr};
  if (param.FCustomGrafList)
    for (const auto& info : *param.FCustomGrafList) request.indicators.push_back(info.get());
  return request;
}

// Runs the widget's builder and returns the data for the page, not a statement.
QString TProje360Engine::WidgetSqlHazirla(TFrm360Tip tip, bool detay, int index,
                                          TWidgetExportList& export_list) {
  const WidgetRequest request = Request(tip, detay, index);
  TWidgetRun run(request, numbers_);
  run.recorder = recorder;
  // The stock screens call their two functions directly; other kinds look theirs up. A kind
  // without a builder runs nothing, and its result is that of an untouched run.
  if (tip == ftStok360) {
    if (detay)
      Stok360DetaySqlHazirla(run);
    else
      Stok360SqlHazirla(run);
  } else if (const WidgetBuilder builder = WidgetBuilderOf(tip, detay)) {
    builder(run);
  }
  WidgetResult result = run.Result();
  // A run that makes no table leaves the list as it was.
  if (result.table) export_list.insert(index, *result.table);
  // Set only by widgets that report a delay, so the flag otherwise keeps the value of an earlier
  // one. AddWidgetStr therefore reads it straight after the run of the widget concerned.
  if (result.delay) fGecikme = *result.delay;
  return result.data;
}

QString TProje360Engine::GetDashboardHtml() const {
  // The time in the name keeps a dashboard opened later from overwriting the page of one still on
  // show. The caller gets the path; the file is not removed here.
  const QString file = QDir(GetTempDir()).filePath("Proje360_" + FloatToStr(Now()) + ".html");
  // The bytes have to agree with windows-1254, the first charset that the page declares, or
  // Turkish letters would show wrongly.
  WriteFileBytes(file, ToCodePage(Proje360PageHtml(), CodePage::kWindows1254));
  return file;
}

QString TProje360Engine::InitWidgetStr(TFrm360Tip tip, bool detay, int index) const {
  // An index that was not registered gives an empty call.
  const auto found = GrafikBilgiDict.constFind(DictKeyHazirla(tip, detay, index));
  if (found == GrafikBilgiDict.constEnd()) return {};
  QString call = "InitWidget(" + QString::number(index) + "," + ScriptString(found->fGrafikBaslik) + "," +
                 QString::number(found->fGrafikTip) + ",true";
  if (!found->fGrafikBirim.isEmpty()) call += "," + found->fGrafikBirim;
  return call + ")";
}

QString TProje360Engine::AddWidgetStr(TFrm360Tip tip, bool detay, int index, TWidgetExportList& export_list,
                                      bool refresh) {
  // Has to run before any title is chosen, because it sets fGecikme.
  QString data = WidgetSqlHazirla(tip, detay, index, export_list);
  // A bare line feed inside a quoted script text would break the call.
  data.remove('\n');
  const QString id = QString::number(index);
  // A refresh normally leaves the title alone. Items 2 and 3 of the account's detail screen send
  // theirs again, since new data can turn the delay round: item 2 moves between messages 2959 and
  // 2963.
  if (refresh) {
    QString call =
        "RefreshWidget(" + id + "," + QString::number(GrafikTipGetir(tip, detay, index)) + ",[" + data + "]";
    // Two titles of the account's detail screen say whether the items are overdue on average.
    if (tip == ftCari360 && detay && index == 2)
      call += "," + ScriptString(GetModulMessageText(fGecikme ? 2959 : 2963, 5));
    if (tip == ftCari360 && detay && index == 3)
      call += "," + ScriptString(GetModulMessageText(fGecikme ? 2960 : 2961, 5));
    return call + ")";
  }
  // Indicators take their title, type and tail from their own record and never reach the catalogue
  // below.
  if (tip == ftSurdurebilirlik360 && index >= kFirstIndicator) {
    const TCustomGrafInfo* info = CustomGrafInfoGetir(index);
    if (!info) return {};
    return "AddWidget(" + id + "," + ScriptString(info->BASLIK) + "," + QString::number(info->GRAFIKTIPI) +
           ",[" + data + "]" + IndicatorTail(*info);
  }
  const CatalogueWidget* widget = Fixed(tip, detay, index);
  if (!widget) return {};
  // The catalogue's title stands unless one of the three cases below replaces it; the first two
  // follow the flag just set, the third is fixed.
  QString title = GrafikBaslikGetir(tip, detay, index);
  if (tip == ftCari360 && detay && index == 2) title = GetModulMessageText(fGecikme ? 2959 : 2963, 5);
  if (tip == ftCari360 && detay && index == 3) title = GetModulMessageText(fGecikme ? 2960 : 2961, 5);
  if (tip == ftCari360 && detay && index == 9) title = GetModulMessageText(2962, 5);
  return "AddWidget(" + id + "," + ScriptString(title) + "," + QString::number(widget->type) + ",[" + data +
         "]" + CatalogueTail(*widget);
}

QString TProje360Engine::GetDataContentDetailSQL(TFrm360Tip tip, bool detay, int index,
                                                 const QString& kod) const {
  // Only four widgets of the stock overview have rows to list, and only for a given code; anything
  // else gets an empty statement.
  if (kod.isEmpty() || tip != ftStok360 || detay || !(index == 0 || index == 1 || index == 5 || index == 6))
    return {};
  QStringList sql;
  QString select =
      R"(SELECT STHAR.STHAR_TARIH "#1143,1", STHAR.FISNO "#1114,1", STHAR.STHAR_HTUR "#1178,1", )"
      R"(STHAR.STHAR_NF "#933,1", STHAR.STHAR_GCMIK "#3048,1", STHAR.STHAR_ACIKLAMA "#2201,1", )"
      R"(STHAR.SUBE_KODU "#2738,1")";
  // The column appears only where the installation uses variant codes, so the number of columns
  // varies.
  if (GV().EsnekYapVarMi) select += R"(, STHAR.YAPKOD "#3139,1")";
  sql << select << " FROM STHAR ";
  // The four indexes form two pairs: 0 and 1 read movement types I, J and K, and E when its
  // quantity is zero, while 5 and 6 read L and M.
  if (index == 0 || index == 1)
    sql << "WHERE ((STHAR.STHAR_HTUR IN ('I','J','K')) OR ( (STHAR.STHAR_HTUR = 'E') AND (STHAR.STHAR_GCMIK "
           "= 0) ) ) ";
  else
    sql << "WHERE ((STHAR.STHAR_HTUR IN ('L','M')) ) ";
  // Within each pair the first index takes direction C and the second G, so index 6 lists L and M
  // movements with G.
  sql << QString("AND (STHAR.STHAR_GCKOD = '%1')").arg(index == 0 || index == 5 ? 'C' : 'G');
  // BETWEEN takes in both ends of the period.
  sql << "AND (STHAR_TARIH BETWEEN " + DateTimeToSQL(Param().FStartDate) + " AND " +
             DateTimeToSQL(Param().FEndDate) + ")";
  // The rows of the branch that the dashboard shows; all branches add no condition.
  if (Param().FSubeKodu != -1) sql << QString("AND (STHAR.SUBE_KODU = %1)").arg(Param().FSubeKodu);
  sql << "AND (STHAR.STOK_KODU=" + SQLQuotedStr(kod) + ")";
  // The record key comes last to settle the order of movements of one branch on the same date.
  sql << "ORDER BY STHAR.SUBE_KODU ASC, STHAR.STHAR_TARIH ASC, STHAR.INCKEYNO ASC";
  // The line breaks part the clauses, so a piece needs no blank at its end.
  return sql.join("\n");
}

void TProje360Engine::ShowDataContentDetail(TFrm360Tip tip, bool detay, int index, const QString& kod) const {
  // The grid makes its columns from the query, since the variant column is not always there.
  TKavGridBoxParams box{.Caption = GetMessageText(kDetailRowsCaption),
                        .SQL = GetDataContentDetailSQL(tip, detay, index, kod),
                        .Width = 600,
                        .ShowButtons = false,
                        .DblClkOk = false,
                        .ApplyBestFit = true,
                        .FormBorderStyle = bsSizeable,
                        .AutoCreateColumns = true};
  KavGridBoxGoster(box);
}

// Gives the bare page: hidden inputs with the texts its scripts need, an empty grid and a hidden
// template of a card. Widgets come later, through the InitWidget and AddWidget calls. Styles,
// scripts and pictures are read from the resources of a library in the program's folder.
QString Proje360PageHtml() {
  const QString base = "res://" + ProgramFolderAddress() + "VUVOro.dll/BMP/";
  const auto style = [&](const char* name) {
    return "    <link rel=\"stylesheet\" type=\"text/css\" href=\"" + base + name + "\">";
  };
  const auto script = [&](const char* name, bool typed) {
    return "    <script " + QString(typed ? "type=\"text/javascript\" " : "") + "src=\"" + base + name +
           "\"></script>";
  };
  // Escaping keeps a quotation mark in a translated text from ending the attribute.
  const auto input = [](const char* id, const QString& value) {
    return "    <input type=\"hidden\" id=\"" + QString(id) + "\" value=\"" + value.toHtmlEscaped() + "\">";
  };
  // The order of the scripts matters: jquery is loaded in the head, ahead of the others, and the
  // inline script at the end already needs its $.
  QStringList page{
      "<!doctype html>",
      // The charts group their numbers as the user's language does.
      Session().Kavrel_Dil == kTurkishLanguage ? "<html lang=\"tr\">" : "<html lang=\"en\">", "  <head>",
      "    <meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\">",
      "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1254\">",
      "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-9\">",
      "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
      "    <meta name=\"viewport\" content=\"user-scalable=no, width=device-width, initial-scale=1, "
      "maximum-scale=1\">",
      style("jqplcs"), script("jquery", true), script("jpercl", true), style("pro360cs"),
      script("fab5", true), script("fab3", true), script("scroll", true), "  </head>", "  <body>", "",
      input("changeList", {}), input("widgetNoDataText", GetMessageText(kNoDataText)),
      input("TarihText", "Tarih"), input("KodText", "Kod"), input("DegerText", QString::fromUtf8("Değer")),
      input("imageExport", {}), "    <section class=\"demo\"><div class=\"grid\"></div></section>",
      "    <template class=\"grid-item-template\" hidden>",
      "      <div class=\"muuri-item muuri-shown\" data-id=\"\" data-unique=\"\">",
      "        <div class=\"item-content\"><div class=\"card\">",
      "          <div class=\"chart-title\"></div>",
      "          <div class=\"overlay\"><div class=\"overlay_loading\"><img src=\"" + base +
          "spinner\"><br>" + GetMessageText(kLoadingText).toHtmlEscaped() + "</div></div>",
      "          <div class=\"state-container\" style=\"padding:0px 15px 0px 15px;\"></div>",
      "          <div class=\"card-image\"><a class=\"export-image\"><img src=\"" + base +
          "imageexport\" title=\"" + GetMessageText(kSaveChartText).toHtmlEscaped() + "\"></a></div>",
      "          <div class=\"card-export\"><a class=\"export-link\"><img src=\"" + base +
          "export\" title=\"" + GetMessageText(kExportText).toHtmlEscaped() + "\"></a></div>",
      "          <div class=\"card-remove\"><img src=\"" + base + "fab9\" title=\"" +
          GetMessageText(kCloseText).toHtmlEscaped() + "\"></div>",
      "        </div></div>", "      </div>", "    </template>"};
  // Loaded at the end of the body, these run in the order listed and find the grid and the
  // template already in the document.
  for (const char* name : {"fab7", "fab2", "fab4", "pro360", "jqpljs", "jcntxr", "jcnaxt", "jcatxr", "jhighl",
                           "jpntla", "jcnvol", "jdatax", "jcurre", "jbarre", "jqcnlr"})
    page << script(name, false);
  for (const char* name : {"pie", "donut", "tablesort", "bubble", "gauge"}) page << script(name, true);
  page << "    <script class=\"code\">$(document).ready(function () {});</script>" << "  </body>"
       << "</html>";
  return page.join("\r\n");
}
