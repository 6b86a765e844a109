#pragma once
// A value typed into a grid cell that its dataset refused, given to the
// program's answer before the grid shows the refusal's message (the program
// offers to make there what the refusal says is not made yet).
#include <exception>
#include <functional>
#include <string>

namespace orvane::platform::widgets {

class DataGrid;

// A value typed into a cell and refused: the refusal, the cell's field and the
// text typed.
struct CellRefusal {
  std::exception_ptr error;
  std::string field;
  std::string text;
};

// The program's answer to a refused cell value: true when it dealt with the
// refusal (the grid then shows no message of its own). None by default.
using CellRefusalHandler = std::function<bool(DataGrid& grid, const CellRefusal& refusal)>;
void setCellRefusalHandler(CellRefusalHandler handler);

namespace detail {
// The refusal a grid's model is reporting (no error outside the report).
CellRefusal& pendingCellRefusal();
// The pending refusal taken and given to the handler; true when it dealt with it.
bool answerCellRefusal(DataGrid& grid);
}  // namespace detail

}  // namespace orvane::platform::widgets
