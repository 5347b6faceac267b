/*
 * Edits the usage rows of the session's branch through a key panel, a value panel and a grid that
 * share the dataset MadQ. Leaving the stock or warehouse edit checks its code, and leaving the
 * whole key panel makes KeyLeft find the stored row or start a new one. Values typed below go into
 * that row, and entering the shadow edit after the panels posts it and returns to the stock code
 * for the next entry.
 */
#include "stock/planning/usage_rows_form.h"
#include "core/baselib/messages.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "forms/links/link_label.h"
#include "platform/ui/focus.h"
#include "stock/variants/bound_code_frame.h"

namespace {

namespace msg {
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kStocks = 498;
constexpr int kWarehouseCode = 556;
constexpr int kWarehouseName = 646;
constexpr int kWarehouses = 492;
constexpr int kUsage = 2048;
constexpr int kAbcCode = 1374;
constexpr int kAbcCodes = 321;
constexpr int kMinimum = 1584;
constexpr int kMaximum = 1585;
constexpr int kVariantCode = 1991;
constexpr int kVariantName = 2398;
constexpr int kStockNeeded = -97361;
constexpr int kNoSuchStock = -95401;
constexpr int kWarehouseNeeded = -96171;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kAbcNeeded = -97393;
constexpr int kNoSuchAbc = -97394;
}  // namespace msg

constexpr int kAbcProgram = 312;

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, msg::kStocks};
const LookupRequest kAbcLookup{"STOKABC", {{"ABCKODU", msg::kAbcCode}, {"TUTAR", 642}}, msg::kAbcCodes};

// A function and not a constant like the two lookups above, because the condition comes from the
// session: a constant would read it during static initialization, while this reads it on each
// call.
LookupRequest WarehouseLookup() {
  return LookupRequest{
      "STOKDP", {{"DEPO_KODU", msg::kWarehouseCode}, {"DEPO_ISMI", msg::kWarehouseName}}, msg::kWarehouses}
      .Where(Session().WhereXValue());
}

// Climbs the parent chain, so the container itself counts as well as anything nested in it. A null
// widget gives false.
bool Within(const QWidget* widget, const QWidget* container) {
  for (; widget; widget = widget->parentWidget())
    if (widget == container) return true;
  return false;
}

}  // namespace

void TMadABCFrm::BuildScreen() {
  SetCaption(GetMessageText(-97809));
  const bool variants = GV().EsnekYapVarMi;
  const bool warehouses = GV().Local_Depo;
  MadQ.setObjectName("MadQ");
  // The grid shows the same rows.
  MadQ.SetSQL("SELECT * FROM STOK_MADABCEKR WHERE " + Session().WhereXValue());
  MadQ.SetTable("STOK_MADABCEKR", variants ? QStringList{"STOK_KODU", "SUBE_KODU", "DEPO_KODU", "YAPKOD"}
                                           : QStringList{"STOK_KODU", "SUBE_KODU", "DEPO_KODU"});
  // Rows are read from STOK_MADABCEKR, but the operations name STOK_MADABC, the table in which
  // KeyLeft looks for a stored row.
  MadQ.OprTableName = "STOK_MADABC";
  MadQ.SetFilter(Session().WhereXValue());
  MadQ.AfterOpenOpr = aoInsert;
  MadQ.AfterInsertOpr = aiInsert;
  MadQ.AfterDeleteOpr = adInsert;
  MadQ.AfterUpdateOpr = auNext;
  // The branch is part of the key but has no edit on this screen, so it is filled in just before
  // each post.
  MadQ.BeforePost = [this] { MadQ["SUBE_KODU"] = GV().Kavrel_Sube(); };
  // A null field is treated as a change of the whole row, so the name is looked up then too;
  // changes in the other fields cost no query.
  MadQ.Source().OnDataChange = [this](const TField* field) {
    if (!field || field->FieldName() == "STOK_KODU") ShowStockName();
  };

  // The code is read when the link is followed, not here: ABC is still null at this point and is
  // set only while the content below is built.
  const auto abc_link = [this] {
    TKavFormLink link;
    link.ModulNo = kStockModule;
    link.ProgramNo = kAbcProgram;
    link.Controls = {{.CtrlName = "ABCKod", .CtrlValue = ABC->Text().trimmed()}};
    return link;
  };
  SetContent(Column{
      Column{
          Fields(MadQ,
                 {
                     {Label(-97632).Link(ActStsabit, "Kod"),
                      Edit("STOK_KODU")
                          .Name("Kod")
                          .As(Kod)
                          .Lookup(kStockLookup, "StokRehBtn")
                          .OnExit([this] { StockLeft(); })
                          .Beside(Description("Isim").As(Isim).Width(40))},
                     {Label(-97728).Link(ActDepoKodu, "Depo"), Integer("DEPO_KODU")
                                                                   .Name("Depo")
                                                                   .Width(6)
                                                                   .As(Depo)
                                                                   .Enabled(warehouses)
                                                                   .Lookup(WarehouseLookup, "DepoReh")
                                                                   .OnExit([this] { WarehouseLeft(); })},
                 })
              .Name("Panel1")
              .OnExit([this] { KeyLeft(); }),
          Fields(MadQ,
                 {
                     {VariantLabel(), Use(new TDBEsnekYap(MadQ, "YAPKOD"))
                                          .Name("PnlEsnYap")
                                          .As(PnlEsnYap)
                                          .Hint(GetMessageText(-98973))
                                          .Visible(variants)},
                     {Label(-97914), Number("MAD", kdstMiktar).Name("Mad")},
                     {Label(-97903).Link(abc_link),
                      Edit("ABC_KODU").Name("ABC").As(ABC).Lookup(kAbcLookup, "g").OnExit([this] {
                        AbcLeft();
                      })},
                     {Label(-97913), Number("ASGARI_STOK", kdstMiktar).Name("Asgari")},
                     {Label(-97912), Number("AZAMI_STOK", kdstMiktar).Name("Azami")},
                 })
              .Name("PnlAlt"),
      }
          .Name("MadABCPnl"),
      ShadowEdit("EdtGolge").OnEnter([this] {
        // In browse state there is nothing to post. If Post throws, the focus does not jump to the
        // stock code, and the entry stays open for correction.
        if (MadQ.State() == dsInsert || MadQ.State() == dsEdit) MadQ.Post();
        SetFocus(Kod);
      }),
      Grid(MadQ, {{"STOK_KODU", msg::kStockCode},
                  {"DEPO_KODU", msg::kWarehouseCode},
                  {"MAD", msg::kUsage, kdstMiktar},
                  {"ABC_KODU", msg::kAbcCode},
                  {"ASGARI_STOK", msg::kMinimum, kdstMiktar},
                  {"AZAMI_STOK", msg::kMaximum, kdstMiktar},
                  {.DataField = "YAPKOD", .Title = msg::kVariantCode, .ColVisible = variants},
                  {.DataField = "CLC_YAPACIK", .Title = msg::kVariantName, .ColVisible = variants}})
          .Name("MadGrid")
          .As(MadGrid)
          .Stretch()
          .OnDblClick([this] { SetFocus(Kod); }),
  });
  // From here on the members filled by As() are used, so these lines must follow SetContent.
  Isim->setEnabled(false);
  PnlEsnYap->SetStokKoduCtrl(Kod);
  PnlEsnYap->StokKoduKisitli = true;
  PnlEsnYap->AcceptFamilyKod = false;
  UseRecords(MadQ);
  MadQ.Open();
}

// Each refusal leaves the focus in the edit and says why.
void TMadABCFrm::StockLeft() {
  // Going to the grid is let through unchecked; otherwise an empty or wrong code would keep the
  // user from picking an existing row.
  if (Within(FocusDestination(this), MadGrid)) return;
  const QString code = Kod->Text().trimmed();
  if (code.isEmpty()) RaiseWarning(msg::kStockNeeded);
  if (!QueryExists("SELECT 1 FROM STSABIT WHERE STOK_KODU = $0", code)) RaiseWarning(msg::kNoSuchStock, code);
  ShowStockName();
}

void TMadABCFrm::WarehouseLeft() {
  bool number = false;
  // Empty text and text such as "A1" both fail the conversion and ask for a warehouse, while "0"
  // is a number and goes on to the table check.
  const int warehouse = Depo->Text().trimmed().toInt(&number);
  if (!number) RaiseWarning(msg::kWarehouseNeeded);
  if (!QueryExists("SELECT 1 FROM STOKDP WHERE DEPO_KODU = #0 AND " + Session().WhereXValue(), warehouse))
    RaiseWarning(GetModulMessageText(msg::kNoSuchWarehouse, kStockModule));
}

// An empty code is looked up like any other.
void TMadABCFrm::AbcLeft() {
  const QString code = ABC->Text().trimmed();
  if (QueryExists("SELECT 1 FROM STOKABC WHERE ABCKODU = $0", code)) return;
  // Emptiness only selects the message here. The next line relies on RaiseWarning not returning,
  // or an empty code would be reported twice.
  if (code.isEmpty()) RaiseWarning(msg::kAbcNeeded);
  RaiseWarning(msg::kNoSuchAbc, code);
}

void TMadABCFrm::KeyLeft() {
  // Both texts are copied before anything else, because the edits are bound to MadQ and Cancel
  // below can change what they show. The copies then fill the new row after Insert.
  const QString stock = Kod->Text().trimmed();
  const QString warehouse = Depo->Text().trimmed();
  if (stock.isEmpty()) return;
  const QVariantList key{stock, GV().Kavrel_Sube(), warehouse.toInt()};
  if (QueryExists("SELECT 1 FROM STOK_MADABC WHERE STOK_KODU = $0 AND SUBE_KODU = #1 AND DEPO_KODU = #2",
                  stock, GV().Kavrel_Sube(), warehouse.toInt())) {
    if (MadQ.State() != dsBrowse) MadQ.Cancel();
    MadQ.FindKey(key);
    return;
  }
  // Passing through the key panel again must not restart a new row. With stock A1 and a usage
  // already typed, going back to correct the warehouse keeps that usage; changing the stock to A2
  // drops the row and starts another.
  if (MadQ.State() == dsInsert && MadQ["STOK_KODU"].AsString() == stock) return;
  if (MadQ.State() != dsBrowse) MadQ.Cancel();
  MadQ.Insert();
  MadQ["STOK_KODU"] = stock;
  MadQ["DEPO_KODU"] = warehouse.toInt();
}

// Reads the code from the row and not from the edit, so it also serves moves in the grid. A code
// without a card clears the name, so that of the previous stock does not linger.
void TMadABCFrm::ShowStockName() {
  const TXQuery card("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0",
                     MadQ["STOK_KODU"].AsString().trimmed());
  Isim->SetText(card.Found() ? card["STOK_ADI"].AsString() : QString());
}
