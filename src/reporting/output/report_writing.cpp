/*
 * Writes cells, dates, group headings and totals into the book and keeps the running sums. A
 * record's break values go through EnterGroups before its cells are written: where an order field
 * has changed, old groups are closed from the innermost out, new ones are opened, and the caller's
 * row moves past the lines this takes. NewSheetControl ends a line and starts a new sheet when the
 * current one is full. SonToplamlariBas writes the totals still due at the end and then the grand
 * totals.
 */
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/switches.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "platform/base/text.h"
#include "reporting/book/cell_store.h"
#include "reporting/output/report_form.h"

// Cells, groups and totals. Group levels count from 0 here.

namespace {

constexpr int kRecordCount = -1260;
// Position 0 means no sum, so the accumulators' 21 rows offer positions 1 to 20.
constexpr int kLastAccumulator = 20;
constexpr int kOemCharSet = 255;
constexpr int kSheetColumns = 256;
constexpr int kEmphasisSize = 9;

// Black, navy and purple; and maroon.
constexpr TBookColor kLevelColors[] = {0x000000, 0x800000, 0x800080};
// The lowest byte is red: 0x000080 is maroon, while 0x800000 above is navy.
constexpr TBookColor kGrandTotalColor = 0x000080;

void AddTo(std::vector<double>& totals, int col, double number) {
  // Indexed by column, with slot 0 unused: column 7 grows an empty list to 8 entries.
  if (col >= std::ssize(totals)) totals.resize(col + 1);
  totals[col] += number;
}

bool HasAccumulator(int sum_position) { return sum_position >= 1 && sum_position <= kLastAccumulator; }

QString InLocalCalendar(const QString& text) {
  const bool persian = Session().KavrelCulture == ncIran && LocalizationConvert::CanBeFarsiDate(text);
  return persian ? LocalizationConvert::StrDateToStrFarsi(text) : text;
}

}  // namespace

// Order fields beyond the room in groups_ form no groups: five fields with room for three give 3.
int TRaporForm::OrderSahaSay() const { return static_cast<int>(std::min(Data.order.size(), groups_.size())); }

bool TRaporForm::IsSummed(int level) const { return Data.order[level].subtotal; }

double TRaporForm::Toplam_Genel(int col) const {
  return col >= 0 && col < std::ssize(grand_totals_) ? grand_totals_[col] : 0;
}

void TRaporForm::SelectLastSheet() {
  if (RaporBook->Sheet() != RaporBook->NumSheets()) RaporBook->SetSheet(RaporBook->NumSheets());
}

void TRaporForm::RaporBas(const ReportCell& cell, int& row, int col, const BreakValues* record,
                          Reserved reserved) {
  if (reserved != kKeepSheet) SelectLastSheet();
  // Must come before the write, since it can move the row past totals and headings.
  const int levels = record ? EnterGroups(*record, row, reserved) : 0;
  WriteCell(cell, row, col, record != nullptr, levels);
}

void TRaporForm::RaporBas(std::span<const ReportCell> cells, int& row, const BreakValues* record,
                          Reserved reserved) {
  if (reserved != kKeepSheet) SelectLastSheet();
  const int levels = record ? EnterGroups(*record, row, reserved) : 0;
  int col = 0;
  for (const ReportCell& cell : cells) WriteCell(cell, row, ++col, record != nullptr, levels);
}

void TRaporForm::RaporTarihBas(const QString& date, int row, int col, const QString& prefix, int sum_position,
                               Reserved reserved) {
  if (reserved != kKeepSheet) SelectLastSheet();
  const QString text = prefix + InLocalCalendar(date);
  WriteText(row, col, text);
  if (HasAccumulator(sum_position)) Agg_Genel[sum_position][0] += StrToFloatSafe(text);
}

void TRaporForm::WriteText(int row, int col, const QString& text) {
  const bool dos_font = RaporBook->DefaultFontCharSet() == kOemCharSet;
  RaporBook->SetTextRC(row, col, dos_font ? DraftKarakterCevir(text) : text);
}

void TRaporForm::WriteCell(const ReportCell& cell, int row, int col, bool in_totals, int levels) {
  const auto* number = std::get_if<double>(&cell.value);
  const auto* text = std::get_if<QString>(&cell.value);
  if (!number && !text) return;

  // A cumulative report with groups leaves the record's cell unwritten and only adds it up.
  if (Kumule && levels > 0) {
    // The totals take the column's decimals.
    if (number && GetKDSKolon(col) == kdstNone) SetKDSKolon(col, cell.kind);
  } else {
    if (number)
      WriteNumber(row, col, OlcekliDeger(col, cell.kind, *number), cell.kind);
    else
      WriteText(row, col, InLocalCalendar(*text));
    if (cell.link) SetLink(row, col, cell.link);
  }
  if (cell.sum_position == 0) return;

  const double value = number ? *number : StrToFloatSafe(*text);
  // This sum takes the unscaled value, rounded if so set, while the column totals take the scaled
  // one. With a scale of 1000, 2500 adds 2500 here and 2.5 below. A position above 20 skips only
  // this sum.
  if (HasAccumulator(cell.sum_position))
    Agg_Genel[cell.sum_position][0] += YuvarlanmisDeger(cell.kind, value);
  if (!in_totals) return;
  const double scaled = OlcekliDeger(col, cell.kind, value);
  AddTo(grand_totals_, col, scaled);
  for (int level = 0; number && level < levels; ++level) AddTo(groups_[level].totals, col, scaled);
}

double TRaporForm::OlcekliDeger(int col, TKDSType kind, double number) const {
  if (kind == kdstNone) kind = GetKDSKolon(col);
  if (kind == kdstNone) return number;
  const double scale = GetKDSOlcek(kind);
  // A scale of 0 gives 0 instead of a division by zero.
  return scale == 0 ? 0 : number / scale;
}

double TRaporForm::YuvarlanmisDeger(TKDSType kind, double number) {
  // The setting is read on first use and then kept for the form's life.
  if (!round_sums_) round_sums_ = GetPrgParamBool("RAPOR", "YUVARLAMA");
  return *round_sums_ ? RoundDecimal(ReportKDSVal()[kind], number) : number;
}

void TRaporForm::NewSheetControl(int& row, bool advance) {
  // Reset even if the row stays, so that the next record of a cumulative report is counted though
  // its row number is the same.
  counted_row_ = 0;
  // With 100 rows to a sheet, 99 becomes 100 and stays, while 100 becomes 101 and starts a new
  // sheet at row 1.
  if (!advance || HeaderWriting || ++row <= GetMaxRow()) return;
  row = 1;
  StartSheet();
}

void TRaporForm::StartSheet() {
  IRaporBook& book = *RaporBook;
  book.AddSheet();
  book.PrintHeader = PrintHeaderNS;
  book.PrintFooter = PrintFooterNS;
  book.PrintGridLines = false;
  // The number format names no range and works on the selection, so the selection comes first.
  book.SetSelection(1, 1, GetMaxRow(), kSheetColumns);
  book.SetNumberFormat("#,##0");
  book.SetActiveCell(1, 1);
  MakeItLocalizedFont();
  KilitKontrol(false);
  if (OnModifyColumns) OnModifyColumns();
}

// Answers the number of levels in whose groups the record now stands.
int TRaporForm::EnterGroups(const BreakValues& record, int& row, Reserved reserved) {
  const int levels = OrderSahaSay();
  // A single order field without subtotals forms no groups; with two or three, values are tracked
  // even if none is summed.
  if (HeaderWriting || levels == 0 || (levels == 1 && !IsSummed(0))) return 0;

  int changed = 0;
  // Finds the outermost level that changed. After A, B, C, a record with A, X, C stops at 1, so
  // levels 1 and 2 are both renewed though C is the same.
  while (groups_open_ && changed < levels && SameText(groups_[changed].value, record.levels[changed]))
    ++changed;
  if (changed < levels) {
    if (groups_open_) CloseGroups(changed, row);
    OpenGroups(changed, record, row);
  }
  // Several cells on one row count their record once. The row is noted for an uncounted record
  // too, so later cells on that row do not count it either.
  if (std::exchange(counted_row_, row) != row && reserved != kUncounted)
    for (int level = 0; level < levels; ++level) ++groups_[level].records;
  return levels;
}

void TRaporForm::OpenGroups(int first_level, const BreakValues& record, int& row) {
  const int levels = OrderSahaSay();
  const bool whole_row = levels == ReportSelection::kMaxOrderFields && first_level > 0;
  groups_open_ = true;
  counted_row_ = 0;
  for (int level = first_level; level < levels; ++level) {
    // Totals and count start again from zero. Levels without subtotals are renewed too, as their
    // value still decides when a group changes.
    groups_[level] = {.value = AsciiUpper(record.levels[level]), .totals = {}};
    if (!IsSummed(level)) continue;
    WriteText(row, 1, level == 0 && Data.heading_field >= 0 ? record.heading : groups_[level].value);
    RenkAyari(row, 1, row, whole_row ? RaporBook->LastCol() : 1, kLevelColors[level]);
    // A cumulative report writes the innermost group's totals beside its heading.
    NewSheetControl(row, !Kumule || level < levels - 1);
  }
}

void TRaporForm::CloseGroups(int first_level, int& row) {
  const int innermost = OrderSahaSay() - 1;
  // Inner totals stand above outer ones. The row is the free line here, so each write comes before
  // the move.
  for (int level = innermost; level >= first_level; --level) {
    if (!IsSummed(level)) continue;
    WriteGroupTotals(level, row);
    NewSheetControl(row, true);
  }
  for (int level = innermost; KirKaySay && level >= first_level; --level) {
    WriteRecordCount(level, row);
    NewSheetControl(row, true);
  }
}

void TRaporForm::WriteTotals(const Totals& totals, int row, TBookColor color) {
  // A total of zero leaves its cell empty.
  for (int col = 1; col < std::ssize(totals); ++col)
    if (totals[col] != 0) WriteNumber(row, col, totals[col], GetKDSKolon(col));
  RenkAyari(row, 1, row, RaporBook->LastCol(), color);
}

void TRaporForm::WriteGroupTotals(int level, int row) {
  WriteTotals(groups_[level].totals, row, kLevelColors[level]);
  group_total_rows_.push_back({RaporBook->Sheet(), row, level, groups_[level].value});
}

void TRaporForm::WriteRecordCount(int level, int row) {
  WriteText(row, 1, GetMessageText(kRecordCount) + ' ' + QString::number(groups_[level].records));
  RenkAyari(row, 1, row, 1, kLevelColors[level]);
}

// A report without a record still counts its records, and has no grand total.
void TRaporForm::SonToplamlariBas() {
  // Finish and RapFormat_Kisitli both call this, and a second call must not write the totals
  // again.
  if (std::exchange(totals_written_, true)) return;
  const int innermost = OrderSahaSay() - 1;
  if (innermost < 0 || std::none_of(
                           Data.order.begin(), Data.order.begin() + innermost + 1,
                           [](const OrderEntry& entry) { return entry.subtotal; }))
    return;

  SelectLastSheet();
  // This row is already filled, so below the move comes before the write, the reverse of
  // CloseGroups. In a cumulative report the innermost group's totals stay on the row of its
  // heading.
  int row = RaporBook->LastRow();
  for (int level = innermost; level >= 0; --level) {
    if (!IsSummed(level)) continue;
    NewSheetControl(row, !Kumule || level < innermost);
    if (groups_open_) WriteGroupTotals(level, row);
  }
  for (int level = innermost; KirKaySay && level >= 0; --level) {
    NewSheetControl(row, true);
    WriteRecordCount(level, row);
  }
  if (!groups_open_) return;
  NewSheetControl(row, true);
  WriteTotals(grand_totals_, row, kGrandTotalColor);
  RaporBook->SetActiveCell(1, 1);
}

void TRaporForm::RenkAyari(int row1, int col1, int row2, int col2, TBookColor color) {
  // An empty or reversed range is ignored, such as one whose last column is 0.
  if (row1 < 1 || col1 < 1 || row2 < row1 || col2 < col1) return;
  RaporBook->ChangeStyle({row1, col1, row2, col2}, [this, color](BookStyle& style) {
    style.font.color = color;
    style.font.bold = style.font.underline = true;
    if (!RaporBook->IsClassic()) style.font.size = kEmphasisSize;
  });
}

void TRaporForm::Box(int row1, int col1, int row2, int col2) {
  constexpr int kMediumLine = 2;
  RaporBook->SetSelection(row1, col1, row2, col2);
  RaporBook->SetBorder(kMediumLine);
}
