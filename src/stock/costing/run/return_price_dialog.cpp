/*
 * Shows a grid of stocks with the candidate costs for their returns and writes the user's choice.
 * LoadReturnPrices fills the rows before the screen is built, the grid edits those same rows, and
 * Write hands them to WriteReturnPrices with the settings they were loaded for.
 */
#include "stock/costing/run/return_price_dialog.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "forms/child_form.h"
#include "stock/costing/run/return_prices.h"

namespace {

namespace msg {
constexpr int kLastReceipt = 1587;
constexpr int kUnitCost = 550;
constexpr int kPurchasePrice = 540;
constexpr int kLastCost = 554;
constexpr int kManualPrice = -4502;
constexpr int kAskToWrite = 2637;
constexpr int kCostPricesReturns = 16534;
}  // namespace msg

class TFrmIadeFiyatKontrol : public TKavForm {
 public:
  TFrmIadeFiyatKontrol(const QStringList& stocks, const CostRunSettings& settings)
      : settings_(settings), prices_(LoadReturnPrices(stocks, settings)) {}

 private:
  using Row = TIadeFiyatData;

  void BuildScreen() override {
    SetCaption(GetMessageText(2587));
    SetContent(Column{
        Label(msg::kCostPricesReturns).Name("LblSubTitle"),
        ListGrid(Columns()).Name("ncgIadeler").As(grid_),
        Buttons{Button("BitBtnUpdateAllReturnPrice", 2451, kbtnOk).OnClick([this] { Write(); })},
    });
    // The grid works on prices_ itself, so the vector must not grow or shrink while the form is
    // open.
    grid_->BindToList(prices_, {{"Stok", &Row::Title},
                                {"SonGirNetFiyat", &Row::SonGirNetFiyat},
                                {"BirimMaliyet", &Row::BirimMaliyet},
                                {"AlisFiyat", &Row::AlisFiyat},
                                {"SonMaliyetFiyat", &Row::SonMaliyetFiyat},
                                {"ManuelFiyat", &Row::ManuelFiyat},
                                {"Selected", &Row::Selected}});
    resize(960, 420);
  }

  GridColumns Columns() {
    // Each choice takes the list's size so far as its number: \"..\" is 0, the last receipt 1, and
    // the manual price 5. The messages therefore have to stay in the order of
    // TIadeFiyatData::Choice.
    std::vector<DropDownItem> choices{{int(Row::kNone), ".."}};
    for (const int message :
         {msg::kLastReceipt, msg::kUnitCost, msg::kPurchasePrice, msg::kLastCost, msg::kManualPrice})
      choices.push_back({int(choices.size()), GetMessageText(message)});
    // Typing a manual price also selects it; otherwise the row would keep its earlier choice and
    // the typed price would go unused.
    const auto choose_manual = [this](int record, QVariant&) { prices_[record].Selected = Row::kManual; };
    return {{"Stok", GetMessageText(506) + " - " + GetMessageText(507)},
            {"SonGirNetFiyat", msg::kLastReceipt, kdstFiyat},
            {"BirimMaliyet", msg::kUnitCost, kdstFiyat},
            {"AlisFiyat", msg::kPurchasePrice, kdstFiyat},
            {"SonMaliyetFiyat", msg::kLastCost, kdstFiyat},
            {.DataField = "ManuelFiyat",
             .Title = msg::kManualPrice,
             .KDSType = kdstFiyat,
             .EnableEditing = true,
             .OnValidate = choose_manual},
            {.DataField = "Selected",
             .Title = 2594,
             .GridColumnType = CtypeDropDown,
             .EnableEditing = true,
             .Items = choices}};
  }

  void Write() {
    // A cell may still be open for editing when the button is pressed. Posting it first brings its
    // value into prices_ before the rows are written.
    grid_->PostEditor();
    // The form closes after either answer; a No leaves the movements untouched.
    if (AskYesNo(msg::kAskToWrite)) WriteReturnPrices(prices_, settings_, GetDecimals(kdstFiyat));
    Close();
  }

  // A reference, so the settings have to outlive the form. They do, because the form is a
  // temporary that lasts for one modal call.
  const CostRunSettings& settings_;
  std::vector<Row> prices_;
  TKavrelCxGrid* grid_ = nullptr;
};

}  // namespace

void IadeFiyatKontrolFormuAc(const QStringList& stocks, const CostRunSettings& settings) {
  TFrmIadeFiyatKontrol(stocks, settings).ShowModal();
}
