/*
 * Renders a preview movement's serial numbers as one bracketed, comma-separated text, in list
 * order.
 */
#include "stock/counts/engine/count_preview.h"

#include <QStringList>

QString TSayimIslemePreview::SerilerEkr() const {
  if (SeriList.empty()) return {};
  QStringList numbers;
  for (const TSeri_Rec& serial : SeriList) numbers.append(serial.SeriNo);
  return '[' + numbers.join(',') + ']';
}
