/*
 * Loads the holiday rows and each account's calendar number once, at construction, and then
 * answers from memory which day suits a supplier. FindIt remembers its answers and leaves the
 * search to UygunTarihBul, which steps a date one day at a time until no holiday row matches it.
 * Accounts with a calendar number above 0 are checked against that calendar, the others against
 * the rows whose FIX is E.
 */
#include "production/mrp/supplier_calendars.h"

#include <QDate>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "production/mrp/planning_records.h"

TSaticiTkvmEng::TSaticiTkvmEng(TStringRecordEngine& strings) : strings_(strings) { Initialize(); }

TSaticiTkvmEng::~TSaticiTkvmEng() { by_calendar_.Clear(); }

void TSaticiTkvmEng::Initialize() {
  TXQuery days("SELECT   SORGULA, ISLEMTURU, TATILTURU, TAKVIMMAS.KOD, " + SQLIsNullFuncName() +
               " (FIX,'H') FIX, TAKVIMTRA.TARIH FROM " + SQLTableName("Kavrel", "TAKVIMMAS") + ", " +
               SQLTableName("Kavrel", "TAKVIMTRA") + "  WHERE TAKVIMMAS.KOD = TAKVIMTRA.KOD ");
  for (; !days.Eof(); days.Next()) {
    auto day = std::make_unique<TTakvimMasItem>();
    day->Kod = days["KOD"].AsInteger();
    day->Sorgula = FirstUpperCharOr(days["SORGULA"].AsString(), "H");
    day->Fix = FirstUpperCharOr(days["FIX"].AsString(), "H");
    day->IslemTuru = days["ISLEMTURU"].AsInteger();
    day->TatilTuru = days["TATILTURU"].AsInteger();
    // The text has the form that UygunTarihBul builds for its lookup in by_fix_; the two must stay
    // alike or no day would match.
    day->Tarih = strings_.getStringRecord(DateToSQLStr(std::floor(days["TARIH"].AsDateTime())));
    if (!by_calendar_.ContainsKey({day->Kod, int(std::floor(days["TARIH"].AsDateTime()))}))
      by_calendar_.Add({day->Kod, int(std::floor(days["TARIH"].AsDateTime()))}, day.get());
    const QString fix(day->Fix);
    if (by_fix_.ContainsKey({fix, day->Tarih})) continue;
    const QString date = day->Tarih;
    by_fix_.Add({fix, date}, std::move(day));
  }
  for (auto& row :
       TXQuery("SELECT CARI_KOD, " + SQLIsNullFuncName() + "(L_YEDEK1,0) L_YEDEK1 FROM CASABIT")) {
    // Codes are trimmed here and again at the lookup, so padding does not matter. The first row of
    // an account wins.
    const QString account = row["CARI_KOD"].AsString().trimmed();
    if (!account_calendars_.contains(account))
      account_calendars_.insert(account, row["L_YEDEK1"].AsInteger());
  }
}

TDateTime TSaticiTkvmEng::FindIt(const QString& supplier, TDateTime date, TTakvimYon direction) {
  const QDate day = ToQDate(date);
  // Supplier S1 on 5 March 2024, backward, gives S1 padded to 15 characters, then 20240305, then
  // 1.
  const QString key = supplier.toUpper().leftJustified(15, ' ', true) + day.toString("yyyyMMdd") +
                      (direction == tkGeri ? "1" : "0");
  if (const auto known = answers_.constFind(key); known != answers_.cend()) return *known;
  const TDateTime answer = UygunTarihBul(supplier, date, 0, direction == tkGeri ? 1 : 0);
  answers_.insert(key, answer);
  return answer;
}

// With holidays on the 10th and 11th, the 9th with days_after 1 and direction 0 starts at the 10th
// and ends on the 12th.
TDateTime TSaticiTkvmEng::UygunTarihBul(const QString& account, TDateTime date, int days_after,
                                        int direction) {
  TDateTime result = date + days_after;
  if (Session().KavrelPrg == npPersonel) return result;
  const int calendar = account.isEmpty() ? 0 : account_calendars_.value(account.trimmed(), 0);
  // Days off are rows of their calendar, so the walk ends at the first day after them.
  for (;;) {
    // The lookup needs a whole day, while result keeps its time of day through the steps.
    const int whole = int(std::floor(result));
    TTakvimMasItem* holiday = nullptr;
    if (calendar > 0) {
      if (by_calendar_.TryGetValue({calendar, whole})) holiday = by_calendar_.ResultArray.front();
    } else if (by_fix_.TryGetValue({QString("E"), DateToSQLStr(whole)})) {
      holiday = by_fix_.ResultArray.front();
    }
    if (!holiday) return result;
    // Settled once, at the first holiday, so that neighbouring holidays of opposite kinds cannot
    // send the walk back and forth.
    if (direction == -1) direction = holiday->IslemTuru;
    if (direction == 0)
      result += 1;
    else if (direction == 1)
      result -= 1;
    else
      return date + days_after;
  }
}
