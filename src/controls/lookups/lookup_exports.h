#pragma once

#include "controls/lookups/lookup.h"
#include "platform/base/date_time.h"
#include "platform/system/library.h"

class IDataGlobal;
class QWidget;

// What the module calls in the lookup library, for it and for whoever supplies that.

using TableLookup = LookupChoice(const IDataGlobal&, const QString& caller, const LookupRequest&);
// Up to five columns, and up to ten.
inline constexpr Export<TableLookup> kRCall{"RCall"};
inline constexpr Export<TableLookup> kRCallExtended{"RCallExtended"};
// Several rows, for code and for a lookup button.
inline constexpr Export<TableLookup> kSelectMultipleByValues{"SelectMultipleValueFromLookUpByValues"};
inline constexpr Export<TableLookup> kSelectMultipleForButton{"SelectMultipleValueFromLookUp"};

using NamesLookup = LookupChoice(const IDataGlobal&, const QString& caption, const QString& number_title,
                                 const QString& name_title, const QString& restriction);
inline constexpr Export<NamesLookup> kRCallKullanici{"RCall_Kullanici"};
inline constexpr Export<NamesLookup> kRCallModul{"RCall_modul"};

inline constexpr Export<QString(const IDataGlobal&, const QString& markup)> kYeniRehberAc{"YeniRehberAc"};
inline constexpr Export<ReturnTypedAnswer(const IDataGlobal&, const QString& markup)> kDonusTipliYeniRehberAc{
    "DonusTipliYeniRehberAc"};
inline constexpr Export<void(const QString& name)> kSetRehberControlName{"SetRehberControlName"};
inline constexpr Export<QString(const IDataGlobal&)> kShowDovizRehber{"ShowDoviz_Rehber"};
inline constexpr Export<int(const IDataGlobal&, int user, int module, int program)> kGetDovDegisenSaha{
    "GetDovDegisenSaha"};
inline constexpr Export<void(const IDataGlobal&, const QString& kind, const QString& key)>
    kBasimListesiGoster{"BasimListesiGoster"};

// The same for the commercial family's library of windows.
inline constexpr char kCommercialWindowsLibrary[] = "vantodb.DLL";
inline constexpr Export<void(const IDataGlobal&, const QString& code, bool flag)> kShowCariKart{
    "ShowCariKart"};
inline constexpr Export<void(const IDataGlobal&, const QString& code)> kShowStokKart{"ShowStokKart"};
inline constexpr Export<void(const IDataGlobal&, const QString& code)> kShowCariHareket{"ShowCariHareket"};
inline constexpr Export<QString(const IDataGlobal&)> kEsnekYapilandirmaRehberiAc{
    "EsnekYapilandirmaRehberiAc"};
inline constexpr Export<void(const IDataGlobal&, const QString& code)> kShowYapilandirmaInfo{
    "ShowYapilandirmaInfo"};
inline constexpr Export<void(const IDataGlobal&, int module, const QString& code)> kShowCAltkodRehber{
    "ShowCAltkodRehber"};
inline constexpr Export<QString(const IDataGlobal&, QWidget* control)> kShowF2Rehber{"ShowF2_Rehber"};
inline constexpr Export<void(const IDataGlobal&, const QString& stock, const QString& serial, bool flag)>
    kShowSeriInfo{"ShowSeriInfo"};
inline constexpr Export<void(const IDataGlobal&, QWidget& form)> kShowKarekodBarkod{"ShowKarekodBarkod"};

// Runs one of the two multiple-choice exports and keeps its list text as the last value.
LookupChoice SelectMultipleLookupValues(Export<TableLookup> entry, const QString& caller,
                                        const LookupRequest& request);
