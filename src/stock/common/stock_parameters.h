#pragma once

// The company's stock parameter row is GetCachedQuery(PRM_STOK).

// The index of the company's cost method among the cost types.
int MaliyetTipiIndex();

// Writes the default row when the company has none yet.
void EnsureStokParamRow();
