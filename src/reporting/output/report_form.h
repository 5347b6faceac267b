#pragma once

#include <span>

#include "reporting/columns/column_writer.h"
#include "reporting/data/report_line.h"
#include "reporting/viewer/base_report_form.h"

class TRaporTaslakBilgi;
struct ReportColumns;

// The form that every report fills. It keeps what depends on the order of the lines: the groups of up to
// three order fields with their headings, subtotals and counts, the grand totals, and the change of sheet.
//
//   form.RaporBas(cells, row, &break_values);  // for each record
//   form.NewSheetControl(row);
//   form.RapFormat();                          // at the end
class TRaporForm : public TBasisRaporForm {
 public:
  enum Reserved {
    kNormal,
    kUncounted,  // the record counts in no group
    kKeepSheet,  // the current sheet is written, not the last
  };

  explicit TRaporForm(const FormOrigin& origin = {});
  ~TRaporForm() override;

  // Only the headings and totals of the groups are written.
  bool Kumule = false;
  // The printer set-up was asked for.
  bool YaziciAyar = false;

  // Agg_Genel[s][0] is the sum of the values written with sum position s. The rest is the report's own.
  using Accumulators = std::array<std::array<double, 5>, 21>;
  Accumulators Agg_Genel = {};
  Accumulators Agg_Values = {};
  Accumulators Agg_Values2 = {};
  Accumulators Agg_Values3 = {};

  // Writes a value. With its record's break values it takes part in the groups and in the column's total, and
  // the row moves past what a change of group brings.
  void RaporBas(const ReportCell& cell, int& row, int col, const BreakValues* record = nullptr,
                Reserved reserved = kNormal);
  // The same for a whole line, from the first column on.
  void RaporBas(std::span<const ReportCell> cells, int& row, const BreakValues* record = nullptr,
                Reserved reserved = kNormal);
  // A date in the session's calendar, after a text.
  void RaporTarihBas(const QString& date, int row, int col, const QString& prefix = {}, int sum_position = 0,
                     Reserved reserved = kNormal);

  // Ends a line: the next row, or the first of a new sheet. A cumulative report stays on its row unless
  // forced.
  void NewSheetControl(int& row) { NewSheetControl(row, !Kumule); }
  void NewSheetControl(int& row, bool advance);

  // Makes the cells bold and underlined, in that colour.
  void RenkAyari(int row1, int col1, int row2, int col2, TBookColor color);
  void Box(int row1, int col1, int row2, int col2);

  // The number of order fields, and the grand total of a column as it is shown.
  int OrderSahaSay() const;
  double Toplam_Genel(int col) const;
  // Closes the last groups and writes the grand totals, once.
  void SonToplamlariBas();

  // A row on which the totals of a group were written, for those who post what a report has summed.
  struct GroupTotalRow {
    int sheet = 1;
    int row = 0;
    int level = 0;  // from 0
    QString value;  // the group's value, in capitals
  };
  // In the order in which they were written.
  const std::vector<GroupTotalRow>& GroupTotalRows() const { return group_total_rows_; }

  // Ends the report: closing totals, column widths, files, and printing or downloading, after which the form
  // closes.
  void RapFormat();
  // The same, leaving the widths alone.
  void RapFormat_Duzenlemesiz();
  // Only the totals and the widths of a block, for a report that delivers itself. A first row of -1 is all.
  void RapFormat_Kisitli(int first_col, int first_row, int last_col, int last_row);
  void SetBitti(bool finished, bool rapor_modulu = false) override;

  // Returns the name that was written.
  QString XlsKaydet(const QString& file_name);

  // The number of the draft that the report was run from, -1 for none; and the draft, or null.
  int RapForDataSiraNo() const { return draft_number_; }
  void SetRapForDataSiraNo(int draft);
  const TRaporTaslakBilgi* RaporTaslakBilgi() const { return draft_.get(); }
  // The parameters of the stored text-mode layout; zeros without one.
  std::array<quint8, 44> TaslakOku();
  // The report's fields and the captions of its first row, for RaporKolonSemasi.
  ReportColumns DescribeColumns() const;

 protected:
  void BuildScreen() override;
  void DoShow() override;
  void DoClose(TCloseAction& action) override;
  void PrintAction() override;
  void SendToSpreadsheetAction() override;
  void DraftYaz(int& pages) override;
  void ResultReady() override;

 private:
  // By column.
  using Totals = std::vector<double>;
  struct Group {
    QString value;  // in capitals
    Totals totals;
    int records = 0;
  };

  // Writing.
  void SelectLastSheet();
  void WriteText(int row, int col, const QString& text);
  void WriteCell(const ReportCell& cell, int row, int col, bool in_totals, int levels);
  double OlcekliDeger(int col, TKDSType kind, double number) const;
  double YuvarlanmisDeger(TKDSType kind, double number);
  void StartSheet();
  bool IsSummed(int level) const;
  int EnterGroups(const BreakValues& record, int& row, Reserved reserved);
  void OpenGroups(int first_level, const BreakValues& record, int& row);
  void CloseGroups(int first_level, int& row);
  void WriteTotals(const Totals& totals, int row, TBookColor color);
  void WriteGroupTotals(int level, int row);
  void WriteRecordCount(int level, int row);

  // Finishing.
  void FitColumns();
  void Finish(bool fit_columns);
  void CloseLater();
  void StopThread();

  // Commands.
  void AddCommands();
  void HideCommands(std::initializer_list<const char*> names);
  void DisablePrinterButtons();
  void Print();
  void Preview();
  void Save();
  QStringList SaveClassicBook(const QString& file_name, int filter_index);
  void AskAndArchive();
  void Archive(const QString& description);
  bool HasUserColumns() const;
  void ShowColumnsWizard();

  std::array<Group, ReportSelection::kMaxOrderFields> groups_;
  Totals grand_totals_;
  std::vector<GroupTotalRow> group_total_rows_;
  bool groups_open_ = false;
  bool totals_written_ = false;
  // The row whose record has been counted; 0 when a line begins.
  int counted_row_ = 0;
  std::optional<bool> round_sums_;

  int draft_number_ = -1;
  std::unique_ptr<TRaporTaslakBilgi> draft_;
  // The captions of the draft's own columns, once written.
  UserColumnCaptions user_column_captions_;
};
