#pragma once

class BookView;
class IRaporBook;

// Searches the current sheet from the focused cell on, row by row.
void ShowFindDialog(IRaporBook& book, BookView& view, bool replace);

// Changes in the selected cells only what the user has changed in the dialog.
void ShowFormatCellsDialog(IRaporBook& book);
