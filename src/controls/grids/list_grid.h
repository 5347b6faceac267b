#pragma once

#include <QJsonObject>

#include "controls/grids/grid.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

class TXQuery;

// One record of a query, in memory.
class TQueryData {
 public:
  // The default when there is no such value. Names ignore case.
  QVariant GetValueDef(const QString& name, const QVariant& fallback = {}) const;
  void SetValue(const QString& name, const QVariant& value);
  QJsonObject ToJson() const;

  QVariantHash Values;
};

// What a column's DataField can name in an item of a list: a data member, which can also be edited, or
// anything that can be called with the item. {"StokKodu", &Line::code}, {"Tutar", &Line::Amount}
template <typename Item>
struct ListProperty {
  template <typename Accessor>
  ListProperty(QString property_name, Accessor accessor) : name(std::move(property_name)) {
    using Type = std::remove_cvref_t<std::invoke_result_t<Accessor, const Item&>>;
    read = [accessor](const Item& item) {
      if constexpr (std::is_enum_v<Type>)
        return QVariant(static_cast<int>(std::invoke(accessor, item)));
      else
        return QVariant::fromValue<Type>(std::invoke(accessor, item));
    };
    if constexpr (std::is_member_object_pointer_v<Accessor>)
      write = [accessor](Item& item, const QVariant& value) {
        std::invoke(accessor, item) = Convert<Type>(value);
      };
  }

  QString name;
  std::function<QVariant(const Item&)> read;
  std::function<void(Item&, const QVariant&)> write;

 private:
  template <typename Type>
  static Type Convert(const QVariant& value) {
    if constexpr (std::is_same_v<Type, bool>)
      return value.toBool();
    else if constexpr (std::is_enum_v<Type> || std::is_integral_v<Type>)
      return static_cast<Type>(VarToInt(value));
    else if constexpr (std::is_floating_point_v<Type>)
      return VarIsDate(value) ? VarToDateTime(value) : VarToFloat(value);
    else
      return value.value<Type>();
  }
};

// The items of a caller's list, read and written in place.
template <typename Item>
class TKavrelListDataSource : public GridSource {
 public:
  TKavrelListDataSource(std::vector<Item>& items, std::vector<ListProperty<Item>> properties)
      : items_(items), properties_(std::move(properties)) {}

  void Bind(const GridColumns& columns) override {
    of_column_.clear();
    for (const GridColumn& column : columns) {
      const auto found = std::ranges::find_if(
          properties_, [&](const auto& property) { return SameText(property.name, column.DataField); });
      of_column_.push_back(found == properties_.end() ? nullptr : &*found);
    }
  }
  int RecordCount() const override { return static_cast<int>(items_.size()); }
  QVariant Value(int record, int column) const override {
    return of_column_[column] ? of_column_[column]->read(items_[record]) : QVariant();
  }
  void SetValue(int record, int column, const QVariant& value) override {
    if (record < RecordCount() && of_column_[column] && of_column_[column]->write)
      of_column_[column]->write(items_[record], value);
  }
  void DeleteRecord(int record) override { items_.erase(items_.begin() + record); }

 private:
  std::vector<Item>& items_;
  std::vector<ListProperty<Item>> properties_;
  std::vector<const ListProperty<Item>*> of_column_;
};

// The grid of the newer screens: typed, editable columns over cells that code fills, over a list, or over a
// copy of a query's records. The record is the index in the list.
class TKavrelCxGrid : public TGrid {
 public:
  using TGrid::TGrid;

  // The list stays the caller's and must outlive the binding; call ApplyChanges after changing it.
  template <typename Item>
  void BindToList(std::vector<Item>& items,
                  std::vector<ListProperty<std::type_identity_t<Item>>> properties) {
    SetSource(std::make_unique<TKavrelListDataSource<Item>>(items, std::move(properties)));
  }
  void BindToQuery(TXQuery& query);
  TNotifyEvent OnAfterBind;
  // The records of a statement; a grid without columns gets one a field. Setting the text that it has
  // changes nothing, and an empty text empties the grid.
  const QString& SQLText() const { return sql_text_; }
  void SetSQLText(const QString& sql);
  // Reads the records of the statement again.
  void Refresh();
  void ApplyChanges() { RecordsChanged(); }

  // The first selected record; -1 when there is none.
  int SelectedIndex() const;
  // The records of BindToQuery; null outside them.
  TQueryData* GetItem(int record) const;
  TQueryData* SelectedItem() const { return GetItem(SelectedIndex()); }

  // By row on the screen; a group row reads 0.
  QVariant GetCells(int column, int row) const;
  void SetCellValue(int column, int row, const QVariant& value);
  // By record; unbound cells grow to hold it.
  void SetCells(int column, int record, const QVariant& value) { SetValue(record, column, value); }
  int RowCount() const { return ViewRowCount(); }
  void SetRowCount(int records);
  // Asks OnDataDelete, which keeps the record by answering false.
  void DeleteRow(int record);
  std::function<bool(int record)> OnDataDelete;
  void ClearItems();

  // Clears the filter and goes to the record.
  void SelectRow(int record);
  void DeSelectRow(int row) { SetRowSelected(row, false); }

  // Gives each column's Control its value in the selected record, as a double click does.
  void SetControlValues();
  void DblClick() override;

  QString GetRegKey() const override;

 private:
  void ReadSQL();

  QString sql_text_;
};
