/*
 * Makes the screen builder's grid nodes and ties each to its data in the binding phase, once the
 * other settings are applied.
 */
#include "controls/grids/grid_nodes.h"

#include "database/dataset/xquery.h"

// The query is captured by reference and used when the node is built, so it must live at least
// until then.
GridNode<TKavrelGrid2> Grid(TXQuery& query, GridColumns columns) {
  return SqlGrid(std::move(columns)).Bind([&query](TKavrelGrid2& grid) {
    grid.SetSourceQuery(&query);
    if (query.Active()) grid.SetActive(true);
  });
}

GridNode<TKavrelGrid2> SqlGrid(GridColumns columns) { return GridNode<TKavrelGrid2>(std::move(columns)); }

GridNode<TDataSetGrid> DataSetGrid(TDataSet& dataset, GridColumns columns) {
  return GridNode<TDataSetGrid>(std::move(columns)).Bind([&dataset](TDataSetGrid& grid) {
    grid.SetDataSource(&dataset.Source());
  });
}

GridNode<TStrGrid> StringGrid(GridColumns columns) { return GridNode<TStrGrid>(std::move(columns)); }

GridNode<TKavCompGrid> CompGrid(GridColumns columns, std::vector<Node> controls) {
  return GridNode<TKavCompGrid>(std::move(columns))
      .Bind([controls = std::move(controls)](TKavCompGrid& grid) {
        // Empty nodes mark columns without a control. The others are built with the grid as
        // parent.
        for (int column = 0; column < std::ssize(controls); ++column)
          if (!controls[column].IsEmpty()) grid.SetColumnControl(column, controls[column].Build({&grid}));
      });
}

GridNode<TKavrelCxGrid> ListGrid(GridColumns columns) { return GridNode<TKavrelCxGrid>(std::move(columns)); }
