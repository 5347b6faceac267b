/*
 * Maintains detail codes, each a row of twelve accounts per branch, and the stock cards that refer
 * to them. DetailAccountColumns ties the index of an account to its column, and reading and
 * writing both follow it. Copying to other codes and transferring to other branches both take the
 * source from ReadSource and store it with WriteRow. The managers hold their lists in memory, and
 * a finished copy or transfer empties its list.
 */
#include "finance/accounting/detail_codes.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kSharedAccounts = 3407;
constexpr int kClosedToBranch = 3408;
constexpr int kInGroup = 1000;

// The session's branch condition comes without a leading AND, so callers place the AND themselves.
QString Branch() { return Session().WhereXValue(); }

// A text in parentheses is a list of values; each value goes into the statement quoted.
bool IsListText(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.startsWith(u'(') && trimmed.endsWith(u')');
}

// Turns ('A', B) into a list in which both values are quoted alike. Every comma separates two
// values, even one between quotes.
QString QuotedList(const QString& text) {
  QStringList values;
  for (QString value : text.trimmed().mid(1, text.trimmed().size() - 2).split(u',')) {
    value = value.trimmed();
    // Quotes already there are taken off and doubled ones made single, as SQLQuotedStr would
    // otherwise quote the value a second time.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
      value = value.mid(1, value.size() - 2).replace("''", "'");
    values.append(SQLQuotedStr(value));
  }
  return "(" + values.join(',') + ")";
}

// A blank filter gives an empty text, so the results can be joined without tests. The line starts
// with AND and needs a WHERE before it, hence the 1 = 1 in RefreshMuhStokDetayList.
QString FilterLine(const QString& column, const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  if (IsListText(text)) return " AND (" + column + " IN " + QuotedList(text) + ")";
  return " AND (" + column + " = " + SQLQuotedStr(text.trimmed()) + ")";
}

// Groups of at most a thousand values, each closed, joined by OR, the whole in parentheses.
QString InGroups(const QString& column, const QStringList& literals) {
  // 2500 values make three groups, of 1000, 1000 and 500. The outer parentheses keep the ORs from
  // reaching past the conditions joined with AND. An empty list would give "()", which is no
  // condition, so callers return before that.
  QStringList groups;
  for (int start = 0; start < literals.size(); start += kInGroup)
    groups.append(column + " IN (" + literals.mid(start, kInGroup).join(',') + ")");
  return "(" + groups.join(" OR ") + ")";
}

QString SourceColumns() {
  return "S_YEDEK1,SUBE_KODU,ISLETME_KODU,MUH_DETAYKOD," + DetailAccountColumns().join(',');
}

// Looks for the code under the session's branch condition. When there is no row, neither the
// source nor the business unit is changed.
bool ReadSource(int code, TMuhDetayData& source, int& business_unit) {
  TXQuery query;
  if (!query.RecSQL(TXQuery::SQLWithNoLock("SELECT " + SourceColumns() +
                                           " FROM STMUHDETAY WHERE MUH_DETAYKOD = " + QString::number(code) +
                                           " AND " + Branch())))
    return false;
  source.MuhDetayKod = code;
  source.MuhDetayAciklama = query["S_YEDEK1"].AsString();
  source.SubeKodu = query["SUBE_KODU"].AsInteger();
  business_unit = query["ISLETME_KODU"].AsInteger();
  for (int kind = 0; kind < kDetailAccountCount; ++kind)
    source.accounts[kind] = query[DetailAccountColumns()[kind]].AsString();
  return true;
}

// Writes the code's row of a branch: the accounts of an existing one, or a new row.
void WriteRow(int branch, int business_unit, int code, const QString& name, const TMuhDetayData& source) {
  // The test for the row and the update share this condition, so they address the same row.
  const QString where =
      " WHERE SUBE_KODU = " + QString::number(branch) + " AND MUH_DETAYKOD = " + QString::number(code);
  TXQuery query;
  QStringList sets;
  for (int kind = 0; kind < kDetailAccountCount; ++kind)
    sets.append(DetailAccountColumns()[kind] + " = " + SQLQuotedStr(source.accounts[kind]));
  // Used for the update alone; a new row gets its user and time in the KAYIT columns instead.
  const QString audit = ", DUZELTMEYAPANKUL = " + SQLQuotedStr(Session().Kavrel_User_Name.left(12)) +
                        ", DUZELTMETARIHI = " + DateTimeToSQLLiteral(true, Now());
  // Callers open a transaction before WriteRow, so this test and the write that follows belong
  // together.
  if (query.RecSQL("SELECT MUH_DETAYKOD FROM TBLSTMUHDETAY" + where)) {
    // An existing row keeps its name and business unit; only the accounts and the two audit
    // columns change.
    query.Execute("UPDATE TBLSTMUHDETAY SET " + sets.join(", ") + audit + where);
    return;
  }
  // The values must stay in the order of the column list below: branch, business unit, code, name,
  // the accounts, user, time.
  QStringList values{QString::number(branch), QString::number(business_unit), QString::number(code),
                     SQLQuotedStr(name)};
  for (const QString& account : source.accounts) values.append(SQLQuotedStr(account));
  values << SQLQuotedStr(Session().Kavrel_User_Name.left(12)) << DateTimeToSQLLiteral(true, Now());
  query.Execute("INSERT INTO TBLSTMUHDETAY (SUBE_KODU, ISLETME_KODU, MUH_DETAYKOD, S_YEDEK1, " +
                DetailAccountColumns().join(", ") + ", KAYITYAPANKUL, KAYITTARIHI) VALUES (" +
                values.join(", ") + ")");
}

// Collects the first field from the query's current row onwards and leaves the query at its end.
QStringList Found(TXQuery& query) {
  QStringList accounts;
  for (; !query.Eof(); query.Next()) accounts.append(query.Field(0).AsString());
  return accounts;
}

}  // namespace

// The position of a column is also the index into accounts and the value of TMuhDetaySahaTip, so a
// reordering here would put accounts into the wrong columns unless the enumeration changed with
// it.
const QStringList& DetailAccountColumns() {
  static const QStringList kColumns{"ALIS_HESABI",   "ALISTAN_IADE",  "SATIS_HESABI",  "SATISTAN_IADE",
                                    "SATIS_DIGER_1", "SATIS_DIGER_2", "SATIS_DIGER_3", "SATIS_DIGER_4",
                                    "SATIS_DIGER_5", "SATIS_DIGER_6", "SATIS_DIGER_7", "SATIS_DIGER_8"};
  return kColumns;
}

// Empty accounts are quoted like the others, so the list has one literal per kind and an IN around
// it is never left empty.
QString TMuhDetayData::HesKodList() const {
  QStringList literals;
  for (const QString& account : accounts) literals.append(SQLQuotedStr(account));
  return literals.join(',');
}

// Only the value is quoted; table and field go into the statement as they are and must be valid
// names. A value in parentheses matches when any one of its items is found.
bool DegerVarMi(const QString& table, const QString& field, const QString& value) {
  const QString condition = IsListText(value) ? "(" + field + " IN " + QuotedList(value) + ")"
                                              : "(" + field + " = " + SQLQuotedStr(value.trimmed()) + ")";
  TXQuery query;
  return query.RecSQL(TXQuery::SQLWithNoLock("SELECT " + field + " FROM " + table + " WHERE " + condition));
}

// The code decides which cards come out ticked, while the filters decide which are listed. The
// filters have a detail code of their own, used only for the choice of mapped cards.
void TMuhStokDetayManager::RefreshMuhStokDetayList(int code) {
  code_ = code;
  MuhStokDetayList.clear();
  QString sql = "SELECT STSABIT.STOK_KODU, STSABIT.STOK_ADI, MUH_DETAYKODU FROM STSABIT WHERE 1 = 1";
  if (const TMuhStokDetayParams* filters = MuhStokDetayParams) {
    sql += FilterLine("STOK_KODU", filters->StokKodu) + FilterLine("GRUP_KODU", filters->GrupKodu) +
           FilterLine("KOD_1", filters->Kod1) + FilterLine("KOD_2", filters->Kod2) +
           FilterLine("KOD_3", filters->Kod3) + FilterLine("KOD_4", filters->Kod4) +
           FilterLine("KOD_5", filters->Kod5);
    if (filters->Durum == muhstdetcondOnlyMapped)
      sql += " AND MUH_DETAYKODU = " + QString::number(filters->MuhDetayKod);
  }
  for (const auto& row : TXQuery(sql)) {
    TMuhStokDetay card{.StokKodu = row.Field(0).AsString(),
                       .StokAd = row.Field(1).AsString(),
                       .MuhDetayKod = row.Field(2).AsInteger()};
    // Cards that already carry the code start as selected and unchanged.
    if (card.MuhDetayKod == code) {
      card.Secim = true;
      card.Status = muhstdetstatusNoChange;
    }
    MuhStokDetayList.push_back(card);
  }
}

bool TMuhStokDetayManager::SaveMuhStokDetayList(int code, const QStringList& stocks) {
  // Without this return, InGroups would make a condition with nothing in it.
  if (stocks.isEmpty()) return false;
  QStringList literals;
  for (const QString& stock : stocks) literals.append(SQLQuotedStr(stock));
  Transaction transaction;
  TXQuery query;
  // Gives all the listed stocks the code in one statement, whatever code they had before.
  query.Execute("UPDATE STSABIT SET MUH_DETAYKODU = " + QString::number(code) + " WHERE 1=1 AND " +
                InGroups("STOK_KODU", literals));
  transaction.Commit();
  return true;
}

// The pointer leads into the list and holds only until entries are added or removed.
TMuhDetay* TMuhDetayOprManager::FindMuhDetayData(int code) {
  for (TMuhDetay& target : MuhDetayList)
    if (target.MuhDetayKod == code) return &target;
  return nullptr;
}

void TMuhDetayOprManager::DeleteMuhDetayData(int code) {
  std::erase_if(MuhDetayList, [code](const TMuhDetay& target) { return target.MuhDetayKod == code; });
}

// Does not read anything: it empties the targets when the code changes or a refresh is asked for.
// Calling it again with the same code keeps the targets collected so far.
void TMuhDetayOprManager::RefreshMuhDetayList(int code, bool refresh) {
  if (!refresh && code == code_) return;
  code_ = code;
  MuhDetayList.clear();
}

// Copies the accounts to every target code within the source's own branch. False means that the
// source was not found, in which case the targets stay, or that there were no targets.
bool TMuhDetayOprManager::CopyMuhDetay(int source_code) {
  TMuhDetayData source;
  int business_unit = 0;
  if (!ReadSource(source_code, source, business_unit)) return false;
  bool written = false;
  for (const TMuhDetay& target : MuhDetayList) {
    // Each target has its own transaction, so targets already committed stay written if a later
    // one fails.
    Transaction transaction;
    WriteRow(source.SubeKodu, business_unit, target.MuhDetayKod, target.MuhDetayAciklama, source);
    transaction.Commit();
    written = true;
  }
  MuhDetayList.clear();
  return written;
}

void TMuhDetaySubeManager::RefreshSubeList(int code, int source_branch) {
  // The list is kept as long as the code is the same; the source branch is not compared.
  if (code == code_) return;
  code_ = code;
  SubeList.clear();
  // The code is tested in the join's ON part, so a branch without it still gives a row, with -1 in
  // place of the code. In the WHERE part the test would drop those branches.
  QString sql =
      "SELECT SB.ISLETME_KODU, ADI, SB.SUBE_KODU, UNVAN, MERKEZMI," + SQLIsNullFuncName() +
      "(STMUHDETAY.MUH_DETAYKOD,-1) MUH_DETAYKOD FROM TBLSUBELER SB"
      " LEFT OUTER JOIN TBLSTMUHDETAY STMUHDETAY ON (SB.SUBE_KODU = STMUHDETAY.SUBE_KODU AND "
      "MUH_DETAYKOD =" +
      QString::number(code) +
      ") INNER JOIN TBLISLETMELER ON (TBLISLETMELER.ISLETME_KODU = SB.ISLETME_KODU) WHERE SB.AKTIF = 'E' "
      "AND TBLISLETMELER.AKTIF = 'E'";
  if (GV().HoldingMi())
    sql += " AND SB.ISLETME_KODU>-1";
  else if (GV().MerkezMi)
    sql += " AND SB.ISLETME_KODU=" + QString::number(GV().Isletme_Kodu);
  sql += " AND SB.SUBE_KODU <> " + QString::number(source_branch) + " ORDER BY SB.ISLETME_KODU, SB.SUBE_KODU";
  for (const auto& row : TXQuery(TXQuery::SQLWithNoLock(sql))) {
    // A branch that has the code already is shown ticked and cannot be edited.
    const bool has = row["MUH_DETAYKOD"].AsInteger() == code;
    SubeList.push_back({.IsletmeKodu = row["ISLETME_KODU"].AsInteger(),
                        .IsletmeAd = row["ADI"].AsString(),
                        .SubeKodu = row["SUBE_KODU"].AsInteger(),
                        .Unvan = row["UNVAN"].AsString(),
                        .Secim = has,
                        .IsEditable = !has});
  }
}

bool TMuhDetaySubeManager::SubeSecim() const {
  return std::any_of(SubeList.begin(), SubeList.end(),
                     [](const TMuhSubeSecimData& branch) { return branch.Secim; });
}

// Writes the source's accounts to each branch in turn and stops at the first obstacle. Branches
// written before that stay written, as each is committed by itself.
TMuhSubeOprResultData TMuhDetaySubeManager::TransferMuhDetay(int code, const std::vector<int>& branches) {
  TMuhSubeOprResultData result;
  TMuhDetayData source;
  int business_unit = 0;
  if (!ReadSource(code, source, business_unit)) return result;
  TXQuery check;
  // Tested once before any branch is written: an account that the chart assigns to a particular
  // branch, with SUBE_KODU other than -1, stops the whole transfer.
  check.RecSQL(TXQuery::SQLWithNoLock(
      "SELECT HESAP_KODU FROM MUPLAN WHERE (SUBE_KODU<>-1) AND HESAP_KODU IN (" + source.HesKodList() + ")"));
  if (const QStringList shared = Found(check); !shared.isEmpty()) {
    result = {msubectSubeOrtak, GetMessageText(kSharedAccounts) + "\n" + shared.join(','), msubeStop};
    return result;
  }
  for (const int branch : branches) {
    // Finds those of the source's accounts that TBLKODHARICHAR lists for this branch. The test
    // must come before the branch's write.
    check.RecSQL(TXQuery::SQLWithNoLock(
        "SELECT HESAP_KODU FROM TBLMUPLAN WHERE HESAP_KODU IN (SELECT KOD FROM TBLKODHARICHAR DENYL WHERE "
        "DENYL.TABLENAME = 'TBLMUPLAN' AND DENYL.SUBE_KODU = " +
        QString::number(branch) + ") AND HESAP_KODU IN (" + source.HesKodList() + ")"));
    if (const QStringList closed = Found(check); !closed.isEmpty()) {
      result = {msubectHaricSube,
                GetMessageText(kClosedToBranch, QString::number(branch)) + "\n" + closed.join(','),
                msubeStop};
      return result;
    }
    const auto listed =
        std::find_if(SubeList.begin(), SubeList.end(),
                     [branch](const TMuhSubeSecimData& data) { return data.SubeKodu == branch; });
    // The list already holds the business unit of the branches shown; the database is asked only
    // for a branch that is not in it.
    const int unit = listed != SubeList.end()
                         ? listed->IsletmeKodu
                         : QueryInt("SELECT ISLETME_KODU FROM TBLSUBELER WHERE SUBE_KODU = #0", branch);
    Transaction transaction;
    WriteRow(branch, unit, code, source.MuhDetayAciklama, source);
    transaction.Commit();
  }
  // Forgetting the code makes the next RefreshSubeList read again, even for the same code, so the
  // new rows show. A transfer that was stopped leaves the list as it was.
  code_ = -1;
  SubeList.clear();
  return result;
}

void TMuhDetayKodManager::RefreshMuhDetayKodList() {
  MuhDetayKodList.clear();
  for (const auto& row : TXQuery("SELECT MUH_DETAYKOD,S_YEDEK1,SUBE_KODU,ISLETME_KODU," +
                                 DetailAccountColumns().join(',') + " FROM STMUHDETAY WHERE " + Branch())) {
    TMuhDetayData data;
    data.MuhDetayKod = row["MUH_DETAYKOD"].AsInteger();
    data.MuhDetayAciklama = row["S_YEDEK1"].AsString();
    data.SubeKodu = row["SUBE_KODU"].AsInteger();
    for (int kind = 0; kind < kDetailAccountCount; ++kind)
      data.accounts[kind] = row[DetailAccountColumns()[kind]].AsString();
    MuhDetayKodList.push_back(data);
  }
}

bool TMuhDetayKodManager::MuhDetayKodSecim() const {
  return std::any_of(MuhDetayKodList.begin(), MuhDetayKodList.end(),
                     [](const TMuhDetayData& data) { return data.Secim; });
}

// As with FindMuhDetayData, the pointer is good only until the list is read again.
TMuhDetayData* TMuhDetayKodManager::FindMuhDetayKodData(int code) {
  for (TMuhDetayData& data : MuhDetayKodList)
    if (data.MuhDetayKod == code) return &data;
  return nullptr;
}

// Replaces an account in the chosen kinds and codes of the session's branch. True means that the
// statements ran, not that any row matched.
bool TMuhDetayKodManager::ChangeMuhDetayKodList(const QString& old_value, const QString& new_value,
                                                TMuhDetaySahaTipSet kinds, const std::vector<int>& codes) {
  if (codes.empty()) return false;
  QStringList literals;
  for (const int code : codes) literals.append(QString::number(code));
  // One transaction covers all kinds, so their changes are committed together.
  Transaction transaction;
  TXQuery query;
  for (int kind = 0; kind < kDetailAccountCount; ++kind) {
    if (!kinds.Has(static_cast<TMuhDetaySahaTip>(kind))) continue;
    const QString column = DetailAccountColumns()[kind];
    QString sql = "UPDATE STMUHDETAY SET " + column + "=" + SQLQuotedStr(new_value) + " WHERE " + Branch();
    // With an old value only columns that hold it change; without one, the new value replaces
    // whatever is there.
    if (!old_value.isEmpty()) sql += " AND (" + column + "=" + SQLQuotedStr(old_value) + ")";
    query.Execute(sql + " AND " + InGroups("MUH_DETAYKOD", literals));
  }
  transaction.Commit();
  return true;
}

// Takes the largest code whose digits start with the prefix and adds one: with 120 and 125 under
// prefix 12, the result is 126. There is no branch condition, so codes of all branches count.
// Nothing is reserved; the number is only worked out.
int NextDetailCode(const QString& prefix) {
  TXQuery query;
  query.RecSQL(TXQuery::SQLWithNoLock("SELECT MAX(MUH_DETAYKOD) FROM TBLSTMUHDETAY WHERE MUH_DETAYKOD LIKE " +
                                      SQLQuotedStr(prefix + '%')));
  return query.Field(0).AsInteger() + 1;
}

// Searches under the session's branch condition and leaves the name untouched when the code is not
// found there.
bool DetailCodeName(int code, QString& name) {
  TXQuery query;
  if (!query.RecSQL("SELECT S_YEDEK1 FROM STMUHDETAY WHERE " + Branch() +
                    " AND MUH_DETAYKOD = " + QString::number(code)))
    return false;
  name = query.Field(0).AsString();
  return true;
}
