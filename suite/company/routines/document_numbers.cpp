#include <signal.h>

#include <cerrno>

#include "suite/tsql/engine.h"

namespace {

// A session's id holds its process: NewSessionId gives each process a run of 512 ids.
constexpr int kSessionsPerProcess = 512;

bool ProcessRuns(int session_id) {
  const pid_t process = session_id / kSessionsPerProcess;
  return process > 0 && (kill(process, 0) == 0 || errno != ESRCH);
}

QVariant SessionName(tsql::Call& call) { return call.Scalar("SELECT @@SPID").toString(); }

// A session ends with its process, and the reservations of a process that ended were never given back.
// Sessions of a running process keep theirs: the process gives them back itself.
void ClearOrphanSessionRecords(tsql::Call& call) {
  QStringList orphans;
  const auto names =
      call.Open("SELECT DISTINCT DBSESSIONNAME FROM TBLDOCNUMBER WHERE DBSESSIONNAME IS NOT NULL");
  while (names->Next()) {
    const QString name = names->Text(0);
    bool numeric = false;
    const int session_id = name.toInt(&numeric);
    if (numeric && !ProcessRuns(session_id)) orphans << name;
  }
  for (const QString& name : orphans)
    call.Execute("DELETE FROM TBLDOCNUMBER WHERE DBSESSIONNAME = :NAME", {{"NAME", name}});
}

}  // namespace

void AddDocumentNumberRoutines(tsql::Engine& engine) {
  engine.Add(tsql::ScalarFunction{"KSF_SESSIONNAME", "", "VARCHAR(128)", SessionName});
  engine.Add(tsql::Procedure{"KSP_CLEARORPHANSESSIONRECORDS", "", ClearOrphanSessionRecords});
}
