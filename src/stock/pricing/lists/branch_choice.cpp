/*
 * Works out which branches a price list can be chosen for. Calistir turns the header's state and
 * the session's scope into a statement, empties the lists and has FillSubeList read the branches
 * into rows grouped by business unit. The manager owns the rows and the units merely point at
 * them, so both lists are filled and emptied together. The two functions at the end let a grid
 * read the rows by column number and change the choice.
 */
#include "stock/pricing/lists/branch_choice.h"

#include <QVariant>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/lists/price_list_data.h"

namespace {

// Holds the place of a join in the statement until BuildSubeSQL puts the real text there, so it
// must not occur elsewhere in the SQL.
constexpr char kMarker[] = "SQLMASK";
constexpr int kNoUnit = -999;

// The first letter of a yes/no column, H when it is empty.
bool Yes(const QString& text) { return (text.isEmpty() ? u'H' : text.front()) == u'E'; }

// Without a list code there is no condition, and the statement then covers the rows of every list.
QString ListCodeCondition(const TStokFiyatMas& header) {
  return header.FiyatListeKodu.isEmpty() ? QString()
                                         : "WHERE FIYATLISTEKODU =" + SQLQuotedStr(header.FiyatListeKodu);
}

}  // namespace

// Keeps the row's address and not the row, so the caller has to keep the object alive as long as
// the unit.
bool TIsletmeData::AddSubeData(TSubeSecimData& row) {
  const QString code = QString::number(row.SubeKodu);
  if (SubeKodList.contains(code)) return false;
  SubeDataList.push_back(&row);
  SubeKodList << code;
  return true;
}

QString TSubeDataManager::BuildSubelerSQL(bool with_marker) {
  QStringList lines{
      "SELECT SB.ISLETME_KODU, SB.SUBE_KODU, SB.UNVAN, DETAYLI_FIAT_LISTESI FROM TBLSUBELER SB "};
  // The marker stands right after the FROM line because the text that replaces it is itself a join
  // and has to come before WHERE.
  const auto join = [&] {
    if (with_marker) lines << kMarker;
    lines << "INNER JOIN TBLPARAM PRM  ON (SB.SUBE_KODU = PRM.SUBE_KODU)";
  };
  if (GV().HoldingMi()) {
    join();
    lines << "WHERE AKTIF = 'E' AND (SB.SUBE_KODU>-1)";
  } else if (GV().MerkezMi) {
    lines = {"SELECT SB.ISLETME_KODU, SB.SUBE_KODU, UNVAN, DETAYLI_FIAT_LISTESI FROM TBLSUBELER SB "};
    join();
    lines << "WHERE (SB.SUBE_KODU>-1) AND SB.ISLETME_KODU = " + QString::number(GV().Isletme_Kodu) +
                 " AND AKTIF = 'E'";
  } else {
    join();
    lines << "WHERE SB.SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) + " AND AKTIF = 'E'";
  }
  lines << "ORDER BY SB.ISLETME_KODU, SB.SUBE_KODU";
  return lines.join("\r\n");
}

QString TSubeDataManager::BuildSubeSQL() const {
  const TStokFiyatMas& header = *FSubeSecimParams.CurrStokFiyatMas;
  switch (header.RecState) {
    case lftDurumInsert:
      return BuildSubelerSQL(false);
    case lftDurumInactive:
      return {};
    case lftDurumBrowse:
    case lftDurumEdit:
      break;
  }
  // A list common to branches is read from its own price rows, and the detail flag is the
  // session's, the same for each row.
  if (header.SubelerdeOrtak())
    return QStringList{
        "SELECT DISTINCT STOKFIAT.ISLETME_KODU, STOKFIAT.SUBE_KODU, STOKFIAT.KAYIT_SUBE_KODU, "
        "SB.UNVAN ",
        "," + SQLQuotedStr(GV().Detay_Fiyat_Listesi ? "E" : "H") + " DETAYLI_FIAT_LISTESI",
        "FROM TBLSTOKFIAT STOKFIAT",
        "INNER JOIN TBLSUBELER SB  ON (SB.SUBE_KODU = STOKFIAT.SUBE_KODU) ",
        ListCodeCondition(header),
        "ORDER BY STOKFIAT.ISLETME_KODU, STOKFIAT.SUBE_KODU"}
        .join("\r\n");
  // The outer join keeps branches without rows in this list; their SF columns come back null,
  // which FillSubeList reads as not chosen.
  const QString own =
      " LEFT OUTER JOIN (SELECT DISTINCT STOKFIAT.ISLETME_KODU, STOKFIAT.SUBE_KODU, "
      "STOKFIAT.KAYIT_SUBE_KODU \r\nFROM TBLSTOKFIAT STOKFIAT\r\nINNER JOIN TBLSUBELER SB  ON "
      "(SB.SUBE_KODU = STOKFIAT.SUBE_KODU) \r\n" +
      ListCodeCondition(header) + "\r\n) SF ON (SF.SUBE_KODU = SB.SUBE_KODU)";
  QString sql = BuildSubelerSQL(true);
  // The first FROM is that of the outer select, so the two columns land at the end of its column
  // list.
  sql.insert(sql.indexOf("FROM"), " , SF.ISLETME_KODU SF_ISLETME_KODU, SF.SUBE_KODU SF_SUBE_KODU ");
  return sql.replace(kMarker, own);
}

void TSubeDataManager::Cleanup() {
  FIsletmeList.clear();
  FSubeList.clear();
}

void TSubeDataManager::Calistir() {
  // An inactive header leaves the query as it was: the branches of the query before are read again.
  const bool inactive = FSubeSecimParams.CurrStokFiyatMas->RecState == lftDurumInactive;
  const QString sql = inactive ? last_sql_ : BuildSubeSQL();
  last_sql_ = sql;
  Cleanup();
  // An empty statement, as when the first run meets an inactive header, leaves both lists empty.
  if (!sql.isEmpty()) FillSubeList(sql);
}

void TSubeDataManager::FillSubeList(const QString& sql) {
  TXQuery rows(TXQuery::SQLWithNoLock(sql));
  if (!rows.Found()) return;
  const TStokFiyatMas& header = *FSubeSecimParams.CurrStokFiyatMas;
  const bool existing = header.RecState == lftDurumBrowse || header.RecState == lftDurumEdit;
  // Just the statement that BuildSubeSQL makes for a list not common to branches has these
  // columns.
  const bool own_branches = rows.FindField("SF_ISLETME_KODU") && rows.FindField("SF_SUBE_KODU");
  FIsletmeSubeDetaysizList.clear();
  int previous_unit = kNoUnit;
  TIsletmeData* unit = nullptr;
  for (const auto& row : rows) {
    auto branch =
        std::make_unique<TSubeSecimData>(TSubeSecimData{.IsletmeKodu = row["ISLETME_KODU"].AsInteger(),
                                                        .SubeKodu = row["SUBE_KODU"].AsInteger(),
                                                        .Unvan = row["UNVAN"].AsString(),
                                                        .Secim = header.RecState == lftDurumInsert});
    const bool detailed = Yes(row["DETAYLI_FIAT_LISTESI"].AsString());
    // For a list that is not yet stored, a branch without detailed lists is noted as text, unit 1
    // and branch 3 as "1=3", and gets no row.
    if (!detailed && !existing) {
      FIsletmeSubeDetaysizList << QString::number(branch->IsletmeKodu) + '=' +
                                      QString::number(branch->SubeKodu);
      continue;
    }
    if (existing && own_branches) {
      // The null test matters for branch 0, which a null read as 0 would otherwise match.
      branch->Secim = branch->IsletmeKodu == row["SF_ISLETME_KODU"].AsInteger() &&
                      branch->SubeKodu == row["SF_SUBE_KODU"].AsInteger() && !row["SF_SUBE_KODU"].IsNull();
      // A branch that holds rows of the list stays in it.
      if (branch->Secim) branch->IsEditable = false;
      if (!branch->Secim && !detailed) continue;
    } else if (existing && (branch->IsletmeKodu == -1 || branch->SubeKodu == -1)) {
      // This row is chosen and locked, so SetSubeDataValue refuses to untick it.
      branch->Secim = true;
      branch->IsEditable = false;
    }
    // The statements sort by unit, so a changed number means a new unit; unsorted rows would open
    // the same unit twice.
    if (branch->IsletmeKodu != previous_unit) {
      unit = FIsletmeList.emplace_back(std::make_unique<TIsletmeData>(branch->IsletmeKodu)).get();
    }
    // Moving the pointer leaves the row at the address the unit has just stored. A repeated branch
    // is refused and freed with the pointer.
    if (unit && unit->AddSubeData(*branch)) FSubeList.push_back(std::move(branch));
    previous_unit = unit ? unit->IsletmeKodu : previous_unit;
  }
}

bool TSubeDataManager::SubeSecim() const {
  return std::ranges::any_of(FSubeList, [](const auto& row) { return row->Secim; });
}

QVariant SubeDataValue(const std::vector<std::unique_ptr<TSubeSecimData>>& rows, int record, int column) {
  if (record < 0 || record >= int(rows.size())) return {};
  const TSubeSecimData& row = *rows[record];
  switch (column) {
    case 0:
      return row.Secim;
    case 1:
      return row.IsletmeKodu;
    case 2:
      return row.SubeKodu;
    case 3:
      return row.Unvan;
    case 4:
      return QString::number(row.IsletmeKodu) + '=' + QString::number(row.SubeKodu);
    default:
      return {};
  }
}

void SetSubeDataValue(std::vector<std::unique_ptr<TSubeSecimData>>& rows, int record, int column,
                      const QVariant& value) {
  // A write outside the rows, to another column or to a locked row is ignored without a message.
  if (record < 0 || record >= int(rows.size()) || column != 0 || !rows[record]->IsEditable) return;
  rows[record]->Secim = value.toBool();
}
