#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/baselib/number_kinds.h"

enum TKavrel_GridColumType {
  CtypeNone,  // follows the data
  CtypeString,
  CtypeInt,
  CtypeDouble,
  CtypeDate,
  CtypeBoolean,  // a check box
  CtypeImage,
  CtypeDropDown,
  CtypeButtonEdit,  // a text with a small button at its end
  CtypeButton,      // a button that bears the column's title
};

// What the footer and the group rows show for a column.
enum TGridColumnFooterKind { fkNone, fkSum, fkMin, fkMax, fkCount, fkAvarage };

// A title from a message number, a text, or a text such as "#556" that names a message. It is looked up at
// once, so columns are declared inside functions.
struct ColumnTitle : QString {
  ColumnTitle() = default;
  ColumnTitle(int message);
  ColumnTitle(const QString& text);
  ColumnTitle(const char* text) : ColumnTitle(QString(text)) {}
};

struct DropDownItem {
  QVariant value;
  QString text;
};

// One column of any grid: {"DEPO_KODU", 556}, {"STHAR_NF", 1065, kdstFiyat},
// {.DataField = "INCKEYNO", .ColVisible = false}. Alignment and width follow from the data unless given.
struct GridColumn {
  QString DataField;  // the field or property shown; empty for a column that code fills
  ColumnTitle Title;
  TKDSType KDSType = kdstNone;
  TKavrel_GridColumType GridColumnType = CtypeNone;
  TGridColumnFooterKind FooterKind = fkNone;
  // A FormatFloat mask for the figure in the footer, such as "'Kayıt' : #,####"; empty: the column's format.
  QString FooterFormat;
  bool EnableEditing = false;
  bool ColVisible = true;  // the user cannot bring back a column that code has hidden
  bool ColEnabled = true;  // the cursor can rest on its cells
  int Width = 0;           // in pixels; 0 fits the contents
  Qt::Alignment Alignment = {};
  std::optional<int> Decimals;  // in place of those that the form has for KDSType
  std::vector<DropDownItem> Items;
  bool Sortable = true;
  bool Filterable = true;
  bool ColMaxWidth = false;     // grows with its longest text, up to 85% of the grid
  bool TakesSpareRoom = false;  // in place of the widest text column
  QColor Color;
  std::optional<QFont> Font;
  bool DrawGradient = false;
  bool DrawOddColor = true;
  QString EditMask;
  QString Name;  // the key of its values in a query's records when there is no DataField
  int Tag = 0;

  // How a check box is stored in a query's records.
  struct {
    QString False = "H";
    QString True = "E";
  } BoolToStr;

  QPointer<QWidget> FocusControl;  // the grid scrolls to the column when this control is entered
  QPointer<QWidget> Control;       // receives the column's value on a double click
  std::function<void(QWidget& control, const QVariant& value)> OnSetControlValues;

  // Sees what the user entered before it is stored. It may change the value, or throw to refuse it.
  std::function<void(int record, QVariant& value)> OnValidate;
  std::function<void(int record)> OnButtonClick;
  std::function<void(int record)> OnCellClick;
  // Makes and loads a control in place of the usual editor; its text is what the user entered.
  std::function<QWidget*(int record, QWidget* parent)> OnCreateEditor;
};

using GridColumns = std::vector<GridColumn>;
