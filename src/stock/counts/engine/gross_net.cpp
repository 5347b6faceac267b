/*
 * Asks an external library how a counted quantity relates to gross and net, and works out both
 * amounts from the answer.
 */
#include "stock/counts/engine/gross_net.h"

#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"
#include "platform/ui/wait_cursor.h"

bool BrutNetCagir(QChar& kind, double& difference, double quantity) {
  const WaitCursor cursor;
  const QString path = Session().Prog_Dir + kGrossNetLibrary;
  const auto library = LoadDLL(path);
  if (!library) {
    ShowMesaj(path + " dosyası okunamadı", mkError);
    return false;
  }
  const auto calculate = GuardedExport(library, kBrutNetHesapla);
  if (!calculate) return false;
  return calculate(CreateDataGlobal(), kind, difference, quantity);
}

// For a quantity of 100 and a difference of 5, B gives gross 100 and net 95; another letter gives
// gross 105 and net 100.
GrossNet GrossNetOf(QChar kind, double difference, double quantity) {
  if (kind == u'B') return {quantity, quantity - difference};
  return {quantity + difference, quantity};
}
