/*
 * Lists the stocks that did not move in one date range, with what they moved in a second range,
 * their balance and one pair of prices. The form turns its fields into an Options value and hands
 * that to a report thread, which walks through the stocks and drops those with a movement in the
 * quiet range. For the rest it sums the reference range and writes a line. The same code serves
 * two reports: the idle flag decides which movements count, how warehouses are treated and which
 * titles appear. Both movement queries take their shared conditions from Scope, so they look at
 * the same kind of rows.
 */
#include "stock/reports/unsold_goods.h"

#include "controls/edits/combo_box.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "reporting/output/report_form.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"
#include "stock/variants/variant_sql.h"
#include "stock/warehouses/warehouse_lookup.h"

namespace {

namespace msg {
constexpr int kIdleRange = 1475;
constexpr int kReferenceRange = 1476;
constexpr int kIdleTitle = 209;
constexpr int kUnsoldTitle = 193;
constexpr int kBetween = 861;
constexpr int kSoldQuantity = 785;
constexpr int kSoldAmount = 786;
constexpr int kLeftQuantity = 762;
constexpr int kLeftAmount = 717;
constexpr int kGroupCode = 521;
constexpr int kCode1 = 1807;
constexpr int kCode2 = 1808;
constexpr int kCode3 = 2647;
constexpr int kCode4 = 2648;
constexpr int kCode5 = 2649;
constexpr int kUnit = 744;
constexpr int kBalance = 559;
constexpr int kSalesPrice = 1830;
constexpr int kPurchasePrice = 1834;
}  // namespace msg

// What the user chose, copied out of the form's fields before the thread starts, so that the
// thread need not read the controls.
struct Options {
  bool idle = false;
  bool issues_only = true;
  // Set above 0 only for the idle report, whose form shows the warehouse field.
  int warehouse = 0;  // 0: none
  // From 1 to 4; it is appended to the price column names, so 2 reads SATIS_FIAT2 and ALIS_FIAT2.
  int price_pair = 1;
  TDateTime quiet_first = 0;  // the range without sales
  TDateTime quiet_last = 0;
  TDateTime first = 0;  // the reference range
  TDateTime last = 0;
  QString variants;
};

// The group code and codes 1 to 5 of the card, the tables that name them, and the links that open them.
struct CodeColumn {
  const char* column;
  const char* table;
  const char* name;
  TKavLinkAction link;
};
// Write puts out one cell per entry in this order, and WriteHeader lists the matching titles by
// hand. A change to the order or number here needs the same change there, or values land under the
// wrong headings.
constexpr CodeColumn kCodes[] = {
    {"GRUP_KODU", "STGRUP", "GRUP_ISIM", ActStokGrupKod}, {"KOD_1", "STOKKOD1", "GRUP_ISIM", ActStokKod1},
    {"KOD_2", "STOKKOD2", "GRUP_ISIM", ActStokKod2},      {"KOD_3", "STOKKOD3", "GRUP_ISIM", ActStokKod3},
    {"KOD_4", "STOKKOD4", "GRUP_ISIM", ActStokKod4},      {"KOD_5", "STOKKOD5", "GRUP_ISIM", ActStokKod5}};

// Leaves out the year: 5 March 2024 gives "05/03".
QString DayAndMonth(TDateTime date) { return ToQDate(date).toString("dd/MM"); }

class UnsoldGoodsThread : public StockReportThread {
 public:
  UnsoldGoodsThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  // Chooses the stocks, writes the headings, then decides stock by stock. The conditions on the
  // card's rows are built here; those on movements come from Scope.
  void KavrelExecute() override {
    // A stock that never moved has no summary row: its card's row stands for it, under no branch and no
    // warehouse.
    QString condition = "(" + Session().WhereXValue() + " or STOKANA.SUBE_KODU = -1)";
    // The idle report reads the balance of the chosen warehouse, or sets no warehouse condition if
    // none is chosen. The other report keeps to the rows under no warehouse, stored as 0 or as
    // null; testing for 0 alone would lose the null ones, since a comparison with null is not true
    // in SQL.
    if (options_.idle && options_.warehouse > 0)
      condition += FormatSQL(" and Depo_Kodu=#0", options_.warehouse);
    else if (!options_.idle)
      condition += " and (Depo_Kodu=0 or Depo_Kodu is null)";
    if (EsnekYapAktifMi(options_.variants))
      condition += " AND " + YapKodKisitYap(options_.variants, "STOKANA.YAPKOD", false);
    TXQuery stocks;
    // The stocks are read once, from first to last, while further queries run for each of them
    // inside the loop.
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, "SELECT STOKANA.* FROM " + StockViewName(variants_), condition);
    WriteHeader();

    for (const auto& stock : stocks) {
      // Asked before each stock, so a cancelled report ends after at most one more stock's
      // queries.
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowStockProgress(code, stocks);
      const QString variant = variants_ ? stock["YAPKOD"].AsString() : QString();
      // The test that makes the list. It comes before the sums, so a stock that moved costs one
      // query and not two or three.
      if (MovedInQuietRange(code, variant)) continue;
      // "C" sums the issues, "G" below the receipts.
      auto [quantity, amount] = Moved(code, variant, "C");
      // With receipts counted too, the line shows the net movement: 100 received and 30 issued
      // give 70, and more issued than received gives a negative figure. The headings change with
      // the same flag, from sold to left.
      if (!options_.issues_only) {
        const auto [received, received_amount] = Moved(code, variant, "G");
        quantity = received - quantity;
        amount = received_amount - amount;
      }
      Write(stock, quantity, amount);
    }
  }

  // The conditions that both queries share: the stock's branch, warehouse and variant.
  QString Scope(const QString& variant) const {
    // The text starts with " and", so it can only follow a condition that is already there.
    QString scope;
    if (options_.warehouse > 0) scope += FormatSQL(" and Depo_Kodu=#0", options_.warehouse);
    // The report of unsold goods counts movements of these three types alone; for idle stock a
    // movement of any type counts.
    if (!options_.idle)
      scope += FormatSQL(" and Sthar_htur in ($0,$1,$2 ) ", QString("I"), QString("J"), QString("K"));
    scope += " and " + Session().WhereXValue();
    scope += RowVariantCondition("YapKod", variants_, variant);
    return scope;
  }

  // Whether a movement within the quiet range rules the stock out. Both end days belong to the
  // range, as BETWEEN includes its limits. When only issues count, a stock that was merely
  // received in the range stays on the list.
  bool MovedInQuietRange(const QString& code, const QString& variant) const {
    QString sql = FormatSQL(" select * from sthar Where stok_kodu = $0 and  sthar_tarih between $1 and  $2",
                            code, SqlDate(options_.quiet_first), SqlDate(options_.quiet_last));
    if (options_.issues_only) sql += FormatSQL(" and Sthar_GCkod = $0", QString("C"));
    return QueryExists(sql + Scope(variant));
  }

  // The quantity and the amount moved in the reference range in one direction. The amount is
  // quantity times price summed row by row: 2 at 10 and 3 at 20 give 80.
  std::pair<double, double> Moved(const QString& code, const QString& variant,
                                  const QString& direction) const {
    const QString scope = Scope(variant);
    const TXQuery sums(
        FormatSQL(" select sum(sthar_gcmik), sum(sthar_gcmik*sthar_nf)  from sthar Where stok_kodu "
                  "= $0 and  sthar_tarih between $1 and  $2 and Sthar_GCkod = $3",
                  code, SqlDate(options_.first), SqlDate(options_.last), direction) +
        scope);
    return {sums.Field(0).AsFloat(), sums.Field(1).AsFloat()};
  }

  // Puts the cells in the order in which WriteHeader declares the columns; the two must be changed
  // together.
  void Write(const TDataSet& stock, double quantity, double amount) {
    ReportValues values = StockValues(stock);
    for (const CodeColumn& code : kCodes) {
      const QString value = stock[code.column].AsString();
      // An empty code is not looked up, which saves a query, and its cell gets no link. A code
      // whose name is not found is shown alone, without the " / ".
      const QString name =
          value.isEmpty()
              ? QString()
              : QueryString(QString("select %1 from %2 where grup_kod = $0").arg(code.name, code.table),
                            value);
      values.push_back({name.isEmpty() ? value : value + " / " + name,
                        value.isEmpty() ? CellLink() : CellLink{code.link, value}});
    }
    values.emplace_back(stock["OLCU_BR1"].AsString());
    values.emplace_back(quantity, kdstMiktar);
    values.emplace_back(amount, kdstTutar);
    values.emplace_back(stock["BAKIYE_MIK"].AsFloat(), kdstMiktar);
    const QString pair = QString::number(options_.price_pair);
    values.emplace_back(stock["SATIS_FIAT" + pair].AsFloat(), kdstFiyat);
    values.emplace_back(stock["ALIS_FIAT" + pair].AsFloat(), kdstFiyat);
    WriteLine(stock, std::move(values));
  }

  void WriteHeader() {
    const QString caption = DayAndMonth(options_.quiet_first) + " - " + DayAndMonth(options_.quiet_last) +
                            " " + GetMessageText(msg::kBetween) + " " +
                            GetMessageText(options_.idle ? msg::kIdleTitle : msg::kUnsoldTitle);
    // The caption belongs to the form and this code runs in the report's thread, so the change is
    // passed through Synchronize. The lambda holds the caption by reference and must have run
    // before this method returns.
    Synchronize([&] { RapFrm().SetCaption(caption); });
    const QString range = DayAndMonth(options_.first) + " - " + DayAndMonth(options_.last) + " ";
    std::vector<ReportColumn> columns = StockColumns();
    // In the order of kCodes.
    for (const int title : {msg::kGroupCode, msg::kCode1, msg::kCode2, msg::kCode3, msg::kCode4, msg::kCode5})
      columns.emplace_back(title);
    columns.emplace_back(msg::kUnit);
    // The quantity and amount headings carry the reference range, because the caption names only
    // the quiet one. These two columns are the ones marked to be summed.
    columns.emplace_back(
        range + GetMessageText(options_.issues_only ? msg::kSoldQuantity : msg::kLeftQuantity), kdstMiktar,
        ReportColumn::kSummed);
    columns.emplace_back(range + GetMessageText(options_.issues_only ? msg::kSoldAmount : msg::kLeftAmount),
                         kdstTutar, ReportColumn::kSummed);
    columns.emplace_back(msg::kBalance, kdstMiktar);
    const QString pair = QString::number(options_.price_pair);
    columns.emplace_back(GetMessageText(msg::kSalesPrice) + pair, kdstFiyat);
    columns.emplace_back(GetMessageText(msg::kPurchasePrice) + pair, kdstFiyat);
    SetColumns(std::move(columns));
    WriteHeadings();
  }

  const Options options_;
};

}  // namespace

std::pair<TDateTime, TDateTime> DefaultReferenceRange(TDateTime today) {
  // On 15 March 2024 this is 29 February 2024, and the range starts on 1 January 2024. On 10
  // January 2024 it is 31 December 2023; taking the year from this day and not from today makes
  // the range start on 1 January 2023.
  const TDateTime last = StartOfTheMonth(today) - 1;
  return {LocalizationConvert::GetFirstDayDateofYear(last), last};
}

TSatilmayanMallar::TSatilmayanMallar(const FormOrigin& origin, bool idle)
    : TStokRap_OnSorguForm(origin), idle_(idle) {}

Node TSatilmayanMallar::GeneralPage() {
  const TDateTime today = Today();
  const TDateTime month_start = StartOfTheMonth(today);
  // Builds a labelled pair of date fields. The two edit pointers come in by reference because As
  // fills them, and RaporBtn1Click later reads the dates through those members.
  const auto range = [](const ::Caption& caption, const char* first, const char* second, TCustomEdit*& from,
                        TCustomEdit*& to, TDateTime first_day, TDateTime last_day) -> FieldEntry {
    return {Label(caption),
            FromTo(Date(first).DateValue(first_day).As(from), Date(second).DateValue(last_day).As(to))};
  };
  // The quiet range is offered from the start of this month to the end of the year. The check box
  // for issues and the warehouse are built for both reports but shown only for idle stock, so
  // their pointers are set either way.
  return Column{
      Fields({
          range(idle_ ? ::Caption(msg::kIdleRange) : ::Caption(-97895), "olmayan_tarih__1",
                "olmayan_tarih__2", olmayan_tarih__1, olmayan_tarih__2, month_start,
                LocalizationConvert::GetLastDayDateOfYear(today)),
          range(idle_ ? ::Caption(msg::kReferenceRange) : ::Caption(-97894), "olan_tarih__1", "olan_tarih__2",
                olan_tarih__1, olan_tarih__2, DefaultReferenceRange(today).first,
                DefaultReferenceRange(today).second),
          {Check("cikislar", -97858).As(cikislar).Visible(idle_)},
          {Label(-97728).Visible(idle_), Integer("DepoKodu")
                                             .Value(0)
                                             .Width(6)
                                             .As(DepoKodu)
                                             .Visible(idle_)
                                             .Lookup(BranchWarehouseLookup(), "NRDepoKodu")},
          {Label(-97857),
           Combo("alsatfiyat", {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}}).Width(4).As(alsatfiyat)},
      }),
      Spacer(),
  };
}

void TSatilmayanMallar::RaporBtn1Click() {
  // For unsold goods the hidden fields are passed over: issues only, and no warehouse. The list of
  // prices counts from 0 and the columns from 1, so the third entry gives 3; with nothing chosen,
  // -1 becomes 0 and is raised to 1.
  const Options options{.idle = idle_,
                        .issues_only = !idle_ || cikislar->Checked(),
                        .warehouse = idle_ ? WarehouseOf(*DepoKodu) : 0,
                        .price_pair = std::clamp(alsatfiyat->ItemIndex() + 1, 1, 4),
                        .quiet_first = olmayan_tarih__1->AsDate(),
                        .quiet_last = olmayan_tarih__2->AsDate(),
                        .first = olan_tarih__1->AsDate(),
                        .last = olan_tarih__2->AsDate(),
                        .variants = YapKodKisit()};
  RunReport<UnsoldGoodsThread>(options);
}
