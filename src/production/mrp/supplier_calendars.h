#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "platform/base/date_time.h"
#include "production/mrp/memory_index.h"

class TStringRecordEngine;

enum TTakvimYon { tkIleri, tkGeri };

// A day of a calendar: K fixed holidays apply to every calendar; the kind of move past it.
struct TTakvimMasItem {
  int Kod = 0;
  QString Tarih;
  QChar Fix = u'H';
  int TatilTuru = 0;
  int IslemTuru = 0;  // 0 forward, 1 backward
  QChar Sorgula = u'H';
};

// The nearest day on which a supplier works, read from the calendars of the system database once a run.
class TSaticiTkvmEng {
 public:
  explicit TSaticiTkvmEng(TStringRecordEngine& strings);
  ~TSaticiTkvmEng();

  // The suitable date for the supplier from the date in the direction, remembered for the run.
  TDateTime FindIt(const QString& supplier, TDateTime date, TTakvimYon direction);
  // Moves the date past the account's holidays; direction -1 takes the direction of the first holiday met.
  TDateTime UygunTarihBul(const QString& account, TDateTime date, int days_after, int direction);

 private:
  void Initialize();

  TStringRecordEngine& strings_;
  TMemoryIndex<int, TTakvimMasItem> by_calendar_{2, false};
  TMemoryIndex<QString, TTakvimMasItem> by_fix_{2, true};
  QHash<QString, int> account_calendars_;
  QHash<QString, TDateTime> answers_;
};
