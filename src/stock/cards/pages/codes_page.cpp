/*
 * Builds the page of the stock card that holds its classification codes, scanned codes,
 * dimensions, supplier and branch. The bound controls write to the card themselves, and exit
 * handlers then test the new value, show its name beside it, or hold the focus. A classification
 * code that has no definition yet can be defined on the spot, depending on the stock parameters.
 * The classification tables are handled by index, which ties together the table, its controls and
 * its name box. The branch panel is driven by the page's own events, and is checked at the branch
 * stage of saving.
 */
#include "controls/dialogs/group_input.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/driver/database_errors.h"
#include "forms/links/link_label.h"
#include "stock/cards/barcodes.h"
#include "stock/cards/card_codes.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/pages/card_page.h"

namespace {

constexpr int kNewGroupCaption = 680;
constexpr int kAccountsModule = 5;
constexpr int kCodeNameTitle = 384;
constexpr int kNextBarcodeHint = 3423;

const LookupRequest kSupplierLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};
const LookupRequest kProducerLookup{"{$DO_NOT_CHANGE_LOOK_UP_DEFINITION}STSABIT",
                                    {{"URETICI_KODU", 519}, {"STOK_KODU", 506}},
                                    1076,
                                    "URETICI_KODU IS NOT NULL"};

// In the order of kCodeTables.
struct CodeControls {
  const char* name;
  const char* lookup_button;
  TKavLinkAction link;
};
// A table added to kCodeTables needs its entry here at the same index. The array takes its size
// from there, so a forgotten entry would still compile and leave null names.
constexpr std::array<CodeControls, kCodeTables.size()> kCodeControls{{
    {"GRUP_ISIM", "StokGrpRehberBtn", ActStokGrupKod},
    {"KOD_1_ISIM", "StokKod1RehberBtn", ActStokKod1},
    {"KOD_2_ISIM", "StokKod2RehberBtn", ActStokKod2},
    {"KOD_3_ISIM", "SpeedButton3", ActStokKod3},
    {"KOD_4_ISIM", "SpeedButton2", ActStokKod4},
    {"KOD_5_ISIM", "SpeedButton4", ActStokKod5},
}};

// Compares addresses, not contents, so the argument must be a reference into kCodeTables. A copy
// of the first entry would not count as the group table.
bool IsGroupTable(const CodeTable& codes) { return &codes == &kCodeTables.front(); }

void AskForCodeName(const CodeTable& codes, const QString& code) {
  const bool group = IsGroupTable(codes);
  TGrInput_Form(GetMessageText(group ? kNewGroupCaption : codes.label), GetMessageText(codes.label),
                group ? GetMessageText(codes.name_title) : Msg(kAccountsModule, kCodeNameTitle), codes.table,
                code)
      .ShowModal();
}

// What classifies and identifies the stock, and whom the card belongs to.
class Codes : public CardPage {
 public:
  Codes(TBasisKavForm& form, TXQuery& card, TNotifyEvent save)
      : CardPage(form, card), save_(std::move(save)) {}

  // The As calls fill the pointers that the other methods use without a null test, so the content
  // has to be built before any of them runs.
  Node Content() override {
    return Column{
        Row{
            Column{Group(16030, Succession()), Group(16031, ScannedCodes()), Group(16032, Dimensions()),
                   Spacer()},
            Column{
                Group(16033, Classification()),
                Group(16034, Use(new TSubeIsletme(card_)).Name("SubeIsl").As(branch_)),
                Spacer(),
            }
                .Stretch(),
        },
        ShadowEdit("Golgetext2").OnEnter(save_),
    };
  }

  bool Prepare() override {
    branch_->AfterOpen();
    return true;
  }

  // At the holding the panel would put the card in the session's branch, which belongs to no unit.
  void NewCard() override {
    if (!GV().HoldingMi() || GetPrgParamBool("GENEL", "ISLETMEDESUBEDEORTAK")) branch_->AfterInsert();
  }

  void CardChanged() override { branch_->AfterDataChange(); }

  void Load() override { Kart2IsimleriniGoster(); }

  void BeforeSave(SaveCheck check) override {
    if (check != SaveCheck::kBranch) return;
    // The branch's own error puts the focus on the branch code, and every other failure on the
    // business unit. The focus is moved first because RaiseWarning does not come back.
    const TSubeIsletme::CheckResult result = branch_->BeforePost();
    if (result == TSubeIsletme::kValid) return;
    SetFocus(result == TSubeIsletme::kBadBranch ? &branch_->SubeKodu() : &branch_->IsletmeKodu());
    RaiseWarning(card_msg::kNoSuchBranch);
  }

 private:
  static Node Succession() {
    return Fields({
        {Label(16035), Edit("ONCEKI_KOD").Width(22)},
        {Label(16036), Edit("SONRAKI_KOD").Width(22)},
        {Label(16037), Edit("SONSTOKKODU").Width(22).ReadOnly()},
    });
  }

  // The producer code is tested twice in different ways: CheckProducerCode compares it when the
  // edit is left, and CompleteCode uses RepeatsOwnCode for it, since its field name does not start
  // with BARKOD.
  Node ScannedCodes() {
    return Fields({
        {Label(519), Edit("URETICI_KODU")
                         .Width(22)
                         .Lookup(kProducerLookup, "UretRehBtn")
                         .OnExit([this] { CheckProducerCode(); })
                         .Beside(CheckDigitBox("CDigit_Uretici", card_, "URETICI_KODU"))},
        {Label(16038), Barcode("1")},
        {Label(16039), Barcode("2")},
        {Label(16040), Barcode("3")},
    });
  }

  Node Barcode(const QString& number) {
    // The field name is a local, so the click handler below takes it by value. For number 2 the
    // edit, the button and the box all work on BARKOD2.
    const QString field = "BARKOD" + number;
    return Edit(field)
        .Width(22)
        .Beside(ToolButton("btnBarcode" + number, kNextBarcodeHint, kbtnAdd).IconOnly().OnClick([=, this] {
          ProposeBarcode(field);
        }))
        .Beside(CheckDigitBox("CDigit_Bar" + number, card_, field));
  }

  static Node Dimensions() {
    return Fields({
                      {Label(1368), Number("EN", kdstMiktar).Name("StEN").Width(9)},
                      {Label(16041), Number("BIRIM_AGIRLIK", kdstMiktar).Width(9)},
                      {Label(1369), Number("BOY", kdstMiktar).Name("stBOY").Width(9)},
                      {Label(528), Number("NAKLIYET_TUT", kdstTutar).Name("NAKLIYE_TUT").Width(9)},
                      {Label(16042), Number("GENISLIK", kdstMiktar).Width(9)},
                      {Label(526), Number("KUL_MIK", kdstOran)
                                       .Width(9)
                                       .Visible(GetPrgParamBool("FATURA", "GUMUSTEVKIFATUYGULAMASI"))},
                  })
        .Columns(2);
  }

  Node Classification() {
    std::vector<FieldEntry> entries{{Label(518).Link(ActCasabit, "SATICI_KODU"),
                                     Edit("SATICI_KODU")
                                         .Width(12)
                                         .Lookup(kSupplierLookup, "CariRehberBtn")
                                         .OnExit([this] { CheckSupplier(); })
                                         .Beside(Description("SATICI_ISIM").As(supplier_name_))}};
    // One index links three arrays. Index 2, for example, joins the third code table to the button
    // StokKod2RehberBtn and the name box KOD_2_ISIM, whose pointer goes into code_names_[2]. The
    // exit handler captures the index by value, because the loop's variables are gone by the time
    // it runs.
    for (size_t index = 0; index < kCodeTables.size(); ++index) {
      const CodeTable& codes = kCodeTables[index];
      const CodeControls& controls = kCodeControls[index];
      const LookupRequest lookup{
          codes.table, {{"GRUP_KOD", codes.label}, {"GRUP_ISIM", codes.name_title}}, codes.lookup_caption};
      entries.emplace_back(Label(codes.label).Link(controls.link, codes.field),
                           Edit(codes.field)
                               .Width(12)
                               .Lookup(lookup, controls.lookup_button)
                               .OnExit([this, index] { CodeLeft(kCodeTables[index], *code_names_[index]); })
                               .Beside(Description(controls.name).As(code_names_[index])));
    }
    return Fields(entries);
  }

  // Only shows names and refuses nothing, so a card with an unknown code can still be viewed. A
  // name that isn't found becomes an empty text, which also removes the name left by the card
  // before.
  void Kart2IsimleriniGoster() {
    supplier_name_->SetText(FindAccountName(card_["SATICI_KODU"].AsString()).value_or(""));
    for (size_t index = 0; index < kCodeTables.size(); ++index) {
      const CodeTable& codes = kCodeTables[index];
      code_names_[index]->SetText(FindCodeName(codes.table, card_[codes.field].AsString()).value_or(""));
    }
  }

  // Unless the parameters ask for an account, the supplier is any text, and no one is named for it.
  void CheckSupplier() {
    const QString code = card_["SATICI_KODU"].AsString().trimmed();
    const bool account = GetCachedQuery(PRM_STOK).Yes("SATICI");
    // The account is looked up only if the parameter asks for one. With the parameter on, an
    // unknown code gives no name and keeps the focus; with it off, the same code passes and the
    // name stays empty. An empty code passes either way.
    const std::optional<QString> name = account ? FindAccountName(code) : std::nullopt;
    supplier_name_->SetText(name.value_or(""));
    KeepFocusUnless(name || code.isEmpty() || !account, card_msg::kNoSuchAccount, code);
  }

  void CodeLeft(const CodeTable& codes, TCustomEdit& name) {
    const QString code = card_[codes.field].AsString();
    // Cleared before DefineCode, which may abort and would otherwise leave the former code's name
    // beside the new code.
    name.Clear();
    if (!code.isEmpty() && !FindCodeName(codes.table, code)) DefineCode(codes, code);
    // Looked up again because DefineCode may have just added the code. If the code was refused or
    // could not be added, nothing is found and the name stays empty.
    name.SetText(FindCodeName(codes.table, code).value_or(""));
  }

  // Handles a code that its table lacks, and the order of the steps matters. If codes must be
  // defined beforehand, the first line aborts and the focus stays. Otherwise ING_ISIM leads to the
  // dialog that asks for the names. Only without it is the code added directly, after the lock for
  // inserting has been checked.
  void DefineCode(const CodeTable& codes, const QString& code) {
    KeepFocusUnless(!CodesMustBeDefined(), card_msg::kNoSuchCode, code);
    if (GetCachedQuery(PRM_STOK).Yes("ING_ISIM")) return AskForCodeName(codes, code);
    if (!CheckDateLock(kStockModule, codes.program, LockOperation::kInsert, {.show = false})) {
      // The user may not add the code, so it is taken out of the card and the focus may move on.
      // This differs from the first line of the method, which keeps both the code and the focus.
      card_[codes.field].Clear();
      return ShowInfo(IsGroupTable(codes) ? card_msg::kMayNotAddGroup : card_msg::kMayNotAddCode,
                      GetMessageText(codes.label));
    }
    // A database error while adding is shown and goes no further. The code stays in the card, and
    // CodeLeft carries on to look for its name.
    try {
      AddCode(codes.table, code);
    } catch (const EKavDataBaseError& error) {
      ShowInfo(GetMessageText(card_msg::kCodeNotAdded) + kLineBreak + error.Message());
    }
  }

  void CheckProducerCode() {
    const TField& code = card_["URETICI_KODU"];
    // Only a code changed in this edit is compared, so a card whose stored producer code is shared
    // with another can be opened and left without a warning.
    if (code.AsString().isEmpty() || !code.Modified() || !GetCachedQuery(PRM_STOK).Yes("URETICI_K")) return;
    if (IsCodeTaken(card_, "URETICI_KODU", code.AsString())) RaiseWarning(card_msg::kCodeInUse);
  }

  void ProposeBarcode(const QString& field) {
    // Brings text still being typed into the field, so that the next barcode follows what the user
    // sees and not the value stored before.
    card_.UpdateRecord();
    card_[field] = NextBarcodeInSeries(field, card_[field].AsString());
    card_[field].FocusControl();
  }

  TNotifyEvent save_;
  TSubeIsletme* branch_ = nullptr;
  TCustomEdit* supplier_name_ = nullptr;
  // One name box for each code table, at the table's index. Null until Classification has been
  // built.
  std::array<TCustomEdit*, kCodeTables.size()> code_names_{};
};

}  // namespace

CardPagePtr CodesPage(TBasisKavForm& form, TXQuery& card, TNotifyEvent save) {
  return std::make_unique<Codes>(form, card, std::move(save));
}
