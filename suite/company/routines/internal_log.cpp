/*
 * Registers a procedure that adds one row to TBLINTERNALLOG, in the current database, from its
 * eleven arguments.
 */
#include "suite/tsql/engine.h"

namespace {

void LogEvent(tsql::Call& call) {
  // The SQL reads the arguments by name, so a parameter renamed in the registration below must be
  // renamed here too.
  call.ExecuteAside(
      "INSERT INTO TBLINTERNALLOG (KAYNAK, ISLEM_TIPI, YENI_DEGER, ESKI_DEGER, SORGU_BILGISI, EK1, EK2, EK3, "
      "EK4,"
      " EK5, EK6) VALUES (@SOURCE, @OPERATION, @NEW_VALUE, @OLD_VALUE, @QUERY_INFO, @E1, @E2, @E3, @E4, @E5, "
      "@E6)");
}

}  // namespace

void AddInternalLogRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_INTERNALLOGISLE",
                             "@SOURCE VARCHAR(255), @OPERATION VARCHAR(1), @NEW_VALUE VARCHAR(MAX),"
                             " @OLD_VALUE VARCHAR(MAX), @QUERY_INFO VARCHAR(MAX), @E1 VARCHAR(255),"
                             " @E2 VARCHAR(255), @E3 VARCHAR(255), @E4 VARCHAR(255), @E5 VARCHAR(255),"
                             " @E6 VARCHAR(255)",
                             LogEvent});
}
