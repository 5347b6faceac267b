/*
 * Shows the modal dialogs for finding or replacing text and for formatting cells. The first works
 * directly on the book and moves the view to what it finds. The second edits a copy of the focused
 * cell's style; after OK the differences between the copy and the original are applied to the
 * selection, so cells keep what the user did not touch.
 */
#include "reporting/book/book_dialogs.h"

#include <QColorDialog>
#include <QFontDatabase>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "platform/base/text.h"
#include "reporting/book/book_texts.h"
#include "reporting/book/book_view.h"
#include "reporting/book/report_book.h"

namespace {

using namespace book_text;

// One form serves both finding and replacing; replace_ decides whether the second field and the
// replace buttons are visible.
class FindDialog : public TForm {
 public:
  FindDialog(IRaporBook& book, BookView& view, bool replace) : book_(book), view_(view), replace_(replace) {}

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(replace_ ? kReplace : kFind).remove('&'));
    SetContent(Column{
        Fields({
            {Label(kFindWhat), Edit("FindText").Width(32).As(wanted_)},
            {Label(kReplaceWith), Edit("ReplaceText").Width(32).As(substitute_).Visible(replace_)},
        }),
        Label(" ").Name("Outcome").As(outcome_),
        Buttons{
            Button("FindNext", kFindNext).Default().OnClick([this] { FindNext(); }),
            Button("ReplaceOne", kReplace).Visible(replace_).OnClick([this] { ReplaceOne(); }),
            Button("ReplaceAll", kReplaceAll).Visible(replace_).OnClick([this] { ReplaceAll(); }),
            CloseButton(),
        },
    });
  }

  // An empty search text matches nothing. A number is found by its plain text or by its formatted
  // one, so the user can search for what the cell displays.
  bool Matches(int row, int col) const {
    const QString wanted = wanted_->Text();
    if (wanted.isEmpty() || !book_.CurrentSheet().At(row, col).HasValue()) return false;
    return ContainsTurkish(book_.TextRC(row, col), wanted) ||
           (book_.IsNumberRC(row, col) && book_.FormattedTextRC(row, col).contains(wanted));
  }

  // Numbers the cells from 0, row by row, and starts one past the focused cell. With 4 columns and
  // the focus on row 2, column 3, start is 4 + 3 = 7, which is row 2, column 4. The modulo wraps
  // the search round to the top, so the focused cell is tried last. A focus right of the last
  // column counts as being on it, and an empty sheet never enters the loop, which avoids dividing
  // by zero.
  void FindNext() {
    const qint64 cols = book_.LastCol();
    const qint64 cells = cols * book_.LastRow();
    const qint64 start = (book_.Row() - 1) * cols + std::min<qint64>(book_.Col(), cols);
    for (qint64 step = 0; step < cells; ++step) {
      const auto row = static_cast<int>((start + step) % cells / cols + 1);
      const auto col = static_cast<int>((start + step) % cols + 1);
      if (!Matches(row, col)) continue;
      outcome_->setText(" ");
      return view_.GoTo(row, col);
    }
    outcome_->setText(GetMessageText(kNotFound));
  }

  // Returns whether the cell contained the text. Positions found in the upper-case copy are used
  // in the original, so TurkishUpper must keep the length of the text.
  bool Replace(int row, int col) {
    const QString wanted = TurkishUpper(wanted_->Text());
    QString text = book_.TextRC(row, col);
    const QString upper = TurkishUpper(text);
    if (wanted.isEmpty() || !upper.contains(wanted)) return false;
    // Goes from right to left, so a substitute of another length does not shift the positions
    // still to come. Cutting the copy at the last match also keeps matches from overlapping: "aa"
    // is replaced once in "aaa".
    for (qsizetype at = upper.lastIndexOf(wanted); at >= 0; at = upper.left(at).lastIndexOf(wanted))
      text.replace(at, wanted.size(), substitute_->Text());
    // A number is entered anew so that it can stay a number; a text stays a text even if the
    // result looks like a number.
    if (book_.IsNumberRC(row, col))
      book_.EnterValue(row, col, text);
    else
      book_.SetTextRC(row, col, text);
    return true;
  }

  // If the focused cell does not contain the text, this just moves on to the next match, so a
  // first press can find and a second replace.
  void ReplaceOne() {
    Replace(book_.Row(), book_.Col());
    book_.EndUpdate();
    FindNext();
  }

  // Counts the cells changed, not the occurrences replaced in them.
  void ReplaceAll() {
    int count = 0;
    for (int col = 1; col <= book_.LastCol(); ++col)
      for (int row = 1; row <= book_.LastRow(); ++row) count += Replace(row, col);
    book_.EndUpdate();
    outcome_->setText(GetMessageText(kReplaced, count));
  }

  IRaporBook& book_;
  BookView& view_;
  const bool replace_;
  TCustomEdit* wanted_ = nullptr;
  TCustomEdit* substitute_ = nullptr;
  TKavLabel* outcome_ = nullptr;
};

// Edits a style in place.
class FormatCellsDialog : public TForm {
 public:
  explicit FormatCellsDialog(BookStyle& style) : style_(style) {}

 private:
  // Flags, codes and colours change style_ as soon as they are used, while number format, font and
  // size wait for Take. Cancel undoes nothing, so the caller must pass a copy it can discard.
  void BuildScreen() override {
    SetCaption(GetMessageText(kFormatCells).remove('&'));
    SetContent(Column{
        Fields({
            {Label(kNumberFormat), Combo("NumberFormat", {"", "0", "0.00", "#,##0", "#,##0.00", "#,##0.0000"})
                                       .Editable()
                                       .As(number_)},
            {Label(kFont), Combo("FontName").Items(QFontDatabase::families()).Editable().Width(24).As(font_)},
            {Label(kFontSize), Integer("FontSize").Value(style_.font.size).Width(4).As(size_)},
            {Row{Flag("Bold", kBold, style_.font.bold), Flag("Italic", kItalic, style_.font.italic),
                 Flag("Underline", kUnderline, style_.font.underline),
                 Flag("Strikeout", kStrikeout, style_.font.strikeout)}},
            {Label(kHorizontal),
             Code("Horizontal", {kGeneral, kAlignLeft, kAlignCenter, kAlignRight}, style_.horizontal)},
            {Label(kVertical), Code("Vertical", {kAlignTop, kAlignMiddle, kAlignBottom}, style_.vertical)},
            {Row{Flag("Wrap", kWrap, style_.wrap), Flag("Frame", kFrame, framed_)}},
            {Row{Color("TextColor", kTextColor, style_.font.color),
                 Color("FillColor", kFillColor, style_.background)}},
        }),
        Buttons{OkButton().OnClick([this] { Take(); }), CancelButton()},
    });
    number_->SetText(style_.number_format);
    font_->SetText(style_.font.name);
  }

  // The box starts from the value and each click inverts it, which keeps the two in step. The
  // value is held by reference and must outlive the form.
  Node Flag(const QString& name, int caption, bool& value) {
    return Check(name, caption).Checked(value).OnClick([&value] { value = !value; });
  }

  // The codes count from 1, in the order of the choices.
  Node Code(const QString& name, const std::vector<Choice>& choices, int& code) {
    return Combo(name, choices).Index(code - 1).With([&code](TKavComboBox& box) {
      box.OnChange = [&code, &box] { code = box.ItemIndex() + 1; };
    });
  }

  // A cancelled colour dialog returns an invalid colour, and the old one stays.
  Node Color(const QString& name, int caption, TBookColor& color) {
    return Button(name, caption).OnClick([this, &color] {
      if (const QColor chosen = QColorDialog::getColor(ToQColor(color), this); chosen.isValid())
        color = ToBookColor(chosen);
    });
  }

  // An empty font name keeps the old one, and the size is held between 1 and 400. The lines are
  // rewritten only if the frame flag was changed; otherwise a cell with, say, only a bottom line
  // would lose it on OK.
  void Take() {
    style_.number_format = number_->Text().trimmed();
    if (!font_->Text().isEmpty()) style_.font.name = font_->Text();
    style_.font.size = std::clamp(size_->AsInteger(), 1, 400);
    if (framed_ != IsFramed()) style_.lines.fill(framed_ ? 1 : 0);
  }

  // A cell counts as framed only when none of its lines is 0.
  bool IsFramed() const { return std::ranges::count(style_.lines, 0) == 0; }

  BookStyle& style_;
  // Must be declared after style_, which IsFramed reads during initialization.
  bool framed_ = IsFramed();
  TKavComboBox* number_ = nullptr;
  TKavComboBox* font_ = nullptr;
  TCustomEdit* size_ = nullptr;
};

// Copies to target just those of the given members that differ between before and after; the
// others keep the target's values.
template <typename Record, typename... Members>
void CopyChanges(const Record& before, const Record& after, Record& target, Members... members) {
  ((before.*members != after.*members ? void(target.*members = after.*members) : void()), ...);
}

}  // namespace

void ShowFindDialog(IRaporBook& book, BookView& view, bool replace) {
  FindDialog(book, view, replace).ShowModal();
}

// The focused cell supplies the starting values for the whole selection. If the user only turns on
// italic, a selected cell with another size or colour keeps both.
void ShowFormatCellsDialog(IRaporBook& book) {
  const BookStyle before = book.Store().Style(book.CurrentSheet().StyleAt(book.Row(), book.Col()));
  BookStyle after = before;
  if (FormatCellsDialog(after).ShowModal() != mrOk) return;
  // Done before the comparison below, so that the pattern passes through CopyChanges like the
  // members the user can set.
  if (after.background != before.background) after.pattern = 0;
  book.ChangeStyle(book.GetSelection(), [&](BookStyle& style) {
    // Font members are compared one by one; comparing the font as a whole would spread the focused
    // cell's name and size with any change.
    CopyChanges(before.font, after.font, style.font, &BookFont::name, &BookFont::size, &BookFont::bold,
                &BookFont::italic, &BookFont::underline, &BookFont::strikeout, &BookFont::color);
    CopyChanges(before, after, style, &BookStyle::number_format, &BookStyle::horizontal, &BookStyle::vertical,
                &BookStyle::wrap, &BookStyle::lines, &BookStyle::background, &BookStyle::pattern);
  });
  book.Refresh();
}
