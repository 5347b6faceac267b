#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <memory>

#include "core/baselib/number_kinds.h"
#include "core/session/data_global.h"
#include "core/support/module_numbers.h"
#include "platform/base/date_time.h"
#include "platform/system/library.h"

class Exception;
class IKWIKernel;
class IUserService;
class QObject;
class QWidget;

// What the session core calls in the suite's other libraries, for it and for whoever supplies them.

// Any library may have these: its version, and the two steps before it is unloaded.
inline constexpr Export<std::array<int, 4>()> kFileVersion{"FileVersion"};
inline constexpr Export<void(const IDataGlobal&)> kSeIDataGlobal{"SeIDataGlobal"};
inline constexpr Export<bool()> kKavrelDLLCanUnLoad{"KavrelDLLCanUnLoad"};

// The host program, under the file name of its executable, and this library.
inline constexpr Export<bool()> kIsKavrelAppRTL{"IsKavrelAppRTL"};

// The message texts. The library may leave the module's language resources in the last argument.
inline constexpr char kMessageLibrary[] = "Aciklama.DLL";
inline constexpr Export<QString(TKavrelModul module, int language, int number, const IDataGlobal&,
                                std::shared_ptr<const Library>& language_library)>
    kGetMessage{"GetMessage"};

// The host's shared library. A message's kind and answer are TMessageKind and TMessageAnswer.
inline constexpr char kHostLibrary[] = "OrvelDLL.DLL";
inline constexpr Export<int(const QString& help_file, const QString& text, int kind, const IDataGlobal&)>
    kShowKavMesaj{"ShowKavMesaj"};
inline constexpr Export<void(const IDataGlobal&, QWidget* form, QObject* sender, const Exception& error)>
    kShowKavrelException{"ShowKavrelException"};
inline constexpr Export<void(const IDataGlobal&, QWidget* control, QWidget* form, int module, int program)>
    kShowKavrelHelp{"ShowKavrelHelp"};
inline constexpr Export<void(const IDataGlobal&, const QString& key_text)> kKayitDetayGoster{
    "KayitDetayGoster"};
inline constexpr Export<void(const IDataGlobal&)> kEntegreTarihi{"EntegreTarihi"};
inline constexpr Export<bool(const IDataGlobal&, int module, int program)> kShowRequestRight{
    "ShowRequestRight"};
inline constexpr Export<QString(const IDataGlobal&)> kKavMainAppVersion{"KavMainAppVersion"};
inline constexpr Export<void(const IDataGlobal&, QWidget* form)> kSelectGridComponent{"SelectGridComponent"};
inline constexpr Export<void(const IDataGlobal&, QWidget* form)> kSetKavrelThemeSettings{
    "SetKavrelThemeSettings"};
inline constexpr Export<void(const IDataGlobal&, QWidget* form)> kTriggerSpeedButton{"TriggerSpeedButton"};
inline constexpr Export<TDateTime(const IDataGlobal&, const QString& farsi_text)> kStrFarsiToDate{
    "StrFarsiToDate"};
inline constexpr Export<QString(const IDataGlobal&, const QString& date_text)> kStrDateToStrFarsi{
    "StrDateToStrFarsi"};

// The decimal settings of the lookup library.
inline constexpr char kLookupLibrary[] = "TorvanDB.DLL";
inline constexpr Export<TKDSOndalikTipi(const IDataGlobal&, int user, int module, int program)>
    kGetKDSOndalikTipi{"GetKDSOndalikTipi"};
inline constexpr Export<bool(const IDataGlobal&, int user, int module, int program, TKDSVal& values)>
    kGetKDSVal{"GetKDSVal"};

inline constexpr char kFormBridgeLibrary[] = "KavrelFormBridge.dll";
inline constexpr Export<void(const IDataGlobal&, int module, int program, const QString& link_json)>
    kDoExecuteKavrelForm{"DoExecuteKavrelForm"};

// The host's main window answers this message, whose WParam is the family's code, by putting its report
// library into Data as a std::shared_ptr<const Library>.
inline constexpr int kReportLibraryMessage = 1025;
inline constexpr Export<void(const IDataGlobal&, int draft_number, const QJsonObject& filters)>
    kExecuteKavrelSerbestReport{"ExecuteKavrelSerbestReport"};

inline constexpr char kPackageLibrary[] = "YARDIMCI.DLL";
inline constexpr Export<int(const IDataGlobal&, const QString& movement_kind)> kPaketRunAc{"PaketRunAc"};

inline constexpr char kVoucherDesignLibrary[] = "FisDzn.DLL";
inline constexpr Export<void(const IDataGlobal&, int design_kind, const QString& voucher, int first,
                             int second)>
    kFisBasim{"FisBasim"};

// Mode 0 is the plain hash, 1 that of a database password. False when there is no result.
inline constexpr char kHashLibrary[] = "KavHash.DLL";
inline constexpr Export<bool(int mode, const QString& input, QString& output)> kDoKavrelHash{"DoKavrelHash"};

inline constexpr char kKernelLibrary[] = "KWIExec.DLL";
inline constexpr Export<std::shared_ptr<IKWIKernel>()> kCurrentKernel{"CurrentKernel"};

// The PDF conversion server; returns the name of the PDF.
inline constexpr char kPdfServerLibrary[] = "KavPDF.DLL";
inline constexpr Export<QString(const QString& xps_file, const QString& password)> kXps2Pdf{"Xps2Pdf"};

// The single sign-on server, in the folder "SSO" of the root folder.
inline constexpr char kSignOnLibrary[] = "Kavrel.Framework.SsoService.SsoCom.dll";
inline constexpr Export<std::shared_ptr<IUserService>()> kCreateUserService{"CreateUserService"};
