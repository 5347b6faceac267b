#pragma once

#include <span>

// One line of the stock module's menu. The name of a program's item ends in "__module__program".
struct MenuRow {
  enum Kind {
    kWindow,      // a program whose screen stays open
    kDesignable,  // ... and takes the form designer's settings
    kModal,       // a program whose screen is a dialog
    kSubmenu,
    kSeparator,
    kWithdrawn,  // hidden and disabled
  };

  int depth;  // 0 names a top-level menu that every module has; the rows below it are added to it
  const char* name;
  int tag = 0;  // the message number of the caption
  Kind kind = kWindow;
  const char* report_id = "";  // what a report's drafts are stored under
  const char* hint = "";       // the desktop's icon code
};

std::span<const MenuRow> StockMenuRows();
