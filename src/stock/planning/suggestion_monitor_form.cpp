/*
 * Lets a user pick a date and code ranges on one tab, then list, correct and add the order
 * suggestions that match on the other. Opening the second tab turns the filter edits into a
 * condition and reopens RepQ with it, so the list follows the filter as it stands at that moment.
 * The record fields and the grid share RepQ. Exit handlers check the codes as they are typed,
 * leaving the supplier decides between an existing suggestion and a new one, and a last check runs
 * before each post. The filter date also becomes the date of the records saved.
 */
#include "stock/planning/suggestion_monitor_form.h"
#include "core/baselib/messages.h"

#include <QApplication>

#include "controls/edits/screen.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "forms/links/link_label.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/variants/bound_code_frame.h"
#include "stock/variants/variant_sql.h"

namespace {

namespace msg {
constexpr int kWarehouseNeeded = -96171;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kNoSuchProject = -96175;
constexpr int kNoSuchAccount = -98923;
constexpr int kNoSuchStock = -95401;
constexpr int kAccountNeeded = -97367;
constexpr int kStockNeeded = -97361;
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kStocks = 498;
constexpr int kWarehouseCode = 556;
constexpr int kWarehouseName = 646;
constexpr int kWarehouses = 492;
constexpr int kProjectCode = 1154;
constexpr int kSupplierCode = 587;
constexpr int kSuggested = 1809;
constexpr int kToOrder = 1810;
}  // namespace msg

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, msg::kStocks};
const LookupRequest kSupplierLookup{"CASABIT", {{"CARI_KOD", {5, 306}}, {"CARI_ISIM", {5, 307}}}, {5, 305}};
const LookupRequest kGroupLookup{"STGRUP", {{"GRUP_KOD", -97503}, {"GRUP_ISIM", -245}}, -97503};
const LookupRequest kCode1Lookup{"STOKKOD1", {{"GRUP_KOD", {4, 30028}}, {"GRUP_ISIM", -613}}, {4, 30028}};
const LookupRequest kCode2Lookup{"STOKKOD2", {{"GRUP_KOD", {4, 30029}}, {"GRUP_ISIM", -613}}, {4, 30029}};
const LookupRequest kPriceCodeLookup{"STOKFIATKOD", {{"FIYATKODU", -97911}, {"ACIKLAMA", -97510}}, -97911};
const LookupRequest kProjectLookup{"PROJE", {{"PROJE_KODU", -1851}, {"PROJE_ACIKLAMA", -201}}, -2144};

// A function rather than a constant like the lookups above, because the condition comes from the
// session and has to be read when the lookup is asked for, not at program start.
LookupRequest WarehouseLookup() {
  return LookupRequest{
      "STOKDP", {{"DEPO_KODU", msg::kWarehouseCode}, {"DEPO_ISMI", msg::kWarehouseName}}, msg::kWarehouses}
      .Where(Session().WhereXValue());
}

TKavFormLink ProgramLink(int module, int program) {
  TKavFormLink link;
  link.ModulNo = module;
  link.ProgramNo = program;
  return link;
}

// Walks up the parent chain, starting with the widget itself, so a container counts as being
// within itself. A null widget, as when nothing has the focus, gives false.
bool Within(const QWidget* widget, const QWidget* container) {
  for (; widget; widget = widget->parentWidget())
    if (widget == container) return true;
  return false;
}

// A range of two edits, each with the lookup of its codes, under a caption that opens the program keeping
// them.
FieldEntry RangeOf(const Caption& caption, const TKavFormLink& link, const QString& name, TCustomEdit*& first,
                   TCustomEdit*& second, const LookupRequest& lookup) {
  // The widget names are built from the one name: "SatK" gives the edits SatK__1 and SatK__2 with
  // the lookup buttons SatKReh__1 and SatKReh__2. The same lookup serves both ends.
  return {Label(caption).Link(link),
          FromTo(Edit(name + "__1").Width(15).As(first).Lookup(lookup, name + "Reh__1"),
                 Edit(name + "__2").Width(15).As(second).Lookup(lookup, name + "Reh__2"))};
}

}  // namespace

// The dataset is configured first, then SetContent builds the pages and fills the widget pointers
// through the As calls. Whatever dereferences those pointers directly has to come after
// SetContent.
void TRepGirFrm::BuildScreen() {
  SetCaption(GetMessageText(-97805));
  RepQ.setObjectName("RepQ");
  // SupplierLeft passes its key values to FindKey in the order of these key columns, so a change
  // here has to be made there too.
  RepQ.SetTable("REPLANISHEKR", {"TARIH", "SUBE_KODU", "DEPO_KODU", "SATICI_KODU", "STOK_KODU"});
  RepQ.OprTableName = "TBLREPLANISH";
  RepQ.SequenceName = "TBLREPLANISH_SEQ";
  RepQ.AfterOpenOpr = aoInsert;
  RepQ.AfterInsertOpr = aiInsert;
  RepQ.AfterDeleteOpr = adInsert;
  RepQ.AfterUpdateOpr = auFirst;
  RepQ.BeforePost = [this] { CheckBeforePost(); };
  // A change of a single field is passed over; the names are read when the event carries no field,
  // as on a move to another record. A code that isn't found clears its name, so the name of the
  // previous record doesn't linger. Isim and CIsim are set in SetContent, so RepQ must not be
  // opened before that.
  RepQ.Source().OnDataChange = [this](const TField* field) {
    if (field) return;
    const TXQuery card("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", RepQ["STOK_KODU"].AsString());
    Isim->SetText(card.Found() ? card.Field(0).AsString() : QString());
    const TXQuery supplier("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0",
                           RepQ["SATICI_KODU"].AsString());
    CIsim->SetText(supplier.Found() ? supplier.Field(0).AsString() : QString());
  };

  SetContent(Column{
      Tabs{
          Page(-97600, FilterPage()).Name("RepSipSheet1"),
          Page(-97804, ListPage()).Name("TabSheet2"),
      }
          .Name("PageControl1")
          .As(PageControl1)
          .OnChange([this] {
            // Index 1 is the list page. Coming back to it runs the query again, which is how
            // changed filter edits take effect. When OpenList sends the user back to page 0, this
            // test keeps it from being called again.
            if (PageControl1->currentIndex() == 1) OpenList();
          })
          .Stretch(),
  });
  // The last range leads on to the list.
  Fiyat__2->OnExit = [this] { PageControl1->SelectPage(1); };
  // The two names are filled by code from the record's codes, and the suggested quantity is there
  // to be read; the quantity to order stays open for typing.
  Isim->setEnabled(false);
  CIsim->setEnabled(false);
  KavrelMik->setEnabled(false);
  RepEsnekYap->SetStokKoduCtrl(Kod);
  RepEsnekYap->StokKoduKisitli = true;
  RepEsnekYap->AcceptFamilyKod = false;
  UseRecords(RepQ);
}

// The edits here are not bound to RepQ; Conditions reads them when the list is opened. Without
// variants the whole variant row is hidden, so its two edits stay empty and add no condition.
Node TRepGirFrm::FilterPage() {
  const bool variants = GV().EsnekYapVarMi;
  return Column{
      Fields({
          {Label(-97803), Date("Tarih").DateValue(Today()).As(Tarih)},
          {Label(-97632).Link(ActStsabit, "Skod__1"),
           FromTo(Edit("Skod__1").Width(15).As(Skod__1).Lookup(kStockLookup, "SkodReh__1"),
                  Edit("Skod__2").Width(15).As(Skod__2).Lookup(kStockLookup, "SkodReh__2"))},
          {Label(-97727).Link(ProgramLink(kStockModule, 341)).Visible(variants),
           FromTo(Edit("neYapKod__1")
                      .MaxLength(15)
                      .As(neYapKod__1)
                      .Beside(Button("rbYapKodlari__1", "...").OnClick([this] {
                        // The first stock of the range decides which variants are offered for the
                        // lower end; the upper end uses the second stock.
                        ChooseVariant(Skod__1, neYapKod__1);
                      })),
                  Edit("neYapKod__2")
                      .MaxLength(15)
                      .As(neYapKod__2)
                      .Beside(Button("rbYapKodlari__2", "...").OnClick([this] {
                        ChooseVariant(Skod__2, neYapKod__2);
                      })))
               .Visible(variants)},
          RangeOf(-97504, ProgramLink(5, 2), "SatK", SatK__1, SatK__2, kSupplierLookup),
          RangeOf(-97503, ProgramLink(kStockModule, 22), "Grup", Grup__1, Grup__2, kGroupLookup),
          RangeOf(30028, ProgramLink(kStockModule, 24), "Kod1", Kod1__1, Kod1__2, kCode1Lookup),
          RangeOf(30029, ProgramLink(kStockModule, 26), "Kod2", Kod2__1, Kod2__2, kCode2Lookup),
          RangeOf(-97911, ProgramLink(kStockModule, 285), "Fiyat", Fiyat__1, Fiyat__2, kPriceCodeLookup),
      }),
      Spacer(),
  };
}

// The fields and the grid both work on RepQ, so the row chosen in the grid is the one being
// edited. A double click on a row goes to the stock edit.
Node TRepGirFrm::ListPage() {
  const bool variants = GV().EsnekYapVarMi;
  return Column{
      Fields(RepQ,
             {
                 {Label(-97632).Link(ActStsabit, "Kod"), Edit("STOK_KODU")
                                                             .Name("Kod")
                                                             .As(Kod)
                                                             .Lookup(kStockLookup, "KodReh")
                                                             .Beside(Description("Isim").As(Isim).Width(40))},
                 {VariantLabel(), Use(new TDBEsnekYap(RepQ, "YAPKOD"))
                                      .Name("RepEsnekYap")
                                      .As(RepEsnekYap)
                                      .Hint(GetMessageText(-98973))
                                      .Visible(variants)},
                 {Label(-97728).Link(ActDepoKodu, "Depo"), Integer("DEPO_KODU")
                                                               .Name("Depo")
                                                               .Width(6)
                                                               .As(Depo)
                                                               .Enabled(GV().Local_Depo)
                                                               .Lookup(WarehouseLookup, "DepoReh")
                                                               .OnExit([this] { WarehouseLeft(); })},
                 {Label(-97615).Link(ActProje, "Proje"), Edit("PROJE_KODU")
                                                             .Name("Proje")
                                                             .As(Proje)
                                                             .Enabled(ProjeUygulamasiAktifMi())
                                                             .Lookup(kProjectLookup, "ProjeReh")
                                                             .OnExit([this] { ProjectLeft(); })},
                 {Label(-97504).Link(ActCasabit, "SatKod"),
                  Edit("SATICI_KODU")
                      .Name("SatKod")
                      .As(SatKod)
                      .Lookup(kSupplierLookup, "SatKodReh")
                      .OnExit([this] { SupplierLeft(); })
                      .Beside(Description("CIsim").As(CIsim).Width(40))},
                 {Label(-97802), Number("KAVREL_MIK", kdstMiktar).Name("KavrelMik").As(KavrelMik)},
                 {Label(-97801), Number("SIP_MIK", kdstMiktar).Name("Sipmik")},
             })
          .Name("RepGirPnl2"),
      ShadowEdit("GolgeTxt").OnEnter([this] {
        // Reaching this edit after the last field saves the record and goes back to the stock code
        // for the next one. Post is called just in the two editing states, since with nothing
        // being edited there is nothing to save. CheckBeforePost runs within Post and may refuse
        // it.
        if (RepQ.State() == dsInsert || RepQ.State() == dsEdit) RepQ.Post();
        SetFocus(Kod);
      }),
      Grid(RepQ, {{"STOK_KODU", msg::kStockCode},
                  {"DEPO_KODU", msg::kWarehouseCode},
                  {"PROJE_KODU", msg::kProjectCode},
                  {"SATICI_KODU", msg::kSupplierCode},
                  {"KAVREL_MIK", msg::kSuggested, kdstMiktar},
                  {"SIP_MIK", msg::kToOrder, kdstMiktar},
                  {"SIPARIS_NO", -97877},
                  {.DataField = "YAPKOD", .Title = -98910, .ColVisible = variants},
                  {.DataField = "CLC_YAPACIK", .Title = -97800, .ColVisible = variants},
                  {.DataField = "INCKEYNO", .Title = "INCKEYNO", .ColVisible = false},
                  {.DataField = "TARIH", .Title = "TARIH", .ColVisible = false},
                  {.DataField = "SUBE_KODU", .Title = "SUBE_KODU", .ColVisible = false}})
          .Name("RepGrid")
          .As(RepGrid)
          .Stretch()
          .OnDblClick([this] { SetFocus(Kod); }),
  };
}

// Joins the date, the filled range ends and the session's condition with AND. An empty end adds
// nothing, so a range may be open on either side: Skod__1 "A100" with Skod__2 empty gives
// STOK_KODU >= 'A100' and no upper limit. The ends are compared as text, so an upper end of "A5"
// leaves out "A50".
QString TRepGirFrm::Conditions() const {
  QString sql = FormatSQL("TARIH = $0", SqlDate(Tarih->AsDate()));
  const std::pair<const char*, TCustomEdit*> ranges[] = {
      {"STOK_KODU >= ", Skod__1},  {"STOK_KODU <= ", Skod__2},   {"YAPKOD >= ", neYapKod__1},
      {"YAPKOD <= ", neYapKod__2}, {"SATICI_KODU >= ", SatK__1}, {"SATICI_KODU <= ", SatK__2},
      {"GRKOD >= ", Grup__1},      {"GRKOD <= ", Grup__2},       {"KOD1 >= ", Kod1__1},
      {"KOD1 <= ", Kod1__2},       {"KOD2 >= ", Kod2__1},        {"KOD2 <= ", Kod2__2},
      {"FIATKOD >= ", Fiyat__1},   {"FIATKOD <= ", Fiyat__2}};
  for (const auto& [condition, edit] : ranges) {
    const QString text = edit->Text().trimmed();
    if (!text.isEmpty()) sql += QString(" AND ") + condition + SQLQuotedStr(text);
  }
  // The AND is added unconditionally, so WhereXValue has to return a condition and not an empty
  // text.
  return sql + " AND " + Session().WhereXValue();
}

void TRepGirFrm::OpenList() {
  // The condition begins with the date in every case, so without one the list isn't opened and the
  // user is taken back to the date edit.
  if (Tarih->AsDate() <= 0) {
    PageControl1->SelectPage(0);
    SetFocus(Tarih);
    return;
  }
  // Built once and used for both the SQL and the filter, so the two can't differ. The query is
  // closed before its SQL is replaced.
  const QString conditions = Conditions();
  RepQ.Close();
  RepQ.SetSQL("SELECT * FROM REPLANISHEKR WHERE " + conditions);
  RepQ.SetFilter(conditions);
  RepQ.Open();
}

// An empty answer, with no variant chosen, leaves the edit and the focus as they were.
void TRepGirFrm::ChooseVariant(TCustomEdit* stock, TCustomEdit* variant) {
  const QString code = YapKodSecimListesi({}, stock->Text().trimmed(), true);
  if (code.isEmpty()) return;
  variant->SetText(code);
  SetFocus(variant);
}

// Each refusal leaves the focus in the edit and says why.
void TRepGirFrm::SupplierLeft() {
  // Going to the grid means picking another row, so a half-typed code must not hold the user back.
  // The warehouse and project checks make the same exception.
  if (Within(QApplication::focusWidget(), RepGrid)) return;
  const QString supplier = SatKod->Text().trimmed();
  const TXQuery account("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", supplier);
  if (supplier.isEmpty()) RaiseWarning(msg::kAccountNeeded);
  if (!account.Found()) RaiseWarning(msg::kNoSuchAccount, supplier);
  CIsim->SetText(account.Field(0).AsString());
  // A suggestion of that key comes up for correction rather than being entered twice.
  const QString stock = Kod->Text().trimmed();
  // Stock, warehouse and supplier are copied into locals here because the Cancel calls below
  // discard what the bound edits hold. A blank warehouse becomes 0.
  const int warehouse = Depo->Text().trimmed().toInt();
  const QVariantList key{FromQDate(ToQDate(Tarih->AsDate())), GV().Kavrel_Sube(), warehouse, supplier, stock};
  if (QueryExists("SELECT 1 FROM REPLANISH WHERE TARIH = $0 AND SUBE_KODU = #1 AND DEPO_KODU = #2 AND "
                  "SATICI_KODU = $3 AND STOK_KODU = $4",
                  SqlDate(Tarih->AsDate()), GV().Kavrel_Sube(), warehouse, supplier, stock)) {
    // Unsaved input is dropped before moving to the stored suggestion, which then shows its own
    // values.
    if (RepQ.State() != dsBrowse) RepQ.Cancel();
    RepQ.FindKey(key);
    return;
  }
  // A record already being inserted carries on with what has been typed. In an edited row the
  // changed key stands for a new suggestion: if supplier S1 is changed to S2 and S2 has none,
  // Cancel gives the S1 row its old values back and an insert starts with S2. Just the stock,
  // supplier and warehouse are carried over; date and branch are set in CheckBeforePost.
  if (RepQ.State() == dsInsert) return;
  if (RepQ.State() != dsBrowse) RepQ.Cancel();
  RepQ.Insert();
  RepQ["STOK_KODU"] = stock;
  RepQ["SATICI_KODU"] = supplier;
  RepQ["DEPO_KODU"] = warehouse;
}

void TRepGirFrm::WarehouseLeft() {
  if (Within(QApplication::focusWidget(), RepGrid)) return;
  bool number = false;
  const int warehouse = Depo->Text().trimmed().toInt(&number);
  // 0 is the warehouses together, as a suggestion over them all has it.
  if (Depo->Text().trimmed().isEmpty()) RaiseWarning(msg::kWarehouseNeeded);
  // Text that is no number fails here through the flag, since toInt would return 0 for it and
  // "abc" would pass as warehouse 0. An empty edit has been refused above with its own message.
  if (!number || (warehouse != 0 && !QueryExists("SELECT 1 FROM STOKDP WHERE DEPO_KODU = #0", warehouse)))
    RaiseWarning(msg::kNoSuchWarehouse);
}

// The project is optional: an empty code is accepted, and a filled one has to exist in PROJE.
void TRepGirFrm::ProjectLeft() {
  if (Within(QApplication::focusWidget(), RepGrid)) return;
  const QString project = Proje->Text().trimmed();
  if (project.isEmpty()) return;
  if (!QueryExists("SELECT 1 FROM PROJE WHERE PROJE_KODU = $0", project))
    RaiseWarning(msg::kNoSuchProject, project);
}

// A suggestion is kept only for a stock that exists.
void TRepGirFrm::CheckBeforePost() {
  // Date and branch have no edit on the list page, so they are stamped on each post, for new and
  // changed records alike. The date is the one the list was filtered by, which keeps the saved
  // record within the list's date.
  RepQ["TARIH"].SetAsDateTime(Tarih->AsDate());
  RepQ["SUBE_KODU"] = GV().Kavrel_Sube();
  const QString stock = RepQ["STOK_KODU"].AsString().trimmed();
  // The stock edit has no exit check of its own, so this is where a wrong code is stopped. An
  // empty code finds no row either, and the test inside merely chooses the message. The focus is
  // set first because RaiseWarning is relied on not to return, which also ends the post.
  if (!QueryExists("SELECT 1 FROM STSABIT WHERE STOK_KODU = $0", stock)) {
    SetFocus(Kod);
    if (stock.isEmpty()) RaiseWarning(msg::kStockNeeded);
    RaiseWarning(msg::kNoSuchStock, stock);
  }
}
