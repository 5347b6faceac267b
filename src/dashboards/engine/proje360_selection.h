#pragma once

#include <QList>
#include <vector>

#include "dashboards/engine/widget_records.h"
#include "forms/kav_form.h"

class TKavrelCxGrid;
class TUretimCollapsiblePanel;
class TViewKisit;

// Picks up to five stocks, accounts or projects under an advanced restriction; the 360 window opens a detail
// window for each.
class TfrmProje360Secim : public TKavForm {
 public:
  explicit TfrmProje360Secim(TFrm360Tip tip);
  ~TfrmProje360Secim() override;

  // One row of the list: the check and up to fourteen texts, in the columns' order.
  struct Row {
    bool SECIM = false;
    QString F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13;
  };

  static constexpr int MaxSelectedCount = 5;
  QList<TKodBilgi_Rec> SecimList;
  QStringList GrafikResultListDetay;
  QString FEkranGrafikDetayData;

  // "Kayıtları Getir", "Temizle" and "&Tamam".
  void GridDoldur();
  void Temizle();
  void Tamam();
  QString SQLHazirla();
  std::vector<Row>& Rows() { return rows_; }
  TViewKisit& Restriction() { return *restriction_; }

 private:
  void BuildScreen() override;
  void DoShow() override;
  void SecimListDoldur();

  TFrm360Tip tip_;
  QString table_;
  std::vector<Row> rows_;
  TViewKisit* restriction_ = nullptr;
  TUretimCollapsiblePanel* panel_ = nullptr;
  QWidget* restriction_box_ = nullptr;
  TKavrelCxGrid* grid_ = nullptr;
};
