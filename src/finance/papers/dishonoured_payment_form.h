#pragma once

#include <optional>

#include "finance/papers/dishonoured_payment.h"
#include "forms/kav_form.h"

class TCustomEdit;
class TKavBitButton;
class TPageControl;

// Ties a collection to the protested cheque or note that it pays, one matching each time it is confirmed.
class TFrmKarsiliksizOdeme : public TKavForm {
 public:
  explicit TFrmKarsiliksizOdeme(const DishonouredCollection& collection);

 private:
  // The controls and the chosen paper of one page.
  struct PaperPage {
    QChar kind;
    int module = 0;
    TCustomEdit* number = nullptr;
    TCustomEdit* unmatched = nullptr;
    TCustomEdit* unpaid = nullptr;
    TCustomEdit* paid = nullptr;
    TCustomEdit* matched = nullptr;
    TCustomEdit* paper_currency[2] = {};
    TCustomEdit* collection_currency[2] = {};
    std::optional<ProtestedPaper> paper;
    double unpaid_amount = 0;
  };

  void BuildScreen() override;
  void DoShow() override;
  Node PageContent(PaperPage& page, const QString& prefix, const QString& number_name,
                   const QString& button_name);
  QString CurrencyName(int currency) const;
  PaperPage& Active();

  void NumberLeft(PaperPage& page);
  void ChoosePaper(PaperPage& page);
  // False, with the focus on the paid amount, when it is more than the paper or the collection has left.
  bool CheckPaid(PaperPage& page);
  void Confirm();

  const DishonouredCollection collection_;
  std::optional<double> remainder_;
  PaperPage cheque_{u'C', 9};
  PaperPage note_{u'S', 7};
  TPageControl* pages_ = nullptr;
  TKavBitButton* ok_ = nullptr;
};
