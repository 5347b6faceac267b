#pragma once

class IRaporBook;

// The zoom that the user chooses, in percent; the current one when he cancels.
int AskZoom(int current);

// Asks for the height of the selected rows, or the width of the selected columns, and sets it.
void ShowHWDlg(IRaporBook& book, bool rows);
