#pragma once

// Activates the suite's style from its style library, or else from its style file. Without either, or with
// the switch NOTHEME, the desktop's own look stays.
void LoadVisualStyle();
