/*
 * Prints bordros as blocks of a heading, a table of papers and a footer with totals, amounts in
 * words and the average due day. KavrelExecute runs one query ordered by bordro number, adds up
 * the papers as it writes them and closes a block when the number changes. The column positions
 * and totals are members shared by the steps, so for each bordro WriteHeader must come before
 * WritePaper, and WriteFooter last. Rows of the form are read and changed through Synchronize,
 * since the work runs on a thread. RaporFormatla sets the column widths, and a separate function
 * hands printing to the design library instead.
 */
#include "finance/papers/bordro_printing.h"

#include <QDate>
#include <QStatusBar>
#include <cmath>

#include "controls/shared/amount_words.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/exchange_rates.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "finance/papers/bordro_summary.h"
#include "finance/papers/paper_kinds.h"
#include "reporting/output/report_form.h"
#include "reporting/printing/design_libraries.h"

namespace {

constexpr int kOwnTexts = 255;
constexpr int kPaperTexts = 100;
constexpr int kLibraryMissing = 311;
constexpr int kEnglish = 1;
constexpr int kNameWidth = 25;
constexpr int kSerialWidth = 20;
// The widest table built by WriteTableHeader has 12 columns: 8 up to the amount for customers'
// cheques with the giver's name, 3 for the currency and 1 for the drawer.
constexpr int kMostColumns = 14;

// A column the table lacks and a blank value both give the fallback, so callers need no check of
// their own.
QChar Letter(const TDataSet& row, const char* column, QChar fallback) {
  const TField* field = row.FindField(column);
  return field ? FirstCharOr(field->AsString().trimmed(), fallback) : fallback;
}

// Table names are joined into the SQL text, where they cannot be bound as parameters, so just the
// names of the four paper tables pass, in any letter case.
bool IsPaperTable(const QString& table) {
  for (const int kind : {kCustomerNotes, kOwnNotes, kCustomerCheques, kOwnCheques})
    if (table.compare(PaperTable(kind), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The bordro numbers of a list, each quoted anew.
QString QuotedList(const QString& list) {
  // The list A1, 'B2',, becomes 'A1','B2': empty parts are skipped, blanks trimmed and existing
  // quotes taken off before each number is quoted again.
  QStringList numbers;
  for (QString number : list.split(',', Qt::SkipEmptyParts)) {
    number = number.trimmed();
    // The length test keeps a lone quote, which both starts and ends with one, from being taken
    // for a pair.
    if (number.startsWith('\'') && number.endsWith('\'') && number.size() >= 2)
      number = number.mid(1, number.size() - 2);
    if (!number.isEmpty()) numbers << SQLQuotedStr(number);
  }
  // IN () without a value is not valid SQL, so an empty list still gives one quoted item.
  return numbers.isEmpty() ? SQLQuotedStr({}) : numbers.join(',');
}

// The day from which a paper's due days count: the one its completion stamped, as a date or a day number.
TDateTime StampedDay(const TField& field) {
  const QString text = field.AsString().trimmed();
  // Zero tells KavrelExecute that no day was stamped, and it then counts from the integration
  // date.
  if (text.isEmpty()) return 0;
  if (const auto date = TryStrToDate(text)) return *date;
  // Cutting to ten characters drops a time part, so 2024-03-05 00:00:00 is read as 2024-03-05.
  if (const QDate iso = QDate::fromString(text.left(10), Qt::ISODate); iso.isValid()) return FromQDate(iso);
  return StrToFloatSafe(text);
}

QString DateText(TDateTime date) { return date > 0 ? DateToStr(date) : QString(); }

// The widths follow the texts of the blocks, which stand in the first column; the other columns, of the
// paper tables, are kept wide enough for what they show.
void WidenTableColumns(IRaporBook& book) {
  constexpr int kSpareCharacters = 2;
  constexpr int kPixelsPerCharacter = 8;
  constexpr int kUnitsPerCharacter = 256;
  // Column 1 is left out because the long lines of the heading and footer blocks stand there and
  // would stretch it.
  for (int col = 2; col <= book.LastCol(); ++col) {
    qsizetype widest = 0;
    for (int row = 1; row <= book.LastRow(); ++row)
      widest = std::max(widest, book.FormattedTextRC(row, col).size());
    if (widest == 0) continue;
    // A longest text of 12 characters gives 14 with the spare ones, which is 3584 units in a
    // classic book and 112 pixels otherwise.
    const int characters = static_cast<int>(widest) + kSpareCharacters;
    const int width = characters * (book.IsClassic() ? kUnitsPerCharacter : kPixelsPerCharacter);
    // Columns are widened but not narrowed, so a larger width set earlier stays.
    if (book.ColWidth(col) < width) book.SetColWidth(col, width);
  }
}

}  // namespace

BordroPrintParameters ReadBordroPrintParameters(const QString& table) {
  BordroPrintParameters parameters;
  // Any other table gives the defaults with opened unset.
  if (!IsPaperTable(table)) return parameters;
  const TXQuery row("SELECT * FROM " + table.toUpper() + "PAR");
  // Set once the query has run, even if the table has no row. The form can so tell a table that
  // was read from one that was not.
  parameters.opened = true;
  if (!row.Found()) return parameters;
  parameters.tahtemc = Letter(row, "SC_TAHTEMC_CARIDEN", u' ');
  parameters.sade_tl = Letter(row, "SADECE_TL", u'H');
  parameters.banka_kod = Letter(row, "BANKA_KOD", u'H');
  parameters.albor = Letter(row, "SC_ALBOR_GCIK", u' ');
  parameters.verbor = Letter(row, "SC_VERBOR_GCIK", u' ');
  parameters.bord_sat = Letter(row, "BORD_SAT", u'H');
  // The default V has no branch of its own in PapersSql and falls to the order by due date.
  parameters.order = Letter(row, "YEDEK1", u'V');
  if (const TField* length = row.FindField("BORD_SAYUZ")) parameters.page_length = length->AsInteger();
  return parameters;
}

QString BordroPaperTable(int module) { return PaperTable(module); }

// Customers' cheques and notes have separate reports for entry and exit; own cheques and the
// remaining modules use one report for both.
QString BordroReportId(int module, int is_no) {
  const bool entry = is_no == kEntryBordro;
  switch (module) {
    case kCustomerCheques:
      return entry ? "821DD6E7-C7B6-4815-94F4-E48F76ACD95A" : "BB014B4D-31F7-4B77-BAE0-192123E8F4F0";
    case kCustomerNotes:
      return entry ? "92C125AB-F19F-4AFA-A4DF-19E93C4934F1" : "6EC66F78-16B5-4A4D-8FF1-BC27B8C21CBD";
    case kOwnCheques:
      return "5F288F13-15CB-4239-85F4-B9E66C29F421";
    default:
      return "92B30609-F2FB-4198-A1EA-8D5A72F509F6";
  }
}

QString TutarYaziyla(double amount, int decimals) {
  const bool english = Session().Kavrel_Dil == kEnglish;
  const auto words = [english](double value) {
    return english ? YaziIleIng(false, 0, value) : YaziIleTurkce(false, 0, value);
  };
  const double rounded = RoundDecimal(decimals, amount);
  const double whole = std::trunc(rounded);
  // For 1234.56 with two decimals, whole is 1234 and fraction is 56. The outer round is needed
  // because the binary remainder times 100 may come out just beside 56.
  const double fraction = std::round(std::abs(rounded - whole) * std::pow(10.0, decimals));
  // Whole amounts are written in one piece, without the joining text and a second number.
  if (decimals <= 0 || fraction == 0) return words(rounded);
  return words(whole) + GetModulMessageText(4451, kOwnTexts) + words(fraction) + " ";
}

void TopluBordroOzelBasim(const QString& table, int is_no, const QString& first, const QString& last,
                          TDateTime first_date, TDateTime last_date) {
  const bool entry = is_no == kEntryBordro;
  // The pointer is held until the function ends, so the library stays loaded while its export
  // runs.
  const std::shared_ptr<const Library> library = LoadDLL(Session().Prog_Dir + kBordroDesignLibrary);
  if (!library) {
    ShowMesaj(GetModulMessageText(kLibraryMissing, kPaperTexts), mkError);
    return;
  }
  // A missing library is reported above, but a library without this export ends the call with no
  // message.
  if (const auto print = GuardedExport(library, kTopluBordroBasim))
    print(CreateDataGlobal(), entry ? 16 : 19, table, first, last, first_date, last_date, entry ? 1 : 2);
}

// The thread.

TBordroThread::TBordroThread(TRaporForm& form, BordroPrintOptions options)
    : TRaporThread(form), options_(std::move(options)) {
  // These are the starting decimals, indexed by the kdst kinds, and must be in place before
  // GetFormDecimalValues receives the array.
  decimals_ = {2, 2, 2, 2, 2, 2, 2, 4, 2};
  GetFormDecimalValues(&form, decimals_);
  const int module = options_.module;
  cheques_ = module == kCustomerCheques || module == kOwnCheques;
  own_cheques_ = module == kOwnCheques;
  // True for customers' and own notes alike, so the table methods ask own_notes_ as well where the
  // two differ.
  notes_ = module == kCustomerNotes || module == kOwnNotes;
  own_notes_ = module == kOwnNotes;
  // The default font is chosen in the constructor, before KavrelExecute writes any row.
  if (options_.arial) {
    form.RaporBook->SetDefaultFontName("Arial");
    if (options_.small_font) form.RaporBook->SetDefaultFontSize(6);
  }
}

QString TBordroThread::Text(int number) const { return GetModulMessageText(number, options_.module); }

// Gives the next row to be written, which is why WriteFooter subtracts one to get the row of the
// totals.
int TBordroThread::Row() {
  int row = 0;
  Synchronize([&] { row = SatirNo; });
  return row;
}

QString TBordroThread::PapersSql() const {
  const bool entry = options_.is_no == kEntryBordro;
  const QString number = entry ? "SC_ALB_NO" : "SC_VERB_NO";
  const QString date = entry ? "SC_GIRTRH" : "SC_CIKTRH";
  QString sql =
      "SELECT * FROM " + options_.table.toUpper() + " WHERE SUBE_KODU=" + QString::number(options_.branch);
  if (options_.mode == kPrintBordroList) {
    // In this mode the first field is a list and not a lower bound, so the range tests are left
    // out.
    sql += "\nAND " + number + " IN(" + QuotedList(options_.first) + ")";
  } else {
    // Both ends are inclusive and an empty one is open, so equal ends select a single bordro.
    if (!options_.first.isEmpty()) sql += "\nAND " + number + ">=" + SQLQuotedStr(options_.first);
    if (!options_.last.isEmpty()) sql += "\nAND " + number + "<=" + SQLQuotedStr(options_.last);
  }
  if (options_.first_date > 0)
    sql += "\nAND " + date + ">=" + SQLQuotedStr(DateToSQLStr(options_.first_date));
  if (options_.last_date > 0) sql += "\nAND " + date + "<=" + SQLQuotedStr(DateToSQLStr(options_.last_date));
  const QChar order = options_.parameters.order;
  // Each order starts with the bordro number, because KavrelExecute closes a block when the number
  // changes; another leading column would split a bordro into several blocks.
  if (order == u'C')
    sql += "\nORDER BY " + number + ",SC_NO,VADETRH";
  else if (order == u'G')
    sql += "\nORDER BY " + number + "," +
           (entry || options_.module == kOwnNotes || options_.module == kOwnCheques ? "KAYITTARIHI"
                                                                                    : "DUZELTMETARIHI") +
           ",VADETRH,SC_NO";
  else
    sql += "\nORDER BY " + number + ",VADETRH,SC_NO";
  return sql;
}

void TBordroThread::KavrelExecute() {
  ShowProgress(Text(890));
  // The blocks place their own texts; only the widest table needs its columns.
  SetColumns(std::vector<ReportColumn>(kMostColumns, ReportColumn(QString())));
  // Also guards PapersSql, which puts the table name into its text unchecked. Any other table ends
  // the run with no rows.
  if (!IsPaperTable(options_.table)) return;
  TXQuery papers(PapersSql());
  if (papers.Eof()) return;
  const QString number = options_.is_no == kEntryBordro ? "SC_ALB_NO" : "SC_VERB_NO";
  WriteHeader(papers);
  TDateTime last_base = 0;
  while (!papers.Eof()) {
    // A stopped run ends here without the footer of the bordro it was in.
    if (GetTerminated()) return;
    const double difference = options_.rate_difference ? papers["KURFARKI"].AsFloat() : 0;
    // The difference is added before anything else uses the amount, so the printed line, the total
    // and the average due day all include it.
    const double amount = papers["TUTAR"].AsFloat() + difference;
    WritePaper(papers, amount);
    local_total_ += amount;
    const double currency_amount = papers["DOVTUT"].AsFloat();
    currency_total_ += currency_amount;
    // The footer names one currency: that of the last paper with a currency amount above zero.
    if (currency_amount > 0) currency_ = papers["DOVTIP"].AsInteger();
    ++count_;
    TDateTime base = StampedDay(papers["YEDEK10"]);
    if (base <= 0) base = options_.integration_date;
    last_base = base;
    // Whole days from the base day to the due date, negative for a paper due before it.
    const double days = std::trunc(papers["VADETRH"].AsDateTime() - base);
    // Each paper's days are weighted by its amount: 100 due in 30 days and 300 due in 10 days add
    // up to 6000 here and 400 in amounts_.
    amount_days_ += amount * days;
    amounts_ += amount;
    // The number is read before Next moves the query to the following paper, as the comparison
    // needs the old one.
    const QString bordro = papers[number].AsString();
    papers.Next();
    if (!papers.Eof() && papers[number].AsString() == bordro) continue;
    WriteFooter(last_base);
    // Leaving here keeps a page break and an empty heading from following the last bordro.
    if (papers.Eof()) break;
    Synchronize([this] {
      IRaporBook& book = *RapFrm().RaporBook;
      book.AddRowPageBreak(SatirNo);
    });
    // Without this reset the next bordro's footer would include the papers of the one before.
    local_total_ = currency_total_ = amount_days_ = amounts_ = 0;
    currency_ = count_ = 0;
    WriteHeader(papers);
  }
}

void TBordroThread::WriteText(const QString& text) { WriteTitle({text}); }

void TBordroThread::MarkBreakRows(int from) {
  Synchronize([this, from] {
    // The rows run from the given one up to, but not including, the next free row, which is read
    // in the same synchronised step.
    for (int row = from; row < SatirNo; ++row) RapFrm().KirilimSatiriYap(row);
  });
}

void TBordroThread::WriteHeader(const TXQuery& paper) {
  const bool entry = options_.is_no == kEntryBordro;
  const QChar place = FirstCharOr(paper["SC_YERI"].AsString(), u' ');
  const QString account = paper[entry ? "SC_VERENK" : "SC_VERILENK"].AsString().trimmed();
  QString name;
  bool current = true;
  if (!entry && place != u'C' && place != u'I' && options_.parameters.tahtemc != u'E') {
    current = false;
    const TXQuery ledger("SELECT HS_ADI FROM MUPLAN WHERE HESAP_KODU = $0", account);
    name = ledger.Found() ? ledger.Field(0).AsString() : QString();
  } else if (!entry && options_.bank_integration && (place == u'T' || place == u'E')) {
    current = false;
    // A bank account of this branch or of all; one of another branch is not named.
    name = QueryString("SELECT ACIKLAMA FROM BNKHESSABITOTR WHERE KAVHESKODU = $0", account);
  }
  // Noted before the first line, so that MarkBreakRows covers the whole heading block.
  const int start = Row();
  const auto line = [this](int caption, const QString& value) { WriteText(Text(caption) + " : " + value); };
  line(783, account);
  if (current) {
    // An account without its extra row still names itself.
    const TXQuery found(
        "SELECT C.CARI_ISIM, C.CARI_ADRES, C.VERGI_DAIRESI, C.VERGI_NUMARASI, C.CARI_IL, C.CARI_ILCE, "
        "E.TCKIMLIKNO FROM CASABIT C LEFT JOIN CASABITEK E ON E.CARI_KOD = C.CARI_KOD WHERE C.CARI_KOD = $0",
        account);
    line(784, found["CARI_ISIM"].AsString());
    line(785, found["CARI_ADRES"].AsString());
    WriteText(GetModulMessageText(1365, kOwnTexts) + "/" + GetModulMessageText(1366, kOwnTexts) + " : " +
              found["CARI_IL"].AsString() + "/" + found["CARI_ILCE"].AsString());
    line(entry ? 812 : 811, DateText(paper[entry ? "SC_GIRTRH" : "SC_CIKTRH"].AsDateTime()));
    line(786, QStringList{found["VERGI_DAIRESI"].AsString(), found["VERGI_NUMARASI"].AsString(),
                          found["TCKIMLIKNO"].AsString()}
                  .join(' '));
  } else {
    line(784, name);
    line(entry ? 812 : 811, DateText(paper[entry ? "SC_GIRTRH" : "SC_CIKTRH"].AsDateTime()));
  }
  line(787, paper[entry ? "SC_ALB_NO" : "SC_VERB_NO"].AsString());
  MarkBreakRows(start);
  WriteTitle({});
  // Taken ahead of the empty title and the column headings, so the formatting done in WriteFooter
  // starts from here.
  table_start_ = Row();
  WriteTitle({});
  WriteTableHeader(paper);
}

// The captions must keep the order and conditions of the values in WritePaper, or the columns
// shift against their headings.
void TBordroThread::WriteTableHeader(const TXQuery& paper) {
  const bool local_only = options_.parameters.sade_tl == u'E';
  ReportValues titles{Text(531), Text(568)};
  if (!own_cheques_) {
    if (options_.giver_name) titles.emplace_back(Text(605));
    titles.emplace_back(Text(788));
  }
  if (notes_) {
    titles.emplace_back(own_notes_ ? GetModulMessageText(1246, kCustomerNotes) : Text(789));
  } else {
    titles.emplace_back(own_cheques_ ? GetModulMessageText(1244, kCustomerCheques) : Text(539));
    // The caption follows the bordro's first paper, while WritePaper chooses between IBAN and
    // account number for each paper.
    titles.emplace_back(
        paper["IBANNO"].AsString().trimmed().isEmpty() ? Text(791) : GetModulMessageText(4390, kOwnTexts));
    titles.emplace_back(Text(214));
  }
  titles.emplace_back(Text(790));
  // The size right after the amount caption is that column's number counted from 1, for example 8
  // for customers' cheques with the giver's name. WriteFooter places the totals by it.
  total_column_ = static_cast<int>(titles.size());
  if (!local_only)
    for (const int caption : {560, 813, 561}) titles.emplace_back(Text(caption));
  const QChar place = FirstCharOr(paper["SC_YERI"].AsString(), u' ');
  // The first paper of the bordro decides whether the column exists for the whole table.
  drawer_column_ = options_.drawer && paper["AS_C"].AsString() == "C" && (place == u'C' || place == u'I');
  if (drawer_column_) titles.emplace_back(Text(1055));
  last_column_ = static_cast<int>(titles.size());
  WriteLine(std::move(titles), kHeadingStyle);
}

void TBordroThread::WritePaper(const TXQuery& paper, double amount) {
  const auto name_of = [](const QString& account) {
    const TXQuery found("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", account);
    return found.Found() ? found.Field(0).AsString() : QString();
  };
  ReportValues values{paper["SC_NO"].AsString(), DateText(paper["VADETRH"].AsDateTime())};
  if (!own_cheques_) {
    if (options_.giver_name) values.emplace_back(name_of(paper["SC_VERENK"].AsString()).left(kNameWidth));
    values.emplace_back(paper["SC_ABORCLU"].AsString().left(kNameWidth));
  }
  if (notes_) {
    values.emplace_back(paper[own_notes_ ? "CEK_SUBE" : "YERI"].AsString());
  } else {
    values.emplace_back(paper[own_cheques_ ? "CEK_SUBE" : "YERI"].AsString());
    const QString iban = paper["IBANNO"].AsString().trimmed();
    values.emplace_back(iban.isEmpty() ? paper["C_NUMARA"].AsString() : iban);
    values.emplace_back(paper["CEKSERI"].AsString().left(kSerialWidth));
  }
  values.emplace_back(amount, kdstTutar);
  if (options_.parameters.sade_tl != u'E') {
    const double currency_amount = paper["DOVTUT"].AsFloat();
    values.emplace_back(static_cast<double>(paper["DOVTIP"].AsInteger()));
    // The rate is worked out from the two amounts: 3250 against 100 gives 32.5. A paper without a
    // currency amount shows 0 and so avoids a division by zero.
    values.emplace_back(
        currency_amount > 0 ? RoundDecimal(decimals_[kdstKur], amount / currency_amount) : 0.0, kdstKur);
    values.emplace_back(currency_amount, kdstDovTutar);
  }
  if (drawer_column_) {
    const QChar place = FirstCharOr(paper["SC_YERI"].AsString(), u' ');
    const bool endorsed = paper["AS_C"].AsString() == "C" && (place == u'C' || place == u'I');
    // A paper that does not meet the condition still adds an empty cell, which keeps its line as
    // long as the headings.
    values.emplace_back(endorsed ? name_of(paper["SC_VERENK"].AsString()) : QString());
  }
  WriteLine(std::move(values));
}

void TBordroThread::WriteFooter(TDateTime last_base) {
  const bool entry = options_.is_no == kEntryBordro;
  const bool local_only = options_.parameters.sade_tl == u'E';
  // Empty cells come before the total so that it lands under the amounts: with the amount in
  // column 8 there are seven.
  ReportValues totals(total_column_ - 1);
  totals.emplace_back(local_total_, kdstTutar);
  if (!local_only) {
    // Skips the currency kind and the rate, so with the amount in column 8 the currency total goes
    // to column 11.
    totals.resize(total_column_ + 2);
    totals.emplace_back(currency_total_, kdstDovTutar);
  }
  WriteLine(std::move(totals), kTotalStyle);
  // Must be read right after the totals line, before the lines below move the next free row on.
  const int last_row = Row() - 1;
  Synchronize([this, last_row] {
    TRaporForm& form = RapFrm();
    form.RapFormat_Kisitli(1, table_start_, last_column_, last_row);
    if (options_.draft) {
      form.RaporBook->SetDefaultFontSize(7);
      form.RaporBook->SetDefaultFontName("Courier New");
    }
  });
  WriteTitle({});
  WriteTitle({});
  WriteText(Text(792).trimmed() + Text(entry ? 793 : 794) + " " + QString::number(count_) + Text(796));
  // The weighted mean of the days, 6000 / 400 = 15 in the example above. Amounts that add up to
  // zero give 0 days instead of a division by zero.
  const double days = amounts_ != 0 ? RoundDecimal(0, amount_days_ / amounts_) : 0;
  // Entry and exit bordros each have their own parameter for showing the average days and the due
  // date.
  if ((entry && options_.parameters.albor == u'E') || (!entry && options_.parameters.verbor == u'E')) {
    WriteText(Text(692) + "  " + QString::number(days, 'f', 0));
    // The average date is counted from the base day of the bordro's last paper, and rounding takes
    // off any time of day in it.
    WriteText(Text(693) + "  " + DateToStr(std::round(last_base + days)));
  }
  const int decimals = decimals_[kdstTutar];
  if (options_.new_lira) {
    const QString words = options_.language == kEnglish
                              ? YaziIleIng(true, decimals, local_total_) + " " + options_.currency_name
                              : YaziIleParaBirimli(local_total_);
    WriteText(Text(797) + " " + words);
  } else {
    WriteText(Text(797) + " " + TutarYaziyla(local_total_, decimals) + " " + Text(798));
  }
  // The second amount in words needs both a currency total and a known currency, and is left out
  // where the table shows local amounts alone.
  if (!local_only && currency_total_ != 0 && currency_ != 0) {
    const double currency_total = RoundDecimal(decimals_[kdstDovTutar], currency_total_);
    // The currency's name is cut to three letters; if none is found, just the full stop follows
    // the amount.
    WriteText(Text(797) + " " + TutarYaziyla(currency_total, decimals_[kdstDovTutar]) + " " +
              GetKurIsim(currency_).value_or(QString()).left(3) + ".");
  }
  if (options_.parameters.bord_sat == u'E')
    for (const QString& description : options_.descriptions) WriteText(description);
}

void TBordroThread::RaporFormatla() {
  TRaporForm& form = RapFrm();
  form.RaporStatus->showMessage(Text(891));
  if (options_.module == kCustomerCheques)
    for (int column = 1; column <= form.RaporBook->LastCol(); ++column)
      form.GenislikAyari(column, options_.draft);
  // Comes after GenislikAyari so that the widths set there are raised where a text needs more
  // room.
  WidenTableColumns(*form.RaporBook);
  form.RapFormat_Duzenlemesiz();
}
