#pragma once

// The numbered messages of the form framework (platform/ui/messages.h). Where Data is a form, it holds a
// QPointer<TBasisKavForm>.

// To the host's main window, the session's MainFormHandle. It may ignore any of them.
namespace host_message {
inline constexpr int kMacroKey = 1031;         // WParam 0: Ctrl+Alt+M; 2: Alt+digit, with the key in LParam
inline constexpr int kButtonState = 3007;      // WParam: a RecordButton up to kLastValue; LParam: enabled
inline constexpr int kModuleActivated = 3008;  // WParam: the module; Data: QPointer<QObject>, its data module
inline constexpr int kFormActivated = 3010;    // WParam: the module; Data: the form
inline constexpr int kNotification = 3013;     // WParam 1; Data: TNotificationMessage*, to deliver
inline constexpr int kPluginData = 3015;       // WParam: the event; Data: QString, the current row as JSON
inline constexpr int kMetrics = 3016;          // WParam: a HostMetric, answered in Result
inline constexpr int kCtrlShiftHeld = 3019;
inline constexpr int kModalState = 3022;           // WParam 0 when a modal state starts, 1 when it ends
inline constexpr int kContainer = 3023;            // answered in Data: QWidget*, the area of maximized forms
inline constexpr int kDesktopKey = 3025;           // WParam 1: Ctrl+D; 0: Ctrl+E
inline constexpr int kDesktopEvent = 3101;         // LParam: a DesktopEvent; Data: the form
inline constexpr int kNavigationKey = 3103;        // WParam 1: Ctrl+Left; 0: F4
inline constexpr int kFind = 3104;                 // Ctrl+F; WParam 1 with Alt
inline constexpr int kScheduleTask = 3107;         // Data: a ScheduleRequest; answered 1 when taken
inline constexpr int kMasterFieldsChanged = 3114;  // Data: the form
}  // namespace host_message

enum class HostMetric { kHeight, kWidth, kWindowState, kClientTop };

// kClosed comes again when the form is destroyed; by then only the form's address may be used.
enum class DesktopEvent { kShown = 1, kActivated, kClosed, kMinimized };

// To the application's main form, when one is installed.
namespace main_form_message {
inline constexpr int kModalClosed = 1076;
inline constexpr int kFormCreated = 1080;  // Data: the form, when its program is the one being started
}  // namespace main_form_message

// To the main-menu data module.
namespace module_message {
inline constexpr int kSpecialLookup = 1032;  // WParam: the digit's key; Data: the form
inline constexpr int kCashCommand = 1109;    // LParam: the form's program
// A toolbar press. WParam: a RecordButton; LParam: whether the pressed button is enabled; Data, optional: the
// form to activate for kLastValue.
inline constexpr int kDbOperation = 3009;
}  // namespace module_message

// To a TBasisKavForm.
namespace form_message {
inline constexpr int kCopyData = 74;         // WParam: kLinkValues; Data: QString, the link's JSON
inline constexpr int kSystemCommand = 274;   // WParam: a SystemCommand
inline constexpr int kFocusRequest = 1028;   // Data: QPointer<QWidget>
inline constexpr int kRecordCommand = 1030;  // WParam: a TKavDS
inline constexpr int kBuildSystemMenu = 1036;
inline constexpr int kProgramNumbers = 1042;  // WParam 0: whether it has them; 1: the program; 2: the module
inline constexpr int kMirroredWindow = 1075;
inline constexpr int kDesignedControl = 1101;  // Data: a DesignedControl, from the form designer
inline constexpr int kEditCommand = 1117;      // WParam: an EditAction
inline constexpr int kCallLater = 1480;
inline constexpr int kGetForm = 2535;  // answered in Data
inline constexpr int kOnScreen = 3014;

inline constexpr int kLinkValues = 1102;
}  // namespace form_message
