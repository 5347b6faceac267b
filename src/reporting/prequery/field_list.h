#pragma once

#include "controls/edits/screen.h"

// A captioned list of fields or entries, whose action runs on a double click and on Space.
Node ActionList(const Caption& caption, ListNode list, const TNotifyEvent& action);

// Fills the list; each item is its own hint, since a caption may be wider than the list.
void ShowItems(TListBox& list, const QStringList& items, int current);
