// Applying one cell style over another, and the grid's defaults.
#include "platform/grid/Style.h"

namespace grid {

namespace {
// Merges styles attribute by attribute, treating an empty optional as not set. Take copies only a
// set value, so a later Apply overrides an earlier one where both set an attribute and leaves the
// rest alone. Resolve then turns a style into plain values.
template <class T>
void Take(std::optional<T> &Into, const std::optional<T> &From) {
  if (From)
    Into = From;
}
} // namespace

void Style::Apply(const Style &Other) {
  Take(Value, Other.Value);
  Take(Horizontal, Other.Horizontal);
  Take(Vertical, Other.Vertical);
  Take(ReadOnly, Other.ReadOnly);
  Take(Enabled, Other.Enabled);
  Take(Interior, Other.Interior);
  Take(TextColor, Other.TextColor);
  Take(FaceName, Other.FaceName);
  Take(FontSize, Other.FontSize);
  Take(FontWeight, Other.FontWeight);
}

ResolvedStyle Resolve(const Style &Cell, bool Header) {
  ResolvedStyle R;
  if (Header) {
    R.Horizontal = HorizontalAlignment::Center;
    R.ReadOnly = true;
    R.Interior = gdi::RGB(192, 192, 192);
  }
  // R already holds the header defaults, so the cell's own setting wins: a header with Horizontal
  // Left is left-aligned, not centred.
  R.Horizontal = Cell.Horizontal.value_or(R.Horizontal);
  R.Vertical = Cell.Vertical.value_or(R.Vertical);
  R.ReadOnly = Cell.ReadOnly.value_or(R.ReadOnly);
  R.Enabled = Cell.Enabled.value_or(R.Enabled);
  R.Interior = Cell.Interior.value_or(R.Interior);
  R.TextColor = Cell.TextColor.value_or(R.TextColor);
  R.FaceName = Cell.FaceName.value_or(R.FaceName);
  R.FontSize = Cell.FontSize.value_or(R.FontSize);
  R.FontWeight = Cell.FontWeight.value_or(R.FontWeight);
  return R;
}

} // namespace grid
