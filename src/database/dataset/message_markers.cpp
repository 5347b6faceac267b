#include "database/dataset/message_markers.h"

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "platform/data/row_store.h"

namespace {

constexpr QStringView kMarker = u"__@@##__";

// Markers name the common module by its place in the table of modules; every other by its number.
constexpr int kCommonModuleInMarkers = static_cast<int>(nmKavrel);

QString MarkedMessage(const QString& reference) {
  const qsizetype comma = reference.indexOf(u',');
  if (comma < 0) return GetMessageText(StrToInt(reference));
  const int module = StrToInt(reference.left(comma));
  return GetModulMessageText(StrToInt(reference.mid(comma + 1)), module == kCommonModuleInMarkers
                                                                     ? kCommonModule
                                                                     : ModulNo(ModulIndexOf(module)));
}

}  // namespace

bool HasMessageMarker(QStringView text) {
  return text.size() >= kMarker.size() && text.front() == u'_' && text.startsWith(kMarker);
}

QString TranslateMessageMarker(const QString& text) {
  try {
    return MarkedMessage(text.mid(kMarker.size())).remove(u'&');
  } catch (const Exception& error) {
    RaiseWarning("Kavrel veri tabanı - dil çevrim hatası \r\nResource id " + text + "\r\nConvert error " +
                 error.Message());
  }
}

void TranslateMessageMarkers(RowStore& rows) {
  if (!rows.MayHoldText(kMarker)) return;
  for (int row = 0; row < rows.RowCount(); ++row)
    for (int column = 0; column < rows.ColumnCount(); ++column)
      if (rows.Kind(column) == CellKind::kText && HasMessageMarker(rows.Text(row, column)))
        rows.SetText(row, column, TranslateMessageMarker(rows.Text(row, column).toString()));
}
