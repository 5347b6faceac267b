/*
 * Names the message numbers that the book's menus, dialogs and errors pass to GetMessageText, so
 * callers hold no bare numbers. The constants are inline, so every source file that includes them
 * shares one definition.
 */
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
// Row and column each caption an entry in both the insert and the delete submenu, so a new number
// here shows in both.
inline constexpr int kRow = -1286;
inline constexpr int kColumn = -1287;
inline constexpr int kFind = -343;
inline constexpr int kReplace = -345;
inline constexpr int kFont = -171;
// The preview window strips ampersands from this text before using it as its title.
inline constexpr int kPreview = -56;
inline constexpr int kFindWhat = -91301;
inline constexpr int kReplaceWith = -91302;
inline constexpr int kFindNext = -91303;
inline constexpr int kReplaceAll = -91304;
inline constexpr int kNotFound = -91305;
inline constexpr int kReplaced = -91306;
inline constexpr int kNumberFormat = -91307;
inline constexpr int kHorizontal = -91308;
inline constexpr int kVertical = -91309;
inline constexpr int kGeneral = -91310;
inline constexpr int kWrap = -91311;
inline constexpr int kTextColor = -91312;
inline constexpr int kFillColor = -91313;
inline constexpr int kFrame = -91314;
inline constexpr int kFontSize = -91315;
inline constexpr int kBold = -91316;
inline constexpr int kItalic = -91317;
inline constexpr int kUnderline = -91318;
inline constexpr int kStrikeout = -91319;
// Thrown as an exception text by FilePrintEx when the printer is invalid, or has neither a name
// nor an output file.
inline constexpr int kNoPrinter = -91320;
inline constexpr int kAlignLeft = -1266;
inline constexpr int kAlignCenter = -1267;
inline constexpr int kAlignRight = -1268;
inline constexpr int kAlignTop = -1269;
inline constexpr int kAlignMiddle = -1270;
inline constexpr int kAlignBottom = -1271;
}  // namespace book_text
