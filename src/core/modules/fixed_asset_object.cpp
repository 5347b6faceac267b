#include "core/modules/fixed_asset_object.h"

#include <mutex>

#include "core/baselib/switches.h"
#include "core/modules/automation_server.h"
#include "core/modules/module_lists.h"
#include "core/modules/module_provider.h"
#include "database/dataset/xquery.h"

constinit thread_local TDG_VClass* CurrentDGVClass = nullptr;

namespace {

constexpr char kProviderName[] = "TDGVSGProvider";
constexpr int kNoUnit = -1;

TDG_VClass*& ModuleSlot() { return CurrentDGVClass; }

using TDGVSGProvider = TModuleSGProvider<TDG_VClass, ModuleSlot>;

// A dataset read as the automation server's recordsets are.
class QueryRecordset : public IKavRS {
 public:
  bool Open(const QString& sql) override { return query.RecSQL(sql); }
  QString Text(const QString& column) const override { return query[column].AsString(); }
  int Integer(const QString& column) const override { return query[column].AsInteger(); }
  bool Eof() const override { return query.Eof(); }
  void Next() override { query.Next(); }

  TXQuery query;
};

void ReadRules(IKavRS& rows, const QString& lock_hint, int branch, std::vector<TIslemHesKodRec>& rules) {
  const bool known = rows.Open(
      FormatSQL("SELECT ISLETME_KODU, MERKEZMI FROM TBLSUBELER #0 WHERE SUBE_KODU = #1", lock_hint, branch));
  const int unit = known ? rows.Integer("ISLETME_KODU") : kNoUnit;
  const bool head_office = known && rows.Text("MERKEZMI") == "E";
  for (rows.Open(AccountCodeRulesSQL(unit, branch, head_office)); !rows.Eof(); rows.Next())
    rules.push_back(AccountCodeRule([&](const QString& column) { return rows.Text(column); }));
}

}  // namespace

TDG_VClass::TDG_VClass() : TBasisClass(npDemirbas) { Attach(); }

TDG_VClass::TDG_VClass(const TFRVMGlobal& host_settings) : TBasisClass(npDemirbas, host_settings) {
  Attach();
}

TDG_VClass::~TDG_VClass() {
  if (CurrentDGVClass == this) CurrentDGVClass = nullptr;
}

void TDG_VClass::Attach() {
  static std::once_flag registered;
  std::call_once(registered, [] { RegisterSGProvider(kProviderName, std::make_shared<TDGVSGProvider>()); });
  CurrentDGVClass = this;
}

QString TDG_VClass::GetSGProviderClassName() const { return kProviderName; }

void TDG_VClass::SetSirket_Kodu(const QString& code) {
  if (code == company_code_) return;
  company_code_ = code;
  TblWhrFNValue = code;
}

void TDG_VClass::FillIslemHesKodlari(TDataBaseType type, const QString& database, const QString& user,
                                     const QString& password, int branch) {
  FillIslemHesKodlari();
  auto& rules = IslemHesapKodlari->Items;
  rules.clear();
  if (GetPrgParamBool("ENTEGRASYON", "KAVAPI")) {
    const TDemKavOpObj server(database, user, password, false);
    ReadRules(*server.Query, {}, branch, rules);
  } else {
    QueryRecordset rows;
    rows.query.SwitchMultiLogin(npDazid, type, database, user, password);
    ReadRules(rows, type == dtMsSQL ? NoLockHint() : QString(), branch, rules);
  }
}
