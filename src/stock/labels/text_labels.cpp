/*
 * Lays out stock labels as lines of text in a report book and can send those lines to a matrix
 * printer. The form collects the options and starts TextLabelThread, which reads the stocks,
 * gathers labels in row_ and writes them out when a row across is full. Each written row leaves
 * the number of the line below it in page_breaks_, and PrintText later feeds the paper at those
 * numbers. Writing and printing run inside Synchronize.
 */
#include "stock/labels/text_labels.h"

#include <array>
#include <set>

#include "controls/edits/combo_box.h"
#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "reporting/book/report_book.h"
#include "reporting/book/report_structure.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/print_page.h"
#include "reporting/printing/draft_print.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/code_frame.h"
#include "stock/variants/query_frame.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kKind = -94088;
constexpr int kCopies = -94089;
constexpr int kPrintPrice = -94090;
constexpr int kPrintProducer = -94091;
constexpr int kUnit = -94092;
constexpr int kPrice = -94093;
constexpr int kPriceKind = 591;
}  // namespace msg

// The label kinds: two across 35 by 77 and 35 by 97, four across, and four prices across.
constexpr int kKinds[] = {50, 60, 51, 52};

// kind is a value of kKinds, while code, unit, price and group are indexes into the arrays in Read
// and WriteRow. The order of the choices on the form and of those arrays must stay the same.
struct Options {
  int kind = 50;
  int copies = 1;
  int code = 0;  // STOK_KODU, BARKOD1 to BARKOD3
  int unit = 0;
  int price = 0;
  int group = 0;
  bool with_price = true;
  bool with_producer = true;
  bool print = false;
  QString variants;
};

// The code alone tells a filled place from an empty one. A stock whose chosen barcode is blank
// therefore counts as an empty place.
struct StockLabel {
  QString code, name, group, unit, producer, variant, variant_name;
  double price = 0;
  bool Filled() const { return !code.isEmpty(); }
};

// Pads and cuts in one step: "ABC" at width 5 gets two blanks, and at width 2 becomes "AB". With
// 59 blanks added, an empty text reaches 59 at most; the width of 60 is used only for texts that
// already hold 26 characters.
QString Pad(const QString& text, int width) { return (text + QString(59, ' ')).left(width); }

class TextLabelThread : public StockReportThread {
 public:
  TextLabelThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    // Takes the total row of warehouse 0, or the row without a warehouse, and not one row for each
    // warehouse.
    QString condition = "((STOKANA.DEPO_KODU = 0) OR (STOKANA.DEPO_KODU IS NULL))";
    if (EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    // The rows are read forward only, so every copy of a label is made before Next moves on.
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_), condition);
    SetColumns({{""}, {""}, {""}, {""}});
    // Has to be set before the first row is written, because PriceText chooses its mask by it.
    decimals_ = GetDecimals(kdstFiyat);
    // Two stocks at a time: the labels of the second go on counting after those of the first.
    while (!stocks.Eof()) {
      if (GetTerminated()) return;
      ShowStockProgress(stocks["STOK_KODU"].AsString(), stocks);
      for (int k = 1; k <= options_.copies; ++k) Place(k, stocks);
      stocks.Next();
      if (stocks.Eof()) break;
      // With 3 copies the first stock has k from 1 to 3 and the second from 4 to 6, which two
      // across gives the rows AA, AB and BB. Starting again at 1 would put the second stock's
      // first label over the last one of the first. A pair always ends on an even number, so the
      // next pair starts with an empty row.
      for (int k = options_.copies + 1; k <= 2 * options_.copies; ++k) Place(k, stocks);
      stocks.Next();
    }
    // Writes what the last labels left unfinished, such as a single label on the left.
    FlushRow();
  }

  bool FourAcross() const { return options_.kind == 51 || options_.kind == 52; }

  // Copies the fields out of the current record, cut to fixed lengths, so the label remains valid
  // after the query has moved on.
  StockLabel Read(const TDataSet& stock) const {
    static const char* const kCodes[] = {"STOK_KODU", "BARKOD1", "BARKOD2", "BARKOD3"};
    static const char* const kUnits[] = {"OLCU_BR1", "OLCU_BR2", "OLCU_BR3"};
    static const char* const kPrices[] = {"SATIS_FIAT1", "SATIS_FIAT2", "SATIS_FIAT3", "SATIS_FIAT4"};
    static const char* const kGroups[] = {"GRUP_KODU", "KOD_1", "KOD_2"};
    StockLabel label{.code = stock[kCodes[options_.code]].AsString().left(35),
                     .name = stock["STOK_ADI"].AsString().left(50),
                     .group = stock[kGroups[options_.group]].AsString().left(8),
                     .unit = stock[kUnits[options_.unit]].AsString().left(2),
                     .producer = stock["URETICI_KODU"].AsString().left(35),
                     .price = stock[kPrices[options_.price]].AsFloat()};
    if (variants_) {
      label.variant = stock["YAPKOD"].AsString().left(15);
      // The description may be absent from the result; the label then has a blank one.
      const TField* description = stock.FindField("YAPACIK");
      label.variant_name = description ? description->AsString().left(100) : QString();
    }
    return label;
  }

  // Four across ignores k and takes the first free place. Two across uses only places 1 and 2: an
  // odd k goes left, an even k goes right and completes the row.
  void Place(int k, const TDataSet& stock) {
    if (FourAcross()) {
      int slot = 0;
      while (slot < 3 && row_[slot].Filled()) ++slot;
      row_[slot] = Read(stock);
      if (row_[3].Filled()) FlushRow();
      return;
    }
    row_[k % 2 == 1 ? 1 : 2] = Read(stock);
    if (k % 2 == 0) FlushRow();
  }

  // The decimals are optional digits, so trailing zeros are left out: with 2 decimals, 1234.50
  // shows one and 1234 none. A negative setting allows up to nine.
  QString PriceText(double price) const {
    if (decimals_ > 0) return FormatFloat("#,##0." + QString(decimals_, '#'), price);
    if (decimals_ < 0) return FormatFloat("#,##0.#########", price);
    return FormatFloat("#,##", price);
  }

  void Line(ReportValues values) { WriteTitle(std::move(values), kDetailStyle); }

  // Writes one text of all four labels as a line. An empty place still gives its blanks, so the
  // labels to its right keep their columns.
  void Across(const std::array<int, 4>& prefixes, const std::array<int, 4>& widths,
              QString StockLabel::* field) {
    ReportValues values;
    for (int slot = 0; slot < 4; ++slot)
      values.emplace_back(QString(prefixes[slot], ' ') + Pad(row_[slot].*field, widths[slot]));
    Line(std::move(values));
  }

  void WriteRow() {
    const QString group = QStringList{"GRUP KODU", "KOD-1    ", "KOD-2    "}[options_.group];
    if (options_.kind == 52) {
      const std::array<int, 4> prefixes{5, 8, 6, 8}, widths{20, 22, 20, 22};
      Across(prefixes, widths, &StockLabel::code);
      Across(prefixes, widths, &StockLabel::name);
      Across(prefixes, widths, &StockLabel::group);
      Line({});
      // A row without labels gets no price line, and an empty place in a filled row gets an empty
      // cell, not a price of 0.
      if (options_.with_price && std::ranges::any_of(row_, &StockLabel::Filled)) {
        ReportValues values;
        for (int slot = 0; slot < 4; ++slot)
          values.emplace_back(row_[slot].Filled() ? ReportValue(QString(prefixes[slot], ' ') +
                                                                "S.FIATI:" + PriceText(row_[slot].price))
                                                  : ReportValue());
        Line(std::move(values));
      }
    } else if (options_.kind == 51) {
      // Eight lines: two blank, the codes, the names and the prices, each with a blank line after it.
      const std::array<int, 4> prefixes{5, 4, 9, 4}, widths{20, 20, 20, 20};
      Line({});
      Line({});
      Across(prefixes, widths, &StockLabel::code);
      Line({});
      Across(prefixes, widths, &StockLabel::name);
      Line({});
      // Without prices the line still goes out, empty, so that the label row keeps its eight
      // lines.
      ReportValues prices;
      if (options_.with_price)
        for (int slot = 0; slot < 4; ++slot)
          prices.emplace_back(QString(prefixes[slot], ' ') + PriceText(row_[slot].price));
      Line(std::move(prices));
      Line({});
    } else {
      WriteTwoAcross(group);
    }
    // Place finds free places by Filled(), so the row has to be emptied here before the next label
    // comes.
    row_ = {};
  }

  // The lines of a label row reach the book after the step that wrote them, so the row below them is marked
  // in a step of its own.
  void FlushRow() {
    Synchronize([this] { WriteRow(); });
    Synchronize([this] {
      // The book takes the number for its own page break; the set keeps it for PrintText, which
      // looks breaks up by row.
      page_breaks_.insert(SatirNo);
      RapFrm().RaporBook->AddRowPageBreak(SatirNo);
    });
  }

  void WriteTwoAcross(const QString& group) {
    // The kind is also the width of the left label, so the right one starts at a fixed column.
    // Indent, caption and colon take 26 characters, which leaves 24 for a value in kind 50 and 34
    // in kind 60; a longer name is cut there. The right label is not cut.
    const int width = options_.kind;
    const StockLabel& left = row_[1];
    const StockLabel& right = row_[2];
    const QString left_indent(10, ' ');
    const QString right_indent(options_.kind == 50 ? 7 : 10, ' ');
    const QString variant_indent(options_.kind == 50 ? 10 : 13, ' ');
    // An empty right label is blanks, and on the price line the price of nothing after them.
    const QString blank_right(26, ' ');
    const auto line = [&](const QString& caption, const QString& left_value, const QString& right_value,
                          const QString& right_start, const QString& empty_right) {
      const QString text = Pad(caption, 14) + ": ";
      ReportValues values;
      values.emplace_back(left.Filled() ? ReportValue(Pad(left_indent + text + left_value, width))
                                        : ReportValue());
      values.emplace_back(right.Filled() ? ReportValue(right_start + text + right_value)
                                         : ReportValue(empty_right));
      Line(std::move(values));
    };
    line(group, left.group, right.group, right_indent, blank_right);
    line("KODU", left.code, right.code, right_indent, blank_right);
    line("MAL ISMI", left.name, right.name, right_indent, blank_right);
    if (variants_) {
      line("YAP.KOD", left.variant, right.variant, variant_indent, blank_right);
      line("YAP.ACIK", left.variant_name, right.variant_name, variant_indent, blank_right);
    }
    line("OLCU BIRIMI", left.unit, right.unit, right_indent, blank_right);
    if (options_.with_producer)
      line("URETICI KODU", left.producer, right.producer, right_indent, blank_right);
    // A blank line takes the place of the price, so the number of lines stays the same. Leaving
    // out the producer, in contrast, makes the label row one line shorter.
    if (options_.with_price)
      line("SATIS FIATI", PriceText(left.price), PriceText(right.price), right_indent,
           blank_right + PriceText(0));
    else
      Line({});
  }

  void RaporFormatla() override {
    StockReportThread::RaporFormatla();
    // PrintText reads the cells of the book, so it runs after the base class has done its
    // formatting.
    if (options_.print) Synchronize([this] { PrintText(); });
  }

  // Epson control codes: the page length, a form feed after each label row, condensed letters. A break is
  // marked on the first line of the next label row, which is printed after the form feed; the one below the
  // last row ends the job.
  void PrintText() {
    IRaporBook& book = *RapFrm().RaporBook;
    TDraftPrint job;
    job.Init(book.Printer(), RapFrm().Caption());
    // The string is written in pieces because C is a hexadecimal digit: joined to \x1b it would be
    // read as part of that escape.
    job.Write(
        "\x1b"
        "C"
        "\x08");
    // Tells whether lines have been sent since the last form feed. A break on the very first line,
    // or one right after another, then feeds no empty page.
    bool written = false;
    for (int sheet = 0; sheet < book.NumSheets(); ++sheet) {
      book.SetSheet(sheet);
      for (int row = 1; row <= book.LastRow(); ++row) {
        if (page_breaks_.contains(row) && written) {
          job.Write(
              "\x0c\x1b"
              "C"
              "\x09");
          written = false;
        }
        job.WriteLn("\x0f" + DraftKarakterCevir(book.TextRC(row, 1) + book.TextRC(row, 2)));
        written = true;
      }
    }
    // The last label row may end in empty lines, which the book holds no cells for.
    const auto last_break = page_breaks_.upper_bound(book.LastRow());
    if (written && last_break != page_breaks_.end()) {
      for (int row = book.LastRow() + 1; row < *last_break; ++row) job.WriteLn("\x0f");
      job.Write("\x0c");
    }
    job.EndPrint();
  }

  // A copy of its own, so the thread does not depend on the caller's object after RunReport has
  // started it.
  const Options options_;
  std::array<StockLabel, 4> row_{};
  // Row numbers of the first line below each label row, added by FlushRow and read by PrintText.
  std::set<int> page_breaks_;
  int decimals_ = 2;
};

}  // namespace

TEtiketOnSorguForm::TEtiketOnSorguForm(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin, GV().EsnekYapVarMi ? kVariants : kStocks) {}

// The indexes of these choices are passed on as they are, so the items must follow the order of
// kKinds and of the arrays in TextLabelThread::Read.
Node TEtiketOnSorguForm::GeneralPage() {
  return Column{
      Fields({
          {Label(msg::kKind), Combo("etikettip")
                                  .Items({"35*77", "35*97", "1*2", GetMessageText(msg::kPriceKind) + "(1*2)"},
                                         {"0", "1", "2", "3"})
                                  .Index(0)
                                  .As(etikettip)},
          {Label(msg::kCopies), Integer("EtiketSay").Value(1).Width(6).As(EtiketSay)},
          {Radio("StokBarkod", {506, 1621, 1622, 1623}).Columns(4).As(StokBarkod)},
          {Label(msg::kUnit), Radio("OlcuBr", {580, 581, 582}).Columns(3).As(OlcuBr)},
          {Label(msg::kPrice), Radio("SatisFiyat", {1113, 1114, 1115, 1116}).Columns(4).As(SatisFiyat)},
          {Radio("Grupkod", {521, 522, 523}).Columns(3).As(Grupkod)},
          {Check("FiyatBas", msg::kPrintPrice).Checked().As(FiyatBas)},
          {Check("cbUreticiBas", msg::kPrintProducer).Checked().As(cbUreticiBas)},
      }),
      Spacer(),
  };
}

void TEtiketOnSorguForm::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  // The heading is emptied and switched off so that no title is set above the label lines.
  Printing->Baslik->SetText({});
  Printing->BaslikYaz->setChecked(false);
  Printing->Perfore->SetText("9");
}

void TEtiketOnSorguForm::RaporBtn1Click() {
  // The choice has to be read before the next line sets it back to the first entry. The report
  // then runs with that entry, and the flag makes the thread print the lines itself through
  // PrintText.
  const bool print = Printing->EkranYazici->ItemIndex() == 1;
  Printing->EkranYazici->SetItemIndex(0);
  // A group with nothing selected gives -1, which would reach outside the arrays; the first entry
  // is taken instead. A count of 0 or less becomes one copy.
  const Options options{.kind = kKinds[std::max(0, etikettip->ItemIndex())],
                        .copies = std::max(1, EtiketSay->AsInteger()),
                        .code = std::max(0, StokBarkod->ItemIndex()),
                        .unit = std::max(0, OlcuBr->ItemIndex()),
                        .price = std::max(0, SatisFiyat->ItemIndex()),
                        .group = std::max(0, Grupkod->ItemIndex()),
                        .with_price = FiyatBas->Checked(),
                        .with_producer = cbUreticiBas->Checked(),
                        .print = print,
                        .variants = YapKodKisit()};
  RunReport<TextLabelThread>(options);
}
