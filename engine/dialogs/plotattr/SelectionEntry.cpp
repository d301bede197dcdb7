// What the zone and XY-mapping pages' header commands share: the settings
// every kind of page has, a symbol picked by character or by shape, and an
// index range asked for over the selection.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/gui/FileDialogs.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"

#include <cstring>

// Turns a header's menu pick or an entry dialog's answer into settings for the selected zones or
// maps. RunSharedHeaderCommand handles the commands common to the pages and returns false for
// others, which its caller must deal with. The remaining functions check the selection first,
// apply their settings, and finish by repainting the grid through SyncPlotAttrSelection.
Boolean_t RunSharedHeaderCommand(const PageHeader_s &H, int32_t At, Boolean_t Extra) {
  switch (H.Command) {
  case HeaderCommand_Flag:
    // The first menu item means on: At 0 sets the flag true, any other position sets it false.
    SetSelectionFlag(H.Sub1, H.Sub2, At == 0);
    return true;
  case HeaderCommand_Enum:
    SetSelectionEnum(H.Sub1, H.Sub2, At + H.EnumOffset);
    return true;
  case HeaderCommand_Color:
    SetSelectionColor(H.Sub1, H.Sub2, At);
    return true;
  case HeaderCommand_Pattern:
    SetSelectionLinePattern(H.Sub1, At);
    return true;
  case HeaderCommand_PatternLength:
    Extra ? EnterSelectionPatternLength(H.Sub1) : SetSelectionPatternLength(H.Sub1, At);
    return true;
  case HeaderCommand_Thickness:
    Extra ? EnterSelectionLineThickness(H.Sub1) : SetSelectionLineThickness(H.Sub1, At);
    return true;
  default:
    return false;
  }
}

void EnterSelectionSymbolChar(int32_t Group,
                              const std::function<const SymbolShape_s &(int32_t)> &ShapeOf) {
  if (!VerifyPlotAttrSelection())
    return;
  char symbol[4] = "A";
  // The dialog starts from the last selected member that uses a character, or from "A" when none
  // does.
  for (int32_t member : SelectedMembers()) {
    const SymbolShape_s &shape = ShapeOf(member);
    if (shape.IsASCII) {
      std::memcpy(symbol, shape.AsciiChar, sizeof shape.AsciiChar);
      symbol[3] = '\0';
    }
  }
  if (!DialogEnterCharSymbol(symbol))
    return;
  SetSelectionStyle(0, 1, Group, MacroOption_SYMBOLSHAPE, MacroOption_ISASCII, -1);
  SetSelectionStyle(0, reinterpret_cast<ArbParam_t>(symbol), Group, MacroOption_SYMBOLSHAPE,
                    MacroOption_ASCIICHAR, -1);
  SyncPlotAttrSelection(true, false);
}

void SetSelectionSymbolShape(int32_t Group, int32_t Position) {
  if (!VerifyPlotAttrSelection())
    return;
  // The character flag is cleared along with setting the shape, since a symbol is drawn by one or
  // the other.
  SetSelectionStyle(0, 0, Group, MacroOption_SYMBOLSHAPE, MacroOption_ISASCII, -1);
  SetSelectionStyle(0, MenuItemToEnum6A(Position), Group, MacroOption_SYMBOLSHAPE,
                    MacroOption_GEOMSHAPE, -1);
  SyncPlotAttrSelection(true, false);
}

Boolean_t EnterSelectionIndexRange(int32_t Group, int32_t Keyword,
                                   const std::function<const IndexRange_t &(int32_t)> &RangeOf,
                                   const std::function<int32_t(int32_t)> &LargestOf) {
  if (!VerifyPlotAttrSelection())
    return false;
  int32_t range[3] = {0, 0, 0};
  int32_t largest = -1;
  Boolean_t first = true;
  // The first member supplies the starting values. A member with another range, such as 1 to 20
  // after 1 to 10, replaces them with 0, -1, 0; one with the same range but another largest index
  // sets largest to -1.
  for (int32_t member : SelectedMembers()) {
    const IndexRange_t &own = RangeOf(member);
    const int32_t memberLargest = LargestOf(member);
    if (first) {
      range[0] = own.Start;
      range[1] = own.End;
      range[2] = own.Skip;
      largest = memberLargest;
      first = false;
      continue;
    }
    if (own.Start != range[0] || own.End != range[1] || own.Skip != range[2]) {
      range[0] = 0;
      range[1] = -1;
      range[2] = 0;
      break;
    }
    if (memberLargest != largest) {
      largest = -1;
      break;
    }
  }
  // A cancelled dialog returns before anything is set.
  if (!DialogEnterRange(true, &largest, range))
    return false;
  SetSelectionIndex(Group, Keyword, MacroOption_MIN, range[0]);
  SetSelectionIndex(Group, Keyword, MacroOption_MAX, range[1]);
  SetSelectionIndex(Group, Keyword, MacroOption_SKIP, range[2]);
  SyncPlotAttrSelection(true, false);
  return true;
}
