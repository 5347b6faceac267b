#include "stock/warehouses/warehouse_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "controls/user_fields/record_routines.h"
#include "controls/user_fields/user_field_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "forms/records/record_services.h"
#include "platform/ui/components.h"
#include "platform/ui/guard.h"
#include "stock/warehouses/warehouse_messages.h"
#include "stock/warehouses/warehouse_notices.h"

namespace {

constexpr int kInvoiceModule = 1;
constexpr int kShowNegativeOnIssues = 3313;  // of the invoice module
constexpr int kWarehouseInUse = 70002;

const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};

bool AssortmentsChecked() { return GetPrgParamBool("FATURA", "ASORTISAHA"); }
bool HasLocks() { return IsVersionAtLeast(9, 0, 37); }

std::vector<Choice> PriceKinds() {
  std::vector<Choice> kinds;
  for (int kind = 1; kind <= 7; ++kind) kinds.emplace_back(msg::kFirstPriceKind + kind - 1, kind);
  return kinds;
}

LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDPEKR",
                       {{"DEPO_KODU", msg::kWarehouseCode}, {"DEPO_ISMI", msg::kWarehouseName}},
                       msg::kWarehouseLookupCaption}
      .Where(Session().WhereXValue());
}

LookupRequest ReferenceLookup() {
  return LookupRequest{"MUHAREF", {{"GRUP_KOD", 1200}, {"GRUP_ISIM", 592}}, 1502}.Where(
      "(Sube_Kodu = -1) or " + Session().WhereXValue());
}

// The reference code's name; empty when the code is not one of the branch's.
std::optional<QString> ReferenceName(const QString& code) {
  TXQuery found(
      TXQuery::SQLWithNoLock("SELECT GRUP_ISIM FROM MUHAREF WHERE GRUP_KOD = $0 And ((Sube_Kodu = -1) "
                             "or (Sube_Kodu = " +
                             Session().GetValue() + "))"),
      code);
  if (!found.Found()) return std::nullopt;
  return found["GRUP_ISIM"].AsString();
}

}  // namespace

TDepoDefForm::~TDepoDefForm() = default;

void TDepoDefForm::BuildScreen() {
  operations_ = DepoKilitIslemListesi(ReadDepoKilitMappings());
  locks_ = std::make_unique<TDepoKilitManager>(operations_);
  SetUpDataSet();
  const Node pages =
      Tabs{
          Page(70010, GeneralPage()).Name("tsGenel"),
          Page(70011, LockPage()).Name("tsKilit").As(lock_page_).Visible(HasLocks()),
          Page(70012,
               Column{
                   UserFields("pnlDepKulAlan", warehouses_, "TBLSTOKDPEK").As(user_fields_).Stretch(),
                   ShadowEdit("ekGolgetxt").OnEnter([this] {
                     if (!user_fields_->GetVisibleAndAnyEnableField()) return;
                     tabs_->SetActivePageIndex(0);
                     SaveFromLastField();
                   }),
               })
              .Name("tsUserDefFields")
              .As(user_fields_page_)
              .Visible(false),
      }
          .Name("pcDepoTanim")
          .As(tabs_)
          .OnChanging([this] { return LeavingPage(); })
          .OnChange([this] { PageChanged(); });
  SetContent(Bound(warehouses_, pages));

  if (HasLocks()) SetEnableDragDropExcelImport(true);
  UseRecords(warehouses_);
  warehouses_.Open();
}

Node TDepoDefForm::GeneralPage() {
  const QString negative_caption = GetModulMessageText(kShowNegativeOnIssues, kInvoiceModule);
  const bool references = GV().RefKullanim;
  return Column{
      Fields({
                 {Label(msg::kWarehouseCode),
                  Integer("DEPO_KODU")
                      .Name("DEPO")
                      .As(code_)
                      .Width(6)
                      .Lookup([] { return WarehouseLookup(); }, [this](const LookupChoice&) { CodeLeft(); },
                              "DepoKodRehBtn")
                      .OnExit([this] { CodeLeft(); })},
                 {Label(msg::kWarehouseName), Edit("DEPO_ISMI").As(name_)},
                 {Label(648), Combo("FIAT_TIPI", PriceKinds())},
                 {Check("DEPO_KILITLE", 517).As(full_lock_).OnClick([this] { ApplyFullLockRule(); })},
                 {Check("C_YEDEK2", negative_caption)
                      .Name("EKSI_BAKIYE_GOSTERIM")
                      .As(shows_negative_)
                      .OnClick([this] { ApplyNegativeBalanceRule(true); })},
                 {Check("EKSIBAKIYE", 70013).As(stops_negative_)},
                 {Label(641),
                  Edit("CARI_KODU")
                      .Width(15)
                      .Lookup(
                          kAccountLookup, [this](const LookupChoice&) { AccountLeft(); }, "CariRehberBtn")
                      .OnExit([this] { AccountLeft(); })
                      .Beside(Description("CARI_ISMI").As(account_name_).Width(30))},
                 {Check("C_Yedek1", 70014).Name("Lokasyon").Values("E", "")},
                 {Label(1501).Enabled(references),
                  Edit("S_YEDEK1")
                      .Name("RefKod")
                      .As(reference_)
                      .Width(15)
                      .Enabled(references)
                      .Lookup([] { return ReferenceLookup(); },
                              [this](const LookupChoice&) { ReferenceLeft(); }, "RefKodReh")
                      .OnExit([this] { ReferenceLeft(); })
                      .Beside(Description("RefIsim").As(reference_name_).Width(30))},
                 {Label(1829), DistinctCombo("s_yedek2", "TBLSTOKDP").Name("ortakkod").Width(8)},
                 {Check("I_YEDEK1", 70015).Name("chbAsorti").Values("1", "0").Visible(AssortmentsChecked())},
                 {Check("I_YEDEK2", 70016)
                      .Name("chkAntrepo")
                      .Values("1", "0")
                      .Visible(IsVersionAtLeast(8, 0, 2))},
                 {Label(70017).Visible(HasLocks()),
                  Combo("KILIT_POLITIKASI",
                        {{msg::kLocksForbidText, kLocksForbid}, {msg::kLocksPermitText, kLocksPermit}})
                      .Name("ncbKilitPolitika")
                      .As(policy_)
                      .Visible(HasLocks())},
             })
          .Columns(2),
      ShadowEdit("golge_text").OnEnter([this] { SaveFromLastField(); }),
      WarehouseList(),
  };
}

Node TDepoDefForm::WarehouseList() {
  return Grid(warehouses_, {{"DEPO_KODU", msg::kWarehouseCode},
                            {"DEPO_ISMI", msg::kWarehouseName},
                            {"DEPO_KILITLE", 517},
                            {"CARI_KODU", 641},
                            {"FIAT_TIPI", 648},
                            {"S_YEDEK1", 1501},
                            {"S_YEDEK2", 1829}})
      .Name("depo_kavgrid")
      .As(list_)
      .Stretch();
}

void TDepoDefForm::SetUpDataSet() {
  warehouses_.setObjectName("stokdp_InQ");
  warehouses_.SetSQL("SELECT * FROM STOKDPEKR WHERE " + Session().WhereXValue() + "\nORDER BY DEPO_KODU");
  warehouses_.SetTable("STOKDPEKR", {"DEPO_KODU"});
  warehouses_.OprTableName = "TBLSTOKDP";
  warehouses_.AfterInsert = [this] { StartWarehouse(); };
  warehouses_.AfterCancel = [this] { ReturnToCode(); };
  warehouses_.BeforePost = [this] { CheckWarehouse(); };
  warehouses_.AroundPost = [this](const auto& write) { StoreWarehouse(write); };
  warehouses_.AfterPost = [this] { WarehouseSaved(); };
  warehouses_.BeforeDelete = [this] {
    if (QueryExists("SELECT 1 FROM TBLSTHAR WHERE DEPO_KODU = #0", Code())) RaiseWarning(kWarehouseInUse);
  };
  warehouses_.AroundDelete = [this](const auto& write) { DeleteWarehouse(write); };
  warehouses_.AfterDelete = [this] { WarehouseDeleted(); };
  warehouses_.Source().OnDataChange = [this](const TField* field) {
    if (!field) ShowWarehouse();
  };
}

void TDepoDefForm::DoShow() {
  TFormChild::DoShow();
  user_fields_->OnKulAlanBeforePostWarning = [this](QWidget& editor) {
    tabs_->SetActivePage(user_fields_page_);
    SetFocus(&editor);
    Abort();
  };
  user_fields_->DrawUserDefinedFields();
  user_fields_page_->SetTabVisible(user_fields_->UserDefinedFieldCount() > 0 && IsVersionAtLeast(9, 0, 40));
  ShowWarehouse();
}

bool TDepoDefForm::CloseQuery() {
  if (locks_->CheckDepoKilitChanged() && !AskYesNo(msg::kUnsavedLocks)) return false;
  return TFormChild::CloseQuery();
}

QStringList TDepoDefForm::GetLogKeyData() { return {code_->Text().trimmed()}; }

int TDepoDefForm::Code() const { return warehouses_["DEPO_KODU"].AsInteger(); }

void TDepoDefForm::FocusChanged(QWidget* from, QWidget* to) {
  TFormChild::FocusChanged(from, to);
  if (to == code_) code_from_list_ = from && (from == list_ || list_->isAncestorOf(from));
}

void TDepoDefForm::CodeLeft() {
  const int code = code_->AsInteger();
  if (code <= 0) {
    // Coming from the list, the user meant to type a code.
    if (code_from_list_) {
      code_->selectAll();
      Abort();
    }
    return;
  }
  TField& field = warehouses_["DEPO_KODU"];
  const int stored = warehouses_.State() == dsInsert ? 0 : VarToInt(field.OldValue());
  if (code == stored || (warehouses_.State() == dsEdit && KeepsTypedRecord(*code_, QString::number(stored))))
    return;
  if (QueryExists(TXQuery::SQLWithNoLock("SELECT Depo_Kodu FROM TBLSTOKDP WHERE Depo_Kodu = #0 And not " +
                                         Session().WhereXValue()),
                  code)) {
    ShowError(msg::kOtherBranchWarehouse);
    Abort();
  }
  if (warehouses_.FindKey({code})) return;
  adding_ = true;
  warehouses_.Insert();
  adding_ = false;
  field = code;
  CallLater([this] { SetFocus(name_); });
}

void TDepoDefForm::StartWarehouse() {
  warehouses_["FIAT_TIPI"] = QString("1");
  warehouses_["DEPO_KILITLE"] = QString("H");
  warehouses_["EKSIBAKIYE"] = QString("H");
  warehouses_["C_YEDEK2"] = QString("H");
  warehouses_["I_YEDEK2"] = 0;
  if (AssortmentsChecked()) warehouses_["I_YEDEK1"] = 0;
  if (!adding_ && isVisible()) ReturnToCode();
}

void TDepoDefForm::ShowWarehouse() {
  if (!warehouses_.Active()) return;
  const QString account = warehouses_["CARI_KODU"].AsString();
  account_name_->SetText(account.isEmpty()
                             ? QString()
                             : QueryString("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", account));
  // A stored code is shown by its name whatever branch it is of; no name stays from the warehouse before.
  if (warehouses_.State() == dsBrowse)
    reference_name_->SetText(
        QueryString(TXQuery::SQLWithNoLock("SELECT GRUP_ISIM FROM MUHAREF WHERE GRUP_KOD = $0"),
                    warehouses_["S_YEDEK1"].AsString()));
  ApplyNegativeBalanceRule(false);
  ApplyFullLockRule();
}

// Only a warehouse that reports negative balances on issues can stop them.
void TDepoDefForm::ApplyNegativeBalanceRule(bool cleared_by_user) {
  const bool shows = shows_negative_->Checked();
  if (cleared_by_user && !shows && stops_negative_->Checked()) stops_negative_->SetChecked(false);
  stops_negative_->setEnabled(shows);
}

// A warehouse locked as a whole needs no usage locks.
void TDepoDefForm::ApplyFullLockRule() {
  if (!HasLocks()) return;
  const bool locked = full_lock_->Checked();
  policy_->setEnabled(!locked);
  lock_page_->SetTabVisible(!locked);
}

void TDepoDefForm::AccountLeft() {
  const QString account = warehouses_["CARI_KODU"].AsString().trimmed();
  if (account.isEmpty()) return account_name_->Clear();
  TXQuery found("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", account);
  if (!found.Found()) Abort();
  account_name_->SetText(found["CARI_ISIM"].AsString());
}

void TDepoDefForm::ReferenceLeft() {
  const QString code = reference_->Text().trimmed();
  if (code.isEmpty()) return reference_name_->Clear();
  const auto name = ReferenceName(code);
  if (!name) Abort();
  reference_name_->SetText(*name);
}

void TDepoDefForm::CheckWarehouse() {
  if (Code() <= 0) {
    SetFocus(code_);
    code_->selectAll();
    Abort();
  }
  // With references switched off a stored code is still tested.
  if (const QString reference = warehouses_["S_YEDEK1"].AsString().trimmed();
      !reference.isEmpty() && !ReferenceName(reference)) {
    warehouses_["S_YEDEK1"].FocusControl();
    Abort();
  }
  KulAlanSahalariniHaricTut(warehouses_, *user_fields_);
}

// The warehouse, its extension row and the user-defined values in it are one.
void TDepoDefForm::StoreWarehouse(const TDataSet::Event& write_row) {
  Transaction transaction;
  write_row();
  warehouses_["DEPO_KODUEK"] = Code();
  KulAlanSahalariniKaydet("TBLSTOKDPEK", "DEPO_KODUEK", warehouses_, false, false);
  transaction.Commit();
}

void TDepoDefForm::WarehouseSaved() {
  const QString price_kind = ::FindComponent<TKavComboBox>(*this, "FIAT_TIPI")->Text();
  // The warehouse is stored, whatever becomes of the notices. Once its followers are told the screen is ready
  // for the next warehouse; else the focus stays where it was.
  Guarded([this, price_kind] {
    if (AnnounceWarehouse(warehouses_, price_kind)) ReturnToCode();
  });
}

void TDepoDefForm::DeleteWarehouse(const TDataSet::Event& delete_row) {
  const int code = Code();
  deleted_operations_ = QueryStrings("SELECT DISTINCT ISLEM_TIPI FROM DEPOKILIT WHERE DEPO_KODU = #0", code);
  Transaction transaction;
  ExecuteSQL("DELETE FROM DEPOKILIT WHERE DEPO_KODU = #0", code);
  ExecuteSQL("DELETE FROM TBLSTOKDPEK WHERE DEPO_KODUEK = #0", code);
  DeleteLockedDataInfo(*this);
  delete_row();
  transaction.Commit();
}

void TDepoDefForm::WarehouseDeleted() {
  ReturnToCode();
  if (deleted_operations_.isEmpty()) return;
  // The tables whose locks went with the warehouse may need their triggers no more.
  TDepoKilitManager touched;
  for (const QString& operation : std::exchange(deleted_operations_, {})) {
    TDepoKilit lock;
    lock.IslemTip = operation.toInt();
    touched.Locks().push_back(lock);
  }
  touched.CreateTriggerObject(false);
}

void TDepoDefForm::SaveFromLastField() {
  if (ImportDataFlag()) return;
  Guarded([this] {
    if (warehouses_.State() != dsBrowse) warehouses_.Post();
  });
}

void TDepoDefForm::ReturnToCode() {
  if (SetFocus(code_)) code_->selectAll();
}

bool TDepoDefForm::LeavingPage() { return tabs_->ActivePageIndex() != 0 || Code() > 0; }

void TDepoDefForm::PageChanged() {
  if (tabs_->ActivePage() != lock_page_ && tabs_->ActivePage() != user_fields_page_)
    return UseRecords(warehouses_);
  UseRecordCommands(kAllButtonsOn);
  if (tabs_->ActivePage() == lock_page_) EnterLockPage();
}
