/*
 * Turns the net requirements of an MRP run into dated order suggestions and stores them in
 * TBLMRPSIP. WriteRunResults takes the lines by day and item, splits each net quantity over the
 * item's suppliers, works back from the delivery date to the loading and order dates, and can
 * split the result again by top order. WriteSuggestion gathers the outcome in suggestions_ and
 * adds up entries that share a key; WritePendingSuggestions inserts them together at the end.
 * request_kind_ has to be set before the first WriteSuggestion, because suggestions that are not
 * work orders take their kind from it.
 */
#include <QDate>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "production/mrp/mrp_run.h"
#include "production/mrp/mrp_utilities.h"
#include "production/mrp/supplier_choice.h"
#include "production/utilities/plants.h"

namespace {

// A suggestion whose variant equals this code is stored with OFLAG "H"; other variants get "E".
constexpr char kFamilyVariant[] = "999999999999999";
constexpr char kNoTopOrder[] = "000000000000000";
// 1 January 1900: a top date at or before it is none.
constexpr TDateTime kNoTopDate = -693594 + 693596;

// The time of day is cut off, so the literal matches columns that hold whole days.
QString DateLiteral(TDateTime date) { return SQLQuotedStr(DateToSQLStr(std::floor(date))); }

// Rounds to ten decimals, so that binary noise does not survive a subtraction as a tiny remainder.
double Round10(double value) { return std::round(value * 1e10) / 1e10; }

// The condition on a variant column that holds NULL for no variant.
QString VariantCondition(const QString& column, const QString& variant) {
  return SQLIsNull(column, ftString) + " = " + SQLValueLiteral(variant, ftString, true);
}

// Steps back to the Monday of the same week and keeps the time of day: a Thursday loses 3 days, a
// Monday none.
TDateTime MondayOf(TDateTime date) {
  const QDate day = ToQDate(date);
  return date - (day.dayOfWeek() - 1);
}

// Unlike MondayOf, this drops the time of day, because the date is built anew from year and month.
TDateTime FirstOfMonth(TDateTime date) {
  const QDate day = ToQDate(date);
  return EncodeDate(day.year(), day.month(), 1);
}

}  // namespace

QChar SuggestionKind(bool work_order) {
  if (work_order) return u'I';
  return GetCachedQuery(PRM_URETIM).Yes("MRPTALEPOLUS") ? u'T' : u'S';
}

// Works back from the loading date by the supplier's lead time HaberSure, whose unit HaberPer
// gives: A for months, H for weeks, anything else for days. Monthly results are pulled back to the
// first of the month and weekly ones to Monday.
TDateTime TMRP1Process::SupplierOrderDate(const TStokCari& f, double quantity, TDateTime loading) {
  if (supplier_calendar_check_) {
    if (f.HaberPer == u'A') {
      // The calendar takes its lead in days, so a month counts as 30 and a week, below, as 7.
      // Snapping to the first of the month can land on another day than the calendar gave, so the
      // result goes through it a second time with no quantity or lead.
      TDateTime date = ShiftBySupplierCalendar(f.CariKodu, true, 0, quantity, f.UretimMiktari,
                                               f.HaberSure * 30.0, loading);
      return ShiftBySupplierCalendar(f.CariKodu, false, 0, 0, 0, 0, FirstOfMonth(date));
    }
    if (f.HaberPer == u'H') {
      TDateTime date =
          ShiftBySupplierCalendar(f.CariKodu, true, 0, quantity, f.UretimMiktari, f.HaberSure * 7.0, loading);
      return ShiftBySupplierCalendar(f.CariKodu, false, 0, 0, 0, 0, MondayOf(date));
    }
    return ShiftBySupplierCalendar(f.CariKodu, true, 0, quantity, f.UretimMiktari, f.HaberSure, loading);
  }
  double lead = f.HaberSure;
  // The lead time holds for one batch of UretimMiktari, and a started batch counts in full. A
  // quantity of 250 with batches of 100 gives 2.5, hence 3 batches, so a HaberSure of 2 becomes 6.
  // Without a batch size the lead time stays as it is, which also avoids a division by zero.
  if (f.UretimMiktari > 0) {
    const double batches = quantity / f.UretimMiktari;
    lead *= batches == std::floor(batches) ? batches : std::floor(batches) + 1;
  }
  // IncMonth takes whole months, so a fractional lead is truncated here, while weeks and days keep
  // their fraction.
  if (f.HaberPer == u'A') return FirstOfMonth(IncMonth(loading, -int(lead)));
  if (f.HaberPer == u'H') return MondayOf(loading - lead * 7);
  return loading - lead;
}

// Adds one suggestion to the pending list, or its quantity to an earlier one with the same key.
// Nothing reaches the database until WritePendingSuggestions runs.
void TMRP1Process::WriteSuggestion(const QString& item, const QString& variant, const QString& supplier,
                                   int top_order_line, bool loading_late, bool order_late,
                                   TDateTime order_date, TDateTime delivery, double quantity,
                                   const QString& top_order, TDateTime top_date, const QString& top_variant,
                                   const QString& top_item, TDateTime need, bool work_order,
                                   TDateTime loading) {
  const QString kind = work_order ? QString("I") : request_kind_;
  // Without a top item or a real top date, the top item, date and variant are left blank together,
  // in the key as well as in the stored entry. The top order number and its line are kept either
  // way.
  const bool with_top = !top_item.isEmpty() && top_date > kNoTopDate;
  // The run has emptied the plant's suggestions, so a suggestion to add to can only be one of its own.
  const auto whole = [](TDateTime date) { return QString::number(qint64(std::floor(date))); };
  // Dates enter the key as whole days, so times within one day do not split a suggestion. The
  // separator keeps neighbouring fields apart: "A" with "BC" must not equal "AB" with "C".
  // Delivery, order date and the two late flags are not in the key, so a merged suggestion keeps
  // those of its first entry.
  const QString key = QStringList{whole(loading),
                                  item,
                                  variant,
                                  supplier,
                                  kind,
                                  whole(need),
                                  with_top ? top_item : QString(),
                                  with_top ? whole(top_date) : QString(),
                                  with_top ? top_variant : QString(),
                                  top_order,
                                  QString::number(top_order_line)}
                          .join('\x1f');
  if (const auto known = suggestion_index_.constFind(key); known != suggestion_index_.cend()) {
    suggestions_[*known].quantity += quantity;
    return;
  }
  // The index stores positions in suggestions_, so the insert comes before push_back, while the
  // size is still the new entry's position. Reordering or erasing entries would make the index
  // point at the wrong ones.
  suggestion_index_.insert(key, int(suggestions_.size()));
  suggestions_.push_back({std::floor(loading), item, quantity, supplier,
                          variant == kFamilyVariant ? "H" : "E", kind, std::floor(need), std::floor(delivery),
                          std::floor(order_date), loading_late, order_late, with_top ? top_item : QString(),
                          with_top ? std::floor(top_date) : 0, top_order, top_order_line, variant,
                          with_top ? top_variant : QString()});
}

// Writes the gathered suggestions as rows and empties the buffer, so a second call does not write
// them again.
void TMRP1Process::WritePendingSuggestions() {
  const bool by_plant = IsPlantFilterActive(plant_);
  QStringList columns{"ISLETME_KODU", "TARIH",   "STOK_KODU", "SIPMIK",      "SATICI_KODU", "OFLAG",
                      "SIP_ISEMRI",   "SIPTAR",  "TESTAR",    "HABERTAR",    "YUKLEGEC",    "HABERGEC",
                      "TEPEMAM",      "TEPETAR", "TEPESIPNO", "TEPESIPKONT", "YAPKOD",      "TEPEMAMYAPKOD"};
  // The plant column comes last and is present just when the plant filter is active; the rows
  // below append their value under the same condition.
  if (by_plant) columns << "FABRIKA_KODU";
  // A date of 0 or less stands for no date and becomes NULL; blank texts do the same through the
  // next lambda.
  const auto day = [](TDateTime date) { return date > 0 ? VarFromDateTime(date) : QVariant(); };
  const auto text = [](const QString& value) {
    return value.trimmed().isEmpty() ? QVariant() : QVariant(value);
  };
  std::vector<std::vector<QVariant>> rows;
  rows.reserve(suggestions_.size());
  for (const Suggestion& s : suggestions_) {
    std::vector<QVariant>& row = rows.emplace_back();
    // The values follow the order of the column list above, and nothing checks the match by name.
    // A new column has to go to the same position in both.
    row = {int(GV().Isletme_Kodu),
           day(s.loading),
           s.item,
           s.quantity,
           text(s.supplier),
           s.oflag,
           s.kind,
           day(s.need),
           day(s.delivery),
           day(s.order_date),
           QString(s.loading_late ? "E" : "H"),
           QString(s.order_late ? "E" : "H"),
           text(s.top_item),
           day(s.top_date),
           s.top_order,
           s.top_order_line,
           text(s.variant),
           text(s.top_variant)};
    if (by_plant) row.emplace_back(plant_);
  }
  InsertMrpRows("TBLMRPSIP", columns, std::move(rows));
  // Both are cleared together, because the index would otherwise hold positions of entries that
  // are gone.
  suggestions_.clear();
  suggestion_index_.clear();
}

// Runs the whole output step: table rows first, then the suggestions line by line, and last the
// finishing time. The order matters, since the split by top order reads MRP_DETAIL back through
// SQL.
void TMRP1Process::WriteRunResults() {
  // The lines as the table orders them by day and stock; what is written is what the run holds.
  struct Line {
    int day;
    QString item, variant;
    double net;
  };
  std::vector<Line> written;
  written.reserve(mrp_tree_->List().size());
  for (const TMRP* line : mrp_tree_->List())
    written.push_back({line->RPTarih, line->RPKod, line->RPYapKod, line->NetGerek});
  // The stable sort leaves lines of the same day and item, such as two variants, in the order in
  // which the run listed them.
  std::stable_sort(written.begin(), written.end(), [](const Line& a, const Line& b) {
    return a.day != b.day ? a.day < b.day : CompareText(a.item, b.item) < 0;
  });
  WriteMrpRows();
  request_kind_ = SuggestionKind(false);
  const ParameterRow mrp = GetCachedQuery(PRM_MRP);
  const bool work_by_order = mrp.Yes("ISEMMAMULBAZINDA");
  // Planning by order line counts just on top of planning by order, so a by-line flag implies its
  // by-order flag. The supplier pair below follows the same rule.
  const bool work_by_line = work_by_order && mrp.Yes("SIPSATIRBAZINDAPLANLAMA");
  const bool supplier_by_order = mrp.Yes("SATICIMUSSIPBAZPLAN");
  const bool supplier_by_line = supplier_by_order && mrp.Yes("SATICIMUSSIPSATIRBAZPLAN");
  WriteDetailRows(work_by_order, false, supplier_by_order, supplier_by_line);

  const bool v502 = IsVersionAtLeast(5, 0, 2);
  const QString plant_and = PlantFilterSQL(plant_, {}, {}, false);
  const QString automatic = SQLIsNullFuncName() + "(" + OtoReceteDegeri() + ",'') = 'E'";
  for (const Line& line : written) {
    const QString& item = line.item;
    const QString& variant = line.variant;
    // FindIt positions stocks_ and CurrentStok reads that position, so the two calls belong
    // together. A line whose stock is not found is skipped below.
    stocks_->FindIt(item, variant);
    TStokMas* stock = stocks_->CurrentStok();
    double net = line.net;
    if (!stock || net == 0) continue;
    const TDateTime day = line.day;
    QString variant_condition, at;
    // These conditions are built just when a query below can need them. The three flags cover the
    // net correction and both kinds of split by top order; a new use outside them would find empty
    // strings.
    if (stock->OtomatikUretim || work_by_order || supplier_by_order) {
      variant_condition = VariantCondition("HAMYAPKOD", variant);
      at = " AND HAMTAR = " + DateLiteral(day) + plant_and;
    }
    // For automatically produced stock, the net is replaced by the sum of the detail rows that
    // stand for the item itself or for a parent whose recipe marks the item with 'E'. If nothing
    // qualifies the net becomes 0 and the line ends here.
    if (v502 && !work_by_order && !work_by_line && stock->OtomatikUretim) {
      TXQuery sum("SELECT SUM(ISEMMIK) S FROM MRP_DETAIL WHERE HAMKOD = " + SQLQuotedStr(item) + " AND " +
                  variant_condition + at +
                  " AND ( HAMKOD = MAMKOD \n OR ( MAMKOD IN ( SELECT MAMUL_KODU FROM STOKURM \n"
                  " INNER JOIN ( \nSELECT MAMKOD FROM MRP_DETAIL WHERE HAMKOD = " +
                  SQLQuotedStr(item) + " AND " + variant_condition + at +
                  " AND HAMKOD <> MAMKOD \n ) MD ON (MD.MAMKOD = STOKURM.MAMUL_KODU )\n"
                  " WHERE STOKURM.HAM_KODU =" +
                  SQLQuotedStr(item) + " AND " + automatic + "\n)))");
      net = sum.Found() ? sum.Field(0).AsFloat() : 0;
    }
    if (net == 0) continue;

    std::vector<std::unique_ptr<TStokCari>> chosen;
    const std::vector<std::unique_ptr<TStokCari>>* suppliers = &stock->CariList;
    double chosen_total = 0;
    const bool by_capacity = suppliers_->SaticiSecmeYontemi() == u'K';
    // With method K the choice by capacity already fixes each supplier's quantity in SipMiktar.
    // The list is moved into chosen, which owns it for the whole loop below, while suppliers
    // merely points at it.
    if (by_capacity) {
      suppliers_->KapasiteyeGoreSaticiSec(stock->CariList, item, variant, day, net, nullptr);
      chosen = suppliers_->TakeSaticiListesi();
      suppliers = &chosen;
      for (const auto& c : chosen) chosen_total += c->SipMiktar;
    }
    // Each supplier gets its share of what is still open, not of the original net, so rounding by
    // the order policy carries over. With net 100 and shares 60 and 40, the first asks for 60. If
    // the policy makes that 70, 30 remain and the second gets 30 * 40 / 40 = 30.
    double remaining_net = net, remaining_share = 100;
    for (const auto& supplier : *suppliers) {
      // Works on a copy, so clearing NakliyeSure further down does not change the stock's own
      // supplier list.
      TStokCari f = *supplier;
      double quantity = 0;
      if (by_capacity) {
        quantity = f.SipMiktar;
      } else {
        // A share that is used up leaves nothing to give, rather than dividing by nothing.
        if (remaining_net > 0 && remaining_share > 0)
          quantity = SipVerPolitika(remaining_net * f.Oran / remaining_share, f.MIN_SIP_MIKTAR,
                                    QString(f.SIP_POLITIKASI), f.LOT_SIZE, 0, false);
        // The share is used up even when the quantity came out as 0, so the next supplier's
        // portion of the open net grows accordingly.
        remaining_net = Round10(remaining_net) - Round10(quantity);
        remaining_share -= f.Oran;
      }
      if (quantity == 0) continue;
      const TDateTime delivery = FindTesTar(f, day, item, variant, f.CariKodu);
      if (f.SipIsEmri) f.NakliyeSure = 0;
      const TDateTime loading = delivery - f.NakliyeSure;
      const bool loading_late = loading < start_;
      // Work orders go back by production time, purchases by the supplier's lead time. Work orders
      // also have no transport time, so their loading date equals the delivery date.
      const TDateTime order_date = f.SipIsEmri ? ShiftByProductionTime(false, quantity, stock->UretimMiktari,
                                                                       0, stock->UretimSuresi, loading)
                                               : SupplierOrderDate(f, quantity, loading);
      const bool order_late = order_date < start_;
      // Holds what is not yet assigned to a top order. Each group below takes its part, and the
      // rest is written after the loop.
      double left = quantity;
      const bool by_order = f.SipIsEmri ? work_by_order : supplier_by_order;
      const bool by_line = f.SipIsEmri ? work_by_line : supplier_by_line;
      if (by_order) {
        const QString line_column = by_line ? ", TEPESIPKONT" : "";
        const QString where = " WHERE HAMKOD = " + SQLQuotedStr(item) + " AND " + variant_condition + at;
        const QString groups_sql = "SELECT TEPEMAM, TEPETAR, TEPESIPNO, SUM(ISEMMIK) S, TEPEMAMYAPKOD" +
                                   line_column + " FROM MRP_DETAIL " + NoLockHint() + where +
                                   " GROUP BY TEPEMAM, TEPEMAMYAPKOD, TEPETAR, TEPESIPNO" + line_column;
        int group_count = 0;
        // The count is needed just for the capacity method, where the group that reaches it takes
        // the rest instead of a rounded part.
        if (by_capacity) group_count = QueryInt("SELECT COUNT(*) FROM (" + groups_sql + ") T");
        TXQuery groups(groups_sql + " ORDER BY TEPEMAM, TEPEMAMYAPKOD, TEPETAR, TEPESIPNO" + line_column);
        int counter = 0;
        for (; !groups.Eof(); groups.Next()) {
          const QString top = groups["TEPEMAM"].AsString();
          double group_sum = groups["S"].AsFloat();
          // For automatically produced stock, the parents inside the group are checked one by one.
          // The sum of a parent that is not kept leaves the open quantity, and a group with no
          // kept parent is skipped altogether.
          if (v502 && stock->OtomatikUretim && CompareText(top, item) != 0) {
            bool kept = false;
            TXQuery parents(
                "SELECT MAMKOD,SUM(ISEMMIK) S FROM MRP_DETAIL " + NoLockHint() + " WHERE " +
                variant_condition + " AND HAMKOD = " + SQLQuotedStr(item) + at + " AND TEPEMAM = " +
                SQLQuotedStr(top) + " AND TEPETAR = " + DateLiteral(groups["TEPETAR"].AsDateTime()) +
                " AND TEPESIPNO = " + SQLQuotedStr(groups["TEPESIPNO"].AsString()) +
                (by_line ? " AND TEPESIPKONT = " + QString::number(groups["TEPESIPKONT"].AsInteger()) : "") +
                " GROUP BY MAMKOD");
            for (; !parents.Eof(); parents.Next()) {
              // If the recipe value is the constant '1' there is no column to read, so purchases
              // keep the parent and work orders drop it. Otherwise the recipe row decides, and a
              // missing row drops it.
              bool keeps = !f.SipIsEmri;
              if (OtoReceteDegeri() != "'1'") {
                TXQuery mark("SELECT " + OtoReceteDegeri() + " FROM STOKURM WHERE  MAMUL_KODU = " +
                             SQLQuotedStr(parents["MAMKOD"].AsString()) +
                             " AND HAM_KODU =" + SQLQuotedStr(item));
                keeps = mark.Found() && mark.Field(0).AsString() == "E";
              }
              if (keeps)
                kept = true;
              else
                left -= parents["S"].AsFloat();
            }
            if (!kept) continue;
          }
          ++counter;
          const int top_line = by_line ? groups["TEPESIPKONT"].AsInteger() : 0;
          double group_quantity = 0;
          // By share, a supplier with 25 percent gets 50 of a group sum of 200. By capacity, a
          // supplier with 30 of a chosen total of 120 gets 0.25 * 50 = 12.5 of a group sum of 50,
          // which becomes 12, as halves go to the even number in the default rounding mode.
          if (!by_capacity)
            group_quantity = group_sum * f.Oran / 100;
          else if (counter < group_count)
            group_quantity =
                chosen_total == 0 ? group_sum : std::nearbyint(f.SipMiktar / chosen_total * group_sum);
          else
            group_quantity = left;
          if (group_quantity <= 0) continue;
          // The cap keeps the groups together from exceeding the supplier's quantity. This name
          // hides the list of lines called written, which the outer loop walks.
          const double written = std::min(group_quantity, left);
          if (written > 0)
            WriteSuggestion(item, variant, f.CariKodu, top_line, loading_late, order_late, order_date,
                            delivery, written, groups["TEPESIPNO"].AsString(), groups["TEPETAR"].AsDateTime(),
                            groups["TEPEMAMYAPKOD"].AsString(), top, day, f.SipIsEmri, loading);
          left = group_quantity > left ? 0 : left - group_quantity;
        }
      }
      // Whatever has no top order names the item and its variant as their own top and the loading
      // date as top date. Without the split by order the whole quantity comes here.
      if (left > 0)
        WriteSuggestion(item, variant, f.CariKodu, 0, loading_late, order_late, order_date, delivery, left,
                        kNoTopOrder, loading, variant, item, day, f.SipIsEmri, loading);
    }
  }
  // The finishing time is set after the insert, so it is not reached if the insert raises.
  WritePendingSuggestions();
  UpdateMgpField(plant_, "CALISMABITISZAMANI", ToQDateTime(Now()));
}
