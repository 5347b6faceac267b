/*
 * Runs an older-price grid without its window: it turns the options into a listing query, loads
 * the result, takes edits, copies one row over the others and finds or marks a stock. A listing
 * goes through BuildGridColumns, OpenList, FillRow for each record, Grow and CloseList. The column
 * positions in at_ come from the first step and the later ones index by them. FillRow touches no
 * grid cell; it keeps texts in filled_ until Grow hands them over. Outside a workflow, edits and
 * copies flag a row in the Fiktif column, where there is one, and RowChanged reads that flag.
 */
#include "stock/pricing/older/older_price_screen.h"

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

namespace msg {
constexpr int kNotANumber = -93602;
constexpr int kNoDate = 2131;
constexpr int kCopyRow = 2137;
constexpr int kCopyCurrency = 2140;
constexpr int kDone = 2132;
constexpr int kWaiting = 17, kApproved = 18, kRejected = 19, kSigned = 93;  // of module 38
}  // namespace msg

constexpr int kWorkflowModule = 38;
// The stock-code cell ends with a line break.
constexpr char kCellBreak[] = "\n";
constexpr QChar kMark[] = {u'>', u'>'};

// Thousand separators are removed before parsing, so a price can be read back in the form the grid
// shows it. With a dot as separator, 1.250 is parsed as 1250.
std::optional<double> NumberIn(const QString& text) {
  QString plain = text.trimmed();
  plain.remove(FormatSettings().ThousandSeparator);
  return TryStrToFloat(plain);
}

}  // namespace

OlderPriceScreen::OlderPriceScreen(TFormTipi type, std::optional<Workflow> workflow)
    : type_(type), workflow_(std::move(workflow)) {
  // The side letter of the workflow overrides the type passed in, and a letter other than A means
  // sales. This has to come before the lines below, since HasSalesSide and Program both depend on
  // type_.
  if (workflow_) type_ = workflow_->AlisSatis.startsWith(u'A') ? ftAlis : ftSatis;
  options_.rate_enabled = HasSalesSide(type_);
  TKDSVal decimals{};
  decimals.fill(2);
  GetDecimalValues(Session().Kavrel_User, 4, Program(), decimals);
  price_decimals_ = decimals[kdstFiyat];
  currencies_.emplace_back("0", GV().TamSayiParaBr);
  for (const auto& row : TXQuery(TXQuery::SQLWithNoLock("SELECT SIRA, ISIM FROM KUR ORDER BY SIRA")))
    currencies_.emplace_back(row["SIRA"].AsString(), row["ISIM"].AsString());
}

OlderPriceScreen::~OlderPriceScreen() = default;

std::vector<std::pair<QString, QString>> OlderPriceScreen::StatusChoices() {
  return {{"B", GetModulMessageText(msg::kWaiting, kWorkflowModule)},
          {"O", GetModulMessageText(msg::kApproved, kWorkflowModule)},
          {"R", GetModulMessageText(msg::kRejected, kWorkflowModule)},
          {"I", GetModulMessageText(msg::kSigned, kWorkflowModule)}};
}

std::vector<OlderPriceColumn> OlderPriceScreen::BuildGridColumns() {
  changed_ = false;
  current_row_ = 1;
  // Texts left from an earlier listing are laid out by the old column positions, so they must go
  // before at_ is rebuilt.
  filled_.clear();
  std::vector<OlderPriceColumn> columns = BuildOlderPriceColumns(type_, InWorkflow(), at_);
  // One more than the columns built, because FillRow uses this as the length of its text list: 12
  // columns give indexes 0 to 12.
  column_count_ = int(columns.size()) + 1;
  return columns;
}

QString OlderPriceScreen::BuildListQuery() const {
  const OlderPriceOptions& o = options_;
  OlderPriceListRequest request{.type = type_,
                                .workflow = InWorkflow(),
                                .workflow_table = type_ == ftAlis ? "ASTOKFIATEKR" : "SSTOKFIATEKR",
                                .group = o.group.trimmed(),
                                .vendor = o.vendor.trimmed(),
                                .start = o.start        ? *o.start
                                         : InWorkflow() ? workflow_->BasTar
                                                        : Today(),
                                .rate = o.rate_enabled ? o.rate : 0,
                                .compute = o.compute,
                                .where = o.where.trimmed(),
                                .order = o.order.trimmed(),
                                .workplaces = Session().WorkPlaceVarMi,
                                .user = Session().Kavrel_User};
  // The letter is A only when the rate is enabled, its base is the purchase price and the run
  // computes. A plain listing therefore gets S even while from_purchase keeps its default of true.
  request.sales_side = o.rate_enabled && o.from_purchase && o.compute ? u'A' : u'S';
  return OlderPriceListSql(request);
}

// Runs the query and looks the fields up once, so that FillRow need not search by name for every
// record. The pointers belong to list_ and are usable only until CloseList.
bool OlderPriceScreen::OpenList() {
  list_ = std::make_unique<TXQuery>();
  list_->SetIsItWorkPlace(true);
  list_->RightChecking = false;
  list_->RecSQL(BuildListQuery());
  // Both sides share one naming scheme. For prefix A the first price is AFIYAT1, its old value
  // AF1, and the old currency EAFIYATDOVIZTIPI.
  const auto side = [this](SideFields& f, const QString& p) {
    f.a_s = list_->FindField(p + "A_S");
    for (int n = 0; n < 4; ++n) {
      f.price[n] = list_->FindField(p + "FIYAT" + QString::number(n + 1));
      f.old[n] = list_->FindField(p + "F" + QString::number(n + 1));
    }
    f.currency = list_->FindField(p + "FIYATDOVIZTIPI");
    f.old_currency = list_->FindField("E" + p + "FIYATDOVIZTIPI");
    f.group = list_->FindField(p + "FIYATGRUBU");
  };
  side(a_, "A");
  side(s_, "S");
  code_ = list_->FindField("STOK_KODU");
  name_ = list_->FindField("STOK_ADI");
  start_ = list_->FindField("BASTAR");
  end_ = list_->FindField("BITTAR");
  number_ = list_->FindField("ONAYNUM");
  return !list_->Eof();
}

// An absent or null field gives an empty text rather than 0, which Grow then skips. Rounding to
// the option's step comes before formatting with the user's price decimals.
QString OlderPriceScreen::ListPrice(const TField* field) const {
  if (!field || field->IsNull()) return {};
  return FloatToStrDec(price_decimals_, false, Round(field->AsFloat()));
}

void OlderPriceScreen::FillSide(QStringList& texts, const OlderSideColumns& at, const SideFields& f) const {
  const auto integer = [](const TField* field) {
    return !field || field->IsNull() ? QString() : QString::number(field->AsInteger());
  };
  texts[at.EDovTip] = integer(f.old_currency);
  texts[at.DovTip] = integer(f.currency);
  for (int n = 0; n < 4; ++n) {
    texts[at.EFiyat[n]] = ListPrice(f.old[n]);
    texts[at.Fiyat[n]] = ListPrice(f.price[n]);
    // Prices 2 to 4 have a mark, the first has none. The mark is 1 when the rounded price is
    // negative, so a second price of -5 is listed with mark 1 and a missing field with 0.
    if (n > 0) texts[at.TO[n]] = f.price[n] && Round(f.price[n]->AsFloat()) < 0 ? "1" : "0";
  }
}

// Reads the current record before it looks for the end, so call it only after OpenList or the
// previous FillRow returned true.
bool OlderPriceScreen::FillRow(int row) {
  QStringList texts(column_count_);
  const auto date = [](const TField* field) {
    return !field || field->IsNull() ? QString() : DateToStr(field->AsDateTime());
  };
  // Outside a workflow the dates come from the options and are the same in every row; an unset
  // date leaves its cell empty. In a workflow they come from the record itself.
  if (!InWorkflow()) {
    if (options_.start) texts[at_.BasTar] = DateToStr(*options_.start);
    if (options_.end) {
      if (HasPurchaseSide(type_)) texts[at_.A.BitTar] = DateToStr(*options_.end);
      if (HasSalesSide(type_)) texts[at_.S.BitTar] = DateToStr(*options_.end);
    }
  } else {
    texts[at_.BasTar] = date(start_);
    if (HasPurchaseSide(type_)) texts[at_.A.BitTar] = date(end_);
    if (HasSalesSide(type_)) texts[at_.S.BitTar] = date(end_);
    // Every row opened by the workflow starts as waiting, the B of StatusChoices, until the
    // approver picks another letter.
    texts[at_.Durumu] = "B";
    texts[at_.OnayNum] = number_ ? number_->AsString() : QString();
    if (at_.AFiyatGrubu != OlderPriceColumns::kNoColumn && a_.group)
      texts[at_.AFiyatGrubu] = a_.group->AsString();
    if (at_.SFiyatGrubu != OlderPriceColumns::kNoColumn && s_.group)
      texts[at_.SFiyatGrubu] = s_.group->AsString();
  }
  texts[at_.StKod] = code_->AsString() + kCellBreak;
  texts[at_.StAd] = name_->AsString();
  if (HasPurchaseSide(type_)) FillSide(texts, at_.A, a_);
  if (HasSalesSide(type_)) FillSide(texts, at_.S, s_);
  if (at_.Fiktif != OlderPriceColumns::kNoColumn) texts[at_.Fiktif] = "0";
  filled_[row] = std::move(texts);
  list_->Next();
  return !list_->Eof();
}

void OlderPriceScreen::Grow(PriceCells& cells, int count) {
  cells.SetRowCount(count);
  // The map is ordered by row, so the loop can stop at the first row beyond the grid. With rows 1
  // to 10 filled and a count of 6, rows 1 to 5 are written and erased, and 6 to 10 wait for the
  // next call.
  for (auto row = filled_.begin(); row != filled_.end() && row->first < count; row = filled_.erase(row))
    for (int col = 0; col < row->second.size(); ++col)
      if (!row->second[col].isEmpty()) cells.SetCell(col, row->first, row->second[col]);
}

void OlderPriceScreen::CloseList() {
  // The field pointers are cleared along with the query that owns them, so none is left pointing
  // into a destroyed list_.
  code_ = name_ = start_ = end_ = number_ = nullptr;
  a_ = s_ = {};
  list_.reset();
}

QString OlderPriceScreen::EditedPriceText(double value) { return FloatToStrDec(-1, true, value); }

bool OlderPriceScreen::StoreEdit(PriceCells& cells, int col, int row, const QString& value) {
  // An approver can change only the decision and the description. These edits set neither changed_
  // nor the row's Fiktif flag.
  if (InWorkflow()) {
    if (col == at_.Durumu && !value.isEmpty()) cells.SetCell(col, row, value);
    if (col == at_.Aciklama) cells.SetCell(col, row, value);
    return col == at_.Durumu || col == at_.Aciklama;
  }
  if (at_.IsDate(col)) {
    const std::optional<TDateTime> date = TryStrToDate(value.trimmed());
    if (!date) ShowInfo(msg::kNoDate);
    // An unreadable date is not refused: after the message the cell takes today's date and the row
    // counts as changed.
    cells.SetCell(col, row, DateToStr(date ? *date : Today()));
  } else if (at_.IsPrice(col)) {
    if (value.trimmed().isEmpty()) return false;
    const std::optional<double> number = NumberIn(value);
    // What is no number is refused: the cell keeps its price rather than taking 0.
    if (!number) {
      ShowError(GetMessageText(msg::kNotANumber, value.trimmed()));
      return false;
    }
    cells.SetCell(col, row, EditedPriceText(Round(*number)));
  } else if (at_.IsTick(col)) {
    cells.SetCell(col, row, value == "1" ? "1" : "0");
  } else if (at_.IsCurrency(col)) {
    cells.SetCell(col, row, value);
  } else {
    return false;
  }
  // Refused values have already returned, so only a stored edit flags its row.
  if (at_.Fiktif != OlderPriceColumns::kNoColumn) cells.SetCell(at_.Fiktif, row, "1");
  changed_ = true;
  return true;
}

bool OlderPriceScreen::CopyRow(PriceCells& cells, int row, const OlderPriceProgress& progress) {
  struct Copied {
    const OlderSideColumns* at;
    QString prices[4], marks[4], currency;
  };
  // The source row is read completely before anything is written, because the loop below also
  // writes to that row.
  std::vector<Copied> sides;
  if (HasPurchaseSide(type_)) sides.push_back({.at = &at_.A});
  if (HasSalesSide(type_)) sides.push_back({.at = &at_.S});
  QString question = GetMessageText(msg::kCopyRow);
  for (Copied& side : sides) {
    const QString letter = side.at == &at_.A ? "A" : "S";
    for (int n = 0; n < 4; ++n) {
      side.prices[n] = cells.Cell(side.at->Fiyat[n], row);
      if (n > 0) side.marks[n] = cells.Cell(side.at->TO[n], row);
      // The parsed number serves only the question's wording. The copy uses the cell text as it
      // stands, so a price that does not parse is shown and copied unchanged.
      const std::optional<double> value = NumberIn(side.prices[n]);
      question += kLineBreak + letter + ".Fiyat" + QString::number(n + 1) + " = " +
                  (value ? EditedPriceText(*value) : side.prices[n]);
    }
    side.currency = cells.Cell(side.at->DovTip, row);
  }
  if (!AskYesNo(question)) return false;
  const bool currency = AskYesNo(msg::kCopyCurrency);
  const int last = cells.RowCount() - 1;
  // Starts at 1 to spare the title row. The source row is included, so it is flagged as changed
  // like the others.
  for (int target = 1; target <= last; ++target) {
    if (progress) progress(target, last);
    for (const Copied& side : sides) {
      for (int n = 0; n < 4; ++n) {
        cells.SetCell(side.at->Fiyat[n], target, side.prices[n]);
        if (n > 0) cells.SetCell(side.at->TO[n], target, side.marks[n]);
      }
      if (currency) cells.SetCell(side.at->DovTip, target, side.currency);
    }
    if (at_.Fiktif != OlderPriceColumns::kNoColumn) cells.SetCell(at_.Fiktif, target, "1");
  }
  changed_ = true;
  ShowInfo(msg::kDone);
  return true;
}

bool OlderPriceScreen::RowChanged(const PriceCells& cells, int row) const {
  return at_.Fiktif != OlderPriceColumns::kNoColumn && cells.Cell(at_.Fiktif, row) == "1";
}

QString OlderPriceScreen::StockOf(const PriceCells& cells, int row) {
  // Takes the text before the first line break, then drops a leading pair of marks: a cell of
  // >>A100 followed by a break gives A100.
  QString code = cells.Cell(0, row).section(u'\n', 0, 0);
  if (code.startsWith(QString(kMark, 2)) || code.startsWith("<<")) code = code.mid(2);
  return code;
}

int OlderPriceScreen::FindStock(const PriceCells& cells, const QString& code) {
  const QString wanted = TurkishUpper(code);
  // Row 0 holds the titles, which leaves 0 free to mean not found.
  for (int row = 1; row < cells.RowCount(); ++row)
    if (TurkishUpper(StockOf(cells, row)) == wanted) return row;
  return 0;
}

void OlderPriceScreen::MarkCurrentRow(PriceCells& cells, int row) {
  const auto mark = [&cells](int at, bool on) {
    // The remembered row may lie outside a grid that has since become shorter, so such a row is
    // ignored.
    if (at < 1 || at >= cells.RowCount()) return;
    const QString text = cells.Cell(0, at);
    const QString rest = text.section(u'\n', 1);
    const QString code = StockOf(cells, at);
    if (code.isEmpty()) return;
    // The cell is rebuilt from the bare code and the text after the break, so marking a row twice
    // does not pile up marks.
    cells.SetCell(0, at, (on ? QString(kMark, 2) : QString()) + code + kCellBreak + rest);
  };
  // The old mark goes first; in the other order, marking the current row again would leave it
  // unmarked.
  mark(current_row_, false);
  mark(row, true);
  current_row_ = row;
}
