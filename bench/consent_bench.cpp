/*
 * Times the consent check of a thousand mail addresses against a hand-written one that reads the
 * same table into hash tables. AddConsents and Recipients use number patterns that mix permitted,
 * refused, lapsed and unknown addresses. Both sides must permit the same number of addresses, so
 * the hand-written check has to follow the same rules as the real one. The growth case keeps the
 * recipients at a thousand and enlarges only the table.
 */
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/baselib/periods.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "services/mail/consent.h"
#include "suite/tsql/calendar.h"
#include "suite/tsql/engine.h"

namespace {

constexpr int kAddresses = 1000;

QString Address(int number) { return QString("kisi%1@ornek.com.tr").arg(number); }

// Three rows in four are in force; of those, one in three refuses. A tenth of the addresses have two rows.
void AddConsents(Company& company, int count) {
  const TDateTime today = Today();
  // Lives outside the callback, which uses it as the row number from one call to the next.
  int n = 0;
  company.Database().BulkInsert(
      "ILETISIMGONDERIKONTROL",
      {"IZIN_TIPI", "EMAIL_TELNO", "IZIN_DURUMU", "BASLANGIC_TARIHI", "BITIS_TARIHI"},
      [&](std::vector<QVariant>& row) {
        const bool lapsed = n % 4 == 3;
        // Row 9 takes the address of row 8, which then has a consent and a refusal, both in force.
        // Row 19 shares an address with row 18 but has type T, so the mail query of the floor does
        // not see it.
        row = {n % 20 == 19 ? "T" : "E", Address(n % 10 == 9 ? n - 1 : n), n % 3 == 0 ? "Y" : "V",
               VarFromDateTime(today - 400), VarFromDateTime(lapsed ? today - 1 : today + 400)};
        // The row is filled before the count is tested; the call after the last wanted row returns
        // false.
        return n++ < count;
      });
}

QString Recipients(int consents) {
  QStringList addresses;
  // The range is a tenth larger than the table, so some recipients have no row at all: with
  // 100,000 rows, recipient 13 is number 102947.
  for (int i = 0; i < kAddresses; ++i) addresses << Address(i * 7919LL % (consents + consents / 10));
  return addresses.join(';');
}

// Ours: the whole check. The floor: the same rows read through SQLite's own interface into a hash table.
Measurement CheckAgainst(int consents) {
  const Company company("consents" + QString::number(consents),
                        [consents](Company& empty) { AddConsents(empty, consents); });
  const QString recipients = Recipients(consents);
  int permitted = 0;
  const auto ours = [&] {
    TIletisimIzinKontrol check(Channel::kMail, recipients, {}, false);
    check.GetKontrolSonuc();
    permitted = check.GlobalPermittedAdressList().size();
  };

  SqliteCopy copy(company);
  // Converted once to the integer form the date columns are read in, so the loop compares plain
  // integers.
  const std::int64_t today = *tsql::MomentOfDate(GetYear(Today()), GetMonth(Today()), GetDay(Today()));
  int floor_permitted = 0;
  const auto floor = [&] {
    std::unordered_map<std::string, bool> in_force;
    std::unordered_set<std::string> lapsed;
    const auto rows = copy.Prepare(
        "SELECT EMAIL_TELNO, IZIN_DURUMU, BASLANGIC_TARIHI, BITIS_TARIHI FROM ILETISIMGONDERIKONTROL "
        "WHERE IZIN_TIPI = 'E'");
    while (sqlite3_step(rows.get()) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)));
      // Matches the upper-casing of the recipients below. Going byte by byte is enough because the
      // generated addresses are plain ASCII.
      for (char& letter : key) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
      const bool refuses = *sqlite3_column_text(rows.get(), 1) == 'Y';
      const bool now =
          sqlite3_column_int64(rows.get(), 2) <= today && today <= sqlite3_column_int64(rows.get(), 3);
      // One refusal in force outweighs any number of consents: a consent followed by a refusal
      // gives true, then false, and a later consent leaves it false.
      if (now)
        in_force[key] = in_force.try_emplace(key, true).first->second && !refuses;
      else if (!refuses)
        lapsed.insert(key);
    }
    floor_permitted = 0;
    for (const QString& address : recipients.split(';')) {
      const std::string key = address.toUpper().toStdString();
      const auto found = in_force.find(key);
      // A row in force decides. Without one, only a lapsed consent blocks the address; an address
      // with no row, or with just a lapsed refusal, is permitted.
      floor_permitted += found != in_force.end() ? found->second : !lapsed.contains(key);
    }
  };
  const Measurement measured = TimedInTurn(3, ours, floor);
  if (floor_permitted != permitted)
    throw Exception(QString("The check permitted %1, its floor %2.").arg(permitted).arg(floor_permitted));
  // If all or none were permitted, the data would not have tested the rules.
  if (permitted == 0 || permitted == kAddresses) throw Exception("The consent check decided nothing.");
  return measured;
}

}  // namespace

BENCH_CASE(ConsentCheck, "consent-check") { return CheckAgainst(Scaled(100'000)); }

GROWTH_CASE(
    ConsentGrowth, "consent-growth", 3, [] { return CheckAgainst(Scaled(100'000)).ours; },
    [] { return CheckAgainst(Scaled(1'000'000)).ours; });
