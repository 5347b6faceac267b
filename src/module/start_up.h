#pragma once

// Readies the library, once, when the host first calls it. Whatever a lower floor needs from a higher one is
// filled in here.
void StartUp();
