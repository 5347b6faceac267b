/*
 * Builds the page of the stock card with its type, origin, excise, variant settings and the place
 * its warehouse issues are charged to. Most controls are bound to the card, and their exit
 * handlers hold the focus on a code that can't be found. The excise panel is the exception: it is
 * filled when the card changes and must be stored at the first stage of saving. A table of exit
 * kinds decides which lookup, link and check the charged code gets. The box for configurable stock
 * switches the fields that depend on it.
 */
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/dataset/write_checks.h"
#include "database/driver/statement_text.h"
#include "forms/links/form_link.h"
#include "forms/links/link_label.h"
#include "platform/ui/popup_menu.h"
#include "stock/cards/card_codes.h"
#include "stock/cards/card_jumps.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/card_rules.h"
#include "stock/cards/pages/card_page.h"
#include "stock/cards/pages/excise_panel.h"
#include "stock/cards/stock_card.h"
#include "stock/common/exit_codes.h"
#include "stock/costing/cost_settings.h"

namespace {

const LookupRequest kCostGroupLookup{"MALIGRUP", {{"GRUPKOD", 485}, {"ISIM", 487}}, 486};
const LookupRequest kVolumeLookup{"STHACIM", {{"GRUP_KOD", 1496}, {"GRUP_ISIM", 828}}, 1500};
const LookupRequest kRiskGroupLookup{"RISKLIMALZEMEGRUBU", {{"GRUP_KODU", 521}, {"GRUP_ADI", 828}}, 16073};
// Countries with a customs code; Oracle keeps an empty text as NULL.
LookupRequest CountryLookup() {
  return {
      "ULKESABIT",
      {{"BEYANULKEKODU", {5, 1735}}, {"ULKEKODU", {5, 1734}}, {"YEDEK9", {22, 1623}}, {"ULKEADI", {5, 1736}}},
      {22, 1589},
      "BEYANULKEKODU <>" + SQLEmptyValue(ftString, true)};
}
const LookupRequest kLinkedStockLookup{"ESNYAPSTSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};
const LookupRequest kVariantLookup{
    "ESNYAPMASEKR",
    {{"YAPKOD", 1983}, {"YAPACIK", 1984}, {"GECBASTAR", 1985}, {"GECBITTAR", 1986}, {"CLC_STOK_ADI", 1987}},
    1988};

// What an issue from the warehouse may be charged to: its codes, and the program that keeps them.
struct ExitKind {
  // Offered as the value of the AMBARCIKISYERI combo, and handed to KodAciklamasiGetir to say
  // which kind of code is to be found.
  char letter;
  int caption;
  LookupRequest lookup;
  int module;
  int program;
  // The control name that the link pairs with the card's code. For a stock, the link is module 4,
  // program 16, with STOK_KODUDB set to the code.
  const char* control;
};

// clang-format off
const ExitKind kExitKinds[] = {
    {exit_kind::kCostCentre, 16080,
     {"MASRAF", {{"MKOD", {1, 1171}}, {"SATMUHKOD", {1, 1461}}, {"MUHKOD", {1, 1173}}, {"ACIKLAMA", {1, 731}}}, {1, 1805}},
     1, 18, "masraf_kodu"},
    {exit_kind::kStock, 16081,
     {"STSABIT", {{"STOK_KODU", {1, 1039}}, {"STOK_ADI", {1, 1575}}}, {1, 1806}}, 4, 16, "STOK_KODUDB"},
    {exit_kind::kMainCostGroup, 16082,
     {"MALIANAG", {{"ANAKOD", {1, 1937}}, {"ANAISMI", {1, 1938}}}, {1, 1807}}, 28, 1, "ANAKOD"},
    {exit_kind::kCostGroup, 16083,
     {"MALIGRUP", {{"GRUPKOD", {1, 862}}, {"ISIM", {1, 841}}}, {1, 1808}}, 28, 2, "GRUPKOD"},
    {exit_kind::kFree, 16084,
     {"CASABIT", {{"CARI_KOD", {1, 943}}, {"CARI_ISIM", {1, 1122}}}, {1, 1804}}, 5, 2, "CARI_KOD"},
};
// clang-format on

std::vector<Choice> StockTypes() {
  using namespace stock_type;
  std::vector<Choice> types{{1188, kProduct},     {1189, kSemiFinished}, {1190, kSemiProduct},
                            {1191, kRawMaterial}, {1192, kPackaging},    {1193, kTradeGoods},
                            {1194, kOther},       {1443, kContractWork}};
  // Scrap is added last and only from version 7.0.0, so the indexes of the other types are the
  // same in each version.
  if (IsVersionAtLeast(7, 0, 0)) types.emplace_back(2638, kScrap);
  return types;
}

std::vector<Choice> LegalCategories() {
  return {{16090, 0}, {16091, 1}, {16092, 2}, {16093, 3}, {16094, 4}, {16095, 5}, {16096, 6}};
}

// The stock's type, origin and taxes, its variant settings, and where its issues are charged.
class Extras : public CardPage {
 public:
  using CardPage::CardPage;

  // The variants group's callback asks the excise panel for its kind group, which is null until
  // the panel's content is built. The same callback creates profile_item_, which
  // EnableVariantFields uses without a null test, so it has to run before the first CardChanged.
  Node Content() override {
    return Row{
        Column{Group(16070, Classification()), Spacer()}.Stretch(),
        Column{
            excise_.Content(),
            Group(16077, WarehouseExit()),
            Group(2038, Variants())
                .Name("gbEsnekYapilandirma")
                .Visible(GV().EsnekYapVarMi)
                .With([this](auto& group) { UrunProfilMenuEkle(group); }),
            Spacer(),
        }
            .Stretch(),
    };
  }

  void CardChanged() override {
    excise_.ShowCard();
    EnableVariantFields();
  }

  // The country's name needs a lookup, so it waits until the page is in front. CardChanged reaches
  // every page and should stay quick.
  void Load() override { MenseiAciklamasiniGoster(); }

  void BeforeSave(SaveCheck check) override {
    // The excise edit is unbound and otherwise stored only when it is left. Saving with the focus
    // still in it would lose the entry without this call, and the first stage is the one where
    // unbound values go into the card.
    if (check == SaveCheck::kValues) excise_.Store();
  }

 private:
  Node Classification() {
    // The cost group edit is hidden when costs are kept by branch.
    const bool own_cost_group = !SubeBazindaMaliyetMi();
    return Fields({
        {Label(551), Combo("TUR", StockTypes())},
        {Label(552),
         Edit("MGRUP").Lookup(kCostGroupLookup, "MaliGrupRehBtn").Visible(own_cost_group).OnExit([this] {
           // The group's existence matters only if one is entered and the card takes a cost group.
           // In other cases whatever the field holds lets the focus go.
           KeepFocusUnless(IsEmpty("MGRUP") || !TakesCostGroup(card_) || CostGroupExists(Text("MGRUP")),
                           card_msg::kNoSuchCode, Text("MGRUP"));
         })},
        {Label(16071), Combo("STOKMEVZUAT", LegalCategories()).Name("cmbMevzuat")},
        {Label(16072), Edit("MENSEI")
                           .Name("neMensei")
                           .Lookup(CountryLookup(), "rhbMensei")
                           .OnExit([this] {
                             // The name is refreshed before the test for an empty field. With the
                             // two swapped, emptying the field would skip the call and leave the
                             // former country's name beside it.
                             KeepFocusUnless(MenseiAciklamasiniGoster() || IsEmpty("MENSEI"),
                                             card_msg::kNoSuchCode, Text("MENSEI"));
                           })
                           .Beside(Description("neMenseiDesc").As(country_))},
        {Label(16073), Edit("RISKLIMALKODU").Name("neRMG").Lookup(kRiskGroupLookup).OnExit([this] {
           KeepFocusUnless(IsEmpty("RISKLIMALKODU") || RiskliMalzemeGrubuVarMi(Text("RISKLIMALKODU")),
                           card_msg::kNoSuchCode, Text("RISKLIMALKODU"));
         })},
        {Label(16074), Edit("GUMRUKTARIFEKODU")},
        {Label(16075), Edit("DAGITICI_KODU").Name("DagKod").Width(20)},
        {Label(1494),
         Edit("S_YEDEK2").Name("dbHacimKodu").Lookup(kVolumeLookup, "SpeedButton1").OnExit([this] {
           AddMissingVolumeCode();
         })},
        {Label(1478), Integer("L_YEDEK9").Name("BirimPuan")},
        {Label(1479), Number("F_YEDEK4", kdstMiktar).Name("ToplamPuan").OnExit([this] { CheckPoints(); })},
        {Check("C_YEDEK6", 1362).Name("agirlik")},
        {Check("FIKTIF_MAM", 1839).Name("dbcbFIKTIFMAM")},
        {Check("ATIK_URUN", 16076).Visible(IsVersionAtLeast(9, 0, 38))},
    });
  }

  Node WarehouseExit() {
    std::vector<Choice> kinds;
    // The combo gets its entries in the order of kExitKinds, and ChosenExitKind uses the combo's
    // index to read the same array. Leaving out or sorting entries here would pair a choice with
    // another kind's lookup.
    for (const ExitKind& kind : kExitKinds) kinds.emplace_back(kind.caption, kind.letter);
    // A function and not a fixed link, because the target program depends on the kind chosen in
    // the combo at that moment.
    const auto link = [this] {
      const ExitKind& kind = ChosenExitKind();
      return TKavFormLink{kind.module, kind.program, {{kind.control, Text("AMBARMASRAF")}}};
    };
    return Fields({
        {Label(16078), Combo("AMBARCIKISYERI", kinds).Name("cmbCikisYeri").As(exit_kind_)},
        {Label(16079).Link(link), Edit("AMBARMASRAF")
                                      .Name("dbedtMsrfMrk")
                                      .Width(20)
                                      .Lookup([this] { return ChosenExitKind().lookup; }, "rhbrMsrfMrk")
                                      .OnExit([this] { CheckExitCode(); })},
    });
  }

  Node Variants() {
    return Column{
        Row{
            Check("YAPILANDIR", 16085).Name("cbYapilandir").As(configurable_).OnChange([this] {
              EnableVariantFields();
            }),
            Check("SBOMVARMI", 16086).Name("cbSBOMVarMi").As(super_recipe_),
        },
        Fields({
                   {Label(1981).Link(ActStsabit, "dbBagliStokKod"),
                    Edit("BAGLISTOKKOD")
                        .Name("dbBagliStokKod")
                        .Width(20)
                        .Lookup([] { return kLinkedStockLookup.Where("1=1" + GetWorkPlaceMarker()); },
                                "rbBagliStokKod")
                        .OnExit([this] {
                          KeepFocusUnless(
                              IsEmpty("BAGLISTOKKOD") || IsConfigurableStock(Text("BAGLISTOKKOD")),
                              card_msg::kNotConfigured, Text("BAGLISTOKKOD"));
                        })},
                   {Label(1983), Edit("YAPKOD")
                                     .Name("dbYapKod")
                                     .Width(20)
                                     .Lookup([this] { return VariantsOfLinkedStock(); }, "rbYapKod")
                                     .OnExit([this] {
                                       KeepFocusUnless(IsEmpty("YAPKOD") ||
                                                           IsVariantOf(Text("YAPKOD"), Text("BAGLISTOKKOD")),
                                                       card_msg::kVariantInvalid);
                                     })},
               })
            .As(variant_link_),
    };
  }

  // Creates the menu item for the product profile. The item reads the card's code when it is
  // clicked, so one menu serves every card shown on the page.
  void UrunProfilMenuEkle(QWidget& group) {
    auto* menu = new TPopupMenu(&group, "Asortipop");
    profile_item_ = menu->Add("mnUrunProf", GetMessageText(2677), [this] { ShowProductProfile(Code()); });
    // The excise kind's group carries the menu, and so does the variants group beside it.
    if (TRadioGroup* kind = excise_.KindGroup()) menu->AttachTo(*kind);
    menu->AttachTo(group);
  }

  // Trimmed, so a field that holds only blanks counts as empty in the checks of this page, and
  // codes are looked up without blanks around them.
  QString Text(const char* field) const { return card_[field].AsString().trimmed(); }
  bool IsEmpty(const char* field) const { return Text(field).isEmpty(); }

  LookupRequest VariantsOfLinkedStock() const {
    // Limits the choice to variants of the stock now entered as the linked one. The exit handler
    // of YAPKOD tests the same pair with IsVariantOf, since a code can also be typed without the
    // lookup.
    return kVariantLookup.Where(FormatSQL("YPLNDRSTOKKOD = $0", Text("BAGLISTOKKOD")));
  }

  // Only what saving keeps can be entered.
  void EnableVariantFields() {
    // The two settings exclude each other. When the card is configurable, the linked stock, the
    // variant and the profile menu are open and the SBOMVARMI box is disabled; when it is not, the
    // reverse holds.
    super_recipe_->setEnabled(!configurable_->Checked());
    variant_link_->setEnabled(configurable_->Checked());
    profile_item_->setVisible(configurable_->Checked());
  }

  // False when the card names no known country.
  bool MenseiAciklamasiniGoster() {
    // An empty or unknown code gives no name, which clears the description as well, so no country
    // of an earlier card stays on view.
    const std::optional<QString> name = UlkeAdiBul(Text("MENSEI"));
    country_->SetText(name.value_or(""));
    return name.has_value();
  }

  // Unlike the other codes on this page, an unknown volume code is not refused but added to its
  // table, with no name asked for. An empty or known code leaves at once, before any right is
  // required.
  void AddMissingVolumeCode() {
    if (IsEmpty("S_YEDEK2") || FindCodeName("STHACIM", Text("S_YEDEK2"))) return;
    // Whoever may store this card may add its code; a reader may not.
    RequireRight(card_.State() == dsInsert ? kRightInsert : kRightUpdate);
    // Reached only if RequireRight has let the user through. The code is added now, on leaving the
    // edit, and does not wait for the card to be saved.
    AddCode("STHACIM", Text("S_YEDEK2"));
  }

  void CheckPoints() {
    const double per_unit = card_["L_YEDEK9"].AsFloat();
    const double total = card_["F_YEDEK4"].AsFloat();
    // Zero in either field means that there is nothing to compare, so the fields can be filled in
    // any order. With 5 per unit, a total of 3 keeps the focus, while 5 or more passes.
    KeepFocusUnless(per_unit == 0 || total == 0 || per_unit <= total, card_msg::kPointsAboveTotal);
  }

  // With nothing chosen the index is -1, which max turns into 0, so the lookup and the link fall
  // back to the first kind, the cost centre, and the array is never read before its start.
  const ExitKind& ChosenExitKind() const { return kExitKinds[std::max(exit_kind_->ItemIndex(), 0)]; }

  void CheckExitCode() {
    // The index is tested here as well, because ChosenExitKind would otherwise check the code as a
    // cost centre although no kind was chosen. Without a kind, any code is accepted.
    KeepFocusUnless(IsEmpty("AMBARMASRAF") || exit_kind_->ItemIndex() < 0 ||
                        KodAciklamasiGetir(ChosenExitKind().letter, Text("AMBARMASRAF")),
                    card_msg::kNoSuchCode, Text("AMBARMASRAF"));
  }

  // Takes the base class's card_, which is set before this member is built. The panel and the page
  // thus work on the same card, and the panel lives as long as the page.
  ExcisePanel excise_{card_};
  TCustomEdit* country_ = nullptr;
  TKavComboBox* exit_kind_ = nullptr;
  TKavCheckBox* configurable_ = nullptr;
  // Held as plain widgets, since only their enabled state is changed here. The variant link is the
  // whole group of fields, so one call switches both edits.
  QWidget* super_recipe_ = nullptr;
  QWidget* variant_link_ = nullptr;
  QAction* profile_item_ = nullptr;
};

}  // namespace

// The caller owns the page, which keeps references to the form and the card, so both must outlive
// it.
CardPagePtr ExtrasPage(TBasisKavForm& form, TXQuery& card) { return std::make_unique<Extras>(form, card); }
