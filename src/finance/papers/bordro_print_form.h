#pragma once

#include <functional>

#include "controls/lookups/lookup_request.h"
#include "finance/papers/bordro_printing.h"
#include "reporting/prequery/pre_query_form.h"

class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;

// Prints a bordro as a report, or lists the bordros of ranges of numbers and dates (program 35 of the paper
// kinds), or prints them through the bordro design library.
class Tbordro_form : public TOnSorguForm {
 public:
  // An empty table is the current module's, an empty branch the session's.
  Tbordro_form(const FormOrigin& origin, const QString& bordro, const QString& table, int is_no, int mode,
               const QString& branch = {});

  // Runs once, at the next activation.
  void SetOnAfterActivate(std::function<void()> handler) { after_activate_ = std::move(handler); }

  void RaporBtn1Click() override;

 protected:
  std::vector<PageNode> OwnPages() override;
  // The bordro printed, as the run's restriction on the papers.
  std::vector<RestrictionEntry> KolayKisitlar() const override;
  void FormReady() override;
  void Activate() override;

 private:
  Node PreQueryPage();
  QString Text(int number) const;
  LookupRequest BordroLookup() const;
  int ChosenKind() const;
  void EnableDescriptions(bool enabled);
  void SpecialPrintClicked();
  void ShowHeading();

  const int mcs_;
  const int mb_;
  QString tnm_;
  const QString bordro_no_;
  const int is_no_;
  const int prm_;
  const QString branch_;
  BordroPrintParameters parameters_;
  std::function<void()> after_activate_;

  TTabSheet* pre_query_ = nullptr;
  TTabSheet* general_ = nullptr;
  TKavComboBox* kind_ = nullptr;
  TCustomEdit* first_ = nullptr;
  TCustomEdit* last_ = nullptr;
  TCustomEdit* first_date_ = nullptr;
  TCustomEdit* last_date_ = nullptr;
  TKavCheckBox* special_ = nullptr;
  std::array<TCustomEdit*, 3> descriptions_{};
  TKavCheckBox* rate_difference_ = nullptr;
  TKavCheckBox* giver_name_ = nullptr;
};

// Opens the print of a bordro just completed: mode 1 lets its descriptions be edited.
Tbordro_form& BordroBasimFormuAc(const QString& bordro, const QString& table, int is_no, int mode,
                                 std::function<void()> after_activate = {});
