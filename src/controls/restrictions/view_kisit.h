#pragma once

#include "controls/edits/control_values.h"
#include "controls/edits/typed_edit.h"
#include "controls/restrictions/restriction.h"
#include "platform/ui/containers.h"
#include "platform/ui/node.h"

class QLabel;
class TGrid;
class TPopupMenu;

// The editor of a Restriction: a page of conditions, a page of order fields, and the result in words.
//
//   ViewKisit("StokKisit").As(restriction_)
//   TXQuery fields("SELECT * FROM STOKANA WHERE 1=2");
//   restriction_->Activate(fields, descriptions, "STOKANA");
//   ... " WHERE " + restriction_->SQLTxt()
class TViewKisit : public TPanel, public ILookUpSetValue {
 public:
  explicit TViewKisit(QWidget* parent = nullptr);
  ~TViewKisit() override;

  // Starts empty on the dataset's fields; the dataset is opened if need be, and not needed afterwards.
  void Activate(TDataSet& dataset, const QStringList& descriptions = {}, const QString& prefix = {});
  void DeActivate();
  bool Activated() const { return activated_; }
  QStringList GetFieldList() const;

  // Adds a condition on the field of this description or name; otNone leaves the rest to the user.
  void AddFilter(const QString& field, TOperatorType op = otNone, const QString& value1 = {},
                 const QString& value2 = {});

  // Hiding one page shows the other.
  void SetShowWhereTab(bool shown);
  void SetShowOrderTab(bool shown);
  void SetValueColWidth(int width);
  void SetFixFldList(const QStringList& field_names);
  bool UseEmptyOpr = false;  // read by Activate

  // See Restriction. These first take in a value that is still being typed.
  QString SQLTxt() { return Model().SQLTxt(); }
  QString OrderTxt() { return Model().OrderTxt(); }
  QString UserSQLTxt() { return Model().UserSQLTxt(); }
  QString UserOrderTxt() { return Model().UserOrderTxt(); }
  QString UsedFldNames() { return Model().UsedFldNames(); }
  QString UsedOrderNames() { return Model().UsedOrderNames(); }
  QString XMLData() { return Model().XMLData(); }
  QString FullData() { return Model().FullData(); }
  const Restriction& Model();
  // These do nothing before Activate.
  void SetXMLData(const QString& xml);
  void SetFullData(const QString& text);

  // Whether the user has changed anything since it was last set.
  bool DataChanged() const { return changed_; }
  TNotifyEvent OnChangeData;
  // Gives the values a button that asks this for a value.
  std::function<void(const Restriction::Field& field, QString& value)> OnNeedGuide;

  void SetLookUpValue(const QString& value) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class ConditionSource;
  class OrderSource;

  void SetUpConditions();
  void SetUpOrder();
  void BuildMenu();
  void FillChoices();
  QWidget* CreateValueEditor(int row, const QString& text, QWidget* parent) const;
  void AskGuide(int row, int column);

  bool OnConditionPage() const;
  TGrid& CurrentGrid() const;
  bool GridKeyDown(const QKeyEvent& key);
  bool CanMove(int step) const;
  void MoveRow(int step);
  void InsertRow(int row);
  void DeleteRow();
  void ClearCells();
  void ToggleSentence();

  void Changed(int row_to_focus = -1);
  void Reload();
  void ShowState();
  void ShowSentence();
  void ShowTabs();

  Restriction model_;
  TPageControl* pages_ = nullptr;
  TGrid* conditions_ = nullptr;
  TGrid* order_ = nullptr;
  QWidget* sentence_panel_ = nullptr;
  QLabel* sentence_image_ = nullptr;
  QLabel* sentence_ = nullptr;
  QWidget* move_up_ = nullptr;
  QWidget* move_down_ = nullptr;
  bool show_where_ = true;
  bool show_order_ = true;
  bool activated_ = false;
  bool changed_ = false;
};

WidgetNode<TViewKisit> ViewKisit(const QString& name);

// The kind of edit that takes a value of the field type.
TTypeOfField DataTypeToKavEdtType(TFieldType type);
