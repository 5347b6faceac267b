#include "suite/tsql/engine.h"

namespace {

// Of the rows that fit, the one that names the most: an empty code in a row fits anything.
void FindDefaultProject(tsql::Call& call) {
  call.Execute(
      "SELECT TOP 1 PROJE_KODU, REFERANS_KODU FROM TBLREFPROJE "
      "WHERE STOK_KODU IN ('', @STOK_KODU) AND YAPKOD IN ('', @YAPKOD) AND CARI_KOD IN ('', @CARI_KOD) "
      "ORDER BY LEN(STOK_KODU) DESC, LEN(YAPKOD) DESC, LEN(CARI_KOD) DESC");
}

}  // namespace

void AddDefaultProjectRoutines(tsql::Engine& engine) {
  engine.Add(tsql::TableFunction{"KSF_REFPROJEGETIR",
                                 "@STOK_KODU VARCHAR(35), @YAPKOD VARCHAR(15), @CARI_KOD VARCHAR(15)",
                                 "PROJE_KODU VARCHAR(15), REFERANS_KODU VARCHAR(15)", FindDefaultProject});
}
