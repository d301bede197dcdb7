// The attribute setters of the text and geometry templates (DEFAULTTEXT,
// DEFAULTGEOM). A change of the position coordinate system rescales the
// position so that the user keeps seeing the same numbers.
#include "engine/data/ValueLimits.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"
#include "engine/style/ValueRanges.h"

// The records keep no magnitude that a stored value of any setter does
// not keep.
static_assert(AnnotationTinyValue == TypedNumberTiny);

namespace {

namespace range = annotationrange;

// Stores one attribute of a text or geometry template for a macro command. The two record setters
// at the end pick the field from the command word and pass compound fields on with the path one
// level deeper. Position and coordinate system depend on each other: the current system decides
// the limits of a position, and a change of system rescales X and Y. Geometries of the type below
// are tied to the grid system, which both the type setter and the system setter uphold.
constexpr int32_t GeomType_LineSegs3D = 5;

// The one range of a record field (engine/datawriter/AnnotationRanges.h):
// what a setter takes, every writer writes and every reader reads.
const InputSpec &Spec(const AnnotationFieldRange &Range) {
  // Built on the first call and kept for the life of the program, so the returned references stay
  // valid.
  static const InputSpec PatternLength = AnnotationRangeSpec(range::PatternLength);
  static const InputSpec LineThickness = AnnotationRangeSpec(range::LineThickness);
  static const InputSpec LineSpacing = AnnotationRangeSpec(range::LineSpacing);
  // Ranges are matched by address, not by content, so a caller must pass the object from
  // annotationrange itself; a copy with equal limits would not match.
  if (&Range == &range::PatternLength)
    return PatternLength;
  if (&Range == &range::LineThickness)
    return LineThickness;
  if (&Range == &range::LineSpacing)
    return LineSpacing;
  if (&Range == &range::ArrowheadSize)
    return ArrowheadSizeRange;
  if (&Range == &range::ArrowheadAngle)
    return ArrowheadAngleRange;
  if (&Range == &range::EllipsePoints)
    return EllipsePointsRange;
  if (&Range == &range::TextAngle)
    return TextAngleRange;
  // Every range not listed above ends here, so a new field range needs its own branch before it is
  // used.
  return ZoneOrVarRange;
}

const InputSpec &LimitsOf(int32_t CoordSys, Boolean_t IsX) {
  const InputSpec *limits = GetPositionLimits(CoordSys_e(CoordSys), IsX);
  // A system without position limits accepts any number.
  return limits ? *limits : AnyNumberRange;
}

// The factor that keeps the shown numbers when the system changes from Old
// to New: FRAME positions are shown in percent.
double RescaleFactor(int32_t Old, int32_t New) {
  // A FRAME position stored as 0.5 is shown as 50, so going to GRID multiplies by 100 and stores
  // 50. Going from GRID to FRAME divides by 100, and FRAME to FRAME gives 1, which changes
  // nothing.
  double factor = Old == CoordSys_Frame ? 100.0 : 1.0;
  if (New == CoordSys_Frame)
    factor /= 100.0;
  return factor;
}

SetValueReturnCode_e SetTextCoordSys(DefaultTextStyle_s *Text, const CommandPath &Path) {
  // Checked before anything is written, so a refused system leaves both the system and the
  // position as they were.
  const SetValueReturnCode_e result = AssignPositionCoordSys(Path.I(), Text->PositionCoordSys);
  if (result != SetValue_Ok)
    return result;
  // Must be worked out before the new system is stored; afterwards old and new would be equal and
  // the factor would be 1.
  const double factor = RescaleFactor(Text->PositionCoordSys, int32_t(Path.I()));
  Text->PositionCoordSys = int32_t(Path.I());
  Text->X *= factor;
  Text->Y *= factor;
  return SetValue_Ok;
}

SetValueReturnCode_e SetTextPosition(DefaultTextStyle_s *Text, const CommandPath &Path) {
  // Texts have only two coordinates here, so any other word is refused before the position is
  // touched.
  if (Path.Word() != MacroOption_X && Path.Word() != MacroOption_Y)
    return RefuseOption(Path);
  XY_s pos = {Text->X, Text->Y};
  // The limits are those of the system in force now, so a command that sets both system and
  // position depends on which comes first.
  const SetValueReturnCode_e result =
      AssignXYPos(Path.Field(), Path.D(), Path.Op(), LimitsOf(Text->PositionCoordSys, true),
                  LimitsOf(Text->PositionCoordSys, false), &pos, Path.Word());
  Text->X = pos.X;
  Text->Y = pos.Y;
  return result;
}

SetValueReturnCode_e SetGeomCoordSys(DefaultGeomStyle_s *Geom, const CommandPath &Path) {
  const SetValueReturnCode_e result = AssignPositionCoordSys(Path.I(), Geom->PositionCoordSys);
  if (result != SetValue_Ok)
    return result;
  // A 3D line geometry asked to use FRAME stops here with a context error, before its system or
  // position changes.
  if (Path.I() != CoordSys_Grid && Geom->GeomType == GeomType_LineSegs3D)
    return RefuseWith(SetValue_ContextError,
                      "Only allowed to use GRID coordinate system with 3D geometries.");
  const double factor = RescaleFactor(Geom->PositionCoordSys, int32_t(Path.I()));
  Geom->PositionCoordSys = int32_t(Path.I());
  // Only X and Y are rescaled; Z keeps its number.
  Geom->Position.X *= factor;
  Geom->Position.Y *= factor;
  return SetValue_Ok;
}

SetValueReturnCode_e SetGeomType(DefaultGeomStyle_s *Geom, const CommandPath &Path) {
  const SetValueReturnCode_e result = SetWord(&Geom->GeomType, Path);
  // Moves the geometry to GRID together with the type change, so that a 3D line geometry is not
  // left in FRAME, the state SetGeomCoordSys refuses to create. A refused type leaves the system
  // alone.
  if (result == SetValue_Ok && Geom->GeomType == GeomType_LineSegs3D)
    Geom->PositionCoordSys = CoordSys_Grid;
  return result;
}

SetValueReturnCode_e SetGeomPosition(DefaultGeomStyle_s *Geom, const CommandPath &Path) {
  // SetXYZ works on an XYZ_s, so the position is copied into one and back again afterwards.
  XYZ_s pos = {Geom->Position.X, Geom->Position.Y, Geom->Position.Z};
  const SetValueReturnCode_e result = SetXYZ(&pos, Path, LimitsOf(Geom->PositionCoordSys, true));
  Geom->Position = {pos.X, pos.Y, pos.Z};
  return result;
}

} // namespace

SetValueReturnCode_e AssignPositionCoordSys(ArbParam_t NewSystem, int32_t OldSystem) {
  // OldSystem is this function's own copy, so the call only tests the value. Storing the new
  // system is left to the caller, which still needs the old one for rescaling.
  const SetValueReturnCode_e result =
      AssignEnum(OldSystem, NewSystem, MacroOption_POSITIONCOORDSYS);
  if (result != SetValue_Ok)
    return result;
  // Being a valid enum value is not enough: positions accept just these two systems.
  if (NewSystem != CoordSys_Grid && NewSystem != CoordSys_Frame)
    return RefuseWith(SetValue_ValueOutOfRange, "Invalid Position coordinate system.");
  return SetValue_Ok;
}

SetValueReturnCode_e SetTextRecordValue(const SetValueCall_s &Call, DefaultTextStyle_s *Text,
                                        int32_t Level) {
  // Level tells which word of the call names the attribute, so the same setter can serve commands
  // that reach the record at different depths.
  const CommandPath path = {Call, Level};
  switch (path.Word()) {
  case MacroOption_COLOR:
    return SetColor(&Text->Color, path, false);
  case MacroOption_XYPOS:
    // Compound attributes get path.Next(), because the following word names the part to set, such
    // as X or Y.
    return SetTextPosition(Text, path.Next());
  case MacroOption_POSITIONCOORDSYS:
    return SetTextCoordSys(Text, path);
  case MacroOption_ZONE:
    // The operator is fixed to plain assignment, so one given in the command has no effect on the
    // zone.
    return AssignShortNumber(path.Word(), &Text->Zone, path.I(), AssignOp_Equals, ZoneOrVarRange);
  case MacroOption_ATTACHTOZONE:
    return SetFlag(&Text->AttachToZone, path);
  case MacroOption_TEXTSHAPE:
    return SetTextShape(&Text->TextShape, path.Next());
  case MacroOption_BOX:
    return SetTextBox(&Text->Box, path.Next());
  case MacroOption_ANCHOR:
    return SetWord(&Text->Anchor, path);
  case MacroOption_LINESPACING:
    return SetReal(&Text->LineSpacing, path, Spec(range::LineSpacing));
  case MacroOption_SCOPE:
    return SetWord(&Text->Scope, path);
  case MacroOption_ANGLE:
    return SetReal(&Text->Angle, path, Spec(range::TextAngle));
  default:
    // TEXT and MACROFUNCTIONCOMMAND belong to texts, not to the template.
    return RefuseOption(path);
  }
}

SetValueReturnCode_e SetGeomRecordValue(const SetValueCall_s &Call, DefaultGeomStyle_s *Geom,
                                        int32_t Level) {
  const CommandPath path = {Call, Level};
  switch (path.Word()) {
  case MacroOption_COLOR:
    return SetColor(&Geom->Color, path, false);
  case MacroOption_FILLCOLOR:
    return SetColor(&Geom->FillColor, path, false);
  case MacroOption_POSITIONCOORDSYS:
    // Goes through its own setter and not SetWord, since the position must be rescaled and 3D
    // lines must stay in GRID.
    return SetGeomCoordSys(Geom, path);
  case MacroOption_ZONE:
    return AssignShortNumber(path.Word(), &Geom->Zone, path.I(), AssignOp_Equals, ZoneOrVarRange);
  case MacroOption_ATTACHTOZONE:
    return SetFlag(&Geom->AttachToZone, path);
  case MacroOption_SCOPE:
    return SetWord(&Geom->Scope, path);
  case MacroOption_XYZPOS:
    return SetGeomPosition(Geom, path.Next());
  case MacroOption_ISFILLED:
    return SetFlag(&Geom->IsFilled, path);
  case MacroOption_GEOMTYPE:
    // Not a plain SetWord, because the type can force the coordinate system.
    return SetGeomType(Geom, path);
  case MacroOption_LINEPATTERN:
    return SetWord(&Geom->LinePattern, path);
  case MacroOption_PATTERNLENGTH:
    return SetReal(&Geom->PatternLength, path, Spec(range::PatternLength));
  case MacroOption_LINETHICKNESS:
    return SetReal(&Geom->LineThickness, path, Spec(range::LineThickness));
  case MacroOption_NUMELLIPSEPTS:
    return SetShort(&Geom->NumEllipsePts, path, Spec(range::EllipsePoints));
  case MacroOption_ARROWHEADSTYLE:
    return SetWord(&Geom->ArrowheadStyle, path);
  case MacroOption_ARROWHEADATTACHMENT:
    return SetWord(&Geom->ArrowheadAttachment, path);
  case MacroOption_ARROWHEADSIZE:
    return SetReal(&Geom->ArrowheadSize, path, Spec(range::ArrowheadSize));
  case MacroOption_ARROWHEADANGLE:
    return SetReal(&Geom->ArrowheadAngle, path, Spec(range::ArrowheadAngle));
  default:
    return RefuseOption(path);
  }
}
