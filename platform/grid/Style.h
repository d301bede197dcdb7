// Cell ranges and cell styles of the grid window. A style holds only the
// attributes that were set; applying one style over another changes just
// those. Resolve() fills in the grid's defaults for painting. The window is
// in GridWnd.h, the stored-cell source in StoredGrid.h.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/gdi/GdiTypes.h"

#include <optional>
#include <string>

namespace grid {

// Rows and columns count from 0: row 0 is the column-header row, column 0
// the row-header column, data cells start at (1, 1).
using ROWCOL = int;

// An inclusive block of cells.
struct Range {
  ROWCOL Top = 0;
  ROWCOL Left = 0;
  ROWCOL Bottom = 0;
  ROWCOL Right = 0;

  static Range Cell(ROWCOL Row, ROWCOL Col) { return {Row, Col, Row, Col}; }
  static Range Cells(ROWCOL Top, ROWCOL Left, ROWCOL Bottom, ROWCOL Right) {
    return {Top, Left, Bottom, Right};
  }
  bool Contains(ROWCOL Row, ROWCOL Col) const {
    return Row >= Top && Row <= Bottom && Col >= Left && Col <= Right;
  }
};

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

// Font weights.
constexpr int FontNormal = 400;
constexpr int FontBold = 700;

class PLATFORM_API Style {
public:
  Style &SetValue(std::string Text) {
    Value = std::move(Text);
    return *this;
  }
  Style &SetHorizontalAlignment(HorizontalAlignment A) {
    Horizontal = A;
    return *this;
  }
  Style &SetVerticalAlignment(VerticalAlignment A) {
    Vertical = A;
    return *this;
  }
  Style &SetReadOnly(bool On) {
    ReadOnly = On;
    return *this;
  }
  Style &SetEnabled(bool On) {
    Enabled = On;
    return *this;
  }
  Style &SetInterior(gdi::COLORREF Colour) {
    Interior = Colour;
    return *this;
  }
  Style &SetTextColor(gdi::COLORREF Colour) {
    TextColor = Colour;
    return *this;
  }
  // Face name, size in points, weight (FontNormal or FontBold).
  Style &SetFont(std::string Face, int Points, int Weight) {
    FaceName = std::move(Face);
    FontSize = Points;
    FontWeight = Weight;
    return *this;
  }
  Style &SetFaceName(std::string Face) {
    FaceName = std::move(Face);
    return *this;
  }
  Style &SetFontSize(int Points) {
    FontSize = Points;
    return *this;
  }
  Style &SetFontWeight(int Weight) {
    FontWeight = Weight;
    return *this;
  }

  // Sets every attribute that Other has.
  void Apply(const Style &Other);

  std::optional<std::string> Value;
  std::optional<HorizontalAlignment> Horizontal;
  std::optional<VerticalAlignment> Vertical;
  std::optional<bool> ReadOnly;
  std::optional<bool> Enabled;
  std::optional<gdi::COLORREF> Interior;
  std::optional<gdi::COLORREF> TextColor;
  std::optional<std::string> FaceName;
  std::optional<int> FontSize;
  std::optional<int> FontWeight;
};

// A style with every attribute present, as the grid paints and edits it.
struct ResolvedStyle {
  HorizontalAlignment Horizontal = HorizontalAlignment::Left;
  VerticalAlignment Vertical = VerticalAlignment::Center;
  bool ReadOnly = false;
  bool Enabled = true;
  gdi::COLORREF Interior = gdi::RGB(255, 255, 255);
  gdi::COLORREF TextColor = gdi::RGB(0, 0, 0);
  std::string FaceName = "Arial";
  int FontSize = 10;
  int FontWeight = FontNormal;
};

// Defaults: data cells as ResolvedStyle{}; header cells grey, centred,
// read-only.
PLATFORM_API ResolvedStyle Resolve(const Style &Cell, bool Header);

} // namespace grid
