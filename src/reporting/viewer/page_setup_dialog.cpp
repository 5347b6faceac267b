/*
 * Lets the user edit a classic book's margins, scale, titles, page order, header and footer, and
 * writes them back when OK runs Apply. The page builders bind check boxes and margin edits to the
 * fields that they set, through flags_ and margins_. Header and footer are grids whose cell texts
 * are looked up in options_ for their print codes, and CodedText joins a grid into the string that
 * the book takes. DoShow records that string first, so that Apply can tell whether the user or a
 * stored layout changed it. GetData and SetData carry the same grids to and from the layout
 * library.
 */
#include "reporting/viewer/page_setup_dialog.h"

#include <QFontDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QStackedWidget>
#include <QTableWidget>

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "platform/base/text.h"
#include "reporting/book/page_header.h"
#include "reporting/book/report_book.h"
#include "reporting/data/layout_library.h"

namespace {

constexpr int kLines = 4;
constexpr int kSections = 3;
constexpr size_t kMostOptions = 14;
// Message numbers run downwards from here, one for each code in the constructor's list, so the two
// must stay in step.
constexpr int kFirstOptionName = -137;
constexpr int kFirstFontToken = -143;
constexpr int kNoOption = -149;

// Cells can't be typed into; their text changes only through the option list, the editor or a
// stored layout. Every cell gets an item and one cell is made current, because CellOf and the band
// methods dereference items without a check.
QTableWidget* BandGrid() {
  auto* grid = new QTableWidget(kLines, kSections);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTabKeyNavigation(false);
  grid->setFixedHeight(110);
  grid->setMinimumWidth(480);
  for (int cell = 0; cell < kLines * kSections; ++cell)
    grid->setItem(cell / kSections, cell % kSections, new QTableWidgetItem);
  grid->setCurrentCell(0, 0);
  return grid;
}

QTableWidgetItem& CellOf(const QTableWidget& grid, int cell) {
  return *grid.item(cell / kSections, cell % kSections);
}

// Arial at 10 points in bold gives &"Arial"&10&B.
QString FontCodes(const BookFont& font) {
  return QString("&\"%1\"&%2").arg(font.name).arg(font.size) + (font.bold ? "&B" : "") +
         (font.italic ? "&I" : "") + (font.underline ? "&U" : "") + (font.strikeout ? "&S" : "");
}

// A small picture of printed pages, drawn by its painter.
class PagePicture : public QWidget {
 public:
  // The painter runs again at each repaint, long after the function that made it has returned, so
  // it must capture its values by copy.
  PagePicture(const QString& name, std::function<void(QPainter&)> paint) : paint_(std::move(paint)) {
    setObjectName(name);
    setFixedSize(kWidth, kHeight);
  }

  static constexpr int kWidth = 90;
  static constexpr int kHeight = 70;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint_(painter);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

void PaintPage(QPainter& painter, const QRect& page) {
  painter.setPen(Qt::darkGray);
  painter.setBrush(Qt::white);
  painter.drawRect(page);
}

// A page whose print stands at the margins, or in the middle across or down.
QWidget* PlacementPicture(const QString& name, bool across, bool down) {
  return new PagePicture(name, [across, down](QPainter& painter) {
    const QRect page(25, 3, 40, 56);
    PaintPage(painter, page);
    const QSize print(22, 16);
    // The page's centre is at 44, 30, so a centred print starts at 33 across and 22 down;
    // otherwise it starts at 29 and 7, four pixels inside the page's corner.
    const int left = across ? page.center().x() - print.width() / 2 : page.left() + 4;
    const int top = down ? page.center().y() - print.height() / 2 : page.top() + 4;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::gray);
    for (int line = 0; line < print.height(); line += 4) painter.drawRect(left, top + line, print.width(), 2);
  });
}

// Four pages numbered down the columns first, or across the rows first.
QWidget* OrderPicture(const QString& name, bool across_first) {
  return new PagePicture(name, [across_first](QPainter& painter) {
    constexpr QSize kPage(26, 28);
    for (int number = 0; number < 4; ++number) {
      // The second page, number 1, lands in column 1 of row 0 when going across first, and in
      // column 0 of row 1 when going down first.
      const int col = across_first ? number % 2 : number / 2;
      const int row = across_first ? number / 2 : number % 2;
      const QRect page(QPoint(14 + col * (kPage.width() + 6), 4 + row * (kPage.height() + 4)), kPage);
      PaintPage(painter, page);
      painter.setPen(Qt::black);
      painter.drawText(page, Qt::AlignCenter, QString::number(number + 1));
    }
  });
}

}  // namespace

// The form keeps a reference to the book, which must outlive it. The order of the codes matters:
// OptionEditor picks its buttons' options by index, from 0 to 4.
TPrinterForm::TPrinterForm(IRaporBook& book, const QString& report_id, const QString& title)
    : TBasisKavForm({.program = 913}), book_(book), report_id_(report_id), title_(title) {
  Tag = -103;
  for (int name = kFirstOptionName; const char* code : {"&P", "&N", "&D", "&T", "&F", "&A"})
    options_.push_back({GetMessageText(name--), code});
  const PageTitles titles = TitlesOf(book);
  first_row_ = titles.rows > 0;
  first_column_ = titles.cols > 0;
}

void TPrinterForm::BuildScreen() {
  const auto print = [this] {
    book_.FilePrintEx(true, false);
    StoreLayout();
  };
  SetContent(Column{
      Tabs{Page(-104, MarginsPage()), Page(-110, HeaderPage()), Page(-117, ReportPage())},
      Buttons{
          Button("YazBtn", -132, kbtnPrint).Result(mrClose).OnClick(print),
          Button("YazAyarBtn", -134).OnClick([this] { book_.FilePrintSetupDlg(); }),
          Spacer(),
          OkButton("OKBtn").OnClick([this] { Apply(); }),
          CancelButton(),
      }
          .As(buttons_),
  });
  // Cell 1 is the centre of the first line. The title is put there before DoShow records the
  // header, so by itself it doesn't count as a change.
  CellOf(*header_.grid, 1).setText(title_);
  ShowChosenBand();
  ShowPlacement();
  ShowOrder();
}

// Keeps the address of the value, not a copy, so the value must live as long as the form. Nothing
// is written through it until Apply.
Node TPrinterForm::Flag(const QString& name, int caption, bool& value, TNotifyEvent changed) {
  CheckNode check = Check(name, caption).Checked(value).With([this, &value](TKavCheckBox& box) {
    flags_.push_back({&box, &value});
  });
  if (changed) check.OnClick(std::move(changed));
  return check;
}

// Binds the edit to the margin in the same way as Flag binds a box; Apply reads the edits in the
// order in which they were added.
Node TPrinterForm::Margin(const QString& name, double& inches) {
  return Number(name).Decimals(2).Value(inches).Width(7).With(
      [this, &inches](TCustomEdit& edit) { margins_.push_back({&edit, &inches}); });
}

// The four pictures must stand in the order that ShowPlacement computes: neither, across, down,
// both.
Node TPrinterForm::MarginsPage() {
  return Fields({
      {Label(-91321), Margin("TopM", book_.PrintTopMargin)},
      {Label(-91322), Margin("BottomM", book_.PrintBottomMargin)},
      {Label(-91323), Margin("LeftM", book_.PrintLeftMargin)},
      {Label(-91324), Margin("RightM", book_.PrintRightMargin)},
      {Label(-91325), Integer("PrintScale").Value(book_.PrintScale).MaxLength(3).Width(7).As(scale_)},
      {Flag("YatayOrt", -108, book_.PrintHCenter, [this] { ShowPlacement(); })},
      {Flag("DuseyOrt", -109, book_.PrintVCenter, [this] { ShowPlacement(); })},
      {Use(Pictures({PlacementPicture("NotYatNotDus", false, false),
                     PlacementPicture("YatNotDus", true, false), PlacementPicture("NotYatDus", false, true),
                     PlacementPicture("YatDus", true, true)}))
           .As(placement_)},
  });
}

// Only the chosen one is shown.
QStackedWidget* TPrinterForm::Pictures(std::initializer_list<QWidget*> pictures) {
  auto* stack = new QStackedWidget;
  for (QWidget* picture : pictures) stack->addWidget(picture);
  stack->setFixedSize(PagePicture::kWidth, PagePicture::kHeight);
  return stack;
}

// Across counts 1 and down counts 2, so both boxes checked show picture 3. A box that can't be
// found counts as unchecked.
void TPrinterForm::ShowPlacement() {
  const auto checked = [this](const char* name) {
    const auto* box = dynamic_cast<const TKavCheckBox*>(FindComponent(name));
    return box && box->Checked();
  };
  placement_->setCurrentIndex(checked("YatayOrt") + 2 * checked("DuseyOrt"));
}

// Picture 1 is the across-first order; any other choice, or none, shows picture 0.
void TPrinterForm::ShowOrder() { order_->setCurrentIndex(page_order_->ItemIndex() == 1); }

Node TPrinterForm::HeaderPage() {
  // The list starts with the entry for no option, so an option's place in it is one more than its
  // index in options_.
  QStringList names{GetMessageText(kNoOption)};
  for (const Option& option : options_) names << option.name;
  const auto take_option = [this] {
    // Choosing the first entry empties the current cell instead of writing that entry's text into
    // it.
    SetCurrentCell(option_box_->ItemIndex() > 0 ? option_box_->Text() : QString());
  };
  return Column{
      Column{
          Row{
              Radio("HeaderFooter", {-111, -113}).Columns(2).As(band_choice_).OnClick([this] {
                ShowChosenBand();
              }),
              Combo("OptionsCB").Items(names).Width(18).As(option_box_).OnChange(take_option),
              Button("ButtonYeni", -136).As(new_button_).OnClick([this] { ShowEditor(true); }),
          },
          Group(-111, Use(BandGrid()).Name("Header_List").As(header_.grid)),
          Group(-113, Use(BandGrid()).Name("Footer_List").As(footer_.grid)),
      }
          .As(bands_),
      OptionEditor(),
  };
}

// Each token button appends its option's name in braces to the text being edited, and CodeOf later
// replaces the braces with the option's code. The editor starts hidden and stands beside bands_,
// not inside it, so that it stays usable while bands_ is disabled.
Node TPrinterForm::OptionEditor() {
  const auto token = [this](const char* name, int option) {
    const QString text = options_[option].name;
    return Button(name, text).OnClick([this, text] {
      new_option_->SetText(new_option_->Text() + " {" + text + '}');
    });
  };
  return Column{
      Label("").Name("lblNewHeaderFooter").As(editor_label_),
      Edit("NewHeaderFooter").Width(50).As(new_option_),
      Row{token("SayfaNo", 0), token("ToplamSayfa", 1), token("Tarih", 2), token("Saat", 3),
          token("WorkBookAdi", 4)},
      Buttons{
          Button("Font", -171).OnClick([this] { ChooseFont(); }),
          Button("ButtonTamam", -23).OnClick([this] { TakeNewOption(); }),
          Button("ButtonIpt", -24).OnClick([this] { ShowEditor(false); }),
      },
  }
      .Visible(false)
      .As(editor_);
}

Node TPrinterForm::ReportPage() {
  return Fields({
      {Flag("Sat1Bas", -120, first_row_)},
      {Flag("Sut1Bas", -121, first_column_)},
      {Flag("GridLines", -123, book_.PrintGridLines)},
      {Flag("BlackWhite", -124, book_.PrintNoColor)},
      {Flag("SatNo", -125, book_.PrintRowHeading)},
      {Flag("SutNo", -126, book_.PrintColHeading)},
      {Radio("SayfaSiraGB", {-128, -129})
           .Index(book_.PrintLeftToRight)
           .As(page_order_)
           .OnClick([this] { ShowOrder(); })
           .Beside(Use(Pictures({OrderPicture("AsgSol", false), OrderPicture("SagAsg", true)})).As(order_))},
  });
}

void TPrinterForm::DoShow() {
  TBasisKavForm::DoShow();
  // Both texts must be taken before the stored layout is read, or a restored header would look
  // unchanged and Apply would not write it.
  header_.shown = CodedText(header_);
  footer_.shown = CodedText(footer_);
  // A stored header differs from the book's, so confirming the dialog applies it.
  if (const auto read = LayoutLibraryEntry(kSayfaDuzeniOku, false); read && !report_id_.isEmpty())
    read(CreateDataGlobal(), *this);
}

// Any choice other than item 0 means the footer.
TPrinterForm::Band& TPrinterForm::ChosenBand() { return band_choice_->ItemIndex() == 0 ? header_ : footer_; }

// Only the chosen band's grid accepts clicks, so the current cell that the other methods use
// belongs to the band that the user sees enabled.
void TPrinterForm::ShowChosenBand() {
  const bool header = &ChosenBand() == &header_;
  header_.grid->setEnabled(header);
  footer_.grid->setEnabled(!header);
  new_button_->setText(GetMessageText(header ? -136 : -115));
}

void TPrinterForm::SetCurrentCell(const QString& text) { ChosenBand().grid->currentItem()->setText(text); }

// While the editor is open, the bands and the dialog's buttons are disabled. The text therefore
// goes back to the cell that it came from, and OK can't run in the middle of an edit.
void TPrinterForm::ShowEditor(bool open) {
  new_option_->SetText(ChosenBand().grid->currentItem()->text());
  editor_label_->setText(GetMessageText(&ChosenBand() == &header_ ? -111 : -113));
  editor_->setVisible(open);
  bands_->setEnabled(!open);
  buttons_->setEnabled(!open);
  if (open) SetFocus(new_option_);
}

// Puts the edited text into the current cell and, if the list doesn't have it yet, adds it as an
// option with its code. An empty text just clears the cell. A text already in the list keeps the
// code that it has.
void TPrinterForm::TakeNewOption() {
  const QString text = new_option_->Text();
  if (!text.isEmpty() && !option_box_->Items().contains(text)) {
    // With the list full, the new option takes the last one's place and is coded from those before it.
    if (options_.size() == kMostOptions) options_.pop_back();
    const Option option{text, CodeOf(text)};
    options_.push_back(option);
    // The list is cut to the no-option entry and the options before the new one. With 14 options,
    // the first 14 entries stay, which are the no-option entry and 13 names, and the new name
    // becomes the fifteenth.
    option_box_->SetItems(option_box_->Items().mid(0, std::ssize(options_)) << text);
  }
  SetCurrentCell(text);
  ShowEditor(false);
}

// The font belongs to the section, so it applies to all four lines of the current column.
// Cancelling leaves it as it was.
void TPrinterForm::ChooseFont() {
  BookFont& font = ChosenBand().fonts[ChosenBand().grid->currentColumn()];
  bool chosen = false;
  const QFont picked = QFontDialog::getFont(&chosen, QFont(font.name, font.size), this);
  if (chosen)
    font = {picked.family(), picked.pointSize(), picked.bold(),
            picked.italic(), picked.underline(), picked.strikeOut()};
}

// Tries the option names first, then the four font style words, then the two prefixes that a value
// follows. A token that matches none is kept as plain text if the user agrees, and dropped if not.
QString TPrinterForm::CodeOfToken(const QString& token) const {
  for (const Option& option : options_)
    if (option.name == token) return option.code;
  int name = kFirstFontToken;
  for (const char* code : {"&B", "&I", "&U", "&S"})
    if (GetMessageText(name--) == token) return code;
  // The loop above has moved the number on by four, so these are messages -147 and -148. What
  // follows the prefix becomes the code: a prefix followed by " 12" gives &12.
  for (const QString& prefix : {GetMessageText(name), GetMessageText(name - 1)})
    if (token.startsWith(prefix)) return '&' + token.mid(prefix.size()).trimmed();
  const QString braced = " {" + token + "} ";
  return AskYesNo(GetMessageText(-157) + braced + GetMessageText(-158) + braced + GetMessageText(-159))
             ? token
             : "";
}

// Text outside braces is kept as it is. If an option named No has the code &P, then "A {No}/{No"
// becomes "A &P/&P".
QString TPrinterForm::CodeOf(QString text) const {
  QString code;
  for (qsizetype open; (open = text.indexOf('{')) >= 0;) {
    qsizetype close = text.indexOf('}', open);
    // An unclosed brace takes the rest of the text as its token, which also leaves nothing for
    // another turn of the loop.
    if (close < 0) close = text.size();
    code += text.left(open) + CodeOfToken(text.mid(open + 1, close - open - 1));
    text = text.mid(close + 1);
  }
  return code + text;
}

// Joins the cells that have text, each with its section letter, its code, its section's fonts and
// a line break. Cell 4 holding "Abc" in Arial 10 becomes " &C Abc&"Arial"&10". Text that is no
// option's name goes in unchanged. Apply compares these strings, so equal grids and fonts must
// give equal text.
QString TPrinterForm::CodedText(const Band& band) const {
  QString coded;
  for (int cell = 0; cell < kLines * kSections; ++cell) {
    const QString text = CellOf(*band.grid, cell).text();
    if (text.isEmpty()) continue;
    const auto option = std::ranges::find(options_, text, &Option::name);
    coded += QString(" &") + "LCR"[cell % kSections] + ' ' +
             (option == options_.end() ? text : option->code) + FontCodes(band.fonts[cell % kSections]) +
             kLineBreak;
  }
  return TrimRight(coded);
}

void TPrinterForm::Apply() {
  // An empty margin or scale is refused before anything changes, rather than read as 0; a margin below 0 is
  // 0.
  std::vector<double> margins;
  for (const auto& [edit, inches] : margins_)
    margins.push_back(std::max(StrToFloat(edit->Text().trimmed()), 0.0));
  const int scale = StrToInt(scale_->Text().remove(' '));
  // The parsed margins pair with margins_ by position, and this loop is the first to change the
  // book.
  for (int i = 0; i < std::ssize(margins_); ++i) *margins_[i].second = margins[i];
  // This also sets first_row_ and first_column_, which are bound as flags, so it must come before
  // the titles are built from them.
  for (const auto& [box, value] : flags_) *value = box->Checked();
  book_.PrintLeftToRight = page_order_->ItemIndex() == 1;
  // The grids don't load the header that the book already has, so an unchanged grid must leave it
  // alone rather than overwrite it.
  if (CodedText(header_) != header_.shown) book_.PrintHeader = CodedText(header_);
  if (CodedText(footer_) != footer_.shown) book_.PrintFooter = CodedText(footer_);
  QStringList titles;
  if (first_row_) titles << kFirstRowAsTitle;
  if (first_column_) titles << kFirstColumnAsTitle;
  book_.PrintTitles = titles.join(',');
  book_.PrintScale = scale;
  book_.PrintScaleFitToPage = false;
  StoreLayout();
}

// Does nothing if the report has no id or the library has no such entry.
void TPrinterForm::StoreLayout() {
  if (const auto store = LayoutLibraryEntry(kSayfaDuzeniSakla, false); store && !report_id_.isEmpty())
    store(CreateDataGlobal(), *this);
}

// The layout is the text and the code of each cell of both grids.
QVariant TPrinterForm::GetData(int key) {
  if (key == layout_key::kReportId) return report_id_;
  if (key != layout_key::kLayout) return TBasisKavForm::GetData(key);
  QJsonArray cells;
  for (const Band* band : {&header_, &footer_}) {
    for (int cell = 0; cell < kLines * kSections; ++cell) {
      const QString text = CellOf(*band->grid, cell).text();
      const auto option = std::ranges::find(options_, text, &Option::name);
      cells.append(QJsonArray{text, option == options_.end() ? text : option->code});
    }
  }
  return QString(QJsonDocument(cells).toJson(QJsonDocument::Compact));
}

void TPrinterForm::SetData(int key, const QVariant& value) {
  if (key != layout_key::kLayout) return TBasisKavForm::SetData(key, value);
  // Text that isn't a JSON array yields empty strings below, so it clears both grids; a list that
  // is too short clears the cells past its end.
  const QJsonDocument cells = QJsonDocument::fromJson(value.toString().toUtf8());
  // The index runs on from the header into the footer, from 0 to 23, while the cell starts again
  // at 0 for each.
  for (int index = 0; const Band* band : {&header_, &footer_}) {
    for (int cell = 0; cell < kLines * kSections; ++cell, ++index) {
      const Option stored{cells[index][0].toString(), cells[index][1].toString()};
      CellOf(*band->grid, cell).setText(stored.name);
      // Plain text needs no option, and a name already in the list keeps its present code. Other
      // names must be added, or CodedText would write the name instead of its code.
      if (stored.name == stored.code || option_box_->Items().contains(stored.name)) continue;
      options_.push_back(stored);
      option_box_->SetItems(option_box_->Items() << stored.name);
    }
  }
}
