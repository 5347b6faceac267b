/*
 * Loads users or groups into List and finds them there. With prepare_data the constructor loads
 * all users and a finder never queries; without it, the finders that take a kind search the list
 * first, load the matching rows on a miss and search again. The options choose the table and
 * columns, and each query returns the same column names, so that UserOf can read any of them.
 */
#include "core/rights/user_list.h"

#include <algorithm>

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

// Starts from 1=1 so that every further part can be added with AND. The branch restriction applies
// when it is asked for, and also by default to lists by branch; skutDontUseSubeKoduRestriction
// turns it off.
QString Condition(const UserListOptions& options, const QString& filter) {
  const bool own_branch = options.branch_usage == skutUseSubeKoduRestriction ||
                          (options.by_branch && options.branch_usage == skutNone);
  QString condition = "WHERE 1=1";
  if (!filter.isEmpty()) condition += " AND " + filter;
  if (own_branch) condition += " AND " + Session().WhereXValue();
  return condition;
}

QString BranchColumn(const UserListOptions& options) {
  return options.by_branch ? Session().GetTblWhrFN() : "NULL";
}

// By branch, the rows come straight from REHKULLANP. Otherwise REHKULLANPALL is grouped to one row
// per person, and the sign-on id takes the place of the user number. The detail columns must then
// stand in the GROUP BY too, but only when they are really selected and not NULL.
QString UsersSQL(const UserListOptions& options, const QString& filter) {
  const QString details =
      options.names_only ? "NULL EMAIL,NULL GRUP_ISIM,NULL CEPTEL" : "EMAIL,GRUP_ISIM,CEPTEL";
  const QString columns =
      "KULLANICI_ISIM,ISIM_SOYAD,SSOUSERID," + BranchColumn(options) + " SUBEISYERI," + details;
  if (options.by_branch)
    return FormatSQL("SELECT KULLANICI_NO,GRUP_KODU,#0 FROM REHKULLANP #1 #2 ORDER BY KULLANICI_ISIM",
                     columns, NoLockHint(), Condition(options, filter));
  return FormatSQL(
      "SELECT SSOUSERID KULLANICI_NO,0 GRUP_KODU,#0 FROM REHKULLANPALL #1 #2 "
      "GROUP BY KULLANICI_ISIM,ISIM_SOYAD,SSOUSERID#3 ORDER BY KULLANICI_ISIM",
      columns, NoLockHint(), Condition(options, filter), options.names_only ? "" : "," + details);
}

QString GroupsSQL(const UserListOptions& options, const QString& filter) {
  // Groups are the rows numbered below -1. The contact columns are selected as NULL only to give
  // UserOf the names it reads.
  return FormatSQL(
      "SELECT KULLANICI_NO,KULLANICI_ISIM,ISIM_SOYAD,GRUPKODU GRUP_KODU,SSOUSERID,#0 SUBEISYERI,"
      "NULL EMAIL,NULL GRUP_ISIM,NULL CEPTEL FROM KULLANP #1 #2 AND KULLANICI_NO<-1 ORDER BY KULLANICI_ISIM",
      BranchColumn(options), NoLockHint(), Condition(options, filter));
}

// A column that is NULL in every row has no text type, and would read as "0".
QString TextOf(const TField& field) { return field.IsNull() ? QString() : field.AsString(); }

TKullanP UserOf(const TDataSet& row) {
  return {.KULLANICI_NO = row["KULLANICI_NO"].AsInteger(),
          .KULLANICI_ISIM = TextOf(row["KULLANICI_ISIM"]),
          .ISIM_SOYAD = TextOf(row["ISIM_SOYAD"]),
          .GRUPKODU = TextOf(row["GRUP_KODU"]),
          .SSOUSERID = row["SSOUSERID"].AsInteger(),
          .GRUP_ISIM = TextOf(row["GRUP_ISIM"]),
          .EMAIL = TextOf(row["EMAIL"]),
          .CEPTEL = TextOf(row["CEPTEL"]),
          .SUBEISYERI = TextOf(row["SUBEISYERI"])};
}

// Returns a pointer into the deque. Appending to a deque leaves references to its elements valid,
// so pointers handed out earlier survive a later Load that only adds rows; a vector could move
// them.
template <typename Predicate>
TKullanP* FindIn(std::deque<TKullanP>& list, Predicate matches) {
  const auto found = std::ranges::find_if(list, matches);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

TKullanPEngine::TKullanPEngine(const UserListOptions& options) : options_(options) {
  if (options_.prepare_data) Switch(ktUser);
}

void TKullanPEngine::Switch(TKullanpTip kind) {
  ClearList();
  kind_ = kind;
  Load(kind);
}

void TKullanPEngine::Load(TKullanpTip kind, const QString& filter) {
  // Rows of the same kind are added to the list, while a change of kind drops the old rows and
  // with them every pointer to them.
  if (kind != kind_) ClearList();
  for (const auto& row : TXQuery(kind == ktUser ? UsersSQL(options_, filter) : GroupsSQL(options_, filter)))
    List.push_back(UserOf(row));
}

TKullanP* TKullanPEngine::FindUserByKulNo(TKullanpTip kind, int number, const QString& branch) {
  const auto matches = [&](const TKullanP& user) {
    return user.KULLANICI_NO == number && (branch.isEmpty() || DBCompareStr(user.SUBEISYERI, branch) == 0);
  };
  // With everything loaded, a miss is final and null is returned without a query.
  if (TKullanP* user = FindIn(List, matches); user || options_.prepare_data) return user;

  // In a list of persons the number is the sign-on id.
  const bool by_person = kind == ktUser && !options_.by_branch;
  // The condition must use the table's own column, because KULLANICI_NO is only an alias in the
  // query for persons: number 42 becomes SSOUSERID=42 there and KULLANICI_NO=42 elsewhere.
  QString filter = FormatSQL("#0=#1", by_person ? "SSOUSERID" : "KULLANICI_NO", number);
  if (!branch.isEmpty()) filter += FormatSQL(" AND #0=$1", Session().GetTblWhrFN(), branch);
  Load(kind, filter);
  return FindIn(List, matches);
}

TKullanP* TKullanPEngine::FindUserByKavrelUserName(TKullanpTip kind, const QString& name) {
  if (TKullanP* user = FindUserByKavrelUserName(name); user || options_.prepare_data) return user;
  Load(kind, FormatSQL("KULLANICI_ISIM=$0", name));
  return FindUserByKavrelUserName(name);
}

TKullanP* TKullanPEngine::FindUserByKavrelUserName(const QString& name) {
  return FindIn(List, [&](const TKullanP& user) {
    // Either comparison is enough, so a name matches under the Turkish rules or under the general
    // ones.
    return SameTurkish(user.KULLANICI_ISIM, name) || SameText(user.KULLANICI_ISIM, name);
  });
}

TKullanP* TKullanPEngine::FindUserBySSOUserId(int id) {
  return FindIn(List, [id](const TKullanP& user) { return user.SSOUSERID == id; });
}

std::vector<TKullanP*> TKullanPEngine::GetUsersByGrupId(const QString& group) {
  std::vector<TKullanP*> members;
  for (TKullanP& user : List)
    if (SameText(user.GRUPKODU, group)) members.push_back(&user);
  return members;
}

QString TKullanPEngine::GetGrupKodById(int group) {
  return QueryString("SELECT KULLANICI_ISIM FROM KULLANP WHERE KULLANICI_NO = $0", group);
}

void TKullanPEngine::SelectAll(bool selected) {
  for (TKullanP& user : List) user.SECIM = selected;
}

bool TKullanPEngine::CheckControl() const { return std::ranges::any_of(List, &TKullanP::SECIM); }
