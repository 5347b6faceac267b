#pragma once

// Supplies the variant wizard of EsnekCore.DLL, and the variant lookup and the code's details of vantodb.DLL.
void RegisterVariantWindows();
