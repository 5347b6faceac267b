/*
 * Serves the screens that print labels: it offers an edit for the design code, looks up what the
 * directory table BARKODDZNREH says of that design, and runs the print job. The directory row
 * decides how a count is printed, as one job that carries the count or as one job for each label.
 * Two helpers read stock codes and whole numbers out of edits.
 */
#include "stock/labels/label_jobs.h"

#include "controls/edits/buttons.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/warning.h"
#include "core/business/stock_code_search.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/labels/label_library.h"

namespace {

namespace msg {
constexpr int kDesignCode = 1303;
constexpr int kDesignLookup = 1292;
constexpr int kDesignName = 1304;
constexpr int kEntryDesign = 478;  // of module 29
constexpr int kNoDesign = 2176;
constexpr int kUnknownDesign = -95400;
}  // namespace msg

// The printers that take a count of labels: Tec B-482, B-442, Eltron, Tec B-472, Intermec 3400, Tec B-430 and
// Zebra TLP 2844.
constexpr QStringView kCountingPrinters[] = {u"1", u"2", u"3", u"5", u"6", u"B", u"C"};

}  // namespace

DesignDirectoryRow ReadDesignDirectory(const QString& design) {
  const TXQuery row("SELECT * FROM BARKODDZNREH WHERE DIZAYN_KODU = $0", design);
  if (!row.Found()) return {};
  return {.found = true,
          .marked = row["GRSDZN"].AsString() == "E",
          .printer = row["PRINTER_TIPI"].AsString().trimmed()};
}

// A marked design takes a count whatever its printer. Otherwise the code must match the list
// exactly, so "B" counts and "b" does not; ReadDesignDirectory has already trimmed it.
bool PrintsCountAtOnce(const DesignDirectoryRow& row) {
  return row.marked ||
         std::ranges::find(kCountingPrinters, QStringView(row.printer)) != std::end(kCountingPrinters);
}

// Five labels are one run with EtiketSayisi 5, or five runs with EtiketSayisi 1. The caller's
// param keeps the changed count afterwards.
void PrintLabels(TBarkodYazParam& param, const DesignDirectoryRow& row, int count) {
  if (PrintsCountAtOnce(row)) {
    param.EtiketSayisi = count;
    param.BarkodYazdir();
    return;
  }
  param.EtiketSayisi = 1;
  for (int label = 0; label < count; ++label) param.BarkodYazdir();
}

// The exit handler keeps a reference to the caller's pointer, so that pointer must live as long as
// the edit.
FieldEntry DesignCodeEdit(TCustomEdit*& edit) {
  const LookupRequest designs{"BARKODDZNREH",
                              {{"DIZAYN_KODU", msg::kDesignCode},
                               {"GRSDZN", LookupCaption(29, msg::kEntryDesign)},
                               {"DIZAYN_ADI", msg::kDesignName}},
                              msg::kDesignLookup};
  return {
      Label(msg::kDesignCode),
      Edit("Dizayn_Kodu").Width(15).Value(LastBarcodeDesignOku()).As(edit).Lookup(designs).OnExit([&edit] {
        // Closing the form is let be.
        const auto* button = dynamic_cast<const TKavBitButton*>(FocusDestination(edit));
        // Without this an empty or unknown code would raise on the way to the button and hold the
        // user in the form.
        if (button && (button->ModalResult() == mrClose || button->ModalResult() == mrCancel)) return;
        const QString code = edit->Text().trimmed();
        if (code.isEmpty()) RaiseWarning(GetModulMessageText(msg::kNoDesign, kStockModule));
        if (!QueryExists("Select * From BARKODDZNREH Where DIZAYN_KODU = $0", code))
          RaiseWarning(msg::kUnknownDesign, code);
      })};
}

// The handler already set is kept and runs first. A handler assigned after this call replaces
// both, so set the edit's own one before.
void ResolveStockCodeOnExit(TCustomEdit& edit) {
  edit.OnExit = [&edit, before = edit.OnExit] {
    if (before) before();
    const QString typed = edit.Text().trimmed();
    if (typed.isEmpty()) return;
    const QString code = BuildStokKoduBulSQL(typed);
    // The text is replaced only when the search finds a different code; otherwise what was typed
    // stays.
    if (!code.isEmpty() && code != typed) edit.SetText(code);
  };
}

// " 12 " gives 12, while an empty text, "abc" or "3.5" gives the fallback.
int IntegerOf(const TCustomEdit& edit, int fallback) {
  bool number = false;
  const int value = edit.Text().trimmed().toInt(&number);
  return number ? value : fallback;
}
