/*
 * Reports the receipt layers that remain of each stock, with their value and age. TLIFORap
 * collects the choices into an Options record and starts LayerThread with it. The thread walks the
 * stocks, asks the FIFO or LIFO costing for the layers, writes a heading line and one line per
 * layer, and adds up the sums behind the closing stock value and average age.
 */
#include "stock/valuation/layer_report.h"

#include <cmath>

#include "controls/edits/radio_group.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/prequery/print_page.h"
#include "stock/costing/layer_cost.h"
#include "stock/reports/report_controls.h"
#include "stock/reports/stock_report_thread.h"

namespace {

namespace msg {
constexpr int kDateRange = 16301;
constexpr int kBaseDate = -94097;
constexpr int kUnit = 757;
constexpr int kAdditionalCosts = -94098;
constexpr int kWarehouse = 556;
constexpr int kNoQuantity = 808;
constexpr int kStockValue = 1180;
constexpr int kAverageAge = 1181;
}  // namespace msg

const LookupRequest kWarehouses{"stokdp", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492};

struct Options {
  bool fifo = true;
  TDateTime first = 0;
  TDateTime last = 0;
  // -1 when no unit is chosen; 0 to 2 index the unit names OLCU_BR1 to OLCU_BR3.
  int unit = -1;
  TDateTime base_date = 0;
  TEkMaliyetVar table = emvNo;
  int warehouse = 0;
};

class LayerThread : public StockReportThread {
 public:
  // The thread keeps its own copy of the options, so later edits in the form don't reach a running
  // report.
  LayerThread(TRaporForm& form, const Options& options) : StockReportThread(form), options_(options) {}

 private:
  void KavrelExecute() override {
    TXQuery stocks;
    stocks.MakeQueryUniDirect();
    OpenStocks(stocks, " SELECT STOKANA.* FROM STOKANA", Session().WhereXValue() + " and Depo_kodu = 0 ");
    // The order fixes the cell positions of each WriteLine below: code, name, unit, date,
    // quantity, price, amount, age. The empty braces there hold the places of columns left blank.
    SetColumns({{506, ActStsabit},
                {507},
                {744},
                {588},
                {767, kdstMiktar},
                {826, kdstFiyat},
                {827, kdstTutar},
                {768}});
    WriteHeadings();
    double age_sum = 0, value_sum = 0;
    for (const auto& stock : stocks) {
      // Stopping here or between layers leaves without the totals, which would cover only part of
      // the stocks.
      if (GetTerminated()) return;
      const QString code = stock["STOK_KODU"].AsString();
      ShowProgress(GetMessageText(815) + code, &stocks);
      const CostRequest request{.stock = code,
                                .warehouse = options_.warehouse,
                                .first_day = options_.first,
                                .last_day = options_.last,
                                .table = options_.table,
                                .age_on = options_.base_date};
      const StockTurnover turnover{stock["TOP_GIRIS_MIK"].AsFloat(), stock["TOP_CIKIS_MIK"].AsFloat()};
      const StockCost cost =
          options_.fifo ? FifoMaliyetVer(request, turnover) : LifoMaliyetVer(request, turnover);
      const double without_quantity = cost.totals.MiktarsizMalToplam;
      // A stock with neither layers nor a value without quantity gets no heading line.
      if (cost.layers.empty() && without_quantity == 0) continue;
      static const char* const kUnits[] = {"OLCU_BR1", "OLCU_BR2", "OLCU_BR3"};
      WriteLine(stock, {code, stock["STOK_ADI"].AsString(),
                        options_.unit >= 0 ? stock[kUnits[options_.unit]].AsString() : QString()});
      for (const TRap_Rec& layer : cost.layers) {
        if (GetTerminated()) return;
        // Such a layer holds only an amount, so it is labelled in the name column and has no date,
        // quantity, price or age.
        if (layer.LMIKTAR == 0 && layer.LFIAT == 0) {
          WriteLine(stock, {{}, GetMessageText(msg::kNoQuantity), {}, {}, {}, {}, {layer.LTUTAR, kdstTutar}});
          continue;
        }
        double quantity = layer.LMIKTAR, price = layer.LFIAT;
        // Converts to the second or third unit while the amount stays the same. With pay 1 and
        // payda 12, 24 at 5 becomes 24 * 1 / 12 = 2 at 12 * 5 / 1 = 60, and both make 120. If the
        // ratio is unusable, with payda not above 0 or pay equal to 0, the layer keeps its
        // original figures.
        if (options_.unit == 1 || options_.unit == 2) {
          const double pay = stock[options_.unit == 1 ? "PAY_1" : "PAY2"].AsFloat();
          const double payda = stock[options_.unit == 1 ? "PAYDA_1" : "PAYDA2"].AsFloat();
          if (payda > 0 && pay != 0) {
            quantity = layer.LMIKTAR * pay / payda;
            price = payda * layer.LFIAT / pay;
          }
        }
        WriteLine(stock, {{},
                          {},
                          {},
                          ReportValue(DateToStr(layer.LTARIH)),
                          {quantity, kdstMiktar},
                          {price, kdstFiyat},
                          {layer.LTUTAR, kdstTutar},
                          {double(layer.LGUN)}});
      }
      // The value without quantity belongs to no layer, so it gets a line of its own, dated on the
      // last day with quantity and age 0.
      if (without_quantity != 0)
        WriteLine(stock, {{},
                          {},
                          {},
                          ReportValue(DateToStr(options_.last)),
                          {0.0, kdstMiktar},
                          {without_quantity, kdstFiyat},
                          {without_quantity, kdstTutar},
                          {0.0}});
      const double remaining = cost.totals.MBakiye;
      // Ages are weighted by value. A stock of 10 at 5 aged 30 days and one of 50 at 1 aged 10
      // days give (1500 + 500) / (50 + 50) = 20 days. The value without quantity enters only the
      // divisor, so it counts as having age 0.
      age_sum += cost.days_in_stock * remaining * cost.unit_cost;
      value_sum += remaining * cost.unit_cost + without_quantity;
    }
    ShowProgress(GetMessageText(816));
    WriteTitle({});
    WriteTitle({GetMessageText(msg::kStockValue), ReportValue(value_sum, kdstTutar)}, kTotalStyle);
    // A total value of zero or less has no meaningful weights, so the average is given as 0.
    WriteTitle(
        {GetMessageText(msg::kAverageAge), ReportValue(value_sum > 0 ? age_sum / value_sum : 0, kdstMiktar)},
        kTotalStyle);
  }

  const Options options_;
};

}  // namespace

TLIFORap::TLIFORap(const FormOrigin& origin, bool fifo) : TStokRap_OnSorguForm(origin), FFIFO_LIFO(fifo) {}

// Before version 5.0.2 the additional cost box is both hidden and unchecked, so RaporBtn1Click
// then passes emvNo.
Node TLIFORap::GeneralPage() {
  return Column{
      Fields({
          DateRange(msg::kDateRange, "Tarih__1", "Tarih__2", Tarih__1, Tarih__2),
          {Label(msg::kBaseDate), Date("BazTarih").DateValue(Today()).As(BazTarih)},
          {Label(msg::kUnit), Radio("OlcuBirimi", {"1", "2", "3"}).Columns(3).Index(-1).As(OlcuBirimi)},
          {Check("cbEkMaliyet", msg::kAdditionalCosts)
               .Checked(IsVersionAtLeast(5, 0, 2))
               .Visible(IsVersionAtLeast(5, 0, 2))
               .As(cbEkMaliyet)},
          {Label(msg::kWarehouse),
           Integer("DepoKodu").Value(0).Width(6).As(DepoKodu).Lookup(kWarehouses, "deporeh")},
      }),
      Spacer(),
  };
}

void TLIFORap::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  if (IsVersionAtLeast(5, 0, 2)) MaliyetTablosuKontrol(emvNo);
  // One form serves both reports; the flag from the constructor picks the title for the printout
  // and the window.
  const QString title = GetMessageText(FFIFO_LIFO ? 169 : 167);
  Printing->Baslik->SetText(title);
  SetCaption(title);
}

void TLIFORap::RaporBtn1Click() {
  RunReport<LayerThread>(Options{.fifo = FFIFO_LIFO,
                                 .first = Tarih__1->AsDate(),
                                 .last = Tarih__2->AsDate(),
                                 .unit = OlcuBirimi->ItemIndex(),
                                 .base_date = BazTarih->AsDate(),
                                 .table = cbEkMaliyet->Checked() ? emvYes : emvNo,
                                 .warehouse = DepoKodu->AsInteger()});
}
