/*
 * Shows and edits the barcodes of one stock through a single dataset. Leaving the stock code loads
 * the card, its barcodes and its unit names. Leaving the barcode field finds that barcode among
 * them or starts a new row, the check digit step may lengthen it, and the hidden stop after the
 * last field saves. Every save passes through PrepareToPost, which refuses missing or taken
 * barcodes. The type and unit lists are not bound to the dataset, so they are carried to and from
 * the row by hand: ShowRow fills them, and the type's change handler and PrepareToPost write them
 * back.
 */
#include "stock/serials/barcode_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "controls/selection/paged_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "stock/cards/barcodes.h"
#include "stock/variants/bound_code_frame.h"

namespace {

namespace msg {
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kBarcode = 529;
constexpr int kVariantCode = 1991;
constexpr int kVariantName = 2398;
constexpr int kLocked = 1913;
constexpr int kCheckDigitTaken = 1185;
constexpr int kBarcodeTaken = 1354;
constexpr int kBarcodes = 28;
constexpr int kDescription = 592;
constexpr int kUnit = 757;
constexpr int kDateCreated = 1675;
constexpr int kBarcodeKind = 16569;
constexpr int kCheckDigit = 16570;
constexpr int kStockNeeded = -97361;
constexpr int kNoSuchStock = -95401;
constexpr int kBarcodeNeeded = -97381;
}  // namespace msg

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, 498};

// The first letter is what BARTIP stores, and ShowRow turns it back into a position by its
// distance from A: D is 3, the fourth entry. The letters must therefore run on from A without a
// gap, and an entry put in the middle would change what stored rows show.
const char* const kTypes[] = {"A-Ean13",          "B-Ean13+2",      "C-Ean13+5",  "D-Ean8",
                              "E-Jan13",          "F-Jan8",         "G-Upc A",    "H-Upc B",
                              "I-Upc C",          "J-Code 39+Kont", "K-Code 39",  "L-Interleaved 2/5",
                              "M-Industrial 2/5", "N-CodaBar",      "O-Code 128", "P-Ucc 128",
                              "Q-Discrete 2/5",   "R-Matrix 2/5",   "S-Code 93",  "T-Ascii"};

bool ChecksDigits() { return GetCachedQuery(PRM_STOK).Yes("CHECK_DIGIT"); }

// Whether the text already stands for a stock: as a barcode, a producer's code or a stock code.
bool IsKnownBarcode(const QString& barcode) {
  // With variants in use the text is resolved to a stock, and any result makes it known. Otherwise
  // a search is built for it, and an empty search text means that no stock answers to it.
  const bool table = IsBarcodeFromFile(true);
  if (GV().EsnekYapVarMi)
    return StokKoduCoz(barcode, {.stock_code = true, .barcode_table = table}).has_value();
  return !BuildStokKoduBulSQL(barcode, {.barcode_table = table}).isEmpty();
}

}  // namespace

void TBarkodGirForm::BuildScreen() {
  SetCaption(GetMessageText(msg::kBarcodes));
  // Before the content, whose fields and grid are attached to this dataset.
  SetUpDataSet();
  SetContent(Column{Header(), RowFields(), RowSaver(), Grids()});
  // The lists exist only once SetContent has built the fields and filled these pointers.
  type_->SetItemIndex(0);
  unit_->SetItemIndex(0);
  UseRecords(barcodes_);
  // The wizard is a program of its own: the record buttons come back to the barcodes.
  variant_->OnAfterWizard = [this](bool) { UseRecords(barcodes_); };
}

QStringList TBarkodGirForm::GetLogKeyData() { return {code_->Text().trimmed(), variant_->YapKod()}; }

Node TBarkodGirForm::Header() {
  // Choosing from the lookup and leaving the field both end in StockLeft, so the card is loaded in
  // the same way on either path.
  return Fields({
      {Label(msg::kStockCode).Name("STOK_KODU_L"),
       Edit("STOK_KODU")
           .As(code_)
           .MaxLength(35)
           .Upper(!IsOracle())
           .Lookup(
               kStockLookup, [this](const LookupChoice&) { StockLeft(); }, "RehberBtn")
           .OnExit([this] { StockLeft(); })
           .Beside(Edit("STOK_ADI").ReadOnly().Width(40))},
      {VariantLabel(),
       Use(new TDBEsnekYap(barcodes_, "YAPKOD")).Name("EsnekYap").As(variant_).Visible(GV().EsnekYapVarMi)},
  });
}

Node TBarkodGirForm::RowFields() {
  std::vector<Choice> types;
  // The list shows the whole text, while the value of the choice is its letter alone.
  for (const char* type : kTypes) types.emplace_back(QString(type), QString(QChar(type[0])));
  // The check digit box is unbound as well: it is a wish for the barcode being entered and is not
  // stored with the row.
  return Fields(barcodes_,
                {
                    {Label(msg::kBarcode).Name("BARKOD_L"),
                     Edit("BARKOD").As(barcode_).Width(35).OnExit([this] { BarcodeLeft(); })},
                    {Check("CD", msg::kCheckDigit)
                         .Unbound()
                         .As(check_digit_)
                         .Visible(ChecksDigits())
                         .OnExit([this] { CheckDigitLeft(); })},
                    {Label(msg::kBarcodeKind).Name("BARTIP_L"),
                     Combo("cbBarTip", types).Unbound().As(type_).OnChange([this] {
                       // Nothing is written while no stock's barcodes are open or no entry is
                       // chosen.
                       if (barcodes_.Active() && type_->ItemIndex() >= 0)
                         barcodes_["BARTIP"] = type_->Value();
                     })},
                    {Label(msg::kDateCreated).Name("BARTARIH_L"), Date("BARTARIH")},
                    {Label(msg::kUnit).Name("OLCU_L"), Combo("cbOlcuBr").Unbound().As(unit_)},
                    {Check("KILIT", msg::kLocked)},
                    {Label(msg::kDescription).Name("S_YEDEK1_L"), Edit("S_YEDEK1").Width(40)},
                })
      .Columns(2);
}

// The stop after the row's last field, which saves the row and goes back to the stock code.
Node TBarkodGirForm::RowSaver() {
  // Reached by tabbing past the last field. It saves only if a row is being added or changed;
  // PrepareToPost runs within Post. The focus is set here too because AfterPost does so only when
  // something was saved.
  return ShadowEdit("golge_text").OnEnter([this] {
    if (barcodes_.State() == dsInsert || barcodes_.State() == dsEdit) barcodes_.Post();
    SetFocus(code_);
  });
}

Node TBarkodGirForm::Grids() {
  const bool variants = GV().EsnekYapVarMi;
  GridColumns columns{{"STOK_KODU", msg::kStockCode},
                      {"CLC_STOK_ADI", msg::kStockName},
                      {.DataField = "YAPKOD", .Title = msg::kVariantCode, .ColVisible = variants},
                      {.DataField = "CLC_YAPACIK", .Title = msg::kVariantName, .ColVisible = variants},
                      {"BARKOD", msg::kBarcode},
                      {"S_YEDEK1", msg::kDescription},
                      {"BARTARIH", msg::kDateCreated},
                      {"BARTIP", msg::kBarcodeKind},
                      {"CLC_OLCUBR", msg::kUnit},
                      {"KILIT", msg::kLocked}};
  // Whichever grid is built, its name must start with "BarkodGrid": StockLeft knows the grid by
  // that beginning.
  if (IsGridPerformansKey(4, 28)) return PagedGrid(barcodes_, columns).Name("BarkodGrid");
  return Grid(barcodes_, columns).Name("BarkodGrid2");
}

void TBarkodGirForm::SetUpDataSet() {
  // The key is the stock code, then the barcode; FindKey in BarcodeLeft passes its values in this
  // order.
  barcodes_.SetTable("STOKBARALL_EKR", {"STOK_KODU", "BARKOD"});
  barcodes_.setObjectName("Barkod_InQ");
  // Rows with an empty barcode are left out. Oracle treats '' as null, and a comparison with null
  // finds no row, so CHR(0) serves as the lower limit there. StockLeft supplies the stock code for
  // $0.
  barcodes_.SetSQL(QString("SELECT * FROM STOKBARALL_EKR ") +
                   (IsMsSQL() ? "WHERE BARKOD >''" : "WHERE BARKOD > CHR(0)") +
                   " AND STOK_KODU = $0 ORDER BY BARKOD ");
  barcodes_.OprTableName = "STOKBARALL";
  // A new row starts with today's date, type A and the first unit. The unbound lists are set along
  // with the row so that both show the same.
  barcodes_.AfterInsert = [this] {
    barcodes_["BARTARIH"].SetAsDateTime(Today());
    barcodes_["BARTIP"] = "A";
    type_->SetItemIndex(0);
    unit_->SetItemIndex(0);
    check_digit_->setEnabled(true);
  };
  barcodes_.BeforePost = [this] { PrepareToPost(); };
  // The tick is cleared so that the next barcode is not completed unasked.
  barcodes_.AfterPost = [this] {
    check_digit_->setChecked(false);
    SetFocus(code_);
  };
  barcodes_.AfterCancel = [this] { SetFocus(code_); };
  barcodes_.AfterDelete = [this] { SetFocus(code_); };
  // No field means that the row as a whole changed, for instance by moving to another one. Running
  // ShowRow on the edit of a single field as well would put the stored unit back over one that the
  // user has just chosen.
  barcodes_.Source().OnDataChange = [this](const TField* field) {
    if (!field) ShowRow();
  };
}

void TBarkodGirForm::Activate() {
  TFormChild::Activate();
  // The first activation alone moves the focus; on a later return to the window it stays where the
  // user left it.
  if (!std::exchange(activated_, true)) SetFocus(code_);
}

// Gives one row with the names of up to five units: three from the card, and the fourth and fifth
// from STBIRIM by the keys kept in STSABITEK. Those two are joined with outer joins, so a stock
// without them still gives its row, with null in their place.
QString TBarkodGirForm::UnitsSql() const {
  return "SELECT STSABIT.OLCU_BR1,STSABIT.OLCU_BR2,STSABIT.OLCU_BR3,IBR.OLCUBIRIMI OLCU_BR4,"
         "LBR.OLCUBIRIMI OLCU_BR5 FROM STSABIT " +
         NoLockHint() + " INNER JOIN STSABITEK " + NoLockHint() +
         " ON (STSABIT.STOK_KODU = STSABITEK.STOK_KODU) LEFT OUTER JOIN STBIRIM IBR " + NoLockHint() +
         " ON (STSABIT.STOK_KODU=IBR.KOD AND IBR.INCKEYNO = STSABITEK.I_YEDEK1 AND IBR.TIP = 'S') "
         "LEFT OUTER JOIN STBIRIM LBR " +
         NoLockHint() +
         " ON (STSABIT.STOK_KODU=LBR.KOD AND LBR.INCKEYNO = STSABITEK.L_YEDEK1 AND LBR.TIP = 'S') "
         "WHERE STSABIT.STOK_KODU = $0";
}

// Loads whatever belongs to the typed stock code, in this order: the card, the barcodes, the unit
// names, then the variant.
void TBarkodGirForm::StockLeft() {
  const QString code = code_->Text().trimmed();
  // The barcode typed for the stock shown is not thrown away: the same stock keeps it, another one asks.
  if (stock_.Found() && barcodes_.Editing() && KeepsTypedRecord(*code_, stock_["STOK_KODU"].AsString()))
    return;
  stock_.setObjectName("SQuery");
  stock_.RecSQL(
      "SELECT STOK_ADI,IBR.OLCUBIRIMI OLCU_BR4,LBR.OLCUBIRIMI OLCU_BR5,STSABIT.* FROM STSABIT "
      "INNER JOIN STSABITEK ON (STSABIT.STOK_KODU = STSABITEK.STOK_KODU) "
      "LEFT OUTER JOIN STBIRIM IBR ON (STSABIT.STOK_KODU=IBR.KOD AND IBR.INCKEYNO = STSABITEK.I_YEDEK1 AND "
      "IBR.TIP = 'S')  "
      "LEFT OUTER JOIN STBIRIM LBR ON (STSABIT.STOK_KODU=LBR.KOD AND LBR.INCKEYNO = STSABITEK.L_YEDEK1 AND "
      "LBR.TIP = 'S') "
      "WHERE STSABIT.STOK_KODU = $0",
      {code});
  ::FindComponent<TCustomEdit>(*this, "STOK_ADI")->SetText(stock_["STOK_ADI"].AsString());
  if (!stock_.Found()) {
    // A user who goes from the code to the grid is let through without a stock. The parent is
    // looked at too, since the focus may land on a widget inside the grid.
    const QWidget* next = FocusDestination(this);
    const bool to_grid =
        next && (next->objectName().startsWith("BarkodGrid") ||
                 (next->parentWidget() && next->parentWidget()->objectName().startsWith("BarkodGrid")));
    if (to_grid) return;
    // Anywhere else an empty or unknown code keeps the focus and says why.
    if (code.isEmpty()) RaiseWarning(msg::kStockNeeded);
    RaiseWarning(msg::kNoSuchStock, code);
  }
  // Closed and opened again so that the query runs with the new stock code.
  barcodes_.Close();
  barcodes_.SetParams(0, code);
  barcodes_.Open();
  const TXQuery units(UnitsSql(), code);
  QStringList names;
  // All five places are filled even where a unit has no name, because the position stands for the
  // unit's number: unit 3 is always entry 2, and an unnamed one shows as "3-".
  for (int unit = 1; unit <= 5; ++unit)
    names.append(QString::number(unit) + "-" + units["OLCU_BR" + QString::number(unit)].AsString());
  unit_->SetItems(names);
  // The unit of the row that the dataset stands on after opening, or none if the stock has no
  // barcodes yet.
  unit_->SetItemIndex(barcodes_.Found() ? barcodes_["I_YEDEK1"].AsInteger() - 1 : -1);
  variant_->Refresh();
  UseRecords(barcodes_);
}

// Turns the typed barcode into a row, either one that is there or a new one.
void TBarkodGirForm::BarcodeLeft() {
  const QString barcode = barcode_->Text().trimmed();
  if (barcode.isEmpty() || !stock_.Found()) return;
  // While a stored row is being changed, or a new one already has input, the text belongs to that
  // row and must not start another.
  if (barcodes_.State() == dsEdit || (barcodes_.State() == dsInsert && barcodes_.AnyFieldEdited())) return;
  // A barcode that this stock already has is moved to, not added a second time.
  if (barcodes_.FindKey({code_->Text().trimmed(), barcode})) return;
  // The text was copied above because the edit is bound to BARKOD and follows the new row, which
  // starts without a barcode.
  barcodes_.Insert();
  barcodes_["STOK_KODU"] = code_->Text().trimmed();
  barcodes_["BARKOD"] = barcode;
  SetFocus(check_digit_);
}

// Completes the barcode only if the parameter, the tick and TakesCheckDigit all allow it;
// otherwise it stays as typed.
void TBarkodGirForm::CheckDigitLeft() {
  const QString barcode = barcodes_["BARKOD"].AsString().trimmed();
  if (barcode.isEmpty() || !ChecksDigits() || !check_digit_->isChecked()) return;
  if (!TakesCheckDigit(barcode)) return;
  const QString completed = CheckDigitEkle(barcode);
  // The completed text must not be the code of this very stock, nor lead to any stock in the
  // search. If it does, the shorter barcode stays, the tick is taken away and the user is sent
  // back to the barcode.
  if (completed != code_->Text().trimmed() &&
      BuildStokKoduBulSQL(completed, {.barcode_table = IsBarcodeFromFile(true)}).isEmpty()) {
    barcodes_["BARKOD"] = completed;
    return;
  }
  ShowError(msg::kCheckDigitTaken);
  check_digit_->setChecked(false);
  SetFocus(barcode_);
}

void TBarkodGirForm::ShowRow() {
  if (!barcodes_.Active()) return;
  const QString type = barcodes_["BARTIP"].AsString();
  // An empty type counts as A, and a letter outside the list falls back to the first entry.
  const int index = type.isEmpty() ? 0 : type.front().unicode() - u'A';
  type_->SetItemIndex(index >= 0 && index < int(std::size(kTypes)) ? index : 0);
  // A stored row shows its own unit, and keeps it when it is changed.
  if (barcodes_.State() != dsInsert) unit_->SetItemIndex(barcodes_["I_YEDEK1"].AsInteger() - 1);
  // A check digit can be asked for only while the row is new; a stored barcode is not lengthened
  // afterwards.
  check_digit_->setEnabled(barcodes_.State() == dsInsert);
}

// Runs before each save, from whichever place it was started. The focus is moved before the
// warning is raised, because raising it leaves the method and stops the save.
void TBarkodGirForm::PrepareToPost() {
  if (code_->Text().trimmed().isEmpty()) {
    SetFocus(code_);
    RaiseWarning(msg::kStockNeeded);
  }
  const QString barcode = barcodes_["BARKOD"].AsString().trimmed();
  if (barcode.isEmpty()) {
    SetFocus(barcode_);
    RaiseWarning(msg::kBarcodeNeeded);
  }
  // A stored row's own barcode is no second one.
  const bool unchanged = barcodes_.State() == dsEdit && barcodes_.FindValues(1).trimmed() == barcode;
  // The search is skipped where the parameter lets barcodes repeat, and for a changed row that
  // keeps its barcode. Without the latter, correcting just the description would be refused, as
  // the row would find its own barcode.
  if (!unchanged && !GetPrgParamBool("STOK", "BARKODTEKRARLANSIN") && IsKnownBarcode(barcode)) {
    ShowError(msg::kBarcodeTaken);
    SetFocus(barcode_);
    // Stops the save; the message has already been shown.
    Abort();
  }
  barcodes_["STOK_KODU"] = code_->Text().trimmed();
  // The list counts from 0 and the column from 1, so entry 2 is stored as 3 and ShowRow takes the
  // 1 off again. With no entry chosen, -1 is raised to 0 and unit 1 is stored.
  barcodes_["I_YEDEK1"] = std::max(0, unit_->ItemIndex()) + 1;
}
