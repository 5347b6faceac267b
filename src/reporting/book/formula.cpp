/*
 * Evaluates cell formulas to numbers and rewrites their references when rows or columns move.
 * Evaluator computes while it reads: Comparison, Sum, Product, Power and Operand call one another
 * from the loosest binding to the tightest, sharing the position at_. A reference takes the value
 * stored in the sheet and does not evaluate the other formula, so RecalculateFormulas repeats its
 * passes until the values settle. Text that cannot be read throws.
 */
#include "reporting/book/formula.h"

#include <QRegularExpression>
#include <cmath>
#include <numeric>

#include "core/baselib/numbers.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "reporting/book/cell_store.h"

namespace {

constexpr int kLongestFormula = 1024;
constexpr int kMostPasses = 100;
// Group 1 holds the letters and group 2 the digits, without the dollar signs. Nine digits fit an
// int.
constexpr char kReference[] = R"(\$?([A-Za-z]{1,3})\$?(\d{1,9}))";

class Evaluator {
 public:
  Evaluator(const BookSheet& sheet, const QString& text) : sheet_(sheet), text_(AsciiUpper(text)) {}

  double Run() {
    if (text_.size() > kLongestFormula) Refuse();
    Expect("=");
    const double value = Comparison();
    SkipBlanks();
    if (at_ != text_.size()) Refuse();
    // Division by zero or the average of no numbers ends here as 0. RecalculateFormulas relies on
    // it: NaN differs from itself and would look like a change in each pass.
    return std::isfinite(value) ? value : 0;
  }

 private:
  [[noreturn]] static void Refuse() { throw Exception("Invalid Formulas"); }

  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
  }

  bool Take(const char* token) {
    SkipBlanks();
    if (!QStringView(text_).mid(at_).startsWith(QLatin1String(token))) return false;
    at_ += qstrlen(token);
    return true;
  }

  void Expect(const char* token) {
    if (!Take(token)) Refuse();
  }

  QRegularExpressionMatch Take(const QRegularExpression& pattern) {
    SkipBlanks();
    const auto match = pattern.match(text_, at_, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
    if (match.hasMatch()) at_ = match.capturedEnd();
    return match;
  }

  double Comparison() {
    const double left = Sum();
    // The two-character signs come first, or "<" would be taken out of "<=". One comparison is
    // read per level, so "=1<2<3" is refused.
    if (Take("<>")) return left != Sum();
    if (Take("<=")) return left <= Sum();
    if (Take(">=")) return left >= Sum();
    if (Take("<")) return left < Sum();
    if (Take(">")) return left > Sum();
    return Take("=") ? left == Sum() : left;
  }

  double Sum() {
    for (double value = Product();;) {
      if (Take("+"))
        value += Product();
      else if (Take("-"))
        value -= Product();
      else
        return value;
    }
  }

  double Product() {
    for (double value = Power();;) {
      if (Take("*"))
        value *= Power();
      else if (Take("/"))
        value /= Power();
      else
        return value;
    }
  }

  double Power() {
    // Goes from left to right, and a sign belongs to the operand: 2^3^2 is 64 and -2^2 is 4.
    double value = Operand();
    while (Take("^")) value = std::pow(value, Operand());
    return value;
  }

  double Operand() {
    static const QRegularExpression kNumber(R"(\d*\.?\d+)");
    static const QRegularExpression kCall(R"(([A-Z]+)\()");
    static const QRegularExpression kCell(kReference);
    if (Take("-")) return -Operand();
    if (Take("+")) return Operand();
    if (Take("(")) {
      const double value = Comparison();
      Expect(")");
      return value;
    }
    if (const auto number = Take(kNumber); number.hasMatch()) return number.captured().toDouble();
    if (const auto call = Take(kCall); call.hasMatch()) return Call(call.captured(1), Arguments());
    const auto cell = Take(kCell);
    if (!cell.hasMatch()) Refuse();
    // A text, an empty cell and a place outside the sheet count as 0.
    return sheet_.NumberOf(sheet_.At(cell.captured(2).toInt(), ColumnOfLetters(cell.captured(1))));
  }

  std::vector<double> Arguments() {
    static const QRegularExpression kRange(QString(kReference) + ':' + kReference);
    std::vector<double> values;
    do {
      // A range must be tried first, since Comparison would read A1 and stop at the colon. An
      // empty list is refused there.
      if (const auto range = Take(kRange); range.hasMatch())
        AddNumbers(range, values);
      else
        values.push_back(Comparison());
    } while (Take(",") || Take(";"));
    Expect(")");
    return values;
  }

  void AddNumbers(const QRegularExpressionMatch& range, std::vector<double>& values) const {
    // The cut to the used area keeps a range such as A1:A999999 from looping over rows that hold
    // nothing.
    const int last_row = std::min(range.captured(4).toInt(), sheet_.LastRow());
    const int last_col = std::min(ColumnOfLetters(range.captured(3)), sheet_.LastCol());
    for (int col = ColumnOfLetters(range.captured(1)); col <= last_col; ++col)
      for (int row = range.captured(2).toInt(); row <= last_row; ++row)
        if (const BookCell& cell = sheet_.At(row, col); cell.IsNumeric())
          values.push_back(sheet_.NumberOf(cell));
  }

  static double Call(const QString& name, const std::vector<double>& values) {
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    const auto count = static_cast<double>(values.size());
    if (name == "SUM") return sum;
    if (name == "COUNT") return count;
    if (name == "AVERAGE") return sum / count;
    if (name == "MIN") return values.empty() ? 0 : std::ranges::min(values);
    if (name == "MAX") return values.empty() ? 0 : std::ranges::max(values);
    if (name == "ABS" && count == 1) return std::abs(sum);
    if (name == "ROUND" && count == 2) return RoundDecimal(qRound(qBound(0.0, values[1], 8.0)), values[0]);
    // Both branches are already computed: IF(A1=0,0,B1/A1) with A1 at 0 and B1 at 5 has infinity
    // as its third value, which is then not chosen.
    if (name == "IF" && count == 3) return values[0] != 0 ? values[1] : values[2];
    Refuse();
  }

  const BookSheet& sheet_;
  const QString text_;
  qsizetype at_ = 0;
};

}  // namespace

double EvaluateFormula(const BookSheet& sheet, const QString& formula) {
  return Evaluator(sheet, formula).Run();
}

void RecalculateFormulas(BookSheet& sheet) {
  // A formula may read a later one, so passes repeat until nothing moves; a circle ends at the limit.
  bool changed = true;
  for (int pass = 0; changed && pass < kMostPasses; ++pass) {
    changed = false;
    for (BookFormula& formula : sheet.formulas) {
      const double value = EvaluateFormula(sheet, formula.text);
      // Values are replaced at once, so later formulas in this pass see them. With A1 "=B1+1"
      // before B1 "=2", both starting at 0, A1 becomes 1, then 3, and the third pass changes
      // nothing.
      changed |= std::exchange(formula.value, value) != value;
    }
  }
}

QString ShiftReferences(const QString& formula, Qt::Orientation direction, int position, int count) {
  static const QRegularExpression kCell(kReference);
  const bool rows = direction == Qt::Vertical;
  QString result;
  qsizetype done = 0;
  for (const auto& match : kCell.globalMatch(formula)) {
    const int part = rows ? 2 : 1;
    int index = rows ? match.captured(part).toInt() : ColumnOfLetters(match.captured(part));
    const bool ends_range = formula.left(match.capturedStart()).endsWith(':');
    const bool alone = !ends_range && !formula.mid(match.capturedEnd()).startsWith(':');
    // Deleting row 5 turns "=A5+1" into "=0+1"; the end of a range is moved instead.
    if (alone && index >= position && index + count < position) {
      result += formula.mid(done, match.capturedStart() - done) + '0';
      done = match.capturedEnd();
      continue;
    }
    // Range ends close in on what is left: deleting rows 5 to 7 turns A2:A6 into A2:A4. A range
    // deleted whole, such as A5:A6, becomes A5:A4, in which AddNumbers finds no cells.
    if (index >= position) index = std::max({index + count, ends_range ? position - 1 : position, 1});
    result += formula.mid(done, match.capturedStart(part) - done);
    result += rows ? QString::number(index) : LettersOfColumn(index);
    done = match.capturedEnd(part);
  }
  return result + formula.mid(done);
}

QString LettersOfColumn(int col) {
  QString letters;
  // There is no zero digit, hence the col - 1: 28 gives B and leaves 1, which gives A, so the
  // result is "AB".
  for (; col > 0; col = (col - 1) / 26) letters.prepend(QChar('A' + (col - 1) % 26));
  return letters;
}

int ColumnOfLetters(QStringView letters) {
  int col = 0;
  for (const QChar letter : letters) col = col * 26 + letter.toUpper().unicode() - 'A' + 1;
  return col;
}
