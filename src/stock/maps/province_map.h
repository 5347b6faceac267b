#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "stock/maps/province_table.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QToolBar;
class TBarChart;

// The figure of one province on the map.
struct HaritaIlVerisi {
  QString ad;
  double deger = 0;
};

// The map of the provinces of Turkey: each province of the chosen region coloured by the class of its figure,
// with a bar per province (or, for all regions, one per region) below it. A double-click on a province tells
// the host which one.
class TTRHarita : public QWidget {
 public:
  using TOnIlSecildi = std::function<void(const QString& il, const QString& bolge, int kod)>;

  struct Degerler {
    double maximum = 0, minimum = 0, toplam = 0;
  };

  explicit TTRHarita(QWidget* parent = nullptr);
  ~TTRHarita() override;

  // The 81 figures, in the order of the province codes; the frame keeps them. Sums them by region, marks
  // the provinces on the hidden map and draws.
  void PrepareData(std::vector<HaritaIlVerisi> data);
  void DrawData();
  void ClearData();  // "Yenile"

  TOnIlSecildi FOnIlSecildi;
  QString FOldCaption;

  TTRBolgeler SeciliBolge() const;
  void SetBolge(TTRBolgeler region);

  // The province at a point of the map, from 1 to 81.
  std::optional<int> IlBul(QPoint point) const;
  // What the map shows at a point: the hint of a click, and the double-click.
  QString IpucuVer(QPoint point) const;
  void imageTRDblClick(QPoint point);

  const Degerler& BolgeDegerleri(TTRBolgeler region) const { return FBolgeValues[region]; }
  const std::array<double, 5>& RenkAraliklari() const { return FColorRange; }
  int RenkSinifi(double value) const;
  const QImage& Resim() const { return imageTR_; }
  const TBarChart& Grafik() const { return *chBar; }
  QString Baslik() const;

  void tbPrintClick();
  void tbCopyClick();

  // The label of a bar: long names of the northern and eastern regions are shortened.
  static QString BarEtiketi(TTRBolgeler region, const QString& name);
  // Black pen on the map; without printing in the web style.
  void setFenraSetting();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RenkAraliklariHesapla(TTRBolgeler region);
  void BolgeBoya(TTRBolgeler region, bool white);
  void Doldur(QImage& image, const IlSatiri& il, QRgb colour) const;
  void Show();
  // Hides the tool bar and the region panel while the owner form is printed or copied.
  void WithoutTools(const std::function<void(QWidget&)>& action);

  std::vector<HaritaIlVerisi> FDatalist;
  std::array<Degerler, 8> FBolgeValues{};
  std::array<double, 5> FColorRange{};
  TTRBolgeler FLastPaintedBolge = trbAll;

  QImage imageTR_, imBack_, blank_;
  QGroupBox* grpResim = nullptr;
  QGroupBox* grpBolge = nullptr;
  QLabel* imageTR = nullptr;
  TBarChart* chBar = nullptr;
  QToolBar* toolBar = nullptr;
  QComboBox* cbBolge = nullptr;
  QAction* tbAyar = nullptr;
  QAction* tbPrint = nullptr;
  QAction* tbCopy = nullptr;
  std::unique_ptr<QPrinter> printer_;

 public:
  QAction* tbRefresh = nullptr;
};
