#pragma once

#include <QPointer>
#include <QStringList>
#include <vector>

#include "forms/child_form.h"
#include "stock/maps/geo_layer.h"
#include "stock/maps/regional_sql.h"

class TKavWebBrowser;
class QLabel;

// The digital map of the geo-data platform: the regional report's figures of each address drawn by the
// geo-code service. A double-click on a province or region map opens the map one level deeper.
class TfrmDigitalMap : public TFormChild {
 public:
  TfrmDigitalMap(std::vector<HaritaAdresVerisi> rows, QStringList options, TKavrelDataMap map);

  // Handles a navigation of the page; true when it was a click on the map, which is not followed.
  bool Gezinti(const QString& url);
  // Asks for the map one level deeper at the point of the address "CLICK?POINT_X=x&POINT_Y=y".
  void DetayAc(const QString& url);

  const QString& Sayfa() const { return page_; }
  const QStringList& Secenekler() const { return FEkrOptions; }
  const std::vector<HaritaAdresVerisi>& Satirlar() const { return FInputList; }
  bool BilgiGorunur() const;

 protected:
  void BuildScreen() override;

 private:
  std::vector<HaritaAdresVerisi> FInputList;
  QStringList FEkrOptions;
  TKavrelDataMap FKavrelDM;
  TKavWebBrowser* nwbHarita = nullptr;
  QLabel* pnlInfo = nullptr;
  QString page_;
};

// The options of a map: analysis kind, location kind, legend, the captions of the figures, the click point.
QStringList HaritaParametreleri(int analiz_tipi, int konum_tipi, bool legend, const QStringList& sahalar,
                                int x = 0, int y = 0);
// The figures of each address of the accounts; the figures are 0 to 6 in and 7 to 13 out.
std::vector<HaritaAdresVerisi> HaritaAdresleri(const BolgeselKisitlar& kisit,
                                               const std::vector<int>& sahalar);
// Asks the service for the map and opens it; null when the service made none, which it has said.
TfrmDigitalMap* DijitalHaritaAc(const std::vector<HaritaAdresVerisi>& rows, const QStringList& options,
                                const TKavrelDataMap& map);
// The page that shows the picture; with a double-click handler when the map can go deeper.
QString HaritaSayfasi(const QString& title, const QString& url, bool clickable);
