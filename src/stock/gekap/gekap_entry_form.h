#pragma once

#include <memory>

#include "controls/edits/caption.h"
#include "forms/child_form.h"
#include "stock/gekap/gekap_engine.h"

class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TKavrelCxGrid;
class TPageControl;
class TTabSheet;

// The GEKAP fee of invoices: a document for each invoice or import file, its lines for the invoice's lines
// or added by hand, and the packaging under each line. Everything is read and written by the engine.
class TfrmGekapGiris : public TFormChild {
 public:
  // With from_invoice the form is opened for one invoice line or import file, which a caller sets below.
  explicit TfrmGekapGiris(const FormOrigin& origin, bool from_invoice = false);

 protected:
  // The invoice line's movement, its quantity and unit; or the number and account of an import file.
  int StharIncKeyNo = 0;
  double fFaturaMik = 0;
  int fFaturaOlcuBr = 1;
  QString IthalatFisno;
  QString IthalatCari;

  void DoShow() override;

 private:
  void BuildScreen() override;
  void Activate() override;
  void RecordCommand(TKavDS command) override;
  Node DocumentsPage();
  Node LinesPage();
  Node PackagingPage();
  Node ItemPanel(const QString& suffix, const std::vector<Choice>& states);

  // Documents.
  TBelgeTip DocumentType() const;
  void ClearDocumentPanel();
  void ChooseInvoice();
  bool FindDocument(bool create);
  void SaveDocument();
  void DeleteDocument();
  void ShowDocument(int index);
  void ShowDocuments();

  // Lines.
  void ClearLinePanel();
  void AddInvoiceLine();
  void AddExtraLine();
  void ChooseLine();
  void ShowLine(TBelgeKalem& line);
  void ShowLineAt(int index);
  void LineQuantityLeft();
  void LineUnitLeft();
  void LineStateChanged();
  bool SaveLine();
  void DeleteLine();

  // Packaging.
  void ClearPackagingPanel();
  void PackagingCodeLeft();
  void ShowPackaging(TAmbalaj& packaging);
  void ShowPackagingAt(int index);
  void PackagingQuantityLeft();
  void PackagingStateChanged();
  void SavePackaging();
  void DeletePackaging();

  void OpenForInvoice();
  void PageChanged();
  // Shows an item's unit, fee and legal bases in the panel whose names end in the suffix.
  void ShowItem(const TGekapItem& item, const QString& suffix, bool saved);
  void ShowFee(double fee, const QString& suffix);
  void Step(TKavrelCxGrid& grid, TKavDS command, const std::function<void(int)>& show);

  TGEKAPEngine engine_;
  bool from_invoice_;

  // The items on screen: in the engine's lists, or the new ones below until they are saved.
  TBelgeItem* active_document_ = nullptr;
  TBelgeKalem* active_line_ = nullptr;
  TAmbalaj* active_packaging_ = nullptr;
  std::unique_ptr<TBelgeItem> new_document_;
  std::unique_ptr<TBelgeKalem> new_line_;
  std::unique_ptr<TAmbalaj> new_packaging_;

  TPageControl* pages_ = nullptr;
  TTabSheet* documents_page_ = nullptr;
  TTabSheet* lines_page_ = nullptr;
  TTabSheet* packaging_page_ = nullptr;
  TKavComboBox* type_ = nullptr;
  TCustomEdit* number_ = nullptr;
  TCustomEdit* account_ = nullptr;
  TKavrelCxGrid* documents_grid_ = nullptr;
  TKavrelCxGrid* lines_grid_ = nullptr;
  TKavrelCxGrid* packaging_grid_ = nullptr;
  TCustomEdit* packaging_code_ = nullptr;
  TKavCheckBox* primary_ = nullptr;
};
