/*
 * Shows the movement, amount and order figures of one card, read-only, from two queries and the
 * card itself. Load runs both queries and then works out the two open order balances, which no
 * query field supplies to the page. The box for all branches feeds the first query and loads the
 * page again when clicked. Two buttons start the monthly and the movement summaries for the card's
 * code.
 */
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "stock/cards/card_figures.h"
#include "stock/cards/card_jumps.h"
#include "stock/cards/pages/card_page.h"

namespace {

EditNode Figure(const char* field, TKDSType kind = kdstMiktar) { return Number(field, kind).ReadOnly(); }

// What has moved and what is on order.
class Totals : public CardPage {
 public:
  using CardPage::CardPage;

  Node Content() override {
    // Also guards the box's first state: where it is hidden, it starts unticked whatever the
    // parameter says, so nobody gets totals of all branches without seeing why.
    const bool above_branches = GV().MerkezMi || GV().HoldingMi();
    return Column{
        Row{
            Group(16130, Quantities()).Stretch(),
            Group(16131, Amounts()).Stretch(),
        },
        Row{
            Group(16132, Orders("MUS_TOP_SIPARIS", "MUS_TOP_TESLIM", "MUSBAK", customer_balance_)).Stretch(),
            Group(16133, Orders("SAT_TOP_SIPARIS", "SAT_TOP_TESLIM", "SATBAK", supplier_balance_)).Stretch(),
        },
        Buttons{
            Check("chbSubelerDahilEdilsin", 16134)
                .Unbound()
                .As(all_branches_)
                .Visible(above_branches)
                .Checked(above_branches && GetPrgParamBool("STOK", "STOK_BAKIYE_TUMSUBELER"))
                .OnClick([this] { Load(); }),
            Spacer(),
            Button("stayicmbtn", 160, kbtnReport).OnClick([this] { RunMonthlySummary(Code()); }),
            Button("stharicmbtn", 268, kbtnReport).OnClick([this] { RunMovementSummary(Code()); }),
        },
        Spacer(),
    };
  }

  void Load() override {
    // The order balances are computed from the fields of totals_, so this query has to run before
    // CariBakiyeleriGoster.
    totals_.RecSQL(StockTotalsSql(Code(), all_branches_->Checked()));
    last_purchase_.RecSQL(LastPurchaseSql(Code()));
    CariBakiyeleriGoster();
  }

 private:
  Node Quantities() {
    return Fields(totals_, {
                               {Label(793), Figure("TOP_GIRIS_MIK")},
                               {Label(794), Figure("TOP_CIKIS_MIK")},
                               {Label(559), Figure("TOPBAK")},
                               {Label(16135), Figure("STOK_DAGITIM")},
                               {Label(16136), Figure("YOLMIK")},
                           });
  }

  Node Amounts() {
    // The figures come from different places, so the dataset is given per figure here and not once
    // for the whole group as in Quantities. The last two name no source.
    return Fields({
        {Label(2241), Figure("TOP_GIRIS_TUT", kdstTutar).Source(totals_)},
        {Label(2244), Figure("TOP_CIKIS_TUT", kdstTutar).Source(totals_)},
        {Label(16137), Figure("SON_GIR_NET_FIAT", kdstFiyat).Source(last_purchase_)},
        {Label(16138), Figure("SON_GIR_BR_FIAT", kdstFiyat).Source(last_purchase_)},
        {Label(550), Figure("BIRIM_MALIYET", kdstFiyat)},
        {Label(16139), Figure("CURBIRIM_MALIYET", kdstDovFiyat)},
    });
  }

  // The balance is unbound because it is calculated; its name only labels the control. The pointer
  // is passed by reference so that the edit lands in the caller's member, where
  // CariBakiyeleriGoster finds it.
  Node Orders(const char* ordered, const char* delivered, const char* balance, TCustomEdit*& balance_edit) {
    return Fields(totals_, {
                               {Label(16140), Figure(ordered)},
                               {Label(16141), Figure(delivered)},
                               {Label(559), Figure(balance).Unbound().As(balance_edit)},
                           });
  }

  void CariBakiyeleriGoster() {
    // What is ordered less what is delivered: 120 ordered and 45 delivered leave 75 open. Nothing
    // is cut off at zero, so delivering more than was ordered shows a negative balance.
    customer_balance_->SetAsFloat(totals_["MUS_TOP_SIPARIS"].AsFloat() - totals_["MUS_TOP_TESLIM"].AsFloat());
    supplier_balance_->SetAsFloat(totals_["SAT_TOP_SIPARIS"].AsFloat() - totals_["SAT_TOP_TESLIM"].AsFloat());
  }

  // Both queries live as long as the page, since the figures are bound to them and not to copies.
  TXQuery totals_;
  TXQuery last_purchase_;
  TKavCheckBox* all_branches_ = nullptr;
  TCustomEdit* customer_balance_ = nullptr;
  TCustomEdit* supplier_balance_ = nullptr;
};

}  // namespace

CardPagePtr TotalsPage(TBasisKavForm& form, TXQuery& card) { return std::make_unique<Totals>(form, card); }
