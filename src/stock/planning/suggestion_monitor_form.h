#pragma once

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TDBEsnekYap;
class TGrid;
class TPageControl;

// "Kavrel Sipariş Önerisi İzleme": the suggestions of a day within ranges, corrected or added by hand before
// they become orders.
class TRepGirFrm : public TFormChild {
 public:
  using TFormChild::TFormChild;

 private:
  void BuildScreen() override;
  Node FilterPage();
  Node ListPage();
  // Builds the list of the date and the ranges, and opens it.
  void OpenList();
  QString Conditions() const;
  void SupplierLeft();
  void WarehouseLeft();
  void ProjectLeft();
  void CheckBeforePost();
  void ChooseVariant(TCustomEdit* stock, TCustomEdit* variant);

  TXQuery RepQ{this};
  TPageControl* PageControl1 = nullptr;
  TCustomEdit* Tarih = nullptr;
  TCustomEdit* Skod__1 = nullptr;
  TCustomEdit* Skod__2 = nullptr;
  TCustomEdit* neYapKod__1 = nullptr;
  TCustomEdit* neYapKod__2 = nullptr;
  TCustomEdit* SatK__1 = nullptr;
  TCustomEdit* SatK__2 = nullptr;
  TCustomEdit* Grup__1 = nullptr;
  TCustomEdit* Grup__2 = nullptr;
  TCustomEdit* Kod1__1 = nullptr;
  TCustomEdit* Kod1__2 = nullptr;
  TCustomEdit* Kod2__1 = nullptr;
  TCustomEdit* Kod2__2 = nullptr;
  TCustomEdit* Fiyat__1 = nullptr;
  TCustomEdit* Fiyat__2 = nullptr;
  TCustomEdit* Kod = nullptr;
  TCustomEdit* Isim = nullptr;
  TDBEsnekYap* RepEsnekYap = nullptr;
  TCustomEdit* Depo = nullptr;
  TCustomEdit* Proje = nullptr;
  TCustomEdit* SatKod = nullptr;
  TCustomEdit* CIsim = nullptr;
  TCustomEdit* KavrelMik = nullptr;
  TGrid* RepGrid = nullptr;
};
