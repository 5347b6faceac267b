#include <deque>
#include <map>

#include "suite/company/routines/code_change.h"
#include "suite/tsql/engine.h"

namespace {

const CodeColumn kCard{"TBLSTSABIT", "STOK_KODU"};
const CodeColumn kCardExtension{"TBLSTSABITEK", "STOK_KODU"};

// The tables that name records of any kind by a text. Attachments and tags follow the stock.
const CodeColumn kNotes[] = {
    {"TBLEVRAK", "KOD", "TABLOTIPI = 1"},
    {"TBLHASHTAGTRA", "TAGGEDDATA", "MODULID = 4 AND PROGRAMID = 16 AND TAGTYPE = 'D'"},
};
// What restricts a stock must not come to restrict one that it is merged into.
const CodeColumn kRestrictions[] = {
    {"TBLKODHARICHAR", "KOD", "TABLENAME = 'TBLSTSABIT'"},
    {"TBLLOCKEDDATAMAS", "KEYDATA", "MODUL_NO = 4 AND PROGRAM_NO = 16"},
    {"TBLDEPOKILIT", "STOK_DEGER", "STOK_TIP = 0"},
};

bool IsYes(const tsql::Call& call, const char* argument) { return call.Argument(argument).toString() == "E"; }

bool CardExists(tsql::Context& db, const QString& code) {
  return db.Scalar("SELECT 1 FROM TBLSTSABIT WHERE STOK_KODU = :code", {{"code", code}}).isValid();
}

bool TableExists(tsql::Context& db, const QString& table) {
  return db.Scalar("SELECT OBJECT_ID(:name)", {{"name", table}}).isValid();
}

bool IsCardKey(const CodeColumn& column) {
  return column.name == kCard.name && (column.table == kCard.table || column.table == kCardExtension.table);
}

// The numbering rules serve serial numbers too.
bool DefinesVariants(const CodeColumn& column) {
  return column.table.startsWith("TBLESN") && column.table != "TBLESNYAPNUMSTOK";
}

// The barcodes go with the copy, since no two cards may share one.
void CopyCard(tsql::Call& call, const CodeChange& change) {
  CopyRow(call, kCard, change);
  CopyRow(call, kCardExtension, change);
  call.Execute(
      "UPDATE TBLSTSABIT SET BARKOD1 = NULL, BARKOD2 = NULL, BARKOD3 = NULL, URETICI_KODU = NULL "
      "WHERE STOK_KODU = @ESKI_KOD");
}

// A parcel that holds both stocks gets one row for them.
void MergeParcelComponents(tsql::Call& call) {
  if (call.Scalar("SELECT 1 FROM TBLSTOKKOLI WHERE KOLISTOK_KODU IN (@ESKI_KOD, @YENI_KOD) "
                  "AND BILESENSTOK_KODU IN (@ESKI_KOD, @YENI_KOD)")
          .isValid())
    call.Raise("A mixed parcel cannot be merged with one of its components.");
  const QString twins =
      " FROM TBLSTOKKOLI N INNER JOIN TBLSTOKKOLI O ON O.KOLISTOK_KODU = N.KOLISTOK_KODU"
      " AND ISNULL(O.KOLIYAPKOD, '') = ISNULL(N.KOLIYAPKOD, '')"
      " AND ISNULL(O.BILESENYAPKOD, '') = ISNULL(N.BILESENYAPKOD, '')"
      " WHERE N.BILESENSTOK_KODU = @YENI_KOD AND O.BILESENSTOK_KODU = @ESKI_KOD";
  call.Execute(
      "UPDATE N SET MIKTAR = N.MIKTAR + O.MIKTAR, MALFAZLASI = N.MALFAZLASI + O.MALFAZLASI, ORAN = N.ORAN + "
      "O.ORAN" +
      twins);
  call.Execute("DELETE O" + twins);
}

// A parcel keeps its own components; those of another would spoil its ratios.
bool KeepsOwnComponents(tsql::Call& call, const CodeColumn& column) {
  return column.name == "KOLISTOK_KODU" &&
         call.Scalar("SELECT 1 FROM TBLSTOKKOLI WHERE KOLISTOK_KODU = @YENI_KOD").isValid();
}

void MoveStock(tsql::Call& call, const CodeChange& change, bool merging) {
  const bool deleting = IsYes(call, "SIL");
  const bool with_variants = IsYes(call, "YAPKOD_TASI");
  const auto follow = [&](const CodeColumn& column, bool moves) {
    if (moves) MoveCode(call, column, change);
    if (deleting) DropCode(call, column, change.old_code);
  };

  merging ? MergeParcelComponents(call) : CopyCard(call, change);
  MoveTotals(call, "STOK_KODU", change);
  // The movements still name these configuration codes, so they outlive their stock as common ones.
  if (deleting && !with_variants)
    call.Execute("UPDATE TBLESNYAPMAS SET YPLNDRSTOKKOD = NULL WHERE YPLNDRSTOKKOD = @ESKI_KOD");
  for (const CodeColumn& column : ColumnsOfType(call, "STOCKCODE")) {
    if (!IsCardKey(column))
      follow(column, (with_variants || !DefinesVariants(column)) && !KeepsOwnComponents(call, column));
  }
  for (const CodeColumn& column : kNotes) follow(column, true);
  for (const CodeColumn& column : kRestrictions)
    if (TableExists(call, column.table)) follow(column, !merging);
  if (deleting) DropCode(call, kCard, change.old_code);
}

// Everything of the old stock goes to the new code, whose card is made first unless the two are merged. Where
// both have a row of one key, such as a note, the new stock's holds. Unless it is deleted the old card stays.
void ChangeStockCode(tsql::Call& call) {
  const CodeChange change{call.Argument("ESKI_KOD").toString(), call.Argument("YENI_KOD").toString()};
  const bool merging = IsYes(call, "BIRLESTIR");
  call.Atomically([&] {
    if (call.Scalar("SELECT 1 WHERE ISNULL(@YENI_KOD, '') IN ('', @ESKI_KOD)").isValid())
      call.Raise("The new stock code is empty, or the same as the old one.");
    if (!CardExists(call, change.old_code)) call.Raise("There is no stock " + change.old_code + '.');
    if (CardExists(call, change.new_code) != merging)
      call.Raise((merging ? "There is no stock " : "There is already a stock ") + change.new_code + '.');

    MoveStock(call, change, merging);
    call.Execute(
        "INSERT INTO TBLSTOKKODUCHANGELOG (CURRENT_STOK_KODU, SIRKET_KODU, ONCEKI_STOK_KODU, "
        "SONRAKI_STOK_KODU, "
        "DEGISIKLIK_TARIHI, SYSTEMDATA, KAYITYAPANKUL, KAYITTARIHI) "
        "VALUES (@YENI_KOD, DB_NAME(), @ESKI_KOD, @YENI_KOD, GETDATE(), 'E', @KULLANICI, GETDATE())");
  });
}

// The stock's own rows, and those that each of its former codes had when it was changed; the oldest first.
void ListCodeHistory(tsql::Call& call) {
  struct FormerCode {
    QVariant code;
    int before_key;
  };
  std::map<int, std::vector<QVariant>> history;
  std::deque<FormerCode> codes{{call.Argument(0), std::numeric_limits<int>::max()}};
  for (; !codes.empty(); codes.pop_front()) {
    const auto rows = call.Open(
        "SELECT INCKEYNO, SIRKET_KODU, ONCEKI_STOK_KODU, SONRAKI_STOK_KODU, DEGISIKLIK_TARIHI, SYSTEMDATA "
        "FROM TBLSTOKKODUCHANGELOG WHERE CURRENT_STOK_KODU = :code AND INCKEYNO < :before",
        {{"code", codes.front().code}, {"before", codes.front().before_key}});
    while (rows->Next()) {
      const int key = rows->Value(0).toInt();
      if (history.contains(key)) continue;
      history[key] = {
          key,           call.Argument(0), rows->Value(1), rows->Value(2), rows->Value(3), rows->Value(4),
          rows->Value(5)};
      if (rows->Value(2).isValid()) codes.push_back({rows->Value(2), key});
    }
  }
  for (const auto& [key, row] : history) call.AddRow(row);
}

}  // namespace

void AddStockCodeChangeRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_STOKKODU_CHANGE",
                             "@ESKI_KOD STOCKCODE, @YENI_KOD STOCKCODE, @BIRLESTIR CHAR(1), @SIL CHAR(1), "
                             "@YAPKOD_TASI CHAR(1), @KULLANICI VARCHAR(12)",
                             ChangeStockCode});
  engine.Add(tsql::TableFunction{
      "KSF_STOKKODUCHANGELOG", "@STOK_KODU STOCKCODE",
      "INCKEYNO INT, CURRENT_STOK_KODU VARCHAR(35), SIRKET_KODU VARCHAR(30), ONCEKI_STOK_KODU VARCHAR(35), "
      "SONRAKI_STOK_KODU VARCHAR(35), DEGISIKLIK_TARIHI DATETIME, SYSTEMDATA CHAR(1)",
      ListCodeHistory});
}
