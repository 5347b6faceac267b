/*
 * Maintains the records that tie a stock to an account, keyed by stock, account, variant, branch
 * and start date. Leaving the key fields runs KeyLeft, which finds the record or starts a new one;
 * ShowRecord then fills the controls that aren't bound, and CheckBeforePost writes them back and
 * checks the record before a save. Two switches, by date and by branch, decide which key parts
 * count. While showing_ is set, change handlers don't start an edit, and keyed_ holds the last key
 * so that passing it again keeps what was typed.
 */
#include "stock/partners/customer_stock_form.h"

#include <QScopedValueRollback>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/string_grid.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/company_queries.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "platform/ui/focus.h"
#include "stock/common/customer_stock.h"
#include "stock/partners/day_list.h"
#include "stock/partners/rate_history.h"
#include "stock/variants/bound_code_frame.h"

namespace {

namespace msg {
constexpr int kCaption = 1342;
constexpr int kStockCode = 506;
constexpr int kAccountCode = 587;
constexpr int kProject = 1154;
constexpr int kReference = 1200;
constexpr int kWarehouse = 556;
constexpr int kVariantCode = 1991;
constexpr int kVariantName = 2398;
constexpr int kDay = 1527;
constexpr int kWeek = 1528;
constexpr int kMonth = 1529;
constexpr int kDiscrete = 1530;
constexpr int kFixed = 1531;
constexpr int kSeveralDaysOfMonth = 2351;
constexpr int kSeveralDaysOfWeek = 2357;
constexpr int kOpenOrder = 2654;
constexpr int kOpenWorkOrder = 2652;
constexpr int kRatesTooHigh = 2237;
constexpr int kBranch = 2148;
constexpr int kAccount = 641;
constexpr int kAccountName = 2370;
constexpr int kTotal = 2371;
}  // namespace msg

constexpr int kGeneralPage = 0;
constexpr int kUserFieldsPage = 1;
// Also the BASTAR value of records kept without dates: FillNewRecord stores it and KeyLeft
// searches for it.
constexpr TDateTime kEmptyDate = 2;  // 1 January 1900
// KeyLeft hands FindKey its values in this order, so the two must change together.
const QStringList kKeyFields{"STOK_KODU", "CARI_KOD", "YAPKOD", "SUBE_KODU", "BASTAR"};
// Ends inside the WHERE clause, so that PairLeft can append further AND conditions before kOrder
// is added.
const QString kBaseSQL =
    "SELECT * FROM CARISTOKEKR WHERE (CARI_KOD IS NOT NULL) AND  (STOK_KODU IS NOT NULL)";
const QString kOrder = " ORDER BY STOK_KODU,CARI_KOD";
// The position is the item index of the calendar combos: index 3, several days of the month, is
// stored as "C". Reordering either side would change what is saved.
const QStringList kCalendarKinds{"G", "H", "A", "C", "X"};
const QStringList kTimeUnits{"G", "H", "A"};

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", 507}}, msg::kStockCode};
const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", msg::kAccountCode}, {"CARI_ISIM", 592}}, 587};
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", msg::kProject}, {"PROJE_ACIKLAMA", 592}}, msg::kProject, "(TUR = 'M')"};

bool ByDate() { return CustomerStockIsByDate(); }
bool ByBranch() { return CustomerStockIsByBranch(); }

// The focus moves first, because nothing after Abort runs.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

QString BranchCondition() { return Session().WhereXValue(); }

void ShowControls(const std::vector<QWidget*>& controls, bool visible) {
  for (QWidget* control : controls) control->setVisible(visible);
}

}  // namespace

// The branch keeps its place as an empty text when records aren't kept by branch, so the start
// date is the fifth part in both cases.
QStringList TCariStok_Form::GetLogKeyData() {
  return {stock_->Text().trimmed(), CariStok_Qu["YAPKOD"].AsString(), account_->Text().trimmed(),
          ByBranch() ? branch_->SubeKodu().Text().trimmed() : QString(), start_date_->Text().trimmed()};
}

// The order matters: the record events are set up first, SetContent then creates the controls
// behind the member pointers, the settings are applied to those, and the records are opened last.
void TCariStok_Form::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  SetUpRecords();
  // kGeneralPage and kUserFieldsPage are indexes into this list, so these two pages must stay
  // first. The rates page is optional and is therefore recognised by its name.
  std::vector<PageNode> pages{Page(-97902, GeneralPage()).Name("tsGenel"),
                              Page(-97764, UserValuesPage()).Name("tsKullanici")};
  if (ByDate()) pages.push_back(Page(30006, RatesPage()).Name("tsOranKontrol"));
  SetContent(Tabs(pages).Name("PageControl1").As(pages_).OnChange([this] {
    // User fields are loaded only while browsing; loading them during an edit or insert would
    // replace values not yet saved.
    if (pages_->currentIndex() == kUserFieldsPage && CariStok_Qu.State() == dsBrowse) user_fields_.Load();
    if (pages_->ActivePage() && pages_->ActivePage()->objectName() == "tsOranKontrol") ShowRates();
  }));
  // The configuration code is one of the stock's, chosen by the frame's lookup.
  variant_ = &variant_frame_->CodeEdit();
  variant_frame_->SetStokKoduCtrl(stock_);

  // Projects and reference groups are checked against what the session may use.
  const bool projects = Session().Proje_Uygulamasi;
  const bool references = GV().RefKullanim;
  project_->setEnabled(projects);
  reference_->setEnabled(references);
  // Projects and references share one dictionary, kept apart by a leading letter: code A1 is "PA1"
  // as a project and "RA1" as a reference. With its switch off a group isn't loaded, and its
  // control is disabled.
  if (projects)
    for (auto& row : TXQuery(SQLWithNoLock("Select PROJE_KODU,PROJE_ACIKLAMA from PROJE where TUR='M' ")))
      ProjeReferansDic.insert("P" + row.Field(0).AsString(), row.Field(1).AsString());
  if (references)
    for (auto& row : TXQuery(SQLWithNoLock(
             "Select Grup_Kod,grup_isim From MuhaRef Where ((Sube_Kodu = -1) or " + BranchCondition() + ")")))
      ProjeReferansDic.insert("R" + row.Field(0).AsString(), row.Field(1).AsString());

  // These groups hold pointers that are set by SetContent, and ApplyMrpSettings shows or hides
  // three of them, so they are filled between the two.
  quality_controls_ = {quality_, quality_code_};
  priority_controls_ = {priority_};
  capacity_controls_ = {capacity_kind_, capacity_};
  max_order_controls_ = {max_order_, time_scale_};
  variant_panel_ = {variant_frame_};
  date_panel_ = {start_date_};
  ShowControls(quality_controls_, GetPrgParamBool("STOK", "KALITEKONTROL"));
  ShowControls(variant_panel_, GV().EsnekYapVarMi);
  ShowControls(date_panel_, ByDate());
  branch_->setVisible(ByBranch());
  warehouse_->setEnabled(GV().Local_Depo);
  lot_size_->setEnabled(false);
  ApplyMrpSettings();
  user_fields_.Draw();
  user_fields_.OnFirstChange = [this] {
    // The codes are copied before Edit and written after it, so the record takes what stood in the
    // key controls when the first user field was changed.
    const QString stock = stock_->Text();
    const QString account = account_->Text();
    CariStok_Qu.Edit();
    CariStok_Qu["STOK_KODU"] = stock;
    CariStok_Qu["CARI_KOD"] = account;
  };
  UseRecords(CariStok_Qu);
  // Opening already runs AfterOpen, which uses branch_, and showing a record uses the name
  // controls and the dictionary, so all of them must be ready by now.
  CariStok_Qu.Open();
  SetFocus(stock_);
}

void TCariStok_Form::SetUpRecords() {
  CariStok_Qu.setObjectName("CariStok_Qu");
  CariStok_Qu.TableName = "CARISTOKEKR";
  CariStok_Qu.OprTableName = "TBLCARISTOK";
  CariStok_Qu.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  CariStok_Qu.SetMasterFields(kKeyFields);
  BaseSQL = kBaseSQL;
  CariStok_Qu.SetSQL(BaseSQL + kOrder);
  CariStok_Qu.AfterOpen = [this] {
    if (ByBranch()) branch_->AfterOpen();
    ForgetDayLists();
  };
  CariStok_Qu.AfterInsert = [this] { FillNewRecord(); };
  CariStok_Qu.BeforePost = [this] { CheckBeforePost(); };
  // The record and its user fields are one save.
  CariStok_Qu.AroundPost = [this](const TDataSet::Event& write) {
    // Read before the write, because a successful write ends the insert state and the user fields
    // must still know which kind of save this is. If either write throws, Commit isn't reached.
    const bool inserting = CariStok_Qu.State() == dsInsert;
    Transaction transaction;
    write();
    user_fields_.Save(inserting);
    transaction.Commit();
  };
  CariStok_Qu.AfterPost = [this] { AfterSaved(); };
  CariStok_Qu.AfterCancel = [this] {
    // Without this, keying the same codes again could be taken for a return to an entry that no
    // longer exists.
    keyed_.clear();
    // When the dataset is in insert state after the cancel, the blank record needs its defaults
    // again.
    if (CariStok_Qu.State() == dsInsert) FillNewRecord();
    pages_->SetActivePageIndex(kGeneralPage);
    SetFocus(stock_);
    ForgetDayLists();
  };
  CariStok_Qu.AfterDelete = [this] {
    keyed_.clear();
    pages_->SetActivePageIndex(kGeneralPage);
    SetFocus(stock_);
  };
  // Starting an edit is a state change as well, so a day list that is to be remembered must be
  // stored after Edit; CalendarKindChanged depends on this.
  CariStok_Qu.Source().OnStateChange = [this] { ForgetDayLists(); };
  CariStok_Qu.Source().OnDataChange = [this](const TField* field) {
    // A null field means that the whole record changed. Changes to a single field don't redraw the
    // record; only the branch field passes one on, to the branch panel.
    if (!field) ShowRecord();
    if (ByBranch() && (!field || field->FieldName() == "SUBE_KODU")) branch_->AfterDataChange();
  };
}

Node TCariStok_Form::GeneralPage() {
  const auto quantity = [](const char* field) { return Number(field, kdstMiktar).Width(12); };
  const auto number = [](const char* field) { return Number(field).Width(8); };
  const auto yes_no = [](const char* field, const ::Caption& caption) {
    return Check(field, caption).Values("E", "H");
  };
  // Both combos are unbound, since a calendar is stored as a kind letter, a day number and a list.
  // The handlers capture the calendar by reference, which holds because loading_ and delivery_ are
  // members of the form.
  const auto calendar = [this](Calendar& calendar, const char* first, const char* second) {
    return Combo(first,
                 {msg::kDay, msg::kWeek, msg::kMonth, msg::kSeveralDaysOfMonth, msg::kSeveralDaysOfWeek})
        .Index(0)
        .Unbound()
        .As(calendar.kind)
        .OnChange([this, &calendar] { CalendarKindChanged(calendar); })
        .OnExit([this, &calendar] { CalendarLeft(calendar); })
        .Beside(Combo(second).Unbound().Enabled(false).As(calendar.day).OnChange([this, &calendar] {
          CalendarDayChanged(calendar);
        }));
  };
  const auto unit = [](const char* name, TKavComboBox*& combo) {
    return Combo(name, {msg::kDay, msg::kWeek, msg::kMonth}).Index(0).Unbound().As(combo);
  };
  return Column{
      Fields(
          CariStok_Qu,
          {
              {Label(msg::kStockCode), Edit("STOK_KODU")
                                           .As(stock_)
                                           .Lookup(kStockLookup, "StokRehberBtn")
                                           .OnExit([this] {
                                             StockLeft();
                                             // Without dates the stock code may be the key part
                                             // that was corrected last, so the search runs at
                                             // once; KeyLeft returns while the account is still
                                             // empty.
                                             if (!ByDate()) KeyLeft();
                                           })
                                           .Beside(Description("StokAdi").As(stock_name_).Width(30))},
              {Label(-97610), Edit("CARI_KOD")
                                  .As(account_)
                                  .Lookup(kAccountLookup, "CariRehberBtn")
                                  .OnExit([this] {
                                    AccountLeft();
                                    // Only one of the two calls has an effect: PairLeft works by
                                    // date, KeyLeft is called here only without dates.
                                    PairLeft();
                                    // Kept by date, the key area ends with the start date.
                                    if (!ByDate()) KeyLeft();
                                  })
                                  .Beside(Description("CariIsim").As(account_name_).Width(30))},
              {Label(msg::kVariantCode).Name("YAPKOD_L"),
               Use(new TDBEsnekYap(CariStok_Qu, "YAPKOD")).Name("dbEsnYap").As(variant_frame_).OnExit([this] {
                 // The product mark is read for stock and variant together, so the answer found
                 // for the stock alone has to be renewed once a variant is entered.
                 if (!variant_->Text().trimmed().isEmpty())
                   if (const auto product = StockIsProduct()) ApplySubcontractingRule(*product);
                 KeyLeft();
               })},
              {Label(-97512).Name("BasTar_L"),
               Date("BASTAR").Name("BasTar").As(start_date_).OnExit([this] { KeyLeft(); })},
          })
          .Name("pnlMaster"),
      Use(new TSubeIsletme(CariStok_Qu)).Name("SubeIsl").As(branch_),
      // The details scroll by themselves, so that on a laptop's screen the key and the list of records stay
      // in sight.
      Scroll(
          Fields(
              CariStok_Qu,
              {
                  {Label(30004), Edit("CARISTOK_KODU").As(partner_code_).OnEnter([this] { KeyLeft(); })},
                  {Label(-97741), Edit("CARISTOKISMI").Width(40)},
                  {Label(-97539), Edit("OLCU_BR")},
                  {Label(-97763), Combo("siparis_politikasi", {msg::kDiscrete, msg::kFixed})
                                      .Index(0)
                                      .Unbound()
                                      .As(policy_)
                                      .OnChange([this] { PolicyChosen(); })
                                      .OnEnter([this] { PolicyChosen(); })},
                  {Label(-97762), quantity("LOT_SIZE").As(lot_size_)},
                  {Label(-97761), quantity("MINSIPARISMIKTARI")},
                  {Label(-97760).Name("MAXSIPARISMIKTARI_L"), quantity("MAXSIPARISMIKTARI").As(max_order_)},
                  {Label(-97740), number("DAGITIM_ORANI").Name("Dagitim_Orani").As(rate_)},
                  {Label(-97759), Integer("NAKLIYE_SURESI")},
                  {Label(-97758), yes_no("YEDEK2", "").As(quality_)},
                  {Label(-97901).Name("YEDEK1_L"), DistinctCombo("YEDEK1", "TBLCARISTOK").As(quality_code_)},
                  {Label(-97757), calendar(loading_, "YukPeryodSure__1", "YukPeryodSure__2")},
                  {Label(-97756), calendar(delivery_, "TeslimatGunu__1", "TeslimatGunu__2")},
                  {Label(-97755),
                   unit("HaberPerSure__1", notice_unit_)
                       .OnChange([this] {
                         if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
                         CariStok_Qu["HABER_PERIYOD_TIPI"] = kTimeUnits.value(notice_unit_->ItemIndex());
                         // Index 0 is the day unit. Choosing it clears TEDARIK_SURESI, so a number
                         // typed before the unit is lost.
                         if (notice_unit_->ItemIndex() == 0) CariStok_Qu["TEDARIK_SURESI"] = 0;
                       })
                       .Beside(number("TEDARIK_SURESI").Name("HaberPerSure__2").As(notice_time_))
                       .Beside(quantity("TEDARIK_MIKTARI").Name("TedarikMiktari"))},
                  {Label(-97754), unit("KesinPerSure__1", confirm_unit_)
                                      .OnChange([this] {
                                        if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
                                        CariStok_Qu["KESINLESME_PERIYOD_TIPI"] =
                                            kTimeUnits.value(confirm_unit_->ItemIndex());
                                      })
                                      .Beside(Integer("KESINLESME_SURESI").Name("KesinPerSure__2"))},
                  {Label(-97753), Integer("PLAN_HAFTA_SAYISI")},
                  {Label(-97752), Integer("PLAN_AY_SAYISI")},
                  {Label(-97751), number("FAZTESORAN").Name("dbFazTesOran").As(over_delivery_)},
                  {Label(-97750), number("SATISKDVORANI").As(sales_vat_)},
                  {Label(-97749), number("ALISKDVORANI").As(purchase_vat_)},
                  {Label(-97748).Name("ONCELIK_L"), Integer("ONCELIK").As(priority_)},
                  {Label(-97747).Name("ZAMANSKALASI_L"), Edit("ZAMANSKALASI").As(time_scale_)},
                  {Label(30005).Name("neKAPASITEPERYOTTIPI_L"),
                   Combo("KAPASITEPERYOTTIPI", {{Msg(5, 1608), 'G'},
                                                {Msg(5, 1609), 'H'},
                                                {Msg(5, 1610), 'A'},
                                                {Msg(45, 25), 'C'},
                                                {Msg(42, 386), 'Y'}})
                       .Name("neKAPASITEPERYOTTIPI")
                       .As(capacity_kind_)},
                  {Label(-97900).Name("KAPASITE_L"), quantity("KAPASITE").As(capacity_)},
                  {Label(""), yes_no("FASON", -97892).Enabled(false).As(plan_materials_)},
                  {Label(-97746).Name("cmbFason_L"),
                   Combo("FASON_ISEMRI", {{msg::kOpenOrder, 'H'}, {msg::kOpenWorkOrder, 'E'}})
                       .Name("cmbFason")
                       .Enabled(false)
                       .As(subcontracting_)},
                  {Label(""), yes_no("KESINLESEN_GUNCELLENMESIN", -97745)},
                  {Label(""), yes_no("KESINLESEN_GUNCELLENMESIN_MIK", -97744)},
                  {Label(-97743), number("URETIM_TRANSFER_SURESI")},
                  {Label(-97615), Edit("PROJE_KODU")
                                      .As(project_)
                                      .Lookup(kProjectLookup, "ProjeRehberBtn")
                                      .OnExit([this] {
                                        const QString code = project_->Text().trimmed();
                                        project_name_->SetText(ProjeReferansDic.value("P" + code));
                                        // An empty code may be left. One that the dictionary lacks
                                        // shows no name and brings the focus back.
                                        if (!code.isEmpty() && !ProjeReferansDic.contains("P" + code))
                                          SetFocus(project_);
                                      })
                                      .Beside(Description("ProjeAciklama").As(project_name_).Width(30))},
                  {Label(-97569), Edit("REFERANS_KODU")
                                      .As(reference_)
                                      .Lookup(
                                          [] {
                                            // Built when the lookup asks for it, not with the
                                            // page, so the branch condition is the one in force at
                                            // that time.
                                            return LookupRequest{
                                                "MUHAREF",
                                                {{"GRUP_KOD", msg::kReference}, {"GRUP_ISIM", 592}},
                                                msg::kReference,
                                                "(Sube_Kodu = -1) or " + BranchCondition()};
                                          },
                                          "referans_rehber")
                                      .OnExit([this] {
                                        const QString code = reference_->Text().trimmed();
                                        reference_name_->SetText(ProjeReferansDic.value("R" + code));
                                        if (!code.isEmpty() && !ProjeReferansDic.contains("R" + code))
                                          SetFocus(reference_);
                                      })
                                      .Beside(Description("ReferansAciklama").As(reference_name_).Width(30))},
                  {Label(-97742), Integer("EBELGEDEPOKODU")
                                      .As(warehouse_)
                                      .Lookup(
                                          [] {
                                            return LookupRequest{
                                                "STOKDP",
                                                {{"DEPO_KODU", msg::kWarehouse}, {"DEPO_ISMI", 592}},
                                                msg::kWarehouse,
                                                BranchCondition()};
                                          },
                                          "DepoRehberBtn")
                                      .OnExit([this] {
                                        const QString code = warehouse_->Text().trimmed();
                                        // Empty and 0 both count as no warehouse and need no
                                        // check. Other input must be a whole number found among
                                        // the warehouses of the branch condition; a text that
                                        // isn't a number fails before the query.
                                        if (code.isEmpty() || code == "0") return;
                                        bool number = false;
                                        const int warehouse = code.toInt(&number);
                                        if (!number ||
                                            !QueryExists("SELECT DEPO_KODU FROM STOKDP WHERE " +
                                                             BranchCondition() + " AND DEPO_KODU = #0",
                                                         warehouse))
                                          SetFocus(warehouse_);
                                      })},
                  {Label(""), yes_no("KILIT", 30017)},
              })
              .Columns(2)
              .Name("pnlDetail"))
          .Name("sbDetail")
          .Stretch(),
      ShadowEdit("golgetext").OnEnter([this] {
        // Reaching this field after the details saves the record. The focus goes to the stock code
        // before Post, so that a refusal in CheckBeforePost can still move it to the wrong field.
        SetFocus(stock_);
        if (CariStok_Qu.State() == dsInsert || CariStok_Qu.State() == dsEdit) CariStok_Qu.Post();
      }),
      Grid(CariStok_Qu,
           {{"STOK_KODU", msg::kStockCode},
            {"CARI_KOD", msg::kAccountCode},
            {.DataField = "YAPKOD", .Title = msg::kVariantCode, .ColVisible = GV().EsnekYapVarMi},
            {.DataField = "CLC_YAPACIK", .Title = msg::kVariantName, .ColVisible = GV().EsnekYapVarMi},
            {.DataField = "CARISTOK_KODU", .Title = 30004},
            {.DataField = "CARISTOKISMI", .Title = -97741, .TakesSpareRoom = true},
            {"DAGITIM_ORANI", -97740},
            {.DataField = "BASTAR", .Title = -97512, .ColVisible = ByDate()},
            {.DataField = "SUBE_KODU", .Title = msg::kBranch, .ColVisible = ByBranch()}})
          .Name("CariStok_XGrid")
          .Stretch()
          .OnDblClick([this] { SetFocus(stock_); }),
  };
}

Node TCariStok_Form::UserValuesPage() {
  std::vector<FieldEntry> numbers;
  std::vector<FieldEntry> texts;
  // The field names are built from the number: value 3 gives KULL3N on the numeric side and KULL3S
  // on the text side.
  for (int value = 1; value <= 8; ++value) {
    numbers.push_back(
        {Label(GetMessageText(-97739).arg(value)), Number(QString("KULL%1N").arg(value)).Width(12)});
    texts.push_back(
        {Label(GetMessageText(-97738).arg(value)), Edit(QString("KULL%1S").arg(value)).Width(30)});
  }
  return Column{
      Row{
          Group(-97737, Fields(CariStok_Qu, numbers)).Name("gbSayisal"),
          Group(-97736, Fields(CariStok_Qu, texts)).Name("gbAlfaSayisal"),
      },
      user_fields_.Panel("PnlStokCarstKulAlan"),
  };
}

// The grid starts without columns because they depend on the start dates that ShowRates reads.
Node TCariStok_Form::RatesPage() { return Column{StringGrid({}).Name("OranGrid").As(rates_).Stretch()}; }

// The priority, capacity and order limits belong to the planning method that the MRP parameters name.
void TCariStok_Form::ApplyMrpSettings() {
  TXQuery mrp("SELECT MRPYAZILIM,SATICISECMEYONTEMI FROM MRP2PARAM");
  // A missing parameter row counts as own planning, just like MRPYAZILIM 0.
  const bool own_planning = !mrp.Found() || mrp["MRPYAZILIM"].AsInteger() == 0;
  const QString method = mrp["SATICISECMEYONTEMI"].AsString();
  // With own planning, method K shows all three groups; method O shows the priority, adds the
  // capacity only with reservations active, and hides the order limits. With other planning
  // software the priority and order limits are shown whatever the method.
  ShowControls(priority_controls_, !own_planning || method == "K" || method == "O");
  ShowControls(capacity_controls_, method == "K" || (method == "O" && IsVuvOroervationActive()));
  ShowControls(max_order_controls_, !own_planning || method == "K");
  plan_materials_->setVisible(method == "O");
  // Both stay disabled until ApplySubcontractingRule has judged a stock.
  plan_materials_->setEnabled(false);
  subcontracting_->setEnabled(false);
}

// Has three answers: nothing for an unknown stock, otherwise whether it is a product. It also
// writes the stock's name beside the code, or clears it. The outer join keeps a stock without a
// variant row, which then counts as no product.
std::optional<bool> TCariStok_Form::StockIsProduct() {
  // Oracle has no ISNULL, and there an empty variant is NULL, which no comparison with '' finds.
  const QString same_variant = IsOracle()
                                   ? SQLIsNull("ESN.YAPKOD", ftString) + " = " + SQLIsNull("$1", ftString)
                                   : QString("ISNULL(ESN.YAPKOD,'') = $1");
  const TXQuery stock(
      "SELECT STSABIT.STOK_ADI,  ESN.MAMULMU\nFROM STSABIT\nLEFT OUTER JOIN TBLESNSTMAS ESN ON\n"
      "(STSABIT.STOK_KODU = ESN.STOKKODU) AND (" +
          same_variant + ")\nWHERE STOK_KODU = $0",
      stock_->Text().trimmed(), variant_->Text().trimmed());
  if (!stock.Found()) {
    stock_name_->SetText({});
    return std::nullopt;
  }
  stock_name_->SetText(stock["STOK_ADI"].AsString());
  return stock["MAMULMU"].AsString() == "E";
}

// A product can't be planned as subcontracted, so both controls are locked. For other stocks the
// material check is enabled, while the order kind also needs active reservations and is set to its
// first item, the open order.
void TCariStok_Form::ApplySubcontractingRule(bool product) {
  if (product) {
    // While browsing only the controls change; writing here would need an edit merely because a
    // record is shown.
    if (plan_materials_->Checked() && CariStok_Qu.State() != dsBrowse) CariStok_Qu["FASON"] = "H";
    plan_materials_->setEnabled(false);
    subcontracting_->setEnabled(false);
    return;
  }
  plan_materials_->setEnabled(true);
  const bool reservations = IsVuvOroervationActive();
  subcontracting_->setEnabled(reservations);
  if (reservations) subcontracting_->SetItemIndex(0);
}

void TCariStok_Form::StockLeft() {
  if (stock_->Text().trimmed().isEmpty()) return;
  const auto product = StockIsProduct();
  // Tests for a missing answer, not for false: a stock that is no product is still a valid stock.
  if (!product) {
    SetFocus(stock_);
    return;
  }
  ApplySubcontractingRule(*product);
}

void TCariStok_Form::AccountLeft() {
  const QString account = account_->Text().trimmed();
  if (account.isEmpty()) return;
  const TXQuery found("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", account);
  // The name is cleared for an unknown account before the focus returns, so no earlier name stays
  // beside the wrong code.
  account_name_->SetText(found.Found() ? found.Field(0).AsString() : QString());
  if (!found.Found()) SetFocus(account_);
}

// Kept by date, the list shows the dated history of the pair that was entered.
void TCariStok_Form::PairLeft() {
  if (!ByDate()) return;
  const QString stock = stock_->Text().trimmed();
  const QString account = account_->Text().trimmed();
  // The same pair as last time leaves the list and any input alone. The pair is kept in members
  // because FillNewRecord puts it into new records.
  if (stock == glbStokKodu && account == glbCariKod) return;
  glbStokKodu = stock;
  glbCariKod = account;
  QString sql = BaseSQL;
  // An empty code adds no condition: stock S1 without an account lists all accounts of S1, and
  // with both empty the full list comes back.
  if (!stock.isEmpty()) sql += " AND STOK_KODU = " + SQLQuotedStr(stock);
  if (!account.isEmpty()) sql += " AND CARI_KOD = " + SQLQuotedStr(account);
  // Input not yet saved is given up here, before the list is read anew. The codes were copied
  // above, since cancelling can change the controls.
  if (CariStok_Qu.State() != dsBrowse) CariStok_Qu.Cancel();
  CariStok_Qu.Close();
  CariStok_Qu.SetSQL(sql + kOrder);
  CariStok_Qu.Open();
}

// The codes of the key area lead to their record, or start it.
void TCariStok_Form::KeyLeft() {
  // The key texts are copied first, because Cancel and Insert below can change the controls they
  // come from.
  const QString stock = stock_->Text().trimmed();
  const QString account = account_->Text().trimmed();
  if (stock.isEmpty() || account.isEmpty() || !CariStok_Qu.Active()) return;
  const QString variant = variant_->Text().trimmed();
  // -1 is the branch that FillNewRecord stores when records aren't kept by branch, so the search
  // meets the same value.
  const int branch = ByBranch() ? branch_->SubeKodu().Text().toInt() : -1;
  // By date, an empty or unreadable start date is treated as kEmptyDate as well.
  const TDateTime start =
      ByDate() ? TryStrToDate(start_date_->Text().trimmed()).value_or(kEmptyDate) : kEmptyDate;
  // Stock S1 and account C1 without variant, branch or dates give "S1|C1||-1|2".
  const QString key =
      QStringList{stock, account, variant, QString::number(branch), QString::number(start)}.join('|');
  // Passing through the key fields during an entry changes nothing while the key is the same. With
  // another key the input is cancelled on the next line.
  if (key == keyed_ && CariStok_Qu.State() != dsBrowse) return;
  if (CariStok_Qu.State() != dsBrowse) CariStok_Qu.Cancel();
  // An empty variant is searched as null, matching new records, whose YAPKOD is left unset when no
  // variant is entered.
  const QVariant variant_key = variant.isEmpty() ? QVariant() : QVariant(variant);
  // Records kept without dates may carry no start date at all.
  bool found = CariStok_Qu.FindKey({stock, account, variant_key, QString::number(branch), DateToStr(start)});
  if (!found && !ByDate())
    found = CariStok_Qu.FindKey({stock, account, variant_key, QString::number(branch), QVariant()});
  keyed_ = key;
  if (found) {
    // A record without a partner code takes the stock code. This puts it into edit state merely by
    // being found, and CheckBeforePost would refuse it with the code empty.
    if (CariStok_Qu["CARISTOK_KODU"].AsString().trimmed().isEmpty()) {
      CariStok_Qu.Edit();
      CariStok_Qu["CARISTOK_KODU"] = stock;
    }
    return;
  }
  // Cancel may already have left the dataset in insert state, and a second Insert isn't wanted
  // then.
  if (CariStok_Qu.State() != dsInsert) CariStok_Qu.Insert();
  // Starting the record runs FillNewRecord and can redraw the controls, so the typed codes are put
  // back before StockLeft and AccountLeft read them.
  stock_->SetText(stock);
  account_->SetText(account);
  StockLeft();
  AccountLeft();
  CariStok_Qu["STOK_KODU"] = stock;
  CariStok_Qu["CARI_KOD"] = account;
  // Left unset when empty, so that the search for a null variant finds the record later.
  if (!variant.isEmpty()) CariStok_Qu["YAPKOD"] = variant;
  CariStok_Qu["CARISTOK_KODU"] = stock;
  if (ByBranch()) CariStok_Qu["SUBE_KODU"] = branch;
  CariStok_Qu["BASTAR"].SetAsDateTime(start);
}

// Runs after an insert and again after a cancel that ends in insert state. It sets the unbound
// controls together with the fields they stand for, for example policy "K" with item 0 and a
// disabled lot size.
void TCariStok_Form::FillNewRecord() {
  CariStok_Qu["KILIT"] = "H";
  CariStok_Qu["SIPARIS_POLITIKA"] = "K";
  CariStok_Qu["LOT_SIZE"] = 0;
  policy_->SetItemIndex(0);
  lot_size_->setEnabled(false);
  for (TKavComboBox* combo : {loading_.kind, delivery_.kind, notice_unit_, confirm_unit_})
    combo->SetItemIndex(0);
  for (const char* field :
       {"YUKLEME_PERIYOD_TIPI", "TESLIMAT_PERIYOD_TIPI", "HABER_PERIYOD_TIPI", "KESINLESME_PERIYOD_TIPI"})
    CariStok_Qu[field] = "G";
  // New calendars are of kind "G", which has no day to choose, so the day combos are emptied and
  // disabled.
  for (Calendar* calendar : {&loading_, &delivery_}) {
    calendar->day->SetItems({});
    calendar->day->setEnabled(false);
  }
  // By date, the new record starts with the pair the list is filtered by, and the start date is
  // left to the user. Without dates BASTAR gets the fixed empty date.
  if (ByDate()) {
    if (!glbStokKodu.isEmpty()) CariStok_Qu["STOK_KODU"] = glbStokKodu;
    if (!glbCariKod.isEmpty()) CariStok_Qu["CARI_KOD"] = glbCariKod;
  } else {
    CariStok_Qu["BASTAR"].SetAsDateTime(kEmptyDate);
  }
  if (ByBranch()) {
    branch_->AfterInsert();
  } else {
    CariStok_Qu["ISLETME_KODU"] = -1;
    CariStok_Qu["SUBE_KODU"] = -1;
  }
  CariStok_Qu["KESINLESEN_GUNCELLENMESIN"] = "H";
  CariStok_Qu["KESINLESEN_GUNCELLENMESIN_MIK"] = "H";
}

void TCariStok_Form::ShowRecord() {
  // During an edit the unbound controls hold choices that reach the record only at the save;
  // redrawing them from the record would lose those.
  if (!CariStok_Qu.Active() || CariStok_Qu.State() == dsEdit) return;
  // Setting the combos below can run their change handlers, which would otherwise put a record
  // that is only being looked at into edit state. The flag gets its old value back however the
  // method ends.
  const QScopedValueRollback showing(showing_, true);
  const QString stock = CariStok_Qu["STOK_KODU"].AsString();
  if (CariStok_Qu.State() == dsBrowse) user_fields_.Load();
  if (stock.trimmed().isEmpty()) {
    stock_name_->SetText({});
  } else if (const auto product = StockIsProduct()) {
    ApplySubcontractingRule(*product);
  }
  const QString account = CariStok_Qu["CARI_KOD"].AsString().trimmed();
  account_name_->SetText(account.isEmpty()
                             ? QString()
                             : QueryString("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", account));
  // A kind letter that isn't in the list leaves the loading combo as it stands, while the delivery
  // combo goes back to day.
  ShowCalendar(loading_, false);
  ShowCalendar(delivery_, true);
  // An unknown or empty unit gives index -1, which becomes 0, the day. A stored "A" gives 2, the
  // month.
  notice_unit_->SetItemIndex(
      std::max<int>(0, kTimeUnits.indexOf(CariStok_Qu["HABER_PERIYOD_TIPI"].AsString())));
  confirm_unit_->SetItemIndex(
      std::max<int>(0, kTimeUnits.indexOf(CariStok_Qu["KESINLESME_PERIYOD_TIPI"].AsString())));
  const bool fixed = CariStok_Qu["SIPARIS_POLITIKA"].AsString() == "S";
  policy_->SetItemIndex(fixed ? 1 : 0);
  lot_size_->setEnabled(fixed);
  project_name_->SetText(ProjeReferansDic.value("P" + CariStok_Qu["PROJE_KODU"].AsString().trimmed()));
  reference_name_->SetText(ProjeReferansDic.value("R" + CariStok_Qu["REFERANS_KODU"].AsString().trimmed()));
}

void TCariStok_Form::PolicyChosen() {
  const bool fixed = policy_->ItemIndex() == 1;
  // Set before the early return, because the lot size must follow the policy while a record is
  // shown, too.
  lot_size_->setEnabled(fixed);
  if (!CariStok_Qu.Active() || showing_) return;
  const QString letter = fixed ? "S" : "K";
  // The combo also calls this on entry, so nothing is edited when the letter already fits. A
  // discrete policy must have a lot size of 0 as well; otherwise the method goes on and clears it.
  if (CariStok_Qu["SIPARIS_POLITIKA"].AsString() == letter &&
      (fixed || CariStok_Qu["LOT_SIZE"].AsFloat() == 0))
    return;
  if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
  CariStok_Qu["SIPARIS_POLITIKA"] = letter;
  if (!fixed) CariStok_Qu["LOT_SIZE"] = 0;
}

// Kind "H" offers the weekdays and "A" the days 1 to 31; the others have no single day and disable
// the combo. The first day is selected, so a stored day must be set after this call.
void TCariStok_Form::FillCalendarDays(Calendar& calendar) {
  const QString kind = kCalendarKinds.value(calendar.kind->ItemIndex());
  if (kind == "H" || kind == "A") {
    QStringList days;
    if (kind == "H") {
      days = WeekdayNames();
    } else {
      for (int day = 1; day <= 31; ++day) days << QString::number(day);
    }
    calendar.day->SetItems(days);
    calendar.day->setEnabled(true);
    calendar.day->SetItemIndex(0);
  } else {
    calendar.day->SetItems({});
    calendar.day->setEnabled(false);
  }
}

// Switching to another kind puts the stored day list aside, so that switching back finds it again.
void TCariStok_Form::CalendarKindChanged(Calendar& calendar) {
  if (!CariStok_Qu.Active()) return;
  if (showing_) {
    FillCalendarDays(calendar);
    return;
  }
  // The new kind isn't stored in this method; CalendarLeft or WriteCalendar does that. Until then
  // the record still holds the old letter, which is what the choice is compared with.
  const QString stored_kind = CariStok_Qu[calendar.kind_field].AsString();
  const QString chosen = kCalendarKinds.value(calendar.kind->ItemIndex());
  const QString list = CariStok_Qu[calendar.list_field].AsString();
  if (!stored_kind.trimmed().isEmpty() && !list.trimmed().isEmpty() && chosen != stored_kind) {
    // Starting to edit forgets what was remembered, so it comes first.
    if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
    // Only the first list is put aside. Going from "C" to "H" and on to "X" still remembers the
    // list of "C", which CalendarLeft offers again when "C" is chosen.
    if (calendar.remembered_kind.isEmpty()) {
      calendar.remembered = list;
      calendar.remembered_kind = stored_kind;
    }
    CariStok_Qu[calendar.list_field] = QString();
  }
  FillCalendarDays(calendar);
}

void TCariStok_Form::CalendarDayChanged(Calendar& calendar) {
  if (!CariStok_Qu.Active() || !calendar.day->isEnabled() || showing_) return;
  const QString kind = kCalendarKinds.value(calendar.kind->ItemIndex());
  // The list counts from 0 and the stored day from 1, so the third item is stored as 3. Kinds
  // without a single day store 0.
  const int day = kind == "H" || kind == "A" ? calendar.day->ItemIndex() + 1 : 0;
  // An unchanged day ends here, so that it doesn't start an edit.
  if (CariStok_Qu[calendar.day_field].AsInteger() == day) return;
  if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
  CariStok_Qu[calendar.day_field] = day;
}

// Only the kinds with several days, "C" and "X", ask for a list, and they do so whenever the combo
// is left. The other kinds are written by WriteCalendar at the save.
void TCariStok_Form::CalendarLeft(Calendar& calendar) {
  const QString kind = kCalendarKinds.value(calendar.kind->ItemIndex());
  if ((kind != "C" && kind != "X") || !CariStok_Qu.Active()) return;
  // A list remembered for this same kind goes before the stored one, which CalendarKindChanged has
  // emptied. It is a copy, so the Edit below can't clear it.
  const QString list =
      calendar.remembered_kind == kind ? calendar.remembered : CariStok_Qu[calendar.list_field].AsString();
  const QString edited = CokluYuklemeGunuGirisi(kind.at(0), list, calendar.delivery);
  if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
  CariStok_Qu[calendar.kind_field] = kind;
  CariStok_Qu[calendar.list_field] = edited;
}

void TCariStok_Form::ShowCalendar(Calendar& calendar, bool empty_shows_day) {
  const QString kind = CariStok_Qu[calendar.kind_field].AsString();
  const int index = kCalendarKinds.indexOf(kind);
  if (index < 0) {
    if (!empty_shows_day) return;
    calendar.kind->SetItemIndex(0);
    FillCalendarDays(calendar);
    return;
  }
  calendar.kind->SetItemIndex(index);
  FillCalendarDays(calendar);
  // A stored day 3 selects index 2; a stored 0 selects the first day instead of -1. The items must
  // have been filled before, or there would be nothing to select.
  if (kind == "H" || kind == "A")
    calendar.day->SetItemIndex(std::max(0, CariStok_Qu[calendar.day_field].AsInteger() - 1));
}

// Keeps a day number and a day list from being stored together. "C" and "X" set the day to 0 and
// leave the list; the others empty the list, with "G" storing 0 and "H" at index 2 storing 3.
void TCariStok_Form::WriteCalendar(Calendar& calendar) {
  const QString kind = kCalendarKinds.value(calendar.kind->ItemIndex());
  CariStok_Qu[calendar.kind_field] = kind;
  if (kind == "C" || kind == "X") {
    CariStok_Qu[calendar.day_field] = 0;
    return;
  }
  CariStok_Qu[calendar.day_field] = kind == "G" ? 0 : calendar.day->ItemIndex() + 1;
  CariStok_Qu[calendar.list_field] = QString();
}

// Runs on opening, on a change of state, and after a cancel or a save, so that a list remembered
// for one record isn't offered for another.
void TCariStok_Form::ForgetDayLists() {
  for (Calendar* calendar : {&loading_, &delivery_}) {
    calendar->remembered.clear();
    calendar->remembered_kind.clear();
  }
}

// Each refusal leaves the focus where the value is wrong; only the order rates say why.
void TCariStok_Form::CheckBeforePost() {
  // The controls that a refusal focuses are on this page, so it is shown before the first check.
  pages_->SetActivePageIndex(kGeneralPage);
  if (CariStok_Qu["STOK_KODU"].AsString().trimmed().isEmpty()) Refuse(stock_);
  if (CariStok_Qu["CARI_KOD"].AsString().trimmed().isEmpty()) Refuse(account_);
  if (CariStok_Qu["CARISTOK_KODU"].AsString().trimmed().isEmpty()) Refuse(partner_code_);
  const double over_delivery = CariStok_Qu["FAZTESORAN"].AsFloat();
  // A negative rate is refused only where the field can be corrected, one above 100 in any case;
  // 100 itself passes.
  if ((over_delivery < 0 && over_delivery_->isEnabled()) || over_delivery > 100) Refuse(over_delivery_);
  // Here 100 itself is refused, unlike the rate above.
  if (CariStok_Qu["SATISKDVORANI"].AsFloat() >= 100) Refuse(sales_vat_);
  if (CariStok_Qu["ALISKDVORANI"].AsFloat() >= 100) Refuse(purchase_vat_);

  // From here on the choices of the unbound controls enter the record. Until this point the record
  // may hold older letters than the screen shows.
  CariStok_Qu["SIPARIS_POLITIKA"] = policy_->ItemIndex() == 1 ? "S" : "K";
  WriteCalendar(loading_);
  WriteCalendar(delivery_);
  // Without a selected item the index has no letter, and the day unit "G" is stored.
  CariStok_Qu["HABER_PERIYOD_TIPI"] = kTimeUnits.value(notice_unit_->ItemIndex(), "G");
  CariStok_Qu["KESINLESME_PERIYOD_TIPI"] = kTimeUnits.value(confirm_unit_->ItemIndex(), "G");

  if (ByBranch()) {
    const TSubeIsletme::CheckResult result = branch_->BeforePost();
    if (result != TSubeIsletme::kValid)
      Refuse(result == TSubeIsletme::kBadBranch ? &branch_->SubeKodu() : &branch_->IsletmeKodu());
  }
  // A missing start date passes; only a date below zero is refused.
  if (!CariStok_Qu["BASTAR"].IsNull() && CariStok_Qu["BASTAR"].AsDateTime() < 0) Refuse(start_date_);
  const CustomerStockKey key{CariStok_Qu["CARI_KOD"].AsString(), CariStok_Qu["STOK_KODU"].AsString(),
                             CariStok_Qu["YAPKOD"].AsString(), CariStok_Qu["SUBE_KODU"].AsInteger(),
                             CariStok_Qu["BASTAR"].AsDateTime()};
  if (!CariStokKayitSayisi(key, CariStok_Qu.State() == dsEdit)) Refuse(stock_);
  // An unchecked box may have left FASON empty, so the "H" is written explicitly.
  if (!plan_materials_->Checked()) CariStok_Qu["FASON"] = "H";
  CheckOrderRates();
  // The page was switched to the general one at the start, so a missing user field first needs its
  // own page shown.
  user_fields_.CheckRequired([this] { pages_->SetActivePageIndex(kUserFieldsPage); });
  // Comes after all checks, so that a refused record doesn't fetch a key.
  if (CariStok_Qu.State() == dsInsert) user_fields_.FetchNewKey();
}

// The partners of a stock share at most all of its orders, over every branch.
void TCariStok_Form::CheckOrderRates() {
  // Adds the rate being saved to the sum of the other stored rates: 60 and 30 leave room for 10,
  // since exactly 100 is allowed, while 15 makes 105 and is refused.
  const QString stock = CariStok_Qu["STOK_KODU"].AsString();
  QString sql = "SELECT SUM(DAGITIM_ORANI) TOPLAMORAN FROM CARISTOK WHERE (STOK_KODU=" + SQLQuotedStr(stock) +
                ") AND (CARI_KOD IS NOT NULL) ";
  // With variants in use the limit holds for one variant at a time, and a null variant counts as
  // an empty one.
  if (GV().EsnekYapVarMi)
    sql += "AND (" + SQLIsNull("YAPKOD", ftString) + "=" +
           SQLValueLiteral(CariStok_Qu["YAPKOD"].AsString(), ftString) + ")";
  // By date, only rates with the same start date are added up, so a later distribution doesn't
  // collide with an earlier one.
  if (ByDate()) sql += FormatSQL(" AND BASTAR = $0", SqlDate(CariStok_Qu["BASTAR"].AsDateTime()));
  // The row being edited is left out, or its old rate would count beside the new one: changing 40
  // to 50 next to another 50 would come to 140 instead of 100.
  if (CariStok_Qu.State() == dsEdit)
    sql += " AND INCKEYNO<>" + QString::number(CariStok_Qu["INCKEYNO"].AsInteger());
  const TXQuery total(SQLWithNoLock(sql));
  // A sum over no rows is null, so the check ends here when no other record shares the stock.
  if (!total.Found() || total.Field(0).IsNull()) return;
  if (CariStok_Qu["DAGITIM_ORANI"].AsFloat() + total.Field(0).AsFloat() <= 100) return;
  ShowError(GetMessageText(msg::kRatesTooHigh, stock));
  // The message appears in any case; the focus moves only if the field can take it.
  if (rate_->isEnabled() && rate_->isVisible()) SetFocus(rate_);
  Abort();
}

void TCariStok_Form::AfterSaved() {
  // The next entry of the same codes must search again, now that the record is stored.
  keyed_.clear();
  pages_->SetActivePageIndex(kGeneralPage);
  SetFocus(stock_);
  ForgetDayLists();
}

// One row a partner, one column a start date; the totals count each partner's rate in force at the date.
void TCariStok_Form::ShowRates() {
  const QString stock = stock_->Text().trimmed();
  // rates_ stays null when the rates page wasn't built. An empty stock code leaves the grid as it
  // was.
  if (!rates_ || stock.isEmpty()) return;
  const RateHistory history = ReadRateHistory(stock);
  GridColumns columns{{.Title = msg::kBranch, .Width = 75},
                      {.Title = msg::kAccount, .Width = 150},
                      {.Title = msg::kAccountName, .Width = 200}};
  for (const TDateTime date : history.dates)
    columns.push_back({.Title = DateToStr(date), .Width = 75, .Alignment = Qt::AlignRight});
  rates_->SetColumns(columns);
  rates_->ClearAllLines();
  // Without start dates only the three fixed columns remain, with neither partners nor a total
  // line.
  if (history.dates.empty()) return;
  for (const RateHistory::Partner& partner : history.partners) {
    QStringList cells{QString::number(partner.branch), partner.account, partner.name};
    // A partner without a rate for a date gets an empty cell rather than being skipped, because
    // cells and date columns match only by position.
    for (const auto& rate : partner.rates) cells << (rate ? FloatToStr(*rate) : QString());
    rates_->AddLine(cells);
  }
  // The two empty texts fill the account and name columns, so the first total stands in column 3,
  // under the first date.
  QStringList totals{GetMessageText(msg::kTotal), {}, {}};
  for (const double total : history.totals) totals << FloatToStr(total);
  rates_->AddLine(totals);
  // The total line follows the partners, so its zero-based record number equals their count: after
  // three partners it is record 3.
  const int total_row = static_cast<int>(history.partners.size());
  // Copied into the style function, which is still called when the grid is painted after history
  // has gone out of scope.
  const std::vector<double> sums = history.totals;
  rates_->OnGetContentStyle = [total_row, sums](int record, int column, CellStyle& style) {
    if (record != total_row) return;
    style.bold = true;
    // Column 3 reads sums[0] and column 4 reads sums[1]. A date whose partners together stay below
    // 100 is shown in red.
    if (column >= 3 && sums.at(column - 3) < 100) style.text = Qt::red;
  };
}
