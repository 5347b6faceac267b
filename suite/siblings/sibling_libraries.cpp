#include "suite/siblings/sibling_libraries.h"

#include <QCoreApplication>

#include "core/baselib/optional_messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/modules/commercial_library.h"
#include "core/rights/workflow_path.h"
#include "database/driver/support_library.h"
#include "module/entry_points.h"
#include "platform/base/exception.h"
#include "suite/siblings/approval_paths.h"
#include "suite/siblings/attachment_library.h"
#include "suite/siblings/bank_designs.h"
#include "suite/siblings/decimal_settings.h"
#include "suite/siblings/form_bridge.h"
#include "suite/siblings/gross_net_library.h"
#include "suite/siblings/invoice_designs.h"
#include "suite/siblings/lookup/lookup_library.h"
#include "suite/siblings/mail/mail_library.h"
#include "suite/siblings/message_texts.h"
#include "suite/siblings/paper_designs.h"
#include "suite/siblings/persian_dates.h"
#include "suite/siblings/reduced_vat_library.h"
#include "suite/siblings/report_layouts/layout_library.h"
#include "suite/siblings/special_closing_library.h"
#include "suite/siblings/user_prompts.h"
#include "suite/siblings/variants/variant_windows.h"

namespace {

void AddMessageTexts(Library& library) {
  library.Add(kGetMessage, [](TKavrelModul module, int language, int number, auto&, auto&) {
    return MessageTextOrNumber(ModulNo(module), number, Language{language});
  });
  library.Add(kHasMessage, [](int module, int number) {
    return FindMessageText(module, number, Language::kTurkish).has_value();
  });
}

void AddHostServices(Library& library) {
  library.Add(kShowKavMesaj, [](auto&, const QString& text, int kind, auto&) {
    return CurrentUserPrompts().ShowMessage(text, kind);
  });
  library.Add(kShowKavrelException, [](auto&, QWidget*, QObject*, const Exception& error) {
    CurrentUserPrompts().ShowError(error);
  });
  library.Add(kKayitDetayGoster,
              [](auto&, const QString& details) { CurrentUserPrompts().ShowRecordDetails(details); });
  library.Add(kStrFarsiToDate, [](auto&, const QString& text) { return PersianTextToDate(text); });
  library.Add(kStrDateToStrFarsi, [](auto&, const QString& text) { return DateTextToPersian(text); });
  library.Add(kKavMainAppVersion, [](auto&) { return QCoreApplication::applicationVersion(); });
}

void AddDecimalSettings(Library& library) {
  library.Add(kGetKDSOndalikTipi, [](auto&, int user, int module, int program) {
    return DecimalSettingsFor(user, module, program).mode;
  });
  library.Add(kGetKDSVal, [](auto&, int user, int module, int program, TKDSVal& values) {
    values = DecimalSettingsFor(user, module, program).decimals;
    return true;
  });
}

}  // namespace

void RegisterSiblingLibraries() {
  AddMessageTexts(RegisterLibrary(kMessageLibrary));
  AddHostServices(RegisterLibrary(kHostLibrary));
  AddDecimalSettings(RegisterLibrary(kLookupLibrary));
  RegisterLookupWindows();
  RegisterVariantWindows();
  RegisterLibrary(kFormBridgeLibrary).Add(kDoExecuteKavrelForm, OpenLinkedProgram);
  RegisterLibrary(kCommercialLibrary).Add(kOpenMasterCard, [](auto&, const QString& code) {
    return int{SabitKartAc(code, nullptr)};
  });
  RegisterLibrary(kWorkflowLibrary).Add(kPathGoster, FindApprovalPath);
  RegisterMailLibraries();
  RegisterAttachmentLibrary();
  RegisterLayoutLibrary();
  RegisterSpecialClosingLibrary();
  RegisterReducedVatLibrary();
  RegisterInvoiceDesignLibrary();
  RegisterBankDesignLibrary();
  RegisterPaperDesignLibrary();
  RegisterGrossNetLibrary();
  // The drivers need no preparing, and a new connection no instructions.
  RegisterLibrary(kDatabaseLibrary).Add(kGetKavrelDBX, [](auto&&...) {});

  // It has nothing to offer, but ordinary work would stop if it were not there.
  RegisterLibrary("KavScript.DLL");
}
