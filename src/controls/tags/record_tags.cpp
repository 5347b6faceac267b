#include "controls/tags/record_tags.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

namespace {

using Columns = std::vector<std::pair<const char*, QVariant>>;

QString DisplayParameter(const QString& text) {
  return QJsonDocument(QJsonObject{{"DisplayText", text}}).toJson(QJsonDocument::Compact);
}

QString AndNumber(const QString& column, int number) {
  return number == -1 ? QString() : FormatSQL(" AND " + column + "=#0", number);
}

QString AndText(const QString& column, const QString& text) {
  return text.isEmpty() ? QString() : FormatSQL(" AND " + column + "=$0", text);
}

// Returns the key that the row was given.
int InsertRow(const QString& table, const QString& key, const Columns& values) {
  TXQuery row;
  row.SetTable(table, {key});
  row.SequenceName = table + "_SEQ";
  row.GetLastRecordId = true;
  row.AfterInsertOpr = aiNone;
  row.RecSQL("SELECT * FROM " + table + " WHERE 1=2");
  row.Insert();
  for (const auto& [column, value] : values) row[column] = value;
  row.Post();
  return row.LastRecordId;
}

int SaveUse(int tag, const TKavrelTagDetailItem& use) {
  const QString type = TagTypeLetter(use.TagType);
  int key = QueryInt(
      "SELECT INCKEYNO FROM TBLHASHTAGTRA WHERE TAGID=#0 AND TAGGEDDATA=$1 AND MODULID=#2 AND PROGRAMID=#3 "
      "AND PARAMVALUE=$4 AND TAGTYPE=$5",
      tag, use.TaggedData, use.ModulNo, use.ProgramNo, use.ParamVal, type);
  if (key > 0)
    TKavrelTag::DeleteTagTraTableViews(key);
  else
    key = InsertRow("TBLHASHTAGTRA", "INCKEYNO",
                    {{"TAGID", tag},
                     {"TAGGEDDATA", use.TaggedData},
                     {"MODULID", use.ModulNo},
                     {"PROGRAMID", use.ProgramNo},
                     {"PARAMVALUE", use.ParamVal},
                     {"TAGTYPE", type}});
  for (const auto& [table, view] : use.TableViewList)
    InsertRow("TBLHASHTAGTRATABLEVIEW", "INCKEYNO",
              {{"TAGTRAID", key}, {"TABLENAME", table}, {"VIEWNAME", view}});
  return key;
}

TKavrelTagDetailItem UseOf(const TDataSet& row) {
  return {.TagType = row["TAGTYPE"].AsChar(u'D') == u'D' ? kttData : kttMenu,
          .ModulNo = row["MODULID"].AsInteger(),
          .ProgramNo = row["PROGRAMID"].AsInteger(),
          .TaggedData = row["TAGGEDDATA"].AsString(),
          .ParamVal = row["PARAMVALUE"].AsString(),
          .Inckeyno = row["TAGTRAID"].AsInteger()};
}

}  // namespace

QString TagTypeLetter(TKavrelTagType type) { return type == kttData ? "D" : "M"; }

void TKavrelTagDetailItem::PrepareData(const QStringList& keys,
                                       const QList<std::pair<QString, QString>>& tables_and_views) {
  if (TagType != kttData) return;
  TaggedData = keys.join("#$$#");
  ParamVal = DisplayParameter(keys.join(' '));
  for (const auto& [table, view] : tables_and_views) TableViewList.push_back({table, view});
}

void TKavrelTagDetailItem::PrepareData(const QString& menu_caption) {
  if (TagType != kttMenu) return;
  TaggedData = menu_caption;
  ParamVal = DisplayParameter(menu_caption);
}

void TKavrelTagDetailItem::Delete() const { ExecuteSQL("DELETE HASHTAGTRA WHERE INCKEYNO=#0", Inckeyno); }

std::optional<TKavrelTag> TKavrelTag::GetTag(const QString& value, bool load_details, int module,
                                             int program) {
  TXQuery rows(
      "SELECT HT.*,TRAT.TABLENAME,TRAT.VIEWNAME FROM HASHTAG HT "
      "LEFT JOIN HASHTAGTRATABLEVIEW TRAT ON TRAT.TAGTRAID=HT.TAGTRAID WHERE HT.TAG=$0" +
          AndNumber("HT.MODULID", module) + AndNumber("HT.PROGRAMID", program) + " ORDER BY HT.TAGTRAID",
      value);
  if (!rows.Found()) return {};
  TKavrelTag tag{.TagValue = rows["TAG"].AsString(), .TagId = rows["TAGID"].AsInteger()};
  if (!load_details) return tag;
  for (const auto& row : rows) {
    if (tag.Items.empty() || tag.Items.back().Inckeyno != row["TAGTRAID"].AsInteger())
      tag.Items.push_back(UseOf(row));
    if (const QString table = row["TABLENAME"].AsString(); !table.isEmpty())
      tag.Items.back().TableViewList.push_back({table, row["VIEWNAME"].AsString()});
  }
  return tag;
}

void TKavrelTag::SaveOrUpdate() {
  Transaction transaction;
  TagId = QueryInt("SELECT TAGID FROM TBLHASHTAGMAS WHERE TAG=$0", TagValue);
  if (TagId < 1) TagId = InsertRow("TBLHASHTAGMAS", "TAG", {{"TAG", TagValue}});
  for (TKavrelTagDetailItem& use : Items) use.Inckeyno = SaveUse(TagId, use);
  transaction.Commit();
}

void TKavrelTag::Delete() const { ExecuteSQL("DELETE HASHTAGMAS WHERE TAG=$0", TagValue); }

void TKavrelTag::DeleteTagTra(int use) {
  Transaction transaction;
  TKavrelTagDetailItem{.Inckeyno = use}.Delete();
  ExecuteSQL("DELETE FROM TBLHASHTAGMAS WHERE TAGID NOT IN (SELECT DISTINCT TAGID FROM TBLHASHTAGTRA)");
  transaction.Commit();
}

void TKavrelTag::DeleteTagTraTableViews(int use) {
  ExecuteSQL("DELETE HASHTAGTRATABLEVIEW WHERE TAGTRAID=#0", use);
}

TKavrelTagList TKavrelTagList::GetTags(const TagFilter& filter) {
  const QString conditions = AndNumber("MODULID", filter.module) + AndNumber("PROGRAMID", filter.program) +
                             AndText("TAGTYPE", filter.type_letter) + AndText("TAG", filter.tag) +
                             AndText("TAGGEDDATA", filter.tagged_data) +
                             AndText("PARAMVALUE", filter.parameter);
  TKavrelTagList tags;
  for (const QString& value :
       QueryStrings("SELECT DISTINCT TAG FROM HASHTAG WHERE 1=1" + conditions + " ORDER BY TAG"))
    if (auto tag = TKavrelTag::GetTag(value, true, filter.module, filter.program))
      tags.push_back(std::move(*tag));
  return tags;
}
