// The options page: the list, its source, its calculation, units and currencies, and what its status lets the
// user change.
#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "platform/ui/focus.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/lists/price_list_form_support.h"

namespace {

namespace msg {
constexpr int kUnit = 757;
constexpr int kUnit4 = 2078;
constexpr int kUnit5 = 2079;
constexpr int kCalculations[] = {2883, 2884, 2441, 2885, 2886};
constexpr int kMargin = 1227;
constexpr int kCode = 2826;
constexpr int kDescription = 1746;
constexpr int kType = 2966;
constexpr int kStart = 953;
constexpr int kEnd = 954;
constexpr int kGroup = 1229;
constexpr int kGroupLookup = 1472;
constexpr int kGroupCode = 1474;
constexpr int kGroupName = 1473;
}  // namespace msg

constexpr int kMarginPosition = 5;  // fhtKarMarji, the entry after the five calculations

const LookupRequest kGroupLookup{
    "FIATGRUP", {{"FGRUP", msg::kGroupCode}, {"GACIKLAMA", msg::kGroupName}}, msg::kGroupLookup};

}  // namespace

Node TFrmStokFiyatYonetim::OptionsPage() {
  std::vector<Choice> types;
  for (const auto& [text, value] : editor_->PriceTypes()) types.emplace_back(text, QString::number(value));
  std::vector<Choice> sources;
  for (const auto& [text, value] : editor_->SourceTypes()) sources.emplace_back(text, QString::number(value));
  std::vector<Choice> calculations;
  for (const int message : msg::kCalculations) calculations.emplace_back(message, int(calculations.size()));
  Row unit_row{};
  std::vector<Node> unit_nodes;
  const int unit_messages[5] = {msg::kUnit, msg::kUnit, msg::kUnit, msg::kUnit4, msg::kUnit5};
  for (int i = 0; i < 5; ++i)
    unit_nodes.push_back(Check("cblistOlcuBirim" + QString::number(i + 1),
                               i < 3 ? QString::number(i + 1) + ". " + GetMessageText(unit_messages[i])
                                     : GetMessageText(unit_messages[i]))
                             .As(units_[i]));
  std::vector<Node> currency_nodes;
  currencies_.assign(editor_->Currencies().size(), nullptr);
  for (int i = 0; i < editor_->Currencies().size(); ++i)
    currency_nodes.push_back(
        Check("cblistDoviz" + QString::number(i), editor_->Currencies()[i].section('=', 1))
            .As(currencies_[i]));
  return Column{
      Group(-97546,
            Fields({
                       {Label(msg::kCode),
                        Edit("neFiyatListeKod")
                            .As(code_)
                            .MaxLength(kPriceListCodeLength)
                            .Visible(editor_->Detailed())
                            .Button("rbFiyatListeKod", [this] { ListCodeLookup(code_, type_); })
                            .OnExit([this] { LoadFiyatListesi(); })},
                       {Label(msg::kDescription), Edit("dbFiyatListeAcik").As(description_).Width(40)},
                       {Label(msg::kType), Combo("cmbFiyatTipi", types).As(type_)},
                       {Label(msg::kStart), Date("dtBasTar").Calendar().As(start_).OnExit([this] {
                          PnlFiyatBilgiDetaysizExit();
                        })},
                       {Label(msg::kEnd),
                        Date("cxBitTar").Calendar().As(end_).OnExit([this] { PnlFiyatBilgiDetaysizExit(); })},
                       {Label(msg::kGroup),
                        Edit("FiyatGrup").As(group_).Lookup(kGroupLookup, "FiyatGrupRhb").OnExit([this] {
                          price_list_form::RequireRow("SELECT FGRUP FROM FIATGRUP WHERE FGRUP = ",
                                                      group_->Text().trimmed());
                          PnlFiyatBilgiDetaysizExit();
                        })},
                   })
                .Columns(2))
          .Name("PnlTemelBilgi"),
      Group(-97545,
            Fields({
                       {Check("chkFiyatKaynakListedenGetir", -97544)
                            .As(from_source_)
                            .OnChange([this] { SourceRule(); })
                            .OnExit([this] { SourceRule(); })},
                       {Label(-97543), Combo("cmbKaynakFiyatTipi", sources).As(source_type_).OnChange([this] {
                          SourceTypeRule();
                        })},
                       {Label(msg::kCode), Edit("neKaynakFiyatListeKod")
                                               .As(source_code_)
                                               .Visible(editor_->Detailed())
                                               .Button("rbKaynakFiyatListeKod",
                                                       [this] { ListCodeLookup(source_code_, source_type_); })
                                               .OnExit([this] {
                                                 const QString code = source_code_->Text().trimmed();
                                                 const int side = source_type_->Value().isEmpty()
                                                                      ? lftAlisSatis
                                                                      : source_type_->Value().toInt();
                                                 if (!code.isEmpty() &&
                                                     !FiyatListeKoduVarMi(code,
                                                                          static_cast<unsigned char>(side)))
                                                   Abort();
                                               })},
                       {Label(msg::kStart),
                        Date("dtKaynakBasTar").Calendar().As(source_start_).Visible(!editor_->Detailed())},
                       {Label(msg::kEnd),
                        Date("dtKaynakBitTar").Calendar().As(source_end_).Visible(!editor_->Detailed())},
                       {Label(msg::kGroup), Edit("neKaynakFiyatGrup")
                                                .As(source_group_)
                                                .Visible(!editor_->Detailed())
                                                .Lookup(kGroupLookup, "rbkaynakFiyatGrup")
                                                .OnExit([this] {
                                                  price_list_form::RequireRow(
                                                      "SELECT FGRUP FROM FIATGRUP WHERE FGRUP = ",
                                                      source_group_->Text().trimmed());
                                                })},
                   })
                .Columns(2)),
      Group(-97541, Fields({
                               {Check("chkFiyatDegistirilsin", -97542)
                                    .As(change_)
                                    .OnChange([this] { ChangeRule(); })
                                    .OnExit([this] { ChangeRule(); })},
                               {Label(-97541),
                                Combo("cmbHesaplamaTipi", calculations).As(calculation_).OnChange([this] {
                                  ChangeRule();
                                })},
                               {Label(-97540), Number("neHesaplamaDeger", kdstOran).As(value_)},
                           })
                        .Columns(3)),
      Group(-97539, Row{Row(unit_nodes), Spacer(), CheckAllButtons("Olcu", units_)})
          .Name("GrpOlcuBirim")
          .Visible(editor_->Detailed()),
      Group(-97538, Row{Row(currency_nodes), Spacer(), CheckAllButtons("Doviz", currencies_)}),
  };
}

// "&Hepsi" ticks every item of a list, "Hiç&biri" none.
template <typename Boxes>
Node TFrmStokFiyatYonetim::CheckAllButtons(const QString& list, Boxes& boxes) {
  const auto tick = [&boxes](bool on) {
    for (TKavCheckBox* box : boxes) box->SetChecked(on);
  };
  return Row{Button("btn" + list + "Hepsi", -97559).OnClick([tick] { tick(true); }),
             Button("btn" + list + "Hicbiri", -97560).OnClick([tick] { tick(false); })};
}

void TFrmStokFiyatYonetim::ListCodeLookup(TCustomEdit* edit, TKavComboBox* side) {
  const int type = side->Value().isEmpty() ? lftAlisSatis : side->Value().toInt();
  LastLookupValue().clear();
  FiyatListeKoduRehberiAc(
      TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(static_cast<unsigned char>(type)), false);
  if (!LastLookupValue().isEmpty()) edit->SetText(LastLookupValue());
  SetFocus(edit);
}

void TFrmStokFiyatYonetim::ShowOptions() {
  const PriceListOptions& o = editor_->Options();
  price_code_->SetText(o.FiyatKodu);
  code_->SetText(o.FiyatListeKodu);
  description_->SetText(o.Aciklama);
  type_->SetValue(o.FiyatTipi < 0 ? QString() : QString::number(o.FiyatTipi));
  start_->SetAsDate(o.BasTar);
  end_->SetAsDate(o.BitTar == kNoPriceListDate ? 0 : o.BitTar);
  group_->SetText(o.FiyatGrup);
  from_source_->SetChecked(o.KaynakListedenGetir);
  source_type_->SetValue(o.KaynakFiyatTipi < 0 ? QString() : QString::number(o.KaynakFiyatTipi));
  source_code_->SetText(o.KaynakFiyatListeKodu);
  source_group_->SetText(o.KaynakFiyatGrup);
  change_->SetChecked(o.FiyatlarDegistirilsin);
  UpdateMarginEntry(o.KaynakListedenGetir);
  calculation_->SetItemIndex(std::min<int>(o.HesaplamaTipi, int(calculation_->Items().size()) - 1));
  value_->SetText(o.HesaplamaDeger == 0 ? QString() : FloatToStr(o.HesaplamaDeger));
  for (int i = 0; i < 5; ++i) units_[i]->SetChecked(o.Birimler[i]);
  for (size_t i = 0; i < currencies_.size(); ++i)
    currencies_[i]->SetChecked(i < o.Dovizler.size() && o.Dovizler[i]);
  variants_->SetChecked(o.EsnekYapilandirma);
  SourceRule();
  ChangeRule();
  ApplyListeFiyatDurum();
}

void TFrmStokFiyatYonetim::ReadOptions() {
  PriceListOptions& o = editor_->Options();
  o.FiyatListeKodu = code_->Text().trimmed();
  o.Aciklama = description_->Text();
  o.FiyatTipi = type_->Value().isEmpty() ? -1 : type_->Value().toInt();
  o.BasTar = start_->AsDate();
  o.BitTar = end_->IsEmpty() ? kNoPriceListDate : end_->AsDate();
  o.FiyatGrup = group_->Text().trimmed();
  o.KaynakListedenGetir = from_source_->Checked();
  o.KaynakFiyatTipi = source_type_->Value().isEmpty() ? -1 : source_type_->Value().toInt();
  o.KaynakFiyatListeKodu = source_code_->Text().trimmed();
  o.KaynakBasTar = source_start_->AsDate();
  o.KaynakBitTar = source_end_->AsDate();
  o.KaynakFiyatGrup = source_group_->Text().trimmed();
  o.FiyatlarDegistirilsin = change_->Checked();
  o.HesaplamaTipi = static_cast<TFiyatHesaplamaTipi>(std::max(0, calculation_->ItemIndex()));
  o.HesaplamaDeger = value_->AsFloat();
  for (int i = 0; i < 5; ++i) o.Birimler[i] = units_[i]->Checked();
  o.Dovizler.assign(currencies_.size(), false);
  for (size_t i = 0; i < currencies_.size(); ++i) o.Dovizler[i] = currencies_[i]->Checked();
  o.EsnekYapilandirma = variants_->Checked();
  o.FiyatKodu = price_code_->Text().trimmed();
}

void TFrmStokFiyatYonetim::LoadFiyatListesi() {
  if (code_->IsEmpty()) return;
  ReadOptions();
  const bool numbered = editor_->LoadByCode(code_->Text());
  ShowOptions();
  if (numbered) SetFocus(code_);
}

void TFrmStokFiyatYonetim::PnlFiyatBilgiDetaysizExit() {
  if (editor_->Detailed()) return;
  ReadOptions();
  if (editor_->Options().FiyatTipi < 0) return;
  editor_->LoadByHeader();
  ApplyListeFiyatDurum();
}

// What the list's status lets the user change.
void TFrmStokFiyatYonetim::ApplyListeFiyatDurum() {
  const TListeFiyatDurumu status = editor_->Status();
  const bool detailed = editor_->Detailed();
  priced_only_->setVisible(status == lftDurumEdit);
  priced_only_->SetChecked(status == lftDurumEdit);
  const auto reset_stocks = [this] {
    stock_grid_->SetFooterKind(0, fkNone);
    PrepareStokKisit();
    stock_grid_->ClearFilter();
    editor_->ResetStockChoice();
    BindStocks();
    PrepareStokSecimColumns();
  };
  const auto reset_branches = [this] {
    editor_->ResetBranchChoice();
    BindBranches();
  };
  switch (status) {
    case lftDurumInsert:
      if (detailed) {
        for (QWidget* control : std::initializer_list<QWidget*>{start_, end_, type_, group_})
          control->setEnabled(true);
        if (type_->Items().size() == 1) type_->SetItemIndex(0);
        reset_branches();
      }
      change_->SetChecked(false);
      from_source_->setEnabled(true);
      variants_->SetChecked(false);
      reset_stocks();
      break;
    case lftDurumBrowse:
      if (detailed) {
        start_->setEnabled(false);
        end_->setEnabled(false);
        branch_page_->SetTabVisible(false);
        stock_page_->SetTabVisible(false);
      }
      break;
    case lftDurumEdit:
      if (detailed) type_->setEnabled(false);
      change_->SetChecked(false);
      from_source_->SetChecked(false);
      from_source_->setEnabled(false);
      source_type_->SetValue({});
      source_code_->SetText({});
      reset_branches();
      reset_stocks();
      break;
    case lftDurumInactive:
      break;
  }
  SourceRule();
  ChangeRule();
  // What the price page's tool bar offers.
  const bool marks = status != lftDurumBrowse;
  for (QWidget* button : {mark_button_, unmark_button_, reflect_button_, save_button_, import_button_})
    button->setEnabled(marks);
}

// The source's controls follow its box; the source list code needs a source type as well.
void TFrmStokFiyatYonetim::SourceRule() {
  const bool on = from_source_->Checked();
  for (QWidget* control :
       std::initializer_list<QWidget*>{source_type_, source_start_, source_end_, source_group_})
    control->setEnabled(on);
  source_code_->setEnabled(on && !source_type_->Value().isEmpty());
  UpdateMarginEntry(on);
}

void TFrmStokFiyatYonetim::SourceTypeRule() {
  source_code_->setEnabled(!source_type_->Value().isEmpty());
  UpdateMarginEntry(from_source_->isEnabled());
}

// A profit margin can be taken only on purchase prices copied from a source.
void TFrmStokFiyatYonetim::UpdateMarginEntry(bool offered) {
  const QString side = source_type_->Value();
  const bool shown = calculation_->Items().size() > kMarginPosition;
  if (!offered || side == QString::number(lftSatis)) {
    if (!shown) return;
    const int chosen = calculation_->ItemIndex();
    QStringList items = calculation_->Items();
    items.removeLast();
    QStringList values = calculation_->Values();
    values.removeLast();
    calculation_->SetItems(items, values);
    calculation_->SetItemIndex(chosen >= kMarginPosition ? 0 : chosen);
  } else if (side == QString::number(lftAlis) && !shown) {
    calculation_->AddItem(GetMessageText(msg::kMargin), QString::number(kMarginPosition));
  }
  ChangeRule();
}

// The calculation follows its box; a profit margin needs no value.
void TFrmStokFiyatYonetim::ChangeRule() {
  const bool on = change_->Checked();
  calculation_->setEnabled(on);
  value_->setEnabled(on && calculation_->ItemIndex() != kMarginPosition);
}
