#pragma once

#include "controls/grids/composite_grid.h"
#include "controls/grids/dataset_grid.h"
#include "controls/grids/list_grid.h"
#include "controls/grids/sql_grid.h"
#include "platform/ui/node.h"

// The grids of the screen builder. Name each one: its layout is saved under its name.
//
//   Grid(warehouses_, {{"DEPO_KODU", 556}, {"DEPO_ISMI", 492}, {"TUTAR", 1690,
//   kdstTutar}}).Name("depo_kavgrid")

template <typename Widget>
class GridNode : public NodeOf<GridNode<Widget>, Widget> {
 public:
  explicit GridNode(GridColumns columns)
      : NodeOf<GridNode, Widget>([columns = std::move(columns)](const BuildContext& context) {
          auto* grid = new Widget(context.parent);
          grid->SetColumns(columns);
          return grid;
        }) {}

  GridNode& OnFocusRowChanged(TNotifyEvent handler) {
    return this->Handle(&TGrid::OnFocusRowChanged, std::move(handler));
  }
  GridNode& OnCellEdited(std::function<void(int record, int column)> handler) {
    return this->Handle(&TGrid::OnCellEdited, std::move(handler));
  }
  GridNode& OnGetContentStyle(std::function<void(int record, int column, CellStyle& style)> handler) {
    return this->Handle(&TGrid::OnGetContentStyle, std::move(handler));
  }
  GridNode& FilterRow() {
    return this->Configure([](TGrid& grid) { grid.ShowFilterRow(true); });
  }

  // Runs after all settings, whatever the order of the calls.
  GridNode& Bind(std::function<void(Widget&)> bind) {
    return this->Configure(std::move(bind), Node::Phase::kBinding);
  }
};

// The rows of the form's query, coupled with it; hidden columns for its key fields are added.
GridNode<TKavrelGrid2> Grid(TXQuery& query, GridColumns columns);

// The rows of a statement that is given later: grid->SetSQL(...); grid->Refresh();
GridNode<TKavrelGrid2> SqlGrid(GridColumns columns);

// A live view of a memory dataset.
GridNode<TDataSetGrid> DataSetGrid(TDataSet& dataset, GridColumns columns);

// Texts filled by code: StringGrid({{.Title = 556}, {.Title = 1690, .KDSType = kdstTutar}})
GridNode<TStrGrid> StringGrid(GridColumns columns);

// The same, with a control for each column that is edited and Node() for the others.
GridNode<TKavCompGrid> CompGrid(GridColumns columns, std::vector<Node> controls);

// Typed cells, filled by code or bound later with BindToList or BindToQuery.
GridNode<TKavrelCxGrid> ListGrid(GridColumns columns);
