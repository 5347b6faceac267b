/*
 * Registers a procedure that writes one row to the exception log in the KAVREL database, taking
 * every value but the company from its arguments.
 */
#include "suite/tsql/engine.h"

namespace {

void LogException(tsql::Call& call) {
  // DB_NAME() records the database the call runs in, so a row kept in KAVREL still tells which
  // company it came from.
  call.ExecuteAside(
      "INSERT INTO KAVREL..EXCEPTIONLOG (SIRKET_KODU, SUBE_KODU, MODUL_NO, PROGRAM_NO, KULLANICI_NO, "
      "LOGIN_ADI,"
      " BILGISAYAR_ADI, DOSYA_ADI, DOSYA_VERSIYONU, MESAJ)"
      " VALUES (DB_NAME(), @BRANCH, @MODULE, @PROGRAM, @USER_NO, @LOGIN, @COMPUTER, @FILE_NAME, "
      "@FILE_VERSION, @MESSAGE)");
}

}  // namespace

void AddExceptionLogRoutines(tsql::Engine& engine) {
  engine.Add(
      tsql::Procedure{"KSP_EXCEPTIONLOG",
                      "@BRANCH VARCHAR(20), @MODULE INT, @PROGRAM INT, @USER_NO INT, @LOGIN VARCHAR(50),"
                      " @COMPUTER VARCHAR(50), @FILE_NAME VARCHAR(255), @FILE_VERSION VARCHAR(30),"
                      " @MESSAGE VARCHAR(MAX)",
                      LogException});
}
