/*
 * Stores a grid's layout as a JSON text in the settings registry and applies it again later.
 * GetRegKey builds the name under which load, save and delete find the same entry, from the form's
 * class, the session and the grid's name. LayoutText and ApplyLayoutText are a pair: a member
 * written by one has to be read by the other. Columns, sort and groups are stored by column index,
 * which is valid only while the grid has the same fields in the same order.
 */
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>

#include "controls/grids/grid.h"
#include "controls/grids/query_json.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "scripting/bridge/settings_registry.h"

// The key has six parts joined by underscores. The text used without a session keeps that form,
// with empty database and user names and the numbers 0, -1 and -1.
QString TGrid::SessionKey() const {
  const TBasisClass* session = CurrentBasisClass;
  if (!session) return '_' + objectName() + "__0_-1_-1";
  // The session's numbers are still another form's while this one is appearing.
  TForm* form = ParentForm(this);
  // The form is first asked whether it answers at all, since a 0 from SendMessage could be either
  // a real number or no answer. If it does not answer, the session's number is used.
  const auto ask = [form](FormDecimalsQuery query, int fallback) {
    const bool answers = SendMessage(form, kFormDecimalsMessage, kQueryAnswers) != 0;
    return QString::number(answers ? SendMessage(form, kFormDecimalsMessage, query) : fallback);
  };
  return QStringList{session->DataBaseName,
                     objectName(),
                     session->Kavrel_User_Name,
                     QString::number(session->KavrelPrgId),
                     ask(kQueryModule, session->Kavrel_Modul),
                     ask(kQueryProgram, session->Kavrel_Program)}
      .join('_');
}

QString TGrid::GetRegKey() const {
  const TForm* form = ParentForm(this);
  return "KHELPER_" + (form ? ClassNameOf(*form) : QString()) + '_' + SessionKey();
}

bool TGrid::LoadLayoutGrid() {
  const ProfileScope timing("TGrid.LoadLayoutGrid");
  if (!LayoutFromRegistry || !CurrentBasisClass) return false;
  const QString key = GetRegKey();
  KavrelRegistry registry;
  registry.OpenKey(key);
  // A missing or unusable text gives false and leaves the grid as it was. AfterLoadLayout runs in
  // both cases, so layout_loaded_ is set before it.
  layout_loaded_ = ApplyLayoutText(registry.ReadString(key));
  AfterLoadLayout();
  return layout_loaded_;
}

void TGrid::SaveLayoutGrid() {
  const ProfileScope timing("TGrid.SaveLayoutGrid");
  if (!LayoutFromRegistry) return;
  const QString key = GetRegKey();
  KavrelRegistry registry;
  registry.OpenKey(key);
  registry.WriteString(key, LayoutText());
  AfterSaveLayout();
}

void TGrid::DeleteLayoutGrid() {
  const ProfileScope timing("TGrid.DeleteLayoutGrid");
  if (!LayoutFromRegistry) return;
  DeleteSetting(GetRegKey());
  AfterDeleteLayout();
}

void TGrid::DeleteSetting(const QString& key) {
  ExecuteSQL("DELETE FROM " + KavrelTableName("KAVRELREGISTRY") + " WHERE  REGNAME = $0", AsciiUpper(key));
}

// The array follows the column index, and "position" holds the place on screen. A width is written
// only if the user chose it; when it is missing, ApplyLayoutText reads 0 and takes the column as
// not sized by the user.
QString TGrid::LayoutText() const {
  QJsonArray columns;
  for (int column = 0; column < ColumnCount(); ++column) {
    const ColumnState& state = states_[column];
    QJsonObject stored{{"field", AsciiUpper(ColumnAt(column).DataField)},
                       {"position", Table().horizontalHeader()->visualIndex(column)},
                       {"hidden", state.hidden},
                       {"footer", ColumnAt(column).FooterKind}};
    if (state.sized_by_user) stored["width"] = state.width;
    if (arrangement_.filters.contains(column)) stored["filter"] = FilterOf(column).ToJson();
    columns.append(stored);
  }
  QJsonArray sort;
  for (const SortKey& key : arrangement_.sort) sort.append(QJsonArray{key.column, key.descending});
  QJsonArray groups;
  for (const int column : arrangement_.groups) groups.append(column);
  // The settings table keeps texts in the Turkish code page, in which not every filter can be written.
  return ToAsciiJson({{"columns", columns},
                      {"sort", sort},
                      {"groups", groups},
                      {"groupBox", GroupBoxShown()},
                      {"filterRow", FilterRowShown()}});
}

bool TGrid::ApplyLayoutText(const QString& text) {
  const QJsonObject layout = QJsonDocument::fromJson(text.toUtf8()).object();
  const QJsonArray columns = layout["columns"].toArray();
  // All checks come before the first change, so a refused layout is not applied in part. Text that
  // is not JSON ends here as an empty array, and the equal count makes the indexing below valid.
  if (columns.isEmpty() || columns.size() != ColumnCount()) return false;
  for (int column = 0; column < ColumnCount(); ++column)
    if (!SameText(columns[column]["field"].toString(), ColumnAt(column).DataField)) return false;

  // Sorted by stored position, the columns are moved to places 0, 1, 2 and so on. Stored positions
  // 2, 0, 1 put column 1 first, then 2, then 0. Gaps do no harm, and columns with equal positions
  // keep their index order.
  std::multimap<int, int> column_at;
  arrangement_.filters.clear();
  for (int column = 0; column < ColumnCount(); ++column) {
    const QJsonValue stored = columns[column];
    const int width = stored["width"].toInt();
    states_[column] = {.width = width, .sized_by_user = width > 0, .hidden = stored["hidden"].toBool()};
    // The number comes from stored text, so it is brought into the range of the footer kinds
    // before the cast.
    SetFooterKind(column, static_cast<TGridColumnFooterKind>(
                              std::clamp<int>(stored["footer"].toInt(), fkNone, fkAvarage)));
    column_at.emplace(stored["position"].toInt(), column);
    const ColumnFilter filter = ColumnFilter::FromJson(stored["filter"].toObject());
    // A filter on a column that may not be seen is dropped, as it would hide rows with nothing on
    // screen to explain it.
    if (!filter.IsEmpty() && ColumnAt(column).ColVisible) arrangement_.filters[column] = filter;
  }
  int position = 0;
  for (const auto& entry : column_at) MoveColumn(entry.second, position++);

  std::vector<SortKey> sort;
  for (const QJsonValue key : layout["sort"].toArray()) sort.push_back({key[0].toInt(-1), key[1].toBool()});
  std::vector<int> groups;
  for (const QJsonValue group : layout["groups"].toArray()) {
    // A group's caption would show the values of a column that the user may no longer see.
    const int column = group.toInt(-1);
    if (column >= 0 && column < ColumnCount() && ColumnAt(column).ColVisible) groups.push_back(column);
  }
  GroupBy(std::move(groups));
  SortBy(std::move(sort));
  ShowGroupBox(layout["groupBox"].toBool());
  // Restored filters bring the filter row with them, even if it was stored as hidden, so the user
  // can see why rows are missing.
  ShowFilterRow(layout["filterRow"].toBool() || !arrangement_.filters.empty());
  return true;
}
