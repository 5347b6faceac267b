#pragma once

#include "platform/system/library.h"

class IDataGlobal;
class IKavrelDataBridge;
class QObject;
class QWidget;
struct TKWIProgramlari;

// What the forms call in the suite's other libraries, for them and for whoever supplies those.

// The lookup and design library. The designer moves `frame` around the selected control.
inline constexpr Export<void(const IDataGlobal&, QWidget& form, bool design_mode, const QString& design_name,
                             int user, int program, int modul, QWidget& frame)>
    kOpenDesigner{"OpenDesigner"};
inline constexpr Export<bool(const IDataGlobal&, IKavrelDataBridge&, QString& text)> kRehberKosulAC{
    "RehberKosulAC"};
inline constexpr Export<bool(const IDataGlobal&, IKavrelDataBridge&, QString& text)>
    kOpenRehberCustomizationWizard{"OpenRehberCustomizationWizard"};
inline constexpr Export<bool(const IDataGlobal&, int lookup, QString& choice)> kOzelRehberCagir{
    "OzelRehberCagir"};
inline constexpr Export<void(const IDataGlobal&, const TKWIProgramlari&, int mode)> kKWINesneCagir{
    "KWINesneCagir"};

// What the designer tells a form about one of its controls, with form_message::kDesignedControl.
struct DesignedControl {
  QString name;
  bool enabled = true;
};

inline constexpr char kScriptLibrary[] = "KavScript.DLL";
inline constexpr Export<int(const IDataGlobal&, IKavrelDataBridge&)> kSetRunTimeScriptEngine{
    "SetRunTimeScriptEngine"};
inline constexpr Export<void(const IDataGlobal&, int engine)> kRemoveRunTimeScriptEngine{
    "RemoveRunTimeScriptEngine"};
inline constexpr Export<bool(const IDataGlobal&, IKavrelDataBridge&)> kOpenScriptDesigner{
    "OpenScriptDesigner"};

inline constexpr char kCodeLibrary[] = "RerudEzev.dll";
inline constexpr Export<void(const IDataGlobal&, IKavrelDataBridge&, QObject* owner)> kOpenRuntime{
    "OpenRuntime"};

// The style sheet of that name; empty when the library has none.
inline constexpr char kStyleLibrary[] = "KavrelStyle.DLL";
inline constexpr Export<QString(const QString& style_name)> kGetStyleSheet{"GetStyleSheet"};
