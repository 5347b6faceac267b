/*
 * Draws sales figures by address on a map and lets the user double-click into a deeper one.
 * HaritaAdresleri sums the chosen fields per address, and HaritaParametreleri encodes the choices
 * as NAME=value texts. DijitalHaritaAc passes both to the geo layer and opens a form on the map it
 * returns. The form shows the image in a browser page whose double click navigates to a CLICK
 * address; Gezinti catches that, and DetayAc changes the options and calls DijitalHaritaAc again
 * with the same rows.
 */
#include "stock/maps/digital_map.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QUrl>

#include "controls/edits/screen.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/data_global.h"
#include "database/dataset/xquery.h"
#include "stock/maps/map_routines.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kTitle = 2439;
constexpr int kEmpty = -97704;
constexpr int kPieSlices = -97442;
constexpr int kCustomDistribution = -97443;
constexpr int kByProvince = 69;
constexpr int kByDistrict = -1366;
constexpr int kByRegion = 2438;
constexpr int kPleaseWait = -97444;
constexpr int kDoubleClickHint = -97441;
}  // namespace msg

// The values of ANALIZKONUMTIPI, which are also the places in LocationName's list.
constexpr int kProvinceLevel = 1, kDistrictLevel = 2, kRegionLevel = 3;

QString AnalysisName(int kind) {
  static constexpr int kNames[] = {msg::kEmpty, msg::kPieSlices, msg::kCustomDistribution};
  return kind >= 0 && kind <= 2 ? GetMessageText(kNames[kind]) : QString();
}

QString LocationName(int kind) {
  static constexpr int kNames[] = {msg::kEmpty, msg::kByProvince, msg::kByDistrict, msg::kByRegion};
  return kind >= 0 && kind <= 3 ? GetMessageText(kNames[kind]) : QString();
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// A small window that asks the user to wait while the deeper map is made.
std::unique_ptr<QWidget> WaitWindow() {
  auto window = std::make_unique<QLabel>(GetMessageText(msg::kPleaseWait));
  window->setWindowTitle(GetMessageText(30026));
  window->setWindowFlags(Qt::Tool);
  window->setMargin(24);
  window->show();
  // Lets the window paint now; the work that follows blocks the event loop, and the text would not
  // appear until it was over.
  QApplication::processEvents();
  return window;
}

}  // namespace

// The names before the equals signs are a contract: BuildScreen and DetayAc look the values up by
// them, and DetayAc replaces them by the same prefix.
QStringList HaritaParametreleri(int analiz_tipi, int konum_tipi, bool legend, const QStringList& sahalar,
                                int x, int y) {
  return {"ANALIZTIPI=" + QString::number(analiz_tipi),
          "ANALIZKONUMTIPI=" + QString::number(konum_tipi),
          QString("LEGEND=") + (legend ? "E" : "H"),
          "SELSAHA=" + sahalar.join('\\'),
          "POINT_X=" + QString::number(x),
          "POINT_Y=" + QString::number(y)};
}

std::vector<HaritaAdresVerisi> HaritaAdresleri(const BolgeselKisitlar& kisit,
                                               const std::vector<int>& sahalar) {
  // A field number holds both a column and a side. Numbers below kSahaSayisi mean 'G', those from
  // it on mean 'C', and the remainder is the column: were kSahaSayisi 10, 3 and 13 would be column
  // 3 of 'G' and of 'C'. The sums are named DEGER1, DEGER2 and so on, in the order of sahalar.
  QString sql = "SELECT KOD, YOLID, KAPIID";
  for (int n = 1; const int saha : sahalar)
    sql += ", " +
           SQLIsNull("SUM(" + SahaKolonu(saha % kSahaSayisi, saha < kSahaSayisi ? "G" : "C") + ")", ftFloat) +
           " DEGER" + QString::number(n++);
  sql += " FROM ADRESMAS INNER JOIN STOKCARIANALIZ ON (STHAR_ACIKLAMA = KOD)";
  // The restrictions are ready SQL conditions, and a blank one adds no join. As inner joins they
  // remove the analysis rows that do not match.
  if (!kisit.stok.trimmed().isEmpty())
    sql += " INNER JOIN STOKANATOPLAM ON ((STOKCARIANALIZ.STOK_KODU = STOKANATOPLAM.STOK_KODU) AND (" +
           kisit.stok + "))";
  if (!kisit.cari.trimmed().isEmpty())
    sql += " INNER JOIN CARIANA ON ((STOKCARIANALIZ.STHAR_ACIKLAMA = CARIANA.CARI_KOD) AND (" + kisit.cari +
           "))";
  sql += " WHERE (KODTIPI = " + SQLQuotedStr("1") + ")";
  // The parentheses keep an OR inside the restriction from bypassing the KODTIPI test.
  if (!kisit.hareket.trimmed().isEmpty()) sql += " AND ( " + kisit.hareket + ")";
  if (GV().EsnekYapVarMi && EsnekYapAktifMi(kisit.yapkod))
    sql += " AND " + YapKodKisitYap(kisit.yapkod, "STOKCARIANALIZ.YAPKOD", false);
  sql += " GROUP BY KOD, YOLID, KAPIID";
  TXQuery query(sql);
  std::vector<HaritaAdresVerisi> rows;
  for (const auto& row : query) {
    // The ids pass through a double, which holds whole numbers exactly up to 2^53.
    HaritaAdresVerisi address{.KOD = row["KOD"].AsString(),
                              .KAPIID = static_cast<qint64>(row["KAPIID"].AsFloat()),
                              .YOLID = static_cast<qint64>(row["YOLID"].AsFloat())};
    // DEGER1 and DEGER2 exist in the result only when that many fields were asked for, so the
    // sizes are tested before reading.
    if (!sahalar.empty()) address.Deger1 = std::round(row["DEGER1"].AsFloat());
    if (sahalar.size() > 1) address.Deger2 = std::round(row["DEGER2"].AsFloat());
    rows.push_back(address);
  }
  return rows;
}

// The script adds the position within the image to the address, as in
// CLICK?POINT_X=120&POINT_Y=45. Gezinti depends on the word CLICK and DetayAc on the two names.
QString HaritaSayfasi(const QString& title, const QString& url, bool clickable) {
  QString image = "<IMG border=\"0\" src=\"" + Escaped(url) + "\"";
  if (clickable)
    image += " ondblclick=\"top.location.href='CLICK?POINT_X='+event.offsetX+'&POINT_Y='+event.offsetY;\"";
  return "<HTML><HEAD><TITLE>" + Escaped(title) + "</TITLE></HEAD><BODY>" + image + "></BODY></HTML>";
}

TfrmDigitalMap* DijitalHaritaAc(const std::vector<HaritaAdresVerisi>& rows, const QStringList& options,
                                const TKavrelDataMap& map) {
  const std::shared_ptr<const GeoLayer> layer = GeoDllYukle();
  TKavrelDataMap made = map;
  QString error;
  const GeoHandle handle = layer->OpenAddressWebService(CreateDataGlobal());
  const bool done = layer->GetDigitalMap(handle, rows, options, made, error);
  // Closed before the result is looked at, so a failed map releases the handle too.
  layer->CloseAddressWebService(handle);
  if (!done) {
    ShowMesaj(error, mkInformation);
    return nullptr;
  }
  return &OpenForm<TfrmDigitalMap>(rows, options, made);
}

TfrmDigitalMap::TfrmDigitalMap(std::vector<HaritaAdresVerisi> rows, QStringList options, TKavrelDataMap map)
    : TFormChild(FormOrigin{.caption = "Kavrel Konumsal Teknoloji"}),
      FInputList(std::move(rows)),
      FEkrOptions(std::move(options)),
      FKavrelDM(std::move(map)) {}

// Asks isHidden rather than isVisible, which would also be false while the form itself is not yet
// shown.
bool TfrmDigitalMap::BilgiGorunur() const { return !pnlInfo->isHidden(); }

void TfrmDigitalMap::BuildScreen() {
  const int location = AnalizKonumTipiVer(FEkrOptions);
  const QString caption =
      GetMessageText(msg::kTitle) + " - " + AnalysisName(AnalizTipiVer(FEkrOptions)) + " - " +
      LocationName(location) + " [ " + ParametreDegeriVer(&FEkrOptions, "SELSAHA") + " ] " +
      (FKavrelDM.resultDesc.isEmpty() ? QString("( TÜRKİYE )") : "( " + FKavrelDM.resultDesc + " )");
  SetContent(Column{
      Row{ToolButton("tbYazdir", -97703).OnClick([this] { nwbHarita->Print(); }), Spacer()},
      Use(new QLabel(GetMessageText(msg::kDoubleClickHint))).Name("pnlInfo").As(pnlInfo),
      Use(new TKavWebBrowser(nullptr, WebProfile::kDocuments)).Name("nwbHarita").As(nwbHarita).Stretch(),
  });
  SetCaption(caption);
  const bool deeper = location == kProvinceLevel || location == kRegionLevel;
  pnlInfo->setVisible(location != kDistrictLevel);
  // Set before the first navigation. about:blank does not contain CLICK, so Gezinti lets it
  // through.
  nwbHarita->SetBeforeNavigate2([this](const QString& url, bool& cancel) { cancel = Gezinti(url); });
  page_ = HaritaSayfasi(caption, FKavrelDM.url, deeper);
  nwbHarita->NavigateToURL("about:blank");
  HaritaHtmlYaz(*nwbHarita, page_);
  // Leaves room around the image: a map of 600 by 400 gets a window of 640 by 500. A missing size
  // falls back to 800 or 600.
  resize(FKavrelDM.width > 0 ? FKavrelDM.width + 40 : 800,
         FKavrelDM.height > 0 ? FKavrelDM.height + 100 : 600);
}

bool TfrmDigitalMap::Gezinti(const QString& url) {
  if (!url.contains("CLICK")) return false;
  // The new map is opened only after the browser's callback has returned, from the event loop.
  // With this as context, the call is dropped if the form is gone by then.
  QTimer::singleShot(0, this, [this, url] { DetayAc(url); });
  return true;
}

void TfrmDigitalMap::DetayAc(const QString& url) {
  const int location = AnalizKonumTipiVer(FEkrOptions);
  if (location != kProvinceLevel && location != kRegionLevel) return;
  // Held until the method ends, so the window disappears whether or not the map could be made.
  const std::unique_ptr<QWidget> wait = WaitWindow();
  // A copy, so this form keeps its own level and can be double-clicked again.
  QStringList options = FEkrOptions;
  const QString decoded = QUrl::fromPercentEncoding(url.toUtf8());
  const QStringList clicked = decoded.section('?', 1).split('&');
  // Replaces an existing option only; a name that is not in the list is ignored. The equals sign
  // in the prefix keeps a longer name with the same beginning from matching.
  const auto set = [&options](const QString& name, const QString& value) {
    for (QString& option : options)
      if (option.startsWith(name + '=')) option = name + '=' + value;
  };
  set("ANALIZKONUMTIPI", QString::number(ParametreDegeriVer(&FEkrOptions, "ANALIZKONUMTIPI").toInt() + 1));
  set("POINT_X", ParametreDegeriVer(&clicked, "POINT_X"));
  set("POINT_Y", ParametreDegeriVer(&clicked, "POINT_Y"));
  DijitalHaritaAc(FInputList, options, FKavrelDM);
}
