/*
 * Draws the province map and its bars from one figure per province, and turns a click back into a
 * province. Three images share the work: blank_ is the bare outline, imageTR_ is what the user
 * sees, and imBack_ stays hidden and gives each province a colour of its own. PrepareData sums the
 * figures and marks imBack_; DrawData then whitens the region painted last, works out the colour
 * limits and paints the chosen region. A new choice in the combo box runs DrawData alone.
 */
#include "stock/maps/province_map.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "stock/maps/bar_chart.h"

namespace {

// The tool bar's buttons.
constexpr int kPrinterSetup = -134;
constexpr int kPrint = -2367;
constexpr int kCopy = -339;
constexpr int kRefresh = -97944;
constexpr int kRegionalFigures = -97445;
constexpr int kProvinceTip = -97447;

// Both constants carry full alpha because QImage::pixel returns opaque colours for an RGB32 image,
// and the fill compares whole values.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

// The colour that marks province k on the hidden map.
QRgb KeyColour(int k) { return qRgb(255, 255, 255 - k); }

// Each class takes 51 off the green: class 1 is 255, 204, 0 and class 5 is 255, 0, 0, pure red.
// Class 0 stays white.
QRgb ClassColour(int c) { return c <= 0 ? kWhite : qRgb(255, 255 - 51 * c, 0); }

bool InRegion(const IlSatiri& il, TTRBolgeler region) { return region == trbAll || il.bolge == region; }

}  // namespace

TTRHarita::TTRHarita(QWidget* parent) : QWidget(parent) {
  // RGB32 makes each pixel a plain opaque colour, which the comparisons in Doldur and IlBul depend
  // on.
  blank_ = QImage(":/maps/provinces.png").convertToFormat(QImage::Format_RGB32);
  imageTR_ = imBack_ = blank_;
  auto* layout = new QVBoxLayout(this);
  toolBar = new QToolBar(this);
  tbAyar = toolBar->addAction(GetMessageText(kPrinterSetup), this, [this] {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintDialog(printer_.get(), this).exec();
  });
  tbPrint = toolBar->addAction(GetMessageText(kPrint), this, [this] { tbPrintClick(); });
  tbCopy = toolBar->addAction(GetMessageText(kCopy), this, [this] { tbCopyClick(); });
  tbRefresh = toolBar->addAction(GetMessageText(kRefresh), this, [this] { ClearData(); });
  cbBolge = new QComboBox(toolBar);
  // The entries are added in the order of the region numbers, so an index in the box is the region
  // itself. SeciliBolge and SetBolge cast between the two without a table.
  for (int region = trbEge; region <= trbAll; ++region)
    cbBolge->addItem(BolgeAdi(static_cast<TTRBolgeler>(region)));
  cbBolge->setCurrentIndex(trbAll);
  toolBar->addWidget(cbBolge);
  layout->addWidget(toolBar);
  grpResim = new QGroupBox(this);
  auto* picture = new QVBoxLayout(grpResim);
  imageTR = new QLabel(grpResim);
  // With the label exactly as large as the picture, a mouse position on the label is also the
  // pixel to look up in the hidden map.
  imageTR->setFixedSize(blank_.size());
  imageTR->installEventFilter(this);
  picture->addWidget(imageTR);
  layout->addWidget(grpResim);
  grpBolge = new QGroupBox(GetMessageText(kRegionalFigures), this);
  auto* bars = new QVBoxLayout(grpBolge);
  chBar = new TBarChart(grpBolge);
  bars->addWidget(chBar);
  layout->addWidget(grpBolge, 1);
  // Connected only after the box is filled and chBar exists: adding the first entry already
  // changes the index, and DrawData would then run on a chart that is not there yet.
  connect(cbBolge, &QComboBox::currentIndexChanged, this, [this] { DrawData(); });
  setFenraSetting();
  Show();
}

TTRHarita::~TTRHarita() = default;

void TTRHarita::setFenraSetting() {
  const bool web = IsDesktopWebStyle();
  tbAyar->setVisible(!web);
  tbPrint->setVisible(!web);
}

TTRBolgeler TTRHarita::SeciliBolge() const { return static_cast<TTRBolgeler>(cbBolge->currentIndex()); }

void TTRHarita::SetBolge(TTRBolgeler region) {
  // The box sends no signal when its index stays the same, so that case draws directly; otherwise
  // the signal does the drawing.
  if (cbBolge->currentIndex() == region)
    DrawData();
  else
    cbBolge->setCurrentIndex(region);
}

QString TTRHarita::Baslik() const { return grpResim->title(); }

void TTRHarita::PrepareData(std::vector<HaritaIlVerisi> data) {
  FDatalist = std::move(data);
  // A shorter list is filled up with empty names and zero figures and a longer one is cut, so
  // index k - 1 is valid for every province code from here on.
  FDatalist.resize(kIlSayisi);
  imBack_ = blank_;
  for (int k = 1; k <= kIlSayisi; ++k) {
    const IlSatiri& il = IlTablosu(k);
    const double value = FDatalist[k - 1].deger;
    // Each figure counts twice, once for its own region and once in the slot of trbAll, which
    // holds the sums of the whole country.
    for (Degerler* sums : {&FBolgeValues[il.bolge], &FBolgeValues[trbAll]}) {
      sums->toplam += value;
      sums->maximum = std::max(sums->maximum, value);
      sums->minimum = std::min(sums->minimum, value);
    }
    Doldur(imBack_, il, KeyColour(k));
  }
  DrawData();
}

// The hidden map keeps its marks, so IlBul still finds provinces. With the list empty, IpucuVer
// gives no hint and a double-click takes the name from the province table.
void TTRHarita::ClearData() {
  FDatalist.clear();
  FBolgeValues = {};
}

void TTRHarita::DrawData() {
  // The old region goes white first, because the new one may not cover it and its colours would
  // stay on the map.
  BolgeBoya(FLastPaintedBolge, true);
  const TTRBolgeler region = SeciliBolge();
  RenkAraliklariHesapla(region);
  BolgeBoya(region, false);
  grpResim->setTitle(FOldCaption + " - " + BolgeAdi(region));
  Show();
}

// The limits follow the chosen region, so its own largest figure sets the scale. With a minimum of
// 0 and a maximum of 1000 the step is 200 and the limits are 200, 400, 600, 800 and 1000.
void TTRHarita::RenkAraliklariHesapla(TTRBolgeler region) {
  const Degerler& values = FBolgeValues[region];
  const double step = std::round((values.maximum - values.minimum) / 5);
  for (int i = 0; i < 4; ++i) FColorRange[i] = step * (i + 1);
  FColorRange[4] = std::round(values.maximum);
}

// A limit belongs to the class below it: with limits 200, 400, 600 and 800, a figure of 200 is
// class 1, 201 is class 2 and 950 is class 5. Zero and negative figures are class 0.
int TTRHarita::RenkSinifi(double value) const {
  if (value <= 0) return 0;
  for (int c = 0; c < 4; ++c)
    if (value <= FColorRange[c]) return c + 1;
  return 5;
}

// Up to the limit a name stays whole: "Sinop" is kept but "Trabzon" becomes "Trab.", and "Bitlis"
// is kept but "Erzincan" becomes "Erzinc.".
QString TTRHarita::BarEtiketi(TTRBolgeler region, const QString& name) {
  if (region == trbKaradeniz && name.size() > 5) return name.left(4) + '.';
  if (region == trbDoguAnadolu && name.size() > 6) return name.left(6) + '.';
  return name;
}

void TTRHarita::BolgeBoya(TTRBolgeler region, bool white) {
  chBar->Clear();
  int bar = 0;
  for (int k = 1; k <= kIlSayisi; ++k) {
    const IlSatiri& il = IlTablosu(k);
    if (!InRegion(il, region)) continue;
    // Without figures the provinces are painted white and get no bar, so FDatalist is not indexed
    // while it is empty.
    if (white || FDatalist.empty()) {
      Doldur(imageTR_, il, kWhite);
      continue;
    }
    const double value = FDatalist[k - 1].deger;
    Doldur(imageTR_, il, ClassColour(RenkSinifi(value)));
    if (region != trbAll) chBar->Add(++bar, value, BarEtiketi(region, il.Ad()));
  }
  // For the whole country the bars are the seven regional totals, numbered 1 to 7, in place of 81
  // provinces.
  if (region == trbAll && !white)
    for (int r = trbEge; r < trbAll; ++r)
      chBar->Add(r + 1, FBolgeValues[r].toplam, BolgeAdi(static_cast<TTRBolgeler>(r)));
  FLastPaintedBolge = region;
}

// Fills the province from its seed point up to the black border.
void TTRHarita::Doldur(QImage& image, const IlSatiri& il, QRgb colour) const {
  const QRgb old = image.pixel(il.x, il.y);
  // The test for the same colour is needed for the loop to end: a painted pixel would still equal
  // the old colour and be visited again without end.
  if (old == colour || old == kBlack) return;
  std::vector<QPoint> stack{{il.x, il.y}};
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    // Neighbours are pushed unchecked, so points outside the image, border pixels and pixels
    // already painted are dropped here.
    if (!image.valid(p) || image.pixel(p) != old) continue;
    image.setPixel(p, colour);
    stack.insert(stack.end(),
                 {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
  }
}

void TTRHarita::Show() { imageTR->setPixmap(QPixmap::fromImage(imageTR_)); }

// Reads the hidden map because on the visible one many provinces can share a class colour. A point
// on a border line or outside the image gives no province.
std::optional<int> TTRHarita::IlBul(QPoint point) const {
  if (!imBack_.valid(point)) return std::nullopt;
  const QRgb pixel = imBack_.pixel(point);
  for (int k = 1; k <= kIlSayisi; ++k)
    if (pixel == KeyColour(k)) return k;
  return std::nullopt;
}

QString TTRHarita::IpucuVer(QPoint point) const {
  const std::optional<int> k = IlBul(point);
  if (!k || FDatalist.empty()) return {};
  const IlSatiri& il = IlTablosu(*k);
  // A tip breaks its lines as a label does.
  return GetMessageText(kProvinceTip, FDatalist[*k - 1].ad, BolgeAdi(static_cast<TTRBolgeler>(il.bolge)),
                        FloatToStrDec(0, false, FDatalist[*k - 1].deger))
      .replace(kLineBreak, "\n");
}

void TTRHarita::imageTRDblClick(QPoint point) {
  const std::optional<int> k = IlBul(point);
  if (!k || !FOnIlSecildi) return;
  const IlSatiri& il = IlTablosu(*k);
  FOnIlSecildi(FDatalist.empty() ? il.Ad() : FDatalist[*k - 1].ad,
               BolgeAdi(static_cast<TTRBolgeler>(il.bolge)), *k);
}

bool TTRHarita::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imageTR) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        const QString hint = IpucuVer(mouse->position().toPoint());
        imageTR->setToolTip(hint);
        // Shows the hint at once at the pointer, without waiting for the mouse to rest on the map.
        if (!hint.isEmpty()) QToolTip::showText(mouse->globalPosition().toPoint(), hint, imageTR);
      }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      imageTRDblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The tools come back as soon as the action returns, so the action has to take its picture of the
// window before then.
void TTRHarita::WithoutTools(const std::function<void(QWidget&)>& action) {
  QWidget& owner = *window();
  toolBar->hide();
  grpBolge->hide();
  imageTR->setAttribute(Qt::WA_TranslucentBackground, true);
  action(owner);
  imageTR->setAttribute(Qt::WA_TranslucentBackground, false);
  grpBolge->show();
  toolBar->show();
}

void TTRHarita::tbPrintClick() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  WithoutTools([this](QWidget& owner) {
    const QPixmap image = owner.grab();
    QPainter painter(printer_.get());
    const QRect page = painter.viewport();
    // Fits the picture into the page without distortion: 800 by 600 on a page of 4000 by 6000
    // becomes 4000 by 3000, placed at the top left.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
  });
}

void TTRHarita::tbCopyClick() {
  WithoutTools([](QWidget& owner) { QApplication::clipboard()->setPixmap(owner.grab()); });
}
