#pragma once

#include "core/session/data_global.h"
#include "platform/system/library.h"

class QWidget;
class TStrGrid;

inline constexpr char kChartLibrary[] = "KavChart.DLL";
inline constexpr Export<bool(const IDataGlobal&)> kPrepChartByClipboard{"PrepChartByClipboard"};
inline constexpr Export<bool(QWidget& report_book, const IDataGlobal&)> kPrepChartByReport{
    "PrepChartByReport"};
inline constexpr Export<bool(TStrGrid&, const IDataGlobal&)> kPrepChartByGrid{"PrepChartByGrid"};

// Lets the suite's chart library show a chart, and returns its answer. A missing library is a warning.
struct ChartDLLCaller {
  // Of the clipboard.
  static bool LoadChartFunction();
  static bool LoadChartFunction(QWidget& report_book);
  static bool LoadChartFunction(TStrGrid& grid);
};
