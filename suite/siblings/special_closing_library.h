#pragma once

// Supplies OzelHes.DLL, the closing library that the switch OZELHES / KLASIKFORM chooses: it opens the same
// closing form, modally.
void RegisterSpecialClosingLibrary();
