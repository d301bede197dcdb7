// The site program's table window and the text form of numbers in its
// cells.
#include "app/document/DataGridWnd.h"

#include "platform/os/NumberText.h"

#include <cstdlib>

CDataGridWnd::~CDataGridWnd() = default;

std::string FloatCellText(float Value) {
  return os::RoundTripText(Value);
}

std::string DoubleCellText(double Value) {
  return os::RoundTripText(Value);
}

bool IsEmptyCellText(const std::string &Text) {
  return Text.find_first_not_of(' ') == std::string::npos;
}

double CellValue(const std::string &Text) {
  return std::atof(Text.c_str());
}
