/*
 * Keeps a finished report as a .vts file in the archive folder and as a row of RAPORSONUC; the
 * row's GUID gives the file its name. The constructor loads the rows of a draft into RaporList,
 * and saving and removing then change file, row and list together. The list changes last, once the
 * other two have succeeded, so a failed call leaves it as it was.
 */
#include "reporting/archive/result_archive.h"

#include <QFile>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/variant.h"
#include "platform/system/paths.h"
#include "reporting/book/report_book.h"

namespace {

constexpr int kNoArchiveFolder = -90604;
constexpr int kDescriptionLength = 255;

QString ArchiveFolder() { return GetCachedQuery(PRM_GENEL).Text("RAPORKAYITYOLU").trimmed(); }

// The module nmRapor lists results whatever their program; other modules see just those of the
// current program. The order matters to SaveRapor, which takes the front of the list as the
// oldest; INCKEYNO decides between equal dates.
QString ListSql(int draft) {
  const TBasisClass& session = Session();
  QString sql = FormatSQL("SELECT * FROM RAPORSONUC WHERE MODUL_NO=#0", session.Kavrel_Modul);
  if (session.Kavrel_Modul != ModulNo(nmRapor))
    sql += FormatSQL(" AND PROGRAM_NO=#0", session.Kavrel_Program);
  sql += FormatSQL(" AND KULNO=#0 AND PARENT_TASLAK_ID=#1", session.Kavrel_User, draft);
  if (IsDesktopWebStyle()) sql += " AND RAPOR_TIPI=1";
  return sql + " ORDER BY RAPOR_TARIHI, INCKEYNO";
}

// The condition 1=2 opens an empty set that still has the table's columns, so that Append can fill
// a new row. Returns the key given to that row.
int InsertRow(const TRaporSonuc& result) {
  TXQuery row;
  row.SetSQL("SELECT * FROM RAPORSONUC WHERE 1=2");
  row.SetTable("RAPORSONUC", {"INCKEYNO"});
  if (IsOracle()) row.OprTableName = "TBLRAPORSONUC";
  row.SequenceName = "TBLRAPORSONUC_SEQ";
  row.GetLastRecordId = true;
  row.RightChecking = false;
  row.Open();
  row.Append();
  row["MODUL_NO"] = Session().Kavrel_Modul;
  row["PROGRAM_NO"] = Session().Kavrel_Program;
  row["KULNO"] = Session().Kavrel_User;
  row["RAPOR_TARIHI"] = VarFromDateTime(result.RAPOR_TARIHI);
  row["RAPOR_ACIKLAMA"] = result.RAPOR_ACIKLAMA;
  row["RAPOR_GUID"] = result.RAPOR_GUID;
  row["RAPOR_TIPI"] = result.RAPOR_TIPI;
  row["PARENT_TASLAK_ID"] = result.TASLAKID;
  row.Post();
  return row.LastRecordId;
}

}  // namespace

TRaporSonucEng::TRaporSonucEng(IRaporBook* book, int draft) : book_(book), draft_(draft) {
  for (const auto& row : TXQuery(ListSql(draft)))
    RaporList.push_back({row["INCKEYNO"].AsInteger(), row["RAPOR_TARIHI"].AsDateTime(),
                         row["RAPOR_ACIKLAMA"].AsString(), row["RAPOR_GUID"].AsString(),
                         row["RAPOR_TIPI"].AsInteger(), row["PARENT_TASLAK_ID"].AsInteger()});
}

bool TRaporSonucEng::IsOn() {
  return Session().KavrelPrg == npDazid && GetCachedQuery(PRM_GENEL).Yes("RAPORSONUCLARI");
}

int TRaporSonucEng::Limit() { return GetCachedQuery(PRM_GENEL).Integer("RAPORSAYISI"); }

QString TRaporSonucEng::FileOf(const TRaporSonuc& result) {
  return NativePath(IncludeBackslash(ArchiveFolder()) + SafeFileName(result.RAPOR_GUID) + ".vts");
}

// Without a book there is nothing to save, and that counts as success. Longer descriptions are cut
// to 255 characters.
bool TRaporSonucEng::SaveRapor(const QString& description) {
  if (!book_) return true;
  TRaporSonuc result{
      0, Now(), description.left(kDescriptionLength), NewGuidStr(), book_->IsClassic() ? 0 : 1, draft_};
  try {
    if (ArchiveFolder().isEmpty() || !DirectoryExists(ArchiveFolder()))
      RaiseWarning(kNoArchiveFolder, ArchiveFolder());
    book_->SaveToFile(FileOf(result));
    // The file is written before the row, so a row is not inserted for a report that could not be
    // written. The key must be kept, because RemoveRapor deletes by it.
    result.INCKEYNO = InsertRow(result);
  } catch (const Exception& error) {
    // Removes what a failed insert would leave behind. If the file was never written, the removal
    // merely fails and changes nothing.
    QFile::remove(FileOf(result));
    LastError = error.Message();
    return false;
  }
  RaporList.push_back(result);
  // One result at most goes per save: with a limit of 3 and 3 kept, the fourth pushes out the
  // first. A limit of 0 or less removes nothing.
  if (Limit() > 0 && std::ssize(RaporList) > Limit()) RemoveRapor(RaporList.front());
  return true;
}

// An unknown GUID answers false with LastError empty; a failed removal answers false with the
// reason in it.
bool TRaporSonucEng::RemoveRapor(const QString& guid) {
  LastError.clear();
  const auto result = std::ranges::find(RaporList, guid, &TRaporSonuc::RAPOR_GUID);
  if (result == RaporList.end()) return false;
  try {
    Transaction transaction;
    ExecuteSQL("DELETE FROM #0 WHERE INCKEYNO=#1", IsOracle() ? "TBLRAPORSONUC" : "RAPORSONUC",
               result->INCKEYNO);
    // The row's delete is committed only after the file is gone, so a file that cannot be removed
    // keeps its row. A file that is already missing is no error, or its row could never be
    // removed.
    if (QFile file(FileOf(*result)); file.exists() && !file.remove())
      throw Exception(file.fileName() + ": " + file.errorString());
    transaction.Commit();
  } catch (const Exception& error) {
    LastError = error.Message();
    return false;
  }
  RaporList.erase(result);
  return true;
}
