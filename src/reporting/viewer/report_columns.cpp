/*
 * Gives report columns their number formats, widths and fonts, by different rules for the classic
 * book and the other kind. Each column has a kind in column_kinds_, and each kind has a format in
 * number_formats_, which ReportKDSVal fills once, together with decimals_. A classic book holds
 * the format in its cell styles, while for the other kind it is looked up by the column's kind at
 * each write. The width methods measure at most the first 255 rows.
 */
#include "core/baselib/switches.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "platform/base/format.h"
#include "reporting/book/cell_store.h"
#include "reporting/viewer/base_report_form.h"

// The report form's number formats, column widths and fonts.

namespace {

constexpr int kRowsLookedAt = 255;
constexpr int kWidestColumn = 17500;
constexpr int kUsualHeadingLength = 15;

int WidthUnit(bool draft) { return draft ? 256 : 292; }

// The character set of the session's script; 0 when the usual one serves.
int LocalCharSet() {
  constexpr int kArabic = 178;
  constexpr int kCyrillic = 204;
  constexpr int kRussian = 3;
  if (GetPrgParamBool("RAPOR", "CHARSET")) return StrToIntDef(ReadPrgParam("RAPOR", "CHARSET"), 0);
  if (Session().KavrelCulture == ncIran || Session().KavrelCulture == ncEgypt) return kArabic;
  return Session().Kavrel_Dil == kRussian ? kCyrillic : 0;
}

}  // namespace

TKDSType TBasisRaporForm::GetKDSKolon(int col) const {
  return col >= 0 && col < std::ssize(column_kinds_) ? column_kinds_[col] : kdstNone;
}

// Grows the list as needed, filling the gap with kdstNone. A negative column makes at() throw.
void TBasisRaporForm::SetKDSKolon(int col, TKDSType kind) {
  if (col >= std::ssize(column_kinds_)) column_kinds_.resize(col + 1, kdstNone);
  column_kinds_.at(col) = kind;
}

// Works the formats out on the first call only; later calls return the kept values. With two
// decimals, a classic book gets "#,##0.00", or "#,##0.##" under notSifirGosterme, and the other
// kind gets "#,###,0.00". A classic kind without decimals gets no format here, and ColKDS then
// leaves the style alone.
const TKDSVal& TBasisRaporForm::ReportKDSVal() {
  if (decimals_) return *decimals_;
  TKDSVal values{};
  GetFormDecimalValues(this, values);
  const bool classic = RaporBook->IsClassic();
  const QChar digit = classic && GetFormDecimalType(this) == notSifirGosterme ? '#' : '0';
  for (size_t kind = 0; kind < values.size(); ++kind) {
    const QString decimals = values[kind] > 0 ? '.' + QString(values[kind], digit) : QString();
    if (!classic)
      number_formats_[kind] = "#,###,0" + decimals;
    else if (kind != kdstNone && !decimals.isEmpty())
      number_formats_[kind] = "#,##0" + decimals;
  }
  return decimals_.emplace(values);
}

const QString& TBasisRaporForm::FormatOfKind(TKDSType kind) {
  // Called for its side effect: it fills number_formats_ on first use.
  ReportKDSVal();
  return number_formats_[kind];
}

// A row of -1 stands for the whole column and replaces its kind; a single row sets the kind only
// where the column has none.
void TBasisRaporForm::ColKDS(int col, TKDSType kind, int row) {
  if (kind == kdstNone || !IsLocalMdlPrgNo()) return;
  if (row == -1 || GetKDSKolon(col) == kdstNone) SetKDSKolon(col, kind);
  const QString& format = FormatOfKind(kind);
  if (!RaporBook->IsClassic() || format.isEmpty()) return;
  RaporBook->ChangeStyle(row == -1 ? CellRange{1, col, GetMaxRow(), col} : CellRange{row, col, row, col},
                         [&](BookStyle& style) { style.number_format = format; });
}

// A classic book keeps the caller's format. Otherwise a given kind becomes the column's kind, and
// the column's kind decides the format.
QString TBasisRaporForm::GetNumberFormat(const QString& number_format, TKDSType kind, int col) {
  if (RaporBook->IsClassic()) return number_format;
  if (kind != kdstNone) SetKDSKolon(col, kind);
  return FormatOfKind(GetKDSKolon(col));
}

// In a classic book the first kind written stays the column's, and each number is formatted by its
// own kind. In the other kind of book the latest kind takes over the column, and a number without
// one uses the column's.
void TBasisRaporForm::WriteNumber(int row, int col, double number, TKDSType kind) {
  const bool classic = RaporBook->IsClassic();
  if (kind != kdstNone && (!classic || GetKDSKolon(col) == kdstNone)) SetKDSKolon(col, kind);
  RaporBook->SetNumberRC(row, col, number, FormatOfKind(classic ? kind : GetKDSKolon(col)));
}

void TBasisRaporForm::GenislikAyari(int col, bool draft) {
  if (!RaporBook->IsClassic()) return;
  std::vector<qsizetype> lengths;
  for (int row = 1; row <= std::min(RaporBook->LastRow(), kRowsLookedAt); ++row)
    lengths.push_back(RaporBook->TextRC(row, col).size());
  // Empty cells count as one, so that any repeated length beats them.
  const auto frequency = [&](qsizetype length) {
    return length == 0 ? 1 : std::ranges::count(lengths, length);
  };
  // The most frequent length wins, and the earliest of equals. Lengths of 0, 0, 0, 8, 8 and 12
  // give 8, so the width is 9 * 292 = 2628.
  const int length = (lengths.empty() ? 0 : *std::ranges::max_element(lengths, {}, frequency)) + draft;
  if (length > 0)
    RaporBook->SetColWidth(col, (length + 1) * WidthUnit(draft));
  else
    KavSetColWidth(-1, col, 0, col);
}

void TBasisRaporForm::GenislikAyari(int col, bool draft, const QSet<int>& heading_rows) {
  const int last_row = std::min(RaporBook->LastRow(), kRowsLookedAt);
  const auto length = [&](int row) { return row == 0 ? 0 : RaporBook->TextRC(row, col).trimmed().size(); };
  // Row 0 stands for no row and has length 0. On a tie the later row wins.
  int winner = 0;
  for (int row = 1; row <= last_row; ++row)
    if (!heading_rows.contains(row) && length(row) >= length(winner)) winner = row;
  // Each heading is measured against the text that has won so far.
  for (int row = 1; row <= last_row; ++row) {
    if (!heading_rows.contains(row)) continue;
    // With a longest text of 10 and a HeaderTolerance of 5, a heading of 14 wins, and the next
    // heading may then reach 19.
    const qsizetype base = length(winner) > 0 ? length(winner) : kUsualHeadingLength;
    if (length(row) > length(winner) && length(row) <= base + HeaderTolerance) winner = row;
  }

  if (const int characters = (length(winner) == 0) + draft; characters == 0)
    KavSetColWidth(winner, col, winner, col);
  else if (RaporBook->IsClassic())
    RaporBook->SetColWidth(col, (characters + 1) * WidthUnit(draft));
  else
    KavSetColWidth(-1, col, 0, col);
}

// Automatic fitting can exceed the limit, so each column is cut back after it.
void TBasisRaporForm::KavSetColWidth(int row1, int col1, int row2, int col2) {
  RaporBook->SetColWidthAuto(row1, col1, row2, col2);
  for (int col = col1; col <= col2; ++col)
    if (RaporBook->ColWidth(col) > kWidestColumn) RaporBook->SetColWidth(col, kWidestColumn);
}

void TBasisRaporForm::KirilimSatiriHucresiYap(int row, int col) {
  // The style goes to the selection, so the cell must be made active first; it stays active
  // afterwards.
  RaporBook->SetActiveCell(row, col);
  RaporBook->ChangeStyle(RaporBook->GetSelection(), [](BookStyle& style) { style.hidden = true; });
}

void TBasisRaporForm::KolonlariDegistir() {
  if (!RaporBook->IsClassic()) return;
  for (BookSheet& sheet : RaporBook->Store().sheets) sheet.MirrorColumns();
  // The sheets were changed directly in the store, so the book has to be told.
  RaporBook->Changed();
}

void TBasisRaporForm::MakeItLocalizedFont() {
  if (!RaporBook->IsClassic()) return;
  const CellRange all{1, 1, RaporBook->MaxRow, RaporBook->MaxCol};
  // A character set takes precedence; the language's font name is used only when there is none.
  if (const int char_set = LocalCharSet()) {
    RaporBook->SetDefaultFontCharSet(char_set);
    RaporBook->ChangeStyle(all, [&](BookStyle& style) { style.char_set = char_set; });
  } else if (const QString font = LanguageFontName(); !font.isEmpty()) {
    RaporBook->SetDefaultFontName(font);
    RaporBook->ChangeStyle(all, [&](BookStyle& style) { style.font.name = font; });
  }
}

QString TBasisRaporForm::HeaderTimeStamp() {
  // The clock is read once, so that date and time agree even at midnight.
  const TDateTime now = Now();
  return LocalizationConvert::DateToLocalStr(now) + FormatDateTime("' 'hh':'nn", now);
}
