#pragma once

class TBasisKavForm;

// The commands of a form's system menu; an item has its number as its data. Those without an item come by
// form_message::kSystemCommand.
enum class SystemCommand {
  kFormDesigner = 1035,
  kScriptDesigner = 1077,
  kShowKeyControls = 1101,
  kVoucher = 1104,
  kLookupConditions = 1108,
  kCashCommand = 1109,
  kCommonOperation = 1113,
  kCurrencyLookup = 1114,
  kToggleNavigator = 1115,
  kPrintHistory = 1118,
  kShowUnitName = 1119,
  kMenuTags = 1120,
  kLookupCustomization = 1121,
};

void BuildSystemMenu(TBasisKavForm& form);
void RunSystemCommand(TBasisKavForm& form, SystemCommand command);

// Whether this is the maker's own installation: its customer number is the setting "ServiceCustomerId".
bool IsServiceInstallation();
