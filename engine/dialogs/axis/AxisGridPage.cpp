// The Grid page: the current axis's gridlines and minor gridlines, and the
// frame's precise dot grid, whose controls follow the axes it is drawn on.
#include "engine/dialogs/axis/AxisEditInternal.h"

#include "engine/frame/AxisIteration.h"
#include "engine/frame/Transform.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "platform/win/Win.h"

namespace {

// Fills the grid controls from the current axis and frame, and turns dialog events into style
// changes. Event codes are matched first against the two gridline rows, major then minor, and
// after that against the dot grid. Gridline changes go through the axis detail setters, dot grid
// changes through SetValue. Controls are refilled from the stored records, so those records, not
// the controls, hold the state.
constexpr const char *Colors[] = {
    "Black",    "Red",      "Green",    "Blue",     "Cyan",     "Yellow",   "Purple",   "White",
    "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6", "Custom 7", "Custom 8"};
constexpr const char *Patterns[] = {"Solid",  "Dashed",   "DashDot",
                                    "Dotted", "LongDash", "DashDotDot"};
// The preset lists get their names when they open.
constexpr int32_t SizeKindThickness = 0, SizeKindPatternLength = 2;

ControlId_t G(int Control) {
  return AxisGridControl(Control);
}

// One gridline row of the page: its sub-keyword and its four controls.
struct GridLineRow_s {
  // The codes are bases: a pattern owns six consecutive codes, while a length or thickness uses
  // its base to commit, base + 5 to open the list and base + 10 to base + 14 for presets. Ranges
  // of different rows must not overlap, since the first match wins.
  int32_t Keyword;
  int Show, Pattern, Length, Thickness;
  int32_t ShowCode, PatternCode, LengthCode, ThicknessCode;
};
constexpr GridLineRow_s Rows[2] = {
    {MacroOption_GRIDLINES, 1022, 1048, 1024, 1036, 16000, 16030, 16160, 16100},
    {MacroOption_MINORGRIDLINES, 1023, 1055, 1030, 1042, 16002, 16040, 16180, 16120}};

const GridLines_s &LinesOf(const AxisDetail_s &Axis, const GridLineRow_s &Row) {
  return Row.Keyword == MacroOption_GRIDLINES ? Axis.GridLines : Axis.MinorGridLines;
}

// The axes the dot grid is drawn on: the first active mapping's in an XY
// frame (none without one), X and Y axis 0 in 2D and sketch frames.
Boolean_t DotGridAxes(const AxisDetail_s **X, const AxisDetail_s **Y) {
  int16_t x = 0, y = 0;
  // X and Y stay unset on this path, so callers must test the result before using them.
  if (CurFrame->FrameMode == Frame_XY && !SelectFirstActiveXYAxes(&x, &y))
    return false;
  *X = GetAxisRecord('X', x);
  *Y = GetAxisRecord('Y', y);
  return *X && *Y;
}

void UpdatePreciseGridControls() {
  // Box governs the show toggle itself; size and color also need Include, so they stay grey while
  // the grid is off.
  auto enable = [](Boolean_t Include, Boolean_t Box) {
    DlgSetSensitivity(G(1063), Box);
    for (int c : {1064, 1065, 1082, 1083})
      DlgSetSensitivity(G(c), Box && Include);
  };
  if (CurFrame->FrameMode == Frame_ThreeD) {
    DlgToggleSet(G(1063), false);
    enable(false, false);
    return;
  }
  // Without a grid record the controls keep their previous state.
  const PreciseGrid_s *grid = GetCurrentPreciseGrid();
  if (!grid)
    return;
  FillList(G(1065), Colors, 16);
  DlgToggleSet(G(1063), grid->Include);
  static const InputSpec dotSpec{InputKind_Double, 1e-150, 1e150, 1, nullptr};
  DlgTextFieldSetValue(G(1083), &dotSpec, grid->Size, nullptr);
  DlgOptionMenuSet(G(1065), ColorToColorMenuItem(grid->Color));
  const AxisDetail_s *x = nullptr, *y = nullptr;
  // The && order matters: the axis pointers are read only once DotGridAxes has succeeded. A
  // nonzero CoordScale on either axis disables all the dot grid controls.
  const Boolean_t linear = DotGridAxes(&x, &y) && x->CoordScale == 0 && y->CoordScale == 0;
  enable(grid->Include, linear);
}

// Integer settings pass Field 0 and their value in IValue; the size passes its text field and a
// zero IValue.
SetValueReturnCode_e SetPreciseGrid(ControlId_t Field, ArbParam_t IValue, int32_t Sub) {
  const FrameMode_e mode = CurFrame->FrameMode;
  const int32_t major = mode == Frame_TwoD ? MacroOption_TWODAXIS
                        : mode == Frame_XY ? MacroOption_XYAXIS
                                           : MacroOption_SKETCHAXIS;
  return SetValue(Field, 0, IValue, AssignOp_Equals, major, MacroOption_PRECISEGRID, Sub, -1, -1,
                  -1, true);
}

// A preset entry, applied as the style value in percent and shown after.
void SetPreset(const GridLineRow_s &Row, int32_t Sub, int32_t Preset) {
  const BasicSizeStyle_s &sizes = GlobalStyle.BasicSize;
  const double *table =
      Sub == MacroOption_LINETHICKNESS ? sizes.LineThicknesses : sizes.LinePatLengths;
  // The table holds fractions and the style value is a percentage, so an entry of 0.02 is set as
  // 2.
  SetAxisDetailValue(GetPresetSize(table, Preset) * 100, 0, Row.Keyword, Sub, -1);
  // The axis is looked up again after the change, and the refill is skipped if there is none.
  if (const AxisDetail_s *axis = CurrentAxisRecord())
    FillGridPage(*axis);
}

// Returns true once the event belongs to this row, which stops the caller from trying further
// matches.
Boolean_t RunGridLineEvent(int32_t Event, const AxisDetail_s &Axis, const GridLineRow_s &Row) {
  const GridLines_s &lines = LinesOf(Axis, Row);
  if (Event == Row.ShowCode) {
    SetAxisDetailValue(0, !lines.Show, Row.Keyword, MacroOption_SHOW, -1);
    return true;
  }
  if (Event >= Row.PatternCode && Event < Row.PatternCode + 6) {
    // The offset from the base is the menu item: 16032 on the major row gives item 2, "DashDot" in
    // Patterns.
    SetAxisDetailValue(0, MenuItemToEnum5A(Event - Row.PatternCode), Row.Keyword,
                       MacroOption_LINEPATTERN, -1);
    return true;
  }
  struct Preset_s {
    int Control;
    int32_t Commit, Sub, Kind;
  };
  for (const Preset_s &p :
       {Preset_s{Row.Length, Row.LengthCode, MacroOption_PATTERNLENGTH, SizeKindPatternLength},
        Preset_s{Row.Thickness, Row.ThicknessCode, MacroOption_LINETHICKNESS, SizeKindThickness}}) {
    if (Event == p.Commit) {
      SetAxisDetailFromField(G(p.Control), Row.Keyword, p.Sub, -1);
      return true;
    }
    if (Event == p.Commit + 5) {
      DlgOptionMenuSetSizeNames(G(p.Control), p.Kind);
      return true;
    }
    // With the major length base 16160, event 16172 picks preset 2, counted from zero.
    if (Event >= p.Commit + 10 && Event < p.Commit + 15) {
      SetPreset(Row, p.Sub, Event - p.Commit - 10);
      return true;
    }
  }
  return false;
}

} // namespace

void FillGridPage(const AxisDetail_s &Axis) {
  for (const GridLineRow_s &row : Rows) {
    const GridLines_s &lines = LinesOf(Axis, row);
    FillList(G(row.Pattern), Patterns, 6);
    DlgToggleSet(G(row.Show), lines.Show);
    DlgOptionMenuSet(G(row.Pattern), MenuItemToEnum5D(lines.LinePattern));
    DlgTextFieldSetValue(G(row.Length), &PercentSpec(), lines.PatternLength, nullptr);
    DlgTextFieldSetValue(G(row.Thickness), &PercentSpec(), lines.LineThickness, nullptr);
  }
  UpdatePreciseGridControls();
}

Boolean_t RunGridPageEvent(int32_t Event, const AxisDetail_s &Axis) {
  for (const GridLineRow_s &row : Rows)
    if (RunGridLineEvent(Event, Axis, row))
      return true;
  // Gridline events were handled above, so they work in 3D frames too; only the dot grid is ruled
  // out here.
  if (!CurFrame || CurFrame->FrameMode == Frame_ThreeD)
    return false;
  const PreciseGrid_s *grid = GetCurrentPreciseGrid();
  if (Event == 16205 && grid) {
    // The new state is the opposite of the stored one. Refreshing afterwards makes the size and
    // color controls follow it.
    SetPreciseGrid(0, !grid->Include, MacroOption_INCLUDE);
    UpdatePreciseGridControls();
    return true;
  }
  if (Event == 16200) {
    SetPreciseGrid(G(1083), 0, MacroOption_SIZE);
    return true;
  }
  // Sixteen codes match the sixteen Colors entries: 16210 is item 0, "Black", and 16225 is item
  // 15, "Custom 8".
  if (Event >= 16210 && Event < 16226) {
    SetPreciseGrid(0, ColorMenuItemToColor(Event - 16210), MacroOption_COLOR);
    return true;
  }
  return false;
}
