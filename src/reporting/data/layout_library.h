#pragma once

#include <array>

#include "core/baselib/siblings.h"

class IKavrelDataBridge;

// The library that keeps what users store about a report: pre-query contents, layouts and page layouts.
//
//   if (const auto save = LayoutLibraryEntry(kRaporSakla)) save(CreateDataGlobal(), form);

inline constexpr char kLayoutLibrary[] = "VedavaRi.DLL";

// Null when it is absent. The busy cursor shows while it loads, except on a terminal server or when `busy` is
// false, as the page set-up dialog asks.
std::shared_ptr<const Library> LoadLayoutLibrary(bool busy = true);

// Empty when the library, or the export, is missing.
template <typename Signature>
std::function<Signature> LayoutLibraryEntry(Export<Signature> entry, bool busy = true) {
  return GuardedExport(LoadLayoutLibrary(busy), entry);
}

using FormEntry = void(const IDataGlobal&, IKavrelDataBridge&);

// The pre-query form, which the library reads and writes through the keys below. Reading answers whether
// anything was read; filling takes a draft's number.
inline constexpr Export<FormEntry> kOnSorguSakla{"OnSorguSakla"};
inline constexpr Export<bool(const IDataGlobal&, IKavrelDataBridge&)> kOnSorguOku{"OnSorguOku"};
inline constexpr Export<void(const IDataGlobal&, IKavrelDataBridge&, int draft)> kOnSorguDoldur{
    "OnSorguDoldur"};

namespace pre_query_key {
inline constexpr int kReportNumber = 1;  // "3.0_" and the report's id
// Byte blocks, which take effect together when the export returns. A draft holds all nine.
inline constexpr int kFirstBlock = 2;
inline constexpr int kLastBlock = 10;
inline constexpr int kScales = 11;  // eight lines
inline constexpr int kDraftNumber = 17;
inline constexpr int kCaption = 18;
inline constexpr int kReadingDefault = 19;  // 1: read the user's default draft without asking
inline constexpr int kDraftToLoad = 20;     // above 0: read that draft without asking
inline constexpr int kControls = 21;        // the report's own controls and its print options, as JSON text
}  // namespace pre_query_key

// The stored parameters of a text-mode layout, which only the library understands.
using TDraftParam = std::array<quint8, 44>;

// What the report form and the page set-up dialog answer.
namespace layout_key {
inline constexpr int kReportId = 1;
inline constexpr int kLayout = 2;  // a text of the form's own, which it gets back as it was
// Setting a path makes the report form write its book there, as .xlsx or .pdf. It throws when that fails.
inline constexpr int kWriteFile = 3;
}  // namespace layout_key

// The report form.
inline constexpr Export<FormEntry> kRaporOku{"RaporOku"};
inline constexpr Export<FormEntry> kRaporSakla{"RaporSakla"};
inline constexpr Export<FormEntry> kTaslakGoster{"TaslakGoster"};
inline constexpr Export<void(const IDataGlobal&, IKavrelDataBridge&, TDraftParam&)> kTaslakParamOku{
    "TaslakParamOku"};
inline constexpr Export<FormEntry> kPrintDraftReport{"PrintDraftReport"};
inline constexpr Export<int(IKavrelDataBridge&)> kNumberOfPage{"NumberOfPage"};
inline constexpr Export<void(const IDataGlobal&, IKavrelDataBridge&, int pages)> kShowInformation{
    "ShowInformation"};
inline constexpr Export<FormEntry> kRaporPostala{"RaporPostala"};

// The page set-up dialog. Reading answers whether a stored layout was found.
inline constexpr Export<bool(const IDataGlobal&, IKavrelDataBridge&)> kSayfaDuzeniOku{"SayfaDuzeniOku"};
inline constexpr Export<FormEntry> kSayfaDuzeniSakla{"SayfaDuzeniSakla"};
