// The site program's table window and the text form of numbers in its
// cells.
#include "app/document/DataGridWnd.h"

#include <cstdio>
#include <cstdlib>

CDataGridWnd::~CDataGridWnd() = default;

namespace {
std::string Format(const char *Pattern, double Value) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, Pattern, Value);
  return Buffer;
}
} // namespace

std::string FloatCellText(float Value) {
  return Format("%.7g", Value);
}

std::string DoubleCellText(double Value) {
  return Format("%.13g", Value);
}

bool IsEmptyCellText(const std::string &Text) {
  return Text.find_first_not_of(' ') == std::string::npos;
}

double CellValue(const std::string &Text) {
  return std::atof(Text.c_str());
}
