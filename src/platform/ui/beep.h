#pragma once

// The system's warning sound, for a key or a click that has nothing to do.
void Beep();

// How often Beep has sounded in this process.
int BeepCount();
