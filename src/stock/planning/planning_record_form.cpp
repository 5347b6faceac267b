/*
 * Edits the planning rules a stock has for itself, the CARISTOKEKR records without a CARI_KOD,
 * together with some fields of the stock's own card. Leaving a key field runs KeyLeft, which moves
 * to the stored record or starts a new one; the data change then has ShowRecord read the card and
 * set the combos that are not bound to a field. Posting goes through CheckBeforePost, then writes
 * the record, the card and the user fields in one transaction. The flags showing_, keying_ and
 * saving_ keep handlers quiet while the code itself changes controls and states, and keyed_
 * remembers the last key looked up.
 */
#include "stock/planning/planning_record_form.h"

#include <QScopedValueRollback>

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/business/company_queries.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "forms/links/link_label.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "stock/common/customer_stock.h"
#include "stock/partners/day_list.h"
#include "stock/variants/bound_code_frame.h"

namespace {

namespace msg {
constexpr int kStockCode = 506;
constexpr int kEnterStock = -97361;
constexpr int kNoStock = -95401;
constexpr int kNoProject = -96175;
constexpr int kNoReference = -94311;
constexpr int kNoWarehouse = -97431;
constexpr int kRateOutOfRange = -97300;
constexpr int kVatOutOfRange = -97427;
constexpr int kWeeksBelowNothing = -97301;
constexpr int kRecordExists = -97302;
constexpr int kNotADate = -2577;
constexpr int kNoBranch = -97303;
constexpr int kNoBusinessUnit = -97304;
constexpr int kFieldNeeded = -97991;
constexpr int kStockName = 507;
constexpr int kLotSize = 574;
constexpr int kMinimumOrder = 577;
constexpr int kUnit = 757;
constexpr int kDdmrpGroup = 3028;
constexpr int kOrderPolicy = 880;
constexpr int kDiscrete = 1530;
constexpr int kFixed = 1531;
constexpr int kTransport = 1534;
constexpr int kPlanned = 1377;
constexpr int kLoading = 1538;
constexpr int kDay = 1527;
constexpr int kWeek = 1528;
constexpr int kMonth = 1529;
constexpr int kSeveralDaysOfMonth = 2351;
constexpr int kSeveralDaysOfWeek = 2357;
constexpr int kNotice = 2632;
constexpr int kFirming = 1540;
constexpr int kPlanWeeks = 1541;
constexpr int kPlanMonths = 1542;
constexpr int kQuality = 1536;
constexpr int kMrpPolicyDiscrete = 3031;
constexpr int kMrpPolicyConsumption = 3030;
constexpr int kNoEndRecord = 1523;
constexpr int kProductionFlow = 1524;
constexpr int kQualityControl = 1525;
constexpr int kBranch = 2148;
constexpr int kStartDate = 2364;
constexpr int kVariantCode = 1991;
constexpr int kVariantName = 2398;
constexpr int kLeadTime = 1345;
constexpr int kSalesVat = 1198;
}  // namespace msg

constexpr int kProgram = 325;
// These are positions in the Tabs list of BuildScreen and have to follow its order.
constexpr int kFirstPage = 0;
constexpr int kSecondPage = 1;
constexpr int kUserFieldsPage = 2;
constexpr TDateTime kEmptyDate = 2;  // 1 January 1900
// FindKey in KeyLeft passes its values in this same order, with a null for CARI_KOD.
const QStringList kKeyFields{"STOK_KODU", "CARI_KOD", "YAPKOD", "SUBE_KODU", "BASTAR"};
// The WHERE clause is left open and ends in a blank, so that StockPanelLeft can add its own AND
// before the order is joined on.
const QString kBaseSQL = "SELECT * FROM CARISTOKEKR WHERE (STOK_KODU IS NOT NULL) AND (CARI_KOD IS NULL) ";
const QString kOrder = " ORDER BY STOK_KODU";
// The position of a code is the index of its entry in the loading combo: day G, week H, month A,
// several days of the month C, several days of the week X. Reordering either list changes what
// gets stored.
const QStringList kCalendarKinds{"G", "H", "A", "C", "X"};
// The notice and firming combos pair their index with these codes in the same way, so index 1, the
// week, is stored as H.
const QStringList kTimeUnits{"G", "H", "A"};

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, msg::kStockCode};
// The restriction is the one BuildScreen uses to load the project names, so a project offered here
// is also accepted when its edit is left.
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", 1154}, {"PROJE_ACIKLAMA", 592}}, 1154, "(TUR = 'M')"};

bool ByDate() { return CustomerStockIsByDate(); }
bool ByBranch() { return CustomerStockIsByBranch(); }
bool LockedVariants() { return IsVersionAtLeast(7, 0, 4); }
QString BranchCondition() { return Session().WhereXValue(); }

// A function and not a constant like the two requests above, because the condition depends on the
// session's branch.
LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 556, BranchCondition()};
}

TKavFormLink ProgramLink(int module, int program) {
  TKavFormLink link;
  link.ModulNo = module;
  link.ProgramNo = program;
  return link;
}

void ShowControls(const std::vector<QWidget*>& controls, bool visible) {
  for (QWidget* control : controls) control->setVisible(visible);
}

}  // namespace

QStringList TStPlanKayForm::GetLogKeyData() {
  // The branch entry is left blank when records are not kept by branch, so the list has four
  // entries either way and each keeps its place.
  return {stock_->Text().trimmed(), CariStok_Qu["YAPKOD"].AsString(),
          ByBranch() ? branch_->SubeKodu().Text().trimmed() : QString(), start_date_->Text().trimmed()};
}

void TStPlanKayForm::BuildScreen() {
  SetCaption(GetMessageText(-97799));
  Session().SetKavrel_Program(kProgram);
  // The handlers are set before the screen is built, but the query is opened at the very end:
  // opening it runs handlers such as ShowRecord, which use the controls that SetContent creates.
  SetUpRecords();
  SetContent(Tabs{Page(-97909, FirstPage()).Name("tsPlanlama1"),
                  Page(-97908, SecondPage()).Name("tsPlanlama2"),
                  Page(-97764, UserValuesPage()).Name("tsKullanici")}
                 .Name("pcStPlanKay")
                 .As(pages_)
                 .OnChange([this] {
                   // The other pages belong to a record, so without a stock code the user is sent
                   // back to the first page to enter one.
                   if (pages_->currentIndex() != kFirstPage && stock_->Text().trimmed().isEmpty()) {
                     pages_->SetActivePageIndex(kFirstPage);
                     SetFocus(stock_);
                   }
                 }));

  const bool projects = Session().Proje_Uygulamasi;
  const bool references = GV().RefKullanim;
  project_->setEnabled(projects);
  reference_->setEnabled(references);
  // The names of projects and references share one dictionary, kept apart by a letter in front:
  // project 10 is stored as P10 and reference 10 as R10. The edits on the first page look up both
  // the name and the existence of a code here. When a feature is off, nothing is loaded and its
  // edit is disabled.
  if (projects)
    for (auto& row : TXQuery(SQLWithNoLock("Select PROJE_KODU,PROJE_ACIKLAMA from PROJE where TUR='M' ")))
      TempDic.insert("P" + row.Field(0).AsString(), row.Field(1).AsString());
  if (references)
    for (auto& row : TXQuery(SQLWithNoLock(
             "Select Grup_Kod,grup_isim From MuhaRef Where ((Sube_Kodu = -1) or " + BranchCondition() + ")")))
      TempDic.insert("R" + row.Field(0).AsString(), row.Field(1).AsString());

  // Controls are found by the names the page methods give them, and a name that finds nothing is
  // skipped in silence. Renaming a control there means renaming it in these lists too, or it drops
  // out of its group.
  const auto named = [this](std::initializer_list<const char*> names) {
    std::vector<QWidget*> widgets;
    for (const char* name : names)
      if (auto* widget = findChild<QWidget*>(name)) widgets.push_back(widget);
    return widgets;
  };
  quality_controls_ = named({"YEDEK2_L", "YEDEK2", "YEDEK1_L", "YEDEK1"});
  mrp_controls_ = named({"MAXSIPARISMIKTARI_L", "MAXSIPARISMIKTARI", "ZAMANSKALASI_L", "ZAMANSKALASI",
                         "SIPARISTAKIP_L", "SIPARISTAKIP", "SIPARISKARSILAMA_L", "SIPARISKARSILAMA",
                         "TEDARIKCITERCIH_L", "TEDARIKCITERCIH", "PlanlamaTipi_L", "PlanlamaTipi"});
  method_controls_ = named({"SAT_SIP_YONTEM_L", "SAT_SIP_YONTEM", "ISEMRI_YONTEM_L", "ISEMRI_YONTEM",
                            "ORANLAMA_DONEMI_L", "ORANLAMA_DONEMI"});
  variant_locks_ = named({"YKPanel"});
  ShowControls(quality_controls_, GetPrgParamBool("STOK", "KALITEKONTROL"));
  const TXQuery mrp("SELECT MRPYAZILIM,SATICISECMEYONTEMI FROM MRP2PARAM");
  // Without a parameter row the group is hidden, as it is when the setting is 0.
  ShowControls(mrp_controls_, mrp.Found() && mrp["MRPYAZILIM"].AsInteger() != 0);
  ShowControls(method_controls_, IsVuvOroervationActive());
  // The distribution is rated over a period only where suppliers are chosen by their shares.
  const bool by_share = mrp.Found() && mrp["SATICISECMEYONTEMI"].AsString().startsWith(u'O');
  for (const char* name : {"ORANLAMA_DONEMI_L", "ORANLAMA_DONEMI"})
    if (auto* widget = findChild<QWidget*>(name)) widget->setEnabled(by_share);
  const TXQuery production("SELECT UsK_isemribaktakip,FIREDEPOKULLAN FROM UrmPar");
  // No parameter row leaves the text empty, which starts with neither letter and so disables the
  // box.
  const QString reservations = production.Found() ? production.Field(0).AsString() : QString();
  if (QWidget* box = findChild<QWidget*>("REZERV_BAK_TAKIP"))
    box->setEnabled(reservations.startsWith(u'E') || reservations.startsWith(u'M'));
  const bool scrap = production.Found() && production.Field(1).AsString() == "E";
  scrap_warehouse_->setEnabled(scrap);
  scrap_stock_->setEnabled(scrap);
  variant_->setVisible(GV().EsnekYapVarMi);
  start_date_->setVisible(ByDate());
  branch_->setVisible(ByBranch());
  // The branch is part of the key: another one typed after the stock brings up its record.
  branch_->OnBranchLeft = [this] { KeyLeft(); };
  // The lot size can be entered for the fixed policy alone, and a new record starts as discrete;
  // PolicyChosen and ShowRecord switch the edit later.
  lot_size_->setEnabled(false);
  ShowControls(variant_locks_, false);
  user_fields_.Draw();
  // User fields are not part of the record's own query. Putting the record into edit on the first
  // change gives the user a record to post, and AroundPost saves the user fields along with it.
  // The stock code is read before the edit starts and written back after it.
  user_fields_.OnFirstChange = [this] {
    const QString stock = stock_->Text();
    CariStok_Qu.Edit();
    CariStok_Qu["STOK_KODU"] = stock;
  };
  UseRecords(CariStok_Qu);
  CariStok_Qu.Open();
  SetFocus(stock_);
}

void TStPlanKayForm::SetUpRecords() {
  CariStok_Qu.setObjectName("CariStok_Qu");
  CariStok_Qu.TableName = "CARISTOKEKR";
  // Rows are read through CARISTOKEKR, while KeyLeft looks for existing ones in TBLCARISTOK
  // directly.
  CariStok_Qu.OprTableName = "TBLCARISTOK";
  CariStok_Qu.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  CariStok_Qu.SetMasterFields(kKeyFields);
  CariStok_Qu.AfterOpenOpr = aoInsert;
  CariStok_Qu.AfterInsertOpr = aiInsert;
  CariStok_Qu.AfterDeleteOpr = adInsert;
  CariStok_Qu.AfterUpdateOpr = auInsert;
  BaseSQL = kBaseSQL;
  CariStok_Qu.SetSQL(BaseSQL + kOrder);
  CariStok_Qu.AfterOpen = [this] {
    if (ByBranch()) branch_->AfterOpen();
  };
  CariStok_Qu.AfterInsert = [this] { FillNewRecord(); };
  CariStok_Qu.BeforePost = [this] { CheckBeforePost(); };
  // The record, what it carries of the card and its user fields are one save.
  CariStok_Qu.AroundPost = [this](const TDataSet::Event& write) {
    // The state has to be read before the write, because a posted record is no longer in insert
    // and the user fields need to know which of the two it was.
    const bool inserting = CariStok_Qu.State() == dsInsert;
    Transaction transaction;
    write();
    SaveAll();
    user_fields_.Save(inserting);
    // Reached only when the record, the card and the user fields have all been written; an
    // exception in one of them skips the commit.
    transaction.Commit();
  };
  CariStok_Qu.AfterPost = [this] {
    // With the remembered key forgotten, entering the same codes again looks the record up afresh.
    keyed_.clear();
    pages_->SetActivePageIndex(kFirstPage);
    SetFocus(stock_);
  };
  CariStok_Qu.AfterCancel = [this] {
    // KeyLeft cancels records on its own while it moves to another key. Going on here would wipe
    // the key it has just remembered and pull the focus away from the field the user is going to.
    if (keying_) return;
    keyed_.clear();
    pages_->SetActivePageIndex(kFirstPage);
    SetFocus(stock_);
  };
  CariStok_Qu.AfterDelete = [this] {
    keyed_.clear();
    pages_->SetActivePageIndex(kFirstPage);
    SetFocus(stock_);
  };
  CariStok_Qu.Source().OnDataChange = [this](const TField* field) {
    // A null field means that the record as a whole changed, by a move or a reload, and not one
    // value in it.
    if (!field) ShowRecord();
    if (ByBranch() && (!field || field->FieldName() == "SUBE_KODU")) branch_->AfterDataChange();
  };
  for (TXQuery* card : {&StSabit_Qu, &StSabitEk, &EsnStMasQry}) {
    card->AfterOpenOpr = aoFirst;
    // An edit on the card has no post of its own on this screen. CardEdited passes it on to the
    // planning record, whose save then takes the card along.
    card->Source().OnStateChange = [this] { CardEdited(); };
  }
  StSabit_Qu.setObjectName("StSabit_Qu");
  StSabit_Qu.SetTable("STSABIT", {"STOK_KODU"});
  StSabit_Qu.OprTableName = "TBLSTSABIT";
  StSabitEk.setObjectName("StSabitEk");
  StSabitEk.SetTable("STSABITEK", {"STOK_KODU"});
  StSabitEk.OprTableName = "TBLSTSABITEK";
  EsnStMasQry.setObjectName("EsnStMasQry");
  EsnStMasQry.SetTable("ESNSTMAS", {"STOKKODU", "YAPKOD"});
}

// Lays out the key fields, the scrolling details and the list of records. Controls named after a
// field write to it directly. The policy, loading, notice and firming combos are unbound, as their
// entries are translated into stored codes: their handlers write the field and ShowRecord sets
// them back from it. The PLANLANACAK box is bound to the stock card instead of the planning
// record.
Node TStPlanKayForm::FirstPage() {
  const auto quantity = [](const char* field) { return Number(field, kdstMiktar).Width(12); };
  const auto number = [](const char* field) { return Number(field).Width(8); };
  const auto yes_no = [](const char* field, const ::Caption& caption) {
    return Check(field, caption).Values("E", "H");
  };
  const auto unit = [](const char* name, TKavComboBox*& combo) {
    return Combo(name, {msg::kDay, msg::kWeek, msg::kMonth}).Index(0).Unbound().As(combo);
  };
  return Column{
      Fields(CariStok_Qu,
             {
                 {Label(msg::kStockCode).Link(ActStsabit, "STOK_KODU"),
                  Edit("STOK_KODU")
                      .As(stock_)
                      .Lookup(kStockLookup, "StokRehberBtn")
                      .OnExit([this] {
                        // The order matters. StockLeft refuses an unknown code before anything is
                        // reloaded, StockPanelLeft may reopen the list for the new stock, and
                        // KeyLeft then searches that list for the record.
                        StockLeft();
                        StockPanelLeft();
                        KeyLeft();
                      })
                      .Beside(Description("STOK_ADI").As(stock_name_).Width(30))},
                 {Label(msg::kVariantCode).Name("esnStYap_L"),
                  Use(new TDBEsnekYap(CariStok_Qu, "YAPKOD")).Name("esnStYap").As(variant_).OnExit([this] {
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
                  {Label(msg::kUnit), Edit("OLCU_BR")},
                  {Label(msg::kOrderPolicy), Combo("siparis_politikasi", {msg::kDiscrete, msg::kFixed})
                                                 .Index(0)
                                                 .Unbound()
                                                 .As(policy_)
                                                 .OnChange([this] { PolicyChosen(); })},
                  {Label(msg::kLotSize), quantity("LOT_SIZE").As(lot_size_)},
                  {Label(msg::kMinimumOrder), quantity("MINSIPARISMIKTARI")},
                  {Label(-97798).Name("MAXSIPARISMIKTARI_L"), quantity("MAXSIPARISMIKTARI")},
                  {Label(msg::kPlanWeeks), Integer("PLAN_HAFTA_SAYISI")},
                  {Label(msg::kPlanMonths), Integer("PLAN_AY_SAYISI")},
                  {Label(msg::kTransport), Integer("NAKLIYE_SURESI")},
                  {Label(msg::kQuality).Name("YEDEK2_L"), yes_no("YEDEK2", "").Name("YEDEK2")},
                  {Label(-97901).Name("YEDEK1_L"), Edit("YEDEK1").Name("YEDEK1")},
                  {Label(msg::kLoading),
                   Combo("YukPeryodSure__1", {msg::kDay, msg::kWeek, msg::kMonth, msg::kSeveralDaysOfMonth,
                                              msg::kSeveralDaysOfWeek})
                       .Index(0)
                       .Unbound()
                       .As(loading_kind_)
                       .OnChange([this] { LoadingKindChanged(); })
                       .OnExit([this] { LoadingLeft(); })
                       .Beside(Combo("YukPeryodSure__2")
                                   .Unbound()
                                   .Enabled(false)
                                   .As(loading_day_)
                                   .OnChange([this] { LoadingDayChanged(); }))},
                  {Label(msg::kNotice), unit("HaberPerSure__1", notice_unit_)
                                            .OnChange([this] {
                                              // ShowRecord sets this combo too. Without the test,
                                              // just moving to a record whose unit differs could
                                              // put it into edit.
                                              if (showing_) return;
                                              // Only a record in browse needs the switch; one
                                              // being inserted or edited takes the value as it is.
                                              if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
                                              CariStok_Qu["HABER_PERIYOD_TIPI"] =
                                                  kTimeUnits.value(notice_unit_->ItemIndex());
                                            })
                                            .Beside(number("TEDARIK_SURESI").Name("TEMIN_SURESI"))
                                            .Beside(quantity("TEDARIK_MIKTARI").Name("TedarikMiktari"))},
                  {Label(msg::kFirming), unit("KesinPerSure__1", confirm_unit_)
                                             .OnChange([this] {
                                               if (showing_) return;
                                               if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
                                               CariStok_Qu["KESINLESME_PERIYOD_TIPI"] =
                                                   kTimeUnits.value(confirm_unit_->ItemIndex());
                                             })
                                             .Beside(Integer("KESINLESME_SURESI").Name("KesinPerSure__2"))},
                  {Label(-97751), number("FAZTESORAN").As(over_delivery_)},
                  {Label(msg::kSalesVat), number("SATISKDVORANI").As(sales_vat_)},
                  {Label(-97749), number("ALISKDVORANI").As(purchase_vat_)},
                  {Label(-97797), number("FAZLAURORAN").As(over_production_)},
                  {Label(-97748), Integer("ONCELIK")},
                  {Label(-97743), number("URETIM_TRANSFER_SURESI").Enabled(IsVuvOroervationActive())},
                  {Label(-97615).Link(ActProje, "PROJE_KODU"),
                   Edit("PROJE_KODU")
                       .As(project_)
                       .Lookup(kProjectLookup, "ProjeRehberBtn")
                       .OnExit([this] {
                         // The code is checked against the list BuildScreen loaded, not against
                         // the database. The name is set first, so an unknown code clears the old
                         // name before it is refused. An empty code clears the name and is
                         // accepted.
                         const QString code = project_->Text().trimmed();
                         project_name_->SetText(TempDic.value("P" + code));
                         if (!code.isEmpty() && !TempDic.contains("P" + code))
                           RefuseAt(project_, GetMessageText(msg::kNoProject, code));
                       })
                       .Beside(Description("ProjeAciklama").As(project_name_).Width(30))},
                  {Label(-97569).Link(ProgramLink(12, 6)),
                   Edit("REFERANS_KODU")
                       .As(reference_)
                       .Lookup(
                           [] {
                             // Passed as a function because the condition takes in the session's
                             // branch. It covers the same references as the list BuildScreen
                             // loads: the common ones under -1 and those of the branch.
                             return LookupRequest{"MUHAREF",
                                                  {{"GRUP_KOD", 1200}, {"GRUP_ISIM", 592}},
                                                  1200,
                                                  "(Sube_Kodu = -1) or " + BranchCondition()};
                           },
                           "referans_rehber")
                       .OnExit([this] {
                         const QString code = reference_->Text().trimmed();
                         reference_name_->SetText(TempDic.value("R" + code));
                         if (!code.isEmpty() && !TempDic.contains("R" + code))
                           RefuseAt(reference_, GetMessageText(msg::kNoReference, code));
                       })
                       .Beside(Description("ReferansAciklama").As(reference_name_).Width(30))},
                  {Label(""), Check("PLANLANACAK", msg::kPlanned).Values("E", "H").Source(StSabit_Qu)},
              })
              .Columns(2)
              .Name("pnlDetail"))
          .Name("sbDetail")
          .Stretch(),
      ShadowEdit("golge_text").OnEnter([this] {
        // Taking the focus is what saves here: entering this edit posts a record that is being
        // inserted or edited, and the focus goes back to the stock code for the next one. In
        // browse there is nothing to post.
        if (CariStok_Qu.State() == dsInsert || CariStok_Qu.State() == dsEdit) CariStok_Qu.Post();
        SetFocus(stock_);
      }),
      Grid(CariStok_Qu,
           {{.DataField = "SUBE_KODU", .Title = msg::kBranch, .ColVisible = ByBranch()},
            {.DataField = "BASTAR", .Title = msg::kStartDate, .ColVisible = ByDate()},
            {"STOK_KODU", msg::kStockCode},
            {.DataField = "CLC_STOK_ADI", .Title = msg::kStockName, .TakesSpareRoom = true},
            {.DataField = "YAPKOD", .Title = msg::kVariantCode, .ColVisible = GV().EsnekYapVarMi},
            {.DataField = "CLC_YAPACIK", .Title = msg::kVariantName, .ColVisible = GV().EsnekYapVarMi},
            {"SIPARIS_POLITIKA", msg::kOrderPolicy},
            {"TEDARIK_SURESI", msg::kLeadTime},
            {"LOT_SIZE", msg::kLotSize},
            {"OLCU_BR", msg::kUnit},
            {"SATISKDVORANI", msg::kSalesVat},
            {"ALISKDVORANI", -97749}})
          .Name("CariStok_XGrid")
          .Stretch()
          .OnDblClick([this] { SetFocus(stock_); }),
  };
}

// Lays out the stock limits, the MRP settings, the warehouses and the locks. Three further
// datasets are edited here beside the record: StSabit_Qu for the locks of the card, StSabitEk for
// C_YEDEK1 and EsnStMasQry for the locks of a variant. None of them is posted from here directly;
// CardEdited and SaveAll bring them into the record's save.
Node TStPlanKayForm::SecondPage() {
  const auto quantity = [](const char* field) { return Number(field, kdstMiktar).Width(12); };
  const auto yes_no = [](const char* field, const ::Caption& caption) {
    return Check(field, caption).Values("E", "H");
  };
  const auto card_lock = [this](const char* field, const ::Caption& caption) {
    return FieldEntry{Label(""), Check(field, caption).Values("E", "H").Source(StSabit_Qu)};
  };
  const auto variant_lock = [this](const char* field, const ::Caption& caption) {
    return FieldEntry{Label(""), Check(field, caption).Values("E", "H").Source(EsnStMasQry)};
  };
  const auto warehouse = [this](const char* field, TCustomEdit*& edit, const char* button) {
    // The handler holds a reference to the form's pointer and not a copy, so it sees the edit that
    // As stores there and not what the pointer held while the page was being described.
    return Integer(field).Width(6).As(edit).Lookup(WarehouseLookup, button).OnExit([this, &edit] {
      WarehouseLeft(edit);
    });
  };
  return Column{
      Fields(
          CariStok_Qu,
          {
              {Label(-97903), Edit("ABCKODU")},
              {Label(-97907), Edit("PERFORMANSKODU")},
              {Label(-97906), quantity("AZAMI_STOK")},
              {Label(-97905), quantity("ASGARI_STOK")},
              {Label(-97796), quantity("KUL_MIK")},
              {Label(-97795),
               Combo("MRP_POLITIKA", {{msg::kMrpPolicyDiscrete, 'K'}, {msg::kMrpPolicyConsumption, 'T'}})
                   .Name("MRPPol")
                   .As(mrp_policy_)},
              {Label(-97747).Name("ZAMANSKALASI_L"), Edit("ZAMANSKALASI").Name("ZAMANSKALASI")},
              {Label("").Name("SIPARISTAKIP_L"),
               Check("SIPARISTAKIP", -97794).Values("E", "").Name("SIPARISTAKIP")},
              {Label(-97793).Name("SIPARISKARSILAMA_L").Enabled(false),
               Combo("SIPARISKARSILAMA",
                     {{"S:Satınal", 'S'}, {"U:Üret", 'U'}, {"R:Üret,Satınal", 'R'}, {"A:Satınal,Üret", 'A'}})
                   .Name("SIPARISKARSILAMA")
                   .Enabled(false)},
              // Asked for and kept nowhere: no planning reads it.
              {Label(-97990).Name("PlanlamaTipi_L"),
               Combo("PlanlamaTipi", {{30020, 'P'}, {30021, 'T'}}).Index(0).Unbound().Name("PlanlamaTipi")},
              {Label(-97792).Name("TEDARIKCITERCIH_L"),
               Combo("TEDARIKCITERCIH", {{30022, 'K'}, {30023, 'O'}, {30024, 'M'}}).Name("TEDARIKCITERCIH")},
              {Label(-97791).Name("SAT_SIP_YONTEM_L"),
               Combo("SAT_SIP_YONTEM", {{-97789, 'V'}, {-97788, 'S'}, {-97787, 'K'}}).Name("SAT_SIP_YONTEM")},
              {Label(-97790).Name("ISEMRI_YONTEM_L"),
               Combo("ISEMRI_YONTEM", {{-97789, 'V'}, {-97788, 'S'}, {-97787, 'K'}}).Name("ISEMRI_YONTEM")},
              {Label(-97786).Name("ORANLAMA_DONEMI_L"),
               Combo("ORANLAMA_DONEMI", {{30025, 0}, {-97785, 1}, {-97784, 2}, {-97783, 3}, {-97782, 4}})
                   .Name("ORANLAMA_DONEMI")},
              {Label(""), yes_no("REZERV_BAK_TAKIP", -97891).Name("REZERV_BAK_TAKIP")},
              {Label(""), yes_no("ONEMSIZ_STOK", -97890)},
              {Label(""), yes_no("REC_ISEM_OLUS", -97889)},
          })
          .Columns(2),
      Group(msg::kDdmrpGroup,
            Fields(CariStok_Qu, {{Label(-97781), Integer("DDMRP_GECMIS_HAFTA").As(past_weeks_)},
                                 {Label(-97780), Integer("DDMRP_GELECEK_HAFTA").As(future_weeks_)}})),
      Row{Group(-97779,
                Fields(CariStok_Qu, {{Label(-97778).Link(ActDepoKodu, "URET_GIRIS_DEPO"),
                                      warehouse("URET_GIRIS_DEPO", entry_warehouse_, "DepoRehberBtn")},
                                     {Label(-97777).Link(ActDepoKodu, "URET_CIKIS_DEPO"),
                                      warehouse("URET_CIKIS_DEPO", issue_warehouse_, "DepoRehberBtn2")}})),
          Group(-97776, Fields(CariStok_Qu,
                               {{Label(30002).Link(ActDepoKodu, "FIREDEPO"),
                                 warehouse("FIREDEPO", scrap_warehouse_, "edtFireDepoRehber")},
                                {Label(30003).Link(ActStsabit, "FIRESTOK"),
                                 Edit("FIRESTOK")
                                     .As(scrap_stock_)
                                     .Lookup(kStockLookup, "edtFireStokRehber")
                                     .OnExit([this] {
                                       // An empty code is allowed and means that no scrap stock is
                                       // named; any other has to be on a stock card.
                                       const QString code = scrap_stock_->Text().trimmed();
                                       if (!code.isEmpty() &&
                                           !QueryExists("SELECT 1 FROM STSABIT WHERE STOK_KODU = $0", code))
                                         RefuseAt(scrap_stock_, GetMessageText(msg::kNoStock, code));
                                     })}}))},
      Fields({
                 card_lock("KILIT", 30015),
                 card_lock("SATICISIPKILIT", -97888),
                 card_lock("MUSTERISIPKILIT", -97887),
                 card_lock("SATINALMAKILIT", -97886),
                 card_lock("SATISKILIT", -97885),
                 card_lock("SIPLIMITVAR", 30016),
                 card_lock("ALISTALTEKKILIT", -97884),
                 card_lock("SATISTALTEKKILIT", -97883),
                 {Label(-97775), Edit("BILESEN_OP_KODU").Source(StSabit_Qu)},
                 {Label(-97774),
                  Combo("C_YEDEK1",
                        {{msg::kNoEndRecord, ""}, {msg::kProductionFlow, "U"}, {msg::kQualityControl, "K"}})
                      .Source(StSabitEk)},
             })
          .Columns(2),
      Fields({
                 variant_lock("YAPKODGENELKILIT", -97882),
                 variant_lock("YAPKODSATICIKILIT", -97881),
                 variant_lock("YAPKODMUSTERIKILIT", -97880),
                 variant_lock("YAPKODSATINALMAKILIT", -97879),
                 variant_lock("YAPKODSATISKILIT", -97878),
             })
          .Name("YKPanel"),
      ShadowEdit("golge_planlama").OnEnter([this] {
        // When the user changed nothing but the card, the record may still be in browse.
        // CardEdited then puts it into edit, so that the post on the next line happens and saves
        // the card.
        if (CariStok_Qu.State() == dsBrowse) CardEdited();
        if (CariStok_Qu.State() == dsInsert || CariStok_Qu.State() == dsEdit) CariStok_Qu.Post();
        pages_->SetActivePageIndex(kFirstPage);
        SetFocus(stock_);
      }),
      Spacer(),
  };
}

Node TStPlanKayForm::UserValuesPage() {
  std::vector<FieldEntry> numbers;
  std::vector<FieldEntry> texts;
  // Each number makes a pair of fields: 3 gives KULL3N on the left and KULL3S on the right. The
  // loop relies on the table having both for 1 to 8.
  for (int value = 1; value <= 8; ++value) {
    numbers.push_back(
        {Label(GetMessageText(-97739).arg(value)), Number(QString("KULL%1N").arg(value)).Width(12)});
    texts.push_back(
        {Label(GetMessageText(-97738).arg(value)), Edit(QString("KULL%1S").arg(value)).Width(30)});
  }
  return Column{
      Row{
          Group(-97737, Fields(CariStok_Qu, numbers)),
          Group(-97736, Fields(CariStok_Qu, texts)),
          ShadowEdit("golge_textKul").OnEnter([this] {
            // Page and focus need no handling here, since AfterPost already returns to the stock
            // code on the first page.
            if (CariStok_Qu.State() == dsInsert || CariStok_Qu.State() == dsEdit) CariStok_Qu.Post();
          }),
      },
      user_fields_.Panel("pnlKullaniciTS"),
  };
}

// Kept by date, the list shows the records of the stock that was entered.
void TStPlanKayForm::StockPanelLeft() {
  if (!ByDate()) return;
  const QString stock = stock_->Text().trimmed();
  // Leaving the edit with the same stock must not reload the list, as that would cancel a record
  // being entered. FillNewRecord also reads glbStokKodu, to give a new record the stock of the
  // list.
  if (stock == glbStokKodu) return;
  glbStokKodu = stock;
  QString sql = BaseSQL;
  // For stock A1 the query ends in AND STOK_KODU = 'A1' ORDER BY STOK_KODU. An empty code adds
  // nothing, and the list shows the records of all stocks.
  if (!stock.isEmpty()) sql += "AND STOK_KODU = " + SQLQuotedStr(stock);
  if (CariStok_Qu.State() != dsBrowse) CariStok_Qu.Cancel();
  CariStok_Qu.Close();
  CariStok_Qu.SetSQL(sql + kOrder);
  CariStok_Qu.Open();
  // Reopening shows a record of the new list in the bound edit, so the entered code is put back
  // for KeyLeft, which reads it from there.
  stock_->SetText(stock);
}

void TStPlanKayForm::StockLeft() {
  const QString stock = stock_->Text().trimmed();
  // A blank code is no error at this point; KeyLeft answers it with an empty new record.
  if (stock.isEmpty()) return;
  const TXQuery card("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", stock);
  if (!card.Found()) RefuseAt(stock_, GetMessageText(msg::kNoStock, stock));
  stock_name_->SetText(card.Field(0).AsString());
}

void TStPlanKayForm::ReadCard(const QString& stock) {
  // Changes to the card of the previous stock that were not saved are dropped here, before the
  // queries are closed. ShowRecord therefore must not call this while the record is being edited.
  for (TXQuery* card : {&StSabit_Qu, &StSabitEk, &EsnStMasQry})
    if (card->Active() && card->State() != dsBrowse) card->Cancel();
  StSabit_Qu.Close();
  StSabit_Qu.SetSQL(FormatSQL("SELECT * FROM STSABIT WHERE STOK_KODU = $0", stock));
  StSabit_Qu.Open();
  StSabitEk.Close();
  StSabitEk.SetSQL(FormatSQL("SELECT * FROM STSABITEK WHERE STOK_KODU = $0", stock));
  StSabitEk.Open();
  stock_name_->SetText(StSabit_Qu.Found() ? StSabit_Qu["STOK_ADI"].AsString() : QString());
  // The locks of a configuration are shown for a configurable stock with a code; its master row is made
  // when there is none, once.
  const QString variant = CariStok_Qu["YAPKOD"].AsString().trimmed();
  const bool configurable = GV().EsnekYapVarMi && LockedVariants() && StSabit_Qu.Found() &&
                            StSabit_Qu["YAPILANDIR"].AsString() == "E";
  ShowControls(variant_locks_, configurable && !variant.isEmpty());
  // For a stock without locks the query stays closed. CardEdited and SaveAll test Active first and
  // so pass over it.
  EsnStMasQry.Close();
  if (!configurable || variant.isEmpty()) return;
  const QString select =
      FormatSQL("SELECT * FROM ESNSTMAS WHERE STOKKODU = $0 AND YAPKOD = $1", stock, variant);
  // The lock boxes edit a fetched row, so the row has to exist before the query opens. It is
  // inserted at once and not as part of the record's save.
  if (!QueryExists(select))
    ExecuteSQL(FormatSQL("INSERT INTO ESNSTMAS (STOKKODU, YAPKOD) VALUES ($0, $1)", stock, variant));
  EsnStMasQry.SetSQL(select);
  EsnStMasQry.Open();
}

void TStPlanKayForm::CardEdited() {
  // Each test stops a different false alarm. During showing_ it is ReadCard that closes and opens
  // the card. During saving_ the first card posted would find the next one still in edit and
  // reopen the record just written. A record already being edited or inserted needs no help.
  if (showing_ || saving_ || !CariStok_Qu.Active() || CariStok_Qu.State() != dsBrowse) return;
  const bool edited =
      std::ranges::any_of(std::array{&StSabit_Qu, &StSabitEk, &EsnStMasQry},
                          [](TXQuery* card) { return card->Active() && card->State() == dsEdit; });
  if (!edited) return;
  CariStok_Qu.Edit();
  // The value stays what it was. The assignment gives the record a written field of its own,
  // although the user changed nothing but the card.
  CariStok_Qu["TEDARIK_SURESI"] = CariStok_Qu["TEDARIK_SURESI"].AsFloat();
}

// The codes of the key area lead to their record, or start it.
void TStPlanKayForm::KeyLeft() {
  const QString stock = stock_->Text().trimmed();
  if (!CariStok_Qu.Active()) return;
  // Without a stock there is no key to look for. The form then stands on an empty new record, and
  // one already begun is kept.
  if (stock.isEmpty()) {
    if (CariStok_Qu.State() != dsInsert) CariStok_Qu.Insert();
    return;
  }
  const QString variant = GV().EsnekYapVarMi ? variant_->YapKod().trimmed() : QString();
  // Records not kept by branch are stored under -1, and those not kept by date under kEmptyDate. A
  // start date that cannot be read also falls back to kEmptyDate.
  const int branch = ByBranch() ? branch_->SubeKodu().Text().toInt() : -1;
  const TDateTime start =
      ByDate() ? TryStrToDate(start_date_->Text().trimmed()).value_or(kEmptyDate) : kEmptyDate;
  // Stock A1 without a variant, branch or date gives A1||-1|2, so an empty part still holds its
  // place and two different keys do not run together.
  const QString key = QStringList{stock, variant, QString::number(branch), QString::number(start)}.join('|');
  // Passing through a key field again without changing it would otherwise cancel or restart the
  // record being entered. In browse the search goes on even for the same key, as there are no
  // entries to lose.
  if (key == keyed_ && CariStok_Qu.State() != dsBrowse) return;
  keyed_ = key;
  // Tells AfterCancel that the cancels below are part of the move. The flag is restored on each
  // way out, the early return and an exception included.
  const QScopedValueRollback keying(keying_, true);
  QString where =
      FormatSQL("SELECT 1 FROM TBLCARISTOK WHERE STOK_KODU = $0 AND CARI_KOD IS NULL AND SUBE_KODU = #1",
                stock, branch);
  where += variant.isEmpty() ? QString(" AND YAPKOD IS NULL") : FormatSQL(" AND YAPKOD = $0", variant);
  if (ByDate()) where += FormatSQL(" AND BASTAR = $0", SqlDate(start));
  if (QueryExists(where)) {
    // The new key belongs to another record, so entries not yet saved for the old one are given up
    // before the move.
    if (CariStok_Qu.State() != dsBrowse) CariStok_Qu.Cancel();
    const QVariant variant_key = variant.isEmpty() ? QVariant() : QVariant(variant);
    // The first search asks for the start date itself, the second for a record that has none,
    // since a null BASTAR does not equal the date put in its place.
    if (CariStok_Qu.FindKey({stock, QVariant(), variant_key, QString::number(branch), DateToStr(start)}) ||
        CariStok_Qu.FindKey({stock, QVariant(), variant_key, QString::number(branch), QVariant()}))
      return;
  }
  if (CariStok_Qu.State() == dsEdit) CariStok_Qu.Cancel();
  // Insert runs FillNewRecord through AfterInsert. The key is written after that, so what the user
  // entered replaces the defaults for stock, branch and start date.
  if (CariStok_Qu.State() != dsInsert) CariStok_Qu.Insert();
  stock_->SetText(stock);
  CariStok_Qu["STOK_KODU"] = stock;
  if (!variant.isEmpty()) CariStok_Qu["YAPKOD"] = variant;
  // Records not kept by branch are common to all branches, where the key above and the duplicate test look.
  CariStok_Qu["SUBE_KODU"] = branch;
  CariStok_Qu["BASTAR"].SetAsDateTime(start);
  // Comes last because it reads the variant from the record to decide whether the locks are shown.
  ReadCard(stock);
}

void TStPlanKayForm::FillNewRecord() {
  CariStok_Qu["KILIT"] = "H";
  // K is the discrete policy and index 0 of the combo, S the fixed one and index 1. An unbound
  // combo does not follow its field, so both are set side by side here.
  CariStok_Qu["SIPARIS_POLITIKA"] = "K";
  CariStok_Qu["LOT_SIZE"] = 0;
  policy_->SetItemIndex(0);
  lot_size_->setEnabled(false);
  // Index 0 in these three combos is the day, which matches the G written to their fields below.
  for (TKavComboBox* combo : {loading_kind_, notice_unit_, confirm_unit_}) combo->SetItemIndex(0);
  for (const char* field : {"YUKLEME_PERIYOD_TIPI", "HABER_PERIYOD_TIPI", "KESINLESME_PERIYOD_TIPI"})
    CariStok_Qu[field] = "G";
  loading_day_->SetItems({});
  loading_day_->setEnabled(false);
  pages_->SetActivePageIndex(kFirstPage);
  // Kept by date, the list is limited to one stock, and a record added to it starts with that
  // stock.
  if (ByDate() && !glbStokKodu.isEmpty()) CariStok_Qu["STOK_KODU"] = glbStokKodu;
  if (!ByDate()) CariStok_Qu["BASTAR"].SetAsDateTime(kEmptyDate);
  if (ByBranch()) {
    branch_->AfterInsert();
  } else {
    // The value -1 marks a record common to all branches and is also what KeyLeft searches for.
    CariStok_Qu["ISLETME_KODU"] = -1;
    CariStok_Qu["SUBE_KODU"] = -1;
  }
}

void TStPlanKayForm::ShowRecord() {
  // Going on during an edit would lose entries: ReadCard cancels pending changes on the card, and
  // an edit of the card is just what may have put the record into this state.
  if (!CariStok_Qu.Active() || CariStok_Qu.State() == dsEdit) return;
  // Setting the combos below may run their change handlers, which must not write to the record
  // then.
  const QScopedValueRollback showing(showing_, true);
  const QString stock = CariStok_Qu["STOK_KODU"].AsString().trimmed();
  if (!stock.isEmpty()) ReadCard(stock);
  user_fields_.Load();
  const QString kind = CariStok_Qu["YUKLEME_PERIYOD_TIPI"].AsString();
  // An empty or unknown code is not in the list and gives -1, which is raised to 0 and shown as
  // the day.
  loading_kind_->SetItemIndex(std::max<int>(0, kCalendarKinds.indexOf(kind)));
  // Has to come before the day is set, because it fills the list anew and chooses its first entry.
  FillLoadingDays();
  // Days are stored from 1 and the list counts from 0: day 3 is index 2. A stored 0 would give -1
  // and is held at the first entry.
  if (kind == "H" || kind == "A")
    loading_day_->SetItemIndex(std::max(0, CariStok_Qu["YUKLEME_GUNU"].AsInteger() - 1));
  notice_unit_->SetItemIndex(
      std::max<int>(0, kTimeUnits.indexOf(CariStok_Qu["HABER_PERIYOD_TIPI"].AsString())));
  confirm_unit_->SetItemIndex(
      std::max<int>(0, kTimeUnits.indexOf(CariStok_Qu["KESINLESME_PERIYOD_TIPI"].AsString())));
  const bool fixed = CariStok_Qu["SIPARIS_POLITIKA"].AsString() == "S";
  policy_->SetItemIndex(fixed ? 1 : 0);
  lot_size_->setEnabled(fixed);
  // The names come from the loaded dictionary; a code that is empty or not in it leaves the name
  // blank.
  project_name_->SetText(TempDic.value("P" + CariStok_Qu["PROJE_KODU"].AsString().trimmed()));
  reference_name_->SetText(TempDic.value("R" + CariStok_Qu["REFERANS_KODU"].AsString().trimmed()));
}

void TStPlanKayForm::PolicyChosen() {
  const bool fixed = policy_->ItemIndex() == 1;
  // Done even while a record is being shown, as it changes only the control. The fields further
  // down are written only for a choice of the user.
  lot_size_->setEnabled(fixed);
  if (!CariStok_Qu.Active() || showing_) return;
  if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
  CariStok_Qu["SIPARIS_POLITIKA"] = fixed ? "S" : "K";
  // A lot size has no meaning under the discrete policy and its edit is now closed, so an old
  // value must not stay in the record.
  if (!fixed) CariStok_Qu["LOT_SIZE"] = 0;
}

void TStPlanKayForm::FillLoadingDays() {
  // Only a weekly or monthly loading has a single day to choose: weekday names for H, the numbers
  // 1 to 31 for A. For the day itself and for the several-day kinds the list is emptied and
  // closed. Nothing is written to the record here; the callers see to that.
  const QString kind = kCalendarKinds.value(loading_kind_->ItemIndex());
  if (kind == "H" || kind == "A") {
    QStringList days;
    if (kind == "H") {
      days = WeekdayNames();
    } else {
      for (int day = 1; day <= 31; ++day) days << QString::number(day);
    }
    loading_day_->SetItems(days);
    loading_day_->setEnabled(true);
    loading_day_->SetItemIndex(0);
  } else {
    loading_day_->SetItems({});
    loading_day_->setEnabled(false);
  }
}

// A new kind forgets the day list of the old one at once.
void TStPlanKayForm::LoadingKindChanged() {
  // While a record is being shown only the list of days has to fit the kind, and the record stays
  // untouched.
  if (!CariStok_Qu.Active() || showing_) {
    FillLoadingDays();
    return;
  }
  const QString chosen = kCalendarKinds.value(loading_kind_->ItemIndex());
  if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
  // The old kind has to be compared before it is overwritten. Going from C to X empties the stored
  // days, while choosing C again on a C record keeps them.
  if (CariStok_Qu["YUKLEME_PERIYOD_TIPI"].AsString() != chosen) CariStok_Qu["EXTRAINFO"] = QString();
  CariStok_Qu["YUKLEME_PERIYOD_TIPI"] = chosen;
  FillLoadingDays();
  // The value 1 agrees with the first entry that FillLoadingDays has just chosen. The other kinds
  // have no single day and store 0.
  CariStok_Qu["YUKLEME_GUNU"] = chosen == "H" || chosen == "A" ? 1 : 0;
}

void TStPlanKayForm::LoadingDayChanged() {
  // A closed list has no day to give, and during showing_ the index is set from the record itself.
  if (!CariStok_Qu.Active() || !loading_day_->isEnabled() || showing_) return;
  const QString kind = kCalendarKinds.value(loading_kind_->ItemIndex());
  // The third entry, index 2, is stored as day 3.
  const int day = kind == "H" || kind == "A" ? loading_day_->ItemIndex() + 1 : 0;
  // An unchanged day returns before Edit, so refilling the list with the same choice does not put
  // the record into edit.
  if (CariStok_Qu["YUKLEME_GUNU"].AsInteger() == day) return;
  if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
  CariStok_Qu["YUKLEME_GUNU"] = day;
}

void TStPlanKayForm::LoadingLeft() {
  const QString kind = kCalendarKinds.value(loading_kind_->ItemIndex());
  // Only the kinds with several days have a list to enter, kept in EXTRAINFO. The test also
  // ensures that kind is not empty when its first letter is taken below.
  if ((kind != "C" && kind != "X") || !CariStok_Qu.Active()) return;
  // The days already stored are passed in as the starting point, and what comes back replaces
  // them.
  const QString edited = CokluYuklemeGunuGirisi(kind.at(0), CariStok_Qu["EXTRAINFO"].AsString(), false);
  if (CariStok_Qu.State() == dsBrowse) CariStok_Qu.Edit();
  CariStok_Qu["YUKLEME_PERIYOD_TIPI"] = kind;
  CariStok_Qu["EXTRAINFO"] = edited;
}

void TStPlanKayForm::WarehouseLeft(TCustomEdit* edit) {
  const QString text = edit->Text().trimmed();
  // Blank and 0 both mean that no warehouse is named and are accepted without a query.
  if (text.isEmpty() || text == "0") return;
  bool number = false;
  const int warehouse = text.toInt(&number);
  // The number is tested first, so 12a is refused without asking the database.
  if (!number || !QueryExists("SELECT 1 FROM STOKDP WHERE DEPO_KODU = #0", warehouse))
    RefuseAt(edit, GetMessageText(msg::kNoWarehouse, text));
}

// Each refusal leaves the focus where the value is wrong and says why.
void TStPlanKayForm::CheckBeforePost() {
  // The page has to come forward before the control on it can take the focus. The checks that
  // follow count on RefuseAt not returning: each takes the ones before it as passed.
  const auto first = [this](QWidget* control, const QString& why) {
    pages_->SetActivePageIndex(kFirstPage);
    RefuseAt(control, why);
  };
  const auto second = [this](QWidget* control, const QString& why) {
    pages_->SetActivePageIndex(kSecondPage);
    RefuseAt(control, why);
  };
  const QString stock = CariStok_Qu["STOK_KODU"].AsString().trimmed();
  if (stock.isEmpty()) first(stock_, GetMessageText(msg::kEnterStock));
  if (!QueryExists("SELECT 1 FROM STSABIT WHERE STOK_KODU = $0", stock))
    first(stock_, GetMessageText(msg::kNoStock, stock));
  const double over_delivery = CariStok_Qu["FAZTESORAN"].AsFloat();
  // A rate below 0 is refused only while its edit is enabled, one above 100 in either case.
  // Exactly 100 passes.
  if ((over_delivery < 0 && over_delivery_->isEnabled()) || over_delivery > 100)
    first(over_delivery_, GetMessageText(msg::kRateOutOfRange));
  const double over_production = CariStok_Qu["FAZLAURORAN"].AsFloat();
  if (over_production < 0 || over_production > 100)
    first(over_production_, GetMessageText(msg::kRateOutOfRange));
  // Unlike the rates above, 100 itself is refused here, while 99.9 passes.
  if (CariStok_Qu["SATISKDVORANI"].AsFloat() >= 100) first(sales_vat_, GetMessageText(msg::kVatOutOfRange));
  if (CariStok_Qu["ALISKDVORANI"].AsFloat() >= 100) first(purchase_vat_, GetMessageText(msg::kVatOutOfRange));
  // A record without a CARISTOK_KODU takes over the stock code; one that was entered is kept.
  if (CariStok_Qu["CARISTOK_KODU"].AsString().trimmed().isEmpty()) CariStok_Qu["CARISTOK_KODU"] = stock;

  // The unbound combos are written once more, so the stored codes agree with what the screen shows
  // even where no change handler has run.
  CariStok_Qu["SIPARIS_POLITIKA"] = policy_->ItemIndex() == 1 ? "S" : "K";
  const QString kind = kCalendarKinds.value(loading_kind_->ItemIndex());
  CariStok_Qu["YUKLEME_PERIYOD_TIPI"] = kind;
  // A single day and a list of days exclude each other. Kind A with index 14 stores day 15 and
  // empties EXTRAINFO; kind C stores day 0 and keeps the list.
  if (kind != "C" && kind != "X") {
    CariStok_Qu["YUKLEME_GUNU"] = kind == "G" ? 0 : loading_day_->ItemIndex() + 1;
    CariStok_Qu["EXTRAINFO"] = QString();
  } else {
    CariStok_Qu["YUKLEME_GUNU"] = 0;
  }
  CariStok_Qu["KESINLESME_PERIYOD_TIPI"] = kTimeUnits.value(confirm_unit_->ItemIndex(), "G");

  // A configurable stock needs a variant code, but only where variants are in use and the control
  // can be edited.
  if (GV().EsnekYapVarMi && StSabit_Qu.Found() && StSabit_Qu["YAPILANDIR"].AsString() == "E" &&
      variant_->isEnabled() && CariStok_Qu["YAPKOD"].AsString().trimmed().isEmpty())
    first(variant_, GetMessageText(msg::kFieldNeeded));
  if (ByBranch()) {
    const TSubeIsletme::CheckResult result = branch_->BeforePost();
    if (result != TSubeIsletme::kValid)
      result == TSubeIsletme::kBadBranch
          ? second(&branch_->SubeKodu(), GetMessageText(msg::kNoBranch, branch_->SubeKodu().Text().trimmed()))
          : second(&branch_->IsletmeKodu(),
                   GetMessageText(msg::kNoBusinessUnit, branch_->IsletmeKodu().Text().trimmed()));
  }
  if (!CariStok_Qu["BASTAR"].IsNull() && CariStok_Qu["BASTAR"].AsDateTime() < 0)
    second(start_date_, GetMessageText(msg::kNotADate));
  const CustomerStockKey key{QString(), stock, CariStok_Qu["YAPKOD"].AsString(),
                             CariStok_Qu["SUBE_KODU"].AsInteger(), CariStok_Qu["BASTAR"].AsDateTime()};
  // Asked after the key fields are complete. The second argument tells an edit of a stored record
  // from a new one, and a false answer is refused as a record that already exists.
  if (!CariStokKayitSayisi(key, CariStok_Qu.State() == dsEdit))
    first(stock_, GetMessageText(msg::kRecordExists, stock));
  // The weeks before and ahead matter to this policy alone, so under the other one their values
  // are not checked.
  if (mrp_policy_->Value() == "T") {
    if (CariStok_Qu["DDMRP_GECMIS_HAFTA"].AsInteger() < 0)
      second(past_weeks_, GetMessageText(msg::kWeeksBelowNothing));
    if (CariStok_Qu["DDMRP_GELECEK_HAFTA"].AsInteger() < 0)
      second(future_weeks_, GetMessageText(msg::kWeeksBelowNothing));
  }
  user_fields_.CheckRequired([this] { pages_->SetActivePageIndex(kUserFieldsPage); });
  // Fetched last, so that an insert refused by one of the checks above has not taken a key.
  if (CariStok_Qu.State() == dsInsert) user_fields_.FetchNewKey();
}

// Inside the record's own save: the card, its extension and the configuration's locks.
void TStPlanKayForm::SaveAll() {
  // Each post changes the state of a card, which calls CardEdited; the flag keeps it from putting
  // the record back into edit in the middle of its own save.
  const QScopedValueRollback saving(saving_, true);
  for (TXQuery* card : {&StSabit_Qu, &StSabitEk, &EsnStMasQry})
    if (card->Active() && (card->State() == dsEdit || card->State() == dsInsert)) card->Post();
}
