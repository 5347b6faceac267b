#pragma once

class QObject;

// Scripts name windows by number. A number is issued once for a window and refers to it while it lives;
// one that was never issued, or whose window is gone, names none.
int WindowHandle(QObject* window);
QObject* WindowByHandle(int handle);
