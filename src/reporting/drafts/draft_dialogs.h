#pragma once

#include <QScopedValueRollback>
#include <functional>
#include <optional>

#include "reporting/drafts/draft.h"

class QObject;

// To the active pre-query form. Data: TRaporTaslakBilgi*, which gets a rule for each of the form's dates
// unless it has a list already.
inline constexpr int WM_GETONSORGUKISITINFO = 3111;

// The pre-query form that opened the information dialog; null at other times.
//
//   const QScopedValueRollback<QObject*> active(ActiveOnSorguForm(), this);
QObject*& ActiveOnSorguForm();

// Lets the user edit the draft's rules; cancelling leaves them as they were.
void EditDinamikTarih(TRaporTaslakBilgi& draft);

struct TRaporTaslakBilgiGirisiParams {
  // What the session's user may change of that draft.
  static TRaporTaslakBilgiGirisiParams For(TRaporTaslakBilgi& draft);

  TRaporTaslakBilgi& TaslakBilgi;
  QString AdditionalFormCaption = {};
  bool AciklamaIsEnable = true;
  bool VarsaliyanTaslagimIsEnable = true;
  bool YetkilendirmeIsEnable = true;
  bool ModulInfoIsEnable = true;
};

// Edits the draft's information and stores nothing. False when the user cancelled.
bool ShowRaporTaslakBilgiGirisi(const TRaporTaslakBilgiGirisiParams& params);

// Shows that dialog for a stored draft, saves it and tells how it went. True when it was saved.
bool EditRaporTaslagi(TRaporTaslakBilgi& draft);

enum TRaporTaslakSecimResultTipi { srtNone, srtFromFile, srtFromDatabase, srtTaslakBulunamadi };

struct TRaporTaslakSecimResult {
  TRaporTaslakSecimResultTipi SecimResultTipi = srtNone;
  std::optional<TRaporTaslakBilgi> RaporTaslakBilgi = {};
  QString FileName = {};
  // It was the only one, and was taken without asking.
  bool TekRaporTaslagiBulundu = false;
};

struct TRaporTaslakSecimParams {
  TRaporTaslakTipi RaporTaslakTipi = rttModulRaporlari;
  QString ReportUnqId = {};
  QString AdditionalFormCaption = {};
  // Lists the drafts of this program, or with OnlyModul of this module, whatever their kind.
  bool FilterByJustModulNoProgNo = false;
  bool OnlyModul = false;
  int ModulNo = -1;
  int ProgramNo = -1;
  // The draft files of the report module: their extensions in lower case, with the dot, and the program and
  // the description of each.
  QStringList FilterTypes = {};
  std::function<int(const QString& file_type)> OnGetProgramNoFromFileExtension = {};
  std::function<QString(const QString& file_type)> OnGetFilterDil = {};
  std::function<void(const TRaporTaslakSecimResult&)> OnRaporTaslakSecimResultSelected = {};
  std::function<void(const TRaporTaslakSecimResult&)> OnRaporTaslakSecimFormClose = {};
};

// Lets the user choose, and manage, drafts; nothing when cancelled. A module's report that has no draft, or
// only one, is answered without asking.
std::optional<TRaporTaslakSecimResult> RaporTaslagiSectir(const TRaporTaslakSecimParams& params);

// The draft of that number, if there is one that the user may use.
TRaporTaslakSecimResult RaporTaslagiOku(int number);

// Lets the user choose among the drafts of a module's reports, and opens the report with that draft.
void OpenChosenDraft(int module);
