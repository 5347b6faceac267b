/*
 * Expands a lone series letter in a number box into that series' next document number.
 */
#include "trade/library/series_edit.h"

#include "controls/edits/custom_edit.h"
#include "trade/library/document_numbers.h"

void SeriHarfindenNumaraGetir(TCustomEdit& edit, QChar mark, TXQuery& query, TAltFat kind) {
  const QString text = edit.Text();
  if (mark != u'E' || text.size() != 1) return;
  QChar letter = text.at(0);
  // Only a to z are raised, so 'b' becomes 'B' while an accented letter fails the next test; a
  // blank passes as a series of its own.
  if (letter >= u'a' && letter <= u'z') letter = QChar(letter.unicode() - u'a' + u'A');
  if (letter != u' ' && (letter < u'A' || letter > u'Z')) return;
  edit.SetText(SonFaturaNoOku(query, letter, true, kind, true));
  edit.setSelection(1, 14);
}
