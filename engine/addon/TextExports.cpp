// The text exports (see TextExports.h): the id check first, then the
// argument checks in parameter order, then one field of the record.
#include "engine/addon/TextExports.h"

#include "engine/action/AnnotationActions.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/HeapString.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/text/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "platform/os/NumberText.h"

namespace {

// Default explanation for a failed id check. An export whose message should name something else,
// such as a box or its fill, passes its own text to CheckedText instead.
const char *const InvalidText = "Invalid text argument.";

// The box margin is kept as a fraction of the text height, shown in percent.
// Both ranges are the text records' (engine/datawriter/AnnotationRanges.h).
const InputSpec &TextBoxMarginLimits() {
  // The record is built on the first call and lives until the program ends, so callers can take
  // the address of the returned reference and hand it on as a limit pointer.
  static const InputSpec limits = AnnotationRangeSpec(annotationrange::BoxMargin);
  return limits;
}

const InputSpec &LineSpacingLimits() {
  static const InputSpec limits = AnnotationRangeSpec(annotationrange::LineSpacing);
  return limits;
}

// Checks the id before looking it up. A failed Require ends the process, so callers use the
// returned pointer without a null test. The signed id is reinterpreted as unsigned: -1 is looked
// up as 4294967295 and is not refused for its sign. Explanation changes the message only, not the
// check.
TextRecord_s *CheckedText(const AddOnExportFrame &Frame, int32_t TID,
                          const char *Explanation = InvalidText) {
  Frame.Require(TextIsValid(uint32_t(TID)), "TextIsValid(TID)", Explanation);
  return TextFromId(uint32_t(TID));
}

// The coordinate system and the axis together choose the factor and the range. Use the system the
// record's position is stored in, or the one it is about to be stored in; the limits of another
// system could scale or clamp the same number differently.
const InputSpec *PositionLimits(int32_t CoordSys, bool IsX) {
  return GetPositionLimits(CoordSys_e(CoordSys), IsX);
}

// The limits follow the record's current SizeUnits, so the units must be right before a height is
// converted. ZynUtilTextCreate depends on this and stores HeightUnits first.
const InputSpec *HeightLimits(const TextRecord_s *Text) {
  return GetTextHeightRange(Text->TextShape.SizeUnits);
}

// Texts are placed in GRID or FRAME; their height units must suit the
// place: FRAME with FRAME or POINT, GRID with GRID or FRAME.
bool ValidCoordSysAndUnits(int32_t CoordSys, int32_t Units) {
  if (CoordSys == CoordSys_Frame)
    return Units == Units_Frame || Units == Units_Point;
  if (CoordSys == CoordSys_Grid)
    return Units == Units_Grid || Units == Units_Frame;
  // Other coordinate systems end up here and are refused with whatever units they come. The pairs
  // are not symmetric either: GRID with FRAME units passes, FRAME with GRID units does not.
  return false;
}

// Both ends count, and Last must be the highest enumerator of an enum numbered from 0 without
// gaps. For the anchors Last is 8, so 0 and 8 pass while -1 and 9 fail.
bool ValidEnum(int32_t Value, int32_t Last) {
  return 0 <= Value && Value <= Last;
}

// The anchors that exist are LEFT (0) to HEADRIGHT (8).
constexpr int32_t LastAnchor = TextAnchor_HeadRight;

// Turns a record into the id an add-on sees, with 0 standing for no record. A walk with
// ZynUtilTextGetNext or ZynUtilTextGetPrev therefore ends at 0, and ZynUtilTextCreate reports
// failure the same way. A nonzero id is validated once more before it is handed out.
int32_t ResultId(const AddOnExportFrame &Frame, const TextRecord_s *Text) {
  const int32_t id = Text ? int32_t(TextRecordId(Text)) : 0;
  Frame.Ensure(id == 0 || TextIsValid(uint32_t(id)),
               "ResultID == ZYNUTILBADID || TextIsValid(ResultID)", "Invalid text result.");
  return id;
}

// Serves both string getters. MacroCommand picks the field and also the assertion text, because
// each export has its own parameter name to report. A field that holds NULL comes back as NULL in
// *Target.
ZynBoolean_t GetString(const char *FunctionName, int32_t TID, char **Target, bool MacroCommand) {
  AddOnExportFrame frame(FunctionName);
  TextRecord_s *text = CheckedText(frame, TID);
  if (MacroCommand)
    frame.Require(Target != nullptr, "VALID_REF(MacroFunctionCmd)",
                  "Invalid macro function command reference argument.");
  else
    frame.Require(Target != nullptr, "VALID_REF(TextString)",
                  "Invalid text string reference argument.");
  return frame.BooleanResult(
      HandOutStringCopy(Target, MacroCommand ? text->MacroFunctionCommand : text->Text));
}

// Serves both string setters. FunctionName is the name of the calling export, so a failed check is
// reported under the name the add-on called. AssignString stores a copy, so Source remains the
// add-on's.
ZynBoolean_t SetString(const char *FunctionName, int32_t TID, const char *Source,
                       bool MacroCommand) {
  AddOnExportFrame frame(FunctionName);
  TextRecord_s *text = CheckedText(frame, TID);
  // NULL is allowed: it clears the field.
  if (MacroCommand)
    return frame.BooleanResult(AssignString(&text->MacroFunctionCommand, Source, true));
  return frame.BooleanResult(AssignString(&text->Text, Source, true));
}

} // namespace

// Divides first and clamps second, because the limits apply to the stored value. With a Scale of
// 100 and a stored range of 0 to 1, for example, 250 becomes 2.5 and is then held at 1. A value
// beyond the range is therefore changed, not refused.
double StoredFromAddOn(double Value, const InputSpec *Limits) {
  return ClampToLimits(ShownToStored(*Limits, Value), Limits);
}

// The reverse of StoredFromAddOn without the clamp: with a Scale of 100 a stored 0.2 reads as 20.
// A stored value outside its range is scaled as it stands, which is why several getters check the
// result afterwards.
double AddOnFromStored(double Value, const InputSpec *Limits) {
  return Value * Limits->Scale;
}

Boolean_t HandOutStringCopy(char **Target, const char *Source) {
  *Target = nullptr;
  // AssignString also works on fields that already hold a string, so *Target has to be NULL before
  // this call; the add-on's variable may be uninitialised. A string that *Target held before is
  // not freed here, so the add-on must free it first.
  const Boolean_t ok = AssignString(Target, Source, true);
  // Without this registration ZynUtilStringDealloc would not recognise the pointer when the add-on
  // passes it back.
  HandOutString(*Target);
  return ok;
}

// ---- Getters -----------------------------------------------------------------

void ZynUtilTextGetXYPos(int32_t TID, double *XPos, double *YPos) {
  AddOnExportFrame frame("ZynUtilTextGetXYPos");
  const TextRecord_s *text = CheckedText(frame, TID);
  // Neither pointer is optional: an add-on that wants one coordinate must still supply room for
  // both.
  frame.Require(XPos != nullptr, "VALID_REF(XPos)", "Invalid position argument.");
  frame.Require(YPos != nullptr, "VALID_REF(YPos)", "Invalid position argument.");
  *XPos = AddOnFromStored(text->XYPos.X, PositionLimits(text->PositionCoordSys, true));
  *YPos = AddOnFromStored(text->XYPos.Y, PositionLimits(text->PositionCoordSys, false));
}

int32_t ZynUtilTextGetPositionCoordSys(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetPositionCoordSys");
  const int32_t result = CheckedText(frame, TID)->PositionCoordSys;
  // A text has just two possible systems, so the check names them one by one and does not accept a
  // range of the enum.
  frame.Ensure(result == CoordSys_Grid || result == CoordSys_Frame, "VALID_TEXT_COORDSYS(Result)",
               "Invalid coordinate system result.");
  return result;
}

int16_t ZynUtilTextGetZoneOrMap(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetZoneOrMap");
  // Zone is stored from 0 and shown from 1, so a stored 0 reads as 1. A stored -1 would give 0 and
  // fail the result check.
  return ZoneOrMapResult(frame, CheckedText(frame, TID));
}

ZynBoolean_t ZynUtilTextIsAttached(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextIsAttached");
  return frame.BooleanResult(CheckedText(frame, TID)->AttachToZone);
}

int16_t ZynUtilTextGetColor(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetColor");
  return ColorResult(frame, CheckedText(frame, TID)->Color, "Invalid text color result.");
}

int32_t ZynUtilTextGetFont(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetFont");
  const int32_t result = CheckedText(frame, TID)->TextShape.Font;
  // Ensure tests the engine's own data, where Require tests what the add-on passed. A stored font
  // outside the enum is reported here and does not reach the add-on as a number it cannot
  // interpret.
  frame.Ensure(ValidEnum(result, Font_CourierBold), "VALID_ENUM(Result, Font_e)",
               "Invalid font result.");
  return result;
}

double ZynUtilTextGetHeight(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetHeight");
  const TextRecord_s *text = CheckedText(frame, TID);
  // The factor belongs to the text's own units, so the heights of two texts can be compared only
  // when ZynUtilTextGetSizeUnits gives the same answer for both.
  const double result = AddOnFromStored(text->TextShape.Height, HeightLimits(text));
  frame.Ensure(result >= 0.0, "Result >= 0.0", "Invalid text height result.");
  return result;
}

int32_t ZynUtilTextGetSizeUnits(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetSizeUnits");
  const int32_t result = CheckedText(frame, TID)->TextShape.SizeUnits;
  // Only the range of the units is tested here. That they suit the coordinate system is enforced
  // where they are set, by ValidCoordSysAndUnits.
  frame.Ensure(ValidEnum(result, Units_Point), "VALID_TEXT_UNITS(Result)",
               "Invalid text size units result.");
  return result;
}

int32_t ZynUtilTextBoxGetType(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextBoxGetType");
  const int32_t result = CheckedText(frame, TID)->Box.BoxType;
  frame.Ensure(ValidEnum(result, TextBox_Hollow), "VALID_ENUM(Result, TextBox_e)",
               "Invalid text box type result.");
  return result;
}

// A margin stored as 0.2 of the text height is handed out as 20 percent; ZynUtilTextBoxSetMargin
// converts the other way.
double ZynUtilTextBoxGetMargin(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextBoxGetMargin");
  const double result =
      AddOnFromStored(CheckedText(frame, TID)->Box.Margin, &TextBoxMarginLimits());
  frame.Ensure(result >= 0.0, "Result >= 0.0", "Invalid text box margin result.");
  return result;
}

double ZynUtilTextBoxGetLineThickness(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextBoxGetLineThickness");
  const double result =
      AddOnFromStored(CheckedText(frame, TID)->Box.LineThickness, &LineThicknessRange);
  frame.Ensure(result >= 0.0, "Result >= 0.0", "Invalid text box result.");
  return result;
}

int16_t ZynUtilTextBoxGetColor(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextBoxGetColor");
  return ColorResult(frame, CheckedText(frame, TID, "Invalid text box argument.")->Box.Color,
                     "Invalid text box color result.");
}

int16_t ZynUtilTextBoxGetFillColor(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextBoxGetFillColor");
  return ColorResult(frame,
                     CheckedText(frame, TID, "Invalid text box fill argument.")->Box.FillColor,
                     "Invalid text box fill color result.");
}

double ZynUtilTextGetAngle(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetAngle");
  const double result = AddOnFromStored(CheckedText(frame, TID)->Angle, &TextAngleRange);
  // The test runs on the converted value, the one the add-on receives, and both -360 and 360 pass.
  frame.Ensure(-360.0 <= result && result <= 360.0, "-360.0 <= Result && Result <= 360.0",
               "Invalid text angle result.");
  return result;
}

int32_t ZynUtilTextGetAnchor(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetAnchor");
  const int32_t result = CheckedText(frame, TID)->Anchor;
  frame.Ensure(ValidEnum(result, LastAnchor), "VALID_ENUM(Result, TextAnchor_e)",
               "Invalid text anchor result.");
  return result;
}

double ZynUtilTextGetLineSpacing(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetLineSpacing");
  const double result = CheckedText(frame, TID, "Invalid text line spacing argument.")->LineSpacing;
  frame.Ensure(result >= 0.0, "Result >= 0.0", "Invalid text line spacing result.");
  return result;
}

int32_t ZynUtilTextGetScope(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetScope");
  return ScopeResult(frame, CheckedText(frame, TID));
}

ZynBoolean_t ZynUtilTextGetMacroFunctionCmd(int32_t TID, char **MacroFunctionCmd) {
  return GetString("ZynUtilTextGetMacroFunctionCmd", TID, MacroFunctionCmd, true);
}

ZynBoolean_t ZynUtilTextGetString(int32_t TID, char **TextString) {
  return GetString("ZynUtilTextGetString", TID, TextString, false);
}

// The ids are found by table, so a walk over all texts is linear.
int32_t ZynUtilTextGetNext(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetNext");
  return ResultId(frame, CheckedText(frame, TID)->Next);
}

int32_t ZynUtilTextGetPrev(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextGetPrev");
  return ResultId(frame, CheckedText(frame, TID)->Prev);
}

// ---- Setters -----------------------------------------------------------------

void ZynUtilTextSetXYPos(int32_t TID, double XPos, double YPos) {
  AddOnExportFrame frame("ZynUtilTextSetXYPos");
  TextRecord_s *text = CheckedText(frame, TID);
  // The numbers are taken in the text's current system. To place a text in another system, call
  // ZynUtilTextSetCoordSysAndUnits first; called afterwards, it would transform the position given
  // here.
  text->XYPos.X = StoredFromAddOn(XPos, PositionLimits(text->PositionCoordSys, true));
  text->XYPos.Y = StoredFromAddOn(YPos, PositionLimits(text->PositionCoordSys, false));
}

void ZynUtilTextSetCoordSysAndUnits(int32_t TID, int32_t CoordSys, int32_t Units) {
  AddOnExportFrame frame("ZynUtilTextSetCoordSysAndUnits");
  TextRecord_s *text = CheckedText(frame, TID);
  frame.Require(ValidCoordSysAndUnits(CoordSys, Units),
                "VALID_TEXT_COORDSYS_AND_UNITS(CoordSys, Units)",
                "Invalid coordinate system or units argument.");
  // The text keeps its place and size on the page as far as the limits of
  // the new system and units allow.
  CoordSys_e system = CoordSys_e(text->PositionCoordSys);
  // The transform needs the old system, so PositionCoordSys is overwritten only after it. The call
  // takes the address of its first argument, hence the local copy in place of the record's field.
  TransformPoint(&system, CoordSys_e(CoordSys), &text->XYPos.X, &text->XYPos.Y);
  text->PositionCoordSys = CoordSys;
  // A point that lands outside the new system's limits moves to the nearest bound, so switching
  // back later does not restore its old place.
  text->XYPos.X = ClampToLimits(text->XYPos.X, PositionLimits(CoordSys, true));
  text->XYPos.Y = ClampToLimits(text->XYPos.Y, PositionLimits(CoordSys, false));
  // TextShape still carries the old SizeUnits here, which the conversion needs to rescale the
  // height. Storing the new units beforehand would keep the number and change the size on the
  // page.
  ConvertTextSizeUnits(&text->TextShape, Units_e(Units));
}

void ZynUtilTextSetZoneOrMap(int32_t TID, int16_t ZoneOrMap) {
  AddOnExportFrame frame("ZynUtilTextSetZoneOrMap");
  SetZoneOrMapArgument(frame, CheckedText(frame, TID), ZoneOrMap);
}

void ZynUtilTextSetAttached(int32_t TID, ZynBoolean_t AttachToZone) {
  AddOnExportFrame frame("ZynUtilTextSetAttached");
  SetAttachedArgument(frame, CheckedText(frame, TID), AttachToZone);
}

void ZynUtilTextSetColor(int32_t TID, int16_t Color) {
  AddOnExportFrame frame("ZynUtilTextSetColor");
  TextRecord_s *text = CheckedText(frame, TID);
  SetColorArgument(frame, &text->Color, Color, "Black_C <= Color && Color <= Custom8_C",
                   "Invalid text color argument.");
}

void ZynUtilTextSetFont(int32_t TID, int32_t Font) {
  AddOnExportFrame frame("ZynUtilTextSetFont");
  TextRecord_s *text = CheckedText(frame, TID);
  frame.Require(ValidEnum(Font, Font_CourierBold), "VALID_ENUM(Font, Font_e)",
                "Invalid font argument.");
  text->TextShape.Font = Font;
}

void ZynUtilTextSetHeight(int32_t TID, double Height) {
  AddOnExportFrame frame("ZynUtilTextSetHeight");
  TextRecord_s *text = CheckedText(frame, TID);
  // A negative height fails this test and so does NaN, since a comparison with NaN is false. A
  // height above the range passes and is clamped below.
  frame.Require(Height >= 0.0, "Height >= 0.0", "Invalid text height argument.");
  text->TextShape.Height = StoredFromAddOn(Height, HeightLimits(text));
}

void ZynUtilTextBoxSetType(int32_t TID, int32_t TextBoxType) {
  AddOnExportFrame frame("ZynUtilTextBoxSetType");
  TextRecord_s *text = CheckedText(frame, TID);
  frame.Require(ValidEnum(TextBoxType, TextBox_Hollow), "VALID_ENUM(TextBoxType, TextBox_e)",
                "Invalid text box type argument.");
  text->Box.BoxType = TextBoxType;
}

void ZynUtilTextBoxSetMargin(int32_t TID, double Margin) {
  AddOnExportFrame frame("ZynUtilTextBoxSetMargin");
  TextRecord_s *text = CheckedText(frame, TID);
  frame.Require(Margin >= 0.0, "Margin >= 0.0", "Invalid text box margin argument.");
  text->Box.Margin = StoredFromAddOn(Margin, &TextBoxMarginLimits());
}

void ZynUtilTextBoxSetLineThickness(int32_t TID, double LineThickness) {
  AddOnExportFrame frame("ZynUtilTextBoxSetLineThickness");
  TextRecord_s *text = CheckedText(frame, TID);
  frame.Require(LineThickness >= 0.0, "LineThickness >= 0.0", "Invalid text box argument.");
  text->Box.LineThickness = StoredFromAddOn(LineThickness, &LineThicknessRange);
}

void ZynUtilTextBoxSetColor(int32_t TID, int16_t BoxColor) {
  AddOnExportFrame frame("ZynUtilTextBoxSetColor");
  TextRecord_s *text = CheckedText(frame, TID);
  SetColorArgument(frame, &text->Box.Color, BoxColor,
                   "Black_C <= BoxColor && BoxColor <= Custom8_C",
                   "Invalid text box color argument.");
}

void ZynUtilTextBoxSetFillColor(int32_t TID, int16_t BoxFillColor) {
  AddOnExportFrame frame("ZynUtilTextBoxSetFillColor");
  TextRecord_s *text = CheckedText(frame, TID);
  SetColorArgument(frame, &text->Box.FillColor, BoxFillColor,
                   "Black_C <= BoxFillColor && BoxFillColor <= Custom8_C",
                   "Invalid text box fill color argument.");
}

void ZynUtilTextSetAngle(int32_t TID, double Angle) {
  AddOnExportFrame frame("ZynUtilTextSetAngle");
  TextRecord_s *text = CheckedText(frame, TID);
  // NaN fails this test together with angles beyond a full turn either way, so it cannot reach the
  // stored angle.
  frame.Require(-360.0 <= Angle && Angle <= 360.0, "-360.0 <= Angle && Angle <= 360.0",
                "Invalid text angle argument.");
  text->Angle = StoredFromAddOn(Angle, &TextAngleRange);
}

void ZynUtilTextSetAnchor(int32_t TID, int32_t Anchor) {
  AddOnExportFrame frame("ZynUtilTextSetAnchor");
  TextRecord_s *text = CheckedText(frame, TID);
  frame.Require(ValidEnum(Anchor, LastAnchor), "VALID_ENUM(Anchor, TextAnchor_e)",
                "Invalid text anchor argument.");
  text->Anchor = Anchor;
}

void ZynUtilTextSetLineSpacing(int32_t TID, double LineSpacing) {
  AddOnExportFrame frame("ZynUtilTextSetLineSpacing");
  TextRecord_s *text = CheckedText(frame, TID);
  frame.Require(LineSpacing >= 0.0, "LineSpacing >= 0.0", "Invalid text line spacing argument.");
  text->LineSpacing = StoredFromAddOn(LineSpacing, &LineSpacingLimits());
}

void ZynUtilTextSetScope(int32_t TID, int32_t Scope) {
  AddOnExportFrame frame("ZynUtilTextSetScope");
  SetScopeArgument(frame, CheckedText(frame, TID), Scope);
}

ZynBoolean_t ZynUtilTextSetMacroFunctionCmd(int32_t TID, const char *Command) {
  return SetString("ZynUtilTextSetMacroFunctionCmd", TID, Command, true);
}

ZynBoolean_t ZynUtilTextSetString(int32_t TID, const char *TextString) {
  return SetString("ZynUtilTextSetString", TID, TextString, false);
}

// ---- Creation ----------------------------------------------------------------

int32_t ZynUtilTextCreate(int32_t PositionCoordSys, double XPos, double YPos, int32_t HeightUnits,
                          double Height, const char *Text) {
  AddOnExportFrame frame("ZynUtilTextCreate");
  frame.Require(ValidCoordSysAndUnits(PositionCoordSys, HeightUnits),
                "VALID_TEXT_COORDSYS_AND_UNITS(PositionCoordSys, HeightUnits)",
                "Invalid position coordinate system or height units argument.");
  // NULL is refused here, although ZynUtilTextSetString accepts it to clear the text of an
  // existing record.
  frame.Require(Text != nullptr, "VALID_REF(Text)", "Invalid text string argument.");
  // The factory-default text, not the user's current text defaults.
  TextRecord_s *text = MakeTextFromTemplate(FactoryGlobalStyle.DefaultText, nullptr);
  // No record exists yet, so there is nothing to delete; the add-on receives 0.
  if (!text)
    return ResultId(frame, nullptr);
  // The record is not attached to a frame yet, so this function still owns it and has to delete it
  // when the string cannot be copied.
  if (!AssignString(&text->Text, Text, true)) {
    DeleteTextRecord(text, nullptr);
    return ResultId(frame, nullptr);
  }
  text->PositionCoordSys = PositionCoordSys;
  // This has to come before HeightLimits(text) is called below; otherwise Height would be divided
  // by the factor of the template's units.
  text->TextShape.SizeUnits = HeightUnits;
  text->XYPos.X = StoredFromAddOn(XPos, PositionLimits(PositionCoordSys, true));
  text->XYPos.Y = StoredFromAddOn(YPos, PositionLimits(PositionCoordSys, false));
  // A negative height becomes the unit's minimum.
  text->TextShape.Height = StoredFromAddOn(Height, HeightLimits(text));
  // Attaching comes last, when string, position, units and height are in place, so that the action
  // never works on a half-filled text.
  Action_AttachText(text);
  if (!TextIsValid(TextRecordId(text))) { // no current frame took it
    // No frame holds the record, so it is still owned here and would leak without this call.
    DeleteTextRecord(text, nullptr);
    return ResultId(frame, nullptr);
  }
  return ResultId(frame, text);
}
