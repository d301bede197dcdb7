// Restyling the picked objects: EDIT of the pick action (the macro command,
// the quick-edit palette, the add-on call) sets one attribute on every
// picked object at once. Each kind takes the attributes that make sense
// for it and passes over the others silently; zones and XY mappings take
// them for the plot layers they show.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/interact/PickAttributeLayers.h"

#include <cstdint>

// OBJECTALIGN values.
enum ObjectAlign_e : int32_t {
  ObjectAlign_LeftJustify = 0,
  ObjectAlign_RightJustify = 1,
  ObjectAlign_Center = 2,
  ObjectAlign_Top = 3,
  ObjectAlign_Bottom = 4
};

// Attribute is the attribute option or the layer group (MacroKeywords.h),
// SubOption the option inside a group; Value the integer, enumerated or,
// for ASCIICHAR, the address of the character's text; DValue a size (in
// percent where the attribute is one), a height in points or an angle in
// degrees. FALSE after "No objects are currently picked".
Boolean_t EditPickedObjects(int32_t Attribute, int32_t SubOption, ArbParam_t Value, double DValue);

// The edge (or centre) of the first picked object's screen box that
// OBJECTALIGN lines the others up with; FALSE (Coordinate 0) unless the
// first entry is a text or a geometry.
Boolean_t GetAlignReference(int32_t Alignment, double *Coordinate);
// Moves an anchor of CoordSys so that the chosen edge (or centre) of its
// screen box lies at Reference; frame-unit anchors stay within 0..1.
void AlignAnchor(double Left, double Top, double Right, double Bottom, double Reference,
                 int32_t Alignment, int32_t CoordSys, double *AnchorX, double *AnchorY);
