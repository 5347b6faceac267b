#pragma once

// Supplies the lookup windows of TorvanDB.DLL, the F2 lookup of vantodb.DLL, and the key of OrvelDLL.DLL that
// presses an edit's lookup button.
void RegisterLookupWindows();
