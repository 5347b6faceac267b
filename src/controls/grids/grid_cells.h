#pragma once

#include <memory>
#include <span>
#include <vector>

#include "controls/grids/grid_source.h"

// A grid's columns over its source: the value, text and kind of each cell. It knows no widget.
class GridCells {
 public:
  GridColumns columns;
  std::unique_ptr<GridSource> source = std::make_unique<MemorySource>();
  TKDSVal decimals = {};
  bool hide_zero_decimals = false;
  // May replace the text of a cell; filters and the order of texts then go by the new one.
  std::function<void(int record, int column, QString& text)> adjust_text;

  // Settles the kind of each column, after the columns or the records have changed.
  void DetectTypes();

  int ColumnCount() const { return static_cast<int>(columns.size()); }
  int RecordCount() const { return source->RecordCount(); }
  bool Exists(int record, int column) const;

  // NULL and empty outside the grid.
  QVariant Value(int record, int column) const;
  QString Text(int record, int column) const;
  bool Checked(int record, int column) const;

  TKavrel_GridColumType Type(int column) const;
  bool IsNumber(int column) const;
  // Numbers, dates and check boxes are ordered and compared by Magnitude, the rest by their texts.
  bool HasMagnitude(int column) const;
  std::optional<double> Magnitude(int record, int column) const;
  Qt::Alignment Alignment(int column) const;
  // None for a column without a number format.
  std::optional<int> Decimals(int column) const;

  QString Format(int column, const QVariant& value) const;
  // What the user typed as a value of the column's kind; throws EConvertError when it is none.
  QVariant Parse(int column, const QString& text) const;
  std::optional<double> ParseMagnitude(int column, const QString& text) const;

  // The column's footer kind over these records; NULL when there is nothing to show.
  QVariant Summary(int column, std::span<const int> records) const;
  QString SummaryText(int column, const QVariant& summary) const;
  // The same in the footer, where the column may have a format of its own.
  QString FooterText(int column, const QVariant& summary) const;

 private:
  // The texts that Format made for the first records of each column, each with the value and the column's
  // format that it was made of. A text is taken again only where all of these are as they were, so that the
  // list read again after a save formats only its new and changed cells.
  struct FormatOfColumn {
    TKavrel_GridColumType type = CtypeNone;
    std::optional<int> decimals;
    bool hide_zero = false;
    int settings = -1;
    bool local_dates = false;
    bool operator==(const FormatOfColumn&) const = default;
  };
  struct FormattedColumn {
    FormatOfColumn format;
    std::vector<std::pair<QVariant, QString>> cells;
  };
  QString FormattedText(int record, int column, const QVariant& value) const;

  std::vector<TKavrel_GridColumType> types_;
  mutable std::vector<FormattedColumn> texts_;
};
