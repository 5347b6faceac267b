#include "core/support/chart_library.h"

#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr int kExportMissing = -2493;
constexpr int kLibraryMissing = -2570;

template <typename Signature, typename... Data>
bool Chart(Export<Signature> entry, Data&... data) {
  const WaitCursor cursor(ShowsWaitCursor());
  const auto library = LoadDLL(Session().OrtakProgDir() + kChartLibrary);
  if (!library) RaiseWarning("KavChart.dll " + GetMessageText(kLibraryMissing));
  const auto chart = GuardedExport(library, entry);
  if (!chart)
    throw Exception(Format("%s %s %s", "KavChart.DLL: ", entry.name, GetMessageText(kExportMissing)));
  return chart(data..., CreateDataGlobal());
}

}  // namespace

bool ChartDLLCaller::LoadChartFunction() { return Chart(kPrepChartByClipboard); }

bool ChartDLLCaller::LoadChartFunction(QWidget& report_book) {
  return Chart(kPrepChartByReport, report_book);
}

bool ChartDLLCaller::LoadChartFunction(TStrGrid& grid) { return Chart(kPrepChartByGrid, grid); }
