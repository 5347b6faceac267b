#pragma once

#include <QString>
#include <optional>

#include "platform/base/date_time.h"
#include "services/workflow/decision_settings.h"

class TDataSet;

// The state of a task row, stored as the letters "BORGSNIM".
enum TWFDurum {
  wfDBeklemede,
  wfDOnaylanmis,
  wfDRed,
  wfDDelayed,
  wfDSilindi,
  wfDNone,
  wfDImzaliOnay,
  wfPathTreeChanged,
};
// What was done to the record, stored as the letters "IUN".
enum TWFDBOpType { wfOpInsert, wfOpUpdate, wfOpNone };
// What a run does: start a task, approve, reject, nothing, pass an expired task on, or send one back.
enum TWFProcessType { wfProInsert, wfProOnay, wfProRed, wfProNone, wfProDelayed, wfProBackAssignment };

QString DurumLetter(TWFDurum state);

// A row of TBLWORKFLOWTRA, which is one user's task in an approval, and what is to be done with it. A program
// that saves a record under approval does this in the record's transaction:
//
//   TWorkFlowTra task{.PATHKODU = path, .ONAYNUMARASI = onay_num, .MODULNO = 4, .PROGRAMNO = 16,
//                     .DBOPTYPE = wfOpInsert, .WFONTABLES = "TblStSabit"};
//   task.ILKACIKLAMA = task.GetUpdInsValue() + description;
//   card["OnayNum"] = task.Start();
//   card["OnayTipi"] = "I";  // "U" for a changed record
struct TWorkFlowTra {
  // The task of a stored row.
  static TWorkFlowTra Of(const TDataSet& row);

  // Opens the task as a waiting one and returns the approval's number.
  int Start();

  // Does what WFPROCESSTYPE says, in the caller's transaction or else in its own; true when that finished the
  // approval. An insert is followed by the mail of `mail_as`. Mail goes out after the commit.
  bool ExecMainProcess(TWFProcessType mail_as = wfProNone);

  // The mail for a task that came through the programming interface.
  void KavApiMailGonderimi() const;

  // "[New record] " or "[Change] ", to be put before the record's description.
  QString GetUpdInsValue() const;

  // These act on the waiting rows of one approval, or of those whose numbers `join_sql` selects.
  static void DeleteCondition(int approval, const QString& join_sql = {});
  static void UpdateCondition(int approval, const QString& assignments, const QString& join_sql = {});

  QString PATHKODU;
  int ONAYNUMARASI = 0;  // shared by the rows of an approval: the key of its first
  int MODULNO = 0;
  int PROGRAMNO = 0;
  int INCKEYNO = 0;
  TWFDurum DURUMU = wfDNone;
  TDateTime GIRISZAMANI = Now();
  TDateTime CIKISZAMANI = 0;
  QString ACIKLAMA;  // the approver's note
  int KULLANICINO = SessionUser();
  int KAPKULLANICINO = 0;  // who closed it
  TWFDBOpType DBOPTYPE = wfOpNone;
  QString ILKACIKLAMA;     // the record's description
  int ONCEKIINCKEYNO = 0;  // the row whose closing opened this one
  QString WFONTABLES;      // the record's tables, with "," between them
  TWFProcessType WFPROCESSTYPE = wfProNone;
  QString S_YEDEK1;
  QString S_YEDEK2;
  bool RISKONAY = false;
  bool FromKavApi = false;
  // Read from the path's settings unless it is given.
  std::optional<TOperationalBehavior> OpBehavior;

 private:
  static int SessionUser();
};
