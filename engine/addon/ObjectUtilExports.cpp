// The object-utility exports (see ObjectUtilExports.h): each runs in the
// export frame, checks its arguments in parameter order and calls the
// engine's own set, string-list, annotation or transform routine.
#include "engine/addon/ObjectUtilExports.h"

#include "engine/base/RefRegistry.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Transform.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickList.h"
#include "engine/text/TextDrawing.h"
#include "platform/com/ComRuntime.h"
#include "platform/os/NumberText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// VALID_REF of a set or string list: one the engine made and has not freed.
Boolean_t ListValid(const StringList_s *List) {
  // The order matters: StringListValid runs only on a pointer the registry still lists, so an
  // address the engine has freed or never made stops at the first test.
  return IsRegisteredRef(RefKind_StringList, List) && StringListValid(List);
}

// Members and positions run from 1 to MaxSetSize at the interface, which is 0 to MaxSetSize - 1
// inside. 0 fails here; the exports that give it a meaning let it through themselves.
Boolean_t IsMemberNumber(int32_t N) {
  return 1 <= N && N <= MaxSetSize;
}

// Callers then pass ShowErr != 0 on, which turns the interface's boolean into the engine's.
void RequireShowErr(const AddOnExportFrame &Frame, ZynBoolean_t ShowErr) {
  Frame.Require(ValidBoolean(ShowErr), "VALID_BOOLEAN(ShowErr)", "Invalid boolean argument.");
}

// StringNumber (1-based) names an item of the list.
Boolean_t IsItemNumber(const StringList_s *List, int32_t StringNumber) {
  // The list must have passed RequireList before, since its count is read here. For an empty list
  // no number passes.
  return 1 <= StringNumber && StringNumber <= StringListCount(List);
}

// Callers supply both texts, so that the message names the parameter as the add-on knows it.
void RequireList(const AddOnExportFrame &Frame, const StringList_s *List, const char *Assertion,
                 const char *Explanation) {
  Frame.Require(ListValid(List), Assertion, Explanation);
}

void RequireItemNumber(const AddOnExportFrame &Frame, const StringList_s *List,
                       int32_t StringNumber) {
  Frame.Require(IsItemNumber(List, StringNumber),
                "1 <= StringNumber && StringNumber <= StringListCount(StringList)",
                "Invalid string number argument.");
}

// The two result checks of the list operations that grow a list.
ZynBoolean_t GrownListResult(const AddOnExportFrame &Frame, const StringList_s *List,
                             Boolean_t IsOk) {
  // The list operation is an argument of this call, so it has already run when the list is
  // checked. A list left broken is therefore reported even if the operation itself returned FALSE.
  Frame.Ensure(ListValid(List), "StringListValid(StringList)", "Invalid string list result.");
  return Frame.BooleanResult(IsOk);
}

// The default text suits the exports whose parameter is named Set; those that take two sets pass a
// text naming the one being checked.
void RequireSet(const AddOnExportFrame &Frame, const Set_s *Set,
                const char *Assertion = "VALID_REF(Set)") {
  Frame.Require(SetValid(Set), Assertion, "Invalid set argument.");
}

void RequirePositionCoordSys(const AddOnExportFrame &Frame, int32_t Old, int32_t New) {
  // Positions may use any number from 0 to CoordSys_Screen, so the position systems have to stay
  // one unbroken run in the enum. Callers cast to CoordSys_e only after this check.
  auto valid = [](int32_t C) { return 0 <= C && C <= CoordSys_Screen; };
  Frame.Require(valid(Old), "VALID_POSITION_COORDSYS(OldCoordSys)",
                "Invalid coordinate system argument.");
  Frame.Require(valid(New), "VALID_POSITION_COORDSYS(NewCoordSys)",
                "Invalid coordinate system argument.");
}

void RequireDimensionCoordSys(const AddOnExportFrame &Frame, int32_t Old, int32_t New) {
  // Sizes accept fewer systems than positions. The four are named one by one, so a system added to
  // the enum is refused for sizes until it is listed here.
  auto valid = [](int32_t C) {
    return C == CoordSys_Grid || C == CoordSys_Frame || C == CoordSys_Paper || C == CoordSys_Screen;
  };
  Frame.Require(valid(Old), "VALID_DIMENSION_COORDSYS(OldCoordSys)",
                "Invalid coordinate system argument.");
  Frame.Require(valid(New), "VALID_DIMENSION_COORDSYS(NewCoordSys)",
                "Invalid coordinate system argument.");
}

// Frame values are percentages at the interface and fractions inside.
double FromInterface(int32_t System, double Value) {
  // A frame value of 25 goes in as 0.25, and ToInterface turns 0.25 back into 25. Callers use the
  // old system's number on the way in and the new system's on the way out.
  return System == CoordSys_Frame ? os::FromShownUnit(Value, 100.0) : Value;
}

double ToInterface(int32_t System, double Value) {
  return System == CoordSys_Frame ? Value * 100.0 : Value;
}

} // namespace

// Makes this file's own list test available to other exports, such as
// ZynUtilImportWriteLoaderInstr.
Boolean_t IsLiveStringList(const StringList_s *List) {
  return ListValid(List);
}

// The registry entry is what later lets ZynUtilStringDealloc accept the string. String must come
// from malloc or a routine that allocates like it, because ReleaseHandedOutString ends with
// std::free.
char *HandOutString(char *String) {
  RegisterRef(RefKind_String, String);
  return String;
}

void ReleaseHandedOutString(char *String) {
  // A pointer that is not registered is left untouched, so a caller may pass whatever the add-on's
  // variable holds, even its own text.
  if (!IsRegisteredRef(RefKind_String, String))
    return;
  // The registry entry and the id go before the memory does: a freed address can be given to a new
  // allocation, and a leftover entry would then speak for the wrong string.
  UnregisterRef(RefKind_String, String);
  // An automation client's id of the text dies with it.
  com::DropAddressId(com::IdKind::Text, String);
  std::free(String);
}

// Texts and geometries.

ZynBoolean_t ZynUtilTextIsValid(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextIsValid");
  // Only a missing current frame is an error here. An ID that names no text is an ordinary
  // question with the answer FALSE.
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  return frame.BooleanResult(TextIsValid(TID));
}

ZynBoolean_t ZynUtilGeomIsValid(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomIsValid");
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  return frame.BooleanResult(GeomIsValid(GID));
}

void ZynUtilTextDelete(int32_t TID) {
  AddOnExportFrame frame("ZynUtilTextDelete");
  // An unknown ID is an error here, unlike in ZynUtilTextIsValid, and has to be caught before
  // TextFromId turns the ID into the object to delete.
  frame.Require(TextIsValid(TID), "TextIsValid(TID)", "Invalid text argument.");
  DeleteAnnotationShown(PickObject_Text, TextFromId(TID));
}

void ZynUtilGeomDelete(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomDelete");
  frame.Require(GeomIsValid(GID), "GeomIsValid(GID)", "Invalid geometry argument.");
  DeleteAnnotationShown(PickObject_Geom, GeomFromId(GID));
}

ZynBoolean_t ZynUtilPickText(int32_t TID) {
  AddOnExportFrame frame("ZynUtilPickText");
  frame.Require(TextIsValid(TID), "TextIsValid(TID)", "Invalid text argument.");
  PickListEntry_t entry;
  // The entry holds the object's address as an integer, not its ID. ObjectType tells which kind of
  // object the address belongs to, so the two must be set as a pair.
  entry.ObjectType = PickObject_Text;
  entry.Object = reinterpret_cast<intptr_t>(TextFromId(TID));
  return AddPickedObject(entry) ? 1 : 0;
}

ZynBoolean_t ZynUtilPickGeom(int32_t GID) {
  AddOnExportFrame frame("ZynUtilPickGeom");
  frame.Require(GeomIsValid(GID), "GeomIsValid(GID)", "Invalid geometry argument.");
  PickListEntry_t entry;
  // The tag has to match GeomFromId below; with the text tag the address would be taken for
  // another kind of object.
  entry.ObjectType = PickObject_Geom;
  entry.Object = reinterpret_cast<intptr_t>(GeomFromId(GID));
  return AddPickedObject(entry) ? 1 : 0;
}

// Strings.

char *ZynUtilStringAlloc(int32_t Size, const char *DebugInfo) {
  AddOnExportFrame frame("ZynUtilStringAlloc");
  // A Size of 0 is allowed and yields one byte, for the terminator alone. The bytes are not
  // initialised, so the add-on has to write the text and its terminator.
  frame.Require(Size >= 0, "Size >= 0", "Invalid allocation size argument.");
  // DebugInfo is checked but has no effect on the allocation.
  frame.Require(!DebugInfo || std::strlen(DebugInfo) != 0,
                "DebugInfo == NULL || (VALID_REF(DebugInfo) && strlen(DebugInfo) != 0)",
                "Invalid debug information argument.");
  // The terminator's byte is added in size_t, so the largest Size cannot wrap.
  auto *result = static_cast<char *>(std::malloc(static_cast<size_t>(Size) + 1));
  return HandOutString(result);
}

void ZynUtilStringDealloc(char **S) {
  AddOnExportFrame frame("ZynUtilStringDealloc");
  // Only a string the engine handed out may be freed here: the add-on's own
  // texts and strings freed before are refused.
  frame.Require(S && IsRegisteredRef(RefKind_String, *S), "VALID_REF(S) && VALID_REF(*S)",
                "Invalid string argument.");
  // From here on the address is no longer registered. The add-on's variable is cleared afterwards
  // so that it does not keep the freed address.
  ReleaseHandedOutString(*S);
  *S = nullptr;
}

// String lists.

StringList_pa ZynUtilStringListAlloc() {
  AddOnExportFrame frame("ZynUtilStringListAlloc");
  // The add-on owns the new list and gives it back through ZynUtilStringListDealloc.
  return StringListAlloc();
}

void ZynUtilStringListDealloc(StringList_pa *StringList) {
  AddOnExportFrame frame("ZynUtilStringListDealloc");
  // The outer pointer is checked first because the next check reads *StringList.
  frame.Require(StringList != nullptr, "VALID_REF(StringList)",
                "Invalid reference to a string list.");
  RequireList(frame, *StringList, "StringListValid(*StringList)", "Invalid string list argument.");
  StringListDealloc(StringList);
}

void ZynUtilStringListClear(StringList_pa StringList) {
  AddOnExportFrame frame("ZynUtilStringListClear");
  RequireList(frame, StringList, "StringListValid(StringList)",
              "Invalid reference to a string list.");
  StringListClear(StringList);
}

void ZynUtilStringListRemoveString(StringList_pa StringList, int32_t StringNumber) {
  AddOnExportFrame frame("ZynUtilStringListRemoveString");
  RequireList(frame, StringList, "StringListValid(StringList)",
              "Invalid reference to a string list.");
  RequireItemNumber(frame, StringList, StringNumber);
  // The engine's list routines count from 0, so string 1 of the interface is index 0 there.
  StringListRemoveString(StringList, StringNumber - 1);
}

void ZynUtilStringListRemoveStrings(StringList_pa StringList, int32_t StringNumber, int32_t Count) {
  AddOnExportFrame frame("ZynUtilStringListRemoveStrings");
  RequireList(frame, StringList, "StringListValid(StringList)",
              "Invalid reference to a string list.");
  RequireItemNumber(frame, StringList, StringNumber);
  // The last item's number is computed in 64 bits: a large Count must not
  // wrap round to a number that passes.
  const int64_t last = int64_t(StringNumber) + Count - 1;
  // In a list of 5 strings, StringNumber 4 with Count 2 gives last = 5 and passes, while Count 3
  // gives 6 and is refused. StringNumber 2 with Count 2147483647 gives 2147483648, more than 32
  // signed bits can hold. A Count of 0 is refused as well.
  frame.Require(1 <= Count && last <= StringListCount(StringList),
                "1 <= Count && StringNumber + Count - 1 <= StringListCount(StringList)",
                "Invalid count argument.");
  StringListRemoveStrings(StringList, StringNumber - 1, Count);
}

int32_t ZynUtilStringListGetCount(StringList_pa StringList) {
  AddOnExportFrame frame("ZynUtilStringListGetCount");
  RequireList(frame, StringList, "StringListValid(StringList)", "Invalid string list argument.");
  return StringListCount(StringList);
}

char *ZynUtilStringListGetString(StringList_pa StringList, int32_t StringNumber) {
  AddOnExportFrame frame("ZynUtilStringListGetString");
  RequireList(frame, StringList, "StringListValid(StringList)", "Invalid string list argument.");
  RequireItemNumber(frame, StringList, StringNumber);
  // Handing the text out makes it the add-on's to free, so StringListGetString has to return an
  // allocation of its own and not a pointer into the list.
  return HandOutString(StringListGetString(StringList, StringNumber - 1));
}

ZynBoolean_t ZynUtilStringListAppendString(StringList_pa StringList, const char *String) {
  AddOnExportFrame frame("ZynUtilStringListAppendString");
  RequireList(frame, StringList, "StringListValid(StringList)", "Invalid string list argument.");
  // String is not checked here; a NULL goes on to StringListAppendString as it is.
  return GrownListResult(frame, StringList, StringListAppendString(StringList, String));
}

ZynBoolean_t ZynUtilStringListSetString(StringList_pa StringList, int32_t StringNumber,
                                        const char *String) {
  AddOnExportFrame frame("ZynUtilStringListSetString");
  RequireList(frame, StringList, "StringListValid(StringList)", "Invalid string list argument.");
  // Only the lower end is checked, unlike in RequireItemNumber: in a list of 3 strings,
  // StringNumber 6 is passed on as index 5.
  frame.Require(StringNumber >= 1, "StringNumber >= 1", "Invalid string number argument.");
  return GrownListResult(frame, StringList,
                         StringListSetString(StringList, StringNumber - 1, String));
}

ZynBoolean_t ZynUtilStringListInsertString(StringList_pa StringList, int32_t StringNumber,
                                           const char *String) {
  AddOnExportFrame frame("ZynUtilStringListInsertString");
  RequireList(frame, StringList, "StringListValid(StringList)", "Invalid string list argument.");
  // The number must name an existing string, so with 3 strings 4 is refused, and an empty list
  // accepts no number at all. ZynUtilStringListAppendString is the call for adding at the end.
  RequireItemNumber(frame, StringList, StringNumber);
  return GrownListResult(frame, StringList,
                         StringListInsertString(StringList, StringNumber - 1, String));
}

StringList_pa ZynUtilStringListCopy(StringList_pa StringList) {
  AddOnExportFrame frame("ZynUtilStringListCopy");
  RequireList(frame, StringList, "StringListValid(StringList)", "Invalid string list argument.");
  // The copy is a second list, which the add-on has to free apart from the original.
  return StringListCopy(StringList);
}

ZynBoolean_t ZynUtilStringListAppend(StringList_pa Target, StringList_pa Source) {
  AddOnExportFrame frame("ZynUtilStringListAppend");
  RequireList(frame, Target, "StringListValid(Target)", "Invalid string list target argument.");
  RequireList(frame, Source, "StringListValid(Source)", "Invalid string list source argument.");
  // The result is kept aside so that the target can be checked after the append, whether or not it
  // succeeded.
  const Boolean_t isOk = StringListAppend(Target, Source);
  frame.Ensure(ListValid(Target), "StringListValid(Target)", "Invalid string list target result.");
  return frame.BooleanResult(isOk);
}

char *ZynUtilStringListToNLString(StringList_pa StringList) {
  AddOnExportFrame frame("ZynUtilStringListToNLString");
  RequireList(frame, StringList, "StringListValid(StringList)", "Invalid string list argument.");
  // This result is a string, to be freed with ZynUtilStringDealloc; ZynUtilStringListFromNLString
  // returns a list, which needs ZynUtilStringListDealloc.
  return HandOutString(StringListToNLString(StringList));
}

StringList_pa ZynUtilStringListFromNLString(const char *String) {
  AddOnExportFrame frame("ZynUtilStringListFromNLString");
  frame.Require(String != nullptr, "VALID_REF(String)", "Invalid string argument.");
  return StringListFromNLString(String);
}

// Sets: members and positions are 1-based here and 0-based inside.

Set_pa ZynUtilSetAlloc(ZynBoolean_t ShowErr) {
  AddOnExportFrame frame("ZynUtilSetAlloc");
  RequireShowErr(frame, ShowErr);
  return AllocSet(ShowErr != 0);
}

void ZynUtilSetDealloc(Set_pa *Set) {
  AddOnExportFrame frame("ZynUtilSetDealloc");
  frame.Require(Set != nullptr, "VALID_REF(Set)", "Invalid set reference argument.");
  // A variable that holds NULL passes; only a pointer that is not NULL and fails SetValid is
  // refused.
  frame.Require(!*Set || SetValid(*Set), "!(Set != NULL) || (*Set == NULL || VALID_REF(*Set))",
                "Invalid set argument.");
  DeallocSet(Set);
}

ZynBoolean_t ZynUtilSetCopy(Set_pa DstSet, Set_pa SrcSet, ZynBoolean_t ShowErr) {
  AddOnExportFrame frame("ZynUtilSetCopy");
  RequireSet(frame, DstSet, "VALID_REF(DstSet)");
  RequireSet(frame, SrcSet, "VALID_REF(SrcSet)");
  RequireShowErr(frame, ShowErr);
  // The copy goes into a set the add-on already has: DstSet must be valid before the call.
  return frame.BooleanResult(CopySet(DstSet, SrcSet, ShowErr != 0));
}

void ZynUtilSetClear(Set_pa Set) {
  AddOnExportFrame frame("ZynUtilSetClear");
  RequireSet(frame, Set);
  ClearSet(Set);
}

ZynBoolean_t ZynUtilSetAddMember(Set_pa Set, int32_t Member, ZynBoolean_t ShowErr) {
  AddOnExportFrame frame("ZynUtilSetAddMember");
  RequireSet(frame, Set);
  // The range is checked while the number is still 1-based, so the Member - 1 passed on lies
  // between 0 and MaxSetSize - 1.
  frame.Require(IsMemberNumber(Member), "1 <= Member && Member <= MaxSetSize",
                "Invalid set member argument.");
  RequireShowErr(frame, ShowErr);
  return frame.BooleanResult(AddToSet(Set, Member - 1, ShowErr != 0));
}

void ZynUtilSetRemoveMember(Set_pa Set, int32_t Member) {
  AddOnExportFrame frame("ZynUtilSetRemoveMember");
  RequireSet(frame, Set);
  frame.Require(IsMemberNumber(Member), "1 <= Member && Member <= MaxSetSize",
                "Invalid set member argument.");
  RemoveFromSet(Set, Member - 1);
}

ZynBoolean_t ZynUtilSetIsMember(Set_pa Set, int32_t Member) {
  AddOnExportFrame frame("ZynUtilSetIsMember");
  RequireSet(frame, Set);
  // A number outside the range is an error and not simply FALSE.
  frame.Require(IsMemberNumber(Member), "1 <= Member && Member <= MaxSetSize",
                "Invalid member argument.");
  return frame.BooleanResult(InSet(Set, Member - 1));
}

ZynBoolean_t ZynUtilSetIsEqual(Set_pa Set1, Set_pa Set2) {
  AddOnExportFrame frame("ZynUtilSetIsEqual");
  RequireSet(frame, Set1, "VALID_REF(Set1)");
  RequireSet(frame, Set2, "VALID_REF(Set2)");
  return frame.BooleanResult(EqualSets(Set1, Set2));
}

ZynBoolean_t ZynUtilSetIsEmpty(Set_pa Set) {
  AddOnExportFrame frame("ZynUtilSetIsEmpty");
  RequireSet(frame, Set);
  return frame.BooleanResult(IsEmpty(Set));
}

int32_t ZynUtilSetGetMemberCount(Set_pa Set) {
  AddOnExportFrame frame("ZynUtilSetGetMemberCount");
  RequireSet(frame, Set);
  return MemberCount(Set);
}

int32_t ZynUtilSetGetMember(Set_pa Set, int32_t Position) {
  AddOnExportFrame frame("ZynUtilSetGetMember");
  RequireSet(frame, Set);
  frame.Require(IsMemberNumber(Position), "1 <= Position && Position <= MaxSetSize",
                "Invalid set position argument.");
  // Both the argument and the result shift by one: with members 3 and 7, held as 2 and 6, Position
  // 2 looks up index 1, finds 6 and returns 7. An inner result of -1 comes out as 0, the
  // interface's value for no member.
  return GetMemberAtPosition(Set, Position - 1) + 1;
}

int32_t ZynUtilSetGetPosition(Set_pa Set, int32_t Member) {
  AddOnExportFrame frame("ZynUtilSetGetPosition");
  RequireSet(frame, Set);
  frame.Require(Member == 0 || IsMemberNumber(Member),
                "Member == ZYNUTILSETNOTMEMBER || (1 <= Member && Member <= MaxSetSize)",
                "Invalid set member argument.");
  // Member 0 is answered without a search, since Member - 1 would be no member number inside. With
  // members 3 and 7, Member 7 is looked up as 6, found at index 1 and returned as position 2.
  return Member == 0 ? 0 : GetMemberPosition(Set, Member - 1) + 1;
}

// Gives one member per call: the add-on starts with 0 and passes each result back in. With members
// 3 and 7, held as 2 and 6, the argument 0 looks onward from -1 and returns 3, and the argument 3
// looks onward from 2 and returns 7. An inner result of -1 becomes 0, which ends the walk.
int32_t ZynUtilSetGetNextMember(Set_pa Set, int32_t Member) {
  AddOnExportFrame frame("ZynUtilSetGetNextMember");
  RequireSet(frame, Set);
  frame.Require(Member == 0 || IsMemberNumber(Member),
                "Member == ZYNUTILSETNOTMEMBER || (1 <= Member && Member <= MaxSetSize)",
                "Invalid set member argument.");
  // Member 0 starts the walk: BAD_SET_VALUE gives the first member.
  return GetNextMember(Set, Member - 1) + 1;
}

// Conversions.

double ZynUtilConvertXPosition(int32_t OldCoordSys, int32_t NewCoordSys, double OldX) {
  AddOnExportFrame frame("ZynUtilConvertXPosition");
  RequirePositionCoordSys(frame, OldCoordSys, NewCoordSys);
  frame.RequireNumber(OldX, "OldX", &AnyValueLimits);
  // The value is made internal, transformed, and then made external for the new system. An OldX of
  // 50 given in frame units enters the transform as 0.5; a transformed value of 0.25 in the frame
  // is returned as 25.
  const double x = TransformXCoord(CoordSys_e(OldCoordSys), CoordSys_e(NewCoordSys),
                                   FromInterface(OldCoordSys, OldX));
  return ToInterface(NewCoordSys, x);
}

double ZynUtilConvertYPosition(int32_t OldCoordSys, int32_t NewCoordSys, double OldY) {
  AddOnExportFrame frame("ZynUtilConvertYPosition");
  RequirePositionCoordSys(frame, OldCoordSys, NewCoordSys);
  frame.RequireNumber(OldY, "OldY", &AnyValueLimits);
  const double y = TransformYCoord(CoordSys_e(OldCoordSys), CoordSys_e(NewCoordSys),
                                   FromInterface(OldCoordSys, OldY));
  return ToInterface(NewCoordSys, y);
}

double ZynUtilConvertXDimension(int32_t OldCoordSys, int32_t NewCoordSys, double OldSize) {
  AddOnExportFrame frame("ZynUtilConvertXDimension");
  RequireDimensionCoordSys(frame, OldCoordSys, NewCoordSys);
  frame.RequireNumber(OldSize, "OldSize", &AnyValueLimits);
  // A size has no origin, so one scale factor is enough where a position needs the whole
  // transform. A frame width of 20 enters as 0.2; with a factor of 5 the result is 1.
  const double size = FromInterface(OldCoordSys, OldSize) *
                      GetXScaleFactor(CoordSys_e(OldCoordSys), CoordSys_e(NewCoordSys));
  return ToInterface(NewCoordSys, size);
}

double ZynUtilConvertYDimension(int32_t OldCoordSys, int32_t NewCoordSys, double OldSize) {
  AddOnExportFrame frame("ZynUtilConvertYDimension");
  RequireDimensionCoordSys(frame, OldCoordSys, NewCoordSys);
  frame.RequireNumber(OldSize, "OldSize", &AnyValueLimits);
  // The factor is asked for per axis, because X and Y can be scaled differently.
  const double size = FromInterface(OldCoordSys, OldSize) *
                      GetYScaleFactor(CoordSys_e(OldCoordSys), CoordSys_e(NewCoordSys));
  return ToInterface(NewCoordSys, size);
}

double ZynUtilConvertUnits(int32_t OldUnits, int32_t NewUnits, double OldSize) {
  AddOnExportFrame frame("ZynUtilConvertUnits");
  // The range test relies on the units being one unbroken run from Units_Grid to Units_Screen.
  auto valid = [](int32_t U) { return Units_Grid <= U && U <= Units_Screen; };
  frame.Require(valid(OldUnits), "VALID_ENUM(OldUnits, Units_e)", "Invalid unit system argument.");
  frame.Require(valid(NewUnits), "VALID_ENUM(NewUnits, Units_e)", "Invalid unit system argument.");
  // A NaN fails here too, since it compares false with any number.
  frame.Require(OldSize > 0.0, "OldSize > 0.0", "Invalid size argument.");
  frame.RequireNumber(OldSize, "OldSize", &AnyValueLimits);
  // FromInterface and ToInterface compare the unit's number with CoordSys_Frame, so percentages
  // are scaled only for the unit with that same number; the two enums have to agree on it.
  const double result = ToInterface(NewUnits, ConvertUnits(Units_e(OldUnits), Units_e(NewUnits),
                                                           FromInterface(OldUnits, OldSize)));
  // A very small positive size can still be scaled down to 0, so the result is checked as well as
  // the argument.
  frame.Ensure(result > 0.0, "Result > 0.0", "Invalid converted result.");
  return result;
}
