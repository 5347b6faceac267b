#pragma once

#include <QPointer>
#include <vector>

#include "reporting/prequery/pre_query_form.h"
#include "stock/maps/digital_map.h"
#include "stock/maps/regional_map_form.h"

class TDBCheckListBox;
class TFrYapKodSorgula;
class TKavCheckBox;
class TKavComboBox;
class TRadioGroup;
class TStrGrid;
class TfrmTRHarita;
class TGroupBox;
class TKisitKaydi;
struct BolgeselKisitlar;

// "Türkiye İçin Bölgesel Alış/Satış Raporu": a purchase or sales figure of the stock and account analysis
// spread over the provinces of Turkey and shown on their map. Accounts whose province is none of Turkey's
// are listed instead, so that they can be put right first.
class TfrmBolgeSatRap : public TOnSorguForm {
 public:
  explicit TfrmBolgeSatRap(const FormOrigin& origin = {});
  ~TfrmBolgeSatRap() override;

  void RaporBtn1Click() override;

  struct TCariInfo {
    QString kod, isim, il;
  };
  const std::vector<TCariInfo>& CariList() const { return FCariList; }
  // The map that the last press opened.
  TfrmTRHarita* Harita() const { return harita_; }
  TfrmDigitalMap* DijitalHarita() const { return dijital_; }

 protected:
  Node GeneralPage() override;
  std::vector<PageNode> OwnPages() override;
  void FormReady() override;

 private:
  BolgeselKisitlar Kisitlar() const;
  bool CariKontrol();
  bool AnalizAyarlariUygun() const;
  void DijitalHaritaGoster();
  // Whether the restriction of the page that is being left runs.
  bool KisitDene(TTabSheet* page);

  TRadioGroup* rgHarTip = nullptr;
  TKavComboBox* cbSaha = nullptr;
  TFrYapKodSorgula* FrYapKod = nullptr;
  TKavCheckBox* cbKonumsal = nullptr;
  TGroupBox* gbKonumsal = nullptr;
  TRadioGroup* rgAnalizTipi = nullptr;
  TRadioGroup* rgKonumTipi = nullptr;
  TDBCheckListBox* clbSaha = nullptr;
  TKavCheckBox* cbLegend = nullptr;
  TKisitKaydi* mmStok = nullptr;
  TKisitKaydi* mmCari = nullptr;
  TKisitKaydi* mmHareket = nullptr;
  TTabSheet* tsGeravix = nullptr;
  TTabSheet* tsStok = nullptr;
  TTabSheet* tsCari = nullptr;
  TTabSheet* tsHareket = nullptr;
  TTabSheet* tsGecersiz = nullptr;
  TStrGrid* sgCari = nullptr;

  std::vector<TCariInfo> FCariList;
  QPointer<TfrmTRHarita> harita_;
  QPointer<TfrmDigitalMap> dijital_;
};
