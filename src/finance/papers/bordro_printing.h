#pragma once

#include <QChar>
#include <QString>
#include <array>

#include "core/baselib/number_kinds.h"
#include "platform/base/date_time.h"
#include "reporting/prequery/report_thread.h"

// The ways a bordro is printed.
enum BordroPrintMode {
  kPrintBordro = 0,      // the given bordro
  kPrintWithTexts = 1,   // the same, its descriptions editable
  kListBordros = 3,      // ranges of numbers and dates, on the pre-query page
  kPrintBordroList = 9,  // the given text is a list of bordro numbers
};

// What the print reads of the paper kind's parameter table, each letter with its default.
struct BordroPrintParameters {
  bool opened = false;   // the kind's parameter table was read, with or without its row
  QChar tahtemc = u' ';  // E: papers given to a bank name the current account
  QChar sade_tl = u'H';  // E: local money only
  QChar banka_kod = u'H';
  QChar albor = u' ';     // E: entry bordros print their average due
  QChar verbor = u' ';    // E: exit bordros print theirs
  QChar bord_sat = u'H';  // E: the three descriptions close the bordro
  QChar order = u'V';     // C by number, G by entry, else by due date
  int page_length = 0;
};
BordroPrintParameters ReadBordroPrintParameters(const QString& table);

// The paper table of a kind; the kind of a paper table.
QString BordroPaperTable(int module);

// The report's identity, which keeps its saved layouts apart, by the current module and the bordro kind.
QString BordroReportId(int module, int is_no);

// The amount in words; a fraction at the decimals is spelled after its own word. English in language 1.
QString TutarYaziyla(double amount, int decimals);

// The bordros of a range printed through the bordro design library; entry bordros are `is_no` 2.
void TopluBordroOzelBasim(const QString& table, int is_no, const QString& first, const QString& last,
                          TDateTime first_date, TDateTime last_date);

struct BordroPrintOptions {
  int branch = 0;
  int module = 0;  // of the texts
  QString table;
  BordroPrintParameters parameters;
  int is_no = 2;  // 2 entry bordros, otherwise exit bordros
  int mode = kPrintBordro;
  // The range; in list mode the first holds the bordro numbers, with commas between them.
  QString first;
  QString last;
  TDateTime first_date = 0;
  TDateTime last_date = 0;
  std::array<QString, 3> descriptions;
  bool draft = false;
  bool drawer = false;  // the drawer's column, for endorsed papers
  bool rate_difference = false;
  bool giver_name = true;
  // Of the session, read before the thread starts.
  bool bank_integration = false;
  bool new_lira = true;
  int language = 0;
  QString currency_name;
  TDateTime integration_date = 0;
  // The book's font: Arial, and small for what is not shown on the screen.
  bool arial = false;
  bool small_font = false;
};

// Writes each bordro of the range as a block: the counter-account, the bordro's date and number, the table
// of its papers, their totals, their count, the average due and the total in words.
class TBordroThread : public TRaporThread {
 public:
  TBordroThread(TRaporForm& form, BordroPrintOptions options);

 private:
  void KavrelExecute() override;
  void RaporFormatla() override;

  QString Text(int number) const;
  QString PapersSql() const;
  void WriteHeader(const TXQuery& paper);
  void WriteTableHeader(const TXQuery& paper);
  void WritePaper(const TXQuery& paper, double amount);
  void WriteFooter(TDateTime last_base);
  void WriteText(const QString& text);
  // The rows written since the mark become break rows.
  void MarkBreakRows(int from);
  int Row();

  const BordroPrintOptions options_;
  TKDSVal decimals_{};
  bool cheques_ = false;
  bool own_cheques_ = false;
  bool notes_ = false;
  bool own_notes_ = false;
  bool drawer_column_ = false;
  int total_column_ = 0;
  int last_column_ = 0;
  int table_start_ = 0;
  // Of the bordro being written.
  double local_total_ = 0;
  double currency_total_ = 0;
  int currency_ = 0;
  double amount_days_ = 0;
  double amounts_ = 0;
  int count_ = 0;
};
