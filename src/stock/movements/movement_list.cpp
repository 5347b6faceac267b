/*
 * Builds the grid of a stock's movements from a column list that depends on parameters and
 * switches, and hangs on it the callbacks that fill, style and hide columns. The running balance
 * comes from no field: as a record is written, it is worked out from the nearest balance above, or
 * from a database call for the balance in front of the first record. The callbacks find cells by
 * position, so the column constants and the list in Columns() must change together. One switch
 * decides the key field, which orders the rows and is also passed to the balance call.
 */
#include "stock/movements/movement_list.h"

#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "platform/base/variant.h"
#include "stock/balance/stock_balance.h"
#include "stock/movements/movement_messages.h"
#include "stock/movements/movement_queries.h"

namespace {

// The places of the columns that are computed with or drawn in their own way.
constexpr int kDateColumn = 0;
// These count from zero into Columns(): receipt, issue and balance are its fifth to seventh
// entries, and the currency price its fourteenth. A column put in before one of them shifts it,
// and the callbacks would then read and write the wrong cells.
constexpr int kReceiptColumn = 4;
constexpr int kIssueColumn = 5;
constexpr int kBalanceColumn = 6;
constexpr int kCurrencyPriceColumn = 13;

bool ShowsNetCurrencyPrice() { return GetPrgParamBool("STOK", "DOVIZ_FIYAT_NET_OLUSTURULSUN"); }

QString OrderKeyField() { return ListsInWaybillOrder() ? "CLC_INCKEYNO" : "INCKEYNO"; }

GridColumn Quantity(const QString& field, int title) {
  return {.DataField = field,
          .Title = title,
          .KDSType = kdstMiktar,
          .GridColumnType = CtypeDouble,
          .Decimals = QuantityDecimals()};
}

// A column that code fills holds values only for the rows that were seen.
GridColumn Computed(GridColumn column) {
  column.GridColumnType = CtypeDouble;
  column.Sortable = column.Filterable = false;
  return column;
}

// Brings in a field that the callbacks read by name but that the user need not see, such as the
// order key that BalanceInFrontOfList passes on.
GridColumn Hidden(const QString& field) { return {.DataField = field, .ColVisible = false}; }

GridColumns Columns() {
  const bool variants = GV().EsnekYapVarMi;
  GridColumns columns = {
      {"STHAR_TARIH", msg::kDate},
      {"FISNO", msg::kVoucher},
      {"STHAR_HTUR", msg::kKind},
      {"STHAR_NF", msg::kPrice, kdstFiyat},
      Quantity("CLC_GIRIS_MIK", 1065),
      Quantity("CLC_CIKIS_MIK", 558),
      Computed(Quantity({}, 559)),
      {.DataField = "CLC_ACIKLAMA", .Title = msg::kDescription, .TakesSpareRoom = true},
      {"DEPO_KODU", msg::kWarehouse},
      {"PROMASYON_KODU", 596},
      {"PLASIYER_KODU", msg::kRepresentative},
      {"STHAR_BGTIP", 1128},
      {"STHAR_IAF", msg::kCostPrice, kdstFiyat},
      ShowsNetCurrencyPrice() ? Computed({{}, 604, kdstDovFiyat})
                              : GridColumn{"STHAR_DOVFIAT", 604, kdstDovFiyat},
      {"CLC_DOVIZ_ISIM", 603},
      {.DataField = "PROJE_KODU", .Title = msg::kProject, .ColVisible = Session().Proje_Uygulamasi},
      {"SUBE_KODU", 1588},
      {.DataField = "YAPKOD", .Title = msg::kVariant, .ColVisible = variants},
      {.DataField = "CLC_YAPACIK", .Title = 2398, .ColVisible = variants},
      Hidden(OrderKeyField()),
  };
  // The computed column has no field of its own, so its two inputs come along hidden. They go at
  // the end, which keeps the fixed positions valid.
  if (ShowsNetCurrencyPrice()) columns.insert(columns.end(), {Hidden("STHAR_DOVFIAT"), Hidden("STHAR_BF")});
  return columns;
}

// Takes the place of record 0 from the row itself. The key is the same field that the list is
// ordered by, so the balance is asked for at the point where the row is listed.
double BalanceInFrontOfList(const TGrid& grid, bool all_branches) {
  return StokBakiyeBulCagir(grid.Value(0, "STOK_KODU").toString(), VarToDateTime(grid.Value(0, kDateColumn)),
                            grid.Value(0, OrderKeyField()).toInt(), grid.Value(0, "SUBE_KODU").toInt(),
                            all_branches);
}

// Carried forward from the nearest row above whose balance is known.
double BalanceAfter(const TGrid& grid, int record, bool all_branches) {
  // With receipts 10, 0, 5 and issues 0, 3, 0 and no balance known, record 2 collects 5 - 3 + 10 =
  // 12 and the loop ends at -1; a balance of 20 in front of the list gives 32. If record 0 already
  // shows 30, the loop stops there with 2 collected, and the result is again 32.
  double moved = 0;
  for (; record >= 0 && VarIsNull(grid.Value(record, kBalanceColumn)); --record)
    moved += grid.Value(record, kReceiptColumn).toDouble() - grid.Value(record, kIssueColumn).toDouble();
  return moved + (record >= 0 ? grid.Value(record, kBalanceColumn).toDouble()
                              : BalanceInFrontOfList(grid, all_branches));
}

// The currency price after the line's discounts.
double DovizNetFiyatHesapla(const TGrid& grid, int record) {
  const double price = grid.Value(record, "STHAR_DOVFIAT").toDouble();
  const double gross = grid.Value(record, "STHAR_BF").toDouble();
  const double net = grid.Value(record, "STHAR_NF").toDouble();
  // A currency price of 100 with gross 50 and net 45 gives 90. When one of the three is zero or
  // less, the price is returned as it is, which also avoids a division by zero.
  return price > 0 && gross > 0 && net > 0 ? price * net / gross : price;
}

// A running balance means something only beside all the rows in the order of their dates.
bool BakiyeKolonuGosterilsinMi(const GridArrangement& view) {
  // An empty sort counts as well, because the query itself orders by date and then key. A second
  // sort column or a descending date hides the balance.
  const bool by_date =
      view.sort.size() == 1 && view.sort[0].column == kDateColumn && !view.sort[0].descending;
  return !view.Filters() && (view.sort.empty() || by_date);
}

void StyleCell(const TGrid& grid, int record, int column, CellStyle& style) {
  if (column != kReceiptColumn && column != kIssueColumn && column != kBalanceColumn) return;
  const double value = grid.Value(record, column).toDouble();
  const bool negative = IsNegativeBalance(value);
  // The same test on the negated value finds the positive ones, so both signs follow one rule. A
  // value that passes neither test stays plain.
  const bool positive = IsNegativeBalance(-value);
  style.bold = positive || (negative && column == kBalanceColumn);
  if (column == kBalanceColumn && style.bold) style.text = negative ? QColor(Qt::red) : QColor(Qt::darkGreen);
}

}  // namespace

int QuantityDecimals() {
  return std::max(GetCachedQuery(PRM_STOK).Integer("MIK_HANE"), GetDecimals(kdstMiktar));
}

GridNode<TKavrelGrid2> MovementList(TXQuery& movements, std::function<bool()> all_branches) {
  return Grid(movements, Columns()).With([all_branches](TKavrelGrid2& grid) {
    grid.RemoveWildCharFromQuery = true;
    // Each row is one of the table's, and its key, unlike that of the waybill order, is unique.
    if (!ListsInWaybillOrder()) grid.RowsOfTable = {.table = "TBLSTHAR", .order = MovementListOrder()};
    // A balance once known is carried down as it stands, and the currency price is the row's own.
    grid.FillsFromRowsAbove = true;
    // The function is asked again for each record, so the balance follows the branch choice at
    // that moment.
    grid.OnWriteData = [&grid, all_branches](int record) {
      grid.SetValue(record, kBalanceColumn, BalanceAfter(grid, record, all_branches()));
      // An empty field name shows that Columns() chose the computed net price; otherwise the
      // column shows its own field and must not be overwritten.
      if (grid.ColumnAt(kCurrencyPriceColumn).DataField.isEmpty())
        grid.SetValue(record, kCurrencyPriceColumn, DovizNetFiyatHesapla(grid, record));
    };
    grid.OnSortingChanged = grid.OnFilterChanged = [&grid] {
      grid.EditColumn(kBalanceColumn).ColVisible = BakiyeKolonuGosterilsinMi(grid.Arrangement());
    };
    grid.OnGetContentStyle = std::bind_front(StyleCell, std::cref(grid));
  });
}
