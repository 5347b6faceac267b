#pragma once

#include <QString>
#include <vector>

#include "platform/base/date_time.h"

class IRaporBook;

// A finished report that was kept.
struct TRaporSonuc {
  int INCKEYNO = 0;
  TDateTime RAPOR_TARIHI = 0;
  QString RAPOR_ACIKLAMA;
  QString RAPOR_GUID;
  int RAPOR_TIPI = 0;  // 0: saved by the classic book
  int TASLAKID = 0;
};

// The results that the session's user has kept of the current program and a draft.
class TRaporSonucEng {
 public:
  // The book is needed only for saving.
  TRaporSonucEng(IRaporBook* book, int draft);

  // Whether the company keeps results, and how many of each report by itself; 0 leaves it to the user.
  static bool IsOn();
  static int Limit();

  // Oldest first.
  std::vector<TRaporSonuc> RaporList;
  // Why the last of the three below answered false.
  QString LastError;

  // Drops the oldest result when that makes too many.
  bool SaveRapor(const QString& description);
  bool RemoveRapor(const TRaporSonuc& result) { return RemoveRapor(QString(result.RAPOR_GUID)); }
  bool RemoveRapor(const QString& guid);

  static QString FileOf(const TRaporSonuc& result);

 private:
  IRaporBook* book_;
  int draft_;
};
