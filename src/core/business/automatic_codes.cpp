#include "core/business/automatic_codes.h"

#include <QElapsedTimer>

#include "core/baselib/host_library.h"
#include "core/baselib/not_available.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

constexpr char kStockMarker[] = "($StokKodu)";

// The values of SD, which says how a code starts.
constexpr QChar kStartByQuery = u'D';
constexpr QChar kStartByScript = u'C';

bool AppliesTo(const TDataSet& definition, const QString& table, const QString& stock_code) {
  const bool by_assignment = definition["C_YEDEK2"].AsString() == "1";
  if (by_assignment) {
    return QueryExists(
        "SELECT ESNSTOKANA.STOK_KODU FROM ESNSTOKANA INNER JOIN #0 ON (#0.STOKKODU=ESNSTOKANA.STOK_KODU)"
        " WHERE ESNSTOKANA.STOK_KODU = $1 AND #0.YAPNUMKODSTOK = $2",
        table + "STOK", stock_code, definition["YAPNUMKOD"].AsString());
  }
  const QString restriction = definition["KISIT"].AsString().trimmed();
  return QueryExists("SELECT STOK_KODU FROM ESNSTOKANA WHERE STOK_KODU = $0\nAND (#1\n)", stock_code,
                     restriction.isEmpty() ? "1=1" : restriction);
}

// A script's text literal doubles its quotes and cannot hold a line break.
QString ScriptLiteral(QString text) {
  return '"' + text.remove('\r').remove('\n').replace('"', "\"\"") + '"';
}

QString StartOf(const TDataSet& definition, const QString& stock_code) {
  const QString start = definition["BASLANGICKAREKTER"].AsString().trimmed();
  const QString marker = AsciiUpper(kStockMarker);
  const QChar kind = definition["SD"].AsChar();
  if (kind == kStartByQuery) return QueryString(AsciiUpper(start).replace(marker, SQLQuotedStr(stock_code)));
  if (kind != kStartByScript) return TurkishUpper(start).replace(marker, stock_code);
  QString script = definition["SCRIPTCODE"].AsString().replace("<br>", "\r\n");
  return script.isEmpty() ? QString()
                          : GenerateAutoCode(script.replace(kStockMarker, ScriptLiteral(stock_code)));
}

// Advancing first locks the row, so two users never draw the same number.
qint64 DrawNumber(const QString& table, const QString& definition_code) {
  Transaction transaction;
  ExecuteSQL("UPDATE #0 SET SONNUMARA = COALESCE(SONNUMARA, 0) + 1 WHERE YAPNUMKOD = $1", table,
             definition_code);
  const qint64 next =
      TXQuery("SELECT SONNUMARA FROM #0 WHERE YAPNUMKOD = $1", table, definition_code).Field(0).AsLargeInt();
  transaction.Commit();
  return next - 1;
}

QString CodeFromClock() {
  QElapsedTimer clock;
  clock.start();
  // Two codes drawn within a millisecond must differ too.
  static std::atomic<qint64> last = 0;
  qint64 previous = last;
  qint64 ticks = 0;
  do {
    ticks = std::max(clock.msecsSinceReference(), previous + 1);
  } while (!last.compare_exchange_weak(previous, ticks));
  return QString::number(ticks);
}

}  // namespace

QString GenerateYapNumKodu(NumberedThing thing, const QString& stock_code, bool check_stock,
                           const QString& definition_code) {
  const QString table = thing == NumberedThing::kVariant ? "ESNYAPNUM" : "OTOSERINUM";
  if (!check_stock || !stock_code.isEmpty()) {
    const QString named =
        definition_code.isEmpty() ? QString() : FormatSQL("\nAND YAPNUMKOD=$0", definition_code);
    for (auto& definition : TXQuery("SELECT * FROM " + table + NoLockHint() + "WHERE AKTIF = 'E'" + named +
                                    "\nORDER BY YAPNUMKOD")) {
      if (check_stock && !AppliesTo(definition, table, stock_code)) continue;
      const QString start = StartOf(definition, stock_code);
      const qint64 number = DrawNumber(table, definition["YAPNUMKOD"].AsString());
      return start +
             PadLeft(QString::number(number), definition["UZUNLUK"].AsInteger() - int(start.size()), '0');
    }
  }
  return thing == NumberedThing::kVariant ? CodeFromClock() : QString();
}

QString GenerateAutoCode(const QString& script) {
  const auto run = GetManagedDll(lkLookup, GetTorvanDBDllPath())->Find(kOtoKodUret);
  // A code without its start would be a wrong one.
  if (!run) NotAvailable(kOtoKodUret.name);
  try {
    return run(CreateDataGlobal(), script);
  } catch (const Exception& error) {
    // The script's own failure is an error of the code, whatever the library called it.
    throw Exception(error.Message());
  }
}
