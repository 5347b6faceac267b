#pragma once

// The messages of the book's own menus and dialogs.
namespace book_text {
inline constexpr int kSheet = -1425;
inline constexpr int kCut = -27;
inline constexpr int kCopy = -28;
inline constexpr int kPaste = -29;
inline constexpr int kClearContents = -5989;
inline constexpr int kFormatCells = -57;
inline constexpr int kInsert = -1293;
inline constexpr int kDelete = -782;
inline constexpr int kRename = -5996;
inline constexpr int kRow = -1286;
inline constexpr int kColumn = -1287;
inline constexpr int kFind = -343;
inline constexpr int kReplace = -345;
inline constexpr int kFont = -171;
inline constexpr int kPreview = -56;
inline constexpr int kFindWhat = -90601;
inline constexpr int kReplaceWith = -90602;
inline constexpr int kFindNext = -90603;
inline constexpr int kReplaceAll = -90604;
inline constexpr int kNotFound = -90605;
inline constexpr int kReplaced = -90606;
inline constexpr int kNumberFormat = -90607;
inline constexpr int kHorizontal = -90608;
inline constexpr int kVertical = -90609;
inline constexpr int kGeneral = -90610;
inline constexpr int kWrap = -90611;
inline constexpr int kTextColor = -90612;
inline constexpr int kFillColor = -90613;
inline constexpr int kFrame = -90614;
inline constexpr int kFontSize = -90615;
inline constexpr int kBold = -90616;
inline constexpr int kItalic = -90617;
inline constexpr int kUnderline = -90618;
inline constexpr int kStrikeout = -90619;
inline constexpr int kNoPrinter = -90620;
inline constexpr int kAlignLeft = -1266;
inline constexpr int kAlignCenter = -1267;
inline constexpr int kAlignRight = -1268;
inline constexpr int kAlignTop = -1269;
inline constexpr int kAlignMiddle = -1270;
inline constexpr int kAlignBottom = -1271;
}  // namespace book_text
