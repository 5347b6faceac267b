#include "dashboards/designed/designed_engine.h"

#include <QCoreApplication>
#include <QUrl>

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/modules/module_object.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"

namespace {

constexpr int kVisualsOnATab = 4;
constexpr int kNoData = -6586;
constexpr int kDateCaption = -1935;
constexpr int kCodeCaption = -248;
constexpr int kValueCaption = -1703;
constexpr int kTabTitle = -97379;  // "Sekme-", followed by the tab's number
// The card's loading mark and the titles of its buttons.
constexpr int kLoadingText = -97377;
constexpr int kSaveChartText = -97376;
constexpr int kExportText = -9617;
constexpr int kCloseText = -9303;
constexpr int kTurkishLanguage = 0;
const QString kNoUnit = "['']";

// The page's styles, scripts and pictures, as resources of the library beside the program.
QString R(const QString& name) {
  QString folder = QCoreApplication::applicationDirPath();
  if (!folder.endsWith(u'/')) folder += u'/';
  return "res://" + QString::fromLatin1(QUrl::toPercentEncoding(folder, "/:")) + "VUVOro.dll/BMP/" + name;
}

QString HiddenInput(const QString& id, const QString& value) {
  return "<input type=\"hidden\" id=\"" + id + "\" value=\"" + value.toHtmlEscaped() + "\">";
}

}  // namespace

TDWEngine::TDWEngine(int sso_user_id) {
  for (const TDataSet& row :
       TXQuery("SELECT * FROM DWSEKME WHERE SSOUSERID = #0 ORDER BY SIRA ASC", sso_user_id))
    SekmeList.push_back(
        std::make_unique<TSekme>(TSekme{row["INCKEYNO"].AsInteger(), row["BASLIK"].AsString()}));
  if (SekmeList.empty()) return;
  for (const auto& sekme : SekmeList)
    for (const TDataSet& row :
         TXQuery("SELECT * FROM DWYERLESIM WHERE SEKMEID=#0 ORDER BY SIRANO", sekme->INCKEYNO))
      AddPlacement(sekme.get(), row["SIRANO"].AsInteger(), row["GORSELID"].AsInteger());
  LoadVisuals();
}

TDWEngine::TDWEngine(int, TYerlesim& yerlesim) {
  Register(*yerlesim.Gorsel);
  YerlesimList.push_back(&yerlesim);
}

TDWEngine::TDWEngine(const TFilterDic& filter_dic) : fFilterDic(&filter_dic) {
  int count = 0;
  TSekme* sekme = nullptr;
  for (auto it = filter_dic.begin(); it != filter_dic.end(); ++it, ++count) {
    if (count % kVisualsOnATab == 0) {
      const int number = static_cast<int>(SekmeList.size()) + 1;
      SekmeList.push_back(
          std::make_unique<TSekme>(TSekme{number, GetMessageText(kTabTitle) + QString::number(number)}));
      sekme = SekmeList.back().get();
    }
    AddPlacement(sekme, count % kVisualsOnATab + 1, it.key());
  }
  LoadVisuals();
}

TDWEngine::~TDWEngine() = default;

TYerlesim& TDWEngine::AddPlacement(TSekme* sekme, int sira_no, int gorsel_id) {
  auto yerlesim = std::make_unique<TYerlesim>();
  yerlesim->Sekme = sekme;
  yerlesim->SiraNo = sira_no;
  yerlesim->Gorsel = std::make_unique<TGorsel>();
  yerlesim->Gorsel->INCKEYNO = gorsel_id;
  YerlesimList.push_back(yerlesim.get());
  own_placements_.push_back(std::move(yerlesim));
  return *own_placements_.back();
}

void TDWEngine::Register(TGorsel& gorsel) {
  const QString key = QString::number(gorsel.INCKEYNO);
  GrafikBilgiDict.insert(key, {.fGrafikIndex = gorsel.INCKEYNO,
                               .fGrafikBaslik = gorsel.BASLIK,
                               .fGrafikTip = ChartType(gorsel),
                               .fGrafikBirim = kNoUnit});
  if (!FGorselDict.contains(key)) FGorselDict.insert(key, &gorsel);
}

void TDWEngine::LoadVisuals() {
  for (TYerlesim* yerlesim : YerlesimList) {
    TGorsel& gorsel = *yerlesim->Gorsel;
    TXQuery row("SELECT * FROM DWGORSEL WHERE INCKEYNO=#0", gorsel.INCKEYNO);
    gorsel.VERISETI = std::make_unique<TVeriSeti>();
    if (row.Found()) {
      ReadGorsel(gorsel, row);
      gorsel.VERISETI->INCKEYNO = row["VERISETIID"].AsInteger();
    }
    Register(gorsel);
  }
  for (TYerlesim* yerlesim : YerlesimList) LoadVeriSeti(*yerlesim->Gorsel->VERISETI, true);
}

QString TDWEngine::PrepareDefaultGraphList() const {
  QStringList groups;
  const TSekme* current = nullptr;
  for (const TYerlesim* yerlesim : YerlesimList) {
    const QString id = QString::number(yerlesim->Gorsel->INCKEYNO);
    if (groups.isEmpty() || yerlesim->Sekme != current) {
      current = yerlesim->Sekme;
      groups.append(QString::number(current ? current->INCKEYNO : 0) + "_" + id);
    } else {
      groups.last() += "," + id;
    }
  }
  return groups.join(u'#');
}

void TDWEngine::PrepareGorselList(QStringList& list) {
  TXQuery rows(
      "SELECT G.INCKEYNO GORSELID, VERISETIID, GORSELADI, GORSELTIPI, BASLIK, SAHALAR1, SAHALAR2, "
      "BASLIK_SAHASI,"
      " GOSTERGE_MAKSDEGER, GOSTERGE_MINSDEGER, YATAYCUBUK, XSAHABASLIK, YSAHABASLIK, SURE, G.KOD GORSELKOD,"
      " V.KOD VERIKOD, ACIKLAMA, VERIKAYNAGI, YETKITIPI, VTSUNUCUADRESI, VTKULADI, VTSUNUCUSIFRE, VTADI,"
      " VTOBJTIP, VTOBJADI, VTOBJSAHA, VTOBJKISIT, VTSORGU, RCMETHOD, RCURL, RCAUTHMETHOD, RCSTRPRM1,"
      " RCSTRPRM2, RCSTRPRM3, RCSTRPRM4, RCSTRPRM5, RCSTRPRM6, RCROOT, RCHEADER, RCQUERYPARAM"
      " FROM DWGORSEL G INNER JOIN DWVERISETI V " +
      NoLockHint() + " ON (G.VERISETIID=V.INCKEYNO)");
  for (const TDataSet& row : rows) {
    const int id = row["GORSELID"].AsInteger();
    list.append(QString::number(id) + "=" + row["BASLIK"].AsString());
    if (GrafikBilgiDict.contains(QString::number(id))) continue;
    auto gorsel = std::make_unique<TGorsel>();
    gorsel->INCKEYNO = id;
    ReadGorsel(*gorsel, row, false);
    gorsel->VERISETI = std::make_unique<TVeriSeti>();
    gorsel->VERISETI->INCKEYNO = row["VERISETIID"].AsInteger();
    PrepareVeriSeti(*gorsel->VERISETI, row, true);
    Register(*gorsel);
    listed_visuals_.push_back(std::move(gorsel));
  }
}

QString TDWEngine::ExportKey(int sekme_id, int graph_id) {
  return QString::number(sekme_id) + "_" + QString::number(graph_id);
}

// The chart types of the 360 dashboards' page, which draws these cards too: 2 a pie, 3 a donut, 1 bars
// across, 4 bars.
int TDWEngine::ChartType(const TGorsel& gorsel) {
  switch (gorsel.GORSELTIPI) {
    case gtSabit:
      return 6;
    case gtGauge:
      return 10;
    case gtPie:
      return 2;
    case gtDonut:
      return 3;
    case gtTablo:
      return 5;
    case gtCubukCizgi:
      if (gorsel.YATAYCUBUK == "1") return 1;
      if (!gorsel.SAHALAR1.isEmpty() && !gorsel.SAHALAR2.isEmpty()) return 9;
      if (gorsel.SAHALAR1.isEmpty() && !gorsel.SAHALAR2.isEmpty()) return 8;
      if (gorsel.SAHALAR1.split(u',', Qt::SkipEmptyParts).size() > 1) return 11;
      return 4;
    case gtTrMap:
    case gtRadar:
    case gtWebPage:
      // Their cards stay empty.
      return 0;
  }
  return 0;
}

QString TDWEngine::PageHtml() {
  const QString spinner = R("spinner");
  QStringList page{
      "<!doctype html>",
      // The charts group their numbers as the user's language does.
      Session().Kavrel_Dil == kTurkishLanguage ? "<html lang=\"tr\">" : "<html lang=\"en\">",
      "  <head>",
      "    <meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\">",
      "    <meta http-equiv=\"content-type\" content=\"text/html;charset=windows-1254\">",
      "    <meta http-equiv=\"content-type\" content=\"text/html;charset=iso-8859-9\">",
      "    <meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">",
      "    <meta name=\"viewport\" content=\"user-scalable=no, width=device-width, initial-scale=1, "
      "maximum-scale=1\">",
      "    <link rel=\"stylesheet\" type=\"text/css\" href=\"" + R("jqplcs") + "\">",
      "    <script type=\"text/javascript\" src=\"" + R("jquery") + "\"></script>",
      "    <script type=\"text/javascript\" src=\"" + R("jpercl") + "\"></script>",
      "    <link rel=\"stylesheet\" href=\"" + R("pro360cs") + "\">",
  };
  for (const char* name : {"fab5", "fab3", "scroll"})
    page.append("    <script type=\"text/javascript\" src=\"" + R(name) + "\"></script>");
  page += {
      "  </head>",
      "  <body>",
      "",
      "    " + HiddenInput("changeList", {}),
      "    " + HiddenInput("widgetNoDataText", GetMessageText(kNoData)),
      "    " + HiddenInput("TarihText", GetMessageText(kDateCaption)),
      "    " + HiddenInput("KodText", GetMessageText(kCodeCaption)),
      "    " + HiddenInput("DegerText", GetMessageText(kValueCaption)),
      "    " + HiddenInput("imageExport", {}),
      "    <section class=\"demo\"><div class=\"grid\"></div></section>",
      "    <template class=\"grid-item-template\" style=\"display:none;\">",
      "      <div class=\"muuri-item muuri-shown\" data-id=\"\" data-unique=\"\">",
      "        <div class=\"item-content\">",
      "          <div class=\"card\" style=\"padding:0px;\">",
      "            <div class=\"chart-title\"></div>",
      "            <div class=\"overlay\" style=\"display:none;\"><div class=\"overlay_loading\"><img "
      "src=\"" +
          spinner + "\">" + GetMessageText(kLoadingText).toHtmlEscaped() + "</div></div>",
      "            <div class=\"state-container\" style=\"padding:0px 15px 0px 15px;\"></div>",
      "            <div class=\"card-image\"><i class=\"material-icons\"><a class=\"export-image\"><img "
      "src=\"" +
          R("imageexport") + "\" title=\"" + GetMessageText(kSaveChartText).toHtmlEscaped() +
          "\"></a></i></div>",
      "            <div class=\"card-export\"><i class=\"material-icons\"><a class=\"export-link\"><img "
      "src=\"" +
          R("export") + "\" title=\"" + GetMessageText(kExportText).toHtmlEscaped() + "\"></a></i></div>",
      "            <div class=\"card-remove\"><i class=\"material-icons\"><img src=\"" + R("fab9") +
          "\" title=\"" + GetMessageText(kCloseText).toHtmlEscaped() + "\"></i></div>",
      "          </div>",
      "        </div>",
      "      </div>",
      "    </template>",
  };
  for (const char* name : {"fab7", "fab2", "fab4", "pro360", "jqpljs", "jcntxr", "jcnaxt", "jcatxr", "jhighl",
                           "jpntla", "jcnvol", "jdatax", "jcurre", "jbarre", "jqcnlr"})
    page.append("    <script src=\"" + R(name) + "\"></script>");
  for (const char* name : {"pie", "donut", "tablesort", "bubble", "gauge"})
    page.append("    <script type=\"text/javascript\" src=\"" + R(name) + "\"></script>");
  page += {
      "    <script class=\"code\">",
      "    $(document).ready(function () {",
      "    });",
      "    </script>",
      "  </body>",
      "</html>",
  };
  return page.join("\r\n");
}

QString TDWEngine::GetCustomDataHtml() const {
  const QString path =
      GetTempDir() + "Dashboard_" + FloatToStr(Now(), TFormatSettings::Invariant()) + ".html";
  WriteFileBytes(NativePath(path), ToCodePage(PageHtml(), CodePage::kWindows1254));
  return path;
}
