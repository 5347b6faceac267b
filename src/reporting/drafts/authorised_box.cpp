/*
 * Builds the list of users or groups for a selection box and returns the ticked ones as
 * "number;branch" entries. ChooseAuthorised takes the rows from TKullanPEngine, and RowOf fills
 * them in the order in which ColumnsFor declares the columns, so the two must change together. The
 * last column holds the entry itself, which serves both for marking and for the result.
 */
#include "reporting/drafts/authorised_box.h"

#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/rights/user_list.h"
#include "core/session/session.h"

namespace {

QString BranchCaption() {
  switch (Session().KavrelPrg) {
    case npDazid:
      return GetMessageText(-5096);
    case npDemirbas:
    case npKWI:
      return GetMessageText(-784);
    case npPersonel:
      return GetMessageText(-2741);
    default:
      return {};
  }
}

std::vector<TGridColumn> ColumnsFor(TKullanpTip kind, bool show_branch) {
  std::vector<TGridColumn> columns;
  const auto column = [](const char* field, int caption, int width) {
    return TGridColumn{.FieldName = field, .Caption = caption, .Width = width};
  };
  if (kind == ktUser)
    columns = {column("KULNO", -531, 120), column("f2", -1318, 100), column("f3", -1538, 100),
               column("f4", -244, 100),    column("f5", -1536, 100), column("f6", -1541, 100)};
  else
    columns = {{.FieldName = "KULNO", .Caption = -531, .Visible = false},
               column("GRUPKODU", -244, 440),
               column("f5", -1536, 440)};
  columns.push_back(
      {.FieldName = "SUBEISYERI", .Caption = BranchCaption(), .Visible = show_branch, .Width = 120});
  columns.push_back({.FieldName = "KEY", .Visible = false, .Width = 120});
  return columns;
}

QString EntryOf(const TKullanP& user) {
  return JoinKulNoSubeIsyeri(QString::number(user.KULLANICI_NO), user.SUBEISYERI);
}

QStringList RowOf(const TKullanP& user, TKullanpTip kind) {
  QStringList row{QString::number(user.KULLANICI_NO), user.KULLANICI_ISIM, user.ISIM_SOYAD};
  if (kind == ktUser) row << user.GRUPKODU << user.GRUP_ISIM << user.EMAIL;
  return row << user.SUBEISYERI << EntryOf(user);
}

bool IsSessionUser(const TKullanP& user) {
  // The number alone does not decide: the branch or the name must agree as well, so a user of
  // another branch with the same number stays in the list.
  return user.KULLANICI_NO == Session().Kavrel_User &&
         (user.SUBEISYERI == Session().GetValue() ||
          DBCompareStr(user.KULLANICI_ISIM, Session().Kavrel_User_Name) == 0);
}

}  // namespace

std::optional<QStringList> ChooseAuthorised(TRaporTaslakYetkilendirmeTipi kind, const QStringList& entries,
                                            bool of_all_branches) {
  // Every kind but tytGrupBazinda lists users.
  const TKullanpTip listed = kind == tytGrupBazinda ? ktGroup : ktUser;
  TKullanPEngine users(
      {.by_branch = true,
       .branch_usage = of_all_branches ? skutDontUseSubeKoduRestriction : skutUseSubeKoduRestriction});
  users.Switch(listed);

  TKavGridBoxParams box;
  box.Caption = GetMessageText(-6346);
  box.Columns = ColumnsFor(listed, of_all_branches);
  // The returned values have the same form as `entries`, so a result can be passed in again as the
  // next preselection.
  box.ReturnField = "KEY";
  box.SelectionField = true;
  box.PreSelectedList = entries;
  box.Width = 800;
  box.Height = 400;
  box.ShowDefaultPopUp = false;
  box.ApplyBestFit = false;

  // Users neither authorise themselves nor lose, unseen, the entry that another gave them.
  QStringList own_entries;
  for (const TKullanP& user : users.List) {
    // Groups are all shown, the session user's own included.
    if (listed == ktGroup || !IsSessionUser(user))
      box.ListSource.push_back(RowOf(user, listed));
    else if (entries.contains(EntryOf(user)))
      own_entries.append(EntryOf(user));
  }
  // Cancelling gives no list at all, which differs from an empty list, the result of confirming
  // with nothing ticked.
  if (!KavGridBoxGoster(box) || !box.Confirmed()) return {};
  // If the session user is "12;1" and `entries` held it, it is added back here though the box
  // never showed it. If it was not held, nothing is added.
  return box.ResultValues() + own_entries;
}
