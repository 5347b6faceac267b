#pragma once

#include <vector>

#include "finance/papers/part_rows.h"
#include "reporting/prequery/pre_query_form.h"

// Prints the parts a bordro was split into, a page each: the part's account with its address and tax data,
// the bordro, a line of its paper with the part's amount, and that amount in words. Only the print options
// are shown.
class Tparcabas_form : public TOnSorguForm {
 public:
  // Entry bordros are `is_no` 2.
  Tparcabas_form(const FormOrigin& origin, const QString& bordro, const QString& table, int is_no,
                 std::vector<TParcalama> parts);

  void RaporBtn1Click() override;

 protected:
  void FormReady() override;
  void Activate() override;

 private:
  const int mcs_;
  const int mb_;
  const QString tnm_;
  const QString bordro_no_;
  const int is_no_;
  std::vector<TParcalama> parts_;
  QString bord_sat_;
  int page_length_ = 0;
};

// Opens the print of the parts of a bordro just completed, and leaves it to the user.
Tparcabas_form& ParcaBasimFormuAc(const QString& bordro, const QString& table, int is_no,
                                  std::vector<TParcalama> parts);
