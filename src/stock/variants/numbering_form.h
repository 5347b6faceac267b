#pragma once

#include <vector>

#include "database/dataset/xquery.h"
#include "forms/child_form.h"

class TCustomEdit;
class TKavrelCxGrid;
class TMemo;
class TPageControl;
class TRadioGroup;
class TSubeIsletme;
class TViewKisit;

// Which codes a numbering screen keeps the definitions of.
enum TEkrType { etEsnek, etSeri };

// How configuration codes, or automatic serial numbers, are drawn: for which stocks, with what start and of
// what length.
class TfrmEsnKod : public TFormChild {
 public:
  TfrmEsnKod(const FormOrigin& origin, TEkrType kind);

  struct StockRow {
    bool Secim = false;
    QString StokKodu, StokAdi, GrupKodu, Kod1, Kod2, Kod3, Kod4, Kod5;
  };

 private:
  void BuildScreen() override;
  Node DefinitionPage();
  Node StocksPage();
  void SetUpDefinitions();

  QString View() const;
  QString AssignmentView() const;
  QString Code() const;
  void CodeLeft();
  void KindChanged();
  void CheckDefinition();
  void Posted();
  void PageChanged();
  void MethodChanged();
  void ResetStockList();
  void ListStocks();
  void SaveStocks();
  void Test();
  [[noreturn]] void Refuse(int page, QWidget* control, const QString& message = {});

  const TEkrType kind_;
  TXQuery definitions_{this};
  bool exit_allowed_ = true;
  // The next new row is made by code, which keeps the page and the focus.
  bool from_create_ = true;
  // The definition that is being posted, and whether its stocks are given by a list.
  struct {
    QString code;
    bool by_list = false;
  } posted_;
  std::vector<StockRow> stocks_;
  TPageControl* pages_ = nullptr;
  TCustomEdit* code_ = nullptr;
  TCustomEdit* length_ = nullptr;
  TCustomEdit* start_number_ = nullptr;
  TMemo* start_ = nullptr;
  TMemo* script_ = nullptr;
  QWidget* start_panel_ = nullptr;
  QWidget* script_panel_ = nullptr;
  TRadioGroup* prefix_kind_ = nullptr;
  TRadioGroup* method_ = nullptr;
  TViewKisit* restriction_ = nullptr;
  TViewKisit* stock_restriction_ = nullptr;
  QWidget* restriction_page_ = nullptr;
  QWidget* stock_page_ = nullptr;
  TKavrelCxGrid* stock_grid_ = nullptr;
  TSubeIsletme* branch_ = nullptr;
  QWidget* test_ = nullptr;
};
