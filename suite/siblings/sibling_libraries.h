#pragma once

// Supplies the libraries that the module expects beside it. Call it before the first session.
void RegisterSiblingLibraries();
