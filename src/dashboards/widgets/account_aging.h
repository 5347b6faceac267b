#pragma once

#include <QChar>
#include <QString>
#include <vector>

#include "platform/base/date_time.h"

// One open item of a current account: the part of a movement that is still open, and when it is due.
struct TYaslandirmaKalem_Rec {
  QString cari_kod;     // 15
  QString belge_no;     // 15
  QString tarih;        // 10, as text
  QString aciklama;     // 50
  QString vade_tarihi;  // 10, as text
  double acik_tutar = 0;
  int vadeye_gun = 0;  // due date minus reference date; negative when overdue
  double gun_tutar = 0;
  double tutar = 0;
  double doviz_tutar = 0;
  QString proje_kodu;  // 15
  int sube_kodu = 0;
  QChar hareket_turu = u'A';
  QChar taraf = u'A';  // 'B' debit, 'A' credit
  int key = 0;
  double sonra_odenen = 0;  // covered after the reference date
  int vade_gunu = 0;
  int doviz_turu = 0;
  QChar rapor_kodu = u' ';
  QString rapor_kodu2;    // 15
  QString plasiyer_kodu;  // 8
  QChar f9sc = u' ';
  QString ent_ref_key;  // 50
};

// The averages of one group (currency, project or salesman, or the whole account).
struct TYaslandirmaOzet_Rec {
  int doviz_turu = 0;
  QString proje_kodu;
  QString plasiyer_kodu;
  int ortalama_gun = 0;
  double faiz = 0;
  int ortalama_vade_gun = 0;
  double acik_tutar = 0;
};

// What to age and how.
struct AgingOptions {
  QString account;
  QChar date_basis = u'K';  // 'K' the document date, 'V' the due date
  QChar side = u'B';        // 'B' debit items, 'A' credit items
  TDateTime reference_date = 0;
  TDateTime end_date = 0;
  double interest_rate = 0;
  QChar sort_basis = u'V';    // 'K' by date, 'V' by due date
  QChar closing_mode = u'E';  // 'E' by closings, 'H' by balance
  int currency = 0;           // 0 local money
  QString project_from;       // or a list between "{<-" and "->}"
  QString project_to;
  QString salesman_from;
  QString salesman_to;
  bool as_of = false;       // only payments up to the reference date count
  bool later_paid = false;  // payments after the reference date are set apart
  bool count_all = false;   // else only overdue items count in the averages
  bool firm_currency = false;
  bool by_project = false;
  bool by_currency = false;
  bool check_account = false;
  bool with_sub_accounts = false;
  QString leave_out_report_code;
  int days_per_year = 0;
  bool by_salesman = false;
  bool own_branch_only = false;
  bool keep_currency_rows_without_amount = false;
  bool leave_out_integration_rows = false;
};

// The figures of the last group.
struct AgingTotals {
  int average_days = 0;
  double interest = 0;
  int average_term_days = 0;
  double counted_open = 0;
};

// Ages the open items of one current account. False when there is no detail list, the account check finds
// no account or no totals, or (without grouping) nothing is selected.
bool CariYaslandir(const AgingOptions& options, std::vector<TYaslandirmaKalem_Rec>* detail,
                   AgingTotals& totals, std::vector<TYaslandirmaOzet_Rec>* summary);

// The columns read of CAHAR.
QString CaharAlanListesi();
