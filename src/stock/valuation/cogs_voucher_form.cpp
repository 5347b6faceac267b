/*
 * Collects the choices for a cost-of-goods-sold posting, packs them into one CostOfGoodsSoldRun
 * and hands that to PostCostOfGoodsSold. RaporBtn1Click reads the controls whether or not they are
 * enabled, so the click handlers have to keep dependent ones in step. List positions travel as
 * plain numbers, which makes the order of items in the combos and the radio group part of the
 * agreement with the posting code. The stocks are passed as SQL text from StockList, not as a
 * result set.
 */
#include "stock/valuation/cogs_voucher_form.h"

#include <QCoreApplication>
#include <QStatusBar>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/radio_group.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "finance/accounting/provider_factory.h"
#include "forms/form_data.h"
#include "stock/valuation/cogs_voucher.h"

namespace {

namespace msg {
constexpr int kDatesReversed = -733;
constexpr int kFirstDate = -2677;
constexpr int kLastDate = -2208;
constexpr int kBranches = 956;
constexpr int kPerBranch = -95300;
constexpr int kByProject = -95301;
constexpr int kSpecialCode = -95302;
constexpr int kKinds = -95303;
constexpr int kPurchaseAccount = 770;
constexpr int kSalesAccount = 772;
constexpr int kSplitExport = 2454;
constexpr int kExportAccount = 2455;
constexpr int kVoucherList = 1194;
}  // namespace msg

constexpr int kAccountingModule = 13;
constexpr int kInvoiceModule = 1;
constexpr int kAllKinds = 2;

const LookupRequest kSpecialCodes{
    "OZELKOD1",
    {{"OZELKOD", LookupCaption(kInvoiceModule, 2698)}, {"ACIKLAMA", LookupCaption(kInvoiceModule, 2098)}},
    LookupCaption(kInvoiceModule, 728)};

// The item index goes into the run as it is, so the order here must not change. The cost-of-sales
// entry, when asked for, takes position 0 and shifts the accounts up by one: message 770 is index
// 0 in the purchase list and index 1 in the sales list.
std::vector<Choice> Accounts(bool with_cost_of_sales) {
  std::vector<Choice> choices;
  if (with_cost_of_sales) choices.emplace_back(1515);
  for (const int number : {770, 771, 772, 773, 774, 775, 776, 1821, 1822, 1823, 1824, 1825})
    choices.emplace_back(number);
  return choices;
}

// The fixed values of special code 1 that the sales documents offer.
QStringList FixedSpecialCodes() {
  QStringList codes;
  const auto& parameters = GetCachedQuery(PRM_SFATURA);
  for (const char* column :
       {"OZEL_KOD1_SECIM11", "OZEL_KOD1_SECIM21", "OZEL_KOD1_SECIM31", "OZEL_KOD1_SECIM41"})
    if (const QString code = parameters.Text(column).trimmed(); !code.isEmpty()) codes << code;
  return codes;
}

}  // namespace

TFrmSMM::TFrmSMM(const FormOrigin& origin)
    : TStokRap_OnSorguForm(origin),
      fixed_special_codes_(GetCachedQuery(PRM_SFATURA).Text("MUSTMALBAZIFIAT") != "E") {
  FormData.SetData(form_value::kOrtakIslemTipi, QString("SMM"));
}

Node TFrmSMM::GeneralPage() {
  const TDateTime today = Today();
  const bool head_office_with_branches = GV().MerkezMi && GV().Sube_Sayisi() > 0;
  // The leading blank entry is what index 0 selects at first, and a blank code takes the sales of
  // all special codes.
  std::vector<Choice> special_codes{""};
  for (const QString& code : FixedSpecialCodes()) special_codes.emplace_back(code);
  return Column{
      Fields({
          {Label(msg::kFirstDate),
           Date("BasTarih").DateValue(LocalizationConvert::GetFirstDayDateofYear(today)).As(BasTarih)},
          {Label(msg::kLastDate),
           Date("BitTarih").DateValue(LocalizationConvert::GetLastDayDateOfYear(today)).As(BitTarih)},
          {Check("SubeDahil", msg::kBranches)
               .Enabled(head_office_with_branches &&
                        (IsVersionAtLeast(9, 0, 17) || !GV().SubeDahilMaliyetSis))
               .As(SubeDahil)
               .OnClick([this] { SubeDahilClick(); })},
          {Check("cbsubeayri", msg::kPerBranch).Enabled(head_office_with_branches).As(cbsubeayri)},
          {Check("cbproje", msg::kByProject).As(cbproje)},
          {Label(msg::kKinds), Radio("Tur", {1504, 1505, 1506}).Index(kAllKinds).As(Tur)},
          {Label(msg::kPurchaseAccount), Combo("AlisHesabi", Accounts(false)).Index(0).As(AlisHesabi)},
          {Label(msg::kSalesAccount), Combo("SatisHesabi", Accounts(true)).Index(0).As(SatisHesabi)},
          {Check("ChbYurtdisi", msg::kSplitExport).As(ChbYurtdisi).OnClick([this] { ChbYurtdisiClick(); })},
          {Label(msg::kExportAccount).Name("CmbYurtDisi_L"),
           Combo("cmbYurtDisi", Accounts(true)).Index(-1).Enabled(false).As(cmbYurtDisi)},
          {Label(msg::kSpecialCode).Name("lblOzelKod1_L").Visible(fixed_special_codes_),
           Combo("lblOzelKod1", special_codes).Index(0).Visible(fixed_special_codes_).As(lblOzelKod1)},
          {Label(msg::kSpecialCode).Name("ozelkod1_tablodan_L").Visible(!fixed_special_codes_),
           Edit("ozelkod1_tablodan")
               .MaxLength(1)
               .Visible(!fixed_special_codes_)
               .As(ozelkod1_tablodan)
               .Lookup(kSpecialCodes, "ozelkod1_tablodanrehbtn")},
      }),
      Spacer(),
  };
}

// A range that ends before it starts would find nothing to post.
void TFrmSMM::CheckChoices() const {
  TStokRap_OnSorguForm::CheckChoices();
  // Text that is not a date gives no value and the comparison is then skipped, so an open end is
  // accepted here. The same day at both ends passes too.
  const std::optional<TDateTime> first = TryStrToDate(BasTarih->Text()),
                                 last = TryStrToDate(BitTarih->Text());
  if (first && last && *first > *last) RefuseAt(BasTarih, msg::kDatesReversed);
}

void TFrmSMM::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  SetCaption(GetMessageText(1503));
  OnSorguPCont->SetActivePageIndex(0);
}

// One voucher for all branches and one for each exclude each other. Ticking the first disables the
// second and also clears its tick, because the run reads Checked() without looking at the enabled
// state.
void TFrmSMM::SubeDahilClick() {
  cbsubeayri->setEnabled(!SubeDahil->Checked() && GV().MerkezMi && GV().Sube_Sayisi() > 0);
  if (!cbsubeayri->isEnabled()) cbsubeayri->SetChecked(false);
}

void TFrmSMM::ChbYurtdisiClick() {
  cmbYurtDisi->setEnabled(ChbYurtdisi->Checked());
  // Index 0 offers the cost-of-sales rule as the start value; -1 leaves the disabled combo blank,
  // and `split_export` is then false.
  cmbYurtDisi->SetItemIndex(ChbYurtdisi->Checked() ? 0 : -1);
}

void TFrmSMM::SetIntegrationLocked(bool locked) { RaporBtn1->setEnabled(!locked); }

void TFrmSMM::GetIntegrationKey(QString& key) {
  // The voucher key depends on the month of the last date, so an empty field falls back to today.
  // Only the first four characters of that key are kept before the fixed text.
  const TDateTime last = BitTarih->IsEmpty() ? Today() : BitTarih->AsDate();
  key = CostOfGoodsSoldKey(last).left(4) + "SAT.MAL.MAL.";
}

QString TFrmSMM::SpecialCode() const {
  if (lblOzelKod1->isVisibleTo(this)) return lblOzelKod1->Text().trimmed();
  return ozelkod1_tablodan->Text().trimmed();
}

// The chosen stocks, of the chosen kinds.
QString TFrmSMM::StockList() {
  // The query is returned as text without being opened and becomes `stocks` of the run. `WHERE 1 =
  // 1` lets each later condition begin with AND, whichever of them are added.
  stquery.SetSQL("SELECT DISTINCT STOK_KODU FROM STOKANA ");
  stquery.AddSQL("WHERE 1 = 1");
  // The session's branch condition is left out as soon as either branch option is ticked, since
  // those vouchers reach beyond one branch.
  if (!SubeDahil->Checked() && !cbsubeayri->Checked()) stquery.AddSQL("And " + Session().WhereXValue());
  SetWhereClause_NoSheet(stquery);
  // Stocks of kind D, F or R fail both conditions, so they are taken only when index 2 adds none.
  // The same holds for a null TUR, for which neither IN nor NOT IN is true in SQL.
  if (Tur->ItemIndex() == 0) stquery.AddSQL("AND (TUR NOT IN ('Y','M','A','D','F','R'))");
  if (Tur->ItemIndex() == 1) stquery.AddSQL("AND (TUR IN ('Y','M','A'))");
  return stquery.SQL();
}

void TFrmSMM::ShowStatus(const QString& text) {
  StatusBarInfo->setVisible(!text.isEmpty());
  StatusBarInfo->showMessage(text);
  // Lets the message be painted while the posting keeps this thread busy. User input is held back,
  // so a second click cannot start another run inside this one.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmSMM::RaporBtn1Click() {
  auto provider = TTicariProviderFactory::createARProvider(false, true, true, false);
  const auto date = [](const TCustomEdit& edit) { return TryStrToDate(edit.Text()).value_or(2); };
  const CostOfGoodsSoldRun run{.first = date(*BasTarih),
                               .last = date(*BitTarih),
                               .all_branches = SubeDahil->Checked(),
                               .per_branch = cbsubeayri->Checked(),
                               .by_project = cbproje->Checked(),
                               .kinds = Tur->ItemIndex(),
                               .purchase_index = AlisHesabi->ItemIndex(),
                               .sales_index = SatisHesabi->ItemIndex(),
                               .split_export = ChbYurtdisi->Checked(),
                               .export_index = cmbYurtDisi->ItemIndex(),
                               .special_code = SpecialCode(),
                               .stocks = StockList()};
  if (!CheckFormIntegrationEntry(this, true)) return;
  std::vector<TEntFisKaydi> vouchers =
      PostCostOfGoodsSold(run, *provider, [this](const QString& text) { ShowStatus(text); });
  if (vouchers.empty()) return;
  ShowIntegrationVouchers(0, std::move(vouchers), GetMainForm(), Msg(kAccountingModule, msg::kVoucherList));
}
