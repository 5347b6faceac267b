#include "core/baselib/number_kinds.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"
#include "platform/ui/form.h"
#include "scripting/bridge/host_bridge.h"

namespace {

int Ask(TForm* form, FormDecimalsQuery query, std::any data = {}) {
  return static_cast<int>(SendMessage(form, kFormDecimalsMessage, query, 0, std::move(data)));
}

// The control's form, if that knows its program.
TForm* AnsweringForm(const QWidget* control) {
  TForm* form = ParentForm(control);
  return form && Ask(form, kQueryAnswers) ? form : nullptr;
}

}  // namespace

QString GetKDSTypeCaption(TKDSType kind) {
  static constexpr std::array kCaptions = {84, 623, 1699, 1690, 1691, 1692, 1713, 199, 1714};
  return kind < kCaptions.size() ? GetModulMessageText(kCaptions[kind], kCommonModule) : QString();
}

TKDSOndalikTipi GetDecimalType(int user, int module, int program) {
  const TBasisClass& session = Session();
  if (session.KavrelPrg == npIsletme || session.KavrelPrg == npKWI) return notTamGoster;
  const auto get_type = GetDllProc(lkLookup, session.OrtakProgDir() + kLookupLibrary, kGetKDSOndalikTipi);
  return get_type ? get_type(CreateDataGlobal(), user, module, program) : notTamGoster;
}

bool GetDecimalValues(int user, int module, int program, TKDSVal& values) {
  if (const TKDSVal* own = Session().GetKDSValPtr()) {
    values = *own;
    return true;
  }
  if (IsBridgeActive()) {
    std::ranges::copy(CurrentVMGlobal->DecimalSettings(user, module, program), values.begin());
    return false;
  }
  const auto get_values = GetDllProc(lkLookup, Session().Ortak64ProgDir() + kLookupLibrary, kGetKDSVal);
  return get_values && get_values(CreateDataGlobal(), user, module, program, values);
}

TKDSOndalikTipi GetFormDecimalType(const QWidget* control) {
  TForm* form = AnsweringForm(control);
  return form ? GetDecimalType(Session().Kavrel_User, Ask(form, kQueryModule), Ask(form, kQueryProgram))
              : notTamGoster;
}

bool GetFormDecimalValues(const QWidget* control, TKDSVal& values) {
  TForm* form = AnsweringForm(control);
  if (!form) return false;
  if (Ask(form, kQueryHasOwnDecimals)) return Ask(form, kQueryFillDecimals, &values);
  return GetDecimalValues(Session().Kavrel_User, Ask(form, kQueryModule), Ask(form, kQueryProgram), values);
}

int GetDecimals(TKDSType kind) {
  const TBasisClass& session = Session();
  TKDSVal values{};
  GetDecimalValues(session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program, values);
  return values.at(kind);
}

QString GetAmountFormatMask(TKDSType kind) {
  const TBasisClass& session = Session();
  const int decimals = GetDecimals(kind);
  if (GetDecimalType(session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program) == notSifirGosterme)
    return "#,##0." + QString(std::max(decimals, 0), '#');
  return "#,##" + FloatToStrDec(decimals, false, 0).replace(',', '.');
}
