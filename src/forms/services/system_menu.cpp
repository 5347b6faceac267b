/*
 * Builds a form's system menu from the session's settings, the form's own values and its main
 * module, and carries out the commands behind it. A chosen item does not act directly: it sends
 * its number to the form as kSystemCommand, the same way the commands without an item arrive.
 * RunSystemCommand then maps the number to its action. The caption of the common operation is
 * worked out anew at each popup, because the selection it shows can change after the menu is
 * built.
 */
#include "forms/services/system_menu.h"

#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/trace.h"
#include "core/baselib/versions.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "forms/form_internals.h"
#include "forms/form_services.h"
#include "forms/main_menu_module.h"
#include "forms/records/record_services.h"
#include "forms/services/form_lookups.h"
#include "forms/services/form_tools.h"
#include "forms/services/host_window.h"
#include "platform/system/registry.h"
#include "platform/ui/popup_menu.h"

namespace {

using enum SystemCommand;

constexpr int kVoucherProgram = 4;

QAction* AddItem(TBasisKavForm& form, SystemCommand command, const QString& caption,
                 const QString& icon = {}) {
  // The number serves three times: in the item's name, as the message's WParam and as the item's
  // data. For kVoucher the name is "SystemCommand1104".
  const int number = static_cast<int>(command);
  QAction* item = form.SystemMenu().Add(
      "SystemCommand" + QString::number(number), caption,
      [&form, number] { SendMessage(&form, form_message::kSystemCommand, number); }, icon);
  item->setData(number);
  return item;
}

bool Value(const TBasisKavForm& form, const char* name) { return form.FormData.GetData(name).toBool(); }

bool OffersVoucher(TBasisKavForm& form) {
  const auto& supports = UpperFormServices().SupportsIntegration;
  // The hook may be unset, so it is tested before it is called. The date lock is asked last, and
  // with show off, since this only decides whether the item appears.
  return Session().MuhEnteg && supports && supports(form) &&
         CheckDateLock(ModulNo(nmMuhasebe), kVoucherProgram, LockOperation::kView, {.show = false});
}

QString CommonOperationCaption(const TBasisKavForm& form) {
  // The current selection wins over the value stored in the form. With the kind "A" the caption
  // becomes "caption (A)"; with neither set it stays bare.
  QString kind = SelectedEntegReferans();
  if (kind.isEmpty()) kind = form.FormData.GetData(form_value::kOrtakIslemTipi).toString();
  const QString caption = GetMessageText(-7228);
  return kind.isEmpty() ? caption : Format("%s (%s)", caption, kind);
}

void AddDesignItems(TBasisKavForm& form) {
  if (Session().KFDVarMi && Value(form, form_value::kKFDUygulanacak)) {
    // Only administrators get an item. For other users ShowKFDForm runs right here, so building
    // the menu has an effect beyond the menu itself.
    if (Session().AdminMi)
      AddItem(form, kFormDesigner, GetMessageText(-2444), "draw-rectangle");
    else
      ShowKFDForm(form, false);
  }
  if (Session().ScriptDesignSystem() && Value(form, form_value::kScriptUygulanacak)) {
    AddItem(form, kScriptDesigner, GetMessageText(-2443), "code-context");
    // Holding Ctrl while the menu is built turns the form's script value off. The value is written
    // after the test above has read it, so the designer item is still added this time.
    form.FormData.SetData(form_value::kScriptUygulanacak,
                          !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier));
  }
}

void AddModuleItems(TBasisKavForm& form, int modul) {
  const TKavrelProgram family = Session().KavrelPrg;
  if (modul == ModulNo(nmKasa)) AddItem(form, kCashCommand, GetModulMessageText(83, modul));
  if (family == npDazid && Session().Otomatik_Islem_Tipi) {
    QAction* item = AddItem(form, kCommonOperation, CommonOperationCaption(form));
    form.SystemMenu().OnPopup = [&form, item] { item->setText(CommonOperationCaption(form)); };
  }
  if (family == npDazid || family == npPersonel) AddItem(form, kCurrencyLookup, GetMessageText(-9003));
  if (IsDesktopFamily() && IsVersionAtLeast(3, 0, 6))
    AddItem(form, kPrintHistory, GetMessageText(-1968), "document-print");
  AddItem(form, kMenuTags, GetMessageText(-6133), "tag");
  if (IsServiceInstallation()) AddItem(form, kShowUnitName, "ShowUnitname");
}

void ToggleNavigator(TBasisKavForm& form) {
  // Does nothing when the form has no navigator or does not allow its menu. Otherwise the user's
  // choice is flipped and the visibility is worked out from it.
  if (!form.FormNavigator() || !form.EnableDbNavigationMenu()) return;
  form.Internals().navigator_hidden_by_user ^= true;
  UpdateNavigatorVisibility(form);
}

}  // namespace

void BuildSystemMenu(TBasisKavForm& form) {
  ProfilerMark("TBasisKavForm.DrawKavrelSystemMenu");
  // Created before the first return, so that the form has a menu even when no items are added.
  form.Internals().system_menu = new TPopupMenu(&form, "SystemMenu");
  if (!CurrentBasisClass) return;
  // May be null. The navigator and module items are then left out, while the design and voucher
  // items do not depend on it.
  const TBasGFrmDM* module = form.GetMainForm();
  if (module && form.FormNavigator()) AddItem(form, kToggleNavigator, GetMessageText(-4));
  AddDesignItems(form);
  if (OffersVoucher(form)) AddItem(form, kVoucher, GetMessageText(-1352), "view-financial-list");
  if (module) AddModuleItems(form, module->KavrelModul());
}

void RunSystemCommand(TBasisKavForm& form, SystemCommand command) {
  switch (command) {
    case kFormDesigner:
      return ShowKFDForm(form, true);
    case kScriptDesigner:
      OpenScriptDesigner(form);
      return;
    case kShowKeyControls:
      return form.SetCaption(form.FormKeyControls.join(' '));
    case kVoucher:
      // An unset hook makes the command do nothing.
      if (const auto& show = UpperFormServices().ShowFormIntegrationVoucher) show(form);
      return;
    case kLookupConditions:
      return OpenLookupConditions(form);
    case kCashCommand:
      return PostMessage(form.GetMainForm(), module_message::kCashCommand, 1, form.KavPrgNo());
    case kCommonOperation:
      return SelectEntegReferans();
    case kCurrencyLookup:
      return LookUpCurrency(form.ActiveControl());
    case kToggleNavigator:
      return ToggleNavigator(form);
    case kPrintHistory:
      // BasimListesi fills kind and key; the list opens only when it answers true.
      if (QString kind, key; form.BasimListesi(kind, key)) ShowBasimListesi(kind, key);
      return;
    case kShowUnitName:
      return ShowError(Format("%s%s%d %d UNIDAC_KAVREL", form.Internals().class_name, kLineBreak,
                              Session().Kavrel_Modul, Session().Kavrel_Program));
    case kMenuTags:
      return ShowTagEditor(form, TagTarget::kMenuEntry);
    case kLookupCustomization:
      return OpenLookupCustomization(form);
  }
}

bool IsServiceInstallation() {
  const QString& customer = Session().CustomerId;
  // The test for an empty number keeps an installation without one from matching an empty setting.
  return !customer.isEmpty() && customer == TRegistry(kSuiteRegistryKey).ReadString("ServiceCustomerId");
}
