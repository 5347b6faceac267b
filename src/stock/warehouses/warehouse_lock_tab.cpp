#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopedValueRollback>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/warning.h"
#include "core/rights/rights_table.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/write_checks.h"
#include "forms/import/excel_import.h"
#include "forms/records/form_filling.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "stock/warehouses/warehouse_form.h"
#include "stock/warehouses/warehouse_messages.h"

namespace {

// The lock grid, whose double click chooses a lock.
class TLockGrid : public TKavrelCxGrid {
 public:
  using TKavrelCxGrid::TKavrelCxGrid;
  TNotifyEvent OnChoose;

  void DblClick() override {
    if (OnChoose) OnChoose();
  }
};

struct TDepoKilitExcelData : TFormExcelData {
  int ExcDepo_kodu = 0;
  int ExcKullaniciTip = 0;
  int ExcKullaniciDeger = 0;
  int ExcStokTip = 0;
  QString ExcStokDeger;
  int ExcIslemTip = 0;
};

ImportRowClass LockRowClass() {
  using Row = TDepoKilitExcelData;
  const auto title = [](int message, bool optional = false) {
    return TKavFieldProperties{.TitleDilKodu = message, .Optional = optional, .TitleDilModul = nmStok};
  };
  return MakeRowClass<Row>("TDepoKilitExcelData",
                           {
                               {"ExcDepo_kodu", &Row::ExcDepo_kodu, title(msg::kWarehouseCode)},
                               {"ExcKullaniciTip", &Row::ExcKullaniciTip, title(70018)},
                               {"ExcKullaniciDeger", &Row::ExcKullaniciDeger, title(70019, true)},
                               {"ExcStokTip", &Row::ExcStokTip, title(70020)},
                               {"ExcStokDeger", &Row::ExcStokDeger, title(70021, true)},
                               {"ExcIslemTip", &Row::ExcIslemTip, title(70022)},
                           });
}

std::vector<Choice> UserTypes() {
  return {
      {Caption(-msg::kLockOneUser), dkktKullanici},
      {Caption(msg::kLockUserGroup), dkktKullaniciGrup},
      {Caption(-msg::kLockEveryUser), dkktTumKullanici},
  };
}

std::vector<Choice> StockTypes() {
  std::vector<Choice> types;
  for (int type = dkstStok; type <= dkstTumStok; ++type)
    types.emplace_back(msg::kLockStockTypes + type, type);
  return types;
}

std::vector<Choice> OperationChoices(const QStringList& operations) {
  std::vector<Choice> choices;
  for (const QString& line : operations) {
    const int equals = line.indexOf('=');
    choices.emplace_back(Caption(line.mid(equals + 1)), line.left(equals));
  }
  return choices;
}

const LookupRequest kStockLookups[] = {
    {"STSABIT", {{"STOK_KODU", 3121}, {"STOK_ADI", 507}}, 3121},
    {"STGRUP", {{"GRUP_KOD", 3122}, {"GRUP_ISIM", 592}}, 3122},
    {"STOKKOD1", {{"GRUP_KOD", 3123}, {"GRUP_ISIM", 592}}, 3123},
    {"STOKKOD2", {{"GRUP_KOD", 3124}, {"GRUP_ISIM", 592}}, 3124},
    {"STOKKOD3", {{"GRUP_KOD", 3125}, {"GRUP_ISIM", 592}}, 3125},
    {"STOKKOD4", {{"GRUP_KOD", 3126}, {"GRUP_ISIM", 592}}, 3126},
    {"STOKKOD5", {{"GRUP_KOD", 3127}, {"GRUP_ISIM", 592}}, 3127},
    {"CONFIGURUNGRUP", {{"GRUP_KODU", 3128}, {"GRUP_ACIKLAMA", 592}}, 3128},
};

TDepoKilitKullaniciTip UserTypeOf(const TKavComboBox& box) {
  return static_cast<TDepoKilitKullaniciTip>(box.Value().toInt());
}

TDepoKilitStokTip StockTypeOf(const TKavComboBox& box) {
  return static_cast<TDepoKilitStokTip>(box.Value().toInt());
}

QJsonObject ControlValue(const QString& name, const QString& value) {
  return {{"Name", name}, {"Value", value}};
}

}  // namespace

Node TDepoDefForm::LockPage() {
  const auto remember_user = [this] { user_type_on_entry_ = user_type_->ItemIndex(); };
  const auto remember_stock = [this] { stock_type_on_entry_ = stock_type_->ItemIndex(); };
  const auto user_column = [](auto read) {
    return [read](const TDepoKilit& lock) {
      return lock.KullaniciTip == dkktTumKullanici ? QString() : read(lock);
    };
  };
  const auto stock_column = [](auto read) {
    return [read](const TDepoKilit& lock) { return lock.StokTip == dkstTumStok ? QString() : read(lock); };
  };
  const Node header =
      Fields({
                 {Label(msg::kWarehouseCode), Integer("DEPO_KODU").Name("dbnKilitDepo").ReadOnly()},
                 {Label(msg::kWarehouseName), Edit("DEPO_ISMI").Name("dbnKilitDepoIsim").ReadOnly()},
                 {Label(70017), Edit("ncbKilitPolitikaInfo").Unbound().ReadOnly().Width(40).As(policy_text_)},
             })
          .Columns(3);
  const Node editor =
      Fields({
                 {Label(70018), Combo("cbKullaniciTip", UserTypes())
                                    .Unbound()
                                    .Index(dkktTumKullanici)
                                    .As(user_type_)
                                    .OnEnter(remember_user)
                                    .OnChange([this] { ApplyTypeRules(); })
                                    .OnExit([this] { UserTypeLeft(); })},
                 {Label(70019), Integer("neKulDeger")
                                    .Unbound()
                                    .Width(8)
                                    .As(user_value_)
                                    .OnExit([this] { UserValueLeft(); })
                                    .Button("rbKulDeger", [this] { ChooseUser(); })},
                 {Label(70020), Combo("cbStokTip", StockTypes())
                                    .Unbound()
                                    .Index(dkstStok)
                                    .As(stock_type_)
                                    .OnEnter(remember_stock)
                                    .OnChange([this] { ApplyTypeRules(); })
                                    .OnExit([this] { StockTypeLeft(); })},
                 {Label(70021), Edit("neStokDeger")
                                    .Unbound()
                                    .MaxLength(35)
                                    .As(stock_value_)
                                    .OnExit([this] { StockValueLeft(); })
                                    .Button("rbStokDeger", [this] { ChooseStock(); })},
                 {Label(70022),
                  Combo("cbIslemTip", OperationChoices(operations_)).Unbound().Index(-1).As(operation_)},
             })
          .Columns(2);
  const GridColumns columns = {
      {.DataField = "KullaniciTipAcik", .Title = 70018},   {.DataField = "KullaniciDeger", .Title = 70023},
      {.DataField = "KullaniciDegerAcik", .Title = 70024}, {.DataField = "StokTipAcik", .Title = 70020},
      {.DataField = "StokDeger", .Title = 3121},           {.DataField = "StokDegerAcik", .Title = 507},
      {.DataField = "IslemTipAcik", .Title = 70022},
  };
  return Column{
      header,
      editor,
      ShadowEdit("golge_text_kilit").OnEnter([this] {
        if (keeps_on_shadow_) KeepEntry();
      }),
      Row{Button("btnKilitKaydet", 70026, kbtnOk).OnClick([this] { SaveLocks(); }), Spacer()},
      GridNode<TLockGrid>(columns)
          .Name("cxDepoKilitTableView")
          .Stretch()
          .With([this, user_column, stock_column](TLockGrid& grid) {
            lock_grid_ = &grid;
            grid.OnChoose = [this] { ShowLock(lock_grid_->FocusedRecord()); };
            grid.BindToList(
                locks_->Locks(),
                {{"KullaniciTipAcik", &TDepoKilit::KullaniciTipAcik},
                 {"KullaniciDeger",
                  user_column([](const TDepoKilit& lock) { return QString::number(lock.KullaniciDeger); })},
                 {"KullaniciDegerAcik",
                  user_column([](const TDepoKilit& lock) { return lock.KullaniciDegerAcik; })},
                 {"StokTipAcik", &TDepoKilit::StokTipAcik},
                 {"StokDeger", stock_column([](const TDepoKilit& lock) { return lock.StokDeger; })},
                 {"StokDegerAcik", stock_column([](const TDepoKilit& lock) { return lock.StokDegerAcik; })},
                 {"IslemTipAcik", &TDepoKilit::IslemTipAcik}});
            auto* menu = new TPopupMenu(this, "pmDepoKilit");
            menu->Add("miKilitTriggerTekrarOlustur", GetMessageText(70027),
                      [this] { RecreateAllTriggers(); });
            menu->OnPopup = [this, menu] {
              for (QAction* item : menu->actions())
                if (item->objectName() == "miKilitTriggerTekrarOlustur")
                  item->setEnabled(tabs_->ActivePage() == lock_page_);
            };
            grid.SetPopupMenu(*menu);
          }),
  };
}

void TDepoDefForm::EnterLockPage() {
  policy_text_->SetText(policy_->Text());
  const bool other = locks_->DepoKodu() != Code();
  locks_->RefreshDepoKilitList(Code());
  if (other) current_lock_ = -1;
  RefreshLockGrid();
  ClearEditor();
}

void TDepoDefForm::RefreshLockGrid() { lock_grid_->ApplyChanges(); }

void TDepoDefForm::ClearEditor() {
  lock_grid_->ClearSelection();
  current_lock_ = -1;
  user_name_.clear();
  stock_name_.clear();
  user_type_->SetItemIndex(dkktTumKullanici);
  user_value_->Clear();
  stock_type_->SetItemIndex(dkstStok);
  stock_value_->Clear();
  operation_->SetItemIndex(-1);
  RememberTypes();
  ApplyTypeRules();
  SetFocus(user_type_);
  UseRecordCommands(kAllButtonsOn);
}

// The focus may already be in a type box, which then sees no entering.
void TDepoDefForm::RememberTypes() {
  user_type_on_entry_ = user_type_->ItemIndex();
  stock_type_on_entry_ = stock_type_->ItemIndex();
}

void TDepoDefForm::ApplyTypeRules() {
  user_value_->setEnabled(UserTypeOf(*user_type_) != dkktTumKullanici);
  stock_value_->setEnabled(StockTypeOf(*stock_type_) != dkstTumStok);
}

void TDepoDefForm::UserTypeLeft() {
  if (!user_value_->isEnabled() || user_type_->ItemIndex() != user_type_on_entry_) user_value_->Clear();
}

void TDepoDefForm::StockTypeLeft() {
  if (!stock_value_->isEnabled() || stock_type_->ItemIndex() != stock_type_on_entry_) stock_value_->Clear();
}

void TDepoDefForm::UserValueLeft() {
  if (user_value_->IsEmpty()) return;
  if (!DepoKilitKullaniciBul(UserTypeOf(*user_type_), StrToIntSafe(user_value_->Text()), user_name_)) Abort();
}

void TDepoDefForm::StockValueLeft() {
  if (stock_value_->IsEmpty()) return;
  if (!DepoKilitStokDegerBul(StockTypeOf(*stock_type_), stock_value_->Text(), stock_name_)) Abort();
}

void TDepoDefForm::ChooseUser() {
  const TDepoKilitKullaniciTip type = UserTypeOf(*user_type_);
  if (type == dkktTumKullanici) return;
  const LookupChoice choice = type == dkktKullanici
                                  ? OpenUserLookup({kCommonModule, 568}, {kCommonModule, 580},
                                                   {kCommonModule, 591}, Session().WhereXValue())
                                  : OpenLookup({"KULLANP",
                                                {{"KULLANICI_NO", LookupCaption(kCommonModule, 1537)},
                                                 {"KULLANICI_ISIM", LookupCaption(kCommonModule, 1536)}},
                                                LookupCaption(kCommonModule, 3706),
                                                Session().WhereXValue() + " AND KULLANICI_NO<-1"});
  if (!choice) return;
  user_value_->SetText(choice.Key());
  user_name_ = type == dkktKullanici ? choice[2] : choice.row.mid(1).join(';');
  if (user_name_.isEmpty()) user_name_ = choice[1];
}

void TDepoDefForm::ChooseStock() {
  const TDepoKilitStokTip type = StockTypeOf(*stock_type_);
  if (type == dkstTumStok) return;
  if (const LookupChoice choice = OpenLookup(kStockLookups[type])) stock_value_->SetText(choice.Key());
}

void TDepoDefForm::KeepEntry(int warehouse) {
  if (warehouse <= 0) warehouse = Code();
  if (warehouse <= 0) {
    tabs_->SetActivePageIndex(0);
    ReturnToCode();
    Abort();
  }
  const TDepoKilitKullaniciTip user_type = UserTypeOf(*user_type_);
  const TDepoKilitStokTip stock_type = StockTypeOf(*stock_type_);
  const auto refuse_at = [](QWidget* control) {
    SetFocus(control);
    Abort();
  };
  if (user_type != dkktTumKullanici && user_value_->IsEmpty()) refuse_at(user_value_);
  if (stock_type != dkstTumStok && stock_value_->IsEmpty()) refuse_at(stock_value_);
  if (operation_->ItemIndex() < 0) refuse_at(operation_);

  std::vector<TDepoKilit>& list = locks_->Locks();
  if (current_lock_ < 0 || current_lock_ >= std::ssize(list)) {
    list.push_back(NewDepoKilit(warehouse));
    list.back().Status = dkstatusInsert;
    current_lock_ = static_cast<int>(list.size()) - 1;
  } else if (list[current_lock_].Status == dkstatusNone) {
    list[current_lock_].Status = dkstatusUpdate;
  }
  TDepoKilit& lock = list[current_lock_];
  lock.KullaniciTip = user_type;
  lock.KullaniciDeger = user_type == dkktTumKullanici ? 0 : StrToIntSafe(user_value_->Text().remove('.'));
  lock.KullaniciDegerAcik = user_type == dkktTumKullanici ? QString() : user_name_;
  lock.StokTip = stock_type;
  lock.StokDeger = stock_type == dkstTumStok ? QString() : stock_value_->Text().trimmed();
  lock.StokDegerAcik = stock_type == dkstTumStok ? QString() : stock_name_;
  lock.IslemTip = operation_->Value().toInt();
  lock.IslemTipAcik = operation_->Text();
  RefreshLockGrid();
  ClearEditor();
}

void TDepoDefForm::ShowLock(int index) {
  if (index < 0 || index >= std::ssize(locks_->Locks())) return;
  const TDepoKilit& lock = locks_->Locks()[index];
  current_lock_ = index;
  user_type_->SetValue(QString::number(lock.KullaniciTip));
  user_value_->SetText(lock.KullaniciTip == dkktTumKullanici ? QString()
                                                             : QString::number(lock.KullaniciDeger));
  user_name_ = lock.KullaniciDegerAcik;
  stock_type_->SetValue(QString::number(lock.StokTip));
  stock_value_->SetText(lock.StokDeger);
  stock_name_ = lock.StokDegerAcik;
  operation_->SetValue(QString::number(lock.IslemTip));
  RememberTypes();
  ApplyTypeRules();
  SetFocus(user_type_);
}

void TDepoDefForm::GoToLock(int index) {
  if (index < 0 || index >= std::ssize(locks_->Locks())) return;
  if (lock_grid_->RowOf(index) < 0) lock_grid_->ClearFilter();
  lock_grid_->FocusRecord(index);
  if (index != current_lock_) ShowLock(index);
}

void TDepoDefForm::RecordCommand(TKavDS command) {
  TFormChild::RecordCommand(command);
  if (tabs_->ActivePage() != lock_page_) return;
  const int count = static_cast<int>(locks_->Locks().size());
  const int focused = lock_grid_->FocusedRecord();
  switch (command) {
    case ndsFirst:
      if (IsButtonEnabled(RecordButton::kFirst)) GoToLock(0);
      break;
    case ndsLast:
      if (IsButtonEnabled(RecordButton::kLast)) GoToLock(count - 1);
      break;
    case ndsNext:
      if (IsButtonEnabled(RecordButton::kNext) && focused + 1 < count) GoToLock(focused + 1);
      break;
    case ndsPrior:
      if (IsButtonEnabled(RecordButton::kPrior) && focused > 0) GoToLock(focused - 1);
      break;
    case ndsInsert:
      if (IsButtonEnabled(RecordButton::kInsert)) ClearEditor();
      break;
    case ndsCancel:
      if (IsButtonEnabled(RecordButton::kCancel))
        current_lock_ >= 0 ? ShowLock(current_lock_) : ClearEditor();
      break;
    case ndsPost:
      if (IsButtonEnabled(RecordButton::kPost)) Guarded([this] { KeepEntry(); });
      break;
    case ndsDelete:
      if (!IsButtonEnabled(RecordButton::kDelete) || current_lock_ < 0) break;
      Guarded([this] {
        RequireRight(kRightDelete);
        if (!AskYesNo(msg::kDeleteRecordQuestion)) return;
        locks_->DeleteDepoKilitData(current_lock_);
        RefreshLockGrid();
        ClearEditor();
      });
      break;
  }
}

// With nothing to save the page stays in front.
void TDepoDefForm::SaveLocks() {
  if (!locks_->DepoKilitKaydet()) return;
  locks_->CreateTriggerObject(false);
  RefreshLockGrid();
  tabs_->SetActivePageIndex(0);
  ReturnToCode();
}

void TDepoDefForm::RecreateAllTriggers() {
  Guarded([this] { locks_->CreateTriggerObject(true); });
}

void TDepoDefForm::DataImportWizardShow(const QString& file_name) {
  ShowExcelImport(*this, LockRowClass(), file_name);
}

void TDepoDefForm::ResetImportRowStatus(TBaseExcel& excel) {
  auto& row = static_cast<TDepoKilitExcelData&>(excel);
  const auto fail = [&row](const QString& message) { row.SetStatusWithMessage(dsFail, message); };
  row.SetStatusWithMessage(dsSuccess, GetMessageText(-msg::kImportRowSound));
  QString name;
  if (!QueryExists(FormatSQL("SELECT DEPO_KODU FROM STOKDP " + NoLockHint() + " WHERE DEPO_KODU = #0",
                             row.ExcDepo_kodu)))
    return fail(GetMessageText(msg::kImportWarehouseBad));
  if (row.ExcKullaniciTip < dkktKullanici || row.ExcKullaniciTip > dkktTumKullanici)
    return fail(GetMessageText(msg::kImportUserTypeBad, QString("0,1,2")));
  if (row.ExcKullaniciTip == dkktTumKullanici
          ? row.ExcKullaniciDeger != 0
          : !DepoKilitKullaniciBul(static_cast<TDepoKilitKullaniciTip>(row.ExcKullaniciTip),
                                   row.ExcKullaniciDeger, name))
    return fail(GetMessageText(msg::kImportUserBad));
  if (row.ExcStokTip < dkstStok || row.ExcStokTip > dkstTumStok)
    return fail(GetMessageText(msg::kImportStockTypeBad, QString("0,1,2,3,4,5,6,7,8")));
  if (row.ExcStokTip == dkstTumStok
          ? !row.ExcStokDeger.trimmed().isEmpty()
          : !DepoKilitStokDegerBul(static_cast<TDepoKilitStokTip>(row.ExcStokTip), row.ExcStokDeger, name))
    return fail(GetMessageText(msg::kImportStockBad));
  if (!locks_->HasOperation(row.ExcIslemTip)) return fail(GetMessageText(msg::kImportOperationBad));
}

void TDepoDefForm::ImportData(ImportRows& rows, const ImportProgress& progress) {
  const QScopedValueRollback no_shadow(keeps_on_shadow_, false);
  current_lock_ = -1;
  ClearEditor();
  for (int index = 0; index < std::ssize(rows); ++index) {
    auto& row = static_cast<TDepoKilitExcelData&>(*rows[index]);
    if (!ImportDataFlag() || row.Ignore || row.Status() != dsInitial) continue;
    // The wizard offers every row again; one that the check refuses stays out.
    ResetImportRowStatus(row);
    if (row.Status() == dsFail) {
      progress(index);
      continue;
    }
    row.SetStatus(dsImporting);
    progress(index);
    try {
      const QJsonArray controls{
          ControlValue("cbKullaniciTip", QString::number(row.ExcKullaniciTip)),
          ControlValue("neKulDeger", row.ExcKullaniciTip == dkktTumKullanici
                                         ? QString()
                                         : QString::number(row.ExcKullaniciDeger)),
          ControlValue("cbStokTip", QString::number(row.ExcStokTip)),
          ControlValue("neStokDeger", row.ExcStokDeger),
          ControlValue("cbIslemTip", QString::number(row.ExcIslemTip)),
      };
      SetFocus(user_type_);
      TypeControlValues(*this, QString::fromUtf8(QJsonDocument(QJsonObject{{"Controls", controls}}).toJson()),
                        false);
      KeepEntry(row.ExcDepo_kodu);
    } catch (const EDataImportException& error) {
      row.SetStatusWithMessage(dsImportFail, QString::fromUtf8(error.what()));
      progress(index);
      Abort();
    }
    row.SetStatus(dsImportSuccess);
    progress(index);
  }
  // The imported locks get their triggers as saved locks do.
  if (locks_->DepoKilitKaydet()) {
    locks_->CreateTriggerObject(false);
    // The list shows the locks of the warehouse on the screen, and the import may have named others.
    locks_->ReloadDepoKilitList();
    RefreshLockGrid();
    tabs_->SetActivePageIndex(0);
    ReturnToCode();
  }
}
