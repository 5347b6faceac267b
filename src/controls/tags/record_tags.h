#pragma once

#include <QStringList>
#include <optional>
#include <vector>

// The free-text tags of records and menu programs. A tag is stored once, with a row for each of its uses.

enum TKavrelTagType { kttData, kttMenu };

// "D" and "M", as TAGTYPE holds them.
QString TagTypeLetter(TKavrelTagType type);

// A table of the tagged record, and the view through which it is read.
struct TKavrelTagDetailItemTableViewInfo {
  QString TableName;
  QString ViewName;
};
using TKavrelTagDetailItemTableViewInfos = std::vector<TKavrelTagDetailItemTableViewInfo>;

// One use of a tag.
struct TKavrelTagDetailItem {
  TKavrelTagType TagType = kttData;
  int ModulNo = 0;
  int ProgramNo = 0;
  // The record's keys with "#$$#" between them, or the program's caption.
  QString TaggedData = {};
  // {"DisplayText": ...}
  QString ParamVal = {};
  TKavrelTagDetailItemTableViewInfos TableViewList = {};
  // 0 until it is saved.
  int Inckeyno = 0;

  // For a record, and for a menu program; each does nothing to the other type.
  void PrepareData(const QStringList& keys, const QList<std::pair<QString, QString>>& tables_and_views);
  void PrepareData(const QString& menu_caption);
  void Delete() const;
};

struct TKavrelTag {
  QString TagValue;
  std::vector<TKavrelTagDetailItem> Items = {};
  int TagId = -1;

  // Nothing when the tag has no use in that module and program; -1 stands for any.
  static std::optional<TKavrelTag> GetTag(const QString& value, bool load_details, int module, int program);

  // Writes the tag and its uses, all or nothing.
  void SaveOrUpdate();
  // With all its uses, in every program.
  void Delete() const;
  // Deletes a use, and every tag that is left without one.
  static void DeleteTagTra(int use);
  static void DeleteTagTraTableViews(int use);
};

// An empty text and -1 match anything.
struct TagFilter {
  int module = -1;
  int program = -1;
  QString type_letter = {};
  QString tag = {};
  QString tagged_data = {};
  QString parameter = {};
};

struct TKavrelTagList : std::vector<TKavrelTag> {
  // In alphabetical order, each with all its uses in the filter's module and program.
  static TKavrelTagList GetTags(const TagFilter& filter);
};
