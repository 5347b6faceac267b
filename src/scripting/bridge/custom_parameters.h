#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <typeindex>

// The company's own program switches and values (PRGOZELPRM), by group and key; both are case-sensitive.
class TCustomPrm {
 public:
  struct Item {
    QString group;
    QString key;
    QString value;
  };

  // Forgets everything, internal objects included, and reads the rows of the session's company again.
  void LoadPrgItems();
  // An existing item keeps its value.
  void AddPrgItem(const QString& group, const QString& key, const QString& value = {});
  const QList<Item>& Items() const { return items_; }

  // A switch is on when its row exists, whatever the value.
  bool FindGrpVal(const QString& group, const QString& key) const;
  // The same, for names given as UTF-8.
  bool FindSwitch(QUtf8StringView group, QUtf8StringView key) const;
  QString Get_GrpStrValue(const QString& group, const QString& key) const;
  // These three throw EConvertError for a missing or malformed value.
  int Get_GrpIntVal(const QString& group, const QString& key) const;
  double Get_GrpDblVal(const QString& group, const QString& key) const;
  double Get_GrpDateVal(const QString& group, const QString& key) const;

  // By the full key: the group, an escape character and the key, or a bare name.
  QString Get_Value(const QString& full_key) const;
  void Set_Value(const QString& full_key, const QString& value);

  // The session's one object of a type, made on first use and kept until the parameters are loaded
  // again. What a session has read from its company lives here, so that no other company sees it.
  template <typename Object>
  Object& InternalObject() {
    const auto make = []() -> std::shared_ptr<void> { return std::make_shared<Object>(); };
    return *static_cast<Object*>(FindOrMake(typeid(Object), make));
  }

 private:
  void Add(const QString& full_key, Item item);
  void* FindOrMake(std::type_index type, std::shared_ptr<void> (*make)());

  QList<Item> items_;
  QHash<QString, qsizetype> positions_;
  std::map<std::type_index, std::shared_ptr<void>> objects_;
};
