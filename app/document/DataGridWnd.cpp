// The site program's table window and the text form of numbers in its
// cells.
#include "app/document/DataGridWnd.h"

#include "platform/gdi/Gdi.h"
#include "platform/os/NumberText.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cmath>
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

std::optional<double> CellNumber(const std::string &Text) {
  const double Value = std::atof(Text.c_str());
  if (!std::isfinite(Value))
    return std::nullopt;
  return Value;
}

namespace {

// The grid's text box inside a cell: 2 pixels on the left, 3 on the right
// (the grid line's included).
constexpr int CellTextMargins = 5;
// Cell text is never drawn below this size (the grid's own floor).
constexpr int MinimumCellPoints = 10;

} // namespace

int CellTextWidth(const grid::GridWnd &Grid, grid::ROWCOL Row, grid::ROWCOL Col) {
  const grid::DataSource *Source = Grid.Source();
  if (!Source)
    return 0;
  const std::string Text = Source->CellText(Row, Col);
  if (Text.empty())
    return 0;
  const grid::ResolvedStyle Style =
      grid::Resolve(Source->CellStyle(Row, Col), Row == 0 || Col == 0);
  gdi::LOGFONT Face;
  Face.lfHeight = -(std::max(Style.FontSize, MinimumCellPoints) * 96 + 36) / 72;
  Face.lfWeight = Style.FontWeight;
  Style.FaceName.copy(Face.lfFaceName, gdi::LF_FACESIZE - 1);
  const gdi::HFONT Font = gdi::CreateFontIndirect(&Face);
  const gdi::HDC Dc = win::GetDC(Grid.GetSafeHwnd());
  const gdi::HGDIOBJ Old = Font ? gdi::SelectObject(Dc, Font) : gdi::HGDIOBJ();
  gdi::SIZE Size{};
  gdi::GetTextExtentPoint32(Dc, Text.c_str(), static_cast<int>(Text.size()), &Size);
  if (Font) {
    gdi::SelectObject(Dc, Old);
    gdi::DeleteObject(Font);
  }
  win::ReleaseDC(Grid.GetSafeHwnd(), Dc);
  return Size.cx + CellTextMargins;
}

void FitColumnsToText(grid::GridWnd &Grid) {
  const grid::DataSource *Source = Grid.Source();
  if (!Source)
    return;
  for (grid::ROWCOL Col = 1; Col <= Source->ColCount(); ++Col) {
    int Needed = Grid.GetColWidth(Col);
    for (grid::ROWCOL Row = 1; Row <= Source->RowCount(); ++Row)
      Needed = std::max(Needed, CellTextWidth(Grid, Row, Col));
    if (Needed > Grid.GetColWidth(Col))
      Grid.SetColWidth(Col, Col, Needed);
  }
}
