#pragma once

#include "controls/grids/grid_nodes.h"

// The grid of a stock's movements, with the balance after each row. `all_branches` tells which rows it lists.
GridNode<TKavrelGrid2> MovementList(TXQuery& movements, std::function<bool()> all_branches);

// The stock parameters' decimals of a quantity, and no fewer than the user can enter.
int QuantityDecimals();
