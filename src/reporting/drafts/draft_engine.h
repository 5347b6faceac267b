#pragma once

#include <optional>
#include <vector>

#include "reporting/drafts/draft.h"

class TDataSet;
class TKullanPEngine;

enum TRaporTaslakBilgiKayitResultType { krtOk, krtNotOK };
enum TTaslakBilgiKayitResultMessageReasonType { rmrtNone, rmrtError, rmrtUnsuccessfulDBOpr, rmrtEksikYetki };

// How a save or a delete went; the caller shows the message.
struct [[nodiscard]] TRaporTaslakBilgiKayitResult {
  explicit operator bool() const { return KayitResultType == krtOk; }

  TRaporTaslakBilgiKayitResultType KayitResultType = krtOk;
  QString MessageString = {};
  TTaslakBilgiKayitResultMessageReasonType MessageReasonType = rmrtNone;
};

// Lists, finds, saves and deletes the drafts that the session's user may use: the own, those shared with
// everybody, and those that list the user or the group. An administrator may use all.
class TRaporTaslakEngine {
 public:
  bool KavTransaction = true;
  // Saving and deleting keep it up to date.
  std::vector<TRaporTaslakBilgi> UserRaporTaslakBilgiList;

  void FillUserRaporTaslakBilgiListForModulRaporlari(const QString& pReportUniqId);
  void FillUserRaporTaslakBilgiListForRaporModulu();
  void FillUserRaporTaslakBilgiListForJustModulNoProgNo(int pModulNo, int pProgramNo, bool pOnlyModul);

  // By the draft's number. Nothing when there is none, or the user may not use it.
  static std::optional<TRaporTaslakBilgi> FindRaporTaslakBilgi(int pSiraNo);
  // The user's default draft for the report.
  static std::optional<TRaporTaslakBilgi> FindDefault(const QString& pReportUniqId);

  // A new draft gets its keys. Whoever may only use a draft changes neither its contents, nor its
  // description, nor who may use it, nor its place in a menu.
  TRaporTaslakBilgiKayitResult RaporTaslakBilgiKaydet(TRaporTaslakBilgi& draft);

  static TRaporTaslakBilgiKayitResult CheckDeleteRight(const TRaporTaslakBilgi& draft);
  TRaporTaslakBilgiKayitResult RaporTaslakBilgiSil(const TRaporTaslakBilgi& draft);
  // Deletes what it can of the list; the result names the drafts that stay.
  TRaporTaslakBilgiKayitResult TumRaporTaslakBilgileriniSil();

 private:
  static std::vector<TRaporTaslakBilgi> Load(const QString& condition);
  static TRaporTaslakBilgi ReadRaporTaslakBilgi(const TDataSet& row, TKullanPEngine& users);
  void NoteSaved(const TRaporTaslakBilgi& draft);
};

// The report programs for which no scheduled task is offered.
struct TVedavaRiectionList {
  static bool IsInExectionList(int pModulNo, int pProgramNo);
};
