/*
 * Runs an entry screen of three nested levels (documents, the lines of a document, the packaging
 * rows of a line) over the lists held by one engine. Showing a document loads its lines and
 * showing a saved line loads its packaging, so a page works on what the page before it made
 * active. At each level an active_ pointer marks the item being edited; it points into an engine
 * list or at a draft owned by the matching new_ member, so it must be set again or dropped when
 * that list is refilled or the draft freed. The save methods check the boxes, hand the item to the
 * engine and empty the panel. Opened from an invoice, the screen finds or creates the document
 * itself and starts on the lines page.
 */
#include "stock/gekap/gekap_entry_form.h"

#include <QAbstractButton>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/session/session.h"
#include "forms/links/link_label.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "stock/gekap/gekap_invoices.h"
#include "stock/gekap/gekap_messages.h"

namespace {

namespace msg {
constexpr int kCarryAmounts = 16560;
constexpr int kPrimaryPackaging = 16561;
}  // namespace msg

using DocumentPtr = std::unique_ptr<TBelgeItem>;
using LinePtr = std::unique_ptr<TBelgeKalem>;
using PackagingPtr = std::unique_ptr<TAmbalaj>;

// Offers the rows of STSABIT with one STOKMEVZUAT value: extra lines pass 5, packaging passes 6.
// Callers take Key() as the stock code, so STOK_KODU has to stay the first column.
LookupRequest StockLookup(int legislation) {
  return {"STSABIT",
          {{"STOK_KODU", gekap_msg::kStockCode}, {"STOK_ADI", gekap_msg::kStockName}},
          gekap_msg::kStockLookup,
          FormatSQL(" STOKMEVZUAT=#0 ", legislation)};
}

// The number as it is shown, thousands separators and all; nothing for what is no number.
std::optional<double> ReadNumber(const QString& text) {
  // Thousands separators go first because the boxes are filled with formatted text. With "." as
  // that separator, "1.234,5" is parsed as "1234,5".
  QString plain = text.trimmed();
  plain.remove(FormatSettings().ThousandSeparator);
  return TryStrToFloat(plain);
}

QString Shown(TKDSType kind, double value, const QWidget* form) {
  return FloatToStrDec(GetDecimals(kind), GetFormDecimalType(form) == notSifirGosterme, value);
}

// The order is part of the contract: handlers cast the combo's index straight to TGekapDurum, so
// entry 0 has to be gdBey, entry 1 gdHesBey and entry 2 gdYok. Packaging leaves out the last one,
// which keeps the other two indexes the same.
std::vector<Choice> StateChoices(bool with_not_subject) {
  std::vector<Choice> choices{GekapDurumMessage(gdBey), GekapDurumMessage(gdHesBey)};
  if (with_not_subject) choices.emplace_back(GekapDurumMessage(gdYok));
  return choices;
}

std::vector<DropDownItem> TextsOf(std::initializer_list<std::pair<int, int>> values) {
  std::vector<DropDownItem> items;
  for (const auto& [value, message] : values) items.push_back({value, GetMessageText(message)});
  return items;
}

// Finds an item by its address, not by its contents, so the pointer must still be the one that the
// list owns. Gives -1 when no entry matches.
template <typename Item>
int IndexOf(const std::vector<std::unique_ptr<Item>>& list, const Item* item) {
  for (int index = 0; index < std::ssize(list); ++index)
    if (list[index].get() == item) return index;
  return -1;
}

}  // namespace

// The flag is only stored here and takes effect in DoShow. A caller that passes true has to fill
// IthalatFisno and IthalatCari, or StharIncKeyNo with fFaturaMik and fFaturaOlcuBr, before the
// form is shown, since they are read at that point.
TfrmGekapGiris::TfrmGekapGiris(const FormOrigin& origin, bool from_invoice)
    : TFormChild(origin), from_invoice_(from_invoice) {}

void TfrmGekapGiris::BuildScreen() {
  SetContent(Tabs{
      Page(9364, DocumentsPage()).Name("tsBelgeler").As(documents_page_),
      Page(gekap_msg::kLinesPage, LinesPage()).Name("tsKalemler").As(lines_page_),
      Page(gekap_msg::kPackagingPage, PackagingPage()).Name("tsAmbalaj").As(packaging_page_),
  }
                 .Name("pgMain")
                 .As(pages_)
                 .OnChange([this] { PageChanged(); }));
  // The line number is never typed, only chosen through its button.
  if (auto* choose = findChild<QAbstractButton*>("RehberBtn1")) choose->setEnabled(true);
  UseRecordCommands(kAllButtonsOn);
  // The grids are bound to the engine's lists while the pages are built, so filling a list is not
  // enough: ApplyChanges has to follow for the grid to take up the new contents. The same pair of
  // steps recurs wherever a list changes.
  engine_.FillBelgeList();
  documents_grid_->ApplyChanges();
}

Node TfrmGekapGiris::DocumentsPage() {
  // Runs when the link is followed, so it takes the type, number and account then on screen.
  // Imports and purchases both open the purchase invoice form.
  const auto link = [this] {
    return TKavFormlinkFactory::GetKavLink(DocumentType() == btSatis ? ActSatFat : ActAlisFat,
                                           {number_->Text(), account_->Text()});
  };
  return Column{
      Fields({
          {Label(gekap_msg::kDocumentType),
           Combo("cmbBelgeTipi", {gekap_msg::kImport, gekap_msg::kPurchase, gekap_msg::kSale})
               .Index(btAlis)
               .As(type_)
               .OnChange([this] {
                 // A number and account belong to an invoice of one type, so choosing another type
                 // empties both. Code that sets the type as well as these boxes therefore sets the
                 // type first.
                 number_->SetText({});
                 account_->SetText({});
               })},
          {Label(Msg(gekap_msg::kInvoiceModule, gekap_msg::kInvoiceNumber)).Link(link),
           Edit("edtFatNo")
               .Width(16)
               .MaxLength(15)
               .As(number_)
               .Button("FatRehBtn", [this] { ChooseInvoice(); })},
          {Label(gekap_msg::kAccount), Edit("edtCari").Width(16).MaxLength(15).As(account_)},
      }),
      ShadowEdit("GolgeText").OnEnter([this] { SaveDocument(); }),
      ListGrid({{.DataField = "TipInt",
                 .Title = gekap_msg::kDocumentType,
                 .GridColumnType = CtypeDropDown,
                 .Items = TextsOf({{btIthalat, gekap_msg::kImport},
                                   {btAlis, gekap_msg::kPurchase},
                                   {btSatis, gekap_msg::kSale}})},
                {"BelgeNo", gekap_msg::kDocumentNumber},
                {"CariKodu", gekap_msg::kAccount},
                {"Tarih", gekap_msg::kDate, kdstNone, CtypeDate},
                {"StokTutar", gekap_msg::kGoodsFee, kdstTutar},
                {"AmbalajTutar", gekap_msg::kPackagingFee, kdstTutar}})
          .Name("grdBelgelerView1")
          .As(documents_grid_)
          .OnDblClick([this] { ShowDocument(documents_grid_->FocusedRecord()); })
          .Bind([this](TKavrelCxGrid& grid) {
            // The names here have to match the DataField names of the columns above. The type is
            // taken from TipInt, an integer like the values that TextsOf pairs with the drop-down
            // texts.
            grid.BindToList(
                engine_.BelgeList,
                {{"TipInt", [](const DocumentPtr& document) { return document->TipInt; }},
                 {"BelgeNo", [](const DocumentPtr& document) { return document->BelgeNo; }},
                 {"CariKodu", [](const DocumentPtr& document) { return document->CariKodu; }},
                 {"Tarih", [](const DocumentPtr& document) { return VarFromDateTime(document->Tarih); }},
                 {"StokTutar", [](const DocumentPtr& document) { return document->StokTutar; }},
                 {"AmbalajTutar", [](const DocumentPtr& document) { return document->AmbalajTutar; }}});
          }),
  };
}

// The quantity, unit, fee, state and legal basis of a line (suffix "") or a packaging row ("2").
Node TfrmGekapGiris::ItemPanel(const QString& suffix, const std::vector<Choice>& states) {
  // The suffix becomes part of each control's name, and the handlers find the controls again by
  // those names. "edtMiktar" with suffix "2" is the "edtMiktar2" that SavePackaging reads, so a
  // renamed control must be renamed in the lookups too.
  const bool line = suffix.isEmpty();
  const auto read_only = [](const QString& name) { return Edit(name).Unbound().ReadOnly(); };
  return Fields({
                    {Label(gekap_msg::kQuantity),
                     Row{Edit("edtMiktar" + suffix).Unbound().Width(14).OnExit([this, line] {
                           line ? LineQuantityLeft() : PackagingQuantityLeft();
                         }),
                         Combo("cmbOlcuBr" + suffix).Width(10).OnChange([this, line] {
                           // A line treats its unit and quantity separately, as a bad quantity
                           // stops the user there. Packaging sends both changes through one
                           // handler, which reads the two boxes together.
                           line ? LineUnitLeft() : PackagingQuantityLeft();
                         })}
                         .Name(line ? "pnlMiktar" : "pnlAmbMiktar")},
                    {Label(gekap_msg::kUnitFee), read_only("edtBirimFiyat" + suffix)
                                                     .Width(14)
                                                     .Beside(read_only("edtParaBirimi" + suffix).Width(5))},
                    {Label(gekap_msg::kState),
                     Combo("cmbDurum" + suffix, states).Width(24).OnChange([this, line] {
                       line ? LineStateChanged() : PackagingStateChanged();
                     })},
                    {Label(gekap_msg::kLegalBasis), Combo("cmbDayanak" + suffix).Width(60)},
                    {Label(line ? gekap_msg::kGoodsFee : gekap_msg::kPackagingFee),
                     read_only("edtGSTutar" + suffix).Width(14)},
                })
      .Columns(2);
}

Node TfrmGekapGiris::LinesPage() {
  return Column{
      Fields({
          {Label(gekap_msg::kLineNumber),
           Edit("edtSira").Unbound().ReadOnly().Width(6).Button("RehberBtn1", [this] { ChooseLine(); })},
          {Label(gekap_msg::kStockCode).Link(ActStsabit, "edtStokKodu"),
           Edit("edtStokKodu").Unbound().ReadOnly().Width(20).Beside(Description("edtStokAdi").Width(40))},
      }),
      ItemPanel({}, StateChoices(true)),
      Row{
          Button("btnStokEkle", gekap_msg::kExtraLine).OnClick([this] { AddExtraLine(); }),
          Button("btnKalemEkle", gekap_msg::kInvoiceLine).OnClick([this] { AddInvoiceLine(); }),
          Spacer(),
      },
      ShadowEdit("golgeText2").OnEnter([this] { SaveLine(); }),
      ListGrid({{.DataField = "Tip",
                 .Title = gekap_msg::kLineType,
                 .GridColumnType = CtypeDropDown,
                 .Items = TextsOf({{ktBelge, gekap_msg::kInvoiceLine}, {ktHarici, gekap_msg::kExtraLine}})},
                {"Sira", gekap_msg::kLineNumber},
                {"StokKodu", gekap_msg::kStockCode},
                {.DataField = "StokAdi", .Title = gekap_msg::kStockName, .TakesSpareRoom = true},
                {.DataField = "GekapDurumu",
                 .Title = gekap_msg::kState,
                 .GridColumnType = CtypeDropDown,
                 .Items = TextsOf({{gdBey, gekap_msg::kExempt},
                                   {gdHesBey, gekap_msg::kCharged},
                                   {gdYok, gekap_msg::kNotSubject}})},
                {"Dayanak", gekap_msg::kLegalBasis},
                {"Miktar", gekap_msg::kQuantity, kdstMiktar},
                {"OlcuBrStr", gekap_msg::kUnit},
                {"GekapTutar", gekap_msg::kUnitFee, kdstTutar},
                {"TUTAR", gekap_msg::kGoodsFee, kdstTutar}})
          .Name("grdKalemlerView1")
          .As(lines_grid_)
          .OnDblClick([this] { ShowLineAt(lines_grid_->FocusedRecord()); })
          .Bind([this](TKavrelCxGrid& grid) {
            // The enumerations are cast to int so that they compare with the integer values listed
            // in the drop-down columns.
            grid.BindToList(
                engine_.KalemList,
                {{"Tip", [](const LinePtr& line) { return static_cast<int>(line->Tip); }},
                 {"Sira", [](const LinePtr& line) { return line->Sira; }},
                 {"StokKodu", [](const LinePtr& line) { return line->StokKodu; }},
                 {"StokAdi", [](const LinePtr& line) { return line->StokAdi; }},
                 {"GekapDurumu", [](const LinePtr& line) { return static_cast<int>(line->GekapDurumu); }},
                 {"Dayanak", [](const LinePtr& line) { return line->Dayanak; }},
                 {"Miktar", [](const LinePtr& line) { return line->Miktar; }},
                 {"OlcuBrStr", [](const LinePtr& line) { return line->OlcuBrStr; }},
                 {"GekapTutar", [](const LinePtr& line) { return line->GekapTutar; }},
                 {"TUTAR", [](const LinePtr& line) { return line->Tutar; }}});
          }),
  };
}

Node TfrmGekapGiris::PackagingPage() {
  // These boxes repeat the active document and line for reference. PageChanged fills them when the
  // packaging page is opened; nothing is saved from them.
  const auto copy = [](const QString& name, int width) {
    return Edit(name).Unbound().ReadOnly().Width(width);
  };
  return Column{
      Fields({
                 {Label(gekap_msg::kDocumentNumber), copy("edtFtNo2", 16)},
                 {Label(gekap_msg::kLineNumber), copy("edtSira2", 6)},
                 {Label(gekap_msg::kLineType),
                  Combo("cmbTip", {gekap_msg::kInvoiceLine, gekap_msg::kExtraLine}).ReadOnly()},
                 {Label(gekap_msg::kStockCode), copy("edtStokKod2", 20).Beside(copy("edtStokAd2", 40))},
             })
          .Columns(2),
      Separator(),
      Fields({
          {Label(gekap_msg::kStockCode).Link(ActStsabit, "edtAmbalajKod"),
           Edit("edtAmbalajKod")
               .Unbound()
               .Width(20)
               .MaxLength(35)
               .As(packaging_code_)
               .Button("RehberBtn2",
                       [this] {
                         // The choice only fills the code box. Focus is put there first, so that
                         // leaving the box runs PackagingCodeLeft, which checks the code and
                         // creates the row. The 6 has to agree with the STOKMEVZUAT condition in
                         // that method, or codes offered here would be refused there.
                         if (const LookupChoice choice = OpenLookup(StockLookup(6))) {
                           SetFocus(packaging_code_);
                           packaging_code_->SetText(choice.Key());
                         }
                       })
               .OnExit([this] { PackagingCodeLeft(); })
               .Beside(Description("edtAmbalajAd").Width(40))},
      }),
      ItemPanel("2", StateChoices(false)),
      Row{
          Check("chkBirincil", msg::kPrimaryPackaging).Unbound().As(primary_).OnClick([this] {
            PackagingQuantityLeft();
          }),
          Check("chkStharUpdate", msg::kCarryAmounts).Unbound().Enabled(false),
          Spacer(),
      },
      ShadowEdit("GolgeText3").OnEnter([this] { SavePackaging(); }),
      ListGrid({{"StokKodu", gekap_msg::kStockCode},
                {.DataField = "StokAdi", .Title = gekap_msg::kStockName, .TakesSpareRoom = true},
                {.DataField = "GekapDurumu",
                 .Title = gekap_msg::kState,
                 .GridColumnType = CtypeDropDown,
                 .Items = TextsOf({{gdBey, gekap_msg::kExempt}, {gdHesBey, gekap_msg::kCharged}})},
                {"Dayanak", gekap_msg::kLegalBasis},
                {"Miktar", gekap_msg::kQuantity, kdstMiktar},
                {"OlcuBrStr", gekap_msg::kUnit},
                {"GekapTutar", gekap_msg::kUnitFee, kdstTutar},
                {"TUTAR", gekap_msg::kPackagingFee, kdstTutar}})
          .Name("grdAmbalajView1")
          .As(packaging_grid_)
          .OnDblClick([this] { ShowPackagingAt(packaging_grid_->FocusedRecord()); })
          .Bind([this](TKavrelCxGrid& grid) {
            grid.BindToList(
                engine_.AmbalajList,
                {{"StokKodu", [](const PackagingPtr& row) { return row->StokKodu; }},
                 {"StokAdi", [](const PackagingPtr& row) { return row->StokAdi; }},
                 {"GekapDurumu", [](const PackagingPtr& row) { return static_cast<int>(row->GekapDurumu); }},
                 {"Dayanak", [](const PackagingPtr& row) { return row->Dayanak; }},
                 {"Miktar", [](const PackagingPtr& row) { return row->Miktar; }},
                 {"OlcuBrStr", [](const PackagingPtr& row) { return row->OlcuBrStr; }},
                 {"GekapTutar", [](const PackagingPtr& row) { return row->GekapTutar; }},
                 {"TUTAR", [](const PackagingPtr& row) { return row->Tutar; }}});
          }),
  };
}

void TfrmGekapGiris::DoShow() {
  TFormChild::DoShow();
  // Both the packaging page and, through ClearDocumentPanel, the lines page start hidden; they
  // appear once a document and then a saved line are shown.
  packaging_page_->SetTabVisible(false);
  ClearDocumentPanel();
  if (!from_invoice_) return;
  // The caller decides what the box means; it is offered where the account computes fees.
  const bool offered =
      IthalatFisno.isEmpty() ||
      QueryString("SELECT GEKAPHESAPLANMASIN FROM CASABIT WHERE CARI_KOD = $0", IthalatCari) == "E";
  ::FindComponent<QWidget>(*this, "chkStharUpdate")->setEnabled(offered);
  // Comes after ClearDocumentPanel, which would otherwise wipe the document and the boxes that
  // this call fills.
  OpenForInvoice();
}

void TfrmGekapGiris::Activate() {
  TFormChild::Activate();
  UseRecordCommands(kAllButtonsOn);
}

TBelgeTip TfrmGekapGiris::DocumentType() const {
  // An empty selection, index -1, counts as index 0, the first entry. The cast needs the combo's
  // entries to follow the numeric order of TBelgeTip: import, purchase, sale.
  return static_cast<TBelgeTip>(std::max(0, type_->ItemIndex()));
}

// Documents.

void TfrmGekapGiris::ClearDocumentPanel() {
  // Returns to the state for entering a new document. The engine's lists are left as they are;
  // only the boxes, the pointer, the draft and the two dependent pages are reset.
  type_->SetItemIndex(btAlis);
  number_->SetText({});
  account_->SetText({});
  SetFocus(type_);
  // Callers that have just refilled BelgeList or freed the draft rely on this: until here the
  // pointer may still refer to an item that no longer exists.
  active_document_ = nullptr;
  new_document_.reset();
  lines_page_->SetTabVisible(false);
  packaging_page_->SetTabVisible(false);
}

void TfrmGekapGiris::ChooseInvoice() {
  SetFocus(number_);
  const LookupChoice choice = OpenLookup(InvoiceLookup(DocumentType()));
  if (!choice) return;
  // ClearDocumentPanel puts the type back to purchase, so the chosen one is carried over it.
  // Without this, a sales invoice picked in the lookup would be searched for as a purchase.
  const int type = type_->ItemIndex();
  ClearDocumentPanel();
  type_->SetItemIndex(type);
  number_->SetText(choice.Key());
  account_->SetText(choice[1]);
  FindDocument(false);
  SetFocus(number_);
}

// Makes the document named by the type, number and account boxes the active one and tells whether
// it succeeded. A document already in BelgeList is shown together with its lines. Otherwise, if
// create is set and the invoice exists, a draft with key 0 becomes active; it is neither in the
// list nor saved until the caller passes it to BelgeKaydet. An empty number or account fails at
// once.
bool TfrmGekapGiris::FindDocument(bool create) {
  const QString number = number_->Text().trimmed();
  const QString account = account_->Text().trimmed();
  if (number.isEmpty() || account.isEmpty()) return false;
  for (int index = 0; index < std::ssize(engine_.BelgeList); ++index) {
    const TBelgeItem& document = *engine_.BelgeList[index];
    // All three parts have to agree, since the same number may occur under another type or
    // account.
    if (document.BelgeNo == number && document.Tip == DocumentType() && document.CariKodu == account) {
      documents_grid_->FocusRecord(index);
      ShowDocument(index);
      return true;
    }
  }
  if (!create) return false;
  // The draft is built only for an invoice that the database has under this type, number and
  // account, and it takes its date from there, so the user never types one.
  const TXQuery invoice(
      "SELECT * FROM FATREHBER WHERE FTIRSIP = $0 AND #1 AND FATIRS_NO = $2 AND CARI_KODU = $3 AND #4",
      InvoiceKind(DocumentType()), InvoiceTypeCondition(DocumentType()), number, account,
      Session().WhereXValue());
  if (!invoice.Found()) return false;
  new_document_ = std::make_unique<TBelgeItem>(TBelgeItem{.Tip = DocumentType(),
                                                          .BelgeNo = number,
                                                          .CariKodu = account,
                                                          .Tarih = invoice["TARIH"].AsDateTime(),
                                                          .TipInt = DocumentType()});
  active_document_ = new_document_.get();
  return true;
}

// Also runs when focus enters the hidden-purpose edit behind the account box, so tabbing past the
// last field saves. For a document already in the list, FindDocument makes that item active and
// the engine updates its row instead of inserting another.
void TfrmGekapGiris::SaveDocument() {
  if (!FindDocument(true)) {
    SetFocus(number_);
    return;
  }
  engine_.BelgeKaydet(*active_document_);
  // The draft may be freed only after the engine has read it. The active pointer is stale from
  // here until ClearDocumentPanel drops it, so nothing in between may use it.
  new_document_.reset();
  ShowDocuments();
  ClearDocumentPanel();
}

void TfrmGekapGiris::DeleteDocument() {
  // The question comes last in the condition, so it is asked only when a saved document is active.
  // Key 0 marks a draft, which has no row to delete.
  if (!active_document_ || active_document_->INCKEYNO == 0 || !AskYesNo(gekap_msg::kDeleteDocument)) return;
  engine_.BelgeSil(*active_document_);
  ShowDocuments();
  ClearDocumentPanel();
}

void TfrmGekapGiris::ShowDocuments() {
  // Refilling replaces the items of BelgeList, so a pointer into the old ones must be dropped or
  // set again right afterwards. DeleteDocument does the first, PageChanged the second by index.
  engine_.FillBelgeList();
  documents_grid_->ApplyChanges();
}

void TfrmGekapGiris::ShowDocument(int index) {
  // Also turns away a negative index, so callers can pass the grid's focused record without
  // checking it.
  if (index < 0 || index >= std::ssize(engine_.BelgeList)) return;
  active_document_ = engine_.BelgeList[index].get();
  new_document_.reset();
  type_->SetItemIndex(active_document_->Tip);
  number_->SetText(active_document_->BelgeNo);
  account_->SetText(active_document_->CariKodu);
  // The lines of the previous document are replaced here. ClearLinePanel below then drops
  // active_line_, which may have pointed at one of them, together with any unsaved draft line.
  engine_.FillKalemList(active_document_->INCKEYNO);
  lines_grid_->ApplyChanges();
  ClearLinePanel();
  lines_page_->SetTabVisible(true);
}

// Lines.

void TfrmGekapGiris::ClearLinePanel() {
  for (const char* name : {"edtSira", "edtStokKodu", "edtStokAdi", "edtBirimFiyat", "edtParaBirimi"})
    ::FindComponent<TCustomEdit>(*this, name)->SetText({});
  ::FindComponent<TCustomEdit>(*this, "edtMiktar")->SetText("0");
  ::FindComponent<TCustomEdit>(*this, "edtGSTutar")->SetText("0");
  ::FindComponent<TKavComboBox>(*this, "cmbOlcuBr")->SetItems({});
  ::FindComponent<TKavComboBox>(*this, "cmbDurum")->SetItemIndex(0);
  ::FindComponent<TKavComboBox>(*this, "cmbDayanak")->SetItems({});
  // Without an active line there is nothing for packaging to hang under. Quantity and unit are
  // locked as well, until ShowLine opens them for an extra line.
  packaging_page_->SetTabVisible(false);
  for (const char* name : {"edtMiktar", "cmbOlcuBr"})
    ::FindComponent<QWidget>(*this, name)->setEnabled(false);
  active_line_ = nullptr;
  new_line_.reset();
}

void TfrmGekapGiris::AddInvoiceLine() {
  // A line stores the key of its document, so the document has to be saved before a line can be
  // added.
  if (!active_document_ || active_document_->INCKEYNO == 0) return;
  ClearLinePanel();
  // One condition limits both the lookup and the query below to this invoice. A line number is
  // unique only within an invoice, so the query needs the same limits to find the movement that
  // the user picked.
  const QString restriction =
      FormatSQL(" STHAR_FTIRSIP=$0 AND STHAR_CARIKOD=$1 AND FISNO=$2 AND ", InvoiceKind(DocumentType()),
                active_document_->CariKodu, active_document_->BelgeNo) +
      Session().WhereXValue();
  const LookupChoice choice =
      OpenLookup({"STHAR",
                  {{"SIRA", gekap_msg::kLineNumber},
                   {"STOK_KODU", gekap_msg::kStockCode},
                   {"STHAR_TARIH", {gekap_msg::kInvoiceModule, gekap_msg::kMovementDate}},
                   {"DEPO_KODU", gekap_msg::kWarehouse},
                   {"STHAR_GCMIK", gekap_msg::kQuantity}},
                  {gekap_msg::kInvoiceModule, gekap_msg::kInvoiceLookup},
                  restriction});
  // The key is the first column, SIRA, and choice[1] is the second, STOK_KODU, so reordering the
  // columns above would break both. A cancelled lookup and a key that is no integer end the same
  // way, with the panel left empty.
  const std::optional<int> line_number = choice ? TryStrToInt(choice.Key()) : std::nullopt;
  if (!line_number) return;
  const int movement =
      QueryInt("SELECT INCKEYNO FROM STHAR WHERE #0 AND SIRA = #1", restriction, *line_number);
  if (movement == 0) return;
  // A movement gets one line per document: if it already has one, that line is opened for editing
  // and no draft is made.
  for (const LinePtr& line : engine_.KalemList)
    if (line->STHARINCKEYNO == movement) return ShowLine(*line);
  new_line_ = std::make_unique<TBelgeKalem>(choice[1]);
  // The draft is tied to its movement and document here but stays outside KalemList; SaveLine has
  // the engine add it.
  new_line_->YeniKalemOlustur(choice[1], movement, active_document_->INCKEYNO);
  ShowLine(*new_line_);
}

void TfrmGekapGiris::AddExtraLine() {
  if (!active_document_ || active_document_->INCKEYNO == 0) return;
  ClearLinePanel();
  const LookupChoice choice = OpenLookup(StockLookup(5));
  if (!choice) return;
  new_line_ = std::make_unique<TBelgeKalem>(choice.Key());
  // An extra line has no invoice movement behind it, hence the 0. Its quantity cannot come from an
  // invoice, so focus goes to that box next.
  new_line_->YeniKalemOlustur(choice.Key(), 0, active_document_->INCKEYNO);
  ShowLine(*new_line_);
  SetFocus(::FindComponent<QWidget>(*this, "edtMiktar"));
}

void TfrmGekapGiris::ChooseLine() {
  if (!active_document_) return;
  const LookupChoice choice = OpenLookup({"GEKAPKALEMLER_REH",
                                          {{"TIPSTR", gekap_msg::kLineType},
                                           {"SIRA", gekap_msg::kLineNumber},
                                           {"STOK_KODU", gekap_msg::kStockCode},
                                           {"STOK_ADI", gekap_msg::kStockName},
                                           {"MIKTAR", gekap_msg::kQuantity},
                                           {"OLCU_BR", gekap_msg::kUnit},
                                           {"INCKEYNO", gekap_msg::kLineKey}},
                                          gekap_msg::kInvoiceLine,
                                          FormatSQL(" BELGEID=#0 ", active_document_->INCKEYNO)});
  if (!choice) return;
  // Index 6 is INCKEYNO, the last of the seven columns above. The key is matched against the
  // loaded lines, so a line missing from KalemList leaves the panel unchanged.
  const int key = choice[6].toInt();
  for (const LinePtr& line : engine_.KalemList)
    if (line->INCKEYNO == key) return ShowLine(*line);
}

void TfrmGekapGiris::ShowLineAt(int index) {
  if (index >= 0 && index < std::ssize(engine_.KalemList)) ShowLine(*engine_.KalemList[index]);
}

// Makes the line active, fills the panel and loads its packaging. It takes both items of KalemList
// and the draft, so it must not free the draft that it was handed.
void TfrmGekapGiris::ShowLine(TBelgeKalem& line) {
  active_line_ = &line;
  // A draft lives only as long as it is the line shown; turning to another line discards it
  // unsaved.
  if (&line != new_line_.get()) new_line_.reset();
  ::FindComponent<TCustomEdit>(*this, "edtSira")->SetText(QString::number(line.Sira));
  ::FindComponent<TCustomEdit>(*this, "edtStokKodu")->SetText(line.StokKodu);
  ::FindComponent<TCustomEdit>(*this, "edtStokAdi")->SetText(line.StokAdi);
  ShowItem(line, {}, line.INCKEYNO > 0);
  const bool extra = line.Tip == ktHarici;
  // The quantity and unit of an invoice line are fixed by the invoice, so the user can change them
  // on an extra line only.
  for (const char* name : {"edtMiktar", "cmbOlcuBr"})
    ::FindComponent<QWidget>(*this, name)->setEnabled(extra);
  // A draft has key 0 and nothing to load, so the rows of the line shown before must be cleared
  // explicitly. ClearPackagingPanel then drops active_packaging_, which may have pointed at one of
  // them.
  engine_.AmbalajList.clear();
  if (line.INCKEYNO > 0) engine_.FillAmbalajList(line.INCKEYNO);
  packaging_grid_->ApplyChanges();
  ClearPackagingPanel();
  // Packaging hangs under a saved line only.
  packaging_page_->SetTabVisible(line.INCKEYNO > 0);
}

// Fills the panel built by ItemPanel with the same suffix. For a saved item the unit fee box shows
// the stored BirimFiyat, for a new one GekapTutar; the save methods read that box back into
// BirimFiyat, so a first save records the unit fee as it was displayed.
void TfrmGekapGiris::ShowItem(const TGekapItem& item, const QString& suffix, bool saved) {
  auto& units = *::FindComponent<TKavComboBox>(*this, "cmbOlcuBr" + suffix);
  QStringList names;
  QStringList numbers;
  // The unit's number is kept as the entry's value, because the quantity and unit handlers convert
  // the selected value back with toInt and pass it to SetOlcuBr.
  for (const GekapUnit& unit : item.OlcuBrList) {
    names << unit.name;
    numbers << QString::number(unit.number);
  }
  units.SetItems(names, numbers);
  units.SetValue(QString::number(item.OlcuBr));
  ::FindComponent<TCustomEdit>(*this, "edtMiktar" + suffix)->SetText(Shown(kdstMiktar, item.Miktar, this));
  ::FindComponent<TCustomEdit>(*this, "edtBirimFiyat" + suffix)
      ->SetText(Shown(kdstFiyat, saved ? item.BirimFiyat : item.GekapTutar, this));
  ::FindComponent<TCustomEdit>(*this, "edtParaBirimi" + suffix)->SetText(item.ParaBirimi);
  ShowFee(item.Tutar, suffix);
  auto& bases = *::FindComponent<TKavComboBox>(*this, "cmbDayanak" + suffix);
  QStringList texts;
  QStringList values;
  for (int basis : item.Dayanaklar) {
    texts << DayanakText(basis);
    values << QString::number(basis);
  }
  bases.SetItems(texts, values);
  // Selects the basis by its position among the allowed ones: with Dayanaklar {3, 7} and Dayanak 7
  // the index is 1. A basis that is not in the list gives -1, no selection, and the save methods
  // then insist on a choice while the box is enabled.
  bases.SetItemIndex(values.indexOf(QString::number(item.Dayanak)));
  ::FindComponent<TKavComboBox>(*this, "cmbDurum" + suffix)->SetItemIndex(item.GekapDurumu);
  bases.setEnabled(item.GekapDurumu == gdBey);
}

void TfrmGekapGiris::ShowFee(double fee, const QString& suffix) {
  ::FindComponent<TCustomEdit>(*this, "edtGSTutar" + suffix)->SetText(Shown(kdstTutar, fee, this));
}

void TfrmGekapGiris::LineQuantityLeft() {
  if (!active_line_) return;
  const std::optional<double> quantity = ReadNumber(::FindComponent<TCustomEdit>(*this, "edtMiktar")->Text());
  // The dereference below depends on Abort not returning. The line keeps its old quantity when the
  // text is no number.
  if (!quantity) Abort();
  active_line_->SetMiktar(*quantity);
  LineUnitLeft();
}

void TfrmGekapGiris::LineUnitLeft() {
  if (!active_line_) return;
  const QString unit = ::FindComponent<TKavComboBox>(*this, "cmbOlcuBr")->Value();
  // With no unit selected the line keeps the unit it had. The fee is computed after the unit and,
  // when coming from LineQuantityLeft, after the quantity as well, since it has to reflect both.
  if (!unit.isEmpty()) active_line_->SetOlcuBr(unit.toInt());
  active_line_->GekapTutarHesapla();
  ShowFee(active_line_->Tutar, {});
}

void TfrmGekapGiris::LineStateChanged() {
  const int state = ::FindComponent<TKavComboBox>(*this, "cmbDurum")->ItemIndex();
  auto& bases = *::FindComponent<TKavComboBox>(*this, "cmbDayanak");
  // A legal basis goes with the exempt state only. The save methods take the enabled box as the
  // sign that a basis is required, so this flag has to follow the state here and in ShowItem.
  bases.setEnabled(state == gdBey);
  if (state != gdBey) bases.SetItemIndex(-1);
  if (!active_line_) return;
  // Only a charged line shows a fee. The chosen state stays in the combo until SaveLine copies it
  // into the line.
  if (state == gdHesBey) {
    active_line_->GekapTutarHesapla();
    ShowFee(active_line_->Tutar, {});
  } else {
    ::FindComponent<TCustomEdit>(*this, "edtGSTutar")->SetText("0");
  }
}

// Copies the boxes into the active line and saves it. Returns false, with the line unchanged, if
// there is no line, stock or document, the quantity is not above zero, or an exempt line lacks a
// basis; the last two also move focus to the box at fault. On success the panel is emptied and no
// line is active any more.
bool TfrmGekapGiris::SaveLine() {
  if (!active_line_ || active_line_->StokKodu.isEmpty() || !active_document_) return false;
  auto* quantity_edit = ::FindComponent<TCustomEdit>(*this, "edtMiktar");
  const std::optional<double> quantity = ReadNumber(quantity_edit->Text());
  if (!quantity || *quantity <= 0) return SetFocus(quantity_edit), false;
  auto& bases = *::FindComponent<TKavComboBox>(*this, "cmbDayanak");
  if (bases.isEnabled() && bases.ItemIndex() < 0) return SetFocus(&bases), false;

  TBelgeKalem& line = *active_line_;
  // Writing starts only after every check has passed, so a refused save leaves no half-changed
  // line behind.
  line.SetMiktar(*quantity);
  // The fee as it is shown, rounded.
  line.Tutar = ReadNumber(::FindComponent<TCustomEdit>(*this, "edtGSTutar")->Text()).value_or(0);
  line.GekapDurumu = static_cast<TGekapDurum>(::FindComponent<TKavComboBox>(*this, "cmbDurum")->ItemIndex());
  line.Dayanak = bases.isEnabled() ? bases.Value().toInt() : 0;
  line.BirimFiyat = ReadNumber(::FindComponent<TCustomEdit>(*this, "edtBirimFiyat")->Text()).value_or(0);
  // Overrides the fee read above: an exempt line whose box still showed 12.50 is stored with 0.
  if (line.GekapDurumu != gdHesBey) line.Tutar = 0;
  engine_.KalemKaydet(*active_document_, line);
  // line refers to this draft when the line is new, so the engine call has to come first and line
  // must not be used from here on. ClearLinePanel then drops the pointer.
  new_line_.reset();
  lines_grid_->ApplyChanges();
  ClearLinePanel();
  return true;
}

void TfrmGekapGiris::DeleteLine() {
  // A draft is not deleted but discarded with the cancel command, as it has no row yet.
  if (!active_line_ || active_line_->INCKEYNO == 0 || !AskYesNo(gekap_msg::kDeleteRecord)) return;
  engine_.KalemSil(*active_document_, *active_line_);
  lines_grid_->ApplyChanges();
  ClearLinePanel();
}

// Packaging.

void TfrmGekapGiris::ClearPackagingPanel() {
  // Runs after saving, deleting or loading another line, when the pointer may refer to a row that
  // is gone. The line stays active, so further packaging can be entered for it.
  active_packaging_ = nullptr;
  new_packaging_.reset();
  for (const char* name : {"edtAmbalajKod", "edtAmbalajAd", "edtBirimFiyat2", "edtParaBirimi2"})
    ::FindComponent<TCustomEdit>(*this, name)->SetText({});
  ::FindComponent<TCustomEdit>(*this, "edtMiktar2")->SetText("0");
  ::FindComponent<TCustomEdit>(*this, "edtGSTutar2")->SetText("0");
  ::FindComponent<TKavComboBox>(*this, "cmbOlcuBr2")->SetItems({});
  ::FindComponent<TKavComboBox>(*this, "cmbDurum2")->SetItemIndex(0);
  ::FindComponent<TKavComboBox>(*this, "cmbDayanak2")->SetItems({});
  primary_->SetChecked(false);
}

// Turns the typed code into a packaging row. A new code replaces the active row with a fresh one
// for that stock, so the quantity, state and basis entered before are lost.
void TfrmGekapGiris::PackagingCodeLeft() {
  const QString code = packaging_code_->Text().trimmed();
  // Leaving the box without changing the code must do nothing, or merely tabbing through it would
  // reset the row being edited.
  if (code.isEmpty() || (active_packaging_ && active_packaging_->StokKodu == code)) return;
  if (!QueryExists("SELECT * FROM STSABIT WHERE STOKMEVZUAT=6 AND STOK_KODU=$0", code)) Abort();
  auto packaging = std::make_unique<TAmbalaj>(code);
  // A saved row keeps its key, so that saving changes it to the new stock.
  if (active_packaging_ && active_packaging_->INCKEYNO > 0) {
    packaging->INCKEYNO = active_packaging_->INCKEYNO;
    // The position has to be found while the old row still exists. The assignment below destroys
    // it, leaving active_packaging_ stale until ShowPackaging sets it to the replacement. The
    // database row changes only when SavePackaging runs.
    const int index = IndexOf(engine_.AmbalajList, active_packaging_);
    engine_.AmbalajList[index] = std::move(packaging);
    packaging_grid_->ApplyChanges();
    return ShowPackaging(*engine_.AmbalajList[index]);
  }
  new_packaging_ = std::move(packaging);
  ShowPackaging(*new_packaging_);
}

void TfrmGekapGiris::ShowPackagingAt(int index) {
  if (index >= 0 && index < std::ssize(engine_.AmbalajList)) ShowPackaging(*engine_.AmbalajList[index]);
}

void TfrmGekapGiris::ShowPackaging(TAmbalaj& packaging) {
  active_packaging_ = &packaging;
  // As with lines, a draft survives only while it is the row shown.
  if (&packaging != new_packaging_.get()) new_packaging_.reset();
  packaging_code_->SetText(packaging.StokKodu);
  ::FindComponent<TCustomEdit>(*this, "edtAmbalajAd")->SetText(packaging.StokAdi);
  ShowItem(packaging, "2", packaging.INCKEYNO > 0);
  primary_->SetChecked(packaging.BirincilAmbalaj);
}

void TfrmGekapGiris::PackagingQuantityLeft() {
  if (!active_packaging_) return;
  const QString unit = ::FindComponent<TKavComboBox>(*this, "cmbOlcuBr2")->Value();
  if (!unit.isEmpty()) active_packaging_->SetOlcuBr(unit.toInt());
  // Text that is no number counts as 0 here, where a line would stop the user. SavePackaging
  // refuses a quantity of 0, so such a row cannot be saved.
  active_packaging_->SetMiktar(
      ReadNumber(::FindComponent<TCustomEdit>(*this, "edtMiktar2")->Text()).value_or(0));
  active_packaging_->GekapTutarHesapla();
  ShowFee(active_packaging_->Tutar, "2");
}

void TfrmGekapGiris::PackagingStateChanged() {
  const int state = ::FindComponent<TKavComboBox>(*this, "cmbDurum2")->ItemIndex();
  auto& bases = *::FindComponent<TKavComboBox>(*this, "cmbDayanak2");
  bases.setEnabled(state == gdBey);
  if (state != gdBey) bases.SetItemIndex(-1);
  if (!active_packaging_) return;
  // The row takes its state before the fee is computed, unlike a line, which takes it on saving.
  active_packaging_->GekapDurumu = static_cast<TGekapDurum>(state);
  if (state == gdHesBey) {
    active_packaging_->GekapTutarHesapla();
    ShowFee(active_packaging_->Tutar, "2");
  } else {
    ::FindComponent<TCustomEdit>(*this, "edtGSTutar2")->SetText("0");
  }
}

void TfrmGekapGiris::SavePackaging() {
  // The row is saved under the active line, so that line must still be set; moving to another line
  // empties this panel through ShowLine.
  if (!active_packaging_ || active_packaging_->StokKodu.isEmpty() || !active_line_) return;
  auto* quantity_edit = ::FindComponent<TCustomEdit>(*this, "edtMiktar2");
  const std::optional<double> quantity = ReadNumber(quantity_edit->Text());
  if (!quantity || *quantity <= 0) return void(SetFocus(quantity_edit));
  auto& bases = *::FindComponent<TKavComboBox>(*this, "cmbDayanak2");
  if (bases.isEnabled() && bases.ItemIndex() < 0) return void(SetFocus(&bases));

  TAmbalaj& packaging = *active_packaging_;
  packaging.SetMiktar(*quantity);
  packaging.BirincilAmbalaj = primary_->Checked();
  packaging.GekapDurumu =
      static_cast<TGekapDurum>(::FindComponent<TKavComboBox>(*this, "cmbDurum2")->ItemIndex());
  // The basis box is enabled for exempt rows only; other states store 0 as their basis.
  packaging.Dayanak = bases.isEnabled() ? bases.Value().toInt() : 0;
  packaging.BirimFiyat =
      ReadNumber(::FindComponent<TCustomEdit>(*this, "edtBirimFiyat2")->Text()).value_or(0);
  // The fee is computed again from the values just written, whereas SaveLine stores the rounded
  // fee from its box.
  packaging.GekapTutarHesapla();
  packaging.SetOlcuBr(packaging.OlcuBr);
  engine_.AmbalajKaydet(*active_line_, packaging);
  new_packaging_.reset();
  packaging_grid_->ApplyChanges();
  ClearPackagingPanel();
}

void TfrmGekapGiris::DeletePackaging() {
  if (!active_packaging_ || active_packaging_->INCKEYNO == 0 || !AskYesNo(gekap_msg::kDeleteRecord)) return;
  engine_.AmbalajSil(*active_line_, *active_packaging_);
  packaging_grid_->ApplyChanges();
  ClearPackagingPanel();
}

// The pages and the record buttons.

void TfrmGekapGiris::PageChanged() {
  // Page changes made before the form is visible, while it is being built for instance, are
  // ignored.
  if (!isVisible()) return;
  TTabSheet* page = pages_->ActivePage();
  if (page == documents_page_) {
    // The index is noted before the list is refilled, since the refill invalidates
    // active_document_. Showing the document at that index sets a pointer into the new list. It
    // also reloads the lines and clears their panel, so a draft line is lost on returning to this
    // page.
    const int focused = documents_grid_->FocusedRecord();
    ShowDocuments();
    if (focused >= 0 && focused < documents_grid_->RecordCount()) {
      documents_grid_->FocusRecord(focused);
      ShowDocument(focused);
    }
  } else if (page == packaging_page_ && active_line_ && active_document_) {
    ::FindComponent<TCustomEdit>(*this, "edtFtNo2")->SetText(active_document_->BelgeNo);
    ::FindComponent<TCustomEdit>(*this, "edtSira2")->SetText(QString::number(active_line_->Sira));
    ::FindComponent<TCustomEdit>(*this, "edtStokKod2")->SetText(active_line_->StokKodu);
    ::FindComponent<TCustomEdit>(*this, "edtStokAd2")->SetText(active_line_->StokAdi);
    ::FindComponent<TKavComboBox>(*this, "cmbTip")->SetItemIndex(active_line_->Tip);
  }
}

// Moves the grid's focus and opens the record through show, which receives an index into the list
// bound to that grid.
void TfrmGekapGiris::Step(TKavrelCxGrid& grid, TKavDS command, const std::function<void(int)>& show) {
  const int count = grid.RecordCount();
  if (count == 0) return;
  // A negative focus, for no record, counts as record 0. The ends do not wrap: with 3 records,
  // next from index 2 gives min(2, 3) = 2, and prior from 0 stays at 0.
  const int focused = std::max(0, grid.FocusedRecord());
  const int record = command == ndsFirst  ? 0
                     : command == ndsLast ? count - 1
                     : command == ndsNext ? std::min(count - 1, focused + 1)
                                          : std::max(0, focused - 1);
  grid.FocusRecord(record);
  show(record);
}

void TfrmGekapGiris::RecordCommand(TKavDS command) {
  // Indexed by the command's numeric value, so this order has to match that of TKavDS. A mismatch
  // would test the wrong button and let a disabled command through.
  const RecordButton buttons[] = {RecordButton::kFirst, RecordButton::kLast,   RecordButton::kNext,
                                  RecordButton::kPrior, RecordButton::kInsert, RecordButton::kCancel,
                                  RecordButton::kPost,  RecordButton::kDelete};
  if (!IsButtonEnabled(buttons[command])) return;
  TTabSheet* page = pages_->ActivePage();
  // The packaging page is the fallback, so a fourth page would be treated as packaging unless it
  // is added here and in each case below.
  const int kind = page == documents_page_ ? 0 : page == lines_page_ ? 1 : 2;
  switch (command) {
    case ndsFirst:
    case ndsLast:
    case ndsNext:
    case ndsPrior:
      if (kind == 0) return Step(*documents_grid_, command, [this](int index) { ShowDocument(index); });
      if (kind == 1) return Step(*lines_grid_, command, [this](int index) { ShowLineAt(index); });
      return Step(*packaging_grid_, command, [this](int index) { ShowPackagingAt(index); });
    case ndsInsert:
    case ndsCancel:
      // Insert and cancel do the same, as an empty panel is the starting point for new input. On
      // the lines page the draft itself comes from the two add buttons.
      if (kind == 0) return ClearDocumentPanel();
      if (kind == 1) return ClearLinePanel();
      return ClearPackagingPanel();
    case ndsPost:
      if (kind == 0) return SaveDocument();
      if (kind == 1) return void(SaveLine());
      return SavePackaging();
    case ndsDelete:
      if (kind == 0) return DeleteDocument();
      if (kind == 1) return DeleteLine();
      return DeletePackaging();
  }
}

// Opened for one invoice line, or for an import file whose lines the user adds by hand.
void TfrmGekapGiris::OpenForInvoice() {
  pages_->SetActivePage(lines_page_);
  // The screen is bound to one document in this mode, so the user gets no way to switch to
  // another.
  documents_page_->SetTabVisible(false);
  QString stock;
  if (!IthalatFisno.isEmpty()) {
    type_->SetItemIndex(btIthalat);
    number_->SetText(IthalatFisno);
    account_->SetText(IthalatCari);
  } else {
    // The account is taken from STHAR_ACIKLAMA, under the alias CARI_KODU, and FTIRSIP decides
    // between sale and purchase. Imports never come this way, as they are handled by their file
    // number above.
    const TXQuery movement(
        "SELECT FISNO, STHAR_ACIKLAMA CARI_KODU, STHAR_FTIRSIP, STHAR_TARIH, STOK_KODU FROM STHAR WHERE "
        "INCKEYNO = #0",
        StharIncKeyNo);
    type_->SetItemIndex(movement["STHAR_FTIRSIP"].AsString() == QLatin1Char(kSalesInvoice) ? btSatis
                                                                                           : btAlis);
    number_->SetText(movement["FISNO"].AsString());
    account_->SetText(movement["CARI_KODU"].AsString());
    stock = movement["STOK_KODU"].AsString();
  }
  if (!FindDocument(false)) {
    const int type = type_->ItemIndex();
    const QString number = number_->Text();
    const QString account = account_->Text();
    // Saving adds the document to BelgeList. The second FindDocument(false) below then finds it
    // there and shows it, which gives active_document_ a pointer into the list in place of the
    // freed draft.
    if (FindDocument(true)) engine_.BelgeKaydet(*active_document_);
    new_document_.reset();
    type_->SetItemIndex(type);
    number_->SetText(number);
    account_->SetText(account);
    documents_grid_->ApplyChanges();
    // An invoice that is not found gets no document, and nothing more can be entered.
    if (!FindDocument(false)) return;
  }
  // An import file ends here, with its document active and all its lines loaded.
  if (!IthalatFisno.isEmpty()) return;

  // Narrows the list in memory to the invoice line the form was opened for; the other lines of the
  // document stay in the database.
  std::erase_if(engine_.KalemList,
                [this](const LinePtr& line) { return line->STHARINCKEYNO != StharIncKeyNo; });
  lines_grid_->ApplyChanges();
  if (!engine_.KalemList.empty()) {
    TBelgeKalem& line = *engine_.KalemList.front();
    active_line_ = &line;
    // A quantity of 0 or less means that the caller gave none, and the saved line then stays as it
    // is. Otherwise quantity and unit are set before the fee is computed from them.
    if (fFaturaMik > 0) {
      line.SetMiktar(fFaturaMik);
      line.SetOlcuBr(fFaturaOlcuBr);
      line.GekapTutarHesapla();
      engine_.KalemKaydet(*active_document_, line);
    }
  } else {
    new_line_ = std::make_unique<TBelgeKalem>(stock);
    new_line_->YeniKalemOlustur(stock, StharIncKeyNo, active_document_->INCKEYNO);
    ShowLine(*new_line_);
    if (fFaturaMik > 0) {
      new_line_->SetMiktar(fFaturaMik);
      new_line_->SetOlcuBr(fFaturaOlcuBr);
      new_line_->GekapTutarHesapla();
      // Shown a second time because SaveLine reads the quantity and the fee from the boxes, not
      // from the draft; without it the amounts from before the change would be saved.
      ShowLine(*new_line_);
    }
    // May refuse, for example when the new line is exempt and has no basis selected. The draft
    // then stays in the panel, with focus on the box to be completed.
    SaveLine();
  }
  lines_grid_->ApplyChanges();
}
