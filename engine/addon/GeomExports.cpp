// The geometry attribute exports (see GeomExports.h): the id check first,
// then the form and argument checks in parameter order, then one field of
// the record.
#include "engine/addon/GeomExports.h"

#include "engine/addon/TextExports.h"
#include "engine/base/HeapString.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/style/ValueRanges.h"

namespace {

// Both bounds are inclusive, so callers pass the last enumerator and not a count. With Last = 3,
// the values 0 to 3 pass and -1 and 4 fail. The test suits enumerations whose values run from 0
// without gaps, because a gap inside the range would pass.
bool ValidEnum(int32_t Value, int32_t Last) {
  return 0 <= Value && Value <= Last;
}

// Serves both directions: the setter of the coordinate system applies it to its argument and the
// getter to its result, so the two agree on what a geometry may hold.
bool IsGeomCoordSys(int32_t CoordSys) {
  return CoordSys == CoordSys_Grid || CoordSys == CoordSys_Frame;
}

// The upper bound shared by the line pattern getter and setter. A pattern added after this one is
// refused by both until the constant moves with it.
constexpr int32_t LastLinePattern = LinePattern_DashDotDot;

// The explanation the arrowhead exports pass to RequirePolyline; the count exports of the shape
// file pass a different text to the same check.
constexpr const char *PolylineForm = "Invalid polyline form.";

} // namespace

// The check comes before the lookup, and the record is returned without a null test because
// callers dereference it at once. The interface has signed ids and the lookup takes unsigned ones,
// so -1 arrives at GeomIsValid as 4294967295 and is judged there like any other id.
GeomRecord_s *CheckedGeom(const AddOnExportFrame &Frame, int32_t GID, const char *Explanation) {
  Frame.Require(GeomIsValid(uint32_t(GID)), "GeomIsValid(GID)", Explanation);
  return GeomFromId(uint32_t(GID));
}

// Passes 2D and 3D polylines alike, so it is not enough for code that reads or writes Z. Such code
// needs the exact form, through RequireForm.
void RequirePolyline(const AddOnExportFrame &Frame, const GeomRecord_s *Geom,
                     const char *Explanation) {
  Frame.Require(Geom->GeomType == GeomForm_LineSegs || Geom->GeomType == GeomForm_LineSegs3D,
                "GeomGetType(GID) == GeomForm_LineSegs || GeomGetType(GID) == GeomForm_LineSegs3D",
                Explanation);
}

// A circle passes as well, because the number of approximation points is kept in the same field
// for both forms. The ellipse size exports are stricter and take exactly GeomForm_Ellipse.
void RequireEllipse(const AddOnExportFrame &Frame, const GeomRecord_s *Geom) {
  Frame.Require(Geom->GeomType == GeomForm_Ellipse || Geom->GeomType == GeomForm_Circle,
                "(GeomGetType(GID) == GeomForm_Ellipse) || (GeomGetType(GID) == GeomForm_Circle)",
                "Invalid geometry type.");
}

// Nothing ties Form to Assertion, so a caller must pass a text that names the same form; otherwise
// the reported condition differs from the tested one.
void RequireForm(const AddOnExportFrame &Frame, const GeomRecord_s *Geom, int32_t Form,
                 const char *Assertion) {
  Frame.Require(Geom->GeomType == Form, Assertion, "Invalid geometry type.");
}

// The id check has to come first, as the form check already reads the record.
GeomRecord_s *CheckedGeomOfForm(const AddOnExportFrame &Frame, int32_t GID, int32_t Form,
                                const char *Assertion) {
  GeomRecord_s *geom = CheckedGeom(Frame, GID);
  RequireForm(Frame, geom, Form, Assertion);
  return geom;
}

// A null Geom, such as a creation that failed or the end of the list, becomes id 0 and meets the
// post-condition. The id of a real record is looked up once more, so a record that is not a valid
// geometry is not handed out unnoticed.
int32_t GeomResultId(const AddOnExportFrame &Frame, const GeomRecord_s *Geom,
                     const char *Assertion) {
  const int32_t id = Geom ? int32_t(GeomRecordId(Geom)) : 0;
  Frame.Ensure(id == 0 || GeomIsValid(uint32_t(id)), Assertion, "Invalid geometry result.");
  return id;
}

// The system is cast without a check, so callers pass one that was tested or that comes from a
// record. IsX selects the horizontal or the vertical limits.
const InputSpec *GeomPositionLimits(int32_t CoordSys, bool IsX) {
  return GetPositionLimits(CoordSys_e(CoordSys), IsX);
}

// Sizes and point offsets use the dimension limits and not the position limits. Mixing the two
// functions up would convert a width by the rules of an anchor.
const InputSpec *GeomOffsetLimits(int32_t CoordSys, bool IsX) {
  return GetDimensionLimits(CoordSys_e(CoordSys), IsX);
}

// ---- Getters -----------------------------------------------------------------

void ZynUtilGeomGetXYZAnchorPos(int32_t GID, double *XPos, double *YPos, double *ZPos) {
  AddOnExportFrame frame("ZynUtilGeomGetXYZAnchorPos");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  // All three references are required, also for geometries without a Z anchor, which receive 0.0
  // there. The test stands before the first write, and Z is handed out as stored while X and Y are
  // converted by the limits of the geometry's own system.
  frame.Require(XPos && YPos && ZPos, "VALID_REF(XPos) && VALID_REF(YPos) && VALID_REF(ZPos)",
                "Invalid X, Y, or Z position argument.");
  *XPos = AddOnFromStored(geom->XYZPos.X, GeomPositionLimits(geom->PositionCoordSys, true));
  *YPos = AddOnFromStored(geom->XYZPos.Y, GeomPositionLimits(geom->PositionCoordSys, false));
  *ZPos = geom->GeomType == GeomForm_LineSegs3D ? geom->XYZPos.Z : 0.0;
}

int16_t ZynUtilGeomGetZoneOrMap(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetZoneOrMap");
  return ZoneOrMapResult(frame, CheckedGeom(frame, GID));
}

ZynBoolean_t ZynUtilGeomIsAttached(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomIsAttached");
  return frame.BooleanResult(CheckedGeom(frame, GID)->AttachToZone);
}

int16_t ZynUtilGeomGetColor(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetColor");
  // The explanation replaces the default of the id check, so an invalid id is reported here with
  // the color text.
  return ColorResult(frame, CheckedGeom(frame, GID, "Invalid geometry color argument.")->Color,
                     "Invalid geometry color result.");
}

int16_t ZynUtilGeomGetFillColor(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetFillColor");
  return ColorResult(frame,
                     CheckedGeom(frame, GID, "Invalid geometry fill color argument.")->FillColor,
                     "Invalid geometry fill color result.");
}

ZynBoolean_t ZynUtilGeomGetIsFilled(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetIsFilled");
  return frame.BooleanResult(CheckedGeom(frame, GID)->IsFilled);
}

int32_t ZynUtilGeomGetType(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetType");
  const int32_t result = CheckedGeom(frame, GID)->GeomType;
  // GeomForm_LineSegs3D serves as the last form. A form with a higher value would fail this
  // post-condition until the bound is raised.
  frame.Ensure(ValidEnum(result, GeomForm_LineSegs3D), "VALID_ENUM(Result, GeomForm_e)",
               "Invalid geometry type result.");
  return result;
}

int32_t ZynUtilGeomGetLinePattern(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetLinePattern");
  const int32_t result = CheckedGeom(frame, GID)->LinePattern;
  frame.Ensure(ValidEnum(result, LastLinePattern), "VALID_ENUM(Result, LinePattern_e)",
               "Invalid line pattern result.");
  return result;
}

double ZynUtilGeomGetPatternLength(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetPatternLength");
  // The setter converts with the same limit record, which keeps both directions in the same units.
  // The conversion comes first, so the post-condition tests the value the add-on will see.
  const double result =
      AddOnFromStored(CheckedGeom(frame, GID)->PatternLength, &PatternLengthRange);
  frame.Ensure(result >= 0.0, "Result >= 0.0", "Invalid pattern length result.");
  return result;
}

double ZynUtilGeomGetLineThickness(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetLineThickness");
  const double result =
      AddOnFromStored(CheckedGeom(frame, GID)->LineThickness, &LineThicknessRange);
  frame.Ensure(result >= 0.0, "Result >= 0.0", "Invalid line thickness result.");
  return result;
}

int16_t ZynUtilGeomEllipseGetNumPoints(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomEllipseGetNumPoints");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequireEllipse(frame, geom);
  const int16_t result = geom->NumEllipsePts;
  // Three is the smallest number of points that encloses an area; the setter demands the same
  // minimum.
  frame.Ensure(result >= 3, "Result >= 3", "Invalid point number result.");
  return result;
}

int32_t ZynUtilGeomArrowheadGetStyle(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadGetStyle");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  const int32_t result = geom->ArrowheadStyle;
  // Arrowhead_Hollow is the highest style here and in the setter, so both bounds have to change
  // together when a style is added.
  frame.Ensure(ValidEnum(result, Arrowhead_Hollow), "VALID_ENUM(Result, ArrowheadStyle_e)",
               "Invalid arrowhead style result.");
  return result;
}

int32_t ZynUtilGeomArrowheadGetAttach(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadGetAttach");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  const int32_t result = geom->ArrowheadAttachment;
  // Arrowhead_AtBothEnds is the highest attachment for the getter and the setter alike.
  frame.Ensure(ValidEnum(result, Arrowhead_AtBothEnds), "VALID_ENUM(Result, ArrowheadAttachment_e)",
               "Invalid arrowhead attachment result.");
  return result;
}

double ZynUtilGeomArrowheadGetSize(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadGetSize");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  const double result = AddOnFromStored(geom->ArrowheadSize, &ArrowheadSizeRange);
  frame.Ensure(result >= 0.0, "Result >= 0.0", "Invalid arrowhead size result.");
  return result;
}

double ZynUtilGeomArrowheadGetAngle(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadGetAngle");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  // The angle has no post-condition like the size has: the converted value is returned as it
  // comes.
  return AddOnFromStored(geom->ArrowheadAngle, &ArrowheadAngleRange);
}

int32_t ZynUtilGeomGetScope(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetScope");
  return ScopeResult(frame, CheckedGeom(frame, GID));
}

int32_t ZynUtilGeomGetPositionCoordSys(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetPositionCoordSys");
  const int32_t result = CheckedGeom(frame, GID)->PositionCoordSys;
  frame.Ensure(IsGeomCoordSys(result), "VALID_GEOM_COORDSYS(Result)",
               "Invalid coordinate system result.");
  return result;
}

ZynBoolean_t ZynUtilGeomGetMacroFunctionCmd(int32_t GID, char **MacroFunctionCmd) {
  AddOnExportFrame frame("ZynUtilGeomGetMacroFunctionCmd");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  // Only the place to write to is required here. Whether the geometry has a command at all is left
  // to HandOutStringCopy, whose answer becomes the 1 or 0 returned.
  frame.Require(MacroFunctionCmd != nullptr, "VALID_REF(MacroFunctionCmd)",
                "Invalid macro function command reference argument.");
  return HandOutStringCopy(MacroFunctionCmd, geom->MacroFunctionCommand) ? 1 : 0;
}

// The ids are found by table, so a walk over all geometries is linear.
int32_t ZynUtilGeomGetNext(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetNext");
  // The result is 0 when there is no next record, so a loop over the geometries ends on 0. The
  // link is read from the record of GID, so a caller that deletes while walking has to fetch the
  // next id before it deletes the current geometry.
  return GeomResultId(frame, CheckedGeom(frame, GID)->Next);
}

int32_t ZynUtilGeomGetPrev(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomGetPrev");
  // Works like the forward step with the other link, and 0 marks the front end of the list.
  return GeomResultId(frame, CheckedGeom(frame, GID)->Prev);
}

// ---- Setters -----------------------------------------------------------------

void ZynUtilGeomSetXYZAnchorPos(int32_t GID, double XPos, double YPos, double ZPos) {
  AddOnExportFrame frame("ZynUtilGeomSetXYZAnchorPos");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  // The limits come from the geometry's present system, so the same XPos is stored differently
  // after a change of system. Callers that set both should set the system first. Z goes through
  // the horizontal grid limits, as 3D polylines are created in the grid system.
  geom->XYZPos.X = StoredFromAddOn(XPos, GeomPositionLimits(geom->PositionCoordSys, true));
  geom->XYZPos.Y = StoredFromAddOn(YPos, GeomPositionLimits(geom->PositionCoordSys, false));
  // Only 3D polylines have a Z anchor.
  geom->XYZPos.Z = geom->GeomType == GeomForm_LineSegs3D
                       ? StoredFromAddOn(ZPos, GeomPositionLimits(CoordSys_Grid, true))
                       : 0.0;
}

void ZynUtilGeomSetZoneOrMap(int32_t GID, int16_t ZoneOrMap) {
  AddOnExportFrame frame("ZynUtilGeomSetZoneOrMap");
  SetZoneOrMapArgument(frame, CheckedGeom(frame, GID), ZoneOrMap);
}

void ZynUtilGeomSetAttached(int32_t GID, ZynBoolean_t AttachToZone) {
  AddOnExportFrame frame("ZynUtilGeomSetAttached");
  SetAttachedArgument(frame, CheckedGeom(frame, GID), AttachToZone);
}

void ZynUtilGeomSetColor(int32_t GID, int16_t Color) {
  AddOnExportFrame frame("ZynUtilGeomSetColor");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  // SetColorArgument gets the address of the field, so checking and storing happen in one call.
  // The assertion text names the parameter and has to follow it when it is renamed.
  SetColorArgument(frame, &geom->Color, Color, "Black_C <= Color && Color <= Custom8_C",
                   "Invalid geometry color argument.");
}

void ZynUtilGeomSetFillColor(int32_t GID, int16_t FillColor) {
  AddOnExportFrame frame("ZynUtilGeomSetFillColor");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  SetColorArgument(frame, &geom->FillColor, FillColor,
                   "Black_C <= FillColor && FillColor <= Custom8_C",
                   "Invalid geometry fill color argument.");
}

void ZynUtilGeomSetIsFilled(int32_t GID, ZynBoolean_t IsFilled) {
  AddOnExportFrame frame("ZynUtilGeomSetIsFilled");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  // Tests the raw argument before it is reduced to a bool; after the comparison with 0 any odd
  // value would look like a plain true.
  frame.Require(ValidBoolean(IsFilled), "VALID_BOOLEAN(IsFilled)", "Invalid boolean argument.");
  geom->IsFilled = IsFilled != 0;
}

void ZynUtilGeomSetLinePattern(int32_t GID, int32_t LinePattern) {
  AddOnExportFrame frame("ZynUtilGeomSetLinePattern");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  frame.Require(ValidEnum(LinePattern, LastLinePattern), "VALID_ENUM(LinePattern, LinePattern_e)",
                "Invalid line pattern argument.");
  geom->LinePattern = LinePattern;
}

void ZynUtilGeomSetPatternLength(int32_t GID, double PatternLength) {
  AddOnExportFrame frame("ZynUtilGeomSetPatternLength");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  // A negative length is refused here and not adjusted by the conversion. A NaN is refused too,
  // since it fails every ordered comparison.
  frame.Require(PatternLength >= 0, "PatternLength >= 0", "Invalid pattern length argument.");
  geom->PatternLength = StoredFromAddOn(PatternLength, &PatternLengthRange);
}

void ZynUtilGeomSetLineThickness(int32_t GID, double LineThickness) {
  AddOnExportFrame frame("ZynUtilGeomSetLineThickness");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  // Zero passes, while negative values and NaN fail before the conversion sees them.
  frame.Require(LineThickness >= 0.0, "LineThickness >= 0.0", "Invalid line thickness argument.");
  geom->LineThickness = StoredFromAddOn(LineThickness, &LineThicknessRange);
}

void ZynUtilGeomEllipseSetNumPoints(int32_t GID, int16_t NumEllipsePts) {
  AddOnExportFrame frame("ZynUtilGeomEllipseSetNumPoints");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequireEllipse(frame, geom);
  // Too few points is an error, but too many is not: the next step limits the number to
  // EllipsePointsRange. A later get can therefore return less than was set.
  frame.Require(NumEllipsePts >= 3, "NumEllipsePts >= 3", "Invalid ellipse point number argument.");
  geom->NumEllipsePts = int16_t(ClampToLimits(NumEllipsePts, &EllipsePointsRange));
}

void ZynUtilGeomArrowheadSetStyle(int32_t GID, int32_t ArrowheadStyle) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadSetStyle");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  frame.Require(ValidEnum(ArrowheadStyle, Arrowhead_Hollow),
                "VALID_ENUM(ArrowheadStyle, ArrowheadStyle_e)",
                "Invalid arrowhead style argument.");
  geom->ArrowheadStyle = ArrowheadStyle;
}

void ZynUtilGeomArrowheadSetAttach(int32_t GID, int32_t ArrowheadAttachment) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadSetAttach");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  frame.Require(ValidEnum(ArrowheadAttachment, Arrowhead_AtBothEnds),
                "VALID_ENUM(ArrowheadAttachment, ArrowheadAttachment_e)",
                "Invalid arrowhead attachment argument.");
  geom->ArrowheadAttachment = ArrowheadAttachment;
}

void ZynUtilGeomArrowheadSetSize(int32_t GID, double ArrowheadSize) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadSetSize");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  // Zero is a permitted size; below zero, or NaN, the call is refused before the value reaches the
  // conversion.
  frame.Require(ArrowheadSize >= 0.0, "ArrowheadSize >= 0.0", "Invalid arrowhead size argument.");
  geom->ArrowheadSize = StoredFromAddOn(ArrowheadSize, &ArrowheadSizeRange);
}

void ZynUtilGeomArrowheadSetAngle(int32_t GID, double ArrowheadAngle) {
  AddOnExportFrame frame("ZynUtilGeomArrowheadSetAngle");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, PolylineForm);
  // No check on the argument precedes this, unlike the size, so the angle is governed by
  // ArrowheadAngleRange alone.
  geom->ArrowheadAngle = StoredFromAddOn(ArrowheadAngle, &ArrowheadAngleRange);
}

void ZynUtilGeomSetScope(int32_t GID, int32_t Scope) {
  AddOnExportFrame frame("ZynUtilGeomSetScope");
  SetScopeArgument(frame, CheckedGeom(frame, GID), Scope);
}

void ZynUtilGeomSetPositionCoordSys(int32_t GID, int32_t CoordSys) {
  AddOnExportFrame frame("ZynUtilGeomSetPositionCoordSys");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  frame.Require(IsGeomCoordSys(CoordSys), "VALID_GEOM_COORDSYS(CoordSys)",
                "Invalid coordinate system argument.");
  // The check looks at the form alone, so a 3D polyline is refused even when the grid system is
  // asked for. Both checks come before the conversion, because that rewrites the shape data and
  // the anchor.
  frame.Require(geom->GeomType != GeomForm_LineSegs3D, "Geom->GeomType!=GeomForm_LineSegs3D",
                "Invalid polyline argument");
  // Converts the shape and the anchor into the new system's ranges.
  SetGeomPositionCoordSys(geom, CoordSys_e(CoordSys));
}

ZynBoolean_t ZynUtilGeomSetMacroFunctionCmd(int32_t GID, const char *Command) {
  AddOnExportFrame frame("ZynUtilGeomSetMacroFunctionCmd");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  // NULL is allowed: it clears the command.
  return frame.BooleanResult(AssignString(&geom->MacroFunctionCommand, Command, true));
}
