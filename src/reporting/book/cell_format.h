#pragma once

#include <QString>

// Red in the low byte, then green, then blue.
using TBookColor = quint32;

enum THorizontalAlign { haUnchanged, haGeneral, haLeft, haCenter, haRight, haFill, haJustify, haDistributed };
enum TVerticalAlign { vaUnchanged, vaTop, vaCenter, vaBottom, vaJustify, vaDistributed };

// Cells from the first row and column to the last, counted from 1.
struct CellRange {
  bool operator==(const CellRange&) const = default;

  int row1 = 1;
  int col1 = 1;
  int row2 = 1;
  int col2 = 1;
};

struct BookFont {
  bool operator==(const BookFont&) const = default;

  QString name = "Arial";
  int size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  TBookColor color = 0;
};

// The format of the selected cells, as reports read and change it.
struct TCellFormat {
  static TCellFormat DefaultCellFormat();

  int AlignHorizontal = haUnchanged;
  bool WordWrap = false;
  int AlignVertical = vaUnchanged;
  QString FontName;
  int FontCharSet = 0;
  int FontSize = 0;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikeout = false;
  TBookColor FontColor = 0;
  int PatternStyle = 0;
  // 0: none is given.
  TBookColor PatternFG = 0;
  TBookColor PatternBG = 0;
  bool ProtectionLocked = false;
  bool ProtectionHidden = false;  // marks a break row
  QString ValidationText;
};
