/*
 * Keeps the connection's record in TBLKAVSESSION, keyed by @@SPID. Writing it removes the old row
 * and inserts a new one, so a repeated call replaces the record instead of adding a second. Two
 * procedure names share that writer, and a third only removes the record.
 */
#include "suite/tsql/engine.h"

namespace {

constexpr auto kSessionParameters =
    "@KULLANICI_NO SMALLINT, @KULLANICI_ISIM VARCHAR(100), @ISLETME_KODU SMALLINT, @SUBE_KODU SMALLINT, "
    "@MERKEZMI CHAR(1), @LOGTUTULSUN CHAR(1), @ILERIGUVENLIK CHAR(1), @GRUPKODU SMALLINT, "
    "@WORKPLACEVARMI CHAR(1), @CARIKULTIPI TINYINT, @SUBELIMUHASEBE TINYINT, @ESNEKYAPVARMI CHAR(1), "
    "@ANAHTAR VARCHAR(255)";

void RemoveSessionRecord(tsql::Call& call) {
  call.ExecuteAside("DELETE FROM TBLKAVSESSION WHERE SPID = @@SPID");
}

// The key, which a server would check, is not stored.
void WriteSessionRecord(tsql::Call& call) {
  call.Atomically([&] {
    // The delete must come first: both statements go by @@SPID, so the other order would take out
    // the new row as well. On a first call it finds no row and changes nothing.
    RemoveSessionRecord(call);
    call.ExecuteAside(
        "INSERT INTO TBLKAVSESSION (SPID, KULLANICI_NO, KULLANICI_ISIM, GRUPKODU, ISLETME_KODU, SUBE_KODU, "
        "MERKEZMI, LOGTUTULSUN, ILERIGUVENLIK, WORKPLACEVARMI, CARIKULTIPI, SUBELIMUHASEBE, ESNEKYAPVARMI, "
        "GIRISTARIHI) VALUES (@@SPID, @KULLANICI_NO, @KULLANICI_ISIM, @GRUPKODU, @ISLETME_KODU, @SUBE_KODU, "
        "@MERKEZMI, @LOGTUTULSUN, @ILERIGUVENLIK, @WORKPLACEVARMI, @CARIKULTIPI, @SUBELIMUHASEBE, "
        "@ESNEKYAPVARMI, GETDATE())");
  });
}

}  // namespace

void AddSessionRecordRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_FRKAVSESGUNCELLE", kSessionParameters, WriteSessionRecord});
  engine.Add(tsql::Procedure{"KSP_FRKAVSESGUNCELLE_EX", kSessionParameters, WriteSessionRecord});
  engine.Add(tsql::Procedure{"KSP_KAVSESSIL", "", RemoveSessionRecord});
}
