/*
 * Collects the choices for the free cost report and starts FreeCostThread with them. The cost
 * method steers the page: MalTipiChange decides which of the warehouse, branch, month-end and
 * transfer controls can be used. Turning the offset on puts the accounting detail code at the head
 * of the report's order and shows the two account lists, whose choices are kept as column names in
 * mahsubAlisHesabi and mahsubSatisHesabi. RaporBtn1Click restores that order if needed, gathers
 * the subtotal columns and passes everything on as FreeCostOptions.
 */
#include "stock/valuation/free_cost_form.h"

#include <QGroupBox>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/radio_group.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "stock/common/stock_parameters.h"
#include "stock/reports/report_controls.h"
#include "stock/valuation/free_cost_report.h"

namespace {

namespace msg {
constexpr int kWarehouse = 556;
constexpr int kDateRange = 733;
constexpr int kBalanceRange = 1392;
constexpr int kMethod = 700;
constexpr int kUnit = 757;
constexpr int kAccounts = 1826;
constexpr int kPurchaseAccount = 770;
constexpr int kSalesAccount = 772;
constexpr int kOffsetWarning = 2185;
}  // namespace msg

const LookupRequest kWarehouses{"stokdp", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492};

// The places in the list of cost types that the screen treats apart.
constexpr int kRunningAverage = 1, kMonthlyAverage = 18;

// The accounts of a detail code, by the message that names them in the lists.
const std::map<int, QString> kAccountColumns{
    {770, "ALIS_HESABI"},    {771, "SATISTAN_IADE"},  {772, "SATIS_HESABI"},   {773, "ALISTAN_IADE"},
    {774, "SATIS_DIGER_1"},  {775, "SATIS_DIGER_2"},  {776, "SATIS_DIGER_3"},  {1821, "SATIS_DIGER_4"},
    {1822, "SATIS_DIGER_5"}, {1823, "SATIS_DIGER_6"}, {1824, "SATIS_DIGER_7"}, {1825, "SATIS_DIGER_8"},
    {1515, "620-621"}};

// Every number offered here needs an entry in kAccountColumns, because the change handlers look it
// up with at(), which throws for an unknown key. The cost of sales choice comes last, at place 12
// behind the twelve accounts, and the sales list relies on that for its starting index.
std::vector<Choice> AccountChoices(bool with_cost_of_sales) {
  std::vector<Choice> choices;
  for (const int number : {770, 773, 772, 771, 774, 775, 776, 1821, 1822, 1823, 1824, 1825})
    choices.emplace_back(Caption(number), number);
  if (with_cost_of_sales) choices.emplace_back(Caption(1515), 1515);
  return choices;
}

// The place in this list, not the message number, is what MalTipiChange tests and what the report
// receives as its method. Since 540 sits at place 6, the later numbers are shifted: 707 is at
// place 7 and 718 at place 18, which is kMonthlyAverage. Inserting or moving an entry changes the
// meaning of each place after it.
std::vector<Choice> MethodChoices() {
  std::vector<Choice> choices;
  for (const int number :
       {701, 702, 703, 704, 705, 706, 540, 707, 708, 709, 710, 711, 712, 713, 714, 715, 716, 717, 718, 719})
    choices.emplace_back(number);
  return choices;
}

// The company keeps accounts in a foreign currency beside the local one.
bool KeepsCurrencyAccounts() { return GV().Dovizli_Muhasebe != u'T'; }

}  // namespace

// The enabled states given here are only a start for the controls that depend on the method;
// FormReady runs MalTipiChange to bring them in line with the selected one. The starting indexes
// of the two account lists, 0 and 12, match the initial values of mahsubAlisHesabi and
// mahsubSatisHesabi, so no change handler has to run before the first report.
Node TSerMalAmbRap::GeneralPage() {
  const auto check = [](const char* name, int caption, TKavCheckBox*& box, bool checked = false) {
    return FieldEntry{Check(name, caption).Checked(checked).As(box)};
  };
  return Column{
      Fields(
          {
              {Label(msg::kWarehouse),
               Integer("depo_kodu").Value(0).MaxLength(7).As(depo_kodu).Lookup(kWarehouses, "deporeh")},
              DateRange(msg::kDateRange, "tarih__1", "tarih__2", tarih__1, tarih__2),
              {Label(msg::kBalanceRange),
               FromTo(Number("BakAra__1").Value(0).MaxLength(16).As(BakAra__1).With([](TCustomEdit& start) {
                 AllowReversedRange(start, ReversedRange::kOpenAtZero);
               }),
                      Number("BakAra__2").Value(0).MaxLength(16).As(BakAra__2))},
              {Label(msg::kMethod),
               Combo("MalTipi", MethodChoices()).As(MalTipi).OnChange([this] { MalTipiChange(); })},
              {Label(msg::kUnit),
               Radio("OlcuBirimi", {"1", "2", "3", 2078, 2079}).Columns(2).Index(0).As(OlcuBirimi)},
              check("hrkGorStok", 781, hrkGorStok, true),
              check("bakiyesifir", 759, bakiyesifir, true),
              {Check("DovMal", 1391).Enabled(KeepsCurrencyAccounts()).As(DovMal).OnClick([this] {
                DovMalClick();
              })},
              check("iade", 1442, iade),
              {Check("AylikOrtdaMalMuhKullan", 1827)
                   .Enabled(false)
                   .As(AylikOrtdaMalMuhKullan)
                   .OnClick([this] { DovMalClick(); })},
              {Check("cbSubeDahilmi", 956).Visible(GV().MerkezMi).As(cbSubeDahilmi).OnClick([this] {
                DovMalClick();
              })},
              {Check("cbMiktarsiz", 2147).As(cbMiktarsiz).OnClick([this] { DovMalClick(); })},
              {Check("mahsub", 1826).As(mahsub).OnClick([this] { mahsubClick(true); })},
              {Group(msg::kAccounts,
                     Fields({{Label(msg::kPurchaseAccount), Combo("cbxAlisHesabi", AccountChoices(false))
                                                                .Index(0)
                                                                .As(cbxAlisHesabi)
                                                                .OnChange([this] { cbxAlisHesabiChange(); })},
                             {Label(msg::kSalesAccount), Combo("cbxSatisHesabi", AccountChoices(true))
                                                             .Index(12)
                                                             .As(cbxSatisHesabi)
                                                             .OnChange([this] { cbxSatisHesabiChange(); })}}))
                   .Name("gb_AlisSatisHesabi")
                   .Visible(false)
                   .As(gb_AlisSatisHesabi)},
              {Check("cbEkMaliyet", 2547).Visible(IsVersionAtLeast502()).As(cbEkMaliyet).OnClick([this] {
                cbEkMaliyetClick();
              })},
              {Check("cbSerbestDag", 2622).Enabled(false).Visible(IsVersionAtLeast502()).As(cbSerbestDag)},
              {Check("cbMaliyetTipDepTransferDahil", 2694)
                   .Checked()
                   .Enabled(false)
                   .As(cbMaliyetTipDepTransferDahil)},
              {Check("cbYapKodBazindaRapor", 2707)
                   .Enabled(GV().EsnekYapVarMi)
                   .As(cbYapKodBazindaRapor)
                   .OnClick([this] { mahsubClick(false); })},
              check("cbFaturalanmayacakIrs", 3426, cbFaturalanmayacakIrs),
          })
          .Columns(2),
      Spacer(),
  };
}

void TSerMalAmbRap::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  MalTipiChange();
  SelectDefaultMethod();
  if (IsVersionAtLeast502()) MaliyetTablosuKontrol(emvNo);
}

// Calls the handler itself after the selection, so that the dependent controls fit the new method
// without relying on the list to report a change made by code.
void TSerMalAmbRap::SelectDefaultMethod() {
  MalTipi->SetItemIndex(MaliyetTipiIndex());
  MalTipiChange();
}

// Brings the controls that depend on the cost method in line with it. When Local_Depo is set, the
// warehouse field opens for places 4 to 16 and 18, which are the messages 705 to 716 with 540
// among them, and 718. The branch box opens for places 2, 3 and 18.
void TSerMalAmbRap::MalTipiChange() {
  const int method = MalTipi->ItemIndex();
  const bool by_warehouse = GV().Local_Depo;
  // A warehouse typed for the previous method is dropped. This has to come before the test for
  // transfers below, which reads the field again.
  if (by_warehouse) depo_kodu->SetText("0");
  depo_kodu->setEnabled(by_warehouse && ((method >= 4 && method <= 16) || method == kMonthlyAverage));
  AylikOrtdaMalMuhKullan->setEnabled(method == kMonthlyAverage);
  cbSubeDahilmi->setEnabled(method == 2 || method == 3 || method == kMonthlyAverage);
  // With Local_Depo set the field has just become 0, so the choice about transfers is offered
  // exactly for place 1.
  const bool transfers = method == kRunningAverage && depo_kodu->AsInteger() == 0 && by_warehouse;
  cbMaliyetTipDepTransferDahil->setVisible(transfers);
  cbMaliyetTipDepTransferDahil->setEnabled(transfers);
  // The box starts clear when it is offered and is checked when it is hidden, so for the other
  // methods the report is always run with transfers included.
  cbMaliyetTipDepTransferDahil->SetChecked(!transfers);
}

// Valuing in currency fixes the method: the list is locked and goes back to the default. Several
// other boxes call this too; while DovMal is clear, the call does no more than unlock the list.
void TSerMalAmbRap::DovMalClick() {
  MalTipi->setEnabled(!DovMal->Checked());
  if (DovMal->Checked()) SelectDefaultMethod();
}

void TSerMalAmbRap::cbxAlisHesabiChange() {
  mahsubAlisHesabi = kAccountColumns.at(cbxAlisHesabi->Value().toInt());
}

void TSerMalAmbRap::cbxSatisHesabiChange() {
  mahsubSatisHesabi = kAccountColumns.at(cbxSatisHesabi->Value().toInt());
}

void TSerMalAmbRap::cbEkMaliyetClick() {
  cbSerbestDag->setEnabled(cbEkMaliyet->Checked());
  // A disabled box keeps its check, and SecimKodu reads the checks alone when the report starts,
  // so the dependent choice has to be cleared here.
  if (!cbEkMaliyet->Checked()) cbSerbestDag->SetChecked(false);
}

// The offset needs the report broken and summed by the accounting detail code, first of all.
void TSerMalAmbRap::BreakByDetailCode(bool on) {
  // The offset later reads the totals of the first order level only, which is why the detail code
  // must stand in front and carry a subtotal.
  const int field = Data.FindField("STOKANA.MUH_DETAYKODU");
  const bool first_is_code = !Data.order.empty() && Data.order.front().field == field;
  if (on && first_is_code) {
    Data.order.front().subtotal = true;
  } else if (on && field >= 0) {
    // A full order makes room by giving up its last entry, the finest level of the sort.
    if (Data.order.size() >= ReportSelection::kMaxOrderFields) Data.order.pop_back();
    Data.order.insert(Data.order.begin(), OrderEntry{.field = field, .ascending = true, .subtotal = true});
  } else if (!on && first_is_code) {
    // Takes away the front entry only; a detail code further down the order stays.
    Data.order.erase(Data.order.begin());
  }
  ShowFields();
}

// Keeps the report order and the account lists in step with the offset box.
void TSerMalAmbRap::mahsubClick(bool warn) {
  if (warn && mahsub->Checked()) ShowMesaj(GetMessageText(msg::kOffsetWarning), mkError);
  BreakByDetailCode(mahsub->Checked());
  gb_AlisSatisHesabi->setVisible(mahsub->Checked());
  gb_AlisSatisHesabi->setEnabled(mahsub->Checked());
  // The lists go back to their first choices, and so do the accounts that they stand for.
  if (!mahsub->Checked()) {
    cbxAlisHesabi->SetItemIndex(0);
    // The last place is 12, the "620-621" choice, the same one the list starts with.
    cbxSatisHesabi->SetItemIndex(cbxSatisHesabi->Items().size() - 1);
    cbxAlisHesabiChange();
    cbxSatisHesabiChange();
  }
}

void TSerMalAmbRap::RaporBtn1Click() {
  // Each run clears the order, which the offset needs again.
  if (mahsub->Checked()) BreakByDetailCode(true);
  // Each subtotal column is written with a leading comma, so the text can follow an existing
  // select list and is empty when nothing is subtotalled. It is built after the detail code has
  // been put back, or that column would be missing.
  QString extra_columns;
  for (const OrderEntry& entry : Data.order)
    if (entry.subtotal) extra_columns += "," + Data.Field(entry.field).column;
  // An empty limit counts as zero, and the zero is shown in the field.
  if (BakAra__1->IsEmpty()) BakAra__1->SetText("0");
  if (BakAra__2->IsEmpty()) BakAra__2->SetText("0");
  const StockReportParameters parameters = ReadStockReportParameters();
  // The options hold plain values read from the controls at this moment. The two account columns
  // are passed even without the offset, which is why mahsubClick resets them when the box is
  // cleared.
  RunReport<FreeCostThread>(
      FreeCostOptions{.quantity_decimals = parameters.quantity_decimals,
                      .warehouse = depo_kodu->AsInteger(),
                      .unit = OlcuBirimi->ItemIndex(),
                      .method = MalTipi->ItemIndex(),
                      .special_cost = parameters.special_cost,
                      .only_moved = hrkGorStok->Checked(),
                      .zero_balances = bakiyesifir->Checked(),
                      .first = tarih__1->AsDate(),
                      .last = tarih__2->AsDate(),
                      .purchase_column = mahsubAlisHesabi,
                      .sales_column = mahsubSatisHesabi,
                      .balance_from = StrToFloatSafe(BakAra__1->Text()),
                      .balance_to = StrToFloatSafe(BakAra__2->Text()),
                      .in_currency = DovMal->Checked(),
                      .returns = iade->Checked(),
                      .offset = mahsub->Checked(),
                      .month_end_tables = AylikOrtdaMalMuhKullan->Checked(),
                      .all_branches = cbSubeDahilmi->Checked(),
                      .without_quantity = cbMiktarsiz->Checked(),
                      .table = SecimKodu(cbEkMaliyet->Checked(), cbSerbestDag->Checked()),
                      .with_transfers = cbMaliyetTipDepTransferDahil->Checked(),
                      .by_variant = cbYapKodBazindaRapor->Checked(),
                      .extra_columns = extra_columns,
                      .skip_uninvoiced = cbFaturalanmayacakIrs->Checked()});
}
