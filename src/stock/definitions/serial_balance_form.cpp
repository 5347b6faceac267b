/*
 * Sums the movements of a stock's serial numbers into receipts, issues and balance and lists them
 * in a modal window. SeriBakiyeGoster opens the form, whose BuildScreen fills the grid from
 * SerialBalances. Both format by the same quantity decimals, so the figures shown agree with those
 * compared.
 */
#include "stock/definitions/serial_balance_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

namespace msg {
constexpr int kOk = 896;
constexpr int kCaption = 1894;
constexpr int kSerial = 1003;
constexpr int kReceived = 1878;
constexpr int kIssued = 1879;
constexpr int kBalance = 559;
}  // namespace msg

// The GCKod of a receipt; SerialBalances takes any other code as an issue.
constexpr char kReceipt[] = "G";

}  // namespace

std::vector<SerialBalance> SerialBalances(const QString& stock_code) {
  const int decimals = GetDecimals(kdstMiktar);
  // Rounds by way of the text that is shown, so a remainder too small for the last decimal counts
  // as 0.
  const auto shown = [decimals](double quantity) {
    return StrToFloatSafe(FormatAmount(decimals, true, true, quantity));
  };
  TXQuery sums("Select Seri_No,GCKod,Sum(miktar) from SERITRA Where Stok_Kodu = $0 and " +
                   Session().WhereXValue() + " Group By Seri_No,GCKOD ORDER By Seri_No,GCKOD",
               stock_code);
  std::vector<SerialBalance> list;
  for (const auto& row : sums) {
    const QString serial = row.Field(0).AsString();
    const bool receipt = row.Field(1).AsString() == kReceipt;
    const double quantity = shown(row.Field(2).AsFloat());
    // The issues of a serial number come before its receipts; the second of the two may cancel the first.
    if (list.empty() || list.back().serial != serial) {
      // The first row of a serial number fills one side and leaves the other at 0; the entry stays
      // listed if no second row follows.
      list.push_back({serial, receipt ? quantity : 0, receipt ? 0 : quantity});
      continue;
    }
    (receipt ? list.back().received : list.back().issued) = quantity;
    // Issues of 5 followed by receipts of 5 give a balance of 0, and the entry goes again. The
    // difference is rounded once more, as two rounded doubles can still leave a tiny rest.
    if (shown(list.back().balance()) == 0) list.pop_back();
  }
  return list;
}

TSeriBakForm::TSeriBakForm(const QString& stock_code) : FKod(stock_code) { Tag = msg::kCaption; }

void TSeriBakForm::BuildScreen() {
  TStrGrid* grid = nullptr;
  SetContent(Column{
      StringGrid({{.Title = msg::kSerial, .Width = 180},
                  {.Title = msg::kReceived, .KDSType = kdstMiktar, .Width = 120, .Alignment = Qt::AlignRight},
                  {.Title = msg::kIssued, .KDSType = kdstMiktar, .Width = 120, .Alignment = Qt::AlignRight},
                  {.Title = msg::kBalance, .KDSType = kdstMiktar, .Width = 120, .Alignment = Qt::AlignRight}})
          .Name("SeriBakGrid")
          .As(grid)
          .Stretch(),
      Buttons{Button("tamambtn", msg::kOk, kbtnOk).Result(mrOk)},
  });
  resize(620, 420);
  const int decimals = GetDecimals(kdstMiktar);
  const auto text = [decimals](double quantity) { return FormatAmount(decimals, true, true, quantity); };
  for (const SerialBalance& serial : SerialBalances(FKod))
    grid->AddLine({serial.serial, text(serial.received), text(serial.issued), text(serial.balance())});
}

void SeriBakiyeGoster(const QString& stock_code) {
  TSeriBakForm form(stock_code);
  form.ShowModal();
}
