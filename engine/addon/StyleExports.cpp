// The add-on's style setters: keyword strings turned into the path of
// option keywords that SetValue takes, with the object set placed after the
// keywords that address one. SetValue changes the value and answers with
// its code; the exports hand that code back unchanged.
#include "engine/addon/StyleExports.h"

#include "engine/base/RefRegistry.h"
#include "engine/base/TextScan.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"

#include <cstring>

namespace {

// The number of keywords P1 to P6 and also the number of path slots SetValue takes. An inserted
// object set uses up one slot, so a path with one set holds at most five keywords.
// InternalZynUtilStyleSetLowLevel passes the slots one by one, so a new count also means changing
// that call.
constexpr int32_t StyleCommandSlots = 6;
// The name the keyword check reports, whichever export the add-on called.
constexpr const char *LowLevelName = "InternalZynUtilStyleSetLowLevel";

// Shared by three failures: an unknown keyword, a keyword of another kind, and a path that is too
// long. It must not return, because BuildStyleCommand writes to the next slot straight after its
// checks.
[[noreturn]] void FailKeywordCheck() {
  AddOnAssertionFailed(AddOnCallbackCheck, "IsOk && Token == SetValueCommandToken",
                       "Invalid command identifier.", LowLevelName);
}

// Whether the object set follows String, the keyword at Position (0 for
// P1) of a path whose major is Major.
Boolean_t ObjectSetFollows(const char *String, int32_t Position, const char *Major) {
  // Position counts the keyword strings, not the slots filled, so an object set inserted earlier
  // does not shift it. FIELD and XYMAP take a set only as the major; the same word further along
  // the path is an ordinary keyword.
  if (Position == 0 && (ustrcmp(String, "FIELD") == 0 || ustrcmp(String, "XYMAP") == 0))
    return true;
  // The two detail keywords take a set only directly under XYAXIS, as in XYAXIS, XDETAIL, set.
  if (Position == 1 && ustrcmp(Major, "XYAXIS") == 0 &&
      (ustrcmp(String, "XDETAIL") == 0 || ustrcmp(String, "YDETAIL") == 0))
    return true;
  // These two take the set wherever they stand in the path.
  return ustrcmp(String, "COLORMAPOVERRIDE") == 0 || ustrcmp(String, "CONTROLPOINT") == 0;
}

// The path of the keyword strings (up to the first NULL one) with the
// object set inserted. A keyword that is not an option, or a path that
// needs more than the six slots, ends the process through the keyword
// check.
void BuildStyleCommand(const char *const Strings[StyleCommandSlots], ArbParam_t ObjectSet,
                       ArbParam_t Slots[StyleCommandSlots]) {
  // Slots the path does not reach stay -1. SetValue receives all six, so each needs a defined
  // value.
  for (int32_t n = 0; n < StyleCommandSlots; n++)
    Slots[n] = -1;
  // next runs ahead of s once a set is inserted. For FIELD, MESH and one attribute, the keywords
  // at s = 0, 1, 2 go to slots 0, 2, 3, the set to slot 1, and slots 4 and 5 stay -1.
  int32_t next = 0;
  // The first NULL string ends the path, and strings after it are not looked at. Exports therefore
  // pass NULL for an optional trailing keyword, but must reject NULL for a required one.
  for (int32_t s = 0; s < StyleCommandSlots && Strings[s]; s++) {
    MacroKeywordKind_e kind = InvalidCommandToken;
    int32_t number = -1;
    const Boolean_t isOk = LookUpMacroKeyword(Strings[s], &kind, &number);
    // The slot test matters only after a set was inserted, since next otherwise equals s. With
    // FIELD first, the fifth keyword takes slot 5 and a sixth finds next at 6 and fails.
    if (!isOk || kind != SetValueCommandToken || next >= StyleCommandSlots)
      FailKeywordCheck();
    Slots[next++] = number;
    if (ObjectSetFollows(Strings[s], s, Strings[0])) {
      // Tested again because the keyword itself may have taken the last slot, for example
      // CONTROLPOINT as the sixth keyword, which leaves no room for its set.
      if (next >= StyleCommandSlots)
        FailKeywordCheck();
      Slots[next++] = ObjectSet;
    }
  }
}

// The arguments of one SetValue call. The defaults describe a recorded plain assignment with no
// widget and no object set, so each helper fills in only what differs. P starts out all NULL,
// which ends the path after the last keyword a helper sets.
struct StyleCall {
  ControlId_t TextFieldWidget = 0;
  double DValue = 0.0;
  ArbParam_t IValue = 0;
  ArbParam_t ObjectSet = 0;
  int32_t AssignModifier = AssignOp_Equals;
  const char *P[StyleCommandSlots] = {};
  Boolean_t OkToRecord = true;
};

// The single way from the exports in this file to SetValue. P[0] must be set, or slot 0 would
// reach SetValue as -1; the exports pass a literal there or check P1 first. AssignModifier must be
// range-checked before this point, as it is cast to AssignOp_e here.
SetValueReturnCode_e InternalZynUtilStyleSetLowLevel(const StyleCall &Call) {
  ArbParam_t slots[StyleCommandSlots];
  BuildStyleCommand(Call.P, Call.ObjectSet, slots);
  return SetValue(Call.TextFieldWidget, Call.DValue, Call.IValue, AssignOp_e(Call.AssignModifier),
                  int32_t(slots[0]), slots[1], slots[2], slots[3], slots[4], slots[5],
                  Call.OkToRecord);
}

// For paths of one or two keywords that address no object set. P2 may be NULL, which leaves P1 as
// the whole path. IValue carries either a number or an address cast to ArbParam_t.
SetValueReturnCode_e GlobalStyleSetValue(ArbParam_t IValue, int32_t AssignModifier, const char *P1,
                                         const char *P2) {
  StyleCall call;
  call.IValue = IValue;
  call.AssignModifier = AssignModifier;
  call.P[0] = P1;
  call.P[1] = P2;
  return InternalZynUtilStyleSetLowLevel(call);
}

// A path under FIELD or XYMAP: the major, the set, then the keywords.
SetValueReturnCode_e ObjectStyleSetValue(const char *Major, Set_pa ObjectSet, double DValue,
                                         ArbParam_t IValue, const char *P2, const char *P3,
                                         const char *P4 = nullptr) {
  // AssignModifier is left at AssignOp_Equals, so setters that go through here always assign
  // outright. A NULL P3 ends the path after P2, as for NAME, which has no further keyword.
  StyleCall call;
  call.DValue = DValue;
  call.IValue = IValue;
  call.ObjectSet = reinterpret_cast<ArbParam_t>(ObjectSet);
  call.P[0] = Major;
  call.P[1] = P2;
  call.P[2] = P3;
  call.P[3] = P4;
  return InternalZynUtilStyleSetLowLevel(call);
}

// By the time this runs the value has already been set, as Code is the result of the finished
// call. The check only asks whether the code lies in the enumeration's range; a code that reports
// an error passes and goes back to the add-on.
int32_t CodeResult(const AddOnExportFrame &Frame, SetValueReturnCode_e Code) {
  Frame.Ensure(Code >= SetValue_Ok && Code <= SetValue_ContextError2,
               "VALID_ENUM(Result, SetValueReturnCode_e)", "Invalid set value result.");
  return Code;
}

// Rejects NULL and the empty string, but does not ask whether the text is an option;
// BuildStyleCommand finds that out.
Boolean_t ValidKeyword(const char *Text) {
  return Text && std::strlen(Text) != 0;
}

// NULL has to be caught here because BuildStyleCommand would take it as the end of the path, and
// the setter would then address the whole group instead of one attribute.
void RequireAttribute(const AddOnExportFrame &Frame, const char *Attribute) {
  Frame.Require(ValidKeyword(Attribute), "VALID_REF(Attribute) && strlen(Attribute) != 0",
                "Invalid attribute argument.");
}

// NULL is allowed and ends the path after the attribute, while an empty string is rejected.
void RequireSubAttribute(const AddOnExportFrame &Frame, const char *SubAttribute) {
  Frame.Require(!SubAttribute || ValidKeyword(SubAttribute),
                "(SubAttribute == NULL) || (VALID_REF(SubAttribute) && strlen(SubAttribute) != 0)",
                "Invalid sub attribute argument.");
}

// NULL passes and later reaches SetValue as an object set or value of 0. Other addresses must be
// in the registry as a set, not as another kind of object.
Boolean_t SetOrNull(const Set_s *Set) {
  return !Set || IsRegisteredRef(RefKind_Set, Set);
}

// Same test as RequireXYMapSet; they are separate so that the report names the argument the add-on
// passed.
void RequireZoneSet(const AddOnExportFrame &Frame, const Set_s *ZoneSet) {
  Frame.Require(SetOrNull(ZoneSet), "ZoneSet == NULL || VALID_REF(ZoneSet)",
                "Invalid zone set argument.");
}

void RequireXYMapSet(const AddOnExportFrame &Frame, const Set_s *XYMapSet) {
  Frame.Require(SetOrNull(XYMapSet), "XYMapSet == NULL || VALID_REF(XYMapSet)",
                "Invalid XY map set argument.");
}

// Tests the number as an int32_t before it is cast to AssignOp_e. It relies on the operators lying
// without gaps between AssignOp_Equals and AssignOp_DivideEquals.
void RequireAssignModifier(const AddOnExportFrame &Frame, int32_t AssignModifier) {
  Frame.Require(AssignModifier >= AssignOp_Equals && AssignModifier <= AssignOp_DivideEquals,
                "VALID_ENUM(AssignModifier, AssignOp_e)", "Invalid assign modifier argument.");
}

// A skip of 1 is the smallest accepted; 0 and negative steps end in the report.
void RequireSkip(const AddOnExportFrame &Frame, int32_t Skip) {
  Frame.Require(Skip >= 1, "Skip >= 1", "Invalid skip argument.");
}

// The zone setters of a plain attribute: FIELD, the set, Group, Attribute.
int32_t ZoneAttributeSetter(const char *Name, const char *Group, const char *Attribute,
                            Set_pa ZoneSet, double DValue, ArbParam_t IValue) {
  // Name is the calling export's, so a failed check is reported under the function the add-on
  // knows. The frame comes first because the checks report through it, and it lives until the
  // value is set and its code checked.
  AddOnExportFrame frame(Name);
  RequireAttribute(frame, Attribute);
  RequireZoneSet(frame, ZoneSet);
  // For Group MESH the slots become FIELD, the set, MESH, Attribute, -1, -1. DValue and IValue
  // both go along; nothing here chooses between them by attribute.
  return CodeResult(frame, ObjectStyleSetValue("FIELD", ZoneSet, DValue, IValue, Group, Attribute));
}

// The XY map counterpart of ZoneAttributeSetter, with XYMAP as the major and the set again in slot
// 1.
int32_t XYMapAttributeSetter(const char *Name, const char *Group, const char *Attribute,
                             Set_pa XYMapSet, double DValue, ArbParam_t IValue) {
  AddOnExportFrame frame(Name);
  RequireAttribute(frame, Attribute);
  RequireXYMapSet(frame, XYMapSet);
  return CodeResult(frame,
                    ObjectStyleSetValue("XYMAP", XYMapSet, DValue, IValue, Group, Attribute));
}

} // namespace

// The general form, where the add-on spells out the path itself. P1 is required; P2 to P6 may be
// NULL, and the first NULL ends the path. ObjectSet is used only if a keyword in the path takes
// one.
int32_t ZynUtilStyleSetLowLevel(int32_t TextFieldWidget, double DValue, ArbParam_t IValue,
                                ArbParam_t ObjectSet, int32_t AssignModifier, const char *P1,
                                const char *P2, const char *P3, const char *P4, const char *P5,
                                const char *P6, ZynBoolean_t OkToRecord) {
  AddOnExportFrame frame("ZynUtilStyleSetLowLevel");
  // An id of 0 means no text field; other ids must belong to a window the dialog registry knows.
  frame.Require(TextFieldWidget == 0 || DlgIdToWindow(TextFieldWidget),
                "TextFieldWidget == NULL || VALID_WIDGET(TextFieldWidget)",
                "Invalid text field widget.");
  RequireAssignModifier(frame, AssignModifier);
  frame.Require(P1 != nullptr, "VALID_REF(P1)", "Invalid parameter argument.");
  frame.Require(ValidBoolean(OkToRecord), "VALID_BOOLEAN(OkToRecord)", "Invalid boolean argument.");
  StyleCall call;
  call.TextFieldWidget = TextFieldWidget;
  call.DValue = DValue;
  call.IValue = IValue;
  call.ObjectSet = ObjectSet;
  call.AssignModifier = AssignModifier;
  const char *strings[StyleCommandSlots] = {P1, P2, P3, P4, P5, P6};
  // Copies the six pointers, not the texts. Both arrays have StyleCommandSlots entries, so the
  // sizes agree.
  std::memcpy(call.P, strings, sizeof strings);
  call.OkToRecord = OkToRecord != 0;
  return CodeResult(frame, InternalZynUtilStyleSetLowLevel(call));
}

// The address of the name travels in IValue. Only NULL is refused here, so an empty name goes on
// to SetValue.
int32_t ZynUtilFrameSetName(const char *Name) {
  AddOnExportFrame frame("ZynUtilFrameSetName");
  frame.Require(Name != nullptr, "VALID_REF(Name)", "Invalid frame name.");
  return CodeResult(frame, GlobalStyleSetValue(reinterpret_cast<ArbParam_t>(Name), AssignOp_Equals,
                                               "FRAMENAME", nullptr));
}

int32_t ZynUtilFrameSetMode(int32_t NewFrameMode) {
  AddOnExportFrame frame("ZynUtilFrameSetMode");
  // Accepts the span from Frame_ThreeD to Frame_Sketch, so a mode added outside it would be
  // refused until this test is widened.
  frame.Require(NewFrameMode >= Frame_ThreeD && NewFrameMode <= Frame_Sketch,
                "VALID_ENUM(NewFrameMode, FrameMode_e) && NewFrameMode != Frame_Empty",
                "Invalid frame mode argument.");
  return CodeResult(frame,
                    GlobalStyleSetValue(NewFrameMode, AssignOp_Equals, "FRAMEMODE", nullptr));
}

// Here the zone set is the value, not the object addressed: it travels in IValue, and the path is
// ACTIVEFIELDZONES alone. AssignModifier is open to the add-on, so the set can be combined with
// the present one as well as assigned.
int32_t ZynUtilZoneSetActive(Set_pa ZoneSet, int32_t AssignModifier) {
  AddOnExportFrame frame("ZynUtilZoneSetActive");
  RequireZoneSet(frame, ZoneSet);
  RequireAssignModifier(frame, AssignModifier);
  return CodeResult(frame, GlobalStyleSetValue(reinterpret_cast<ArbParam_t>(ZoneSet),
                                               AssignModifier, "ACTIVEFIELDZONES", nullptr));
}

// As with the zones, the set is the value and is not inserted into the path.
int32_t ZynUtilXYMapSetActive(Set_pa XYMapSet, int32_t AssignModifier) {
  AddOnExportFrame frame("ZynUtilXYMapSetActive");
  RequireXYMapSet(frame, XYMapSet);
  RequireAssignModifier(frame, AssignModifier);
  return CodeResult(frame, GlobalStyleSetValue(reinterpret_cast<ArbParam_t>(XYMapSet),
                                               AssignModifier, "ACTIVEXYMAPS", nullptr));
}

// Layer becomes the second keyword and the switch the value. Layer is tested only for NULL, so an
// empty or unknown name goes on to the keyword check.
int32_t ZynUtilFieldSetLayer(const char *Layer, ZynBoolean_t TurnOnFieldLayer) {
  AddOnExportFrame frame("ZynUtilFieldSetLayer");
  frame.Require(Layer != nullptr, "VALID_REF(Layer)", "Invalid layer argument.");
  frame.Require(ValidBoolean(TurnOnFieldLayer), "VALID_BOOLEAN(TurnOnFieldLayer)",
                "Invalid boolean argument.");
  return CodeResult(frame,
                    GlobalStyleSetValue(TurnOnFieldLayer, AssignOp_Equals, "FIELDLAYERS", Layer));
}

// Works as ZynUtilFieldSetLayer does, under XYLAYERS.
int32_t ZynUtilXYSetLayer(const char *Layer, ZynBoolean_t TurnOnXYLayer) {
  AddOnExportFrame frame("ZynUtilXYSetLayer");
  frame.Require(Layer != nullptr, "VALID_REF(Layer)", "Invalid layer argument.");
  frame.Require(ValidBoolean(TurnOnXYLayer), "VALID_BOOLEAN(TurnOnXYLayer)",
                "Invalid boolean argument.");
  return CodeResult(frame, GlobalStyleSetValue(TurnOnXYLayer, AssignOp_Equals, "XYLAYERS", Layer));
}

int32_t ZynUtilContourSetVariable(int32_t NewVariable) {
  AddOnExportFrame frame("ZynUtilContourSetVariable");
  // The variable is one of the data set's, so there must be one.
  frame.Require(CurFrame && CurFrame->DataSet, "VALID_REF(CurFrame->DataSet)", "Invalid data set.");
  // The number is passed on as given, without an offset, so the add-on and SetValue must count
  // variables alike.
  frame.Require(VarIsValid(NewVariable), "VarIsValid(NewVariable)", "Invalid variable argument.");
  return CodeResult(frame,
                    GlobalStyleSetValue(NewVariable, AssignOp_Equals, "GLOBALCONTOUR", "VAR"));
}

int32_t ZynUtilZoneSetMesh(const char *Attribute, Set_pa ZoneSet, double DValue,
                           ArbParam_t IValue) {
  return ZoneAttributeSetter("ZynUtilZoneSetMesh", "MESH", Attribute, ZoneSet, DValue, IValue);
}

int32_t ZynUtilZoneSetContour(const char *Attribute, Set_pa ZoneSet, double DValue,
                              ArbParam_t IValue) {
  return ZoneAttributeSetter("ZynUtilZoneSetContour", "CONTOUR", Attribute, ZoneSet, DValue,
                             IValue);
}

int32_t ZynUtilZoneSetVector(const char *Attribute, Set_pa ZoneSet, double DValue,
                             ArbParam_t IValue) {
  return ZoneAttributeSetter("ZynUtilZoneSetVector", "VECTOR", Attribute, ZoneSet, DValue, IValue);
}

int32_t ZynUtilZoneSetScatter(const char *Attribute, Set_pa ZoneSet, double DValue,
                              ArbParam_t IValue) {
  return ZoneAttributeSetter("ZynUtilZoneSetScatter", "SCATTER", Attribute, ZoneSet, DValue,
                             IValue);
}

int32_t ZynUtilZoneSetShade(const char *Attribute, Set_pa ZoneSet, double DValue,
                            ArbParam_t IValue) {
  return ZoneAttributeSetter("ZynUtilZoneSetShade", "SHADE", Attribute, ZoneSet, DValue, IValue);
}

int32_t ZynUtilZoneSetBoundary(const char *Attribute, Set_pa ZoneSet, double DValue,
                               ArbParam_t IValue) {
  return ZoneAttributeSetter("ZynUtilZoneSetBoundary", "BOUNDARY", Attribute, ZoneSet, DValue,
                             IValue);
}

// IJKSKIP adds a level, so the slots become FIELD, the set, VECTOR, IJKSKIP, Attribute, -1. The
// skip travels in IValue and DValue stays 0.0.
int32_t ZynUtilZoneSetVectorIJKSkip(const char *Attribute, Set_pa ZoneSet, int32_t Skip) {
  AddOnExportFrame frame("ZynUtilZoneSetVectorIJKSkip");
  RequireAttribute(frame, Attribute);
  RequireZoneSet(frame, ZoneSet);
  RequireSkip(frame, Skip);
  return CodeResult(
      frame, ObjectStyleSetValue("FIELD", ZoneSet, 0.0, Skip, "VECTOR", "IJKSKIP", Attribute));
}

int32_t ZynUtilZoneSetScatterIJKSkip(const char *Attribute, Set_pa ZoneSet, int32_t Skip) {
  AddOnExportFrame frame("ZynUtilZoneSetScatterIJKSkip");
  RequireAttribute(frame, Attribute);
  RequireZoneSet(frame, ZoneSet);
  RequireSkip(frame, Skip);
  return CodeResult(
      frame, ObjectStyleSetValue("FIELD", ZoneSet, 0.0, Skip, "SCATTER", "IJKSKIP", Attribute));
}

// Uses the longer path with SYMBOLSHAPE between group and attribute, which ZoneAttributeSetter
// cannot build.
int32_t ZynUtilZoneSetScatterSymbolShape(const char *Attribute, Set_pa ZoneSet, ArbParam_t IValue) {
  AddOnExportFrame frame("ZynUtilZoneSetScatterSymbolShape");
  RequireAttribute(frame, Attribute);
  RequireZoneSet(frame, ZoneSet);
  return CodeResult(frame, ObjectStyleSetValue("FIELD", ZoneSet, 0.0, IValue, "SCATTER",
                                               "SYMBOLSHAPE", Attribute));
}

// Attribute stands directly under IJKMODE, and SubAttribute fills the last keyword place. With
// NULL there, the path ends at Attribute.
int32_t ZynUtilZoneSetIJKMode(const char *Attribute, const char *SubAttribute, Set_pa ZoneSet,
                              ArbParam_t IValue) {
  AddOnExportFrame frame("ZynUtilZoneSetIJKMode");
  RequireAttribute(frame, Attribute);
  RequireSubAttribute(frame, SubAttribute);
  RequireZoneSet(frame, ZoneSet);
  return CodeResult(frame, ObjectStyleSetValue("FIELD", ZoneSet, 0.0, IValue, "IJKMODE", Attribute,
                                               SubAttribute));
}

// The name is the value, and the set picks the maps it applies to. The slots are XYMAP, the set,
// NAME, then -1 three times.
int32_t ZynUtilXYMapSetName(Set_pa XYMapSet, const char *NewName) {
  AddOnExportFrame frame("ZynUtilXYMapSetName");
  RequireXYMapSet(frame, XYMapSet);
  frame.Require(NewName != nullptr, "VALID_REF(NewName)", "Invalid name argument.");
  return CodeResult(frame,
                    ObjectStyleSetValue("XYMAP", XYMapSet, 0.0,
                                        reinterpret_cast<ArbParam_t>(NewName), "NAME", nullptr));
}

int32_t ZynUtilXYMapSetAssignment(const char *Attribute, Set_pa XYMapSet, double DValue,
                                  ArbParam_t IValue) {
  return XYMapAttributeSetter("ZynUtilXYMapSetAssignment", "ASSIGN", Attribute, XYMapSet, DValue,
                              IValue);
}

int32_t ZynUtilXYMapSetLine(const char *Attribute, Set_pa XYMapSet, double DValue,
                            ArbParam_t IValue) {
  return XYMapAttributeSetter("ZynUtilXYMapSetLine", "LINES", Attribute, XYMapSet, DValue, IValue);
}

int32_t ZynUtilXYMapSetCurve(const char *Attribute, Set_pa XYMapSet, double DValue,
                             ArbParam_t IValue) {
  return XYMapAttributeSetter("ZynUtilXYMapSetCurve", "CURVES", Attribute, XYMapSet, DValue,
                              IValue);
}

int32_t ZynUtilXYMapSetSymbol(const char *Attribute, Set_pa XYMapSet, double DValue,
                              ArbParam_t IValue) {
  return XYMapAttributeSetter("ZynUtilXYMapSetSymbol", "SYMBOLS", Attribute, XYMapSet, DValue,
                              IValue);
}

int32_t ZynUtilXYMapSetBarChart(const char *Attribute, Set_pa XYMapSet, double DValue,
                                ArbParam_t IValue) {
  return XYMapAttributeSetter("ZynUtilXYMapSetBarChart", "BARCHARTS", Attribute, XYMapSet, DValue,
                              IValue);
}

int32_t ZynUtilXYMapSetErrorBar(const char *Attribute, Set_pa XYMapSet, double DValue,
                                ArbParam_t IValue) {
  return XYMapAttributeSetter("ZynUtilXYMapSetErrorBar", "ERRORBARS", Attribute, XYMapSet, DValue,
                              IValue);
}

// SYMBOLSHAPE needs its own level under SYMBOLS, so this builds the path itself instead of using
// XYMapAttributeSetter.
int32_t ZynUtilXYMapSetSymbolShape(const char *Attribute, Set_pa XYMapSet, ArbParam_t IValue) {
  AddOnExportFrame frame("ZynUtilXYMapSetSymbolShape");
  RequireAttribute(frame, Attribute);
  RequireXYMapSet(frame, XYMapSet);
  return CodeResult(frame, ObjectStyleSetValue("XYMAP", XYMapSet, 0.0, IValue, "SYMBOLS",
                                               "SYMBOLSHAPE", Attribute));
}

// Shaped like ZynUtilZoneSetIJKMode: a NULL SubAttribute shortens the path by one keyword.
int32_t ZynUtilXYMapSetIndices(const char *Attribute, const char *SubAttribute, Set_pa XYMapSet,
                               ArbParam_t IValue) {
  AddOnExportFrame frame("ZynUtilXYMapSetIndices");
  RequireAttribute(frame, Attribute);
  RequireSubAttribute(frame, SubAttribute);
  RequireXYMapSet(frame, XYMapSet);
  return CodeResult(frame, ObjectStyleSetValue("XYMAP", XYMapSet, 0.0, IValue, "INDICES", Attribute,
                                               SubAttribute));
}

namespace {

// For majors that address no objects. It fills StyleCall directly because GlobalStyleSetValue
// takes neither a third keyword nor a DValue. ObjectSet keeps its default of 0.
int32_t SetupSetter(const char *Name, const char *Major, const char *Attribute,
                    const char *SubAttribute, double DValue, ArbParam_t IValue) {
  AddOnExportFrame frame(Name);
  RequireAttribute(frame, Attribute);
  RequireSubAttribute(frame, SubAttribute);
  StyleCall call;
  call.DValue = DValue;
  call.IValue = IValue;
  call.P[0] = Major;
  call.P[1] = Attribute;
  call.P[2] = SubAttribute;
  return CodeResult(frame, InternalZynUtilStyleSetLowLevel(call));
}

} // namespace

int32_t ZynUtilPrintSetup(const char *Attribute, const char *SubAttribute, double DValue,
                          ArbParam_t IValue) {
  return SetupSetter("ZynUtilPrintSetup", "PRINTSETUP", Attribute, SubAttribute, DValue, IValue);
}

int32_t ZynUtilExportSetup(const char *Attribute, const char *SubAttribute, double DValue,
                           ArbParam_t IValue) {
  return SetupSetter("ZynUtilExportSetup", "EXPORTSETUP", Attribute, SubAttribute, DValue, IValue);
}

int32_t ZynUtilColorMapSetBase(int32_t BaseColorMap) {
  AddOnExportFrame frame("ZynUtilColorMapSetBase");
  // The bounds are written as plain numbers, giving eight accepted values, 0 to 7, so a change to
  // the range of color maps has to be carried over here by hand.
  frame.Require(BaseColorMap >= 0 && BaseColorMap <= 7,
                "VALID_ENUM(BaseColorMap, ContourColorMap_e)", "Invalid BaseColorMap parameter.");
  return CodeResult(frame, GlobalStyleSetValue(BaseColorMap, AssignOp_Equals, "COLORSPECTRUM",
                                               "CONTOURCOLORMAP"));
}
