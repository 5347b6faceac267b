#pragma once

#include "finance/accounting/detail_codes.h"
#include "forms/child_form.h"

class TCustomEdit;
class TDBCheckListBox;
class TKavrelCxGrid;
class TKavLabel;
class TPageControl;
class QLabel;

// "Detay Kod Kopyalama": copies a code's accounts to the target codes typed into its list.
class TFrmMuhDetayKodKopyalama : public TFormChild {
 public:
  explicit TFrmMuhDetayKodKopyalama(const FormOrigin& origin);
  // Modal, for the code of the entry screen.
  explicit TFrmMuhDetayKodKopyalama(int source);

 private:
  void BuildScreen() override;
  void RecordCommand(TKavDS command) override;
  // Opened from the menu the form carries the record bar, which drives its target list.
  bool UseFormNavigator() const override;
  void SourceLeft();
  void TargetLeft();
  void SaveTarget();
  void ShowTarget(const TMuhDetay* target);
  void Copy();

  TMuhDetayOprManager manager_;
  const bool modal_;
  const int source_ = 0;
  TMuhDetay* current_ = nullptr;
  TMuhDetayStatus status_ = mdstatusNone;
  TCustomEdit* neKaynakKod = nullptr;
  TCustomEdit* neKaynakAciklama = nullptr;
  TCustomEdit* neHedefKod = nullptr;
  TCustomEdit* neHedefAciklama = nullptr;
  TKavrelCxGrid* targets_grid_ = nullptr;
};

// "Detay Kod Şube Transferi": writes a code with its accounts into the ticked branches.
class TFrmMuhDetayKodSubeTransfer : public TFormChild {
 public:
  explicit TFrmMuhDetayKodSubeTransfer(const FormOrigin& origin);
  explicit TFrmMuhDetayKodSubeTransfer(int source);

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void SourceLeft();
  void Transfer();

  TMuhDetaySubeManager manager_;
  const bool modal_;
  const int source_ = 0;
  TCustomEdit* neKaynakKod = nullptr;
  TCustomEdit* neKaynakAciklama = nullptr;
  TKavLabel* lblMuhSube = nullptr;
  QLabel* imgMuhSube = nullptr;
  TKavrelCxGrid* branches_grid_ = nullptr;
};

// "Detay Kod Hızlı Bilgi Değişikliği": replaces an account in chosen columns of the ticked codes.
class TFrmMuhDetayKodHizliDegisiklik : public TFormChild {
 public:
  explicit TFrmMuhDetayKodHizliDegisiklik(const FormOrigin& origin);
  explicit TFrmMuhDetayKodHizliDegisiklik(int code);

 private:
  void BuildScreen() override;
  bool UseFormNavigator() const override { return false; }
  void Next();
  void EnableNext();
  void TickAll(bool ticked);
  void ValueLeft(TCustomEdit& edit, TCustomEdit& name);
  void Change();
  void Reload();

  TMuhDetayKodManager manager_;
  const bool modal_;
  const int code_ = 0;
  TPageControl* pcMuhDetayHizliDegisiklik = nullptr;
  TKavrelCxGrid* codes_grid_ = nullptr;
  TCustomEdit* neEskiDeger = nullptr;
  TCustomEdit* neEskiDegerAciklama = nullptr;
  TCustomEdit* neYeniDeger = nullptr;
  TCustomEdit* neYeniDegerAciklama = nullptr;
  TDBCheckListBox* cblistDegistirilecekSaha = nullptr;
  QWidget* btnIleri = nullptr;
};
